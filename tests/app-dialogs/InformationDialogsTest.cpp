/*
 * Tests the project information window (TUserInformation) and the report information window
 * (TUserInformation2). The project window edits the project name, the user name and a fixed array
 * of info lines held in projectState; the report window keeps one report text of its own. Each
 * test shows a dialog and drives its child widgets by object name. It ends the showing with a
 * button, Esc or the close box, then checks projectState or the dialog's getters. One test writes
 * a parameter file and reads it back to check the character filtering, and the last test checks
 * that the controls are built only at the first showing.
 */
#include "DialogFixture.h"

#include "app/dialogs/TUserInformation.h"
#include "app/dialogs/TUserInformation2.h"
#include "model/FileDrive.h"
#include "platform/TextFile.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace q740::test {
namespace {

QStringList numberedLines(int count, const char *prefix)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("%1 %2").arg(QLatin1String(prefix)).arg(i);
    return lines;
}

// Copies every record's LINE, so the list always has one entry per array slot, empty slots
// included; ButtonsStoreOrDiscard expects 20.
QStringList projectLines()
{
    QStringList lines;
    for (const INFO_REC &line : projectState().ProjectInfoLines)
        lines << line.LINE;
    return lines;
}

// ---- Project information -----------------------------------------------------------------------

class ProjectInformationTest : public DialogTest
{
protected:
    // Runs after the member dialog is constructed, so these texts reach the window only when it is
    // shown. Slots where i % 3 == 1 (1, 4, 7, …, 19) are left empty; with 20 slots the last one,
    // 19, is empty, which is why ShowLoadsTheProjectTexts expects 19 blocks.
    ProjectInformationTest()
    {
        projectState().CurrentProjectName = QStringLiteral("Pump station");
        projectState().ProjectUserName = QStringLiteral("J. Smith");
        for (int i = 0; i < kProjectInfoLineCount; ++i)
            projectState().ProjectInfoLines[size_t(i)].LINE = i % 3 == 1 ? QString() : QStringLiteral("old %1").arg(i);
    }

    QPlainTextEdit *memo() { return child<QPlainTextEdit>(&dialog, "USERBLOCK"); }
    QPushButton *button(const char *name) { return child<QPushButton>(&dialog, name); }

    // Gets the fixture's scripted prompt, whose beep count the filtering test reads.
    TUserInformation dialog{m_prompt};
};

TEST_F(ProjectInformationTest, ShowLoadsTheProjectTexts)
{
    // Empty lines between texts are kept; the empty last line is not shown.
    const QStringList before = projectLines().mid(0, 19);
    // The texts are loaded from projectState at this call, not at construction.
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Project Information"));
    // Every showing starts as cancelled until a storing button is pressed.
    EXPECT_TRUE(dialog.Cancelled());
    EXPECT_EQ(memo()->blockCount(), 19);
    EXPECT_EQ(memo()->toPlainText().split(QLatin1Char('\n')), before);
    // The caret is put at the start, not behind the loaded text.
    EXPECT_EQ(memo()->textCursor().position(), 0);
    EXPECT_EQ(child<QLineEdit>(&dialog, "ProjectName")->text(), QStringLiteral("Pump station"));
    EXPECT_EQ(child<QLineEdit>(&dialog, "username")->text(), QStringLiteral("J. Smith"));

    // Each button is checked for its caption, including the & accelerator marker, and its tooltip.
    struct ButtonCase { const char *name; const char *caption; const char *hint; };
    const ButtonCase buttons[] = {
        {"F3OK", "&Accept", "Accept user information"},
        {"ESCCANCEL", "&Cancel", "Discard changes"},
        {"CloseB", "&Close", "Close user information screen"},
    };
    for (const ButtonCase &b : buttons) {
        EXPECT_EQ(button(b.name)->text(), QLatin1String(b.caption));
        EXPECT_EQ(button(b.name)->toolTip(), QLatin1String(b.hint));
    }
    // Closes the window so the fixture does not tear down a visible dialog.
    dialog.reject();
}

// Project files are Windows-1252: what the boxes let through comes back from the file unchanged.
TEST_F(ProjectInformationTest, CharactersAProjectFileCannotHoldAreRefusedAsTypedOrPasted)
{
    // box is the control's object name; paste chooses Ctrl+V from the clipboard over one key event
    // per character; kept is the text expected both in the box and in the saved file.
    struct Case
    {
        const char *box;
        bool paste;
        QString input;
        QString kept;
    };
    // In the first case the Ω is refused while € and ü stay; in the second the check mark goes but
    // the dash and curly quotes stay.
    const Case cases[] = {
        {"ProjectName", false, QStringLiteral("Pumpe Süd € Ω"), QStringLiteral("Pumpe Süd € ")},
        {"username", true, QStringLiteral("J. Müller ✓ – “Süd”"), QStringLiteral("J. Müller  – “Süd”")},
        {"USERBLOCK", false, QStringLiteral("Ölpumpe 3 → Tank"), QStringLiteral("Ölpumpe 3  Tank")},
        {"USERBLOCK", true, QStringLiteral("Œuvre ½ 漢字 ok"), QStringLiteral("Œuvre ½  ok")},
    };
    // One file name is reused, so each case overwrites the previous case's file.
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        // Each case shows the window again in edit mode; Accept in the previous case hid it.
        dialog.setViewOnly(false);
        dialog.show();
        QWidget *box = child<QWidget>(&dialog, c.box);
        // qobject_cast gives null for the plain-text memo, which is then cleared through memo().
        auto *line = qobject_cast<QLineEdit *>(box);
        if (line)
            line->clear();
        else
            memo()->clear();
        box->setFocus();
        // Each case has at least one refused character, so at least one beep is expected.
        const int beepsBefore = m_prompt.beeps();
        if (c.paste) {
            QApplication::clipboard()->setText(c.input);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else {
            // One key event per character, as a keyboard with these characters sends them.
            for (QChar ch : c.input) {
                // Key_unknown with the character as event text, so the filter has to act on the
                // text and not on the key code.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(box, &press);
            }
        }
        const QString shown = line ? line->text() : memo()->toPlainText();
        EXPECT_EQ(shown, c.kept);
        EXPECT_GT(m_prompt.beeps(), beepsBefore);
        // Accept moves the box texts into projectState, which the file writer reads next.
        button("F3OK")->click();

        // Saved and read back, the project information is what the box showed.
        const QString file = dir.filePath(QStringLiteral("p.Q740Proj"));
        ASSERT_TRUE(WriteParameterFile(Tables().ParameterTable, file, DriveFileWriteOptions(), m_prompt));
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        // The file is decoded and split on CRLF; a section header's value is the line right after
        // it.
        const QStringList lines = TextFileReader::decode(written.readAll()).split(QStringLiteral("\r\n"));
        // Each input here is a single line, so for the memo only the first [INFO] line needs
        // checking.
        const char *section = QLatin1String(c.box) == QLatin1String("ProjectName") ? "[PROJECT NAME]"
                              : QLatin1String(c.box) == QLatin1String("username")  ? "[USER NAME]"
                                                                                    : "[INFO]";
        const qsizetype at = lines.indexOf(QString::fromLatin1(section));
        ASSERT_GE(at, 0);
        // value() gives an empty string if the header is the last line, so the comparison fails
        // instead of reading out of range.
        const QString reread = lines.value(at + 1);
        EXPECT_EQ(reread, c.kept);
    }
}

TEST_F(ProjectInformationTest, ButtonsStoreOrDiscard)
{
    // stored says whether the edited texts must end up in projectState.
    struct Case
    {
        const char *name;
        bool viewOnly;
        const char *press; // nullptr: the close box; "Esc"
        bool stored;
    };
    // Only Accept and, in view-only mode, Close store; Cancel, Esc and the close box discard in
    // both modes.
    const Case cases[] = {
        {"Accept", false, "F3OK", true},
        {"Cancel", false, "ESCCANCEL", false},
        {"Esc", false, "Esc", false},
        {"close box", false, nullptr, false},
        {"view-only Close stores", true, "CloseB", true},
        {"view-only close box", true, nullptr, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The names are reset each case because a storing case changes them; the info lines are
        // not reset, so before is taken anew from whatever the last case left.
        projectState().CurrentProjectName = QStringLiteral("Pump station");
        projectState().ProjectUserName = QStringLiteral("J. Smith");
        const QStringList before = projectLines();
        dialog.setViewOnly(c.viewOnly);
        dialog.show();
        EXPECT_TRUE(dialog.Cancelled()); // whatever an earlier showing answered
        EXPECT_EQ(button("CloseB")->isVisible(), c.viewOnly);
        EXPECT_EQ(button("F3OK")->isVisible(), !c.viewOnly);
        EXPECT_EQ(button("ESCCANCEL")->isVisible(), !c.viewOnly);
        EXPECT_FALSE(memo()->isReadOnly()); // editable in both modes

        // Three lines with an empty middle; when stored they become "first", "", "third" followed
        // by 17 empty slots.
        memo()->setPlainText(QStringLiteral("first\n\nthird"));
        child<QLineEdit>(&dialog, "ProjectName")->setText(QStringLiteral("Fan room"));
        child<QLineEdit>(&dialog, "username")->setText(QStringLiteral("A. Jones"));
        if (!c.press)
            dialog.close();
        else if (QLatin1String(c.press) == QLatin1String("Esc"))
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            button(c.press)->click();
        // Every way of leaving hides the window, whether or not it stored.
        EXPECT_FALSE(dialog.isVisible());

        EXPECT_EQ(dialog.Cancelled(), !c.stored);
        if (c.stored) {
            QStringList expected{QStringLiteral("first"), QString(), QStringLiteral("third")};
            // Slots the memo did not fill are stored as empty, which clears the old texts in them.
            while (expected.size() < 20)
                expected << QString();
            EXPECT_EQ(projectLines(), expected);
            EXPECT_EQ(projectState().CurrentProjectName, QStringLiteral("Fan room"));
            EXPECT_EQ(projectState().ProjectUserName, QStringLiteral("A. Jones"));
        } else {
            EXPECT_EQ(projectLines(), before);
            EXPECT_EQ(projectState().CurrentProjectName, QStringLiteral("Pump station"));
            EXPECT_EQ(projectState().ProjectUserName, QStringLiteral("J. Smith"));
        }
    }
}

// A project without information shows an empty box: a click anywhere in it puts the caret on the
// first line, so what is typed is saved from the first line on, not behind blank lines.
TEST_F(ProjectInformationTest, TextTypedAfterAClickInAnEmptyBoxStartsOnTheFirstLine)
{
    // Empties every slot so the memo shows nothing.
    for (INFO_REC &line : projectState().ProjectInfoLines)
        line.LINE.clear();
    dialog.show();
    // Waits for the window to be on screen so the viewport has its real height before the click
    // position is worked out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(memo()->toPlainText().isEmpty());
    // Clicks 10 pixels above the bottom of the viewport, far below the first line of an empty box.
    QTest::mouseClick(memo()->viewport(), Qt::LeftButton, {}, QPoint(40, memo()->viewport()->height() - 10));
    QTest::keyClicks(memo(), QStringLiteral("first line"));
    button("F3OK")->click();
    EXPECT_EQ(projectState().ProjectInfoLines[0].LINE, QStringLiteral("first line"));
    // Slot 1 staying empty shows that no blank line was put in front of the typed text.
    EXPECT_TRUE(projectState().ProjectInfoLines[1].LINE.isEmpty());
}

TEST_F(ProjectInformationTest, OnlyTwentyLinesAreKept)
{
    dialog.show();
    memo()->setPlainText(numberedLines(25, "line").join(QLatin1Char('\n')));
    button("F3OK")->click();
    EXPECT_EQ(projectLines(), numberedLines(20, "line"));
}

// With a limit of 1600 characters, 1598 x's plus typed "abcd" leave room for "ab" only, so the
// text ends "xab".
TEST_F(ProjectInformationTest, TypingStopsAtTheLengthLimit)
{
    dialog.show();
    // Makes the dialog the active window so that the key clicks reach the focused memo.
    QApplication::setActiveWindow(&dialog);
    memo()->setFocus();
    memo()->setPlainText(QString(1598, QLatin1Char('x')));
    memo()->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo(), QStringLiteral("abcd"));
    EXPECT_EQ(memo()->toPlainText().size(), 1600);
    EXPECT_TRUE(memo()->toPlainText().endsWith(QStringLiteral("xab")));

    // A paste keeps the part that fits; deleting makes room again.
    QTest::keyClick(memo(), Qt::Key_Backspace);
    // Two backspaces take out "ab", back to 1598; of the pasted "12345" only "12" fits, so the
    // text ends "x12" at 1600.
    QTest::keyClick(memo(), Qt::Key_Backspace);
    QApplication::clipboard()->setText(QStringLiteral("12345"));
    memo()->paste();
    EXPECT_EQ(memo()->toPlainText().size(), 1600);
    EXPECT_TRUE(memo()->toPlainText().endsWith(QStringLiteral("x12")));
    dialog.reject();
}

TEST_F(ProjectInformationTest, LongLinesFromAFileAreNotCut)
{
    // The typing limit is not applied to loaded text: 20 × 120 = 2400 characters come back whole
    // after Accept.
    const QString longLine(120, QLatin1Char('y'));
    for (INFO_REC &line : projectState().ProjectInfoLines)
        line.LINE = longLine; // 20 × 120 characters, more than can be typed
    dialog.show();
    button("F3OK")->click();
    for (const QString &line : projectLines())
        EXPECT_EQ(line, longLine);
}

TEST_F(ProjectInformationTest, ShownModally)
{
    // Ask blocks while the dialog is modal, so the callback does the editing and presses Accept
    // once the modal window appears.
    whenModalShown([](QWidget *modal) {
        modal->findChild<QLineEdit *>(QStringLiteral("ProjectName"))->setText(QStringLiteral("Modal"));
        modal->findChild<QPushButton *>(QStringLiteral("F3OK"))->click();
    });
    // Ask returns true here because Accept was pressed; the name typed in the modal window is
    // stored.
    EXPECT_TRUE(dialog.Ask(false));
    EXPECT_FALSE(dialog.Cancelled());
    EXPECT_EQ(projectState().CurrentProjectName, QStringLiteral("Modal"));
}

// ---- Report information ------------------------------------------------------------------------

class ReportInformationTest : public DialogTest
{
protected:
    QPlainTextEdit *memo() { return child<QPlainTextEdit>(&dialog, "USERBLOCK"); }
    QPushButton *button(const char *name) { return child<QPushButton>(&dialog, name); }

    // Default constructed: the report window takes no prompt.
    TUserInformation2 dialog;
};

TEST_F(ReportInformationTest, CaptionAndButtons)
{
    // The caption changes from "Report Info" to "Report Information" at the first showing.
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Report Info"));
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Report Information"));
    EXPECT_TRUE(button("F3OK")->isVisible());
    EXPECT_TRUE(button("ESCCANCEL")->isVisible());
    EXPECT_FALSE(button("CloseB")->isVisible());
    EXPECT_FALSE(memo()->isReadOnly());
    EXPECT_EQ(button("F3OK")->text(), QStringLiteral("&Accept"));
    EXPECT_EQ(button("ESCCANCEL")->text(), QStringLiteral("&Cancel"));
    // The Close button keeps its caption while hidden in edit mode.
    EXPECT_EQ(button("CloseB")->text(), QStringLiteral("&Close"));
    dialog.reject();

    // A view-only request shows Close only and the text cannot be changed.
    dialog.setViewOnly(true);
    dialog.show();
    EXPECT_TRUE(button("CloseB")->isVisible());
    EXPECT_FALSE(button("F3OK")->isVisible());
    EXPECT_TRUE(memo()->isReadOnly());
    // In view-only mode Close alone hides the window.
    button("CloseB")->click();
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ReportInformationTest, TheTextStaysFromOneShowingToTheNext)
{
    struct Case { const char *name; const char *press; };
    // Accept, Cancel and the close box are tried in turn; each case expects the text the previous
    // case typed.
    const Case cases[] = {{"Accept", "F3OK"}, {"Cancel", "ESCCANCEL"}, {"close box", nullptr}};
    QString expected;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialog.show();
        EXPECT_EQ(memo()->toPlainText(), expected);
        expected = QStringLiteral("Tested by %1\nsecond line").arg(QLatin1String(c.name));
        memo()->setPlainText(expected);
        // ReportInfoText follows the memo at once, before any button is pressed.
        EXPECT_EQ(dialog.ReportInfoText(), expected);
        if (c.press)
            button(c.press)->click();
        else
            dialog.close();
        EXPECT_FALSE(dialog.isVisible());
        // Cancel and the close box keep the typed text too; this window has no discard.
        EXPECT_EQ(dialog.ReportInfoText(), expected);
    }

    // A text set for the reports by other code shows at the next showing.
    dialog.setReportInfoText(QStringLiteral("from a file"));
    dialog.show();
    EXPECT_EQ(memo()->toPlainText(), QStringLiteral("from a file"));
    dialog.reject();
}

// ---- Both windows ------------------------------------------------------------------------------

// Made at start-up and seldom opened: their controls wait for the first showing, which shows what
// the program set on the window while it was hidden.
class InformationWindowsTest : public DialogTest
{
};

TEST_F(InformationWindowsTest, ControlsAreBuiltAtTheFirstShowingWithWhatWasSetBefore)
{
    // make builds and prepares a window while it is still hidden; caption is the title expected
    // before the first showing; box and shown name a control and the text it must show; readOnly
    // is the memo's expected state.
    struct Case
    {
        const char *name;
        std::function<std::unique_ptr<DialogShell>()> make;
        QString caption;
        const char *box;
        QString shown;
        bool readOnly;
    };
    const Case cases[] = {
        {"project information",
         [this] {
             auto window = std::make_unique<TUserInformation>(m_prompt);
             // Set after the window is constructed but before it is shown, so "Fan room" can only
             // come from the first showing.
             projectState().CurrentProjectName = QStringLiteral("Fan room");
             window->setViewOnly(true);
             return std::unique_ptr<DialogShell>(std::move(window));
         },
         QStringLiteral("Project Information"), "ProjectName", QStringLiteral("Fan room"), false},
        {"report information",
         [] {
             auto window = std::make_unique<TUserInformation2>();
             window->setReportInfoText(QStringLiteral("from a file\nsecond line"));
             window->setViewOnly(true);
             return std::unique_ptr<DialogShell>(std::move(window));
         },
         QStringLiteral("Report Info"), "USERBLOCK", QStringLiteral("from a file\nsecond line"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<DialogShell> window = c.make();
        // Before the first showing there are no child widgets at all, though the caption is
        // already set.
        EXPECT_FALSE(window->isBuilt());
        EXPECT_TRUE(window->findChildren<QWidget *>().isEmpty());
        EXPECT_EQ(window->windowTitle(), c.caption);

        window->show();
        EXPECT_TRUE(window->isBuilt());
        QWidget *box = child<QWidget>(window.get(), c.box);
        ASSERT_NE(box, nullptr);
        if (auto *line = qobject_cast<QLineEdit *>(box))
            EXPECT_EQ(line->text(), c.shown);
        else
            EXPECT_EQ(qobject_cast<QPlainTextEdit *>(box)->toPlainText(), c.shown);
        EXPECT_EQ(qobject_cast<QPlainTextEdit *>(child<QWidget>(window.get(), "USERBLOCK"))->isReadOnly(), c.readOnly);
        // View-only, set before: Close alone.
        EXPECT_TRUE(child<QPushButton>(window.get(), "CloseB")->isVisible());
        EXPECT_FALSE(child<QPushButton>(window.get(), "F3OK")->isVisible());
        EXPECT_FALSE(child<QPushButton>(window.get(), "ESCCANCEL")->isVisible());
        // The unique_ptr destroys the window at the end of each case.
        window->reject();
    }
}

} // namespace
} // namespace q740::test
