#pragma once

// The controls of the monitor panel window around its meters, built once and named as the rest
// of the program refers to them: the menu, the pages ("Monitor" with the meter panel and the
// "Signals" page, "Export / E-Mail"), the button bar, the status panels and the timers. It holds
// no behaviour; the window puts its meters into MeterGrid and SignalGrid and wires the controls.

class QAction;
class QDialog;
class QGridLayout;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QTabWidget;
class QTimer;
class QWidget;

namespace q740 {

struct MoniLayout
{
    // Builds every control inside window (which gets its layout).
    void build(QDialog *window);

    // ---- Menu ----
    QMenuBar *MainMenu1 = nullptr;
    QMenu *File1 = nullptr;
    QMenu *Control1 = nullptr;
    QMenu *Network1 = nullptr;
    QMenu *Help1 = nullptr;
    QAction *StartB = nullptr;        // "Monitor On" F6
    QAction *StopB = nullptr;         // "Monitor Off" F7
    QAction *Printpreview1 = nullptr; // "Print preview"
    QAction *print1 = nullptr;        // "Print..." Ctrl+P
    QAction *DemoMode = nullptr;      // "Demo Mode" Alt+D
    QAction *Exit1 = nullptr;         // "E&xit"
    QAction *DigitalOperator1 = nullptr; // "&Keypad" Alt+K
    QAction *ScanNetw = nullptr;      // "&Scan Network"
    QAction *SHOWNW = nullptr;        // "Network &Tree"
    QAction *HELP = nullptr;          // "Help" F1

    // ---- Pages ----
    QTabWidget *MonitorSelection = nullptr;
    QWidget *MonitorPage = nullptr;
    QWidget *ExportPage = nullptr; // "Export / E-Mail"
    QLabel *MeterHint = nullptr;   // "Select monitor signals below then press Monitor On"
    QGridLayout *MeterGrid = nullptr;  // "Meter 1" .. "Meter 4", one column each
    QTabWidget *SignalPages = nullptr;
    QWidget *SignalsPage = nullptr;    // "Signals"
    QGridLayout *SignalGrid = nullptr; // "Meter n:" in row n - 1, column 0

    // ---- Button bar ----
    QPushButton *Start1 = nullptr;
    QPushButton *Stop1 = nullptr;
    QPushButton *OpenFile = nullptr;
    QPushButton *SaveFile = nullptr;
    QPushButton *DemoButton = nullptr;
    QPushButton *HelpButton = nullptr;
    QPushButton *Preview = nullptr;
    QPushButton *Print = nullptr;
    QPushButton *CloseButton = nullptr;

    // ---- Status ----
    QLabel *StatusPanel1 = nullptr;
    QLabel *StatusPanel2 = nullptr;

    // ---- Timers ----
    QTimer *Timer1 = nullptr;    // 500 ms, always running: the status panels
    QTimer *DemoTimer = nullptr; // 100 ms: the demonstration

private:
    void buildMenu(QDialog *window);
    QWidget *buildMonitorPage(QWidget *parent);
    QWidget *buildButtonBar(QWidget *parent);
};

} // namespace q740
