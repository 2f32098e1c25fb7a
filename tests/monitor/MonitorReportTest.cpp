// The monitor report without its window: the texts filled in from the panel's state as tables of
// object and text (single drive and multi-drop, the panel's state, values in two number formats,
// the information lines), names matched without case, and the page it lays out to.

#include "foundation/FoundationTestUtil.h"
#include "model/VarDriveState.h"
#include "monitor/panel/MonitorReport.h"
#include "monitor/ReportPageChecks.h"
#include "monitor/WindowReportSamples.h"
#include "platform/report/ReportLayouter.h"
#include "support/FreshSharedState.h"

#include <gtest/gtest.h>

namespace q740::test {
namespace {

struct ObjectText
{
    const char *object;
    const char *text;
};

// A missing object fails its ASSERT and ends this helper, skipping the remaining rows; context
// tells the callers' failures apart.
void expectTexts(const ReportFill &fill, const QList<ObjectText> &table, const char *context)
{
    for (const ObjectText &row : table) {
        const std::optional<QString> text = fill.text(QString::fromLatin1(row.object));
        ASSERT_TRUE(text.has_value()) << context << ": " << row.object;
        EXPECT_EQ(*text, QString::fromUtf8(row.text)) << context << ": " << row.object;
    }
}

// The texts of every item of that name in the description (names compared as the fill does).
QStringList itemTexts(ReportDocument &doc, const QString &name)
{
    QStringList texts;
    // Compares names without case, as the fill does, so "SIGNAL1" finds an item named "Signal1".
    doc.forEachItem(name, Qt::CaseInsensitive, [&](ReportItem &item) { texts << item.text; });
    return texts;
}

class MonitorReportFill : public ::testing::Test, protected FreshSharedState
{
protected:
    // English separators for every test: a comma for thousands and a point for decimals; a test
    // can open its own scope inside it.
    NumberFormatScope format{Separators::English};
};

TEST_F(MonitorReportFill, MultiDropNamesEachMetersSignalValueAndNode)
{
    const ReportFill fill = MonitorReport::MONREPORTBeforePrint(sampleMonitorReport(true));
    expectTexts(fill,
                {
                    {"Signal1", "Output Frequency"},
                    {"Signal2", "Output Voltage"},
                    {"Signal3", "Output Current"},
                    {"Signal4", "Motor Speed"},
                    {"Val1", "48.50 Hz"},
                    {"Val2", "385.2 V"},
                    {"Val3", "12.34 A"},
                    {"Val4", "1,456 rpm"},
                    {"Node01", "Node 001"},
                    {"Node02", "Node 001"},
                    {"Node03", "Node 002"},
                    {"Node04", "Node 002"},
                    {"ProjectName", "Pump station"},
                    {"UserName", "J. Smith"},
                    {"Online_Label", "ONLINE"},
                    {"PrintFooter", "ZEMO Q740 Link Software"},
                },
                "multi-drop");
    // In a multi-drop sample the node heading is visible and each meter names its node.
    EXPECT_EQ(fill.visible(QStringLiteral("fmvNetwNode")), true);
}

TEST_F(MonitorReportFill, ASingleDriveLeavesTheNodeColumnAndItsHeadingEmpty)
{
    const ReportFill fill = MonitorReport::MONREPORTBeforePrint(sampleMonitorReport(false));
    expectTexts(fill, {{"Node01", ""}, {"Node02", ""}, {"Node03", ""}, {"Node04", ""}, {"Signal1", "Output Frequency"}},
                "single drive");
    // With a single drive, the node heading is hidden and the node texts are empty.
    EXPECT_EQ(fill.visible(QStringLiteral("fmvNetwNode")), false);

    ReportDocument doc = MonitorReport::prepare(sampleMonitorReport(false));
    // Lays the report out so the page itself can be checked for the heading and the node names it
    // leaves out.
    const ReportLayoutResult laid = ReportLayouter::layout(doc);
    ASSERT_TRUE(laid.outcome.ok()) << laid.outcome.text.toStdString();
    const QStringList texts = laid.report.pages[0].texts();
    EXPECT_FALSE(texts.contains(QStringLiteral("Network Node")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Node 001")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Monitor Signal")));
}

struct StateCase
{
    const char *name;
    bool online;
    bool demo;
    const char *text;
};

class MonitorReportState_ : public MonitorReportFill, public ::testing::WithParamInterface<StateCase>
{
};

TEST_P(MonitorReportState_, OnlineLabelFollowsTheLinkAndTheDemonstration)
{
    MonitorReportState state = sampleMonitorReport();
    state.Header.DriveOnline = GetParam().online;
    state.Header.DemoRunning = GetParam().demo;
    // The label is looked up as "ONLINE_Label" while the multi-drop table uses "Online_Label";
    // names are matched without case. DEMO MODE shows only when offline, because online takes
    // precedence over a running demonstration.
    EXPECT_EQ(MonitorReport::MONREPORTBeforePrint(state).text(QStringLiteral("ONLINE_Label")),
              QString::fromLatin1(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(States, MonitorReportState_,
                         ::testing::Values(StateCase{"DemoOffline", false, true, "DEMO MODE"},
                                           StateCase{"DemoOnline", true, true, "ONLINE"},
                                           StateCase{"Online", true, false, "ONLINE"},
                                           StateCase{"Offline", false, false, "OFFLINE"}),
                         [](const auto &info) { return std::string(info.param.name); });

struct ValueCase
{
    const char *name;
    Separators format;
    double value;
    int precision;
    const char *units;
    const char *text;
};

class MonitorReportValue : public MonitorReportFill, public ::testing::WithParamInterface<ValueCase>
{
};

TEST_P(MonitorReportValue, TheDisplaysNumberWithItsDecimalsThousandsSeparatorsAndUnit)
{
    const ValueCase &c = GetParam();
    // The case's format replaces the fixture's English one for this test only.
    const NumberFormatScope scope(c.format);
    MonitorReportState state = sampleMonitorReport();
    // Meters[2] is the third meter, so its value is filled into "Val3".
    state.Meters[2] = {QStringLiteral("Output Power"), QString(), c.value, c.precision, QString::fromUtf8(c.units)};
    EXPECT_EQ(MonitorReport::MONREPORTBeforePrint(state).text(QStringLiteral("Val3")), QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, MonitorReportValue,
    ::testing::Values(ValueCase{"EnglishTwoDecimals", Separators::English, 1234.5, 2, "kW", "1,234.50 kW"},
                      ValueCase{"GermanTwoDecimals", Separators::German, 1234.5, 2, "kW", "1.234,50 kW"},
                      ValueCase{"EnglishWhole", Separators::English, 1234567, 0, "rpm", "1,234,567 rpm"},
                      ValueCase{"GermanWhole", Separators::German, 1234567, 0, "rpm", "1.234.567 rpm"},
                      ValueCase{"GermanNegativeOneDecimal", Separators::German, -12.34, 1, "%", "-12,3 %"},
                      ValueCase{"EnglishSmall", Separators::English, 0.05, 1, "A", "0.1 A"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MonitorReportFill, InformationLinesAreJoinedWithNoBreakAfterTheLast)
{
    ProjectState &project = projectState();
    project.ProjectInfoLines[0].LINE = QStringLiteral("Line one");
    project.ProjectInfoLines[1].LINE = QString();
    project.ProjectInfoLines[2].LINE = QStringLiteral("Line three");
    project.CurrentProjectName = QStringLiteral("Mill");
    project.ProjectUserName = QStringLiteral("A. User");
    MonitorReportState state = sampleMonitorReport();
    // ReportHeader::current takes the info lines, project name and user name from the project
    // state set above.
    state.Header = ReportHeader::current(false, false);
    EXPECT_EQ(state.Header.InfoLines,
              (QStringList{QStringLiteral("Line one"), QString(), QStringLiteral("Line three")}))
        << "the empty lines at the end are dropped, one inside is kept";
    const ReportFill fill = MonitorReport::MONREPORTBeforePrint(state);
    // Lines are joined with "\r" between them, so the empty inner line gives two in a row, and
    // there is none after the last line.
    expectTexts(fill, {{"UserInfo", "Line one\r\rLine three"}, {"ProjectName", "Mill"}, {"UserName", "A. User"}},
                "project");

    state.Header.InfoLines = {QStringLiteral("Only line")};
    // A single line has no separator, and no lines give an empty text.
    EXPECT_EQ(MonitorReport::MONREPORTBeforePrint(state).text(QStringLiteral("UserInfo")), QStringLiteral("Only line"));
    state.Header.InfoLines.clear();
    EXPECT_EQ(MonitorReport::MONREPORTBeforePrint(state).text(QStringLiteral("UserInfo")), QString());
}

TEST_F(MonitorReportFill, TheFillReachesTheObjectsWhateverTheirCase)
{
    ReportDocument doc = MonitorReport::prepare(sampleMonitorReport());
    // Upper-case lookups still find the filled items in the prepared document.
    EXPECT_EQ(itemTexts(doc, QStringLiteral("SIGNAL1")), QStringList{QStringLiteral("Output Frequency")});
    EXPECT_EQ(itemTexts(doc, QStringLiteral("VAL4")), QStringList{QStringLiteral("1,456 rpm")});
    EXPECT_EQ(itemTexts(doc, QStringLiteral("NODE03")), QStringList{QStringLiteral("Node 002")});
    EXPECT_EQ(itemTexts(doc, QStringLiteral("ONLINE_Label")), QStringList{QStringLiteral("ONLINE")});
    EXPECT_EQ(itemTexts(doc, QStringLiteral("PrintFooter")), QStringList{QStringLiteral("ZEMO Q740 Link Software")});
    // Every object the fill names is on the page.
    const ReportFill fill = MonitorReport::MONREPORTBeforePrint(sampleMonitorReport());
    // Each name in the fill must match exactly one item; none or two would mean a text is lost or
    // filled twice.
    for (const auto &entry : fill.texts())
        EXPECT_EQ(itemTexts(doc, entry.first).size(), 1) << entry.first.toStdString();
}

TEST_F(MonitorReportFill, OneLetterPageWithTheTitleTableAndFooter)
{
    // The prepared report laid out as one page; every expected heading, label, page number and
    // sample text must appear on it.
    const QString texts = onePageTexts(MonitorReport::prepare(sampleMonitorReport()), QStringLiteral("Monitor Report"));
    for (const char *expected : {"Monitor Report", "Project:", "User:", "Information", "Monitor Signal",
                                 "Signal Value", "Network Node", "Signal 1:", "Signal 4:", "1/1",
                                 "Pump station 3, line B"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(expected))) << expected;
}

} // namespace
} // namespace q740::test
