#include "WindowReportBench.h"

#include "monitor/panel/MonitorReport.h"
#include "monitor/diagnosis/StatusReport.h"
#include "monitor/WindowReportSamples.h"
#include "platform/report/ReportLayouter.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace q740;

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The first round (fonts loaded on the way) and the median of the rest, in milliseconds.
int timeReport(const char *name, const std::function<ReportDocument()> &fill)
{
    constexpr int kRounds = 21;
    std::vector<double> fills;
    std::vector<double> totals;
    double firstTotal = 0;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        const ReportDocument doc = fill();
        const double fillMs = timer.nsecsElapsed() / 1e6;
        const ReportLayoutResult laid = ReportLayouter::layout(doc);
        const double totalMs = timer.nsecsElapsed() / 1e6;
        if (!laid.outcome.ok() || laid.report.pageCount() != 1) {
            std::fprintf(stderr, "%s layout failed: %s\n", name, qPrintable(laid.outcome.text));
            return 1;
        }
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

} // namespace

int windowReportCases()
{
    int failed = timeReport("monitor report", [] { return MonitorReport::prepare(test::sampleMonitorReport()); });
    failed |= timeReport("status report", [] { return StatusReport::prepare(test::sampleStatusReport()); });
    return failed;
}
