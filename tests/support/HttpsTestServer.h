#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <memory>

class QSslServer;
class QSslSocket;

namespace q740::test {

// A small HTTPS/1.1 server on 127.0.0.1 (a port the system picks) with the test certificate. It
// serves what a test puts at a path, answers 404 elsewhere, can demand Basic credentials (401) and
// can stall; it records every request it answers or holds.
class HttpsTestServer : public QObject
{
    Q_OBJECT

public:
    enum class Stall {
        None,
        Silent,  // reads the request and never answers
        MidBody, // sends the headers and half of the body, then nothing more
    };

    struct Response
    {
        int status = 200;
        QByteArray body;
        Stall stall = Stall::None;
        QList<std::pair<QByteArray, QByteArray>> headers;
    };

    struct Request
    {
        QByteArray method;
        QByteArray path;
        QByteArray authorization; // empty when none was sent
        QByteArray userAgent;
        QByteArray host;
    };

    explicit HttpsTestServer(QObject *parent = nullptr);
    ~HttpsTestServer() override;

    // False (with the reason in errorText) when the certificate or the socket fails.
    bool listen();
    QString errorText() const { return m_error; }
    quint16 port() const;
    // https://127.0.0.1:<port><path>
    QUrl url(const QByteArray &path) const;

    void setResponse(const QByteArray &path, const Response &response);
    void setFile(const QByteArray &path, const QByteArray &body);
    // Every request must then carry these credentials, else it gets 401.
    void requireBasicAuth(const QByteArray &user, const QByteArray &password);

    const QList<Request> &requests() const { return m_requests; }
    int requestCount(const QByteArray &path) const;
    int handshakesFailed() const { return m_handshakesFailed; }

signals:
    // A client's connection ended (closed by either side).
    void connectionClosed();

private:
    void onConnection();
    void onReadyRead(QSslSocket *socket);
    void answer(QSslSocket *socket, const Request &request);
    void send(QSslSocket *socket);

    std::unique_ptr<QSslServer> m_server;
    QHash<QByteArray, Response> m_responses;
    QHash<QSslSocket *, QByteArray> m_buffers;
    // What is still to be sent on each connection, handed to the socket piece by piece so that a
    // large body is not copied and encrypted all at once.
    struct Outgoing
    {
        QList<QByteArray> parts; // shared with the responses, not copied
        qsizetype sent = 0;      // of the first part
    };
    QHash<QSslSocket *, Outgoing> m_outgoing;
    QByteArray m_expectedAuthorization;
    QList<Request> m_requests;
    int m_handshakesFailed = 0;
    QString m_error;
};

} // namespace q740::test
