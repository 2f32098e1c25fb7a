#pragma once

#include <QString>

namespace q740 {

// What the first three status panels show; the main window's rules gather it from the link
// state and the selection, the window turns it into panel texts.
struct StatusPanelState
{
    bool online = false;
    bool multiDrop = false;
    QString modelRating;       // rating text of the selected model
    QString softwareVersion;   // display text of the selected software version
};

} // namespace q740
