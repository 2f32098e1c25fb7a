/*
 * Tests the PlcBlockSettings helpers behind the block settings dialogs. These cover the
 * contact-kind combo with its codes and number counts, the operand source byte with its encoding
 * and decoding, the fixed item texts, the signal and time-base mappings, and 16-bit words in a
 * PlcDataBytes array.
 */
#include "plc/settings/PlcBlockSettings.h"

#include "foundation/FoundationTestUtil.h"

#include <gtest/gtest.h>

using namespace q740;

namespace {

// Case tables print as their names in test listings.
template <typename Case>
    requires requires(const Case &c) { c.name; }
// Every case struct here has a name field and lives in this same namespace, so googletest finds
// this overload by argument lookup and prints a parameter by its name.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

TEST(PlcContactByte, KindItemsAndCodesFollowTheKindCombo)
{
    // Rows are in combo order, and the codes are not; item 4, the timer NO contact, has code 2.
    const struct
    {
        const char *text;
        int code;
        int numbers;
    } items[] = {
        {"Not Used", 0, 0},
        {"I, Input NO", 1, 6},
        {"Q, Output NO", 7, 3},
        {"M, Internal Coil NO", 4, 15},
        {"T, Timer NO", 2, 8},
        {"C, Counter NO", 3, 8},
        {"G, CMP Analog NO", 6, 8},
        {"F, Operation NO", 5, 8},
        {"I, Input NC", 9, 6},
        {"Q, Output NC", 15, 3},
        {"M, Internal Coil NC", 12, 15},
        {"T, Timer NC", 10, 8},
        {"C, Counter NC", 11, 8},
        {"G, CMP Analog NC", 14, 8},
        {"F, Operation NC", 13, 8},
    };
    ASSERT_EQ(ContactKindItems().size(), kContactKindItemCount);
    for (int item = 0; item < kContactKindItemCount; ++item) {
        EXPECT_EQ(ContactKindItems().at(item), QString::fromLatin1(items[item].text)) << item;
        EXPECT_EQ(ContactKindCode(item), items[item].code) << item;
        // ContactKindItem inverts ContactKindCode, and code 8, which no item uses, maps back to
        // item 0.
        EXPECT_EQ(ContactKindItem(items[item].code), item) << item;
        EXPECT_EQ(ContactNumberCount(item), items[item].numbers) << item;
    }
    EXPECT_EQ(ContactKindItem(8), 0);
    // Items out of range give code -1 and a number count of 0.
    EXPECT_EQ(ContactKindCode(-1), -1);
    EXPECT_EQ(ContactKindCode(15), -1);
    EXPECT_EQ(ContactNumberCount(-1), 0);
    // Only items 6 and 13, the two comparator contacts, are treated as comparators; item 14 is
    // not.
    EXPECT_TRUE(IsComparatorContactItem(6));
    EXPECT_TRUE(IsComparatorContactItem(13));
    EXPECT_FALSE(IsComparatorContactItem(14));
}

struct SourceCase
{
    const char *name;
    int item;
    bool off;
    int number;
    int byte;
};

// -1 marks a refused encoding. PresetValue is not a source, number -1 means none is chosen, and
// index 7 lies past the seven signal texts.
const SourceCase kSourceCases[] = {
    {"TimerOneOn", PlcSource::TimerValue, false, 0, 0x00},
    {"TimerFourOff", PlcSource::TimerValue, true, 3, 0x13},
    {"CounterTwo", PlcSource::CounterValue, true, 1, 0x21},
    {"SignalFive", PlcSource::SignalValue, false, 4, 0x35},
    {"SignalSeven", PlcSource::SignalValue, false, 6, 0x37},
    {"AddSubtractThree", PlcSource::AddSubtractValue, false, 2, 0x42},
    {"MultiplyDivideFour", PlcSource::MultDivValue, false, 3, 0x53},
    {"PresetValueIsNoSource", PlcSource::PresetValue, false, 0, -1},
    {"NoNumberIsNoSource", PlcSource::CounterValue, false, -1, -1},
    {"NumberBeyondTheList", PlcSource::SignalValue, false, 7, -1},
};

class PlcSourceByte : public ::testing::TestWithParam<SourceCase>
{
};

TEST_P(PlcSourceByte, EncodesAndDecodes)
{
    const SourceCase &c = GetParam();
    EXPECT_EQ(EncodeOperandSource(c.item, c.off, c.number), c.byte);
    // Decoding is checked only for bytes that encoding produced.
    if (c.byte >= 0) {
        EXPECT_EQ(OperandSourceItemOf(quint8(c.byte)), c.item);
        EXPECT_EQ(OperandNumberIndexOf(quint8(c.byte)), c.number);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlcSourceByte, ::testing::ValuesIn(kSourceCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PlcSourceByte, HighNibblesOfSixOrMoreNameNoSource)
{
    // A high nibble of 6 or more decodes to no item, and 0x30 decodes to no number index.
    EXPECT_EQ(OperandSourceItemOf(0x60), -1);
    EXPECT_EQ(OperandSourceItemOf(0xF3), -1);
    EXPECT_EQ(OperandNumberIndexOf(0x30), -1);
}

TEST(PlcBlockTexts, AreTheDialogsOwn)
{
    EXPECT_EQ(PlcSignalTexts().size(), 7);
    EXPECT_EQ(PlcSignalTexts().first(), QStringLiteral("#1: Set frequency: (12-16)"));
    EXPECT_EQ(PlcSignalTexts().at(4), QStringLiteral("#5: Frequency Reference from Keypad"));
    EXPECT_EQ(PlcSignalTexts().last(), QStringLiteral("#7: Output Torque (12-27)"));
    EXPECT_EQ(OperandSourceItems().last(), QStringLiteral("Multiply/Divide Value"));
    EXPECT_EQ(ComparedValueItems().first(), QStringLiteral("Timer Value"));
    // Selection item 0 is the preset value, followed by the three inputs whose bytes
    // FrequencySignalByte gives.
    EXPECT_EQ(FrequencySelectionItems(), (QStringList{QStringLiteral("Preset Value"), QStringLiteral("V3: AI1 Input"),
                                                      QStringLiteral("V4: AI2 Input"), QStringLiteral("V5: Keypad")}));
    EXPECT_EQ(TimerModeTexts().first(), QStringLiteral("On-delay timer mode 1"));
    EXPECT_EQ(TimerModeTexts().last(), QStringLiteral("Flash timer mode 3"));
    EXPECT_EQ(NumberItems(0), QStringList{QStringLiteral("-")});
    EXPECT_EQ(NumberItems(3), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
}

TEST(PlcBlockBytes, SignalReferencesAndTimeBases)
{
    // Only the input selections 1 to 3 have a signal byte; the preset and index 4 give -1.
    EXPECT_EQ(FrequencySignalByte(0), -1);
    EXPECT_EQ(FrequencySignalByte(1), 0x33);
    EXPECT_EQ(FrequencySignalByte(3), 0x35);
    EXPECT_EQ(FrequencySignalByte(4), -1);
    // Time bases 0 and 1 both map to combo item 0, and from 2 up each maps to its value minus one.
    EXPECT_EQ(TimeBaseItem(0), 0);
    EXPECT_EQ(TimeBaseItem(1), 0);
    EXPECT_EQ(TimeBaseItem(2), 1);
    EXPECT_EQ(TimeBaseItem(3), 2);
}

TEST(PlcBlockBytes, WordsAreHighByteFirstAndKeepTheirLowBits)
{
    PlcDataBytes bytes{};
    bytes.fill(0x5A);
    // 65000 is 0xFDE8, so byte 2 gets 0xFD and byte 3 gets 0xE8.
    WritePlcWord(bytes, 2, 65000);
    EXPECT_EQ(bytes[2], 0xFD);
    EXPECT_EQ(bytes[3], 0xE8);
    EXPECT_EQ(ReadPlcWord(bytes, 2), 65000);
    // Only the low 16 bits are kept, so 65536 + 0x1388 reads back as 0x1388 and -1 reads back as
    // 0xFFFF.
    WritePlcWord(bytes, 10, 65536 + 0x1388);
    EXPECT_EQ(ReadPlcWord(bytes, 10), 0x1388);
    WritePlcWord(bytes, 4, -1);
    EXPECT_EQ(ReadPlcWord(bytes, 4), 0xFFFF);
    // The bytes beside the written words keep the 0x5A fill, so each write touches exactly two
    // bytes.
    EXPECT_EQ(bytes[1], 0x5A);
    EXPECT_EQ(bytes[6], 0x5A);
}

} // namespace
