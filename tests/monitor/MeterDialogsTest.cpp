// The meter selection and signal scaling dialogs offscreen: what Accept and Cancel leave, the
// samples and lists that check a kind, the scaling edit's key filter and bounds, the stored
// maxima, and the panel's "Type" and "Set Scale" opening them.

#include "model/TableBuildSequence.h"
#include "model/VarDriveNumbers.h"
#include "foundation/instruments/LedBar.h"
#include "foundation/instruments/LinearGauge.h"
#include "monitor/ColourSwatch.h"
#include "monitor/units/MonitoringUnits.h"
#include "monitor/stripchart/StripChart.h"
#include "monitor/panel/TMoni.h"
#include "monitor/panel/TScale.h"
#include "monitor/panel/TSetMoni.h"
#include "platform/MemorySettingsStore.h"
#include "session/DriveSession.h"
#include "platform/IWaiter.h"
#include "support/FreshSharedState.h"
#include "support/ScriptedPrompt.h"
#include "support/ScriptedPrintDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace q740::test {
namespace {

// Settings key that TScale reads and writes its MSCALE1 to MSCALE4 values under; the tests reach
// it through the in-memory store.
const QString kScaleKey = QStringLiteral("SOFTWARE\\ZEMO\\Q740\\SCL\\SETTINGS\\SCALE");

// gtest builds a new fixture for each test, so the store, the doubles and the units state all
// start empty every time.
class MeterDialogs : public ::testing::Test, protected FreshSharedState
{
protected:
    // Resets every unit to its start values, for example SelectedMeter 1 and all kinds 0, before
    // each test changes them.
    void SetUp() override { InitializeMonitoringUnits(units); }

    // Shortcuts to the two parts of the units state that TSetMoni and TScale edit.
    MeterSettings &meters() { return units.MoniSet.Meters; }
    ScalingUnitState &scaling() { return units.Scl; }
    // Returns the index of the first checked kind button in kind order, or -1 when none is
    // checked, so a test can also assert "no kind".
    int checkedKind(const TSetMoni &dialog) const
    {
        for (int k = 0; k < kMeterKindCount; ++k) {
            if (dialog.KindButtons[std::size_t(k)]->isChecked())
                return k;
        }
        return -1;
    }
    // Parses the edit's text back into a Currency, so bounds are compared as numbers rather than
    // as formatted text.
    static Currency shown(const TScale &dialog) { return TextToCurrency(dialog.MaxL->text(), false); }
    // Shows the dialog active with the focus in the edit, which holds typed.
    static bool typeInto(TScale &dialog, const char *typed)
    {
        // Offscreen, focus and key events only reach a window that is active, so the dialog is
        // shown and activated first.
        dialog.show();
        dialog.activateWindow();
        // A false result lets the callers stop with ASSERT instead of checking key handling that
        // could never run.
        if (!QTest::qWaitForWindowActive(&dialog))
            return false;
        dialog.MaxL->setFocus();
        // setText does not pass through the key filter, so the typed text arrives unfiltered, as
        // when a value is pasted.
        dialog.MaxL->setText(QString::fromLatin1(typed));
        // The edit must keep the focus, so that moving it away later triggers the bounds applied
        // on leaving.
        return dialog.MaxL->hasFocus();
    }

    // Passed to TScale and TMoni in place of the registry; its writes are read back to check what
    // was stored.
    MemorySettingsStore store;
    ScriptedPrompt prompt;
    ScriptedPrintDialog printDialog;
    MonitoringUnitsState units;
};

TEST_F(MeterDialogs, SelectionShowsTheMeterAndAcceptTakesTheLists)
{
    // Meters are numbered from 1, so meter 3 is index 2 of every per-meter array below.
    meters().SelectedMeter = 3;
    meters().MeterKind[2] = mkSlidingScale;
    meters().MeterLedColour[2] = 2;
    // The time list has 27 entries, indexes 0 to 26, so 40 is shown as the last entry, "24 hrs".
    meters().MeterTimeSpan[2] = 40; // above the last span
    meters().MeterTraceColour[2] = 3;
    TSetMoni dialog{units.MoniSet.Meters};
    dialog.FormShow();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Meter Selection"));
    EXPECT_EQ(checkedKind(dialog), mkSlidingScale);
    // LED colour index 2 is shown as "Blue" in the colour list.
    EXPECT_EQ(dialog.COLORBOX->currentText(), QStringLiteral("Blue"));
    EXPECT_EQ(dialog.TIMEBASE->currentText(), QStringLiteral("24 hrs"));
    EXPECT_EQ(dialog.TIMEBASE->count(), 27);
    EXPECT_EQ(dialog.SIGCOLORBOX->currentText(), QStringLiteral("Yellow"));
    EXPECT_EQ(dialog.Sig1Color->colour(), QColor(Qt::yellow));
    EXPECT_EQ(meters().MeterKind[2], mkSlidingScale) << "showing changes nothing";

    // Index 5 of the list is stored as time span 5 on accept.
    dialog.TIMEBASE->setCurrentIndex(5);
    dialog.KindButtons[mkLinearGauge]->setChecked(true);
    // SpeedButton1 is the accept button: it stores the checked kind and the chosen span, while the
    // colours that were not touched keep their values.
    dialog.SpeedButton1->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(meters().MeterKind[2], mkLinearGauge);
    EXPECT_EQ(meters().MeterTimeSpan[2], 5);
    EXPECT_EQ(meters().MeterLedColour[2], 2);
    EXPECT_EQ(meters().MeterTraceColour[2], 3);
    // Meter 1's kind is still the 0 set by InitializeMonitoringUnits.
    EXPECT_EQ(meters().MeterKind[0], 0) << "only the selected meter";
}

// The kind is checked and the LED colour changed, and then the cancel button BitBtn1 is clicked.
TEST_F(MeterDialogs, SelectionCancelRestoresOnlyTheKind)
{
    meters().SelectedMeter = 1;
    meters().MeterKind[0] = mkAngularGauge;
    meters().MeterLedColour[0] = 1;
    TSetMoni dialog{units.MoniSet.Meters};
    dialog.FormShow();
    dialog.KindButtons[mkStripChart]->setChecked(true);
    dialog.COLORBOX->setCurrentIndex(3);
    dialog.BitBtn1->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Both the kind and the LED colour read as before the dialog was opened.
    EXPECT_EQ(meters().MeterKind[0], mkAngularGauge);
    EXPECT_EQ(meters().MeterLedColour[0], 1);
}

// Clicking a sample widget checks the kind it shows: the chart sample checks the strip chart, LN1
// the linear gauge and DIG1B the LED display.
TEST_F(MeterDialogs, SamplesAndListsCheckTheirKind)
{
    TSetMoni dialog{units.MoniSet.Meters};
    dialog.show();
    QTest::mouseClick(dialog.CHART01, Qt::LeftButton);
    EXPECT_EQ(checkedKind(dialog), mkStripChart);
    QTest::mouseClick(dialog.LN1, Qt::LeftButton);
    EXPECT_EQ(checkedKind(dialog), mkLinearGauge);
    QTest::mouseClick(dialog.DIG1B, Qt::LeftButton);
    EXPECT_EQ(checkedKind(dialog), mkLedDisplay);

    // The angular gauge is checked first, so the switch to the LED display can only come from the
    // colour list.
    dialog.KindButtons[mkAngularGauge]->setChecked(true);
    dialog.COLORBOX->setCurrentIndex(1);
    EXPECT_EQ(checkedKind(dialog), mkLedDisplay) << "the LED colour checks the LED display";
    // Choosing a trace colour checks the strip chart, and the swatch takes the chosen colour.
    dialog.SIGCOLORBOX->setCurrentIndex(4);
    EXPECT_EQ(checkedKind(dialog), mkStripChart);
    EXPECT_EQ(dialog.Sig1Color->colour(), QColor(Qt::green)) << "lime";
}

TEST_F(MeterDialogs, ColourWithoutEntryIsStoredAsNone)
{
    meters().SelectedMeter = 2;
    // The stored range accepts 4, but the dialog's LED colour list has no entry for index 4.
    meters().MeterLedColour[1] = 4; // allowed by the stored range, but no list entry
    TSetMoni dialog{units.MoniSet.Meters};
    dialog.FormShow();
    // With no entry to match, the list shows nothing selected.
    EXPECT_EQ(dialog.COLORBOX->currentIndex(), -1);
    dialog.SpeedButton1Click();
    // Accepting with no list entry selected stores the list's index -1.
    EXPECT_EQ(meters().MeterLedColour[1], -1);
    // Out-of-range indexes are shown in the first colour, so the change from 4 to -1 does not
    // change what the meter shows.
    EXPECT_EQ(MeterLedColourValue(-1), MeterLedColourValue(4)) << "shown lime like 4";
}

TEST_F(MeterDialogs, ScalingReadsTheStoredMaxima)
{
    // Currency counts in ten-thousandths, so "250.5" becomes raw 2505000.
    store.writeText(kScaleKey, QStringLiteral("MSCALE1"), QStringLiteral("250.5"));
    store.writeText(kScaleKey, QStringLiteral("MSCALE2"), QStringLiteral("abc"));
    store.writeText(kScaleKey, QStringLiteral("MSCALE3"), QStringLiteral("0"));
    // Constructing the dialog reads the four maxima: text that is not a number gives the default
    // 100, 0 is raised to the lower bound 1, and a missing value also gives 100.
    TScale dialog{store, units.Scl};
    EXPECT_EQ(scaling().CustomScaleMaximum[0], Currency::fromRaw(2505000));
    EXPECT_EQ(scaling().CustomScaleMaximum[1], Currency::fromWhole(100)) << "no number: the default";
    EXPECT_EQ(scaling().CustomScaleMaximum[2], Currency::fromWhole(1)) << "kept within the bounds";
    EXPECT_EQ(scaling().CustomScaleMaximum[3], Currency::fromWhole(100)) << "missing: the default";
    EXPECT_FALSE(scaling().CustomScaleActive[0]);

    // ScaleMeter counts from 1; it picks slot 0, the title's signal number and the checkbox state.
    scaling().ScaleMeter = 1;
    scaling().CustomScaleActive[0] = true;
    dialog.FormShow();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Monitor Signal 1 Scaling"));
    // The edit shows the stored maximum with two decimals.
    EXPECT_EQ(dialog.MaxL->text(), FormatCurrency(0, 2, false, Currency::fromRaw(2505000)));
    EXPECT_TRUE(dialog.CB1->isChecked());
    EXPECT_TRUE(dialog.Comment->text().isEmpty());
}

TEST_F(MeterDialogs, ScalingEditTakesOnlyNumbers)
{
    TScale dialog{store, units.Scl};
    ASSERT_TRUE(typeInto(dialog, ""));
    // The key filter drops letters and '-', so "12a-b3" leaves only its digits, "123".
    QTest::keyClicks(dialog.MaxL, QStringLiteral("12a-b3"));
    EXPECT_EQ(dialog.MaxL->text(), QStringLiteral("123"));
    // Backspace passes through the filter.
    QTest::keyClick(dialog.MaxL, Qt::Key_Backspace);
    EXPECT_EQ(dialog.MaxL->text(), QStringLiteral("12"));
    // Return reformats the edit's number with two decimals, so 12 is shown as 12.00, and the
    // dialog stays open.
    QTest::keyClick(dialog.MaxL, Qt::Key_Return);
    EXPECT_EQ(dialog.MaxL->text(), FormatCurrency(0, 2, false, Currency::fromWhole(12))) << "Enter: two decimals";
    EXPECT_TRUE(dialog.isVisible()) << "Enter does not close the dialog";
}

TEST_F(MeterDialogs, ScalingBoundsOnLeavingAndOnAccept)
{
    struct Case
    {
        const char *typed;
        int kept;
    };
    // Each case pairs a typed text with the value kept: 5000 falls to the upper bound 2000, while
    // 0 and an empty edit rise to the lower bound 1. Values from 1 to 2000, such as 2000 and 750,
    // are kept as they are.
    const Case cases[] = {{"5000", 2000}, {"0", 1}, {"", 1}, {"2000", 2000}, {"750", 750}};
    for (const Case &c : cases) {
        TScale dialog{store, units.Scl};
        ASSERT_TRUE(typeInto(dialog, c.typed));
        // Moving the focus away fires the edit's focus-out, which applies the bounds and reformats
        // the text.
        dialog.CB1->setFocus(); // leaving the edit
        EXPECT_EQ(shown(dialog), Currency::fromWhole(c.kept)) << c.typed;
        EXPECT_EQ(dialog.MaxL->text(), FormatCurrency(0, 2, false, Currency::fromWhole(c.kept))) << c.typed;
    }
    // Accept by its shortcut never leaves the edit: the bounds apply all the same.
    for (const Case &c : cases) {
        // Meter 2 uses slot 1 and the settings name MSCALE2.
        scaling().ScaleMeter = 2;
        TScale dialog{store, units.Scl};
        ASSERT_TRUE(typeInto(dialog, c.typed));
        // The checked box is stored as CustomScaleActive for that meter on accept.
        dialog.CB1->setChecked(true);
        // A click through the button's shortcut or Enter: the focus stays in the edit.
        dialog.OKBTN->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.typed;
        EXPECT_EQ(scaling().CustomScaleMaximum[1], Currency::fromWhole(c.kept)) << c.typed;
        EXPECT_TRUE(scaling().CustomScaleActive[1]);
        // Each accept writes the bounded value to MSCALE2, formatted with the true form of
        // FormatCurrency.
        EXPECT_EQ(store.readText(kScaleKey, QStringLiteral("MSCALE2")).value_or(QString()),
                  FormatCurrency(0, 2, true, Currency::fromWhole(c.kept)))
            << c.typed;
    }
    // Every accept overwrites MSCALE2, so the store holds the last case, 750.
    EXPECT_EQ(store.readText(kScaleKey, QStringLiteral("MSCALE2")).value_or(QString()), QStringLiteral("750.00"));
}

TEST_F(MeterDialogs, ScalingCancelChangesNothing)
{
    // Meter 4 has nothing stored, so its maximum starts at the default 100.
    scaling().ScaleMeter = 4;
    TScale dialog{store, units.Scl};
    dialog.FormShow();
    dialog.MaxL->setText(QStringLiteral("900"));
    dialog.CB1->setChecked(true);
    // Cancelling after editing the value and checking the box leaves the maximum, the flag and the
    // store as they were.
    dialog.CANCEL->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(scaling().CustomScaleMaximum[3], Currency::fromWhole(100));
    EXPECT_FALSE(scaling().CustomScaleActive[3]);
    EXPECT_FALSE(store.readText(kScaleKey, QStringLiteral("MSCALE4")).has_value());
}

TEST_F(MeterDialogs, PanelButtonsOpenTheDialogs)
{
    // The panel needs the built tables; on failure the message from LastTableBuildError is
    // printed.
    ASSERT_TRUE(InitializeTableBuilder(prompt)) << LastTableBuildError().toStdString();
    EventLoopWaiter waiter;
    DriveSession session{waiter, prompt};
    TMoni panel(session, prompt, waiter, store, printDialog, monitorPanelUnits(units));
    TSetMoni selection(units.MoniSet.Meters);
    TScale scale(store, units.Scl);
    int selections = 0;
    // The two lambdas stand in for the dialogs the panel would open, so no modal loop runs; the
    // first counts its calls so the last step can show it was not called.
    panel.setMeterDialogs(
        [&] {
            ++selections;
            selection.FormShow();
            selection.KindButtons[mkLinearGauge]->setChecked(true);
            selection.SpeedButton1Click();
        },
        [&] {
            scale.FormShow();
            EXPECT_EQ(scale.windowTitle(), QStringLiteral("Monitor Signal 2 Scaling"));
            scale.MaxL->setText(QStringLiteral("150"));
            scale.CB1->setChecked(true);
            scale.BitBtn1Click();
        });
    panel.show();
    // Meter 2's "Type" button runs the selection lambda, which picks the linear gauge and accepts.
    panel.findChild<QPushButton *>(QStringLiteral("btnMeterType02"))->click();
    EXPECT_EQ(selections, 1);
    EXPECT_EQ(meters().MeterKind[1], mkLinearGauge);
    // The panel stores meter 2's new kind in its menu settings under MONITORMTR2.
    EXPECT_EQ(store.readText(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\MON\\SETTINGS\\MENU"), QStringLiteral("MONITORMTR2"))
                  .value_or(QString()),
              QStringLiteral("4"));
    // After accept, the panel shows meter 2's widget for the new kind.
    EXPECT_TRUE(panel.kindWidget(2, mkLinearGauge)->isVisible());

    // "SetScale2" runs the scale lambda; its title check shows the panel selected meter 2 before
    // opening it.
    panel.findChild<QPushButton *>(QStringLiteral("SetScale2"))->click();
    PreparedSignal prepared;
    prepared.SignalValue = Currency::fromWhole(40);
    prepared.SignalValueText = QStringLiteral("40");
    // A value of 40 with a custom maximum of 150 active for meter 2.
    panel.UpdateMeter(2, prepared);
    EXPECT_EQ(panel.meter(2).Gauge.maximum(), 150) << "the next update uses the custom maximum";
    EXPECT_EQ(panel.meter(2).Linear.maximum(), 150);

    // A setup file's meter kinds are applied without the dialog.
    units.Monitor.ShowMeterDialog = false;
    // With ShowMeterDialog false, Monitor3Setup applies the kinds without calling the selection
    // lambda, so the count stays at 1.
    panel.Monitor3Setup();
    EXPECT_EQ(selections, 1);
}

} // namespace
} // namespace q740::test
