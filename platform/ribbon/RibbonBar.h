#pragma once

#include "platform/ribbon/RibbonButton.h"
#include "platform/ribbon/RibbonPage.h"

#include <QWidget>

class QFrame;
class QHBoxLayout;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace q740 {

// The ribbon: a row with the quick-access bar, a row with the application button, the tabs
// and the collapse button, and the panel that shows the groups of the current tab.
// Collapsed, only the rows are shown; clicking a tab then drops its panel down as a popup
// that closes when one of its buttons is used. Double-clicking a tab collapses or expands.
class RibbonBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPanelHeight = 96;

    explicit RibbonBar(QWidget *parent = nullptr);

    QToolButton *applicationButton() const { return m_appButton; }
    void setApplicationButtonText(const QString &text);

    RibbonPage *addPage(const QString &objectName, const QString &title);
    int pageCount() const { return int(m_pages.size()); }
    RibbonPage *page(int index) const { return m_pages.value(index); }
    // The page whose tab reads title, or nullptr.
    RibbonPage *pageByTitle(const QString &title) const;
    int currentIndex() const;
    void setCurrentIndex(int index);
    QTabBar *tabBar() const { return m_tabs; }

    RibbonButton *addQuickAccessAction(QAction *action);
    const QList<RibbonButton *> &quickAccessButtons() const { return m_quickAccess; }

    bool isCollapsed() const { return m_collapsed; }
    void setCollapsed(bool collapsed);
    // True while the panel of a collapsed ribbon is dropped down.
    bool isPanelPoppedUp() const;
    QToolButton *collapseButton() const { return m_collapseButton; }

signals:
    void applicationButtonClicked();
    void currentChanged(int index);
    void collapsedChanged(bool collapsed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void onTabClicked(int index);
    void popUpPanel();
    void restorePanel();
    void updateCollapseButton();

    QWidget *m_quickAccessRow = nullptr;
    QHBoxLayout *m_quickAccessLayout = nullptr;
    QWidget *m_tabRow = nullptr;
    QToolButton *m_appButton = nullptr;
    QTabBar *m_tabs = nullptr;
    QToolButton *m_collapseButton = nullptr;
    QWidget *m_panel = nullptr;
    QStackedWidget *m_stack = nullptr;
    QFrame *m_popup = nullptr;
    QList<RibbonPage *> m_pages;
    QList<RibbonButton *> m_quickAccess;
    bool m_collapsed = false;
};

} // namespace q740
