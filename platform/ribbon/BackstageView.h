#pragma once

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAction;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace q740 {

// The backstage view behind the application button: it covers the whole host window, with a
// coloured pane on the left (a back button, the tabs, then command buttons) and, on the
// right, the caption of the active tab over the tab's page. Escape or the back button close
// it; a command button closes it and then triggers its action.
//
// Most sessions never open it, so its widgets (pane, buttons, caption and the tabs' pages) are
// built when it is first shown or when ensureBuilt() asks for them. Until then it keeps the tabs
// and commands as data: the tab list, the active tab and its signals work the same; the
// accessors that return widgets give nullptr (or an empty list).
class BackstageView : public QWidget
{
    Q_OBJECT

public:
    // An entry of the left pane: a tab or a command.
    class PaneButton : public QAbstractButton
    {
    public:
        PaneButton(const QString &objectName, const QString &text, QWidget *parent);
        QSize sizeHint() const override;

    protected:
        void paintEvent(QPaintEvent *event) override;
    };

    // Makes a tab's page when the view is built; the view takes it over.
    using PageFactory = std::function<QWidget *()>;

    explicit BackstageView(QWidget *host);

    // A tab whose page comes from makePage (an empty page when there is none).
    int addTab(const QString &objectName, const QString &caption, PageFactory makePage = {});
    // A command button showing caption (the action's caption without mnemonics when empty);
    // the caption and hint are taken now, the enabled state follows the action from now on.
    void addCommand(QAction *action, const QString &caption = {});
    // A line between command buttons.
    void addSeparator();

    // Builds the widgets now, once, then emits built(); later calls do nothing.
    void ensureBuilt();
    bool isBuilt() const { return m_built; }

    int tabCount() const { return int(m_tabs.size()); }
    int tabIndex(const QString &objectName) const;
    QString tabCaption(int index) const;
    QWidget *tabPage(int index) const;
    PaneButton *tabButton(int index) const { return m_tabButtons.value(index); }
    const QList<PaneButton *> &commandButtons() const { return m_commandButtons; }
    QAbstractButton *backButton() const { return m_back; }
    QLabel *captionLabel() const { return m_caption; }

    int currentTab() const { return m_current; }
    void setCurrentTab(int index);

    void popup();
    void hideView();
    bool isShown() const { return isVisible(); }

    void setVisible(bool visible) override;

signals:
    // The widgets and the tabs' pages exist now (once, before the first aboutToShow).
    void built();
    void aboutToShow();
    void hidden();
    // Before and after the active tab changes.
    void currentTabChanging(int from, int to);
    void currentTabChanged(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // An entry of the left pane, in the order it was added.
    struct PaneItem
    {
        enum Kind { Tab, Command, Separator };
        Kind kind;
        QString objectName;
        QString text;
        QString toolTip;
        PageFactory makePage;       // Tab
        QPointer<QAction> action;   // Command
        bool enabled = true;        // Command: a new button is enabled until its action changes
    };

    void buildPaneItem(const PaneItem &item);
    void showCurrentTab();

    QWidget *m_host;
    QList<PaneItem> m_items;
    QList<int> m_tabs; // index into m_items of each tab
    bool m_built = false;
    QWidget *m_pane = nullptr;
    QVBoxLayout *m_paneLayout = nullptr;
    QAbstractButton *m_back = nullptr;
    QLabel *m_caption = nullptr;
    QStackedWidget *m_pages = nullptr;
    QList<PaneButton *> m_tabButtons;
    QList<PaneButton *> m_commandButtons;
    int m_current = -1;
    int m_commandInsertAt = 0;
    bool m_separatorAdded = false;
};

} // namespace q740
