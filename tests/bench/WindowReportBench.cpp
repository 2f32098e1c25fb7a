/*
 * Times three window reports for the report benchmark. Each round builds a report document from
 * sample data and lays it out, and the layout must give exactly one page. The first round is
 * printed on its own, apart from the median of the twenty rounds after it. The trend report also
 * redraws its strip chart and saves it as PNG inside every timed round, then loads it back. A
 * failed layout stops timing for that report and makes the combined result 1.
 */
#include "WindowReportBench.h"

#include "monitor/panel/MonitorReport.h"
#include "monitor/diagnosis/StatusReport.h"
#include "monitor/WindowReportSamples.h"
#include "monitor/stripchart/StripChartModel.h"
#include "monitor/stripchart/StripChartPainter.h"
#include "monitor/trendreport/TrendReport.h"
#include "platform/report/ReportLayouter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace q740;

namespace {

// Takes the vector by value, so sorting leaves the caller's timings as they were. With an even
// count it returns the upper of the two middle values: of 20 timings, the one at index 10, the
// eleventh smallest. Both callers pass kRounds - 1 = 20 values when no round has failed.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The first round (fonts loaded on the way) and the median of the rest, in milliseconds.
int timeReport(const char *name, const std::function<ReportDocument()> &fill)
{
    // 21 rounds leave 20 timings for the median once the first round is set aside.
    constexpr int kRounds = 21;
    std::vector<double> fills;
    std::vector<double> totals;
    double firstTotal = 0;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        const ReportDocument doc = fill();
        // The timer is not restarted, so fillMs covers only the fill and totalMs below covers fill
        // plus layout.
        const double fillMs = timer.nsecsElapsed() / 1e6;
        const ReportLayoutResult laid = ReportLayouter::layout(doc);
        const double totalMs = timer.nsecsElapsed() / 1e6;
        // A layout error, or a report that spills onto a second page, ends this report at once, so
        // none of its timings are printed.
        if (!laid.outcome.ok() || laid.report.pageCount() != 1) {
            std::fprintf(stderr, "%s layout failed: %s\n", name, qPrintable(laid.outcome.text));
            return 1;
        }
        // Round 0 goes only into firstTotal and is kept out of both medians.
        if (round == 0) {
            firstTotal = totalMs;
            continue;
        }
        fills.push_back(fillMs);
        totals.push_back(totalMs);
    }
    std::printf("%s: first fill and layout %.1f ms; median of %d: fill %.2f ms, fill and layout %.1f ms "
                "(target < 100 ms)\n",
                name, firstTotal, kRounds - 1, median(fills), median(totals));
    return 0;
}

// A recorder chart as the report takes it: six signals over 2000 samples, drawn at the report's
// size, written to its file and read back, as the window does for every output.
QImage trendChartPicture(const StripChartModel &chart, const QString &file)
{
    QImage image(TrendReport::kChartSize, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    StripChartPainter().paint(painter, chart, QRectF(QPointF(0, 0), QSizeF(image.size())));
    // Painting is finished before the image is saved.
    painter.end();
    QImage loaded;
    // A failed save or load returns a null image, which timeTrendReport counts as a failed round.
    if (!image.save(file, "PNG") || !loaded.load(file, "PNG"))
        return {};
    return loaded;
}

int timeTrendReport()
{
    QTemporaryDir dir;
    StripChartModel chart(12, 50000);
    // The x and y ranges, the samples and the values are all set between beginUpdate and endUpdate
    // as one batch.
    chart.beginUpdate();
    const double start = 46000.5;
    // 2000 steps of this size span exactly the x range set on the next line, so the samples fill
    // it from end to end.
    const double step = 0.1 / 86400.0;
    chart.setXRange(start, start + 2000 * step);
    chart.setYRange(0, 120);
    for (int i = 0; i < 2000; ++i) {
        const StripChartAdd added = chart.addSample(start + i * step);
        // Each signal gets a sawtooth: for signal c the raw value is ((i × (c + 3)) mod 1000) ×
        // 1000. For example, i = 5 and c = 0 give 15000, and the value wraps to 0 each time i × (c
        // + 3) reaches a multiple of 1000.
        for (int c = 0; c < 6; ++c)
            chart.setValue(c, added.index, Currency::fromRaw(qint64(((i * (c + 3)) % 1000) * 1000)));
    }
    chart.endUpdate();
    const QString file = dir.filePath(TrendReport::kChartFile);
    TrendReportState state;
    // Six slots, one per signal, with hues 0, 60, … 300 so that each line gets its own colour.
    for (int n = 0; n < 6; ++n)
        state.Slots[std::size_t(n)] = {QStringLiteral("Signal %1").arg(n + 1), QColor::fromHsv(n * 60, 255, 200),
                                        QStringLiteral("%1: 12.34 Hz").arg(n + 1), QStringLiteral("Node 001")};
    state.Header.ProjectName = QStringLiteral("Pump station");
    state.Header.InfoLines = {QStringLiteral("Commissioning run"), QStringLiteral("Pump 2")};

    constexpr int kRounds = 21;
    std::vector<double> totals;
    double firstTotal = 0;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        // The picture is redrawn, saved and reloaded in every round, so that cost falls inside the
        // timed span.
        state.Chart = trendChartPicture(chart, file);
        const ReportLayoutResult laid = ReportLayouter::layout(TrendReport::prepare(state));
        const double totalMs = timer.nsecsElapsed() / 1e6;
        // state.Chart.isNull() catches a failed PNG round trip in trendChartPicture.
        if (state.Chart.isNull() || !laid.outcome.ok() || laid.report.pageCount() != 1) {
            std::fprintf(stderr, "trend report layout failed: %s\n", qPrintable(laid.outcome.text));
            return 1;
        }
        if (round == 0)
            firstTotal = totalMs;
        else
            totals.push_back(totalMs);
    }
    std::printf("trend report: median fill and layout %.1f ms (of %d, with the chart picture drawn, written and "
                "read back; first %.1f ms; target < 200 ms)\n",
                median(totals), kRounds - 1, firstTotal);
    return 0;
}

} // namespace

int windowReportCases()
{
    // Each result is OR-ed into failed, so all three reports run even after one fails, and the
    // function returns 1 if any of them did.
    int failed = timeReport("monitor report", [] { return MonitorReport::prepare(test::sampleMonitorReport()); });
    failed |= timeReport("status report", [] { return StatusReport::prepare(test::sampleStatusReport()); });
    failed |= timeTrendReport();
    return failed;
}
