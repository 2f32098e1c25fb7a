#pragma once

// The monitor panel ("Monitor Panel"): four meters, each showing one drive signal in the kind of
// meter chosen for it, with the commands that start and stop the polling loop. The loop itself is
// MonitorPanelLoop; this window gives it the meters' choices and draws what it prepares.

#include "foundation/uReg.h"
#include "monitor/panel/IMonitorPanelView.h"
#include "monitor/ModalMinimise.h"
#include "monitor/panel/MoniLayout.h"
#include "monitor/panel/MonitorDemo.h"
#include "monitor/MonitorHooks.h"
#include "monitor/panel/MonitorMeters.h"
#include "monitor/panel/MonitorPanelLoop.h"
#include "monitor/panel/MonitorReport.h"
#include "monitor/panel/MonitorSetupFile.h"
#include "monitor/panel/MonitorUnits.h"
#include "session/LineClicks.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>


class QAction;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class StripChart;

namespace q740 {

class AngularGauge;
class DriveSession;
class IPrintDialog;
class IPrompt;
class ISettingsStore;
class IWaiter;
class LedBar;
class LinearGauge;
class MonitorSetupCommands;
class OperatorPanelController;
class RefreshLimiter;
class SevenSegmentDisplay;
class SlidingScale;
class ValueDisplay;
class WindowReportCommands;

class TMoni : public QDialog, public IMonitorPanelView, public IMonitorDemoView
{
    Q_OBJECT

public:
    static constexpr const char *kCaption = "Monitor Panel";
    static constexpr const char *kNotUsed = "NOT USED";
    static constexpr const char *kNoNetwork = "No Network";

    // waiter: the report's wait for the mail program. store: where the meter settings are kept.
    // units: the monitoring units' state (the meters, the panel's and the scaling dialog's units),
    // kept by whoever makes the window. keypad: the keypad that takes turns with the loop (null:
    // none).
    TMoni(DriveSession &session, IPrompt &prompt, IWaiter &waiter, ISettingsStore &store, IPrintDialog &printDialog,
          MonitorPanelUnits units, OperatorPanelController *keypad = nullptr, QWidget *parent = nullptr);
    ~TMoni() override;

    MonitorPanelLoop &loop() { return *m_loop; }
    MeterSettings &settings() { return m_settings; }
    MoniLayout &controls() { return m_ui; }
    MonitorDemo &demo() { return m_demo; }

    // What the window calls on windows the application owns (help, the network scan and tree).
    void setHooks(const MonitorHooks &hooks) { m_hooks = hooks; }
    // The meter selection and signal scaling dialogs, made after this window and looked up when
    // they open; each runs modally and edits the meter settings or the custom scaling.
    void setMeterDialogs(std::function<void()> meterSelection, std::function<void()> signalScaling);

    // ---- Life of the window -------------------------------------------------------------------
    // Shows the window modally; returns when it is closed.
    void ShowModal();
    // Each showing: caption, node boxes (with the scan question in multi-drop mode), the stored
    // meter settings and the signal boxes while the loop is not running, the chart axes.
    void FormShow();
    // The status panels (every 500 ms).
    void Timer1Timer();
    // "Demo On/Off" and "Demo Mode", and the demonstration's tick.
    void DemoModeClick() { m_demo.DemoModeClick(); }
    void DemoTimerTimer() { m_demo.DemoTimerTimer(); }
    // "&Scan Network", "Network &Tree", help.
    void ScanNetwClick();
    void SHOWNWClick();
    void HELPClick();

    // ---- Lists --------------------------------------------------------------------------------
    // Fills the four signal boxes: "NOT USED" (tagged with notUsedRow), then each signal of the
    // monitor table with its row as tag.
    void FillSignalLists();
    // The node boxes: "Node " + the address in three digits for each address, or "No Network".
    void FillNodeLists(const QList<int> &addresses);
    // Chooses the item of meter n's signal box whose tag is row; false when there is none.
    bool SelectSignal(int Meter, int Row);
    void SelectNode(int Meter, int Index);

    // ---- Meters -------------------------------------------------------------------------------
    // Applies meter n's settings (the selection dialog first while ShowMeterDialog is set, which
    // the meter selection dialog provides), storing its four registry values at once.
    void MonitorSetup(int Meter);
    void Monitor1Setup() { MonitorSetup(1); }
    void Monitor2Setup() { MonitorSetup(2); }
    void Monitor3Setup() { MonitorSetup(3); }
    void Monitor4Setup() { MonitorSetup(4); }
    void btnResetMaxClick(int Meter);
    void MonSigChange(int Meter);
    void ScaleClick(int Meter);
    // Reads the meter settings from the registry and shows each meter's kind and colours; the
    // window's show does it while the loop is not running.
    void ReadMeterSettings();
    void setCustomScale(int Meter, const CustomScale &scale);
    const MeterInstruments &meter(int Meter) const { return *m_meters[std::size_t(Meter - 1)].models; }
    // The widget showing meter n's kind (k 0..4), for tests and the window's own use.
    QWidget *kindWidget(int Meter, int Kind) const;
    QPushButton *resetMaxButton(int Meter) const;
    QComboBox *signalBox(int Meter) const;
    QComboBox *nodeBox(int Meter) const;
    QLabel *unitLabel(int Meter) const;
    QAction *keypadAction() const { return m_ui.DigitalOperator1; }

    // ---- Setup files --------------------------------------------------------------------------
    // "Open Configuration File" (OpenFile) and "Save Signal Selection" (SaveFile).
    MonitorSetupCommands &setupFiles() { return *m_setupFiles; }
    // The signals, node choices and meter kinds shown now, as "Save" writes them.
    MonitorSetupSelection shownSetup() const;

    // ---- IMonitorPanelView ---------------------------------------------------------------------
    int GetNum(int Meter) const override;
    bool SignalIsSelected(int Meter) const override;
    QString NodeText(int Meter) const override;
    void SetSignalBoxesEnabled(bool Enabled) override;
    void SetKeypadMenuEnabled(bool Enabled) override;
    void ShowMonitorPage() override;
    void SetChartTimeAxes() override;
    void ResetAllGauges() override;
    void ShowUnitTexts() override;
    void UpdateMeter(int Meter, PreparedSignal &Prepared) override;
    void ShowLinkLost() override;
    void CloseWindow() override;
    bool DemoRunning() const override;
    void StopDemo() override;

    // ---- The monitor report ----------------------------------------------------------------------
    // Preview, print, exports and e-mail of the monitor report, and the "Export / E-Mail" page.
    WindowReportCommands &reportCommands() { return *m_report; }
    // What the report reads of the panel now: the signal and node boxes, the value displays.
    MonitorReportState reportState() const;

    // ---- IMonitorDemoView ----------------------------------------------------------------------
    void SelectSignalItem(int Meter, int Index) override;
    void ClearUnitTexts() override;
    void SetUnitText(int Meter, const QString &Text) override;
    void StartDemoTimer() override;
    void StopDemoTimer() override;
    bool DemoTimerActive() const override;
    bool LoopRunning() const override;
    void StopMonitoring() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;
    void changeEvent(QEvent *event) override;

private:
    struct MeterWidgets
    {
        QComboBox *MonSig = nullptr;
        QComboBox *Node = nullptr;
        QLabel *UnitLabel = nullptr;
        ValueDisplay *V = nullptr;
        QPushButton *SetScale = nullptr;
        QPushButton *MeterType = nullptr;
        AngularGauge *L = nullptr;
        QPushButton *ResetMax = nullptr;
        SlidingScale *LS = nullptr;
        QFrame *DIGP = nullptr;
        SevenSegmentDisplay *DIG = nullptr;
        LedBar *DIGB = nullptr;
        StripChart *CHART = nullptr;
        LinearGauge *LN = nullptr;
        std::unique_ptr<MeterInstruments> models;
        CustomScale custom;
        RefreshLimiter *refresh = nullptr; // the widgets take the models' values at screen rates
    };

    QWidget *buildMeter(int n);
    void wireControls();
    // The caption and the status bar as the link is now (while shown).
    void showLinkState();
    // The node boxes from the last network scan, each on the monitor's choice of item.
    void fillNodeBoxes();
    void setNoNetwork();
    // The signal boxes refilled for the selected software version; false when none is offered.
    bool refillSignalBoxes();
    IPrompt &prompt() const { return m_prompt; }
    void showMeter(int n); // the models to the widgets
    void colourSignalBox(int n);
    void showKind(int n);
    // The report's page, its "Preview" and "Print" buttons and its menu items.
    void attachReport(IWaiter &waiter, IPrintDialog &printDialog, ISettingsStore &store);
    void fixSize();

    DriveSession &m_session;
    IPrompt &m_prompt;
    MonitorPanelUnits m_units;
    // The buttons that open a dialog or a message box wait for the end of a pass on the line.
    LineClicks m_clicks;
    TReg m_registry;
    MeterSettings &m_settings;
    MoniLayout m_ui;
    std::array<MeterWidgets, kMeterCount> m_meters;
    MonitorHooks m_hooks;
    std::function<void()> m_meterSelection;
    std::function<void()> m_signalScaling;
    MonitorDemo m_demo{*this};
    std::unique_ptr<MonitorPanelLoop> m_loop;
    std::unique_ptr<WindowReportCommands> m_report;
    ModalMinimise m_minimise;
    std::unique_ptr<MonitorSetupCommands> m_setupFiles;
};

} // namespace q740
