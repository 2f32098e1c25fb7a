/*
 * Builds a ribbon as a vertical stack: a quick-access row, a tab row holding the application
 * button, a QTabBar and a collapse button, and a panel whose QStackedWidget has one page per tab.
 * Tab changes drive the stack and repaint the tab row, whose bottom line leaves a gap under the
 * selected tab while expanded. Collapsing hides the panel; in that state a tab click moves the
 * panel into a popup frame under the tab row, and when that frame hides, the event filter puts the
 * panel back into the bar's layout.
 */
#include "platform/ribbon/RibbonBar.h"

#include "platform/ribbon/PaintedIcon.h"
#include "platform/ribbon/RibbonSkin.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace q740 {

namespace {

// Background of the quick-access row.
class QuickAccessRow : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), RibbonSkin::current().tabRow);
    }
};

// Background of the tab row and the line that closes it, left open under the selected tab
// (the gap, in the row's coordinates; a null rect when there is none).
class TabRow : public QWidget
{
public:
    // The gap is asked for at each paint, so it follows the current tab's position.
    TabRow(QWidget *parent, std::function<QRect()> gap)
        : QWidget(parent)
        , m_gap(std::move(gap))
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const RibbonSkin &skin = RibbonSkin::current();
        QPainter p(this);
        p.fillRect(rect(), skin.tabRow);
        const int y = height() - 1;
        p.setPen(skin.panelBorder);
        const QRect gap = m_gap();
        if (gap.isNull()) {
            p.drawLine(0, y, width(), y);
            return;
        }
        // The line stops at the gap's edges, leaving the selected tab open to the panel below.
        p.drawLine(0, y, gap.left(), y);
        p.drawLine(gap.right(), y, width(), y);
    }

private:
    std::function<QRect()> m_gap;
};

// Background of the groups.
class Panel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const RibbonSkin &skin = RibbonSkin::current();
        QPainter p(this);
        p.fillRect(rect(), skin.panel);
        p.setPen(skin.panelBorder);
        p.drawLine(0, height() - 1, width(), height() - 1);
    }
};

QIcon chevronIcon(bool up)
{
    return PaintedIcon::make([up](QPainter &p, qreal px, QIcon::State) {
        // Pen widths are in design units and shrink with the icon; at 16 device pixels the scale
        // is 0.5, so 3.2 becomes 1.6 px, while at 32 px 2.4 stays 2.4.
        QPen pen(RibbonSkin::current().tabText, px < 24 ? 3.2 : 2.4);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        QPainterPath path;
        if (up) {
            // Both chevrons are centred on x = 16, the middle of the 32-unit design square.
            path.moveTo(9, 19);
            path.lineTo(16, 12);
            path.lineTo(23, 19);
        } else {
            path.moveTo(9, 13);
            path.lineTo(16, 20);
            path.lineTo(23, 13);
        }
        p.drawPath(path);
    });
}

} // namespace

RibbonBar::RibbonBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RibbonMenu"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_quickAccessRow = new QuickAccessRow(this);
    m_quickAccessRow->setObjectName(QStringLiteral("RibbonQuickAccessRow"));
    m_quickAccessLayout = new QHBoxLayout(m_quickAccessRow);
    m_quickAccessLayout->setContentsMargins(4, 2, 4, 1);
    m_quickAccessLayout->setSpacing(2);
    // Quick-access buttons are inserted before this stretch, so they stay on the left in add
    // order.
    m_quickAccessLayout->addStretch(1);
    layout->addWidget(m_quickAccessRow);

    m_tabRow = new TabRow(this, [this] {
        // No gap while collapsed, since no panel lies below, or when no tab is selected.
        if (m_collapsed || !m_tabs || m_tabs->currentIndex() < 0)
            return QRect();
        QRect tab = m_tabs->tabRect(m_tabs->currentIndex());
        // tabRect is in tab bar coordinates; TabRow paints in its own, so the corner is mapped
        // across.
        tab.moveTopLeft(m_tabs->mapTo(m_tabRow, tab.topLeft()));
        return tab;
    });
    m_tabRow->setObjectName(QStringLiteral("RibbonTabRow"));
    auto *tabLayout = new QHBoxLayout(m_tabRow);
    tabLayout->setContentsMargins(0, 0, 4, 0);
    tabLayout->setSpacing(6);

    m_appButton = new QToolButton(m_tabRow);
    m_appButton->setObjectName(QStringLiteral("RibbonApplicationButton"));
    m_appButton->setFocusPolicy(Qt::NoFocus);
    m_appButton->setCursor(Qt::PointingHandCursor);
    connect(m_appButton, &QToolButton::clicked, this, &RibbonBar::applicationButtonClicked);
    tabLayout->addWidget(m_appButton, 0, Qt::AlignBottom);

    m_tabs = new QTabBar(m_tabRow);
    m_tabs->setObjectName(QStringLiteral("RibbonTabs"));
    // The tab row draws its own bottom line, with the gap.
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_tabs->setFocusPolicy(Qt::NoFocus);
    m_tabs->setUsesScrollButtons(false);
    // With no scroll buttons and no elision, every tab shows at full width, and the Fixed policy
    // makes the layout use that width.
    m_tabs->setElideMode(Qt::ElideNone);
    m_tabs->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    tabLayout->addWidget(m_tabs, 0, Qt::AlignBottom);
    tabLayout->addStretch(1);

    m_collapseButton = new QToolButton(m_tabRow);
    m_collapseButton->setObjectName(QStringLiteral("RibbonCollapseButton"));
    m_collapseButton->setAutoRaise(true);
    m_collapseButton->setFocusPolicy(Qt::NoFocus);
    m_collapseButton->setIconSize(QSize(14, 14));
    connect(m_collapseButton, &QToolButton::clicked, this, [this] { setCollapsed(!m_collapsed); });
    tabLayout->addWidget(m_collapseButton, 0, Qt::AlignVCenter);
    layout->addWidget(m_tabRow);

    m_panel = new Panel(this);
    m_panel->setObjectName(QStringLiteral("RibbonPanel"));
    m_panel->setFixedHeight(kPanelHeight);
    auto *panelLayout = new QVBoxLayout(m_panel);
    panelLayout->setContentsMargins(0, 2, 0, 2);
    m_stack = new QStackedWidget(m_panel);
    m_stack->setObjectName(QStringLiteral("RibbonPages"));
    panelLayout->addWidget(m_stack);
    layout->addWidget(m_panel);

    // A Qt::Popup frame closes itself on a click outside; the filter sees its hide and restores
    // the panel.
    m_popup = new QFrame(this, Qt::Popup);
    m_popup->setObjectName(QStringLiteral("RibbonPanelPopup"));
    m_popup->setFrameShape(QFrame::NoFrame);
    auto *popupLayout = new QVBoxLayout(m_popup);
    popupLayout->setContentsMargins(0, 0, 0, 0);
    m_popup->installEventFilter(this);

    // Tab and page indices match because addPage adds both in the same order.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        m_stack->setCurrentIndex(index);
        m_tabRow->update();
        emit currentChanged(index);
    });
    // tabBarClicked fires on any tab click, including the current one, so a collapsed ribbon can
    // show the panel again for the same tab.
    connect(m_tabs, &QTabBar::tabBarClicked, this, &RibbonBar::onTabClicked);
    connect(m_tabs, &QTabBar::tabBarDoubleClicked, this, [this](int index) {
        // A double click outside any tab gives -1 and is ignored.
        if (index >= 0)
            setCollapsed(!m_collapsed);
    });

    setApplicationButtonText(QStringLiteral("FILE"));
    updateCollapseButton();
    // Sheets on these two widgets alone: the ribbon's other widgets draw themselves.
    RibbonSkin::keepStyleSheet(m_tabs, &RibbonSkin::ribbonTabsStyleSheet);
    RibbonSkin::keepStyleSheet(m_appButton, &RibbonSkin::applicationButtonStyleSheet);
}

void RibbonBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The tabs learn their padding from the style sheet only when polished for showing; the
    // row must then ask for their width again, or the last tab is cut.
    m_tabs->updateGeometry();
}

void RibbonBar::setApplicationButtonText(const QString &text)
{
    m_appButton->setText(text);
}

RibbonPage *RibbonBar::addPage(const QString &objectName, const QString &title)
{
    auto *page = new RibbonPage(objectName, title, m_stack);
    m_stack->addWidget(page);
    m_pages.append(page);
    m_tabs->addTab(title);
    // The bar's fixed width is recomputed so the new tab is not cut off.
    m_tabs->updateGeometry();
    return page;
}

RibbonPage *RibbonBar::pageByTitle(const QString &title) const
{
    for (RibbonPage *page : m_pages) {
        if (page->title() == title)
            return page;
    }
    return nullptr;
}

int RibbonBar::currentIndex() const
{
    return m_tabs->currentIndex();
}

void RibbonBar::setCurrentIndex(int index)
{
    m_tabs->setCurrentIndex(index);
}

RibbonButton *RibbonBar::addQuickAccessAction(QAction *action)
{
    auto *button = new RibbonButton(action, RibbonButton::Size::QuickAccess, m_quickAccessRow);
    // The index counts earlier buttons only, placing the new one before the stretch.
    m_quickAccessLayout->insertWidget(int(m_quickAccess.size()), button);
    m_quickAccess.append(button);
    return button;
}

void RibbonBar::setCollapsed(bool collapsed)
{
    if (collapsed == m_collapsed)
        return;
    // Hiding the popup runs restorePanel through the filter, so the panel is back in the bar
    // before its visibility is set.
    if (isPanelPoppedUp())
        m_popup->hide();
    m_collapsed = collapsed;
    m_panel->setVisible(!collapsed);
    m_tabs->setProperty("collapsed", collapsed);
    m_tabs->style()->unpolish(m_tabs);
    // Unpolish and polish make the style sheet re-evaluate rules that depend on the "collapsed"
    // property.
    m_tabs->style()->polish(m_tabs);
    updateCollapseButton();
    m_tabRow->update();
    emit collapsedChanged(collapsed);
}

bool RibbonBar::isPanelPoppedUp() const
{
    return m_popup->isVisible();
}

void RibbonBar::updateCollapseButton()
{
    // An up chevron offers collapsing while expanded; a down one offers expanding while collapsed.
    m_collapseButton->setIcon(chevronIcon(!m_collapsed));
    m_collapseButton->setToolTip(m_collapsed ? tr("Expand the ribbon") : tr("Collapse the ribbon"));
}

void RibbonBar::onTabClicked(int index)
{
    // An expanded ribbon lets QTabBar handle the click itself.
    if (!m_collapsed || index < 0)
        return;
    m_tabs->setCurrentIndex(index);
    popUpPanel();
}

void RibbonBar::popUpPanel()
{
    if (isPanelPoppedUp())
        return;
    // Adding the panel to the popup's layout reparents it into the popup.
    m_popup->layout()->addWidget(m_panel);
    // Collapsing hid the panel, so it must be shown again inside the popup.
    m_panel->show();
    for (RibbonButton *button : m_panel->findChildren<RibbonButton *>())
        connect(button, &QToolButton::clicked, m_popup, &QWidget::hide, Qt::UniqueConnection);
    const QPoint topLeft = m_tabRow->mapToGlobal(QPoint(0, m_tabRow->height()));
    // Just below the tab row, as wide as the bar and as tall as the panel.
    m_popup->setGeometry(QRect(topLeft, QSize(width(), kPanelHeight)));
    m_popup->show();
}

void RibbonBar::restorePanel()
{
    if (m_panel->parentWidget() == this)
        return;
    // Appending puts the panel back last in the bar's layout, its original place after the tab
    // row, and reparents it to the bar.
    static_cast<QVBoxLayout *>(layout())->addWidget(m_panel);
    // Hidden again if still collapsed, visible if the ribbon was expanded while the panel was
    // away.
    m_panel->setVisible(!m_collapsed);
}

bool RibbonBar::eventFilter(QObject *watched, QEvent *event)
{
    // Every way the popup closes ends here: an outside click, a button click, or setCollapsed.
    if (watched == m_popup && event->type() == QEvent::Hide)
        restorePanel();
    return QWidget::eventFilter(watched, event);
}

} // namespace q740
