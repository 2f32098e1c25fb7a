/*
 * A help page built lazily. addEntry keeps each entry as data, and the widgets are made on the
 * first show or on ensureBuilt(): a scroll area whose content centres one column between
 * stretches, with the heading first and a stretch last. Entries added after the build are built at
 * once. Each entry is a self-painted button whose click triggers its action. The action is held by
 * a QPointer, so one deleted before the build gets no connection.
 */
#include "app/HelpDocumentsPage.h"

#include "platform/ribbon/RibbonSkin.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace q740 {

HelpDocumentsPage::Entry::Entry(const QString &objectName, const QIcon &icon, const QString &title,
                                const QString &description, QWidget *parent)
    : QAbstractButton(parent)
    , m_description(description)
{
    setObjectName(objectName);
    setIcon(icon);
    setText(title);
    setCursor(Qt::PointingHandCursor);
    // Hover events make the widget repaint on enter and leave, which the underMouse highlight and
    // underline in paintEvent need.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize HelpDocumentsPage::Entry::sizeHint() const
{
    // Height 64 is kept by the Fixed vertical policy; the width is only a preference, since the
    // horizontal policy expands.
    return {560, 64};
}

void HelpDocumentsPage::Entry::paintEvent(QPaintEvent *)
{
    const RibbonSkin &skin = RibbonSkin::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || hasFocus())
        p.fillRect(rect(), skin.galleryHover);
    // A 40×40 icon at x 12, centred vertically: at height 64, y = (64 − 40) / 2 = 12.
    icon().paint(&p, QRect(12, (height() - 40) / 2, 40, 40));
    QFont title = font();
    title.setPixelSize(16);
    title.setUnderline(underMouse());
    p.setFont(title);
    p.setPen(skin.accent);
    const QFontMetrics tfm(title);
    // The text starts at x 68, past the icon's right edge at 52. Its width is width() − 80, so at
    // 560 the box ends at 548, 12 from the edge.
    p.drawText(QRect(68, 10, width() - 80, tfm.height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    p.setFont(font());
    p.setPen(skin.secondaryText);
    // The description starts 2 px below the title box (10 + title height), in the widget's own
    // font and secondary colour.
    p.drawText(QRect(68, 12 + tfm.height(), width() - 80, fontMetrics().height() + 2), Qt::AlignLeft | Qt::AlignVCenter,
               m_description);
}

HelpDocumentsPage::HelpDocumentsPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HelpDocumentsPage"));
}

void HelpDocumentsPage::ensureBuilt()
{
    // isBuilt() tests m_list, so a second call returns here.
    if (isBuilt())
        return;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    outer->addWidget(scroll);

    auto *content = new QWidget(scroll);
    auto *center = new QHBoxLayout(content);
    center->setContentsMargins(24, 28, 24, 24);
    center->addStretch(1);
    auto *column = new QWidget(content);
    // The column has stretch factor 4 between two stretches of 1, so it stays centred within 420
    // to 720 px.
    column->setMaximumWidth(720);
    column->setMinimumWidth(420);
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_list = new QVBoxLayout(column);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(6);
    auto *heading = new QLabel(tr("Help and Documentation"), column);
    heading->setObjectName(QStringLiteral("HelpPageCaption"));
    QFont f = heading->font();
    f.setPixelSize(26);
    f.setWeight(QFont::Light);
    heading->setFont(f);
    m_list->addWidget(heading);
    m_list->addSpacing(10);
    // The trailing stretch keeps the entries at the top; buildEntry inserts each entry just before
    // it.
    m_list->addStretch(1);
    center->addWidget(column, 4);
    center->addStretch(1);
    scroll->setWidget(content);
    // Builds the entries that were added before the page was first built.
    for (const EntryData &data : std::as_const(m_entryData))
        buildEntry(data);
}

void HelpDocumentsPage::addEntry(const QString &objectName, QAction *action, const QIcon &icon, const QString &title,
                                 const QString &description)
{
    // Always stored as data; the widget is made now only when the page already exists.
    m_entryData.append({objectName, action, icon, title, description});
    if (isBuilt())
        buildEntry(m_entryData.last());
}

void HelpDocumentsPage::buildEntry(const EntryData &data)
{
    auto *entry = new Entry(data.objectName, data.icon, data.title, data.description, m_list->parentWidget());
    if (data.action)
        connect(entry, &QAbstractButton::clicked, data.action, &QAction::trigger);
    // count() − 1 is the trailing stretch. With heading, spacing and stretch (count 3), the first
    // entry goes to index 2.
    m_list->insertWidget(m_list->count() - 1, entry);
    m_entries.append(entry);
}

void HelpDocumentsPage::setVisible(bool visible)
{
    // Built before the base class shows it, so the widgets exist at the first paint.
    if (visible)
        ensureBuilt();
    QWidget::setVisible(visible);
}

} // namespace q740
