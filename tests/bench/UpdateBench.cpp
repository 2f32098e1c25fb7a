// Downloads and verifies a 20 MiB file from the loopback HTTPS server and prints the throughput.
// Target: above 50 MiB/s. The server runs in a thread of its own, as a real one runs elsewhere, so
// the figure is the client's: receiving, decrypting, hashing and writing.
#include "platform/update/UpdateClient.h"
#include "support/HttpsTestServer.h"
#include "support/TestCertificate.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <ctime>

using namespace q740;

namespace {

// CPU seconds of the whole process (client, its network thread and the server thread): on a busy
// machine the wall-clock figure also counts the time other programs ran.
double processCpuSeconds()
{
    // The zero-initialised struct is filled by clock_gettime with whole seconds and nanoseconds,
    // and both are summed into one double of seconds.
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("Q740_TEST_LOOPBACK_ONLY", "1");
    QCoreApplication app(argc, argv);

    // The body is 20971520 bytes. fillRange writes kSize / 4 = 5242880 random 32-bit words, which
    // fill it exactly because kSize is a multiple of 4.
    constexpr qint64 kSize = 20 * 1024 * 1024;
    constexpr int kRounds = 5;
    QByteArray body(kSize, Qt::Uninitialized);
    // A fixed seed makes the body, and so its SHA-256, the same on every run.
    QRandomGenerator generator(740);
    generator.fillRange(reinterpret_cast<quint32 *>(body.data()), kSize / 4);

    // With no test certificate there is nothing to serve or trust, so the bench stops before any
    // thread starts.
    if (!test::TestCertificate::instance().error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(test::TestCertificate::instance().error));
        return 1;
    }
    // The size and sha256 of the entry are taken from the body itself, so the client's
    // verification passes only if every downloaded byte matches.
    const QJsonObject file{{QStringLiteral("name"), QStringLiteral("q740")},
                           {QStringLiteral("url"), QStringLiteral("files/q740")},
                           {QStringLiteral("size"), double(kSize)},
                           {QStringLiteral("sha256"),
                            QString::fromLatin1(QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex())}};
    const QByteArray infoFile = QJsonDocument(QJsonObject{{QStringLiteral("version"), QStringLiteral("1.8.0.3")},
                                                          {QStringLiteral("files"), QJsonArray{file}}})
                                    .toJson();

    QThread serverThread;
    serverThread.start();
    QObject serverContext;
    serverContext.moveToThread(&serverThread);
    test::HttpsTestServer *server = nullptr;
    bool listening = false;
    // The server is created inside the server thread through serverContext, so it lives there. The
    // blocking connection makes main wait until listen and both files are done, so server and
    // listening are set when read below.
    QMetaObject::invokeMethod(
        &serverContext,
        [&] {
            server = new test::HttpsTestServer;
            listening = server->listen();
            server->setFile("/files/q740", body);
            server->setFile("/info.json", infoFile);
        },
        Qt::BlockingQueuedConnection);
    // The server is deleted in its own thread before the thread is quit and joined. Every return
    // after the server starts goes through this.
    auto stopServer = [&] {
        QMetaObject::invokeMethod(&serverContext, [&] { delete server; }, Qt::BlockingQueuedConnection);
        serverThread.quit();
        serverThread.wait();
    };
    if (!listening) {
        std::fprintf(stderr, "cannot start the loopback server: %s\n", qPrintable(server->errorText()));
        stopServer();
        return 1;
    }

    QTemporaryDir dir;
    UpdateClientConfig config;
    config.infoUrl = server->url("/info.json");
    config.currentVersion = QStringLiteral("1.8.0.2");
    config.downloadRoot = dir.filePath(QStringLiteral("updates"));
    config.trustedCertificates = {test::TestCertificate::instance().certificate};
    UpdateClient client;
    client.setConfig(config);

    UpdateInfo info;
    bool ok = true;
    QEventLoop loop;
    // One event loop serves the check and each download, and every handler quits it, so each exec
    // returns after one outcome. The check stores the info whatever its outcome.
    QObject::connect(&client, &UpdateClient::checkFinished, &loop, [&](UpdateClient::CheckOutcome, const UpdateInfo &got) {
        info = got;
        loop.quit();
    });
    QObject::connect(&client, &UpdateClient::downloadFinished, &loop, &QEventLoop::quit);
    QObject::connect(&client, &UpdateClient::failed, &loop, [&](UpdateStatus status) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(updateStatusText(status)));
        ok = false;
        loop.quit();
    });
    // This timer is armed once, before the check, so its 120 s covers the check and all rounds
    // together, not each round.
    QTimer::singleShot(120000, &loop, [&] {
        std::fprintf(stderr, "gave up after 120 s\n");
        ok = false;
        loop.quit();
    });

    client.check();
    loop.exec();
    if (!ok) {
        stopServer();
        return 1;
    }

    double best = 0;
    // The ok condition stops further rounds after a failure.
    for (int round = 0; round < kRounds && ok; ++round) {
        QElapsedTimer clock;
        clock.start();
        const double cpuBefore = processCpuSeconds();
        client.download(info);
        // Returns when downloadFinished, failed or the timeout quits the loop.
        loop.exec();
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        const double cpu = processCpuSeconds() - cpuBefore;
        // For example, 20 MiB in 0.25 s gives 80 MiB/s.
        const double rate = double(kSize) / (1024.0 * 1024.0) / seconds;
        // Only the fastest round is kept and compared with the target.
        best = std::max(best, rate);
        if (ok)
            std::printf("round %d: 20 MiB downloaded and verified in %.3f s: %.1f MiB/s (%.3f CPU s, server included)\n",
                        round + 1, seconds, rate, cpu);
    }
    stopServer();
    if (!ok)
        return 1;
    std::printf("update download: best %.1f MiB/s (target above 50 MiB/s)\n", best);
    return 0;
}
