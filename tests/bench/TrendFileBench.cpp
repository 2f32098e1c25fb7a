// Times a full recording file: 50000 samples written line by line (each flushed, as a recording
// runs), then the file read and checked, then its samples classified as the loader takes them.
// Target: under 0.5 s for each.

#include "monitor-trend/FakeTrendHost.h"
#include "monitor/TrendFileReader.h"
#include "monitor/TrendFileWriter.h"
#include "platform/TextFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

using namespace q740;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    test::defineHandBuiltFamily();
    test::selectAndRebuild(1, 1);
    test::defineTrendSignals();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.Q7O"));
    test::FakeTrendHost host;

    TrendFileWriter writer(host);
    // The clock's times are made beforehand: only the writer's own work is timed.
    QList<QDateTime> times;
    for (int i = 0; i <= kTrendMaxSamples; ++i)
        times << QDateTime(QDate(2026, 3, 14), QTime(10, 0)).addMSecs(qint64(i) * 7);
    QDateTime now = times.first();
    writer.setClock([&now] { return now; });
    QElapsedTimer timer;
    timer.start();
    if (!writer.WriteTrendHeader(file))
        return 1;
    for (int i = 0; i < kTrendMaxSamples; ++i) {
        now = times[i + 1];
        const Currency v = Currency::fromRaw(qint64(i) * 137 - 3000000);
        writer.WriteTrendSample({v, -v, Currency::fromWhole(i % 600), 0_cy, v + v, 1_cy}, false);
    }
    writer.CloseTrendFile();
    const double writeMs = double(timer.nsecsElapsed()) / 1e6;

    TrendFileReader reader(host);
    timer.restart();
    int count = 0;
    const bool read = reader.ReadTrendFile(file, 0, count);
    const double readMs = double(timer.nsecsElapsed()) / 1e6;

    timer.restart();
    TextFileReader text;
    text.open(file);
    const int samples = int(test::classifyDataLines(reader, text).values.size());
    const double loadMs = double(timer.nsecsElapsed()) / 1e6;

    std::printf("trend file of %d samples (%lld bytes)\n", kTrendMaxSamples, static_cast<long long>(QFileInfo(file).size()));
    std::printf("  write, line by line:     %8.1f ms (target < 500)\n", writeMs);
    std::printf("  read and check:          %8.1f ms (target < 500), %s, %d data lines\n", readMs,
                read ? "accepted" : "REFUSED", count);
    std::printf("  classify for loading:    %8.1f ms, %d samples\n", loadMs, samples);
    return read && count == kTrendMaxSamples && samples == kTrendMaxSamples ? 0 : 1;
}
