// The main window's commands against the layout the window must have: every tab, group and
// button with caption, hint and shortcut, the bars outside the tabs, and the keyboard.

#include "MainFormFixture.h"

#include "app/HelpDocumentsPage.h"
#include "app/MainFormLayout.h"
#include "app/RibbonIds.h"
#include "platform/ScreenFit.h"
#include "platform/ribbon/BackstageView.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/TreeComboBox.h"

#include <QLabel>
#include <QTabBar>
#include <QToolBar>

#include <set>

namespace q740::test {
namespace {

// The shortcuts the window's commands carry.
const char *const kMenuShortcuts[] = {"Ctrl+O", "Ctrl+S", "F5",    "F6",    "F1",    "Alt+Q",      "Alt+C",
                                      "Alt+F",  "Alt+T",  "Alt+M", "Alt+D", "Alt+K", "Alt+E",      "Alt+U",
                                      "Alt+X",  "Ctrl+Alt+C", "Ctrl+Alt+V"};

// Parses in PortableText form, so comparisons do not depend on the platform's native key names. An
// empty string gives an empty sequence, which stands for a command with no key.
QKeySequence keys(const char *portable)
{
    return QKeySequence(QString::fromLatin1(portable), QKeySequence::PortableText);
}

// boundedTo takes the smaller value in each dimension. A room of 800 x 600 gives 800 x 600, while
// a room of 1920 x 1080 gives 1024 x 700.
TEST_F(MainFormTest, TitleAndMinimumSize)
{
    EXPECT_EQ(form().windowTitle(), QStringLiteral("ZEMO Q740 Link Software"));
    // At least 1024 x 700, or all the screen offers where it offers less (as the test's screen does).
    EXPECT_EQ(form().minimumSize(), QSize(1024, 700).boundedTo(ScreenFit::room(&form())));
    EXPECT_EQ(form().font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(form().font().pixelSize(), 13);
}

// There are six tabs in a fixed order, and the tab bar's text must match each page's title.
// Preferences has no groups, the application button reads FILE, and HOME at index 0 is current on
// a fresh window.
TEST_F(MainFormTest, TabsInOrderPreferencesHasNoGroups)
{
    const QStringList tabs{QStringLiteral("HOME"), QStringLiteral("EDIT"), QStringLiteral("STARTUP AND DIAGNOSTICS"),
                           QStringLiteral("Preferences"), QStringLiteral("PLC"), QStringLiteral("HELP")};
    RibbonBar *ribbon = form().ribbon();
    ASSERT_EQ(ribbon->pageCount(), tabs.size());
    for (int i = 0; i < tabs.size(); ++i) {
        EXPECT_EQ(ribbon->page(i)->title(), tabs[i]);
        EXPECT_EQ(ribbon->tabBar()->tabText(i), tabs[i]);
    }
    EXPECT_TRUE(ribbon->pageByTitle(QStringLiteral("Preferences"))->groups().isEmpty());
    EXPECT_EQ(ribbon->applicationButton()->text(), QStringLiteral("FILE"));
    EXPECT_EQ(ribbon->currentIndex(), 0);
}

// The layout's text with the drive's name put in.
QString layoutText(const char *text)
{
    return QString::fromLatin1(text).replace(QStringLiteral("%p1%"), QString::fromLatin1(kDriveName));
}

// What the ribbon shows, tab by tab: each group's buttons in order with the caption they show,
// the command they run and its key.
struct VisibleButton
{
    const char *tab;
    const char *group;
    const char *caption;
    const char *command;
    // An empty string when the command has no key; keys("") then yields an empty sequence to
    // compare against.
    const char *shortcut;
};

// Rows follow the ribbon's order, tab by tab, group by group and button by button, because the
// test compares whole ordered lists. A button shown in several places gets a row each with the
// same command, such as Read from Drive on HOME and on EDIT. Preferences has no rows because it
// has no groups.
const VisibleButton kVisibleRibbon[] = {
    {"HOME", "Project", "New", "New", ""},
    {"HOME", "Project", "Open", "dxBarLargeButton14", "Ctrl+O"},
    {"HOME", "Project", "Save", "dxBarLargeButton1", ""},
    {"HOME", "Project", "Save As...", "Save", ""},
    {"HOME", "Project", "Project Info", "dxBarButton23", ""},
    {"HOME", "Online", "OFFLINE", "OLN", ""},
    {"HOME", "Online", "Q740 Model", "dxBarLargeButton4", ""},
    {"HOME", "Online", "Read from Drive", "dxBarLargeButton6", "F5"},
    {"HOME", "Online", "Write to Drive", "dxBarLargeButton7", "F6"},
    {"HOME", "Active View", "Welcome", "btnWelcome", ""},
    {"HOME", "Active View", "Parameters", "btnParameterOverview", ""},
    {"HOME", "Active View", "Help", "btnHelpPanel", ""},
    {"EDIT", "Parameters", "Parameters", "btnParameterOverview", ""},
    {"EDIT", "Parameters", "Modified Parameters", "ModifiedParameters", ""},
    {"EDIT", "Parameters", "Basic Startup Wizard", "dxBarLargeButton35", "Alt+Q"},
    {"EDIT", "Parameters", "Read from Drive", "dxBarLargeButton6", "F5"},
    {"EDIT", "Parameters", "Write to Drive", "dxBarLargeButton7", "F6"},
    {"EDIT", "Parameters", "Q740 system clear / factory reset (Online)", "dxBarButton11", ""},
    {"EDIT", "Parameters", "Compare to Q740", "dxBarButton20", "Alt+C"},
    {"EDIT", "Parameters", "Compare file to Q740", "dxBarButton21", "Ctrl+Alt+C"},
    {"EDIT", "Parameters", "Restore", "RestoreDefault", ""},
    {"EDIT", "Parameters", "E-mail", "btnEmail", ""},
    {"EDIT", "Parameters", "Export", "btnExport", ""},
    {"EDIT", "Parameters", "Search", "Search", "Alt+F"},
    {"EDIT", "Active View", "Welcome", "btnWelcome", ""},
    {"EDIT", "Active View", "Parameters", "btnParameterOverview", ""},
    {"EDIT", "Active View", "Help", "btnHelpPanel", ""},
    {"STARTUP AND DIAGNOSTICS", "Startup", "Trend Recorder", "dxBarLargeButton13", "Alt+T"},
    {"STARTUP AND DIAGNOSTICS", "Startup", "Monitor Panel", "dxBarLargeButton11", "Alt+M"},
    {"STARTUP AND DIAGNOSTICS", "Startup", "Diagnostics", "dxBarLargeButton12", "Alt+D"},
    {"STARTUP AND DIAGNOSTICS", "Startup", "Keypad Control", "dlbStat_Keyp", "Alt+K"},
    {"STARTUP AND DIAGNOSTICS", "Startup", "Keypad Demo", "btnSim", "Alt+E"},
    {"STARTUP AND DIAGNOSTICS", "Active View", "Welcome", "btnWelcome", ""},
    {"STARTUP AND DIAGNOSTICS", "Active View", "Parameters", "btnParameterOverview", ""},
    {"STARTUP AND DIAGNOSTICS", "Active View", "Help", "btnHelpPanel", ""},
    {"PLC", "PLC", "Open PLC Project", "dxBarLargeButton8", ""},
    {"PLC", "PLC", "PLC Editor", "btnPLC", ""},
    {"PLC", "Active View", "Welcome", "btnWelcome", ""},
    {"PLC", "Active View", "Parameters", "btnParameterOverview", ""},
    {"PLC", "Active View", "Help", "btnHelpPanel", ""},
    {"HELP", "Help Menu", "Help Contents", "Help", "F1"},
    {"HELP", "Help Menu", "Drive Setup Examples", "dxBarButton10", "Alt+U"},
    {"HELP", "Help Menu", "Check for updates", "CheckforUpdates", ""},
    {"HELP", "Active View", "Welcome", "btnWelcome", ""},
    {"HELP", "Active View", "Parameters", "btnParameterOverview", ""},
    {"HELP", "Active View", "Help", "btnHelpPanel", ""},
};

// Renders one button as "tab / group / caption -> command key", so a failed list comparison prints
// readable lines. The key is in PortableText and is empty when there is none.
std::string describe(const char *tab, const char *group, const QString &caption, const QString &command,
                     const QKeySequence &shortcut)
{
    return QStringLiteral("%1 / %2 / %3 -> %4 %5")
        .arg(QString::fromLatin1(tab), QString::fromLatin1(group), caption, command,
             shortcut.toString(QKeySequence::PortableText))
        .toStdString();
}

// The expected list comes from the table, and the seen list from walking every page, visible group
// and visible button. The two vectors are compared in one go, so a missing, extra or reordered
// button fails.
TEST_F(MainFormTest, RibbonShowsItsButtonsWithTheirCommands)
{
    std::vector<std::string> expected;
    for (const VisibleButton &b : kVisibleRibbon)
        expected.push_back(describe(b.tab, b.group, QString::fromLatin1(b.caption), QString::fromLatin1(b.command),
                                    keys(b.shortcut)));
    std::vector<std::string> seen;
    RibbonBar *ribbon = form().ribbon();
    for (int p = 0; p < ribbon->pageCount(); ++p) {
        ribbon->setCurrentIndex(p);
        RibbonPage *page = ribbon->page(p);
        // Kept in named byte arrays so the constData pointers passed to describe stay valid across
        // the group and button loops.
        const QByteArray tab = page->title().toLatin1();
        for (RibbonGroup *group : page->groups()) {
            // isVisibleTo judges visibility up to the page, not on screen, so groups hidden in the
            // layout are skipped even though this window is never shown.
            if (!group->isVisibleTo(page))
                continue;
            const QByteArray caption = group->caption().toLatin1();
            for (RibbonButton *button : group->buttons()) {
                if (!button->isVisibleTo(group))
                    continue;
                QAction *a = button->defaultAction();
                ASSERT_NE(a, nullptr);
                // A caption wrapped over two lines is joined with a space, so it matches the
                // table's one-line text.
                seen.push_back(describe(tab.constData(), caption.constData(), button->captionLines().join(u' '),
                                        a->objectName(), a->shortcut()));
                // The button runs the window's command of that name, whose key it is.
                EXPECT_EQ(a, form().action(a->objectName())) << seen.back();
            }
        }
    }
    EXPECT_EQ(seen, expected);
}

// Rows of one name are one command, so they agree on everything the command shows.
TEST(MainFormLayoutTable, RowsOfOneNameAgree)
{
    // Maps each name to its first row. Every later row with that name must match it on caption,
    // shortcut, icon and checkable.
    std::map<std::string, const MainFormControl *> first;
    for (const MainFormControl &c : mainFormLayout()) {
        // Testing the first character skips rows whose name is empty, so they are not treated as
        // one shared command.
        if (!*c.name)
            continue;
        // emplace keeps the first row on a duplicate, so every later row is compared with the
        // first, not with the row just before it.
        const auto [it, inserted] = first.emplace(c.name, &c);
        if (inserted)
            continue;
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(it->second->caption, c.caption);
        EXPECT_STREQ(it->second->shortcut, c.shortcut);
        EXPECT_EQ(it->second->icon, c.icon);
        EXPECT_EQ(it->second->checkable, c.checkable);
    }
    // The commands the main window reaches by constant are in the layout.
    for (const char *id : {RibbonId::kOpen, RibbonId::kSave, RibbonId::kProjectInfo, RibbonId::kOnline,
                           RibbonId::kDriveModel, RibbonId::kReadFromDrive, RibbonId::kWriteToDrive,
                           RibbonId::kStartupWizard, RibbonId::kFactoryReset, RibbonId::kCompareToDrive,
                           RibbonId::kCompareFileToDrive, RibbonId::kRestoreDefaults, RibbonId::kDriveMemory,
                           RibbonId::kTrendRecorder, RibbonId::kMonitorPanel, RibbonId::kDiagnostics,
                           RibbonId::kKeypad, RibbonId::kKeypadDemo, RibbonId::kOpenPlcProject, RibbonId::kPlcEditor,
                           RibbonId::kSetupExamples, RibbonId::kGoNetwork})
        EXPECT_TRUE(first.count(id)) << id;
}

// Counts buttons per action name across every group. btnParameterOverview sits on six buttons:
// EDIT's Parameters group plus the five Active View groups. Yet exactly one QAction under the
// window carries that name.
TEST_F(MainFormTest, ButtonsOfOneCommandShareOneAction)
{
    // "Parameters" on EDIT and in Active View, Read and Write on HOME and EDIT: one command each.
    std::map<QString, int> seen;
    RibbonBar *ribbon = form().ribbon();
    for (int p = 0; p < ribbon->pageCount(); ++p) {
        for (RibbonGroup *group : ribbon->page(p)->groups()) {
            for (RibbonButton *button : group->buttons())
                ++seen[button->defaultAction()->objectName()];
        }
    }
    EXPECT_EQ(seen[QStringLiteral("btnParameterOverview")], 6);
    EXPECT_EQ(seen[QStringLiteral("btnWelcome")], 5);
    EXPECT_EQ(seen[QString::fromLatin1(RibbonId::kReadFromDrive)], 2);
    EXPECT_EQ(seen[QString::fromLatin1(RibbonId::kWriteToDrive)], 2);
    // findChildren searches recursively, so the count covers actions anywhere under the window.
    const QList<QAction *> all = form().findChildren<QAction *>();
    int named = 0;
    for (QAction *a : all)
        named += a->objectName() == QStringLiteral("btnParameterOverview");
    EXPECT_EQ(named, 1);
}

// There are three quick-access buttons: Open, SaveButton and Project Info, in that order.
// SaveButton must be an action separate from RibbonId::kSave, with "&Save" as its text and Ctrl+S
// as its key.
TEST_F(MainFormTest, QuickAccessBarHasOpenSaveAndProjectInfo)
{
    const QList<RibbonButton *> &buttons = form().ribbon()->quickAccessButtons();
    ASSERT_EQ(buttons.size(), 3);
    EXPECT_EQ(buttons[0]->defaultAction(), act(RibbonId::kOpen));
    EXPECT_EQ(buttons[1]->defaultAction(), act("SaveButton"));
    EXPECT_EQ(buttons[2]->defaultAction(), act(RibbonId::kProjectInfo));
    EXPECT_EQ(act("SaveButton")->text(), QStringLiteral("&Save"));
    EXPECT_EQ(act("SaveButton")->shortcut(), keys("Ctrl+S"));
    EXPECT_NE(act("SaveButton"), act(RibbonId::kSave));
}

TEST_F(MainFormTest, NetworkBarHoldsTheTreeComboGoAndScan)
{
    QToolBar *bar = form().networkBar();
    EXPECT_EQ(bar->objectName(), QStringLiteral("MenuBarsBar2"));
    EXPECT_EQ(bar->windowTitle(), QStringLiteral("Network"));
    EXPECT_EQ(form().toolBarArea(bar), Qt::TopToolBarArea);
    // isHidden is used rather than isVisible because the window is not shown in this test, and
    // isVisible would be false either way.
    EXPECT_TRUE(bar->isHidden()) << "shown only for multi-drop link settings";

    const QList<QAction *> actions = bar->actions();
    ASSERT_EQ(actions.size(), 3);
    // widgetForAction maps the first action back to the widget it holds, which proves the tree
    // combo is embedded in the bar itself.
    EXPECT_EQ(bar->widgetForAction(actions[0]), form().networkCombo());
    EXPECT_EQ(actions[1], act(RibbonId::kGoNetwork));
    EXPECT_EQ(actions[2], act("ScanNetwork"));
    EXPECT_EQ(act(RibbonId::kGoNetwork)->text(), QStringLiteral("Go!"));
    EXPECT_EQ(act("ScanNetwork")->text(), QStringLiteral("Scan Network"));

    TreeComboBox *combo = form().networkCombo();
    EXPECT_EQ(combo->objectName(), QStringLiteral("Network"));
    EXPECT_EQ(combo->width(), 400);
    EXPECT_EQ(combo->text(), QStringLiteral("Q740 Network"));

    form().setNetworkBarVisible(true);
    EXPECT_FALSE(bar->isHidden());
}

// Commands with no ribbon button must still exist with their text and key. They must also be in
// the window's own action list, so their shortcuts work whichever tab is shown.
TEST_F(MainFormTest, CommandsOutsideTheRibbon)
{
    struct Row
    {
        const char *name;
        const char *text;
        const char *shortcut;
    };
    const Row rows[] = {
        {RibbonId::kDriveMemory, "Parameters (Q740 memory)", "Ctrl+Alt+V"},
        {"ExitProgram", "Exit", "Alt+X"},
        {"PrintButton", "&Print", ""},
        {"Programsetup1", "Properties", ""},
        {"LoadBackupfile1", "Backup", ""},
        {"btnBrowsePath", "Browse", ""},
        {"btnDocumentDeleteFromList", "Remove project from list", ""},
        {"dbbHelp_Docu1", "Q740 Drive Brochure", ""},
        {"dbbHelp_Docu2", "Q740 Instruction Manual", ""},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        QAction *a = act(r.name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), QString::fromLatin1(r.text));
        EXPECT_EQ(a->shortcut(), keys(r.shortcut));
        // Reachable by keyboard while the window is active, whichever tab is shown.
        EXPECT_TRUE(form().actions().contains(a));
    }
    EXPECT_EQ(act(RibbonId::kDriveMemory)->toolTip(), QStringLiteral("Parameters (Q740 memory)"));
}

// ensureBuilt forces the parts built at first show to exist. There are five tabs and four pane
// commands in order, each button named after the action it runs, and the first tab is current.
TEST_F(MainFormTest, BackstagePaneHasTabsAndCommands)
{
    BackstageView *backstage = form().backstage();
    backstage->ensureBuilt();
    QStringList tabs;
    for (int i = 0; i < backstage->tabCount(); ++i)
        tabs << backstage->tabCaption(i);
    EXPECT_EQ(tabs, (QStringList{QStringLiteral("Open"), QStringLiteral("Save"), QStringLiteral("Save As"),
                                 QStringLiteral("Help"), QStringLiteral("About")}));
    QStringList commands;
    for (auto *button : backstage->commandButtons())
        commands << button->text() + u'=' + button->objectName();
    EXPECT_EQ(commands, (QStringList{QStringLiteral("New=New"), QStringLiteral("Print=PrintButton"),
                                     QStringLiteral("Properties=Programsetup1"), QStringLiteral("Exit=ExitProgram")}));
    EXPECT_EQ(backstage->currentTab(), 0);
}

// Every action with a key is stored under its PortableText form, and a failed emplace names both
// owners in the message. The second loop then requires each listed shortcut to exist exactly once.
TEST_F(MainFormTest, NoTwoCommandsShareAShortcut)
{
    std::map<QString, QString> owner;
    for (QAction *a : form().findChildren<QAction *>()) {
        if (a->shortcut().isEmpty())
            continue;
        const QString key = a->shortcut().toString(QKeySequence::PortableText);
        auto [it, inserted] = owner.emplace(key, a->objectName());
        EXPECT_TRUE(inserted) << key.toStdString() << " on " << it->second.toStdString() << " and "
                              << a->objectName().toStdString();
    }
    // Every shortcut the window's commands should have is there.
    for (const char *shortcut : kMenuShortcuts)
        EXPECT_EQ(owner.count(keys(shortcut).toString(QKeySequence::PortableText)), 1u) << shortcut;
}

// A mnemonic is the Alt+letter taken from an ampersand in a button's text. None may equal a listed
// shortcut; a text of "&Monitor", for example, would give Alt+M, which is already taken. Buttons
// must carry no shortcut of their own, labels with a buddy are checked the same way, and tab texts
// may hold no ampersand.
TEST_F(MainFormTest, NoMnemonicOfAnyWidgetClashesWithAShortcut)
{
    showAt({1366, 768});
    // The parts built at their first show count as well.
    form().backstage()->ensureBuilt();
    form().helpPage()->ensureBuilt();
    std::set<QString> taken;
    for (const char *shortcut : kMenuShortcuts)
        taken.insert(keys(shortcut).toString(QKeySequence::PortableText));

    int buttons = 0;
    for (QAbstractButton *button : form().findChildren<QAbstractButton *>()) {
        ++buttons;
        const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
        EXPECT_EQ(taken.count(mnemonic.toString(QKeySequence::PortableText)), 0u)
            << button->objectName().toStdString() << " \"" << button->text().toStdString() << "\"";
        // Buttons make no Alt shortcuts of their own at all.
        EXPECT_TRUE(button->shortcut().isEmpty()) << button->objectName().toStdString();
    }
    // More than 60 buttons guards against the loop passing with nothing to check, as it would if
    // the lazily built parts were absent.
    EXPECT_GT(buttons, 60);
    for (QLabel *label : form().findChildren<QLabel *>()) {
        // Only labels with a buddy are checked, since a label's mnemonic acts only through its
        // buddy.
        if (label->buddy()) {
            EXPECT_EQ(taken.count(QKeySequence::mnemonic(label->text()).toString(QKeySequence::PortableText)), 0u);
        }
    }
    QTabBar *tabs = form().ribbon()->tabBar();
    for (int i = 0; i < tabs->count(); ++i)
        EXPECT_FALSE(tabs->tabText(i).contains(u'&'));
}

// One key press and the single command it may run.
struct KeyCase
{
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char *command;   // "" when no command may run
};

// Each KeyCase below becomes its own test, named after its name field.
class MainFormKeys : public MainFormTest, public ::testing::WithParamInterface<KeyCase>
{
};

// The window must be active for the key to reach its shortcuts. The log starts after activation,
// so only the key press is counted, and a total above 1 prints every command that ran.
TEST_P(MainFormKeys, KeyRunsExactlyItsCommand)
{
    const KeyCase &c = GetParam();
    activate();
    TriggerLog log(form());
    QTest::keyClick(&form(), c.key, c.modifiers);
    if (*c.command) {
        EXPECT_EQ(log.count(QString::fromLatin1(c.command)), 1);
        EXPECT_EQ(log.total(), 1) << log.triggered().join(u' ').toStdString();
    } else {
        EXPECT_EQ(log.total(), 0) << log.triggered().join(u' ').toStdString();
    }
}

// The cases with an empty command cover Alt letters that no shortcut owns, such as Alt+R and
// Alt+O. Pressing them must run nothing, so no button's mnemonic may pick them up.
INSTANTIATE_TEST_SUITE_P(
    Keyboard, MainFormKeys,
    ::testing::Values(KeyCase{"F1_HelpContents", Qt::Key_F1, Qt::NoModifier, "Help"},
                      KeyCase{"F5_Read", Qt::Key_F5, Qt::NoModifier, RibbonId::kReadFromDrive},
                      KeyCase{"F6_Write", Qt::Key_F6, Qt::NoModifier, RibbonId::kWriteToDrive},
                      KeyCase{"CtrlO_Open", Qt::Key_O, Qt::ControlModifier, RibbonId::kOpen},
                      KeyCase{"CtrlS_Save", Qt::Key_S, Qt::ControlModifier, "SaveButton"},
                      KeyCase{"AltM_MonitorNotEmail", Qt::Key_M, Qt::AltModifier, RibbonId::kMonitorPanel},
                      KeyCase{"AltE_KeypadDemoNotExport", Qt::Key_E, Qt::AltModifier, RibbonId::kKeypadDemo},
                      KeyCase{"AltC_Compare", Qt::Key_C, Qt::AltModifier, RibbonId::kCompareToDrive},
                      KeyCase{"CtrlAltC_CompareFile", Qt::Key_C, Qt::ControlModifier | Qt::AltModifier,
                              RibbonId::kCompareFileToDrive},
                      KeyCase{"CtrlAltV_DriveMemory", Qt::Key_V, Qt::ControlModifier | Qt::AltModifier,
                              RibbonId::kDriveMemory},
                      KeyCase{"AltQ_Wizard", Qt::Key_Q, Qt::AltModifier, RibbonId::kStartupWizard},
                      KeyCase{"AltU_SetupExamples", Qt::Key_U, Qt::AltModifier, RibbonId::kSetupExamples},
                      KeyCase{"AltR_NoMnemonic", Qt::Key_R, Qt::AltModifier, ""},
                      KeyCase{"AltW_NoMnemonic", Qt::Key_W, Qt::AltModifier, ""},
                      KeyCase{"AltO_NoMnemonic", Qt::Key_O, Qt::AltModifier, ""},
                      KeyCase{"AltI_NoMnemonic", Qt::Key_I, Qt::AltModifier, ""}),
    [](const ::testing::TestParamInfo<KeyCase> &info) { return std::string(info.param.name); });

// Alt+X, the key of ExitProgram, must leave the window no longer visible.
TEST_F(MainFormTest, AltXClosesTheWindow)
{
    activate();
    QTest::keyClick(&form(), Qt::Key_X, Qt::AltModifier);
    EXPECT_FALSE(form().isVisible());
}

// Nothing of the ribbon is cut at the smallest window: every tab's groups fit, every tab
// and button gets the width it asks for.
TEST_F(MainFormTest, RibbonFitsTheSmallestWindow)
{
    // This is the minimum size from the title test. Each page is made current and settled before
    // measuring, so its layout is done when its widgets are read.
    showAt({1024, 700});
    RibbonBar *ribbon = form().ribbon();
    // A tab bar narrower than its size hint would cut or elide some tab text.
    EXPECT_GE(ribbon->tabBar()->width(), ribbon->tabBar()->sizeHint().width());
    for (int p = 0; p < ribbon->pageCount(); ++p) {
        ribbon->setCurrentIndex(p);
        settle();
        RibbonPage *page = ribbon->page(p);
        SCOPED_TRACE(page->title().toStdString());
        // With room to spare for fonts that run a little wider.
        EXPECT_LE(page->sizeHint().width(), ribbon->width() - 24);
        for (RibbonGroup *group : page->groups()) {
            EXPECT_GE(group->width(), group->sizeHint().width()) << group->caption().toStdString();
            for (RibbonButton *button : group->buttons()) {
                EXPECT_GE(button->width(), button->sizeHint().width()) << button->objectName().toStdString();
                EXPECT_GE(button->height(), button->sizeHint().height()) << button->objectName().toStdString();
                EXPECT_LE(button->captionLines().size(), 2);
                // Button geometry is in group coordinates, so it must lie wholly inside the
                // group's rect; a button spilling past its group fails here.
                EXPECT_TRUE(group->rect().contains(button->geometry())) << button->objectName().toStdString();
            }
        }
    }
}

} // namespace
} // namespace q740::test
