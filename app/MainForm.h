#pragma once

#include <QHash>
#include <QMainWindow>

class QAction;
class QStackedWidget;
class QTableView;
class QToolBar;
class QTreeView;

namespace q740 {

class BackstageView;
class HelpDocumentsPage;
class LedIndicator;
class MainBackstage;
class RibbonBar;
class StatusPanel;
class TreeComboBox;
class WelcomePage;

// The program's main window: the ribbon with its tabs, the quick-access bar and the
// backstage view behind "FILE", the network bar, three pages (welcome, parameters, help and
// documentation) and the status bar. It is built from the layout table (mainFormLayout());
// every command is one QAction named as its control, reached with action("name"), and shared
// by every button, bar and page link that shows it.
class MainForm : public QMainWindow
{
    Q_OBJECT

public:
    enum Page { WelcomePageIndex = 0, ParametersPageIndex = 1, HelpPageIndex = 2 };

    // What the status bar shows; UpdateStatusPanels gathers it from the link and selection.
    struct StatusPanelState
    {
        bool online = false;
        bool multiDrop = false;
        QString modelRating;       // GetModelRating of the selected model
        QString softwareVersion;   // display text of the selected software version
    };

    static constexpr const char *kWindowTitle = "ZEMO Q740 Link Software";
    static constexpr const char *kMakerWebAddress = "www.zemo.example";

    explicit MainForm(QWidget *parent = nullptr);
    ~MainForm() override;

    // The command of the control of that name (for example "dxBarLargeButton6", "OLN",
    // "GoNetwork"); nullptr for an unknown name.
    QAction *action(const QString &controlName) const;
    QStringList actionNames() const;

    RibbonBar *ribbon() const { return m_ribbon; }
    BackstageView *backstage() const { return m_backstage; }
    MainBackstage *backstagePages() const { return m_backstagePages; }
    QToolBar *networkBar() const { return m_networkBar; }
    TreeComboBox *networkCombo() const { return m_network; }
    // StatusPanel1, StatusPanel2, StatusPanel3, Image2 or STATUSPANEL4; nullptr otherwise.
    StatusPanel *statusPanel(const QString &name) const;
    LedIndicator *heartbeat() const { return m_heartbeat; }
    QStackedWidget *mainPageControl() const { return m_pages; }
    WelcomePage *welcomePage() const { return m_welcome; }
    HelpDocumentsPage *helpPage() const { return m_helpPage; }
    QTreeView *parameterGroupTree() const { return m_groupTree; }
    QTableView *parameterGrid() const { return m_grid; }
    QWidget *modifiedPanel() const { return m_modifiedPanel; }
    QStackedWidget *reportSelection() const { return m_reportSelection; }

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

protected:
    void resizeEvent(QResizeEvent *event) override;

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

    QHash<QString, QAction *> m_actions;
    QStringList m_actionOrder;
    RibbonBar *m_ribbon = nullptr;
    BackstageView *m_backstage = nullptr;
    MainBackstage *m_backstagePages = nullptr;
    QToolBar *m_networkBar = nullptr;
    TreeComboBox *m_network = nullptr;
    QStackedWidget *m_pages = nullptr;
    WelcomePage *m_welcome = nullptr;
    HelpDocumentsPage *m_helpPage = nullptr;
    QTreeView *m_groupTree = nullptr;
    QTableView *m_grid = nullptr;
    QWidget *m_modifiedPanel = nullptr;
    QStackedWidget *m_reportSelection = nullptr;
    QHash<QString, StatusPanel *> m_statusPanels;
    LedIndicator *m_heartbeat = nullptr;
};

} // namespace q740
