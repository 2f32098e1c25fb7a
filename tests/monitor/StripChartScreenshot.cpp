// Saves pictures of the strip chart for looking at it; not a test: a trend recorder's chart with
// six signals, legend, grid and cursor (recorder.png), the same chart as the report's
// 750 × 275 picture (report.png), and a monitor meter's one-channel chart (monitor.png).
//
//   q740-strip-chart-screenshot --out-dir DIR

#include "monitor/DayTime.h"
#include "monitor/stripchart/StripChart.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>

#include <cmath>
#include <cstdio>

namespace {

// One second as a fraction of a day. The chart's x values are day numbers, so 20 s is 20 *
// kSecond, about 0.00023148.
constexpr double kSecond = 1.0 / 86400.0;

// The recorder's default signal colours, as the settings keep them.
const quint32 kSignalColorRefs[6] = {255, 16711680, 0, 32768, 8388736, 16776960};
// Titles of the six recorder signals. Channels 6..11 reuse them through c % 6.
const char *const kSignalTitles[6] = {"1: Output Frequency", "2: Output Current", "3: DC Bus Voltage",
                                      "4: Output Voltage",   "5: Motor Speed",    "6: Heatsink Temperature"};

// Makes a repeatable wave for one channel at sample i, where t is that sample's time in seconds,
// since samples lie 10 ms apart. Channel 0 swings between 20 and 100. Channel 1 steps between 30
// and 70 every 300 samples. Channel 2 ripples near 90. Channel 3 ramps by 6 a second and stops at
// 110 from about 18.3 s. Channel 4 beats around 20. Any other channel climbs slowly from 45.
Currency signal(int channel, int i)
{
    const double t = i * 0.01;
    double v = 0.0;
    switch (channel) {
    case 0:
        v = 60.0 + 40.0 * std::sin(t * 0.6);
        break;
    case 1:
        v = (i / 300) % 2 == 0 ? 30.0 : 70.0;
        break;
    case 2:
        // The (i * 7919) % 100 term adds a jitter of 0 to 1.98 that is the same on every run.
        v = 90.0 + 4.0 * std::sin(t * 17.0) + ((i * 7919) % 100) / 50.0;
        break;
    case 3:
        v = std::min(110.0, t * 6.0);
        break;
    case 4:
        v = 20.0 + 10.0 * std::sin(t * 2.3) * std::sin(t * 0.2);
        break;
    default:
        v = 45.0 + t * 0.5;
        break;
    }
    // The raw count is the value times 10000, rounded, so 60.0 becomes 600000.
    return Currency::fromRaw(std::llround(v * 10000.0));
}

// Prints the written path on stdout, or the failure on stderr. The false result lets main stop at
// the first picture that fails.
bool save(const QImage &image, const QString &path)
{
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("out-dir"), QStringLiteral("Folder for the pictures."), QStringLiteral("dir"),
                      QStringLiteral(".")});
    parser.process(app);
    const QDir out(parser.value(QStringLiteral("out-dir")));

    // A fixed start keeps the pictures the same from run to run.
    const TDateTime start = DayTimeFromDateTime(QDateTime(QDate(2026, 12, 13), QTime(14, 30, 0)));

    // Twelve channels are set up but only the first six are visible. The hidden six take the same
    // colours and titles.
    StripChart recorder(12);
    recorder.resize(1100, 520);
    StripChartModel &trend = recorder.model();
    // Changes between beginUpdate and endUpdate are gathered into one change notice.
    trend.beginUpdate();
    trend.setXRange(start, start + 0.00023148); // "20 s" at full scale
    trend.setYTitle(QStringLiteral("%"));
    trend.setLegendShown(true);
    trend.setGridStyle(GridLineStyle::Dot);
    for (int c = 0; c < 12; ++c) {
        trend.setChannelColour(c, ChartRgbFromColorRef(kSignalColorRefs[c % 6]));
        trend.setChannelTitle(c, QString::fromLatin1(kSignalTitles[c % 6]));
        trend.setChannelLineWidth(c, c == 0 ? 4 : 2);
        trend.setChannelVisible(c, c < 6);
    }
    // 2000 samples at 10 ms fill the 20 s x range exactly.
    for (int i = 0; i < 2000; ++i) {
        const int index = trend.addSample(start + i * 0.01 * kSecond).index;
        for (int c = 0; c < 6; ++c)
            trend.setValue(c, index, signal(c, i));
    }
    // Sample 1200 lies at 12 s, and the cursor follows channel 0.
    trend.setCursorIndex(1200);
    trend.setCursorChannel(0);
    trend.setMode(StripChartMode::Cursor);
    trend.addVerticalLine(start + 6.0 * kSecond);
    trend.endUpdate();
    recorder.show();

    StripChart meter(1);
    meter.resize(380, 230);
    StripChartModel &monitor = meter.model();
    monitor.beginUpdate();
    // About ten seconds in day units. The meter gets 1500 samples (15 s), more than this span, and
    // each sample goes in through addSampleInSpan with the span.
    const double span = 10 * 1.1574e-05;
    monitor.setXRange(start, start + span);
    monitor.setXTitle(QStringLiteral("Time Span: 10 sec"));
    monitor.setYRange(0, 60);
    monitor.setYTitle(QString());
    monitor.setChannelColour(0, 0xFFFF0000);
    for (int i = 0; i < 1500; ++i) {
        const int index = monitor.addSampleInSpan(start + i * 0.01 * kSecond, span).index;
        // 30 ± 25 keeps the trace inside the 0..60 y range, between 5 and 55.
        monitor.setValue(0, index, Currency::fromRaw(std::llround((30.0 + 25.0 * std::sin(i * 0.004)) * 10000.0)));
    }
    monitor.endUpdate();
    meter.show();
    // Lets the shown widgets handle their pending events before they are grabbed.
    QApplication::processEvents();

    // The && chain stops at the first save that fails. report.png is drawn by renderImage at 750 ×
    // 275, independent of the widget's own 1100 × 520.
    const bool ok = save(recorder.grab().toImage(), out.filePath(QStringLiteral("recorder.png")))
        && save(recorder.renderImage(QSize(750, 275)), out.filePath(QStringLiteral("report.png")))
        && save(meter.grab().toImage(), out.filePath(QStringLiteral("monitor.png")));
    return ok ? 0 : 1;
}
