#pragma once

#include <QAbstractButton>
#include <QList>
#include <QWidget>

class QAction;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace q740 {

// The backstage view behind the application button: it covers the whole host window, with a
// coloured pane on the left (a back button, the tabs, then command buttons) and, on the
// right, the caption of the active tab over the tab's page. Escape or the back button close
// it; a command button closes it and then triggers its action.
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

    explicit BackstageView(QWidget *host);

    int addTab(const QString &objectName, const QString &caption, QWidget *page);
    // A command button showing caption (the action's caption without mnemonics when empty).
    PaneButton *addCommand(QAction *action, const QString &caption = {});
    // A line between command buttons.
    void addSeparator();

    int tabCount() const { return int(m_tabButtons.size()); }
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

signals:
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
    QWidget *m_host;
    QWidget *m_pane;
    QVBoxLayout *m_paneLayout;
    QAbstractButton *m_back;
    QLabel *m_caption;
    QStackedWidget *m_pages;
    QList<PaneButton *> m_tabButtons;
    QList<PaneButton *> m_commandButtons;
    int m_current = -1;
    int m_commandInsertAt = 0;
    bool m_separatorAdded = false;
};

} // namespace q740
