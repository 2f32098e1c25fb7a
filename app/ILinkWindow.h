#pragma once

namespace q740 {

// The link settings window as the main window's rules and commands reach it: its saved settings
// and its showing. The link itself is the session's, which they are given too. The program
// implements it over the window registry; tests implement it with a recorder.
class ILinkWindow
{
public:
    virtual ~ILinkWindow() = default;

    virtual void Load_Baud() = 0;
    virtual void Save_Baud() = 0;
    // Shows the window modally; the user may go online there.
    virtual void ShowSerialSetup() = 0;
};

} // namespace q740
