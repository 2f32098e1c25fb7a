// The LEDs and labels of the diagnosis from the monitor table's words: one table of status words,
// relay words and fault codes, an unbound quantity, and the display changed only when a value did.

#include "platform/IWaiter.h"
#include "monitor-diagnosis/MonitorWords.h"
#include "model/SignalValues.h"
#include "model/TableBuildSequence.h"
#include "model/VarDriveState.h"
#include "monitor/units/MonitoringUnits.h"
#include "monitor/diagnosis/StatusDiagnosisController.h"
#include "session/DriveSession.h"
#include "support/FreshSharedState.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

namespace q740::test {
namespace {

// Tests the display without a link or simulator. Words are written straight into the monitor
// values and RefreshStatusDisplay turns them into LEDs and labels.
class StatusDisplay : public ::testing::Test, protected FreshSharedState
{
protected:
    void SetUp() override { ASSERT_TRUE(InitializeTableBuilder(prompt)) << LastTableBuildError().toStdString(); }

    // Writes a word as if it had been read from the given monitor register, so a refresh sees it
    // without any line traffic.
    static void feed(quint16 address, quint16 word) { feedMonitorWord(address, word); }
    bool lit(const char *name) const { return controller.Display().Leds[StatusLedIndex(name)]; }
    QString label(const char *name) const { return controller.Display().Labels[StatusLabelIndex(name)]; }
    // Collects the names of all lit LEDs, so a case can require its exact set and catch any extra
    // LED.
    QSet<QString> litLeds() const
    {
        QSet<QString> names;
        for (int i = 0; i < kStatusLedCount; ++i) {
            if (controller.Display().Leds[i])
                names << QString::fromLatin1(StatusLedRules()[i].Name);
        }
        return names;
    }

    ScriptedPrompt prompt;
    EventLoopWaiter waiter;
    DriveSession session{waiter, prompt};
    StatusUnitState unit;
    StatusDiagnosisController controller{session, prompt, waiter, unit};
};

// One row of the LED table: the three words fed before a refresh, and the full set of LEDs they
// must light.
struct WordCase
{
    const char *name;
    quint16 status;  // 0x2520
    quint16 relays;  // 0x2529
    quint16 fault;   // 0x0C2D
    // Exactly these LEDs and no others. The set comparison fails on any LED that is missing or
    // extra.
    QStringList lit; // every LED lit
};

TEST_F(StatusDisplay, LedsFollowTheirWords)
{
    const QList<WordCase> cases{
        {"running forward at the reference", 0x0085, 0x0000, 0,
         {"READY", "RUN", "FWD", "FREQAGREE", "FREQNCOMM", "SEQNCOMM", "R1B"}},
        {"stopped in reverse, relay 1 on", 0x0006, 0x0001, 0,
         {"READY", "REV", "STOP", "FREQNCOMM", "SEQNCOMM", "R1A"}},
        {"tripped with fault 21, both sources from the line", 0x7008, 0x0004, 21,
         {"FWD", "STOP", "FAULT", "BB", "ERRLED", "R1B", "R3A"}},
    };
    // The cases run in turn on one controller, and each case feeds all three words. A value left
    // from an earlier case therefore never carries over.
    for (const WordCase &c : cases) {
        feed(0x2520, c.status);
        feed(0x2529, c.relays);
        feed(0x0C2D, c.fault);
        controller.RefreshStatusDisplay();
        EXPECT_EQ(litLeds(), QSet<QString>(c.lit.begin(), c.lit.end())) << c.name;
        // Relay 1's two LEDs are complementary, so exactly one is lit in every case.
        EXPECT_NE(lit("R1A"), lit("R1B")) << c.name << ": relay 1 lights exactly one of its LEDs";
        EXPECT_EQ(lit("ERRLED"), c.fault != 0) << c.name;
    }
}

TEST_F(StatusDisplay, FaultCodeShowsItsTextAndAnUnboundQuantityReadsZero)
{
    feed(0x0C2D, 21);
    controller.RefreshStatusDisplay();
    const PrmTable &table = Tables().MonitorTable;
    EXPECT_EQ(label("FLTCODE"), GetSignalListText(table, Tables().BoundRow(deiFaultDescription), QString(), Currency::fromWhole(21)));
    EXPECT_FALSE(label("FLTCODE").isEmpty());

    // Relay 1 unbound: it reads 0, so R1A is dark and R1B lit whatever the word says.
    feed(0x2529, 0x0001);
    controller.RefreshStatusDisplay();
    ASSERT_TRUE(lit("R1A"));
    // Marking the relay and the output current unbound makes both read as 0, whatever the fed
    // words hold. R1A goes dark, R1B lights, and the U03 label reads "0".
    Tables().DependencyMap[deiRelay1] = -1;
    Tables().DependencyMap[deiOutputCurrent] = -1;
    controller.RefreshStatusDisplay();
    EXPECT_FALSE(lit("R1A"));
    EXPECT_TRUE(lit("R1B"));
    EXPECT_EQ(label("U03"), QStringLiteral("0"));
}

TEST_F(StatusDisplay, TheDisplayChangesOnlyWhenAValueDoes)
{
    int changes = 0;
    // Counts displayChanged signals, so a refresh that changes nothing must emit none.
    QObject::connect(&controller, &StatusDiagnosisController::displayChanged, [&] { ++changes; });
    feed(0x2520, 0x0085);
    controller.RefreshStatusDisplay();
    EXPECT_EQ(changes, 1);
    controller.RefreshStatusDisplay();
    EXPECT_EQ(changes, 1) << "the same words repaint nothing";
    feed(0x0C2D, 21);
    controller.RefreshStatusDisplay();
    EXPECT_EQ(changes, 2);
}

TEST_F(StatusDisplay, StatusBarTexts)
{
    // The session starts with no link, so the bar reads offline. Setting DriveOnline alone changes
    // it to online with the start hint.
    controller.Timer1Timer();
    EXPECT_EQ(controller.Display().StatusPanel1, QStringLiteral("OFFLINE"));
    EXPECT_EQ(controller.Display().StatusPanel2, QStringLiteral(" STATUS: OFF"));
    session.linkState().DriveOnline = true;
    controller.Timer1Timer();
    EXPECT_EQ(controller.Display().StatusPanel1, QStringLiteral("ONLINE"));
    EXPECT_EQ(controller.Display().StatusPanel2,
              QStringLiteral(" STATUS: OFF (Click start button to activate real-time status and diagnostics)"));
    controller.DemoModeClick();
    controller.Timer1Timer();
    EXPECT_EQ(controller.Display().StatusPanel2, QStringLiteral(" STATUS: DEMO RUNNING"));
    // The demonstration button toggles, so a second press stops what the first started.
    controller.DemoModeClick();
    EXPECT_FALSE(controller.DemoRunning()) << "pressed again it stops the demonstration";
}

TEST_F(StatusDisplay, TheDemonstrationShowsSimulatedValuesWithoutALink)
{
    controller.DemoModeClick();
    ASSERT_TRUE(controller.DemoRunning());
    // One demonstration tick fills the display from the demonstration's base values.
    controller.DemoTimerTimer();
    // The demonstration's base values: ready and running.
    EXPECT_TRUE(lit("READY"));
    EXPECT_TRUE(lit("RUN"));
    EXPECT_FALSE(lit("STOP"));
}

TEST_F(StatusDisplay, StartingOfflineRefusesWithTheOfflineMessage)
{
    prompt.expect(QStringLiteral("You are currently OFFLINE"));
    controller.StartStatClick();
    EXPECT_FALSE(controller.LoopRunning());
    EXPECT_TRUE(controller.Display().StartEnabled);
    ASSERT_EQ(prompt.shown().size(), 1);
    // The offline refusal uses the question icon, and its text joins its parts with a carriage
    // return.
    EXPECT_EQ(prompt.shown()[0].icon, PromptIcon::Question);
    EXPECT_TRUE(prompt.shown()[0].text.contains(QStringLiteral(".\rSelect the \"Go Online\" option")));
}

TEST(MonitoringUnits, StartValuesOfTheDiagnosis)
{
    MonitoringUnitsState units;
    // Non-default values are set first, so the test shows the initialisation resets each of them.
    units.Status.NodeIndex = 3;
    units.Status.KeypadHandOver = 2;
    units.Status.HistoryIdle = false;
    InitializeMonitoringUnits(units);
    EXPECT_EQ(units.Status.NodeIndex, 0);
    EXPECT_EQ(units.Status.KeypadHandOver, 0);
    EXPECT_TRUE(units.Status.HistoryIdle) << "no event-history read pending";
}

} // namespace
} // namespace q740::test
