// The PLC editor's two symbol pages on the offscreen platform: a typed symbol goes into the table
// at once and into the ladder's cells when the edit is left; each page reaches its own side only;
// the symbol rule holds for typing and pasting; nothing happens while the ladder is updated.

#include "platform/MemorySettingsStore.h"
#include "plc/grid/LadderGrid.h"
#include "plc/ladder/LadderModel.h"
#include "plc/editor/PLCForm.h"
#include "plc/ladder/VarPlc.h"
#include "session/DriveSession.h"
#include "platform/IWaiter.h"
#include "support/ScriptedPrintDialog.h"
#include "support/FreshSharedState.h"
#include "support/ScriptedPrompt.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace q740::test {
namespace {

class PlcSymbolPagesTest : public ::testing::Test, protected FreshSharedState
{
protected:
    PlcSymbolPagesTest()
    {
        form = std::make_unique<TPLCForm1>(session, state, PlcHooks{}, PlcFormWindows{}, prompt, store, printDialog);
        LadderModel &l = state.LadderCells;
        EXPECT_TRUE(l.setElement(1, 1, 0x20, 3));  // contact T3, open
        EXPECT_TRUE(l.setElement(2, 3, 0xA0, 3));  // contact T3, closed
        EXPECT_TRUE(l.setElement(3, 1, 0x20, 4));  // contact T4
        EXPECT_TRUE(l.setElement(4, 7, 0x20, 3));  // timer block T3
        EXPECT_TRUE(l.setElement(5, 7, 0x00, 10)); // relay Q2, each option
        EXPECT_TRUE(l.setElement(6, 7, 0x40, 10));
        EXPECT_TRUE(l.setElement(7, 7, 0x80, 10));
        EXPECT_TRUE(l.setElement(8, 7, 0xC0, 10));
        EXPECT_TRUE(l.setElement(9, 7, 0x10, 5));  // auxiliary M5, two options
        EXPECT_TRUE(l.setElement(10, 7, 0xD0, 5));
    }
    ~PlcSymbolPagesTest() override { form.reset(); }

    QComboBox *kinds(bool inputs) const
    {
        return form->findChild<QComboBox *>(inputs ? QStringLiteral("Contact_Input_Symbol_Selection")
                                                   : QStringLiteral("Contact_Output_Symbol_Selection"));
    }
    QLineEdit *edit(bool inputs, int n) const
    {
        return form->findChild<QLineEdit *>(
            (inputs ? QStringLiteral("C_Label%1") : QStringLiteral("O_Label%1")).arg(n, 2, 10, QLatin1Char('0')));
    }
    void showPage(bool inputs, int kind)
    {
        form->show();
        form->optionPages()->setCurrentIndex(inputs ? TPLCForm1::InputSymbolsPage : TPLCForm1::OutputSymbolsPage);
        kinds(inputs)->setCurrentIndex(kind);
    }
    // Types text into the edit with the keyboard, leaving it afterwards when leave is set.
    void type(QLineEdit *e, const QString &text, bool leave)
    {
        e->setFocus();
        QTest::keyClicks(e, text);
        if (leave)
            QTest::keyClick(e, Qt::Key_Return);
    }
    QString symbol(int rung, int column) const { return state.LadderCells.cell(rung, column).CellSymbol; }

    EventLoopWaiter sessionWaiter;
    DriveSession session{sessionWaiter, prompt};
    MemorySettingsStore store;
    ScriptedPrompt prompt;
    PlcState state;
    ScriptedPrintDialog printDialog;
    std::unique_ptr<TPLCForm1> form;
};

TEST_F(PlcSymbolPagesTest, TimerContactSymbolGoesToTheTableAtOnceAndToTheCellsOnLeaving)
{
    showPage(true, 3); // "T (Timer Contacts)"
    ASSERT_EQ(kinds(true)->currentText(), QStringLiteral("T (Timer Contacts)"));
    type(edit(true, 3), QStringLiteral("Delay"), false);
    EXPECT_EQ(state.InputSymbols.text(InputSymbolKind::Timer, 3), QStringLiteral("Delay"));
    EXPECT_TRUE(symbol(1, 1).isEmpty()) << "the cells wait until the edit is left";
    QTest::keyClick(edit(true, 3), Qt::Key_Return);
    EXPECT_EQ(symbol(1, 1), QStringLiteral("Delay"));
    EXPECT_EQ(symbol(2, 3), QStringLiteral("Delay")) << "the closed contact too";
    EXPECT_TRUE(symbol(3, 1).isEmpty()) << "T4 is another element";
    EXPECT_TRUE(symbol(4, 7).isEmpty()) << "the timer block T3 keeps its own symbol";
    EXPECT_TRUE(state.OutputSymbols.text(OutputSymbolKind::Timer, 3).isEmpty());
    EXPECT_TRUE(form->grid().cellText(1, 1).contains(QStringLiteral("Delay")));
}

TEST_F(PlcSymbolPagesTest, RelayCoilsShowThreeEditsAndReachAllFourOptions)
{
    showPage(false, 0); // "Q Output Coils"
    EXPECT_FALSE(edit(false, 3)->isHidden());
    EXPECT_TRUE(edit(false, 4)->isHidden());
    type(edit(false, 2), QStringLiteral("Lamp"), true);
    EXPECT_EQ(state.OutputSymbols.text(OutputSymbolKind::Relay, 2), QStringLiteral("Lamp"));
    for (int rung = 5; rung <= 8; ++rung)
        EXPECT_EQ(symbol(rung, 7), QStringLiteral("Lamp")) << rung;

    kinds(false)->setCurrentIndex(1); // "M Aux/Internal Coils"
    type(edit(false, 5), QStringLiteral("Hold"), true);
    EXPECT_EQ(symbol(9, 7), QStringLiteral("Hold"));
    EXPECT_EQ(symbol(10, 7), QStringLiteral("Hold"));

    kinds(false)->setCurrentIndex(2); // "T Timers"
    type(edit(false, 3), QStringLiteral("Block"), true);
    EXPECT_EQ(symbol(4, 7), QStringLiteral("Block"));
    EXPECT_TRUE(symbol(1, 1).isEmpty()) << "the contact T3 keeps its own";
}

TEST_F(PlcSymbolPagesTest, InputKindShowsSixEdits)
{
    showPage(true, 0);
    EXPECT_FALSE(edit(true, 6)->isHidden());
    EXPECT_TRUE(edit(true, 7)->isHidden());
    EXPECT_FALSE(kinds(true)->isEditable()) << "no typing into the kind box";
    EXPECT_FALSE(kinds(false)->isEditable());
}

// A letter typed into a kind box would jump to the kind of that letter ('T' to the timer contacts,
// the timers); the kind is chosen from the list only, while the arrow keys still move it.
TEST_F(PlcSymbolPagesTest, TypedLettersDoNotChangeTheKind)
{
    for (const bool inputs : {true, false}) {
        SCOPED_TRACE(inputs ? "inputs" : "outputs");
        showPage(inputs, 0);
        QComboBox *box = kinds(inputs);
        box->setFocus();
        for (const char *letter : {"T", "t", "M", "1"})
            QTest::keyClicks(box, QString::fromLatin1(letter));
        EXPECT_EQ(box->currentIndex(), 0);
        EXPECT_FALSE(edit(inputs, 3)->isHidden()) << "the first kind's edits stay shown";
        QTest::keyClick(box, Qt::Key_Down);
        EXPECT_EQ(box->currentIndex(), 1);
    }
}

TEST_F(PlcSymbolPagesTest, RefusedCharactersCannotBeTypedOrPasted)
{
    showPage(true, 3);
    QLineEdit *e = edit(true, 1);
    type(e, QStringLiteral("a,b;c\td"), false);
    EXPECT_EQ(e->text(), QStringLiteral("abcd"));
    e->clear();
    QApplication::clipboard()->setText(QStringLiteral("x,y"));
    e->paste();
    EXPECT_TRUE(e->text().isEmpty()) << "a paste with a comma is refused whole";
    QApplication::clipboard()->setText(QStringLiteral("Förder"));
    e->paste();
    EXPECT_EQ(e->text(), QStringLiteral("Förder"));
    e->clear();
    type(e, QString(30, QLatin1Char('z')), false);
    EXPECT_EQ(e->text().size(), 25) << "no 26th character";
}

TEST_F(PlcSymbolPagesTest, PassingThroughAnEditChangesNothing)
{
    showPage(true, 3);
    state.LadderCells.setLadderModified(false);
    edit(true, 3)->setFocus();
    QTest::keyClick(edit(true, 3), Qt::Key_Return);
    edit(true, 4)->setFocus();
    EXPECT_FALSE(state.LadderCells.LadderModified());
}

TEST_F(PlcSymbolPagesTest, NothingHappensWhileTheLadderIsUpdated)
{
    showPage(true, 3);
    {
        LadderModel::BulkUpdate update(state.LadderCells);
        type(edit(true, 3), QStringLiteral("Late"), true);
    }
    EXPECT_TRUE(state.InputSymbols.text(InputSymbolKind::Timer, 3).isEmpty());
    EXPECT_TRUE(symbol(1, 1).isEmpty());
}

} // namespace
} // namespace q740::test
