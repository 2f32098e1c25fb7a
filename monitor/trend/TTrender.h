#pragma once

// The trend recorder window: six monitor signals on one strip chart, recorded to a trend file and
// played back. This class builds the layout and holds the window's own operations (creation,
// closing, the channel and control-group helpers, colour choice and custom limits); the chart
// rules are in TrendChartController (handed the chart settings whenever a control of them changes,
// its slot labels drawn when it sends them), the file in TrendFileWriter and TrendFileReader (handed
// the signal choice, their sample count, stop and file settings drawn when they send them).

#include "session/LineClicks.h"
#include "monitor/DayTime.h"
#include "monitor/ModalMinimise.h"
#include "monitor/MonitorHooks.h"
#include "monitor/trend/TrendChartController.h"
#include "monitor/trendfile/TrendCsvRing.h"
#include "monitor/trendfile/TrendFileReader.h"
#include "monitor/trendfile/TrendFileWriter.h"
#include "monitor/trend/TrenderLayout.h"

#include "foundation/uReg.h"

#include <QColor>
#include <QDialog>

#include <bitset>
#include <functional>
#include <memory>

struct OscilUnitState;

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace q740 {

class DriveSession;
class IPrintDialog;
class IPrompt;
class ISettingsStore;
class IWaiter;
class OperatorPanelController;
class RefreshLimiter;
class TrendRecordingCommands;
class TrendRecordingControls;
class TrenderAcquisition;
class TrenderDisplay;
class TrenderPlayback;
class TrenderReport;
struct TrenderSettings;

namespace TrenderText {
inline constexpr const char *SettingsPath = "SOFTWARE\\ZEMO\\Q740\\OSC\\SETTINGS";
inline constexpr const char *ColorsSection = "COLORS";
inline constexpr const char *ColorValuePrefix = "COLORSIG";
inline constexpr const char *Caption = "Trend Recorder ZEMO Q740 Link Software";
inline constexpr const char *SaveQuestion = "Save recorder data?";
inline constexpr const char *NoDataRecorded = "No data recorded!";
inline constexpr const char *PlaybackSpeed = "Playback Speed";
inline constexpr const char *Activated = "Trend Recorder: ACTIVATED";
inline constexpr const char *ScanQuestion = "Network has not been scanned!, would you like to scan it now?";
inline constexpr const char *RecordingTempFile = "Q740OSC.TMP";
inline constexpr const char *Online = "ONLINE";
inline constexpr const char *Offline = "OFFLINE";
inline constexpr const char *StatusDemo = " STATUS: DEMO RUNNING";
inline constexpr const char *StatusActive = " STATUS: ACTIVE";
inline constexpr const char *StatusOffOnline = " STATUS: OFF (Click start button to activate trend-recorder real-time)";
inline constexpr const char *StatusOff = " STATUS: OFF";
} // namespace TrenderText

class TTrender : public QDialog
{
    Q_OBJECT

public:
    // The colour the user picks from the dialog opened at initial; invalid when cancelled.
    using ColourChooser = std::function<QColor(const QColor &initial)>;

    // waiter: the report's wait for the mail program. settings: where the window's settings go.
    // printDialog: the report's printer choice. oscil: the trend recorder's unit state, kept by
    // whoever makes the window.
    TTrender(DriveSession &session, IPrompt &prompt, IWaiter &waiter, ISettingsStore &settings,
             IPrintDialog &printDialog, OscilUnitState &oscil, QWidget *parent = nullptr);
    ~TTrender() override;

    TrenderLayout &controls() { return m_ui; }
    TrendChartController &chartRules() { return m_chart; }
    OscilUnitState &oscilUnit() { return m_oscil; }
    TrendFileWriter &recorder() { return m_writer; }
    TrendFileReader &player() { return m_reader; }
    // "Rec. On", "Rec. Off", saving and the long-term panel.
    TrendRecordingCommands &recording();
    // The samples of the last recording or loaded file, for the CSV export.
    TrendCsvRing &csvRing() { return m_csv; }
    // Loading files for playback and moving through them.
    TrenderPlayback &playback() { return *m_playback; }
    // The display options, chart modes, cursor read-out and measure mode.
    TrenderDisplay &display() { return *m_display; }
    // The report, its exports, CSV and e-mail, the network scan and the demonstration.
    TrenderReport &reportCommands() { return *m_report; }
    // Running the recorder: start, stop, clear, trigger, sample rate, elapsed time.
    TrenderAcquisition &acquisition() { return *m_acquisition; }
    // The acquisition loop is a client of the line scheduler.
    bool trendLoopRunning() const;
    // A run of the acquisition loop or the demonstration: the window treats both as the recorder
    // running (its settings kept at a showing, the chart's mouse modes off, no CSV export, the
    // elapsed time counting).
    bool recorderRunning() const;

    // The window's clicks that ask, open a dialog or send: at once on an idle line, else right
    // after the step on the line.
    LineClicks &clicks() { return m_clicks; }

    // The colour dialog (QColorDialog unless replaced).
    void setColourChooser(ColourChooser chooser);
    // Refreshes the cursor read-outs after a channel's visibility changed in cursor mode.
    void setCursorReadout(std::function<void()> readout);

    // What the window calls on windows the application owns (help, the network scan and tree).
    void setHooks(MonitorHooks hooks) { m_hooks = std::move(hooks); }
    const MonitorHooks &hooks() const { return m_hooks; }
    // Asks for a colour with the window's colour dialog; invalid when cancelled.
    QColor chooseColour(const QColor &initial) const { return m_chooseColour ? m_chooseColour(initial) : QColor(); }
    // The keypad the window hides when it closes (none: nothing to hide).
    void setKeypad(OperatorPanelController *keypad);
    OperatorPanelController *keypad() const { return m_keypad; }
    // The folder of the recording left from an earlier run ("Q740OSC.TMP"); the program's data
    // folder unless a test replaces it.
    void setRecordingFolder(const QString &folder);
    QString recordingFolder() const { return m_recordingFolder; }
    // Loads a trend file for playback (m_strFileToLoad); the window's playback unless a test replaces it.
    void setFileOpener(std::function<void(const QString &)> opener) { m_openTrendFile = std::move(opener); }

    // ---- Life of the window ----
    void FormCreate();
    // Showing: the saved settings (unless the loop still runs), the node lists, the time span.
    void FormShow();
    // Activation, once per showing: the signal lists, the controls of playback-only use, the
    // recording disarmed, a file to load.
    void FormActivate();
    // Closing: everything stopped, the keypad hidden, the settings written.
    void FormClose();
    void Disable_control();
    void Enable_control();
    void BitBtn2Click();
    void Export1Click();

    // ---- Display options ----
    // The X axis span from the time base and the knob.
    void TIMEBASEChange();
    void GridSelectChange();

    // ---- Playback and status ----
    // Ends automatic playback; with a loaded file otherwise rewinds to its start.
    void HOME();
    void Timer2Timer();

    // A file to load at the next activation.
    QString m_strFileToLoad;
    TDateTime ElapsedStart = 0.0;
    // Rewinds, stops the loop, offers to save an armed recording, leaves the buttons ready for the
    // next show and closes.
    void CloseBClick();
    void SaveScopeFile1();

    // ---- Chart (the slots' own functions are in TTrenderSlots.cpp) ----
    void Osc1_BeginUpdate() { m_chart.Osc1_BeginUpdate(); }
    void Osc1_EndUpdate() { m_chart.Osc1_EndUpdate(); }
    void Osc1_ClearData() { m_chart.Osc1_ClearData(); }
    double Osc1_MinorRange(int bank) const { return m_chart.Osc1_MinorRange(bank); }
    void UpdateChannelBase() { m_chart.UpdateChannelBase(); }
    TrendSlotChannels GetSlotChannels(int slot) const { return m_chart.GetSlotChannels(slot); }
    // With neither box nor label nothing is set up (the range is 0..0).
    TrendSlotSetup SetupSlotChannels(int slot, QCheckBox *box, bool setCheck, QLabel *label);
    void ApplyChannelVisible(int slot, QCheckBox *box);
    void ApplyChannelLineWidth(int slot, QComboBox *combo);
    void SigColorxMouseDown(int slot, ColourSwatch *shape);
    // Both channels of the slot and its swatch in the colour.
    void applySlotColour(int slot, const QColor &colour);
    void UpdateYAxisRange(bool reset) { m_chart.UpdateYAxisRange(reset); }
    Currency GetChannelValue(int slot, int index) const { return m_chart.GetChannelValue(slot, index); }
    void Plot_Array(int Mode, Currency YMin, Currency YMax, Currency Vl, int SigSel, int M1)
    {
        m_chart.Plot_Array(Mode, YMin, YMax, Vl, SigSel, M1);
    }

    // ---- Groups of controls ----
    void EnableLongTermControls(bool enable) { m_ui.enableLongTermControls(enable); }
    void EnableChartModeButtons(bool enable) { m_ui.enableChartModeButtons(enable); }
    void EnablePlaybackButtons(bool enable) { m_ui.enablePlaybackButtons(enable); }
    // While the loop runs, the slot labels are drawn at most once per interval (0: at once), as
    // the chart is: a round gives them new values far more often than anyone can read them.
    void setLabelRepaintInterval(int intervalMs);
    void DisableNodeBoxes() { m_ui.enableNodeBoxes(false); }
    void EnableNodeBoxes() { m_ui.enableNodeBoxes(true); }

    // ---- Slots and scaling ----
    bool SlotHasSignal(int slot) const { return m_chart.SlotHasSignal(slot); }
    int GetSlotRow(int slot) const { return m_chart.GetSlotRow(slot); }
    QString GetSlotUnitText(int slot) const { return m_chart.GetSlotUnitText(slot); }
    bool MaxScaleAdjustEnabled() const { return m_chart.MaxScaleAdjustEnabled(); }
    bool MinScaleAdjustEnabled() const { return m_chart.MinScaleAdjustEnabled(); }
    // Takes the field's limit, or puts the old one back in it.
    void ApplyScaleLimit(int slot, QLineEdit *edit, bool isMinimum);

    // Hands the chart rules the chart settings and the writer the signal choice from the controls
    // (each change of one does it; a refill of the signal boxes calls it once more, since its items
    // change under a kept index).
    void sendChartSettings();

    bool demoSelectionActive() const { return m_demoSelectionActive; }
    void setDemoSelectionActive(bool active) { m_demoSelectionActive = active; }

    // Escape closes like "Close".
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    static bool validSlot(int slot) { return slot >= 1 && slot <= kTrendSlotCount; }
    void wireControls();
    // The labels the chart rules send back.
    void wireChartSettings();
    void drawSlotLabels(int slot);
    void drawChangedLabels();
    // What the file routines send back: the sample count, a recording a write error ended, the
    // units and special scaling of a file taken for playback, and a message about to be shown.
    void wireFileRoutines();
    void drawFileSlotSettings(const TrendFileSlotSettings &settings);
    void recordingStoppedByError();
    // Everything CloseBClick does before the window closes.
    void finishRecorder();
    void applySettings(const TrenderSettings &settings);
    void fillNodeBoxes();
    void setNodeBoxes(const QStringList &items, const std::array<int, kTrendSlotCount> &selected);
    void fillSignalLists();

    DriveSession &m_session;
    // The commands that open a dialog or a message box wait for the end of a step on the line.
    LineClicks m_clicks;
    MonitorHooks m_hooks;
    OperatorPanelController *m_keypad = nullptr;
    QString m_recordingFolder;
    std::function<void(const QString &)> m_openTrendFile;
    IPrompt &m_prompt;
    OscilUnitState &m_oscil;
    TrenderLayout m_ui;
    TrendFileWriter m_writer;
    TrendFileReader m_reader;
    TrendChartController m_chart;
    std::bitset<kTrendSlotCount> m_changedLabels;
    std::unique_ptr<RefreshLimiter> m_labelRepaints;
    TReg m_REGIST;
    ColourChooser m_chooseColour;
    std::unique_ptr<TrendRecordingControls> m_recording;
    std::function<void()> m_cursorReadout;
    TrenderDisplay *m_display = nullptr; // child object
    TrenderAcquisition *m_acquisition = nullptr; // child object
    bool m_demoSelectionActive = false;
    bool m_settingsLoaded = false;
    bool m_closing = false;
    ModalMinimise m_minimise;
    TrendCsvRing m_csv;
    std::unique_ptr<TrenderPlayback> m_playback;
    // Last: it works on the members above and goes first.
    std::unique_ptr<TrenderReport> m_report;
};

} // namespace q740
