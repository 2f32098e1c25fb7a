/*
 * Builds a full-window backstage overlay lazily. Tabs, commands and separators are first recorded
 * as PaneItem data in m_items, and ensureBuilt turns them into pane widgets, in the order they
 * were added, the first time the view is shown. buildPaneItem is shared by that first build and by
 * later add calls once built, inserting each widget at m_commandInsertAt so entries stack in add
 * order. setCurrentTab updates m_current whether built or not, while showCurrentTab syncs the
 * check marks, page and caption only once the widgets exist. An event filter on the host keeps the
 * overlay sized to it.
 */
#include "platform/ribbon/BackstageView.h"

#include "platform/ribbon/RibbonSkin.h"
#include "platform/ribbon/RibbonText.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace q740 {

namespace {

// Width of the left pane; the back button and pane buttons take this width so they span the pane.
constexpr int kPaneWidth = 180;

// The round back button at the top of the pane.
class BackButton : public QAbstractButton
{
public:
    explicit BackButton(QWidget *parent)
        : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("BackstageBackButton"));
        setFixedSize(kPaneWidth, 56);
        setCursor(Qt::PointingHandCursor);
        // Without focus on click, keyboard focus stays on the view, whose keyPressEvent handles
        // Escape.
        setFocusPolicy(Qt::NoFocus);
        // WA_Hover makes Qt repaint on mouse enter and leave, so the hover fill in paintEvent
        // follows the mouse.
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const RibbonSkin &skin = RibbonSkin::current();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A 30 px circle whose centre is (37, 29): a horizontal shaft 14 units long and two head
        // strokes meeting at the left tip draw a left-pointing arrow.
        const QRectF circle(22, 14, 30, 30);
        QPen pen(skin.backstageText, 1.6);
        p.setPen(pen);
        p.setBrush(underMouse() ? skin.backstageHover : Qt::transparent);
        p.drawEllipse(circle);
        pen.setWidthF(2.0);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        const QPointF c = circle.center();
        QPainterPath arrow;
        arrow.moveTo(c + QPointF(7, 0));
        arrow.lineTo(c + QPointF(-7, 0));
        arrow.moveTo(c + QPointF(-1, -6));
        arrow.lineTo(c + QPointF(-7, 0));
        arrow.lineTo(c + QPointF(-1, 6));
        // The arrow path is open, so with the hover brush still set drawPath would fill it.
        p.setBrush(Qt::NoBrush);
        p.drawPath(arrow);
    }
};

class PaneSeparator : public QWidget
{
public:
    explicit PaneSeparator(QWidget *parent)
        : QWidget(parent)
    {
        setFixedHeight(17);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QColor c = RibbonSkin::current().backstageText;
        c.setAlpha(90);
        p.setPen(c);
        // The widget is 17 px high, so y = 8 is its middle; the line stays 24 px inside each edge.
        p.drawLine(24, 8, width() - 24, 8);
    }
};

class Pane : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), RibbonSkin::current().accent);
    }
};

} // namespace

BackstageView::PaneButton::PaneButton(const QString &objectName, const QString &text, QWidget *parent)
    : QAbstractButton(parent)
{
    setObjectName(objectName);
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    QFont f = font();
    // QFontInfo gives the real pixel size even when the font was set in points, so the result is
    // always two pixels larger.
    f.setPixelSize(QFontInfo(font()).pixelSize() + 2);
    setFont(f);
}

QSize BackstageView::PaneButton::sizeHint() const
{
    // Height is the font height plus 10 px above and 10 px below the vertically centred text.
    return {kPaneWidth, fontMetrics().height() + 20};
}

void BackstageView::PaneButton::paintEvent(QPaintEvent *)
{
    const RibbonSkin &skin = RibbonSkin::current();
    QPainter p(this);
    // The checked state, meaning the active tab, takes precedence over hover.
    if (isChecked())
        p.fillRect(rect(), skin.accentDark);
    else if (underMouse())
        p.fillRect(rect(), skin.backstageHover);
    p.setPen(skin.backstageText);
    p.drawText(rect().adjusted(26, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
}

BackstageView::BackstageView(QWidget *host)
    : QWidget(host)
    , m_host(host)
{
    setObjectName(QStringLiteral("BackstageView"));
    setAttribute(Qt::WA_StyledBackground, false);
    setFocusPolicy(Qt::StrongFocus);
    hide();
    // Only resizes matter; eventFilter follows them so the overlay keeps covering the host.
    host->installEventFilter(this);
}

void BackstageView::ensureBuilt()
{
    // Guard so the widgets and tab pages are made once.
    if (m_built)
        return;

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_pane = new Pane(this);
    m_pane->setObjectName(QStringLiteral("BackstagePane"));
    m_pane->setFixedWidth(kPaneWidth);
    m_paneLayout = new QVBoxLayout(m_pane);
    m_paneLayout->setContentsMargins(0, 0, 0, 12);
    m_paneLayout->setSpacing(0);
    m_back = new BackButton(m_pane);
    m_back->setToolTip(tr("Back"));
    connect(m_back, &QAbstractButton::clicked, this, &BackstageView::hideView);
    m_paneLayout->addWidget(m_back);
    // Stretch at index 1 and insertion point 1: every later item goes just above the stretch,
    // below the back button and after earlier items, and spare height gathers at the bottom.
    m_paneLayout->addStretch(1);
    m_commandInsertAt = 1;
    layout->addWidget(m_pane);

    auto *right = new QWidget(this);
    right->setObjectName(QStringLiteral("BackstageContent"));
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(40, 18, 32, 20);
    rightLayout->setSpacing(14);
    m_caption = new QLabel(right);
    m_caption->setObjectName(QStringLiteral("gbBackstageViewTabCaption"));
    QFont captionFont = m_caption->font();
    captionFont.setPixelSize(30);
    captionFont.setWeight(QFont::Light);
    m_caption->setFont(captionFont);
    QPalette pal = m_caption->palette();
    pal.setColor(QPalette::WindowText, RibbonSkin::current().backstageCaption);
    m_caption->setPalette(pal);
    rightLayout->addWidget(m_caption);
    m_pages = new QStackedWidget(right);
    m_pages->setObjectName(QStringLiteral("BackstagePages"));
    rightLayout->addWidget(m_pages, 1);
    layout->addWidget(right, 1);

    // Items are built in add order, so the tab index buildPaneItem derives from
    // m_tabButtons.size() matches each tab's position in m_tabs.
    for (const PaneItem &item : std::as_const(m_items))
        buildPaneItem(item);
    // Set before showCurrentTab, which does nothing while unbuilt.
    m_built = true;
    showCurrentTab();
    emit built();
}

void BackstageView::buildPaneItem(const PaneItem &item)
{
    if (item.kind == PaneItem::Separator) {
        m_paneLayout->insertWidget(m_commandInsertAt++, new PaneSeparator(m_pane));
        return;
    }
    auto *button = new PaneButton(item.objectName, item.text, m_pane);
    if (item.kind == PaneItem::Tab) {
        // Counting the tab buttons already made gives the tab's index; for items Tab, Separator,
        // Command, Tab, the second tab gets 1.
        const int index = int(m_tabButtons.size());
        button->setCheckable(true);
        connect(button, &QAbstractButton::clicked, this, [this, index] { setCurrentTab(index); });
        m_paneLayout->insertWidget(m_commandInsertAt++, button);
        m_tabButtons.append(button);
        QWidget *page = item.makePage ? item.makePage() : nullptr;
        // A blank page when the factory is empty or returns nullptr keeps page indices aligned
        // with tab indices for setCurrentIndex(m_current).
        m_pages->addWidget(page ? page : new QWidget);
        return;
    }
    QAction *action = item.action;
    button->setToolTip(item.toolTip);
    // Either true or the last state addCommand recorded from the action before the build.
    button->setEnabled(item.enabled);
    connect(button, &QAbstractButton::clicked, this, [this, action] {
        // The view closes before the action runs.
        hideView();
        if (action)
            action->trigger();
    });
    if (action)
        connect(action, &QAction::enabledChanged, button, &QWidget::setEnabled);
    m_paneLayout->insertWidget(m_commandInsertAt++, button);
    m_commandButtons.append(button);
}

int BackstageView::addTab(const QString &objectName, const QString &caption, PageFactory makePage)
{
    // The returned index counts tabs only, while m_tabs stores the tab's position in m_items.
    const int index = tabCount();
    m_tabs.append(int(m_items.size()));
    m_items.append({PaneItem::Tab, objectName, caption, {}, std::move(makePage), nullptr});
    if (m_built)
        buildPaneItem(m_items.last());
    // The first tab added becomes current even before the build, so currentTabChanging(-1, 0) and
    // currentTabChanged(0) fire then.
    if (m_current < 0)
        setCurrentTab(0);
    return index;
}

void BackstageView::addCommand(QAction *action, const QString &caption)
{
    // The first command gets a separator above it; an explicit addSeparator earlier also sets the
    // flag and prevents this one.
    if (!m_separatorAdded)
        addSeparator();
    const QString text = caption.isEmpty() ? RibbonText::stripMnemonic(action->text()) : caption;
    // The index stays valid because m_items is only ever appended to.
    const auto item = m_items.size();
    m_items.append({PaneItem::Command, action->objectName(), text, action->toolTip(), {}, action});
    if (m_built) {
        buildPaneItem(m_items.last());
        return;
    }
    // Until the button exists it keeps what the action's changes would have set on it.
    connect(action, &QAction::enabledChanged, this, [this, item](bool enabled) {
        if (!m_built)
            m_items[item].enabled = enabled;
    });
}

void BackstageView::addSeparator()
{
    m_items.append({PaneItem::Separator, {}, {}, {}, {}, nullptr});
    m_separatorAdded = true;
    if (m_built)
        buildPaneItem(m_items.last());
}

int BackstageView::tabIndex(const QString &objectName) const
{
    for (int i = 0; i < tabCount(); ++i) {
        if (m_items.at(m_tabs.at(i)).objectName == objectName)
            return i;
    }
    return -1;
}

QString BackstageView::tabCaption(int index) const
{
    // An out-of-range index yields an empty string.
    return index >= 0 && index < tabCount() ? m_items.at(m_tabs.at(index)).text : QString();
}

QWidget *BackstageView::tabPage(int index) const
{
    // nullptr until built, and for an index with no page.
    return m_pages ? m_pages->widget(index) : nullptr;
}

void BackstageView::setCurrentTab(int index)
{
    if (index < 0 || index >= tabCount())
        return;
    // Clicking the checked, checkable tab button unchecks it and calls here with the same index,
    // so the check is put back.
    if (index == m_current) {
        if (m_built)
            m_tabButtons.at(index)->setChecked(true);
        return;
    }
    emit currentTabChanging(m_current, index);
    m_current = index;
    showCurrentTab();
    emit currentTabChanged(index);
}

void BackstageView::showCurrentTab()
{
    if (!m_built || m_current < 0)
        return;
    // Tab buttons are not grouped, so exclusive checking is done here by hand.
    for (int i = 0; i < tabCount(); ++i)
        m_tabButtons.at(i)->setChecked(i == m_current);
    m_pages->setCurrentIndex(m_current);
    m_caption->setText(tabCaption(m_current));
}

void BackstageView::setVisible(bool visible)
{
    // Every way of showing builds first, so built() is emitted before the view first appears.
    if (visible)
        ensureBuilt();
    QWidget::setVisible(visible);
}

void BackstageView::popup()
{
    if (isVisible())
        return;
    ensureBuilt();
    setGeometry(m_host->rect());
    // After ensureBuilt, so built() always precedes the first aboutToShow().
    emit aboutToShow();
    show();
    raise();
    // Focus lets the Escape key reach keyPressEvent.
    setFocus();
}

void BackstageView::hideView()
{
    // hidden() fires only when the view actually goes from shown to hidden.
    if (!isVisible())
        return;
    hide();
    emit hidden();
}

bool BackstageView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host && event->type() == QEvent::Resize)
        setGeometry(m_host->rect());
    // The event is not consumed; the host still gets its resize.
    return QWidget::eventFilter(watched, event);
}

void BackstageView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        hideView();
        return;
    }
    QWidget::keyPressEvent(event);
}

void BackstageView::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), RibbonSkin::current().backstageBackground);
}

} // namespace q740
