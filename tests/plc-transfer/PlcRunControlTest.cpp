// Start, stop and clear of the drive's PLC from the editor on the drive simulator, on the request
// log: start with and without the PLC as run source (Yes and No), stop on the PLC's source, on
// another with the drive stopped or running, with the stop or the source's restore refused, clear
// refused while the PLC is seen running and confirmed otherwise, the status indicator's click, and
// a stop clicked during a live-view tick.

#include "PlcRunFixture.h"

namespace q740::test {
namespace {

// Run control tests use the shared fixture unchanged; each test works from the writes in the
// request log.
class PlcRunControl : public PlcRunFixture
{
};

// With 0x0002 already 3, start needs no question and writes only A600=0001.
TEST_F(PlcRunControl, StartWithThePlcAsRunSourceOnlyStartsIt)
{
    startDrive();
    command(QStringLiteral("set 1 0x0002 3"));
    newRequests();

    EXPECT_TRUE(run.StartPLCClick());

    EXPECT_EQ(writeTexts(), QStringList{QStringLiteral("A600=0001")});
    EXPECT_EQ(reg(0xA600), 1);
    EXPECT_TRUE(prompt.shown().isEmpty());
}

struct StartCase
{
    const char *name;
    PromptButton answer;
    QStringList writes;
};

// Yes switches the run source to 3 before starting; No writes nothing at all.
const StartCase kStartCases[] = {
    {"Yes", PromptButton::Yes, {QStringLiteral("0002=0003"), QStringLiteral("A600=0001")}},
    {"No", PromptButton::No, {}},
};

class PlcRunControlStart : public PlcRunFixture, public ::testing::WithParamInterface<StartCase>
{
};

// With run source 2, start asks the enable question with a question icon, and the answer decides
// whether A600 ends at 1 or stays 0.
TEST_P(PlcRunControlStart, OtherRunSourceAsksToEnablePlcMode)
{
    startDrive();
    command(QStringLiteral("set 1 0x0002 2"));
    newRequests();
    prompt.expect(PlcRunCommands::kEnablePlcMode, GetParam().answer);

    run.StartPLCClick();

    EXPECT_EQ(writeTexts(), GetParam().writes);
    EXPECT_EQ(prompt.shown().first().icon, PromptIcon::Question);
    EXPECT_EQ(reg(0xA600), GetParam().answer == PromptButton::Yes ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, PlcRunControlStart, ::testing::ValuesIn(kStartCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A refused read of the run source (function 3) stops both start and stop before any write, prompt
// or link dialog.
TEST_F(PlcRunControl, UnreadableRunSourceEndsStartAndStopWithoutAMessage)
{
    startDrive();
    command(QStringLiteral("exception 2 0x0002 fc=3"));
    newRequests();

    run.StartPLCClick();
    run.StopPLCClick();

    EXPECT_TRUE(writeTexts().isEmpty());
    EXPECT_TRUE(prompt.shown().isEmpty());
    EXPECT_TRUE(dialogs.isEmpty()) << "errors passed over without the link's dialog";
}

// One stop scenario: the run source, whether the drive is running, an optional refusal and the
// expected distinct writes.
struct StopCase
{
    const char *name;
    int source;
    bool running;
    const char *refused; // an exception rule set before the stop, or null
    QStringList writes;
    const char *message; // the one message shown, or null
};

// With source 3 only A600 is cleared. With source 2 and the drive stopped, the source is set to 3,
// the PLC stopped and then 2 restored. With the drive running, nothing is written and a message is
// shown. A refused stop write still restores the source.
const StopCase kStopCases[] = {
    {"PlcSource", 3, false, nullptr, {QStringLiteral("A600=0000")}, nullptr},
    {"OtherSourceStopped", 2, false, nullptr,
     {QStringLiteral("0002=0003"), QStringLiteral("A600=0000"), QStringLiteral("0002=0002")}, nullptr},
    {"OtherSourceRunning", 2, true, nullptr, {}, "Stop the Q740 first."},
    {"StopRefusedSourceStillRestored", 2, false, "exception 4 0xA600 fc=16",
     {QStringLiteral("0002=0003"), QStringLiteral("A600=0000"), QStringLiteral("0002=0002")}, nullptr},
};

class PlcRunControlStop : public PlcRunFixture, public ::testing::WithParamInterface<StopCase>
{
};

TEST_P(PlcRunControlStop, WritesInOrder)
{
    const StopCase &c = GetParam();
    startDrive();
    command(QStringLiteral("set 1 0x0002 %1").arg(c.source));
    command(QStringLiteral("set 1 0xA600 1"));
    if (c.running)
        command(QStringLiteral("run 1 on"));
    if (c.refused)
        command(QString::fromLatin1(c.refused));
    newRequests();
    if (c.message)
        prompt.expect(QString::fromLatin1(c.message));

    run.StopPLCClick();

    QStringList writes = writeTexts();
    writes.removeDuplicates(); // a refused write may be tried once more on its own
    EXPECT_EQ(writes, c.writes);
    // In every case the run source ends as it started.
    EXPECT_EQ(reg(0x0002), c.source) << "the run source as it was";
    // A600 reads 0 only when its stop write is expected and was not refused; otherwise the earlier
    // 1 remains.
    EXPECT_EQ(reg(0xA600), c.writes.contains(QStringLiteral("A600=0000")) && !c.refused ? 0 : 1);
    EXPECT_EQ(prompt.shown().size(), c.message ? 1 : 0);
    EXPECT_TRUE(dialogs.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PlcRunControlStop, ::testing::ValuesIn(kStopCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Once the simulator holds 3 in 0x0002, later writes of it with function 16 are refused, so the
// stop succeeds but restoring 2 fails and is reported with a warning icon while the source stays
// 3.
TEST_F(PlcRunControl, RefusedRestoreOfTheRunSourceIsReported)
{
    startDrive();
    command(QStringLiteral("set 1 0x0002 2"));
    command(QStringLiteral("set 1 0xA600 1"));
    newRequests();
    // Once the drive took the PLC as its source, writes of the source are refused.
    bool refused = false;
    waiter.onWait = [&] {
        if (!refused && simRegisters(1, 0x0002).value(0) == 3) {
            command(QStringLiteral("exception 4 0x0002 fc=16"));
            refused = true;
        }
    };
    prompt.expect(QStringLiteral("The run command source (00-02) could not be set back to 2. The drive may still take "
                                 "its run commands from the PLC."));

    run.StopPLCClick();

    waiter.onWait = {};
    EXPECT_TRUE(refused);
    EXPECT_EQ(reg(0xA600), 0) << "the PLC was stopped";
    EXPECT_EQ(reg(0x0002), 3);
    EXPECT_EQ(prompt.shown().last().icon, PromptIcon::Warning);
}

// Without startDrive the link is closed, and each command shows its own offline text, answered Ok.
TEST_F(PlcRunControl, OfflineCommandsSayWhy)
{
    prompt.answerAllWith(PromptButton::Ok);

    run.StartPLCClick();
    run.StopPLCClick();
    run.ClearPLCClick();

    EXPECT_EQ(prompt.shownTexts(), (QStringList{PlcRunCommands::kStartOffline, PlcRunCommands::kStopOffline,
                                                PlcRunCommands::kClearOffline}));
}

// ---- Clear -----------------------------------------------------------------------------------------

TEST_F(PlcRunControl, ClearIsRefusedWhileThePlcIsSeenRunning)
{
    // After a tick has shown green, clear shows the stop-first message, writes nothing and leaves
    // 0xA000 as 0x1020.
    startDrive();
    command(QStringLiteral("set 1 0xA600 1"));
    command(QStringLiteral("set 1 0xA000 0x1020"));
    tick();
    ASSERT_EQ(live.indicator().lamp, PlcLive::RunLamp::Green);
    newRequests();
    prompt.expect(PlcRunCommands::kStopPlcFirst);

    run.ClearPLCClick();

    EXPECT_TRUE(writeTexts().isEmpty());
    EXPECT_EQ(reg(0xA000), 0x1020);
}

struct ClearCase
{
    const char *name;
    int runState; // -1: no tick yet (yellow)
    PromptButton answer;
};

// Only a green lamp blocks clear: yellow (no tick yet) and red both lead to the question.
const ClearCase kClearCases[] = {
    {"YellowYes", -1, PromptButton::Yes},
    {"RedYes", 0, PromptButton::Yes},
    {"RedNo", 0, PromptButton::No},
};

class PlcRunControlClear : public PlcRunFixture, public ::testing::WithParamInterface<ClearCase>
{
};

// On Yes, a single write of A601=0001 makes the simulator clear its program. 0xA000 drops from
// 0x1020 to 0, the 0xFFFF pair at offsets 6 and 7 stays the same, 0xA200 goes to 0 and the
// simulator logs the clear. On No, all of these stay as they were.
TEST_P(PlcRunControlClear, AsksAndClearsTheDrivesProgram)
{
    const ClearCase &c = GetParam();
    startDrive();
    command(QStringLiteral("set 1 0xA000 0x1020"));
    command(QStringLiteral("set 1 0xA200 0x0105"));
    if (c.runState >= 0) {
        command(QStringLiteral("set 1 0xA600 %1").arg(c.runState));
        tick();
    }
    ASSERT_EQ(live.indicator().lamp, c.runState == 0 ? PlcLive::RunLamp::Red : PlcLive::RunLamp::Yellow);
    newRequests();
    prompt.expect(PlcRunCommands::kClearQuestion, c.answer);

    run.ClearPLCClick();

    const bool cleared = c.answer == PromptButton::Yes;
    EXPECT_EQ(writeTexts(), cleared ? QStringList{QStringLiteral("A601=0001")} : QStringList{});
    EXPECT_EQ(simRegisters(1, 0xA000, 10),
              cleared ? (QList<quint16>{0, 0, 0, 0, 0, 0, 0xFFFF, 0xFFFF, 0, 0})
                      : (QList<quint16>{0x1020, 0, 0, 0, 0, 0, 0xFFFF, 0xFFFF, 0, 0}));
    EXPECT_EQ(reg(0xA200), cleared ? 0 : 0x0105);
    EXPECT_EQ(simLog().contains(QStringLiteral("plc-clear unit=1")), cleared);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlcRunControlClear, ::testing::ValuesIn(kClearCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A refused write to 0xA601 after Yes goes to the link's error dialog, which the fixture answers
// with Abort.
TEST_F(PlcRunControl, RefusedClearGoesToTheLinksErrorDialog)
{
    startDrive();
    command(QStringLiteral("exception 4 0xA601 fc=16"));
    prompt.expect(PlcRunCommands::kClearQuestion, PromptButton::Yes);

    run.ClearPLCClick();

    EXPECT_EQ(dialogs.size(), 1) << "answered Abort";
}

// ---- The status indicator ------------------------------------------------------------------------

TEST_F(PlcRunControl, IndicatorClickStartsWhenRedStopsWhenGreenAndDoesNothingWhenYellow)
{
    // With source 3, clicks need no question. Before any tick the lamp is yellow, so the click
    // returns false and sends nothing. After a tick reads stopped (red), the click starts; after
    // the next tick reads running (green), it stops.
    startDrive();
    command(QStringLiteral("set 1 0x0002 3"));
    newRequests();
    EXPECT_FALSE(run.PLCSTATUSClick()) << "yellow before the first reading";
    EXPECT_TRUE(newRequests().isEmpty());

    tick(); // stopped: red
    newRequests();
    EXPECT_TRUE(run.PLCSTATUSClick());
    EXPECT_EQ(writeTexts(), QStringList{QStringLiteral("A600=0001")});

    tick(); // running: green
    newRequests();
    EXPECT_TRUE(run.PLCSTATUSClick());
    EXPECT_EQ(writeTexts(), QStringList{QStringLiteral("A600=0000")});
}

// ---- On the line ------------------------------------------------------------------------------------

TEST_F(PlcRunControl, StopClickedDuringATickRunsRightAfterIt)
{
    // A stop is clicked at the first wait of an active tick. The stop must run only after the tick
    // ends, never with a command active while the tick still is.
    startDrive();
    command(QStringLiteral("set 1 0x0002 3"));
    command(QStringLiteral("set 1 0xA600 1"));
    newRequests();
    bool clicked = false;
    bool nested = false;
    waiter.onWait = [&] {
        nested = nested || (clicked && session.Scheduler().activity() == LineScheduler::Activity::Command
                            && live.timerActive());
        if (!clicked && live.timerActive())
            clicked = run.StopPLCClick();
    };

    tick();

    waiter.onWait = {};
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(nested);
    // The click may come before the tick's first request is sent; then the tick sends nothing.
    const QStringList requests = shape(newRequests());
    // Everything logged before the stop's read of the run source belongs to the tick.
    const QStringList tickRequests = requests.mid(0, requests.indexOf(read(0x0002)));
    EXPECT_TRUE(tickRequests.isEmpty() || tickRequests == QStringList{read(0xA600)})
        << requests.join(' ').toStdString();
    // With source 3 the stop is just the source read and one A600 write, and the tick's ten-word
    // read never appears because the click ended it.
    EXPECT_EQ(requests.mid(tickRequests.size()), (QStringList{read(0x0002), write(0xA600)}))
        << requests.join(' ').toStdString();
    EXPECT_EQ(reg(0xA600), 0);
    EXPECT_FALSE(live.timerActive());
}

} // namespace
} // namespace q740::test
