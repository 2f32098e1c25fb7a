#pragma once

#include "platform/ISettingsStore.h"
#include "platform/update/UpdateSettings.h"

namespace q740::test {

// Settings as after the first start: the update notice was closed once, so the main window's
// first show asks nothing; checkAtStartup on starts the update check there.
inline void seedUpdateNoticeClosed(ISettingsStore &store, bool checkAtStartup = false)
{
    UpdateSettings update(store);
    update.setFirstTimeStartId(update.server().startKey);
    update.setUpdateNotification(checkAtStartup);
}

} // namespace q740::test
