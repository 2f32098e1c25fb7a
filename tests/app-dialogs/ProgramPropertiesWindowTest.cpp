/*
 * Drives the TPSetup window end to end. The window builds its controls at first show, fills them
 * from the program settings, and on Accept hands their values to the ProgramProperties controller
 * it exposes through controller(). The tests click buttons, send mnemonic keys and move focus.
 * They check page navigation over the visible tabs, the node box's key filter and correction, that
 * Cancel and Esc store nothing, and the update and proxy hooks. Stored results are read back
 * through the fixture's storedPrg.
 */
#include "DialogFixture.h"

#include "app/dialogs/TPSetup.h"
#include "foundation/uLink.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace q740::test {
namespace {

class ProgramPropertiesWindowTest : public DialogTest
{
protected:
    // Hooks are set on the controller the window wraps, before any test builds or shows it.
    ProgramPropertiesWindowTest() { dialog.controller().setDialogHooks(recordingHooks()); }

    // Object names follow the option names, except that the standard software box is "L1" for
    // option L1A and the update box is "L60".
    QCheckBox *box(const char *name) { return child<QCheckBox>(&dialog, name); }
    // Captions of every check box under the page, in the order findChildren returns them, which
    // the page checks compare exactly.
    QStringList checkBoxCaptions(QWidget *page)
    {
        QStringList captions;
        for (QCheckBox *check : page->findChildren<QCheckBox *>())
            captions << check->text();
        return captions;
    }
    void clickButton(const char *name) { child<QPushButton>(&dialog, name)->click(); }

    // No parent. Constructing it already loads the options into memory (see
    // CreatingTheDialogLoadsTheOptions).
    TPSetup dialog{nullptr, m_settings, m_prompt};
};

TEST_F(ProgramPropertiesWindowTest, PagesCaptionsAndButtons)
{
    // ensureBuilt creates the controls without showing the window.
    dialog.ensureBuilt();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Program Properties"));
    auto *tabs = child<QTabWidget>(&dialog, "SetupTabs");
    ASSERT_NE(tabs, nullptr);
    QStringList visibleTabs;
    // Two of the six tabs are hidden, so only four captions are collected, and navigation uses
    // only those four.
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->isTabVisible(i))
            visibleTabs << tabs->tabText(i);
    }
    EXPECT_EQ(visibleTabs, (QStringList{"Q740", "Program Startup", "Parameter Edit/Overview", "Keypad Control"}));
    EXPECT_EQ(tabs->count(), 6);
    // The first page, GROUP1, is current after the build.
    EXPECT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("GROUP1"));

    EXPECT_EQ(checkBoxCaptions(tabs->widget(0)),
              (QStringList{"Standard software", "Automatically scan for Q740 type after going online",
                           "Check parameter limits during read operation"}));
    EXPECT_EQ(checkBoxCaptions(tabs->widget(1)), QStringList{"Check for updates"});
    // The proxy entry is a TLink, not a push button.
    EXPECT_EQ(child<TLink>(&dialog, "URL")->text(), QStringLiteral("Use Proxy Server"));
    EXPECT_EQ(checkBoxCaptions(tabs->widget(2)),
              (QStringList{"Open parameter overview window after reading parameters from the Q740",
                           "Open user information screen after a file has been loaded",
                           "Open parameter overview after a file has been loaded",
                           "Parameter change confirmation (Q740)", "Parameter change confirmation (Program)",
                           "Show information dialog window after automatic Q740 scan",
                           "Ignore parameter communication errors"}));
    EXPECT_EQ(checkBoxCaptions(tabs->widget(3)),
              (QStringList{"RUN command confirmation", "STOP command confirmation", "RESET command confirmation",
                           "Direction (FWD/REV) command confirmation", "Reference change confirmation",
                           "Show confirmation for closing the digital operator when serial control is active",
                           "Show warning when activating the Keypad"}));
    // Boxes that stay hidden still exist and carry their captions.
    EXPECT_EQ(box("L4")->text(), QStringLiteral("Show welcome screen at program startup"));
    EXPECT_EQ(box("L5")->text(), QStringLiteral("Startup questions (e.g. Q740 connected, etc.)"));
    EXPECT_EQ(box("L6")->text(), QStringLiteral("Open Visual setup screen first after startup"));
    EXPECT_EQ(box("L9")->text(), QStringLiteral("Transparent Software ++"));
    EXPECT_EQ(box("L14")->text(), QStringLiteral("Serial heartbeat"));
    EXPECT_EQ(box("L15")->text(), QStringLiteral("Factory mode"));
    EXPECT_EQ(box("L26")->text(), QStringLiteral("Program shows backup option after going online"));
    // L24 and L25 form a radio pair. Only L24 is stored, and L25 is checked when L24 is 0 (see
    // ShowFillsTheControlsFromTheSettings).
    EXPECT_EQ(child<QRadioButton>(&dialog, "L24")->text(), QStringLiteral("220V/440V (50Hz Motor)"));
    EXPECT_EQ(child<QRadioButton>(&dialog, "L25")->text(), QStringLiteral("230V/460V (60Hz Motor)"));

    struct ButtonCase { const char *name; const char *caption; const char *hint; };
    // Help has no tool tip, so its hint is empty.
    const ButtonCase buttons[] = {
        {"NextStepButton", "&Next Page", "Go to the next page"},
        {"BackStepButton", "&Previous Page", "Go to previous page"},
        {"Help", "&Help", ""}, {"CtrlOK", "&Accept", "Accept drive setup"}, {"Cancel", "&Cancel", "Discard changes"},
    };
    for (const ButtonCase &b : buttons) {
        auto *button = child<QPushButton>(&dialog, b.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QLatin1String(b.caption));
        EXPECT_EQ(button->toolTip(), QLatin1String(b.hint));
    }
    auto *nodes = child<QLineEdit>(&dialog, "SCANNODE");
    // Three characters hold 254, the highest count, as well as larger three-digit numbers, which
    // are then clamped.
    EXPECT_EQ(nodes->maxLength(), 3);
}

TEST_F(ProgramPropertiesWindowTest, OptionsWithoutAControlStayHidden)
{
    dialog.show();
    // isVisibleTo is false for these even after show, because their own controls or pages are
    // hidden.
    for (const char *name : {"L4", "L5", "L6", "L9", "L14", "L15", "L26"})
        EXPECT_FALSE(box(name)->isVisibleTo(&dialog)) << name;
    EXPECT_FALSE(child<QRadioButton>(&dialog, "L24")->isVisibleTo(&dialog));
    EXPECT_FALSE(child<QRadioButton>(&dialog, "L25")->isVisibleTo(&dialog));
    // isHidden checks only the box's own flag, so boxes on pages that are not current still pass.
    for (const char *name : {"L1", "L3", "L27", "L7", "L28"})
        EXPECT_FALSE(box(name)->isHidden()) << name;
    dialog.reject();
}

TEST_F(ProgramPropertiesWindowTest, PageButtonsWrapAroundTheVisiblePages)
{
    dialog.show();
    auto *tabs = child<QTabWidget>(&dialog, "SetupTabs");
    QStringList forward;
    // Five presses from the first page cover the four visible pages and wrap once; the hidden tabs
    // are skipped.
    for (int i = 0; i < 5; ++i) {
        clickButton("NextStepButton");
        forward << tabs->tabText(tabs->currentIndex());
    }
    EXPECT_EQ(forward, (QStringList{"Program Startup", "Parameter Edit/Overview", "Keypad Control", "Q740",
                                    "Program Startup"}));
    QStringList backward;
    // Going back from the second page reaches the first, then wraps to the last visible page.
    for (int i = 0; i < 3; ++i) {
        clickButton("BackStepButton");
        backward << tabs->tabText(tabs->currentIndex());
    }
    EXPECT_EQ(backward, (QStringList{"Q740", "Keypad Control", "Parameter Edit/Overview"}));
    dialog.reject();
}

TEST_F(ProgramPropertiesWindowTest, CreatingTheDialogLoadsTheOptions)
{
    putPrg(QStringLiteral("L15"), QStringLiteral("1"));
    putPrg(QStringLiteral("L7"), QStringLiteral("0"));
    putPrg(QStringLiteral("NSC"), QStringLiteral("999"));
    programOptions().FactoryMode = false;
    // Constructing alone, without building or showing, loads the options into memory, with 999
    // already clamped to 254.
    TPSetup created(nullptr, m_settings, m_prompt);
    EXPECT_TRUE(programOptions().FactoryMode);
    EXPECT_FALSE(programOptions().OpenOverviewAfterRead);
    EXPECT_EQ(programOptions().MaxNodesToScan, 254);
    created.ensureBuilt();
    // The built box shows the clamped count, not the stored 999.
    EXPECT_EQ(child<QLineEdit>(&created, "SCANNODE")->text(), QStringLiteral("254"));
}

TEST_F(ProgramPropertiesWindowTest, ControlsAreBuiltAtFirstShowAndShowWhatWasSetBefore)
{
    putPrg(QStringLiteral("L3"), QStringLiteral("1"));
    putPrg(QStringLiteral("L24"), QStringLiteral("1"));
    putPrg(QStringLiteral("NSC"), QStringLiteral("40"));
    TPSetup hidden(nullptr, m_settings, m_prompt);
    // No child widgets exist until the first show or ensureBuilt.
    EXPECT_FALSE(hidden.isBuilt());
    EXPECT_TRUE(hidden.findChildren<QWidget *>().isEmpty());
    EXPECT_EQ(programOptions().MaxNodesToScan, 40); // made: the options are loaded all the same

    // What the program hands the hidden dialog, and settings changed after it was made.
    DialogHooks hooks = recordingHooks();
    // Hooks set after construction still reach the controls when they are built, so the update box
    // reads as checked.
    hooks.AutoUpdateNotificationEnabled = [] { return true; };
    hidden.controller().setDialogHooks(hooks);
    // Changed after construction, so the box can only show 0 if show reads the store again.
    putPrg(QStringLiteral("L28"), QStringLiteral("0"));

    hidden.show();
    ASSERT_TRUE(hidden.isBuilt());
    EXPECT_EQ(child<QTabWidget>(&hidden, "SetupTabs")->currentWidget()->objectName(), QStringLiteral("GROUP1"));
    EXPECT_TRUE(child<QCheckBox>(&hidden, "L3")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(&hidden, "L28")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(&hidden, "L21")->isChecked()); // default
    EXPECT_TRUE(child<QRadioButton>(&hidden, "L24")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(&hidden, "L60")->isChecked());
    EXPECT_EQ(child<QLineEdit>(&hidden, "SCANNODE")->text(), QStringLiteral("40"));
    // Help reports the "Program_Setup" topic through the hooks.
    child<QPushButton>(&hidden, "Help")->click();
    EXPECT_EQ(helpTopics, QStringList{QStringLiteral("Program_Setup")});
    hidden.reject();
}

TEST_F(ProgramPropertiesWindowTest, ShowFillsTheControlsFromTheSettings)
{
    putPrg(QStringLiteral("L3"), QStringLiteral("1"));
    putPrg(QStringLiteral("L28"), QStringLiteral("0"));
    putPrg(QStringLiteral("L24"), QStringLiteral("1"));
    // A stored 0 shows as 1 in the box, and show already sets the count in memory to 1.
    putPrg(QStringLiteral("NSC"), QStringLiteral("0"));
    // Between showings the boxes come from the settings, not from the options in memory.
    programOptions().AutoScanAfterOnline = false;
    dialog.show();
    EXPECT_TRUE(box("L3")->isChecked());
    EXPECT_FALSE(box("L28")->isChecked());
    EXPECT_TRUE(box("L21")->isChecked()); // default
    EXPECT_TRUE(child<QRadioButton>(&dialog, "L24")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(&dialog, "L25")->isChecked());
    EXPECT_EQ(child<QLineEdit>(&dialog, "SCANNODE")->text(), QStringLiteral("1"));
    EXPECT_EQ(programOptions().MaxNodesToScan, 1);
    dialog.reject();

    // The second show reads the store again, and L24 at 0 checks the L25 radio instead.
    putPrg(QStringLiteral("L3"), QStringLiteral("0"));
    putPrg(QStringLiteral("L24"), QStringLiteral("0"));
    dialog.show();
    EXPECT_FALSE(box("L3")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(&dialog, "L25")->isChecked());
    dialog.reject();
}

TEST_F(ProgramPropertiesWindowTest, AcceptStoresTheBoxesAndKeepsTheHiddenValues)
{
    // These values belong to controls that stay hidden; accepting must keep them.
    putPrg(QStringLiteral("L15"), QStringLiteral("1"));
    putPrg(QStringLiteral("L26"), QStringLiteral("0"));
    putPrg(QStringLiteral("L24"), QStringLiteral("1"));
    dialog.show();
    box("L22")->setChecked(true);
    box("L7")->setChecked(false);
    child<QLineEdit>(&dialog, "SCANNODE")->setText(QStringLiteral("32"));
    clickButton("CtrlOK");

    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(storedPrg(QStringLiteral("L22")), QStringLiteral("1"));
    EXPECT_EQ(storedPrg(QStringLiteral("L7")), QStringLiteral("0"));
    EXPECT_EQ(storedPrg(QStringLiteral("L15")), QStringLiteral("1"));
    EXPECT_EQ(storedPrg(QStringLiteral("L26")), QStringLiteral("0"));
    EXPECT_EQ(storedPrg(QStringLiteral("L24")), QStringLiteral("1"));
    // L4 was missing and is written as its default.
    EXPECT_EQ(storedPrg(QStringLiteral("L4")), QStringLiteral("1"));
    EXPECT_EQ(storedPrg(QStringLiteral("NSC")), QStringLiteral("32"));
    EXPECT_TRUE(programOptions().IgnoreParameterCommErrors);
    EXPECT_FALSE(programOptions().OpenOverviewAfterRead);
    EXPECT_TRUE(programOptions().FactoryMode);
    EXPECT_FALSE(programOptions().OfferBackupAfterOnline);
    EXPECT_TRUE(programOptions().Motor50HzDefaults);
    EXPECT_EQ(programOptions().MaxNodesToScan, 32);
    EXPECT_EQ(events, QStringList{QStringLiteral("Program setup activated")});
}

TEST_F(ProgramPropertiesWindowTest, AltAAcceptsAndAltPTurnsThePageBack)
{
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto *tabs = child<QTabWidget>(&dialog, "SetupTabs");
    // Start on the second page so that Alt+P has a page to go back to.
    tabs->setCurrentIndex(1);
    box("L22")->setChecked(true);

    // A mnemonic clicks its button a moment later, as a mouse click would show.
    QTest::keyClick(&dialog, Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([tabs] { return tabs->currentIndex() == 0; }));
    ASSERT_TRUE(dialog.isVisible());

    // Alt+A accepts and stores the box that was checked before either mnemonic.
    QTest::keyClick(&dialog, Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !dialog.isVisible(); }));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(storedPrg(QStringLiteral("L22")), QStringLiteral("1"));
}

// The two page buttons read differently, each the way it goes, and each has a key of its own.
TEST_F(ProgramPropertiesWindowTest, PageButtonsSayWhichWayTheyGo)
{
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto *next = child<QPushButton>(&dialog, "NextStepButton");
    auto *back = child<QPushButton>(&dialog, "BackStepButton");
    // Distinct captions give each button a mnemonic of its own.
    EXPECT_NE(next->text(), back->text());
    EXPECT_LT(back->x(), next->x()) << "back on the left, next on the right";
    auto *tabs = child<QTabWidget>(&dialog, "SetupTabs");
    ASSERT_EQ(tabs->currentIndex(), 0);
    // Alt+N goes forward and Alt+P comes back; neither one closes the window.
    QTest::keyClick(&dialog, Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([tabs] { return tabs->currentIndex() == 1; }));
    QTest::keyClick(&dialog, Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([tabs] { return tabs->currentIndex() == 0; }));
    EXPECT_TRUE(dialog.isVisible()) << "neither key accepts";
    dialog.reject();
}

TEST_F(ProgramPropertiesWindowTest, CancelStoresNothing)
{
    putPrg(QStringLiteral("NSC"), QStringLiteral("20"));
    dialog.show();
    // Counted after show, because show itself may write values such as L1A, so only what Cancel
    // adds is measured.
    const int stored = m_settings.valueCount();
    box("L16")->setChecked(true);
    box("L1")->setChecked(true);
    child<QLineEdit>(&dialog, "SCANNODE")->setText(QStringLiteral("99"));
    clickButton("Cancel");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(m_settings.valueCount(), stored);
    EXPECT_EQ(storedPrg(QStringLiteral("NSC")), QStringLiteral("20"));
    // The L16 box was checked, but memory keeps false.
    EXPECT_FALSE(programOptions().ConfirmRunCommand);
    EXPECT_TRUE(events.isEmpty());

    // Esc is Cancel.
    dialog.show();
    box("L16")->setChecked(true);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    // storedPrg gives "<missing>" for a value never written, so the checked L16 was not stored.
    EXPECT_EQ(storedPrg(QStringLiteral("L16")), QStringLiteral("<missing>"));
}

TEST_F(ProgramPropertiesWindowTest, TheNodesBoxFiltersKeysAndIsCorrectedWhenLeft)
{
    putPrg(QStringLiteral("NSC"), QStringLiteral("20"));
    dialog.show();
    // The window must be active for moving focus to deliver focus-out, which is when the box
    // corrects its text.
    QApplication::setActiveWindow(&dialog);
    auto *nodes = child<QLineEdit>(&dialog, "SCANNODE");
    auto *other = box("L1");

    struct Case { const char *typed; const char *shown; const char *corrected; };
    // The key filter drops letters, so "a4b2" shows as 42, and leaving the box applies the same
    // correction as correctScanNodeText.
    const Case cases[] = {
        {"300", "300", "254"}, {"0", "0", "1"}, {"", "", "1"}, {"a4b2", "42", "42"},
        {"-7", "-7", "1"}, {"1.5", "1.5", "1.5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        nodes->setFocus();
        nodes->clear();
        QTest::keyClicks(nodes, QLatin1String(c.typed));
        EXPECT_EQ(nodes->text(), QLatin1String(c.shown));
        // Moving focus to another control corrects the text.
        other->setFocus();
        EXPECT_EQ(nodes->text(), QLatin1String(c.corrected));
    }

    // "1.5" is not a whole number: Accept keeps the stored count.
    clickButton("CtrlOK");
    EXPECT_EQ(storedPrg(QStringLiteral("NSC")), QStringLiteral("20"));
    EXPECT_EQ(programOptions().MaxNodesToScan, 20);
}

TEST_F(ProgramPropertiesWindowTest, AcceptWithoutLeavingTheNodesBoxStillLimitsTheCount)
{
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    auto *nodes = child<QLineEdit>(&dialog, "SCANNODE");
    nodes->setFocus();
    nodes->clear();
    // 300 stays in the box because focus never leaves it.
    QTest::keyClicks(nodes, QStringLiteral("300"));
    // A click() presses the button without taking the focus, as its shortcut does.
    clickButton("CtrlOK");
    // Accept clamps the count on its own.
    EXPECT_EQ(storedPrg(QStringLiteral("NSC")), QStringLiteral("254"));
    EXPECT_EQ(programOptions().MaxNodesToScan, 254);
}

TEST_F(ProgramPropertiesWindowTest, StandardSoftwareChangeAsksForTheModelSelection)
{
    programOptions().StandardSoftwareMode = false;
    dialog.show();
    box("L1")->setChecked(true);
    // The prompt answers Yes, so the model selection runs once.
    m_prompt.expect(QStringLiteral("Standard software setup has been changed"), PromptButton::Yes);
    clickButton("CtrlOK");
    EXPECT_EQ(modelSelections, 1);
    EXPECT_TRUE(programOptions().StandardSoftwareMode);
    EXPECT_FALSE(dialog.isVisible());

    // Shown again without a change: no question.
    dialog.show();
    // L1 is now checked from the store, so accepting again is no change and asks nothing.
    EXPECT_TRUE(box("L1")->isChecked());
    clickButton("CtrlOK");
    EXPECT_EQ(modelSelections, 1);
    // Only the first accept showed a prompt.
    EXPECT_EQ(m_prompt.shown().size(), 1);
}

TEST_F(ProgramPropertiesWindowTest, HelpUpdateCheckAndProxy)
{
    bool enabled = false;
    QList<bool> flags;
    DialogHooks hooks = recordingHooks();
    hooks.AutoUpdateNotificationEnabled = [&] { return enabled; };
    hooks.SetCheckForUpdateFlag = [&](bool value) { flags << value; };
    hooks.ShowProxySettingDialog = [&] { enabled = true; };
    dialog.controller().setDialogHooks(hooks);

    dialog.show();
    clickButton("Help");
    EXPECT_EQ(helpTopics, QStringList{QStringLiteral("Program_Setup")});

    auto *updates = box("L60");
    EXPECT_FALSE(updates->isChecked());
    // The link opens the proxy page through the hook, which enables updates here, and the box is
    // refreshed from the hook.
    child<TLink>(&dialog, "URL")->Click();
    EXPECT_TRUE(updates->isChecked());
    // Cancel does not store the update setting; the proxy page already did what it does.
    clickButton("Cancel");
    EXPECT_TRUE(flags.isEmpty());

    dialog.show();
    // The second show reads the hook again, which still returns true.
    EXPECT_TRUE(updates->isChecked());
    updates->setChecked(false);
    clickButton("CtrlOK");
    EXPECT_EQ(flags, QList<bool>{false});
}

TEST_F(ProgramPropertiesWindowTest, ShownModally)
{
    // Clicks Accept as soon as the modal window appears, so ShowModal can return.
    whenModalShown([](QWidget *modal) { modal->findChild<QPushButton *>(QStringLiteral("CtrlOK"))->click(); });
    EXPECT_EQ(dialog.ShowModal(), QDialog::Accepted);
    // Untouched values are still written on Accept: L28 as its default 1 and the node count as 16.
    EXPECT_EQ(storedPrg(QStringLiteral("L28")), QStringLiteral("1"));
    EXPECT_EQ(storedPrg(QStringLiteral("NSC")), QStringLiteral("16"));
}

} // namespace
} // namespace q740::test
