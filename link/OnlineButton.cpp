/*
 * Builds a button state: the caption names the present link state, and the hint names the opposite
 * state a click reaches.
 */
#include "link/OnlineButton.h"

namespace q740 {

OnlineButtonState OnlineButtonState::ForOnline(bool online)
{
    OnlineButtonState state;
    state.Online = online;
    state.Caption = online ? QStringLiteral("&ONLINE") : QStringLiteral("&OFFLINE");
    state.Hint = online ? QStringLiteral("Click here to go Offline!") : QStringLiteral("Click here to go Online!");
    state.ImageIndex = online ? 50 : 49;
    return state;
}

} // namespace q740
