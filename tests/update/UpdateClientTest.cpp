/*
 * Tests the update client against a local HTTPS test server that serves an information file and
 * the files it lists. It covers version comparison, basic authentication, certificate trust,
 * inactivity time-outs and proxy tunnels. It also covers checking downloads by size and SHA-256,
 * removing every file after a failure or cancel, and refusing unsafe names, plain HTTP, redirects
 * to HTTP and non-loopback hosts. The fixture points the config at the server and trusts only the
 * test certificate. serve publishes the files, and check and download run the client's event loop
 * until one of its end signals arrives, recording what each signal carried. Tests then compare
 * these records with the server's request log and with what stays on disk.
 */
#include "platform/AppFolders.h"
#include "platform/MemorySettingsStore.h"
#include "platform/update/UpdateClient.h"
#include "support/ConnectTestProxy.h"
#include "support/HttpsTestServer.h"
#include "support/ServedUpdate.h"
#include "support/TestCertificate.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace q740 {
namespace {

using test::ConnectTestProxy;
using test::HttpsTestServer;
using test::infoJson;
using test::ServedFile;

// Bounds every wait so that a test that goes wrong ends by itself.
constexpr int kWaitLimitMs = 15000;
// Path of the information file on the server; the listed files lie beside it under files/.
const QByteArray kInfoPath = "/update/KVRQ/Q740LINKP/Q740LINKP.INF";

QByteArray filePath(const QString &name)
{
    // Server path of a listed file: the fixed files folder followed by the name in Latin-1.
    return "/update/KVRQ/Q740LINKP/files/" + name.toLatin1();
}

// Every file below a folder, as paths relative to it.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    // Hidden and system files are included and subfolders are walked, so any leftover of a
    // download is caught.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    // Sorted because the iterator's order is not fixed, which keeps comparisons with literal lists
    // stable.
    files.sort();
    return files;
}

class UpdateClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.listen()) << m_server.errorText().toStdString();
        m_config.infoUrl = m_server.url(kInfoPath);
        m_config.currentVersion = QStringLiteral("1.8.0.2");
        m_config.inactivityTimeoutMs = 5000;
        m_config.downloadRoot = m_dir.filePath(QStringLiteral("updates"));
        // The test certificate is trusted explicitly so that TLS to the local server succeeds.
        m_config.trustedCertificates = {test::TestCertificate::instance().certificate};
    }

    // Publishes an information file for the version that lists the files, and serves each body at
    // its path; calling it again replaces the information file.
    void serve(const QString &version, const QList<ServedFile> &files)
    {
        m_server.setFile(kInfoPath, infoJson(version, files));
        for (const ServedFile &file : files)
            m_server.setFile(filePath(file.name), file.body);
    }

    // Runs the event loop until the client reports an end (or the limit passes).
    void runUntilEnd(UpdateClient &client)
    {
        // Any of the three end signals quits the loop, and so does the 15 s limit; a test that
        // stops at the limit finds no outcome instead of hanging.
        QEventLoop loop;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(&client, &UpdateClient::checkFinished, &loop, &QEventLoop::quit);
        QObject::connect(&client, &UpdateClient::downloadFinished, &loop, &QEventLoop::quit);
        QObject::connect(&client, &UpdateClient::failed, &loop, &QEventLoop::quit);
        limit.start(kWaitLimitMs);
        loop.exec();
    }

    // What a check reported: outcome and info come from checkFinished, the failure from failed.
    // reports counts both, so a test can require exactly one end report.
    struct Check
    {
        std::optional<UpdateClient::CheckOutcome> outcome;
        UpdateInfo info;
        std::optional<UpdateStatus> failure;
        int reports = 0;
    };

    // The connections hang on a local context object and end when check returns. The lambdas
    // capture result by reference, so they must not outlive this call, and a later call on the
    // same client is not recorded here.
    Check check(UpdateClient &client)
    {
        Check result;
        QObject context;
        QObject::connect(&client, &UpdateClient::checkFinished, &context,
                         [&result](UpdateClient::CheckOutcome outcome, const UpdateInfo &info) {
                             result.outcome = outcome;
                             result.info = info;
                             ++result.reports;
                         });
        QObject::connect(&client, &UpdateClient::failed, &context, [&result](UpdateStatus status) {
            result.failure = status;
            ++result.reports;
        });
        client.check();
        runUntilEnd(client);
        return result;
    }

    // Checks on a fresh client that uses the fixture's current config.
    Check check()
    {
        UpdateClient client;
        client.setConfig(m_config);
        return check(client);
    }

    // What a download reported; progress holds each fileProgress as name, size and position, in
    // arrival order.
    struct Download
    {
        QString folder;
        QStringList files;
        std::optional<UpdateStatus> failure;
        QList<std::tuple<QString, qint64, qint64>> progress;
        int reports = 0;
    };

    // Records downloadFinished, fileProgress and failed through a local context object, the same
    // way check does, then runs until an end.
    Download download(UpdateClient &client, const UpdateInfo &info)
    {
        Download result;
        QObject context;
        QObject::connect(&client, &UpdateClient::downloadFinished, &context,
                         [&result](const QString &folder, const QStringList &files) {
                             result.folder = folder;
                             result.files = files;
                             ++result.reports;
                         });
        QObject::connect(&client, &UpdateClient::fileProgress, &context,
                         [&result](const QString &name, qint64 size, qint64 position) {
                             result.progress.append({name, size, position});
                         });
        QObject::connect(&client, &UpdateClient::failed, &context, [&result](UpdateStatus status) {
            result.failure = status;
            ++result.reports;
        });
        client.download(info);
        runUntilEnd(client);
        return result;
    }

    // Checks, then downloads everything offered.
    Download checkAndDownload()
    {
        UpdateClient client;
        client.setConfig(m_config);
        // The same client carries out both steps, so the download uses the info exactly as the
        // check produced it.
        const Check checked = check(client);
        EXPECT_EQ(checked.outcome, UpdateClient::CheckOutcome::Available);
        return download(client, checked.info);
    }

    QTemporaryDir m_dir;
    HttpsTestServer m_server;
    UpdateClientConfig m_config;
};

TEST_F(UpdateClientTest, NewerVersionIsAvailableWithItsFiles)
{
    serve(QStringLiteral("1.8.0.10"), {{QStringLiteral("q740"), "binary"}, {QStringLiteral("Q740LINKP.hlp"), "help"}});
    const Check result = check();
    ASSERT_FALSE(result.failure) << updateStatusText(*result.failure).toStdString();
    EXPECT_EQ(result.outcome, UpdateClient::CheckOutcome::Available);
    EXPECT_EQ(result.reports, 1);
    EXPECT_EQ(result.info.version, QStringLiteral("1.8.0.10"));
    EXPECT_EQ(result.info.whatsNew, QStringLiteral("Reads are faster."));
    ASSERT_EQ(result.info.files.size(), 2);
    EXPECT_EQ(result.info.files.at(0).name, QStringLiteral("q740"));
    // The file's address is expected on the same server under the files folder.
    EXPECT_EQ(result.info.files.at(1).url, m_server.url(filePath(QStringLiteral("Q740LINKP.hlp"))));
    ASSERT_EQ(m_server.requests().size(), 1);
    EXPECT_EQ(m_server.requests().at(0).userAgent, QByteArray("ZEMO-Q740-Link/1.8.0.2"));
    EXPECT_TRUE(m_server.requests().at(0).authorization.isEmpty());
}

TEST_F(UpdateClientTest, SameOrOlderVersionIsNotAvailable)
{
    for (const char *version : {"1.8.0.2", "1.8.0.1", "1.8", "1.7.99.99"}) {
        SCOPED_TRACE(version);
        serve(QString::fromLatin1(version), {{QStringLiteral("q740"), "binary"}});
        const Check result = check();
        EXPECT_FALSE(result.failure);
        EXPECT_EQ(result.outcome, UpdateClient::CheckOutcome::None);
    }
}

// The first request goes without credentials. Only after the server asks does the client send
// Basic with user:password in base64, so two requests are recorded.
TEST_F(UpdateClientTest, RightCredentialsAreGivenWhenTheServerAsks)
{
    m_server.requireBasicAuth("REGISTERED_Q740LINK", "q7right");
    m_config.userName = QStringLiteral("REGISTERED_Q740LINK");
    m_config.password = QStringLiteral("q7right");
    serve(QStringLiteral("1.8.0.3"), {{QStringLiteral("q740"), "binary"}});
    const Check result = check();
    EXPECT_FALSE(result.failure);
    EXPECT_EQ(result.outcome, UpdateClient::CheckOutcome::Available);
    ASSERT_EQ(m_server.requests().size(), 2);
    EXPECT_TRUE(m_server.requests().at(0).authorization.isEmpty());
    EXPECT_EQ(m_server.requests().at(1).authorization, "Basic " + QByteArray("REGISTERED_Q740LINK:q7right").toBase64());
}

// With a wrong password the client answers the challenge exactly once and then reports AccessError
// once, without trying again.
TEST_F(UpdateClientTest, WrongPasswordIsAnAccessErrorAfterOneAnswer)
{
    m_server.requireBasicAuth("REGISTERED_Q740LINK", "q7right");
    m_config.userName = QStringLiteral("REGISTERED_Q740LINK");
    m_config.password = QStringLiteral("q7wrong");
    serve(QStringLiteral("1.8.0.3"), {{QStringLiteral("q740"), "binary"}});
    const Check result = check();
    EXPECT_EQ(result.failure, UpdateStatus::AccessError);
    EXPECT_EQ(result.reports, 1);
    const qsizetype answered = std::count_if(m_server.requests().begin(), m_server.requests().end(),
                                             [](const auto &request) { return !request.authorization.isEmpty(); });
    EXPECT_EQ(answered, 1);
}

// Nothing served at the info path gives UpdateNotFound.
TEST_F(UpdateClientTest, NoInformationFileIsUpdateNotFound)
{
    EXPECT_EQ(check().failure, UpdateStatus::UpdateNotFound);
}

TEST_F(UpdateClientTest, MalformedInformationFileIsIncorrectSourceWithoutDownload)
{
    // Text that is not JSON, a name with a parent step, a file address over plain HTTP, and data
    // longer than UpdateInfo::kMaxInfoBytes each fail the check as IncorrectSource.
    const QByteArray bad[] = {
        "not json",
        infoJson(QStringLiteral("1.8.0.3"), {{QStringLiteral("../q740"), "binary"}}),
        infoJson(QStringLiteral("1.8.0.3"), {{QStringLiteral("q740"), "binary", QStringLiteral("http://127.0.0.1/q740")}}),
        QByteArray(UpdateInfo::kMaxInfoBytes + 10, ' '),
    };
    for (const QByteArray &data : bad) {
        SCOPED_TRACE(data.left(80).toStdString());
        m_server.setFile(kInfoPath, data);
        const int before = int(m_server.requests().size());
        EXPECT_EQ(check().failure, UpdateStatus::IncorrectSource);
        // The request count rises by exactly one, so no listed file is fetched.
        EXPECT_EQ(m_server.requests().size(), before + 1) << "only the information file is requested";
    }
}

// Without the test certificate the TLS handshake fails. The result is AccessError with no outcome,
// and the server logs no request because none got past the handshake.
TEST_F(UpdateClientTest, UntrustedCertificateIsNeverAccepted)
{
    serve(QStringLiteral("1.8.0.3"), {{QStringLiteral("q740"), "binary"}});
    m_config.trustedCertificates.clear(); // the system's store does not know the test certificate
    const Check result = check();
    EXPECT_EQ(result.failure, UpdateStatus::AccessError);
    EXPECT_FALSE(result.outcome);
    EXPECT_TRUE(m_server.requests().isEmpty());
}

// The server never answers the info request. With a 300 ms inactivity limit the check ends in
// AccessError, requestStarted fires once, and the client is idle afterwards.
TEST_F(UpdateClientTest, StallingServerTimesOut)
{
    HttpsTestServer::Response stall;
    stall.stall = HttpsTestServer::Stall::Silent;
    m_server.setResponse(kInfoPath, stall);
    m_config.inactivityTimeoutMs = 300;
    UpdateClient client;
    client.setConfig(m_config);
    QSignalSpy started(&client, &UpdateClient::requestStarted);
    EXPECT_EQ(check(client).failure, UpdateStatus::AccessError);
    // The request went out and was left unanswered: the time-out ended it.
    EXPECT_EQ(started.size(), 1);
    EXPECT_FALSE(client.isBusy());
}

TEST_F(UpdateClientTest, DownloadStallingMidFileTimesOutAndLeavesNothing)
{
    // The check runs with the 5000 ms limit. Only the download uses 300 ms, since setConfig is
    // called again before it. The server sends part of the body and then stalls, so progress is
    // seen, yet the root holds no file afterwards.
    serve(QStringLiteral("1.8.0.3"), {{QStringLiteral("q740"), QByteArray(4096, 'x')}});
    HttpsTestServer::Response stall;
    stall.body = QByteArray(4096, 'x');
    stall.stall = HttpsTestServer::Stall::MidBody;
    m_server.setResponse(filePath(QStringLiteral("q740")), stall);
    UpdateClient client;
    client.setConfig(m_config);
    const Check checked = check(client);
    ASSERT_EQ(checked.outcome, UpdateClient::CheckOutcome::Available);
    m_config.inactivityTimeoutMs = 300;
    client.setConfig(m_config);
    const Download result = download(client, checked.info);
    EXPECT_EQ(result.failure, UpdateStatus::AccessError);
    EXPECT_FALSE(result.progress.isEmpty());
    EXPECT_EQ(filesBelow(m_config.downloadRoot), QStringList());
}

TEST_F(UpdateClientTest, ProxyWithRightCredentialsTunnelsToTheServer)
{
    // The info address names update.test, which is reached only through the proxy. The client
    // opens a tunnel to update.test:443 after one credential attempt, and the server sees that
    // host name. The download then goes through the same proxy.
    ConnectTestProxy proxy(m_server.port());
    ASSERT_TRUE(proxy.listen());
    proxy.requireBasicAuth("tech", "proxy-right");
    m_config.infoUrl = QUrl(QStringLiteral("https://update.test") + QString::fromLatin1(kInfoPath));
    m_config.proxy = {true, QStringLiteral("127.0.0.1"), proxy.port(), QStringLiteral("tech"), QStringLiteral("proxy-right")};
    serve(QStringLiteral("1.8.0.3"), {{QStringLiteral("q740"), "binary"}});

    UpdateClient client;
    client.setConfig(m_config);
    const Check checked = check(client);
    ASSERT_FALSE(checked.failure) << updateStatusText(*checked.failure).toStdString();
    EXPECT_EQ(checked.outcome, UpdateClient::CheckOutcome::Available);
    EXPECT_EQ(checked.info.files.at(0).url.host(), QStringLiteral("update.test"));
    EXPECT_EQ(proxy.credentialAttempts(), 1);
    EXPECT_TRUE(proxy.connectTargets().contains("update.test:443"));
    EXPECT_EQ(m_server.requests().at(0).host, QByteArray("update.test"));

    const Download downloaded = download(client, checked.info);
    EXPECT_FALSE(downloaded.failure);
    EXPECT_EQ(downloaded.files.size(), 1);
}

TEST_F(UpdateClientTest, ProxyWithWrongCredentialsIsAnAccessError)
{
    // With a wrong proxy password there is one credential attempt, no tunnel, no request at the
    // server and one AccessError report.
    ConnectTestProxy proxy(m_server.port());
    ASSERT_TRUE(proxy.listen());
    proxy.requireBasicAuth("tech", "proxy-right");
    m_config.infoUrl = QUrl(QStringLiteral("https://update.test") + QString::fromLatin1(kInfoPath));
    m_config.proxy = {true, QStringLiteral("127.0.0.1"), proxy.port(), QStringLiteral("tech"), QStringLiteral("proxy-wrong")};
    serve(QStringLiteral("1.8.0.3"), {{QStringLiteral("q740"), "binary"}});
    const Check result = check();
    EXPECT_EQ(result.failure, UpdateStatus::AccessError);
    EXPECT_EQ(result.reports, 1);
    EXPECT_EQ(proxy.credentialAttempts(), 1);
    EXPECT_EQ(proxy.tunnelsOpened(), 0);
    EXPECT_TRUE(m_server.requests().isEmpty());
}

TEST_F(UpdateClientTest, ServerCredentialsGoOnlyToTheConfiguredHost)
{
    // Both names reach the same server through the proxy; only the information file's host may
    // see the credentials.
    ConnectTestProxy proxy(m_server.port());
    ASSERT_TRUE(proxy.listen());
    m_server.requireBasicAuth("REGISTERED_Q740LINK", "q7right");
    m_config.userName = QStringLiteral("REGISTERED_Q740LINK");
    m_config.password = QStringLiteral("q7right");
    m_config.infoUrl = QUrl(QStringLiteral("https://update.test") + QString::fromLatin1(kInfoPath));
    m_config.proxy = {true, QStringLiteral("127.0.0.1"), proxy.port(), {}, {}};
    // The second file names another host on the same server. It must get no credentials, so its
    // challenge goes unanswered, the download fails as AccessError and nothing stays in the root.
    serve(QStringLiteral("1.8.0.3"),
          {{QStringLiteral("q740"), "binary"},
           {QStringLiteral("other"), "elsewhere", QStringLiteral("https://files.test/update/KVRQ/Q740LINKP/files/other")}});

    const Download result = checkAndDownload();
    EXPECT_EQ(result.failure, UpdateStatus::AccessError);
    EXPECT_EQ(filesBelow(m_config.downloadRoot), QStringList());
    // Requests to files.test must carry no authorization; every other request must have gone to
    // update.test.
    bool askedElsewhere = false;
    for (const HttpsTestServer::Request &request : m_server.requests()) {
        if (request.host == "files.test") {
            askedElsewhere = true;
            EXPECT_TRUE(request.authorization.isEmpty());
        } else {
            EXPECT_EQ(request.host, QByteArray("update.test"));
        }
    }
    EXPECT_TRUE(askedElsewhere);
    // The file on the configured host was fetched with the credentials.
    EXPECT_TRUE(std::any_of(m_server.requests().begin(), m_server.requests().end(), [](const auto &request) {
        return request.path == filePath(QStringLiteral("q740")) && !request.authorization.isEmpty();
    }));
}

TEST_F(UpdateClientTest, TwoFilesAreDownloadedAndVerified)
{
    // A 100000-byte file and a short one are downloaded, in the order listed, into a folder named
    // after the version under the root, with matching contents.
    const QByteArray program(100000, 'p');
    const QByteArray help = "help pages";
    serve(QStringLiteral("1.8.0.3"), {{QStringLiteral("q740"), program}, {QStringLiteral("Q740LINKP.hlp"), help}});
    const Download result = checkAndDownload();
    ASSERT_FALSE(result.failure) << updateStatusText(*result.failure).toStdString();
    EXPECT_EQ(result.reports, 1);
    EXPECT_EQ(result.folder, QDir(m_config.downloadRoot).filePath(QStringLiteral("1.8.0.3")));
    ASSERT_EQ(result.files.size(), 2);
    EXPECT_EQ(result.files.at(0), QDir(result.folder).filePath(QStringLiteral("q740")));
    QFile first(result.files.at(0));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), program);
    QFile second(result.files.at(1));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_EQ(second.readAll(), help);
    EXPECT_EQ(filesBelow(m_config.downloadRoot),
              (QStringList{QStringLiteral("1.8.0.3/Q740LINKP.hlp"), QStringLiteral("1.8.0.3/q740")}));
    // The version folder must be owner-only read, write and execute, and the root must grant
    // nothing to group or others.
    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFile::permissions(result.folder) & (owner | others), owner);
    EXPECT_EQ(QFile::permissions(m_config.downloadRoot) & others, QFileDevice::Permissions());

    // Progress names each file with its size, starts at 0 and ends at the size.
    ASSERT_FALSE(result.progress.isEmpty());
    // Progress starts with the first file at position 0 and ends with the second at its full size.
    // The first file also reaches its full size, and it is fetched only once.
    EXPECT_EQ(result.progress.first(), std::make_tuple(QStringLiteral("q740"), qint64(program.size()), qint64(0)));
    EXPECT_EQ(result.progress.last(),
              std::make_tuple(QStringLiteral("Q740LINKP.hlp"), qint64(help.size()), qint64(help.size())));
    EXPECT_TRUE(result.progress.contains(std::make_tuple(QStringLiteral("q740"), qint64(program.size()),
                                                         qint64(program.size()))));
    EXPECT_EQ(m_server.requestCount(filePath(QStringLiteral("q740"))), 1);
}

// One row of the parameterised mismatch test: what the server sends, what the information file
// claims, and the failure expected.
struct MismatchCase
{
    const char *name;
    QByteArray served;    // what the server sends
    qint64 size;          // what the information file says
    QByteArray sha256;    // empty: the hash of the served bytes
    UpdateStatus expected;
};

// Lets gtest name a case by its name instead of dumping its bytes.
void PrintTo(const MismatchCase &c, std::ostream *out)
{
    *out << c.name;
}

class UpdateClientMismatch : public UpdateClientTest, public ::testing::WithParamInterface<MismatchCase>
{
};

TEST_P(UpdateClientMismatch, FailsAndLeavesNothing)
{
    // An old program file in a folder set through AppFolders must survive unchanged. The first
    // listed file is good, so the test also shows that a later failure removes files that were
    // already downloaded.
    const MismatchCase &c = GetParam();
    const QString programFolder = m_dir.filePath(QStringLiteral("program"));
    ASSERT_TRUE(QDir().mkpath(programFolder));
    QFile old(QDir(programFolder).filePath(QStringLiteral("q740")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old program");
    old.close();
    AppFolders::setProgramFolder(programFolder);

    // The first file is good, the second one is not: nothing of the set stays.
    serve(QStringLiteral("1.8.0.3"),
          {{QStringLiteral("good.dat"), "good"}, {QStringLiteral("q740"), c.served, QString(), c.size, c.sha256}});
    // For the not-found case the server answers 404 for the file, while the information file still
    // lists it.
    if (c.expected == UpdateStatus::UpdateNotFound)
        m_server.setResponse(filePath(QStringLiteral("q740")), {404, "gone", HttpsTestServer::Stall::None, {}});
    const Download result = checkAndDownload();
    EXPECT_EQ(result.failure, c.expected);
    EXPECT_EQ(result.reports, 1);
    EXPECT_TRUE(result.files.isEmpty());
    EXPECT_EQ(filesBelow(m_config.downloadRoot), QStringList());
    EXPECT_EQ(filesBelow(programFolder), QStringList{QStringLiteral("q740")});
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old program"));
    // Resets the program folder so that later tests do not see this one's.
    AppFolders::setProgramFolder(QString());
}

// Hash of other bytes; 50000 bytes served where 100 are claimed; 7 bytes served where 8 are
// claimed, with the correct hash of those 7; and a 404. The first three give SignatureError, the
// last gives UpdateNotFound.
INSTANTIATE_TEST_SUITE_P(
    Table, UpdateClientMismatch,
    ::testing::Values(
        MismatchCase{"WrongHash", "program", 7, QCryptographicHash::hash("other!!", QCryptographicHash::Sha256),
                     UpdateStatus::SignatureError},
        MismatchCase{"LongerThanSaid", QByteArray(50000, 'p'), 100, {}, UpdateStatus::SignatureError},
        MismatchCase{"ShorterThanSaid", "program", 8, QCryptographicHash::hash("program", QCryptographicHash::Sha256),
                     UpdateStatus::SignatureError},
        MismatchCase{"NotOnTheServer", "program", 7, {}, UpdateStatus::UpdateNotFound}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(UpdateClientTest, DownloadFolderThatCannotBeMadeIsAFileReplaceError)
{
    serve(QStringLiteral("1.8.0.3"), {{QStringLiteral("q740"), "binary"}});
    UpdateClient client;
    client.setConfig(m_config);
    const Check checked = check(client);
    ASSERT_EQ(checked.outcome, UpdateClient::CheckOutcome::Available);

    // A plain file where the download folder should be.
    QFile blocker(m_config.downloadRoot);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    client.setConfig(m_config);
    QSignalSpy started(&client, &UpdateClient::requestStarted);
    const Download result = download(client, checked.info);
    EXPECT_EQ(result.failure, UpdateStatus::FileReplaceError);
    EXPECT_EQ(started.size(), 0);
    EXPECT_EQ(m_server.requestCount(filePath(QStringLiteral("q740"))), 0);
}

TEST_F(UpdateClientTest, NameLeavingTheFolderIsRefusedBeforeAnyRequest)
{
    // Each name that holds a path, or is a dot name, is refused as IncorrectSource before any
    // request and without progress, even though the first file is fine. Nothing is written
    // anywhere in the temporary folder.
    for (const char *name : {"../escape", "a/b", "/tmp/x", "..", "."}) {
        SCOPED_TRACE(name);
        UpdateInfo info;
        info.version = QStringLiteral("1.8.0.3");
        info.files.append({QStringLiteral("ok"), m_server.url(filePath(QStringLiteral("ok"))), 2,
                           QCryptographicHash::hash("ok", QCryptographicHash::Sha256)});
        info.files.append({QString::fromLatin1(name), m_server.url("/update/escape"), 2,
                           QCryptographicHash::hash("ok", QCryptographicHash::Sha256)});
        UpdateClient client;
        client.setConfig(m_config);
        QSignalSpy started(&client, &UpdateClient::requestStarted);
        const Download result = download(client, info);
        EXPECT_EQ(result.failure, UpdateStatus::IncorrectSource);
        EXPECT_EQ(started.size(), 0);
        EXPECT_TRUE(result.progress.isEmpty());
    }
    EXPECT_TRUE(m_server.requests().isEmpty());
    EXPECT_EQ(filesBelow(m_dir.path()), QStringList());
}

TEST_F(UpdateClientTest, CancelDuringADownloadReportsNothingAndLeavesNoPartialFile)
{
    // The second file's body stalls midway. cancel is called from that file's first progress with
    // data; afterwards the client is idle, no end signal ever comes, and the root is empty.
    const QByteArray body(200000, 'p');
    serve(QStringLiteral("1.8.0.3"), {{QStringLiteral("first"), "first file"}, {QStringLiteral("q740"), body}});
    HttpsTestServer::Response stall;
    stall.body = body;
    stall.stall = HttpsTestServer::Stall::MidBody;
    m_server.setResponse(filePath(QStringLiteral("q740")), stall);

    UpdateClient client;
    client.setConfig(m_config);
    const Check checked = check(client);
    ASSERT_EQ(checked.outcome, UpdateClient::CheckOutcome::Available);

    QSignalSpy finished(&client, &UpdateClient::downloadFinished);
    QSignalSpy failed(&client, &UpdateClient::failed);
    QSignalSpy closed(&m_server, &HttpsTestServer::connectionClosed);
    // Guards against a second cancel, since more progress for the same file may arrive before this
    // one takes effect.
    bool cancelled = false;
    QObject::connect(&client, &UpdateClient::fileProgress, &client,
                     [&](const QString &name, qint64, qint64 position) {
                         if (name == QStringLiteral("q740") && position > 0 && !cancelled) {
                             cancelled = true;
                             client.cancel();
                         }
                     });
    client.download(checked.info);
    QElapsedTimer clock;
    clock.start();
    // Events are handled in 50 ms slices until the cancel has happened or the limit has passed.
    while (!cancelled && clock.elapsed() < kWaitLimitMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    ASSERT_TRUE(cancelled);
    EXPECT_FALSE(client.isBusy());
    // The server sees the connection go; by then any report the client still had would have come.
    EXPECT_TRUE(closed.size() > 0 || closed.wait(kWaitLimitMs));
    // One more event pass, so any queued signal would land before the counts are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(finished.size(), 0);
    EXPECT_EQ(failed.size(), 0);
    EXPECT_EQ(filesBelow(m_config.downloadRoot), QStringList());
}

TEST_F(UpdateClientTest, RedirectsGoOnlyToHttps)
{
    // A redirect to HTTPS on the same server is followed, and file addresses resolve against the
    // new location.
    serve(QStringLiteral("1.8.0.3"), {{QStringLiteral("q740"), "binary"}});
    const QByteArray info = infoJson(QStringLiteral("1.8.0.3"), {{QStringLiteral("q740"), "binary"}});
    m_server.setFile("/moved/info", info);

    m_server.setResponse(kInfoPath, {302, {}, HttpsTestServer::Stall::None, {{"Location", m_server.url("/moved/info").toEncoded()}}});
    const Check secure = check();
    EXPECT_FALSE(secure.failure);
    EXPECT_EQ(secure.outcome, UpdateClient::CheckOutcome::Available);
    // A relative file address follows the information file to where it was moved.
    EXPECT_EQ(secure.info.files.at(0).url, m_server.url("/moved/files/q740"));

    // A redirect to plain HTTP is refused as IncorrectSource, and the target's request count stays
    // as before.
    const QByteArray plain = "http://127.0.0.1:" + QByteArray::number(m_server.port()) + "/moved/info";
    m_server.setResponse(kInfoPath, {302, {}, HttpsTestServer::Stall::None, {{"Location", plain}}});
    const int before = m_server.requestCount("/moved/info");
    EXPECT_EQ(check().failure, UpdateStatus::IncorrectSource);
    EXPECT_EQ(m_server.requestCount("/moved/info"), before);
}

TEST_F(UpdateClientTest, PlainHttpAddressIsAnIncorrectSource)
{
    // A plain HTTP info address is refused as IncorrectSource before any request starts.
    m_config.infoUrl = QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(m_server.port()));
    UpdateClient client;
    client.setConfig(m_config);
    QSignalSpy started(&client, &UpdateClient::requestStarted);
    EXPECT_EQ(check(client).failure, UpdateStatus::IncorrectSource);
    EXPECT_EQ(started.size(), 0);
}

TEST_F(UpdateClientTest, NonLoopbackHostsAreRefusedUnderTheTestFlag)
{
    // The test run has the loopback-only flag set, as asserted. A non-loopback literal server, a
    // named server and a non-loopback proxy each fail with AccessError before any request starts.
    ASSERT_TRUE(UpdateClient::loopbackOnly());
    struct Case
    {
        const char *name;
        QString url;
        UpdateProxySettings proxy;
    };
    const Case cases[] = {
        {"Server", QStringLiteral("https://192.0.2.1/info"), {}},
        {"NamedServer", QStringLiteral("https://update.test/info"), {}},
        {"Proxy", QStringLiteral("https://127.0.0.1/info"), {true, QStringLiteral("192.0.2.1"), 8080, {}, {}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_config.infoUrl = QUrl(c.url);
        m_config.proxy = c.proxy;
        UpdateClient client;
        client.setConfig(m_config);
        QSignalSpy started(&client, &UpdateClient::requestStarted);
        EXPECT_EQ(check(client).failure, UpdateStatus::AccessError);
        EXPECT_EQ(started.size(), 0);
    }
}

TEST_F(UpdateClientTest, InvalidHostIsRefusedWithoutALookup)
{
    // Refused for its name alone, even where any host may be reached.
    const QByteArray flag = qgetenv("Q740_TEST_LOOPBACK_ONLY");
    // The config comes from default settings, so the default server address is what gets refused.
    // The flag is put back right after the check, before the expectations, so a failed expectation
    // cannot leave it unset.
    qunsetenv("Q740_TEST_LOOPBACK_ONLY");
    MemorySettingsStore store;
    UpdateClientConfig config = UpdateClientConfig::fromSettings(UpdateSettings(store), QStringLiteral("1.8.0.2"));
    config.downloadRoot = m_config.downloadRoot;
    UpdateClient client;
    client.setConfig(config);
    QSignalSpy started(&client, &UpdateClient::requestStarted);
    const Check result = check(client);
    qputenv("Q740_TEST_LOOPBACK_ONLY", flag);
    EXPECT_EQ(result.failure, UpdateStatus::AccessError);
    EXPECT_EQ(started.size(), 0);
}

TEST_F(UpdateClientTest, ConfigFromSettingsCarriesServerProxyAndVersion)
{
    MemorySettingsStore store;
    UpdateSettings settings(store);
    // The config takes the default server address and password, the fixed user name, the proxy as
    // set, a 20000 ms inactivity limit and no extra certificates; the user agent carries the given
    // current version.
    settings.setProxy({true, QStringLiteral("127.0.0.1"), 3128, QStringLiteral("tech"), QStringLiteral("pw")});
    const UpdateClientConfig config = UpdateClientConfig::fromSettings(settings, QStringLiteral("1.8.0.2"));
    EXPECT_EQ(config.infoUrl, QUrl(UpdateSettings::defaultServer().url));
    EXPECT_EQ(config.userName, QStringLiteral("REGISTERED_Q740LINK"));
    EXPECT_EQ(config.password, UpdateSettings::defaultServer().password);
    EXPECT_TRUE(config.proxy.use);
    EXPECT_EQ(config.proxy.port, 3128);
    EXPECT_EQ(config.proxy.password, QStringLiteral("pw"));
    EXPECT_EQ(config.inactivityTimeoutMs, 20000);
    EXPECT_TRUE(config.trustedCertificates.isEmpty());
    UpdateClient client;
    client.setConfig(config);
    EXPECT_EQ(client.userAgent(), QStringLiteral("ZEMO-Q740-Link/1.8.0.2"));
}

} // namespace
} // namespace q740
