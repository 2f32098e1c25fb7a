#pragma once

#include "app/AppIcons.h"

#include <span>

namespace q740 {

// How a control of the main window shows its command.
enum class ControlKind {
    LargeButton,   // ribbon: icon over a caption of up to two lines
    SmallButton,   // ribbon: small icon beside the caption
    QuickAccess,   // quick-access bar: icon only
    ToolButton,    // network bar
    PaneButton,    // left pane of the backstage view
    NoButton,      // a command without a button of its own (shortcut, page link, gallery menu)
    EmptyTab,      // a ribbon tab without groups; the row carries only the tab
};

// One control of the main window: where it sits and the command it shows. The main window is
// built from this table, in its order: ribbon tabs appear in the order of their first row,
// groups in the order of their first row within a tab, buttons in row order. The same name
// on several rows is one command shown in several places, so its caption, hint and
// shortcut are the same on every row.
struct MainFormControl
{
    const char *tab;         // ribbon tab caption; "" outside the ribbon's tabs
    const char *bar;         // group (bar) name, or the other bar or pane holding the control
    const char *barCaption;  // caption of the group or bar
    const char *name;        // control name; the command is reached by it (MainForm::action)
    const char *caption;     // "&" marks a mnemonic; "%p1%" stands for the drive's name
    const char *hint;        // "" means the caption without mnemonics; may hold "%p1%"
    const char *shortcut;    // QKeySequence::PortableText, "" for none
    ControlKind kind;
    bool separatorBefore;    // a separator stands before the control in its group
    AppIcon icon;
    bool checkable;
};

// Bars and panes outside the ribbon's tabs.
inline constexpr const char *kQuickAccessBar = "BarManagerBar7";
inline constexpr const char *kNetworkBar = "MenuBarsBar2";
inline constexpr const char *kBackstagePane = "BackstageView";
inline constexpr const char *kHelpPage = "HelpPage";

// The drive's name put in for "%p1%" in captions and hints.
inline constexpr const char *kDriveName = "Q740";

std::span<const MainFormControl> mainFormLayout();

} // namespace q740
