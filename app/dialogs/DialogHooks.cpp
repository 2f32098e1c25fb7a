#include "app/dialogs/DialogHooks.h"

void TDialogHooks::getHelp(const QString &topic) const
{
    if (GetHelp)
        GetHelp(topic);
}

void TDialogHooks::logEvent(const QString &text) const
{
    if (LogEvent)
        LogEvent(text);
}

void TDialogHooks::selectModelAndVersion() const
{
    if (SelectModelAndVersion)
        SelectModelAndVersion();
}

bool TDialogHooks::autoUpdateNotificationEnabled() const
{
    return AutoUpdateNotificationEnabled ? AutoUpdateNotificationEnabled() : false;
}

void TDialogHooks::setCheckForUpdateFlag(bool enabled) const
{
    if (SetCheckForUpdateFlag)
        SetCheckForUpdateFlag(enabled);
}

void TDialogHooks::showProxySettingDialog() const
{
    if (ShowProxySettingDialog)
        ShowProxySettingDialog();
}
