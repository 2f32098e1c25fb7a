#pragma once

#include "platform/ILinkTransport.h"

#include <QList>
#include <QSet>
#include <QString>
#include <memory>

class QSerialPort;

namespace q740 {

// A serial device the user can pick from a list.
struct SerialDevice
{
    QString path;           // the /dev/serial/by-id name where udev made one, else systemLocation
    QString systemLocation; // "/dev/ttyUSB0"
    QString description;    // "FT232R USB UART", may be empty
    QString manufacturer;
    QString serialNumber;
};

// The serial medium on QSerialPort: 8 data bits (7 for Modbus ASCII), parity, 1 or 2 stop bits, no
// flow control, and RS-485 direction control where the device allows it. Every wait pumps
// messages through the waiter while blocking on the device, so a reply is taken in as it
// arrives. An unplugged device (or a pseudo-terminal whose other end has gone) makes the
// transport inactive at once; the caller reopens it.
class SerialTransport : public ILinkTransport
{
public:
    // How the RS-485 transmitter is switched while sending.
    enum class DirectionControl {
        None,   // RS-232, or the adapter switches by itself
        Kernel, // the driver's RS-485 mode drives RTS (TIOCSRS485)
        Rts,    // we raise RTS around each write and drop it once the line has drained
    };

    // waiter: what every blocking step pumps messages through; it outlives the transport.
    explicit SerialTransport(IWaiter &waiter);
    ~SerialTransport() override;
    SerialTransport(const SerialTransport &) = delete;
    SerialTransport &operator=(const SerialTransport &) = delete;

    bool open(const LinkParams &params) override;
    QString errorText() const override { return m_error; }
    void close() override;
    bool isActive() const override;
    void clearInput() override;
    // Drops stale input, writes the frame and returns once it has left the port (bounded by
    // twice its time on the wire plus 100 ms).
    bool send(const QByteArray &bytes) override;
    WaitEnd waitForBytes(int count, quint32 timeoutMs, const bool *cancel) override;
    int bytesAvailable() const override;
    QByteArray read(int maxBytes) override;

    DirectionControl directionControl() const { return m_direction; }
    // The device the port was opened on, symbolic links resolved.
    QString deviceLocation() const;

    // The serial devices present, sorted by path.
    static QList<SerialDevice> availableDevices();
    // The device to open for a port name: a path as it is, "ttyUSB0" under /dev, and "COMn" (any
    // case) the n-th of devices (stable names sort before the rest, so COM1 is the first adapter).
    // Empty when a COMn has no device.
    static QString resolvePortName(const QString &name, const QList<SerialDevice> &devices);
    // The entry of byIdFolder that leads to systemLocation, or systemLocation itself.
    static QString stableName(const QString &systemLocation,
                              const QString &byIdFolder = QStringLiteral("/dev/serial/by-id"));
    // Milliseconds that count bytes take on the line with these settings (start, data, parity, stop bits).
    static quint32 wireTimeMs(int count, const LinkParams &params);

private:
    IWaiter &waiter() const;
    void onPortError(int error);
    bool deviceHungUp() const;
    void setUpDirectionControl();
    void restoreDirectionControl();
    QString openFailureText(const QString &device) const;

    IWaiter &m_waiter;
    std::unique_ptr<QSerialPort> m_port; // lives as long as the transport; open() and close() reuse it
    LinkParams m_params;
    QString m_name;     // as the user gave it, for messages
    QString m_location; // the device opened, links resolved
    QString m_error;
    bool m_gone = false;
    DirectionControl m_direction = DirectionControl::None;
    bool m_kernelRs485Saved = false;
    QByteArray m_savedRs485; // the driver's RS-485 settings before we changed them
    QSet<QString> m_directionWarned; // devices already reported as lacking direction control
};

} // namespace q740
