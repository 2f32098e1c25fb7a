#pragma once

// The online/offline buttons that follow the link: the main window's and the PLC editor's large
// ribbon button OLN. Each window sets caption, hint and picture of its button from the drive
// session's linkOpened and linkClosed.

#include <QString>

namespace q740 {

struct OnlineButtonState
{
    QString Caption;    // "&ONLINE" / "&OFFLINE"
    QString Hint;       // what a click does next
    bool Online = false;
    int ImageIndex = 49; // large image: 50 online, 49 offline

    static OnlineButtonState ForOnline(bool online);
    bool operator==(const OnlineButtonState &other) const = default;
};

class IOnlineButton
{
public:
    virtual ~IOnlineButton() = default;
    virtual void SetOnlineState(const OnlineButtonState &state) = 0;
};

} // namespace q740
