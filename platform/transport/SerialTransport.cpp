/*
 * Runs a Linux serial port through QSerialPort for request-and-reply traffic, adding COMn and
 * by-id naming, open-failure messages in user terms, RS-485 direction control through the kernel
 * or RTS, and detection of an unplugged device. open() resolves and canonicalises the name,
 * configures and opens the port, and sets up direction control when asked; close() writes the
 * saved kernel RS-485 settings back before closing. send() drops pending input, writes, and waits
 * through the IWaiter until the bytes have left the driver; waitForBytes() waits through the same
 * waiter for a reply. m_gone, set by onPortError, makes both stop early.
 */
#include "platform/transport/SerialTransport.h"

#include "platform/IWaiter.h"
#include "platform/transport/TransportLog.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace q740 {

namespace {

// Slack on top of twice the wire time for a send to leave the port (USB latency, scheduling).
constexpr quint32 kSendSlackMs = 100;

// Names the group that owns the device node, for the permission hint; if stat or the group lookup
// fails, or the group is root (gid 0), "dialout" is suggested.
QString deviceGroup(const QString &device)
{
    struct stat info{};
    if (::stat(QFile::encodeName(device).constData(), &info) == 0) {
        if (const group *entry = ::getgrgid(info.st_gid); entry && info.st_gid != 0)
            return QString::fromLocal8Bit(entry->gr_name);
    }
    return QStringLiteral("dialout");
}

bool mayReadWrite(const QString &device)
{
    // The effective ids decide what open() may do, so ask with AT_EACCESS.
    return ::faccessat(AT_FDCWD, QFile::encodeName(device).constData(), R_OK | W_OK, AT_EACCESS) == 0
        || errno != EACCES;
}

// n of "COMn", 0 for any other name.
int comNumber(const QString &name)
{
    // One to three digits in any letter case after trimming: "com3" gives 3, while "COM0" gives 0
    // and is treated as an ordinary name.
    static const QRegularExpression com(QStringLiteral("^COM([0-9]{1,3})$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = com.match(name.trimmed());
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace

SerialTransport::SerialTransport(IWaiter &waiter)
    : m_waiter(waiter)
    , m_port(std::make_unique<QSerialPort>())
{
    // The port is the connection's context, so the handler goes away with the port.
    QObject::connect(m_port.get(), &QSerialPort::errorOccurred, m_port.get(),
                     [this](QSerialPort::SerialPortError error) { onPortError(error); });
}

SerialTransport::~SerialTransport()
{
    close();
}

IWaiter &SerialTransport::waiter() const
{
    return m_waiter;
}

bool SerialTransport::open(const LinkParams &params)
{
    // Each open starts from a closed port with no error or gone flag left from before.
    close();
    m_error.clear();
    m_gone = false;
    m_name = params.portName.trimmed();
    if (m_name.isEmpty()) {
        m_error = QStringLiteral("No serial port is selected.");
        return false;
    }
    if (params.baudRate <= 0 || (params.dataBits != 7 && params.dataBits != 8)
        || (params.stopBits != 1 && params.stopBits != 2)) {
        m_error = QStringLiteral("The serial port %1 cannot be set to %2 baud, %3 data bits, %4 stop bits.")
                      .arg(m_name)
                      .arg(params.baudRate)
                      .arg(params.dataBits)
                      .arg(params.stopBits);
        return false;
    }
    // Devices are listed only for a COMn name, the one form that indexes the list; their count
    // also goes into the not-found message.
    const QList<SerialDevice> devices = comNumber(m_name) > 0 ? availableDevices() : QList<SerialDevice>();
    const QString device = resolvePortName(m_name, devices);
    if (device.isEmpty()) {
        m_error = QStringLiteral("The serial port %1 does not exist (%2 serial ports were found).")
                      .arg(m_name)
                      .arg(devices.size());
        return false;
    }
    // A by-id name is a symbolic link; opening the device it points to keeps the lock file the
    // same as other programs use for that device.
    const QString location = QFileInfo(device).canonicalFilePath();
    // canonicalFilePath is empty when the path or a link's target does not exist.
    if (location.isEmpty()) {
        m_error = QStringLiteral("The serial port %1 does not exist.").arg(m_name);
        return false;
    }

    m_port->setPortName(location);
    m_port->setBaudRate(params.baudRate);
    m_port->setDataBits(params.dataBits == 7 ? QSerialPort::Data7 : QSerialPort::Data8);
    switch (params.parity) {
    case LinkParity::None:
        m_port->setParity(QSerialPort::NoParity);
        break;
    case LinkParity::Odd:
        m_port->setParity(QSerialPort::OddParity);
        break;
    case LinkParity::Even:
        m_port->setParity(QSerialPort::EvenParity);
        break;
    }
    m_port->setStopBits(params.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    m_port->setFlowControl(QSerialPort::NoFlowControl);
    if (!m_port->open(QIODevice::ReadWrite)) {
        m_error = openFailureText(location);
        qCWarning(lcTransport).noquote() << m_error;
        m_port->clearError();
        return false;
    }
    // These are stored only after a successful open; send's time bound reads m_params.
    m_params = params;
    m_location = location;
    // Discards anything the driver buffered before the open.
    m_port->clear(QSerialPort::AllDirections);
    if (params.rs485Direction)
        setUpDirectionControl();
    m_port->clearError();
    return true;
}

QString SerialTransport::openFailureText(const QString &device) const
{
    switch (m_port->error()) {
    case QSerialPort::DeviceNotFoundError:
        return QStringLiteral("The serial port %1 does not exist.").arg(m_name);
    case QSerialPort::PermissionError:
        if (!mayReadWrite(device)) {
            const QString group = deviceGroup(device);
            return QStringLiteral("You are not allowed to open the serial port %1. Add your user to the "
                                  "\"%2\" group (sudo usermod -aG %2 $USER), then log out and in again.")
                .arg(m_name, group);
        }
        return QStringLiteral("The serial port %1 is in use by another program.").arg(m_name);
    case QSerialPort::UnsupportedOperationError:
        return QStringLiteral("The serial port %1 does not support these settings (%2).")
            .arg(m_name, m_port->errorString());
    default:
        return QStringLiteral("The serial port %1 could not be opened: %2.").arg(m_name, m_port->errorString());
    }
}

void SerialTransport::setUpDirectionControl()
{
    const int fd = int(m_port->handle());
    serial_rs485 settings{};
    // Kernel mode: the driver's current settings are saved byte for byte for
    // restoreDirectionControl, then RTS is set to be raised during sends and dropped after them.
    // If reading or writing the settings fails, RTS is switched by hand.
    if (::ioctl(fd, TIOCGRS485, &settings) == 0) {
        m_savedRs485 = QByteArray(reinterpret_cast<const char *>(&settings), sizeof settings);
        settings.flags |= SER_RS485_ENABLED | SER_RS485_RTS_ON_SEND;
        settings.flags &= ~unsigned(SER_RS485_RTS_AFTER_SEND);
        if (::ioctl(fd, TIOCSRS485, &settings) == 0) {
            m_kernelRs485Saved = true;
            m_direction = DirectionControl::Kernel;
            return;
        }
    }
    // Setting RTS low both tests that the line can be driven and leaves the transceiver receiving;
    // send raises it around each frame.
    if (m_port->setRequestToSend(false)) {
        m_direction = DirectionControl::Rts;
        return;
    }
    // Most USB RS-485 adapters switch direction in hardware; a missing RTS is no reason to fail.
    m_port->clearError();
    // The warning is given once per port name while this object lives.
    if (!m_directionWarned.contains(m_name)) {
        m_directionWarned.insert(m_name);
        qCWarning(lcTransport).noquote() << QStringLiteral(
                                                "%1 offers no RS-485 direction control (neither the driver's "
                                                "RS-485 mode nor RTS); relying on the adapter to switch.")
                                                .arg(m_name);
    }
}

void SerialTransport::restoreDirectionControl()
{
    // Only settings saved by setUpDirectionControl are written back, and only while the descriptor
    // is still open.
    if (m_kernelRs485Saved && m_port->isOpen()) {
        serial_rs485 settings{};
        std::memcpy(&settings, m_savedRs485.constData(), sizeof settings);
        ::ioctl(int(m_port->handle()), TIOCSRS485, &settings);
    }
    m_kernelRs485Saved = false;
    m_direction = DirectionControl::None;
}

void SerialTransport::close()
{
    if (m_port->isOpen()) {
        restoreDirectionControl();
        m_port->clear(QSerialPort::AllDirections);
        m_port->close();
        m_port->clearError();
    }
    m_direction = DirectionControl::None;
}

bool SerialTransport::isActive() const
{
    // A port that Qt still holds open after its device was unplugged counts as inactive.
    return m_port->isOpen() && !m_gone;
}

QString SerialTransport::deviceLocation() const
{
    return m_port->isOpen() ? m_location : QString();
}

void SerialTransport::onPortError(int error)
{
    // Errors after a detected loss, or on a closed port, are ignored.
    if (m_gone || !m_port->isOpen())
        return;
    const auto code = QSerialPort::SerialPortError(error);
    // After an unplug (or when a pseudo-terminal's master closes) reads end with an error or end of
    // file and the descriptor reports a hang-up; Qt still calls the port open.
    const bool gone = code == QSerialPort::ResourceError
        || ((code == QSerialPort::ReadError || code == QSerialPort::WriteError) && deviceHungUp());
    if (!gone)
        return;
    m_gone = true;
    m_error = QStringLiteral("The serial port %1 is no longer available; it may have been unplugged.").arg(m_name);
    qCWarning(lcTransport).noquote() << m_error;
    // Closing inside Qt's own read notification is not safe; close on the next turn of the loop.
    // That also stops the notifier from firing on the dead descriptor again and again.
    QMetaObject::invokeMethod(
        m_port.get(),
        [this] {
            if (m_gone && m_port->isOpen())
                close();
        },
        Qt::QueuedConnection);
}

bool SerialTransport::deviceHungUp() const
{
    // With no requested events and a zero timeout, poll reports only POLLHUP, POLLERR or POLLNVAL,
    // which it returns whether asked for or not.
    pollfd entry{int(m_port->handle()), 0, 0};
    return ::poll(&entry, 1, 0) > 0 && (entry.revents & (POLLHUP | POLLERR | POLLNVAL));
}

void SerialTransport::clearInput()
{
    if (m_port->isOpen())
        m_port->clear(QSerialPort::Input);
}

quint32 SerialTransport::wireTimeMs(int count, const LinkParams &params)
{
    // Start bit, data bits, optional parity bit and stop bits. Example: 8 data bits, even parity,
    // 1 stop bit give 11 bits; 10 bytes at 9600 baud give 110000 / 9600 rounded up, 12 ms. A baud
    // rate of 0 or less counts as 1.
    const int bitsPerChar = 1 + params.dataBits + (params.parity == LinkParity::None ? 0 : 1) + params.stopBits;
    const qint64 bits = qint64(count) * bitsPerChar * 1000;
    const qint64 baud = std::max<qint64>(params.baudRate, 1);
    return quint32((bits + baud - 1) / baud);
}

bool SerialTransport::send(const QByteArray &bytes)
{
    if (!isActive()) {
        if (!m_gone)
            m_error = QStringLiteral("The serial port is not open.");
        return false;
    }
    if (bytes.isEmpty()) {
        m_error = QStringLiteral("There is nothing to send.");
        return false;
    }
    // Stale input is dropped so that the reply read afterwards belongs to this request.
    m_port->clear(QSerialPort::Input);
    // In RTS mode the transmitter is switched on before the write and off only after the last bit
    // has left.
    if (m_direction == DirectionControl::Rts)
        m_port->setRequestToSend(true);

    const bool written = m_port->write(bytes) == bytes.size();
    bool ok = written;
    WaitEnd end = WaitEnd::Deadline;
    // Example: 10 bytes at 9600 baud, 8E1, give 2 * 12 + 100 = 124 ms.
    const quint32 boundMs = 2 * wireTimeMs(int(bytes.size()), m_params) + kSendSlackMs;
    if (ok) {
        // Qt's buffer empty and the driver's output queue empty: the frame is on the line.
        const auto left = [this] {
            if (m_gone || !m_port->isOpen())
                return true;
            if (m_port->bytesToWrite() > 0)
                return false;
            int queued = 0;
            // A failing TIOCOUTQ counts as drained, so the wait does not depend on a driver that
            // lacks the call.
            return ::ioctl(int(m_port->handle()), TIOCOUTQ, &queued) != 0 || queued == 0;
        };
        const auto step = [this](int maxMs) {
            if (m_port->isOpen() && !m_gone && m_port->bytesToWrite() > 0)
                m_port->waitForBytesWritten(maxMs);
            else
                QThread::usleep(200); // the driver's queue drains; it has no event to wait on
        };
        // The null cancel pointer means a send cannot be cancelled once it waits.
        end = left() ? WaitEnd::Done : waiter().wait(boundMs, nullptr, left, step);
        // Losing the port during the wait counts as failure even though left() ended the wait.
        ok = end == WaitEnd::Done && isActive();
    }
    if (m_direction == DirectionControl::Rts && m_port->isOpen() && !m_gone) {
        // The output queue is empty; tcdrain waits for the last character's stop bit.
        if (ok)
            ::tcdrain(int(m_port->handle()));
        m_port->setRequestToSend(false);
    }
    // After an unplug the message set by onPortError is kept.
    if (m_gone)
        return false;
    if (!ok) {
        m_error = written
            ? QStringLiteral("The serial port %1 did not send the request within %2 ms.").arg(m_name).arg(boundMs)
            : QStringLiteral("Writing to the serial port %1 failed: %2.").arg(m_name, m_port->errorString());
        // Unsent bytes are discarded so they cannot go out ahead of the next request.
        m_port->clear(QSerialPort::Output);
        m_port->clearError();
        return false;
    }
    return true;
}

WaitEnd SerialTransport::waitForBytes(int count, quint32 timeoutMs, const bool *cancel)
{
    const auto ready = [this, count] {
        // A lost or closed port also ends the wait early, rather than at its deadline; the check
        // below turns that into Deadline.
        return m_gone || !m_port->isOpen() || m_port->bytesAvailable() >= count;
    };
    // Waiting on the device itself means a reply is taken in as it arrives, not at the next
    // message pump.
    const auto step = [this](int maxMs) {
        if (m_port->isOpen() && !m_gone)
            m_port->waitForReadyRead(maxMs);
    };
    // The bytes may have come in while messages were pumped after the send; a step would wait
    // on the device for new ones first.
    WaitEnd end = ready() ? WaitEnd::Done : waiter().wait(timeoutMs, cancel, ready, step);
    if (end == WaitEnd::Done && m_port->bytesAvailable() < count)
        end = WaitEnd::Deadline; // the port went away before the reply was complete
    return end;
}

int SerialTransport::bytesAvailable() const
{
    // Clamped to INT_MAX because the result is an int.
    return m_port->isOpen() ? int(std::min<qint64>(m_port->bytesAvailable(), INT_MAX)) : 0;
}

QByteArray SerialTransport::read(int maxBytes)
{
    if (!m_port->isOpen() || maxBytes <= 0)
        return {};
    return m_port->read(maxBytes);
}

QString SerialTransport::stableName(const QString &systemLocation, const QString &byIdFolder)
{
    // Picks the alphabetically first entry of byIdFolder that resolves to the same device; a path
    // that does not resolve, or a device with no such link, keeps its system location. Sorting
    // makes the choice repeatable when one device has several links.
    const QString target = QFileInfo(systemLocation).canonicalFilePath();
    if (target.isEmpty())
        return systemLocation;
    QStringList links;
    QDirIterator it(byIdFolder, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString entry = it.next();
        if (QFileInfo(entry).canonicalFilePath() == target)
            links.append(entry);
    }
    if (links.isEmpty())
        return systemLocation;
    links.sort();
    return links.first();
}

QString SerialTransport::resolvePortName(const QString &name, const QList<SerialDevice> &devices)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return {};
    if (const int n = comNumber(trimmed); n > 0)
        return n <= devices.size() ? devices[n - 1].path : QString();
    // Any other name is a path when it starts with '/', else a name under /dev: "ttyUSB0" gives
    // "/dev/ttyUSB0".
    return trimmed.startsWith(u'/') ? trimmed : QStringLiteral("/dev/") + trimmed;
}

QList<SerialDevice> SerialTransport::availableDevices()
{
    QList<SerialDevice> devices;
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : ports) {
        SerialDevice device;
        device.systemLocation = info.systemLocation();
        device.path = stableName(device.systemLocation);
        device.description = info.description();
        device.manufacturer = info.manufacturer();
        device.serialNumber = info.serialNumber();
        devices.append(device);
    }
    // Sorting by path fixes which device each COMn number names, as long as the set of devices
    // stays the same.
    std::sort(devices.begin(), devices.end(),
              [](const SerialDevice &a, const SerialDevice &b) { return a.path < b.path; });
    return devices;
}

} // namespace q740
