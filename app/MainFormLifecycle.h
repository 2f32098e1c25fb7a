#pragma once

#include "app/MainFormPeerSet.h"
#include "app/StatusPanelState.h"
#include "foundation/uReg.h"

#include <QObject>
#include <QString>
#include <QTimer>

namespace q740 {

class IPrompt;
class DriveSession;
class LineScheduler;
class IWaiter;

// The main window's life and its working rules, without widgets: the first show, the one-shot
// start-up questions, the link heartbeat (a periodic client of the line scheduler), the update notice, the status-bar texts, the closing
// questions and the services other windows call on the main window. It reaches the window and
// the other windows only through its MainFormPeerSet.
class MainFormLifecycle : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *kTitle = "ZEMO Q740 Link Software";
    static constexpr const char *kNetworkText = "Q740 Network";
    static constexpr const char *kProgramVersion = "1.8.0.2";
    static constexpr const char *kSettingsPath = "SOFTWARE\\ZEMO\\Q740\\SETUP";
    static constexpr const char *kUpdateAvailable = "UPDATE AVAILABLE";
    static constexpr const char *kClickToUpdate = "CLICK HERE TO UPDATE";
    static constexpr const char *kEndSoftware = "End Software?";
    static constexpr const char *kSaveSettings = "Save Q740 active parameter settings?";
    static constexpr const char *kQuickSetup = "Open the Q740 Quick setup?";
    static constexpr const char *kTransferRunning =
        "A data transfer with the Q740 is in progress. Wait for it to end or abort it before ending the software.";
    static const QString kConnectedComment;
    static const QString kScanNetworkQuestion;

    static constexpr int kStartupQuestionDelayMs = 500;
    static constexpr int kHeartbeatMs = 2500;
    static constexpr int kUpdateBlinkMs = 750;
    static constexpr int kClosePauseMs = 100;

    // Answers of the "Connected?" window.
    static constexpr int kConnectedNone = 0;
    static constexpr int kConnectedNo = 1;
    static constexpr int kConnectedYes = 2;

    // session: its link state, and its line scheduler gives the heartbeat the line. prompt,
    // waiter, store: the main window's services.
    MainFormLifecycle(MainFormPeerSet peers, DriveSession &session, IPrompt &prompt, IWaiter &waiter,
                      ISettingsStore &store, QObject *parent = nullptr);
    ~MainFormLifecycle() override;

    // The standard-software option as the first show reads it from store,
    // for the start, which builds the tables for the software version that show picks.
    static bool StandardSoftwareOption(ISettingsStore &store);

    // ---- Window events --------------------------------------------------------------------
    void FormShow();
    // The closing questions; true when the window may close. Refused while a transfer or another
    // drive command runs (its waits keep the window responsive, and closing would free the tables
    // and close the link under it); the heartbeat's own short read does not count.
    bool FormCloseQuery();
    void FormClose();
    void FormDestroy();

    // ---- Timers ---------------------------------------------------------------------------
    QTimer &Timer1() { return m_timer1; }
    QTimer &UpdateTimer() { return m_updateTimer; }
    // The start-up questions, once, 500 ms after the first show.
    void Timer1Timer();
    // The link heartbeat: the scheduler runs it every 2.5 s while the line has nothing else to do,
    // from the first show until the window closes; its reads end early when another client wants
    // the line.
    void Timer2Timer();
    bool heartbeatEnabled() const;
    int heartbeatInterval() const;
    void setHeartbeatEnabled(bool enabled);
    // The heartbeat is due now: it runs as soon as the line has nothing else to do.
    void pollHeartbeatNow();
    bool PollDriveHeartbeat(quint8 address); // true when the drive answered
    // Blinks the update notice.
    void UpdateTimerTimer();

    // ---- Services -------------------------------------------------------------------------
    void ShowBusyText(const QString &text, int value) { Q_UNUSED(text); Q_UNUSED(value); }
    void UpdateStatusPanels();
    void GetHelp(const QString &topic);
    void ScanNetworkClick();
    void SerialSetup1Click();
    // Asks whether the drive is connected; 0 closed, 1 No, 2 Yes.
    int ShowConnectedMessage();
    void CheckforUpdatesClick();
    // An update was found: the status bar's notice appears and blinks.
    void ShowUpdateNotice();
    void Programsetup1Click();

    // The status bar's state from the link, the selection and the tables.
    StatusPanelState statusPanelState() const;
    // The rating part of the model text of a model code ("1HP / 0.75kW 230V"); "UNKNOWN" when no
    // model of the model list holds the code.
    static QString modelRating(int modelCode);
    // The display text of a software version; empty when the version list has no such entry.
    static QString versionDisplay(int versionIndex);

    bool heartbeatPolling() const { return m_heartbeatPolling; }

private:
    IPrompt &prompt() const { return m_prompt; }
    IWaiter &waiter() const { return m_waiter; }
    // One heartbeat poll: the reads of the present drives and the lamp.
    void pollHeartbeat();
    // The heartbeat's reads end at their next wait: another client wants the line.
    bool heartbeatCut() const;

    MainFormPeerSet m_peers;
    DriveSession &m_session;
    LineScheduler &m_scheduler;
    int m_heartbeat = 0; // the heartbeat's client id with the scheduler
    IPrompt &m_prompt;
    IWaiter &m_waiter;
    TReg m_regist;
    QTimer m_timer1;
    QTimer m_updateTimer;
    bool m_heartbeatPolling = false;
};

} // namespace q740
