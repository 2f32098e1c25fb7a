// Downloads and verifies a 20 MiB file from the loopback HTTPS server and prints the throughput.
// Target: above 50 MiB/s.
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
#include <QTimer>

#include <cstdio>

using namespace q740;

int main(int argc, char **argv)
{
    qputenv("Q740_TEST_LOOPBACK_ONLY", "1");
    QCoreApplication app(argc, argv);

    constexpr qint64 kSize = 20 * 1024 * 1024;
    constexpr int kRounds = 3;
    QByteArray body(kSize, Qt::Uninitialized);
    QRandomGenerator generator(740);
    generator.fillRange(reinterpret_cast<quint32 *>(body.data()), kSize / 4);

    test::HttpsTestServer server;
    if (!server.listen()) {
        std::fprintf(stderr, "cannot start the loopback server: %s\n", qPrintable(server.errorText()));
        return 1;
    }
    server.setFile("/files/q740", body);
    const QJsonObject file{{QStringLiteral("name"), QStringLiteral("q740")},
                           {QStringLiteral("url"), QStringLiteral("files/q740")},
                           {QStringLiteral("size"), double(kSize)},
                           {QStringLiteral("sha256"),
                            QString::fromLatin1(QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex())}};
    server.setFile("/info.json", QJsonDocument(QJsonObject{{QStringLiteral("version"), QStringLiteral("1.8.0.3")},
                                                           {QStringLiteral("files"), QJsonArray{file}}})
                                     .toJson());

    QTemporaryDir dir;
    UpdateClientConfig config;
    config.infoUrl = server.url("/info.json");
    config.currentVersion = QStringLiteral("1.8.0.2");
    config.downloadRoot = dir.filePath(QStringLiteral("updates"));
    config.trustedCertificates = {test::TestCertificate::instance().certificate};
    UpdateClient client;
    client.setConfig(config);

    UpdateInfo info;
    bool ok = true;
    QEventLoop loop;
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
    QTimer::singleShot(120000, &loop, [&] {
        std::fprintf(stderr, "gave up after 120 s\n");
        ok = false;
        loop.quit();
    });

    client.check();
    loop.exec();
    if (!ok)
        return 1;

    double best = 0;
    for (int round = 0; round < kRounds && ok; ++round) {
        QElapsedTimer clock;
        clock.start();
        client.download(info);
        loop.exec();
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        const double rate = double(kSize) / (1024.0 * 1024.0) / seconds;
        best = std::max(best, rate);
        if (ok)
            std::printf("round %d: 20 MiB downloaded and verified in %.3f s: %.1f MiB/s\n", round + 1, seconds, rate);
    }
    if (!ok)
        return 1;
    std::printf("update download: best %.1f MiB/s (target above 50 MiB/s)\n", best);
    return 0;
}
