#pragma once

#include "app/ILinkWindow.h"
#include "app/IMainFormActions.h"
#include "app/IMainFormDialogs.h"
#include "app/IMainWindowView.h"

#include <concepts>

namespace q740 {

// The main window's peers as its rules and commands are handed them: the window itself, the link
// window, the dialogs and the actions in other parts. One object may play all four (the program's
// MainFormPeers, a test's recorder); it converts to the set on its own.
struct MainFormPeerSet
{
    template <typename AllPeers>
        requires std::derived_from<AllPeers, IMainWindowView> && std::derived_from<AllPeers, ILinkWindow>
                 && std::derived_from<AllPeers, IMainFormDialogs> && std::derived_from<AllPeers, IMainFormActions>
    MainFormPeerSet(AllPeers &all) // NOLINT(google-explicit-constructor): one object playing every part
        : view(all)
        , link(all)
        , dialogs(all)
        , actions(all)
    {
    }
    MainFormPeerSet(IMainWindowView &view, ILinkWindow &link, IMainFormDialogs &dialogs, IMainFormActions &actions)
        : view(view)
        , link(link)
        , dialogs(dialogs)
        , actions(actions)
    {
    }

    IMainWindowView &view;
    ILinkWindow &link;
    IMainFormDialogs &dialogs;
    IMainFormActions &actions;
};

} // namespace q740
