/*
 * Renders each instrument widget offscreen and checks what its pixels show, along with the signals
 * it emits. The helpers near the top resize a widget, grab it as an RGB32 image, then count or
 * sample pixels. A parameterised suite builds every widget from models holding NaN, infinite,
 * empty, inverted or out-of-range values, and requires each one to paint at sizes from 1x1 to
 * 640x480. The per-widget tests then sample at rectangles the widgets report themselves (lens,
 * section strip, segment, switch). Each test grabs first and reads those rectangles afterwards, so
 * the geometry matches the size just drawn.
 */
#include "foundation/instruments/AngularGauge.h"
#include "foundation/instruments/ColorConversion.h"
#include "foundation/instruments/Knob.h"
#include "foundation/instruments/Led.h"
#include "foundation/instruments/LedBar.h"
#include "foundation/instruments/LinearGauge.h"
#include "foundation/instruments/SevenSegmentDisplay.h"
#include "foundation/instruments/SlidingScale.h"
#include "foundation/instruments/SwitchButton.h"
#include "foundation/instruments/ValueDisplay.h"
#include "foundation/instruments/InstrumentPaint.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLCDNumber>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>

using namespace q740;

namespace {

// Both feed the extreme cases below as range limits, values and positions that no ordinary model
// would hold.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The resize must come before the grab so that the image, and any rectangle the widget reports
// afterwards, match the requested size. RGB32 makes every pixel opaque, so a QColor read back
// compares equal to an opaque colour such as QColor(255, 0, 0).
QImage grabbed(QWidget &widget, QSize size)
{
    widget.resize(size);
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Returns true when every pixel matches the top-left one, which marks an image with nothing drawn
// on it.
bool isUniform(const QImage &image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first)
                return false;
    return true;
}

// The area is first clipped to the image, so a rectangle reaching past the edge counts only the
// pixels that exist instead of reading out of range.
int countPixels(const QImage &image, const QRect &area, const std::function<bool(QColor)> &test)
{
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += test(QColor(image.pixel(x, y))) ? 1 : 0;
    return count;
}

// toPoint rounds each coordinate to the nearest integer, e.g. (7.5, 3.2) samples pixel (8, 3).
QColor pixelAt(const QImage &image, QPointF at)
{
    return QColor(image.pixel(at.toPoint()));
}

// ---- Every widget, small and large, with extreme models ----------------------------------------

struct ExtremeCase
{
    // Gives the failure message its label through PrintTo, and the test instance its name through
    // the generator below.
    const char *name;
    // Each run calls this to get a fresh widget, so cases never share state.
    std::function<std::unique_ptr<QWidget>()> make;
};

// Returns the widget as a plain QWidget, so every case fits the single factory type in
// ExtremeCase.
template <typename Widget, typename Model>
std::unique_ptr<QWidget> with(const Model &model)
{
    auto widget = std::make_unique<Widget>();
    widget->setModel(model);
    return widget;
}

AngularGaugeModel gaugeModel(double minimum, double maximum, double value)
{
    AngularGaugeModel model;
    model.setRange(minimum, maximum);
    model.setValue(value);
    // The max-hold marker sits at the same value as the needle, so it gets the same extreme input.
    model.setMaxHold(value);
    model.setDialText(QStringLiteral("Hz"));
    model.setValueFormat(QStringLiteral("0.00"));
    return model;
}

LinearGaugeModel linearModel(double minimum, double maximum, double position)
{
    LinearGaugeModel model;
    model.setRange(minimum, maximum);
    model.setPosition(position);
    // Section bounds follow the maximum: 50 gives 40, 45 and 50, while the inverted maximum -50
    // gives -40, -45 and -50, and a NaN maximum makes every bound NaN.
    model.setSections({{0.8 * maximum, Colors::kGreen}, {0.9 * maximum, Colors::kYellow}, {maximum, Colors::kRed}});
    return model;
}

SlidingScaleModel slidingModel(double span, double position)
{
    SlidingScaleModel model;
    model.setSpan(span);
    model.setPosition(position);
    return model;
}

LedBarModel barModel(double minimum, double maximum, double position)
{
    LedBarModel model;
    model.setRange(minimum, maximum);
    model.setPosition(position);
    return model;
}

SevenSegmentModel segmentModel(double value, int precision)
{
    SevenSegmentModel model;
    model.setValue(value);
    model.setPrecision(precision);
    return model;
}

KnobModel knobModel(double minimum, double maximum, double value)
{
    KnobModel model;
    model.setRange(minimum, maximum);
    // Two decimals set the dial's integer step; the Knob test below relies on this, where 0..100
    // becomes 0..10000.
    model.setDecimals(2);
    model.setValue(value);
    return model;
}

ValueDisplayModel displayModel(double value, int precision)
{
    ValueDisplayModel model;
    model.setValue(value);
    model.setPrecision(precision);
    model.setUnitsText(QStringLiteral(" Hz"));
    return model;
}

// googletest calls this to print a parameter, so a failing case shows its name rather than a byte
// dump.
void PrintTo(const ExtremeCase &c, std::ostream *os)
{
    *os << c.name;
}

class InstrumentExtremes : public ::testing::TestWithParam<ExtremeCase>
{
};

// Sizes under 60 px wide only have to yield an image of exactly that size. From 60 px up,
// something must be drawn. A disabled widget must still paint at 200x200.
TEST_P(InstrumentExtremes, DrawsAtEverySize)
{
    const std::unique_ptr<QWidget> widget = GetParam().make();
    for (const QSize size : {QSize(1, 1), QSize(14, 10), QSize(60, 40), QSize(200, 200), QSize(640, 480)}) {
        const QImage image = grabbed(*widget, size);
        ASSERT_FALSE(image.isNull()) << size.width() << "x" << size.height();
        EXPECT_EQ(image.size(), size);
        if (size.width() >= 60) {
            EXPECT_FALSE(isUniform(image)) << size.width() << "x" << size.height();
        }
    }
    widget->setEnabled(false);
    EXPECT_FALSE(isUniform(grabbed(*widget, QSize(200, 200))));
}

// The last argument names each instance after its case, e.g.
// Cases/InstrumentExtremes.DrawsAtEverySize/GaugeNaN.
INSTANTIATE_TEST_SUITE_P(
    Cases, InstrumentExtremes,
    ::testing::Values(
        ExtremeCase{"GaugeEmptyRange", [] { return with<AngularGauge>(gaugeModel(0, 0, 0)); }},
        ExtremeCase{"GaugeInvertedRange", [] { return with<AngularGauge>(gaugeModel(100, -100, 5)); }},
        ExtremeCase{"GaugeNaN", [] { return with<AngularGauge>(gaugeModel(kNaN, kNaN, kNaN)); }},
        ExtremeCase{"GaugeHuge", [] { return with<AngularGauge>(gaugeModel(-1e300, 1e300, kInf)); }},
        ExtremeCase{"GaugeNegative", [] { return with<AngularGauge>(gaugeModel(-300, -100, -1e9)); }},
        ExtremeCase{"GaugeTiny", [] { return with<AngularGauge>(gaugeModel(0, 1e-9, 5e-10)); }},
        ExtremeCase{"SlidingZeroSpan", [] { return with<SlidingScale>(slidingModel(0, 0)); }},
        ExtremeCase{"SlidingNaN", [] { return with<SlidingScale>(slidingModel(kNaN, kNaN)); }},
        ExtremeCase{"SlidingHuge", [] { return with<SlidingScale>(slidingModel(1e300, -1e300)); }},
        ExtremeCase{"LinearEmptyRange", [] { return with<LinearGauge>(linearModel(0, 0, 0)); }},
        ExtremeCase{"LinearInverted", [] { return with<LinearGauge>(linearModel(50, -50, 10)); }},
        ExtremeCase{"LinearNaN", [] { return with<LinearGauge>(linearModel(kNaN, kNaN, kNaN)); }},
        ExtremeCase{"LinearBeyond", [] { return with<LinearGauge>(linearModel(-50, 50, 1e12)); }},
        ExtremeCase{"LedBarEmptyRange", [] { return with<LedBar>(barModel(1, 1, 1)); }},
        ExtremeCase{"LedBarNaN", [] { return with<LedBar>(barModel(0, 100, kNaN)); }},
        ExtremeCase{"LedBarNegative", [] { return with<LedBar>(barModel(-10, -5, -100)); }},
        ExtremeCase{"SegmentsOverflow", [] { return with<SevenSegmentDisplay>(segmentModel(1e9, 2)); }},
        ExtremeCase{"SegmentsNaN", [] { return with<SevenSegmentDisplay>(segmentModel(kNaN, 0)); }},
        ExtremeCase{"KnobEmptyRange", [] { return with<Knob>(knobModel(5, 5, 5)); }},
        ExtremeCase{"KnobInverted", [] { return with<Knob>(knobModel(20, 4, 12)); }},
        ExtremeCase{"KnobHuge", [] { return with<Knob>(knobModel(-1e300, 1e300, 0)); }},
        ExtremeCase{"ValueNaN", [] { return with<ValueDisplay>(displayModel(kNaN, 2)); }},
        ExtremeCase{"ValueHuge", [] { return with<ValueDisplay>(displayModel(-1e300, 9)); }},
        ExtremeCase{"LedLitWithText",
                    [] {
                        // Fields go in this order: lit flag, lamp colour, shape, centre text, text
                        // colour, as the tests below fill them.
                        return with<Led>(LedModel{true, Colors::kRed, LedShape::Square, QStringLiteral("STOP"),
                                                  Colors::kWhite});
                    }},
        ExtremeCase{"LedDark", [] { return with<Led>(LedModel{}); }},
        ExtremeCase{"ToggleSwitch", [] { return std::make_unique<SwitchButton>(SwitchStyle::Toggle); }},
        ExtremeCase{"RockerSwitch", [] { return std::make_unique<SwitchButton>(SwitchStyle::Rocker); }}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- What the pixels show -----------------------------------------------------------------------

TEST(Led, LitLampShowsItsColourAtTheCentreAndDarkOneDoesNot)
{
    // A raw ColorValue integer is tested alongside the named colours so that the integer-to-QColor
    // path is covered too.
    for (const ColorValue on : {Colors::kLime, Colors::kRed, Colors::kYellow, ColorValue(16509401)}) {
        for (const LedShape shape : {LedShape::Round, LedShape::Square}) {
            Led led;
            led.setModel(LedModel{true, on, shape, {}, Colors::kBlack});
            for (const QSize size : {QSize(16, 16), QSize(120, 60)}) {
                const QImage lit = grabbed(led, size);
                // The centre of a lit lens has to be exactly the lamp colour, with no shading at
                // that point.
                EXPECT_EQ(pixelAt(lit, led.lensRect().center()), colorFromValue(on)) << on;
                led.setLit(false);
                const QColor dark = pixelAt(grabbed(led, size), led.lensRect().center());
                // For red, whose HSV value is 255, the unlit centre must have a value below 127.
                EXPECT_LT(dark.value(), colorFromValue(on).value() / 2) << on;
                led.setLit(true);
            }
        }
    }
}

TEST(Led, CentreTextIsDrawnInItsColour)
{
    Led led;
    const auto textPixels = [&](const LedModel &model) {
        led.setModel(model);
        const QImage image = grabbed(led, QSize(90, 34));
        // Only strongly blue pixels are counted. The yellow lamp has high red and green, so only
        // blue text can pass.
        return countPixels(image, led.lensRect().toRect(),
                           [](QColor c) { return c.blue() > 200 && c.red() < 80 && c.green() < 80; });
    };
    EXPECT_GT(textPixels({true, Colors::kYellow, LedShape::Square, QStringLiteral("RUN"), Colors::kBlue}), 10);
    // The same lamp with no text must have no blue at all, which shows that the count comes from
    // the text alone.
    EXPECT_EQ(textPixels({true, Colors::kYellow, LedShape::Square, QString(), Colors::kBlue}), 0);
}

TEST(Led, ClickEmitsClickedAndNeverChangesTheLamp)
{
    Led led;
    led.resize(40, 40);
    led.setModel(LedModel{true, Colors::kRed, LedShape::Square, QStringLiteral("STOP"), Colors::kWhite});
    led.setToolTip(QStringLiteral("PLC Status"));
    QSignalSpy clicked(&led, &Led::clicked);
    QTest::mouseClick(&led, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseClick(&led, Qt::RightButton, {}, QPoint(20, 20));
    // Only the left click counts. The right click emits nothing, and neither click turns the lamp
    // off or changes the tooltip.
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_TRUE(led.isLit());
    EXPECT_EQ(led.toolTip(), QStringLiteral("PLC Status"));
}

TEST(LinearGauge, SectionColourAtTheEndsOfTheScale)
{
    LinearGauge gauge;
    LinearGaugeModel model;
    model.setRange(-50, 50);
    // Each value is the upper end of its colour: -50..-45 red, -45..-40 yellow, -40..40 green,
    // 40..45 yellow and 45..50 blue. The maximum is drawn at the top.
    model.setSections(
        {{-45, Colors::kRed}, {-40, Colors::kYellow}, {40, Colors::kGreen}, {45, Colors::kYellow}, {50, Colors::kBlue}});
    gauge.setModel(model);
    for (const QSize size : {QSize(60, 120), QSize(300, 700)}) {
        const QImage image = grabbed(gauge, size);
        const QRectF strip = gauge.sectionStripRect();
        // Samples are taken 2 px inside each end, so an edge or anti-aliased border is never read.
        EXPECT_EQ(pixelAt(image, QPointF(strip.center().x(), strip.top() + 2)), QColor(0, 0, 255));
        EXPECT_EQ(pixelAt(image, QPointF(strip.center().x(), strip.bottom() - 2)), QColor(255, 0, 0));
        EXPECT_EQ(pixelAt(image, strip.center()), QColor(0, 128, 0));
    }
    model.setRange(10, 10); // empty: no sections drawn
    gauge.setModel(model);
    const QImage image = grabbed(gauge, QSize(60, 120));
    const QRectF strip = gauge.sectionStripRect();
    // Only the top is checked, and with an empty range it must not show the blue of the top
    // section.
    EXPECT_NE(pixelAt(image, QPointF(strip.center().x(), strip.top() + 2)), QColor(0, 0, 255));
}

TEST(SevenSegmentDisplay, OverflowShowsDashesOnly)
{
    SevenSegmentDisplay display;
    // Draws the whole display at 200x60 first so the inner digit widget gets its size, then grabs
    // that widget alone. Pure lime pixels are counted in the top third and in a band from 2/5 to
    // 3/5 of the height, where the middle segment lies. For a height of 50, that means rows 0..15
    // and rows 20..29.
    const auto litRows = [&](double value) {
        SevenSegmentModel model;
        model.setValue(value);
        model.setColour(Colors::kLime);
        display.setModel(model);
        grabbed(display, QSize(200, 60));
        const QImage digits = display.digits()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const auto lit = [](QColor c) { return c == QColor(0, 255, 0); };
        const int h = digits.height();
        return std::pair{countPixels(digits, QRect(0, 0, digits.width(), h / 3), lit),
                         countPixels(digits, QRect(0, h * 2 / 5, digits.width(), h / 5), lit)};
    };
    // 123456 needs six digits but the display has five, so it shows only dashes: the middle band
    // is lit and the top is not.
    const auto [top, middle] = litRows(123456);
    EXPECT_EQ(display.digits()->digitCount(), 5);
    EXPECT_EQ(top, 0);
    EXPECT_GT(middle, 20);
    // 88888 fits and lights every segment, which proves that both bands can show lit pixels at
    // all.
    const auto [topEights, middleEights] = litRows(88888);
    EXPECT_GT(topEights, 20);
    EXPECT_GT(middleEights, 20);
}

TEST(AngularGauge, NeedleStandsClampedAtTheEndOfItsScale)
{
    AngularGauge gauge;
    const QSize size(300, 300);
    const QPointF centre(150, 150);
    // Halfway out along the minimum's and the maximum's directions.
    const auto along = [&](double degrees) {
        // Angles run anticlockwise from the right, and y is negated because screen y grows
        // downward. For 225°, cos and sin are both about -0.707, giving the point (107.6, 192.4).
        const double a = degrees * std::numbers::pi / 180;
        return centre + QPointF(std::cos(a) * 60, -std::sin(a) * 60);
    };
    const auto dark = [](QColor c) { return c.value() < 80; };
    AngularGaugeModel model = gaugeModel(0, 100, 1e9);
    // With the marker hidden, the needle is the only dark stroke that can lie on the sampled
    // points.
    model.setMaxHoldVisible(false);
    gauge.setModel(model);
    QImage image = grabbed(gauge, size);
    // A value of 1e9 on a 0..100 scale has to leave the needle at the maximum end (-45°) and not
    // at the minimum end (225°).
    EXPECT_TRUE(dark(pixelAt(image, along(-45))));
    EXPECT_FALSE(dark(pixelAt(image, along(225))));
    model.setValue(-1e9);
    gauge.setModel(model);
    image = grabbed(gauge, size);
    // -1e9 has to clamp to the minimum end, so the dark points swap.
    EXPECT_FALSE(dark(pixelAt(image, along(-45))));
    EXPECT_TRUE(dark(pixelAt(image, along(225))));
    model.setRange(5, 5); // empty scale: the needle rests at the start
    model.setValue(7);
    gauge.setModel(model);
    image = grabbed(gauge, size);
    EXPECT_TRUE(dark(pixelAt(image, along(225))));
}

TEST(LedBar, LightsSegmentsUpToThePosition)
{
    LedBar bar;
    bar.setModel(barModel(0, 100, 75));
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        bar.setOrientation(orientation);
        const QSize size = orientation == Qt::Horizontal ? QSize(220, 24) : QSize(24, 220);
        QImage image = grabbed(bar, size);
        // 15 of 20 lit: segment 14 is the last lit one (yellow section), 15 the first dark one.
        EXPECT_GT(pixelAt(image, bar.segmentRect(14).center()).green(), 200);
        EXPECT_LT(pixelAt(image, bar.segmentRect(15).center()).green(), 100);
        EXPECT_GT(pixelAt(image, bar.segmentRect(0).center()).green(), 200);
        // An empty range 3..3 lights no segment, not even the first.
        bar.setModel(barModel(3, 3, 3));
        image = grabbed(bar, size);
        EXPECT_LT(pixelAt(image, bar.segmentRect(0).center()).green(), 100);
        // The model is restored so that the next orientation starts again from 75.
        bar.setModel(barModel(0, 100, 75));
    }
}

TEST(ValueDisplay, ShowsNumberOnItsBackgroundAndNothingWhenDisabled)
{
    ValueDisplay display;
    ValueDisplayModel model = displayModel(1234.5, 1);
    model.setBackground(Colors::kYellow);
    model.setTextColour(Colors::kBlack);
    display.setModel(model);
    const QImage image = grabbed(display, QSize(160, 30));
    // x = 6 lies in the left margin, which must show the yellow background.
    EXPECT_EQ(pixelAt(image, QPointF(6, 15)), QColor(255, 255, 0));
    const auto ink = [](QColor c) { return c.value() < 60; };
    EXPECT_GT(countPixels(image, QRect(40, 3, 115, 24), ink), 20);
    display.setEnabled(false);
    // When disabled, the box holds no dark ink, so the number is not drawn at all.
    EXPECT_EQ(countPixels(grabbed(display, QSize(160, 30)), QRect(40, 3, 115, 24), ink), 0);
}

TEST(SlidingScale, PointerStaysInTheMiddle)
{
    SlidingScale scale;
    for (const double span : {120.0, 0.0}) {
        // The pointer has to be red in the widget's centre whatever the position, and also when
        // the span is 0.
        scale.setModel(slidingModel(span, 42.5));
        const QImage image = grabbed(scale, QSize(90, 200));
        const QColor middle = pixelAt(image, QPointF(45, 100));
        EXPECT_GT(middle.red(), 150) << span;
        EXPECT_LT(middle.green(), 80) << span;
    }
}

TEST(Knob, DialStepsFollowTheModelAndPressAndReleaseAreSignalled)
{
    Knob knob;
    knob.resize(120, 120);
    knob.setModel(knobModel(0, 100, 50.25));
    EXPECT_FALSE(knob.wrapping());
    // The dial counts (value - minimum) in steps of 0.01: 0..100 becomes 0..10000, and 50.25
    // becomes 5025.
    EXPECT_EQ(knob.maximum(), 10000);
    EXPECT_EQ(knob.value(), 5025);
    EXPECT_EQ(knob.knobValue(), 50.25);

    QSignalSpy changed(&knob, &Knob::knobValueChanged);
    knob.setModel(knobModel(4, 20, 12)); // from 50.25 % on a dial counting 0..10000
    // On 4..20, 12 maps to (12 - 4) * 100 = 800. The dial keeps nothing from the earlier 5025.
    EXPECT_EQ(knob.value(), 800);
    EXPECT_EQ(knob.knobValue(), 12.0);
    knob.setModel(knobModel(4, 20, 4));
    EXPECT_EQ(knob.value(), 0);
    // Setting a model never emits knobValueChanged. Only the dial moving does, as in the next
    // step.
    EXPECT_EQ(changed.count(), 0);
    knob.setValue(800);
    ASSERT_EQ(changed.count(), 1);
    // Dial 800 maps back to 4 + 8.00 = 12.0.
    EXPECT_EQ(changed.at(0).at(0).toDouble(), 12.0);
    knob.setKnobValue(25);
    // 25 lies outside 4..20, so it clamps to 20, which is dial (20 - 4) * 100 = 1600.
    EXPECT_EQ(knob.value(), 1600);
    EXPECT_EQ(knob.knobValue(), 20.0);

    QSignalSpy pressed(&knob, &Knob::pressed);
    QSignalSpy released(&knob, &Knob::released);
    // Press and release are signalled separately, each when it happens.
    QTest::mousePress(&knob, Qt::LeftButton, {}, QPoint(30, 60));
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(released.count(), 0);
    QTest::mouseRelease(&knob, Qt::LeftButton, {}, QPoint(30, 60));
    EXPECT_EQ(released.count(), 1);
}

TEST(SwitchButton, ClickFlipsItAndTheRockerLightsWhenOn)
{
    SwitchButton rocker(SwitchStyle::Rocker);
    rocker.resize(40, 64);
    EXPECT_TRUE(rocker.isCheckable());
    EXPECT_FALSE(rocker.isChecked());
    const auto redness = [&] {
        const QImage image = grabbed(rocker, QSize(40, 64));
        return countPixels(image, rocker.switchRect().toRect(), [](QColor c) { return c.red() > 200; });
    };
    const int off = redness();
    QTest::mouseClick(&rocker, Qt::LeftButton, {}, QPoint(20, 32));
    EXPECT_TRUE(rocker.isChecked());
    // A checked rocker has to add more than 100 bright red pixels inside its switch area.
    EXPECT_GT(redness(), off + 100);

    SwitchButton toggle(SwitchStyle::Toggle, QStringLiteral("S1 - Forward"));
    QSignalSpy toggled(&toggle, &SwitchButton::toggled);
    toggle.resize(toggle.sizeHint());
    QTest::mouseClick(&toggle, Qt::LeftButton, {}, QPoint(10, 20));
    QTest::keyClick(&toggle, Qt::Key_Space);
    // The click and the space key each flip the switch, so after two toggles it is unchecked
    // again.
    EXPECT_EQ(toggled.count(), 2);
    EXPECT_FALSE(toggle.isChecked());
}

TEST(InstrumentPaintTest, BoldTextFitsAtTheSizeFoundForItsWeight)
{
    // A value display draws its number in DemiBold: measured in the normal weight it came out wider
    // than its box and lost its first digit.
    const QFont base;
    const QString text = QStringLiteral("1,350 RPM");
    const qreal width = 150.0;
    // The font size is searched for at DemiBold weight, starting from at most 60 px, so that the
    // text fits 150 px.
    const qreal px = InstrumentPaint::fittingPixelSize(base, {text}, 60.0, width, QFont::DemiBold);
    EXPECT_LT(px, 60.0) << "the text needs to shrink";
    const QFontMetricsF bold(InstrumentPaint::sizedFont(base, px, QFont::DemiBold));
    // The 1 px allowance covers fractional advances from rounding the font size.
    EXPECT_LE(bold.horizontalAdvance(text), width + 1.0);
}

} // namespace
