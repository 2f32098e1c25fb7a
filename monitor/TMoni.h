#pragma once

// The monitor panel ("Monitor Panel"): four meters, each showing one drive signal in the kind of
// meter chosen for it, with the commands that start and stop the polling loop. The loop itself is
// MonitorPanelLoop; this window gives it the meters' choices and draws what it prepares.

#include "foundation/uReg.h"
#include "monitor/IMonitorPanelView.h"
#include "monitor/MonitorMeters.h"
#include "monitor/MonitorPanelLoop.h"

#include <QWidget>

#include <array>
#include <memory>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;
class StripChart;

namespace q740 {

class AngularGauge;
class DriveSession;
class IPrompt;
class LedBar;
class LinearGauge;
class MonitorPanelSetupHost;
class MonitorSetupCommands;
class OperatorPanelController;
class SevenSegmentDisplay;
class SlidingScale;
class ValueDisplay;

class TMoni : public QWidget, public IMonitorPanelView
{
    Q_OBJECT

public:
    static constexpr const char *kCaption = "Monitor Panel";
    static constexpr const char *kNotUsed = "NOT USED";
    static constexpr const char *kNoNetwork = "No Network";

    // store: where the meter settings are kept (null: the program's settings). keypad: the keypad
    // that takes turns with the loop (null: none). prompt: the messages (null: the prompt service).
    explicit TMoni(DriveSession &session, ISettingsStore *store = nullptr, OperatorPanelController *keypad = nullptr,
                   IPrompt *prompt = nullptr, QWidget *parent = nullptr);
    ~TMoni() override;

    MonitorPanelLoop &loop() { return *m_loop; }
    MeterSettings &settings() { return m_settings; }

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
    QAction *keypadAction() const { return m_keypadAction; }

    // ---- Setup files --------------------------------------------------------------------------
    // "Open Configuration File" (OpenFile) and "Save Signal Selection" (SaveFile).
    MonitorSetupCommands &setupFiles() { return *m_setupFiles; }

    // ---- IMonitorPanelView ---------------------------------------------------------------------
    int GetNum(int Meter) const override;
    bool SignalIsSelected(int Meter) const;
    QString NodeText(int Meter) const override;
    void SetSignalBoxesEnabled(bool Enabled) override;
    void SetKeypadMenuEnabled(bool Enabled) override;
    void ShowMonitorPage() override;
    void SetChartTimeAxes() override;
    void ResetAllGauges() override;
    void ShowUnitTexts() override;
    void UpdateMeter(int Meter, PreparedSignal &Prepared) override;
    void CloseWindow() override;

signals:
    // "Type" and "Set Scale" of meter n: the meter selection and signal scaling dialogs.
    void meterTypeRequested(int Meter);
    void scaleRequested(int Meter);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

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
    };

    QWidget *buildMeter(int n);
    void showMeter(int n); // the models to the widgets
    void colourSignalBox(int n);
    void showKind(int n);

    DriveSession &m_session;
    TReg m_registry;
    MeterSettings &m_settings;
    std::array<MeterWidgets, kMeterCount> m_meters;
    QTabWidget *m_pages = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_stop = nullptr;
    QPushButton *m_close = nullptr;
    QAction *m_keypadAction = nullptr;
    std::unique_ptr<MonitorPanelLoop> m_loop;
    std::unique_ptr<MonitorPanelSetupHost> m_setupHost;
    std::unique_ptr<MonitorSetupCommands> m_setupFiles;
};

} // namespace q740
