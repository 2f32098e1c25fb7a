#include "monitor/trend/TrendAcquisitionLoop.h"

#include "model/DriveItems.h"
#include "model/Maxima.h"
#include "model/SignalValues.h"
#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"
#include "monitor/PollingLoopSteps.h"
#include "monitor/DayTime.h"
#include "monitor/trend/TrendUnits.h"
#include "monitor/keypad/OperatorPanelController.h"
#include "monitor/stripchart/StripChartModel.h"
#include "monitor/trend/TrendChartController.h"
#include "monitor/trendfile/TrendCsvRing.h"
#include "monitor/trendfile/TrendFileWriter.h"
#include "platform/IPrompt.h"
#include "session/DriveSession.h"

namespace q740 {

namespace {

using Kind = LineScheduler::LoopKind;
constexpr int kSlots = 6;

bool validSlot(int slot)
{
    return slot >= 1 && slot <= kSlots;
}

} // namespace

TrendAcquisitionLoop::TrendAcquisitionLoop(DriveSession &session, ITrendAcquisitionView &view,
                                           TrendChartController &chart, TrendFileWriter &writer, TrendCsvRing &ring,
                                           OscilUnitState &oscil, IPrompt &prompt, OperatorPanelController *keypad,
                                           QObject *parent)
    : QObject(parent), m_session(session), m_view(view), m_chart(chart), m_writer(writer), m_ring(ring),
      m_oscil(oscil), m_prompt(prompt), m_keypad(keypad)
{
    connect(&m_session, &DriveSession::linkClosed, this, &TrendAcquisitionLoop::onLinkClosed);
}

TrendAcquisitionLoop::~TrendAcquisitionLoop()
{
    stopLoopIfRunning(m_session.Scheduler(), Kind::Trend);
}

QDateTime TrendAcquisitionLoop::now() const
{
    // Universal time: the local time's zone lookup would cost every round more than its reads'
    // own bookkeeping. The CSV export shows it in local time.
    return m_now ? m_now() : QDateTime::currentDateTimeUtc();
}

bool TrendAcquisitionLoop::Running() const
{
    return m_session.Scheduler().loopRunning(Kind::Trend);
}

// ---- Commands ------------------------------------------------------------------------------------

void TrendAcquisitionLoop::StartBClick(const TrendAcquisitionSettings &settings)
{
    // A stopped loop whose pass still waits for its request ends first: starting under it would
    // clear the stop flag that request waits on. A running demonstration counts as a run.
    if (Running() || m_inPass || m_view.DemoRunning())
        return;
    m_view.ShowTrenderPage();
    // Offline, or a multi-drop line not yet scanned: nothing to read.
    if (!m_session.linkState().DriveOnline) {
        m_prompt.show(QString::fromLatin1(TrendAcquisitionText::Offline), PromptIcon::Question, PromptButton::Ok);
        return;
    }
    if (m_session.IsMultiDrop() && !m_session.linkState().NetworkScanned) {
        m_prompt.inform(QString::fromLatin1(TrendAcquisitionText::ScanFirst));
        return;
    }
    // Automatic playback and the keypad end; playback-only use reads nothing.
    m_view.EndAutomaticPlayback();
    if (m_keypad)
        m_keypad->HideKeypad();
    if (m_session.polling().TrendPlaybackOnly) {
        m_prompt.inform(QString::fromLatin1(TrendAcquisitionText::PlaybackOnly));
        return;
    }
    m_settings = settings;

    // The labels wait for the first values; the trigger's channel and level as the window shows them.
    for (int slot = 1; slot <= kSlots; ++slot) {
        m_chart.setScaleLabel(slot, QLatin1String(TrendChartText::NoValue));
        m_chart.setSlotLabel(slot, QStringLiteral("%1: ").arg(slot));
    }
    m_oscil.TriggerChannel = settings.triggerChannel >= 0 && settings.triggerChannel <= kSlots ? settings.triggerChannel : 0;
    m_oscil.TriggerLevel = TriggerLevelOf(settings.triggerLevel, m_oscil.TriggerLevel);

    // The window locked for the run; the stop flag, the stale labels and the values cleared.
    m_view.SetRunControls(true);
    m_writer.TrendStopRequested = false;
    m_userStop = false;
    m_lostShown = false;
    m_prepared = false;
    m_keypadRequest = false;
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (m_stale[size_t(slot - 1)])
            m_view.SetSlotStale(slot, false);
    }
    m_stale = {};
    m_values = {};

    // A trigger on a signal that is not selected is dropped; the run goes on without one.
    m_trigger = TrendTriggerState();
    if (m_oscil.TriggerChannel > 0) {
        if (m_chart.SlotHasSignal(m_oscil.TriggerChannel)) {
            m_trigger.armed = true;
        } else {
            m_view.SetTriggerChannel(0);
            m_oscil.TriggerChannel = 0;
            m_prompt.inform(QString::fromLatin1(TrendAcquisitionText::TriggerNotActivated));
        }
    }
    m_writer.TriggerFileStarted = true;
    m_view.SetTriggerArmed(m_trigger.armed);

    // The long-term window: unbounded unless chosen (start and stop only when in order).
    m_datRecordingStartTime = QDateTime();
    m_datRecordingStopTime = QDateTime();
    if (settings.longTerm) {
        if (settings.automaticStart) {
            m_datRecordingStartTime = settings.longTermStart;
        } else if (settings.automaticStartStop && settings.longTermStart.isValid() && settings.longTermStop.isValid()
                   && settings.longTermStart < settings.longTermStop) {
            m_datRecordingStartTime = settings.longTermStart;
            m_datRecordingStopTime = settings.longTermStop;
        }
    }

    // The read plan: each slot's drive and signal, the slot that reads a drive for all of its
    // slots and the register groups it needs.
    TableState &tables = Tables();
    for (int n = 1; n <= kSlots; ++n) {
        TSignalSlot &slot = m_slots[size_t(n - 1)];
        slot.Node = quint16(GetSlotNode(n));
        slot.Row = m_chart.GetSlotRow(n);
        slot.Active = slot.Node != 0 && IsMonitoredRow(tables, slot.Row);
        FindOwnerSlot(m_slots, n);
        BuildGroupMask(tables, m_slots, n);
    }

    // An empty chart.
    m_chart.Osc1_ClearData();
    m_sampleIndex = 0;

    // No signal at all: the window is freed again and nothing runs.
    bool anySignal = false;
    for (int n = 1; n <= kSlots; ++n)
        anySignal = anySignal || m_chart.SlotHasSignal(n);
    if (!anySignal) {
        m_prompt.inform(QString::fromLatin1(TrendAcquisitionText::NoSignals));
        m_writer.TrendStopRequested = true;
        m_trigger.armed = false;
        m_view.SetTriggerArmed(false);
        m_view.SetRunControls(false);
        m_view.SetRecordingButtons(m_writer.TrendRecording);
        return;
    }

    // The axis from now over the time span; it follows the newest sample from here on.
    StripChartModel &chart = m_chart.chart();
    chart.setMode(StripChartMode::Plot);
    const TDateTime start = NowDayTime();
    chart.setXRange(start, start + m_oscil.TrendTimeSpan);
    chart.setFollowNewest(true);
    m_view.SetTimeWindow(chart.xAxis().minimum, chart.xAxis().maximum);

    // The start in the event log, with the recording's rate when one is armed.
    if (m_writer.TrendRecording) {
        if (m_oscil.SampleRateIndex == kCustomSampleItem)
            m_session.LogEvent(QLatin1String(TrendAcquisitionText::StartRecordingCustom)
                               + QString::number(quint16(m_session.polling().CustomSampleRate)));
        else
            m_session.LogEvent(QLatin1String(TrendAcquisitionText::StartRecordingRate) + settings.sampleBoxText);
    } else {
        m_session.LogEvent(QLatin1String(TrendAcquisitionText::StartNotRecording));
    }

    // The maxima are the loop's first pass.
    m_roundCounter = 0;
    startPollingLoop(m_session.Scheduler(), Kind::Trend, [this] { Pass(); });
}

void TrendAcquisitionLoop::StopBClick()
{
    // The demonstration ends by itself.
    if (m_view.DemoRunning()) {
        m_view.StopDemo();
        return;
    }
    // The run ends and the window is freed.
    m_session.LogEvent(QLatin1String(TrendAcquisitionText::Stop));
    m_userStop = true;
    finish();
    m_writer.TrendStopRequested = true;
    m_view.SetRunControls(false);
    // A running recording ends with it (playback-only use has none).
    if (!m_session.polling().TrendPlaybackOnly) {
        if (m_writer.TrendRecording) {
            m_view.SetRecordingButtons(true);
            m_view.TurnRecordOff();
        } else {
            m_view.SetRecordingButtons(false);
        }
    }
    // The keypad closes with the run.
    if (m_keypad)
        m_keypad->HideKeypad();
    // Between passes the loop ends here; a pass on the line ends at its own checks.
    if (!m_inPass)
        clearRun();
}

void TrendAcquisitionLoop::ClearBClick()
{
    m_chart.UpdateYAxisRange(true);
    m_view.EndAutomaticPlayback();
    m_chart.Osc1_ClearData();
    m_ring.ResetCsvBuffer();
    m_sampleIndex = 0;
}

void TrendAcquisitionLoop::TriggerchannelChange(int item)
{
    if (Running() || m_view.DemoRunning()) {
        if (item <= 0 || !m_chart.SlotHasSignal(item)) {
            m_trigger.armed = false;
            m_view.SetTriggerArmed(false);
        }
        return;
    }
    if (item == 0)
        m_oscil.TriggerChannel = 0;
}

void TrendAcquisitionLoop::EdgeChange(int item)
{
    m_oscil.TriggerOnFall = item == 1;
}

QString TrendAcquisitionLoop::TRIGGERLEVExit(const QString &text)
{
    m_oscil.TriggerLevel = TriggerLevelOf(text, m_oscil.TriggerLevel);
    return TriggerLevelText(m_oscil.TriggerLevel);
}

bool TrendAcquisitionLoop::SampleboxChange(int item)
{
    m_oscil.SampleRateIndex = item;
    m_oscil.SampleDivisor = qint16(SampleDivisorOf(item, m_session.polling().CustomSampleRate));
    return item == kCustomSampleItem;
}

void TrendAcquisitionLoop::CustomRateChosen(quint16 rate)
{
    m_session.setCustomSampleRate(qint16(rate));
    if (m_oscil.SampleRateIndex == kCustomSampleItem)
        m_oscil.SampleDivisor = qint16(rate);
}

void TrendAcquisitionLoop::DigitalOperator1Click()
{
    if (m_keypad)
        m_keypad->DigitalOperator1Click(Running(), m_keypadRequest);
}

void TrendAcquisitionLoop::stopLoop()
{
    m_writer.TrendStopRequested = true;
    if (Running()) {
        // The window deals with a running recording itself (it offers to save it), so the loop
        // ends without "Trender Off" turning it off first; the controls it locked come back.
        m_userStop = true;
        finish();
        m_session.LogEvent(QLatin1String(TrendAcquisitionText::Stop));
        m_view.SetRunControls(false);
        if (m_keypad)
            m_keypad->HideKeypad();
    }
    if (!m_inPass)
        clearRun();
}

// ---- The loop ------------------------------------------------------------------------------------

int TrendAcquisitionLoop::GetSlotNode(int slot)
{
    if (!validSlot(slot))
        return 0;
    if (!m_session.IsMultiDrop())
        return m_session.linkState().CurrentDeviceAddress;
    // A node box without a node entry (a scan that did not find the drive addressed) reads nothing.
    bool ok = false;
    const int node = m_settings.nodeText[size_t(slot - 1)].mid(5, 3).toInt(&ok);
    return ok && node > 0 && node <= 255 ? node : 0;
}

Currency TrendAcquisitionLoop::SlotSignalValue(int slot)
{
    if (!validSlot(slot))
        return {};
    PrmTable &table = Tables().MonitorTable;
    const int row = m_slots[size_t(slot - 1)].Row;
    if (!IsValidSignalRow(table, row))
        return {};
    // The row shows this slot's drive (several drives may show the same signal); its list, bit
    // and scaling rules then apply.
    SetSignalValue(table, row, m_values[size_t(slot - 1)]);
    return GetSignalValue(table, row, false);
}

bool TrendAcquisitionLoop::ReadSlotMaxima(int slot)
{
    const TSignalSlot &own = m_slots[size_t(slot - 1)];
    if (!own.Active)
        return true;
    return ComputeMaxima(m_session.Registers(), quint8(own.Node), quint8(slot), !m_session.IsMultiDrop(),
                         &m_writer.TrendStopRequested);
}

void TrendAcquisitionLoop::prepare()
{
    // On one drive the first active slot's maxima go to every slot after it.
    const bool multiDrop = m_session.IsMultiDrop();
    bool singleDriveRead = false;
    for (int n = 1; n <= kSlots; ++n) {
        if (!m_slots[size_t(n - 1)].Active || (!multiDrop && singleDriveRead))
            continue;
        if (!ReadSlotMaxima(n)) {
            // A read the user's stop cancelled is no failure, nor one whose link closed: that has
            // been told already.
            if (!m_userStop) {
                if (!m_lostShown)
                    m_prompt.warn(QString::fromLatin1(TrendAcquisitionText::CommunicationFailed));
                m_view.SetRunControls(false);
                m_view.SetRecordingButtons(m_writer.TrendRecording);
            }
            m_writer.TrendStopRequested = true;
            clearRun();
            finish();
            return;
        }
        singleDriveRead = true;
    }
    // The channels set up, the keypad menu usable, the chart no longer a file's.
    m_view.SetupTrendChannels();
    m_view.SetKeypadMenuEnabled(true);
    m_chart.TrendFileLoaded = false;
    // The chart shows when the trigger was armed.
    if (m_trigger.armed) {
        m_chart.Osc1_BeginUpdate();
        const StripChartAdd added = m_chart.chart().addSampleNow();
        if (added.ok())
            m_sampleIndex = added.index;
        m_chart.Osc1_EndUpdate();
    }
    // The run's ring starts empty, no drive read yet this round.
    m_ring.ResetCsvBuffer();
    m_readNodes.reset();
    m_prepared = true;
}

bool TrendAcquisitionLoop::readSlot(int slot)
{
    const TSignalSlot &own = m_slots[size_t(slot - 1)];
    const bool readBefore = own.Node <= 255 && m_readNodes.test(own.Node);
    if (!ReadSignalGroups(m_session.Registers(), Tables(), m_slots, slot, m_readNodes, &m_writer.TrendStopRequested))
        return false;
    if (own.Active && !readBefore)
        takeSlotValues(own.OwnerSlot);
    return true;
}

void TrendAcquisitionLoop::takeSlotValues(int owner)
{
    TableState &tables = Tables();
    for (int n = 1; n <= kSlots; ++n) {
        const TSignalSlot &slot = m_slots[size_t(n - 1)];
        if (!slot.Active || slot.OwnerSlot != owner)
            continue;
        SelectMaximaSlot(tables.MaximaTable, n);
        m_values[size_t(n - 1)] = GetSignalValue(tables.MonitorTable, slot.Row, false);
    }
}

bool TrendAcquisitionLoop::inRecordingWindow() const
{
    const QDateTime at = now();
    if (m_datRecordingStartTime.isValid() && at < m_datRecordingStartTime)
        return false;
    return !(m_datRecordingStopTime.isValid() && at >= m_datRecordingStopTime);
}

void TrendAcquisitionLoop::plotSlot(int slot)
{
    TableState &tables = Tables();
    SelectMaximaSlot(tables.MaximaTable, slot);
    const int row = m_slots[size_t(slot - 1)].Row;
    const Currency value = SlotSignalValue(slot);
    m_chart.Plot_Array(1, GetSignalMinimum(tables.MonitorTable, row), GetSignalMaximum(tables.MonitorTable, row),
                       value, slot, 0);
}

void TrendAcquisitionLoop::repeatPreviousSample(int slot)
{
    const int row = m_slots[size_t(slot - 1)].Row;
    if (m_sampleIndex <= 0 || GetSignalDivisor(Tables().MonitorTable, row) <= Currency())
        return;
    StripChartModel &chart = m_chart.chart();
    const TrendSlotChannels channels = m_chart.GetSlotChannels(slot);
    for (const int channel : {channels.shown, channels.hidden})
        chart.setValue(channel, m_sampleIndex, chart.valueAt(channel, m_sampleIndex - 1).value_or(Currency()));
}

void TrendAcquisitionLoop::storeRound()
{
    m_ring.AppendCsvSample(m_chart.CurrentSample, now());
    if (!m_writer.TrendRecording)
        return;
    if (++m_roundCounter >= EffectiveSampleDivisor(m_oscil.SampleDivisor)) {
        m_writer.WriteTrendSample(m_chart.CurrentSample, m_trigger.hit);
        m_roundCounter = 0;
    }
}

void TrendAcquisitionLoop::Pass()
{
    if (m_inPass)
        return;
    FlagScope inPass(m_inPass);
    if (!m_prepared) {
        prepare();
        return;
    }
    if (m_writer.TrendStopRequested) {
        endRun();
        return;
    }
    m_readNodes.reset();
    bool take = true;

    // The trigger test reads every selected slot (their drives are not read again this round).
    if (m_trigger.armed) {
        bool read = true;
        for (int n = 1; n <= kSlots && read; ++n)
            read = !m_chart.SlotHasSignal(n) || readSlot(n);
        if (!read) {
            take = false;
            if (!m_session.linkState().DriveOnline)
                linkLost();
        } else {
            take = TestTrendTrigger(m_trigger, SlotSignalValue(m_oscil.TriggerChannel), m_oscil.TriggerLevel,
                                    m_oscil.TriggerOnFall, m_settings.singleShot);
            if (!m_trigger.armed)
                m_view.SetTriggerArmed(false);
        }
    }
    // Outside the long-term window the round is not sampled.
    if (take && m_settings.longTerm && !inRecordingWindow())
        take = false;
    if (!take) {
        m_trigger.hit = false;
        m_writer.TriggerFileStarted = false;
    }

    // One chart sample for the round, each slot plotted into it.
    if (take && !m_writer.TrendStopRequested) {
        m_chart.Osc1_BeginUpdate();
        StripChartModel &chart = m_chart.chart();
        StripChartAdd added = chart.addSampleNow();
        if (!added.ok() || added.index >= kTrendChartSamples) {
            chart.clear();
            added = chart.addSampleNow();
            m_roundCounter = 0;
        }
        m_sampleIndex = added.ok() ? added.index : 0;
        std::array<bool, kSlots> plotted{};
        bool complete = true;
        bool stopped = false;
        for (int n = 1; n <= kSlots && !stopped; ++n) {
            const size_t i = size_t(n - 1);
            if (!m_chart.SlotHasSignal(n)) {
                m_chart.CurrentSample[i] = Currency();
                plotted[i] = true;
                continue;
            }
            if (readSlot(n)) {
                if (m_writer.TrendStopRequested) {
                    stopped = true;
                    break;
                }
                plotSlot(n);
                plotted[i] = true;
                if (m_stale[i]) {
                    m_stale[i] = false;
                    m_view.SetSlotStale(n, false);
                }
                continue;
            }
            complete = false;
            if (!m_session.linkState().DriveOnline)
                linkLost();
            if (m_writer.TrendStopRequested) {
                stopped = true;
                break;
            }
            repeatPreviousSample(n);
            plotted[i] = true;
            if (!m_stale[i]) {
                m_stale[i] = true;
                m_view.SetSlotStale(n, true);
            }
        }
        // An interrupted round leaves no zero points: the slots it did not reach repeat the
        // sample before.
        for (int n = 1; n <= kSlots; ++n) {
            if (!plotted[size_t(n - 1)])
                repeatPreviousSample(n);
        }
        if (complete && !stopped)
            storeRound();
        m_chart.Osc1_EndUpdate();
    }

    // The keypad's turn at the end of the round.
    if (m_keypad)
        m_keypad->SynchronizeWithKeypad(m_keypadRequest);
    else
        m_session.Scheduler().setKeypadTurn(1);
    // A stop seen at the end of the round ends the run.
    if (m_writer.TrendStopRequested)
        endRun();
}

void TrendAcquisitionLoop::clearRun()
{
    m_prepared = false;
    m_keypadRequest = false;
    if (m_trigger.armed) {
        m_trigger.armed = false;
        m_view.SetTriggerArmed(false);
    }
    m_datRecordingStartTime = QDateTime();
    m_datRecordingStopTime = QDateTime();
    m_chart.chart().setFollowNewest(false);
    m_view.SetKeypadMenuEnabled(false);
}

void TrendAcquisitionLoop::endRun()
{
    clearRun();
    finish();
    // Every end of a run also ends a running recording: a stop that did not come from "Trender
    // Off" (a lost link, a full or failing recording) goes through it now.
    if (!m_userStop)
        StopBClick();
    // An open keypad has the line next.
    if (m_session.polling().KeypadActive)
        m_session.Scheduler().setKeypadTurn(2);
}

void TrendAcquisitionLoop::finish()
{
    stopLoopIfRunning(m_session.Scheduler(), Kind::Trend);
}

void TrendAcquisitionLoop::linkLost()
{
    m_writer.TrendStopRequested = true;
    if (!m_lostShown) {
        m_lostShown = true;
        m_prompt.inform(QString::fromLatin1(TrendAcquisitionText::CommunicationLost));
    }
}

void TrendAcquisitionLoop::onLinkClosed()
{
    if (!Running() && !m_inPass)
        return;
    linkLost();
}

} // namespace q740
