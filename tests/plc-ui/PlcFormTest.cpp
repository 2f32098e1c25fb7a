// The PLC editor window on the offscreen platform: its layout and commands, the availability page,
// the options it keeps across show and close, the I/O status switch, the OLN button following the
// session's link, and when it counts as active.

#include "foundation/instruments/Led.h"
#include "foundation/instruments/SevenSegmentDisplay.h"
#include "foundation/uReg.h"
#include "model/VarDriveState.h"
#include "platform/BoxTiming.h"
#include "platform/MemorySettingsStore.h"
#include "platform/ribbon/RibbonBar.h"
#include "plc/editor/PlcAvailabilityPage.h"
#include "plc/editor/PlcOptionsPage.h"
#include "plc/grid/LadderGrid.h"
#include "plc/grid/LadderPainter.h"
#include "plc/editor/PLCForm.h"
#include "plc/editor/PlcGridEditor.h"
#include "plc/ladder/VarPlc.h"
#include "session/DriveSession.h"
#include "platform/IWaiter.h"
#include "support/ScriptedPrintDialog.h"
#include "support/FreshSharedState.h"
#include "support/LineClickSweep.h"
#include "support/ScriptedPrompt.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace q740::test {
namespace {

// Settings key for the editor's options: the tests write AH, LIVEIO and MENU_SELECT here before a
// show, and read AH, AV, LIVEIO, LIVESIGNAL and MENU_SELECT back after a close.
const QString kSetupKey = QStringLiteral("SOFTWARE\\ZEMO\\Q740\\SETUPPLC\\SETUP");
// Settings key for the recent-file list: entries P1, P2 are read into state.RecentPlcFiles and the
// HIS actions when the editor is shown.
const QString kHistoryKey = QStringLiteral("SOFTWARE\\ZEMO\\Q740\\SETUPPLC\\PHIS");

// Builds one editor per test over an in-memory settings store, a scripted prompt and a scripted
// print dialog, and records every hook and cell dialog the editor calls as a string in calls, in
// call order.
class PlcFormTest : public ::testing::Test, protected FreshSharedState
{
protected:
    // Hooks and windows are filled before the editor is built, because the editor takes them at
    // construction.
    PlcFormTest()
    {
        // The windows the hooks stand for are modal in the program (help aside): one opened inside
        // a wait of a step on the line says so.
        PlcHooks hooks;
        // Records the topic after a "help:" prefix, e.g. the editor's own help arrives as
        // "help:PLC".
        hooks.GetHelp = [this](const QString &topic) { call(QStringLiteral("help:") + topic); };
        hooks.SerialSetup1Click = [this] { call(QStringLiteral("link")); };
        // Uses calls directly instead of call(), so this entry never carries the
        // inside-a-step's-wait suffix and is not checked by the sweep test.
        hooks.UpdateStatusPanels = [this] { calls << QStringLiteral("status"); };
        // Returns projectInformationAccepted, which stays false unless a test sets it, so the
        // information dialog reads as declined.
        hooks.ShowPlcProjectInformation = [this](bool viewOnly) {
            call(viewOnly ? QStringLiteral("info:view") : QStringLiteral("info:edit"));
            return projectInformationAccepted;
        };
        // Recorded without the wait suffix, like the status hook.
        hooks.ShowCellView = [this] { calls << QStringLiteral("cellview"); };
        // The cell dialogs too, each left with Cancel.
        PlcFormWindows windows;
        // Each cell dialog returns a default-built answer, which stands for Cancel, so no ladder
        // cell changes when the sweep opens one.
        windows.CellDialogs.ShowContactDialog = [this] {
            call(QStringLiteral("contact"));
            return PlcContactAnswer{};
        };
        windows.CellDialogs.ShowCoilDialog = [this](int, int) {
            call(QStringLiteral("coil"));
            return PlcCoilAnswer{};
        };
        windows.CellDialogs.ShowInputSelection = [this] {
            call(QStringLiteral("input selection"));
            return PlcContactAnswer{};
        };
        // Built in the body, after every member it refers to exists; hooks is moved in and must
        // not be touched afterwards.
        form = std::make_unique<TPLCForm1>(session, state, std::move(hooks), windows, prompt, store, printDialog);
    }
    // Destroys the editor in the destructor body, before any member it was built on (session,
    // state, store, prompt, print dialog) is torn down.
    ~PlcFormTest() override { form.reset(); }

    template <typename T>
    T *child(const char *name) const
    {
        // Looks the widget up by object name and type among all descendants of the editor.
        T *found = form->findChild<T *>(QString::fromLatin1(name));
        // A missing widget fails the current test without stopping it and yields nullptr; tests
        // that go on to use the pointer guard it with ASSERT_NE first where needed.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void call(const QString &what)
    {
        // Tags the call when it happens while a step on the line waits for the drive; the sweep
        // test tells modal windows opened too early by this suffix.
        calls << (boxtiming::insideStepWait() ? what + QStringLiteral(" inside a step's wait") : what);
    }
    QString stored(const QString &key, const char *name) const
    {
        return store.readText(key, QString::fromLatin1(name)).value_or(QStringLiteral("<none>"));
    }
    void showForm()
    {
        // Shows and activates the editor; tests that check activity or live painting depend on the
        // window being really active.
        form->show();
        form->activateWindow();
        // An ASSERT inside a void helper only returns from the helper, so a test calling it
        // continues even if the window never became active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    EventLoopWaiter sessionWaiter;
    // The session shares the scripted prompt with the editor, so prompts raised by either are seen
    // by prompt.shown().
    DriveSession session{sessionWaiter, prompt};
    MemorySettingsStore store;
    ScriptedPrompt prompt;
    PlcState state;
    QStringList calls;
    // Read by the project information hook each time it is called.
    bool projectInformationAccepted = false;
    ScriptedPrintDialog printDialog;
    std::unique_ptr<TPLCForm1> form;
};

// ---- Creation and layout -------------------------------------------------------------------------

TEST_F(PlcFormTest, IsMadeAsTheEditorIsLaidOut)
{
    // Object names and sizes of the editor's widgets; the later tests find their controls by these
    // names.
    EXPECT_EQ(form->objectName(), QStringLiteral("PLCForm1"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("PLC"));
    EXPECT_EQ(form->size(), QSize(990, 690));
    // Parent of kSetupKey and kHistoryKey.
    EXPECT_EQ(form->registry().Path(), QStringLiteral("SOFTWARE\\ZEMO\\Q740\\SETUPPLC"));
    EXPECT_EQ(child<QFrame>("Panel4")->width(), 104);
    EXPECT_EQ(child<QFrame>("Panel3")->width(), 499);
    ASSERT_NE(child<QFrame>("Panel2"), nullptr);

    // The tab order matters: other tests select pages by index, 0 being Information and 4 Options.
    const QStringList pages = {QStringLiteral("Information"), QStringLiteral("Symbols (Inputs)"),
                               QStringLiteral("Symbols (Outputs)"), QStringLiteral("Availability/Usage"),
                               QStringLiteral("Options")};
    QTabWidget *options = child<QTabWidget>("PLC_OPTIONS");
    // ASSERT so the loop below never reads past the last tab.
    ASSERT_EQ(options->count(), pages.size());
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_EQ(options->tabText(i), pages[i]);

    // A new editor fills all 80 rungs, columns 0 to 7, with cell type 255, the empty cell.
    for (int rung = 1; rung <= 80; ++rung)
        for (int column = 0; column <= 7; ++column)
            ASSERT_EQ(state.LadderCells.cell(rung, column).CellType, 255) << rung << "/" << column;
    // Before the first show a rung label is the number after a space; after a show it gains a
    // "\r\r" prefix (see the show-and-close test).
    EXPECT_EQ(form->grid().cellText(5, 0), QStringLiteral(" 5")) << "the rung labels of creation";

    // The tool buttons for rung 1, column 1: no function buttons, the contact tools usable, the
    // vertical line tools grey.
    EXPECT_EQ(child<QLabel>("BlockIDStr")->text(), QStringLiteral("255"));
    // The block id of the empty current cell (255) is set but kept hidden.
    EXPECT_TRUE(child<QLabel>("BlockIDStr")->isHidden());
    EXPECT_TRUE(child<QToolButton>("Output_block")->isHidden());
    EXPECT_TRUE(child<QToolButton>("Contact_NO")->isEnabled());
    EXPECT_FALSE(child<QToolButton>("Vertical_Line_up")->isEnabled());
    // The function panel stays visible as a cover when the current column offers no functions; the
    // loop below finds its cover text among its labels.
    EXPECT_FALSE(child<QFrame>("FunctionPanel")->isHidden());
    // Starts false and becomes true once any label of the panel carries the cover message.
    bool coverText = false;
    for (QLabel *l : child<QFrame>("FunctionPanel")->findChildren<QLabel *>())
        coverText = coverText || l->text() == QStringLiteral("No functions available for the currently active cell.");
    EXPECT_TRUE(coverText);

    // Pairs an object name with its expected tooltip for the table below.
    struct Hint
    {
        const char *name;
        const char *hint;
    };
    // One row per tool button whose tooltip is pinned; only these names are checked, not every
    // button of the editor.
    const Hint hints[] = {
        {"DeleteButton", "Delete item / rung"},
        {"SpeedButton2", "Insert rung at current position"},
        {"Contact_NC", "Add input contact (normally closed)"},
        {"Contact_NO", "Add input contact (normally open)"},
        {"Vertical_Line_up", "Interconnect vertical"},
        {"Horizontal_Line_left", "Interconnect horizontal"},
        {"Output_block", "Add output function"},
        {"Q_FUNCTION", "Output relay"},
        {"H_Function", "Compare digital signal function"},
        {"MD_Function", "Multiply/Divide function"},
        {"InputSymbolButton", "Input contact symbol names"},
        {"OutputSymbolButton", "Output contact symbol names"},
        {"UsageButton", "Function block usage overview"},
        {"CellInfoButton", "Information on function"},
    };
    // Each named button must exist and show its hint as its tooltip.
    for (const Hint &h : hints)
        EXPECT_EQ(child<QToolButton>(h.name)->toolTip(), QString::fromLatin1(h.hint)) << h.name;
    // The four page buttons under the grid, each named for what it shows.
    EXPECT_EQ(child<QToolButton>("InputSymbolButton")->text(), QStringLiteral("Symbols (Inputs)"));
    // The caption of each page button names the page it opens.
    EXPECT_EQ(child<QToolButton>("OutputSymbolButton")->text(), QStringLiteral("Symbols (Outputs)"));
    EXPECT_EQ(child<QToolButton>("UsageButton")->text(), QStringLiteral("Availability"));
    EXPECT_EQ(child<QToolButton>("CellInfoButton")->text(), QStringLiteral("Cell Info"));

    // The hidden panel and its Abort button exist even while nothing is loading.
    EXPECT_TRUE(child<QFrame>("PanelHide")->isHidden());
    EXPECT_EQ(child<QPushButton>("AbortButtonLoad")->text(), QStringLiteral("Abort"));
    EXPECT_EQ(child<QPushButton>("CellHelp")->toolTip(), QStringLiteral("Get information on active function."));
    EXPECT_EQ(child<QLabel>("EmptyLabel")->text(), QStringLiteral("<Empty Cell>"));
    // The availability page opens in the free-count view, not the used view.
    EXPECT_TRUE(child<QRadioButton>("FuncAvailable")->isChecked());
    EXPECT_EQ(child<QRadioButton>("RadioButton2")->text(), QStringLiteral("Used"));
    EXPECT_EQ(child<QCheckBox>("Live_IO_Status")->text(), QStringLiteral("I/O Status"));
    EXPECT_EQ(child<QCheckBox>("Live_Signal_Update")->text(), QStringLiteral("Function Block Signals"));
    // The cell view button is a 10 by 10 button without text.
    EXPECT_EQ(child<QToolButton>("SpeedButton1")->size(), QSize(10, 10));
    EXPECT_TRUE(child<QToolButton>("SpeedButton1")->text().isEmpty());
    // The first input symbol edit and the output symbol edit named here are both limited to 25
    // characters.
    for (const char *page : {"C_Label15", "O_Label01"})
        EXPECT_EQ(child<QLineEdit>(page)->maxLength(), 25) << page;
    // The PLC status lamp is a square Led.
    Led *status = child<Led>("PLCSTATUS");
    EXPECT_EQ(status->model().shape, LedShape::Square);
    EXPECT_EQ(status->toolTip(), QStringLiteral("PLC Status"));
}

// One command of the editor: object name, caption and whether it is enabled after creation.
struct CommandCase
{
    const char *name;
    const char *caption;
    bool enabled; // its work is part of the editor now (a hidden reopen entry reads as disabled)
};

// Lists every action of the editor: the count check below fails if an action is added without a
// row here.
const CommandCase kCommands[] = {
    {"dxBarLargeButton4", "Read PLC Logic", true},
    {"dxBarButton17", "Read PLC Logic from Drive", true},
    {"Upload", "Write PLC Logic", true},
    {"dxBarButton30", "Write all PLC Logic to Drive", true},
    {"OLN", "OFFLINE", true},
    {"GO_ONLINE", "Go Online/Offline", true},
    {"StartPLC", "PLC Start", true},
    {"StopPLC", "PLC Stop", true},
    {"ClearPLC", "Clear PLC Logic", true},
    {"dxBarButton5", "Serial setup", true},
    {"New", "New", true},
    {"OpenPLCFile", "Open... ", true},
    {"Save", "Save", true},
    {"SaveAs", "Save as...", true},
    {"OpenBackupPLC", "Open PLC Backup", true},
    {"HIS1", "Reopen file 1", false},
    {"HIS2", "Reopen file 2", false},
    {"HIS3", "Reopen file 3", false},
    {"HIS4", "Reopen file 4", false},
    {"PrintLogic", "Print PLC Report", true},
    {"PreviewPrint", "Preview/Print", true},
    {"ExportPLCReport", "Export PLC Report", true},
    {"PDFFormat", "PDF Format", true},
    {"dxBarButton23", "&Project information", true},
    {"Help", "Help Contents", true},
    {"CloseB", "&Close", true},
    {"dxBarButton3", "Exit", true},
};

// Whether the ribbon or the file menu (with its submenus) shows the action.
bool reachable(TPLCForm1 &form, QAction *action)
{
    // A ribbon button counts only when the action is its default action.
    for (QToolButton *button : form.ribbon()->findChildren<QToolButton *>()) {
        if (button->defaultAction() == action)
            return true;
    }
    // Breadth-first walk of the file menu: submenus are queued as they are met, so entries at any
    // depth are found.
    QList<QMenu *> menus{form.fileMenu()};
    while (!menus.isEmpty()) {
        QMenu *menu = menus.takeFirst();
        for (QAction *entry : menu->actions()) {
            if (entry == action)
                return true;
            // A submenu entry is itself checked above, then its menu is added to the queue.
            if (entry->menu())
                menus << entry->menu();
        }
    }
    // Neither the ribbon nor any menu level holds the action.
    return false;
}

TEST_F(PlcFormTest, EveryCommandExistsWithItsCaption)
{
    // Each row must resolve to an action with that caption, that enabled state, and a place on the
    // ribbon or in the file menu.
    for (const CommandCase &c : kCommands) {
        QAction *a = form->action(QString::fromLatin1(c.name));
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_EQ(a->text(), QString::fromLatin1(c.caption)) << c.name;
        EXPECT_EQ(a->isEnabled(), c.enabled) << c.name;
        EXPECT_TRUE(reachable(*form, a)) << c.name << " is on no bar and in no menu";
    }
    // The number of actions equals the table's row count, so the table covers all of them.
    EXPECT_EQ(form->actions().size(), qsizetype(std::size(kCommands)));
    // Before any show the recent-file entries are hidden, even though the actions exist.
    for (const char *recent : {"HIS1", "HIS4"})
        EXPECT_FALSE(form->action(QString::fromLatin1(recent))->isVisible()) << "hidden until filled";
    // The tooltip at creation reads "Press here…", while after the link closes it reads "Click
    // here…" (see the link test).
    EXPECT_EQ(form->action(QStringLiteral("OLN"))->toolTip(), QStringLiteral("Press here to go Online!"));
}

// Alt with a letter reaches one command or button of the window only.
TEST_F(PlcFormTest, NoAltShortcutIsTakenTwice)
{
    // Maps a key such as "ALT+P" to every object that takes it; a clash shows as a list longer
    // than one.
    QMap<QString, QStringList> owners;
    for (QAction *a : form->actions()) {
        // PortableText yields e.g. "Alt+P"; it is upper-cased so it matches the "ALT+" keys built
        // from button captions.
        const QString keys = a->shortcut().toString(QKeySequence::PortableText);
        if (keys.startsWith(QStringLiteral("Alt+")))
            owners[keys.toUpper()] << a->objectName();
    }
    // Finds a single & not preceded by another &, capturing the letter after it: "&Close" gives C,
    // while "&&" is a literal ampersand and gives no match.
    static const QRegularExpression mnemonic(QStringLiteral("(?:^|[^&])&([^&])"));
    for (QAbstractButton *button : form->findChildren<QAbstractButton *>()) {
        // Ribbon tool buttons are left out, since their text is the action's caption and the
        // action was already counted above.
        if (qobject_cast<QToolButton *>(button) && static_cast<QToolButton *>(button)->defaultAction())
            continue; // ribbon buttons show their command's caption without mnemonics
        const QRegularExpressionMatch m = mnemonic.match(button->text());
        if (m.hasMatch())
            owners[QStringLiteral("ALT+") + m.captured(1).toUpper()] << button->objectName();
    }
    EXPECT_FALSE(owners.isEmpty());
    // Each Alt key must have exactly one owner.
    for (auto it = owners.cbegin(); it != owners.cend(); ++it)
        EXPECT_EQ(it.value().size(), 1) << it.key().toStdString() << ": " << it.value().join(u',').toStdString();
    // Alt+P belongs to the project information command alone and Alt+C to Close alone.
    EXPECT_EQ(owners.value(QStringLiteral("ALT+P")), QStringList{QStringLiteral("dxBarButton23")});
    EXPECT_EQ(owners.value(QStringLiteral("ALT+C")), QStringList{QStringLiteral("CloseB")});
}

// ---- Availability ---------------------------------------------------------------------------------

TEST_F(PlcFormTest, AvailabilityShowsFreeAndUsedCounts)
{
    // All eight timers, counter 2, relay coil Q1 in two options and auxiliary coil M4.
    for (int n = 1; n <= 8; ++n) {
        // Both the ladder cell and the block-usage table are set for each timer, so the page sees
        // the timer as used either way.
        ASSERT_TRUE(state.LadderCells.setElement(n, 7, 0x20, quint8(n)));
        state.FunctionBlockUsed[PlcBlockRow::Timer][std::size_t(n)] = true;
    }
    // The counter, the coil cells on rungs 10 and 11, and the coil on rung 12 follow the comment
    // above.
    ASSERT_TRUE(state.LadderCells.setElement(9, 7, 0x60, 2));
    state.FunctionBlockUsed[PlcBlockRow::Counter][2] = true;
    ASSERT_TRUE(state.LadderCells.setElement(10, 7, 0x00, 9));
    ASSERT_TRUE(state.LadderCells.setElement(11, 7, 0x40, 9));
    ASSERT_TRUE(state.LadderCells.setElement(12, 7, 0x10, 4));
    // The counts are computed at this call; the displays are read after it.
    form->availability().UpdateAvailability();

    // Q, M, T, C, G, F, AS, MD.
    const int freeCounts[] = {2, 14, 0, 7, 8, 8, 4, 4};
    const int usedCounts[] = {1, 1, 8, 1, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        // Display i shows the free count while the Available view is selected.
        const SevenSegmentModel &model = form->availability().display(i)->model();
        EXPECT_EQ(int(model.value()), freeCounts[i]) << i;
        // A free count above zero is drawn lime and zero is drawn red, so here only the timer
        // display (index 2) is red.
        EXPECT_EQ(model.colour(), freeCounts[i] > 0 ? Colors::kLime : Colors::kRed) << i;
    }
    EXPECT_EQ(child<QLabel>("UsedLabel")->text(), QStringLiteral("Available Functions"));
    // The timers display is index 2 of the availability page and carries the object name
    // Timers_Available.
    EXPECT_EQ(child<SevenSegmentDisplay>("Timers_Available"), form->availability().display(2));

    // The Used view shows the used counts, and every display is lime, including the ones at 0.
    child<QRadioButton>("RadioButton2")->click();
    for (int i = 0; i < 8; ++i) {
        const SevenSegmentModel &model = form->availability().display(i)->model();
        EXPECT_EQ(int(model.value()), usedCounts[i]) << i;
        EXPECT_EQ(model.colour(), Colors::kLime) << i;
    }
    EXPECT_EQ(child<QLabel>("UsedLabel")->text(), QStringLiteral("Used Functions"));

    // Back in the Available view the timer display again reads 0 free.
    child<QRadioButton>("FuncAvailable")->click();
    EXPECT_EQ(int(form->availability().display(2)->model().value()), 0);
    EXPECT_EQ(child<QLabel>("UsedLabel")->text(), QStringLiteral("Available Functions"));
}

// ---- Show and close -------------------------------------------------------------------------------

TEST_F(PlcFormTest, ShowAndCloseRoundTripTheOptions)
{
    // AH "0" leaves horizontal auto-advance off on show.
    store.writeText(kSetupKey, QStringLiteral("AH"), QStringLiteral("0"));
    // A non-numeric stored value is treated as absent, so the I/O status box starts checked and is
    // written back as "1" on close.
    store.writeText(kSetupKey, QStringLiteral("LIVEIO"), QStringLiteral("yes")); // no number: the default
    // A stored page index does not choose the page on show: the editor always opens on the
    // Information page.
    store.writeText(kSetupKey, QStringLiteral("MENU_SELECT"), QStringLiteral("4"));
    QTemporaryDir folder;
    // The & in the name checks that the recent-file caption escapes it as "&&", so it is not taken
    // for a mnemonic.
    const QString recent = folder.filePath(QStringLiteral("Line & Press.Q740PLC"));
    {
        // An empty file is enough for the entry to count as existing; P2 names a file that is
        // never created.
        QFile file(recent);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    store.writeText(kHistoryKey, QStringLiteral("P1"), recent);
    store.writeText(kHistoryKey, QStringLiteral("P2"), folder.filePath(QStringLiteral("gone.Q740PLC")));
    // A contact on rung 3, column 1 and an input symbol, used to check the symbol page and that
    // the ladder survives a close.
    ASSERT_TRUE(state.LadderCells.setElement(3, 1, 0x10, 2));
    state.InputSymbols.setText(InputSymbolKind::Input, 2, QStringLiteral("Start"));

    showForm();
    // Showing the editor marks it active in the session's polling state.
    EXPECT_TRUE(session.polling().PlcFormActive);
    EXPECT_FALSE(child<QCheckBox>("Auto_Advance_Horizontal")->isChecked());
    EXPECT_FALSE(form->painter().autoAdvanceHorizontal());
    EXPECT_TRUE(child<QCheckBox>("Auto_Advance_Vertical")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("Live_IO_Status")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("Live_Signal_Update")->isChecked());
    EXPECT_EQ(form->optionPages()->currentIndex(), 0) << "opens on the information page whatever was stored";
    EXPECT_EQ(state.RecentPlcFiles[0], recent);
    EXPECT_TRUE(form->action(QStringLiteral("HIS1"))->isVisible());
    // The caption is the path with each & doubled.
    EXPECT_EQ(form->action(QStringLiteral("HIS1"))->text(), QString(recent).replace(QStringLiteral("&"), QStringLiteral("&&")));
    EXPECT_FALSE(form->action(QStringLiteral("HIS2"))->isVisible()) << "a file that is gone is not offered";
    EXPECT_EQ(child<QLineEdit>("C_Label02")->text(), QStringLiteral("Start")) << "the symbol pages show the tables";
    EXPECT_FALSE(child<QLineEdit>("C_Label06")->isHidden());
    // Input symbol edits 1 to 6 are shown and from 7 on hidden.
    EXPECT_TRUE(child<QLineEdit>("C_Label07")->isHidden()) << "six digital inputs";
    // Rails and the rung labels of the shown window.
    EXPECT_EQ(form->grid().cellText(1, 0), QStringLiteral("\r\r 1"));
    EXPECT_EQ(form->grid().cellText(80, 0), QStringLiteral("\r\r 80"));
    // Column 0 and column 8 hold the rail pictures, the first column is 30 pixels wide and row 0
    // is hidden.
    EXPECT_EQ(form->grid().cellPicture(80, 0), LadderPicture::StartAnchor2);
    EXPECT_EQ(form->grid().cellPicture(1, 8), LadderPicture::EndAnchor2);
    EXPECT_EQ(form->grid().columnWidth(0), 30);
    EXPECT_TRUE(form->grid().isRowHidden(0));

    // Unchecks vertical auto-advance, which close stores as AV "0".
    child<QCheckBox>("Auto_Advance_Vertical")->click();
    form->optionPages()->setCurrentIndex(TPLCForm1::OptionsPage);
    // Closing clears the active flag and writes the options under kSetupKey.
    form->close();
    EXPECT_FALSE(session.polling().PlcFormActive);
    EXPECT_EQ(stored(kSetupKey, "AH"), QStringLiteral("0"));
    EXPECT_EQ(stored(kSetupKey, "AV"), QStringLiteral("0"));
    // The invalid "yes" was replaced by "1" on close.
    EXPECT_EQ(stored(kSetupKey, "LIVEIO"), QStringLiteral("1"));
    EXPECT_EQ(stored(kSetupKey, "LIVESIGNAL"), QStringLiteral("1"));
    EXPECT_EQ(stored(kSetupKey, "MENU_SELECT"), QStringLiteral("4"));

    // A second show reads back the stored options and again starts on page 0.
    showForm();
    EXPECT_EQ(form->optionPages()->currentIndex(), 0);
    EXPECT_FALSE(child<QCheckBox>("Auto_Advance_Vertical")->isChecked());
    EXPECT_EQ(state.LadderCells.cell(3, 1).CellType, 0x10) << "the ladder survives closing";
    // The cell is redrawn as an open contact after reopening.
    EXPECT_EQ(form->grid().cellPicture(3, 1), LadderPicture::Contact_Open);
    form->close();
}

// One case of a project handed to the editor before it is shown.
struct PendingCase
{
    const char *name;
    bool create; // the file exists
    bool named;  // a name is handed over
};

// Runs the pending-file test once per PendingCase row.
class PendingFileTest : public PlcFormTest, public ::testing::WithParamInterface<PendingCase>
{
};

// A project handed over is opened (an empty file is an empty ladder); a name of no file is ignored
// without a word and stays handed over, and nothing else of the show changes.
TEST_P(PendingFileTest, PendingProjectIsTakenOnlyWhenItExists)
{
    const PendingCase &c = GetParam();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("line.Q740PLC"));
    if (c.create) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Without a name the pending file is empty, yet the open flag is still set in every case.
    state.PendingPlcFile = c.named ? file : QString();
    state.PendingPlcFileOpen = true;
    showForm();
    // Only a named file that exists is opened.
    const bool opened = c.create && c.named;
    // The open request is consumed in every case.
    EXPECT_FALSE(state.PendingPlcFileOpen);
    // The name stays pending only when it was given but not opened ("Missing"); opening clears it.
    EXPECT_EQ(state.PendingPlcFile, c.named && !opened ? file : QString());
    // The opened file becomes the current file; otherwise no current file is set.
    EXPECT_EQ(state.CurrentPlcFile, opened ? file : QString());
    // No case, not even a missing file, shows a message.
    EXPECT_TRUE(prompt.shown().isEmpty());
    // The status panels are refreshed only after a file was opened.
    EXPECT_EQ(calls.contains(QStringLiteral("status")), opened);
    EXPECT_EQ(form->optionPages()->currentIndex(), 0);
    form->close();
}

// Three rows: a file that exists, a name of no file, and no name; each test is named after its
// row.
INSTANTIATE_TEST_SUITE_P(Files, PendingFileTest,
                         ::testing::Values(PendingCase{"Existing", true, true}, PendingCase{"Missing", false, true},
                                           PendingCase{"None", false, false}),
                         [](const ::testing::TestParamInfo<PendingCase> &info) { return std::string(info.param.name); });

// ---- Live I/O status ------------------------------------------------------------------------------

TEST_F(PlcFormTest, UncheckingIoStatusDarkensInputsAndRelaysAtOnce)
{
    // The link is marked online before live states are painted.
    session.linkState().DriveOnline = true;
    ASSERT_TRUE(state.LadderCells.setElement(1, 1, 0x10, 1));  // I1
    ASSERT_TRUE(state.LadderCells.setElement(1, 3, 0x70, 1));  // Q1 contact
    ASSERT_TRUE(state.LadderCells.setElement(1, 5, 0x90, 2));  // I2 closed
    ASSERT_TRUE(state.LadderCells.setElement(1, 7, 0x00, 9));  // Q1 coil
    ASSERT_TRUE(state.LadderCells.setElement(2, 1, 0x40, 3));  // M3: not an input or relay
    // Input 1, relay contact 1, auxiliary 3 and relay coil 1 are live; input 2 is off, so the
    // closed contact on I2 is drawn active.
    state.LiveContactState.Input[1] = true;
    state.LiveContactState.Relay[1] = true;
    state.LiveContactState.Auxiliary[3] = true;
    state.LiveCoilState.Relay[1] = true;
    showForm();
    // Draws the cells from the live states set above.
    form->painter().PaintLiveStatus();
    const LadderGrid &grid = form->grid();
    ASSERT_EQ(grid.cellPicture(1, 1), LadderPicture::Contact_open_active);
    ASSERT_EQ(grid.cellPicture(1, 3), LadderPicture::Contact_open_active);
    ASSERT_EQ(grid.cellPicture(1, 5), LadderPicture::Contact_Closed_Active);
    ASSERT_EQ(grid.cellPicture(1, 7), LadderPicture::Relay_active);

    // Unchecking I/O status redraws input and relay elements dark at once, without waiting for a
    // reading.
    child<QCheckBox>("Live_IO_Status")->click();
    EXPECT_EQ(grid.cellPicture(1, 1), LadderPicture::Contact_Open);
    EXPECT_EQ(grid.cellPicture(1, 3), LadderPicture::Contact_Open);
    EXPECT_EQ(grid.cellPicture(1, 7), LadderPicture::Relay_Inactive);
    EXPECT_EQ(grid.cellPicture(2, 1), LadderPicture::Contact_open_active) << "other elements keep their state";
    // The live and the shown input states are both cleared, so a later reading compares against
    // the dark picture.
    EXPECT_FALSE(state.LiveContactState.Input[1]);
    EXPECT_FALSE(state.ShownContactState.Input[1]) << "recorded as drawn dark";

    // Checked again, nothing changes until the next reading.
    child<QCheckBox>("Live_IO_Status")->click();
    // Re-checking repaints nothing by itself; the contact stays dark until fresh live states
    // arrive.
    EXPECT_EQ(grid.cellPicture(1, 1), LadderPicture::Contact_Open);
    form->close();
}

// ---- The link ----------------------------------------------------------------------------------

TEST_F(PlcFormTest, OlnFollowsTheLink)
{
    QAction *oln = form->action(QStringLiteral("OLN"));
    // The icon's cache key tells whether the icon was replaced.
    const qint64 offlineIcon = oln->icon().cacheKey();
    // The link signals drive the OLN caption, tooltip, image index and icon directly.
    emit session.linkOpened();
    EXPECT_EQ(oln->text(), QStringLiteral("&ONLINE"));
    EXPECT_EQ(oln->toolTip(), QStringLiteral("Click here to go Offline!"));
    // Image index 50 goes with online and 49 with offline.
    EXPECT_EQ(oln->property("ImageIndex").toInt(), 50);
    const qint64 onlineIcon = oln->icon().cacheKey();
    EXPECT_NE(onlineIcon, offlineIcon);
    emit session.linkClosed();
    EXPECT_EQ(oln->text(), QStringLiteral("&OFFLINE"));
    EXPECT_EQ(oln->toolTip(), QStringLiteral("Click here to go Online!"));
    EXPECT_EQ(oln->property("ImageIndex").toInt(), 49);
    // Only the change away from the online icon is checked, not a return to the creation icon.
    EXPECT_NE(oln->icon().cacheKey(), onlineIcon);
}

// ---- Activation -------------------------------------------------------------------------------

TEST_F(PlcFormTest, ActiveWhileItOrAWindowItOwnsIsActive)
{
    // Has no Qt parent, so it counts as the editor's only through addOwnedWindow.
    QDialog owned; // made elsewhere, given to the editor
    form->addOwnedWindow(&owned);
    // Parented to the editor, so it counts as the editor's own window.
    QDialog message(form.get()); // a message box of the editor
    // An unrelated top-level window.
    QWidget other;               // any other window of the program

    showForm();
    EXPECT_TRUE(session.polling().PlcFormActive);
    // While the editor is active the session's polling is held; it is released once another window
    // takes focus.
    EXPECT_TRUE(session.PollingHeld());

    message.show();
    message.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&message));
    EXPECT_TRUE(session.polling().PlcFormActive) << "its own message box";
    message.hide();

    owned.show();
    owned.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owned));
    EXPECT_TRUE(session.polling().PlcFormActive) << "a dialog it owns";
    owned.hide();

    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // Activating an unrelated window clears the active flag.
    EXPECT_FALSE(session.polling().PlcFormActive) << "another window";
    EXPECT_FALSE(session.PollingHeld());

    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_TRUE(session.polling().PlcFormActive);
    form->close();
    // Closing clears the flag even without another window being activated.
    EXPECT_FALSE(session.polling().PlcFormActive) << "a hidden window is not active";
}

// ---- Commands -------------------------------------------------------------------------------------

TEST_F(PlcFormTest, CommandsReachTheirWindows)
{
    // Triggered without showing the editor; each hook is called once, in this order, and none
    // inside a step's wait.
    form->action(QStringLiteral("Help"))->trigger();
    form->action(QStringLiteral("dxBarButton23"))->trigger();
    form->action(QStringLiteral("dxBarButton5"))->trigger();
    // The cell view button calls the cell-view hook.
    child<QToolButton>("SpeedButton1")->click();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("help:PLC"), QStringLiteral("info:edit"), QStringLiteral("link"),
                                  QStringLiteral("cellview")}));
}

TEST_F(PlcFormTest, F1ShowsTheEditorsHelp)
{
    showForm();
    // F1 on the grid opens the editor's help topic.
    QTest::keyClick(&form->grid(), Qt::Key_F1);
    EXPECT_EQ(calls, QStringList{QStringLiteral("help:PLC")});
    form->optionPages()->setCurrentIndex(TPLCForm1::InputSymbolsPage);
    child<QLineEdit>("C_Label01")->setFocus();
    // F1 in a symbol edit opens the same topic, not a field topic, and raises no message.
    QTest::keyClick(child<QLineEdit>("C_Label01"), Qt::Key_F1);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("help:PLC"), QStringLiteral("help:PLC")})) << "from a symbol edit too";
    EXPECT_TRUE(prompt.shown().isEmpty());
}

TEST_F(PlcFormTest, EmptyHooksDoNothing)
{
    // An editor with empty hooks: each command that would call one does nothing.
    TPLCForm1 bare(session, state, PlcHooks{}, PlcFormWindows{}, prompt, store, printDialog);
    bare.HelpClick();
    bare.dxBarButton23Click();
    bare.dxBarButton5Click();
    bare.optionsPage().SpeedButton1Click();
    // The hook wrappers return fixed values for empty hooks: no connected message, a selection
    // counted as cancelled, no backup, no scan-data transfer.
    EXPECT_EQ(bare.hooks().showConnectedMessage(), 0);
    EXPECT_TRUE(bare.hooks().showSelection()) << "counts as cancelled";
    EXPECT_FALSE(bare.hooks().askBackup(1));
    EXPECT_FALSE(bare.hooks().transferScanDataToTable());
    EXPECT_TRUE(prompt.shown().isEmpty());
}

// A page button, the index of the page it shows, and the message given when that page is already
// shown.
struct PageButtonCase
{
    const char *button;
    int page;
    const char *message;
};

// Runs the page-button test once per PageButtonCase row.
class PageButtonTest : public PlcFormTest, public ::testing::WithParamInterface<PageButtonCase>
{
};

TEST_P(PageButtonTest, ShowsItsPageOrSaysItIsShown)
{
    const PageButtonCase &c = GetParam();
    // Starts on another page: the Information button starts from page 4, the others from page 0.
    form->optionPages()->setCurrentIndex(c.page == 0 ? 4 : 0);
    // The first click switches to the page without any message.
    child<QToolButton>(c.button)->click();
    EXPECT_EQ(form->optionPages()->currentIndex(), c.page);
    EXPECT_TRUE(prompt.shown().isEmpty());
    // The second click, with the page already shown, must give this message and leave the page as
    // it is.
    prompt.expect(QString::fromLatin1(c.message));
    child<QToolButton>(c.button)->click();
    EXPECT_EQ(form->optionPages()->currentIndex(), c.page);
}

// One row for each of the four page buttons under the grid.
INSTANTIATE_TEST_SUITE_P(
    Buttons, PageButtonTest,
    ::testing::Values(
        PageButtonCase{"InputSymbolButton", 1,
                       "The input contact symbol overview is currently visible on the right hand side of this window."},
        PageButtonCase{"OutputSymbolButton", 2,
                       "The output function symbol overview is currently visible on the right hand side of this window."},
        PageButtonCase{"UsageButton", 3,
                       "The function block availability overview is currently visible on the right hand side of this window."},
        PageButtonCase{"CellInfoButton", 0,
                       "The information overview is currently visible on the right hand side of this window."}),
    [](const ::testing::TestParamInfo<PageButtonCase> &info) { return std::string(info.param.button); });

// The tools of a cell: those the column allows, each with the editor's command.
TEST_F(PlcFormTest, ToolButtonsFollowTheColumn)
{
    // Which tools a column enables: contacts, horizontal lines, vertical lines, and whether it
    // offers functions.
    struct Column
    {
        int column;
        bool contacts, horizontal, vertical, functions;
    };
    // Columns 1 and 5 take contacts and horizontal lines, columns 2 and 6 horizontal and vertical
    // lines, and column 7 only functions.
    const Column columns[] = {
        {1, true, true, false, false}, {2, false, true, true, false}, {5, true, true, false, false},
        {6, false, true, true, false}, {7, false, false, false, true},
    };
    for (const Column &c : columns) {
        SCOPED_TRACE(c.column);
        ASSERT_TRUE(form->grid().setCurrentCell(4, c.column));
        // Applies the click on the current cell, which updates the tool buttons.
        form->editing().PLCGRIDClick();
        EXPECT_EQ(child<QToolButton>("Contact_NC")->isEnabled(), c.contacts);
        EXPECT_EQ(child<QToolButton>("Contact_NO")->isEnabled(), c.contacts);
        EXPECT_EQ(child<QToolButton>("Horizontal_Line_right")->isEnabled(), c.horizontal);
        EXPECT_EQ(child<QToolButton>("Horizontal_Line_left")->isEnabled(), c.horizontal);
        EXPECT_EQ(child<QToolButton>("Vertical_Line_down")->isEnabled(), c.vertical);
        EXPECT_EQ(child<QToolButton>("Vertical_Line_up")->isEnabled(), c.vertical);
        // Delete, T_Function and insert rung stay enabled in every listed column.
        EXPECT_TRUE(child<QToolButton>("DeleteButton")->isEnabled());
        EXPECT_TRUE(child<QToolButton>("T_Function")->isEnabled());
        // The output block button shows only where functions exist, and the cover panel hides
        // exactly there.
        EXPECT_EQ(child<QToolButton>("Output_block")->isHidden(), !c.functions);
        EXPECT_EQ(child<QFrame>("FunctionPanel")->isHidden(), c.functions);
        EXPECT_TRUE(child<QToolButton>("SpeedButton2")->isEnabled());
    }
    // A move by key updates them too.
    ASSERT_TRUE(form->grid().setCurrentCell(4, 6));
    ASSERT_FALSE(child<QFrame>("FunctionPanel")->isHidden());
    QTest::keyClick(&form->grid(), Qt::Key_Right);
    // Right moves the cursor one column, from 6 to 7.
    ASSERT_EQ(form->grid().Col(), 7);
    // Reaching column 7 by key uncovers the function buttons and greys the contact tools without a
    // click.
    EXPECT_TRUE(child<QFrame>("FunctionPanel")->isHidden());
    EXPECT_FALSE(child<QToolButton>("Output_block")->isHidden());
    EXPECT_FALSE(child<QToolButton>("Contact_NO")->isEnabled());
}

// ---- Every click under the line's rule ---------------------------------------------------------

// Every command, tool and option of the editor pressed while a step of another client of the line
// (the live view, the keypad) waits for the drive: a click that asks or opens a dialog or a window
// does so after that step, not inside its wait; the drive commands wait for the line themselves.
TEST_F(PlcFormTest, EveryClickDuringAStepOnTheLineAsksOnlyAfterIt)
{
    showForm();
    // Every prompt answers Cancel and every file and print dialog is cancelled, so no pressed
    // control waits for input.
    prompt.answerAllWith(PromptButton::Cancel);
    prompt.cancelAllFileDialogs();
    printDialog.cancelAnyOther();
    // The grid's cursor on a contact: its double-click and Enter open the contact dialog.
    ASSERT_TRUE(form->grid().setCurrentCell(1, 1));
    // Both close the editor.
    const QStringList skip{QStringLiteral("CloseB"), QStringLiteral("dxBarButton3")};
    // Presses every control of the editor except the two in skip while a step of another client
    // waits, and returns the object names pressed.
    const QStringList pressed = sweepInsideStepWait(session.Scheduler(), *form, skip);
    // Each of these controls, which ask, open a window or open help, must have been among those
    // pressed.
    for (const char *control : {"dxBarButton5", "PrintLogic", "PDFFormat", "Help", "dxBarButton23", "New",
                                "OpenPLCFile", "SpeedButton1", "CellHelp", "ExportPLCReport", "PLCGRID"})
        EXPECT_TRUE(pressed.contains(QLatin1String(control))) << control << " was not pressed";
    // The help viewer asks nothing and holds nothing: the editor's help and the cell's open at once.
    for (const QString &call : std::as_const(calls))
        EXPECT_FALSE(call.endsWith(QStringLiteral("inside a step's wait")) && !call.startsWith(QStringLiteral("help:")))
            << call.toStdString();
    // The link settings were opened, and untagged, so after the step.
    EXPECT_TRUE(calls.contains(QStringLiteral("link"))) << "the link settings opened after the step";
    // The editor's help opened during the wait, tagged so.
    EXPECT_TRUE(calls.contains(QStringLiteral("help:PLC inside a step's wait"))) << "the help opened at once";
    // The grid's contact dialog opened, and untagged, so after the step.
    EXPECT_TRUE(calls.contains(QStringLiteral("contact"))) << "and the grid's contact dialog";
}

} // namespace
} // namespace q740::test
