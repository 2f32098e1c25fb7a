/*
 * Fetches an update information file over HTTPS, then downloads the files it lists into an
 * owner-only folder for each version and checks each file's size and SHA-256. check() and
 * download() first cancel whatever is running and set m_job. They then either start a request or
 * report a refusal through a queued failLater(). One QNetworkReply is live at a time, and its
 * readyRead, redirected and finished signals drive consume(), onRedirected() and onFinished(). A
 * generation counter, raised by cancel() and fail(), lets queued calls and code that runs after an
 * emitted signal see that their job has ended. Files go through QSaveFile and are committed one by
 * one; a failure or cancel discards the temporary file and every file already committed in the
 * set.
 */
#include "platform/update/UpdateClient.h"

#include "platform/AppFolders.h"
#include "platform/update/UpdateLog.h"
#include "platform/update/UpdateVersion.h"

#include <QAuthenticator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QThreadPool>

namespace q740 {

namespace {

// How many redirects one request may follow; each hop is still checked by onRedirected before it
// is taken.
constexpr int kMaxRedirects = 5;
// Limits what the reply holds unread to 1 MiB, so reading from the network pauses until consume()
// takes the data.
constexpr qint64 kReadBufferBytes = 1024 * 1024;
// Owner read, write and search only (0700), applied to the version folder and its parent.
constexpr QFileDevice::Permissions kPrivateFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                     | QFileDevice::ExeOwner;

// Names under ".invalid" can never resolve; refusing them saves a lookup that could only fail.
bool isInvalidHost(const QString &host)
{
    QString name = host.trimmed().toLower();
    // Trailing dots are dropped so that "Host.INVALID.." is refused just like "host.invalid".
    while (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    return name == QLatin1String("invalid") || name.endsWith(QLatin1String(".invalid"));
}

bool isLoopbackHost(const QString &host)
{
    const QString name = host.trimmed();
    if (name.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(name);
    return !address.isNull() && address.isLoopback();
}

// Connection, timeout, TLS and authentication failures at the server or proxy become AccessError.
// Qt's content-not-found error becomes UpdateNotFound, an insecure redirect or unknown scheme
// becomes IncorrectSource, and anything else becomes OtherError.
UpdateStatus statusOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::AuthenticationRequiredError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return UpdateStatus::AccessError;
    case QNetworkReply::ContentNotFoundError:
        return UpdateStatus::UpdateNotFound;
    case QNetworkReply::InsecureRedirectError:
    case QNetworkReply::ProtocolUnknownError:
        return UpdateStatus::IncorrectSource;
    default:
        return UpdateStatus::OtherError;
    }
}

// The file's full path, or nothing when the name would put it anywhere but directly in folder.
std::optional<QString> pathInside(const QString &folder, const QString &name)
{
    if (!UpdateInfo::isValidFileName(name))
        return std::nullopt;
    const QString base = QDir::cleanPath(QDir(folder).absolutePath());
    const QString path = QDir::cleanPath(base + QLatin1Char('/') + name);
    // Cleaning resolves any ".." or "." in the joined path, so the result must still start with
    // base plus a slash, and the rest must equal name exactly. For folder /u/1.2, name "x.tar"
    // gives /u/1.2/x.tar and is accepted; "../x" leaves the folder and "./x" cleans to a different
    // rest, so both are refused.
    if (!path.startsWith(base + QLatin1Char('/')) || path.mid(base.size() + 1) != name)
        return std::nullopt;
    return path;
}

int effectivePort(const QUrl &url)
{
    return url.port(443);
}

} // namespace

UpdateClientConfig UpdateClientConfig::fromSettings(const UpdateSettings &settings, const QString &currentVersion)
{
    const UpdateServerSettings server = settings.server();
    UpdateClientConfig config;
    // StrictMode leaves a malformed URL invalid instead of repairing it, so refusal() later turns
    // it down as IncorrectSource.
    config.infoUrl = QUrl(server.url, QUrl::StrictMode);
    config.userName = server.userName;
    config.password = server.password;
    config.proxy = settings.proxy();
    config.currentVersion = currentVersion;
    return config;
}

UpdateClient::UpdateClient(QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
{
    // Single-shot, and every start() rearms it, so it fires only after a whole interval with no
    // sign of life.
    m_inactivity.setSingleShot(true);
    connect(&m_inactivity, &QTimer::timeout, this, &UpdateClient::onTimedOut);
    connect(m_network, &QNetworkAccessManager::authenticationRequired, this,
            &UpdateClient::onAuthenticationRequired);
    connect(m_network, &QNetworkAccessManager::proxyAuthenticationRequired, this,
            &UpdateClient::onProxyAuthenticationRequired);
    connect(m_network, &QNetworkAccessManager::sslErrors, this,
            [](QNetworkReply *, const QList<QSslError> &errors) {
                // Never ignored: the handshake fails and the request reports an access error.
                qCInfo(lcUpdate) << "TLS certificate refused," << errors.size() << "error(s)";
            });
    // Sets a proxy from the start, using the default-constructed config, before any setConfig().
    applyProxy();
}

UpdateClient::~UpdateClient()
{
    // Aborts a running request and discards a partial download; no failed signal is emitted on
    // destruction.
    cancel();
}

void UpdateClient::setConfig(const UpdateClientConfig &config)
{
    // The running job is stopped first, so no request goes on under settings it did not start
    // with.
    cancel();
    m_config = config;
    // Credentials Qt remembers from the previous settings must not be sent with the new ones.
    m_network->clearAccessCache();
    m_network->clearConnectionCache();
    applyProxy();
}

bool UpdateClient::loopbackOnly()
{
    return qEnvironmentVariable("Q740_TEST_LOOPBACK_ONLY") == QLatin1String("1");
}

QString UpdateClient::userAgent() const
{
    return QStringLiteral("ZEMO-Q740-Link/") + m_config.currentVersion;
}

QString UpdateClient::downloadFolder(const QString &version) const
{
    // An empty downloadRoot means the "updates" subfolder of the user data folder, and each
    // version gets its own subfolder below that root.
    const QString root = m_config.downloadRoot.isEmpty()
                             ? QDir(AppFolders::userDataFolder()).filePath(QStringLiteral("updates"))
                             : m_config.downloadRoot;
    return QDir(root).filePath(version);
}

void UpdateClient::applyProxy()
{
    const UpdateProxySettings &proxy = m_config.proxy;
    if (proxy.use && !proxy.address.trimmed().isEmpty()) {
        // A proxy is used only when it is enabled and has an address. A port outside 1..65535, for
        // example 0 or 70000, falls back to kDefaultProxyPort.
        const int port = proxy.port >= 1 && proxy.port <= 65535 ? proxy.port : UpdateSettings::kDefaultProxyPort;
        // The proxy's credentials are given only when it asks (once per request), never up front.
        m_network->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, proxy.address.trimmed(), quint16(port)));
    } else {
        // Explicitly direct: proxies from the environment are not the user's update settings.
        m_network->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    }
}

std::optional<UpdateStatus> UpdateClient::refusal(const QUrl &url) const
{
    // Only https URLs with a host and no user info in the URL itself pass. Credentials are
    // supplied only by the authentication handlers.
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()
        || !url.userInfo().isEmpty())
        return UpdateStatus::IncorrectSource;
    if (isInvalidHost(url.host()))
        return UpdateStatus::AccessError;
    const bool viaProxy = m_config.proxy.use && !m_config.proxy.address.trimmed().isEmpty();
    if (viaProxy && isInvalidHost(m_config.proxy.address))
        return UpdateStatus::AccessError;
    // When a proxy is used, the loopback rule is checked against the proxy, because the connection
    // goes there rather than to the server.
    if (loopbackOnly() && !isLoopbackHost(viaProxy ? m_config.proxy.address : url.host())) {
        qCWarning(lcUpdate) << "refused: with Q740_TEST_LOOPBACK_ONLY=1 only loopback servers and proxies are used";
        return UpdateStatus::AccessError;
    }
    return std::nullopt;
}

void UpdateClient::check()
{
    cancel();
    m_job = Job::Checking;
    m_infoData.clear();
    // A current version that does not parse ends the check before any request, because finishCheck
    // compares the offered version with it.
    if (!UpdateVersion::parse(m_config.currentVersion)) {
        // Reported from the event loop, so a receiver of failed hears about it only after check()
        // has returned.
        failLater(UpdateStatus::OtherError);
        return;
    }
    if (const std::optional<UpdateStatus> refused = refusal(m_config.infoUrl)) {
        failLater(*refused);
        return;
    }
    startRequest(m_config.infoUrl);
}

void UpdateClient::download(const UpdateInfo &info)
{
    cancel();
    m_job = Job::Downloading;
    // Kept for the whole download, because consume(), startFile() and finishFile() index its files
    // through m_fileIndex.
    m_download = info;
    m_folder = downloadFolder(info.version);
    m_fileIndex = 0;
    m_placed.clear();

    // Everything is checked before the first request: a bad name never reaches the network.
    QString reason;
    if (!info.isValid(&reason)) {
        qCWarning(lcUpdate) << "download refused:" << reason;
        failLater(UpdateStatus::IncorrectSource);
        return;
    }
    // Each file must land directly in the version folder, and its URL must pass the same rules as
    // the information file. A single bad entry refuses the whole set.
    for (const UpdateFile &file : info.files) {
        if (!pathInside(m_folder, file.name)) {
            failLater(UpdateStatus::IncorrectSource);
            return;
        }
        if (const std::optional<UpdateStatus> refused = refusal(file.url)) {
            failLater(*refused);
            return;
        }
    }

    QDir().mkpath(m_folder);
    const QString root = QFileInfo(m_folder).absolutePath();
    // Any failure here, whether creating the folder or making it and its parent owner-only, leaves
    // cleared false and ends the download with FileReplaceError.
    const bool folderReady = QFileInfo(m_folder).isDir() && QFile::setPermissions(root, kPrivateFolder)
                             && QFile::setPermissions(m_folder, kPrivateFolder);
    bool cleared = folderReady;
    // What an earlier, interrupted download left is not trusted.
    const QDir folder(m_folder);
    for (const QString &left : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        cleared = QFile::remove(folder.filePath(left)) && cleared;
    if (!cleared) {
        qCWarning(lcUpdate) << "the download folder cannot be written";
        failLater(UpdateStatus::FileReplaceError);
        return;
    }

    // The first file starts from the event loop, and the generation check drops that start if
    // cancel, fail or a new check or download ran in between.
    const quint64 generation = m_generation;
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
            if (generation == m_generation && m_job == Job::Downloading)
                startFile();
        },
        Qt::QueuedConnection);
}

void UpdateClient::cancel()
{
    // Raised even when idle, so queued starts and failures from earlier calls are dropped.
    ++m_generation;
    if (m_job == Job::Idle)
        return;
    // The job is remembered before it is reset, because only a download has files to discard.
    const Job job = m_job;
    m_job = Job::Idle;
    m_inactivity.stop();
    releaseReply();
    m_infoData.clear();
    if (job == Job::Downloading)
        discardDownload();
}

void UpdateClient::prepareTlsInBackground()
{
    // Loads the TLS backend and builds the default configuration on a pool thread, so that work is
    // done before the first request needs it.
    QThreadPool::globalInstance()->start([] {
        if (QSslSocket::supportsSsl())
            (void)QSslConfiguration::defaultConfiguration();
    });
}

void UpdateClient::startRequest(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
    // Under this policy Qt holds each redirect until onRedirected emits redirectAllowed, so every
    // hop passes refusal().
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    // Skips any cache, so every check sees the server's current information file.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    if (!m_config.trustedCertificates.isEmpty()) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        // The given certificates replace the default CA list for this request only.
        ssl.setCaCertificates(m_config.trustedCertificates);
        request.setSslConfiguration(ssl);
    }

    // Each request may answer one server challenge and one proxy challenge, and it starts with no
    // abort status.
    m_serverAnswers = 0;
    m_proxyAnswers = 0;
    m_abortStatus.reset();
    QNetworkReply *reply = m_network->get(request);
    // Back-pressure: a fast server must not pile a whole file up in memory while it is written.
    reply->setReadBufferSize(kReadBufferBytes);
    m_reply = reply;
    connect(reply, &QNetworkReply::readyRead, this, &UpdateClient::onReadyRead);
    connect(reply, &QNetworkReply::finished, this, &UpdateClient::onFinished);
    connect(reply, &QNetworkReply::redirected, this, &UpdateClient::onRedirected);
    // Any sign of life restarts the inactivity clock, so a slow but moving download goes on.
    auto alive = [this] { m_inactivity.start(); };
    connect(reply, &QNetworkReply::downloadProgress, this, alive);
    connect(reply, &QNetworkReply::metaDataChanged, this, alive);
    connect(reply, &QNetworkReply::encrypted, this, alive);
    // At least 1 ms, so a zero or negative timeout still arms the timer.
    m_inactivity.start(std::max(1, m_config.inactivityTimeoutMs));
    emit requestStarted(url);
}

std::optional<UpdateStatus> UpdateClient::consume()
{
    // Only a 200 answer carries the file; the body of an error page or a redirect is dropped.
    if (m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200) {
        // The body is read and thrown away, so it does not fill the limited read buffer and stall
        // the reply.
        m_reply->readAll();
        return std::nullopt;
    }
    const QByteArray data = m_reply->readAll();
    if (data.isEmpty())
        return std::nullopt;
    if (m_job == Job::Checking) {
        // The cap applies to the total across all chunks; one byte over kMaxInfoBytes refuses the
        // information file as IncorrectSource.
        if (m_infoData.size() + data.size() > UpdateInfo::kMaxInfoBytes)
            return UpdateStatus::IncorrectSource;
        m_infoData += data;
        return std::nullopt;
    }
    const UpdateFile &file = m_download.files.at(m_fileIndex);
    // Bytes beyond the listed size stop the download before they reach the hash or the file. For
    // example, with a size of 1000 and 900 bytes received, a 200-byte chunk makes 1100, which is
    // over 1000.
    if (m_received + data.size() > file.size) {
        qCWarning(lcUpdate) << file.name << "is larger than the information file says";
        return UpdateStatus::SignatureError;
    }
    // The hash covers exactly the bytes written, in order; finishFile compares it with the listed
    // SHA-256.
    m_hash.addData(data);
    if (m_file->write(data) != data.size())
        return UpdateStatus::FileReplaceError;
    m_received += data.size();
    emit fileProgress(file.name, file.size, m_received);
    return std::nullopt;
}

void UpdateClient::onReadyRead()
{
    // Signals from a reply that was already released are ignored.
    if (!m_reply || sender() != m_reply)
        return;
    const quint64 generation = m_generation;
    const std::optional<UpdateStatus> failure = consume();
    // A receiver of fileProgress may have cancelled or started something else.
    if (failure && generation == m_generation)
        abortWith(*failure);
}

void UpdateClient::abortWith(UpdateStatus status)
{
    if (!m_reply)
        return;
    // Stored before the abort, so onFinished reports this status instead of the cancellation error
    // the abort causes.
    m_abortStatus = status;
    m_reply->abort(); // reports finished at once
}

void UpdateClient::onTimedOut()
{
    qCInfo(lcUpdate) << "no data for" << m_config.inactivityTimeoutMs << "ms";
    // Silence for the whole inactivity interval counts as an access error.
    abortWith(UpdateStatus::AccessError);
}

void UpdateClient::onRedirected(const QUrl &url)
{
    if (!m_reply || sender() != m_reply)
        return;
    // The target may be relative, so it is resolved against the current URL before the same checks
    // as for the first request run.
    const QUrl target = m_reply->url().resolved(url);
    if (const std::optional<UpdateStatus> refused = refusal(target)) {
        qCWarning(lcUpdate) << "redirect refused";
        abortWith(*refused);
        return;
    }
    // Only this emission lets Qt follow the redirect.
    emit m_reply->redirectAllowed();
}

void UpdateClient::onFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply || sender() != reply)
        return;
    m_inactivity.stop();
    // An abort started by this class takes precedence over the reply's own error.
    std::optional<UpdateStatus> failure = m_abortStatus;
    if (!failure && reply->error() != QNetworkReply::NoError) {
        qCInfo(lcUpdate) << "request failed, network error" << int(reply->error()) << "HTTP status"
                         << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        failure = statusOf(reply->error());
    }
    const quint64 generation = m_generation;
    // Data still unread when the reply finishes is consumed here. That can emit fileProgress,
    // hence the generation check that follows.
    if (!failure)
        failure = consume();
    if (generation != m_generation)
        return;
    // A reply with no network error but a status other than 200, for example 204, still fails,
    // because consume() took nothing from it.
    if (!failure && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
        failure = UpdateStatus::OtherError;
    // Taken before the reply is released: the URL after redirects, against which the information
    // file is parsed.
    const QUrl finalUrl = reply->url();
    releaseReply();
    if (failure) {
        fail(*failure);
        return;
    }
    if (m_job == Job::Checking)
        finishCheck(finalUrl);
    else
        finishFile();
}

void UpdateClient::onAuthenticationRequired(QNetworkReply *reply, QAuthenticator *authenticator)
{
    if (!reply || reply != m_reply)
        return;
    // Credentials go only to the https host and port of the configured information server, so a
    // redirect or file URL on another host never receives them.
    const QUrl url = reply->url();
    const QUrl &server = m_config.infoUrl;
    // A second challenge means the credentials were refused: leaving it unanswered ends the
    // request instead of asking again and again.
    if (m_serverAnswers > 0 || m_config.userName.isEmpty() || url.scheme() != QLatin1String("https")
        || url.host().compare(server.host(), Qt::CaseInsensitive) != 0 || effectivePort(url) != effectivePort(server))
        return;
    ++m_serverAnswers;
    authenticator->setUser(m_config.userName);
    authenticator->setPassword(m_config.password);
}

void UpdateClient::onProxyAuthenticationRequired(const QNetworkProxy &, QAuthenticator *authenticator)
{
    // The proxy credentials are given once per request; with no user name the challenge stays
    // unanswered and the request fails.
    if (!m_reply || m_proxyAnswers > 0 || m_config.proxy.userName.isEmpty())
        return;
    ++m_proxyAnswers;
    authenticator->setUser(m_config.proxy.userName);
    authenticator->setPassword(m_config.proxy.password);
}

void UpdateClient::finishCheck(const QUrl &infoUrl)
{
    QString reason;
    const std::optional<UpdateInfo> info = UpdateInfo::parse(m_infoData, infoUrl, &reason);
    m_infoData.clear();
    if (!info) {
        qCWarning(lcUpdate) << "information file refused:" << reason;
        fail(UpdateStatus::IncorrectSource);
        return;
    }
    // Only a strictly greater version counts as Available. An equal or older one is still
    // reported, with its info, as CheckOutcome::None.
    const bool newer = *UpdateVersion::parse(info->version) > *UpdateVersion::parse(m_config.currentVersion);
    // Idle before the signal, so a receiver of checkFinished may start a download straight away.
    m_job = Job::Idle;
    qCInfo(lcUpdate) << "server offers version" << info->version << (newer ? "(newer)" : "(not newer)");
    emit checkFinished(newer ? CheckOutcome::Available : CheckOutcome::None, *info);
}

void UpdateClient::startFile()
{
    const UpdateFile &file = m_download.files.at(m_fileIndex);
    // download() already checked every name with pathInside, so the optional always holds a path
    // here.
    m_file = std::make_unique<QSaveFile>(*pathInside(m_folder, file.name));
    // Data never goes to the target in place: it goes to a temporary that commit() renames. If no
    // temporary can be made, open fails.
    m_file->setDirectWriteFallback(false);
    // Data arrives in large pieces already; a second buffer would only copy it once more.
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        qCWarning(lcUpdate) << "cannot write" << file.name;
        fail(UpdateStatus::FileReplaceError);
        return;
    }
    m_hash.reset();
    m_received = 0;
    const quint64 generation = m_generation;
    emit fileProgress(file.name, file.size, 0);
    // A receiver of fileProgress may have cancelled; the request starts only if nothing else ran
    // in between.
    if (generation == m_generation)
        startRequest(file.url);
}

void UpdateClient::finishFile()
{
    const UpdateFile &file = m_download.files.at(m_fileIndex);
    // Both checks are needed: consume() stops an oversized body, but only this size comparison
    // catches one that came up short.
    if (m_received != file.size || m_hash.result() != file.sha256) {
        qCWarning(lcUpdate) << file.name << "differs from the information file (size or SHA-256)";
        fail(UpdateStatus::SignatureError);
        return;
    }
    const QString path = m_file->fileName();
    if (!m_file->commit()) {
        qCWarning(lcUpdate) << "cannot rename" << file.name << "into place";
        fail(UpdateStatus::FileReplaceError);
        return;
    }
    m_file.reset();
    m_placed.append(path);
    qCInfo(lcUpdate) << file.name << "downloaded and verified";
    // Files are fetched one after another. Only after the last one does the job become idle and
    // downloadFinished carry every committed path.
    if (++m_fileIndex < m_download.files.size()) {
        startFile();
        return;
    }
    m_job = Job::Idle;
    emit downloadFinished(m_folder, m_placed);
}

void UpdateClient::failLater(UpdateStatus status)
{
    const quint64 generation = m_generation;
    QMetaObject::invokeMethod(
        this,
        [this, generation, status] {
            // Dropped if cancel, fail or a new job came in between, or if the job has already
            // ended.
            if (generation == m_generation && m_job != Job::Idle)
                fail(status);
        },
        Qt::QueuedConnection);
}

void UpdateClient::fail(UpdateStatus status)
{
    const Job job = m_job;
    m_job = Job::Idle;
    // Raised so that queued work, and code checking the generation after emitting a signal, stop.
    ++m_generation;
    m_inactivity.stop();
    releaseReply();
    m_infoData.clear();
    if (job == Job::Downloading)
        discardDownload();
    qCInfo(lcUpdate) << "stopped:" << updateStatusText(status);
    // Emitted last, with all state already reset, so a receiver may start a new check at once.
    emit failed(status);
}

void UpdateClient::releaseReply()
{
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    if (!reply)
        return;
    // Disconnected before the abort, so the finished signal that the abort sends reaches no slot
    // of this object.
    reply->disconnect(this);
    if (reply->isRunning())
        reply->abort();
    // Deleted later, because this can run inside one of the reply's own signals.
    reply->deleteLater();
}

void UpdateClient::discardDownload()
{
    if (m_file) {
        m_file->cancelWriting();
        m_file.reset(); // removes its temporary
    }
    // Half a set of files is of no use and was never installed: nothing of it stays.
    for (const QString &path : std::as_const(m_placed))
        QFile::remove(path);
    m_placed.clear();
    // rmdir removes the version folder only once it is empty, and the parent folder stays.
    QDir().rmdir(m_folder);
}

} // namespace q740
