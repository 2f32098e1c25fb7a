#pragma once

#include "app/StatusPanelState.h"

#include <QString>

namespace q740 {

// The main window's own widgets and the splash window, as the main window's rules
// (MainFormLifecycle) and commands change them. The program implements it over the window;
// tests implement it with a recorder.
class IMainWindowView
{
public:
    virtual ~IMainWindowView() = default;

    virtual void selectHomeTab() = 0;
    // The user skin KVRQ.bsk of the program folder, else the fallback skin; never a message.
    virtual void applySkin() = 0;
    virtual void setCaption(const QString &caption) = 0;
    // The web links of the welcome page and the backstage's About tab: the maker's address.
    virtual void setWebLinks() = 0;
    virtual void setNetworkText(const QString &text) = 0;
    // Welcome page, then the view buttons follow the page.
    virtual void ShowWelcomeScreen() = 0;
    virtual void setNetworkBarVisible(bool visible) = 0;
    virtual void showStatusPanels(const StatusPanelState &state) = 0;
    virtual QString updateNoticeText() const = 0;
    virtual void setUpdateNoticeText(const QString &text) = 0;
    virtual void setUpdateNoticeVisible(bool visible) = 0;
    // HEARTBEAT visible; its lit state toggled when the drive answered, dark when it did not.
    virtual void blinkHeartbeat(bool answered) = 0;
    virtual void hideBackstage() = 0;
    // Lets pending events run (the close handler does so around its pause).
    virtual void processEvents() = 0;

    // ---- The splash window ----------------------------------------------------------------
    virtual void setSplashUpdateLabelVisible(bool visible) = 0;
    virtual void hideSplash() = 0;
};

} // namespace q740
