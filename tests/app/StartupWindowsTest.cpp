#include "app/HelpDocumentsPage.h"
#include "session/DriveItemServices.h"
#include "model/StatusWinController.h"
#include "app/MainForm.h"
#include "app/MainFormLifecycle.h"
#include "app/MainFormPeers.h"
#include "app/StartupSequence.h"
#include "monitor/keypad/TOperatorPanel.h"
#include "monitor/trend/TSigColor.h"
#include "monitor/trend/TSmp.h"
#include "monitor/trend/TTrender.h"
#include "monitor/trend/TTrg.h"
#include "session/DriveSession.h"
#include "app/TLoading.h"
#include "app/WindowRegistry.h"
#include "app/dialogs/TInitMode2.h"
#include "app/dialogs/TUserInformation2.h"
#include "app/dialogs/TConnectedWindow.h"
#include "app/dialogs/TCtrlMeth.h"
#include "app/dialogs/TPSetup.h"
#include "app/dialogs/TQuickSetup.h"
#include "app/dialogs/TSearchIt.h"
#include "app/dialogs/TTerminalConnections.h"
#include "app/dialogs/TUpdateAvailableDialog.h"
#include "app/dialogs/TWarning.h"
#include "app/editdialog/TGroupPrm2.h"
#include "link/ErrForm.h"
#include "model/GaugeTr.h"
#include "model/InitF.h"
#include "monitor/diagnosis/TStatFault.h"
#include "monitor/keypad/TSimForm.h"
#include "monitor/panel/TMoni.h"
#include "monitor/panel/TScale.h"
#include "monitor/panel/TSetMoni.h"
#include "monitor/trend/TLoadTrendWindow.h"
#include "monitor/trend/TOscTransfer.h"
#include "plc/editor/CellData.h"
#include "plc/editor/PLCEDIT.h"
#include "plc/editor/PLCEDIT2.h"
#include "plc/editor/PLCEDIT3.h"
#include "plc/editor/UserInfoPlc.h"
#include "session/SerialSetup.h"
#include "session/WinView.h"
#include "monitor/units/MonitoringUnits.h"
#include "session/NetwTree.h"
#include "platform/DeferredDialog.h"
#include "app/project/ProjectCommands.h"
#include "app/grid/ParameterOverview.h"
#include "app/MainBackstage.h"
#include "platform/ribbon/BackstageGallery.h"
#include "platform/ribbon/BackstageView.h"
#include "app/RibbonIds.h"
#include "foundation/instruments/Led.h"
#include "model/FileDrive.h"
#include "model/ModelEvents.h"
#include "model/TableBuildSequence.h"
#include "model/TableBuildState.h"
#include "model/VarDriveState.h"
#include "model/VersionDefinitions.h"
#include "plc/ladder/VarPlc.h"
#include "plc/editor/PLCForm.h"
#include "plc/editor/PlcFileCommands.h"
#include "platform/AppFolders.h"
#include "platform/MemorySettingsStore.h"
#include "platform/help/HelpViewerHost.h"
#include "platform/ribbon/StatusPanel.h"
#include "platform/ribbon/TreeComboBox.h"
#include "support/FreshSharedState.h"
#include "support/LineClickSweep.h"
#include "support/ManualWaiter.h"
#include "support/ScriptedPrompt.h"
#include "support/TableImage.h"
#include "support/UpdateSettingsSeed.h"
#include "support/ScriptedPrintDialog.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QAction>
#include <QMenu>
#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QMap>
#include <QSet>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QTableView>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <vector>

namespace q740::test {
namespace {

// Counts the showings of the windows it watches.
class ShowCounter : public QObject
{
public:
    void watch(QWidget *window)
    {
        ASSERT_NE(window, nullptr);
        window->installEventFilter(this);
        m_shown[window->objectName()] = 0;
    }
    int shown(const QString &name) const { return m_shown.value(name, -1); }
    int total() const
    {
        int sum = 0;
        for (const int count : m_shown)
            sum += count;
        return sum;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            ++m_shown[watched->objectName()];
        return QObject::eventFilter(watched, event);
    }

private:
    QMap<QString, int> m_shown;
};

// Declines every question and file dialog, for running commands without a script.
class DecliningPrompt : public IPrompt
{
public:
    PromptButton askNow(const PromptRequest &request) override
    {
        ++asked;
        for (const PromptButton answer : {PromptButton::Cancel, PromptButton::No, PromptButton::Abort})
            if (request.buttons.testFlag(answer))
                return answer;
        return PromptButton::Ok;
    }
    QString openFileNameNow(const FileDialogRequest &) override
    {
        ++asked;
        return {};
    }
    QString saveFileNameNow(const FileDialogRequest &) override
    {
        ++asked;
        return {};
    }
    int asked = 0;
};

// The windows the program makes at start-up and never shows.
const char *const kNeverShown[] = {"InitMode2", "Dlg1", "ShowMessageBb", "WinV2"};

class StartupTest : public ::testing::Test, protected FreshSharedState
{
protected:
    void SetUp() override
    {
        // The recent-documents list is written when the program ends; not to the user's.
        AppFolders::setUserDataFolder(m_dataFolder.path());
        seedUpdateNoticeClosed(m_store);
        m_printDialog.cancelAnyOther();
        m_startup = std::make_unique<StartupSequence>(m_session, services(m_prompt, m_store));
    }
    void TearDown() override
    {
        m_startup.reset();
        AppFolders::setUserDataFolder(QString());
    }

    void start(const QStringList &fileArguments = {})
    {
        ASSERT_TRUE(m_startup->run(fileArguments, m_programFolder.path()));
    }
    // The main window's show, as the program does it before its message loop.
    void showMainWindow()
    {
        form().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
    }

    // The link settings name Modbus TCP to a port on this machine that nobody listens on: a
    // command that goes online fails there, and opens no serial port.
    void linkToClosedLoopbackPort()
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        const QString closedPort = QString::number(probe.serverPort());
        probe.close();
        const QString link = QStringLiteral("SOFTWARE\\ZEMO\\Q740\\COM\\SETTINGS\\SETUP");
        m_store.writeText(link, QStringLiteral("MEDIUM"), QStringLiteral("1"));
        m_store.writeText(link, QStringLiteral("ModbusTcp_Host"), QStringLiteral("127.0.0.1"));
        m_store.writeText(link, QStringLiteral("ModbusTcp_Port"), closedPort);
    }

    // Starts with the shipped help pages in the program folder, as the build puts them beside the
    // program.
    void startWithShippedHelp()
    {
        const QDir shipped(QStringLiteral(Q740_HELP_PAGES));
        const QDir help(m_programFolder.filePath(QStringLiteral("Q740LINKP")));
        ASSERT_TRUE(help.mkpath(QStringLiteral(".")));
        for (const QString &name : shipped.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(shipped.filePath(name), help.filePath(name)));
        AppFolders::setProgramFolder(m_programFolder.path());
        start();
        AppFolders::setProgramFolder(QString());
    }

    // The main window's close pressed while a step is on the line, after press; defined with the
    // close tests.
    void closeInAStepAfter(const std::function<void()> &press, int waiting);

    // The backstage shown on its Open page at location, with one recent project (and so one recent
    // folder) listed.
    QWidget *openBackstage(MainBackstage::Location location)
    {
        ProjectCommands &project = *windows().projectCommands();
        project.recentDocuments().Add(QDir(m_dataFolder.path()).filePath(QStringLiteral("Pump.Q740Proj")));
        MainBackstage &pages = *form().backstagePages();
        form().backstage()->popup();
        form().backstage()->setCurrentTab(pages.tabIndex(QStringLiteral("Open")));
        BackstageGallery *locations = pages.locations();
        QTest::mouseClick(locations->viewport(), Qt::LeftButton, {},
                          locations->visualRect(locations->model()->index(location, 0)).center());
        return form().backstage();
    }

    // The windows' services: the fixture's waiter and print dialog with prompt and store.
    WindowServices services(IPrompt &prompt, ISettingsStore &store) { return {prompt, m_waiter, store, m_printDialog}; }
    WindowRegistry &windows() { return m_startup->windows(); }
    DriveSession &session() { return m_session; }
    MainForm &form() { return *windows().mainForm(); }
    QString panel(const char *name) { return form().statusPanel(QString::fromLatin1(name))->text(); }

    MemorySettingsStore m_store;
    ScriptedPrompt m_prompt;
    ManualWaiter m_waiter;
    DriveSession m_session{m_waiter, m_prompt};
    ScriptedPrintDialog m_printDialog;
    QTemporaryDir m_programFolder;
    QTemporaryDir m_dataFolder;
    std::unique_ptr<StartupSequence> m_startup;
};

// Every key of the fully built window, parameter panel included, has one owner on each page:
// a key with two owners runs neither.
TEST_F(StartupTest, EachAltKeyHasOneOwnerOnEveryPage)
{
    start();
    showMainWindow();
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    // Two buttons with one mnemonic take turns at the focus; a command's key that is also a
    // button's mnemonic runs neither, and that must never happen.
    const auto owners = [this] {
        std::map<QString, QStringList> keys;
        for (QAction *a : form().actions()) {
            if (a->isEnabled() && !a->shortcut().isEmpty())
                keys[a->shortcut().toString(QKeySequence::PortableText)] << a->objectName();
        }
        for (QAbstractButton *button : form().findChildren<QAbstractButton *>()) {
            const QString key = button->shortcut().toString(QKeySequence::PortableText);
            if (button->isVisibleTo(&form()) && button->isEnabled() && keys.count(key))
                keys[key] << button->objectName();
        }
        return keys;
    };
    for (const int page : {int(MainForm::WelcomePageIndex), int(MainForm::ParametersPageIndex)}) {
        SCOPED_TRACE(page);
        page == MainForm::ParametersPageIndex ? form().ShowParameterScreen() : form().ShowWelcomeScreen();
        for (const auto &[key, names] : owners())
            EXPECT_EQ(names.size(), 1) << key.toStdString() << ": " << names.join(QLatin1Char(' ')).toStdString();
    }

    // On the parameter page Alt+E edits the selected row (none here, so the hint comes).
    form().ShowParameterScreen();
    projectState().FocusedParameterRow = 0;
    m_prompt.expect(ParameterOverviewController::kSelectParameterText);
    QTest::keyClick(&form(), Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_prompt.shown().size() == 1; }));
    // Elsewhere it belongs to the keypad demonstration again.
    form().ShowWelcomeScreen();
    EXPECT_EQ(form().action(QString::fromLatin1(RibbonId::kKeypadDemo))->shortcut(),
              QKeySequence(QStringLiteral("Alt+E")));
}

// A window made at start-up: its instance name, its caption and controls it must have.
struct WindowCase
{
    const char *window;
    const char *caption;
    QStringList controls;
};

void expectControls(const QWidget &window, const QStringList &controls)
{
    for (const QString &control : controls)
        EXPECT_NE(window.findChild<QWidget *>(control), nullptr) << control.toStdString();
}

// The long-lived windows in the order the program makes them, with their captions (empty: none).
// The main window's caption is the one it is made with; its first show replaces it. The scan
// results, the keypad warning, the trend recorder and the edit dialog carry the titles their own
// windows give them.
const std::pair<const char *, const char *> kWindowsInCreationOrder[] = {
    {"MainForm", "Controller for Windows"},
    {"UpdateAvailableDialog", "Automatic Update"},
    {"OperatorPanel", "Keypad"},
    {"Trender", "Trend Recorder ZEMO Q740 Link Software"},
    {"StatusWin", "Data Transfer"},
    {"Moni", "Monitor Panel"},
    {"WinV", "Automatic Scanning Results:"},
    {"ErrForm", "Error Detected"},
    {"SerialSetup", "Communication Setup"},
    {"UserInformation", "Project Information"},
    {"Dlg1", "Configuration"},
    {"Trg", "Triggering"},
    {"Scale", "Signal Scaling"},
    {"SetMoni", "Meter Selection"},
    {"SigColor", "Signal Colors"},
    {"InitMode", "System Clear / Factory Reset"},
    {"LoadTrendWindow", "Trend Recorder"},
    {"SearchIt", "Parameter Search"},
    {"UserInformation2", "Report Info"},
    {"Smp", "Sample Rate"},
    {"AutoT", "Auto Tuning"},
    {"NwT", "Network Tree"},
    {"OscTransfer", "Trend File"},
    {"WinV2", ""},
    {"Warning", "Warning"},
    {"ShowMessageBb", ""},
    {"QuickSetup", "Start-up Wizard"},
    {"GroupPrm2", "Q740 Parameters"},
    {"ConnectedWindow", "Connected?"},
    {"InitMode2", "Set System Real Time Clock"},
    {"TerminalConnections", "Run/Stop and Reference Selections"},
    {"SimForm", "Q740 Keypad Run/Stop & Reference Demo"},
    {"PSetup", "Program Properties"},
    {"CtrlMeth", "Selection"},
    {"PLCEDITFORM", "Add/Edit Contact Type"},
    {"PLCEDITFORM2", "Add/Edit Contact or Coil"},
    {"PLCFORM3", "Input Selection"},
    {"PLCForm1", "PLC"},
    {"UserInformation_PLC", "PLC Project Information"},
    {"CellView", "Cell Information Data"},
    {"StatFault", "Status and Fault Diagnoses"},
};

// Sees the windows come into being: the main window, made first, and every window it is given
// as owner, in the order they are made.
class WindowBirths : public QObject
{
public:
    WindowBirths() { QCoreApplication::instance()->installEventFilter(this); }
    ~WindowBirths() override { QCoreApplication::instance()->removeEventFilter(this); }

    // The windows among them, each once as "name | caption" as they stand now.
    QStringList windows() const
    {
        QStringList seen;
        QList<const QWidget *> listed;
        for (const QPointer<QWidget> &w : m_born) {
            if (w && w->isWindow() && !listed.contains(w.data())) {
                listed << w.data();
                seen << w->objectName() + QStringLiteral(" | ") + w->windowTitle();
            }
        }
        return seen;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded && qobject_cast<MainForm *>(watched)) {
            if (m_born.isEmpty())
                m_born << static_cast<QWidget *>(watched);
            if (QObject *child = static_cast<QChildEvent *>(event)->child(); child->isWidgetType())
                m_born << static_cast<QWidget *>(child);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QList<QPointer<QWidget>> m_born;
};

// The windows that exist once the program has started and shown its main window.
const char *const kMadeAtStart[] = {"MainForm", "UpdateAvailableDialog", "SerialSetup"};

// The program's windows among the top-level widgets, by instance name.
QStringList programWindows()
{
    const QStringList names = WindowRegistry::instanceNames();
    QStringList found;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (names.contains(w->objectName()))
            found << w->objectName();
    }
    std::sort(found.begin(), found.end());
    return found;
}

TEST_F(StartupTest, OnlyTheMainWindowAndWhatItsFirstShowReadsExistAfterStart)
{
    EXPECT_FALSE(mainFormState().MainFormReady);
    QStringList expected;
    for (const char *name : kMadeAtStart)
        expected << QString::fromLatin1(name);
    EXPECT_EQ(WindowRegistry::instanceNamesMadeAtStart(), expected);

    WindowBirths births;
    start();
    EXPECT_TRUE(mainFormState().MainFormReady);
    showMainWindow();
    QStringList born;
    for (const auto &[name, caption] : kWindowsInCreationOrder) {
        if (expected.contains(QString::fromLatin1(name)))
            born << QString::fromLatin1(name) + QStringLiteral(" | ") + QString::fromLatin1(caption);
    }
    // The main window's caption is replaced by its first show.
    born.first() = QStringLiteral("MainForm | ") + form().windowTitle();
    EXPECT_EQ(births.windows().join(u'\n').toStdString(), born.join(u'\n').toStdString());
    EXPECT_EQ(windows().createdOrder(), expected);
    QStringList sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(programWindows(), sorted);
    for (const QString &name : WindowRegistry::instanceNames())
        EXPECT_EQ(windows().madeWindow(name) != nullptr, expected.contains(name)) << name.toStdString();

    // A second call makes nothing more.
    WindowBirths again;
    windows().createAll();
    EXPECT_TRUE(again.windows().isEmpty());
}

TEST_F(StartupTest, EveryWindowIsMadeOnceOnItsFirstUseWithItsCaption)
{
    start();
    WindowBirths births;
    // Asked for in the order of the window list, each window comes into being then, once.
    QStringList expected;
    for (const auto &[name, caption] : kWindowsInCreationOrder) {
        const QString instance = QString::fromLatin1(name);
        QWidget *window = windows().window(instance);
        ASSERT_NE(window, nullptr) << name;
        EXPECT_EQ(windows().window(instance), window) << "kept: " << name;
        if (instance != QLatin1String("MainForm"))
            expected << instance + QStringLiteral(" | ") + QString::fromLatin1(caption);
    }
    QStringList bornNow = births.windows();
    bornNow.removeAll(QStringLiteral("MainForm | ") + form().windowTitle());
    // The windows made at start were there before.
    for (const char *name : kMadeAtStart)
        expected.removeIf([name](const QString &line) { return line.startsWith(QString::fromLatin1(name) + QStringLiteral(" |")); });
    EXPECT_EQ(bornNow.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
    EXPECT_EQ(windows().createdOrder().size(), qsizetype(std::size(kWindowsInCreationOrder)));
    // Each window exists once, under its instance name, hidden until a command shows it.
    const QWidgetList windowsOfTheProgram = QApplication::topLevelWidgets();
    for (const auto &[instance, caption] : kWindowsInCreationOrder) {
        const QString name = QString::fromLatin1(instance);
        SCOPED_TRACE(instance);
        int found = 0;
        for (QWidget *w : windowsOfTheProgram)
            found += w->objectName() == name ? 1 : 0;
        EXPECT_EQ(found, 1);
        EXPECT_FALSE(windows().window(name)->isVisible());
    }
    EXPECT_EQ(windows().window(QStringLiteral("MainForm")), &form());
    // The trend recorder and its trigger dialog are the real windows; the dialog is never shown.
    EXPECT_NE(qobject_cast<TTrender *>(windows().window(QStringLiteral("Trender"))), nullptr);
    EXPECT_NE(qobject_cast<TTrg *>(windows().window(QStringLiteral("Trg"))), nullptr);
    EXPECT_NE(qobject_cast<TSigColor *>(windows().window(QStringLiteral("SigColor"))), nullptr);
    EXPECT_NE(qobject_cast<TSmp *>(windows().window(QStringLiteral("Smp"))), nullptr);
    // The network scan window and the backup question are made when needed and freed.
    for (const char *onDemand : {"NetwScan", "BackupView"})
        EXPECT_EQ(windows().window(QString::fromLatin1(onDemand)), nullptr);
}

// A typed accessor of the registry and the instance name of the window it gives.
struct AccessorCase
{
    const char *window;
    std::function<QWidget *(WindowRegistry &)> get;
};

template <class Window>
std::function<QWidget *(WindowRegistry &)> typed(Window *(WindowRegistry::*accessor)())
{
    return [accessor](WindowRegistry &registry) -> QWidget * { return (registry.*accessor)(); };
}

const AccessorCase kTypedAccessors[] = {
    {"SerialSetup", typed(&WindowRegistry::serialSetup)},
    {"NwT", typed(&WindowRegistry::networkTree)},
    {"StatusWin", typed(&WindowRegistry::transferWindow)},
    {"WinV", typed(&WindowRegistry::scanResults)},
    {"ErrForm", typed(&WindowRegistry::errorDialog)},
    {"UpdateAvailableDialog", typed(&WindowRegistry::updateAvailableDialog)},
    {"InitMode", typed(&WindowRegistry::initMode)},
    {"SearchIt", typed(&WindowRegistry::searchIt)},
    {"UserInformation2", typed(&WindowRegistry::reportInfo)},
    {"Warning", typed(&WindowRegistry::warning)},
    {"QuickSetup", typed(&WindowRegistry::quickSetup)},
    {"GroupPrm2", typed(&WindowRegistry::editDialog)},
    {"ConnectedWindow", typed(&WindowRegistry::connectedWindow)},
    {"TerminalConnections", typed(&WindowRegistry::terminalConnections)},
    {"PSetup", typed(&WindowRegistry::programProperties)},
    {"CtrlMeth", typed(&WindowRegistry::selection)},
    {"OperatorPanel", typed(&WindowRegistry::operatorPanel)},
    {"Trender", typed(&WindowRegistry::trender)},
    {"SigColor", typed(&WindowRegistry::signalColors)},
    {"Smp", typed(&WindowRegistry::sampleRate)},
    {"OscTransfer", typed(&WindowRegistry::trendSource)},
    {"LoadTrendWindow", typed(&WindowRegistry::trendLoadWindow)},
    {"Moni", typed(&WindowRegistry::monitorPanel)},
    {"SetMoni", typed(&WindowRegistry::meterSelection)},
    {"Scale", typed(&WindowRegistry::signalScaling)},
    {"StatFault", typed(&WindowRegistry::diagnosis)},
    {"SimForm", typed(&WindowRegistry::keypadDemo)},
    {"PLCForm1", typed(&WindowRegistry::plcEditor)},
    {"PLCEDITFORM", typed(&WindowRegistry::plcContactDialog)},
    {"PLCEDITFORM2", typed(&WindowRegistry::plcCoilDialog)},
    {"PLCFORM3", typed(&WindowRegistry::plcInputSelection)},
    {"UserInformation_PLC", typed(&WindowRegistry::plcProjectInformation)},
    {"CellView", typed(&WindowRegistry::plcCellView)},
};

TEST_F(StartupTest, EachTypedAccessorGivesTheWindowOfItsInstanceName)
{
    start();
    // The queries that must not make their window see nothing before the first use.
    EXPECT_EQ(windows().transferWindowIfMade(), nullptr);
    EXPECT_EQ(windows().operatorPanelIfMade(), nullptr);
    EXPECT_EQ(windows().searchItIfMade(), nullptr);
    EXPECT_EQ(windows().plcEditorIfMade(), nullptr);
    const QStringList names = WindowRegistry::instanceNames();
    for (const AccessorCase &c : kTypedAccessors) {
        const QString name = QString::fromLatin1(c.window);
        SCOPED_TRACE(c.window);
        ASSERT_TRUE(names.contains(name));
        QWidget *window = c.get(windows());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->objectName(), name);
        EXPECT_EQ(windows().madeWindow(name), window);
        EXPECT_EQ(c.get(windows()), window) << "kept";
    }
    // Once made, they see it.
    EXPECT_EQ(windows().transferWindowIfMade(), windows().transferWindow());
    EXPECT_EQ(windows().operatorPanelIfMade(), windows().operatorPanel());
    EXPECT_EQ(windows().searchItIfMade(), windows().searchIt());
    EXPECT_EQ(windows().plcEditorIfMade(), windows().plcEditor());
    EXPECT_EQ(windows().keypad(), &windows().operatorPanel()->controller());
}

// ---- Windows made when first opened ----------------------------------------------------------------

// A window the main window opens through a command, a hook or a menu, and how.
struct OnDemandCase
{
    const char *window;
    std::function<void(WindowRegistry &)> open;
};

// What a window holds in its edits, lists and switches, by control name, with its caption.
QStringList controlValues(const QWidget &window)
{
    QStringList values{window.windowTitle()};
    for (const QWidget *w : window.findChildren<QWidget *>()) {
        const QString name = w->metaObject()->className() + QStringLiteral(" ") + w->objectName() + QStringLiteral("=");
        if (const auto *edit = qobject_cast<const QLineEdit *>(w))
            values << name + edit->text();
        else if (const auto *list = qobject_cast<const QComboBox *>(w))
            values << name + QString::number(list->currentIndex()) + QStringLiteral("/") + QString::number(list->count());
        else if (const auto *button = qobject_cast<const QAbstractButton *>(w); button && button->isCheckable())
            values << name + (button->isChecked() ? QStringLiteral("on") : QStringLiteral("off"));
        else if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(w))
            values << name + spin->text();
    }
    return values;
}

int windowsNamed(const QString &name)
{
    int found = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        found += w->objectName() == name ? 1 : 0;
    return found;
}

// Settings other than the defaults for the windows that keep some.
void seedWindowSettings(MemorySettingsStore &store)
{
    seedUpdateNoticeClosed(store);
    store.writeText(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\SETUP\\FHIS"), QStringLiteral("SF"), QStringLiteral("ramp"));
    store.writeText(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\SCL\\SETTINGS\\SCALE"), QStringLiteral("MSCALE1"),
                    QStringLiteral("250.5"));
    store.writeText(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\SETUP\\PRG"), QStringLiteral("L28"), QStringLiteral("0"));
}

class OnDemandTest : public StartupTest, public ::testing::WithParamInterface<OnDemandCase>
{
protected:
    // A start of its own, with settings from the same seed, its main window shown and its
    // start-up questions off.
    std::unique_ptr<StartupSequence> startWith(MemorySettingsStore &store, IPrompt &prompt,
                                               const QString &makeFirst = {})
    {
        seedWindowSettings(store);
        auto startup = std::make_unique<StartupSequence>(m_session, services(prompt, store));
        if (!startup->run({}, m_programFolder.path()))
            return nullptr;
        if (!makeFirst.isEmpty())
            startup->windows().window(makeFirst);
        startup->windows().mainForm()->show();
        startup->windows().lifecycle()->Timer1().stop();
        return startup;
    }
};

TEST_P(OnDemandTest, MadeOnItsFirstOpeningKeptAfterwardsAndAsIfMadeAtStart)
{
    const OnDemandCase &c = GetParam();
    const QString name = QString::fromLatin1(c.window);
    // Every question is declined and every window opened is closed again at once.
    DecliningPrompt declining;
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    closer.start();

    // The window as the program made it at start: before the main window's first show.
    QStringList madeAtStart;
    {
        MemorySettingsStore store;
        std::unique_ptr<StartupSequence> startup = startWith(store, declining, name);
        ASSERT_TRUE(startup);
        QWidget *window = startup->windows().madeWindow(name);
        ASSERT_NE(window, nullptr);
        c.open(startup->windows());
        madeAtStart = controlValues(*window);
    }
    ResetSharedState();

    MemorySettingsStore store;
    std::unique_ptr<StartupSequence> startup = startWith(store, declining);
    ASSERT_TRUE(startup);
    WindowRegistry &registry = startup->windows();
    EXPECT_EQ(registry.madeWindow(name), nullptr) << "not made at start";
    EXPECT_EQ(windowsNamed(name), 0);
    c.open(registry);
    QWidget *window = registry.madeWindow(name);
    ASSERT_NE(window, nullptr) << "made by its first opening";
    EXPECT_EQ(windowsNamed(name), 1);
    EXPECT_EQ(controlValues(*window).join(u'\n').toStdString(), madeAtStart.join(u'\n').toStdString());
    const qsizetype made = registry.createdOrder().size();
    c.open(registry);
    EXPECT_EQ(registry.madeWindow(name), window) << "the second opening reuses it";
    EXPECT_EQ(registry.createdOrder().size(), made);
    EXPECT_EQ(windowsNamed(name), 1);
    closer.stop();
    for (QWidget *w : QApplication::topLevelWidgets())
        w->hide();
}

IDriveWindows &driveWindows(WindowRegistry &registry)
{
    return registry;
}

INSTANTIATE_TEST_SUITE_P(
    Windows, OnDemandTest,
    ::testing::Values(
        OnDemandCase{"Moni", [](WindowRegistry &r) { driveWindows(r).ShowMonitor(); }},
        OnDemandCase{"Trender", [](WindowRegistry &r) { driveWindows(r).ShowTrendRecorder(); }},
        OnDemandCase{"StatFault", [](WindowRegistry &r) { driveWindows(r).ShowDiagnostics(); }},
        OnDemandCase{"OperatorPanel", [](WindowRegistry &r) { driveWindows(r).ShowKeypad(); }},
        OnDemandCase{"Warning", [](WindowRegistry &r) { driveWindows(r).ShowKeypadWarning(); }},
        OnDemandCase{"SimForm", [](WindowRegistry &r) { driveWindows(r).ShowKeypadDemo(); }},
        OnDemandCase{"PLCForm1", [](WindowRegistry &r) { driveWindows(r).ShowPlcEditor(); }},
        OnDemandCase{"TerminalConnections", [](WindowRegistry &r) { driveWindows(r).ShowDriveSetupExamples(); }},
        OnDemandCase{"QuickSetup", [](WindowRegistry &r) { driveWindows(r).ShowQuickSetup(); }},
        OnDemandCase{"InitMode", [](WindowRegistry &r) { driveWindows(r).ShowInitMode(); }},
        OnDemandCase{"NwT", [](WindowRegistry &r) { r.monitorHooks().showNetworkTree(); }},
        OnDemandCase{"UserInformation2", [](WindowRegistry &r) { r.monitorHooks().showReportInfo(); }},
        OnDemandCase{"PSetup", [](WindowRegistry &r) { r.peers()->ShowProgramProperties(); }},
        OnDemandCase{"CtrlMeth", [](WindowRegistry &r) { r.peers()->ShowSelection(); }},
        OnDemandCase{"ConnectedWindow",
                     [](WindowRegistry &r) { r.peers()->ShowConnectedWindow(QStringLiteral("Q740"), QStringLiteral("-")); }},
        OnDemandCase{"SearchIt",
                     [](WindowRegistry &r) { r.parameterOverview()->controller().hooks().runSearchDialog(); }},
        OnDemandCase{"GroupPrm2", [](WindowRegistry &r) { r.parameterOverview()->controller().hooks().editParameter(1); }},
        OnDemandCase{"StatusWin",
                     [](WindowRegistry &r) {
                         r.statusWin().ShowTransferWindow();
                         r.statusWin().HideTransferWindow();
                     }},
        OnDemandCase{"WinV", [](WindowRegistry &r) { emit r.session().DriveItems().scanResultsReady(); }}),
    [](const ::testing::TestParamInfo<OnDemandCase> &info) { return std::string(info.param.window); });

// Remembers the keys written to it.
class WatchedStore : public MemorySettingsStore
{
public:
    bool writeText(const QString &key, const QString &name, const QString &text) override
    {
        written.insert(key.toUpper());
        return MemorySettingsStore::writeText(key, name, text);
    }
    QSet<QString> written;
};

// The keys the program writes from its start to its end, with every window made or none.
QSet<QString> keysWrittenByARun(DriveSession &session, IWaiter &waiter, const QString &programFolder, bool everyWindow)
{
    WatchedStore store;
    seedUpdateNoticeClosed(store);
    ScriptedPrompt prompt;
    prompt.answerAllWith(PromptButton::Ok);
    {
        ScriptedPrintDialog printDialog;
        printDialog.cancelAnyOther();
        StartupSequence startup(session, {prompt, waiter, store, printDialog});
        if (!startup.run({}, programFolder))
            return {};
        MainForm &form = *startup.windows().mainForm();
        form.show();
        startup.windows().lifecycle()->Timer1().stop();
        // Every window opened and closed again, as a user who used them all.
        if (everyWindow) {
            for (const QString &name : WindowRegistry::instanceNames()) {
                QWidget *window = startup.windows().window(name);
                if (window && window != &form) {
                    window->show();
                    window->close();
                }
            }
        }
        store.written.clear(); // what the start and the use wrote is not the end's
        form.close();
    }
    ResetSharedState();
    return store.written;
}

// The end writes what the main window keeps; a window writes what it keeps as it closes, so one
// never made writes nothing, and the end writes the same with every window made and used.
TEST_F(StartupTest, WindowsNeverMadeWriteNoSettingsAtTheEnd)
{
    const QSet<QString> none = keysWrittenByARun(m_session, m_waiter, m_programFolder.path(), false);
    const QSet<QString> every = keysWrittenByARun(m_session, m_waiter, m_programFolder.path(), true);
    ASSERT_FALSE(none.isEmpty()) << "the main window keeps its settings";
    QStringList sortedNone(none.begin(), none.end());
    sortedNone.sort();
    QStringList sortedEvery(every.begin(), every.end());
    sortedEvery.sort();
    EXPECT_EQ(sortedNone.join(u' ').toStdString(), sortedEvery.join(u' ').toStdString());
    for (const char *path : {"SOFTWARE\\ZEMO\\Q740\\OSC", "SOFTWARE\\ZEMO\\Q740\\MON", "SOFTWARE\\ZEMO\\Q740\\SCL",
                             "SOFTWARE\\ZEMO\\Q740\\SETUPPLC"}) {
        for (const QString &key : none)
            EXPECT_FALSE(key.startsWith(QString::fromLatin1(path))) << key.toStdString();
    }
}

TEST_F(StartupTest, MonitoringUnitsStartAndTheirHooksReachTheirWindows)
{
    // Values left over, as a registry would hold them just before the windows are made.
    m_startup->setWhenSplashShown([this] {
        PanelUnitState &panel = m_startup->registry()->monitoringState().Panel;
        panel.LastFilledControlMode = 2;
        panel.MonitorSlot = 4;
    });
    start();
    const PanelUnitState &panel = windows().monitoringState().Panel;
    EXPECT_EQ(panel.LastFilledControlMode, 9) << "set before the windows are made";
    EXPECT_EQ(panel.MonitorSlot, 0);

    const MonitorHooks &hooks = windows().monitorHooks();
    EXPECT_TRUE(hooks.GetHelp && hooks.ScanNetworkClick && hooks.ShowNetworkTree && hooks.ShowReportInfo
                && hooks.ReportInfoText && hooks.OfferSaveBeforeReplace);
    auto *info = qobject_cast<TUserInformation2 *>(windows().window(QStringLiteral("UserInformation2")));
    ASSERT_TRUE(info);
    info->setReportInfoText(QStringLiteral("Line A"));
    EXPECT_EQ(hooks.reportInfoText(), QStringLiteral("Line A"));

    projectState().ProjectModified = false;
    EXPECT_TRUE(hooks.offerSaveBeforeReplace()) << "nothing to save";
    projectState().ProjectModified = true;
    m_prompt.expect(QString::fromLatin1(MainFormLifecycle::kSaveSettings), PromptButton::Cancel);
    EXPECT_FALSE(hooks.offerSaveBeforeReplace()) << "Cancel ends the command";
    m_prompt.expect(QString::fromLatin1(MainFormLifecycle::kSaveSettings), PromptButton::No);
    EXPECT_TRUE(hooks.offerSaveBeforeReplace()) << "Discard goes on";
    projectState().ProjectModified = false;

    // The network tree for viewing: modal, no node to pick.
    QWidget *shown = nullptr;
    bool pickable = true;
    QTimer::singleShot(0, [&] {
        shown = QApplication::activeModalWidget();
        if (auto *tree = qobject_cast<TNwT *>(shown)) {
            pickable = tree->SelectButton()->isVisible();
            tree->reject();
        }
    });
    hooks.showNetworkTree();
    EXPECT_EQ(shown, windows().networkTree());
    EXPECT_FALSE(pickable);

    // The recorder hides the keypad the program made when it closes.
    auto *trender = qobject_cast<TTrender *>(windows().window(QStringLiteral("Trender")));
    ASSERT_TRUE(trender);
    ASSERT_TRUE(windows().keypad());
    EXPECT_EQ(trender->keypad(), windows().keypad());
}

// The diagnosis window's Control > Keypad (Alt+K) opens the program's keypad beside it; the
// keypad's own Alt+X then closes the keypad, not the program.
TEST_F(StartupTest, DiagnosisAltKOpensTheKeypadAndItsAltXClosesIt)
{
    start();
    showMainWindow();
    auto *diagnosis = qobject_cast<QDialog *>(windows().window(QStringLiteral("StatFault")));
    auto *keypad = qobject_cast<TOperatorPanel *>(windows().window(QStringLiteral("OperatorPanel")));
    ASSERT_TRUE(diagnosis && keypad);
    session().setOfflineDemoMode(true);
    diagnosis->show();
    diagnosis->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == diagnosis; }));
    QTest::keyClick(diagnosis, Qt::Key_K, Qt::AltModifier);
    ASSERT_TRUE(keypad->isVisible()) << "the keypad opens";
    keypad->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == keypad; }));

    QTest::keyClick(keypad, Qt::Key_X, Qt::AltModifier);
    EXPECT_FALSE(keypad->isVisible()) << "the keypad's own Exit";
    EXPECT_TRUE(form().isVisible());
    EXPECT_TRUE(diagnosis->isVisible());
    EXPECT_TRUE(m_prompt.shown().isEmpty()) << m_prompt.shownTexts().join(" / ").toStdString();
    diagnosis->close();
}

// The keypad shown by the main window's command takes its own Alt+X: the keypad closes and the
// program does not ask to end.
TEST_F(StartupTest, KeypadFromTheMainWindowTakesItsOwnAltX)
{
    start();
    showMainWindow();
    auto *keypad = qobject_cast<TOperatorPanel *>(windows().window(QStringLiteral("OperatorPanel")));
    ASSERT_TRUE(keypad);
    bool shown = false;
    QTimer::singleShot(0, [&] {
        shown = keypad->isVisible() && QApplication::activeModalWidget() == keypad;
        QTest::keyClick(keypad, Qt::Key_X, Qt::AltModifier);
        if (keypad->isVisible())
            keypad->closeWindow(); // ends the command when the key did not
    });
    form().action(QString::fromLatin1(RibbonId::kKeypad))->trigger();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(keypad->isVisible());
    EXPECT_TRUE(form().isVisible());
    EXPECT_TRUE(m_prompt.shown().isEmpty()) << m_prompt.shownTexts().join(" / ").toStdString();
}

TEST_F(StartupTest, WizardAndExamplesAreMadeInTheirPlaceAndBuiltWhenFirstShown)
{
    start();
    const WindowCase cases[] = {
        {"QuickSetup", "Start-up Wizard", {"WizardPages", "Step1", "Step6", "NextStepButton", "F3OK"}},
        {"TerminalConnections", "Run/Stop and Reference Selections", {"FeedbackPageControl", "SelectionS01", "CloseB"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.window);
        auto *window = qobject_cast<DeferredDialog *>(windows().window(QString::fromLatin1(c.window)));
        ASSERT_NE(window, nullptr) << "the window itself, not a stand-in";
        // Made with its name and caption (in its place: see above), its controls not yet.
        EXPECT_EQ(window->windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_FALSE(window->isBuilt());
        EXPECT_TRUE(window->findChildren<QWidget *>().isEmpty());
        window->show();
        EXPECT_TRUE(window->isBuilt());
        expectControls(*window, c.controls);
        window->hide();
    }
}

TEST_F(StartupTest, SplashWindowUntilTheFirstShow)
{
    start();
    TLoading *splash = windows().Loading();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->objectName(), QStringLiteral("Loading"));
    EXPECT_EQ(splash->size(), QSize(588, 275));
    EXPECT_TRUE(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(splash->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(splash->lblUpdateSplash()->text(), QStringLiteral("Checking for updates, please wait..."));
    EXPECT_TRUE(splash->lblUpdateSplash()->isHidden());
    // The start-up paints the picture on a worker thread while it builds the tables: the window
    // shows the very picture painted on the window's own thread.
    const QImage own = TLoading::paintPicture(splash->devicePixelRatioF());
    EXPECT_EQ(splash->Image1()->pixmap().toImage().convertToFormat(own.format()), own);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->skinName(), QStringLiteral("Office2019Colorful"));
    EXPECT_EQ(qApp->property("ApplicationTitle").toString(), QStringLiteral("ZEMO Q740 Link Software"));
    // Window captions stand whole: nothing is appended to them.
    EXPECT_TRUE(QApplication::applicationDisplayName().isEmpty() ||
                QApplication::applicationDisplayName() == QApplication::applicationName());

    showMainWindow();
    EXPECT_FALSE(splash->isVisible());
}

// Work handed to the start-up for after the splash (the update check's library) starts once,
// with the splash on the screen and before the main window is made.
TEST_F(StartupTest, WorkForAfterTheSplashStartsOnceTheSplashIsShown)
{
    int started = 0;
    bool splashVisible = false;
    bool mainWindowMade = true;
    m_startup->setWhenSplashShown([&] {
        ++started;
        WindowRegistry *made = m_startup->registry();
        splashVisible = made && made->Loading() && made->Loading()->isVisible();
        mainWindowMade = made && made->mainForm() != nullptr;
    });
    start();
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(splashVisible);
    EXPECT_FALSE(mainWindowMade);
}

// A picture painted for another device pixel ratio than the window's is painted again.
TEST_F(StartupTest, SplashPictureOfAnotherPixelRatioIsPaintedAgain)
{
    QTemporaryDir folder;
    const qreal own = TLoading({}, folder.path()).devicePixelRatioF();
    const QImage elsewhere = TLoading::paintPicture(own * 2);
    TLoading splash({}, folder.path(), nullptr, elsewhere);
    EXPECT_EQ(splash.Image1()->pixmap().devicePixelRatio(), own);
    EXPECT_EQ(splash.Image1()->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
              TLoading::paintPicture(own));
}

TEST_F(StartupTest, UserSkinThatCannotBeLoadedGivesTheWhiteSkin)
{
    QFile skin(m_programFolder.filePath(QStringLiteral("KVRQ.bsk")));
    ASSERT_TRUE(skin.open(QIODevice::WriteOnly));
    skin.write("not a skin");
    skin.close();
    start();
    EXPECT_EQ(windows().Loading()->skinName(), QStringLiteral("Office2019White"));
}

TEST_F(StartupTest, StatusBarAfterACleanStart)
{
    start();
    showMainWindow();

    // The show sets "ZEMO Q740 Link Software"; its rebuild of the tables then sets the caption of
    // every table build.
    EXPECT_EQ(form().windowTitle(), QStringLiteral("Q740 Link Software"));
    EXPECT_EQ(panel("StatusPanel1"), QStringLiteral(" OFFLINE, SINGLE"));
    // Model code 1 and the last built-in version (the tests run in the C locale: "." decimals).
    EXPECT_EQ(panel("StatusPanel2"), QStringLiteral(" 1HP / 0.75kW 230V"));
    EXPECT_EQ(form().statusPanel(QStringLiteral("StatusPanel2"))->toolTip(),
              QStringLiteral("1HP / 0.75kW 230V (Click to change)"));
    EXPECT_EQ(panel("StatusPanel3"), QStringLiteral(" Software: 1.25"));
    EXPECT_GT(Tables().ParameterCount, 800);
    EXPECT_EQ(panel("STATUSPANEL4"), QStringLiteral("UPDATE AVAILABLE"));
    EXPECT_TRUE(form().statusPanel(QStringLiteral("STATUSPANEL4"))->isHidden());
    EXPECT_TRUE(form().heartbeat()->isHidden());
    EXPECT_TRUE(form().networkBar()->isHidden());
    EXPECT_EQ(form().networkCombo()->text(), QStringLiteral("Q740 Network"));
    EXPECT_EQ(form().mainPageControl()->currentIndex(), MainForm::WelcomePageIndex);
    EXPECT_FALSE(projectState().ProjectModified);
    EXPECT_EQ(driveState().SoftwareVersionIndex, 13);
    EXPECT_EQ(driveState().SelectedFlashNo, 125);
    EXPECT_TRUE(windows().lifecycle()->heartbeatEnabled());
    EXPECT_EQ(m_prompt.shown().size(), 0);
    EXPECT_EQ(m_store.readText(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\SETUP\\PROGRAM"), QStringLiteral("VERSION")),
              QStringLiteral("1.8.0.2"));
}

struct StartTablesCase
{
    const char *name;
    const char *standardSoftware; // the stored option; nullptr: not stored
    int version;                  // the software version the first show picks
};

class StartTablesTest : public StartupTest, public ::testing::WithParamInterface<StartTablesCase>
{
};

TEST_P(StartTablesTest, TablesAreBuiltOnceAndAreThoseOfAFreshBuildOfTheShownSelection)
{
    if (GetParam().standardSoftware)
        m_store.writeText(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\SETUP\\PRG"), QStringLiteral("L1A"),
                          QString::fromLatin1(GetParam().standardSoftware));
    QSignalSpy rebuilt(&StateEvents(), &ModelEvents::tablesRebuilt);
    start();
    showMainWindow();
    EXPECT_EQ(tableBuildState().Builds, 1);
    EXPECT_EQ(driveState().SoftwareVersionIndex, GetParam().version);
    // The views took the tables as a rebuild would have given them.
    EXPECT_EQ(rebuilt.count(), 1);
    EXPECT_EQ(form().windowTitle(), QStringLiteral("Q740 Link Software"));
    EXPECT_GT(form().parameterGroupTree()->model()->rowCount(), 0);
    EXPECT_FALSE(projectState().ProjectModified);
    const BuildSelection selection = CurrentBuildSelection();
    const TableImage shown = TableImage::capture();

    // A fresh build for the same selection, with no window left that holds a row.
    m_startup.reset();
    ResetSharedState();
    ASSERT_TRUE(InitializeTableBuilder(m_prompt));
    DriveState &drive = driveState();
    drive.SoftwareVersionIndex = selection.SoftwareVersionIndex;
    drive.SelectedFlashNo = selection.SelectedFlashNo;
    drive.DriveModelIndex = selection.DriveModelIndex;
    drive.DriveModelCode = selection.DriveModelCode;
    drive.ControlModeColumn = selection.ControlModeColumn;
    drive.StandardSoftwareVariant = selection.StandardSoftwareVariant;
    ASSERT_TRUE(BuildAllTables(1, m_prompt));
    EXPECT_GT(shown.parameterRows(), 800);
    const QStringList differences = shown.differences(TableImage::capture());
    EXPECT_TRUE(differences.isEmpty()) << differences.size() << " differences:\n"
                                       << differences.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Options, StartTablesTest,
                         ::testing::Values(StartTablesCase{"StandardSoftwareNotStored", nullptr, 13},
                                           StartTablesCase{"StandardSoftwareOff", "0", 13},
                                           StartTablesCase{"StandardSoftwareOn", "1", 0}),
                         [](const ::testing::TestParamInfo<StartTablesCase> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(StartupTest, ParameterPageIsFilledByTheFirstShow)
{
    start();
    // Before the show the ready flag was off while the tables were built: the page is empty.
    ASSERT_NE(form().parameterGrid()->model(), nullptr);
    EXPECT_EQ(form().parameterGrid()->model()->rowCount(), 0);
    showMainWindow();
    EXPECT_GT(form().parameterGroupTree()->model()->rowCount(), 0);
    // The welcome page is in front: the grid's rows come with the parameter page.
    ASSERT_EQ(form().mainPageControl()->currentIndex(), MainForm::WelcomePageIndex);
    EXPECT_EQ(form().parameterGrid()->model()->rowCount(), 0);
    form().action(QStringLiteral("btnParameterOverview"))->trigger();
    EXPECT_EQ(form().mainPageControl()->currentIndex(), MainForm::ParametersPageIndex);
    EXPECT_GT(form().parameterGrid()->model()->rowCount(), 100);
    EXPECT_EQ(form().parameterGrid()->model()->rowCount(), windows().parameterOverview()->controller().shownRows().size());
}

TEST_F(StartupTest, StartupTimerWithoutQuestionsShowsNoWindow)
{
    // Welcome screen and start-up questions both off: the timer only refreshes the status bar.
    m_store.writeText(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\SETUP\\PRG"), QStringLiteral("L4"), QStringLiteral("0"));
    start();
    ShowCounter shows;
    shows.watch(windows().window(QStringLiteral("InitMode2")));
    EXPECT_FALSE(programOptions().WelcomeScreenAtStartup);
    showMainWindow();
    ASSERT_TRUE(windows().lifecycle()->Timer1().isActive());
    windows().lifecycle()->Timer1Timer();
    EXPECT_FALSE(windows().lifecycle()->Timer1().isActive());
    for (const QString &name : windows().createdOrder()) {
        if (name != QStringLiteral("MainForm")) {
            EXPECT_FALSE(windows().window(name)->isVisible()) << name.toStdString();
        }
    }
    // The date-and-time window is created and never shown.
    EXPECT_EQ(shows.shown(QStringLiteral("InitMode2")), 0);
    EXPECT_EQ(m_prompt.shown().size(), 0);
}

TEST_F(StartupTest, WindowsNeverShownKeepTheirCaptionsAndControls)
{
    start();
    const WindowCase cases[] = {
        {"InitMode2", "Set System Real Time Clock", {"Date1", "Time1", "Accept", "ESCCANCEL"}},
        {"Dlg1", "Configuration", {"TERMINALTEXT", "TERMINALDESCRIPTION", "TERMINALPROGRAMMEDFOR", "F3OK", "PRGBUTTON"}},
        {"ShowMessageBb", "", {"Action", "CloseB"}},
        {"WinV2", "", {"Comment"}},
        {"PLCEDITFORM", "Add/Edit Contact Type", {"LOGIC_TYPE1", "C008", "ContactSelect", "FlagCount", "Symbol", "F3OK"}},
        {"PLCEDITFORM2", "Add/Edit Contact or Coil", {"OutputControl", "C001", "MDSelect", "SpeedButton16", "T8", "F3OK"}},
        {"PLCFORM3", "Input Selection", {"TypeLabel", "ContactSelect", "Contact_Closed", "Symbol", "BitBtn1"}},
        {"AutoT", "Auto Tuning", {"SpeedButton2", "SpeedButton1", "HELP", "AUTOTUNE_LED", "MONITOR", "MONITOR1",
                                   "DISPLAY1", "DISPLAY2"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.window);
        QWidget *window = windows().window(QString::fromLatin1(c.window));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), QString::fromLatin1(c.caption));
        if (auto *deferred = qobject_cast<DeferredDialog *>(window))
            deferred->ensureBuilt();
        expectControls(*window, c.controls);
    }
    EXPECT_EQ(windows().window(QStringLiteral("InitMode2"))->findChild<QAbstractButton *>(QStringLiteral("Accept"))->text(),
              QStringLiteral("&Set"));
    EXPECT_EQ(windows().window(QStringLiteral("Dlg1"))->findChild<QAbstractButton *>(QStringLiteral("PRGBUTTON"))->toolTip(),
              QStringLiteral("Edit configuration in parameter table"));
    EXPECT_EQ(windows().window(QStringLiteral("ShowMessageBb"))->findChild<QLabel *>(QStringLiteral("Action"))->text(),
              QStringLiteral("Action"));
    EXPECT_TRUE(windows().window(QStringLiteral("ShowMessageBb"))->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const Qt::WindowFlags tool = windows().window(QStringLiteral("WinV2"))->windowFlags();
    EXPECT_EQ(tool & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(tool.testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(StartupTest, ClockWindowIsBuiltWhenFirstShownWithTheTimeItWasMade)
{
    start();
    auto *clock = qobject_cast<TInitMode2 *>(windows().window(QStringLiteral("InitMode2")));
    ASSERT_NE(clock, nullptr);
    EXPECT_FALSE(clock->isBuilt());
    EXPECT_TRUE(clock->findChildren<QWidget *>().isEmpty());
    const QDateTime made = clock->DateTime();
    ASSERT_TRUE(made.isValid());

    clock->show();
    auto *date = clock->findChild<QDateEdit *>(QStringLiteral("Date1"));
    auto *time = clock->findChild<QTimeEdit *>(QStringLiteral("Time1"));
    ASSERT_TRUE(date && time);
    EXPECT_TRUE(date->isVisible());
    EXPECT_EQ(date->date(), made.date());
    EXPECT_EQ(time->time(), made.time());
    EXPECT_EQ(clock->DateTime(), made);
    clock->hide();
}

TEST_F(StartupTest, WindowsNeverShownStayHiddenThroughEveryCommand)
{
    // Every question is declined and every window a command opens is closed again at once.
    DecliningPrompt declining;
    m_startup = std::make_unique<StartupSequence>(m_session, services(declining, m_store));
    start();
    ShowCounter shows;
    for (const char *name : kNeverShown)
        shows.watch(windows().window(QString::fromLatin1(name)));
    showMainWindow();
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    closer.start();
    int commands = 0;
    for (QAction *action : form().findChildren<QAction *>()) {
        if (!action->isEnabled() || action->menu())
            continue;
        action->trigger();
        ++commands;
    }
    closer.stop();
    EXPECT_GT(commands, 40);
    for (const char *name : kNeverShown) {
        EXPECT_EQ(shows.shown(QString::fromLatin1(name)), 0) << name;
        EXPECT_FALSE(windows().window(QString::fromLatin1(name))->isVisible()) << name;
    }
    EXPECT_GT(declining.asked, 0);
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window != &form())
            window->hide();
    // The program's windows hold the prompt of this test.
    m_startup.reset();
}

// Every command and button of the main window pressed while a step of another client of the line
// (the heartbeat, a polling window, the keypad) waits for the drive: a command that asks, opens a
// dialog or a window, or sends, does so after that step, not inside its wait.
TEST_F(StartupTest, EveryClickDuringAStepOnTheLineAsksOnlyAfterIt)
{
    // The commands that go online reach a port on this machine that nobody listens on, and the
    // link's own questions (the session's) are declined as well.
    linkToClosedLoopbackPort();
    m_prompt.answerAllWith(PromptButton::Cancel);
    m_prompt.cancelAllFileDialogs();
    DecliningPrompt declining;
    m_startup = std::make_unique<StartupSequence>(m_session, services(declining, m_store));
    start();
    showMainWindow();
    // The parameter grid with its rows, and under the backstage's Open page the recent folders.
    form().ShowParameterScreen();
    openBackstage(MainBackstage::ComputerLocation);
    MainBackstage &backstage = *form().backstagePages();
    ASSERT_TRUE(backstage.recentPaths()->isVisible());
    ASSERT_EQ(backstage.recentPaths()->count(), 1);
    // The first ends the program; a click of a location switches the panes, hiding the folders.
    const QStringList skip{QStringLiteral("ExitProgram"), QStringLiteral("bvgcLocations")};
    const QStringList pressed = sweepInsideStepWait(m_session.Scheduler(), form(), skip);
    EXPECT_GT(pressed.size(), 40);
    for (const char *control : {"Search", "btnExport", "btnEmail", "PrintButton", "New", "Help", "PRMGRID",
                                "bvgcRecentPaths"})
        EXPECT_TRUE(pressed.contains(QLatin1String(control))) << control << " was not pressed";
    EXPECT_GT(declining.asked, 0) << "what the commands asked, they asked after the step";
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window != &form())
            window->hide();
    // The program's windows hold the prompt of this test.
    m_startup.reset();
}

// A drive window closed while clicks of it wait for the end of the step on the line: once it has
// closed, none of them runs, neither a dialog nor a question nor a drive command of it. A close
// that is itself a click of the line (one that may ask first) waits for the step, and what else of
// the window waits goes the moment it is pressed. The backstage counts as a window of its own.
struct WindowCloseCase
{
    const char *name;
    const char *window;          // the program's instance name of the window
    std::vector<const char *> clicks;
    enum class Close { Button, TitleBar, Escape } close;
    const char *closeButton = nullptr; // for Close::Button: a button or a menu item
    bool closeWaits = false;           // the close waits for the step
    // The backstage, on its Open page with this location's pane (a recent folder or project
    // listed), is what clicks and closes.
    std::optional<MainBackstage::Location> backstage = std::nullopt;
};

void PrintTo(const WindowCloseCase &c, std::ostream *os)
{
    *os << c.name;
}

class WindowCloseTest : public StartupTest, public ::testing::WithParamInterface<WindowCloseCase>
{
};

// Presses the control of window by its name; a gallery (of the backstage) by its first entry.
bool pressNamed(QWidget &window, const char *name)
{
    const QString control = QString::fromLatin1(name);
    if (auto *gallery = window.findChild<BackstageGallery *>(control)) {
        if (!gallery->isVisible() || gallery->count() < 1)
            return false;
        QTest::mouseClick(gallery->viewport(), Qt::LeftButton, {},
                          gallery->visualRect(gallery->model()->index(0, 0)).center());
        return true;
    }
    return pressControl(window, control);
}

// Records the windows shown (message boxes, dialogs, menus, other windows) from its making on.
class ShownWindows : public QObject
{
public:
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }
    ShownWindows(const ShownWindows &) = delete;
    ShownWindows &operator=(const ShownWindows &) = delete;

    QStringList titles;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show && widget && widget->isWindow())
            titles << windowName(*widget);
        return false;
    }
};

TEST_P(WindowCloseTest, NothingOfAWindowRunsAfterItClosed)
{
    const WindowCloseCase &c = GetParam();
    using Close = WindowCloseCase::Close;
    // Were a drive command of the window to run after all, it would fail to go online here.
    linkToClosedLoopbackPort();
    start();
    showMainWindow();
    m_prompt.answerAllWith(PromptButton::Cancel);
    m_prompt.cancelAllFileDialogs();
    QWidget *window = windows().window(QString::fromLatin1(c.window));
    ASSERT_NE(window, nullptr);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QWidget *closing = c.backstage ? openBackstage(*c.backstage) : window;
    LineScheduler &scheduler = session().Scheduler();
    const qsizetype askedBefore = m_prompt.shown().size();
    const qsizetype filesBefore = m_prompt.fileDialogs().size();
    std::optional<ShownWindows> shownAfterClose;
    pressInsideStepWait(scheduler, *window, [&] {
        const int queuedBefore = scheduler.queuedCount();
        for (const char *click : c.clicks)
            EXPECT_TRUE(pressNamed(*window, click)) << click;
        EXPECT_GT(scheduler.queuedCount(), queuedBefore) << "the clicks wait for the step";
        shownAfterClose.emplace();
        switch (c.close) {
        case Close::Button:
            EXPECT_TRUE(pressControl(*window, QString::fromLatin1(c.closeButton)));
            break;
        case Close::TitleBar:
            closing->close();
            break;
        case Close::Escape:
            QTest::keyClick(closing, Qt::Key_Escape);
            break;
        }
        if (c.closeWaits) {
            EXPECT_TRUE(closing->isVisible()) << "the close waits for the step";
            EXPECT_EQ(scheduler.queuedCount(), queuedBefore + 1) << "only the close waits";
        } else {
            EXPECT_TRUE(closing->isHidden()) << "the close waits for nothing";
        }
        return QStringList();
    });
    EXPECT_TRUE(closing->isHidden());
    EXPECT_EQ(scheduler.queuedCount(), 0);
    EXPECT_TRUE(shownAfterClose->titles.isEmpty()) << shownAfterClose->titles.join(u'|').toStdString();
    EXPECT_EQ(m_prompt.shown().size(), askedBefore) << m_prompt.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(m_prompt.fileDialogs().size(), filesBefore);
    for (QWidget *shown : QApplication::topLevelWidgets())
        if (shown != &form())
            shown->hide();
}

using CloseBy = WindowCloseCase::Close;
INSTANTIATE_TEST_SUITE_P(
    Windows, WindowCloseTest,
    ::testing::Values(
        // Change, then Cancel: no colour dialog after it, no colour taken.
        WindowCloseCase{"SignalColors", "SigColor", {"BitBtn1", "BitBtn4"}, CloseBy::Button, "CANCEL"},
        WindowCloseCase{"TrendRecorderByTitleBar", "Trender", {"PlayBack1", "btnLongTermFile", "CSV"}, CloseBy::TitleBar},
        WindowCloseCase{"TrendRecorderByEscape", "Trender", {"PlayBack1", "Comments1"}, CloseBy::Escape},
        // The recorder's Close and Exit wait for the step themselves; the report's preview goes.
        WindowCloseCase{"TrendRecorderByClose", "Trender", {"Preview", "PlayBack1"}, CloseBy::Button, "Close", true},
        WindowCloseCase{"TrendRecorderByExit", "Trender", {"Preview", "CSV"}, CloseBy::Button, "Exit1", true},
        WindowCloseCase{"MonitorPanelByClose", "Moni", {"OpenFile", "SaveFile", "Preview"}, CloseBy::Button,
                        "CloseButton"},
        WindowCloseCase{"MonitorPanelByExit", "Moni", {"Preview", "OpenFile"}, CloseBy::Button, "Exit1"},
        WindowCloseCase{"MonitorPanelByTitleBar", "Moni", {"OpenFile", "Print"}, CloseBy::TitleBar},
        WindowCloseCase{"MonitorPanelByEscape", "Moni", {"SaveFile", "CreateMail"}, CloseBy::Escape},
        WindowCloseCase{"DiagnosisByClose", "StatFault", {"Print preview", "Preview"}, CloseBy::Button, "CloseButton"},
        WindowCloseCase{"DiagnosisByExit", "StatFault", {"Print preview", "SpeedButton1"}, CloseBy::Button, "E&xit"},
        WindowCloseCase{"DiagnosisByTitleBar", "StatFault", {"SpeedButton1", "Print"}, CloseBy::TitleBar},
        WindowCloseCase{"DiagnosisByEscape", "StatFault", {"SpeedButton4", "Preview"}, CloseBy::Escape},
        // The link settings, an edit of the ladder, and a read of the program.
        WindowCloseCase{"PlcEditorByClose", "PLCForm1", {"dxBarButton5", "dxBarButton23", "dxBarLargeButton4"},
                        CloseBy::Button, "CloseB"},
        WindowCloseCase{"PlcEditorByExit", "PLCForm1", {"dxBarButton23", "Upload"}, CloseBy::Button, "dxBarButton3"},
        WindowCloseCase{"PlcEditorWriteByTitleBar", "PLCForm1", {"New", "Upload"}, CloseBy::TitleBar},
        WindowCloseCase{"PlcEditorOnlineByEscape", "PLCForm1", {"OpenPLCFile", "OLN"}, CloseBy::Escape},
        // Offline every key says so; the keypad's close may ask, so it waits for the step.
        WindowCloseCase{"KeypadByExit", "OperatorPanel", {"RUN", "RESET"}, CloseBy::Button, "Exit ", true},
        WindowCloseCase{"KeypadByEscape", "OperatorPanel", {"FWD/REV", "RUN"}, CloseBy::Escape, nullptr, true},
        WindowCloseCase{"KeypadByTitleBar", "OperatorPanel", {"RESET"}, CloseBy::TitleBar, nullptr, true},
        // A recent folder's file dialog, a recent project's opening.
        WindowCloseCase{"BackstageRecentFolderByEscape", "MainForm", {"bvgcRecentPaths"}, CloseBy::Escape, nullptr,
                        false, MainBackstage::ComputerLocation},
        WindowCloseCase{"BackstageRecentProjectByEscape", "MainForm", {"bvgcRecentDocuments"}, CloseBy::Escape,
                        nullptr, false, MainBackstage::RecentProjectsLocation}),
    [](const ::testing::TestParamInfo<WindowCloseCase> &info) { return std::string(info.param.name); });

TEST_F(StartupTest, ClosingAsksAndEndsOnlyWhenConfirmed)
{
    start();
    showMainWindow();
    QSignalSpy closed(&form(), &MainForm::formClosed);
    Tables().ParameterCount = 3;

    m_prompt.expect(QStringLiteral("End Software?"), PromptButton::Cancel);
    EXPECT_FALSE(form().close());
    EXPECT_TRUE(form().isVisible());
    EXPECT_EQ(closed.count(), 0);

    projectState().ProjectModified = true;
    m_prompt.expect(QStringLiteral("End Software?"), PromptButton::Ok);
    m_prompt.expect(QStringLiteral("Save Q740 active parameter settings?"), PromptButton::Cancel);
    EXPECT_FALSE(form().close());
    EXPECT_TRUE(form().isVisible());

    m_prompt.expect(QStringLiteral("End Software?"), PromptButton::Ok);
    m_prompt.expect(QStringLiteral("Save Q740 active parameter settings?"), PromptButton::No);
    EXPECT_TRUE(form().close());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(form().isVisible());
    EXPECT_EQ(Tables().ParameterCount, 0) << "the tables are freed at close";
    EXPECT_FALSE(windows().lifecycle()->heartbeatEnabled());
}

// The main window's close pressed while a step is on the line, after press (which clicks commands
// that wait for the step, waiting of them): only the close waits once it is pressed; it asks after
// the step (answered Cancel), and nothing of the clicks runs: no file dialog, no window of theirs.
void StartupTest::closeInAStepAfter(const std::function<void()> &press, int waiting)
{
    QSignalSpy closed(&form(), &MainForm::formClosed);
    LineScheduler &scheduler = session().Scheduler();
    std::optional<ShownWindows> shown;
    pressInsideStepWait(scheduler, form(), [&] {
        press();
        EXPECT_EQ(scheduler.queuedCount(), waiting) << "the clicks wait for the step";
        shown.emplace();
        EXPECT_FALSE(form().close());
        EXPECT_EQ(scheduler.queuedCount(), 1) << "only the close waits";
        m_prompt.expect(QStringLiteral("End Software?"), PromptButton::Cancel);
        return QStringList();
    });
    EXPECT_EQ(m_prompt.shownTexts(), QStringList{QStringLiteral("End Software?")});
    EXPECT_TRUE(m_prompt.fileDialogs().isEmpty());
    EXPECT_TRUE(shown->titles.isEmpty()) << shown->titles.join(u'|').toStdString();
    EXPECT_TRUE(form().isVisible());
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(scheduler.queuedCount(), 0);
}

TEST_F(StartupTest, ClosingDuringAStepDropsTheWindowsWaitingClicksAndAsksAfterIt)
{
    start();
    showMainWindow();
    closeInAStepAfter([this] {
        for (const char *click : {RibbonId::kOpen, RibbonId::kProjectInfo})
            form().action(QString::fromLatin1(click))->trigger();
    }, 2);
}

// The same with the backstage over the main window: a recent folder clicked on it in the step is
// dropped when the window's close is pressed, though the backstage's clicks wait apart from the
// window's.
TEST_F(StartupTest, ClosingDuringAStepDropsTheBackstagesWaitingClicksToo)
{
    start();
    showMainWindow();
    QWidget *backstage = openBackstage(MainBackstage::ComputerLocation);
    closeInAStepAfter([backstage] { EXPECT_TRUE(pressNamed(*backstage, "bvgcRecentPaths")); }, 1);
}

TEST_F(StartupTest, ClosingIsRefusedWhileATransferRuns)
{
    start();
    showMainWindow();
    QWidget *transfer = windows().window(QStringLiteral("StatusWin"));
    transfer->show();
    m_prompt.expect(QStringLiteral("data transfer"), PromptButton::Ok);
    EXPECT_FALSE(form().close());
    EXPECT_TRUE(form().isVisible());
    transfer->hide();
}

// ---- Closing with a ladder drawn in the PLC editor ------------------------------------------

// How the PLC editor stands when the main window is closed, the questions the closing asks with
// their answers (in order), and the outcome.
struct PlcExitCase
{
    const char *name;
    bool editorMade;
    bool ladderDrawn;     // a rung drawn and not saved
    bool openedFromFile;  // the editor holds a file opened before the drawing
    bool projectModified; // parameter settings not saved either
    QList<std::pair<const char *, PromptButton>> prompts;
    const char *saveAsChoice; // the Save As dialog's answer ("": cancelled); nullptr: no dialog
    bool closes;
    bool written; // the drawn rung is in the file
};

void PrintTo(const PlcExitCase &c, std::ostream *os)
{
    *os << c.name;
}

class PlcExitTest : public StartupTest, public ::testing::WithParamInterface<PlcExitCase>
{
};

TEST_P(PlcExitTest, UnsavedLadderIsOfferedForSavingBeforeTheProgramEnds)
{
    const PlcExitCase &c = GetParam();
    QTemporaryDir dir;
    const QString opened = dir.filePath(QStringLiteral("line.Q740PLC"));
    const QString saveAsTarget = dir.filePath(QStringLiteral("drawn.Q740PLC"));
    start();
    showMainWindow();
    ASSERT_EQ(windows().madeWindow(QStringLiteral("PLCForm1")), nullptr);
    PlcState &plc = windows().plcState();
    if (c.editorMade) {
        TPLCForm1 *editor = windows().plcEditor();
        ASSERT_NE(editor, nullptr);
        if (c.openedFromFile) {
            ASSERT_TRUE(
                QFile::copy(QStringLiteral(Q740_TEST_DATA_DIR "/files/plc-reader-relay-coil-9.Q740PLC"), opened));
            ASSERT_TRUE(editor->files().OpenPlcFileByName(opened));
        }
    }
    if (c.ladderDrawn) {
        ASSERT_TRUE(plc.LadderCells.setElement(2, 1, 0x10, 1));
        ASSERT_TRUE(plc.LadderCells.setCellSymbol(2, 1, QStringLiteral("Drawn at exit")));
        ASSERT_TRUE(plc.LadderCells.LadderModified());
    }
    projectState().ProjectModified = c.projectModified;
    for (const auto &[text, answer] : c.prompts)
        m_prompt.expect(QString::fromLatin1(text), answer);
    if (c.saveAsChoice)
        m_prompt.expectFile(*c.saveAsChoice ? dir.filePath(QString::fromLatin1(c.saveAsChoice)) : QString());
    QSignalSpy closed(&form(), &MainForm::formClosed);

    EXPECT_EQ(form().close(), c.closes);

    EXPECT_EQ(m_prompt.pendingCount(), 0);
    EXPECT_EQ(closed.count(), c.closes ? 1 : 0);
    EXPECT_EQ(form().isVisible(), !c.closes);
    EXPECT_EQ(windows().madeWindow(QStringLiteral("PLCForm1")) != nullptr, c.editorMade)
        << "the closing does not make the editor to ask";
    // The drawing is in a file, or the program still runs with it.
    const QString target = c.openedFromFile ? opened : saveAsTarget;
    QFile file(target);
    const bool holdsDrawing = file.open(QIODevice::ReadOnly) && file.readAll().contains("Drawn at exit");
    EXPECT_EQ(holdsDrawing, c.written);
    if (c.ladderDrawn) {
        EXPECT_EQ(plc.LadderCells.LadderModified(), !c.written);
        EXPECT_EQ(plc.LadderCells.cell(2, 1).CellSymbol, QStringLiteral("Drawn at exit"));
    }
}

const char *const kEnd = "End Software?";
const char *const kSaveProject = "Save Q740 active parameter settings?";
const char *const kSavePlc = "Save Q740 PLC Logic?";
const char *const kPlcInformation = "change or view the project information";

INSTANTIATE_TEST_SUITE_P(
    Cases, PlcExitTest,
    ::testing::Values(
        PlcExitCase{"EditorNeverMade", false, false, false, false, {{kEnd, PromptButton::Ok}}, nullptr, true, false},
        PlcExitCase{"LadderNotModified", true, false, false, false, {{kEnd, PromptButton::Ok}}, nullptr, true, false},
        PlcExitCase{"YesSavesAsAndEnds", true, true, false, false,
                    {{kEnd, PromptButton::Ok}, {kSavePlc, PromptButton::Yes}, {kPlcInformation, PromptButton::No}},
                    "drawn.Q740PLC", true, true},
        PlcExitCase{"YesSavesTheOpenedFileAndEnds", true, true, true, false,
                    {{kEnd, PromptButton::Ok}, {kSavePlc, PromptButton::Yes}, {kPlcInformation, PromptButton::No}},
                    nullptr, true, true},
        PlcExitCase{"NoEndsWithoutSaving", true, true, false, false,
                    {{kEnd, PromptButton::Ok}, {kSavePlc, PromptButton::No}}, nullptr, true, false},
        PlcExitCase{"AbortKeepsRunning", true, true, false, false,
                    {{kEnd, PromptButton::Ok}, {kSavePlc, PromptButton::Abort}}, nullptr, false, false},
        PlcExitCase{"YesWithSaveDialogCancelledKeepsRunning", true, true, false, false,
                    {{kEnd, PromptButton::Ok}, {kSavePlc, PromptButton::Yes}}, "", false, false},
        PlcExitCase{"EndCancelledAsksNothingMore", true, true, false, false, {{kEnd, PromptButton::Cancel}}, nullptr,
                    false, false},
        PlcExitCase{"ProjectQuestionFirst", true, true, false, true,
                    {{kEnd, PromptButton::Ok}, {kSaveProject, PromptButton::No}, {kSavePlc, PromptButton::No}},
                    nullptr, true, false},
        PlcExitCase{"ProjectQuestionCancelledAsksNothingMore", true, true, false, true,
                    {{kEnd, PromptButton::Ok}, {kSaveProject, PromptButton::Cancel}}, nullptr, false, false}),
    [](const ::testing::TestParamInfo<PlcExitCase> &info) { return std::string(info.param.name); });

// A project file for model code 36 (Q740-4005) of the last built-in version, written by the
// program's own writer.
void writeProjectOfAnotherModel(const QString &fileName)
{
    ScriptedPrompt prompt;
    ASSERT_TRUE(InitializeTableBuilder(prompt));
    driveState().DriveModelCode = 36;
    driveState().DriveModelIndex = FindModelIndex(36, 1) - 1;
    driveState().SoftwareVersionIndex = 13;
    driveState().SelectedFlashNo = 125;
    ASSERT_TRUE(BuildAllTables(1, prompt));
    DriveFileWriteOptions quiet;
    quiet.AskProjectInfo = false;
    quiet.ShowMessages = false;
    ASSERT_TRUE(WriteParameterFile(Tables().ParameterTable, fileName, quiet, prompt));
    ResetSharedState();
}

TEST_F(StartupTest, CommandLineFileIsOpenedAtTheFirstShow)
{
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("My Pump.Q740Proj"));
    writeProjectOfAnotherModel(project);
    m_store.writeText(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\SETUP\\PRG"), QStringLiteral("L4"), QStringLiteral("0"));

    // Started with the name unquoted: the arguments are joined again.
    start({dir.filePath(QStringLiteral("My")), QStringLiteral("Pump.Q740Proj")});
    EXPECT_TRUE(projectState().CommandLineFilePending);
    showMainWindow();

    EXPECT_EQ(projectState().ProjectFileName, project);
    EXPECT_FALSE(projectState().ProjectModified);
    EXPECT_FALSE(projectState().CommandLineFilePending);
    EXPECT_EQ(driveState().DriveModelCode, 36);
    EXPECT_EQ(form().windowTitle(), QStringLiteral("Q740 Link Software: My Pump.Q740Proj"));
    EXPECT_EQ(panel("StatusPanel2"), QStringLiteral(" 5HP / 3.7kW 400V"));
    EXPECT_EQ(panel("StatusPanel3"), QStringLiteral(" Software: 1.25"));
    EXPECT_EQ(m_prompt.shown().size(), 0);
    // With a file on the command line there are no start-up questions.
    EXPECT_FALSE(windows().lifecycle()->Timer1().isActive());
}

TEST_F(StartupTest, DamagedCommandLineFileIsReportedOverNoSplashAndChangesNothing)
{
    QTemporaryDir dir;
    const QString damaged = dir.filePath(QStringLiteral("damaged.Q740Proj"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is no project file\r\n");
    file.close();

    start({damaged});
    // The reader says what is wrong, through the program's prompt; the splash window is out of the
    // way by then.
    QList<bool> splashVisible;
    m_prompt.whileShown = [this, &splashVisible](const PromptRequest &) {
        splashVisible << windows().Loading()->isVisible();
    };
    m_prompt.expect(QStringLiteral("Q740 TYPE INFORMATION MISSING!"));
    showMainWindow();
    m_prompt.whileShown = nullptr;
    EXPECT_EQ(m_prompt.shownTexts(), QStringList{QStringLiteral("Q740 TYPE INFORMATION MISSING!")});
    EXPECT_FALSE(splashVisible.contains(true));
    EXPECT_TRUE(projectState().ProjectFileName.isEmpty());
    EXPECT_EQ(driveState().DriveModelCode, 1);
    EXPECT_EQ(panel("StatusPanel2"), QStringLiteral(" 1HP / 0.75kW 230V"));
    EXPECT_GT(Tables().ParameterCount, 800) << "the tables of the start stay";
}

TEST_F(StartupTest, PlcProjectOnTheCommandLineGoesToThePlcEditor)
{
    QTemporaryDir dir;
    const QString ladder = dir.filePath(QStringLiteral("line.Q740PLC"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(Q740_TEST_DATA_DIR "/files/plc-reader-relay-coil-9.Q740PLC"), ladder));
    start({ladder});
    // The PLC editor is shown modally; close it as the user would.
    int editorShown = 0;
    QTimer::singleShot(0, [&editorShown] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            if (modal->objectName() == QLatin1String("PLCForm1"))
                ++editorShown;
            modal->close();
        }
    });
    showMainWindow();
    // The editor opened the project handed over.
    EXPECT_TRUE(windows().plcState().PendingPlcFile.isEmpty());
    EXPECT_FALSE(windows().plcState().PendingPlcFileOpen);
    EXPECT_EQ(windows().plcState().CurrentPlcFile, ladder);
    EXPECT_EQ(windows().plcState().LadderCells.cell(1, 7).CellSymbol, QStringLiteral("Pump"));
    EXPECT_EQ(editorShown, 1);
    EXPECT_TRUE(projectState().ProjectFileName.isEmpty());
}

TEST_F(StartupTest, HelpOpensTheTopicsPage)
{
    startWithShippedHelp();
    showMainWindow();
    HelpViewerHost &viewer = windows().peers()->helpViewer();
    const auto shown = [&viewer] { return viewer.viewer() ? viewer.viewer()->source().fileName() : QString(); };

    QTest::keyClick(&form(), Qt::Key_F1);
    EXPECT_EQ(shown(), QStringLiteral("contents.htm"));
    EXPECT_FALSE(viewer.viewer()->parentWidget());
    form().GetHelp(QStringLiteral("Establish_Communication"));
    EXPECT_EQ(shown(), QStringLiteral("Establish_Communication.htm"));
    // "Program Help" of the help page.
    form().helpPage()->ensureBuilt();
    auto *programHelp = form().helpPage()->findChild<QAbstractButton *>(QStringLiteral("ProgramHelpLink"));
    ASSERT_TRUE(programHelp);
    programHelp->click();
    EXPECT_EQ(shown(), QStringLiteral("contents.htm"));

    // The help button of the program properties, while they are shown modally.
    QWidget *parentOfHelp = nullptr;
    QString shownFromDialog;
    QTimer::singleShot(0, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto *button = modal->findChild<QPushButton *>(QStringLiteral("Help")))
            button->click();
        shownFromDialog = shown();
        parentOfHelp = viewer.viewer() ? viewer.viewer()->parentWidget() : nullptr;
        modal->close();
    });
    windows().peers()->ShowProgramProperties();
    EXPECT_EQ(shownFromDialog, QStringLiteral("Program_Setup.htm"));
    EXPECT_EQ(parentOfHelp, windows().window(QStringLiteral("PSetup")));
}

// The help of a window that uses the drive line, pressed while a step of another client of the
// line waits for the drive: the help viewer asks nothing and holds nothing, so it opens at once.
struct HelpDuringStepCase
{
    const char *window; // the program's instance name of the window
    const char *help;   // the button or action
    const char *page;
};

class HelpDuringStepTest : public StartupTest, public ::testing::WithParamInterface<HelpDuringStepCase>
{
};

void PrintTo(const HelpDuringStepCase &c, std::ostream *os)
{
    *os << c.window;
}

TEST_P(HelpDuringStepTest, OpensAtOnce)
{
    const HelpDuringStepCase &c = GetParam();
    startWithShippedHelp();
    showMainWindow();
    QWidget *window = windows().window(QString::fromLatin1(c.window));
    ASSERT_NE(window, nullptr);
    window->show();
    HelpViewerHost &viewer = windows().peers()->helpViewer();
    QString shownInsideStep;
    pressInsideStepWait(session().Scheduler(), *window, [&] {
        EXPECT_TRUE(pressControl(*window, QString::fromLatin1(c.help)));
        shownInsideStep = viewer.viewer() && viewer.viewer()->isVisible() ? viewer.viewer()->source().fileName()
                                                                          : QString();
        return QStringList();
    });
    EXPECT_EQ(shownInsideStep.toStdString(), std::string(c.page));
    EXPECT_EQ(session().Scheduler().queuedCount(), 0);
    if (window != &form())
        window->hide();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, HelpDuringStepTest,
    ::testing::Values(HelpDuringStepCase{"MainForm", "Help", "contents.htm"},
                      HelpDuringStepCase{"Moni", "HelpButton", "Monitor_Panel.htm"},
                      HelpDuringStepCase{"StatFault", "HelpButton", "Diagnostics_Panel.htm"},
                      HelpDuringStepCase{"Trender", "HelpButton", "Trend_Recorder.htm"},
                      HelpDuringStepCase{"AutoT", "HELP", "AutoTuning.htm"},
                      HelpDuringStepCase{"OperatorPanel", "Help", "Keypad.htm"},
                      HelpDuringStepCase{"PLCForm1", "Help", "PLC.htm"}),
    [](const ::testing::TestParamInfo<HelpDuringStepCase> &info) { return std::string(info.param.window); });

TEST_F(StartupTest, ServicesOfTheMainWindow)
{
    start();
    showMainWindow();
    // Without its help folder the program opens no help window.
    form().GetHelp(QStringLiteral("Establish_Communication"));
    EXPECT_FALSE(windows().peers()->helpViewer().viewer());

    form().statusPanel(QStringLiteral("StatusPanel1"))->setText(QString());
    form().UpdateStatusPanels();
    EXPECT_EQ(panel("StatusPanel1"), QStringLiteral(" OFFLINE, SINGLE"));

    // The search text lives in the search window and is kept at close.
    windows().peers()->setParameterSearchText(QStringLiteral("ramp"));
    m_prompt.expect(QStringLiteral("End Software?"), PromptButton::Ok);
    EXPECT_TRUE(form().close());
    EXPECT_EQ(m_store.readText(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\SETUP\\FHIS"), QStringLiteral("SF")),
              QStringLiteral("ramp"));
}

// Never shown by the program, the window would still carry the program's title if it were.
TEST_F(StartupTest, WinV2CarriesTheProgramsTitle)
{
    start();
    QWidget *window = windows().window(QStringLiteral("WinV2"));
    ASSERT_TRUE(window);
    window->show();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ZEMO Q740 Link Software"));
    window->hide();
}

// ---- F1 in the windows with a Help button ---------------------------------------------------------

struct HelpKeyCase
{
    const char *window;
    const char *button;
    const char *topic;
};

class HelpKeyTest : public StartupTest, public ::testing::WithParamInterface<HelpKeyCase>
{
};

TEST_P(HelpKeyTest, F1OpensTheTopicOfTheHelpButton)
{
    const HelpKeyCase &c = GetParam();
    startWithShippedHelp();
    showMainWindow();
    HelpViewerHost &viewer = windows().peers()->helpViewer();
    const auto shown = [&viewer] { return viewer.viewer() ? viewer.viewer()->source().fileName() : QString(); };

    auto *window = qobject_cast<QDialog *>(windows().window(QString::fromLatin1(c.window)));
    ASSERT_TRUE(window);
    window->show();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ASSERT_EQ(QApplication::activeWindow(), window);
    auto *button = window->findChild<QAbstractButton *>(QString::fromLatin1(c.button));
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->isVisible());

    QTest::keyClick(window, Qt::Key_F1);
    const QString byKey = shown();
    EXPECT_EQ(byKey, QString::fromLatin1(c.topic) + QStringLiteral(".htm"));
    delete viewer.viewer();
    button->click();
    EXPECT_EQ(shown(), QString::fromLatin1(c.topic) + QStringLiteral(".htm"));

    QApplication::setActiveWindow(window);
    // A Help button that cannot be pressed is not pressed by F1 either.
    button->setEnabled(false);
    delete viewer.viewer();
    QTest::keyClick(window, Qt::Key_F1);
    EXPECT_FALSE(viewer.viewer() && viewer.viewer()->isVisible());
    button->setEnabled(true);
    window->reject();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, HelpKeyTest,
    ::testing::Values(HelpKeyCase{"SerialSetup", "HelpBtn", "Establish_Communication"},
                      HelpKeyCase{"GroupPrm2", "Help_Button", "Edit_Parameters"},
                      HelpKeyCase{"PSetup", "Help", "Program_Setup"},
                      HelpKeyCase{"CtrlMeth", "Help", "Selecting_Device_Type"},
                      HelpKeyCase{"QuickSetup", "Help", "QuickSetup"},
                      HelpKeyCase{"TerminalConnections", "Help", "TerminalSetupp"}),
    [](const auto &info) { return std::string(info.param.window); });

} // namespace
} // namespace q740::test
