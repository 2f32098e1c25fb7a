#pragma once

#include "platform/update/UpdateInfo.h"
#include "platform/update/UpdateSettings.h"
#include "platform/update/UpdateStatus.h"

#include <QCryptographicHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <optional>

class QAuthenticator;
class QNetworkAccessManager;
class QNetworkProxy;
class QNetworkReply;
class QSaveFile;

namespace q740 {

// Everything the update client needs to reach the server.
struct UpdateClientConfig
{
    QUrl infoUrl;                  // the information file; https only
    QString userName;              // the server's Basic credentials; empty: none offered
    QString password;
    UpdateProxySettings proxy;     // an HTTP proxy reached with CONNECT when proxy.use is set
    QString currentVersion;        // the running program's version, e.g. "1.8.0.2"
    int inactivityTimeoutMs = 20000; // a request that receives nothing for this long fails
    QString downloadRoot;          // empty: "updates" in the user's data folder
    // Test seam: certificates trusted in place of the system's store. Empty in the program.
    QList<QSslCertificate> trustedCertificates;

    // The server and proxy settings and the given program version.
    static UpdateClientConfig fromSettings(const UpdateSettings &settings, const QString &currentVersion);
};

// Asks the update server whether a newer program version is offered, and downloads its files into
// "<download root>/<version>/", each verified against its size and SHA-256 before it is renamed into
// place. Everything runs on the caller's event loop through signals; nothing blocks. One check or
// download runs at a time: starting one cancels what runs. HTTPS only, the system's certificates,
// TLS errors never ignored, redirects only to https, credentials answered once per request.
class UpdateClient : public QObject
{
    Q_OBJECT

public:
    enum class CheckOutcome { Available, None };
    Q_ENUM(CheckOutcome)

    explicit UpdateClient(QObject *parent = nullptr);
    ~UpdateClient() override;

    void setConfig(const UpdateClientConfig &config);
    const UpdateClientConfig &config() const { return m_config; }

    // Ends with checkFinished or failed. Virtual, like download and cancel, for scripted clients.
    virtual void check();
    // Downloads every file of info (a caller leaves out the files the user did not choose).
    // Ends with downloadFinished or failed; fileProgress while it runs.
    virtual void download(const UpdateInfo &info);
    // Stops what runs, removes what it had written and reports nothing.
    virtual void cancel();
    virtual bool isBusy() const { return m_job != Job::Idle; }

    // Where the files of a version are saved.
    QString downloadFolder(const QString &version) const;
    QString userAgent() const;

    // Q740_TEST_LOOPBACK_ONLY=1: only loopback servers and proxies may be reached.
    static bool loopbackOnly();

    // Loads the TLS library and its default configuration on a worker thread, so that the first
    // request, which would otherwise load them on the caller's thread, does not hold up the
    // window that starts it. Needs the application object; returns at once.
    static void prepareTlsInBackground();

signals:
    // Available: info.version is newer than the running program's and offers files.
    void checkFinished(q740::UpdateClient::CheckOutcome outcome, const q740::UpdateInfo &info);
    // size is the file's size from the information file, position the bytes received so far.
    void fileProgress(const QString &name, qint64 size, qint64 position);
    // files: the full paths of the verified files, in the order of the information file.
    void downloadFinished(const QString &folder, const QStringList &files);
    void failed(q740::UpdateStatus status);
    // A request is handed to the network (for tests and diagnostics).
    void requestStarted(const QUrl &url);

private:
    enum class Job { Idle, Checking, Downloading };

    void applyProxy();
    std::optional<UpdateStatus> refusal(const QUrl &url) const;
    void startRequest(const QUrl &url);
    std::optional<UpdateStatus> consume();
    void onReadyRead();
    void onFinished();
    void onRedirected(const QUrl &url);
    void onTimedOut();
    void onAuthenticationRequired(QNetworkReply *reply, QAuthenticator *authenticator);
    void onProxyAuthenticationRequired(const QNetworkProxy &proxy, QAuthenticator *authenticator);
    void abortWith(UpdateStatus status);
    void finishCheck(const QUrl &infoUrl);
    void startFile();
    void finishFile();
    void failLater(UpdateStatus status);
    void fail(UpdateStatus status);
    void releaseReply();
    void discardDownload();

    UpdateClientConfig m_config;
    QNetworkAccessManager *m_network;
    QPointer<QNetworkReply> m_reply;
    QTimer m_inactivity;
    Job m_job = Job::Idle;
    // Bumped by every start and cancel, so that a report queued for an earlier job is dropped.
    quint64 m_generation = 0;
    int m_serverAnswers = 0;
    int m_proxyAnswers = 0;
    std::optional<UpdateStatus> m_abortStatus;

    QByteArray m_infoData;

    UpdateInfo m_download;
    QString m_folder;
    qsizetype m_fileIndex = 0;
    std::unique_ptr<QSaveFile> m_file;
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
    qint64 m_received = 0;
    QStringList m_placed;
};

} // namespace q740

Q_DECLARE_METATYPE(q740::UpdateClient::CheckOutcome)
