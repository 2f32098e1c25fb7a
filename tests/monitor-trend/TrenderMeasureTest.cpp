// The trend recorder's display and measure handlers on a shown window whose chart is filled
// through Plot_Array: the bank switch, the cursor read-out, what a press on the chart does in each
// mode, the mode buttons, the options before and after the first show, the signal choice, measure
// mode from "Measure" to "Cancel", the small commands, and the "Signal Colors" dialog.

#include "TrendFixture.h"
#include "foundation/KroUiHelper.h"
#include "foundation/instruments/ColorConversion.h"
#include "model/VarDriveNumbers.h"
#include "monitor/ColourSwatch.h"
#include "monitor/DayTime.h"
#include "monitor/units/MonitoringUnits.h"
#include "monitor/stripchart/StripChart.h"
#include "monitor/trend/TSigColor.h"
#include "monitor/trend/TTrender.h"
#include "monitor/trend/TrenderDisplay.h"
#include "session/DriveSession.h"
#include "support/IdleLoop.h"
#include "support/LineClickSweep.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include <optional>

namespace q740::test {
namespace {

// Exercises the trend recorder's display and measure-mode handlers on a shown window whose chart
// showAndPlot fills through Plot_Array, with fixed sample values so that read-outs, periods and
// results have known values. The chart holds the six slots in two banks of channels, percent from
// channel 6 and actual values from channel 0, and a slot's visibility follows it across a bank
// switch. Chart presses, the mode buttons and the demonstration timer decide the chart mode.
// Measure mode saves the chart's mode, cursor and hints on entry and gives them back on Cancel or
// on close. The Signal Colors dialog runs inside exec, driven by a zero-delay timer, and stub
// choosers supply every colour.
constexpr TDateTime kStart = 46095.5;
// One second as a fraction of a day, the unit of chart times.
constexpr double kSecond = 1.0 / 86400.0;
// The last of the ten samples lies 0.9 s after the first, inside the 2 s axis.
constexpr int kSamples = 10; // 0.1 s apart

// Slot n's signal row: frequency, "NOT USED", current, bus voltage, current, "NOT USED".
constexpr std::array<int, kTrendSlotCount> kSlotRows{TrendRow::Frequency, TrendRow::NotUsed, TrendRow::Current,
                                                     TrendRow::Voltage,   TrendRow::Current, TrendRow::NotUsed};

class TrenderMeasureTest : public TrendTest
{
protected:
    TrenderMeasureTest()
    {
        // The units are reset here and again in the destructor, so each test starts and ends with
        // them in their initial state.
        InitializeMonitoringUnits(m_units);
        m_window.setRecordingFolder(m_dir.path());
        // The colour chooser stub records the colour it is offered and returns m_pickedColour, so
        // no real dialog opens.
        m_window.setColourChooser([this](const QColor &initial) {
            m_offeredColour = initial;
            return m_pickedColour;
        });
        // The help and report-info hooks only record their calls, for the command test.
        MonitorHooks hooks;
        hooks.GetHelp = [this](const QString &topic) { m_helpTopics << topic; };
        hooks.ShowReportInfo = [this] { ++m_reportInfoShown; };
        m_window.setHooks(hooks);
    }
    ~TrenderMeasureTest() override { InitializeMonitoringUnits(m_units); }

    TrenderLayout &ui() { return m_window.controls(); }
    TrenderDisplay &display() { return m_window.display(); }
    StripChartModel &chart() { return ui().OSC1->model(); }

    // Shows the window, chooses the six signals and plots kSamples rounds: slot 1 from 10 Hz up in
    // steps of 10, slot 3 from 1 A up in steps of 0.5, slot 4 from 300 V, slot 5 -10 A each.
    void showAndPlot()
    {
        m_window.show();
        for (int slot = 1; slot <= kTrendSlotCount; ++slot) {
            SelectComboTag(ui().Signal[size_t(slot - 1)], kSlotRows[size_t(slot - 1)]);
            ASSERT_EQ(SelectedComboTag(ui().Signal[size_t(slot - 1)], -1), kSlotRows[size_t(slot - 1)]) << slot;
        }
        m_window.UpdateChannelBase();
        // The setups carry each slot's minimum and maximum, which Plot_Array takes together with
        // the value.
        std::array<TrendSlotSetup, kTrendSlotCount> setups{};
        for (int slot = 1; slot <= kTrendSlotCount; ++slot)
            setups[size_t(slot - 1)] =
                m_window.SetupSlotChannels(slot, ui().SCC[size_t(slot - 1)], true, ui().SC[size_t(slot - 1)]);
        m_window.UpdateYAxisRange(true);
        // With following off and the X range fixed at 2 s from kStart, the chart's centre lies at
        // 1 s, nearer the last sample than any other.
        chart().setFollowNewest(false);
        chart().setXRange(kStart, kStart + 2.0 * kSecond);
        for (int i = 0; i < kSamples; ++i) {
            chart().addSample(kStart + i * 0.1 * kSecond);
            // Round i gives slot 1 10·(i+1) Hz, slot 3 1 A plus i·0.5 A (5000 raw units each),
            // slot 4 300+i V and slot 5 -10 A; round 3, for example, gives 40 Hz, 2.5 A and 303 V.
            const Currency values[kTrendSlotCount] = {Currency::fromWhole(10 * (i + 1)), 0_cy,
                                                      1_cy + Currency::fromRaw(5000 * i),
                                                      Currency::fromWhole(300 + i), -10_cy, 0_cy};
            for (int slot = 1; slot <= kTrendSlotCount; ++slot) {
                const TrendSlotSetup &setup = setups[size_t(slot - 1)];
                m_window.Plot_Array(1, setup.minimum, setup.maximum, values[slot - 1], slot, 0);
            }
        }
    }

    QPoint chartCentre() { return ui().OSC1->plotArea().center().toPoint(); }
    // Formats a sample's time with the chart's own axis format, the same text the cursor fields
    // show.
    QString timeText(int index) { return FormatDayTime(chart().xAxis().format, *chart().timeAt(index)); }
    static QColor base(const QLineEdit *edit) { return edit->palette().color(QPalette::Base); }
    static QColor text(const QLineEdit *edit) { return edit->palette().color(QPalette::Text); }
    // Reads a stored text under the recorder's settings key; an absent entry gives no value, which
    // the colour tests use to see that nothing was written.
    std::optional<QString> setting(const QString &section, const QString &name) const
    {
        return m_settings.readText(
            ISettingsStore::normalizeKey(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\OSC\\SETTINGS\\") + section), name);
    }

    MonitoringUnitsState m_units;
    DriveSession m_session{m_waiter, m_prompt};
    TTrender m_window{m_session, m_prompt, m_waiter, m_settings, m_printDialog, m_units.Oscil};
    QColor m_pickedColour;
    QColor m_offeredColour;
    QStringList m_helpTopics;
    int m_reportInfoShown = 0;
};

// ---- Bank and read-out -------------------------------------------------------------------------

TEST_F(TrenderMeasureTest, BankSwitchKeepsEachSlotsVisibility)
{
    showAndPlot();
    // Slot 3 is hidden in the percent bank, where it is channel 8.
    ui().SCC[2]->click();
    EXPECT_FALSE(chart().channel(8).visible);
    ui().RealVal->setChecked(true);
    // In the actual bank slot 3 is channel 2 and stays hidden, while the percent channels 6 to 11
    // are all hidden.
    EXPECT_EQ(m_window.chartRules().channelBase(), kActualBank);
    EXPECT_EQ(chart().yAxis().title, QStringLiteral("Actual Values"));
    EXPECT_FALSE(chart().channel(2).visible) << "slot 3 stays hidden";
    EXPECT_TRUE(chart().channel(0).visible);
    EXPECT_TRUE(chart().channel(3).visible);
    for (int channel = 6; channel < 12; ++channel)
        EXPECT_FALSE(chart().channel(channel).visible) << channel;
    // Back in percent, channel 6 is shown, channel 8 is still hidden and the actual channels are
    // hidden.
    ui().RealVal->setChecked(false);
    EXPECT_EQ(m_window.chartRules().channelBase(), kPercentBank);
    EXPECT_FALSE(chart().channel(8).visible);
    EXPECT_TRUE(chart().channel(6).visible);
    EXPECT_FALSE(chart().channel(0).visible);
}

TEST_F(TrenderMeasureTest, CursorReadoutFollowsTheCursorAndTheBoxes)
{
    showAndPlot();
    chart().setMode(StripChartMode::Cursor);
    ASSERT_EQ(chart().setCursorIndex(3), StripChartOutcome::Ok);
    // At sample 3 the read-out shows 40 Hz, 2.5 A rounded to 3 A, and 303 V; the NOT USED slots
    // show "-".
    const QStringList atThree{QStringLiteral("1: 40 Hz"), QStringLiteral("2: -"),    QStringLiteral("3: 3 A"),
                              QStringLiteral("4: 303 V"), QStringLiteral("5: -10 A"), QStringLiteral("6: -")};
    for (int i = 0; i < kTrendSlotCount; ++i)
        EXPECT_EQ(ui().SC[size_t(i)]->text(), atThree.at(i));
    // Switching a slot off in cursor mode refreshes the read-out at once.
    ui().SCC[2]->click();
    EXPECT_EQ(ui().SC[2]->text(), QStringLiteral("3: -"));
    // At sample 7, slot 1 reads 10·8 = 80 Hz, while switched-off slot 3 stays "-".
    ASSERT_EQ(chart().setCursorIndex(7), StripChartOutcome::Ok);
    EXPECT_EQ(ui().SC[0]->text(), QStringLiteral("1: 80 Hz"));
    EXPECT_EQ(ui().SC[2]->text(), QStringLiteral("3: -"));
}

// ---- Presses on the chart ----------------------------------------------------------------------

struct PressCase
{
    const char *name;
    // The chart mode before the press; end holds the mode expected after it.
    StripChartMode start;
    bool measuring;
    // Whether a trend loop is made to run during the press.
    bool loopRunning;
    Qt::MouseButton button;
    StripChartMode end;
};

class TrenderPressTest : public TrenderMeasureTest, public ::testing::WithParamInterface<PressCase>
{
};

TEST_P(TrenderPressTest, PressOnTheChart)
{
    const PressCase &c = GetParam();
    showAndPlot();
    // Measure mode is entered before the start mode is set, so the press meets that mode together
    // with measuring.
    if (c.measuring)
        display().EnterMeasureMode();
    chart().setMode(c.start);
    std::optional<IdleLoop> run;
    if (c.loopRunning)
        run.emplace(m_session.Scheduler(), LineScheduler::LoopKind::Trend);
    // Each press lands on the centre of the plot area.
    QTest::mouseClick(ui().OSC1, c.button, {}, chartCentre());
    EXPECT_EQ(chart().mode(), c.end);
}

// In these cases a left press turns Plot into Cursor and a right press turns Cursor into Plot; a
// running loop, measure mode, Zoom and Scroll each leave the mode as it was.
const PressCase kPressCases[] = {
    {"LeftShowsTheCursor", StripChartMode::Plot, false, false, Qt::LeftButton, StripChartMode::Cursor},
    {"RightHidesTheCursor", StripChartMode::Cursor, false, false, Qt::RightButton, StripChartMode::Plot},
    {"RightInPlotStays", StripChartMode::Plot, false, false, Qt::RightButton, StripChartMode::Plot},
    {"NothingWhileTheLoopRuns", StripChartMode::Plot, false, true, Qt::LeftButton, StripChartMode::Plot},
    {"CursorStaysWhileTheLoopRuns", StripChartMode::Cursor, false, true, Qt::RightButton, StripChartMode::Cursor},
    {"NothingInZoomMode", StripChartMode::ZoomBox, false, false, Qt::LeftButton, StripChartMode::ZoomBox},
    {"NothingInScrollMode", StripChartMode::Scroll, false, false, Qt::RightButton, StripChartMode::Scroll},
    {"MeasuringKeepsTheCursor", StripChartMode::Cursor, true, false, Qt::RightButton, StripChartMode::Cursor},
};

INSTANTIATE_TEST_SUITE_P(Modes, TrenderPressTest, ::testing::ValuesIn(kPressCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TrenderMeasureTest, ALeftPressInCursorModeMovesTheCursorThere)
{
    showAndPlot();
    chart().setMode(StripChartMode::Cursor);
    // The cursor starts at sample 0 so that its move can be seen.
    ASSERT_EQ(chart().setCursorIndex(0), StripChartOutcome::Ok);
    QTest::mouseClick(ui().OSC1, Qt::LeftButton, {}, chartCentre());
    // The axis spans 2 s from the first sample: its middle is the last sample, 0.9 s in.
    EXPECT_EQ(chart().cursorIndex(), kSamples - 1);
    // Sample 9 comes from round 10, which gives 100 Hz.
    EXPECT_EQ(ui().SC[0]->text(), QStringLiteral("1: 100 Hz"));
}

struct ModeButtonCase
{
    const char *name;
    // A pointer to the layout's button member lets one test body press each of the four buttons.
    QPushButton *TrenderLayout::*button;
    StripChartMode mode;
    const char *hint;
};

class TrenderModeButtonTest : public TrenderMeasureTest, public ::testing::WithParamInterface<ModeButtonCase>
{
};

TEST_P(TrenderModeButtonTest, ButtonSetsItsModeUnlessTheDemonstrationRuns)
{
    const ModeButtonCase &c = GetParam();
    QPushButton *button = ui().*(c.button);
    // The starting mode differs from the button's own mode, so both the blocked press and the
    // effective press show a result.
    const StripChartMode other = c.mode == StripChartMode::ZoomBox ? StripChartMode::Scroll : StripChartMode::ZoomBox;
    chart().setMode(other);
    // While the demonstration timer runs, the button leaves the mode unchanged.
    ui().DemoTimer->start();
    button->click();
    EXPECT_EQ(chart().mode(), other);
    ui().DemoTimer->stop();
    button->click();
    EXPECT_EQ(chart().mode(), c.mode);
    EXPECT_EQ(chart().currentHint(), QLatin1String(c.hint));
}

const ModeButtonCase kModeButtonCases[] = {
    {"Normal", &TrenderLayout::NormalModeOn1, StripChartMode::Plot,
     "Click here to activate cursor, right button to hide cursor"},
    {"Cursor", &TrenderLayout::CursorModeOn1, StripChartMode::Cursor,
     "CURSOR MODE: Click right mouse button to hide cursor"},
    {"Scroll", &TrenderLayout::ScrollModeOn1, StripChartMode::Scroll, "Hold left mouse button down to scroll"},
    {"Zoom", &TrenderLayout::ZoomModeOn1, StripChartMode::ZoomBox, "Hold right mouse button down to draw zoom box"},
};

INSTANTIATE_TEST_SUITE_P(Buttons, TrenderModeButtonTest, ::testing::ValuesIn(kModeButtonCases),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- Options -----------------------------------------------------------------------------------

TEST_F(TrenderMeasureTest, OptionsWaitForTheFirstShow)
{
    // Before the first show, the options change nothing on the chart: format, legend, bank and Y
    // title stay as they were.
    const QString format = chart().xAxis().format;
    ui().Showlegend1->setChecked(true);
    ui().AMPM->setChecked(true);
    ui().RealVal->setChecked(true);
    EXPECT_FALSE(chart().legendShown());
    EXPECT_EQ(chart().xAxis().format, format);
    EXPECT_EQ(m_window.chartRules().channelBase(), kPercentBank);
    EXPECT_EQ(chart().yAxis().title, QStringLiteral("%"));

    m_window.show();
    ui().Showlegend1->setChecked(true);
    EXPECT_TRUE(chart().legendShown());
    ui().AMPM->setChecked(true);
    EXPECT_EQ(chart().xAxis().format, QStringLiteral("hh:nn:ss.zzz ampm"));
    ui().AMPM->setChecked(false);
    EXPECT_EQ(chart().xAxis().format, QStringLiteral("hh:nn:ss.zzz"));
    ui().RealVal->setChecked(true);
    EXPECT_EQ(m_window.chartRules().channelBase(), kActualBank);
    // Percent with "-120% to 120%" chosen.
    ui().RealVal->setChecked(false);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand, as a user's
    // choice would emit it.
    ui().YAXISRANGING->setCurrentIndex(1);
    emit ui().YAXISRANGING->activated(1);
    // With percent and the second range item chosen, the Y axis starts at -120.
    EXPECT_EQ(chart().yAxis().minimum, -120.0);
}

TEST_F(TrenderMeasureTest, SignalChoiceSetsItsSlotsControls)
{
    showAndPlot();
    // NotUsed is the combo's first item.
    SelectComboTag(ui().Signal[0], TrendRow::NotUsed);
    ASSERT_EQ(ui().Signal[0]->currentIndex(), 0);
    emit ui().Signal[0]->activated(ui().Signal[0]->currentIndex());
    EXPECT_FALSE(ui().SC[0]->isEnabled());
    EXPECT_FALSE(ui().SCC[0]->isEnabled());
    EXPECT_FALSE(ui().SCC[0]->isChecked());
    // A NOT USED choice disables the slot's read-out and switch, unchecks the switch and gives the
    // combo a fixed button colour.
    EXPECT_EQ(ui().Signal[0]->palette().color(QPalette::Button), colorFromValue(16509401));
    SelectComboTag(ui().Signal[0], TrendRow::Current);
    ASSERT_GT(ui().Signal[0]->currentIndex(), 0);
    emit ui().Signal[0]->activated(ui().Signal[0]->currentIndex());
    EXPECT_TRUE(ui().SC[0]->isEnabled());
    EXPECT_TRUE(ui().SCC[0]->isEnabled());
    EXPECT_TRUE(ui().SCC[0]->isChecked());
    // A real signal enables and checks them and colours the combo yellow in both the normal and
    // the disabled palette.
    EXPECT_EQ(ui().Signal[0]->palette().color(QPalette::Button), QColor(Qt::yellow));
    EXPECT_EQ(ui().Signal[0]->palette().color(QPalette::Disabled, QPalette::Button), QColor(Qt::yellow));
}

TEST_F(TrenderMeasureTest, CursorColourAndChannelAreNotKept)
{
    m_pickedColour = QColor(0x11, 0x22, 0x33);
    const ChartRgb before = chart().cursorColour();
    // Pressing the swatch offers the current cursor colour and applies the picked one to both the
    // chart and the swatch.
    emit ui().CSRCLR->pressed();
    EXPECT_EQ(m_offeredColour, QColor::fromRgba(before));
    EXPECT_EQ(chart().cursorColour(), m_pickedColour.rgb());
    EXPECT_EQ(ui().CSRCLR->colour(), m_pickedColour);
    // Nothing is stored in the settings for the cursor colour.
    EXPECT_EQ(m_settings.valueCount(), 0);
    ui().TimeSelect->setCurrentIndex(3);
    emit ui().TimeSelect->activated(3);
    // The time selection index becomes the cursor channel.
    EXPECT_EQ(chart().cursorChannel(), 3);
}

// ---- Measure mode ------------------------------------------------------------------------------

TEST_F(TrenderMeasureTest, MeasureSavesTheChartAndShowsItsPage)
{
    showAndPlot();
    // Slot 4 is switched off so that its measure row is hidden.
    ui().SCC[3]->click(); // slot 4 off
    chart().setMode(StripChartMode::Plot);
    ASSERT_EQ(chart().setCursorIndex(5), StripChartOutcome::Ok);
    // This puts stale text in a measure field, which entering measure mode clears.
    ui().edtMeasMode_Sgnl[0]->setText(QStringLiteral("old"));
    ui().bibMeasMode->click();
    // Entering shows the measure page, forces Cursor mode, hides the hints and disables Calculate
    // until two cursors stand on different samples.
    EXPECT_EQ(ui().PageControlSignal->currentWidget(), ui().ctsMeasMode);
    EXPECT_EQ(chart().mode(), StripChartMode::Cursor);
    EXPECT_FALSE(chart().hintsShown());
    EXPECT_FALSE(ui().bibMeasMode_Calc->isEnabled());
    EXPECT_TRUE(ui().edtMeasMode_Sgnl[0]->text().isEmpty());
    for (QWidget *w : {static_cast<QWidget *>(ui().bibMeasMode), static_cast<QWidget *>(ui().ZoomModeOn1),
                       static_cast<QWidget *>(ui().Forward1), static_cast<QWidget *>(ui().PLAYBACKBAR)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // The first cursor is the active one, marked by its yellow field.
    EXPECT_TRUE(ui().spbMeasMode_Curs1->isChecked());
    EXPECT_FALSE(ui().spbMeasMode_Curs2->isChecked());
    EXPECT_EQ(base(ui().edtMeasMode_Curs1), QColor(Qt::yellow));
    EXPECT_NE(base(ui().edtMeasMode_Curs2), QColor(Qt::yellow));
    // Slot 1's label names its signal, and its swatch copies the slot's colour.
    EXPECT_EQ(ui().lblMeasMode_Sgnl[0]->text(), QStringLiteral("Output Frequency:"));
    EXPECT_EQ(ui().shpMeasMode_Sgnl[0]->colour(), ui().SIGCOLOR[0]->colour());
    EXPECT_FALSE(ui().edtMeasMode_Sgnl[0]->isHidden());
    EXPECT_TRUE(ui().edtMeasMode_Sgnl[1]->isHidden()) << "NOT USED";
    EXPECT_TRUE(ui().lblMeasMode_Sgnl[3]->isHidden()) << "switched off";
    EXPECT_TRUE(ui().shpMeasMode_Sgnl[3]->isHidden());
    // No cursor is placed yet, shown by -1 for both indices.
    EXPECT_EQ(display().m_intMeasMode_CursorIndex1, -1);
    EXPECT_EQ(display().m_intMeasMode_CursorIndex2, -1);
}

TEST_F(TrenderMeasureTest, TwoCursorsGivePeriodMarksAndCalculate)
{
    // The English number format makes the results use a dot; a German one later switches them to a
    // comma.
    ScopedNumberFormat english(englishFormat());
    showAndPlot();
    ui().bibMeasMode->click();
    // In measure mode the chart cursor fills the active cursor's field.
    ASSERT_EQ(chart().setCursorIndex(2), StripChartOutcome::Ok);
    EXPECT_EQ(ui().edtMeasMode_Curs1->text(), timeText(2));
    EXPECT_FALSE(ui().bibMeasMode_Calc->isEnabled()) << "one cursor only";
    EXPECT_TRUE(ui().edtMeasMode_TimePeriod->text().isEmpty());

    // Switching to cursor 2 leaves a vertical line at cursor 1's time and makes cursor 2's field
    // the yellow one.
    ui().spbMeasMode_Curs2->click();
    EXPECT_EQ(base(ui().edtMeasMode_Curs2), QColor(Qt::yellow));
    EXPECT_NE(base(ui().edtMeasMode_Curs1), QColor(Qt::yellow));
    ASSERT_EQ(chart().verticalLines().size(), 1);
    EXPECT_EQ(chart().verticalLines().first(), *chart().timeAt(2));
    // The chart's cursor is still on sample 2: both on the same sample turn red.
    display().OSC1CursorChange();
    // With both cursors on sample 2, both fields turn red and Calculate stays disabled.
    EXPECT_EQ(display().m_intMeasMode_CursorIndex2, 2);
    EXPECT_EQ(text(ui().edtMeasMode_Curs1), QColor(Qt::red));
    EXPECT_EQ(text(ui().edtMeasMode_Curs2), QColor(Qt::red));
    EXPECT_FALSE(ui().bibMeasMode_Calc->isEnabled());

    ASSERT_EQ(chart().setCursorIndex(6), StripChartOutcome::Ok);
    EXPECT_EQ(ui().edtMeasMode_Curs2->text(), timeText(6));
    EXPECT_EQ(text(ui().edtMeasMode_Curs1), QColor(Qt::black));
    EXPECT_TRUE(ui().bibMeasMode_Calc->isEnabled());
    // Samples 2 and 6 are four steps of 0.1 s apart, so the period reads 400 ms.
    EXPECT_EQ(ui().edtMeasMode_TimePeriod->text(), QStringLiteral("00:00:00:400"));
    EXPECT_EQ(display().MeasureTime2, *chart().timeAt(6));

    // Back to the first cursor: the chart's cursor goes to it, the line to the second.
    ui().spbMeasMode_Curs1->click();
    EXPECT_EQ(chart().cursorIndex(), 2);
    ASSERT_EQ(chart().verticalLines().size(), 1);
    EXPECT_EQ(chart().verticalLines().first(), *chart().timeAt(6));
    // Moving the first cursor changes the period too.
    ASSERT_EQ(chart().setCursorIndex(9), StripChartOutcome::Ok);
    // Cursor 1 at 9 and cursor 2 at 6 are three steps apart, 300 ms, even though the first cursor
    // is now the later one.
    EXPECT_EQ(ui().edtMeasMode_TimePeriod->text(), QStringLiteral("00:00:00:300"));

    // Samples 6 to 9: 70..100 Hz, 4..5.5 A, 306..309 V, -10 A.
    ui().bibMeasMode_Calc->click();
    // The default option gives the mean, shown with three decimals: (70+80+90+100)/4 = 85,
    // (4+4.5+5+5.5)/4 = 4.75 and (306+307+308+309)/4 = 307.5.
    EXPECT_EQ(ui().edtMeasMode_Sgnl[0]->text(), QStringLiteral("85.000 Hz"));
    EXPECT_EQ(ui().edtMeasMode_Sgnl[2]->text(), QStringLiteral("4.750 A"));
    EXPECT_EQ(ui().edtMeasMode_Sgnl[3]->text(), QStringLiteral("307.500 V"));
    EXPECT_EQ(ui().edtMeasMode_Sgnl[4]->text(), QStringLiteral("-10.000 A"));
    ui().rgpMeasMode_Options.at(3)->setChecked(true);
    ui().bibMeasMode_Calc->click();
    // The fourth option gives 30, which is 100 − 70.
    EXPECT_EQ(ui().edtMeasMode_Sgnl[0]->text(), QStringLiteral("30.000 Hz"));
    ScopedNumberFormat german(germanFormat());
    ui().rgpMeasMode_Options.at(1)->setChecked(true);
    ui().bibMeasMode_Calc->click();
    // The second option gives 4 A and 306 V, the smallest values in the range, written with the
    // German comma.
    EXPECT_EQ(ui().edtMeasMode_Sgnl[2]->text(), QStringLiteral("4,000 A"));
    EXPECT_EQ(ui().edtMeasMode_Sgnl[3]->text(), QStringLiteral("306,000 V"));
}

TEST_F(TrenderMeasureTest, CancelRestoresTheChart)
{
    showAndPlot();
    // Zoom mode and cursor 5 are saved on entering measure mode and must come back on Cancel.
    chart().setMode(StripChartMode::ZoomBox);
    ASSERT_EQ(chart().setCursorIndex(5), StripChartOutcome::Ok);
    ui().bibMeasMode->click();
    ASSERT_EQ(chart().setCursorIndex(1), StripChartOutcome::Ok);
    ui().spbMeasMode_Curs2->click();
    ASSERT_FALSE(chart().verticalLines().isEmpty());
    ui().bibMeasMode_Cncl->click();
    EXPECT_EQ(ui().PageControlSignal->currentWidget(), ui().SignalsPage);
    // Cancel restores the mode, hints and cursor, removes the vertical line and enables again the
    // controls that measure mode disabled.
    EXPECT_EQ(chart().mode(), StripChartMode::ZoomBox);
    EXPECT_TRUE(chart().hintsShown());
    EXPECT_EQ(chart().cursorIndex(), 5);
    EXPECT_TRUE(chart().verticalLines().isEmpty());
    for (QWidget *w : {static_cast<QWidget *>(ui().bibMeasMode), static_cast<QWidget *>(ui().NormalModeOn1),
                       static_cast<QWidget *>(ui().HOMEStartPoint1), static_cast<QWidget *>(ui().PLAYBACKBAR)})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
}

TEST_F(TrenderMeasureTest, MeasureAndCancelTwiceKeepTheStateSavedFirst)
{
    showAndPlot();
    chart().setMode(StripChartMode::Scroll);
    display().EnterMeasureMode();
    // A second entry must not overwrite the Scroll mode that the first entry saved.
    display().EnterMeasureMode();
    display().bibMeasMode_CnclClick();
    EXPECT_EQ(chart().mode(), StripChartMode::Scroll);
    EXPECT_TRUE(chart().hintsShown());
    chart().setMode(StripChartMode::ZoomBox);
    // A second Cancel finds nothing saved, so Zoom stays.
    display().bibMeasMode_CnclClick();
    EXPECT_EQ(chart().mode(), StripChartMode::ZoomBox) << "nothing to cancel";
}

TEST_F(TrenderMeasureTest, ClosingTheWindowEndsMeasureMode)
{
    showAndPlot();
    ui().bibMeasMode->click();
    // Closing the window leaves measure mode just as Cancel does.
    m_window.CloseBClick();
    EXPECT_EQ(ui().PageControlSignal->currentWidget(), ui().SignalsPage);
    EXPECT_TRUE(chart().hintsShown());
    EXPECT_TRUE(ui().bibMeasMode->isEnabled());
}

TEST_F(TrenderMeasureTest, CursorWithoutASampleClearsItsField)
{
    showAndPlot();
    ui().bibMeasMode->click();
    ASSERT_EQ(chart().setCursorIndex(4), StripChartOutcome::Ok);
    ASSERT_FALSE(ui().edtMeasMode_Curs1->text().isEmpty());
    // Clearing the chart removes the sample that cursor 1 stood on.
    m_window.Osc1_ClearData();
    display().UpdateMeasureCursors();
    EXPECT_TRUE(ui().edtMeasMode_Curs1->text().isEmpty());
    EXPECT_EQ(display().m_intMeasMode_CursorIndex1, -1);
    EXPECT_FALSE(ui().bibMeasMode_Calc->isEnabled());
}

TEST_F(TrenderMeasureTest, CalculateOverABadRangeClearsTheFields)
{
    showAndPlot();
    ui().bibMeasMode->click();
    for (QLineEdit *edit : ui().edtMeasMode_Sgnl)
        edit->setText(QStringLiteral("old"));
    // One sample: both cursors on it.
    display().m_intMeasMode_CursorIndex1 = 3;
    display().m_intMeasMode_CursorIndex2 = 3;
    display().bibMeasMode_CalcClick();
    for (QLineEdit *edit : ui().edtMeasMode_Sgnl)
        EXPECT_TRUE(edit->text().isEmpty());
    // Cursors on samples the cleared chart no longer has.
    display().m_intMeasMode_CursorIndex2 = 8;
    m_window.Osc1_ClearData();
    display().bibMeasMode_CalcClick();
    for (QLineEdit *edit : ui().edtMeasMode_Sgnl)
        EXPECT_TRUE(edit->text().isEmpty());
}

// ---- Commands ----------------------------------------------------------------------------------

TEST_F(TrenderMeasureTest, CopyPutsTheChartsPictureOnTheClipboard)
{
    showAndPlot();
    // The clipboard is cleared first, so the image can only have come from the copy.
    QGuiApplication::clipboard()->clear();
    ui().CopytoClipboard1->trigger();
    const QImage image = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(image.isNull());
    // The image has the chart widget's size.
    EXPECT_EQ(image.size(), ui().OSC1->size());
}

TEST_F(TrenderMeasureTest, HelpInformationAndColourCommandsReachTheirWindows)
{
    int colourDialogs = 0;
    display().setSignalColorsDialog([&] { ++colourDialogs; });
    ui().Comments1->trigger();
    EXPECT_EQ(m_reportInfoShown, 1);
    ui().Help2->trigger();
    ui().HelpButton->click();
    EXPECT_EQ(m_helpTopics, QStringList({QStringLiteral("Trend_Recorder"), QStringLiteral("Trend_Recorder")}));
    // The two buttons and the menu item each open the colour dialog stub, three calls in all; the
    // item works even though it is not visible.
    ui().BitBtn1->click();
    ui().BitBtn3->click();
    ui().SinalColors1->trigger();
    EXPECT_EQ(colourDialogs, 3);
    EXPECT_EQ(ui().BitBtn1->toolTip(), QStringLiteral("Change signal colors"));
    EXPECT_FALSE(ui().SinalColors1->isVisible());
}

TEST_F(TrenderMeasureTest, MovingOverTheWindowGivesTheDefaultPointer)
{
    m_window.show();
    // The window starts with a pointing hand, and a mouse move over it sets the arrow.
    ASSERT_EQ(m_window.cursor().shape(), Qt::PointingHandCursor);
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&m_window, &move);
    EXPECT_EQ(m_window.cursor().shape(), Qt::ArrowCursor);
}

// ---- Signal Colors -----------------------------------------------------------------------------

class SigColorTest : public TrenderMeasureTest
{
protected:
    SigColorTest()
    {
        // The six slots get known colours, so the dialog's starting colours can be compared with
        // them.
        for (int slot = 1; slot <= kTrendSlotCount; ++slot)
            m_window.applySlotColour(slot, kOld[size_t(slot - 1)]);
        // The dialog's own chooser stub records each colour it is offered.
        m_dialog.setColourChooser([this](const QColor &initial) {
            m_dialogOffered << initial;
            return m_pickedColour;
        });
    }

    // Opens the dialog, runs what is given and leaves it with the button.
    void use(const std::function<void()> &inside, QPushButton *TSigColor::*button)
    {
        // A zero-delay timer runs the given steps inside exec's event loop and then presses the
        // closing button; without it, exec would not return.
        QTimer::singleShot(0, &m_dialog, [this, inside, button] {
            inside();
            (m_dialog.*button)->click();
        });
        m_dialog.exec();
    }

    const std::array<QColor, kTrendSlotCount> kOld{QColor(Qt::red),       QColor(Qt::blue),    QColor(Qt::black),
                                                   QColor(Qt::darkGreen), QColor(Qt::magenta), QColor(Qt::cyan)};
    TSigColor m_dialog{m_window, m_settings};
    QList<QColor> m_dialogOffered;
};

TEST_F(SigColorTest, LayoutTextsAndHints)
{
    EXPECT_EQ(m_dialog.windowTitle(), QStringLiteral("Signal Colors"));
    EXPECT_EQ(m_dialog.objectName(), QStringLiteral("SigColor"));
    EXPECT_EQ(m_dialog.OKBTN->text(), QStringLiteral("&Accept"));
    EXPECT_EQ(m_dialog.OKBTN->toolTip(), QStringLiteral("Accept changes"));
    EXPECT_EQ(m_dialog.CANCEL->text(), QStringLiteral("&Cancel"));
    EXPECT_EQ(m_dialog.CANCEL->toolTip(), QStringLiteral("Discard changes"));
    for (int signal = 1; signal <= TSigColor::kSignalCount; ++signal) {
        EXPECT_EQ(m_dialog.SIGCOLOR(signal)->toolTip(), QStringLiteral("Click here to change trace color"));
        EXPECT_EQ(m_dialog.changeButton(signal)->text(), QStringLiteral("Change"));
        EXPECT_NE(m_dialog.findChild<QLabel *>(), nullptr);
    }
    const QList<QLabel *> labels = m_dialog.findChildren<QLabel *>();
    EXPECT_EQ(labels.first()->text(), QStringLiteral("Signal 1:"));
    EXPECT_FALSE(m_dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

TEST_F(SigColorTest, CancelKeepsTheChartAndSettingButNotTheSwatch)
{
    m_pickedColour = QColor(0x12, 0x34, 0x56);
    const ChartRgb percentBefore = chart().channel(8).colour;
    use([this] { m_dialog.changeButton(3)->click(); }, &TSigColor::CANCEL);
    // After Cancel, slot 3's actual channel already has the picked colour, while its percent
    // channel 8 keeps the old one.
    EXPECT_EQ(chart().channel(2).colour, m_pickedColour.rgb());
    EXPECT_EQ(chart().channel(8).colour, percentBefore) << "the percent channel takes it at the next show";
    // The setting holds the picked colour with red in the low byte, so 0x12, 0x34, 0x56 is stored
    // as 0x563412; only the changed signal is written.
    EXPECT_EQ(setting(QStringLiteral("COLORS"), QStringLiteral("COLORSIG3")), QString::number(0x563412));
    EXPECT_FALSE(setting(QStringLiteral("COLORS"), QStringLiteral("COLORSIG2")).has_value());
    // The recorder's swatch for slot 3 keeps its old colour.
    EXPECT_EQ(ui().SIGCOLOR[2]->colour(), kOld[2]);
}

TEST_F(SigColorTest, AcceptGivesTheRecorderTheColours)
{
    m_pickedColour = QColor(0x12, 0x34, 0x56);
    use([this] { m_dialog.changeButton(5)->click(); }, &TSigColor::OKBTN);
    // Accept gives slot 5's swatch and its actual channel 4 the picked colour and leaves the other
    // slots alone.
    EXPECT_EQ(ui().SIGCOLOR[4]->colour(), m_pickedColour);
    EXPECT_EQ(ui().SIGCOLOR[0]->colour(), kOld[0]);
    EXPECT_EQ(chart().channel(4).colour, m_pickedColour.rgb());
}

TEST_F(SigColorTest, EachShowingStartsFromTheRecordersColours)
{
    m_pickedColour = QColor(0x12, 0x34, 0x56);
    use([this] {
        for (int signal = 1; signal <= kTrendSlotCount; ++signal)
            EXPECT_EQ(m_dialog.SIGCOLOR(signal)->colour(), kOld[size_t(signal - 1)]) << signal;
        m_dialog.changeButton(3)->click();
        EXPECT_EQ(m_dialog.SIGCOLOR(3)->colour(), m_pickedColour);
    }, &TSigColor::CANCEL);
    // The second showing starts again from the recorder's colours, not from the choice cancelled
    // before.
    use([this] { EXPECT_EQ(m_dialog.SIGCOLOR(3)->colour(), kOld[2]); }, &TSigColor::CANCEL);
}

TEST_F(SigColorTest, TheColourDialogOpensWithTheColourItLastHeld)
{
    m_pickedColour = QColor(0x12, 0x34, 0x56);
    // ChangeClick is called here without showing the dialog.
    m_dialog.ChangeClick(1);
    m_pickedColour = QColor();
    m_dialog.ChangeClick(2);
    m_dialog.ChangeClick(3);
    ASSERT_EQ(m_dialogOffered.size(), 3);
    // The first offer is black, and offers are not kept per signal: signal 2 is offered the colour
    // signal 1 got, and an invalid result changes nothing and stores no setting.
    EXPECT_EQ(m_dialogOffered.at(0), QColor(Qt::black));
    EXPECT_EQ(m_dialogOffered.at(1), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(m_dialogOffered.at(2), QColor(0x12, 0x34, 0x56)) << "a cancelled choice leaves it";
    EXPECT_FALSE(setting(QStringLiteral("COLORS"), QStringLiteral("COLORSIG2")).has_value());
}

TEST_F(SigColorTest, EscapeLeavesLikeCancel)
{
    // Escape pressed inside exec closes the dialog as rejected.
    QTimer::singleShot(0, &m_dialog, [this] { QTest::keyClick(&m_dialog, Qt::Key_Escape); });
    EXPECT_EQ(m_dialog.exec(), QDialog::Rejected);
}

// The recorder's loop has the line while the dialog is shown: a Change or a swatch pressed while one
// of its steps waits for the drive asks for the colour after that step, not inside its wait; the
// button and the swatch of one signal ask once.
TEST_F(SigColorTest, AChangePressedDuringAStepOnTheLineAsksForTheColourAfterIt)
{
    QStringList askedInsideWait;
    // The chooser notes any colour asked for while a step waits, as well as every offer.
    m_dialog.setColourChooser([this, &askedInsideWait](const QColor &initial) {
        if (boxtiming::insideStepWait())
            askedInsideWait << initial.name();
        m_dialogOffered << initial;
        return m_pickedColour;
    });
    // The presses run while one of the scheduler's steps waits, and the names of the pressed
    // controls come back.
    const QStringList pressed = pressInsideStepWait(m_session.Scheduler(), m_dialog, [this] {
        // Accept and Cancel close the dialog.
        const QStringList names = pressEveryControl(m_dialog, {QStringLiteral("OKBTN"), QStringLiteral("CANCEL")});
        for (int signal = 1; signal <= TSigColor::kSignalCount; ++signal)
            emit m_dialog.SIGCOLOR(signal)->pressed();
        return names;
    });
    // The pressed list holds one name per signal.
    EXPECT_EQ(pressed.size(), TSigColor::kSignalCount) << pressed.join(u' ').toStdString();
    EXPECT_TRUE(askedInsideWait.isEmpty()) << askedInsideWait.join(u' ').toStdString();
    // One offer per signal shows that each signal's button and swatch together asked only once.
    EXPECT_EQ(m_dialogOffered.size(), TSigColor::kSignalCount);
}

} // namespace
} // namespace q740::test
