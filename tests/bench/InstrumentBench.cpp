// Paints each instrument widget 1,000 times at 200 x 200 on the offscreen platform, with a new
// value before every paint, and prints the median and the slowest tenth per paint. The monitor
// repaints four meters every 100 ms, so each paint should stay well under 1 ms.
//
// Then runs the keypad demonstration's three 10 ms ticks (control loop, ramp, display) with a
// repaint of the meters and display texts that change, as many times, the motor starting and stopping meanwhile, and prints the
// same figures per pass: the three timers share each 10 ms, so a pass should stay under 2 ms.
//
//   q740-instrument-bench [--paints N]

#include "BenchPlatform.h"

#include "foundation/instruments/AngularGauge.h"
#include "foundation/instruments/Knob.h"
#include "foundation/instruments/Led.h"
#include "foundation/instruments/LedBar.h"
#include "foundation/instruments/LinearGauge.h"
#include "foundation/instruments/SevenSegmentDisplay.h"
#include "foundation/instruments/SlidingScale.h"
#include "foundation/instruments/SwitchButton.h"
#include "foundation/instruments/ValueDisplay.h"
#include "monitor/keypad/TSimForm.h"
#include "platform/QtPrompt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTimer>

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

void report(const char *name, std::vector<double> &micros)
{
    std::sort(micros.begin(), micros.end());
    std::printf("%-22s median %8.1f us   90th percentile %8.1f us\n", name, micros[micros.size() / 2],
                micros[micros.size() * 9 / 10]);
}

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
    report(subject.name, micros);
}

// Counts the paints of the widget it watches.
class PaintCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// The demonstration's window at its own size, shown offscreen, the test running the ticks.
void measureKeypadDemo(int passes)
{
    KeypadDemoState state;
    QtPrompt prompt;
    TSimForm form(state, prompt);
    PaintCounter paints;
    form.FOUTDisplay->installEventFilter(&paints);
    form.show();
    QCoreApplication::processEvents();
    for (QTimer *timer : {&form.ControlLoopTimer, &form.AccDecTimer, &form.MainTimer, &form.OperatorLedTimer})
        timer->stop();
    form.MainPower->setChecked(true);
    form.simulation().SetKeypadReference(30.0);
    QWidget *const changing[] = {form.FOUTDisplay, form.IOutDisplay, form.VOutDisplay, form.RPM,
                                       form.FoutText, form.IOutText};
    std::vector<double> micros;
    micros.reserve(size_t(passes));
    for (int i = 0; i < passes; ++i) {
        // 300 passes to 30 Hz and back: the meters change on most passes.
        if (i % 600 == 0)
            form.RunKeyClick();
        else if (i % 600 == 300)
            form.StopKeyClick();
        QElapsedTimer timer;
        timer.start();
        form.ControlLoopTimerTimer();
        form.ADTimer();
        form.MainTimerTimer();
        // What changes on a pass while the motor ramps: the meters and the keypad's display.
        for (QWidget *changed : changing)
            changed->repaint();
        micros.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    std::printf("%d passes of the keypad demonstration at %d x %d, offscreen, %d paints of its frequency display "
                "(target: under 2000 us)\n",
                passes, form.width(), form.height(), paints.count);
    report("KeypadDemo 3 ticks", micros);
}

} // namespace

int main(int argc, char *argv[])
{
    q740::bench::useOffscreenUnlessNamed();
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
    measureKeypadDemo(paints);
    return 0;
}
