// The PLC project information dialog on the offscreen platform: its layout, what it shows of the
// PLC state, Accept, Cancel and Esc, the view-only variant and the memo's typing limit.

#include "plc/ladder/PlcFile.h"
#include "plc/editor/UserInfoPlc.h"
#include "plc/ladder/VarPlc.h"
#include "support/ScriptedPrompt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace q740::test {
namespace {

// Each test gets its own PlcState, ScriptedPrompt and dialog. Tests set state fields before
// showing the dialog and read them back after Accept, Close or Cancel to see what the dialog
// stored.
class UserInfoPlcTest : public ::testing::Test
{
protected:
    // Finds a child of the dialog by object name and type. A missing child is reported with its
    // name as a non-fatal failure, and null is returned.
    template <typename T>
    T *child(const char *name) const
    {
        T *found = dialog.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Runs the dialog modally and presses the button once it is shown.
    bool askAndPress(const char *button, bool viewOnly = false)
    {
        // A zero-delay timer queues the click. It runs from inside the modal loop that Ask starts,
        // so the press reaches a dialog that is already shown and waiting.
        QTimer::singleShot(0, &dialog, [this, button] { child<QPushButton>(button)->click(); });
        return dialog.Ask(viewOnly);
    }

    PlcState state;
    ScriptedPrompt prompt;
    // Declared after state and prompt, so both are constructed before the dialog's initializer
    // uses them.
    TUserInformation_PLC dialog{state, prompt};
};

TEST_F(UserInfoPlcTest, IsLaidOutWithItsTextsAndHints)
{
    EXPECT_EQ(dialog.objectName(), QStringLiteral("UserInformation_PLC"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("PLC Project Information"));
    QStringList labels;
    // Labels are compared as an ordered list. The dialog must have exactly these three labels, in
    // the order findChildren returns them.
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        labels << label->text();
    EXPECT_EQ(labels, (QStringList{QStringLiteral("PLC Logic Project Name"), QStringLiteral("User Name"),
                                   QStringLiteral("Information")}));
    // One row per button: its object name, its caption with the ampersand mnemonic, and its
    // tooltip.
    const struct
    {
        const char *name, *caption, *hint;
    } buttons[] = {{"F3OK", "&Accept", "Accept user information"},
                   {"ESCCANCEL", "&Cancel", "Discard changes"},
                   {"CloseB", "&Close", "Close user information screen"}};
    for (const auto &b : buttons) {
        EXPECT_EQ(child<QPushButton>(b.name)->text(), QString::fromLatin1(b.caption));
        EXPECT_EQ(child<QPushButton>(b.name)->toolTip(), QString::fromLatin1(b.hint));
    }
}

TEST_F(UserInfoPlcTest, ShowsTheStateAndAcceptStoresWhatWasTyped)
{
    state.PlcProjectName = QStringLiteral("Press");
    state.PlcUserName = QStringLiteral("Ann");
    state.PlcInfoLines[4] = QStringLiteral("fifth");
    // Set to true beforehand, so the check below shows that showing the dialog resets it.
    state.PlcUserInfoCancelled = true;
    dialog.show();
    EXPECT_FALSE(state.PlcUserInfoCancelled) << "cleared at every showing";
    EXPECT_EQ(child<QLineEdit>("ProjectName")->text(), QStringLiteral("Press"));
    EXPECT_EQ(child<QLineEdit>("username")->text(), QStringLiteral("Ann"));
    EXPECT_EQ(child<QPlainTextEdit>("USERBLOCK")->toPlainText().split(QLatin1Char('\n')).size(), 20);
    // In the editing variant, Accept and Cancel are shown and Close stays hidden.
    EXPECT_FALSE(child<QPushButton>("F3OK")->isHidden());
    EXPECT_FALSE(child<QPushButton>("ESCCANCEL")->isHidden());
    EXPECT_TRUE(child<QPushButton>("CloseB")->isHidden());
    // Hidden so that Ask shows the dialog again.
    dialog.hide();

    // The edits are queued to run inside Ask. They therefore land after the dialog has loaded the
    // state at showing, which would otherwise replace them.
    QTimer::singleShot(0, &dialog, [this] {
        child<QLineEdit>("ProjectName")->setText(QStringLiteral("Line 2"));
        child<QPlainTextEdit>("USERBLOCK")->setPlainText(QStringLiteral("one\ntwo"));
        child<QPushButton>("F3OK")->click();
    });
    EXPECT_TRUE(dialog.Ask(false));
    EXPECT_EQ(state.PlcProjectName, QStringLiteral("Line 2"));
    EXPECT_EQ(state.PlcInfoLines[1], QStringLiteral("two"));
    EXPECT_TRUE(state.PlcInfoLines[4].isEmpty());
    EXPECT_FALSE(state.PlcUserInfoCancelled);
}

TEST_F(UserInfoPlcTest, CancelAndEscStoreNothing)
{
    state.PlcProjectName = QStringLiteral("Press");
    // Both ways run on the same dialog. Each Ask shows it again, so the box starts from the stored
    // "Press" and not from the previous pass's "changed".
    for (const char *how : {"button", "esc"}) {
        SCOPED_TRACE(how);
        QTimer::singleShot(0, &dialog, [this, how] {
            child<QLineEdit>("ProjectName")->setText(QStringLiteral("changed"));
            if (QByteArray(how) == "button")
                child<QPushButton>("ESCCANCEL")->click();
            else
                QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        // A refused dialog returns false, sets the cancelled flag and keeps the typed "changed"
        // out of the state.
        EXPECT_FALSE(dialog.Ask(false));
        EXPECT_TRUE(state.PlcUserInfoCancelled);
        EXPECT_EQ(state.PlcProjectName, QStringLiteral("Press"));
    }
}

// In the view-only variant, only Close is offered. It still stores edits and makes Ask return
// true, as Accept does.
TEST_F(UserInfoPlcTest, ViewOnlyOffersCloseThatStores)
{
    QTimer::singleShot(0, &dialog, [this] {
        EXPECT_TRUE(child<QPushButton>("F3OK")->isHidden());
        EXPECT_TRUE(child<QPushButton>("ESCCANCEL")->isHidden());
        EXPECT_FALSE(child<QPushButton>("CloseB")->isHidden());
        child<QLineEdit>("username")->setText(QStringLiteral("Viewer"));
        child<QPushButton>("CloseB")->click();
    });
    EXPECT_TRUE(dialog.Ask(true));
    EXPECT_EQ(state.PlcUserName, QStringLiteral("Viewer"));
}

TEST_F(UserInfoPlcTest, MemoTakesAtMost1600TypedCharactersButKeepsLoadedLines)
{
    // 20 lines of 80 characters give 1600 characters plus 19 newlines, 1619 in all.
    for (QString &line : state.PlcInfoLines)
        line = QString(80, QLatin1Char('x'));
    dialog.show();
    auto *memo = child<QPlainTextEdit>("USERBLOCK");
    EXPECT_EQ(memo->toPlainText().size(), 20 * 80 + 19) << "loaded lines are never cut";
    memo->moveCursor(QTextCursor::End);
    // The memo already holds at least 1600 characters, so each typed key is refused.
    QTest::keyClicks(memo, QStringLiteral("more"));
    EXPECT_EQ(memo->toPlainText().size(), 20 * 80 + 19) << "but the text does not grow";
    dialog.hide();

    // All lines are emptied, so the next showing loads an empty memo.
    state.PlcInfoLines.fill(QString());
    dialog.show();
    // The 1590 characters are inserted by code, not typed. Typing then adds only 10 of the 20
    // keys, stopping at 1590 + 10 = 1600.
    memo->insertPlainText(QString(1590, QLatin1Char('a')));
    QTest::keyClicks(memo, QStringLiteral("bbbbbbbbbbbbbbbbbbbb"));
    EXPECT_EQ(memo->toPlainText(), QString(1590, QLatin1Char('a')) + QString(10, QLatin1Char('b')));
    dialog.hide();
}

// The PLC file is Windows-1252: Turkish letters typed into any box are refused with a beep, the
// rest of the typing stays, and what Accept stores comes back from a saved file unchanged.
TEST_F(UserInfoPlcTest, RefusesTypedCharactersThePlcFileCannotHold)
{
    // The box's object name, the text sent one character per key event, and the text expected to
    // remain after the refused characters are dropped.
    struct Case
    {
        const char *box;
        QString typed;
        QString kept;
    };
    const Case cases[] = {
        {"ProjectName", QStringLiteral("\u0130zmir P\u00fcmp \u20ac"), QStringLiteral("zmir P\u00fcmp \u20ac")},
        {"username", QStringLiteral("Ay\u015fe I\u0131k"), QStringLiteral("Aye Ik")},
        {"USERBLOCK", QStringLiteral("Hat \u0131\u0130 3"), QStringLiteral("Hat  3")},
    };
    dialog.show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        // Looked up as a plain QWidget, so one loop covers both the line edits and the memo.
        QWidget *box = child<QWidget>(c.box);
        box->setFocus();
        // Counted before typing, so the check after typing shows at least one refusal beeped in
        // this box.
        const int beepsBefore = prompt.beeps();
        // One key press per character, as a Turkish keyboard sends them.
        for (const QChar ch : c.typed)
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        // The cast gives null for the memo, whose text is then read as plain text.
        const auto *line = qobject_cast<QLineEdit *>(box);
        EXPECT_EQ(line ? line->text() : child<QPlainTextEdit>(c.box)->toPlainText(), c.kept);
        EXPECT_GT(prompt.beeps(), beepsBefore);
    }
    // The dialog is shown non-modally here, so the click stores the boxes at once and the state
    // can be checked directly after it.
    child<QPushButton>("F3OK")->click();
    EXPECT_EQ(state.PlcProjectName, cases[0].kept);
    EXPECT_EQ(state.PlcUserName, cases[1].kept);
    EXPECT_EQ(state.PlcInfoLines[0], cases[2].kept);

    // Round trip: the accepted information is written to a PLC file in a temporary folder and
    // loaded again. It must come back equal, so every kept character survives the file's encoding.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("info.Q740PLC"));
    const PlcProjectInfo info = ProjectInfoOf(state);
    // An empty cell grid is enough, since only the project information is compared.
    ASSERT_TRUE(WritePlcFileLines(file, PlcFileLines(PlcCellGrid{}, &info, QStringLiteral("3/7/26"))));
    PlcFileContent content;
    ASSERT_TRUE(LoadPlcFile(file, content, 0, prompt));
    EXPECT_EQ(content.Info, info);
}

} // namespace
} // namespace q740::test
