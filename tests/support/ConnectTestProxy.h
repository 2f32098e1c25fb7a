#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;

namespace q740::test {

// An HTTP proxy on 127.0.0.1 that answers CONNECT only and tunnels every target to one port on
// 127.0.0.1, so a client may ask for "update.test:443" without any name lookup. With credentials
// set it answers 407 until the right Proxy-Authorization comes, keeping the connection open, since
// Qt sends its credentials on the same connection.
class ConnectTestProxy : public QObject
{
    Q_OBJECT

public:
    explicit ConnectTestProxy(quint16 targetPort, QObject *parent = nullptr);

    bool listen();
    quint16 port() const { return m_server.serverPort(); }
    void requireBasicAuth(const QByteArray &user, const QByteArray &password);

    // The host:port of every CONNECT received, answered or refused.
    const QList<QByteArray> &connectTargets() const { return m_targets; }
    // How many CONNECTs carried a Proxy-Authorization header.
    int credentialAttempts() const { return m_credentialAttempts; }
    int tunnelsOpened() const { return m_tunnels; }

private:
    void onConnection();
    void onClientData(QTcpSocket *client);

    QTcpServer m_server;
    quint16 m_targetPort;
    QByteArray m_expectedAuthorization;
    QList<QByteArray> m_targets;
    int m_credentialAttempts = 0;
    int m_tunnels = 0;
};

} // namespace q740::test
