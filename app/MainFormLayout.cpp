/*
 * Keeps the main window's whole layout as one constant table, one row per control, and hands it
 * out read-only through mainFormLayout(). Each row gives, in order: the tab, the bar or group
 * name, the group caption, the control name, its caption, hint and shortcut, the control kind, the
 * separator flag, the icon, and a last flag that only the OFFLINE row sets. Rows with an empty tab
 * go to the bar their second field names (quick-access bar, network bar, backstage pane or help
 * page); the final row is on no bar at all. Preferences is a tab with no controls, so it gets no
 * Active View group.
 */
#include "app/MainFormLayout.h"
#include "app/RibbonIds.h"

namespace q740 {

namespace {

using K = ControlKind;
using I = AppIcon;

// A row whose flag is kSep asks for a separator with that control, as for HOME's Save, Drive Model
// and Read from Drive. These two names only keep the table readable in place of bare booleans in
// the ninth column.
constexpr bool kSep = true;
// Most rows use this. So does every row in this table on the quick-access bar, the network bar,
// the help page or with kind NoButton, and the Preferences EmptyTab row.
constexpr bool kNoSep = false;

// The Active View group, as it stands on every tab that has groups.
#define Q740_VIEW_MENU(TAB)                                                                              \
    {TAB, "View_Menu", "Active View", "btnWelcome", "Welcome", "", "", K::LargeButton, kNoSep, I::Welcome, \
     false},                                                                                             \
        {TAB, "View_Menu", "Active View", "btnParameterOverview", "Parameters", "", "", K::LargeButton,     \
         kNoSep, I::Parameters, false},                                                                  \
        {TAB, "View_Menu", "Active View", "btnHelpPanel", "Help", "", "", K::LargeButton, kNoSep,          \
         I::HelpPanel, false}

// F1 belongs to "Help Contents" alone: one key cannot run two commands, and F1 is the key
// for the program's help; the "Help" view button is one click away on every tab.
constexpr MainFormControl kLayout[] = {
    // HOME
    {"HOME", "Project_Menu", "Project", "New", "&New", "", "", K::LargeButton, kNoSep, I::New, false},
    {"HOME", "Project_Menu", "Project", RibbonId::kOpen, "&Open", "", "Ctrl+O", K::LargeButton, kNoSep, I::Open,
     false},
    {"HOME", "Project_Menu", "Project", RibbonId::kSave, "&Save", "", "", K::LargeButton, kSep, I::Save, false},
    {"HOME", "Project_Menu", "Project", "Save", "Save As...", "", "", K::LargeButton, kNoSep, I::SaveAs, false},
    {"HOME", "Project_Menu", "Project", RibbonId::kProjectInfo, "Project &Info", "", "", K::SmallButton, kSep,
     I::ProjectInfo, false},
    {"HOME", "Online_Menu", "Online", RibbonId::kOnline, "&OFFLINE", "Click here to go Online!", "", K::LargeButton,
     kNoSep, I::Offline, true},
    {"HOME", "Online_Menu", "Online", RibbonId::kDriveModel, "%p1% Model", "Select %p1% Model and Software Version", "",
     K::LargeButton, kSep, I::DriveModel, false},
    {"HOME", "Online_Menu", "Online", RibbonId::kReadFromDrive, "&Read from Drive", "Read all parameters from the %p1%",
     "F5", K::LargeButton, kSep, I::ReadFromDrive, false},
    {"HOME", "Online_Menu", "Online", RibbonId::kWriteToDrive, "&Write to Drive", "Write all parameters to the %p1%",
     "F6", K::LargeButton, kNoSep, I::WriteToDrive, false},
    Q740_VIEW_MENU("HOME"),

    // EDIT
    {"EDIT", "Parameter_Overview_Menu", "Parameters", "btnParameterOverview", "Parameters", "", "", K::LargeButton,
     kNoSep, I::Parameters, false},
    {"EDIT", "Parameter_Overview_Menu", "Parameters", "ModifiedParameters", "Modified Parameters", "", "",
     K::LargeButton, kNoSep, I::ModifiedParameters, false},
    {"EDIT", "Parameter_Overview_Menu", "Parameters", RibbonId::kStartupWizard, "Basic Startup Wizard", "", "Alt+Q",
     K::LargeButton, kNoSep, I::StartupWizard, false},
    {"EDIT", "Parameter_Overview_Menu", "Parameters", RibbonId::kReadFromDrive, "&Read from Drive",
     "Read all parameters from the %p1%", "F5", K::LargeButton, kSep, I::ReadFromDrive, false},
    {"EDIT", "Parameter_Overview_Menu", "Parameters", RibbonId::kWriteToDrive, "&Write to Drive",
     "Write all parameters to the %p1%", "F6", K::LargeButton, kNoSep, I::WriteToDrive, false},
    {"EDIT", "Parameter_Overview_Menu", "Parameters", RibbonId::kFactoryReset,
     "%p1% system clear / factory reset (Online)", "", "", K::SmallButton, kSep, I::FactoryReset, false},
    {"EDIT", "Parameter_Overview_Menu", "Parameters", RibbonId::kCompareToDrive, "Compare to %p1%", "", "Alt+C",
     K::SmallButton, kNoSep, I::Compare, false},
    {"EDIT", "Parameter_Overview_Menu", "Parameters", RibbonId::kCompareFileToDrive, "Compare file to %p1%", "",
     "Ctrl+Alt+C", K::SmallButton, kNoSep, I::CompareFile, false},
    {"EDIT", "Parameter_Overview_Menu", "Parameters", RibbonId::kRestoreDefaults, "Restore", "", "", K::LargeButton,
     kSep, I::Restore, false},
    {"EDIT", "Parameter_Overview_Menu", "Parameters", "btnEmail", "E-&mail", "", "", K::SmallButton, kSep, I::Email,
     false},
    {"EDIT", "Parameter_Overview_Menu", "Parameters", "btnExport", "&Export", "", "", K::SmallButton, kNoSep,
     I::Export, false},
    {"EDIT", "Parameter_Overview_Menu", "Parameters", "Search", "Search", "", "Alt+F", K::SmallButton, kNoSep,
     I::Search, false},
    Q740_VIEW_MENU("EDIT"),

    // STARTUP AND DIAGNOSTICS
    {"STARTUP AND DIAGNOSTICS", "Startup_Menu", "Startup", RibbonId::kTrendRecorder, "Trend Recorder", "", "Alt+T",
     K::LargeButton, kNoSep, I::TrendRecorder, false},
    {"STARTUP AND DIAGNOSTICS", "Startup_Menu", "Startup", RibbonId::kMonitorPanel, "Monitor Panel", "", "Alt+M",
     K::LargeButton, kNoSep, I::MonitorPanel, false},
    {"STARTUP AND DIAGNOSTICS", "Startup_Menu", "Startup", RibbonId::kDiagnostics, "Diagnostics", "", "Alt+D",
     K::LargeButton, kNoSep, I::Diagnostics, false},
    {"STARTUP AND DIAGNOSTICS", "Startup_Menu", "Startup", RibbonId::kKeypad, "Keypad Control", "", "Alt+K",
     K::LargeButton, kNoSep, I::Keypad, false},
    {"STARTUP AND DIAGNOSTICS", "Startup_Menu", "Startup", RibbonId::kKeypadDemo, "Keypad Demo", "", "Alt+E",
     K::LargeButton, kSep, I::KeypadDemo, false},
    Q740_VIEW_MENU("STARTUP AND DIAGNOSTICS"),

    // Preferences
    {"Preferences", "", "", "", "", "", "", K::EmptyTab, kNoSep, I::Properties, false},

    // PLC
    {"PLC", "MenuBarsBar1", "PLC", RibbonId::kOpenPlcProject, "Open PLC Project", "", "", K::LargeButton, kNoSep,
     I::OpenPlcProject, false},
    {"PLC", "MenuBarsBar1", "PLC", RibbonId::kPlcEditor, "PLC Editor", "", "", K::LargeButton, kNoSep, I::PlcEditor,
     false},
    Q740_VIEW_MENU("PLC"),

    // HELP
    {"HELP", "Help_Menu", "Help Menu", "Help", "Help Contents", "", "F1", K::LargeButton, kNoSep, I::HelpContents,
     false},
    {"HELP", "Help_Menu", "Help Menu", RibbonId::kSetupExamples, "Drive Setup Examples", "", "Alt+U", K::SmallButton,
     kNoSep, I::SetupExamples, false},
    {"HELP", "Help_Menu", "Help Menu", "CheckforUpdates", "Check for updates", "", "", K::LargeButton, kSep,
     I::CheckUpdates, false},
    Q740_VIEW_MENU("HELP"),

    // Quick-access bar
    {"", kQuickAccessBar, "Quick Access Toolbar", RibbonId::kOpen, "&Open", "", "Ctrl+O", K::QuickAccess, kNoSep,
     I::Open, false},
    {"", kQuickAccessBar, "Quick Access Toolbar", "SaveButton", "&Save", "", "Ctrl+S", K::QuickAccess, kNoSep, I::Save,
     false},
    {"", kQuickAccessBar, "Quick Access Toolbar", RibbonId::kProjectInfo, "Project &Info", "", "", K::QuickAccess,
     kNoSep, I::ProjectInfo, false},

    // Network bar (the tree combo "Network" stands before these)
    {"", kNetworkBar, "Network", RibbonId::kGoNetwork, "Go!", "", "", K::ToolButton, kNoSep, I::Go, false},
    {"", kNetworkBar, "Network", "ScanNetwork", "Scan Network", "", "", K::ToolButton, kNoSep, I::ScanNetwork, false},

    // Backstage view: command buttons of the left pane, and the commands of its pages
    {"", kBackstagePane, "FILE", "New", "&New", "", "", K::PaneButton, kNoSep, I::New, false},
    {"", kBackstagePane, "FILE", "PrintButton", "&Print", "", "", K::PaneButton, kNoSep, I::Print, false},
    {"", kBackstagePane, "FILE", "Programsetup1", "Properties", "", "", K::PaneButton, kNoSep, I::Properties, false},
    {"", kBackstagePane, "FILE", "ExitProgram", "Exit", "", "Alt+X", K::PaneButton, kSep, I::Exit, false},
    {"", kBackstagePane, "FILE", "LoadBackupfile1", "Backup", "", "", K::NoButton, kNoSep, I::Backup, false},
    {"", kBackstagePane, "FILE", "btnBrowsePath", "Browse", "", "", K::NoButton, kNoSep, I::Folder, false},
    {"", kBackstagePane, "FILE", "btnDocumentDeleteFromList", "Remove project from list", "", "", K::NoButton, kNoSep,
     I::Document, false},

    // Help and Documentation page
    {"", kHelpPage, "Help and Documentation", "dbbHelp_Docu1", "Q740 Drive Brochure", "Q740 Sales brochure.", "",
     K::NoButton, kNoSep, I::Brochure, false},
    {"", kHelpPage, "Help and Documentation", "dbbHelp_Docu2", "Q740 Instruction Manual",
     "Q740 Instruction and detailed Programming Manual.", "", K::NoButton, kNoSep, I::PdfDocument, false},

    // On no bar: reached by its shortcut
    {"", "", "", RibbonId::kDriveMemory, "Parameters (%p1% memory)", "", "Ctrl+Alt+V", K::NoButton, kNoSep,
     I::DriveMemory, false},
};

#undef Q740_VIEW_MENU

} // namespace

// A control name can stand on several rows, such as RibbonId::kReadFromDrive on HOME and EDIT, or
// "New" on HOME and the backstage pane. MainForm keeps one QAction per name, so each of those rows
// carries the same caption, hint and shortcut; change them together. "%p1%" in a caption or hint
// is filled in later by FormatButtonText: "%p1% Model" with values {"X"} becomes "X Model".
std::span<const MainFormControl> mainFormLayout()
{
    // The array converts to the span with its length taken from the array type, so adding or
    // removing a row needs no count to be edited. The table sits in an unnamed namespace with
    // static storage. That keeps the returned span valid for the whole run, and this function is
    // the only way other files reach the rows.
    return kLayout;
}

} // namespace q740
