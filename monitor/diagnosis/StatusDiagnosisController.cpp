/*
 * Runs the status and diagnosis window by polling the chosen drive on the line scheduler's Status
 * loop. It turns the monitored quantities into LED states and label texts, and it publishes a
 * display record to the view only when that record changed. StartStatClick queues a start under
 * kStartKey, and that start begins the loop. Each pass reads the scaling references and the
 * monitor groups, refreshes the display and lets the keypad synchronise. The m_stop flag is shared
 * by the clicks, the passes and the register reads, so a stop, a closed link or a lost drive ends
 * the loop through loopStopped. Demo mode refreshes on its own timer instead.
 */
#include "monitor/diagnosis/StatusDiagnosisController.h"

#include "model/DependencyValues.h"
#include "model/DriveItems.h"
#include "model/VarDriveState.h"
#include "monitor/diagnosis/StatusUnitState.h"
#include "monitor/keypad/OperatorPanelController.h"
#include "platform/IWaiter.h"
#include "session/DriveSession.h"
#include "session/LineScheduler.h"

#include <cstring>

namespace q740 {

namespace {

// An LED is lit when its quantity equals Value as a whole number, or differs from it when Invert
// is set. R1A and R1B both read relay 1, with Value 1 and opposite Invert, so exactly one of them
// is lit. ERRLED is lit whenever the fault description is non-zero.
constexpr std::array<StatusLedRule, kStatusLedCount> kLeds{{
    {"READY", "Ready", deiReadyState, 1, false},
    {"RUN", "Run", deiOperationState, 1, false},
    {"FWD", "Forward", deiDirectionState, 0, false},
    {"REV", "Reverse", deiDirectionState, 1, false},
    {"STOP", "Stop", deiOperationState, 0, false},
    {"FAULT", "Fault", deiAbnormalState, 1, false},
    {"WARNING", "Warning", deiWarningState, 1, false},
    {"ZEROSPEED", "Zero Speed", deiZeroSpeedState, 1, false},
    {"FREQAGREE", "Frequency Agree", deiFreqAgreeState, 1, false},
    {"SETFREQAGREE", "Set Frequency Agree", deiSetFreqAgreeState, 1, false},
    {"FREQDET1", "Frequency Detection 1", deiFreqDet1State, 1, false},
    {"FREQDET2", "Frequency Detection 2", deiFreqDet2State, 1, false},
    {"UV", "Under Voltage", deiUVState, 1, false},
    {"BB", "Baseblock", deiBaseBlockState, 1, false},
    {"FREQNCOMM", "Freq. Ref. Comm.", deiFrefCommState, 0, false},
    {"SEQNCOMM", "Seq. Ref. Comm.", deiSeqCommState, 0, false},
    {"OT", "Over Torque", deiOverTorqueState, 1, false},
    {"S1", "S1", deiTerminalS1, 1, false},
    {"S2", "S2", deiTerminalS2, 1, false},
    {"S3", "S3", deiTerminalS3, 1, false},
    {"S4", "S4", deiTerminalS4, 1, false},
    {"S5", "S5", deiTerminalS5, 1, false},
    {"S6", "S6", deiTerminalS6, 1, false},
    {"ERRLED", "", deiFaultDescription, 0, true},
    {"R1A", "R1A", deiRelay1, 1, false},
    {"R1B", "R1B", deiRelay1, 1, true},
    {"R2A", "R2A", deiRelay2, 1, false},
    {"R3A", "R3A", deiRelay3, 1, false},
}};

// A rule's position is both the index StatusLabelIndex returns and the slot of its text in
// m_display.Labels.
constexpr std::array<StatusLabelRule, kStatusLabelCount> kLabels{{
    {"U01", "Frequency Reference", "Hz", deiFrequencyReference},
    {"U02", "Output Frequency", "Hz", PidOut_Addr},
    {"U03", "Output Current", "A", deiOutputCurrent},
    {"U04", "Output Voltage", "V", deiOutputVoltage},
    {"U05", "DC Bus Voltage", "Vdc", deiDcBusVoltage},
    {"U06", "Output Power", "kW", deiOutputPower},
    {"U07", "Motor Speed", "rpm", deiMotorSpeed},
    {"FLTCODE", "Active Fault", "", deiFaultDescription},
    {"FLT1", "Fault Log 1", "", deiFaultLog1},
    {"FLT2", "Fault Log 2", "", deiFaultLog2},
    {"FLT3", "Fault Log 3", "", deiFaultLog3},
    {"FLT4", "Fault Log 4", "", deiFaultLog4},
    {"AI1_PCT", "AI1", "%", deiAnalogAi1},
    {"AI1_V", "AI1", "V", deiAnalogAi1_Volts},
    {"AI1_MA", "AI1", "mA", deiAnalogAi1_Amps},
    {"AI2_PCT", "AI2", "%", deiAnalogAi2_Percent},
    {"AI2_V", "AI2", "V", deiAnalogAi2_Volts},
    {"AI2_MA", "AI2", "mA", deiAnalogAi2_Amps},
    {"AO1_PCT", "AO1", "%", deiAnalogAO1},
    {"AO1_V", "AO1", "V", deiAnalogAO1_Volts},
    {"AO1_MA", "AO1", "mA", deiAnalogAO1_Amps},
    {"AO2_PCT", "AO2", "%", deiAnalogAO2_Percent},
    {"AO2_V", "AO2", "V", deiAnalogAO2_Volts},
    {"AO2_MA", "AO2", "mA", deiAnalogAO2_Amps},
    {"PI", "", "Hz", deiPulseInputFreq},
}};

// Both quantity reads take the value from this column of the tables.
constexpr int kDriveValueColumn = 7;

// The quantity's value; an unbound quantity reads 0.
Currency quantityValue(TDependencyIndex index, bool demo)
{
    TableState &tables = Tables();
    if (tables.BoundRow(index) < 0)
        return Currency();
    return GetDependencyValue(tables.MonitorTable, tables.ParameterTable, index, kDriveValueColumn, demo);
}

QString quantityText(TDependencyIndex index, bool demo)
{
    TableState &tables = Tables();
    // The text counterpart of the unbound case: "0", matching the labels' starting text.
    if (tables.BoundRow(index) < 0)
        return QStringLiteral("0");
    return GetDependencyValueText(tables.MonitorTable, tables.ParameterTable, index, kDriveValueColumn, demo);
}

} // namespace

const std::array<StatusLedRule, kStatusLedCount> &StatusLedRules()
{
    return kLeds;
}

const std::array<StatusLabelRule, kStatusLabelCount> &StatusLabelRules()
{
    return kLabels;
}

int StatusLedIndex(const char *name)
{
    // Linear search by strcmp; the first matching rule wins, and -1 means no rule has that name.
    for (int i = 0; i < kStatusLedCount; ++i) {
        if (std::strcmp(kLeds[i].Name, name) == 0)
            return i;
    }
    return -1;
}

int StatusLabelIndex(const char *name)
{
    for (int i = 0; i < kStatusLabelCount; ++i) {
        if (std::strcmp(kLabels[i].Name, name) == 0)
            return i;
    }
    return -1;
}

StatusDiagnosisController::StatusDiagnosisController(DriveSession &session, IPrompt &prompt, IWaiter &waiter,
                                                     StatusUnitState &unit, QObject *parent)
    : QObject(parent), m_session(session), m_prompt(prompt), m_waiter(waiter), m_unit(unit)
{
    // Labels start as "0", as an unbound quantity shows. m_published copies this start, so the
    // first publish emits only on a real change.
    for (int i = 0; i < kStatusLabelCount; ++i)
        m_display.Labels[i] = QStringLiteral("0");
    m_published = m_display;
    // A closed link greys the display and ends a running or pending loop.
    connect(&m_session, &DriveSession::linkClosed, this, &StatusDiagnosisController::linkClosed);
}

StatusDiagnosisController::~StatusDiagnosisController()
{
    // The queued start and the loop's pass both capture this, so both are ended before the object
    // goes.
    m_session.Scheduler().cancel(kStartKey);
    if (m_session.Scheduler().loopRunning(LineScheduler::LoopKind::Status))
        m_session.Scheduler().stopLoop(LineScheduler::LoopKind::Status);
}

bool StatusDiagnosisController::HistoryCancelled() const
{
    return m_unit.HistoryIdle;
}

bool StatusDiagnosisController::driveOnline() const
{
    return m_session.linkState().DriveOnline;
}

bool StatusDiagnosisController::LoopRunning() const
{
    return m_session.Scheduler().loopRunning(LineScheduler::LoopKind::Status);
}

void StatusDiagnosisController::publish()
{
    // The whole record is compared, which lets every method call publish freely: the view hears
    // only of real changes.
    if (m_display == m_published)
        return;
    m_published = m_display;
    emit displayChanged();
}

void StatusDiagnosisController::inform(const QString &text, PromptIcon icon)
{
    IPrompt &prompt = m_prompt;
    PromptRequest request;
    request.text = text;
    request.icon = icon;
    prompt.ask(request);
}

void StatusDiagnosisController::setDemo(bool running)
{
    // Emits only when the demo state really changes.
    if (m_demoRunning == running)
        return;
    m_demoRunning = running;
    emit demoRunningChanged(running);
}

// ---- Window life ----------------------------------------------------------------------------------

void StatusDiagnosisController::FormShow()
{
    m_session.LogEvent(QString::fromLatin1(kActivated));
    StatusUnitState &unit = m_unit;
    // On each show the node list resets to the single no-network entry at index 0.
    m_display.Nodes = NodeList{{QString::fromLatin1(kNoNetwork)}, 0};
    unit.NodeIndex = 0;
    Setbar(0);
    m_session.Scheduler().setKeypadTurn(1);
    setDemo(false);
    m_display.Caption = driveOnline() ? QStringLiteral("Q740 Status : ONLINE") : QStringLiteral("Q740 Status : OFFLINE");
    m_display.NodesEnabled = false;
    m_display.NetworkCommandsEnabled = false;
    // Offline demo or a single-drop link: the node and network controls stay disabled, and nothing
    // more is set up.
    if (m_session.polling().OfflineDemoMode || !m_session.IsMultiDrop()) {
        publish();
        return;
    }
    m_display.NetworkCommandsEnabled = true;
    m_display.NodesEnabled = true;
    // Called before the scan to select the stored node, and again afterwards so that the refilled
    // list's choice reaches the session.
    applySelectedNode();
    if (m_session.linkState().NetworkScanned) {
        refillNodes(NodeSelection::CurrentAddress);
    } else {
        IPrompt &prompt = m_prompt;
        PromptRequest request;
        request.text = QString::fromLatin1(kNotScanned);
        request.icon = PromptIcon::Question;
        request.buttons = PromptButton::Yes | PromptButton::No;
        // Only Yes runs the scan; if the network is still unscanned afterwards, the list keeps the
        // no-network entry.
        if (prompt.ask(request) == PromptButton::Yes) {
            if (m_scanNetwork)
                m_scanNetwork();
            if (m_session.linkState().NetworkScanned)
                refillNodes(NodeSelection::CurrentAddress);
        }
    }
    applySelectedNode();
    publish();
}

void StatusDiagnosisController::FormClose()
{
    // m_stop is set before stopLoop, so a pass still inside its register reads sees it.
    m_stop = true;
    m_unit.HistoryIdle = true;
    stopLoop();
    setDemo(false);
    if (m_keypad)
        m_keypad->HideKeypad();
    publish();
}

void StatusDiagnosisController::CloseBClick()
{
    m_stop = true;
    m_unit.HistoryIdle = true;
    // Only flags are set here; a running loop ends at its next pass, through loopStopped.
    m_keypadRequest = false;
}

// ---- The loop ---------------------------------------------------------------------------------------

std::optional<quint8> StatusDiagnosisController::PollAddress() const
{
    // Multi-drop uses the selected node's address, which is empty when no node is selected;
    // otherwise the link's current device address.
    if (const_cast<DriveSession &>(m_session).IsMultiDrop())
        return SelectedNodeAddress(m_display.Nodes);
    return quint8(m_session.linkState().CurrentDeviceAddress);
}

void StatusDiagnosisController::StartStatClick()
{
    LineScheduler &scheduler = m_session.Scheduler();
    // A loop that was stopped may still be unwinding its pass, or a start waits for the line.
    if (LoopRunning() || m_passInProgress || scheduler.isQueued(kStartKey))
        return;
    // Offline: only a prompt, and the buttons stay as they are.
    if (!driveOnline()) {
        inform(QString::fromLatin1(kOffline), PromptIcon::Question);
        return;
    }
    if (m_demoRunning)
        STOPBClick();
    // Multi-drop needs a scanned network and a selected node address, otherwise nothing starts.
    if (m_session.IsMultiDrop() && (!m_session.linkState().NetworkScanned || !PollAddress())) {
        inform(QString::fromLatin1(kScanFirst), PromptIcon::Information);
        return;
    }
    // The buttons switch before the start waits for the line, so a second click finds the key
    // queued and returns.
    m_display.StartEnabled = false;
    m_display.StopEnabled = true;
    m_display.RefreshEnabled = true;
    m_display.CancelEnabled = false;
    m_display.KeypadEnabled = true;
    m_stop = false;
    Setbar(0);
    publish();
    scheduler.enqueue(kStartKey, [this] {
        // A stop may arrive while the start waits in the queue, so the flag is checked again
        // before the loop begins.
        if (m_stop)
            return;
        // Marks the loop as started for linkClosed and DemoModeClick even before the scheduler
        // reports it running.
        m_loopStarted = true;
        if (m_session.polling().KeypadActive)
            m_session.Scheduler().setKeypadTurn(2);
        // Between two polls the loop rests off the line: the keypad's cycles and the commands
        // clicked meanwhile do not wait for the pause.
        m_session.Scheduler().startLoop(LineScheduler::LoopKind::Status, [this] { pass(); }, kPollPauseMs);
    }, LineScheduler::CommandKind::Window);
}

void StatusDiagnosisController::pass()
{
    // Checked before and after the reads, because the reads are handed &m_stop and a stop can
    // arrive while they run.
    if (m_stop) {
        loopStopped();
        return;
    }
    // Keeps StartStatClick from starting a new loop while a stopped pass is still unwinding.
    m_passInProgress = true;
    if (!driveOnline()) {
        commLost();
    } else {
        ReadStatusBlock();
        if (!m_stop)
            RefreshStatusDisplay();
    }
    m_passInProgress = false;
    if (m_stop) {
        loopStopped();
        return;
    }
    // The keypad synchronises only after a pass that was not stopped.
    if (m_keypad)
        m_keypad->SynchronizeWithKeypad(m_keypadRequest);
}

void StatusDiagnosisController::stopLoop()
{
    // Cancelling the queued start first keeps it from starting the loop after the stop.
    m_session.Scheduler().cancel(kStartKey);
    loopStopped();
}

void StatusDiagnosisController::loopStopped()
{
    LineScheduler &scheduler = m_session.Scheduler();
    // Stopping the loop clears StatusLoopRunning: the scheduler alone writes it.
    if (scheduler.loopRunning(LineScheduler::LoopKind::Status))
        scheduler.stopLoop(LineScheduler::LoopKind::Status);
    // Resets the flags and returns the buttons to their idle state: only Start enabled.
    m_loopStarted = false;
    m_keypadRequest = false;
    m_display.KeypadEnabled = false;
    m_display.StartEnabled = true;
    m_display.StopEnabled = false;
    m_display.RefreshEnabled = false;
    m_display.CancelEnabled = false;
    publish();
}

void StatusDiagnosisController::commLost()
{
    // Only the first call acts; after a user stop m_stop is already set, so no comm-lost message
    // follows.
    if (m_stop)
        return;
    m_stop = true;
    m_unit.HistoryIdle = true;
    loopStopped();
    inform(QString::fromLatin1(kCommLost), PromptIcon::Information);
}

void StatusDiagnosisController::linkClosed()
{
    // The display says it is no longer live before any message about the loop: the caption and
    // the status bar offline, the values greyed and no LED claiming a state of the drive. The
    // demonstration's values come from no link.
    if (!m_demoRunning) {
        m_display.Greyed = true;
        m_display.Leds.fill(false);
    }
    if (!m_display.Caption.isEmpty())
        m_display.Caption = QStringLiteral("Q740 Status : OFFLINE");
    // Updates the status bar to offline at once, before any message.
    Timer1Timer();
    // The comm-lost message appears only if a loop had started, was running or was still queued.
    if (m_loopStarted || LoopRunning() || m_session.Scheduler().isQueued(kStartKey))
        commLost();
}

void StatusDiagnosisController::STOPBClick()
{
    // In demo, Stop ends only the demo; the loop flags are untouched.
    if (m_demoRunning) {
        setDemo(false);
        return;
    }
    m_stop = true;
    m_unit.HistoryIdle = true;
    stopLoop();
}

bool StatusDiagnosisController::ReadStatusBlock()
{
    const std::optional<quint8> address = PollAddress();
    // With no node address the display greys, and no read is made.
    if (!address) {
        m_display.Greyed = true;
        return true;
    }
    // A history read requested by the Read click runs first within this pass.
    if (!m_unit.HistoryIdle)
        readEventHistory();
    // The gauge tracks the two read stages: 0 of 1, then 1 after the scaling references, then 2 of
    // 2 after the monitor groups.
    m_display.GaugePosition = 0;
    m_display.GaugeMaximum = 1;
    publish();
    TableState &tables = Tables();
    LinkRegisterServices &registers = m_session.Registers();
    // Given the stop flag's address, so a stop can end the read early; that case then reaches
    // readFailed.
    if (!ReadScalingReferences(registers, *address, tables.MonitorTable, tables.ParameterTable, &m_stop)) {
        readFailed();
        return true;
    }
    Setbar(1);
    if (!ReadMonitorGroups(registers, *address, kAllMonitorGroups, &m_stop)) {
        readFailed();
        return true;
    }
    m_display.Greyed = false;
    m_display.GaugeMaximum = 2;
    Setbar(2);
    // The pause before the next poll is the loop's rest on the scheduler, off the line.
    return true;
}

void StatusDiagnosisController::readFailed()
{
    // A drive that does not answer leaves its last values, greyed. A read that a stop cancelled
    // leaves the display as it was: so does one that failed because the link closed, which
    // greyed it already (the stop flag is set by then, from inside the request).
    if (!m_stop)
        m_display.Greyed = true;
    publish();
}

void StatusDiagnosisController::RefreshStatusDisplay()
{
    const bool demo = m_demoRunning;
    if (demo)
        ResetCurrentMaxima();
    for (int i = 0; i < kStatusLedCount; ++i) {
        const StatusLedRule &rule = kLeds[i];
        // Example: FWD (Value 0) is lit when the direction state reads 0; ERRLED (Value 0,
        // inverted) is lit for any non-zero fault description.
        const bool equal = quantityValue(rule.Index, demo) == Currency::fromWhole(rule.Value);
        const bool lit = rule.Invert ? !equal : equal;
        // Fields are written only on a difference; publish emits once for the whole refresh.
        if (m_display.Leds[i] != lit)
            m_display.Leds[i] = lit;
    }
    for (int i = 0; i < kStatusLabelCount; ++i) {
        const QString text = quantityText(kLabels[i].Index, demo);
        if (m_display.Labels[i] != text)
            m_display.Labels[i] = text;
    }
    publish();
}

void StatusDiagnosisController::Setbar(int Bar1)
{
    m_display.GaugePosition = Bar1;
    publish();
}

// ---- Demonstration and status bar ------------------------------------------------------------------

void StatusDiagnosisController::DemoModeClick()
{
    if (m_demoRunning) {
        STOPBClick();
        return;
    }
    // Entering demo stops a loop that is running, started or queued, in the same way as
    // STOPBClick.
    if (LoopRunning() || m_loopStarted || m_session.Scheduler().isQueued(kStartKey)) {
        m_stop = true;
        m_unit.HistoryIdle = true;
        stopLoop();
    }
    // Demo values come from no link, so the display is shown live.
    m_display.Greyed = false;
    setDemo(true);
    publish();
}

void StatusDiagnosisController::DemoTimerTimer()
{
    // Outside demo the timer does nothing.
    if (m_demoRunning)
        RefreshStatusDisplay();
}

void StatusDiagnosisController::Timer1Timer()
{
    const bool online = driveOnline();
    m_display.StatusPanel1 = online ? QStringLiteral("ONLINE") : QStringLiteral("OFFLINE");
    // The first case that holds wins: demo, an active loop while online, online and idle, offline.
    if (m_demoRunning)
        m_display.StatusPanel2 = QStringLiteral(" STATUS: DEMO RUNNING");
    else if (LoopRunning() && online)
        m_display.StatusPanel2 = QStringLiteral(" STATUS: ACTIVE");
    else if (online)
        m_display.StatusPanel2 =
            QStringLiteral(" STATUS: OFF (Click start button to activate real-time status and diagnostics)");
    else
        m_display.StatusPanel2 = QStringLiteral(" STATUS: OFF");
    publish();
}

void StatusDiagnosisController::DigitalOperator1Click()
{
    if (m_keypad)
        m_keypad->DigitalOperator1Click(LoopRunning(), m_keypadRequest);
}

// ---- Nodes ------------------------------------------------------------------------------------------

void StatusDiagnosisController::refillNodes(NodeSelection selection)
{
    // When the filled list has no selection, the stored node index is kept.
    m_display.Nodes = FillNodeList(m_session.linkState(), selection, m_unit.NodeIndex);
    if (m_display.Nodes.Selected >= 0)
        m_unit.NodeIndex = m_display.Nodes.Selected;
}

void StatusDiagnosisController::applySelectedNode()
{
    NodeList &nodes = m_display.Nodes;
    const int index = m_unit.NodeIndex;
    // A stored index outside the list falls back to the first item, or to -1 when the list is
    // empty; index 5 with 3 items gives 0.
    nodes.Selected = index >= 0 && index < nodes.Items.size() ? index : (nodes.Items.isEmpty() ? -1 : 0);
    if (nodes.Selected >= 0)
        Node1Change(nodes.Items.at(nodes.Selected));
}

void StatusDiagnosisController::Node1Change(const QString &item)
{
    // An item not in the list keeps the previous selection, but its address is still applied if
    // one can be read from it.
    const int index = m_display.Nodes.Items.indexOf(item);
    if (index >= 0) {
        m_display.Nodes.Selected = index;
        m_unit.NodeIndex = index;
    }
    if (!m_display.Nodes.Items.isEmpty() && m_session.IsMultiDrop()) {
        if (const std::optional<quint8> address = NodeAddressOf(item))
            m_session.setCurrentNode(*address);
    }
    publish();
}

void StatusDiagnosisController::ScanNetwClick()
{
    // Scanning stops polling first, and refills the list only if the scan marked the network as
    // scanned.
    m_stop = true;
    m_unit.HistoryIdle = true;
    stopLoop();
    if (m_scanNetwork)
        m_scanNetwork();
    if (m_session.linkState().NetworkScanned) {
        refillNodes(NodeSelection::CurrentAddress);
        if (m_display.Nodes.Selected >= 0)
            Node1Change(m_display.Nodes.Items.at(m_display.Nodes.Selected));
    }
    publish();
}

void StatusDiagnosisController::SHOWNWClick()
{
    // Showing the tree also stops polling first.
    m_stop = true;
    m_unit.HistoryIdle = true;
    stopLoop();
    if (m_showTree)
        m_showTree();
}

// ---- Event history ------------------------------------------------------------------------------------

void StatusDiagnosisController::btnEvntHist_ReadClick()
{
    // A history read can be requested only while the loop runs; it happens in the next pass's
    // ReadStatusBlock.
    if (!LoopRunning())
        return;
    m_unit.HistoryIdle = false;
    m_display.RefreshEnabled = false;
    m_display.CancelEnabled = true;
    publish();
}

void StatusDiagnosisController::btnEvntHist_StopClick()
{
    m_unit.HistoryIdle = true;
    // Refresh comes back only if Stop is enabled, that is, while the loop is active.
    m_display.RefreshEnabled = m_display.StopEnabled;
    m_display.CancelEnabled = false;
    publish();
}

void StatusDiagnosisController::readEventHistory()
{
    StatusUnitState &unit = m_unit;
    // The history is cleared and holds a single entry afterwards.
    m_display.EventHistory.clear();
    m_display.GaugePosition = 0;
    m_display.GaugeFirstRed = true;
    m_display.GaugeMaximum = 1;
    // The drive keeps no event records this window could read.
    m_display.EventHistory << QString::fromLatin1(kAllEventsRead);
    m_display.GaugePosition = m_display.GaugeMaximum;
    publish();
    IWaiter &waiter = m_waiter;
    // The wait is handed HistoryIdle, which the Cancel click sets.
    waiter.wait(kPollPauseMs, &unit.HistoryIdle);
    m_display.GaugeFirstRed = false;
    // Set afterwards so the next pass does not read the history again.
    unit.HistoryIdle = true;
    m_display.RefreshEnabled = m_display.StopEnabled;
    m_display.CancelEnabled = false;
    publish();
}

QStringList StatusDiagnosisController::FaultHistoryEntries() const
{
    QStringList entries;
    for (const QString &entry : m_display.EventHistory) {
        // Keeps the entries that start with "fault #", in any case.
        if (entry.startsWith(QLatin1String("fault #"), Qt::CaseInsensitive))
            entries << entry;
    }
    return entries;
}

} // namespace q740
