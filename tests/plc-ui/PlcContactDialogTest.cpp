// The contact dialog and the input selection on the offscreen platform, with the hand-over values
// set as the editor sets them, and the store of a chosen contact into a cell.

#include "foundation/instruments/SevenSegmentDisplay.h"
#include "plc/editor/PLCEDIT.h"
#include "plc/editor/PLCEDIT3.h"
#include "plc/ladder/PlcContactKinds.h"
#include "plc/ladder/VarPlc.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace q740::test {
namespace {

// Each test gets its own PlcState and dialog. The GetHelp hook only records the topic it is asked
// for, so the Help button can be checked without any help window.
class ContactDialogTest : public ::testing::Test
{
protected:
    ContactDialogTest()
    {
        PlcHooks hooks;
        hooks.GetHelp = [this](const QString &topic) { helpTopics << topic; };
        // The dialog is built over the test's state: after Select the tests read DialogContactType
        // and DialogElementNumber back from that same state, so the dialog writes its hand-over
        // values there.
        dialog = std::make_unique<TPLCEDITFORM>(state, std::move(hooks));
    }

    template <typename T>
    T *child(const char *name) const
    {
        // Finds the widget by object name anywhere under the dialog. A missing widget is reported
        // by name before the caller uses the returned pointer.
        T *found = dialog->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Opens the dialog as the editor does for a cell holding code and number (code 255: empty).
    void open(int code, int number)
    {
        // These values are set before show() because the dialog picks them up there. Reopening the
        // same dialog with another code, as in the reopen test, shows that code's logic type, kind
        // and number.
        state.CellEditMode = 1;
        // Code 255 becomes cell type 0 with number 0, the hand-over for an empty cell. Any other
        // code passes through with its number, so open(0xA0, 8) hands over a normally closed timer
        // 8.
        state.DialogCellType = code == 255 ? 0 : code;
        state.DialogElementNumber = code == 255 ? 0 : number;
        dialog->show();
        // Waiting for exposure makes the clicks, key presses and visibility checks that follow act
        // on a window that is really shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    void clickRadio(const char *name) { child<QRadioButton>(name)->click(); }
    // Numbered kinds list their numbers from 1, so number n sits at index n - 1; choosing 4
    // selects index 3. setCurrentIndex alone does not emit activated, which Qt sends only for user
    // picks, so the signal is emitted by hand to run the dialog's reaction to a pick.
    void chooseNumber(int number)
    {
        QComboBox *combo = child<QComboBox>("ContactSelect");
        combo->setCurrentIndex(number - 1);
        emit combo->activated(number - 1);
    }
    // Reads the number back from the list's text. The "NA" entry of a connection would read as 0
    // here.
    int shownNumber() const { return child<QComboBox>("ContactSelect")->currentText().toInt(); }
    // Reads the seven-segment display through its model, so the test sees the value the display
    // was given rather than its drawing.
    int display() const { return int(child<SevenSegmentDisplay>("FlagCount")->model().value()); }
    PlcContactAnswer select()
    {
        // Select must close the dialog; answer() then gives the code, number and accepted flag
        // that were handed back.
        child<QPushButton>("F3OK")->click();
        EXPECT_FALSE(dialog->isVisible());
        return dialog->answer();
    }

    PlcState state;
    QStringList helpTopics;
    // Declared after state and helpTopics, so it is destroyed before them; its help hook still
    // writes to helpTopics and it keeps writing into state.
    std::unique_ptr<TPLCEDITFORM> dialog;
};

TEST_F(ContactDialogTest, IsLaidOutWithItsStepsAndHints)
{
    EXPECT_EQ(dialog->objectName(), QStringLiteral("PLCEDITFORM"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Add/Edit Contact Type"));
    // Object names paired with the captions they must show: three logic types, then the nine
    // contact kinds C000 to C008.
    const std::pair<const char *, const char *> radios[] = {
        {"LOGIC_TYPE1", "Normally Open"},  {"LOGIC_TYPE2", "Normally Closed"},
        {"LOGIC_TYPE3", "Connection"},     {"C000", "None"},
        {"C001", "Input"},                 {"C002", "Output Coil"},
        {"C003", "Internal/Aux. Coil"},    {"C004", "Timer"},
        {"C005", "Counter"},               {"C006", "Compare (Analog)"},
        {"C007", "Operation Instruction"}, {"C008", "Differential Input"},
    };
    for (const auto &[name, caption] : radios)
        EXPECT_EQ(child<QRadioButton>(name)->text(), QString::fromLatin1(caption)) << name;
    EXPECT_EQ(child<QComboBox>("ContactSelect")->toolTip(), QStringLiteral("Select Contact Number"));
    EXPECT_EQ(child<QToolButton>("UpButton")->toolTip(), QStringLiteral("Up"));
    EXPECT_EQ(child<QToolButton>("DownButton")->toolTip(), QStringLiteral("Down"));
    EXPECT_EQ(child<QLabel>("LabelSelected")->text(), QStringLiteral("Contact selected:"));
    EXPECT_EQ(child<QPushButton>("CellHelp")->text(), QStringLiteral("&Help"));
    EXPECT_EQ(child<QPushButton>("CellHelp")->toolTip(), QStringLiteral("Get Help!"));
    EXPECT_EQ(child<QPushButton>("F3OK")->toolTip(), QStringLiteral("Select and close window"));
    EXPECT_EQ(child<QPushButton>("CancelButton")->toolTip(), QStringLiteral("Cancel selection"));
    QStringList texts;
    for (const QLabel *label : dialog->findChildren<QLabel *>())
        texts << label->text();
    // These labels are found by their text among all labels of the dialog, since the test knows no
    // object names for them.
    for (const char *text : {"Step 1", "Step 2", "Step 3", "Symbol:", "Click Select button after Step 3 has been completed."})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(text))) << text;

    // The help topic passed to the hook is "PLCFunction", and Help is the only action here that
    // calls it.
    child<QPushButton>("CellHelp")->click();
    EXPECT_EQ(helpTopics, QStringList{QStringLiteral("PLCFunction")});
}

TEST_F(ContactDialogTest, ANewContactIsANormallyOpenInputAtTheNumberOfThePreviousUse)
{
    // An empty cell starts as a normally open input. "None" stays disabled until the connection
    // logic type is chosen, and the list offers the six input numbers.
    open(255, 0);
    EXPECT_TRUE(child<QRadioButton>("LOGIC_TYPE1")->isChecked());
    EXPECT_TRUE(child<QRadioButton>("C001")->isChecked());
    EXPECT_FALSE(child<QRadioButton>("C000")->isEnabled());
    EXPECT_EQ(child<QComboBox>("ContactSelect")->count(), 6);
    EXPECT_FALSE(state.ContactDialogAccepted);
    // Picking 4 updates the display at once, before Select, and Select then hands back code 0x10
    // with number 4 in both the answer and the state.
    chooseNumber(4);
    EXPECT_EQ(display(), 4);
    PlcContactAnswer answer = select();
    EXPECT_TRUE(answer.accepted);
    EXPECT_EQ(answer.code, 0x10);
    EXPECT_EQ(answer.number, 4);
    EXPECT_EQ(state.DialogContactType, 0x10);
    EXPECT_EQ(state.DialogElementNumber, 4);

    // Next time the number stays where it was, when an input has it.
    open(255, 0);
    EXPECT_FALSE(state.ContactDialogAccepted);
    // open(255, 0) hands over number 0 again, yet 4 is shown, so the dialog keeps the number of
    // its previous use itself.
    EXPECT_EQ(shownNumber(), 4);
    EXPECT_EQ(display(), 4);

    // A number inputs lack (M 12) starts a new contact at 1.
    clickRadio("C003");
    // Picking M 12 and selecting makes 12 the last number used; inputs only go up to 6, so the
    // next new contact falls back to 1.
    chooseNumber(12);
    select();
    open(255, 0);
    EXPECT_EQ(shownNumber(), 1);
    // The kind is not remembered like the number: a new contact is an input again, code 0x10.
    EXPECT_EQ(select().code, 0x10);
}

// One kind change: the kind and number chosen first, the kind switched to, and the number expected
// after the switch.
struct KindChange
{
    const char *name;
    const char *fromKind;
    int fromNumber;
    const char *toKind;
    int expected;
};

TEST_F(ContactDialogTest, ChangingTheKindKeepsTheNumberWhenTheNewKindHasIt)
{
    // The counts from the up/down test decide each row. M 7 fits the 8 timers and is kept. M 12
    // does not fit the 8 timers, and timer 8 does not fit the 3 output coils, so both fall back to
    // 1. The single differential number turns any earlier number into 1.
    const KindChange cases[] = {
        {"M7ToTimerKeeps7", "C003", 7, "C004", 7},
        {"M12ToTimerGives1", "C003", 12, "C004", 1},
        {"Timer8ToOutputCoilGives1", "C004", 8, "C002", 1},
        {"Input5ToDifferentialGives1", "C001", 5, "C008", 1},
        {"M15ToDifferentialGives1", "C003", 15, "C008", 1},
        {"Counter3ToOperationKeeps3", "C005", 3, "C007", 3},
    };
    for (const KindChange &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens a fresh empty cell, so it starts from a normally open input with no kind
        // left over from the previous case.
        open(255, 0);
        clickRadio(c.fromKind);
        chooseNumber(c.fromNumber);
        clickRadio(c.toKind);
        EXPECT_EQ(shownNumber(), c.expected);
        EXPECT_EQ(display(), c.expected);
        // The number shown, the number on the display and the number handed back must all be the
        // same one.
        EXPECT_EQ(select().number, c.expected);
    }
}

TEST_F(ContactDialogTest, SelectGivesTheCodeOfTheLogicTypeAndKind)
{
    const struct
    {
        const char *logic, *kind;
        int code;
    } cases[] = {
        {"LOGIC_TYPE1", "C002", 0x70}, {"LOGIC_TYPE2", "C002", 0xF0}, {"LOGIC_TYPE2", "C004", 0xA0},
        {"LOGIC_TYPE1", "C006", 0x60}, {"LOGIC_TYPE2", "C007", 0xD0}, {"LOGIC_TYPE1", "C008", 0x09},
        {"LOGIC_TYPE2", "C008", 0x0A}, {"LOGIC_TYPE2", "C003", 0xC0}, {"LOGIC_TYPE1", "C005", 0x30},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.logic) + "/" + c.kind);
        open(255, 0);
        clickRadio(c.logic);
        // Switching the logic type puts the kind back to Input before the kind under test is
        // clicked.
        EXPECT_TRUE(child<QRadioButton>("C001")->isChecked()) << "a logic type starts at Input";
        clickRadio(c.kind);
        EXPECT_EQ(select().code, c.code);
    }
}

TEST_F(ContactDialogTest, ReopeningACellShowsItsLogicKindAndNumber)
{
    // Code 0xA0 with number 8 must reopen as normally closed, Timer, 8, and selecting without a
    // change hands the same code and number back.
    open(0xA0, 8);
    EXPECT_TRUE(child<QRadioButton>("LOGIC_TYPE2")->isChecked());
    EXPECT_TRUE(child<QRadioButton>("C004")->isChecked());
    EXPECT_EQ(shownNumber(), 8);
    EXPECT_EQ(display(), 8);
    PlcContactAnswer answer = select();
    EXPECT_EQ(answer.code, 0xA0);
    EXPECT_EQ(answer.number, 8);

    open(0x09, 1);
    EXPECT_TRUE(child<QRadioButton>("LOGIC_TYPE1")->isChecked());
    EXPECT_TRUE(child<QRadioButton>("C008")->isChecked());
    // A differential input offers one number only.
    EXPECT_EQ(child<QComboBox>("ContactSelect")->count(), 1);
}

TEST_F(ContactDialogTest, AConnectionIsNumberOneAfreshAndNumberZeroReopened)
{
    open(255, 0);
    // Choosing the connection logic type checks and enables "None" and disables the numbered
    // kinds. The list shows a single disabled "NA", the display and Up are hidden, and the symbol
    // cannot be edited.
    clickRadio("LOGIC_TYPE3");
    EXPECT_TRUE(child<QRadioButton>("C000")->isChecked());
    EXPECT_TRUE(child<QRadioButton>("C000")->isEnabled());
    for (const char *kind : {"C001", "C004", "C008"})
        EXPECT_FALSE(child<QRadioButton>(kind)->isEnabled()) << kind;
    QComboBox *numbers = child<QComboBox>("ContactSelect");
    EXPECT_EQ(numbers->count(), 1);
    EXPECT_EQ(numbers->currentText(), QStringLiteral("NA"));
    EXPECT_FALSE(numbers->isEnabled());
    EXPECT_TRUE(child<SevenSegmentDisplay>("FlagCount")->isHidden());
    EXPECT_TRUE(child<QToolButton>("UpButton")->isHidden());
    EXPECT_FALSE(child<QLineEdit>("Symbol")->isEnabled());
    PlcContactAnswer answer = select();
    // A fresh connection hands back number 1, while a connection reopened from a cell holding 0
    // keeps 0 and shows an empty list.
    EXPECT_EQ(answer.code, 0x01);
    EXPECT_EQ(answer.number, 1);

    open(0x01, 0);
    EXPECT_TRUE(child<QRadioButton>("LOGIC_TYPE3")->isChecked());
    // The same combo box pointer is used again after the reopen, because the dialog keeps its
    // widgets between shows.
    EXPECT_EQ(numbers->count(), 0);
    answer = select();
    EXPECT_EQ(answer.code, 0x01);
    EXPECT_EQ(answer.number, 0);
}

TEST_F(ContactDialogTest, UpAndDownStopAtTheLimitsOfEachKind)
{
    // The last number of each kind. Twenty clicks are more than the largest count, 15 for the
    // internal coils, so each loop must stop at the limit.
    const std::pair<const char *, int> kinds[] = {{"C001", 6}, {"C002", 3}, {"C003", 15}, {"C004", 8},
                                                  {"C005", 8}, {"C006", 8}, {"C007", 8},  {"C008", 1}};
    for (const auto &[kind, last] : kinds) {
        SCOPED_TRACE(kind);
        open(255, 0);
        clickRadio(kind);
        chooseNumber(1);
        for (int i = 0; i < 20; ++i)
            child<QToolButton>("UpButton")->click();
        EXPECT_EQ(shownNumber(), last);
        EXPECT_EQ(display(), last);
        for (int i = 0; i < 20; ++i)
            child<QToolButton>("DownButton")->click();
        EXPECT_EQ(shownNumber(), 1);
        EXPECT_EQ(display(), 1);
    }
}

TEST_F(ContactDialogTest, TypedKeysDoNotChangeTheNumber)
{
    open(255, 0);
    clickRadio("C003");
    chooseNumber(2);
    // Typing 9 into the list leaves the number chosen before, so numbers change only through a
    // pick or Up and Down.
    QTest::keyClicks(child<QComboBox>("ContactSelect"), QStringLiteral("9"));
    EXPECT_EQ(shownNumber(), 2);
}

TEST_F(ContactDialogTest, ASymbolIsShownWholeAndKeptAsItsFirst25Characters)
{
    open(255, 0);
    clickRadio("C004");
    chooseNumber(3);
    QLineEdit *symbol = child<QLineEdit>("Symbol");
    // Cleared first so the typed thirty characters are all of the text.
    symbol->clear();
    const QString thirty = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");
    QTest::keyClicks(symbol, thirty);
    EXPECT_EQ(symbol->text(), thirty);
    // The field keeps all thirty characters, but the timer 3 entry of the symbol table already
    // holds only the first 25 while typing goes on, without any Select.
    EXPECT_EQ(state.InputSymbols.text(InputSymbolKind::Timer, 3), thirty.left(25));

    // Filled again from the table, it shows the 25 kept.
    chooseNumber(4);
    // Picking another number and coming back refills the field from the table, and it then shows
    // the 25 stored characters.
    chooseNumber(3);
    EXPECT_EQ(symbol->text(), thirty.left(25));
}

TEST_F(ContactDialogTest, SeparatorsAndControlCharactersCannotBeTypedOrPasted)
{
    // A symbol placed in the input table before the dialog opens, so picking input 1 fills the
    // field from the table.
    state.InputSymbols.setText(InputSymbolKind::Input, 1, QStringLiteral("Start"));
    open(255, 0);
    chooseNumber(1);
    QLineEdit *symbol = child<QLineEdit>("Symbol");
    EXPECT_EQ(symbol->text(), QStringLiteral("Start"));
    symbol->setFocus();
    // The cursor is moved to the end without selecting, so any accepted text would be appended to
    // "Start".
    symbol->end(false);
    QTest::keyClicks(symbol, QStringLiteral(",;"));
    QApplication::clipboard()->setText(QStringLiteral("A,B"));
    // A pasted text that contains a comma is refused as a whole rather than stripped: "Start" does
    // not become "StartAB". The pasted tab is refused the same way.
    symbol->paste();
    QApplication::clipboard()->setText(QStringLiteral("x\ty"));
    symbol->paste();
    EXPECT_EQ(symbol->text(), QStringLiteral("Start"));
    EXPECT_EQ(state.InputSymbols.text(InputSymbolKind::Input, 1), QStringLiteral("Start"));
    QApplication::clipboard()->setText(QStringLiteral("Go"));
    symbol->paste();
    // A paste without separators is appended and lands in the table at once.
    EXPECT_EQ(state.InputSymbols.text(InputSymbolKind::Input, 1), QStringLiteral("StartGo"));
}

TEST_F(ContactDialogTest, CancelEscAndTheCloseBoxLeaveItNotAccepted)
{
    // The three ways to leave without Select: the Cancel button, Escape, and closing the window.
    const std::function<void()> closers[] = {
        [this] { child<QPushButton>("CancelButton")->click(); },
        [this] { QTest::keyClick(dialog.get(), Qt::Key_Escape); },
        [this] { dialog->close(); },
    };
    for (const auto &close : closers) {
        open(255, 0);
        // A nonzero coil result is set first, to check that each way of closing puts it back to 0.
        state.CoilDialogResult = 5;
        close();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_FALSE(state.ContactDialogAccepted);
        EXPECT_FALSE(dialog->answer().accepted);
        EXPECT_EQ(state.CoilDialogResult, 0);
    }
}

TEST_F(ContactDialogTest, ShowModalReturnsTheAnswer)
{
    // ShowModal blocks in its own event loop, so the picks and the Select click are queued with a
    // zero timer and run inside that loop.
    QTimer::singleShot(0, dialog.get(), [this] {
        clickRadio("LOGIC_TYPE2");
        clickRadio("C005");
        chooseNumber(6);
        child<QPushButton>("F3OK")->click();
    });
    // Type 0 is the empty-cell hand-over, and open() is bypassed because ShowModal does the
    // showing itself.
    state.DialogCellType = 0;
    const PlcContactAnswer answer = dialog->ShowModal();
    EXPECT_TRUE(answer.accepted);
    // Normally closed counter gives code 0xB0, and the number 6 picked inside the modal loop comes
    // back in the answer.
    EXPECT_EQ(answer.code, 0xB0);
    EXPECT_EQ(answer.number, 6);
}

// ---- Input selection ---------------------------------------------------------------------------

class InputSelectionTest : public ::testing::Test
{
protected:
    template <typename T>
    T *child(const char *name) const
    {
        T *found = dialog.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // This dialog takes the contact code from NewContactType rather than DialogCellType.
    void open(int code)
    {
        state.CellEditMode = 1;
        state.NewContactType = code;
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }

    PlcState state;
    // Declared after state, which it is built over, so state is still alive while the dialog
    // exists.
    TPLCFORM3 dialog{state};
};

TEST_F(InputSelectionTest, ShowsTheKindItsPictureAndItsNumbers)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Input Selection"));
    EXPECT_EQ(child<QComboBox>("ContactSelect")->toolTip(), QStringLiteral("Select contact number"));
    EXPECT_EQ(child<QPushButton>("F3OK")->text(), QStringLiteral("&Select"));
    EXPECT_EQ(child<QPushButton>("BitBtn1")->text(), QStringLiteral("&Cancel"));
    const struct
    {
        int code;
        const char *text;
        int numbers;
    } cases[] = {
        {0x10, "Digital Input", 6},       {0x90, "Digital Input", 6},
        {0x20, "Timer Contact", 8},       {0xA0, "Timer Contact", 8},
        {0x30, "Counter Contact", 8},     {0xB0, "Counter Contact", 8},
        {0x40, "Internal Coil Contact", 15}, {0xC0, "Internal Coil Contact", 15},
        {0x50, "Operation Contact", 8},   {0xD0, "Operation Contact", 8},
        {0x60, "Compare Analog Contact", 8}, {0xE0, "Compare Analog Contact", 8},
        {0x70, "Output Coil Contact", 3}, {0xF0, "Output Coil Contact", 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        open(c.code);
        EXPECT_EQ(child<QLabel>("TypeLabel")->text(), QString::fromLatin1(c.text));
        // Bit 0x80 picks the picture: 0xA0 has it set and must show Contact_Closed, while 0x20
        // shows Contact_Open.
        const bool closed = (c.code & 0x80) != 0;
        EXPECT_EQ(child<QLabel>("Contact_Closed")->isVisible(), closed);
        EXPECT_EQ(child<QLabel>("Contact_Open")->isVisible(), !closed);
        EXPECT_EQ(child<QComboBox>("ContactSelect")->count(), c.numbers);
        // The list starts at its first entry on each show, whatever was picked before.
        EXPECT_EQ(child<QComboBox>("ContactSelect")->currentIndex(), 0);
        // Hidden between cases so the next open() shows the dialog again and it reads the new
        // code.
        dialog.hide();
    }
}

TEST_F(InputSelectionTest, SelectGivesTheNumberAndSymbolEditsStayWhenCancelled)
{
    state.InputSymbols.setText(InputSymbolKind::Counter, 1, QStringLiteral("Parts"));
    state.InputSymbols.setText(InputSymbolKind::Counter, 5, QStringLiteral("Boxes"));
    open(0xB0);
    QLineEdit *symbol = child<QLineEdit>("Symbol");
    // The field starts with counter 1's symbol, which matches the list starting at index 0.
    EXPECT_EQ(symbol->text(), QStringLiteral("Parts"));
    QComboBox *numbers = child<QComboBox>("ContactSelect");
    // Index 4 is counter 5, so the field switches to that number's "Boxes".
    numbers->setCurrentIndex(4);
    emit numbers->activated(4);
    EXPECT_EQ(symbol->text(), QStringLiteral("Boxes"));
    symbol->selectAll();
    // The semicolon is dropped, and the table already holds "Crates" before any button is pressed.
    QTest::keyClicks(symbol, QStringLiteral("Crates;"));
    EXPECT_EQ(state.InputSymbols.text(InputSymbolKind::Counter, 5), QStringLiteral("Crates"));
    child<QPushButton>("BitBtn1")->click();
    EXPECT_FALSE(state.ContactDialogAccepted);
    EXPECT_FALSE(dialog.answer().accepted);
    // Cancel rejects the selection but does not undo the symbol edit made in the table.
    EXPECT_EQ(state.InputSymbols.text(InputSymbolKind::Counter, 5), QStringLiteral("Crates"));

    open(0x40);
    // Index 13 is internal coil 14. The answer keeps the code from NewContactType, and the number
    // also lands in DialogElementNumber.
    numbers->setCurrentIndex(13);
    emit numbers->activated(13);
    child<QPushButton>("F3OK")->click();
    const PlcContactAnswer answer = dialog.answer();
    EXPECT_TRUE(answer.accepted);
    EXPECT_EQ(answer.code, 0x40);
    EXPECT_EQ(answer.number, 14);
    EXPECT_EQ(state.DialogElementNumber, 14);

    open(0x10);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(state.ContactDialogAccepted);
}

// ---- Storing a contact ---------------------------------------------------------------------------

TEST(StoreContactTest, WritesTypeNumberAndTheFirstSettingsByte)
{
    const struct
    {
        const char *name;
        int code, number;
        // Each row gives the code and number handed over, the type and element the cell must then
        // hold, and the first settings byte. In every row the byte is the type with the number
        // less one added: 0xA0 and 8 give 0xA7, and 0x10 and 3 give 0x12.
        quint8 type, element, byte0;
    } cases[] = {
        {"ClosedTimer8", 0xA0, 8, 0xA0, 8, 0xA7},
        {"OpenInput3", 0x10, 3, 0x10, 3, 0x12},
        {"ClosedDifferential", 0x0A, 1, 0x0A, 1, 0x0A},
        {"Connection", 0x01, 1, 0x01, 1, 0x01},
        {"ClosedRelay3", 0xF0, 3, 0xF0, 3, 0xF2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PlcState state;
        // The cell is filled with a different contact, 0x55 in every settings byte and a symbol.
        // This shows the store replaces type and number, zeroes the other settings bytes and
        // leaves the symbol as it was.
        PlcCell before;
        before.CellType = 0x40;
        before.ElementNumber = 2;
        before.DataBytes.fill(0x55);
        before.CellSymbol = QStringLiteral("Kept");
        ASSERT_TRUE(state.LadderCells.setCell(4, 3, before));
        state.NewContactType = c.code;
        state.DialogElementNumber = c.number;
        ASSERT_TRUE(StoreContact(state, 4, 3));
        const PlcCell &cell = state.LadderCells.cell(4, 3);
        EXPECT_EQ(cell.CellType, c.type);
        EXPECT_EQ(cell.ElementNumber, c.element);
        EXPECT_EQ(cell.DataBytes[0], c.byte0);
        // Bytes 1 to 11 must all be zero again, so none of the 0x55 fill may survive the store.
        for (int i = 1; i < 12; ++i)
            EXPECT_EQ(cell.DataBytes[std::size_t(i)], 0) << i;
        EXPECT_EQ(cell.CellSymbol, QStringLiteral("Kept"));
    }
}

} // namespace
} // namespace q740::test
