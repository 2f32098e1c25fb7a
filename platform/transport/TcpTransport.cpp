#include "platform/transport/TcpTransport.h"

#include "platform/IWaiter.h"
#include "platform/transport/TransportLog.h"

#include <QRegularExpression>
#include <QTcpSocket>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace q740 {

namespace {

// A request is at most 260 bytes; if the socket cannot take it within this time, the link is broken.
constexpr quint32 kWriteTimeoutMs = 2000;
// Reads of data the kernel already holds; bounded so a flooding peer cannot keep us here.
constexpr int kMaxDrainReads = 64;

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

TcpTransport::TcpTransport(IWaiter &waiter)
    : m_waiter(waiter)
    , m_socket(std::make_unique<QTcpSocket>())
{
}

TcpTransport::~TcpTransport()
{
    close();
}

IWaiter &TcpTransport::waiter() const
{
    return m_waiter;
}

bool TcpTransport::loopbackOnly()
{
    return qEnvironmentVariable("Q740_TEST_LOOPBACK_ONLY") == QLatin1String("1");
}

QHostAddress TcpTransport::parseIpv4(const QString &text)
{
    static const QRegularExpression dotted(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
    const QRegularExpressionMatch match = dotted.match(text.trimmed());
    if (!match.hasMatch())
        return {};
    quint32 address = 0;
    for (int i = 1; i <= 4; ++i) {
        const int part = match.captured(i).toInt();
        if (part > 255)
            return {};
        address = address << 8 | quint32(part);
    }
    return QHostAddress(address);
}

QString TcpTransport::endpoint() const
{
    return QStringLiteral("%1:%2").arg(m_address.toString()).arg(m_port);
}

bool TcpTransport::open(const LinkParams &params)
{
    close();
    m_error.clear();
    m_connections = 0;
    const QString host = params.host.trimmed();
    const QHostAddress address = parseIpv4(host);
    if (address.isNull() || address == QHostAddress(QHostAddress::AnyIPv4)
        || address == QHostAddress(QHostAddress::Broadcast) || address.isMulticast()) {
        m_error = QStringLiteral("\"%1\" is not a valid IPv4 address of a gateway.").arg(host);
        return false;
    }
    if (loopbackOnly() && !address.isLoopback()) {
        m_error = QStringLiteral("Connecting to %1 is refused: with Q740_TEST_LOOPBACK_ONLY=1 only the "
                                 "loopback address (127.0.0.1) may be used.")
                      .arg(host);
        qCWarning(lcTransport).noquote() << m_error;
        return false;
    }
    if (params.tcpPort == 0) {
        m_error = QStringLiteral("The TCP port 0 is not valid.");
        return false;
    }
    m_address = address;
    m_port = params.tcpPort;
    m_connectTimeoutMs = params.connectTimeoutMs;
    m_open = connectSocket();
    return m_open;
}

bool TcpTransport::connectSocket()
{
    m_socket->abort();
    // A plain non-blocking connect, so the wait for it can pump messages and watch the socket;
    // the connected descriptor is then handed to QTcpSocket.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        m_error = QStringLiteral("No TCP socket could be created: %1.").arg(systemError(errno));
        return false;
    }
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(m_port);
    target.sin_addr.s_addr = htonl(m_address.toIPv4Address());
    int error = 0;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&target), sizeof target) != 0) {
        error = errno;
        if (error == EINPROGRESS) {
            bool settled = false;
            const auto step = [&](int maxMs) {
                pollfd entry{fd, POLLOUT, 0};
                settled = ::poll(&entry, 1, maxMs) > 0;
            };
            waiter().wait(m_connectTimeoutMs, nullptr, [&] { return settled; }, step);
            if (!settled) {
                ::close(fd);
                m_error = QStringLiteral("No connection to %1 within %2 ms.").arg(endpoint()).arg(m_connectTimeoutMs);
                return false;
            }
            socklen_t length = sizeof error;
            if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
                error = errno;
        }
        if (error != 0) {
            ::close(fd);
            m_error = QStringLiteral("Connecting to %1 failed: %2.").arg(endpoint(), systemError(error));
            return false;
        }
    }
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (!m_socket->setSocketDescriptor(fd, QAbstractSocket::ConnectedState, QIODevice::ReadWrite)) {
        ::close(fd);
        m_error = QStringLiteral("Connecting to %1 failed: %2.").arg(endpoint(), m_socket->errorString());
        return false;
    }
    ++m_connections;
    return true;
}

void TcpTransport::close()
{
    m_open = false;
    m_socket->abort();
}

bool TcpTransport::isConnected() const
{
    return m_socket->state() == QAbstractSocket::ConnectedState;
}

void TcpTransport::drainSocket()
{
    // Take in what the kernel holds, which also notices a connection the peer has closed.
    for (int i = 0; i < kMaxDrainReads && isConnected() && m_socket->waitForReadyRead(0); ++i) {
    }
    // A socket closed here (a failed connect or send aborts it) holds nothing, and reading it
    // would only warn that the device is not open.
    if (m_socket->isOpen())
        m_socket->readAll();
}

void TcpTransport::clearInput()
{
    drainSocket();
}

bool TcpTransport::send(const QByteArray &bytes)
{
    if (!m_open) {
        m_error = QStringLiteral("The TCP link is not open.");
        return false;
    }
    if (bytes.isEmpty()) {
        m_error = QStringLiteral("There is nothing to send.");
        return false;
    }
    drainSocket();
    if (!isConnected()) {
        qCInfo(lcTransport).noquote() << "connection to" << endpoint() << "was closed; connecting again";
        if (!connectSocket()) {
            m_error = QStringLiteral("The connection to %1 was closed and could not be made again. %2")
                          .arg(endpoint(), m_error);
            return false;
        }
    }
    // Qt may hand the bytes to the kernel at once or on a later flush. Either way the request went
    // out when its buffer is empty; also if the peer then closed at once (a gateway dropping the
    // connection on receipt), which the bytesWritten count tells apart from a close before sending.
    qint64 handedOver = 0;
    const QMetaObject::Connection counter = QObject::connect(
        m_socket.get(), &QIODevice::bytesWritten, m_socket.get(), [&handedOver](qint64 count) { handedOver += count; });
    bool ok = m_socket->write(bytes) == bytes.size();
    if (ok) {
        const auto settled = [this] { return m_socket->bytesToWrite() == 0 || !isConnected(); };
        const auto step = [this](int maxMs) {
            if (isConnected() && m_socket->bytesToWrite() > 0)
                m_socket->waitForBytesWritten(maxMs);
        };
        if (!settled())
            waiter().wait(kWriteTimeoutMs, nullptr, settled, step);
        ok = m_socket->bytesToWrite() == 0 && (isConnected() || handedOver >= bytes.size());
    }
    QObject::disconnect(counter);
    if (!ok) {
        const QString failure = QStringLiteral("Sending to %1 failed: %2.").arg(endpoint(), m_socket->errorString());
        qCInfo(lcTransport).noquote() << failure;
        m_socket->abort(); // the next send connects anew
        m_error = failure;
        return false;
    }
    return true;
}

WaitEnd TcpTransport::waitForBytes(int count, quint32 timeoutMs, const bool *cancel)
{
    // A closed connection ends the wait early: nothing more can arrive on it. What came before
    // the close stays readable.
    const auto ready = [this, count] { return m_socket->bytesAvailable() >= count || !isConnected(); };
    // Blocks on the socket itself, so the wait ends as soon as bytes arrive.
    const auto step = [this](int maxMs) {
        if (isConnected())
            m_socket->waitForReadyRead(maxMs);
    };
    // The bytes may have come in while messages were pumped after the send; a step would wait
    // on the device for new ones first.
    WaitEnd end = ready() ? WaitEnd::Done : waiter().wait(timeoutMs, cancel, ready, step);
    if (end == WaitEnd::Done && m_socket->bytesAvailable() < count)
        end = WaitEnd::Deadline;
    return end;
}

int TcpTransport::bytesAvailable() const
{
    return int(std::min<qint64>(m_socket->bytesAvailable(), INT_MAX));
}

QByteArray TcpTransport::read(int maxBytes)
{
    // What came before the peer closed stays readable; a socket closed here has nothing.
    if (maxBytes <= 0 || !m_socket->isOpen())
        return {};
    return m_socket->read(maxBytes);
}

} // namespace q740
