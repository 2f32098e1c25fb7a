#pragma once

// What the link window needs of the main window: its event-text sink, its status-bar refresh,
// its help service and its online/offline button. Each does nothing until the main window
// provides it, so the link works (and is tested) without a main window.

#include "link/OnlineButton.h"

#include <QString>

namespace q740 {

class IMainWindowHooks
{
public:
    virtual ~IMainWindowHooks() = default;

    // The program's event-text sink ("Communication ONLINE", "Communication Error: ...").
    virtual void LogEvent(const QString &text) { Q_UNUSED(text); }
    // Refreshes the status bar from the link state and the selection.
    virtual void UpdateStatusPanels() {}
    // Shows a help topic by name ("Establish_Communication").
    virtual void GetHelp(const QString &topic) { Q_UNUSED(topic); }
    // The main window's OLN button; null while there is none.
    virtual IOnlineButton *OnlineButton() { return nullptr; }
};

} // namespace q740
