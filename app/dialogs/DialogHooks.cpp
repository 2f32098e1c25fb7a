/*
 * Each method tests its std::function and calls it only when set, passing the argument on
 * unchanged, so a dialog can call any hook without checking which ones the registry filled.
 */
#include "app/dialogs/DialogHooks.h"

void DialogHooks::getHelp(const QString &topic) const
{
    if (GetHelp)
        GetHelp(topic);
}

void DialogHooks::logEvent(const QString &text) const
{
    if (LogEvent)
        LogEvent(text);
}

void DialogHooks::selectModelAndVersion() const
{
    if (SelectModelAndVersion)
        SelectModelAndVersion();
}

bool DialogHooks::autoUpdateNotificationEnabled() const
{
    // With no hook set the answer is false, so the start-up update check reads as off.
    return AutoUpdateNotificationEnabled ? AutoUpdateNotificationEnabled() : false;
}

void DialogHooks::setCheckForUpdateFlag(bool enabled) const
{
    if (SetCheckForUpdateFlag)
        SetCheckForUpdateFlag(enabled);
}

void DialogHooks::showProxySettingDialog() const
{
    if (ShowProxySettingDialog)
        ShowProxySettingDialog();
}
