// The trend report without its window: the objects filled from what the recorder shows (cursor
// read-outs only in cursor mode, node memos hidden in every mode, the state memo, the swatches,
// the chart picture and the "Report Info" lines), and the one Letter page they are laid out on.

#include "monitor/ReportPageChecks.h"
#include "monitor/trendreport/TrendReport.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace q740::test {
namespace {

QImage chartPicture()
{
    // A blank white picture of TrendReport::kChartSize stands in for the grabbed chart, so the
    // fill sees a non-null chart and shows CHART01; noPicture swaps it for a null QImage to reach
    // the hidden case.
    QImage image(TrendReport::kChartSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Six slots with texts of their own, the "Report Info" lines, offline without the demonstration.
TrendReportState baseState()
{
    TrendReportState state;
    const char *titles[] = {"Output Frequency", "Output Current", "DC Bus Voltage", "No Signal Selected",
                             "No Signal Selected", "No Signal Selected"};
    const QColor colours[] = {Qt::red, Qt::blue, Qt::darkGreen, Qt::magenta, Qt::cyan, Qt::darkYellow};
    // Slot n (counted from 1) sits at index n - 1 and gets the cursor text "n: (10·n).00 Hz" and
    // the node "Node 00n". Slot 1 gives "1: 10.00 Hz" and "Node 001", and slot 6 gives "6: 60.00
    // Hz" and "Node 006", the texts the fill cases and the page test look for.
    for (int n = 1; n <= kTrendSignalCount; ++n) {
        TrendReportSlot &slot = state.Slots[std::size_t(n - 1)];
        slot.Signal = QLatin1String(titles[n - 1]);
        slot.Colour = colours[n - 1];
        slot.CursorValue = QStringLiteral("%1: %2.00 Hz").arg(n).arg(10 * n);
        slot.Node = QStringLiteral("Node 00%1").arg(n);
    }
    state.Chart = chartPicture();
    state.Header.ProjectName = QStringLiteral("Pump station");
    state.Header.UserName = QStringLiteral("J. Smith");
    // Two info lines: the fill puts a carriage return after each of them, so UserInfo expects
    // "Line A\rLine B\r", trailing break included.
    state.Header.InfoLines = {QStringLiteral("Line A"), QStringLiteral("Line B")};
    return state;
}

// One row of the fill table: change turns the base state into the case's state, and object is
// looked up in the resulting fill, with its text and visibility compared to the expected
// optionals.
struct FillCase
{
    const char *name;
    std::function<void(TrendReportState &)> change;
    const char *object;               // as the page names it, or in another case
    std::optional<QString> text;      // nullopt: the fill leaves the object's text alone
    std::optional<bool> visible;      // nullopt: the fill leaves its visibility alone
};

void cursorMode(TrendReportState &s) { s.CursorMode = true; }
void multiDrop(TrendReportState &s) { s.MultiDrop = true; }
void online(TrendReportState &s) { s.Header.DriveOnline = true; }
void demo(TrendReportState &s) { s.Header.DemoRunning = true; }
void onlineWithDemo(TrendReportState &s) { online(s); demo(s); }
void noPicture(TrendReportState &s) { s.Chart = QImage(); }
void noInfo(TrendReportState &s) { s.Header.InfoLines.clear(); }
void unchanged(TrendReportState &) {}

// Object names are spelled in mixed case on purpose ("FMVSGNL6_CURSVALU", "SIGNAL3", "node06",
// "CHART01"), so the fill's lookup must ignore case. Outside cursor mode the read-outs stay
// nullopt and keep the page's own text. Node objects are hidden in every mode, with their text
// empty for a single drive. With demo and online both set, the state reads ONLINE, so online wins
// over DEMO MODE.
const FillCase kFillCases[] = {
    {"cursor_value_slot1", cursorMode, "fmvSgnl1_CursValu", QStringLiteral("1: 10.00 Hz"), std::nullopt},
    {"cursor_value_slot6_any_case", cursorMode, "FMVSGNL6_CURSVALU", QStringLiteral("6: 60.00 Hz"), std::nullopt},
    {"no_cursor_leaves_template", unchanged, "fmvSgnl1_CursValu", std::nullopt, std::nullopt},
    {"no_cursor_leaves_template_slot6", unchanged, "fmvSgnl6_CursValu", std::nullopt, std::nullopt},
    {"signal_text", unchanged, "SIGNAL3", QStringLiteral("DC Bus Voltage"), std::nullopt},
    {"signal_text_unused", cursorMode, "Signal6", QStringLiteral("No Signal Selected"), std::nullopt},
    {"node_text_multidrop_hidden", multiDrop, "NODE01", QStringLiteral("Node 001"), false},
    {"node_text_multidrop_cursor_hidden", [](TrendReportState &s) { multiDrop(s); cursorMode(s); }, "node06",
     QStringLiteral("Node 006"), false},
    {"node_empty_single_drive_hidden", unchanged, "NODE01", QString(), false},
    {"state_offline", unchanged, "ONLINE_Label", QStringLiteral("OFFLINE"), std::nullopt},
    {"state_online", online, "ONLINE_Label", QStringLiteral("ONLINE"), std::nullopt},
    {"state_demo_offline", demo, "ONLINE_Label", QStringLiteral("DEMO MODE"), std::nullopt},
    {"state_demo_online_is_online", onlineWithDemo, "ONLINE_Label", QStringLiteral("ONLINE"), std::nullopt},
    {"info_line_break_after_each", unchanged, "UserInfo", QStringLiteral("Line A\rLine B\r"), std::nullopt},
    {"info_empty", noInfo, "UserInfo", QString(), std::nullopt},
    {"project", unchanged, "ProjectName", QStringLiteral("Pump station"), std::nullopt},
    {"user", unchanged, "UserName", QStringLiteral("J. Smith"), std::nullopt},
    {"footer", unchanged, "PrintFooter", QStringLiteral("ZEMO Q740 Link Software"), std::nullopt},
    {"chart_shown", unchanged, "Chart01", std::nullopt, true},
    {"chart_hidden_without_picture", noPicture, "CHART01", std::nullopt, false},
};

class TrendReportFill : public ::testing::TestWithParam<FillCase>
{
};

TEST_P(TrendReportFill, FillsTheObject)
{
    // Each case starts from a fresh base state, so one case's change never reaches another.
    // Because text and visibility are compared as optionals, a nullopt expectation fails whenever
    // the fill sets that property at all.
    TrendReportState state = baseState();
    GetParam().change(state);
    const ReportFill fill = TrendReport::TrendReportBeforePrint(state);
    const QString object = QLatin1String(GetParam().object);
    EXPECT_EQ(fill.text(object), GetParam().text);
    EXPECT_EQ(fill.visible(object), GetParam().visible);
}

// The last argument names each instance after its case's name field, so those names must be unique
// and valid as test identifiers.
INSTANTIATE_TEST_SUITE_P(Objects, TrendReportFill, ::testing::ValuesIn(kFillCases),
                         [](const ::testing::TestParamInfo<FillCase> &info) { return std::string(info.param.name); });

TEST(TrendReportSwatches, TakeTheSignalsColours)
{
    const TrendReportState state = baseState();
    const ReportFill fill = TrendReport::TrendReportBeforePrint(state);
    // The fill's colour lookup is done under mixed-case names, while the prepared document is
    // searched case-sensitively under "SIG3COLOR". That search must match exactly one item, and
    // its background must be slot 3's dark green.
    for (int n = 1; n <= kTrendSignalCount; ++n)
        EXPECT_EQ(fill.fillColour(QStringLiteral("Sig%1Color").arg(n)), state.Slots[std::size_t(n - 1)].Colour) << n;
    ReportDocument doc = TrendReport::prepare(state);
    QColor painted;
    EXPECT_EQ(doc.forEachItem(QStringLiteral("SIG3COLOR"), Qt::CaseSensitive,
                              [&](ReportItem &item) { painted = item.background; }),
              1);
    EXPECT_EQ(painted, QColor(Qt::darkGreen));
}

TEST(TrendReportSwatches, StayGreyWithoutAColour)
{
    TrendReportState state = baseState();
    // An invalid QColor on slot 2 gives no fill colour (nullopt), and the prepared swatch keeps
    // its grey background of 0xC0 in each channel.
    state.Slots[1].Colour = QColor();
    const ReportFill fill = TrendReport::TrendReportBeforePrint(state);
    EXPECT_EQ(fill.fillColour(QStringLiteral("SIG2COLOR")), std::nullopt);
    ReportDocument doc = TrendReport::prepare(state);
    doc.forEachItem(QStringLiteral("SIG2COLOR"), Qt::CaseSensitive,
                    [](ReportItem &item) { EXPECT_EQ(item.background, QColor(0xC0, 0xC0, 0xC0)); });
}

TEST(TrendReportPage, IsOneLetterPageWithTheChartAndTheSignals)
{
    TrendReportState state = baseState();
    // Cursor mode and multidrop are both switched on, so the page shows the read-outs (such as "3:
    // 30.00 Hz") while the node column stays absent, even in the one mode that has nodes.
    state.CursorMode = true;
    state.MultiDrop = true;
    const ReportDocument doc = TrendReport::prepare(state);
    const QString texts = onePageTexts(doc, QStringLiteral("Monitor Report"));
    for (const char *expected : {"Trend Report", "Trend Chart", "Project:", "Pump station", "User:", "J. Smith",
                                 "OFFLINE", "Line A", "Line B", "1:", "6:", "Output Frequency", "DC Bus Voltage",
                                 "3: 30.00 Hz", "ZEMO Q740 Link Software", "1/1"})
        EXPECT_TRUE(texts.contains(QLatin1String(expected))) << expected << " in " << texts.toStdString();
    // The node column is never printed, whatever the mode.
    EXPECT_FALSE(texts.contains(QStringLiteral("Network Node")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Node 001")));
    QImage picture;
    bool shown = false;
    // forEachItem needs a document it may change, so a copy of the const document is searched.
    ReportDocument filled = doc;
    filled.forEachItem(QStringLiteral("CHART01"), Qt::CaseSensitive, [&](ReportItem &item) {
        picture = item.picture;
        shown = item.visible;
    });
    EXPECT_TRUE(shown);
    // The chart item carries the picture at 750 by 275, the size that chartPicture took from
    // TrendReport::kChartSize.
    EXPECT_EQ(picture.size(), QSize(750, 275));
}

TEST(TrendReportPage, LeavesTheChartOutWithoutItsPicture)
{
    TrendReportState state = baseState();
    state.Chart = QImage();
    ReportDocument doc = TrendReport::prepare(state);
    int hidden = 0;
    // Without a picture, exactly one CHART01 item exists and is hidden, while the "Trend Chart"
    // heading is still printed on the page.
    doc.forEachItem(QStringLiteral("CHART01"), Qt::CaseSensitive, [&](ReportItem &item) { hidden += !item.visible; });
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(onePageTexts(doc, QStringLiteral("Monitor Report")).contains(QStringLiteral("Trend Chart")));
}

struct InfoCase
{
    const char *name;
    QString text;
    QStringList lines;
};

class TrendReportInfoLines : public ::testing::TestWithParam<InfoCase>
{
};

TEST_P(TrendReportInfoLines, SplitAsTheMemoHoldsThem)
{
    EXPECT_EQ(TrendReport::reportInfoLines(GetParam().text), GetParam().lines);
}

// A trailing break ends the last line without adding an empty one, CRLF counts as a single break,
// and an empty line between two breaks is kept. An empty text gives no lines at all.
INSTANTIATE_TEST_SUITE_P(
    Texts, TrendReportInfoLines,
    ::testing::Values(InfoCase{"empty", QString(), {}}, InfoCase{"one", QStringLiteral("A"), {QStringLiteral("A")}},
                      InfoCase{"last_break_ends_the_line", QStringLiteral("A\nB\n"), {QStringLiteral("A"), QStringLiteral("B")}},
                      InfoCase{"crlf", QStringLiteral("A\r\nB"), {QStringLiteral("A"), QStringLiteral("B")}},
                      InfoCase{"empty_line_kept", QStringLiteral("A\n\nB"),
                               {QStringLiteral("A"), QString(), QStringLiteral("B")}}),
    [](const ::testing::TestParamInfo<InfoCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace q740::test
