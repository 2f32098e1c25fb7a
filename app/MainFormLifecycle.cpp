#include "app/MainFormLifecycle.h"

#include "app/StartupLog.h"
#include "model/TableBuildSequence.h"
#include "model/VarDriveState.h"
#include "model/VarDriveValues.h"
#include "model/VersionDefinitions.h"
#include "platform/IPrompt.h"
#include "platform/IWaiter.h"
#include "session/DriveSession.h"
#include "session/LineScheduler.h"

#include <QFileInfo>

namespace q740 {

namespace {

QString latin1(const char *text)
{
    return QString::fromLatin1(text);
}

const QString kFhis = QStringLiteral("FHIS");
const QString kSf = QStringLiteral("SF");
const QString kProgram = QStringLiteral("PROGRAM");
const QString kPrg = QStringLiteral("PRG");
const QString kStandardSoftware = QStringLiteral("L1A");

} // namespace

// Line breaks are "\n" here; the windows that show these texts break lines there.
const QString MainFormLifecycle::kConnectedComment = QStringLiteral(
    "Is your Q740 connected to this computer?\n\nMake sure the following has been done:\n\n"
    "* Serial cable connected to the Q740\n* Main power supply connected and turned ON\n"
    "* Communication parameters setup correctly (09-00 ~ 09-04)?");
const QString MainFormLifecycle::kScanNetworkQuestion = QString::fromLatin1(DriveSession::kScanNetworkQuestion);

MainFormLifecycle::MainFormLifecycle(MainFormPeerSet peers, DriveSession &session, IPrompt &prompt,
                                     IWaiter &waiter, ISettingsStore &store, QObject *parent)
    : QObject(parent)
    , m_peers(peers)
    , m_session(session)
    , m_scheduler(session.Scheduler())
    , m_heartbeat(m_scheduler.addPeriodic(kHeartbeatMs, [this] { Timer2Timer(); }))
    , m_prompt(prompt)
    , m_waiter(waiter)
    , m_regist(store)
{
    m_regist.setObjectName(QStringLiteral("REGIST"));
    m_regist.setPath(latin1(kSettingsPath));
    m_timer1.setObjectName(QStringLiteral("Timer1"));
    m_timer1.setInterval(kStartupQuestionDelayMs);
    m_updateTimer.setObjectName(QStringLiteral("UpdateTimer"));
    m_updateTimer.setInterval(kUpdateBlinkMs);
    connect(&m_timer1, &QTimer::timeout, this, &MainFormLifecycle::Timer1Timer);
    connect(&m_updateTimer, &QTimer::timeout, this, &MainFormLifecycle::UpdateTimerTimer);
    // The status bar shows whether online, and follows the link, the scan and the node addressed;
    // the network bar goes with the link and comes back with it on a multi-drop line.
    connect(&session, &DriveSession::linkOpened, this, [this] {
        m_peers.view.setNetworkBarVisible(m_session.IsMultiDrop());
        UpdateStatusPanels();
    });
    connect(&session, &DriveSession::linkClosed, this, [this] {
        m_peers.view.setNetworkBarVisible(false);
        UpdateStatusPanels();
    });
    connect(&session, &DriveSession::networkScannedChanged, this, &MainFormLifecycle::UpdateStatusPanels);
    connect(&session, &DriveSession::currentNodeChanged, this, &MainFormLifecycle::UpdateStatusPanels);
}

MainFormLifecycle::~MainFormLifecycle()
{
    m_scheduler.removePeriodic(m_heartbeat);
}

// ---- Window events -------------------------------------------------------------------------

void MainFormLifecycle::FormShow()
{
    StartupSteps steps;
    m_peers.view.selectHomeTab();
    m_peers.view.applySkin();
    UpdateStatusPanels();
    m_peers.view.setCaption(latin1(kTitle));
    m_peers.view.selectHomeTab();
    m_peers.view.setWebLinks();
    m_peers.view.setNetworkText(latin1(kNetworkText));
    m_peers.link.Load_Baud();
    m_peers.view.ShowWelcomeScreen();
    steps.step("show: panels and pages");

    // The update check. The first-start notice is shown here, before the start-up questions can
    // be armed; the check itself runs on the network while the start goes on, and an update it
    // finds later shows the notice then.
    m_peers.view.setSplashUpdateLabelVisible(m_peers.dialogs.initializeAutoUpdate());
    m_peers.view.setUpdateNoticeText(latin1(kUpdateAvailable));
    const bool updateAvailable = m_peers.dialogs.CheckForUpdateAuto(true, [this] { ShowUpdateNotice(); });
    m_peers.view.setUpdateNoticeVisible(updateAvailable);
    if (updateAvailable)
        m_updateTimer.start();
    steps.step("show: update check");

    m_peers.view.setNetworkBarVisible(m_session.IsMultiDrop());

    m_regist.Open();
    m_peers.dialogs.setParameterSearchText(m_regist.ReadString(kFhis, kSf, QString()));
    m_regist.WriteString(kProgram, QStringLiteral("INSTALLPATH"), programOptions().ProgramFolder);
    m_regist.WriteString(kProgram, QStringLiteral("VERSION"), latin1(kProgramVersion));
    programOptions().StandardSoftwareMode = m_regist.ReadBoolean(kPrg, kStandardSoftware, false);
    ChooseStartSoftwareVersion();

    projectState().ProjectModified = false;
    // The start built the tables for the version chosen here, from the same option; a second
    // build would give the same tables again.
    if (AdoptStartTables()) {
        steps.step("show: tables of the start");
    } else {
        m_peers.actions.BuildAllTables(1);
        steps.step("show: tables rebuilt");
    }
    RecalcUnitDependencies();
    UpdateStatusPanels();
    m_regist.Close();

    ProjectState &project = projectState();
    project.CommandLineFilePending = !project.CommandLineFile.isEmpty() && QFileInfo(project.CommandLineFile).isFile();
    MainFormState &mainForm = mainFormState();
    if (project.CommandLineFilePending) {
        // Opening may report problems with the file; the splash must not hide them.
        m_peers.view.hideSplash();
        project.CommandLineFilePending = false;
        m_peers.actions.OpenProjectFile(project.CommandLineFile);
        UpdateStatusPanels();
    } else if (programOptions().WelcomeScreenAtStartup) {
        mainForm.MainFormShown = true;
    } else if (!mainForm.MainFormShown) {
        mainForm.MainFormShown = true;
        m_timer1.start();
    }

    setHeartbeatEnabled(true);
    m_peers.view.hideSplash();
}

bool MainFormLifecycle::StandardSoftwareOption(ISettingsStore &store)
{
    TReg regist(store);
    regist.setPath(latin1(kSettingsPath));
    return regist.ReadBoolean(kPrg, kStandardSoftware, false);
}

bool MainFormLifecycle::FormCloseQuery()
{
    // A transfer on the stack would be left with freed tables and a closed link.
    const int heldByHeartbeat = m_heartbeatPolling ? 1 : 0;
    if (m_peers.actions.TransferRunning() || m_session.polling().BusyCount.load() > heldByHeartbeat) {
        prompt().warn(latin1(kTransferRunning));
        return false;
    }
    if (prompt().show(latin1(kEndSoftware), PromptIcon::Question, PromptButton::Ok | PromptButton::Cancel)
        != PromptButton::Ok)
        return false;
    if (projectState().ProjectModified) {
        const PromptButton answer = prompt().show(latin1(kSaveSettings), PromptIcon::Question,
                                                  PromptButton::Yes | PromptButton::No | PromptButton::Cancel);
        if (answer == PromptButton::Cancel || answer == PromptButton::None)
            return false;
        // A save that was cancelled or failed keeps the program running, so the edits are not lost.
        if (answer == PromptButton::Yes && !m_peers.actions.SaveProjectAs())
            return false;
    }
    // A ladder drawn in the PLC editor and never saved is work too; the editor asks its own question.
    if (!m_peers.actions.OfferToSavePlcWork())
        return false;
    m_peers.view.processEvents();
    waiter().wait(kClosePauseMs, nullptr);
    m_peers.view.processEvents();
    return true;
}

void MainFormLifecycle::FormClose()
{
    // No timer may run into the freed tables or the closed link.
    m_timer1.stop();
    setHeartbeatEnabled(false);
    m_updateTimer.stop();
    m_peers.link.Save_Baud();
    m_regist.WriteString(kFhis, kSf, m_peers.dialogs.ParameterSearchText());
    if (m_session.IsOpen())
        m_session.close();
    m_peers.actions.FreeRecentPlcFiles();
    m_peers.actions.FreeParameterTables();
}

void MainFormLifecycle::FormDestroy()
{
    m_peers.actions.SaveRecentDocuments();
}

// ---- Timers --------------------------------------------------------------------------------

void MainFormLifecycle::Timer1Timer()
{
    if (!m_timer1.isActive())
        return;
    m_timer1.stop();
    // The questions go online and scan the drive; every wait lets the user reach the window. The
    // line is held meanwhile: no drive command starts beside the scan, the heartbeat stays off the
    // line and the window does not close under the tables the scan fills.
    const LineScheduler::Hold busy(m_scheduler);
    const ProgramOptions &options = programOptions();
    if (options.AskStartupQuestions && ShowConnectedMessage() == kConnectedYes) {
        SerialSetup1Click();
        if (!options.AutoScanAfterOnline) {
            if (m_session.IsMultiDrop()) {
                if (!m_session.linkState().NetworkScanned) {
                    if (prompt().show(kScanNetworkQuestion, PromptIcon::Information,
                                      PromptButton::Yes | PromptButton::No)
                        == PromptButton::Yes)
                        ScanNetworkClick();
                }
            } else {
                const int answer = ShowConnectedMessage();
                bool scanned = false;
                if (answer != kConnectedNo) {
                    scanned = m_peers.dialogs.ScanDrive();
                    if (scanned) {
                        m_peers.dialogs.Transfer_ScanData_to_Table();
                        if (options.OfferBackupAfterOnline && m_peers.dialogs.AskBackup(0))
                            m_peers.actions.SaveBackupFile();
                    }
                }
                if (!scanned) {
                    const bool cancelled = m_peers.dialogs.ShowSelection();
                    UpdateStatusPanels();
                    if (cancelled)
                        return;
                }
            }
        }
    }
    UpdateStatusPanels();
    if ((!m_session.IsMultiDrop() || m_session.linkState().NetworkScanned) && options.AskStartupQuestions) {
        if (prompt().show(latin1(kQuickSetup), PromptIcon::Question, PromptButton::Yes | PromptButton::No)
            == PromptButton::Yes)
            m_peers.actions.QuickClick();
    }
    UpdateStatusPanels();
}

void MainFormLifecycle::Timer2Timer()
{
    if (!m_session.linkState().DriveOnline)
        return;
    // Another activity holds the line (the session's polling flags, the PLC editor window), or a
    // request is on it and this one would only get "link busy": this poll sends nothing.
    if (m_session.polling().Held() || m_session.polling().PlcFormActive || m_session.LineBusy())
        return;

    const LineScheduler::Hold busy(m_scheduler);
    m_heartbeatPolling = true;
    pollHeartbeat();
    m_heartbeatPolling = false;
}

bool MainFormLifecycle::heartbeatEnabled() const
{
    return m_scheduler.periodicEnabled(m_heartbeat);
}

int MainFormLifecycle::heartbeatInterval() const
{
    return m_scheduler.periodicInterval(m_heartbeat);
}

void MainFormLifecycle::setHeartbeatEnabled(bool enabled)
{
    m_scheduler.setPeriodicEnabled(m_heartbeat, enabled);
}

void MainFormLifecycle::pollHeartbeatNow()
{
    m_scheduler.makeDue(m_heartbeat);
}

bool MainFormLifecycle::heartbeatCut() const
{
    return *m_scheduler.cutShortFlag();
}

void MainFormLifecycle::pollHeartbeat()
{
    bool answered = false;
    if (m_session.IsMultiDrop()) {
        for (int address = 1; address <= kMaxNodes; ++address) {
            // Once offline there is no link left to poll; a poll cut short asks no more nodes.
            if (!m_session.linkState().DriveOnline || heartbeatCut())
                break;
            if (m_session.linkState().NodeTable[std::size_t(address)].NODE_ID)
                answered = PollDriveHeartbeat(quint8(address)) || answered;
        }
    } else {
        answered = PollDriveHeartbeat(quint8(m_session.linkState().CurrentDeviceAddress & 0xFF));
    }
    // The lamp tells that the drive answers: it blinks on an answer and stays dark without one.
    // Gone offline, the lamp was put away with the link; a poll cut short tells nothing.
    if (m_session.linkState().DriveOnline && !heartbeatCut())
        m_peers.view.blinkHeartbeat(answered);
}

bool MainFormLifecycle::PollDriveHeartbeat(quint8 address)
{
    quint16 version = 0;
    if (m_session.DriveItems().ReadNodeSoftwareVersion(address, version, m_scheduler.cutShortFlag()))
        return true;
    if (heartbeatCut())
        return false;
    // A drive that merely stopped answering keeps the link; a port or connection that is gone
    // takes the program offline.
    if (m_session.linkState().DriveOnline && !m_session.IsConnected())
        m_peers.actions.OLNClick();
    return false;
}

void MainFormLifecycle::UpdateTimerTimer()
{
    const QString available = latin1(kUpdateAvailable);
    m_peers.view.setUpdateNoticeText(m_peers.view.updateNoticeText() != available ? available : latin1(kClickToUpdate));
}

// ---- Services ------------------------------------------------------------------------------

void MainFormLifecycle::UpdateStatusPanels()
{
    m_peers.view.showStatusPanels(statusPanelState());
}

StatusPanelState MainFormLifecycle::statusPanelState() const
{
    StatusPanelState state;
    state.online = m_session.linkState().DriveOnline;
    state.multiDrop = m_session.IsMultiDrop();
    state.modelRating = modelRating(driveState().DriveModelCode);
    state.softwareVersion = versionDisplay(driveState().SoftwareVersionIndex);
    return state;
}

QString MainFormLifecycle::modelRating(int modelCode)
{
    return GetModelRating(modelCode);
}

QString MainFormLifecycle::versionDisplay(int versionIndex)
{
    if (versionIndex < 0 || versionIndex >= kMaxFlashVersions)
        return QString();
    const FLASH_REC *version = Tables().FlashVersionTable[std::size_t(versionIndex)].get();
    return version ? version->FlashVersionDisplay : QString();
}

void MainFormLifecycle::GetHelp(const QString &topic)
{
    m_peers.dialogs.HelpTopic(topic);
}

void MainFormLifecycle::ScanNetworkClick()
{
    m_peers.dialogs.ShowScanDialog();
}

void MainFormLifecycle::SerialSetup1Click()
{
    const LineScheduler::Hold busy(m_scheduler);
    m_peers.link.ShowSerialSetup();
    // The connection type may have changed with the settings: the network bar and the status bar
    // show it (going online and offline reach the status bar through the session).
    const bool multiDrop = m_session.IsMultiDrop();
    m_peers.view.setNetworkBarVisible(multiDrop);
    if (m_session.linkState().DriveOnline && programOptions().AutoScanAfterOnline) {
        if (multiDrop)
            ScanNetworkClick();
        else
            m_peers.dialogs.ScanAndAcceptSelection();
    }
    UpdateStatusPanels();
}

int MainFormLifecycle::ShowConnectedMessage()
{
    return m_peers.dialogs.ShowConnectedWindow(kConnectedComment, QStringLiteral("-"));
}

void MainFormLifecycle::CheckforUpdatesClick()
{
    m_updateTimer.stop();
    m_peers.view.setUpdateNoticeText(latin1(kUpdateAvailable));
    m_peers.view.hideBackstage();
    m_peers.dialogs.ShowUpdateDialog();
}

void MainFormLifecycle::ShowUpdateNotice()
{
    m_peers.view.setUpdateNoticeText(latin1(kUpdateAvailable));
    m_peers.view.setUpdateNoticeVisible(true);
    m_updateTimer.start();
}

void MainFormLifecycle::Programsetup1Click()
{
    m_peers.dialogs.ShowProgramProperties();
    UpdateStatusPanels();
}

} // namespace q740
