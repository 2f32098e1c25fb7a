// The settings controls of the contact/coil dialog's function-block pages on the offscreen
// platform, driven through their widgets with English and German number formats: the checks when
// a box is left, the key filters, the selectors and their enabling rules, and a block set up in
// the widgets, selected and loaded back into them.

#include "foundation/FoundationTestUtil.h"
#include "plc/editor/PLCEDIT2.h"
#include "plc/ladder/VarPlc.h"
#include "support/ScriptedPrompt.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace q740::test {
namespace {

using C = PlcControl;

class BlockPagesTest : public ::testing::TestWithParam<Separators>
{
protected:
    BlockPagesTest()
    {
        // The dialog is built in the constructor body, after numberFormat, state and prompt exist,
        // because it is handed the state and the prompt.
        dialog = std::make_unique<TPLCEDITFORM2>(state, PlcHooks{}, prompt);
        // Stopping the blink timer keeps every lamp still while a test reads the widgets.
        dialog->blinkTimer()->stop();
    }

    // A number text written with "." as decimal point and "," for thousands, in the number
    // format in force.
    static QString loc(const char *text)
    {
        QString result = QString::fromLatin1(text);
        // Only a comma decimal point needs a swap; with "." as decimal point the text is already
        // right.
        if (NumberFormat().DecimalSeparator == QLatin1Char(',')) {
            // Dots go to a placeholder first, so the comma-to-dot step cannot touch them:
            // "6,000.0" becomes "6,000#0", then "6.000#0", then "6.000,0".
            result.replace(QLatin1Char('.'), QLatin1Char('#'));
            result.replace(QLatin1Char(','), QLatin1Char('.'));
            result.replace(QLatin1Char('#'), QLatin1Char(','));
        }
        return result;
    }
    void open(int rung, int page)
    {
        // The dialog reads the cell type to edit from DialogCellType, so it is taken from the coil
        // column 7 of the rung before the rung is set.
        state.DialogCellType = state.LadderCells.cell(rung, 7).CellType;
        dialog->setEditedRung(rung);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        // A page of -1 leaves the page the dialog chose from the cell; otherwise the radio at C001
        // plus page is clicked, so page 2 is the timer radio C003.
        if (page >= 0)
            qobject_cast<QRadioButton *>(dialog->widgetOf(C(int(C::C001) + page)))->click();
    }
    QLineEdit *box(C control) const { return qobject_cast<QLineEdit *>(dialog->widgetOf(control)); }
    QComboBox *combo(C control) const { return qobject_cast<QComboBox *>(dialog->widgetOf(control)); }
    QWidget *widget(C control) const { return dialog->widgetOf(control); }
    void choose(C control, int index)
    {
        QComboBox *c = combo(control);
        ASSERT_NE(c, nullptr) << PlcControlName(control).toStdString();
        c->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice,
        // so the signal is emitted by hand to run the dialog's handlers.
        emit c->activated(index);
    }
    // Types text into an emptied box as keys, then leaves it.
    QString typeAndLeave(C control, const QString &text)
    {
        QLineEdit *edit = box(control);
        // Selecting all and pressing one Backspace empties the box through the key path, so the
        // typed text replaces the old value instead of joining it.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        // The text is read after leaving, so it shows the clamped and reformatted value.
        leave(control);
        return edit->text();
    }
    void leave(C control)
    {
        // A FocusOut event is sent straight to the box; the checks run on leaving, and sending it
        // needs no real focus change on the offscreen platform.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box(control), &out);
    }
    // isVisibleTo asks whether the control would show along with the dialog, so it tests the
    // dialog's own hiding of the control.
    bool shown(C control) const { return widget(control)->isVisibleTo(dialog.get()); }

    // Declared first, so the number format is in force before the dialog is built and is restored
    // only after the dialog and state are destroyed.
    NumberFormatScope numberFormat{GetParam()};
    PlcState state;
    ScriptedPrompt prompt;
    // Declared last, so it is destroyed before the state and prompt it was given.
    std::unique_ptr<TPLCEDITFORM2> dialog;
};

TEST_P(BlockPagesTest, BoxesAreClampedAndReformattedWhenLeft)
{
    // Rung 1, page 2 is the timer page.
    open(1, 2);
    // With timebase item 0 the preset tops out at 999.9, so 1234 is clamped and shown with one
    // decimal.
    EXPECT_EQ(typeAndLeave(C::TIMER_ON_PRESET_VALUE, QStringLiteral("1234")), loc("999.9"));
    // Timebase item 1 shows the same preset as a whole number, 1,000 with a thousands separator.
    choose(C::TIMER_ON_TIMEBASE, 1);
    EXPECT_EQ(box(C::TIMER_ON_PRESET_VALUE)->text(), loc("1,000"));
    // Back on item 0 the preset shows 999.9 again.
    choose(C::TIMER_ON_TIMEBASE, 0);
    EXPECT_EQ(box(C::TIMER_ON_PRESET_VALUE)->text(), loc("999.9"));
    // Item 2 changes the unit label next to the preset to Min.
    choose(C::TIMER_ON_TIMEBASE, 2);
    EXPECT_EQ(qobject_cast<QLabel *>(widget(C::TIMER_ON_EXT2))->text(), QStringLiteral("Min."));

    // Both typed and shown texts are written with "." decimals and go through loc. The rows cover
    // lower bounds (0 becomes 0.1 or 0.01), upper bounds, rounding to two places (650.004 becomes
    // 650.00) and an empty box becoming 0.
    const struct
    {
        C control;
        const char *typed;
        const char *shown;
    } cases[] = {
        {C::Operation_Accel_Time, "0", "0.1"},
        {C::Operation_Decel_Time, "7000", "6,000.0"},
        {C::OPERATION_SET_FREQUENCY_VALUE, "450", "400.00"},
        {C::COMPARE_A_UPPER_LIMIT, "0", "0.01"},
        {C::COMPARE_A_LOWER_LIMIT, "700", "649.99"},
        {C::COMPARE_A_UPPER_LIMIT, "650.004", "650.00"},
        {C::COUNTER_PRESET_VALUE, "12345", "9,999"},
        {C::AS_Value1, "70000", "65,535"},
        {C::MD_Value2, "", "0"},
    };
    // This is set before the loop because each box is checked as enabled under this mode.
    choose(C::Compare_A_mode, 2); // both limits in use
    for (const auto &c : cases) {
        SCOPED_TRACE(PlcControlName(c.control).toStdString() + " " + c.typed);
        // A disabled box would not take the keys, so this check stops a case from passing on an
        // untouched box.
        ASSERT_TRUE(box(c.control)->isEnabled());
        EXPECT_EQ(typeAndLeave(c.control, loc(c.typed)), loc(c.shown));
        // The edit state holds the same reformatted text as the widget, so leaving writes the
        // result back into it.
        EXPECT_EQ(dialog->editState().text(c.control), loc(c.shown));
    }
    // setText goes round the key filter; after leaving, the current-value box shows 0 instead of
    // 12.
    box(C::COMPARE_A_CURRENT_VALUE)->setText(QStringLiteral("12"));
    leave(C::COMPARE_A_CURRENT_VALUE);
    EXPECT_EQ(box(C::COMPARE_A_CURRENT_VALUE)->text(), QStringLiteral("0"));
}

TEST_P(BlockPagesTest, TextThatIsNoNumberGivesTheDefault)
{
    open(1, 2);
    QLineEdit *preset = box(C::TIMER_ON_PRESET_VALUE);
    // Pasting does not pass the key filter, so letters reach the box and only the check on leaving
    // deals with them.
    preset->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    preset->paste();
    leave(C::TIMER_ON_PRESET_VALUE);
    // Text that is no number becomes the default, 1.0 under timebase item 0.
    EXPECT_EQ(preset->text(), loc("1.0"));
    // The clipboard still holds abc; under timebase item 1 the default shows as the whole number
    // 1.
    choose(C::TIMER_ON_TIMEBASE, 1);
    preset->selectAll();
    preset->paste();
    leave(C::TIMER_ON_PRESET_VALUE);
    EXPECT_EQ(preset->text(), QStringLiteral("1"));
}

TEST_P(BlockPagesTest, KeyFiltersLetThroughOnlyWhatTheBoxTakes)
{
    open(1, 2);
    const QString decimal = NumberFormat().DecimalSeparator;
    // other is whichever of "." and "," is not the decimal point in force.
    const QString other = decimal == QStringLiteral(",") ? QStringLiteral(".") : QStringLiteral(",");
    QLineEdit *preset = box(C::TIMER_ON_PRESET_VALUE);
    preset->clear();
    // Of the keys "-1a", the other separator, "2", the decimal point and "5x", only 1, 2, the
    // decimal point and 5 get through; minus, letters and the wrong separator are refused.
    QTest::keyClicks(preset, QStringLiteral("-1a") + other + QStringLiteral("2") + decimal + QStringLiteral("5x"));
    EXPECT_EQ(preset->text(), QStringLiteral("12") + decimal + QStringLiteral("5"));
    // Backspace is not filtered, so it deletes the 5.
    QTest::keyClick(preset, Qt::Key_Backspace);
    EXPECT_EQ(preset->text(), QStringLiteral("12") + decimal);

    QLineEdit *counter = box(C::COUNTER_PRESET_VALUE);
    counter->clear();
    // The counter preset takes digits only, so the decimal point and the minus are dropped.
    QTest::keyClicks(counter, QStringLiteral("4") + decimal + QStringLiteral("2-"));
    EXPECT_EQ(counter->text(), QStringLiteral("42"));
    QLineEdit *operand = box(C::AS_Value1);
    operand->clear();
    // The operand box also refuses e and the decimal point, and the edit state follows the keys
    // without the box being left.
    QTest::keyClicks(operand, QStringLiteral("7e") + decimal + QStringLiteral("0"));
    EXPECT_EQ(operand->text(), QStringLiteral("70"));
    EXPECT_EQ(dialog->editState().text(C::AS_Value1), QStringLiteral("70"));
}

TEST_P(BlockPagesTest, ContactKindsRebuildTheirNumbers)
{
    open(1, 2);
    choose(C::TimerMode, 1); // mode 2 uses the reset contact
    EXPECT_TRUE(combo(C::TIMER_RESET_SELECTION)->isEnabled());
    choose(C::TIMER_RESET_SELECTION, 4); // T, Timer NO
    // Number item 7 is chosen first, so the switch below has to rebuild the list for a kind that
    // offers fewer numbers.
    choose(C::TIMER_RESET_INPUT, 7);
    choose(C::TIMER_RESET_SELECTION, 2); // Q, Output NO
    EXPECT_EQ(combo(C::TIMER_RESET_SELECTION)->currentText(), QStringLiteral("Q, Output NO"));
    // Switching the kind rebuilds the number list with three entries for outputs, and the current
    // number becomes 3 although item 7 was chosen before.
    EXPECT_EQ(combo(C::TIMER_RESET_INPUT)->count(), 3);
    EXPECT_EQ(combo(C::TIMER_RESET_INPUT)->currentText(), QStringLiteral("3"));
    // Item 0 sets the number list to "-" and disables it.
    choose(C::TIMER_RESET_SELECTION, 0);
    EXPECT_EQ(combo(C::TIMER_RESET_INPUT)->currentText(), QStringLiteral("-"));
    EXPECT_FALSE(combo(C::TIMER_RESET_INPUT)->isEnabled());
}

TEST_P(BlockPagesTest, SourcesOfferTheirNumbersAndEnableTheValueOrTheNumber)
{
    // Page 3 is the counter page.
    open(1, 3);
    choose(C::Counter_Preset, 3); // Signal Value
    // Signal Value offers seven numbers and disables the typed preset and the timer pair; only
    // Timer Value enables that pair.
    EXPECT_EQ(combo(C::Counter_Preset_Signal)->count(), 7);
    EXPECT_TRUE(combo(C::Counter_Preset_Signal)->isEnabled());
    EXPECT_FALSE(box(C::COUNTER_PRESET_VALUE)->isEnabled());
    EXPECT_FALSE(widget(C::CTR_ON_TMode1A)->isEnabled());
    EXPECT_FALSE(widget(C::CTR_ON_TMode1B)->isEnabled());
    choose(C::Counter_Preset, 1); // Timer Value
    EXPECT_TRUE(widget(C::CTR_ON_TMode1A)->isEnabled());
    EXPECT_TRUE(widget(C::CTR_ON_TMode1B)->isEnabled());

    // A number chosen under source item 1 is kept when the source moves to item 3; moving to item
    // 4 shows 4 instead.
    choose(C::TM_ON_Preset, 1);
    choose(C::TMR_ON_PRESET_Signal, 7);
    choose(C::TM_ON_Preset, 3);
    EXPECT_EQ(combo(C::TMR_ON_PRESET_Signal)->currentText(), QStringLiteral("7"));
    choose(C::TM_ON_Preset, 4);
    EXPECT_EQ(combo(C::TMR_ON_PRESET_Signal)->currentText(), QStringLiteral("4"));
    // Source item 0 sets the number to "-", disables it and enables the typed preset.
    choose(C::TM_ON_Preset, 0);
    EXPECT_EQ(combo(C::TMR_ON_PRESET_Signal)->currentText(), QStringLiteral("-"));
    EXPECT_FALSE(combo(C::TMR_ON_PRESET_Signal)->isEnabled());
    EXPECT_TRUE(box(C::TIMER_ON_PRESET_VALUE)->isEnabled());

    // The add/subtract and multiply/divide pages follow the same rule: item 2 takes a number and
    // disables the value, item 0 does the reverse.
    for (C source : {C::AS_Preset2, C::MD_Preset2}) {
        const C number = source == C::AS_Preset2 ? C::AS_Signal2 : C::MD_Signal2;
        const C value = source == C::AS_Preset2 ? C::AS_Value2 : C::MD_Value2;
        choose(source, 2);
        EXPECT_FALSE(box(value)->isEnabled());
        choose(source, 0);
        EXPECT_TRUE(box(value)->isEnabled());
        EXPECT_FALSE(combo(number)->isEnabled());
    }
    // The error coil number is enabled only while its select is not item 0.
    choose(C::MD_ErrorCoilSelect, 1);
    EXPECT_TRUE(combo(C::MD_ErrorCoilSignal)->isEnabled());
    choose(C::MD_ErrorCoilSelect, 0);
    EXPECT_FALSE(combo(C::MD_ErrorCoilSignal)->isEnabled());
}

TEST_P(BlockPagesTest, TimerModesShowTheOffControlsAndTheResetContact)
{
    open(1, 2);
    // Mode item 6 is flash mode 3, which shows the off-time controls and both the on and off
    // labels.
    choose(C::TimerMode, 6);
    EXPECT_EQ(qobject_cast<QLabel *>(widget(C::TimeModeLabel))->text(), QStringLiteral("Flash timer mode 3"));
    for (C off : {C::TIMER_OFF_PRESET_VALUE, C::TIMER_OFF_TIMEBASE, C::TM_OFF_Preset, C::TimerModeOff1,
                  C::TIMER_OFF_LABEL, C::TIMER_ON_LABEL})
        EXPECT_TRUE(shown(off)) << PlcControlName(off).toStdString();
    // In this mode the reset contact stays disabled.
    EXPECT_FALSE(combo(C::TIMER_RESET_SELECTION)->isEnabled());
    // Mode item 1 hides the off-time controls again, keeps the on preset and enables the reset
    // contact.
    choose(C::TimerMode, 1);
    for (C off : {C::TIMER_OFF_PRESET_VALUE, C::TIMER_OFF_TIMEBASE, C::TM_OFF_Preset, C::TimerModeOff1})
        EXPECT_FALSE(shown(off)) << PlcControlName(off).toStdString();
    EXPECT_TRUE(shown(C::TIMER_ON_PRESET_VALUE));
    EXPECT_TRUE(combo(C::TIMER_RESET_SELECTION)->isEnabled());
}

TEST_P(BlockPagesTest, ComparatorModesEnableTheirLimits)
{
    open(1, 4);
    // The upper source is fixed at item 0 and the lower at Timer Value, so across the rows only
    // the mode changes what is enabled.
    choose(C::Compare_Upper_Preset, 0);
    choose(C::Compare_Lower_Preset, 1); // Timer Value
    // A limit box is enabled only where the mode uses that limit and its source is item 0. The
    // lower box stays disabled in every mode because its source is a timer, while the timer pair
    // CMP_03_TMode1A follows the lower source.
    const struct
    {
        int mode;
        bool upperSource, upperBox, lowerSource, lowerBox, lowerPair;
    } cases[] = {
        {0, false, false, true, false, true},
        {1, true, true, false, false, false},
        {2, true, true, true, false, true},
    };
    for (const auto &c : cases) {
        // The trace shows the mode number, one more than the item.
        SCOPED_TRACE(c.mode + 1);
        choose(C::Compare_A_mode, c.mode);
        // The mode label takes its text from CompareModeTexts at the same index.
        EXPECT_EQ(qobject_cast<QLabel *>(widget(C::Compare_A_ModeLabel))->text(),
                  CompareModeTexts().at(c.mode));
        EXPECT_EQ(combo(C::Compare_Upper_Preset)->isEnabled(), c.upperSource);
        EXPECT_EQ(box(C::COMPARE_A_UPPER_LIMIT)->isEnabled(), c.upperBox);
        EXPECT_EQ(combo(C::Compare_Lower_Preset)->isEnabled(), c.lowerSource);
        EXPECT_EQ(box(C::COMPARE_A_LOWER_LIMIT)->isEnabled(), c.lowerBox);
        EXPECT_EQ(widget(C::CMP_03_TMode1A)->isEnabled(), c.lowerPair);
    }
    // The comparator's value source lists five items, and its signal combo is found by object
    // name.
    EXPECT_EQ(combo(C::Compare_Preset)->count(), 5);
    EXPECT_NE(dialog->findChild<QComboBox *>(QStringLiteral("Compare_A_Signal")), nullptr);
}


TEST_P(BlockPagesTest, ABlockSetUpInTheWidgetsIsStoredAndLoadedBack)
{
    // Timer 1 in mode 1 with a preset of 12.3 s.
    open(1, 2);
    // The preset is stored in tenths: bytes 2 and 3 read 0x00 and 0x7B, which is 123 for 12.3.
    typeAndLeave(C::TIMER_ON_PRESET_VALUE, loc("12.3"));
    // F3OK is Select; a block that passes the checks closes the dialog and is written to the
    // rung's coil cell.
    dialog->findChild<QPushButton *>(QStringLiteral("F3OK"))->click();
    ASSERT_FALSE(dialog->isVisible());
    const PlcCell &timer = state.LadderCells.cell(1, 7);
    EXPECT_EQ(timer.CellType, PlcCode::TimerBlock);
    EXPECT_EQ(timer.DataBytes[0], 0x51);
    EXPECT_EQ(timer.DataBytes[2], 0x00);
    EXPECT_EQ(timer.DataBytes[3], 0x7B);

    // Comparator 1 with an upper limit of 650.00, in mode 2.
    open(2, 4);
    // Mode item 1 uses the upper limit, so its box takes the typed value.
    choose(C::Compare_A_mode, 1);
    typeAndLeave(C::COMPARE_A_UPPER_LIMIT, loc("650"));
    dialog->findChild<QPushButton *>(QStringLiteral("F3OK"))->click();
    ASSERT_FALSE(dialog->isVisible());
    // The limit is stored in hundredths: 650.00 is 65000, which reads 0xFD and 0xE8 in bytes 2 and
    // 3.
    EXPECT_EQ(state.LadderCells.cell(2, 7).DataBytes[2], 0xFD);
    EXPECT_EQ(state.LadderCells.cell(2, 7).DataBytes[3], 0xE8);

    // Multiply/divide block 1 with its second value from counter 3.
    open(3, 7);
    // Source item 2 is Counter Value and number item 2 is counter 3, as the reload below shows.
    choose(C::MD_Preset2, 2);
    choose(C::MD_Signal2, 2);
    dialog->findChild<QPushButton *>(QStringLiteral("F3OK"))->click();
    ASSERT_FALSE(dialog->isVisible());
    EXPECT_EQ(state.LadderCells.cell(3, 7).DataBytes[1], 0x02);
    EXPECT_EQ(state.LadderCells.cell(3, 7).DataBytes[5], 0x22);

    // Each loads back into the same widgets.
    choose(C::MD_Preset2, 0);
    // A page of -1 lets the stored cell pick the page, here the timer radio C003.
    open(1, -1);
    EXPECT_EQ(qobject_cast<QRadioButton *>(widget(C::C003))->isChecked(), true);
    EXPECT_EQ(box(C::TIMER_ON_PRESET_VALUE)->text(), loc("12.3"));
    EXPECT_EQ(combo(C::TimerMode)->currentText(), QStringLiteral("1"));
    // reject closes without storing, so each open starts from the stored cells.
    dialog->reject();
    open(2, -1);
    EXPECT_EQ(box(C::COMPARE_A_UPPER_LIMIT)->text(), loc("650.00"));
    EXPECT_EQ(combo(C::Compare_A_mode)->currentIndex(), 1);
    dialog->reject();
    open(3, -1);
    EXPECT_EQ(combo(C::MD_Preset2)->currentText(), QStringLiteral("Counter Value"));
    EXPECT_EQ(combo(C::MD_Signal2)->currentText(), QStringLiteral("3"));
    // A value taken from a counter disables the typed second value.
    EXPECT_FALSE(box(C::MD_Value2)->isEnabled());
    dialog->reject();
}

// Every test runs under both the English and the German separators, and separatorsName gives the
// suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Locales, BlockPagesTest, ::testing::Values(Separators::English, Separators::German),
                         [](const auto &info) { return std::string(separatorsName(info.param)); });

} // namespace
} // namespace q740::test
