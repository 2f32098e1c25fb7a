/*
 * Tests the text-splitting and decimal helpers. SplitText runs against a table of named cases,
 * each giving a separator, options, the expected return value, the parts and the text left over.
 * The other helpers get hand-traced examples, where the output arguments start with stale values
 * to show they are overwritten.
 */
#include "foundation/KroShared.h"
#include "FoundationTestUtil.h"

#include <gtest/gtest.h>

namespace {

// One SplitText case: its input, the expected return value, the parts, and what must remain in
// text afterwards.
struct SplitCase
{
    const char *name;
    const char *separator;
    const char *text;
    int options;
    bool result;
    QStringList parts;
    const char *rest;
};

// Makes gtest print the case name instead of the raw bytes of the struct.
void PrintTo(const SplitCase &c, std::ostream *os)
{
    *os << c.name;
}

class SplitTextCases : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(SplitTextCases, PartsAndRest)
{
    const SplitCase &c = GetParam();
    QString text = QString::fromUtf8(c.text);
    // Starts non-empty to prove SplitText clears parts before filling it.
    TKroStringArray parts{QStringLiteral("stale")};
    EXPECT_EQ(SplitText(QString::fromUtf8(c.separator), text, parts, c.options), c.result);
    EXPECT_EQ(parts, c.parts);
    EXPECT_EQ(text, QString::fromUtf8(c.rest));
}

const QString E; // an empty part

// Without ksoKeepRest the text after the last separator stays in text instead of becoming a part:
// "a,,b" gives "a" and an empty part, and leaves "b". The return is false when no part comes out,
// as with no separator, only separators or empty text with ksoSkipEmpty.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitTextCases,
    ::testing::Values(
        SplitCase{"KeepRestSkipEmpty", ",", "a,,b", ksoKeepRest | ksoSkipEmpty, true, {"a", "b"}, ""},
        SplitCase{"KeepRest", ",", "a,,b", ksoKeepRest, true, {"a", E, "b"}, ""},
        SplitCase{"NoOptionsLeavesRest", ",", "a,,b", 0, true, {"a", E}, "b"},
        SplitCase{"SkipEmptyLeavesRest", ",", "a,,b", ksoSkipEmpty, true, {"a"}, "b"},
        SplitCase{"Trim", ",", " a , b ,c ", ksoKeepRest | ksoTrim, true, {"a", "b", "c"}, ""},
        SplitCase{"NoSeparator", ",", "abc", 0, false, {}, "abc"},
        SplitCase{"NoSeparatorKeepRest", ",", "abc", ksoKeepRest, true, {"abc"}, ""},
        SplitCase{"EmptyTextKeepRest", ",", "", ksoKeepRest, true, {E}, ""},
        SplitCase{"EmptyTextSkipEmpty", ",", "", ksoKeepRest | ksoSkipEmpty, false, {}, ""},
        SplitCase{"OnlySeparators", ",", ",,", ksoSkipEmpty | ksoKeepRest, false, {}, ""},
        SplitCase{"LongSeparator", "::", "a::b:c", ksoKeepRest, true, {"a", "b:c"}, ""},
        SplitCase{"EmptySeparatorNeverSplits", "", "a;b", ksoKeepRest, true, {"a;b"}, ""},
        // Trimming keeps empty fields at the ends of tab-separated lines.
        SplitCase{"TabFieldsKeepEmptyEnds", "\t", "\ta\t\tb\t", ksoKeepRest | ksoTrim, true, {E, "a", E, "b", E}, ""}),
    [](const ::testing::TestParamInfo<SplitCase> &info) { return std::string(info.param.name); });

// Gives the head before the first separator and leaves the rest in text; with true, both are
// trimmed. Without a separator the head becomes empty, text is still trimmed, and the result is
// false.
TEST(SplitFirst, HeadBeforeTheFirstSeparator)
{
    QString text = QStringLiteral(" key = value = 2 ");
    QString head = QStringLiteral("stale");
    ASSERT_TRUE(SplitFirst(QStringLiteral("="), text, head, true));
    EXPECT_EQ(head, QStringLiteral("key"));
    EXPECT_EQ(text, QStringLiteral("value = 2"));

    text = QStringLiteral(" key = value ");
    ASSERT_TRUE(SplitFirst(QStringLiteral("="), text, head, false));
    EXPECT_EQ(head, QStringLiteral(" key "));
    EXPECT_EQ(text, QStringLiteral(" value "));

    text = QStringLiteral("  no separator ");
    EXPECT_FALSE(SplitFirst(QStringLiteral("="), text, head, true));
    EXPECT_TRUE(head.isEmpty());
    EXPECT_EQ(text, QStringLiteral("no separator"));

    // The separator compares exactly.
    text = QStringLiteral("aXb");
    EXPECT_FALSE(SplitFirst(QStringLiteral("x"), text, head, false));
}

// A count above the length takes the whole text, and zero or a negative count takes nothing.
TEST(SplitAt, CutsTheFirstCharacters)
{
    struct Case { const char *text; int count; const char *head; const char *rest; };
    const Case cases[] = {
        {"abcdef", 2, "ab", "cdef"},
        {"abcdef", 10, "abcdef", ""},
        {"abcdef", 0, "", "abcdef"},
        {"abcdef", -1, "", "abcdef"},
        {"", 3, "", ""},
    };
    for (const Case &c : cases) {
        QString text = QString::fromUtf8(c.text);
        QString head = QStringLiteral("stale");
        SplitAt(text, c.count, head);
        EXPECT_EQ(head, QString::fromUtf8(c.head)) << c.text << " " << c.count;
        EXPECT_EQ(text, QString::fromUtf8(c.rest)) << c.text << " " << c.count;
    }
}

TEST(AppendWithSeparator, SeparatorOnlyBetweenPieces)
{
    QString text;
    AppendWithSeparator(text, QStringLiteral("a"), QStringLiteral(", "));
    AppendWithSeparator(text, QStringLiteral("b"), QStringLiteral(", "));
    EXPECT_EQ(text, QStringLiteral("a, b"));
}

// With true, the quotient starts again: 1234 by 100 gives 12, remainder 34. With false, it adds to
// the old one: 12 + 3 = 15, remainder 4. SplitDecimalPairs cuts two-digit groups from the lowest,
// so 54321 gives 21, 43 and 5.
TEST(DecimalArithmetic, DivideBySubtractionAndPairs)
{
    quint32 value = 1234;
    int quotient = 99;
    DivideBySubtraction(value, quotient, 100, true);
    EXPECT_EQ(quotient, 12);
    EXPECT_EQ(value, 34u);
    DivideBySubtraction(value, quotient, 10, false);
    EXPECT_EQ(quotient, 15);
    EXPECT_EQ(value, 4u);

    quint8 low = 0, middle = 0, high = 0;
    SplitDecimalPairs(54321, low, middle, high);
    EXPECT_EQ(low, 21);
    EXPECT_EQ(middle, 43);
    EXPECT_EQ(high, 5);
    SplitDecimalPairs(1230, low, middle, high); // 12:30
    EXPECT_EQ(low, 30);
    EXPECT_EQ(middle, 12);
    EXPECT_EQ(high, 0);
}

} // namespace
