#pragma once

namespace q740 {

class IPrintDialog;
class IPrompt;
class ISettingsStore;
class IWaiter;

// What every window of the program is made with: where it asks and tells, what it waits with,
// where it keeps its settings and how it asks for a printer. The program's run makes the real
// ones; tests hand in their own. All of them outlive the windows.
struct WindowServices
{
    IPrompt &prompt;
    IWaiter &waiter;
    ISettingsStore &settings;
    IPrintDialog &printDialog;
};

} // namespace q740
