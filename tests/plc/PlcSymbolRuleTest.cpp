/*
 * Checks the symbol text rule of PlcSymbolRule, and that PlcSymbolTable::setText and
 * LadderModel::setCellSymbol both apply it. Texts with a comma, semicolon, control character or
 * character outside Windows-1252 are refused, while accepted texts are kept cut to 25 characters.
 * Each case in kSymbolCases runs through the rule alone, through a table entry and through a
 * ladder cell. A separate sweep compares isAcceptedCharacter with Qt's Windows-1252 converter for
 * every BMP code unit, and a last test checks the table's index bounds.
 */
#include "plc/ladder/LadderModel.h"
#include "plc/ladder/PlcSymbolRule.h"
#include "plc/ladder/PlcSymbolTable.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace q740;

namespace {

struct SymbolCase
{
    const char *name;
    QString text;
    bool accepted;
    QString stored;  // what a table keeps when accepted
};

// Appends unit the given number of times and then keeps that many leading characters, so the
// result has exactly that length and cycles through unit. For example,
// repeat("abcdefghijklmnopqrstuvwxyz", 26) is the alphabet once, and with 25 it drops the z.
QString repeat(const char *unit, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += QString::fromUtf8(unit);
    return text.left(times);
}

// Texts longer than 25 characters are accepted and stored cut to 25, and an empty text is
// accepted. Code page characters such as € count as printable, while DEL, the C1 control U+0085
// and an emoji, which takes two UTF-16 units, are refused.
const SymbolCase kSymbolCases[] = {
    {"Plain", QStringLiteral("Pump start"), true, QStringLiteral("Pump start")},
    {"Empty", QString(), true, QString()},
    {"Exactly25", repeat("abcde", 25), true, repeat("abcde", 25)},
    {"Chars26", repeat("abcdefghijklmnopqrstuvwxyz", 26), true, repeat("abcdefghijklmnopqrstuvwxyz", 25)},
    {"Chars30", repeat("0123456789", 30), true, repeat("0123456789", 25)},
    {"Umlauts", QString::fromUtf8("Förderband Überlauf ß"), true, QString::fromUtf8("Förderband Überlauf ß")},
    {"CodePageExtras", QString::fromUtf8("€ „Œ“ – ™ Ÿ ž"), true, QString::fromUtf8("€ „Œ“ – ™ Ÿ ž")},
    {"Comma", QStringLiteral("Pump,start"), false, {}},
    {"Semicolon", QStringLiteral("Pump;start"), false, {}},
    {"Tab", QStringLiteral("Pump\tstart"), false, {}},
    {"LineFeed", QStringLiteral("Pump\nstart"), false, {}},
    {"Delete", QString(QChar(0x7F)), false, {}},
    {"C1Control", QStringLiteral("a") + QChar(0x85), false, {}},
    {"Cyrillic", QString::fromUtf8("Насос"), false, {}},
    {"OutsideTheCodePage", QString::fromUtf8("Ā"), false, {}},
    {"Emoji", QString::fromUtf8("Pump 🚀"), false, {}},
};

class SymbolRuleTest : public ::testing::TestWithParam<SymbolCase>
{
};

TEST_P(SymbolRuleTest, TheRuleDecidesAndTheTableKeepsAtMost25)
{
    const SymbolCase &c = GetParam();
    EXPECT_EQ(PlcSymbolRule::accepts(c.text), c.accepted);

    PlcSymbolTable table;
    // Fills the entry first, so a refused text can be seen leaving the old text in place and an
    // accepted one replacing it with the stored, possibly cut, text.
    table.setText(2, 4, QStringLiteral("before"));
    EXPECT_EQ(table.setText(2, 4, c.text), c.accepted);
    EXPECT_EQ(table.text(2, 4), c.accepted ? c.stored : QStringLiteral("before"));
}

TEST_P(SymbolRuleTest, ACellSymbolFollowsTheSameRule)
{
    const SymbolCase &c = GetParam();
    LadderModel ladder;
    ASSERT_TRUE(ladder.setCellSymbol(6, 7, QStringLiteral("before")));
    // Clears the modified flag set by the first symbol, so the flag at the end reflects only the
    // case's text: set when it is accepted, still clear when it is refused.
    ladder.setLadderModified(false);
    EXPECT_EQ(ladder.setCellSymbol(6, 7, c.text), c.accepted);
    EXPECT_EQ(ladder.cell(6, 7).CellSymbol, c.accepted ? c.stored : QStringLiteral("before"));
    EXPECT_EQ(ladder.LadderModified(), c.accepted);
}

INSTANTIATE_TEST_SUITE_P(Texts, SymbolRuleTest, ::testing::ValuesIn(kSymbolCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SymbolRule, AcceptsExactlyThePrintableCharactersOfWindows1252)
{
    QStringDecoder probe("windows-1252");
    // Skips rather than fails when Qt offers no Windows-1252 converter.
    if (!probe.isValid())
        GTEST_SKIP() << "this Qt has no Windows-1252 codec to compare with";
    for (char32_t u = 0; u <= 0xFFFF; ++u) {
        // Surrogate code units are skipped because on their own they are no character and cannot
        // be encoded.
        if (u >= 0xD800 && u <= 0xDFFF)
            continue;
        const QString text{QChar(char16_t(u))};
        // A fresh stateless encoder for each character keeps hasError about this character only.
        QStringEncoder encoder("windows-1252", QStringConverter::Flag::Stateless);
        const QByteArray bytes = encoder.encode(text);
        QStringDecoder decoder("windows-1252");
        // A character counts as part of the code page only if it encodes without error to one byte
        // that decodes back to the same character, which rules out substitutions.
        const bool roundTrips = !encoder.hasError() && bytes.size() == 1 && QString(decoder.decode(bytes)) == text;
        // The control test uses the Unicode value, not the byte. A code page character whose byte
        // lies in 0x80–0x9F, such as €, is therefore still expected to pass.
        const bool control = u < 0x20 || u == 0x7F || (u >= 0x80 && u <= 0x9F);
        const bool expected = roundTrips && !control && u != u',' && u != u';';
        EXPECT_EQ(PlcSymbolRule::isAcceptedCharacter(QChar(char16_t(u))), expected)
            << "U+" << std::hex << unsigned(u);
    }
}

TEST(SymbolTable, EntriesOutsideTheTableAreRefused)
{
    PlcSymbolTable table;
    // Kinds below 0 or from 8 up, and entries 0 and 16, are refused, and refused calls leave the
    // table equal to a new one. Reading outside the table gives an empty text.
    EXPECT_FALSE(table.setText(-1, 1, QStringLiteral("x")));
    EXPECT_FALSE(table.setText(8, 1, QStringLiteral("x")));
    EXPECT_FALSE(table.setText(0, 0, QStringLiteral("x")));
    EXPECT_FALSE(table.setText(0, 16, QStringLiteral("x")));
    EXPECT_EQ(table, PlcSymbolTable());
    EXPECT_TRUE(table.text(9, 3).isEmpty());
}

} // namespace
