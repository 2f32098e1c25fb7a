#pragma once

#include "app/StatusPanelState.h"
#include "link/OnlineButton.h"
#include "platform/DesktopLinks.h"

#include <QHash>
#include <functional>
#include <memory>
#include <optional>
#include <QKeySequence>
#include <QMainWindow>

class QAction;
class QStackedWidget;
class QTableView;
class QToolBar;
class QTreeView;

namespace q740 {

class BackstageView;
class DriveCommands;
class HelpDocumentsPage;
class LineClicks;
class Led;
class MainBackstage;
class MainFormLifecycle;
class RibbonBar;
class StatusPanel;
class TreeComboBox;
class WelcomePage;

// The program's main window: the ribbon with its tabs, the quick-access bar and the
// backstage view behind "FILE", the network bar, three pages (welcome, parameters, help and
// documentation) and the status bar. It is built from the layout table (mainFormLayout());
// every command is one QAction named as its control, reached with action("name"), and shared
// by every button, bar and page link that shows it. The link calls back into it as its main
// window (event texts, status bar, help, the OLN button).
class MainForm : public QMainWindow, public IOnlineButton
{
    Q_OBJECT

public:
    enum Page { WelcomePageIndex = 0, ParametersPageIndex = 1, HelpPageIndex = 2 };

    // What the status bar shows; UpdateStatusPanels gathers it from the link and selection.
    using StatusPanelState = q740::StatusPanelState;

    static constexpr const char *kWindowTitle = "ZEMO Q740 Link Software";
    static constexpr const char *kMakerWebAddress = "www.zemo.example";

    explicit MainForm(QWidget *parent = nullptr);
    ~MainForm() override;

    // The command of the control of that name (for example RibbonId::kReadFromDrive, "Search");
    // nullptr for an unknown name.
    QAction *action(const QString &controlName) const;
    QStringList actionNames() const;

    RibbonBar *ribbon() const { return m_ribbon; }
    BackstageView *backstage() const { return m_backstage; }
    MainBackstage *backstagePages() const { return m_backstagePages; }
    QToolBar *networkBar() const { return m_networkBar; }
    TreeComboBox *networkCombo() const { return m_network; }
    // StatusPanel1, StatusPanel2, StatusPanel3, Image2 or STATUSPANEL4; nullptr otherwise.
    StatusPanel *statusPanel(const QString &name) const;
    Led *heartbeat() const { return m_heartbeat; }
    QStackedWidget *mainPageControl() const { return m_pages; }
    WelcomePage *welcomePage() const { return m_welcome; }
    HelpDocumentsPage *helpPage() const { return m_helpPage; }
    QTreeView *parameterGroupTree() const { return m_groupTree; }
    QTableView *parameterGrid() const { return m_grid; }
    QWidget *modifiedPanel() const { return m_modifiedPanel; }
    QStackedWidget *reportSelection() const { return m_reportSelection; }

    // Where the web links of the welcome page and the About tab are opened; until it is given, a
    // click on them is ignored.
    void setDesktopLinks(DesktopLinks links);

    // Page switching; MainPageControlChange follows every change.
    void ShowWelcomeScreen();
    void ShowParameterScreen();
    void ShowHelpScreen();
    // Places the welcome page's click areas for the size of its picture.
    void FormResize();

    // The OLN button: caption, hint, picture and pressed state for online or offline.
    void setOnlineDisplay(bool online);
    void setNetworkBarVisible(bool visible);
    // The texts of the first three status panels; offline also puts out and hides HEARTBEAT.
    void showStatusPanels(const StatusPanelState &state);
    // STATUSPANEL4's notice (its text starts as "UPDATE AVAILABLE").
    void setUpdateNoticeVisible(bool visible);

    // The skin for a program folder: a user skin file KVRQ.bsk there cannot be read by this
    // program (it is another maker's format), which counts as a failed load and gives the
    // built-in "Office2019White"; without the file the window keeps "Office2019Colorful".
    static QString skinForProgramFolder(const QString &programFolder);

    // Text trimmed of blanks and control characters at both ends; empty gives false and
    // changes nothing; otherwise the caption (unless hintOnly) and the hint become the text.
    static bool SetButtonText(QAction *button, const QString &text, bool hintOnly);
    // Every "%pN%" (any case) becomes values[N-1], then SetButtonText.
    static bool FormatButtonText(QAction *button, const QString &text, const QStringList &values, bool hintOnly);

    // ---- Life of the window and the services other windows call ------------------------------
    // The window's rules (first show, timers, closing questions); the window registry attaches
    // them. Without them the window is its layout alone: showing and closing run no rules and
    // the services do nothing.
    void attachLifecycle(MainFormLifecycle *lifecycle);
    MainFormLifecycle *lifecycle() const { return m_lifecycle; }
    // The drive commands behind the ribbon's, the status bar's and the network bar's buttons;
    // null leaves the buttons without a command.
    void attachDriveCommands(DriveCommands *commands);
    DriveCommands *driveCommands() const { return m_commands; }
    // A command of the window that is no drive command (a file, a dialog): runs now, or, while a
    // step is on the drive line (a transfer that keeps this window usable), as soon as that step
    // has ended, once however often clicked meanwhile. name: the command, unique in the window.
    // One clicked while the backstage covers the window is the backstage's: it goes when the
    // backstage closes before its turn.
    void whenLineFree(const char *name, std::function<void()> command);

    // The busy-text sink; it shows nothing.
    void ShowBusyText(const QString &text, int value);
    // The status bar from the link state and the selection.
    void UpdateStatusPanels();
    // Shows the help topic of that name.
    void GetHelp(const QString &topic);
    // The OLN button, as the link sets it when it opens or closes.
    void SetOnlineState(const OnlineButtonState &state) override { setOnlineDisplay(state.Online); }
    // The network scan dialog.
    void ScanNetworkClick();
    // The link settings window, then the automatic scan when that option is set.
    void SerialSetup1Click();
    // "Is your Q740 connected ...?"; 0 closed, 1 No, 2 Yes.
    int ShowConnectedMessage();
    // The backstage view away (the update and help commands close it).
    void hideBackstage();
    // STATUSPANEL4's text.
    QString updateNoticeText() const;
    void setUpdateNoticeText(const QString &text);

signals:
    // The closing questions were answered and FormClose ran: the program ends.
    void formClosed();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildActions();
    void buildRibbon();
    void buildNetworkBar();
    void buildPages();
    QWidget *buildParametersPage();
    void buildStatusBar();
    void buildBackstage();
    void placeOnScreen();
    void MainPageControlChange();
    void btnHelpPanelClick();
    void openWebLink(const QUrl &url);

    QHash<QString, QAction *> m_actions;
    QStringList m_actionOrder;
    QKeySequence m_demoShortcut; // the keypad demonstration's, given up on the parameter page
    RibbonBar *m_ribbon = nullptr;
    BackstageView *m_backstage = nullptr;
    MainBackstage *m_backstagePages = nullptr;
    QToolBar *m_networkBar = nullptr;
    TreeComboBox *m_network = nullptr;
    QStackedWidget *m_pages = nullptr;
    WelcomePage *m_welcome = nullptr;
    std::optional<DesktopLinks> m_links;
    HelpDocumentsPage *m_helpPage = nullptr;
    QTreeView *m_groupTree = nullptr;
    QTableView *m_grid = nullptr;
    QWidget *m_modifiedPanel = nullptr;
    QStackedWidget *m_reportSelection = nullptr;
    QHash<QString, StatusPanel *> m_statusPanels;
    Led *m_heartbeat = nullptr;
    MainFormLifecycle *m_lifecycle = nullptr;
    QList<QMetaObject::Connection> m_lifecycleConnections;
    DriveCommands *m_commands = nullptr;
    QList<QMetaObject::Connection> m_commandConnections;
    // The window's own commands clicked while a step is on the line (with the drive commands),
    // and those clicked on the backstage.
    std::unique_ptr<LineClicks> m_clicks;
    std::unique_ptr<LineClicks> m_backstageClicks;
};

} // namespace q740
