/*
 * Places buttons in a horizontal row of columns above a caption label, and each addButton() call
 * decides whether to open a new column. Small buttons fill the open column up to
 * kSmallRowsPerColumn. A large button or a separator closes that column. addSeparator() only sets
 * a flag that the next added button acts on, and the buttons that received a separator are
 * recorded for separatorBefore().
 */
#include "platform/ribbon/RibbonGroup.h"

#include "platform/ribbon/RibbonSkin.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace q740 {

namespace {

// The thin line between columns of a group.
class ColumnSeparator : public QWidget
{
public:
    explicit ColumnSeparator(QWidget *parent)
        : QWidget(parent)
    {
        // Five pixels wide, with the line drawn down the middle and the height stretching with the
        // group.
        setFixedWidth(5);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(RibbonSkin::current().groupSeparator);
        p.drawLine(width() / 2, 4, width() / 2, height() - 4);
    }
};

} // namespace

RibbonGroup::RibbonGroup(const QString &objectName, const QString &caption, QWidget *parent)
    : QFrame(parent)
    , m_caption(caption)
{
    setObjectName(objectName);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(3, 3, 4, 1);
    outer->setSpacing(0);

    m_columns = new QHBoxLayout;
    m_columns->setContentsMargins(0, 0, 0, 0);
    m_columns->setSpacing(1);
    // A stretch factor of 1 gives the columns all spare height and keeps the caption at the
    // bottom.
    outer->addLayout(m_columns, 1);

    m_captionLabel = new QLabel(caption, this);
    m_captionLabel->setObjectName(QStringLiteral("RibbonGroupCaption"));
    m_captionLabel->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    m_captionLabel->setTextFormat(Qt::PlainText);
    QPalette pal = m_captionLabel->palette();
    pal.setColor(QPalette::WindowText, RibbonSkin::current().groupCaption);
    m_captionLabel->setPalette(pal);
    // Fixed at one text line plus 2 pixels, so the caption never takes height from the buttons.
    m_captionLabel->setFixedHeight(m_captionLabel->fontMetrics().height() + 2);
    outer->addWidget(m_captionLabel);
}

RibbonButton *RibbonGroup::addLargeButton(QAction *action)
{
    return addButton(action, RibbonButton::Size::Large);
}

RibbonButton *RibbonGroup::addSmallButton(QAction *action)
{
    return addButton(action, RibbonButton::Size::Small);
}

void RibbonGroup::addSeparator()
{
    // Nothing is drawn yet, and repeated calls still give a single separator.
    m_pendingSeparator = true;
}

RibbonButton *RibbonGroup::addButton(QAction *action, RibbonButton::Size size)
{
    auto *button = new RibbonButton(action, size, this);
    // A separator requested before the first button is dropped, and one requested after the last
    // button never appears. A separator also closes the open small column, so the next small
    // button starts a fresh one.
    if (m_pendingSeparator && !m_buttons.isEmpty()) {
        m_columns->addWidget(new ColumnSeparator(this));
        m_separated.append(button);
        m_openSmallColumn = nullptr;
    }
    m_pendingSeparator = false;

    if (size == RibbonButton::Size::Small) {
        // For example, five small buttons in a row fill one column of three and then open a second
        // column with two.
        if (!m_openSmallColumn || m_openSmallCount >= kSmallRowsPerColumn) {
            m_openSmallColumn = new QVBoxLayout;
            m_openSmallColumn->setContentsMargins(0, 0, 0, 0);
            m_openSmallColumn->setSpacing(0);
            m_openSmallColumn->addStretch(1);
            m_columns->addLayout(m_openSmallColumn);
            m_openSmallCount = 0;
        }
        // Keep the stretch last so the column fills from the top.
        m_openSmallColumn->insertWidget(m_openSmallCount, button, 0, Qt::AlignLeft);
        ++m_openSmallCount;
    } else {
        // A large button ends the small column, so small buttons added after it start a new
        // column.
        m_openSmallColumn = nullptr;
        m_columns->addWidget(button, 0, Qt::AlignTop);
    }
    m_buttons.append(button);
    return button;
}

void RibbonGroup::paintEvent(QPaintEvent *)
{
    // The line that closes the group on the right.
    QPainter p(this);
    p.setPen(RibbonSkin::current().groupSeparator);
    // Drawn on the rightmost pixel column, inset 4 pixels from the top and 5 pixels from the
    // bottom.
    p.drawLine(width() - 1, 4, width() - 1, height() - 5);
}

} // namespace q740
