// Times strip-chart frames at 1600 × 700: twelve channels of 50,000 samples each (sines, steps
// and noise) drawn whole, scrolled, fed one sample per frame into a full ring, at line widths 2
// and 8; and four one-channel monitor charts drawn together. Prints the median and the 95th
// percentile frame time of each (wall clock and processor time) and their ratio to the frame
// budget: 16 ms at width 2, 33 ms at width 8. Then the trend recorder's acquisition round: six
// slots plotted through the window's Plot_Array (value, percent, y range, slot labels, pending
// messages) into a full ring of 50,000 samples, against a target of 2 ms a round. Last the
// measure mode's "Calculate" over all 50,000 samples of the six slots, against 50 ms.

#include "model/VarDriveState.h"
#include "monitor-trend/TrenderSignals.h"
#include "monitor/stripchart/StripChart.h"
#include "monitor/stripchart/StripChartModel.h"
#include "monitor/stripchart/StripChartPainter.h"
#include "monitor/trend/TTrender.h"
#include "monitor/trend/TrenderDisplay.h"
#include "platform/IWaiter.h"
#include "platform/MemorySettingsStore.h"
#include "session/DriveSession.h"
#include "platform/IPrompt.h"
#include "monitor/units/MonitoringUnits.h"
#include "BenchPlatform.h"
#include "BenchServices.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include <time.h>

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 700;
constexpr int kChannels = 12;
constexpr int kSamples = 50000;
int gFrames = 150; // --frames N
constexpr double kSecond = 1.0 / 86400.0;
constexpr double kStep = 0.01 * kSecond; // 100 samples a second: 500 s of data
constexpr TDateTime kStart = 46369.5;

// Channel c at sample i: a sine, a step pattern or noise, spread over the 0..120 axis.
qint64 sampleValue(int channel, qint64 i, quint32 &noise)
{
    const double base = 10.0 + channel * 8.0;
    double v = base;
    switch (channel % 3) {
    case 0:
        v = base + 8.0 * std::sin(double(i) * (0.001 + channel * 0.0007));
        break;
    case 1:
        v = base + ((i / (250 + channel * 40)) % 3) * 4.0;
        break;
    default:
        noise = noise * 1664525u + 1013904223u;
        v = base + double(noise >> 8) / double(1u << 24) * 10.0 - 5.0;
        break;
    }
    return std::llround(v * 10000.0);
}

void addRound(StripChartModel &chart, qint64 i, quint32 &noise)
{
    const StripChartAdd added = chart.addSample(kStart + double(i) * kStep);
    for (int c = 0; c < chart.channelCount(); ++c)
        chart.setValue(c, added.index, Currency::fromRaw(sampleValue(c, i, noise)));
}

void fill(StripChartModel &chart, int width, quint32 &noise)
{
    chart.beginUpdate();
    chart.setFollowNewest(false);
    chart.setXRange(kStart, kStart + kSamples * kStep);
    for (int c = 0; c < chart.channelCount(); ++c) {
        chart.setChannelLineWidth(c, width);
        chart.setChannelColour(c, 0xFF000000u | (0x3F9A1Du * quint32(c + 1) & 0xFFFFFFu));
    }
    chart.setLegendShown(true);
    for (qint64 i = 0; i < kSamples; ++i)
        addRound(chart, i, noise);
    chart.endUpdate();
}

struct Figures
{
    double median;
    double p95;
    double cpuMedian;
    double cpuP95;
};

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

std::pair<double, double> medianAndP95(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, size_t(std::ceil(double(ms.size()) * 0.95)) - 1)]};
}

// Runs `frame` gFrames times after a short warm-up; frame times in milliseconds, on the wall
// clock and as this thread's processor time (which a busy machine does not inflate).
Figures time(const std::function<void()> &frame)
{
    for (int i = 0; i < 5; ++i)
        frame();
    std::vector<double> wall;
    std::vector<double> cpu;
    QElapsedTimer timer;
    for (int i = 0; i < gFrames; ++i) {
        const double cpuStart = threadCpuMs();
        timer.start();
        frame();
        wall.push_back(double(timer.nsecsElapsed()) / 1e6);
        cpu.push_back(threadCpuMs() - cpuStart);
    }
    const auto [median, p95] = medianAndP95(wall);
    const auto [cpuMedian, cpuP95] = medianAndP95(cpu);
    return {median, p95, cpuMedian, cpuP95};
}

void print(const char *name, const Figures &f, double budget)
{
    std::printf("%-58s wall: median %6.2f p95 %6.2f ms (p95/target %.2f)   cpu: median %6.2f p95 %6.2f ms "
                "(p95/target %.2f)   target %.0f ms\n",
                name, f.median, f.p95, f.p95 / budget, f.cpuMedian, f.cpuP95, f.cpuP95 / budget, budget);
}

// Answers every message with its first button; the round shows none.
class SilentPrompt : public q740::IPrompt
{
public:
    q740::PromptButton askNow(const q740::PromptRequest &) override { return q740::PromptButton::Ok; }
    QString openFileNameNow(const q740::FileDialogRequest &) override { return {}; }
    QString saveFileNameNow(const q740::FileDialogRequest &) override { return {}; }
};

// The recorder window, shown, with six signals chosen and their channels set up.
struct ShownRecorder
{
    ShownRecorder()
    {
        using namespace q740;
        TrenderLayout &ui = window.controls();
        window.resize(1280, 720);
        window.show();
        // After the showing, which fills the lists from the tables.
        for (int i = 0; i < kTrendSlotCount; ++i) {
            test::fillTrenderSignalBox(ui.Signal[size_t(i)]);
            ui.Signal[size_t(i)]->setCurrentIndex(i + 1);
        }
        window.UpdateChannelBase();
        for (int i = 0; i < kTrendSlotCount; ++i)
            setups[size_t(i)] = window.SetupSlotChannels(i + 1, ui.SCC[size_t(i)], true, ui.SC[size_t(i)]);
        window.UpdateYAxisRange(true);
    }

    // Sample i of the six slots through Plot_Array, each a share of its slot's full scale.
    void plotSlots(qint64 i, quint32 &noise)
    {
        for (int slot = 1; slot <= q740::kTrendSlotCount; ++slot) {
            const q740::TrendSlotSetup &setup = setups[size_t(slot - 1)];
            const Currency value = Currency::fromRaw(sampleValue(slot, i, noise) * setup.maximum.truncated() / 100);
            window.Plot_Array(1, setup.minimum, setup.maximum, value, slot, 0);
        }
    }

    // The signal tables exist before the window.
    bool tablesDefined = (q740::test::defineTrenderSignals(), true);
    SilentPrompt prompt;
    q740::EventLoopWaiter waiter;
    q740::DriveSession session{waiter, prompt};
    q740::MemorySettingsStore settings;
    OscilUnitState oscil;
    q740::bench::CancellingPrintDialog printDialog;
    q740::TTrender window{session, prompt, waiter, settings, printDialog, oscil};
    std::array<q740::TrendSlotSetup, q740::kTrendSlotCount> setups{};
};

// One round is what the acquisition does per sample: a new chart sample and six Plot_Array
// calls, the chart's update bracket held as the loop holds it (the chart's own repaint is timed
// above).
void benchPlotArray()
{
    ShownRecorder recorder;
    StripChartModel &chart = recorder.window.controls().OSC1->model();
    quint32 noise = 3;
    qint64 next = 0;
    const auto round = [&] {
        if (chart.nextIndex() >= kSamples)
            chart.setNextIndex(0);
        chart.addSample(kStart + double(next) * kStep);
        recorder.plotSlots(next, noise);
        ++next;
    };
    recorder.window.Osc1_BeginUpdate();
    for (; next < kSamples; ++next)
        addRound(chart, next, noise);
    print("trend round: 6 slots through Plot_Array, full ring of 50,000", time(round), 2.0);
    recorder.window.Osc1_EndUpdate();
}

// "Calculate" in measure mode with the cursors on the first and the last of 50,000 samples: six
// slots read back from percent into their units and reduced, each option in turn.
void benchCalculate()
{
    using namespace q740;
    ShownRecorder recorder;
    TrenderLayout &ui = recorder.window.controls();
    StripChartModel &chart = ui.OSC1->model();
    quint32 noise = 5;
    recorder.window.Osc1_BeginUpdate();
    for (qint64 i = 0; i < kSamples; ++i) {
        chart.addSample(kStart + double(i) * kStep);
        recorder.plotSlots(i, noise);
    }
    recorder.window.Osc1_EndUpdate();
    TrenderDisplay &display = recorder.window.display();
    display.EnterMeasureMode();
    display.m_intMeasMode_CursorIndex1 = kSamples - 1;
    display.m_intMeasMode_CursorIndex2 = 0;
    int option = 0;
    print("measure Calculate: 6 slots x 50,000 samples", time([&] {
              ui.rgpMeasMode_Options.at(option++ % ui.rgpMeasMode_Options.size())->setChecked(true);
              display.bibMeasMode_CalcClick();
          }),
          50.0);
    std::printf("  slot 1 %s\n", qPrintable(ui.edtMeasMode_Sgnl[0]->text()));
}

} // namespace

int main(int argc, char *argv[])
{
    q740::bench::useOffscreenUnlessNamed();
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const QStringList arguments = QApplication::arguments();
    const qsizetype framesAt = arguments.indexOf(QStringLiteral("--frames"));
    if (framesAt > 0 && framesAt + 1 < arguments.size())
        gFrames = std::max(2, arguments.at(framesAt + 1).toInt());
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    StripChartPainter painter;
    const auto draw = [&](const StripChartModel &chart) {
        QPainter p(&image);
        painter.paint(p, chart, QRectF(0, 0, kWidth, kHeight));
    };

    std::printf("Strip chart frames at %d x %d, %d channels x %d samples, %d frames each\n", kWidth, kHeight, kChannels,
                kSamples, gFrames);
    for (const int width : {2, 8}) {
        quint32 noise = 1;
        StripChartModel chart(kChannels);
        fill(chart, width, noise);
        const double budget = width == 2 ? 16.0 : 33.0;
        char name[96];

        std::snprintf(name, sizeof name, "full repaint, all samples in view, width %d", width);
        print(name, time([&] { draw(chart); }), budget);

        std::snprintf(name, sizeof name, "scroll 0.1 s per frame, width %d", width);
        print(name, time([&] {
                  chart.scrollX(0.1 * kSecond);
                  draw(chart);
              }),
              budget);

        // A ring of 50,000 that is full: each new round overwrites the oldest one, and the
        // window follows the newest sample.
        StripChartModel ring(kChannels, kSamples);
        fill(ring, width, noise);
        ring.setFollowNewest(true);
        qint64 next = kSamples;
        std::snprintf(name, sizeof name, "append one sample per frame to a full ring, width %d", width);
        print(name, time([&] {
                  ring.beginUpdate();
                  ring.setNextIndex(int(next % kSamples));
                  addRound(ring, next++, noise);
                  ring.endUpdate();
                  draw(ring);
              }),
              budget);
    }

    // Four monitor meters in a 2 × 2 grid, each a one-channel chart with a full buffer of
    // 50,000 samples over its span, each fed one sample per frame.
    std::vector<std::unique_ptr<StripChartModel>> meters;
    quint32 noise = 7;
    const double span = kSamples * kStep;
    for (int m = 0; m < 4; ++m) {
        auto meter = std::make_unique<StripChartModel>(1, kSamples);
        meter->setXRange(kStart, kStart + span);
        meter->setChannelColour(0, 0xFFFF0000);
        for (qint64 i = 0; i < kSamples; ++i)
            meter->setValue(0, meter->addSampleInSpan(kStart + double(i) * kStep, span).index,
                            Currency::fromRaw(sampleValue(m, i, noise)));
        meters.push_back(std::move(meter));
    }
    qint64 next = kSamples;
    print("four one-channel monitor charts, one sample each per frame", time([&] {
              QPainter p(&image);
              for (int m = 0; m < 4; ++m) {
                  StripChartModel &meter = *meters[size_t(m)];
                  meter.setValue(0, meter.addSampleInSpan(kStart + double(next) * kStep, span).index,
                                 Currency::fromRaw(sampleValue(m, next, noise)));
                  painter.paint(p, meter, QRectF((m % 2) * kWidth / 2, (m / 2) * kHeight / 2, kWidth / 2, kHeight / 2));
              }
              ++next;
          }),
          16.0);
    benchPlotArray();
    benchCalculate();
    return 0;
}
