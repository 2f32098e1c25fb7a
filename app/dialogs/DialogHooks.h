#pragma once

// The calls the dialogs make into the main window and the update dialog, given to each dialog
// that needs them when the window registry makes it; a hook left empty does nothing (and a query
// gives its stated default), so the dialogs work, and are tested, without either window.

#include <QString>

#include <functional>

struct DialogHooks
{
    // Help topic by name ("Program_Setup").
    std::function<void(const QString &topic)> GetHelp;
    // The main window's event-text sink.
    std::function<void(const QString &text)> LogEvent;
    // The main window's model and software-version selection command.
    std::function<void()> SelectModelAndVersion;

    // The update dialog's start-up check setting (false while no update dialog is hooked in).
    std::function<bool()> AutoUpdateNotificationEnabled;
    // Sets and stores the start-up check setting.
    std::function<void(bool enabled)> SetCheckForUpdateFlag;
    // Shows the update dialog's proxy settings page modally.
    std::function<void()> ShowProxySettingDialog;

    void getHelp(const QString &topic) const;
    void logEvent(const QString &text) const;
    void selectModelAndVersion() const;
    bool autoUpdateNotificationEnabled() const;
    void setCheckForUpdateFlag(bool enabled) const;
    void showProxySettingDialog() const;
};
