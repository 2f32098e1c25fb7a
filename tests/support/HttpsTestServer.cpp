/*
 * Serves HTTPS/1.1 on the loopback address. Sockets handed over by the SSL server buffer bytes
 * until each request head is complete, and every parsed request is recorded. It is then answered
 * from the path table, or with 401 or 404 when the credentials or the path do not match. Answers
 * are queued per socket as a head part and a body part and handed to the socket in pieces, topped
 * up each time the socket reports bytes written, so one connection's responses leave in order.
 * Per-socket buffers and queues are dropped when the socket disconnects.
 */
#include "support/HttpsTestServer.h"

#include "support/TestCertificate.h"

#include <QHostAddress>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>

namespace q740::test {

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    // Any other status still gets a phrase: 407, for example, is sent as "407 Status".
    default: return "Status";
    }
}

} // namespace

HttpsTestServer::HttpsTestServer(QObject *parent)
    : QObject(parent)
    , m_server(std::make_unique<QSslServer>())
{
}

HttpsTestServer::~HttpsTestServer()
{
    m_server->close();
}

bool HttpsTestServer::listen()
{
    const TestCertificate &certificate = TestCertificate::instance();
    if (!certificate.error.isEmpty()) {
        m_error = certificate.error;
        return false;
    }
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setLocalCertificate(certificate.certificate);
    ssl.setPrivateKey(certificate.key);
    ssl.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server->setSslConfiguration(ssl);
    connect(m_server.get(), &QSslServer::pendingConnectionAvailable, this, &HttpsTestServer::onConnection);
    // Counts each error reported while a connection is still being set up, such as a failed
    // handshake.
    connect(m_server.get(), &QSslServer::errorOccurred, this,
            [this](QSslSocket *, QAbstractSocket::SocketError) { ++m_handshakesFailed; });
    if (!m_server->listen(QHostAddress::LocalHost, 0)) {
        m_error = m_server->errorString();
        return false;
    }
    return true;
}

quint16 HttpsTestServer::port() const
{
    return m_server->serverPort();
}

QUrl HttpsTestServer::url(const QByteArray &path) const
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(port()).arg(QString::fromLatin1(path)));
}

void HttpsTestServer::setResponse(const QByteArray &path, const Response &response)
{
    m_responses.insert(path, response);
}

void HttpsTestServer::setFile(const QByteArray &path, const QByteArray &body)
{
    Response response;
    response.body = body;
    setResponse(path, response);
}

void HttpsTestServer::requireBasicAuth(const QByteArray &user, const QByteArray &password)
{
    m_expectedAuthorization = "Basic " + (user + ':' + password).toBase64();
}

int HttpsTestServer::requestCount(const QByteArray &path) const
{
    // Counts every recorded request with this exact path, whether it was answered with 401 or 404
    // or held silent.
    return int(std::count_if(m_requests.begin(), m_requests.end(),
                             [&path](const Request &request) { return request.path == path; }));
}

void HttpsTestServer::onConnection()
{
    while (m_server->hasPendingConnections()) {
        auto *socket = qobject_cast<QSslSocket *>(m_server->nextPendingConnection());
        if (!socket)
            continue;
        socket->setParent(this);
        m_buffers.insert(socket, QByteArray());
        connect(socket, &QSslSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        // Each bytesWritten tops up the queue through send, so a large body moves on as the socket
        // drains.
        connect(socket, &QSslSocket::bytesWritten, this, [this, socket] { send(socket); });
        connect(socket, &QSslSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            m_outgoing.remove(socket);
            socket->deleteLater();
            emit connectionClosed();
        });
        // Bytes may have arrived before readyRead was connected, so they are read at once.
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void HttpsTestServer::onReadyRead(QSslSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    // Requests are GETs without a body; several may follow one another on one connection.
    for (qsizetype end = buffer.indexOf("\r\n\r\n"); end >= 0; end = buffer.indexOf("\r\n\r\n")) {
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        buffer.remove(0, end + 4);
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        Request request;
        request.method = requestLine.value(0);
        request.path = requestLine.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "authorization")
                request.authorization = value;
            else if (name == "user-agent")
                request.userAgent = value;
            else if (name == "host")
                request.host = value;
        }
        // Recorded before answering, so a silent stall still appears in requests().
        m_requests.append(request);
        answer(socket, request);
    }
}

void HttpsTestServer::answer(QSslSocket *socket, const Request &request)
{
    Response response;
    // Credentials are checked before the path, so with Basic auth required a wrong or missing
    // header gets 401 even for an unknown path.
    if (!m_expectedAuthorization.isEmpty() && request.authorization != m_expectedAuthorization) {
        response.status = 401;
        response.headers.append(std::pair<QByteArray, QByteArray>("WWW-Authenticate", "Basic realm=\"update\""));
    } else if (m_responses.contains(request.path)) {
        response = m_responses.value(request.path);
    } else {
        response.status = 404;
        response.body = "not found";
    }
    // The request stays recorded, and the connection stays open with nothing sent.
    if (response.stall == Stall::Silent)
        return;

    // Content-Length always gives the full body size: with MidBody and a 1000-byte body it says
    // 1000 while only 500 bytes are sent, so the client keeps waiting.
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status)
                      + "\r\nContent-Length: " + QByteArray::number(response.body.size())
                      + "\r\nContent-Type: application/octet-stream\r\n";
    for (const auto &[name, value] : std::as_const(response.headers))
        head += name + ": " + value + "\r\n";
    // Appended to whatever is still queued for this socket, so answers to requests that follow one
    // another keep their order.
    Outgoing &outgoing = m_outgoing[socket];
    outgoing.parts.append(head + "\r\n");
    outgoing.parts.append(response.stall == Stall::MidBody ? response.body.left(response.body.size() / 2)
                                                           : response.body);
    send(socket);
}

void HttpsTestServer::send(QSslSocket *socket)
{
    // Writes 256 KiB pieces while the socket holds under 1 MiB unwritten; the rest waits for the
    // next bytesWritten.
    constexpr qint64 kPiece = 256 * 1024;
    auto it = m_outgoing.find(socket);
    if (it == m_outgoing.end())
        return;
    Outgoing &outgoing = *it;
    while (!outgoing.parts.isEmpty() && socket->bytesToWrite() < 4 * kPiece) {
        const QByteArray &part = outgoing.parts.first();
        const qint64 piece = std::min(kPiece, qint64(part.size() - outgoing.sent));
        socket->write(part.constData() + outgoing.sent, piece);
        outgoing.sent += piece;
        // An empty body writes nothing and is removed at once, since 0 equals its size.
        if (outgoing.sent == part.size()) {
            outgoing.parts.removeFirst();
            outgoing.sent = 0;
        }
    }
    if (outgoing.parts.isEmpty())
        m_outgoing.erase(it);
}

} // namespace q740::test
