/*
 * Tests the report markup parser and the three formats it feeds. A table of cases parses each
 * markup string and compares the resulting spans field by field. The cases cover b, u and FONT
 * COLOR tags in any case and nesting, tags kept as literal text, and line breaks. The plain
 * functions then check toPlainText, toHtml and toRtf on parsed spans, including escaping and the
 * RTF colour table the caller passes in.
 */
#include "platform/report/ReportText.h"

#include <gtest/gtest.h>

using namespace q740;

namespace {

const QColor kRed(0xFF, 0x00, 0x00);
const QColor kGreen(0x00, 0x80, 0x00);

// Builds an expected span. The default QColor is invalid and stands for "no colour".
TextSpan S(const QString &text, bool bold = false, bool underline = false, const QColor &colour = {})
{
    return TextSpan{text, bold, underline, colour};
}

struct ParseCase
{
    const char *name;
    QString markup;
    QList<TextSpan> expected;
};

// Each case's name becomes the test name through the lambda at the end of the instantiation.
class ReportTextParse : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(ReportTextParse, GivesTheSpans)
{
    const ParseCase &c = GetParam();
    const QList<TextSpan> spans = ReportText::parse(c.markup);
    // The sizes are asserted first so that the loop below never indexes past either list.
    ASSERT_EQ(spans.size(), c.expected.size()) << c.markup.toStdString();
    for (qsizetype i = 0; i < spans.size(); ++i) {
        EXPECT_EQ(spans[i].text, c.expected[i].text) << "span " << i;
        EXPECT_EQ(spans[i].bold, c.expected[i].bold) << "span " << i;
        EXPECT_EQ(spans[i].underline, c.expected[i].underline) << "span " << i;
        EXPECT_EQ(spans[i].color, c.expected[i].color) << "span " << i;
    }
}

// Several cases are worth noting. A stray close tag is dropped, and the text on both sides merges
// into one span, "ab". A colour that is not #RRGGBB keeps its opening tag as text, while its
// </FONT> disappears. In "1 <<b>" only the second < opens a tag. &amp; is not decoded.
INSTANTIATE_TEST_SUITE_P(
    Tags, ReportTextParse,
    ::testing::Values(
        ParseCase{"plain", QStringLiteral("Motor rated current"), {S(QStringLiteral("Motor rated current"))}},
        ParseCase{"heading", QStringLiteral(" <b><u>Group 00</u></b>"),
                  {S(QStringLiteral(" ")), S(QStringLiteral("Group 00"), true, true)}},
        ParseCase{"marker_nested_any_case",
                  QStringLiteral("<font color=\"#FF0000\"><B>*</B></FONT>00-01"),
                  {S(QStringLiteral("*"), true, false, kRed), S(QStringLiteral("00-01"))}},
        ParseCase{"nested_colours",
                  QStringLiteral("<FONT COLOR=\"#FF0000\">a<FONT COLOR='#008000'>b</FONT>c</FONT>d"),
                  {S(QStringLiteral("a"), false, false, kRed),
                   S(QStringLiteral("b"), false, false, kGreen),
                   S(QStringLiteral("c"), false, false, kRed),
                   S(QStringLiteral("d"))}},
        ParseCase{"unknown_tag_literal", QStringLiteral("<i>x</i> <br>"), {S(QStringLiteral("<i>x</i> <br>"))}},
        ParseCase{"less_than_and_ampersand", QStringLiteral("a < b & c > d &amp;"),
                  {S(QStringLiteral("a < b & c > d &amp;"))}},
        ParseCase{"unterminated_tag_literal", QStringLiteral("x <b y"), {S(QStringLiteral("x <b y"))}},
        ParseCase{"lt_before_tag", QStringLiteral("1 <<b>2</b>"),
                  {S(QStringLiteral("1 <")), S(QStringLiteral("2"), true)}},
        ParseCase{"open_tag_runs_to_end", QStringLiteral("<u>under"), {S(QStringLiteral("under"), false, true)}},
        ParseCase{"stray_close_ignored", QStringLiteral("a</b>b"), {S(QStringLiteral("ab"))}},
        ParseCase{"bad_colour_literal", QStringLiteral("<FONT COLOR=\"red\">x</FONT>"),
                  {S(QStringLiteral("<FONT COLOR=\"red\">x"))}},
        ParseCase{"line_breaks", QStringLiteral("Q740\rSetting\r\nInfo"), {S(QStringLiteral("Q740\nSetting\nInfo"))}},
        ParseCase{"empty", QString(), {}}),
    [](const ::testing::TestParamInfo<ParseCase> &info) { return std::string(info.param.name); });

TEST(ReportText, PlainTextDropsTheTags)
{
    // Tags are dropped, \r becomes \n, and "&lt;" stays as written.
    EXPECT_EQ(ReportText::toPlainText(ReportText::parse(QStringLiteral("<b>*</b>01 &lt;x\ry"))),
              QStringLiteral("*01 &lt;x\ny"));
}

TEST(ReportText, HtmlEscapesEveryCharacterAndKeepsTheStyles)
{
    const QString html = ReportText::toHtml(ReportText::parse(
        QStringLiteral("a<b & \"c\"<FONT COLOR=\"#FF0000\"><b><u>M</u></b></FONT>\rz")));
    // <, & and " are escaped. A colour becomes a span style in lowercase hex, and the line break
    // becomes <br>.
    EXPECT_EQ(html, QStringLiteral("a&lt;b &amp; &quot;c&quot;<span style=\"color:#ff0000\"><b><u>M</u></b></span><br>z"));
}

TEST(ReportText, RtfEscapesAndNumbersItsColours)
{
    QList<QColor> table{kGreen};
    const QString rtf = ReportText::toRtf(
        ReportText::parse(QStringLiteral("{a\\b}<FONT COLOR=\"#FF0000\"><b>*</b></FONT> \u00e9<u>u</u>\rn")), table);
    EXPECT_EQ(rtf, QStringLiteral("\\{a\\\\b\\}{\\b\\cf2 *} \\u233?{\\ul u}\\line n"));
    ASSERT_EQ(table.size(), 2);
    EXPECT_EQ(table[1], kRed);
}

} // namespace
