// The main window's pages (welcome click areas and their placement, page switching), the
// status bar and the button-text services.

#include "MainFormFixture.h"

#include "app/HelpDocumentsPage.h"
#include "app/MainBackstage.h"
#include "app/WelcomePage.h"
#include "app/RibbonIds.h"
#include "foundation/KroShared.h"
#include "foundation/instruments/Led.h"
#include "platform/DesktopLinks.h"
#include "platform/MemorySettingsStore.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonSkin.h"
#include "platform/ribbon/StatusPanel.h"
#include "support/ManualWaiter.h"
#include "support/ScriptedPrompt.h"

#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTableView>
#include <QTreeView>
#include <QTemporaryDir>

#include <cfenv>
#include <cmath>

namespace q740::test {
namespace {

// The placement rule written out with the C library's rounding (to nearest, ties to even).
QPoint expectedOrigin(int topOffset, QSize picture)
{
    // nearbyint follows the current rounding mode, so the reference rule is only ties-to-even
    // while that mode is to-nearest. If another test left a different mode set, every expected
    // origin would shift silently, so the mode is checked here.
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    // The area's left edge is the picture's overhang past the 1000-wide art, halved, plus 669. For
    // 1366 wide: 366/2 = 183, and 183 + 669 = 852, matching the Wide case.
    const int left = int(std::nearbyint((picture.width() - 1000) / 2.0 + 669));
    // The top uses the same rule against the 590-high art. For 578 high: -12/2 = -6, and -6 + 142
    // = 136 (Wide). For 906 high: 316/2 = 158, and 158 + 142 = 300 (FullHd).
    const int top = int(std::nearbyint((picture.height() - 590) / 2.0 + topOffset));
    return {left, top};
}

// Art-space tops of the areas, indexed by HotSpot value. The loops read kTops[i] for every i below
// HotSpotCount, so this array needs at least that many entries. The first, 142, is the new-project
// top used in the ArtSize case.
const int kTops[] = {142, 198, 251, 311, 371};

// One row of the placement table. name becomes the test-name suffix through the lambda at the end
// of INSTANTIATE_TEST_SUITE_P. left and newTop are fixed numbers, so an error shared by
// hotSpotRect and expectedOrigin would still fail here.
struct PlacementCase
{
    const char *name;
    QSize picture;
    int left;        // worked out by hand
    int newTop;      // top of the new-project area, worked out by hand
};

// No fixture state is needed: hotSpotRect is checked as a pure function of the picture size, with
// no window built.
class WelcomePlacement : public ::testing::TestWithParam<PlacementCase>
{
};

TEST_P(WelcomePlacement, AreasFollowTheCentredPicture)
{
    const PlacementCase &c = GetParam();
    // The rect comes from the picture size alone, so the same numbers must hold wherever the
    // picture is shown.
    const QRect first = WelcomePage::hotSpotRect(WelcomePage::NewProject, c.picture);
    EXPECT_EQ(first.left(), c.left);
    EXPECT_EQ(first.top(), c.newTop);
    for (int i = 0; i < WelcomePage::HotSpotCount; ++i) {
        const QRect r = WelcomePage::hotSpotRect(static_cast<WelcomePage::HotSpot>(i), c.picture);
        EXPECT_EQ(r.topLeft(), expectedOrigin(kTops[i], c.picture)) << i;
        // left depends only on the picture width, so every area in one picture gets the same
        // value.
        EXPECT_EQ(r.left(), c.left) << "all five areas share their left edge";
    }
}

// The cases run in this order. ArtSize leaves both offsets at zero. HalfUp and HalfDown show ties
// rounding both ways. Narrow gives a negative half on the left. Low pushes the top below zero.
INSTANTIATE_TEST_SUITE_P(
    FormResize, WelcomePlacement,
    ::testing::Values(PlacementCase{"ArtSize", {1000, 590}, 669, 142},
                      PlacementCase{"Wide", {1366, 578}, 852, 136},
                      PlacementCase{"FullHd", {1920, 906}, 1129, 300},
                      // (1001-1000)/2 + 669 = 669.5 -> 670 (even); (591-590)/2 + 142 = 142.5 -> 142
                      PlacementCase{"HalfUp", {1001, 591}, 670, 142},
                      // 670.5 -> 670; 143.5 -> 144
                      PlacementCase{"HalfDown", {1003, 593}, 670, 144},
                      // narrower than the art: -0.5 + 669 = 668.5 -> 668
                      PlacementCase{"Narrow", {999, 590}, 668, 142},
                      // far lower than the art: (101-590)/2 + 142 = -102.5 -> -102
                      PlacementCase{"Low", {1000, 101}, 669, -102}),
    [](const ::testing::TestParamInfo<PlacementCase> &info) { return std::string(info.param.name); });

// halfOfRoundedEven takes twice a value and halves it, sending ties to the even neighbour: 1 gives
// 0.5 and then 0, 3 gives 1.5 and then 2, 5 gives 2.5 and then 2, and -3 gives -1.5 and then -2.
// The last two pairs are the doubled placement sums. 1339 is (1001-1000) + 2*669, which gives 670
// as in HalfUp. -205 is (101-590) + 2*142, which gives -102 as in Low.
TEST(WelcomePageRounding, HalvesGoToTheEvenNeighbour)
{
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {5, 2}, {7, 4},
                                         {-1, 0}, {-3, -2}, {-5, -2}, {-205, -102}, {1339, 670}};
    for (auto [twice, half] : cases)
        EXPECT_EQ(WelcomePage::halfOfRoundedEven(twice), half) << twice;
}

// These are the same placement rules, read from laid-out widgets in a real window. 1367x769 and
// 1600x901 give odd overhangs, so the half cases are reached through actual layout.
TEST_F(MainFormTest, FormResizePlacesTheAreasAtEveryWindowSize)
{
    showAt({1024, 700});
    WelcomePage *welcome = form().welcomePage();
    for (QSize size : {QSize(1024, 700), QSize(1366, 768), QSize(1367, 769), QSize(1920, 1080), QSize(1600, 901)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        form().resize(size);
        settle();
        const QSize picture = welcome->picture()->size();
        // The picture follows the page control, not the window. expectedOrigin is therefore fed
        // the picture's measured size.
        EXPECT_EQ(picture, form().mainPageControl()->size());
        for (int i = 0; i < WelcomePage::HotSpotCount; ++i) {
            const QAbstractButton *spot = welcome->hotSpot(static_cast<WelcomePage::HotSpot>(i));
            EXPECT_EQ(spot->geometry().topLeft(), expectedOrigin(kTops[i], picture)) << spot->objectName().toStdString();
        }
    }
    // A collapsed ribbon makes the picture taller: the areas move with it.
    const int before = welcome->hotSpot(WelcomePage::NewProject)->y();
    // The EXPECT_GT below holds because the top grows with picture height: each extra two pixels
    // of height moves the area down by one.
    form().ribbon()->setCollapsed(true);
    settle();
    EXPECT_GT(welcome->hotSpot(WelcomePage::NewProject)->y(), before);
    EXPECT_EQ(welcome->hotSpot(WelcomePage::NewProject)->geometry().topLeft(),
              expectedOrigin(kTops[0], welcome->picture()->size()));
}

// name is both the button's objectName and the test suffix. command is the action name that
// TriggerLog counts.
struct HotSpotCase
{
    WelcomePage::HotSpot spot;
    const char *name;
    const char *command;
};

// Combines the window fixture with one HotSpotCase per instantiation.
class WelcomeClicks : public MainFormTest, public ::testing::WithParamInterface<HotSpotCase>
{
};

TEST_P(WelcomeClicks, AreaRunsItsCommand)
{
    const HotSpotCase &c = GetParam();
    showAt({1366, 768});
    form().ShowWelcomeScreen();
    QAbstractButton *spot = form().welcomePage()->hotSpot(c.spot);
    EXPECT_EQ(spot->objectName(), QString::fromLatin1(c.name));
    // Nothing covers the area where the user clicks.
    const QPoint centre = spot->mapTo(&form(), spot->rect().center());
    EXPECT_EQ(form().childAt(centre), spot);
    TriggerLog log(form());
    QTest::mouseClick(spot, Qt::LeftButton, Qt::NoModifier, spot->rect().center());
    EXPECT_EQ(log.count(QString::fromLatin1(c.command)), 1);
    // The total of 1 rules out a click firing a second action as well. On failure, the joined list
    // shows everything that fired.
    EXPECT_EQ(log.total(), 1) << log.triggered().join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Welcome, WelcomeClicks,
    ::testing::Values(HotSpotCase{WelcomePage::NewProject, "HotSpot_NewProject", "New"},
                      HotSpotCase{WelcomePage::OpenProject, "HotSpot_OpenProject", RibbonId::kOpen},
                      HotSpotCase{WelcomePage::ParameterOverview, "HotSpot_ParameterOverview", "btnParameterOverview"},
                      HotSpotCase{WelcomePage::Plc, "HotSpot_PLC", RibbonId::kPlcEditor},
                      HotSpotCase{WelcomePage::HelpDoc, "HotSpot_HelpDoc", "btnHelpPanel"}),
    [](const ::testing::TestParamInfo<HotSpotCase> &info) { return std::string(info.param.name); });

// Besides running commands, the help and parameter areas switch pages. ShowWelcomeScreen runs
// between the two clicks so the second area is on screen again.
TEST_F(MainFormTest, WelcomeAreasSwitchPages)
{
    showAt({1366, 768});
    QStackedWidget *pages = form().mainPageControl();
    QTest::mouseClick(form().welcomePage()->hotSpot(WelcomePage::HelpDoc), Qt::LeftButton);
    EXPECT_EQ(pages->currentIndex(), MainForm::HelpPageIndex);
    form().ShowWelcomeScreen();
    QTest::mouseClick(form().welcomePage()->hotSpot(WelcomePage::ParameterOverview), Qt::LeftButton);
    EXPECT_EQ(pages->currentIndex(), MainForm::ParametersPageIndex);
}

// Each show method selects its page and disables only that page's view button. The other two stay
// enabled.
TEST_F(MainFormTest, ViewButtonOfTheShownPageIsDisabled)
{
    struct Case
    {
        // This is a pointer to a MainForm member, called on form() through .* in the loop.
        void (MainForm::*show)();
        int page;
        const char *disabled;
    };
    const Case cases[] = {{&MainForm::ShowParameterScreen, MainForm::ParametersPageIndex, "btnParameterOverview"},
                          {&MainForm::ShowHelpScreen, MainForm::HelpPageIndex, "btnHelpPanel"},
                          {&MainForm::ShowWelcomeScreen, MainForm::WelcomePageIndex, "btnWelcome"}};
    // The window starts on the welcome page before any show method runs.
    EXPECT_EQ(form().mainPageControl()->currentIndex(), MainForm::WelcomePageIndex) << "the welcome page first";
    for (const Case &c : cases) {
        (form().*c.show)();
        EXPECT_EQ(form().mainPageControl()->currentIndex(), c.page);
        for (const char *view : {"btnWelcome", "btnParameterOverview", "btnHelpPanel"})
            EXPECT_EQ(act(view)->isEnabled(), qstrcmp(view, c.disabled) != 0) << view << " on page " << c.page;
    }
    // The view buttons switch the pages themselves.
    act("btnHelpPanel")->trigger();
    EXPECT_EQ(form().mainPageControl()->currentIndex(), MainForm::HelpPageIndex);
    act("btnParameterOverview")->trigger();
    EXPECT_EQ(form().mainPageControl()->currentIndex(), MainForm::ParametersPageIndex);
    act("btnWelcome")->trigger();
    EXPECT_EQ(form().mainPageControl()->currentIndex(), MainForm::WelcomePageIndex);
}

TEST_F(MainFormTest, ParametersPageHasTreeGridAndPanels)
{
    EXPECT_EQ(form().parameterGroupTree()->objectName(), QStringLiteral("ParameterGroupTree"));
    EXPECT_EQ(form().parameterGrid()->objectName(), QStringLiteral("PRMGRID"));
    EXPECT_EQ(form().parameterGrid()->toolTip(), QStringLiteral("Double click to edit parameter"));
    EXPECT_EQ(form().modifiedPanel()->objectName(), QStringLiteral("ModifiedPanel"));
    EXPECT_EQ(form().reportSelection()->objectName(), QStringLiteral("ReportSelection"));
    // The report selection starts hidden at a fixed 80 pixels high.
    EXPECT_TRUE(form().reportSelection()->isHidden());
    EXPECT_EQ(form().reportSelection()->height(), 80);
}

// The page is built when it is first shown, with the entries the window gave it.
TEST_F(MainFormTest, HelpPageEntriesRunTheirCommands)
{
    // Before anything is shown, the help page has no child widgets and no entries yet.
    EXPECT_TRUE(form().helpPage()->findChildren<QWidget *>().isEmpty());
    EXPECT_TRUE(form().helpPage()->entries().isEmpty());
    showAt({1366, 768});
    EXPECT_FALSE(form().helpPage()->isBuilt()) << "showing the window leaves the hidden page alone";
    // Triggering the view button shows the help page, and that first show builds its entries.
    form().action(QStringLiteral("btnHelpPanel"))->trigger();
    ASSERT_TRUE(form().helpPage()->isVisible());

    struct Entry
    {
        const char *objectName;
        const char *title;
        const char *description;
        const char *command;
    };
    const Entry entries[] = {
        {"ProgramHelpLink", "Program Help", "Detailed document explaining on how to use this program.", "Help"},
        {"URL28", "Q740 Drive Brochure", "Q740 Sales brochure.", "dbbHelp_Docu1"},
        {"Link1", "Q740 Start-up and Installation Manual", "Q740 Installation, Start-up and Basic Programming.",
         "dbbHelp_Docu2"},
        {"Link2", "Q740 Instruction Manual", "Q740 Instruction and detailed Programming Manual.", "dbbHelp_Docu2"},
        {"CheckForUpdateLink", "Check for Update",
         "Check if an update of this software is available. (Requires internet connection).", "CheckforUpdates"},
    };
    // Entries are compared in order. Link1 and Link2 share dbbHelp_Docu2, so the count only proves
    // that each fires that command once, not which document.
    const QList<HelpDocumentsPage::Entry *> &shown = form().helpPage()->entries();
    ASSERT_EQ(shown.size(), int(std::size(entries)));
    for (size_t i = 0; i < std::size(entries); ++i) {
        SCOPED_TRACE(entries[i].objectName);
        EXPECT_TRUE(shown[i]->isVisible());
        EXPECT_EQ(shown[i]->objectName(), QString::fromLatin1(entries[i].objectName));
        EXPECT_EQ(shown[i]->text(), QString::fromLatin1(entries[i].title));
        EXPECT_EQ(shown[i]->description(), QString::fromLatin1(entries[i].description));
        // A fresh log for each entry keeps counts from one click out of the next.
        TriggerLog log(form());
        shown[i]->click();
        EXPECT_EQ(log.count(QString::fromLatin1(entries[i].command)), 1);
        EXPECT_EQ(log.total(), 1);
    }
}

TEST_F(MainFormTest, StatusPanelsHaveTheirHintsAndCommands)
{
    struct Panel
    {
        const char *name;
        const char *hint;
        const char *command;
    };
    // StatusPanel2 has no fixed hint; its tooltip follows the model and is checked in
    // StatusPanelTexts. StatusPanel2 and StatusPanel3 both lead to the drive-model command.
    const Panel panels[] = {
        {"StatusPanel1", "Serial communication status, click here to change", RibbonId::kOnline},
        {"StatusPanel2", nullptr, RibbonId::kDriveModel},
        {"StatusPanel3", "Software version selected, click here to change", RibbonId::kDriveModel},
        {"Image2", "Search for parameter(s)", "Search"},
        {"STATUSPANEL4", "Click here to update software", "CheckforUpdates"},
    };
    for (const Panel &p : panels) {
        SCOPED_TRACE(p.name);
        StatusPanel *panel = form().statusPanel(QString::fromLatin1(p.name));
        ASSERT_NE(panel, nullptr);
        if (p.hint) {
            EXPECT_EQ(panel->toolTip(), QString::fromLatin1(p.hint));
        }
        TriggerLog log(form());
        // Emitting clicked directly tests only the panel-to-command wiring, with no mouse
        // involved.
        emit panel->clicked();
        EXPECT_EQ(log.count(QString::fromLatin1(p.command)), 1);
        EXPECT_EQ(log.total(), 1);
    }
    StatusPanel *update = form().statusPanel(QStringLiteral("STATUSPANEL4"));
    // The update notice starts hidden and right-aligned, and appears only through
    // setUpdateNoticeVisible.
    EXPECT_TRUE(update->isHidden());
    EXPECT_EQ(update->text(), QStringLiteral("UPDATE AVAILABLE"));
    EXPECT_TRUE(update->alignment() & Qt::AlignRight);
    form().setUpdateNoticeVisible(true);
    EXPECT_FALSE(update->isHidden());
    EXPECT_EQ(form().heartbeat()->objectName(), QStringLiteral("HEARTBEAT"));
    EXPECT_EQ(form().heartbeat()->toolTip(), QStringLiteral("Serial Heartbeat"));
    // The heartbeat LED starts hidden.
    EXPECT_TRUE(form().heartbeat()->isHidden());
}

TEST_F(MainFormTest, StatusPanelTexts)
{
    struct Case
    {
        MainForm::StatusPanelState state;
        const char *link;
        const char *model;
        const char *modelHint;
        const char *software;
    };
    // The first flag chooses ONLINE or OFFLINE and the second NETWORK or SINGLE. The texts are
    // built with leading spaces and no trimming: an empty model still gives " " and " (Click to
    // change)", and the version is shown as given, as in "1,241".
    const Case cases[] = {
        {{false, false, QStringLiteral("1HP / 0.75kW 230V"), QStringLiteral("1.25")}, " OFFLINE, SINGLE",
         " 1HP / 0.75kW 230V", "1HP / 0.75kW 230V (Click to change)", " Software: 1.25"},
        {{true, true, QStringLiteral("5HP / 3.7kW 460V"), QStringLiteral("1,241")}, " ONLINE, NETWORK",
         " 5HP / 3.7kW 460V", "5HP / 3.7kW 460V (Click to change)", " Software: 1,241"},
        {{true, false, QString(), QString()}, " ONLINE, SINGLE", " ", " (Click to change)", " Software: "},
        {{false, true, QStringLiteral("x"), QStringLiteral("y")}, " OFFLINE, NETWORK", " x", "x (Click to change)",
         " Software: y"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.link);
        // The LED is forced on and shown before each call. The offline cases then prove that
        // showStatusPanels turns it off and hides it, while online cases leave it lit and shown.
        form().heartbeat()->show();
        form().heartbeat()->setLit(true);
        form().showStatusPanels(c.state);
        EXPECT_EQ(form().statusPanel(QStringLiteral("StatusPanel1"))->text(), QString::fromLatin1(c.link));
        EXPECT_EQ(form().statusPanel(QStringLiteral("StatusPanel2"))->text(), QString::fromLatin1(c.model));
        EXPECT_EQ(form().statusPanel(QStringLiteral("StatusPanel2"))->toolTip(), QString::fromLatin1(c.modelHint));
        EXPECT_EQ(form().statusPanel(QStringLiteral("StatusPanel3"))->text(), QString::fromLatin1(c.software));
        // Offline, the heartbeat LED goes out and is hidden; online it is left to the heartbeat.
        EXPECT_EQ(form().heartbeat()->isHidden(), !c.state.online);
        EXPECT_EQ(form().heartbeat()->isLit(), c.state.online);
    }
}

// One number format in the bar: the model's rating takes the decimal separator the software
// version has.
TEST_F(MainFormTest, StatusBarNumbersShareTheDecimalSeparator)
{
    // The number format is global, so it is saved and restored. The restore comes before the
    // checks, which shows the separator is applied while showStatusPanels runs. EXPECT does not
    // abort, so the restore is never skipped.
    const KroNumberFormat saved = NumberFormat();
    SetNumberFormat({QLatin1Char(','), QLatin1Char('.')});
    // Under the comma format set here, the model's "0.75" comes out as "0,75", and the version
    // "1,25" is left as it is.
    form().showStatusPanels({false, false, QStringLiteral("1HP / 0.75kW 230V"), QStringLiteral("1,25")});
    SetNumberFormat(saved);
    EXPECT_EQ(form().statusPanel(QStringLiteral("StatusPanel2"))->text(), QStringLiteral(" 1HP / 0,75kW 230V"));
    EXPECT_EQ(form().statusPanel(QStringLiteral("StatusPanel2"))->toolTip(),
              QStringLiteral("1HP / 0,75kW 230V (Click to change)"));
    EXPECT_EQ(form().statusPanel(QStringLiteral("StatusPanel3"))->text(), QStringLiteral(" Software: 1,25"));
}

// The web links of the welcome page and the About tab: one the desktop cannot open says so and
// names the address.
TEST_F(MainFormTest, WebLinksTheDesktopCannotOpenSaySo)
{
    ScriptedPrompt prompt;
    QList<QUrl> asked;
    bool opens = false;
    // The opener records each URL it is asked for and returns `opens`, so each activation can be
    // made to succeed or fail.
    form().setDesktopLinks(DesktopLinks(prompt, [&](const QUrl &url) {
        asked << url;
        return opens;
    }));
    // The About tab's labels only exist once the backstage pages are built, so findChild needs
    // this first.
    form().backstagePages()->ensureBuilt();
    for (const char *name : {"URL", "VPLink03", "UrlLink"}) {
        SCOPED_TRACE(name);
        auto *label = form().findChild<QLabel *>(QLatin1String(name));
        ASSERT_TRUE(label);
        // With external links off, Qt does not open the link itself; activation goes through the
        // window's DesktopLinks.
        EXPECT_FALSE(label->openExternalLinks());
        const QString href = QRegularExpression(QStringLiteral("href=\"([^\"]+)\"")).match(label->text()).captured(1);
        ASSERT_FALSE(href.isEmpty());
        asked.clear();
        opens = false;
        // A failed open must show a prompt naming the display form of the address. The second
        // activation, with opens true, must add no prompt.
        prompt.expect(QUrl(href).toDisplayString());
        emit label->linkActivated(href);
        EXPECT_EQ(asked, QList<QUrl>{QUrl(href)});
        EXPECT_EQ(prompt.shown().last().icon, PromptIcon::Warning);
        const qsizetype said = prompt.shown().size();
        opens = true;
        emit label->linkActivated(href);
        EXPECT_EQ(prompt.shown().size(), said);
    }
    // Every prompt expected in the loop was shown and used up.
    EXPECT_EQ(prompt.pendingCount(), 0);
}

TEST_F(MainFormTest, OnlineDisplayOfTheOlnButton)
{
    // The online button is checkable. setOnlineDisplay sets its caption, hint and checked state
    // together; the & marks the mnemonic letter.
    QAction *oln = act(RibbonId::kOnline);
    EXPECT_TRUE(oln->isCheckable());
    EXPECT_FALSE(oln->isChecked());
    form().setOnlineDisplay(true);
    EXPECT_EQ(oln->text(), QStringLiteral("&ONLINE"));
    EXPECT_EQ(oln->toolTip(), QStringLiteral("Click here to go Offline!"));
    EXPECT_TRUE(oln->isChecked());
    form().setOnlineDisplay(false);
    EXPECT_EQ(oln->text(), QStringLiteral("&OFFLINE"));
    EXPECT_EQ(oln->toolTip(), QStringLiteral("Click here to go Online!"));
    EXPECT_FALSE(oln->isChecked());
}

// values replace %pN% with the value at index N-1. hintOnly leaves the caption alone. result is
// false when nothing is changed. caption and hint are the button's state after the call.
struct TextCase
{
    const char *name;
    const char *text;
    QStringList values;
    bool hintOnly;
    bool result;
    const char *caption;   // after the call
    const char *hint;
};

class ButtonText : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(ButtonText, FormatsTrimsAndSets)
{
    const TextCase &c = GetParam();
    // "old" and "old hint" are set first, so any field the call leaves alone shows up in the
    // check.
    QAction button;
    button.setText(QStringLiteral("old"));
    button.setToolTip(QStringLiteral("old hint"));
    EXPECT_EQ(MainForm::FormatButtonText(&button, QString::fromUtf8(c.text), c.values, c.hintOnly), c.result);
    EXPECT_EQ(button.text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(button.toolTip(), QString::fromUtf8(c.hint));
}

// Placeholders match in either case, and every occurrence is replaced. A number with no value
// stays literal. Blanks and control characters are trimmed after substitution: a lone " " value
// trims to empty, returns false and leaves both texts unchanged.
INSTANTIATE_TEST_SUITE_P(
    FormatButtonText, ButtonText,
    ::testing::Values(
        TextCase{"CaptionAndHint", "%p1% Model", {"Q740"}, false, true, "Q740 Model", "Q740 Model"},
        TextCase{"HintOnly", "Select %p1% Model and Software Version", {"Q740"}, true, true, "old",
                 "Select Q740 Model and Software Version"},
        TextCase{"AnyCase", "Compare to %P1%", {"Q740"}, false, true, "Compare to Q740", "Compare to Q740"},
        TextCase{"EveryPlaceholder", "%p1%/%p2%/%p1%", {"A", "B"}, false, true, "A/B/A", "A/B/A"},
        TextCase{"UnknownNumberStays", "%p3% x", {"A"}, false, true, "%p3% x", "%p3% x"},
        TextCase{"TrimsBlanksAndControls", " \t%p1% memory\r\n", {"Q740"}, false, true, "Q740 memory", "Q740 memory"},
        TextCase{"EmptyChangesNothing", " \t\r\n ", {"Q740"}, false, false, "old", "old hint"},
        TextCase{"EmptyAfterFormatting", "%p1%", {" "}, false, false, "old", "old hint"}),
    [](const ::testing::TestParamInfo<TextCase> &info) { return std::string(info.param.name); });

TEST(MainFormSkin, UserSkinFileFallsBackToWhite)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(MainForm::skinForProgramFolder(dir.path()), RibbonSkin::kColorful);
    QFile skin(dir.filePath(QStringLiteral("KVRQ.bsk")));
    ASSERT_TRUE(skin.open(QIODevice::WriteOnly));
    skin.write("not a skin this program can read");
    skin.close();
    EXPECT_EQ(MainForm::skinForProgramFolder(dir.path()), RibbonSkin::kWhite);
}

} // namespace
} // namespace q740::test
