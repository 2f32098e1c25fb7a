// The editor's 500 ms live view on the drive simulator, tick by tick on a manual clock: the status
// indicator for each run state and a failed read, the element states from the live words set in
// the simulator, a failed live read (contacts off, coils kept), the value lines of the selected
// cell and the coil dialog's live fields, offline (one more drawing), and its place on the line:
// a tick cut short by a click or refused as "link busy" changes nothing shown, and the click runs
// right after it.

#include "PlcRunFixture.h"

#include "plc/ladder/PlcCodes.h"
#include "plc/settings/PlcDialogControls.h"

namespace q740::test {
namespace {

// Adds to the run fixture a way to set the editor's live words in the simulator, so each test can
// decide which contacts and coils the next tick reads as on.
class PlcLiveView : public PlcRunFixture
{
protected:
    // The live words 0xA401 .. 0xA409.
    void setWords(const QList<quint16> &words)
    {
        // Each word becomes four hex digits and the words go in order from 0xA401 upward; for
        // example {0x0100, 0} becomes "set 1 0xA401 0x0100 0x0000", and a shorter list leaves the
        // later words as the simulator holds them.
        QStringList values;
        for (quint16 w : words)
            values << QStringLiteral("0x%1").arg(w, 4, 16, QLatin1Char('0'));
        command(QStringLiteral("set 1 0xA401 ") + values.join(QLatin1Char(' ')));
    }
};

// Only starting the drive shows nothing live: the view waits for the first tick, keeps the offline
// indicator and sends no request of its own.
TEST_F(PlcLiveView, LiveStatusShownIsFalseAtStartAndNothingIsReadBeforeTheFirstTick)
{
    startDrive();
    EXPECT_FALSE(live.LiveStatusShown());
    EXPECT_FALSE(live.timerActive());
    EXPECT_EQ(live.indicator(), PlcLive::OfflineIndicator());
    EXPECT_TRUE(newRequests().isEmpty());
}

// One run state: the simulator command that sets it up, then the lamp, text and hint the indicator
// must show after one tick.
struct RunStateCase
{
    const char *name;
    const char *setup;
    PlcLive::RunLamp lamp;
    const char *text;
    const char *hint;
};

// 0xA600 values 0, 1 and 2 give red STOP, green RUN and yellow OFF. A refused read (exception 2)
// looks the same as the unknown value 2, and only the red and green hints offer a click, which
// matches the indicator click in the run control tests.
const RunStateCase kRunStates[] = {
    {"Stopped", "set 1 0xA600 0", PlcLive::RunLamp::Red, "STOP", "PLC Status, click here to Start PLC Logic"},
    {"Running", "set 1 0xA600 1", PlcLive::RunLamp::Green, "RUN", "PLC Status, click here to Stop PLC Logic"},
    {"Other", "set 1 0xA600 2", PlcLive::RunLamp::Yellow, "OFF", "PLC Status"},
    {"ReadFailed", "exception 2 0xA600", PlcLive::RunLamp::Yellow, "OFF", "PLC Status"},
};

class PlcLiveViewRunState : public PlcLiveView, public ::testing::WithParamInterface<RunStateCase>
{
};

// After a single tick, the view's indicator and the one the live object reports must agree, and
// the tick must count as shown even when its read fails.
TEST_P(PlcLiveViewRunState, IndicatorShowsIt)
{
    startDrive();
    command(QString::fromLatin1(GetParam().setup));

    tick();

    EXPECT_EQ(liveView.indicator.lamp, GetParam().lamp);
    EXPECT_EQ(liveView.indicator.text, QString::fromLatin1(GetParam().text));
    EXPECT_EQ(liveView.indicator.hint, QString::fromLatin1(GetParam().hint));
    EXPECT_EQ(liveView.indicator, live.indicator());
    EXPECT_TRUE(live.LiveStatusShown());
    EXPECT_TRUE(dialogs.isEmpty()) << "no error dialog from the live view";
}

// The case name becomes the test name, so each run state is reported on its own.
INSTANTIATE_TEST_SUITE_P(Cases, PlcLiveViewRunState, ::testing::ValuesIn(kRunStates),
                         [](const auto &info) { return std::string(info.param.name); });

// A set of live words with two checks on the resulting contact states: one element that must be on
// and a neighbour that must stay off, so a bit landing one place off is caught.
struct WordsCase
{
    const char *name;
    QList<quint16> words;
    std::function<bool(const PlcElementStates &)> on;   // the element looked at is on
    std::function<bool(const PlcElementStates &)> off;  // and this one off
};

// The first word's 0xC000 must light input 7 but not input 8. The low byte of the fourth word
// carries the auxiliaries from M9: 0x0001 is M9, not M1, and 0x0040 is M15, not M8. 0x0400 in the
// seventh word is relay 3, and 0x0800 in the ninth word is multiply/divide 4, not add/subtract 4.
const WordsCase kWords[] = {
    {"Input7NotInput8", {0xC000}, [](const PlcElementStates &s) { return s.Input[7]; },
     [](const PlcElementStates &s) { return s.Input[8]; }},
    {"M9FromTheLowByte", {0, 0, 0, 0x0001}, [](const PlcElementStates &s) { return s.Auxiliary[9]; },
     [](const PlcElementStates &s) { return s.Auxiliary[1]; }},
    {"M15", {0, 0, 0, 0x0040}, [](const PlcElementStates &s) { return s.Auxiliary[15]; },
     [](const PlcElementStates &s) { return s.Auxiliary[8]; }},
    {"Relay3", {0, 0, 0, 0, 0, 0, 0x0400}, [](const PlcElementStates &s) { return s.Relay[3]; },
     [](const PlcElementStates &s) { return s.Relay[1]; }},
    {"MultDiv4", {0, 0, 0, 0, 0, 0, 0, 0, 0x0800}, [](const PlcElementStates &s) { return s.MultDiv[4]; },
     [](const PlcElementStates &s) { return s.AddSubtract[4]; }},
};

class PlcLiveViewWords : public PlcLiveView, public ::testing::WithParamInterface<WordsCase>
{
};

// Coil states are not read apart from the contacts; they must equal what CoilStatesOf derives from
// the contact states. A changed reading is drawn in exactly one paint.
TEST_P(PlcLiveViewWords, ElementsFollowTheLiveWords)
{
    startDrive();
    setWords(GetParam().words);

    tick();

    EXPECT_TRUE(GetParam().on(state.LiveContactState));
    EXPECT_FALSE(GetParam().off(state.LiveContactState));
    EXPECT_EQ(state.LiveCoilState, PlcLive::CoilStatesOf(state.LiveContactState));
    EXPECT_EQ(liveView.paints, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlcLiveViewWords, ::testing::ValuesIn(kWords),
                         [](const auto &info) { return std::string(info.param.name); });

// One tick sends two requests in this order: the run state at 0xA600, then one block of ten
// registers from 0xA401. A pending redraw is taken up by that tick.
TEST_F(PlcLiveView, OneReadOfTenRegistersAndARedrawAfterEdits)
{
    startDrive();
    setWords({0x0100});
    liveView.redrawPending = true;

    tick();

    EXPECT_EQ(shape(newRequests()), (QStringList{read(0xA600), read(0xA401, 10)}));
    EXPECT_FALSE(liveView.redrawPending);
    // Input 1 is live on (0x0100) but drawn off, and input 2 is live off but drawn on. With every
    // drawn state opposite to the live one, each live cell differs from its drawing.
    EXPECT_FALSE(state.ShownContactState.Input[1]) << "drawn states inverted: every live cell is drawn next";
    EXPECT_TRUE(state.ShownContactState.Input[2]);
}

// The first tick lights I1 and Q1 (0x0100 in the first and seventh words) and M1 (0x0100 in the
// fourth). The second tick finds the whole block 0xA401..0xA40A refused.
TEST_F(PlcLiveView, FailedLiveReadDrawsContactsOffAndKeepsCoils)
{
    startDrive();
    setWords({0x0100, 0, 0, 0x0100, 0, 0, 0x0100});
    tick();
    ASSERT_TRUE(state.LiveContactState.Input[1]);
    ASSERT_TRUE(state.LiveCoilState.Relay[1]);
    command(QStringLiteral("exception 2 0xA401-0xA40A"));

    tick();

    // The contacts fall back to the default all-off states while the coils keep their last
    // reading. The drawn states are inverted again, so the failure costs a second paint but raises
    // no dialog.
    EXPECT_EQ(state.LiveContactState, PlcElementStates{}) << "contacts and inputs off";
    EXPECT_TRUE(state.LiveCoilState.Relay[1]) << "coils keep their states";
    EXPECT_TRUE(state.LiveCoilState.Auxiliary[1]);
    EXPECT_TRUE(state.ShownContactState.Input[1]) << "the drawn states inverted for a redraw";
    EXPECT_FALSE(state.ShownCoilState.Relay[1]);
    EXPECT_EQ(liveView.paints, 2);
    EXPECT_TRUE(dialogs.isEmpty());
}

// With the I/O status setting off, a tick reads only the run state, so the live words are never
// fetched and nothing is painted.
TEST_F(PlcLiveView, IoStatusOffReadsNoStates)
{
    startDrive();
    changeSettings([](PlcLiveSettings &settings) { settings.ioStatus = false; });
    setWords({0x0100});

    tick();

    EXPECT_EQ(shape(newRequests()), QStringList{read(0xA600)});
    EXPECT_EQ(state.LiveContactState, PlcElementStates{});
    EXPECT_EQ(liveView.paints, 0);
}

// After one green tick, closing the session and ticking twice must give the offline indicator, a
// single extra paint, no live status and no further requests. The bare newRequests() call throws
// away the requests logged before the close.
TEST_F(PlcLiveView, OfflineShowsOffAndRedrawsOnce)
{
    startDrive();
    command(QStringLiteral("set 1 0xA600 1"));
    tick();
    ASSERT_EQ(liveView.paints, 1);
    session.close();
    newRequests();

    tick();
    tick();

    EXPECT_EQ(liveView.indicator, PlcLive::OfflineIndicator());
    EXPECT_EQ(liveView.paints, 2) << "one more drawing, then none";
    EXPECT_FALSE(live.LiveStatusShown());
    EXPECT_TRUE(newRequests().isEmpty());
}

// While the editor is not the active form the tick reads nothing, yet it still marks the live
// status as shown, which was false before any tick.
TEST_F(PlcLiveView, NothingIsReadWhileTheEditorIsNotActive)
{
    startDrive();
    session.Scheduler().setPlcFormActive(false);

    tick();

    EXPECT_TRUE(newRequests().isEmpty());
    EXPECT_TRUE(live.LiveStatusShown());
}

// ---- Value lines of the selected cell -------------------------------------------------------------

struct CellCase
{
    // The element code and its number, placed at row 4 of the given column.
    const char *name;
    quint8 code;
    quint8 number;
    int column;
    // Simulator commands sent before the element is placed.
    QStringList setup;
    // The information page's value lines expected for the selected cell.
    PlcLive::LiveLines lines;
    // The lines' vertical position: 12 in the table for a single label/value pair, 4 for two pairs
    // or for no lines at all.
    int top;
};

// Worked values: timer 2 reads 0x0F02 = 123 as "12.3 sec", while in the mode-7 case the second
// value 45 shows as whole seconds. Counter 3 at 0x0F12 shows 1500 grouped as "1,500". The
// comparator divides 3000 at 0x0501 by 6000 at 0x0102 to give "0.50" and shows 3000 as "30.00 Hz",
// but a maximum of 0 gives "0.00" for both. 65535 shows unsigned as "65,535". An auxiliary coil or
// a contact-column cell gets no lines.
const CellCase kCells[] = {
    {"RelayClosed", PlcCode::RelayNormal, 10, 7, {"set 1 0xA407 0x0200"}, {"Coil Status:", "Closed", {}, {}}, 12},
    {"RelayOpen", PlcCode::RelaySet, 9, 7, {"set 1 0xA407 0x0200"}, {"Coil Status:", "Open", {}, {}}, 12},
    {"Timer", PlcCode::TimerBlock, 2, 7, {"set 1 0x0F02 123 45", "set 1 0xA205 0x1100"},
     {"Timer Value:", "12.3 sec", {}, {}}, 12},
    {"TimerMode7", PlcCode::TimerBlock, 2, 7, {"set 1 0x0F02 123 45", "set 1 0xA205 0x9700"},
     {"Timer Value 1:", "12.3 sec", "Timer Value 2:", "45 sec"}, 4},
    {"Counter", PlcCode::CounterBlock, 3, 7, {"set 1 0x0F12 1500"}, {"Counter Value:", "1,500", {}, {}}, 12},
    {"ComparatorOnFrequency", PlcCode::ComparatorBlock, 1, 7,
     {"set 1 0xA248 0x0135", "set 1 0x0501 3000", "set 1 0x0102 6000"},
     {"Internal Value:", "0.50", "Actual Value:", "30.00 Hz"}, 4},
    {"ComparatorWithoutMaximum", PlcCode::ComparatorBlock, 1, 7,
     {"set 1 0xA248 0x0135", "set 1 0x0501 3000", "set 1 0x0102 0"},
     {"Internal Value:", "0.00", "Actual Value:", "0.00"}, 4},
    {"AddSubtract", PlcCode::AddSubtractBlock, 1, 7, {"set 1 0x0F18 42"}, {"Result Value:", "42", {}, {}}, 12},
    {"MultDiv", PlcCode::MultDivBlock, 1, 7, {"set 1 0x0F1C 65535"}, {"Result Value:", "65,535", {}, {}}, 12},
    {"AuxiliaryCoil", PlcCode::AuxiliaryNormal, 1, 7, {}, {}, 4},
    {"ContactColumn", PlcCode::InputOpen, 1, 1, {}, {}, 4},
};

class PlcLiveViewCell : public PlcLiveView, public ::testing::WithParamInterface<CellCase>
{
};

// Places the case's element at row 4, selects it and sets the coil dialog fields the comparator
// and the arithmetic blocks are read through, then checks the lines after the second tick.
TEST_P(PlcLiveViewCell, ValueLinesOfTheSelectedCell)
{
    const CellCase &c = GetParam();
    startDrive();
    for (const QString &line : c.setup)
        command(line);
    ladder().setElement(4, c.column, c.code, c.number);
    select(4, c.column);
    // The comparator's operand as the coil dialog holds it: signal 5; the blocks' numbers 1.
    coilDialog.setItemIndex(PlcControl::Compare_Preset, PlcLive::SignalValue);
    coilDialog.setItemIndex(PlcControl::Compare_Preset_Signal, 4);
    // Index 0 of each select list, so block 1 of add/subtract and of multiply/divide is the one
    // read.
    coilDialog.setItemIndex(PlcControl::ASSelect, 0);
    coilDialog.setItemIndex(PlcControl::MDSelect, 0);
    tick(); // the relay's state is read in the tick before it is shown

    tick();

    EXPECT_EQ(liveView.lines, c.lines);
    EXPECT_EQ(liveView.top, c.top);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlcLiveViewCell, ::testing::ValuesIn(kCells),
                         [](const auto &info) { return std::string(info.param.name); });

// Counter 3 first shows "7". The drive then holds 8 but refuses the read, and the line must keep
// the old "7" rather than clear or change.
TEST_F(PlcLiveView, FailedValueReadLeavesTheLines)
{
    startDrive();
    command(QStringLiteral("set 1 0x0F12 7"));
    ladder().setElement(2, 7, PlcCode::CounterBlock, 3);
    select(2, 7);
    tick();
    ASSERT_EQ(liveView.lines.value1, QStringLiteral("7"));
    command(QStringLiteral("set 1 0x0F12 8"));
    command(QStringLiteral("exception 2 0x0F12"));

    tick();

    EXPECT_EQ(liveView.lines.value1, QStringLiteral("7"));
}

// With the function block signal setting off, a tick clears the value lines, sets the coil
// dialog's current value fields to "NA" and reads only the run state and the live words, with no
// block value read.
TEST_F(PlcLiveView, FunctionBlockSignalsOffClearTheLinesAndShowNA)
{
    startDrive();
    changeSettings([](PlcLiveSettings &settings) { settings.signalUpdate = false; });

    tick();

    EXPECT_EQ(liveView.lines, PlcLive::LiveLines{});
    for (PlcControl field :
         {PlcControl::TIMER_ON_CURRENT_VALUE, PlcControl::COUNTER_CURRENT_VALUE, PlcControl::COMPARE_A_CURRENT_VALUE})
        EXPECT_EQ(coilDialog.text(field), QStringLiteral("NA")) << PlcControlName(field).toStdString();
    EXPECT_EQ(shape(newRequests()), (QStringList{read(0xA600), read(0xA401, 10)}));
}

// With the coil dialog open on its timer page and the second entry of the timer list chosen, the
// same registers as timer 2 in the cell cases (0x0F02) fill both current value fields on every
// tick: 123 and 45 become 12.3 and 45 sec, then 124 and 46 become 12.4 and 46 sec.
TEST_F(PlcLiveView, CoilDialogTimerPageFollowsTheDriveEachTick)
{
    startDrive();
    command(QStringLiteral("set 1 0x0F02 123 45"));
    command(QStringLiteral("set 1 0xA205 0x9700"));
    coilDialog.FormShow(1);
    coilDialog.setPage(PlcPage::Timer);
    coilDialog.setItemIndex(PlcControl::TimerSelect, 1);
    ASSERT_TRUE(coilDialog.ContactCoilDialogShown());

    tick();
    EXPECT_EQ(coilDialog.text(PlcControl::TIMER_ON_CURRENT_VALUE), QStringLiteral("12.3 sec"));
    EXPECT_EQ(coilDialog.text(PlcControl::TIMER_OFF_CURRENT_VALUE), QStringLiteral("45 sec"));
    command(QStringLiteral("set 1 0x0F02 124 46"));

    tick();
    EXPECT_EQ(coilDialog.text(PlcControl::TIMER_ON_CURRENT_VALUE), QStringLiteral("12.4 sec"));
    EXPECT_EQ(coilDialog.text(PlcControl::TIMER_OFF_CURRENT_VALUE), QStringLiteral("46 sec"));
    EXPECT_TRUE(liveView.lines.r1.isEmpty()) << "the dialog's values do not go to the information page";
    coilDialog.FormClose();
}

// With 0x0400 in the seventh live word, list index 2 is Q3 and is lit; switching to index 0, Q1,
// turns the lamp off after the next tick. The first tick reads the relay's state and the second
// shows it.
TEST_F(PlcLiveView, CoilDialogRelayPageLampFollowsTheRelay)
{
    startDrive();
    command(QStringLiteral("set 1 0xA407 0x0400"));
    coilDialog.FormShow(1);
    coilDialog.setPage(PlcPage::Relay);
    coilDialog.setItemIndex(PlcControl::CoilSelect, 2);
    tick();

    tick();

    EXPECT_TRUE(coilDialog.isChecked(PlcControl::COIL_STATUS)) << "Q3 lit";
    coilDialog.setItemIndex(PlcControl::CoilSelect, 0);
    tick();
    EXPECT_FALSE(coilDialog.isChecked(PlcControl::COIL_STATUS)) << "Q1 dark";
    coilDialog.FormClose();
}

// ---- On the line ------------------------------------------------------------------------------------

// Shows one reading: green, Q1 and I1 on, a counter's line.
class PlcLiveViewShown : public PlcLiveView
{
protected:
    // Sets up a shown reading, then changes the drive behind it (stopped, counter 8, seven live
    // words zeroed), records what is on screen in m_before and discards the logged requests, so a
    // later tick that leaks any new value fails expectUnchanged.
    void showReading()
    {
        startDrive();
        command(QStringLiteral("set 1 0xA600 1"));
        command(QStringLiteral("set 1 0x0002 3"));
        command(QStringLiteral("set 1 0x0F12 7"));
        setWords({0x0100, 0, 0, 0, 0, 0, 0x0100});
        ladder().setElement(2, 7, PlcCode::CounterBlock, 3);
        select(2, 7);
        tick();
        ASSERT_EQ(liveView.indicator.lamp, PlcLive::RunLamp::Green);
        // The drive changes; a reading that is cut short must not show any of it.
        command(QStringLiteral("set 1 0xA600 0"));
        command(QStringLiteral("set 1 0x0F12 8"));
        setWords({0, 0, 0, 0, 0, 0, 0});
        m_before = {liveView.indicator, liveView.lines, state.LiveContactState, state.LiveCoilState,
                    liveView.paints};
        newRequests();
    }
    // Checks the indicator both in the view and as the live object reports it, as well as the
    // lines, both state sets and the paint count.
    void expectUnchanged()
    {
        EXPECT_EQ(liveView.indicator, m_before.indicator);
        EXPECT_EQ(live.indicator(), m_before.indicator);
        EXPECT_EQ(liveView.lines, m_before.lines);
        EXPECT_EQ(state.LiveContactState, m_before.contacts);
        EXPECT_EQ(state.LiveCoilState, m_before.coils);
        EXPECT_EQ(liveView.paints, m_before.paints);
    }

    // A snapshot of everything a tick could change on screen.
    struct Shown
    {
        PlcLive::RunIndicator indicator;
        PlcLive::LiveLines lines;
        PlcElementStates contacts;
        PlcElementStates coils;
        int paints = 0;
    } m_before;
};

// onWait runs while a request waits on the line. At the first wait inside the tick it queues a
// drive command that reads 0x0D00, then clicks start. It also records whether a command's activity
// ever shows while the tick is still active.
TEST_F(PlcLiveViewShown, CommandClickedDuringATickCutsItShortAndRunsRightAfterIt)
{
    showReading();
    int clicks = 0;
    bool secondTaken = true;
    bool nested = false;
    int commandsRun = 0;
    waiter.onWait = [&] {
        if (session.Scheduler().activity() == LineScheduler::Activity::Command && live.timerActive())
            nested = true;
        if (clicks == 0 && live.timerActive()) {
            ++clicks;
            session.Scheduler().enqueue(PlcTransferCommands::kDriveCommandKey, [&] {
                ++commandsRun;
                EXPECT_FALSE(live.timerActive()) << "the command runs after the tick";
                quint16 value = 0;
                session.Registers().ReadHoldingRegister(1, 0x0D00, value);
            });
            // A command is already waiting, so this start click must be turned down.
            secondTaken = run.StartPLCClick();
        }
    };

    tick();

    waiter.onWait = {};
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(secondTaken) << "a second command clicked while one waits is ignored";
    EXPECT_EQ(commandsRun, 1);
    EXPECT_FALSE(nested) << "no request inside another";
    const QStringList requests = shape(newRequests());
    // indexOf gives -1 when the status read is absent, so <= 0 allows either no tick request or
    // just the status read as the very first one.
    EXPECT_LE(requests.indexOf(read(0xA600)), 0) << "at most the tick's first request, before the command's";
    EXPECT_EQ(requests.last(), read(0x0D00)) << "the command's request after the tick's";
    EXPECT_FALSE(requests.contains(read(0xA401, 10))) << "the tick ended at the click";
    expectUnchanged();
    EXPECT_FALSE(requests.contains(write(0xA600))) << "the ignored start wrote nothing";
}

TEST_F(PlcLiveViewShown, TickRefusedAsLinkBusyChangesNothingShown)
{
    showReading();
    bool ran = false;
    waiter.onWait = [&] {
        if (!ran) {
            ran = true;
            // A tick started from inside another request's wait: its request is refused at once.
            live.PLCStatusTimerTimer();
        }
    };
    quint16 value = 0;
    ASSERT_TRUE(session.Registers().ReadHoldingRegister(1, 0x0D00, value));

    waiter.onWait = {};
    EXPECT_TRUE(ran);
    expectUnchanged();
    EXPECT_EQ(shape(newRequests()), QStringList{read(0x0D00)}) << "nothing of the tick on the wire";
    EXPECT_TRUE(dialogs.isEmpty());
}

// The comparator first shows 3000/6000 as "0.50". The drive then moves to 3600, and a click cuts
// the tick short right after 0x0501 was read but before the maximum's read. The value already read
// must be dropped, and only the next full tick shows 3600/6000 = "0.60".
TEST_F(PlcLiveView, TickCutShortBeforeItsLastReadKeepsNoBlockValue)
{
    startDrive();
    command(QStringLiteral("set 1 0xA248 0x0135"));
    command(QStringLiteral("set 1 0x0501 3000"));
    command(QStringLiteral("set 1 0x0102 6000"));
    ladder().setElement(4, 7, PlcCode::ComparatorBlock, 1);
    select(4, 7);
    coilDialog.setItemIndex(PlcControl::Compare_Preset, PlcLive::SignalValue);
    coilDialog.setItemIndex(PlcControl::Compare_Preset_Signal, 4);
    tick();
    ASSERT_EQ(state.LiveComparatorValues[1], 3000);
    ASSERT_EQ(liveView.lines.value1, QStringLiteral("0.50"));
    command(QStringLiteral("set 1 0x0501 3600"));

    // A click just before the tick's last request, the maximum frequency's read: the quiet time
    // before a send that comes after the comparator's operand was read.
    const qsizetype before = simRequests().size();
    bool clicked = false;
    waiter.onWait = [&] {
        // Acts only once, only while a tick is active, and not during a wait where untilDone is
        // set.
        if (clicked || waiter.untilDone || !live.timerActive())
            return;
        // Only the requests logged since this tick began are searched for the operand's read at
        // 0x0501.
        for (const SimRequest &r : simRequests().mid(before)) {
            if (r.address == 0x0501) {
                // An empty job is enough to cut the tick short; clicked records whether the
                // scheduler took it.
                clicked = session.Scheduler().enqueue("click", [] {});
                break;
            }
        }
    };
    tick();
    waiter.onWait = {};

    ASSERT_TRUE(clicked);
    EXPECT_EQ(state.LiveComparatorValues[1], 3000) << "the value read before the cut is not kept";
    EXPECT_EQ(liveView.lines.value1, QStringLiteral("0.50"));
    tick();
    EXPECT_EQ(state.LiveComparatorValues[1], 3600);
    EXPECT_EQ(liveView.lines.value1, QStringLiteral("0.60"));
}

// Without interruption, the next tick shows every change made after the snapshot: red lamp,
// counter "8", I1 and Q1 off.
TEST_F(PlcLiveViewShown, NextTickShowsTheChanges)
{
    showReading();

    tick();

    EXPECT_EQ(liveView.indicator.lamp, PlcLive::RunLamp::Red);
    EXPECT_EQ(liveView.lines.value1, QStringLiteral("8"));
    EXPECT_FALSE(state.LiveContactState.Input[1]);
    EXPECT_FALSE(state.LiveCoilState.Relay[1]);
}

} // namespace
} // namespace q740::test
