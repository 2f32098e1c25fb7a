// Times a full recording file: 50000 samples written line by line (each flushed, as a recording
// runs), then the file read and checked, then its samples classified as the loader takes them.
// Target: under 0.5 s for each. Then the file loaded for playback as the recorder does after the
// read: its times checked and every sample plotted into the chart and kept in the CSV ring.
// Target: read, check and plot together under 1 s. Last a file of empty lines just under the
// size bound, which has no model in its first lines: refused without the rest being read.

#include "monitor-trend/FakeTrendHost.h"
#include "monitor/stripchart/StripChartModel.h"
#include "monitor/trend/TrendChartController.h"
#include "monitor/trendfile/TrendCsvRing.h"
#include "monitor/trend/TrendFileLoad.h"
#include "platform/IPrompt.h"
#include "monitor/trendfile/TrendFileReader.h"
#include "monitor/trendfile/TrendFileWriter.h"
#include "platform/TextFile.h"
#include "monitor/units/MonitoringUnits.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace q740;

namespace {

// The program as the loader asks it, without a screen: nothing to save.
class BenchLoadHost : public ITrendLoadHost
{
public:
    bool offerSaveBeforeReplace() override { return true; }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    test::defineHandBuiltFamily();
    test::selectAndRebuild(1, 1);
    test::defineTrendSignals();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.Q7O"));
    test::FakeTrendHost host;

    struct NoPrompt : IPrompt
    {
        PromptButton askNow(const PromptRequest &) override { return PromptButton::Ok; }
        QString openFileNameNow(const FileDialogRequest &) override { return {}; }
        QString saveFileNameNow(const FileDialogRequest &) override { return {}; }
    } prompt;
    TrendFileWriter writer(prompt);
    host.send(writer);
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

    TrendFileReader reader(prompt);
    host.attach(writer, reader);
    timer.restart();
    int count = 0;
    const bool read = reader.ReadTrendFile(file, 0, count);
    const double readMs = double(timer.nsecsElapsed()) / 1e6;

    timer.restart();
    TextFileReader text;
    text.open(file);
    const int samples = int(test::classifyDataLines(reader, text).values.size());
    const double loadMs = double(timer.nsecsElapsed()) / 1e6;

    // Load for playback: the read and check as above, then the times and the plot.
    StripChartModel chart(12);
    BenchLoadHost loadHost;
    TrendChartController controller(chart, writer, reader, prompt);
    TrendChartSettings settings;
    settings.signalIndex = {1, 1, 1, 1, 1, 1};
    settings.signalRow = host.rows;
    settings.autoScaling = true;
    settings.maxScaleAdjust = true;
    controller.setSettings(settings);
    TrendCsvRing ring;
    OscilUnitState oscil;
    TrendFileLoad load(reader, controller, ring, loadHost, prompt, oscil);
    timer.restart();
    int total = 0;
    bool plotted = reader.ReadTrendFile(file, 0, total);
    load.TrendFileSampleTotal = total;
    plotted = plotted && load.checkTimes(file, total) && load.LoadTrendFile(file);
    const double plotMs = double(timer.nsecsElapsed()) / 1e6;

    const QString empty = dir.filePath(QStringLiteral("empty-lines.Q7O"));
    {
        QFile out(empty);
        if (!out.open(QIODevice::WriteOnly)
            || out.write(QByteArray("\r\n").repeated(TrendFileReader::kMaxFileBytes / 2)) != TrendFileReader::kMaxFileBytes)
            return 1;
    }
    timer.restart();
    int none = 0;
    const bool emptyRead = reader.ReadTrendFile(empty, 0, none);
    const double emptyMs = double(timer.nsecsElapsed()) / 1e6;

    std::printf("trend file of %d samples (%lld bytes)\n", kTrendMaxSamples, static_cast<long long>(QFileInfo(file).size()));
    std::printf("  write, line by line:     %8.1f ms (target < 500)\n", writeMs);
    std::printf("  read and check:          %8.1f ms (target < 500), %s, %d data lines\n", readMs,
                read ? "accepted" : "REFUSED", count);
    std::printf("  classify for loading:    %8.1f ms, %d samples\n", loadMs, samples);
    std::printf("  load and plot:           %8.1f ms (target < 1000), %s, %d samples plotted, %d in the ring\n",
                plotMs, plotted ? "loaded" : "FAILED", chart.count(), ring.TrendCsvCount);
    std::printf("  empty lines to bound:    %8.1f ms (target < 2000), %s, %lld bytes\n", emptyMs,
                emptyRead ? "ACCEPTED" : "refused", static_cast<long long>(TrendFileReader::kMaxFileBytes));
    return read && count == kTrendMaxSamples && samples == kTrendMaxSamples && plotted
                   && chart.count() == kTrendMaxSamples && !emptyRead
               ? 0
               : 1;
}
