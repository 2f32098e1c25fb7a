// The keypad demonstration's window on the built-in parameter tables, offscreen: its controls and
// texts, the reference field (stored where the project does not see it, its key filter, the limit
// of the maximum frequency), the timers, the keypad LEDs over LED ticks, mains power and showing
// the window again. The timers' handlers are called by the test.

#include "foundation/instruments/Knob.h"
#include "foundation/instruments/Led.h"
#include "foundation/instruments/SwitchButton.h"
#include "model/TableBuildSequence.h"
#include "model/VarDriveState.h"
#include "monitor/keypad/MotorFanPicture.h"
#include "monitor/keypad/TSimForm.h"
#include "support/FreshSharedState.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <cmath>

namespace q740::test {
namespace {

// Builds the number text with the locale's decimal separator, because the reference field shows
// and takes locale text: decimal("25", "5") gives "25.5", or "25,5" where the separator is a
// comma.
QString decimal(const char *whole, const char *fraction)
{
    return QString::fromLatin1(whole) + LocaleDecimalSeparator() + QString::fromLatin1(fraction);
}

// Each test starts from fresh shared state, builds the built-in tables in SetUp and works on one
// window over its own state and prompt.
class DemoWindow : public ::testing::Test, protected FreshSharedState
{
protected:
    // A failed table build stops the test here and reports the builder's error text.
    void SetUp() override { ASSERT_TRUE(InitializeTableBuilder(prompt)) << LastTableBuildError().toStdString(); }
    // Closing stops all four timers, as TheSelfStoppingTimersRunAgainAfterTheirTicks checks.
    void TearDown() override { form.close(); }

    // Showing starts the four timers; they are checked and then stopped, so only the test's own
    // handler calls advance the simulation and the LEDs.
    void showForm()
    {
        form.show();
        ASSERT_TRUE(form.ControlLoopTimer.isActive() && form.AccDecTimer.isActive() && form.MainTimer.isActive()
                    && form.OperatorLedTimer.isActive());
        // The test runs the ticks itself.
        form.ControlLoopTimer.stop();
        form.AccDecTimer.stop();
        form.MainTimer.stop();
        form.OperatorLedTimer.stop();
    }
    // Each pass runs the control loop, acceleration/deceleration and main handlers in that order;
    // a value set on a control can take several passes to reach the display.
    void ticks(int passes)
    {
        for (int i = 0; i < passes; ++i) {
            form.ControlLoopTimerTimer();
            form.ADTimer();
            form.MainTimerTimer();
        }
    }
    // The parameter row bound to deiFrequencyCommand1; the reference test asserts it is above 0
    // before reading it.
    int referenceRow() const { return Tables().BoundRow(deiFrequencyCommand1); }
    // The column where the window stores the typed reference; the project's own value in
    // ControlModeColumn is left as it was.
    Currency scratch() const { return Tables().ParameterTable.row(referenceRow())->Value_Index[kScratchColumn]; }
    // Selecting all first makes the typed keys replace the old text; Return commits it, and the
    // field then shows two decimals and the clamped value.
    void typeReference(const QString &keys)
    {
        form.teditRef->setFocus();
        form.teditRef->selectAll();
        QTest::keyClicks(form.teditRef, keys);
        QTest::keyClick(form.teditRef, Qt::Key_Return);
    }

    KeypadDemoState state;
    ScriptedPrompt prompt;
    // The window takes state and prompt, which are declared above it, so both exist before it is
    // built and are destroyed after it.
    TSimForm form{state, prompt};
};

// Checked before the window is shown: A2POT starts at its 4 mA minimum and MotorCurrent at 40, and
// both values are already in the simulation's inputs.
TEST_F(DemoWindow, ShowsItsControlsWithTheirTextsAndStartPositions)
{
    EXPECT_EQ(form.objectName(), QStringLiteral("SimForm"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Q740 Keypad Run/Stop & Reference Demo"));
    EXPECT_FALSE(form.MainPower->isChecked());
    EXPECT_EQ(form.SelectionR01->text(), QStringLiteral("Frequency Reference from Keypad"));
    EXPECT_EQ(form.SelectionR02->text(), QStringLiteral("Frequency Reference 0 - 10V Signal"));
    EXPECT_EQ(form.SelectionR03->text(), QStringLiteral("Frequency Reference Potentiometer"));
    EXPECT_EQ(form.SelectionR04->text(), QStringLiteral("Frequency Reference 4 - 20mA Signal"));
    EXPECT_EQ(form.SelectionR05->text(), QStringLiteral("Pulse Input"));
    EXPECT_TRUE(form.SelectionR01->isChecked());
    EXPECT_FALSE(form.SelectionR05->isVisibleTo(&form));
    EXPECT_FALSE(form.RPINPUT->isVisibleTo(&form));
    EXPECT_EQ(form.SelectionS01->text(), QStringLiteral(" Keypad Control (Run / Stop)"));
    EXPECT_EQ(form.SelectionS02->text(), QStringLiteral("2 - Wire Control (Forward / Rev / Stop)"));
    EXPECT_EQ(form.SelectionS03->text(), QStringLiteral("3 - Wire Control (Run / Stop)"));
    EXPECT_TRUE(form.SelectionS01->isChecked());
    EXPECT_EQ(form.teditRef->text(), QStringLiteral("0.00"));
    EXPECT_EQ(form.S1->text(), QStringLiteral("S1 - Forward"));
    EXPECT_EQ(form.S2->text(), QStringLiteral("S2 - Reverse"));
    EXPECT_EQ(form.S7->text(), QStringLiteral("FWD / REV"));
    EXPECT_EQ(form.cxButton1->text(), QStringLiteral("START"));
    EXPECT_EQ(form.cxButton2->text(), QStringLiteral("STOP"));
    EXPECT_EQ(form.A1POT->model().minimum(), 0.0);
    EXPECT_EQ(form.A1POT->model().maximum(), 10.0);
    EXPECT_EQ(form.A1POT->model().decimals(), 2);
    EXPECT_EQ(form.POTENTIOMETER_INPUT->model().maximum(), 100.0);
    EXPECT_EQ(form.A2POT->model().minimum(), 4.0);
    EXPECT_EQ(form.A2POT->knobValue(), 4.0);
    EXPECT_EQ(form.A2POT->model().maximum(), 20.0);
    EXPECT_EQ(form.MotorCurrent->knobValue(), 40.0);
    EXPECT_EQ(form.simulation().inputs().MotorLoadPercent, 40.0);
    EXPECT_EQ(form.simulation().inputs().A2MilliAmps, 4.0);
}

// 25.5 lands in the scratch column and in SimReference, and the field shows it as "25.50". The
// program column's value is compared before and after, and ProjectModified must stay false.
TEST_F(DemoWindow, TheReferenceGoesIntoTheScratchColumnAndTheProjectStaysUnmodified)
{
    showForm();
    ASSERT_GT(referenceRow(), 0);
    const Currency programValue = Tables().ParameterTable.row(referenceRow())->Value_Index[driveState().ControlModeColumn];
    typeReference(decimal("25", "5"));
    EXPECT_EQ(scratch(), 25.5_cy);
    EXPECT_EQ(form.teditRef->text(), decimal("25", "50"));
    EXPECT_EQ(state.SimReference, 25.5);
    EXPECT_EQ(Tables().ParameterTable.row(referenceRow())->Value_Index[driveState().ControlModeColumn], programValue);
    EXPECT_FALSE(projectState().ProjectModified);
}

// The key filter drops the letters of "1x2a", leaving 12. 75 is above the tables' 60 Hz maximum,
// so the field, SimReference and the scratch column all get 60.
TEST_F(DemoWindow, TheReferenceFieldTakesNoLettersAndNothingAboveTheMaximumFrequency)
{
    showForm();
    typeReference(QStringLiteral("1x2a"));
    EXPECT_EQ(form.teditRef->text(), decimal("12", "00"));
    EXPECT_EQ(state.SimReference, 12.0);
    typeReference(QStringLiteral("75"));
    EXPECT_EQ(state.SimReference, 60.0) << "the maximum output frequency of the built-in tables";
    EXPECT_EQ(form.teditRef->text(), decimal("60", "00"));
    EXPECT_EQ(scratch(), 60_cy);
    EXPECT_FALSE(projectState().ProjectModified);
}

// With the 4–20 mA source chosen, the field is locked. 12 mA is halfway through 4–20 mA, and the
// expected 30.00 is half of the 60 Hz maximum.
TEST_F(DemoWindow, ReferenceSourcesOtherThanTheKeypadLockTheFieldAndShowTheirReference)
{
    showForm();
    form.MainPower->click();
    form.SelectionR04->click();
    EXPECT_FALSE(form.teditRef->isEnabled());
    form.A2POT->setKnobValue(12.0);
    ticks(3); // gains, level, reference: one tick each
    EXPECT_EQ(form.teditRef->text(), decimal("30", "00"));
    EXPECT_TRUE(form.REFLED->isLit());
    form.SelectionR01->click();
    EXPECT_TRUE(form.teditRef->isEnabled());
}

// 3000 passes let the motor ramp to the 30 Hz reference, and one LED tick then brings the LEDs up
// to date. After STOP, successive LED ticks swap RUN and STOP while the motor ramps down; once it
// has stopped, STOP stays lit.
TEST_F(DemoWindow, RunAndStopBlinkTheKeypadLedsAndTurnTheMotor)
{
    showForm();
    form.MainPower->click();
    typeReference(QStringLiteral("30"));
    QTest::mouseClick(form.RunKey, Qt::LeftButton);
    ticks(3000);
    form.OperatorLedTimerTimer();
    EXPECT_EQ(form.FoutText->text(), QStringLiteral("30.00"));
    // The expected current is 0.4 times SimMotorCurrent, following the MotorCurrent knob's start
    // position of 40.
    EXPECT_EQ(form.IOutText->text(), QString::number(0.4 * state.SimMotorCurrent, 'f', 2)) << "40 % of the rated current";
    EXPECT_TRUE(form.RUNLED->isLit());
    EXPECT_FALSE(form.STOPLED->isLit());
    EXPECT_TRUE(form.FWDLED->isLit());
    EXPECT_TRUE(form.MOTOR->fanOn());
    QTest::mouseClick(form.StopKey, Qt::LeftButton);
    ticks(1);
    // The (RUN, STOP) pair after each LED tick; the expected list requires the two to alternate.
    std::vector<std::pair<bool, bool>> phases;
    for (int i = 0; i < 3; ++i) {
        form.OperatorLedTimerTimer();
        phases.emplace_back(form.RUNLED->isLit(), form.STOPLED->isLit());
    }
    const std::vector<std::pair<bool, bool>> blinking{{false, true}, {true, false}, {false, true}};
    EXPECT_EQ(phases, blinking);
    ticks(3000);
    form.OperatorLedTimerTimer();
    EXPECT_FALSE(form.RUNLED->isLit());
    EXPECT_TRUE(form.STOPLED->isLit());
    // The fan expectation below holds only with a minimum frequency of 0, so the test stops here
    // otherwise.
    ASSERT_EQ(state.SimMinFrequency, 0.0);
    EXPECT_TRUE(form.MOTOR->fanOn()) << "with a minimum frequency of 0 the fan turns at standstill too";
}

// showForm left every timer stopped; calling the control loop or main handler must start its own
// timer again.
TEST_F(DemoWindow, TheSelfStoppingTimersRunAgainAfterTheirTicks)
{
    showForm();
    form.ControlLoopTimerTimer();
    EXPECT_TRUE(form.ControlLoopTimer.isActive());
    form.MainTimerTimer();
    EXPECT_TRUE(form.MainTimer.isActive());
    form.close();
    EXPECT_FALSE(form.ControlLoopTimer.isActive() || form.AccDecTimer.isActive() || form.MainTimer.isActive()
                 || form.OperatorLedTimer.isActive());
}

// With mains power off, one main tick covers the display and hides the reference field, and power
// on reverses both. S1 under 2-wire control lights Wire2Active and SEQLED after one pass. Power
// off again darkens both LEDs after a pass and an LED tick.
TEST_F(DemoWindow, PowerOffCoversTheDisplayAndHidesTheReference)
{
    showForm();
    form.MainTimerTimer();
    EXPECT_TRUE(form.DisplayOff->isVisibleTo(&form));
    EXPECT_FALSE(form.teditRef->isVisibleTo(&form));
    form.MainPower->click();
    form.MainTimerTimer();
    EXPECT_FALSE(form.DisplayOff->isVisibleTo(&form));
    EXPECT_TRUE(form.teditRef->isVisibleTo(&form));
    form.S1->click();
    form.SelectionS02->click();
    ticks(1);
    EXPECT_TRUE(form.Wire2Active->isLit());
    EXPECT_TRUE(form.SEQLED->isLit());
    QTest::mouseClick(form.StopKey, Qt::LeftButton);
    EXPECT_FALSE(form.S1->isChecked()) << "STOP turns the 2-wire switches off";
    form.MainPower->click();
    ticks(1);
    form.OperatorLedTimerTimer();
    EXPECT_FALSE(form.Wire2Active->isLit() || form.SEQLED->isLit());
    EXPECT_TRUE(form.DisplayOff->isVisibleTo(&form));
}

// The reference and the 3-wire choice stay in the window across close and show, and the
// simulation's input follows the radio button. The second showForm also checks that the timers
// start again.
TEST_F(DemoWindow, ReferenceAndSourcesSurviveClosingAndShowingAgain)
{
    showForm();
    typeReference(QStringLiteral("42"));
    form.SelectionS03->click();
    form.close();
    showForm();
    EXPECT_EQ(form.teditRef->text(), decimal("42", "00"));
    EXPECT_TRUE(form.SelectionS03->isChecked());
    EXPECT_EQ(form.simulation().inputs().RunStop, DemoRunStopSource::ThreeWire);
}

} // namespace
} // namespace q740::test
