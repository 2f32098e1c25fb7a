/*
 * Connects the trend recorder window to its acquisition loop and serves as the view the loop draws
 * on. The constructor makes a click queue on the session's scheduler and a loop fed with the
 * window's chart rules, recorder, CSV ring, unit state, prompt and keypad, passing this object as
 * the loop's view. The wiring sends "Trender On" and the custom rate through the queue, while
 * Stop, Clear and the trigger controls go straight to the loop. The loop then calls back through
 * the ITrendAcquisitionView methods to enable controls, set the trigger channel, turn recording
 * off and track the playback time window. settings() collects the window's choices a run starts
 * from.
 */
#include "monitor/trend/TrenderAcquisition.h"

#include "monitor/trend/TrendUnits.h"
#include "monitor/RefreshLimiter.h"
#include "monitor/stripchart/StripChart.h"
#include "monitor/trend/TTrender.h"
#include "monitor/trend/TrendRecordingCommands.h"
#include "monitor/trend/TrenderPlayback.h"
#include "monitor/trend/TrenderReport.h"
#include "session/DriveSession.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

namespace q740 {

namespace {

// An empty automatic start or stop edit holds its minimum, which no recording uses.
QDateTime editValue(const QDateTimeEdit *edit)
{
    const QDateTime at = edit->dateTime();
    return at <= edit->minimumDateTime() ? QDateTime() : at;
}

} // namespace

// m_clicks is declared before m_loop, so it exists by the time the loop is built. The loop keeps
// *this as its view.
TrenderAcquisition::TrenderAcquisition(TTrender &window, DriveSession &session, IPrompt &prompt)
    : QObject(&window), m_window(window), m_session(session), m_clicks(session.Scheduler(), &window),
      m_loop(session, *this, window.chartRules(), window.recorder(), window.csvRing(), window.oscilUnit(),
             prompt, window.keypad())
{
    wire();
}

void TrenderAcquisition::wire()
{
    TrenderLayout &ui = m_window.controls();
    TrendAcquisitionLoop *loop = &m_loop;
    // Start may say why it does not start: after the step on the line. Stop acts at once, so that
    // a read under way ends at its next wait.
    const LineClicks::Handler start = m_clicks.slot("StartB", [this] { StartBClick(); });
    connect(ui.START1, &QPushButton::clicked, this, start);
    connect(ui.StartB, &QAction::triggered, this, start);
    connect(ui.STOP1, &QPushButton::clicked, loop, &TrendAcquisitionLoop::StopBClick);
    connect(ui.StopB, &QAction::triggered, loop, &TrendAcquisitionLoop::StopBClick);
    // Clear goes straight to the loop, with no wait for the line.
    connect(ui.CLEAR1, &QPushButton::clicked, loop, &TrendAcquisitionLoop::ClearBClick);
    connect(ui.DigitalOperator1, &QAction::triggered, this,
            m_clicks.slot("Keypad", [loop] { loop->DigitalOperator1Click(); }));
    connect(ui.Triggerchannel, &QComboBox::currentIndexChanged, loop, &TrendAcquisitionLoop::TriggerchannelChange);
    connect(ui.Edge, &QComboBox::currentIndexChanged, loop, &TrendAcquisitionLoop::EdgeChange);
    ui.TRIGGERLEV->installEventFilter(this);
    // When the edit is left, its text is replaced with the loop's reading of it.
    connect(ui.TRIGGERLEV, &QLineEdit::editingFinished, this, [this] {
        QLineEdit *edit = m_window.controls().TRIGGERLEV;
        edit->setText(m_loop.TRIGGERLEVExit(edit->text()));
    });
    // The loop returns whether the chosen item allows a custom rate, and that result enables "Set
    // Custom Rate".
    connect(ui.SampleBox, &QComboBox::currentIndexChanged, this,
            [this](int item) { m_window.controls().CustRate->setEnabled(m_loop.SampleboxChange(item)); });
    connect(ui.CustRate, &QPushButton::clicked, this, m_clicks.slot("CustRate", [this] { CustRateClick(); }));
    connect(ui.Elapsedtime, &QTimer::timeout, this, &TrenderAcquisition::ElapsedtimeTimer);
}

bool TrenderAcquisition::eventFilter(QObject *watched, QEvent *event)
{
    // The trigger level takes digits, "-" and the decimal separator; editing keys pass.
    if (watched == m_window.controls().TRIGGERLEV && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent *>(event)->text();
        // Only a keypress that produces a single printable character is checked, so Backspace, the
        // arrow keys and other keys with empty or non-printable text always pass. Returning true
        // throws the rejected key away.
        if (text.size() == 1 && text[0].isPrint() && !TriggerLevelKeyAllowed(text[0]))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

TrendAcquisitionSettings TrenderAcquisition::settings() const
{
    const TrenderLayout &ui = m_window.controls();
    // The values come straight from the widgets each time this is called. The long-term start and
    // stop follow the same rule as the panel: an edit at its minimum counts as empty.
    TrendAcquisitionSettings s;
    for (int i = 0; i < kTrendSlotCount; ++i)
        s.nodeText[size_t(i)] = ui.Node[size_t(i)]->currentText();
    s.triggerChannel = ui.Triggerchannel->currentIndex();
    s.triggerLevel = ui.TRIGGERLEV->text();
    s.singleShot = ui.Singleshot->isChecked();
    s.longTerm = ui.chkLongTerm->isChecked();
    s.automaticStart = ui.optLongTermStatStop_Stat->isChecked();
    s.automaticStartStop = ui.optLongTermStatStop_StatStop->isChecked();
    s.longTermStart = editValue(ui.cdeLongTermStat);
    s.longTermStop = editValue(ui.cdeLongTermStop);
    s.sampleBoxText = ui.SampleBox->currentText();
    return s;
}

// ---- Handlers ------------------------------------------------------------------------------------

void TrenderAcquisition::StartBClick()
{
    // The level as typed counts even when its edit still has the focus.
    QLineEdit *level = m_window.controls().TRIGGERLEV;
    // This must run before settings() reads TRIGGERLEV, which may not have sent editingFinished
    // yet.
    level->setText(m_loop.TRIGGERLEVExit(level->text()));
    m_loop.StartBClick(settings());
}

void TrenderAcquisition::CustRateClick()
{
    // With no dialog set, the click does nothing.
    if (!m_askSampleRate)
        return;
    m_loop.CustomRateChosen(m_askSampleRate());
}

void TrenderAcquisition::ElapsedtimeTimer()
{
    const TDateTime now = NowDayTime();
    // While no run is going, ElapsedStart follows the clock, so a run's elapsed time counts from
    // the last tick before it started.
    if (m_window.recorderRunning())
        m_window.controls().Timelabel->setText(ElapsedText(now - m_window.ElapsedStart));
    else
        m_window.ElapsedStart = now;
}

// ---- ITrendAcquisitionView -----------------------------------------------------------------------

void TrenderAcquisition::ShowTrenderPage()
{
    m_window.controls().MainPageControl->setCurrentIndex(0);
}

void TrenderAcquisition::EndAutomaticPlayback()
{
    if (m_window.playback().state().AutoPlaybackOn)
        m_window.HOME();
}

void TrenderAcquisition::SetRunControls(bool running)
{
    TrenderLayout &ui = m_window.controls();
    // Playback-only mode leaves Clear, the sample box and the custom rate disabled after a run.
    const bool playbackOnly = m_session.polling().TrendPlaybackOnly;
    if (running) {
        // During a run these controls are all disabled, including every recording button and the
        // signal boxes. The chart and the labels are redrawn at most once per default interval.
        for (QWidget *control : std::initializer_list<QWidget *>{
                 ui.SampleBox, ui.CustRate, ui.PlayBack1, ui.Scaling, ui.Speedbar, ui.RealVal, ui.PLAYBACKBAR,
                 ui.Print1, ui.CLEAR1, ui.Recording1, ui.Recording_Off1, ui.SaveRecord1, ui.Trigger1})
            control->setEnabled(false);
        for (QComboBox *box : ui.Signal)
            box->setEnabled(false);
        m_window.EnableChartModeButtons(false);
        m_window.EnablePlaybackButtons(false);
        m_window.EnableLongTermControls(false);
        ui.CopytoClipboard1->setEnabled(false);
        ui.OSC1->model().setHintsShown(false);
        // A fast line gives the chart a sample far more often than anyone can see it drawn.
        ui.OSC1->setRepaintInterval(RefreshLimiter::kDefaultIntervalMs);
        m_window.setLabelRepaintInterval(RefreshLimiter::kDefaultIntervalMs);
        return;
    }
    // After a run, Clear and the sample box come back only outside playback-only mode. The custom
    // rate comes back only when its item is also the selected one.
    for (QWidget *control : {static_cast<QWidget *>(ui.CLEAR1), static_cast<QWidget *>(ui.SampleBox)})
        control->setEnabled(!playbackOnly);
    ui.CustRate->setEnabled(!playbackOnly && ui.SampleBox->currentIndex() == kCustomSampleItem);
    for (QWidget *control : std::initializer_list<QWidget *>{ui.Print1, ui.Speedbar, ui.RealVal, ui.PLAYBACKBAR})
        control->setEnabled(true);
    m_window.EnableChartModeButtons(true);
    m_window.EnablePlaybackButtons(true);
    ui.OSC1->model().setHintsShown(true);
    // The repaint limits are set back to 0 for the chart and the labels.
    ui.OSC1->setRepaintInterval(0);
    m_window.setLabelRepaintInterval(0);
    // Playback, the signal boxes, the trigger and the scaling panel.
    m_window.Enable_control();
}

void TrenderAcquisition::SetRecordingButtons(bool recordingOn)
{
    TrenderLayout &ui = m_window.controls();
    // Turning recording on leaves "&Save" and the clipboard copy as they are, which during a run
    // means disabled by SetRunControls. Turning it off enables both.
    ui.Recording1->setEnabled(!recordingOn);
    m_window.EnableLongTermControls(!recordingOn);
    ui.Recording_Off1->setEnabled(recordingOn);
    if (!recordingOn) {
        ui.SaveRecord1->setEnabled(true);
        ui.CopytoClipboard1->setEnabled(true);
    }
}

void TrenderAcquisition::TurnRecordOff()
{
    m_window.recording().Turn_record_off();
}

void TrenderAcquisition::SetKeypadMenuEnabled(bool enabled)
{
    m_window.controls().DigitalOperator1->setEnabled(enabled);
}

void TrenderAcquisition::SetTriggerChannel(int item)
{
    QComboBox *channel = m_window.controls().Triggerchannel;
    // The blocker keeps TriggerchannelChange from calling back into the loop when the loop itself
    // sets the channel.
    const QSignalBlocker quiet(channel);
    channel->setCurrentIndex(item);
}

void TrenderAcquisition::SetTriggerArmed(bool armed)
{
    m_window.playback().TriggerArmed = armed;
}

void TrenderAcquisition::SetupTrendChannels()
{
    TrenderLayout &ui = m_window.controls();
    // Slots are numbered from 1 and the arrays from 0, hence slot - 1.
    for (int slot = 1; slot <= kTrendSlotCount; ++slot) {
        m_window.SetupSlotChannels(slot, ui.SCC[size_t(slot - 1)], false, ui.SC[size_t(slot - 1)]);
        m_window.ApplyChannelVisible(slot, ui.SCC[size_t(slot - 1)]);
    }
}

void TrenderAcquisition::SetSlotStale(int slot, bool stale)
{
    // A slot number outside 1..kTrendSlotCount is ignored.
    if (slot >= 1 && slot <= kTrendSlotCount)
        m_window.controls().SC[size_t(slot - 1)]->setEnabled(!stale);
}

void TrenderAcquisition::SetTimeWindow(double minimum, double maximum)
{
    TrendPlaybackState &playback = m_window.playback().state();
    // Only the playback state's X range is stored here; nothing is redrawn.
    playback.TrendFileXMin = minimum;
    playback.TrendFileXMax = maximum;
}

bool TrenderAcquisition::DemoRunning() const
{
    // The demo counts as running exactly while the window's demo timer is active.
    return m_window.controls().DemoTimer->isActive();
}

void TrenderAcquisition::StopDemo()
{
    // Stops the demo through the window's report commands.
    m_window.reportCommands().demo().Stop();
}

} // namespace q740
