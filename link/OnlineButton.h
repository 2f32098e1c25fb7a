#pragma once

// The online/offline buttons that follow the link: the main window's and the PLC editor's large
// ribbon button OLN. The link sets caption, hint and picture of each when it opens or closes.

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

// The PLC editor's OLN button until the PLC editor window exists: it keeps what it was told, so
// the editor can show it when it is built and tests can see it.
class PlcOnlineButtonStandIn : public IOnlineButton
{
public:
    void SetOnlineState(const OnlineButtonState &state) override
    {
        m_state = state;
        ++m_updates;
    }
    const OnlineButtonState &State() const { return m_state; }
    int Updates() const { return m_updates; }

private:
    OnlineButtonState m_state = OnlineButtonState::ForOnline(false);
    int m_updates = 0;
};

} // namespace q740
