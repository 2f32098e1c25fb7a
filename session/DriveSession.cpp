#include "session/DriveSession.h"

#include "link/LinkLog.h"
#include "model/VarDriveState.h"
#include "platform/ILinkTransport.h"
#include "platform/IPrompt.h"
#include "platform/transport/TransportFactory.h"

#include <QSignalBlocker>

namespace q740 {

DriveSession::DriveSession(IWaiter &waiter, IPrompt &prompt, QObject *parent)
    : QObject(parent), m_waiter(waiter), m_prompt(prompt), m_link(waiter), m_scheduler(m_polling)
{
    m_link.setTransportFactory([&waiter](LinkMedium medium) {
        return std::shared_ptr<ILinkTransport>(createLinkTransport(medium, waiter));
    });
    // The register services answer the error event; the session sees each failure first.
    m_link.setErrorEvent([this](TKroModbus_CheckResponseError error, const QString &description, bool allowIgnore,
                                TKroModbus_ErrorEventAction &action) {
        emit requestFailed(error, LinkRegisterServices::ErrorMessage(error, description));
        m_registers.ModbusError(error, description, allowIgnore, action);
    });
    m_link.setBusyEvent([this](bool busy) {
        emit busyChanged(busy);
        if (!busy)
            goOfflineWhenMediumGone();
    });
    // Passes and cycles back to back for up to 5 ms: a turn of the event loop after each would
    // cost a tenth of the line's rate, and their waits keep the windows live anyway.
    m_scheduler.setTimeSlice(kLineTimeSliceMs);
    connect(&m_scheduler, &LineScheduler::activityChanged, this, &DriveSession::lineActivityChanged);
    m_registers.setEventSink([this](const QString &text) { LogEvent(text); });
    m_registers.setIgnoreAllErrors([] { return programOptions().IgnoreParameterCommErrors; });
}

DriveSession::~DriveSession()
{
    m_link.setBusyEvent({});
    m_link.Close();
}

void DriveSession::setTransportFactory(TKroModbus::TransportFactory factory)
{
    m_link.setTransportFactory(std::move(factory));
}

void DriveSession::setErrorPrompt(LinkRegisterServices::ErrorPrompt prompt)
{
    m_registers.setErrorPrompt(std::move(prompt));
}

bool DriveSession::open(const TKroModbus_Settings &settings)
{
    if (m_link.Open(settings)) {
        m_openedSettings = settings;
        ++m_linkOpening;
        m_linkState.DriveOnline = true;
        LogEvent(QStringLiteral("Communication ONLINE"));
        emit linkOpened();
        return true;
    }
    linkDown();
    const bool tcp = settings.Medium == kmmModbusTcp || settings.Medium == kmmTcpIp;
    QString text = QString::fromLatin1(tcp ? kTcpOpenFailed : kSerialOpenFailed);
    // Why the port or the connection could not be opened (for example a serial port that needs
    // membership of the dialout group), so the user can mend it.
    const QString reason = m_link.OpenErrorText().trimmed();
    if (!reason.isEmpty())
        text += QStringLiteral("\n\n") + reason;
    qCInfo(lcLink).noquote() << "link not opened:" << reason;
    m_prompt.warn(text);
    return false;
}

void DriveSession::close()
{
    setNetworkScanned(false);
    m_link.Close();
    linkDown();
}

void DriveSession::linkDown()
{
    m_linkState.DriveOnline = false;
    LogEvent(QStringLiteral("Communication OFFLINE"));
    emit linkClosed();
}

void DriveSession::goOfflineWhenMediumGone()
{
    // Any request may be the one that finds the port or the connection gone, not only the
    // heartbeat's (which stays off the line while a polling window or the keypad runs): the
    // program goes offline at once, and every view follows linkClosed. A drive that merely stops
    // answering leaves the link as it is.
    if (!m_linkState.DriveOnline || !m_link.IsOpen() || m_link.IsLinkActive())
        return;
    qCInfo(lcLink) << "the port or the connection is gone: going offline";
    close();
}

bool DriveSession::GoOnlineWithoutWindow()
{
    const LineScheduler::Hold busy(m_scheduler);
    const std::optional<TKroModbus_Settings> settings = m_savedSettings ? m_savedSettings() : std::nullopt;
    if (!settings)
        return false;
    return open(*settings);
}

void DriveSession::setCurrentNode(quint16 address)
{
    if (m_linkState.CurrentDeviceAddress == address)
        return;
    m_linkState.CurrentDeviceAddress = address;
    emit currentNodeChanged(address);
}

void DriveSession::setNetworkScanned(bool scanned)
{
    if (m_linkState.NetworkScanned == scanned)
        return;
    m_linkState.NetworkScanned = scanned;
    emit networkScannedChanged(scanned);
}

bool DriveSession::IsMultiDrop()
{
    if (m_openedSettings)
        return m_openedSettings->MultiDrop;
    if (!m_savedSettings)
        return false;
    // Reading the saved settings also puts the saved address into CurrentDeviceAddress: a question
    // must not move the drive the program talks to, nor tell the views it did.
    const quint16 address = m_linkState.CurrentDeviceAddress;
    std::optional<TKroModbus_Settings> saved;
    {
        const QSignalBlocker quiet(this);
        saved = m_savedSettings();
    }
    m_linkState.CurrentDeviceAddress = address;
    return saved && saved->MultiDrop;
}

bool DriveSession::PollingHeld() const
{
    return polling().Held();
}

} // namespace q740
