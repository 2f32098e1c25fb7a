// Shows every instrument widget in several states (ordinary, at and beyond the ends of its
// range, negative, empty range, disabled) and saves a picture of them. For looking at the
// instruments at any scale (QT_SCALE_FACTOR); not a test.
//
//   q740-instrument-gallery --out instruments.png

#include "foundation/instruments/AngularGauge.h"
#include "foundation/instruments/ColorValues.h"
#include "foundation/instruments/Knob.h"
#include "foundation/instruments/Led.h"
#include "foundation/instruments/LedBar.h"
#include "foundation/instruments/LinearGauge.h"
#include "foundation/instruments/SevenSegmentDisplay.h"
#include "foundation/instruments/SlidingScale.h"
#include "foundation/instruments/SwitchButton.h"
#include "foundation/instruments/ValueDisplay.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

using namespace q740;

namespace {

// A widget with its caption under it.
QWidget *captioned(QWidget *instrument, const QString &caption, QSize size)
{
    // The cell's layout takes the instrument and the label as children; the group's layout later
    // reparents the cell, so every widget ends up owned by the window.
    auto *cell = new QWidget;
    auto *layout = new QVBoxLayout(cell);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    // Fixed size so each instrument is drawn at exactly the requested size whatever the layout
    // offers; the caption's width is left free.
    instrument->setFixedSize(size);
    layout->addWidget(instrument, 0, Qt::AlignHCenter);
    auto *label = new QLabel(caption);
    label->setAlignment(Qt::AlignHCenter);
    layout->addWidget(label);
    return cell;
}

QGroupBox *group(const QString &title, const QList<QWidget *> &cells)
{
    auto *box = new QGroupBox(title);
    auto *layout = new QHBoxLayout(box);
    layout->setSpacing(6);
    // Aligned to the bottom so the captions line up along the foot of the row however tall each
    // instrument is.
    for (QWidget *cell : cells)
        layout->addWidget(cell, 0, Qt::AlignBottom);
    // The trailing stretch keeps the cells packed at the left instead of spread across the row.
    layout->addStretch();
    return box;
}

// Builds the model first and hands it to the widget with setModel; each helper below follows the
// same pattern and returns the widget without a parent for captioned to place.
AngularGauge *gauge(double minimum, double maximum, double value, double maxHold, const QString &dial,
                    const QString &format)
{
    AngularGaugeModel model;
    model.setRange(minimum, maximum);
    model.setValue(value);
    // maxHold is set directly: the model test shows setValue never moves it, so a gauge can show a
    // max mark that differs from its value.
    model.setMaxHold(maxHold);
    model.setDialText(dial);
    model.setValueFormat(format);
    auto *widget = new AngularGauge;
    widget->setModel(model);
    return widget;
}

SlidingScale *slidingScale(double span, double position)
{
    SlidingScaleModel model;
    model.setSpan(span);
    model.setPosition(position);
    auto *widget = new SlidingScale;
    widget->setModel(model);
    return widget;
}

LinearGauge *linearGauge(double minimum, double maximum, double position, double peak,
                         const QList<InstrumentSection> &sections)
{
    LinearGaugeModel model;
    model.setRange(minimum, maximum);
    // Setting the peak first and then the position leaves the pointer that holds the highest
    // position at the peak whenever the peak is larger, as with 86 and 93.
    model.setPosition(peak);
    model.setPosition(position);
    model.setSections(sections);
    auto *widget = new LinearGauge;
    widget->setModel(model);
    return widget;
}

SevenSegmentDisplay *digits(double value, int precision, ColorValue colour)
{
    SevenSegmentModel model;
    model.setValue(value);
    model.setPrecision(precision);
    model.setColour(colour);
    auto *widget = new SevenSegmentDisplay;
    widget->setModel(model);
    return widget;
}

LedBar *ledBar(double minimum, double maximum, double position, Qt::Orientation orientation)
{
    LedBarModel model;
    model.setRange(minimum, maximum);
    model.setPosition(position);
    auto *widget = new LedBar;
    // Orientation is set on the widget, not on the model.
    widget->setOrientation(orientation);
    widget->setModel(model);
    return widget;
}

Led *led(bool lit, ColorValue colour, LedShape shape = LedShape::Round, const QString &text = {},
         ColorValue textColour = Colors::kBlack)
{
    // Text and text colour default to empty and black, so the plain round lamps carry no label.
    auto *widget = new Led;
    widget->setModel({lit, colour, shape, text, textColour});
    return widget;
}

ValueDisplay *valueDisplay(double value, int precision, const QString &units, ColorValue background,
                           ColorValue text)
{
    ValueDisplayModel model;
    model.setValue(value);
    model.setPrecision(precision);
    model.setUnitsText(units);
    model.setBackground(background);
    model.setTextColour(text);
    auto *widget = new ValueDisplay;
    widget->setModel(model);
    return widget;
}

Knob *knob(double minimum, double maximum, int decimals, double value)
{
    KnobModel model;
    model.setRange(minimum, maximum);
    model.setDecimals(decimals);
    model.setValue(value);
    auto *widget = new Knob;
    widget->setModel(model);
    return widget;
}

QWidget *disabled(QWidget *widget)
{
    // Returns the same widget so it can be wrapped inline inside a captioned call.
    widget->setEnabled(false);
    return widget;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Set before any widget is created, so every caption and instrument text uses this 12-pixel
    // font.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    QApplication::setFont(font);

    QCommandLineParser parser;
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("PNG file"), QStringLiteral("file"));
    parser.addOption(out);
    parser.addHelpOption();
    // process() handles --help itself and exits on unknown options before the check below.
    parser.process(app);
    if (!parser.isSet(out)) {
        // Exit code 2 marks a usage error, apart from 1 for a picture that cannot be saved.
        std::fprintf(stderr, "--out is required\n");
        return 2;
    }

    // The window lives on the stack; every group, cell and instrument becomes its child through
    // the layouts and is destroyed with it.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Instruments"));
    auto *rows = new QVBoxLayout(&window);

    // The gauge cases are a max hold above the value and a range around zero with a negative
    // value. Then come a value and max of 515 beyond the 0..420 range and the empty range 0..0.
    // The disabled gauge is drawn smaller, at 120 x 120.
    const QSize dial(190, 190);
    rows->addWidget(group(QStringLiteral("Angular gauges"),
                          {captioned(gauge(0, 60, 42.5, 51.3, QStringLiteral("Hz"), QStringLiteral("0.00")),
                                     QStringLiteral("0..60, max held at 51.3"), dial),
                           captioned(gauge(-150, 150, -62, 40, QStringLiteral("%"), QStringLiteral("0.0")),
                                     QStringLiteral("-150..150"), dial),
                           captioned(gauge(0, 420, 515, 515, QStringLiteral("V"), QStringLiteral("0")),
                                     QStringLiteral("beyond the maximum"), dial),
                           captioned(gauge(0, 0, 3, 0, QStringLiteral("A"), QStringLiteral("0.0")),
                                     QStringLiteral("empty range 0..0"), dial),
                           captioned(disabled(gauge(0, 100, 30, 60, QStringLiteral("kW"), QStringLiteral("0"))),
                                     QStringLiteral("disabled"), QSize(120, 120))}));

    // Each section gives the end of a band and its colour. The model test shows three making 0..80
    // green, 80..90 yellow and 90..100 red on a 0..100 gauge. five is symmetric around zero for
    // -50..50.
    const QList<InstrumentSection> three{{80, Colors::kGreen}, {90, Colors::kYellow}, {100, Colors::kRed}};
    const QList<InstrumentSection> five{
        {-45, Colors::kRed}, {-40, Colors::kYellow}, {40, Colors::kGreen}, {45, Colors::kYellow}, {50, Colors::kRed}};
    const QSize scale(80, 210);
    const QSize bar(110, 210);
    // A sliding scale shows half its span on each side of the position, so span 2000 at -615 shows
    // -1615..385, and span 0 gives an empty visible range. linearGauge(10, 10, ...) has an empty
    // range, for which the model yields no bands.
    rows->addWidget(group(
        QStringLiteral("Sliding scales and linear gauges"),
        {captioned(slidingScale(120, 42.5), QStringLiteral("span 120 at 42.5"), scale),
         captioned(slidingScale(2000, -615), QStringLiteral("span 2000 at -615"), scale),
         captioned(slidingScale(0, 7), QStringLiteral("span 0"), scale),
         captioned(disabled(slidingScale(120, 10)), QStringLiteral("disabled"), scale),
         captioned(linearGauge(0, 100, 86, 93, three), QStringLiteral("0..100 at 86"), bar),
         captioned(linearGauge(-50, 50, -43, 20, five), QStringLiteral("-50..50 at -43"), bar),
         captioned(linearGauge(0, 1.5, 0.62, 0.62, {}), QStringLiteral("no sections"), bar),
         captioned(linearGauge(10, 10, 10, 10, three), QStringLiteral("empty range"), bar),
         captioned(disabled(linearGauge(0, 100, 40, 70, three)), QStringLiteral("disabled"), bar)}));

    const QSize lcd(150, 50);
    // A 0..2 bar at 1 lights half its segments, one poll step out of two.
    auto *redBar = ledBar(0, 2, 1, Qt::Horizontal);
    // Edits a copy of the model, which takes effect only when it is passed back through setModel.
    LedBarModel poll = redBar->model();
    // One red section ending at 100 replaces the default lime, yellow and red sections, so the lit
    // segments are all red.
    poll.setSections({{100, Colors::kRed}});
    redBar->setModel(poll);
    // -1234 shows a sign, and 8.5 keeps the one decimal asked for. 123456 has more digits than a
    // five-digit display holds, which the model shows as dashes.
    rows->addWidget(group(QStringLiteral("Seven-segment displays and LED bars"),
                          {captioned(digits(47.25, 2, Colors::kLime), QStringLiteral("lime, 2 decimals"), lcd),
                           captioned(digits(-1234, 0, Colors::kRed), QStringLiteral("red, -1234"), lcd),
                           captioned(digits(8.5, 1, Colors::kBlue), QStringLiteral("blue"), lcd),
                           captioned(digits(123456, 0, Colors::kYellow), QStringLiteral("yellow, overflow"), lcd),
                           captioned(ledBar(0, 100, 75, Qt::Horizontal), QStringLiteral("75 %"), QSize(170, 22)),
                           captioned(redBar, QStringLiteral("poll 1 of 2"), QSize(170, 22)),
                           captioned(ledBar(0, 100, 96, Qt::Vertical), QStringLiteral("96 %"), QSize(20, 110))}));

    const QSize lamp(26, 26);
    const QSize status(70, 30);
    // Round lamps are captioned outside, while the square status lamps carry their own text, with
    // white on red for the stopped state. The value displays show a chosen signal on yellow, an
    // empty one in grey on the light signal-box colour, and a disabled one.
    auto *lamps = group(
        QStringLiteral("LEDs and value displays"),
        {captioned(led(true, Colors::kLime), QStringLiteral("RUN"), lamp),
         captioned(led(false, Colors::kLime), QStringLiteral("dark"), lamp),
         captioned(led(true, Colors::kRed), QStringLiteral("FAULT"), lamp),
         captioned(led(true, Colors::kYellow), QStringLiteral("yellow"), lamp),
         captioned(led(false, Colors::kRed), QStringLiteral("dark"), lamp),
         captioned(led(true, Colors::kLime, LedShape::Round), QStringLiteral("large"), QSize(48, 48)),
         captioned(led(true, Colors::kRed, LedShape::Square, QStringLiteral("STOP"), Colors::kWhite),
                   QStringLiteral("PLC stopped"), status),
         captioned(led(true, Colors::kLime, LedShape::Square, QStringLiteral("RUN")), QStringLiteral("PLC running"),
                   status),
         captioned(led(true, Colors::kYellow, LedShape::Square, QStringLiteral("OFF")), QStringLiteral("offline"),
                   status),
         captioned(valueDisplay(12345.678, 2, QStringLiteral(" Hz"), Colors::kYellow, Colors::kBlack),
                   QStringLiteral("signal chosen"), QSize(130, 28)),
         captioned(valueDisplay(0, 0, QString(), Colors::kSignalBoxLight, Colors::kGray),
                   QStringLiteral("no signal"), QSize(130, 28)),
         captioned(disabled(valueDisplay(3.5, 1, QStringLiteral(" A"), Colors::kYellow, Colors::kBlack)),
                   QStringLiteral("disabled"), QSize(130, 28))});
    rows->addWidget(lamps);

    const QSize knobSize(130, 130);
    // Only the switches given setChecked(true) are turned on; the others keep their default state,
    // and the large toggle and the rockers have no text.
    auto *toggleOn = new SwitchButton(SwitchStyle::Toggle, QStringLiteral("S1 - Forward"));
    toggleOn->setChecked(true);
    auto *toggleOff = new SwitchButton(SwitchStyle::Toggle, QStringLiteral("S2 - Reverse"));
    auto *toggleLarge = new SwitchButton(SwitchStyle::Toggle);
    toggleLarge->setChecked(true);
    auto *rockerOn = new SwitchButton(SwitchStyle::Rocker);
    rockerOn->setChecked(true);
    auto *rockerOff = new SwitchButton(SwitchStyle::Rocker);
    // The knob cases match the model test: 0..100 with 2 decimals has 10,000 steps, 4..20 mA has
    // 1,600 and 0..10 V has 1,000.
    rows->addWidget(group(QStringLiteral("Knobs and switches"),
                          {captioned(knob(0, 100, 2, 50.25), QStringLiteral("0..100 % at 50.25"), knobSize),
                           captioned(knob(0, 10, 2, 7.5), QStringLiteral("0..10 V at 7.5"), knobSize),
                           captioned(knob(4, 20, 2, 12), QStringLiteral("4..20 mA at 12"), knobSize),
                           captioned(disabled(knob(0, 60, 1, 0)), QStringLiteral("disabled"), QSize(90, 90)),
                           captioned(toggleOn, QStringLiteral("toggle on"), QSize(130, 56)),
                           captioned(toggleOff, QStringLiteral("toggle off"), QSize(130, 56)),
                           captioned(toggleLarge, QStringLiteral("large"), QSize(56, 90)),
                           captioned(rockerOn, QStringLiteral("mains on"), QSize(36, 60)),
                           captioned(rockerOff, QStringLiteral("mains off"), QSize(36, 60)),
                           captioned(disabled(new SwitchButton(SwitchStyle::Toggle)), QStringLiteral("disabled"),
                                     QSize(36, 56))}));

    window.show();
    // Runs a local event loop for 300 ms so the shown window is laid out and painted before
    // grab(); the timer's quit ends only this loop.
    QEventLoop settle;
    QTimer::singleShot(300, &settle, &QEventLoop::quit);
    settle.exec();
    // grab() renders the window into a pixmap, and save() picks the format from the file suffix,
    // returning false if it cannot write the file.
    if (!window.grab().save(parser.value(out))) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(parser.value(out)));
        return 1;
    }
    return 0;
}
