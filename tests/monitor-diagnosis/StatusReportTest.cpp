// The status report without its window: every LED of the report as "On" and "Off", relay 1
// lighting exactly one of its two objects, the signals and analog values with their units, the
// fault code and log, the state text, and the page it lays out to.

#include "monitor/units/MonitoringUnits.h"
#include "platform/IWaiter.h"
#include "monitor-diagnosis/MonitorWords.h"
#include "model/TableBuildSequence.h"
#include "monitor/diagnosis/StatusReport.h"
#include "monitor/ReportPageChecks.h"
#include "monitor/WindowReportSamples.h"
#include "session/DriveSession.h"
#include "support/FreshSharedState.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <cstring>

namespace q740::test {
namespace {

QString filled(const StatusReportState &state, const char *object)
{
    return StatusReport::StatusReportBeforePrint(state).text(QString::fromLatin1(object)).value_or(QStringLiteral("<none>"));
}

// The report's objects read from an LED.
QList<StatusReportObject> ledObjects()
{
    // Keeps only objects whose source has an LED index of 0 or more, so a negative index marks a
    // source that is not an LED. The count test below expects 27 of them.
    QList<StatusReportObject> objects;
    for (const StatusReportObject &object : StatusReport::objects()) {
        if (StatusLedIndex(object.Source) >= 0)
            objects << object;
    }
    return objects;
}

// Runs once for each object returned by ledObjects.
class StatusReportLed : public ::testing::TestWithParam<StatusReportObject>
{
};

// One LED lit at a time: its object reads "On", every other LED object "Off".
TEST_P(StatusReportLed, ReadsOnOnlyWhileItsLedIsLit)
{
    const StatusReportObject &object = GetParam();
    StatusReportState state;
    // The index is never negative here, because ledObjects keeps only objects with an index of 0
    // or more. Every other LED stays false in the fresh state.
    state.Leds[std::size_t(StatusLedIndex(object.Source))] = true;
    const ReportFill fill = StatusReport::StatusReportBeforePrint(state);
    for (const StatusReportObject &other : ledObjects()) {
        // Names are C strings, so they are compared by their characters and not by pointer.
        const bool same = std::strcmp(other.Name, object.Name) == 0;
        EXPECT_EQ(fill.text(QString::fromLatin1(other.Name)), same ? QStringLiteral("On") : QStringLiteral("Off"))
            << object.Name << " lit, " << other.Name;
    }
    // Clearing the LED again must turn its own object back to "Off", so the text follows the LED
    // and not the object alone.
    state.Leds[std::size_t(StatusLedIndex(object.Source))] = false;
    EXPECT_EQ(filled(state, object.Name), QStringLiteral("Off"));
}

// Each object's Name becomes the test's name, so the names must be unique and hold only letters,
// digits and underscores, as GoogleTest requires of parameter names.
INSTANTIATE_TEST_SUITE_P(Leds, StatusReportLed, ::testing::ValuesIn(ledObjects()),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(StatusReportObjects, EveryLedOfTheReportIsAnLedOfTheWindow)
{
    // 17 drive states, six inputs and four relay outputs.
    EXPECT_EQ(ledObjects().size(), 27);
    ReportDocument page = StatusReport::StatusReportPage();
    // Every object of the report, LED or not, must name exactly one item of the page, matched
    // without regard to case. Zero means the page lacks it, and two means the name is ambiguous.
    for (const StatusReportObject &object : StatusReport::objects()) {
        int items = 0;
        page.forEachItem(QString::fromLatin1(object.Name), Qt::CaseInsensitive,
                         [&](ReportItem &) { ++items; });
        EXPECT_EQ(items, 1) << object.Name << " stands once on the page";
    }
}

// One label of the window: the report object that shows it, the label's name for StatusLabelIndex,
// the text the window shows, and the text the report is expected to print.
struct LabelCase
{
    const char *object;
    const char *label;
    const char *shown;
    const char *text;
};

TEST(StatusReportLabels, SignalsAnalogValuesAndFaultsWithTheirUnits)
{
    // Numeric labels gain their unit after a space, e.g. "12.4" on U03 becomes "12.4 A". Fault
    // texts pass through unchanged, and an empty fault log entry stays empty with no unit added.
    const QList<LabelCase> cases{
        {"DriveSignal1", "U01", "50.00", "50.00 Hz"},
        {"DriveSignal2", "U02", "49.98", "49.98 Hz"},
        {"DriveSignal3", "U03", "12.4", "12.4 A"},
        {"DriveSignal4", "U04", "385.2", "385.2 V"},
        {"DriveSignal5", "U05", "562", "562 Vdc"},
        {"DriveSignal6", "U06", "6.10", "6.10 kW"},
        {"DriveSignal7", "U07", "1,456", "1,456 rpm"},
        {"ActiveFault", "FLTCODE", "oC - Over Current", "oC - Over Current"},
        {"FaultLog1", "FLT1", "ov - Over Voltage", "ov - Over Voltage"},
        {"FaultLog2", "FLT2", "No Fault", "No Fault"},
        {"FaultLog3", "FLT3", "Uv1 - Under Voltage", "Uv1 - Under Voltage"},
        {"FaultLog4", "FLT4", "", ""},
        {"AnalogInput1_Percentage", "AI1_PCT", "83.3", "83.3 %"},
        {"AnalogInput1_Voltage", "AI1_V", "8.33", "8.33 V"},
        {"AnalogInput1_mA", "AI1_MA", "17.33", "17.33 mA"},
        {"AnalogInput2_Percentage", "AI2_PCT", "10.0", "10.0 %"},
        {"AnalogInput2_Voltage", "AI2_V", "1.00", "1.00 V"},
        {"AnalogInput2_mA", "AI2_MA", "5.60", "5.60 mA"},
        {"AnalogOutput1_Percentage", "AO1_PCT", "50.0", "50.0 %"},
        {"AnalogOutput1_Voltage", "AO1_V", "5.00", "5.00 V"},
        {"AnalogOutput1_mA", "AO1_MA", "12.00", "12.00 mA"},
        {"AnalogOutput2_Percentage", "AO2_PCT", "0.0", "0.0 %"},
        {"AnalogOutput2_Voltage", "AO2_V", "0.00", "0.00 V"},
        {"AnalogOutput2_mA", "AO2_MA", "4.00", "4.00 mA"},
    };
    // Only the labels listed are set; the rest of the state keeps its defaults.
    StatusReportState state;
    for (const LabelCase &c : cases)
        state.Labels[std::size_t(StatusLabelIndex(c.label))] = QString::fromUtf8(c.shown);
    const ReportFill fill = StatusReport::StatusReportBeforePrint(state);
    for (const LabelCase &c : cases)
        EXPECT_EQ(fill.text(QString::fromLatin1(c.object)), QString::fromUtf8(c.text)) << c.object;
}

TEST(StatusReportHeader, ProjectStateAndFooter)
{
    StatusReportState state = sampleStatusReport();
    EXPECT_EQ(filled(state, "ProjectName"), QStringLiteral("Pump station"));
    EXPECT_EQ(filled(state, "UserName"), QStringLiteral("J. Smith"));
    EXPECT_EQ(filled(state, "PrintFooter"), QStringLiteral("ZEMO Q740 Link Software"));
    // Each information line is followed by a line break.
    EXPECT_EQ(filled(state, "UserInfo"),
              QStringLiteral("Pump station 3, line B\rCommissioned by the service team\rMotor 7.5 kW, 400 V\r"));
    // Online wins over the demonstration. "DEMO MODE" shows only while offline with the
    // demonstration running, and "OFFLINE" only when neither flag is set.
    const struct
    {
        bool online;
        bool demo;
        const char *text;
    } states[] = {{false, true, "DEMO MODE"}, {true, true, "ONLINE"}, {true, false, "ONLINE"}, {false, false, "OFFLINE"}};
    // The same state serves every row, but each row sets both flags, so nothing carries over from
    // the row before.
    for (const auto &s : states) {
        state.Header.DriveOnline = s.online;
        state.Header.DemoRunning = s.demo;
        EXPECT_EQ(filled(state, "online_label"), QString::fromLatin1(s.text)) << s.online << s.demo;
    }
}

TEST(StatusReportPage, OneLetterPageWithTitleDateAndFooter)
{
    // These are the texts of the single page titled "Status Report". "1/1" checks the page number
    // of a one-page report, and the values appear with the units added as in the label test.
    const QString texts = onePageTexts(StatusReport::prepare(sampleStatusReport()), QStringLiteral("Status Report"));
    for (const char *expected : {"Status Report", "Frequency Reference", "50.00 Hz", "oC - Over Current",
                                 "17.33 mA", "Over Torque", "1/1", "ZEMO Q740 Link Software", "ONLINE"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(expected))) << expected;
}

// Through the diagnosis: relay 1 lights exactly one of R1A and R1B, a fault code reaches the
// report as the window shows it.
class StatusReportFromTheDisplay : public ::testing::Test, protected FreshSharedState
{
protected:
    // The built tables are shared state; if they fail to build, the test stops with the builder's
    // last error.
    void SetUp() override { ASSERT_TRUE(InitializeTableBuilder(prompt)) << LastTableBuildError().toStdString(); }

    static void feed(quint16 address, quint16 word) { feedMonitorWord(address, word); }
    QString report(const char *object) const
    {
        // The report is built from what the controller's display shows, with a default header, so
        // a fed word reaches it only after RefreshStatusDisplay.
        return filled(StatusReportState::of(controller.Display(), ReportHeader()), object);
    }

    // Members are built in declaration order. Prompt and waiter come before the session that takes
    // them, and the session and unit come before the controller, so reordering them would hand out
    // references to unbuilt objects.
    ScriptedPrompt prompt;
    EventLoopWaiter waiter;
    DriveSession session{waiter, prompt};
    StatusUnitState unit;
    StatusDiagnosisController controller{session, prompt, waiter, unit};
};

TEST_F(StatusReportFromTheDisplay, RelayOneGivesExactlyOneOfItsObjectsOn)
{
    // Bit 0 of the fed word decides which relay object the test expects lit. R1A follows the bit
    // and R1B is its opposite, so exactly one reads "On" for either value.
    for (const quint16 relays : {0x0000, 0x0001}) {
        feed(0x2529, relays);
        // Without the refresh the display, and with it the report, would still show the word of
        // the pass before.
        controller.RefreshStatusDisplay();
        const bool on = relays & 1;
        EXPECT_EQ(report("DigitalOutputR1A"), on ? QStringLiteral("On") : QStringLiteral("Off")) << relays;
        EXPECT_EQ(report("DigitalOutputR1B"), on ? QStringLiteral("Off") : QStringLiteral("On")) << relays;
    }
}

TEST_F(StatusReportFromTheDisplay, AFaultCodeReachesTheReportAsTheWindowShowsIt)
{
    feed(0x0C2D, 21);
    controller.RefreshStatusDisplay();
    // The window's own text for the fault code is the reference. The two checks below keep the
    // comparison from passing on an empty or zero label.
    const QString shown = controller.Display().Labels[std::size_t(StatusLabelIndex("FLTCODE"))];
    ASSERT_FALSE(shown.isEmpty());
    ASSERT_NE(shown, QStringLiteral("0"));
    EXPECT_EQ(report("ActiveFault"), shown);
    // The fault object follows the display's FAULT LED, whatever state the fed code leaves it in.
    EXPECT_EQ(report("DriveStatusFault"), controller.Display().Leds[std::size_t(StatusLedIndex("FAULT"))]
                                              ? QStringLiteral("On")
                                              : QStringLiteral("Off"));
}

} // namespace
} // namespace q740::test
