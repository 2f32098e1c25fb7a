#pragma once

// The "Meter Selection" dialog: the kind of one meter (five radio buttons, each beside a sample
// meter that checks it when clicked), the colour of its LED display, the colour of its strip
// chart's trace and the chart's time span. It edits the meter settings in memory; the monitor
// panel stores and applies them after it closes.

#include "monitor/panel/MonitorMeters.h"

#include <QDialog>

#include <array>
#include <memory>

class ColourSwatch;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class StripChart;

namespace q740 {

class AngularGauge;
class LedBar;
class LinearGauge;
class SevenSegmentDisplay;
class SlidingScale;

class TSetMoni : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char *kCaption = "Meter Selection";
    static constexpr const char *kScalingNote =
        "Note: All meters use automatic scaling during operation unless manual scaling is active.";
    static constexpr const char *kSelectNote = "Select meter then press accept.";

    // settings: the meters' settings it edits (the meter selection unit's).
    explicit TSetMoni(MeterSettings &settings, QWidget *parent = nullptr);
    ~TSetMoni() override;

    void ShowModal() { exec(); }

    void FormShow();
    void COLORBOXChange();
    void SIGCOLORBOXChange();
    // "&Accept" and "&Cancel".
    void SpeedButton1Click();
    void BitBtn1Click();

    // The kind of the edited meter when the dialog was shown.
    int MeterKindAtShow = 0;

    // ---- Controls ----
    // Indexed by meter kind: L1S, LS1S, DIG, Trend, LN1S.
    std::array<QRadioButton *, kMeterKindCount> KindButtons{};
    // The sample meter beside each kind's button.
    std::array<QWidget *, kMeterKindCount> Samples{};
    AngularGauge *L1 = nullptr;
    SlidingScale *LS1 = nullptr;
    SevenSegmentDisplay *DIG1 = nullptr;
    LedBar *DIG1B = nullptr;
    StripChart *CHART01 = nullptr;
    LinearGauge *LN1 = nullptr;
    QComboBox *COLORBOX = nullptr;
    QComboBox *TIMEBASE = nullptr;
    QComboBox *SIGCOLORBOX = nullptr;
    ColourSwatch *Sig1Color = nullptr;
    QPushButton *SpeedButton1 = nullptr; // "&Accept"
    QPushButton *BitBtn1 = nullptr;      // "&Cancel"

    // A click on a sample checks its kind.
    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void build();
    void colourTrace();
    // The kind whose button is checked; -1 with none.
    int checkedKind() const;

    MeterSettings &m_settings;
    std::unique_ptr<MeterInstruments> m_sample;
};

} // namespace q740
