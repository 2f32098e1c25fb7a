/*
 * Builds the trend recorder window and ties together its controls, its chart, the file writer and
 * reader, the saved settings, and the helpers for playback, recording, display, report and
 * acquisition. The constructor builds the layout before the chart rules that wrap its chart, sets
 * the start colours and hints, and wires the controls and file signals. It then creates the
 * helpers, which take the window itself. Each non-spontaneous showing runs FormShow, then
 * FormActivate. Close, Escape and the title bar all pass through finishRecorder once, and then
 * FormClose stops the timers and loop and writes the settings.
 */
#include "monitor/trend/TTrender.h"

#include "foundation/KroShared.h"
#include "foundation/KroUiHelper.h"
#include "foundation/instruments/ColorConversion.h"
#include "foundation/instruments/SevenSegmentDisplay.h"
#include "model/FileDrive.h"
#include "model/VarDriveNumbers.h"
#include "model/VarDriveState.h"
#include "model/VarDriveUi.h"
#include "model/VarDriveEdit.h"
#include "monitor/ColourSwatch.h"
#include "monitor/trend/TrendUnits.h"
#include "monitor/NodeList.h"
#include "monitor/RefreshLimiter.h"
#include "monitor/keypad/OperatorPanelController.h"
#include "monitor/stripchart/StripChart.h"
#include "monitor/trend/TrendRecordingControls.h"
#include "monitor/trend/TrendTimeBase.h"
#include "monitor/trend/TrenderAcquisition.h"
#include "monitor/trend/TrenderDisplay.h"
#include "monitor/trend/TrenderPlayback.h"
#include "monitor/trend/TrenderSettings.h"
#include "monitor/trend/TrenderReport.h"
#include "platform/AppFolders.h"
#include "platform/IPrompt.h"
#include "session/DriveSession.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QShowEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QWindowStateChangeEvent>

namespace q740 {

namespace {

// The trace colours until the saved ones are loaded: the actual-value bank white, the percent
// bank black, so the bank on display stands out on the white chart.
constexpr ChartRgb kActualBankColour = kChartWhite;
constexpr ChartRgb kPercentBankColour = kChartBlack;

// The names of the slots' colour swatches among the window's line clicks.
constexpr const char *kSwatchClicks[kTrendSlotCount] = {"SigColor1", "SigColor2", "SigColor3",
                                                        "SigColor4", "SigColor5", "SigColor6"};

// The controls exist before the chart rules that work on the chart among them.
StripChartModel &buildLayout(TrenderLayout &layout, QDialog *window)
{
    layout.build(window);
    return layout.OSC1->model();
}

} // namespace

TTrender::TTrender(DriveSession &session, IPrompt &prompt, IWaiter &waiter, ISettingsStore &settings,
                   IPrintDialog &printDialog, OscilUnitState &oscil, QWidget *parent)
    : QDialog(parent), m_session(session), m_clicks(session.Scheduler(), this), m_recordingFolder(AppFolders::userDataFolder()), m_prompt(prompt), m_oscil(oscil), m_writer(prompt), m_reader(prompt),
      m_chart(buildLayout(m_ui, this), m_writer, m_reader, prompt),
      m_REGIST(settings, this)
{
    setObjectName(QStringLiteral("Trender"));
    // By default the Qt colour dialog is used for the swatches; setColourChooser replaces it.
    m_chooseColour = [this](const QColor &initial) { return QColorDialog::getColor(initial, this); };
    StripChartModel &chart = m_ui.OSC1->model();
    chart.beginUpdate();
    for (int channel = 0; channel < kTrendChannelCount; ++channel)
        chart.setChannelColour(channel, channel < kPercentBank ? kActualBankColour : kPercentBankColour);
    chart.setModeHint(StripChartMode::Plot, QStringLiteral("Click here to activate cursor, right button to hide cursor"));
    chart.setModeHint(StripChartMode::Cursor, QStringLiteral("CURSOR MODE: Click right mouse button to hide cursor"));
    chart.setModeHint(StripChartMode::Scroll, QStringLiteral("Hold left mouse button down to scroll"));
    chart.setModeHint(StripChartMode::ZoomBox, QStringLiteral("Hold right mouse button down to draw zoom box"));
    chart.setLegendShown(false);
    chart.setLegendWidth(150);
    chart.endUpdate();
    // The cursor-colour swatch starts from the chart's own cursor colour, so the two agree before
    // any settings are loaded.
    m_ui.CSRCLR->setColour(QColor::fromRgba(chart.cursorColour()));
    wireControls();
    wireChartSettings();
    // Playback and recording are created before FormCreate. FormCreate's m_openTrendFile calls
    // into m_playback, and the file-reader lambdas wired just before use it when they fire.
    m_playback = std::make_unique<TrenderPlayback>(*this, session, prompt);
    m_recording = std::make_unique<TrendRecordingControls>(*this, session.polling(), prompt);
    wireFileRoutines();
    FormCreate();
    m_display = new TrenderDisplay(*this);
    m_report = std::make_unique<TrenderReport>(*this, session, prompt, waiter, printDialog);
    // The acquisition helper is created last. The stop hook handed to the report below reaches the
    // loop through it only when the hook is called.
    m_acquisition = new TrenderAcquisition(*this, session, prompt);
    // The demonstration's Off runs the recorder's Stop, as "Trender Off" does.
    m_report->setStopRecorder([this] { m_acquisition->loop().StopBClick(); });
}

TTrender::~TTrender() = default;

void TTrender::setColourChooser(ColourChooser chooser)
{
    m_chooseColour = std::move(chooser);
}

TrendRecordingCommands &TTrender::recording()
{
    return m_recording->commands();
}

void TTrender::setRecordingFolder(const QString &folder)
{
    m_recordingFolder = folder;
    // Both copies change together. The window's copy is where FormShow looks for a leftover
    // recording, and the recording commands use their own copy.
    m_recording->commands().setRecordingFolder(folder);
}

void TTrender::setKeypad(OperatorPanelController *keypad)
{
    m_keypad = keypad;
    // The acquisition side gets the keypad too. FormClose hides the keypad only when it is not
    // null.
    m_acquisition->setKeypad(keypad);
}

void TTrender::setCursorReadout(std::function<void()> readout)
{
    m_cursorReadout = std::move(readout);
}

void TTrender::wireControls()
{
    // Whatever else of the window waits for the step on the line goes when Close is pressed.
    const LineClicks::Handler closeWindow = m_clicks.closeSlot("Close", [this] { CloseBClick(); });
    // The Close button and the Exit menu item share one deferred handler, so both close the window
    // in the same way.
    connect(m_ui.Close, &QPushButton::clicked, this, closeWindow);
    connect(m_ui.Exit1, &QAction::triggered, this, closeWindow);
    connect(m_ui.BitBtn2, &QPushButton::clicked, this, &TTrender::BitBtn2Click);
    connect(m_ui.Export1, &QAction::triggered, this, &TTrender::Export1Click);
    // The time-base list and the knob both recompute the span, because TrendTimeSpanOf takes the
    // list's item and the knob's value together.
    connect(m_ui.TimeBase, &QComboBox::currentIndexChanged, this, &TTrender::TIMEBASEChange);
    connect(m_ui.PKNOB, &QScrollBar::valueChanged, this, &TTrender::TIMEBASEChange);
    connect(m_ui.GridSelect, &QComboBox::currentIndexChanged, this, &TTrender::GridSelectChange);
    // A change of the long-term interval also runs GridSelectChange, which reads only the grid
    // list and redraws the chart.
    connect(m_ui.cboLongTermFreq, &QComboBox::currentIndexChanged, this, &TTrender::GridSelectChange);
    connect(m_ui.HOMEStartPoint1, &QToolButton::clicked, this, &TTrender::HOME);
    // Timer2 keeps the online and recorder status panels current.
    connect(m_ui.Timer2, &QTimer::timeout, this, &TTrender::Timer2Timer);
    connect(m_ui.NetworkTree1, &QAction::triggered, this,
            m_clicks.slot("NetworkTree", [this] { m_hooks.showNetworkTree(); }));
    for (int i = 0; i < kTrendSlotCount; ++i) {
        const int slot = i + 1;
        // The colour dialog opens after the step on the line, as the window's other dialogs do.
        connect(m_ui.SIGCOLOR[i], &ColourSwatch::pressed, this, m_clicks.slot(kSwatchClicks[i], [this, slot] {
            // The slot's swatch is looked up again when the deferred click runs, using the slot
            // number captured here.
            SigColorxMouseDown(slot, m_ui.SIGCOLOR[size_t(slot - 1)]);
        }));
        // Each per-slot handler captures its 1-based slot number and finds its widget at call time
        // through slot - 1.
        connect(m_ui.W[i], &QComboBox::currentIndexChanged, this, [this, slot] {
            ApplyChannelLineWidth(slot, m_ui.W[size_t(slot - 1)]);
        });
        connect(m_ui.SCC[i], &QCheckBox::clicked, this, [this, slot] {
            ApplyChannelVisible(slot, m_ui.SCC[size_t(slot - 1)]);
        });
        connect(m_ui.MINL[i], &QLineEdit::editingFinished, this, [this, slot] {
            ApplyScaleLimit(slot, m_ui.MINL[size_t(slot - 1)], true);
        });
        connect(m_ui.MAXL[i], &QLineEdit::editingFinished, this, [this, slot] {
            ApplyScaleLimit(slot, m_ui.MAXL[size_t(slot - 1)], false);
        });
    }
}

void TTrender::wireFileRoutines()
{
    connect(&m_writer, &TrendFileWriter::sampleCountChanged, this,
            [this](int count) { m_ui.POSREADOUT->setValue(count); });
    connect(&m_writer, &TrendFileWriter::stoppedByError, this, &TTrender::recordingStoppedByError);
    connect(&m_reader, &TrendFileReader::slotSettingsTaken, this, &TTrender::drawFileSlotSettings);
    // The load window is hidden before the reader shows its message, so the message does not
    // appear beside a progress window that has stalled.
    connect(&m_reader, &TrendFileReader::messageDue, this, [this] { m_playback->HideLoadWindow(); });
}

void TTrender::recordingStoppedByError()
{
    // After a write error, recording can be armed again but not switched off, and the long-term
    // controls can be used again.
    m_ui.Recording1->setEnabled(true);
    m_ui.Recording_Off1->setEnabled(false);
    EnableLongTermControls(true);
}

// ---- Life of the window ----------------------------------------------------------------------

void TTrender::FormCreate()
{
    // A handler's exception reaches the program's handler (" Program Aborted!") through the
    // application object, like every window's.
    m_ui.Triggerchannel->setCurrentIndex(0);
    m_ui.Edge->setCurrentIndex(0);
    m_ui.SampleBox->setCurrentIndex(0);
    m_ui.TimeSelect->setCurrentIndex(0);
    // The trigger level starts as 0, formatted with two decimals.
    m_ui.TRIGGERLEV->setText(FormatCurrency(0, 2, false, Currency()));
    // The lists are empty until the signals of the drive's version are filled in.
    for (int i = 0; i < kTrendSlotCount; ++i)
        SelectComboIndex(m_ui.Signal[i], i);
    m_ui.TimeBase->setCurrentIndex(1);
    m_ui.PKNOB->setValue(50);
    // The chart's cursor channel follows the TimeSelect item, which was just set to 0.
    m_ui.OSC1->model().setCursorChannel(m_ui.TimeSelect->currentIndex());
    m_chart.TrendPercentFactor = 100;
    setWindowTitle(QLatin1String(TrenderText::Caption));
    m_ui.Speedbar->setToolTip(QLatin1String(TrenderText::PlaybackSpeed));
    m_ui.Speedbar->show();
    // FormShow and FormClose open and close the store under this path around each read and each
    // write.
    m_REGIST.setPath(QLatin1String(TrenderText::SettingsPath));
    m_ui.cboLongTermFreq->clear();
    // Each item is added with its index in LongTermFrequencies, and applySettings picks the saved
    // interval with SelectComboTag.
    for (int i = 0; i < kLongTermFrequencyCount; ++i)
        AddComboItem(m_ui.cboLongTermFreq, QLatin1String(LongTermFrequencies[size_t(i)].Text), i);
    m_ui.cboLongTermFreq->setCurrentIndex(0);
    m_demoSelectionActive = false;
    m_ui.DemoTimer->stop();
    m_ui.Control1->menuAction()->setVisible(true);
    // FormActivate calls this for a file name queued in m_strFileToLoad, so the file opens only
    // once the window is active.
    m_openTrendFile = [this](const QString &file) { m_playback->OpenTrendFile(file, true); };
    // The status panels follow the link from the start.
    m_ui.Timer2->start();
    // The status panels are filled at once, without waiting for the first tick.
    Timer2Timer();
}

void TTrender::showEvent(QShowEvent *event)
{
    // The base handler runs first, so the window is shown before the settings and lists are
    // filled.
    QDialog::showEvent(event);
    // Once per showing, not each time a message box of the window gives the focus back: that
    // would disarm a recording the user has just armed.
    if (!event->spontaneous()) {
        // FormShow loads the settings and the node boxes before FormActivate fills the signal
        // lists and disarms the recording.
        FormShow();
        FormActivate();
    }
}

void TTrender::FormShow()
{
    OscilUnitState &oscil = m_oscil;
    const PollingState &polling = m_session.polling();
    StripChartModel &chart = m_ui.OSC1->model();

    // 1. The clock, the page, the log.
    ElapsedStart = NowDayTime();
    // The flag stays cleared until the saved settings have been applied below. Meanwhile
    // TIMEBASEChange updates only its labels and leaves alone the axis set here.
    oscil.TrendWindowReady = false;
    m_ui.MainPageControl->setCurrentIndex(0);
    // The axis ends now, one time span wide.
    const TDateTime now = NowDayTime();
    // The axis spans TrendTimeSpan days and ends now. For example, a span of 0.5 shows the last
    // twelve hours.
    chart.setXRange(now - oscil.TrendTimeSpan, now);
    m_session.LogEvent(QLatin1String(TrenderText::Activated));
    m_ui.Timer1->start();
    m_ui.Elapsedtime->start();
    m_ui.DigitalOperator1->setEnabled(false);
    TIMEBASEChange();

    // 2. The saved settings, unless the loop still runs with the ones it has.
    if (!recorderRunning()) {
        m_demoSelectionActive = false;
        m_ui.DemoTimer->stop();
        // Loading the saved settings also means no file is loaded for playback, so TIMEBASEChange
        // and HOME work from the chart's axis.
        m_chart.TrendFileLoaded = false;
        m_REGIST.Open();
        const TrenderSettings settings = ReadTrenderSettings(m_REGIST);
        applySettings(settings);
        m_REGIST.Close();
        // This flag is what lets FormClose write the settings back. Before it is set, FormClose
        // leaves the stored values alone.
        m_settingsLoaded = true;
        oscil.TrendWindowReady = true;

        m_ui.POSREADOUT->setValue(oscil.TrendSampleCount);
        setWindowTitle(QLatin1String(TrenderText::Caption));
        Osc1_ClearData();
        m_ui.OSC1->update();
        // In playback-only use, saving and copying are off, while the playback bar and speed
        // control can be used.
        if (polling.TrendPlaybackOnly) {
            // A playback still running ends the way its own buttons end it.
            if (m_playback->state().AutoPlaybackOn)
                HOME();
            m_ui.SaveRecord1->setEnabled(false);
            m_ui.CopytoClipboard1->setEnabled(false);
            m_ui.PLAYBACKBAR->setEnabled(true);
            m_ui.Speedbar->setEnabled(true);
        } else {
            m_ui.SaveRecord1->setEnabled(true);
            m_ui.CopytoClipboard1->setEnabled(true);
        }
        // A recording left from before counts as not saved.
        const bool leftOver =
            QFileInfo::exists(QDir(m_recordingFolder).filePath(QLatin1String(TrenderText::RecordingTempFile)));
        // The writer then treats the file as holding samples. That decides whether
        // finishRecorder's save offer saves the recording or reports that nothing was recorded.
        m_writer.TrendRecordingFileExists = leftOver;
        if (leftOver)
            m_writer.TrendFileHasSamples = true;
        raise();
        for (int slot = 1; slot <= kTrendSlotCount; ++slot) {
            // Each slot's scale shows the no-value text and its label shows the slot number, for
            // example "3:" for slot 3.
            m_chart.setScaleLabel(slot, QLatin1String(TrendChartText::NoValue));
            m_chart.setSlotLabel(slot, QStringLiteral("%1:").arg(slot));
        }
        m_ui.Timedisplay->setText(QLatin1String(TrendChartText::NoValue));
        setCursor(Qt::PointingHandCursor);
    }

    // 3. The drive nodes, also while the loop runs.
    fillNodeBoxes();

    // 4.
    UpdateYAxisRange(true);
    // The span is recomputed once more after the settings and the node boxes are in.
    TIMEBASEChange();
}

void TTrender::fillNodeBoxes()
{
    const LinkState &link = m_session.linkState();
    // On a single-drop link, each box holds only "No Network" and is disabled. The blocker keeps
    // the clearing from firing index changes.
    if (!m_session.IsMultiDrop()) {
        for (QComboBox *node : m_ui.Node) {
            const QSignalBlocker quiet(node);
            node->clear();
            node->addItem(QLatin1String(kNoNetwork));
            node->setCurrentIndex(0);
            node->setEnabled(false);
        }
        m_ui.ScanNetwork1->setEnabled(false);
        m_ui.NetworkTree1->setEnabled(false);
        return;
    }
    m_ui.ScanNetwork1->setEnabled(true);
    m_ui.NetworkTree1->setEnabled(true);
    // The scan is offered only while the drive is online and the network has not been scanned yet.
    if (!link.NetworkScanned && link.DriveOnline && m_prompt.confirm(QLatin1String(TrenderText::ScanQuestion)))
        m_hooks.scanNetwork();
    std::array<int, kTrendSlotCount> selected{};
    // The scanned state is checked again, since the scan above may have just run. If it still has
    // not run, every box shows only "No Network".
    if (!m_session.linkState().NetworkScanned) {
        setNodeBoxes({QLatin1String(kNoNetwork)}, selected);
        return;
    }
    QStringList items;
    for (int i = 0; i < kTrendSlotCount; ++i) {
        // The drive addressed now, else the item the list showed before (the first at first).
        NodeList list = FillNodeList(m_session.linkState(), NodeSelection::CurrentAddress);
        // A negative selection means the current address is not in the list. The fallback picks
        // the position kept in NodeIndex, with a negative position clamped to 0.
        if (list.Selected < 0)
            list = FillNodeList(m_session.linkState(), NodeSelection::Position,
                                std::max(0, m_oscil.NodeIndex[size_t(i)]));
        // The items are overwritten on each round, so the last round's list fills all six boxes;
        // only the selections are kept per slot.
        items = list.Items;
        selected[size_t(i)] = list.Selected;
    }
    setNodeBoxes(items, selected);
    for (QComboBox *node : m_ui.Node)
        node->setEnabled(true);
}

void TTrender::setNodeBoxes(const QStringList &items, const std::array<int, kTrendSlotCount> &selected)
{
    for (int i = 0; i < kTrendSlotCount; ++i) {
        QComboBox *node = m_ui.Node[size_t(i)];
        const QSignalBlocker quiet(node);
        node->clear();
        node->addItems(items);
        node->setCurrentIndex(selected[size_t(i)]);
        // NodeIndex keeps the selection for the next fallback, with -1 stored as 0.
        m_oscil.NodeIndex[size_t(i)] = std::max(0, selected[size_t(i)]);
    }
}

void TTrender::applySettings(const TrenderSettings &s)
{
    StripChartModel &chart = m_ui.OSC1->model();
    m_ui.Showlegend1->setChecked(s.Legend);
    chart.setLegendShown(s.Legend);
    m_ui.AMPM->setChecked(s.AmPm);
    // The AM/PM setting picks the axis time format with or without the AM/PM suffix.
    chart.setXFormat(s.AmPm ? QStringLiteral("hh:nn:ss.zzz ampm") : QStringLiteral("hh:nn:ss.zzz"));
    m_ui.GridSelect->setCurrentIndex(s.Grid);
    // This is called directly because currentIndexChanged does not fire when the saved item equals
    // the current one.
    GridSelectChange();
    for (int slot = 1; slot <= kTrendSlotCount; ++slot)
        applySlotColour(slot, colorFromValue(s.Colours[size_t(slot - 1)]));
    m_ui.YAXISRANGING->setCurrentIndex(s.YScale);
    m_ui.TimeBase->setCurrentIndex(s.TimeBase);
    m_ui.PKNOB->setValue(s.TimeBaseKnob);
    // This is called directly for the same reason: an unchanged item or knob value emits no
    // signal.
    TIMEBASEChange();
    m_ui.AutoScaleCheckBox->setChecked(s.AutoY);
    m_ui.MaxScaleAdjust->setChecked(s.MaxY);
    m_ui.MinScaleAdjust->setChecked(s.MinY);
    m_ui.RealVal->setChecked(s.RealVal);
    chart.setYTitle(QLatin1String(s.RealVal ? TrendChartText::ActualTitle : TrendChartText::PercentTitle));
    UpdateChannelBase();
    for (int slot = 1; slot <= kTrendSlotCount; ++slot) {
        const size_t i = size_t(slot - 1);
        m_ui.W[i]->setCurrentIndex(s.LineWidth[i]);
        // The line width is applied directly, since setting an unchanged item emits nothing.
        ApplyChannelLineWidth(slot, m_ui.W[i]);
    }
    for (int slot = 1; slot <= kTrendSlotCount; ++slot) {
        const size_t i = size_t(slot - 1);
        // Each saved limit text is parsed into the slot's custom minimum or maximum, and the edit
        // is refilled from the parsed value.
        m_chart.TrendCustomMin[i] = TextToCurrency(s.ScaleMin[i], true);
        m_chart.TrendCustomMax[i] = TextToCurrency(s.ScaleMax[i], true);
        m_ui.MINL[i]->setText(FormatCurrency(0, 2, false, m_chart.TrendCustomMin[i]));
        m_ui.MAXL[i]->setText(FormatCurrency(0, 2, false, m_chart.TrendCustomMax[i]));
    }
    for (int slot = 1; slot <= kTrendSlotCount; ++slot)
        m_ui.CB[size_t(slot - 1)]->setChecked(s.ScaleActive[size_t(slot - 1)]);
    for (int slot = 1; slot <= kTrendSlotCount; ++slot)
        m_ui.SIGUNIT[size_t(slot - 1)]->setText(s.Unit[size_t(slot - 1)]);
    SelectComboTag(m_ui.cboLongTermFreq, s.LongTermFrequency);
    m_ui.lblLongTermFile_Valu->setText(s.LongTermFile);
    m_ui.chkLongTerm->setChecked(s.LongTerm);
    // The long-term panel is passed to the recording commands only after its checkbox, interval
    // and file name are all set.
    m_recording->sendLongTerm();
}

void TTrender::FormActivate()
{
    const PollingState &polling = m_session.polling();
    // While the loop or the demo runs, the controls stay as the run set them.
    if (recorderRunning())
        return;
    const bool playbackOnly = polling.TrendPlaybackOnly;
    // 1.
    m_ui.DigitalOperator1->setEnabled(false);
    m_ui.Trigger1->setEnabled(!playbackOnly);
    m_ui.SampleBox->setEnabled(!playbackOnly);
    m_ui.CustRate->setEnabled(!playbackOnly);

    // 2. The signal lists of the drive's software version.
    fillSignalLists();
    sendChartSettings();
    // An empty first list means no signals for this version, so printing, clearing and signal
    // choice stay off.
    if (m_ui.Signal[0]->count() == 0) {
        m_ui.Print1->setEnabled(false);
        m_ui.CLEAR1->setEnabled(false);
        for (QComboBox *box : m_ui.Signal)
            box->setEnabled(false);
        return;
    }

    // 3.
    m_ui.Print1->setEnabled(false);
    if (!playbackOnly)
        m_ui.CLEAR1->setEnabled(true);
    for (QComboBox *box : m_ui.Signal)
        box->setEnabled(!playbackOnly);
    m_ui.Print1->setEnabled(true);

    // 4. The recording is disarmed.
    m_writer.TrendRecording = false;
    // The recording starts disarmed: "Rec. On" and the long-term controls can be used unless the
    // window is playback-only, and "Rec. Off" cannot.
    m_ui.Recording1->setEnabled(!playbackOnly);
    EnableLongTermControls(!playbackOnly);
    m_ui.Recording_Off1->setEnabled(false);

    // 5.
    if (!m_strFileToLoad.isEmpty()) {
        // The name is copied and the queue cleared before opening, so the queued file is used
        // once.
        const QString file = m_strFileToLoad;
        m_strFileToLoad.clear();
        if (m_openTrendFile)
            m_openTrendFile(file);
    }
}

void TTrender::fillSignalLists()
{
    OscilUnitState &oscil = m_oscil;
    const int version = driveState().SoftwareVersionIndex;
    const QList<QComboBox *> boxes(m_ui.Signal.begin(), m_ui.Signal.end());
    // On a new software version, the slot labels are reset, the On boxes are cleared and the lists
    // are refilled at their first item, because old signal choices do not carry over.
    if (version != oscil.LastSignalVersionIndex) {
        oscil.LastSignalVersionIndex = quint16(version);
        for (int slot = 1; slot <= kTrendSlotCount; ++slot) {
            m_chart.setScaleLabel(slot, QLatin1String(TrendChartText::NoValue));
            m_chart.setSlotLabel(slot, QLatin1String(TrendChartText::NoValue));
            m_ui.SCC[size_t(slot - 1)]->setChecked(false);
        }
        // The boxes are moved to the first item only when the fill added at least one signal.
        if (FillSignalComboBoxes(boxes, true, m_prompt) > 0)
            for (QComboBox *box : boxes)
                box->setCurrentIndex(0);
        return;
    }
    // Each box keeps its signal (a file loaded for playback may have filled the lists without the
    // list signals, so positions would not match).
    std::array<int, kTrendSlotCount> kept{};
    for (int i = 0; i < kTrendSlotCount; ++i)
        kept[size_t(i)] = SelectedComboTag(m_ui.Signal[size_t(i)], -1);
    if (FillSignalComboBoxes(boxes, true, m_prompt) > 0)
        for (int i = 0; i < kTrendSlotCount; ++i)
            SelectComboTag(m_ui.Signal[size_t(i)], kept[size_t(i)]);
}

void TTrender::FormClose()
{
    // 1. The loop stops; measure mode ends (back on the signals page); a load under way ends at
    // its next step, as its Abort ends it.
    m_acquisition->loop().stopLoop();
    if (m_playback->loading())
        driveFileParser().FileReadAborted = true;
    if (m_display->measurePageShown())
        m_display->bibMeasMode_CnclClick();
    // 2.
    m_writer.TrendStopRequested = true;
    // The keypad is hidden only when one was set through setKeypad.
    if (m_keypad)
        m_keypad->HideKeypad();
    // The chart goes back to plot mode, so the next showing does not start in cursor, scroll or
    // zoom-box mode.
    m_ui.OSC1->model().setMode(StripChartMode::Plot);
    m_ui.Timer1->stop();
    m_ui.DemoTimer->stop();
    m_ui.Elapsedtime->stop();
    // 3. The settings (the colours are kept when chosen). A window closed before it ever loaded
    // them (at the program's end) would only write its start values over them.
    if (!m_settingsLoaded)
        return;
    // The current control values are written through the same store and path that FormShow reads.
    m_REGIST.Open();
    WriteTrenderSettings(m_REGIST, m_ui.settings());
    m_REGIST.Close();
}

void TTrender::Disable_control()
{
    // While the controls are locked, playback, signal choice and the scaling page are off.
    m_ui.PlayBack1->setEnabled(false);
    for (QComboBox *box : m_ui.Signal)
        box->setEnabled(false);
    m_ui.Scaling->setEnabled(false);
}

void TTrender::Enable_control()
{
    // In playback-only use, the signal boxes and the trigger stay locked even after a run.
    const bool playbackOnly = m_session.polling().TrendPlaybackOnly;
    m_ui.PlayBack1->setEnabled(true);
    for (QComboBox *box : m_ui.Signal)
        box->setEnabled(!playbackOnly);
    m_ui.Trigger1->setEnabled(!playbackOnly);
    m_ui.Scaling->setEnabled(true);
}

void TTrender::BitBtn2Click()
{
    m_ui.MainPageControl->setCurrentIndex(0);
}

void TTrender::Export1Click()
{
    m_ui.MainPageControl->setCurrentIndex(2);
}

// ---- Display options ---------------------------------------------------------------------------

void TTrender::TIMEBASEChange()
{
    OscilUnitState &oscil = m_oscil;
    // The labels always follow the list and the knob. The chart's axis changes only once the
    // window is ready.
    const TrendTimeSpan span = TrendTimeSpanOf(m_ui.TimeBase->currentIndex(), m_ui.PKNOB->value());
    oscil.TrendTimeSpan = span.Days;
    m_ui.Timebase_label->setText(span.Label);
    m_ui.MinTime_Label->setText(span.MinimumLabel);
    if (!oscil.TrendWindowReady)
        return;
    StripChartModel &chart = m_ui.OSC1->model();
    TrendPlaybackState &playback = m_playback->state();
    // The new window starts from the loaded file's start, or else from the chart's current start.
    // For example, a start of 10:00 with a span of 0.25 day gives 10:00 to 16:00.
    const TDateTime start = m_chart.TrendFileLoaded ? playback.TrendFileXMin : chart.xAxis().minimum;
    // A range the chart refuses leaves the saved one as it was.
    if (chart.setXRange(start, start + span.Days) != StripChartOutcome::Ok)
        return;
    // The range the chart accepted becomes the one HOME rewinds to.
    playback.TrendFileXMin = chart.xAxis().minimum;
    playback.TrendFileXMax = chart.xAxis().maximum;
}

void TTrender::GridSelectChange()
{
    StripChartModel &chart = m_ui.OSC1->model();
    const int item = m_ui.GridSelect->currentIndex();
    // Items 0 to DashDotDot map straight to the grid styles. Any item past them, such as "None",
    // or no selection hides the grid.
    if (item >= 0 && item <= int(GridLineStyle::DashDotDot)) {
        chart.setGridShown(true);
        chart.setGridStyle(GridLineStyle(item));
    } else {
        // "None" keeps the style for the next time the grid is shown.
        chart.setGridShown(false);
    }
    m_ui.OSC1->update();
}

// ---- Playback and status -----------------------------------------------------------------------

void TTrender::HOME()
{
    // Automatic playback ends whether or not a file is loaded: after a live run this is the one
    // playback button left to stop it.
    TrendPlaybackState &playback = m_playback->state();
    // Automatic playback is stopped here. The slot controls come back, and the playback buttons
    // and bar can be used again.
    if (playback.AutoPlaybackOn) {
        playback.AutoPlaybackOn = false;
        for (int i = 0; i < kTrendSlotCount; ++i) {
            m_ui.SC[size_t(i)]->setEnabled(true);
            m_ui.SCC[size_t(i)]->setEnabled(true);
        }
        // The playback timer's interval comes from the speed bar: a speed of 20 gives 25 ms per
        // tick, and a speed of 1 gives 500 ms.
        m_ui.Timer1->setInterval(25 * (21 - m_ui.Speedbar->value()));
        m_ui.Speedbar->setEnabled(false);
        EnablePlaybackButtons(true);
        m_ui.PLAYBACKBAR->setEnabled(true);
        return;
    }
    // Outside automatic playback, a loaded file's chart goes back to its saved range.
    if (m_chart.TrendFileLoaded)
        m_ui.OSC1->model().setXRange(playback.TrendFileXMin, playback.TrendFileXMax);
}

bool TTrender::trendLoopRunning() const
{
    return m_session.Scheduler().loopRunning(LineScheduler::LoopKind::Trend);
}

bool TTrender::recorderRunning() const
{
    // The recorder counts as running while either the trend loop runs or the demonstration timer
    // ticks.
    return trendLoopRunning() || m_ui.DemoTimer->isActive();
}

void TTrender::Timer2Timer()
{
    // The status shows demo first, then active when the loop runs while online, then
    // off-but-online, and otherwise off.
    const bool online = m_session.linkState().DriveOnline;
    m_ui.StatusPanel1->setText(QLatin1String(online ? TrenderText::Online : TrenderText::Offline));
    const char *status = TrenderText::StatusOff;
    if (m_ui.DemoTimer->isActive())
        status = TrenderText::StatusDemo;
    else if (trendLoopRunning() && online)
        status = TrenderText::StatusActive;
    else if (online)
        status = TrenderText::StatusOffOnline;
    m_ui.StatusPanel2->setText(QLatin1String(status));
}

void TTrender::finishRecorder()
{
    // Automatic playback ends with the window (its buttons ready for the next showing), and a
    // played-back file goes back to its start.
    HOME();
    // The playback bar goes back to its minimum, so a file played back later starts from its
    // beginning.
    m_ui.PLAYBACKBAR->setValue(m_ui.PLAYBACKBAR->minimum());
    // The loop is stopped before the recording is closed, so no more samples arrive while the save
    // question is open.
    m_acquisition->loop().stopLoop();
    m_ui.Timer1->setInterval(250);
    m_writer.TrendStopRequested = true;
    // Only an armed recording asks about saving. The file is closed whatever the answer.
    if (m_writer.TrendRecording) {
        const PromptButton answer = m_prompt.show(QLatin1String(TrenderText::SaveQuestion), PromptIcon::Information,
                                                  PromptButton::Yes | PromptButton::No);
        // Every line is in the file already; closing it only ends the recording.
        m_writer.CloseTrendFile();
        if (answer == PromptButton::Yes) {
            // A recording with no samples is reported instead of saved.
            if (m_writer.TrendFileHasSamples)
                SaveScopeFile1();
            else
                m_prompt.inform(QLatin1String(TrenderText::NoDataRecorded));
        }
    }
    m_writer.TrendRecording = false;
    m_ui.Recording1->setEnabled(false);
    EnableLongTermControls(false);
    m_ui.Recording_Off1->setEnabled(true);
    // The On boxes of all six slots can be used again after the run.
    for (QCheckBox *box : m_ui.SCC)
        box->setEnabled(true);
}

void TTrender::CloseBClick()
{
    finishRecorder();
    // The flag tells closeEvent that finishRecorder has already run, so the recording is not
    // closed and asked about a second time.
    m_closing = true;
    close();
    m_closing = false;
}

void TTrender::reject()
{
    // Escape takes the same path as Close, so an armed recording is still offered for saving.
    CloseBClick();
}

void TTrender::SaveScopeFile1()
{
    m_recording->commands().SaveScopeFile1();
}

void TTrender::closeEvent(QCloseEvent *event)
{
    // The title bar's close takes the same way as "Close", so an armed recording is never left open.
    if (!m_closing)
        finishRecorder();
    // FormClose runs on every path that closes the window, whether Close, Escape or the title bar.
    FormClose();
    event->accept();
}

void TTrender::changeEvent(QEvent *event)
{
    // The minimise helper sees each state change before the base handler does.
    m_minimise.changeEvent(this, event);
    QDialog::changeEvent(event);
}

} // namespace q740
