#pragma once

#include <QtGlobal>

namespace q740 {

// The link settings window and the state of the link behind it, as the main window's rules and
// commands reach them. The program implements it over the window registry; tests implement it
// with a recorder that plays the link.
class ILinkWindow
{
public:
    virtual ~ILinkWindow() = default;

    virtual void Load_Baud() = 0;
    virtual void Save_Baud() = 0;
    // The link is open and its port or connection is still there.
    virtual bool IsConnected() const = 0;
    virtual bool LinkOpen() const = 0;
    virtual void Close_Communications() = 0;
    // Shows the window modally; the user may go online there.
    virtual void ShowSerialSetup() = 0;
    // The software version of the drive at the address; request errors are ignored without a
    // dialog. False when the read failed or *cancel (may be null) was set during it.
    virtual bool ReadNodeSoftwareVersion(quint8 address, quint16 &version, const bool *cancel) = 0;
    // A request is on the wire (the session's LineBusy): another one now would get "link busy".
    virtual bool LineBusy() const = 0;
};

} // namespace q740
