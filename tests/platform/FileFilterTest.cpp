/*
 * Checks IPrompt::toQtFilter, which turns filter text made of "description|patterns|" pairs into
 * Qt's form of "description (patterns)" entries joined by ";;". The parameterized cases hold input
 * and expected output side by side. A second test parses the converted entry the way the file
 * dialog reads it and matches real file names against each pattern it finds.
 */
#include "platform/IPrompt.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace q740 {
namespace {

// One conversion case: its name becomes the gtest case name, and the filter and its expected Qt
// form are UTF-8 literals.
struct FilterCase {
    const char *name;
    const char *filter;
    const char *expected;
};

class FileFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FileFilterTest, ConvertsToQtFilter)
{
    const FilterCase &c = GetParam();
    EXPECT_EQ(IPrompt::toQtFilter(QString::fromUtf8(c.filter)), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Filters, FileFilterTest,
    ::testing::Values(
        FilterCase{"DescriptionWithoutBrackets", "Project|*.Q740Proj|", "Project (*.Q740Proj)"},
        FilterCase{"SemicolonsInsideBrackets", "Q740 Program Files (*.Q740Proj;*.Q740PLC)|*.Q740Proj;*.Q740PLC|",
                   "Q740 Program Files (*.Q740Proj *.Q740PLC)"},
        FilterCase{"BracketsDisagreeWithPatterns", "Backups (*.bak)|*.Q7B|", "Backups (*.Q7B)"},
        FilterCase{"SeveralEntries", "Project (*.Q740Proj)|*.Q740Proj|All files (*.*)|*.*|",
                   "Project (*.Q740Proj);;All files (*.*)"},
        FilterCase{"BracketsInsideTheText", "Trend (long-term) files|*.Q7O|", "Trend (long-term) files (*.Q7O)"},
        FilterCase{"AlreadyQtStyle", "Images (*.png *.jpg)", "Images (*.png *.jpg)"}),
    [](const ::testing::TestParamInfo<FilterCase> &info) { return std::string(info.param.name); });

// What QFileDialog does with a filter entry: the blank-separated words in its last brackets are the patterns.
TEST(FileFilterTest, EveryPatternOfTheOpenFilterMatchesItsFiles)
{
    const QString qtFilter =
        IPrompt::toQtFilter(QStringLiteral("Q740 Program Files (*.Q740Proj;*.Q740PLC)|*.Q740Proj;*.Q740PLC|"));
    // Only the last bracketed group, anchored at the end, holds the patterns, so brackets inside
    // the description text are not taken for them.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("\\(([^()]*)\\)$")).match(qtFilter);
    ASSERT_TRUE(match.hasMatch());
    const QStringList patterns = match.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString file : {QStringLiteral("line 2.Q740Proj"), QStringLiteral("pump.Q740PLC")}) {
        bool matched = false;
        for (const QString &pattern : patterns)
            matched = matched || QRegularExpression::fromWildcard(pattern).match(file).hasMatch();
        EXPECT_TRUE(matched) << qPrintable(file);
    }
}

} // namespace
} // namespace q740
