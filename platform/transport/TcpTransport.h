#pragma once

#include "platform/ILinkTransport.h"

#include <QHostAddress>
#include <QString>
#include <memory>

class QTcpSocket;

namespace q740 {

// The TCP medium on QTcpSocket, for Modbus TCP and for RTU frames through an Ethernet gateway.
// The host is an IPv4 address in dotted form, never a name, so nothing waits on a name lookup.
// The connect, the write and the wait for a reply all pump messages through the waiter. Stale
// input is dropped just before each send, and a connection the gateway closed while idle is made
// again (once) before the next send. With Q740_TEST_LOOPBACK_ONLY=1 in the environment only
// loopback addresses may be opened.
class TcpTransport : public ILinkTransport
{
public:
    // waiter: what every blocking step pumps messages through; it outlives the transport.
    explicit TcpTransport(IWaiter &waiter);
    ~TcpTransport() override;
    TcpTransport(const TcpTransport &) = delete;
    TcpTransport &operator=(const TcpTransport &) = delete;

    bool open(const LinkParams &params) override;
    QString errorText() const override { return m_error; }
    void close() override;
    // True from a successful open until close, also while the peer has closed the connection:
    // the next send connects again.
    bool isActive() const override { return m_open; }
    void clearInput() override;
    bool send(const QByteArray &bytes) override;
    WaitEnd waitForBytes(int count, quint32 timeoutMs, const bool *cancel) override;
    int bytesAvailable() const override;
    QByteArray read(int maxBytes) override;

    // Whether the socket is connected right now (tests and diagnostics).
    bool isConnected() const;
    // How many connections were made since open (the first one counts).
    int connectionCount() const override { return m_connections; }

    // Q740_TEST_LOOPBACK_ONLY=1 is set.
    static bool loopbackOnly();
    // The address of a dotted IPv4 text ("192.168.0.10"), or a null address.
    static QHostAddress parseIpv4(const QString &text);

private:
    IWaiter &waiter() const;
    bool connectSocket();
    void drainSocket();
    QString endpoint() const;

    IWaiter &m_waiter;
    std::unique_ptr<QTcpSocket> m_socket; // lives as long as the transport; reconnects reuse it
    QHostAddress m_address;
    quint16 m_port = 0;
    quint32 m_connectTimeoutMs = 5000;
    bool m_open = false;
    int m_connections = 0;
    QString m_error;
};

} // namespace q740
