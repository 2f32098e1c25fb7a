#pragma once

// The controls of the trend recorder window, built once and named as the rest of the program
// refers to them: the menu, the three pages ("Trender", "Setup", "Export / E-Mail"), the chart
// with its six signal slots, the playback bar, the set-up panels and the timers. It holds no
// behaviour beyond switching its groups of controls together and reading the settings they show;
// the window wires the controls.

#include <QList>

#include <array>

class ColourSwatch;
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;
class QTimer;
class QToolButton;
class QWidget;
class StripChart;

namespace q740 {

class Led;
struct TrenderSettings;
class SevenSegmentDisplay;

inline constexpr int kTrendSlotCount = 6;

template <typename T>
using TrendSlotControls = std::array<T *, kTrendSlotCount>;

struct TrenderLayout
{
    // Builds every control inside window (which gets its layout).
    void build(QDialog *window);

    // ---- Groups of controls ----
    void enableLongTermControls(bool enable);
    void enableChartModeButtons(bool enable);
    void enablePlaybackButtons(bool enable);
    void enableNodeBoxes(bool enable);
    // The window's settings as its controls show them (the colours are kept apart, when chosen).
    TrenderSettings settings() const;

    // ---- Menu ----
    QMenuBar *MainMenu1 = nullptr;
    QMenu *File1 = nullptr;
    QMenu *Edit1 = nullptr;
    QMenu *Control1 = nullptr;
    QMenu *Network1 = nullptr;
    QMenu *Help1 = nullptr;
    QAction *StartB = nullptr;
    QAction *StopB = nullptr;
    QAction *PrintPreview1 = nullptr;
    QAction *Print2 = nullptr;
    QAction *MenuItem2 = nullptr; // "Demo Mode"
    QAction *Comments1 = nullptr;
    QAction *Exit1 = nullptr;
    QAction *SinalColors1 = nullptr;
    QAction *CopytoClipboard1 = nullptr;
    QAction *Export1 = nullptr;
    QAction *DigitalOperator1 = nullptr;
    QAction *ScanNetwork1 = nullptr;
    QAction *NetworkTree1 = nullptr;
    QAction *Help2 = nullptr;

    // ---- Pages ----
    QTabWidget *MainPageControl = nullptr;
    QWidget *TrenderPage = nullptr;
    QWidget *SetupPage = nullptr;
    QWidget *cxTabSheet6 = nullptr; // "Export / E-Mail"
    QTabWidget *PageControlSignal = nullptr;
    QWidget *SignalsPage = nullptr;
    QWidget *ctsMeasMode = nullptr;

    // ---- Command buttons ----
    QPushButton *START1 = nullptr;
    QPushButton *STOP1 = nullptr;
    QPushButton *CLEAR1 = nullptr;
    QPushButton *Recording1 = nullptr;
    QPushButton *Recording_Off1 = nullptr;
    Led *RECORDLED = nullptr;
    QPushButton *SaveRecord1 = nullptr;
    QPushButton *PlayBack1 = nullptr;
    QPushButton *Print1 = nullptr;
    QPushButton *Preview = nullptr;
    QPushButton *DemoMode = nullptr;
    QPushButton *HelpButton = nullptr;
    QPushButton *Close = nullptr;
    // Chart modes.
    QPushButton *bibMeasMode = nullptr;
    QPushButton *CursorModeOn1 = nullptr;
    QPushButton *NormalModeOn1 = nullptr;
    QPushButton *ScrollModeOn1 = nullptr;
    QPushButton *ZoomModeOn1 = nullptr;

    // ---- Chart and signal slots ----
    StripChart *OSC1 = nullptr;
    TrendSlotControls<ColourSwatch> SIGCOLOR{};
    TrendSlotControls<QComboBox> Signal{};
    TrendSlotControls<QComboBox> Node{};
    TrendSlotControls<QCheckBox> SCC{};     // S1CC..S6CC
    TrendSlotControls<QLabel> SC{};         // S1C..S6C
    TrendSlotControls<QLabel> SIGSCALE{};   // SIG1SCALE..SIG6SCALE
    TrendSlotControls<QComboBox> W{};       // W1..W6
    QComboBox *TimeSelect = nullptr;
    ColourSwatch *CSRCLR = nullptr;
    QPushButton *BitBtn1 = nullptr; // the signal colours
    QLabel *Label4 = nullptr;

    // ---- Measure page ----
    QToolButton *spbMeasMode_Curs1 = nullptr;
    QToolButton *spbMeasMode_Curs2 = nullptr;
    QLineEdit *edtMeasMode_Curs1 = nullptr;
    QLineEdit *edtMeasMode_Curs2 = nullptr;
    QLineEdit *edtMeasMode_TimePeriod = nullptr;
    QList<QRadioButton *> rgpMeasMode_Options;
    TrendSlotControls<ColourSwatch> shpMeasMode_Sgnl{};
    TrendSlotControls<QLabel> lblMeasMode_Sgnl{};
    TrendSlotControls<QLineEdit> edtMeasMode_Sgnl{};
    QPushButton *bibMeasMode_Calc = nullptr;
    QPushButton *bibMeasMode_Cncl = nullptr;

    // ---- Playback bar ----
    QGroupBox *Panel2 = nullptr;
    QToolButton *FastReverse1 = nullptr;
    QToolButton *Reverse1 = nullptr;
    QToolButton *AutomaticPlayback1 = nullptr;
    QToolButton *Forward1 = nullptr;
    QToolButton *FastForward1 = nullptr;
    QToolButton *HOMEStartPoint1 = nullptr;
    QScrollBar *PLAYBACKBAR = nullptr;
    QScrollBar *Speedbar = nullptr;
    SevenSegmentDisplay *POSREADOUT = nullptr;

    // ---- Status ----
    QLabel *Timelabel = nullptr;
    QLabel *Timedisplay = nullptr;
    QLabel *Datedisplay = nullptr;
    QLabel *StatusPanel1 = nullptr;
    QLabel *StatusPanel2 = nullptr;

    // ---- Setup page ----
    QCheckBox *Showlegend1 = nullptr;
    QCheckBox *AMPM = nullptr;
    QComboBox *GridSelect = nullptr;
    QComboBox *YAXISRANGING = nullptr;
    QPushButton *BitBtn3 = nullptr; // the signal colours
    QCheckBox *RealVal = nullptr;
    QComboBox *TimeBase = nullptr;
    QScrollBar *PKNOB = nullptr;
    QLabel *Timebase_label = nullptr;
    QLabel *MinTime_Label = nullptr;
    QCheckBox *AutoScaleCheckBox = nullptr;
    QCheckBox *MaxScaleAdjust = nullptr;
    QCheckBox *MinScaleAdjust = nullptr;
    QPushButton *BitBtn2 = nullptr;
    // The custom scaling panel: kept and stored, never shown.
    QGroupBox *Scaling = nullptr;
    TrendSlotControls<QCheckBox> CB{};
    TrendSlotControls<QLineEdit> MINL{};
    TrendSlotControls<QLineEdit> MAXL{};
    TrendSlotControls<QLineEdit> SIGUNIT{};
    // Long-term recording.
    QGroupBox *pnlLongTerm = nullptr;
    QCheckBox *chkLongTerm = nullptr;
    QLabel *lblLongTermFile_Valu = nullptr;
    QPushButton *btnLongTermFile = nullptr;
    QComboBox *cboLongTermFreq = nullptr;
    QRadioButton *optLongTermStatStop_Disa = nullptr;
    QRadioButton *optLongTermStatStop_Stat = nullptr;
    QRadioButton *optLongTermStatStop_StatStop = nullptr;
    QDateTimeEdit *cdeLongTermStat = nullptr;
    QDateTimeEdit *cdeLongTermStop = nullptr;
    QLabel *lblLongTermNote = nullptr;
    // Trigger.
    QGroupBox *Trigger1 = nullptr;
    QComboBox *Triggerchannel = nullptr;
    QComboBox *Edge = nullptr;
    QLineEdit *TRIGGERLEV = nullptr;
    QCheckBox *Singleshot = nullptr;
    Led *TRGLED = nullptr;
    // Sample rate.
    QComboBox *SampleBox = nullptr;
    QPushButton *CustRate = nullptr;

    // ---- Export page (the report commands' buttons, set when they are made) ----
    QPushButton *PDF = nullptr;
    QPushButton *XLS = nullptr;
    QPushButton *RTF = nullptr;
    QPushButton *HTML = nullptr;
    QPushButton *JPG = nullptr;
    QPushButton *BMP = nullptr;
    QPushButton *GIF = nullptr;
    QPushButton *TIFF = nullptr;
    QPushButton *CSV = nullptr;
    QPushButton *CreateMail = nullptr;

    // ---- Timers ----
    QTimer *Timer1 = nullptr;      // 250 ms: clock, hints, automatic playback, blinking
    QTimer *Timer2 = nullptr;      // 500 ms: status panels
    QTimer *Elapsedtime = nullptr; // 1 s: elapsed time of a run
    QTimer *DemoTimer = nullptr;   // 100 ms: the demonstration

private:
    QWidget *buildTrenderPage(QWidget *parent);
    QWidget *buildSignalsPage(QWidget *parent);
    QWidget *buildMeasurePage(QWidget *parent);
    QWidget *buildPlaybackBar(QWidget *parent);
    QWidget *buildSetupPage(QWidget *parent);
    // The setup page's groups.
    QGroupBox *buildDisplayBox(QWidget *page);
    QGroupBox *buildTimeBaseBox(QWidget *page);
    QGroupBox *buildAutoScaleBox(QWidget *page);
    QGroupBox *buildSpecialScalingBox(QWidget *page);
    QGroupBox *buildTriggerBox(QWidget *page);
    QGroupBox *buildSampleRateBox(QWidget *page);
    QGroupBox *buildLongTermBox(QWidget *page);
    QWidget *buildExportPage(QWidget *parent);
    void buildMenu(QDialog *window);
    void buildTimers(QDialog *window);
};

} // namespace q740
