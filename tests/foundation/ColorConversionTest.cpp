/*
 * Checks that colorFromValue reads an integer with red in the low byte, green in the next byte and
 * blue in the third. Every bit above those 24 is ignored and the colour is always opaque.
 * colorToValue must pack a colour back the same way. A parameterised suite round-trips each case,
 * and a separate test covers alpha, invalid and HSV-built colours.
 */
#include "foundation/instruments/ColorConversion.h"

#include <gtest/gtest.h>

using namespace q740;

namespace {

struct ColorCase
{
    const char *name;
    qint64 value;
    QColor colour;
    ColorValue back; // the integer the colour converts back to
};

void PrintTo(const ColorCase &c, std::ostream *os)
{
    *os << c.name;
}

class ColorConversionTest : public ::testing::TestWithParam<ColorCase>
{
};

TEST_P(ColorConversionTest, RedIsTheLowByte)
{
    const ColorCase &c = GetParam();
    const QColor colour = colorFromValue(c.value);
    EXPECT_EQ(colour, c.colour) << colour.name().toStdString();
    EXPECT_EQ(colour.alpha(), 255);
    EXPECT_EQ(colorToValue(colour), c.back);
}

// SignalBoxLight traced: 16509401 is 0xFBE9D9, so red is 0xD9, green 0xE9 and blue 0xFB. Negative
// (-1) keeps only its low 24 bits, all set, which is white and converts back to 0xFFFFFF rather
// than -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorConversionTest,
    ::testing::Values(ColorCase{"Red", 255, QColor(255, 0, 0), 255},
                      ColorCase{"Blue", 16711680, QColor(0, 0, 255), 16711680},
                      ColorCase{"Black", 0, QColor(0, 0, 0), 0},
                      ColorCase{"Green", 32768, QColor(0, 128, 0), 32768},
                      ColorCase{"Purple", 8388736, QColor(128, 0, 128), 8388736},
                      ColorCase{"Aqua", 16776960, QColor(0, 255, 255), 16776960},
                      ColorCase{"SignalBoxLight", 16509401, QColor(0xD9, 0xE9, 0xFB), 16509401},
                      ColorCase{"PollBarRed", 0xFF, QColor(255, 0, 0), 0xFF},
                      ColorCase{"PollBarGreen", 0xFF00, QColor(0, 255, 0), 0xFF00},
                      ColorCase{"HighBitsDropped", 0x7F0000FF, QColor(255, 0, 0), 0xFF},
                      ColorCase{"Above32Bits", 0x1230000FF00LL, QColor(0, 255, 0), 0xFF00},
                      ColorCase{"Negative", -1, QColor(255, 255, 255), 0xFFFFFF}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ColorConversion, AlphaAndInvalidColours)
{
    // Alpha is dropped even when fully transparent: red 10 (0x0A), green 20 (0x14) and blue 30
    // (0x1E) pack to 0x1E140A.
    EXPECT_EQ(colorToValue(QColor(10, 20, 30, 0)), ColorValue(0x1E140A));
    // An invalid QColor converts to black, and a colour built from HSV converts by its RGB value.
    EXPECT_EQ(colorToValue(QColor()), Colors::kBlack);
    EXPECT_EQ(colorToValue(QColor::fromHsv(240, 255, 255)), Colors::kBlue);
}

} // namespace
