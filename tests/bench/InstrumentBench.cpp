// Paints each instrument widget 1,000 times at 200 x 200 on the offscreen platform, with a new
// value before every paint, and prints the median and the slowest tenth per paint. The monitor
// repaints four meters every 100 ms, so each paint should stay well under 1 ms.
//
//   q740-instrument-bench [--paints N]

#include "foundation/instruments/AngularGauge.h"
#include "foundation/instruments/Knob.h"
#include "foundation/instruments/Led.h"
#include "foundation/instruments/LedBar.h"
#include "foundation/instruments/LinearGauge.h"
#include "foundation/instruments/SevenSegmentDisplay.h"
#include "foundation/instruments/SlidingScale.h"
#include "foundation/instruments/SwitchButton.h"
#include "foundation/instruments/ValueDisplay.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace q740;

namespace {

struct Subject
{
    const char *name;
    QWidget *widget;
    std::function<void(int)> update; // sets the value for paint i
};

void measure(const Subject &subject, int paints)
{
    subject.widget->resize(200, 200);
    QImage target(200, 200, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> micros;
    micros.reserve(size_t(paints));
    for (int i = 0; i < paints; ++i) {
        subject.update(i);
        target.fill(Qt::white);
        QElapsedTimer timer;
        timer.start();
        subject.widget->render(&target);
        micros.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    std::sort(micros.begin(), micros.end());
    std::printf("%-22s median %8.1f us   90th percentile %8.1f us\n", subject.name, micros[micros.size() / 2],
                micros[micros.size() * 9 / 10]);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int paints = 1000;
    const QStringList args = app.arguments();
    if (const qsizetype at = args.indexOf(QStringLiteral("--paints")); at >= 0 && at + 1 < args.size())
        paints = std::max(1, args.at(at + 1).toInt());

    AngularGauge gauge;
    AngularGaugeModel gaugeModel;
    gaugeModel.setRange(0, 60);
    gaugeModel.setDialText(QStringLiteral("Hz"));
    gaugeModel.setValueFormat(QStringLiteral("0.00"));
    gaugeModel.setMaxHold(51);
    SlidingScale sliding;
    SlidingScaleModel slidingModel;
    slidingModel.setSpan(120);
    LinearGauge linear;
    LinearGaugeModel linearModel;
    linearModel.setRange(-50, 50);
    linearModel.setSections(
        {{-45, Colors::kRed}, {-40, Colors::kYellow}, {40, Colors::kGreen}, {45, Colors::kYellow}, {50, Colors::kRed}});
    Led led;
    LedBar bar;
    ValueDisplay display;
    ValueDisplayModel displayModel;
    displayModel.setPrecision(2);
    displayModel.setUnitsText(QStringLiteral(" Hz"));
    SevenSegmentDisplay segments;
    SevenSegmentModel segmentModel;
    segmentModel.setPrecision(2);
    Knob knob;
    KnobModel knobModel;
    knobModel.setDecimals(2);
    knob.setModel(knobModel);
    SwitchButton toggle(SwitchStyle::Toggle);
    SwitchButton rocker(SwitchStyle::Rocker);

    const auto wave = [](int i) { return 30.0 + 29.0 * ((i % 200) - 100) / 100.0; };
    const Subject subjects[] = {
        {"AngularGauge", &gauge,
         [&](int i) {
             gaugeModel.setValue(wave(i));
             gauge.setModel(gaugeModel);
         }},
        {"SlidingScale", &sliding,
         [&](int i) {
             slidingModel.setPosition(wave(i));
             sliding.setModel(slidingModel);
         }},
        {"LinearGauge", &linear,
         [&](int i) {
             linearModel.setPosition(wave(i) - 30.0);
             linear.setModel(linearModel);
         }},
        {"Led", &led,
         [&](int i) {
             led.setModel(LedModel{i % 2 == 0, Colors::kRed, LedShape::Square, QStringLiteral("STOP"), Colors::kWhite});
         }},
        {"LedBar", &bar, [&](int i) { bar.setPosition(wave(i) * 100.0 / 60.0); }},
        {"ValueDisplay", &display,
         [&](int i) {
             displayModel.setValue(wave(i));
             display.setModel(displayModel);
         }},
        {"SevenSegmentDisplay", &segments,
         [&](int i) {
             segmentModel.setValue(wave(i));
             segments.setModel(segmentModel);
         }},
        {"Knob", &knob, [&](int i) { knob.setKnobValue(wave(i)); }},
        {"SwitchButton toggle", &toggle, [&](int i) { toggle.setChecked(i % 2 == 0); }},
        {"SwitchButton rocker", &rocker, [&](int i) { rocker.setChecked(i % 2 == 0); }},
    };
    std::printf("%d paints each at 200 x 200, offscreen\n", paints);
    for (const Subject &subject : subjects)
        measure(subject, paints);
    return 0;
}
