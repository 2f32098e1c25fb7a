/*
 * Runs a CONNECT-only HTTP proxy on the loopback address. Each client socket gathers bytes until a
 * blank line ends a request head, which is then parsed. Other methods get 405 and a close. A
 * CONNECT with missing or wrong credentials gets 407 and the socket stays open. Any other CONNECT
 * becomes a tunnel to the one target port.
 */
#include "support/ConnectTestProxy.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>

namespace q740::test {

ConnectTestProxy::ConnectTestProxy(quint16 targetPort, QObject *parent)
    : QObject(parent)
    , m_targetPort(targetPort)
{
    connect(&m_server, &QTcpServer::newConnection, this, &ConnectTestProxy::onConnection);
}

bool ConnectTestProxy::listen()
{
    return m_server.listen(QHostAddress::LocalHost, 0);
}

void ConnectTestProxy::requireBasicAuth(const QByteArray &user, const QByteArray &password)
{
    // For user "a" and password "b" this stores "Basic YTpi", which is compared byte for byte with
    // the header value.
    m_expectedAuthorization = "Basic " + (user + ':' + password).toBase64();
}

void ConnectTestProxy::onConnection()
{
    while (QTcpSocket *client = m_server.nextPendingConnection()) {
        client->setParent(this);
        client->setProperty("buffer", QByteArray());
        connect(client, &QTcpSocket::readyRead, this, [this, client] { onClientData(client); });
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    }
}

void ConnectTestProxy::onClientData(QTcpSocket *client)
{
    QByteArray buffer = client->property("buffer").toByteArray() + client->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        client->setProperty("buffer", buffer);
        return;
    }
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    // Bytes after the blank line stay stored, whether they are a later request on this connection
    // or early tunnel data read below.
    client->setProperty("buffer", buffer.mid(end + 4));
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    QByteArray authorization;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        // Names match case-insensitively, and a repeated header keeps its last value.
        if (line.toLower().startsWith("proxy-authorization:"))
            authorization = line.mid(line.indexOf(':') + 1).trimmed();
    }
    if (requestLine.value(0) != "CONNECT") {
        client->write("HTTP/1.1 405 Method Not Allowed\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        client->disconnectFromHost();
        return;
    }
    // Recorded before the credential check, so refused CONNECTs are listed too; the requested host
    // is never used to connect.
    m_targets.append(requestLine.value(1));
    if (!authorization.isEmpty())
        ++m_credentialAttempts;
    if (!m_expectedAuthorization.isEmpty() && authorization != m_expectedAuthorization) {
        client->write("HTTP/1.1 407 Proxy Authentication Required\r\n"
                      "Proxy-Authenticate: Basic realm=\"proxy\"\r\nContent-Length: 0\r\n\r\n");
        return;
    }

    // From here on the connection is a tunnel: the client's bytes go to the target unread.
    disconnect(client, &QTcpSocket::readyRead, this, nullptr);
    auto *target = new QTcpSocket(client);
    ++m_tunnels;
    // These bytes were already taken out of the socket after the head; they go to the target only
    // once it connects, after the 200 line.
    const QByteArray early = client->property("buffer").toByteArray();
    connect(target, &QTcpSocket::connected, client, [client, target, early] {
        client->write("HTTP/1.1 200 Connection established\r\n\r\n");
        if (!early.isEmpty())
            target->write(early);
        if (client->bytesAvailable() > 0)
            target->write(client->readAll());
    });
    // Until the target connects, client bytes stay in the socket, and the connected handler above
    // forwards them.
    connect(client, &QTcpSocket::readyRead, target, [client, target] {
        if (target->state() == QAbstractSocket::ConnectedState)
            target->write(client->readAll());
    });
    connect(target, &QTcpSocket::readyRead, client, [client, target] { client->write(target->readAll()); });
    connect(target, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
    connect(client, &QTcpSocket::disconnected, target, &QTcpSocket::disconnectFromHost);
    target->connectToHost(QHostAddress::LocalHost, m_targetPort);
}

} // namespace q740::test
