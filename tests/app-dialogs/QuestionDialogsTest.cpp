/*
 * Checks four small dialogs: the backup question, the connection question, the keypad warning and
 * the parameter search. Each one is shown, left through leave by a button, the close box or Esc,
 * and then asked for its answer. The tests also check that an answer from an earlier showing is
 * cleared at the next show. The keypad warning writes ShowKeypadWarning to the settings when it
 * closes, and the search dialog builds its controls only at first show.
 */
#include "DialogFixture.h"

#include "app/dialogs/ProgramProperties.h"
#include "app/dialogs/TBackupView.h"
#include "app/dialogs/TConnectedWindow.h"
#include "app/dialogs/TSearchIt.h"
#include "app/dialogs/TWarning.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace q740::test {
namespace {

// How a dialog is left.
enum class Leave { First, Second, CloseBox, Escape };

// Presses the named button, the close box or Esc of a shown dialog.
void leave(QDialog &dialog, Leave how, const char *first, const char *second)
{
    // Button lookups assume both names exist; a wrong name gives null here.
    switch (how) {
    case Leave::First: dialog.findChild<QPushButton *>(QLatin1String(first))->click(); break;
    case Leave::Second: dialog.findChild<QPushButton *>(QLatin1String(second))->click(); break;
    case Leave::CloseBox: dialog.close(); break;
    case Leave::Escape: QTest::keyClick(&dialog, Qt::Key_Escape); break;
    }
    // Every way out must hide the dialog.
    EXPECT_FALSE(dialog.isVisible());
}

// Label texts of the window in findChildren order, used for exact and contains checks.
QStringList labelTexts(QWidget *window)
{
    QStringList texts;
    for (QLabel *label : window->findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

// ---- Backup question ---------------------------------------------------------------------------

using BackupQuestionTest = DialogTest;

TEST_F(BackupQuestionTest, TheQuestionFollowsTheKind)
{
    struct Case { int kind; const char *question; };
    // Kinds 0 and 1 have their own questions, while 2 and the out-of-range -1 both fall to the
    // parameters question.
    const Case cases[] = {
        {0, "Would you like to make a backup copy of the Q740 parameters before continuing?"},
        {1, "Would you like to make a backup copy of the active PLC Logic first?"},
        {2, "Would you like to make a backup copy of the Parameters before continuing?"},
        {-1, "Would you like to make a backup copy of the Parameters before continuing?"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        // Shown without being modal, so the texts can be read while it is open.
        TBackupView view(c.kind);
        view.show();
        EXPECT_EQ(view.windowTitle(), QStringLiteral("Backup Parameters"));
        EXPECT_EQ(child<QLabel>(&view, "Label5")->text(), QLatin1String(c.question));
        EXPECT_TRUE(labelTexts(&view).contains(
            QStringLiteral("A backup can help you recover your setup in case of system failure.")));
        EXPECT_EQ(child<QPushButton>(&view, "CloseB")->text(), QStringLiteral("&Yes"));
        EXPECT_EQ(child<QPushButton>(&view, "ESCCANCEL")->text(), QStringLiteral("&No"));
        view.reject();
    }
}

TEST_F(BackupQuestionTest, OnlyYesAsksForTheBackup)
{
    struct Case { const char *name; Leave how; bool wanted; };
    const Case cases[] = {
        {"Yes", Leave::First, true}, {"No", Leave::Second, false},
        {"close box", Leave::CloseBox, false}, {"Esc", Leave::Escape, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TBackupView view;
        view.show();
        // Answer Yes once first, so the following show must clear BackupWanted.
        view.findChild<QPushButton *>(QStringLiteral("CloseB"))->click();
        ASSERT_TRUE(view.BackupWanted());
        view.show(); // an answer of an earlier showing does not count
        EXPECT_FALSE(view.BackupWanted());
        leave(view, c.how, "CloseB", "ESCCANCEL");
        // Only the Yes button leaves BackupWanted true.
        EXPECT_EQ(view.BackupWanted(), c.wanted);
    }
}

TEST_F(BackupQuestionTest, AskCreatesShowsAndAnswers)
{
    // The callback answers the modal view that Ask creates for itself.
    whenModalShown([](QWidget *modal) {
        EXPECT_EQ(modal->findChild<QLabel *>(QStringLiteral("Label5"))->text(),
                  QStringLiteral("Would you like to make a backup copy of the active PLC Logic first?"));
        modal->findChild<QPushButton *>(QStringLiteral("CloseB"))->click();
    });
    EXPECT_TRUE(TBackupView::Ask(kBackupPlcLogic));

    whenModalShown([](QWidget *modal) { modal->findChild<QPushButton *>(QStringLiteral("ESCCANCEL"))->click(); });
    EXPECT_FALSE(TBackupView::Ask(kBackupParameters));
}

// ---- Connection question -----------------------------------------------------------------------

using ConnectionQuestionTest = DialogTest;

TEST_F(ConnectionQuestionTest, AnswersAndTexts)
{
    struct Case { const char *name; Leave how; int answer; };
    // The close box gives its own answer, kConnectedNoAnswer, which is also the answer right after
    // show.
    const Case cases[] = {
        {"Yes", Leave::First, kConnectedYes}, {"No", Leave::Second, kConnectedNo},
        {"close box", Leave::CloseBox, kConnectedNoAnswer},
    };
    TConnectedWindow window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Connected?"));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    auto *yes = child<QPushButton>(&window, "YesBtn");
    auto *no = child<QPushButton>(&window, "CancelBtn");
    EXPECT_EQ(yes->text(), QStringLiteral("&Yes"));
    EXPECT_EQ(yes->toolTip(), QStringLiteral("Continue and start scanning..."));
    EXPECT_EQ(no->text(), QStringLiteral("&No"));
    EXPECT_EQ(no->toolTip(), QStringLiteral("No, continue to selection window"));

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh question for each case, so the label text proves that setQuestion reached it.
        const QString comment = QStringLiteral("Is a Q740 connected to %1?").arg(c.name);
        window.setQuestion(comment, QStringLiteral("second line"));
        window.show();
        EXPECT_EQ(window.Answer(), kConnectedNoAnswer);
        EXPECT_EQ(child<QLabel>(&window, "Comment")->text(), comment);
        auto *comment2 = child<QLabel>(&window, "Comment2");
        EXPECT_EQ(comment2->text(), QStringLiteral("second line"));
        // The second line is set but stays hidden.
        EXPECT_FALSE(comment2->isVisible());
        leave(window, c.how, "YesBtn", "CancelBtn");
        EXPECT_EQ(window.Answer(), c.answer);
    }
}

TEST_F(ConnectionQuestionTest, AskShowsTheQuestionAndReturnsTheAnswer)
{
    TConnectedWindow window;
    whenModalShown([](QWidget *modal) {
        EXPECT_EQ(modal->findChild<QLabel *>(QStringLiteral("Comment"))->text(), QStringLiteral("Connected?"));
        modal->findChild<QPushButton *>(QStringLiteral("YesBtn"))->click();
    });
    // Ask sets the question, shows the window modally and returns the answer of the clicked
    // button; an empty second line is passed.
    EXPECT_EQ(window.Ask(QStringLiteral("Connected?"), QString()), kConnectedYes);
    whenModalShown([](QWidget *modal) { modal->findChild<QPushButton *>(QStringLiteral("CancelBtn"))->click(); });
    EXPECT_EQ(window.Ask(QStringLiteral("Connected?"), QString()), kConnectedNo);
}

// ---- Keypad warning ----------------------------------------------------------------------------

using KeypadWarningTest = DialogTest;

TEST_F(KeypadWarningTest, Texts)
{
    TWarning warning{nullptr, m_settings};
    EXPECT_EQ(warning.windowTitle(), QStringLiteral("Warning"));
    EXPECT_TRUE(warning.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Exact list, in findChildren order.
    EXPECT_EQ(labelTexts(&warning),
              (QStringList{"Warning",
                           "Make sure it is safe to control the connected drive(s) with this program. Click Accept "
                           "to continue or Cancel to go back to the previous window.",
                           "Make sure drive communication fault parameters are enabled (see drive manual).",
                           "Make sure there is no motor/drive interference affecting communication.",
                           "Do not use this function for critical or emergency applications."}));
    // The box is named ShowDialog but its caption is "Hide dialog", and it is checked when the
    // warning is off.
    auto *hide = child<QCheckBox>(&warning, "ShowDialog");
    EXPECT_EQ(hide->text(), QStringLiteral("Hide dialog"));
    EXPECT_EQ(hide->toolTip(), QStringLiteral("Check to hide dialog next time."));
    EXPECT_EQ(child<QPushButton>(&warning, "YesBtn")->text(), QStringLiteral("&Accept"));
    EXPECT_EQ(child<QPushButton>(&warning, "CancelBtn")->text(), QStringLiteral("&Cancel"));
}

TEST_F(KeypadWarningTest, EveryCloseStoresTheOption)
{
    struct Case
    {
        const char *name;
        bool showBefore;  // ShowKeypadWarning when shown
        bool hide;        // "Hide dialog" when left
        Leave how;
        bool showAfter;
        bool accepted;
    };
    // Accept and Cancel both store the inverse of the Hide box. The close box and Esc ignore the
    // box and store the value the warning was shown with.
    const Case cases[] = {
        {"Accept", true, false, Leave::First, true, true},
        {"Accept with Hide", true, true, Leave::First, false, true},
        {"Accept, Hide cleared", false, false, Leave::First, true, true},
        {"Cancel with Hide", true, true, Leave::Second, false, false},
        {"Cancel, Hide cleared", false, false, Leave::Second, true, false},
        {"close box ignores the box", true, true, Leave::CloseBox, true, false},
        {"close box, warning off", false, false, Leave::CloseBox, false, false},
        {"Esc ignores the box", false, false, Leave::Escape, false, false},
    };
    TWarning warning{nullptr, m_settings};
    auto *hide = child<QCheckBox>(&warning, "ShowDialog");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Removed on each pass, so the stored check proves that this close wrote L28.
        m_settings.removeValue(kPrgKey, QStringLiteral("L28"));
        programOptions().ShowKeypadWarning = c.showBefore;
        warning.show();
        EXPECT_FALSE(warning.Accepted()); // whatever an earlier showing answered
        // Show sets the box from memory: checked means the warning is off.
        EXPECT_EQ(hide->isChecked(), !c.showBefore);
        hide->setChecked(c.hide);
        leave(warning, c.how, "YesBtn", "CancelBtn");
        EXPECT_EQ(programOptions().ShowKeypadWarning, c.showAfter);
        EXPECT_EQ(warning.Accepted(), c.accepted);
        EXPECT_EQ(storedPrg(QStringLiteral("L28")), c.showAfter ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

TEST_F(KeypadWarningTest, TheStoredOptionIsWhatTheProgramPropertiesRead)
{
    programOptions().ShowKeypadWarning = true;
    TWarning warning{nullptr, m_settings};
    warning.show();
    child<QCheckBox>(&warning, "ShowDialog")->setChecked(true);
    // Cancel with Hide checked still stores the warning as off.
    child<QPushButton>(&warning, "CancelBtn")->click();

    // Reset memory so that only the stored value can make it false.
    programOptions().ShowKeypadWarning = true;
    ProgramProperties properties(m_settings, m_prompt);
    properties.loadOptions();
    EXPECT_FALSE(programOptions().ShowKeypadWarning);
}

// ---- Parameter search dialog -------------------------------------------------------------------

class SearchDialogTest : public DialogTest
{
protected:
    QComboBox *box() { return child<QComboBox>(&dialog, "SearchBox"); }
    TSearchIt dialog;
};

TEST_F(SearchDialogTest, PresetsTextsAndButtons)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Parameter Search"));
    dialog.ensureBuilt();
    QStringList items;
    for (int i = 0; i < box()->count(); ++i)
        items << box()->itemText(i);
    // The 26 preset words, in sorted order and starting with "%".
    EXPECT_EQ(items, (QStringList{"%", "Acceleration", "Baseblock", "Bias", "Control", "Deceleration", "Detection",
                                  "Display", "Fault", "Frequency", "Gain", "Hz", "Input", "Language", "Limit", "Mode",
                                  "Motor", "Offset", "Output", "PID", "Preset", "Reference", "Run", "Torque", "Trip",
                                  "V/f"}));
    EXPECT_TRUE(box()->isEditable());
    EXPECT_EQ(box()->toolTip(), QStringLiteral("Enter text then press enter or search button"));
    EXPECT_TRUE(labelTexts(&dialog).contains(QStringLiteral("Search for:")));
    EXPECT_EQ(child<QPushButton>(&dialog, "SearchButton")->text(), QStringLiteral("&Search"));
    EXPECT_EQ(child<QPushButton>(&dialog, "F3OK")->text(), QStringLiteral("&Close"));
}

// Made at start-up and seldom opened: the box waits for the first showing, which shows the search
// the program put back from the settings while the window was hidden.
TEST_F(SearchDialogTest, TheBoxIsBuiltAtTheFirstShowingWithTheKeptSearch)
{
    EXPECT_FALSE(dialog.isBuilt());
    EXPECT_TRUE(dialog.findChildren<QWidget *>().isEmpty());
    // A search text set before the build is kept without creating any controls.
    dialog.setSearchText(QStringLiteral("Torque"));
    EXPECT_EQ(dialog.SearchText(), QStringLiteral("Torque"));
    EXPECT_TRUE(dialog.findChildren<QWidget *>().isEmpty());

    dialog.show();
    EXPECT_TRUE(dialog.isBuilt());
    EXPECT_EQ(box()->currentText(), QStringLiteral("Torque"));
    // The shown text is selected, so typing replaces it.
    EXPECT_EQ(box()->lineEdit()->selectedText(), QStringLiteral("Torque"));
    EXPECT_EQ(box()->count(), 26);
    EXPECT_EQ(child<QPushButton>(&dialog, "SearchButton")->text(), QStringLiteral("&Search"));
    // Return in the box accepts, just as the Search button does.
    QTest::keyClick(box()->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(dialog.Accepted());
    EXPECT_EQ(dialog.SearchText(), QStringLiteral("Torque"));
}

TEST_F(SearchDialogTest, SearchRequests)
{
    struct Case
    {
        const char *name;
        const char *typed;  // nullptr: pick the preset at pick
        int pick;
        Leave how;          // First: Search button; Second: Close
        bool enter;         // Enter in the box instead
        bool accepted;
        const char *text;   // ParameterSearchText afterwards
    };
    // Only Search or Enter accept and take the text, even when it is empty; Close, Esc and the
    // close box leave the earlier "last".
    const Case cases[] = {
        {"typed, Search", "motor", -1, Leave::First, false, true, "motor"},
        {"typed, Enter", "Gain", -1, Leave::First, true, true, "Gain"},
        {"empty, Enter", "", -1, Leave::First, true, true, ""},
        {"picked, Search", nullptr, 5, Leave::First, false, true, "Deceleration"},
        {"typed, Close", "torque", -1, Leave::Second, false, false, "last"},
        {"typed, Esc", "torque", -1, Leave::Escape, false, false, "last"},
        {"typed, close box", "torque", -1, Leave::CloseBox, false, false, "last"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Reset before each show so the kept text is known.
        dialog.setSearchText(QStringLiteral("last"));
        dialog.show();
        EXPECT_FALSE(dialog.Accepted()); // whatever an earlier showing answered
        EXPECT_EQ(box()->currentText(), QStringLiteral("last"));
        if (c.typed) {
            box()->lineEdit()->clear();
            QTest::keyClicks(box()->lineEdit(), QLatin1String(c.typed));
        } else {
            // Index 5 of the presets is "Deceleration".
            box()->setCurrentIndex(c.pick);
        }
        if (c.enter) {
            QTest::keyClick(box()->lineEdit(), Qt::Key_Return);
            EXPECT_FALSE(dialog.isVisible());
        } else {
            leave(dialog, c.how, "SearchButton", "F3OK");
        }
        EXPECT_EQ(dialog.Accepted(), c.accepted);
        EXPECT_EQ(dialog.SearchText(), QLatin1String(c.text));
        // The list keeps the preset words only.
        EXPECT_EQ(box()->count(), 26);
    }
}

} // namespace
} // namespace q740::test
