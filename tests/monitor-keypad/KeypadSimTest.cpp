// The keypad's poll cycle on a DriveSession against the drive simulator: the tick is called
// directly and each cycle dispatched by hand (one step per dispatch), the motor moves only when
// the simulator's clock is stepped, so nothing here sleeps or depends on timing. Checked are the
// requests each cycle sends (register, unit, written value), the event texts, the LEDs and the
// fault display.

#include "model/Maxima.h"
#include "model/SignalValues.h"
#include "model/TableBuildSequence.h"
#include "model/VarDriveNumbers.h"
#include "model/VarDriveState.h"
#include "monitor/units/MonitoringUnits.h"
#include "monitor/keypad/OperatorPanelController.h"
#include "platform/IPrompt.h"
#include "session/EventLog.h"
#include "session/LineScheduler.h"
#include "support/SimLinkFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSet>

#include <functional>
#include <memory>
#include <ostream>
#include <utility>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace q740::test {
namespace {

using Command = KeypadCommand;

class KeypadSim : public SimLinkFixture
{
protected:
    void SetUp() override { open(SimMedium::Tcp); }

    void open(SimMedium medium, const QStringList &units = {QStringLiteral("1")}, bool multiDrop = false)
    {
        ASSERT_TRUE(InitializeTableBuilder(prompt)) << LastTableBuildError().toStdString();
        ASSERT_TRUE(startSim({QStringLiteral("--units"), units.join(u',')}));
        command(QStringLiteral("clock manual"));
        if (multiDrop)
            put("ModbusTcp_Interface", QStringLiteral("14"));
        ASSERT_TRUE(goOnlineAt(medium, 300));
        // One step per dispatch: each call of cycle() is exactly one cycle.
        session.Scheduler().setTimeSlice(0);
        QObject::connect(&session.eventLog(), &EventLog::eventLogged, &session,
                         [this](const QString &text) { events << text; });
        QObject::connect(&session, &DriveSession::busyChanged, &session, [this](bool busy) {
            if (busy && lineBusy)
                overlaps << QStringLiteral("request started on a busy line");
            lineBusy = busy;
        });
        QObject::connect(&session, &DriveSession::requestFailed, &session,
                         [this](TKroModbus_CheckResponseError error, const QString &) {
                             if (error == kmeLinkBusy)
                                 overlaps << QStringLiteral("link busy");
                         });
        keypad.Activate();
        newRequests();
        events.clear();
    }

    // One tick and the cycle it asks for.
    void cycle()
    {
        keypad.Timer1Timer();
        session.Scheduler().dispatch();
    }

    // "f3 2520" for a read, "f16 2501=0001" for a write, with "u2 " in front for another unit.
    static QString describe(const SimRequest &r)
    {
        QString text = QStringLiteral("f%1 %2").arg(r.function).arg(hex(r.address));
        if (r.function == 16) {
            const QByteArray pdu = r.via == QLatin1String("tcp") ? r.frame.mid(7) : r.frame.mid(1);
            const int value = (quint8(pdu.at(6)) << 8) | quint8(pdu.at(7));
            text += QLatin1Char('=') + hex(value);
        }
        if (r.unit != 1)
            text.prepend(QStringLiteral("u%1 ").arg(r.unit));
        return text;
    }
    static QString hex(int value) { return QString::number(value, 16).rightJustified(4, u'0').toUpper(); }

    QStringList requestTexts()
    {
        QStringList texts;
        for (const SimRequest &r : newRequests())
            texts << describe(r);
        return texts;
    }
    // Only the writes among the requests since the last look.
    QStringList writeTexts()
    {
        QStringList texts;
        for (const SimRequest &r : withFunction(newRequests(), 16))
            texts << describe(r);
        return texts;
    }

    // Serial sources and reference from the line, as SERIAL ON leaves them.
    void serialControl()
    {
        command(QStringLiteral("set 1 0x0002 2"));
        command(QStringLiteral("set 1 0x0005 3"));
        cycle();
        ASSERT_TRUE(keypad.Display().CseqLed && keypad.Display().CrefLed);
        newRequests();
        events.clear();
    }

    // Under serial control: RUN, and a second for the motor to start.
    void runMotor()
    {
        serialControl();
        keypad.SetPending(Command::Run);
        cycle();
        step(1000);
    }
    // Then STOP: the motor ramps down.
    void runThenStop()
    {
        runMotor();
        keypad.SetPending(Command::Stop);
        cycle();
        ASSERT_TRUE(keypad.StopRequested());
    }

    // A silent drive costs every request its time-out and the link's attempts: short ones.
    void shortTimeouts()
    {
        ASSERT_TRUE(goOnlineAt(SimMedium::Tcp, 20));
        newRequests();
        events.clear();
    }
    void step(int ms) { command(QStringLiteral("clock step %1").arg(ms)); }
    int reg(int address, int unit = 1) { return simRegisters(unit, address).value(0); }
    // The motor's output frequency in 0.01 Hz.
    int outputFrequency() { return reg(0x0C11); }

    // A first and a second cycle with the first monitor line on the frequency reference: the
    // requests follow the cycle's steps and nothing is written or logged.
    void checkFirstCycle()
    {
        keypad.SetMonitorItemCount(6);
        const int referenceRow = Tables().BoundRow(deiFrequencyReference);
        keypad.SetMonitorChoice(1, {1, referenceRow, QStringLiteral("Frequency Reference")});
        cycle();
        const QStringList requests = requestTexts();
        // The scaling references, the reference re-read, control mode and maximum frequency, the
        // sources, the status word three times (run, direction, fault), the first monitor line.
        const QStringList expected{
            QStringLiteral("f3 0102"), QStringLiteral("f3 1102"), QStringLiteral("f3 1103"), QStringLiteral("f3 0207"),
            QStringLiteral("f3 2502"), QStringLiteral("f3 0000"), QStringLiteral("f3 0102"), QStringLiteral("f3 0002"),
            QStringLiteral("f3 0005"), QStringLiteral("f3 2520"), QStringLiteral("f3 2520"), QStringLiteral("f3 2520"),
            QStringLiteral("f3 0C10")};
        EXPECT_EQ(requests, expected) << requests.join(u' ').toStdString();
        EXPECT_TRUE(events.isEmpty()) << events.join(u'/').toStdString();
        const KeypadDisplay &d = keypad.Display();
        EXPECT_FALSE(d.CommLostBlinking);
        EXPECT_FALSE(d.RunLed);
        EXPECT_TRUE(d.StopLed);
        EXPECT_TRUE(d.FwdLed);
        EXPECT_FALSE(d.CseqLed);
        EXPECT_TRUE(d.OnEnabled);
        EXPECT_FALSE(d.OffEnabled);
        EXPECT_EQ(d.Label4, QStringLiteral("Frequency Reference"));
        EXPECT_FALSE(d.SIG[0].isEmpty());
        EXPECT_EQ(d.RefLabel, d.SIG[0]);
        EXPECT_EQ(GetMaximum(Tables().MaximaTable, Max_Freq), Currency()) << "the simulator's 01-02 is 0";

        // The next cycle does not re-read the reference, and its monitor line, the second, has no
        // signal: nothing read for it.
        cycle();
        const QStringList second = requestTexts();
        EXPECT_FALSE(second.contains(QStringLiteral("f3 2502")));
        EXPECT_FALSE(second.contains(QStringLiteral("f3 0C10"))) << "slot 2 has no signal";
        EXPECT_TRUE(overlaps.isEmpty()) << overlaps.join(u'/').toStdString();
    }

    qint64 now = 0; // the keypad's clock (ms)
    PanelUnitState unit;
    OperatorPanelController keypad{session, prompt, unit, [this] { return now; }};
    QStringList events;
    QStringList overlaps;
    bool lineBusy = false;
};

TEST_F(KeypadSim, FirstCycleFollowsTheSteps)
{
    checkFirstCycle();
}

// The same cycle over RTU on the simulator's pseudo-terminal.
class KeypadRtuSim : public KeypadSim
{
protected:
    void SetUp() override { open(SimMedium::Rtu); }
};

TEST_F(KeypadRtuSim, FirstCycleFollowsTheSteps)
{
    checkFirstCycle();
}

TEST_F(KeypadSim, RunReadsTheCommandWordAndSetsBitZero)
{
    serialControl();
    keypad.SetPending(Command::Run);
    cycle();
    const QStringList requests = requestTexts();
    const qsizetype write = requests.indexOf(QStringLiteral("f16 2501=0001"));
    ASSERT_GE(write, 1) << requests.join(u' ').toStdString();
    EXPECT_EQ(requests.at(write - 1), QStringLiteral("f3 2501")) << "read-modify-write";
    EXPECT_EQ(events, QStringList{QStringLiteral("Keypad RUN command, address: 1")});
    EXPECT_FALSE(keypad.Pending(Command::Run));
    EXPECT_TRUE(keypad.Display().Run1Enabled);

    // The motor runs: RUN lit, the output rises.
    step(1000);
    cycle();
    EXPECT_TRUE(keypad.Display().RunLed);
    EXPECT_FALSE(keypad.Display().StopLed);
    EXPECT_GT(outputFrequency(), 0);

    // STOP clears bit 0; RUN blinks while the motor ramps down, and goes dark once stopped.
    keypad.SetPending(Command::Stop);
    cycle();
    EXPECT_EQ(writeTexts(), QStringList{QStringLiteral("f16 2501=0000")});
    EXPECT_TRUE(keypad.StopRequested());
    QList<bool> blinks{keypad.Display().RunLed};
    for (int i = 0; i < 4; ++i) {
        now += OperatorPanelController::kBlinkPhaseMs;
        cycle();
        ASSERT_TRUE(keypad.Running());
        blinks << keypad.Display().RunLed;
    }
    for (int i = 1; i < blinks.size(); ++i)
        EXPECT_NE(blinks[i], blinks[i - 1]) << "RUN blinks while the motor stops, cycle " << i;
    step(60000);
    cycle();
    cycle();
    EXPECT_FALSE(keypad.Display().RunLed);
    EXPECT_TRUE(keypad.Display().StopLed);
    EXPECT_TRUE(overlaps.isEmpty()) << overlaps.join(u'/').toStdString();
}

TEST_F(KeypadSim, ResetSendsStopThenTheResetBitAndEachFaultIsReset)
{
    serialControl();
    for (int fault = 0; fault < 2; ++fault) {
        command(QStringLiteral("fault 1 21"));
        cycle();
        ASSERT_TRUE(keypad.Display().FaultDisplayVisible) << fault;
        newRequests();
        keypad.SetPending(Command::Stop);
        keypad.SetPending(Command::Reset);
        cycle();
        EXPECT_EQ(writeTexts(), QStringList{QStringLiteral("f16 2501=0000")}) << "STOP first";
        EXPECT_TRUE(keypad.Pending(Command::Reset));
        cycle();
        EXPECT_EQ(writeTexts(), QStringList{QStringLiteral("f16 2501=0008")}) << "then the reset bit";
        step(100);
        cycle();
        EXPECT_FALSE(keypad.Display().FaultDisplayVisible) << "fault " << fault << " reset";
        EXPECT_EQ(reg(0x2520) & 0x08, 0);
    }
    EXPECT_EQ(events.count(QStringLiteral("Keypad RESET command, address: 1")), 2);
}

TEST_F(KeypadSim, ReverseSetsBitOne)
{
    serialControl();
    keypad.SetPending(Command::Reverse);
    cycle();
    EXPECT_EQ(writeTexts(), QStringList{QStringLiteral("f16 2501=0002")});
    cycle();
    EXPECT_TRUE(keypad.Display().RevLed);
    EXPECT_FALSE(keypad.Display().FwdLed);
    keypad.SetPending(Command::Forward);
    cycle();
    EXPECT_EQ(writeTexts(), QStringList{QStringLiteral("f16 2501=0000")});
    EXPECT_EQ(events, (QStringList{QStringLiteral("Keypad REVERSE command, address: 1"),
                                   QStringLiteral("Keypad FORWARD command, address: 1")}));
}

TEST_F(KeypadSim, ReferenceOfThirtyHertzWrites3000)
{
    serialControl();
    keypad.SetReferenceText(QStringLiteral("30.00"));
    ASSERT_TRUE(keypad.REF1Exit());
    EXPECT_EQ(FormatCurrency(0, 2, true, keypad.Display().KnobPosition), QStringLiteral("50.00"));
    cycle();
    EXPECT_EQ(writeTexts(), QStringList{QStringLiteral("f16 2502=0BB8")});
    EXPECT_EQ(keypad.Display().REF1, FloatToLocaleText(2, Currency::fromWhole(30)));
    EXPECT_EQ(events, QStringList{QStringLiteral("Keypad: Set reference to %1 Hz, address: 1")
                                      .arg(FloatToLocaleText(2, Currency::fromWhole(30)))});
}

TEST_F(KeypadSim, AReferenceAboveTheMaximumIsClamped)
{
    serialControl();
    keypad.SetReferenceText(QStringLiteral("90"));
    ASSERT_TRUE(keypad.REF1Exit());
    cycle();
    EXPECT_EQ(writeTexts(), QStringList{QStringLiteral("f16 2502=1770")}) << "60.00 Hz, the maximum";
}

TEST_F(KeypadSim, SerialOnStoppedStopsThePlcThenTakesTheSources)
{
    const QString source = hex(reg(0x0002));
    ASSERT_NE(source, QStringLiteral("0003"));
    keypad.SetPending(Command::SerialOn);
    cycle();
    const QStringList requests = requestTexts();
    // The stopped-check, the PLC stop (source read, source 3, PLC run state 0, source back), the
    // check again, then the run and reference sources.
    const QStringList expected{QStringLiteral("f3 2520"),       QStringLiteral("f3 0002"),
                               QStringLiteral("f3 2520"),       QStringLiteral("f16 0002=0003"),
                               QStringLiteral("f16 A600=0000"), QStringLiteral("f16 0002=") + source,
                               QStringLiteral("f3 2520"),       QStringLiteral("f16 0002=0002"),
                               QStringLiteral("f16 0005=0003")};
    const qsizetype first = requests.indexOf(QStringLiteral("f3 0207")) + 1;
    ASSERT_GT(first, 0) << requests.join(u' ').toStdString();
    EXPECT_EQ(requests.mid(first, expected.size()), expected) << requests.join(u' ').toStdString();
    EXPECT_EQ(hex(reg(0x0002)), QStringLiteral("0002"));
    EXPECT_EQ(events, QStringList{QStringLiteral("Keypad: Serial control turned ON, address: 1")});
    EXPECT_TRUE(prompt.shownTexts().isEmpty());
    EXPECT_TRUE(keypad.Display().CseqLed);
    EXPECT_TRUE(keypad.Display().CrefLed);
    EXPECT_FALSE(keypad.Display().OnEnabled);
    EXPECT_TRUE(keypad.Display().OffEnabled);
    EXPECT_TRUE(keypad.Display().REF1Enabled);
}

TEST_F(KeypadSim, SerialOnWithThePlcInControlStopsItOnly)
{
    command(QStringLiteral("set 1 0x0002 3"));
    keypad.SetPending(Command::SerialOn);
    cycle();
    const QStringList writes = writeTexts();
    EXPECT_EQ(writes, (QStringList{QStringLiteral("f16 A600=0000"), QStringLiteral("f16 0002=0002"),
                                   QStringLiteral("f16 0005=0003")}));
}

// The PLC stop the keypad calls before serial control, on its own: (source, drive stopped,
// refused read) before, the writes and the result after.
TEST_F(KeypadSim, PlcStopBeforeSerialControl)
{
    struct Case
    {
        const char *name;
        int source;
        bool stopped;
        bool readRefused;
        QStringList writes;
        bool result;
    };
    const Case cases[] = {
        {"PlcInControlStopsThePlcOnly", 3, false, false, {QStringLiteral("f16 A600=0000")}, true},
        {"StoppedSourceThreeStopAndBack", 1, true, false,
         {QStringLiteral("f16 0002=0003"), QStringLiteral("f16 A600=0000"), QStringLiteral("f16 0002=0001")}, true},
        {"RunningNothingWritten", 1, false, false, {}, false},
        {"SourceNotReadableNothingWritten", 1, true, true, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        command(QStringLiteral("set 1 0x0002 %1").arg(c.source));
        if (c.readRefused)
            command(QStringLiteral("exception 2 0x0002 fc=3"));
        newRequests();
        int asked = 0;
        const bool result = session.Plc().StopPlcForSerialControl(
            1, [&] {
                ++asked;
                return c.stopped;
            }, kmoAutoIgnoreError, nullptr);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(writeTexts(), c.writes);
        EXPECT_EQ(asked, c.source == 3 || c.readRefused ? 0 : 1) << "the running check only when it decides";
        EXPECT_EQ(reg(0x0002), c.source) << "the source as it was";
        command(QStringLiteral("exception off"));
    }
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(KeypadSim, SerialOnWhileRunningWarnsAndWritesNothing)
{
    command(QStringLiteral("run 1 on"));
    prompt.expect(QStringLiteral("Stop the Q740 first."));
    keypad.SetPending(Command::SerialOn);
    cycle();
    EXPECT_TRUE(writeTexts().isEmpty());
    EXPECT_EQ(prompt.shownTexts(), QStringList{QStringLiteral("Stop the Q740 first.")});
    EXPECT_FALSE(keypad.Pending(Command::SerialOn));
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(KeypadSim, SerialOnWithASilentDriveShowsNothingAndWritesNothing)
{
    shortTimeouts();
    // The drive answers the scaling reads, then falls silent at the stopped-check.
    int started = 0;
    QObject::connect(&session, &DriveSession::busyChanged, &keypad, [&](bool busy) {
        if (busy && ++started == 5)
            command(QStringLiteral("silent unit 1"));
    });
    keypad.SetPending(Command::SerialOn);
    cycle();
    EXPECT_GE(started, 5);
    EXPECT_TRUE(writeTexts().isEmpty());
    EXPECT_TRUE(prompt.shownTexts().isEmpty());
    EXPECT_TRUE(dialogs.isEmpty()) << "no error dialog inside a cycle";
    EXPECT_TRUE(events.filter(QStringLiteral("Serial control")).isEmpty());
}

TEST_F(KeypadSim, SerialOffAfterStopWaitsQuietlyForTheMotor)
{
    serialControl();
    command(QStringLiteral("set 1 0x2502 6000"));
    keypad.SetPending(Command::Run);
    cycle();
    step(10000);
    cycle();
    ASSERT_TRUE(keypad.Running());
    newRequests();
    // "Exit" answered Yes: STOP, then SERIAL OFF while the motor ramps down.
    keypad.SetPending(Command::Stop);
    keypad.SetPending(Command::SerialOff);
    cycle();
    EXPECT_EQ(writeTexts(), QStringList{QStringLiteral("f16 2501=0000")});
    for (int i = 0; i < 3; ++i) {
        step(1000);
        cycle();
        EXPECT_TRUE(writeTexts().isEmpty()) << "SERIAL OFF waits while the motor runs";
        EXPECT_TRUE(keypad.Pending(Command::SerialOff));
    }
    step(60000);
    cycle();
    EXPECT_EQ(writeTexts(), (QStringList{QStringLiteral("f16 0002=0000"), QStringLiteral("f16 0005=0000")}));
    EXPECT_FALSE(keypad.Pending(Command::SerialOff));
    EXPECT_TRUE(prompt.shownTexts().isEmpty());
    EXPECT_TRUE(events.contains(QStringLiteral("Keypad: Serial control turned OFF, address: 1")));
}

TEST_F(KeypadSim, SerialOffGivesUpAfterThirtySecondsWithTheWarning)
{
    serialControl();
    command(QStringLiteral("set 1 0x2502 6000"));
    keypad.SetPending(Command::Run);
    cycle();
    step(10000);
    cycle();
    ASSERT_TRUE(keypad.Running());
    // The simulator's clock stands still from here: the motor never comes to a stop.
    keypad.SetPending(Command::Stop);
    keypad.SetPending(Command::SerialOff);
    cycle();
    cycle();
    newRequests();
    now += 29000;
    cycle();
    EXPECT_TRUE(keypad.Pending(Command::SerialOff)) << "still waiting after 29 s";
    EXPECT_TRUE(prompt.shownTexts().isEmpty());
    now += 2000;
    prompt.expect(QStringLiteral("Stop the Q740 first."));
    cycle();
    EXPECT_FALSE(keypad.Pending(Command::SerialOff)) << "dropped after 30 s";
    EXPECT_EQ(prompt.shownTexts(), QStringList{QStringLiteral("Stop the Q740 first.")});
    EXPECT_TRUE(writeTexts().isEmpty());
    EXPECT_EQ(reg(0x0002), 2) << "the drive stays under serial control, as the user is told";
}

// A STOP belongs to the showing it was pressed in: the keypad closed, the drive started again from
// elsewhere and the keypad shown again, SERIAL OFF warns at once instead of waiting for a stop
// nobody asked for, and RUN is lit, not blinking.
TEST_F(KeypadSim, AStopOfAnEarlierShowingIsForgottenWhenTheKeypadIsShownAgain)
{
    ASSERT_NO_FATAL_FAILURE(runThenStop());
    step(60000);
    cycle();
    ASSERT_FALSE(keypad.Running());

    keypad.Deactivate();
    command(QStringLiteral("run 1 on"));
    keypad.Activate();
    EXPECT_FALSE(keypad.StopRequested());
    cycle();
    ASSERT_TRUE(keypad.Running());
    EXPECT_TRUE(keypad.Display().RunLed);
    EXPECT_FALSE(keypad.BlinkTimerEnabled()) << "RUN blinks as if the motor were stopping";
    newRequests();

    prompt.expect(QStringLiteral("Stop the Q740 first."));
    keypad.SetPending(Command::SerialOff);
    cycle();
    EXPECT_FALSE(keypad.Pending(Command::SerialOff)) << "SERIAL OFF waits for the motor";
    EXPECT_EQ(prompt.shownTexts(), QStringList{QStringLiteral("Stop the Q740 first.")});
    EXPECT_TRUE(writeTexts().isEmpty());
    EXPECT_EQ(reg(0x0002), 2) << "the drive stays under serial control, as the user is told";
}

// ---- A STOP of a keypad that closes --------------------------------------------------------------

// Runs action inside a step of another client of the line (a test step).
void insideAStep(LineScheduler &scheduler, const std::function<void()> &action)
{
    bool ran = false;
    scheduler.enqueue(QByteArrayLiteral("test:step"), [&] {
        action();
        ran = true;
    });
    if (!ran)
        scheduler.dispatch();
    EXPECT_TRUE(ran);
}

// A STOP still pending when the keypad closes (it waited for the keypad's cycle) goes out once,
// right after the step on the line, though nothing polls for the keypad any more; the other
// commands go with the keypad.
TEST_F(KeypadSim, AStopPendingWhenTheKeypadClosesGoesOutOnceAfterTheStep)
{
    runMotor();
    cycle();
    ASSERT_TRUE(keypad.Running());
    newRequests();
    events.clear();

    insideAStep(session.Scheduler(), [&] {
        keypad.SetPending(Command::Stop);
        keypad.SetPending(Command::Reverse);
        keypad.Deactivate();
        EXPECT_TRUE(writeTexts().isEmpty()) << "not inside the step";
    });
    EXPECT_EQ(writeTexts(), QStringList{QStringLiteral("f16 2501=0000")});
    EXPECT_EQ(reg(0x2501), 0);
    EXPECT_TRUE(events.contains(QStringLiteral("Keypad STOP command, address: 1")));
    EXPECT_EQ(session.Scheduler().queuedCount(), 0);
    EXPECT_TRUE(prompt.shown().isEmpty());
    for (int i = 0; i < kKeypadCommandCount; ++i)
        EXPECT_FALSE(keypad.Pending(Command(i))) << "nothing is left for the next showing: " << i;

    // Shown again, the keypad sends nothing of its earlier showing.
    keypad.Activate();
    cycle();
    EXPECT_TRUE(writeTexts().isEmpty());

    // Pressed again on the closed keypad before the first went: it goes once.
    keypad.SetPending(Command::Run);
    cycle();
    ASSERT_EQ(reg(0x2501), 1);
    newRequests();
    insideAStep(session.Scheduler(), [&] {
        keypad.SetPending(Command::Stop);
        keypad.Deactivate();
        keypad.SetPending(Command::Stop);
    });
    EXPECT_EQ(writeTexts(), QStringList{QStringLiteral("f16 2501=0000")});
}

// The stop needs nothing of the keypad: gone (its window freed) before the step ends, its STOP
// still reaches the drive, and on a free line it goes at once.
TEST_F(KeypadSim, TheStopOfAClosedKeypadNeedsNothingOfIt)
{
    serialControl();
    keypad.Deactivate();
    auto closing = std::make_unique<OperatorPanelController>(session, prompt, unit, [this] { return now; });
    closing->Activate();
    cycle();
    closing->Timer1Timer();
    session.Scheduler().dispatch();
    newRequests();
    insideAStep(session.Scheduler(), [&] {
        closing->SetPending(Command::Stop);
        closing->Deactivate();
        closing.reset();
    });
    EXPECT_EQ(writeTexts(), QStringList{QStringLiteral("f16 2501=0000")});

    // A STOP clicked once the keypad has closed (the click waited for the step) goes as well: on a
    // free line at the next turn of the event loop, never inside the click's own handler.
    command(QStringLiteral("set 1 0x2501 1"));
    newRequests();
    keypad.SetPending(Command::Stop);
    EXPECT_TRUE(writeTexts().isEmpty()) << "inside the handler";
    QCoreApplication::processEvents();
    EXPECT_EQ(writeTexts(), QStringList{QStringLiteral("f16 2501=0000")});
    keypad.SetPending(Command::Run);
    EXPECT_TRUE(writeTexts().isEmpty()) << "nothing but a STOP goes for a closed keypad";
    EXPECT_FALSE(keypad.Pending(Command::Run));
}

// A STOP that cannot be sent after the keypad closed (the drive falls silent, or the link goes,
// before its turn) is said as a warning, after the step: a box inside it would hold the line.
TEST_F(KeypadSim, AStopOfAClosedKeypadThatCannotBeSentIsSaidAfterTheStep)
{
    shortTimeouts();
    serialControl();
    const QString notSent = QString::fromLatin1(KeypadStop::kNotSent);
    const std::pair<const char *, std::function<void()>> faults[] = {
        {"silent drive", [this] { command(QStringLiteral("silent unit 1")); }},
        {"link closed", [this] { session.close(); }},
    };
    for (const auto &[name, fault] : faults) {
        SCOPED_TRACE(name);
        keypad.Activate();
        keypad.SetPending(Command::Stop);
        const qsizetype before = prompt.shown().size();
        prompt.expect(notSent);
        insideAStep(session.Scheduler(), [&] {
            keypad.Deactivate();
            fault();
            EXPECT_EQ(prompt.shown().size(), before) << "nothing inside the step";
        });
        ASSERT_EQ(prompt.shown().size(), before + 1);
        EXPECT_EQ(prompt.shown().last().text, notSent);
        EXPECT_EQ(prompt.shown().last().icon, PromptIcon::Warning);
        EXPECT_TRUE(events.filter(QStringLiteral("Keypad STOP")).isEmpty());
        EXPECT_EQ(session.Scheduler().queuedCount(), 0);
        command(QStringLiteral("silent off"));
        if (!session.linkState().DriveOnline)
            ASSERT_TRUE(goOnlineAt(SimMedium::Tcp, 20));
    }
}

// The keypad closed by the program (a polling window's run ends) at each stage of its STOP's life:
// pending before the cycle, while the cycle reads the drive before taking it, while the STOP's read
// of the command word is on the wire, while its write is, and pressed once the keypad has closed.
// The STOP reaches the drive once, and the close is no lost drive. closeAt: the request of the
// cycle whose start sees the close (0: before the cycle; -1: the STOP pressed after the close).
struct StopStageCase
{
    const char *name;
    SimMedium medium;
    int closeAt;
};

void PrintTo(const StopStageCase &c, std::ostream *os)
{
    *os << c.name;
}

class KeypadStopStages : public KeypadSim, public ::testing::WithParamInterface<StopStageCase>
{
protected:
    void SetUp() override { open(GetParam().medium); }
};

TEST_P(KeypadStopStages, TheStopReachesTheDriveOnceWhateverTheCloseCuts)
{
    const StopStageCase &c = GetParam();
    runMotor();
    cycle();
    ASSERT_TRUE(keypad.Running());
    newRequests();
    events.clear();

    int started = 0;
    QObject::connect(&session, &DriveSession::busyChanged, &keypad, [&](bool busy) {
        if (busy && ++started == c.closeAt)
            keypad.Deactivate();
    });
    if (c.closeAt < 0)
        keypad.Deactivate();
    keypad.SetPending(Command::Stop);
    if (c.closeAt == 0)
        keypad.Deactivate();
    cycle();
    QObject::disconnect(&session, &DriveSession::busyChanged, &keypad, nullptr);

    const QStringList requests = requestTexts();
    if (c.closeAt > 0)
        ASSERT_GE(started, c.closeAt) << "the close came";
    if (c.closeAt >= 5) {
        // The four scaling reads, then the STOP the cycle took: its read of the command word and
        // its write.
        EXPECT_EQ(requests.mid(4, 2), (QStringList{QStringLiteral("f3 2501"), QStringLiteral("f16 2501=0000")}))
            << requests.join(u' ').toStdString();
    }
    EXPECT_EQ(requests.filter(QStringLiteral("f16")), QStringList{QStringLiteral("f16 2501=0000")})
        << "the STOP, once: " << requests.join(u' ').toStdString();
    EXPECT_EQ(reg(0x2501) & 1, 0);
    EXPECT_EQ(events.count(QStringLiteral("Keypad STOP command, address: 1")), 1);
    EXPECT_TRUE(prompt.shown().isEmpty()) << prompt.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(session.Scheduler().queuedCount(), 0);
    EXPECT_FALSE(keypad.CommLost()) << "a close is no lost drive";
    EXPECT_FALSE(keypad.Display().ValuesStale);
    EXPECT_TRUE(overlaps.isEmpty()) << overlaps.join(u'/').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Closes, KeypadStopStages,
    ::testing::Values(StopStageCase{"PendingBeforeTheCycle", SimMedium::Tcp, 0},
                      StopStageCase{"PendingWhileTheCycleReadsTheDrive", SimMedium::Tcp, 1},
                      StopStageCase{"TakenItsReadOnTheWire", SimMedium::Tcp, 5},
                      StopStageCase{"TakenItsWriteOnTheWire", SimMedium::Tcp, 6},
                      StopStageCase{"RtuTakenItsReadOnTheWire", SimMedium::Rtu, 5},
                      StopStageCase{"RtuTakenItsWriteOnTheWire", SimMedium::Rtu, 6},
                      StopStageCase{"PressedOnTheClosedKeypad", SimMedium::Tcp, -1}),
    [](const ::testing::TestParamInfo<StopStageCase> &info) { return std::string(info.param.name); });

// Runs action when the cycle's request number atRequest starts (before it is sent): the four
// scaling reads come first, then a STOP's read of the command word (5) and its write (6).
void atCycleRequest(DriveSession &session, QObject &context, int atRequest, const std::function<void()> &action)
{
    auto started = std::make_shared<int>(0);
    QObject::connect(&session, &DriveSession::busyChanged, &context, [=](bool busy) {
        if (busy && ++*started == atRequest)
            action();
    });
}

// A STOP the shown keypad's cycle has taken whose write is lost while the drive answers the rest
// (the write and the link's retry unanswered): it goes again with the drive's next answer, before
// anything else, and nothing is said.
TEST_F(KeypadSim, AStopWhoseWriteIsLostInTheShownKeypadGoesAgainWithTheDrivesNextAnswer)
{
    shortTimeouts();
    runMotor();
    cycle();
    ASSERT_TRUE(keypad.Running());
    newRequests();
    atCycleRequest(session, keypad, 6, [this] { command(QStringLiteral("silent next 2")); });
    keypad.SetPending(Command::Stop);
    cycle();
    QObject::disconnect(&session, &DriveSession::busyChanged, &keypad, nullptr);
    const QList<SimRequest> lost = withFunction(newRequests(), 16);
    ASSERT_FALSE(lost.isEmpty());
    for (const SimRequest &r : lost)
        EXPECT_EQ(r.action, QStringLiteral("silent")) << "the STOP's write went unanswered";
    ASSERT_EQ(reg(0x2501) & 1, 1) << "the drive did not get it";
    EXPECT_TRUE(keypad.Pending(Command::Stop)) << "it goes again";
    EXPECT_FALSE(keypad.CommLost()) << "the drive answered the rest";

    keypad.SetPending(Command::Reverse);
    cycle();
    EXPECT_EQ(writeTexts(), QStringList{QStringLiteral("f16 2501=0000")}) << "the STOP first";
    EXPECT_EQ(reg(0x2501) & 1, 0);
    EXPECT_FALSE(keypad.Pending(Command::Stop));
    EXPECT_EQ(events.count(QStringLiteral("Keypad STOP command, address: 1")), 1);
    cycle();
    EXPECT_EQ(reg(0x2501) & 2, 2) << "then the other key";
    EXPECT_TRUE(prompt.shown().isEmpty()) << prompt.shownTexts().join(u'|').toStdString();
    EXPECT_TRUE(overlaps.isEmpty()) << overlaps.join(u'/').toStdString();
}

// A STOP the drive refuses (busy): it goes once more with the next cycle; refused again, the user
// is told once, right after that cycle, and the STOP holds the keypad's other keys no longer.
TEST_F(KeypadSim, AStopRefusedTwiceInTheShownKeypadIsSaidOnceAndTheKeysGoOn)
{
    shortTimeouts();
    runMotor();
    cycle();
    newRequests();
    command(QStringLiteral("exception 6 0x2501 fc=16"));
    keypad.SetPending(Command::Stop);
    cycle();
    EXPECT_FALSE(writeTexts().isEmpty()) << "tried";
    EXPECT_TRUE(keypad.Pending(Command::Stop)) << "it goes once more";
    QCoreApplication::processEvents();
    EXPECT_TRUE(prompt.shown().isEmpty()) << prompt.shownTexts().join(u'|').toStdString();

    const QString notSent = QString::fromLatin1(KeypadStop::kNotSent);
    prompt.expect(notSent);
    cycle();
    QCoreApplication::processEvents();
    EXPECT_FALSE(writeTexts().isEmpty()) << "tried again";
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown().last().text, notSent);
    EXPECT_FALSE(keypad.Pending(Command::Stop));

    command(QStringLiteral("exception off"));
    cycle();
    cycle();
    QCoreApplication::processEvents();
    EXPECT_TRUE(writeTexts().isEmpty()) << "dropped once said";
    EXPECT_EQ(prompt.shown().size(), 1) << "said once";
    keypad.SetPending(Command::Reverse);
    cycle();
    EXPECT_EQ(reg(0x2501) & 2, 2) << "the other keys go on";
    keypad.SetPending(Command::Stop);
    cycle();
    EXPECT_EQ(reg(0x2501) & 1, 0) << "a STOP pressed again goes";
}

// A STOP the cycle has taken whose write fails once the keypad has closed (the program closed it
// while the write was on the wire) is said not to have been sent, after the step.
TEST_F(KeypadSim, AStopWhoseWriteFailsAfterTheKeypadClosedIsSaidNotSent)
{
    shortTimeouts();
    runMotor();
    cycle();
    newRequests();
    const QString notSent = QString::fromLatin1(KeypadStop::kNotSent);
    prompt.expect(notSent);
    atCycleRequest(session, keypad, 6, [this] {
        command(QStringLiteral("silent next 2"));
        keypad.Deactivate();
    });
    keypad.SetPending(Command::Stop);
    cycle();
    QObject::disconnect(&session, &DriveSession::busyChanged, &keypad, nullptr);
    QCoreApplication::processEvents();
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown().last().text, notSent);
    EXPECT_EQ(prompt.shown().last().icon, PromptIcon::Warning);
    EXPECT_EQ(reg(0x2501) & 1, 1);
    EXPECT_EQ(session.Scheduler().queuedCount(), 0);
}

// A STOP the close sent on its own goes over the link of its press only: a link opened anew in the
// same step, which may reach another drive, gets nothing, and the user is told.
TEST_F(KeypadSim, AStopSentOnItsOwnIsNotSentOverALinkOpenedAnewInItsStep)
{
    serialControl();
    command(QStringLiteral("set 1 0x2501 1"));
    keypad.SetPending(Command::Stop);
    const QString notSent = QString::fromLatin1(KeypadStop::kNotSent);
    prompt.expect(notSent);
    insideAStep(session.Scheduler(), [&] {
        keypad.Deactivate();
        EXPECT_TRUE(goOnlineAt(SimMedium::Tcp, 300));
        newRequests();
    });
    QCoreApplication::processEvents();
    EXPECT_TRUE(writeTexts().isEmpty()) << "nothing over the new link";
    EXPECT_EQ(reg(0x2501) & 1, 1);
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown().last().text, notSent);
    EXPECT_EQ(session.Scheduler().queuedCount(), 0);
}

// A STOP on its own that finds another request on the wire (one made outside the scheduler, whose
// wait let the STOP's step in) waits for that request's end and then goes: a busy line is no
// failure.
TEST_F(KeypadSim, AStopOnItsOwnWaitsForABusyLine)
{
    runMotor();
    newRequests();
    keypad.SetPending(Command::Stop);
    keypad.Deactivate();
    bool letIn = false;
    QObject::connect(&session, &DriveSession::busyChanged, &keypad, [&](bool busy) {
        if (!busy || letIn)
            return;
        letIn = true;
        session.Scheduler().dispatch();
    });
    quint16 word = 0;
    EXPECT_TRUE(session.Registers().ReadHoldingRegister(1, 0x0D01, word, kmoAutoIgnoreError, nullptr));
    QObject::disconnect(&session, &DriveSession::busyChanged, &keypad, nullptr);
    ASSERT_TRUE(letIn);
    EXPECT_EQ(requestTexts(), QStringList{QStringLiteral("f3 0D01")}) << "nothing inside the other request";
    session.Scheduler().dispatch();
    EXPECT_EQ(writeTexts(), QStringList{QStringLiteral("f16 2501=0000")});
    EXPECT_EQ(reg(0x2501) & 1, 0);
    EXPECT_TRUE(prompt.shown().isEmpty()) << prompt.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(session.Scheduler().queuedCount(), 0);
    EXPECT_TRUE(overlaps.isEmpty()) << overlaps.join(u'/').toStdString();
}

// A STOP pending when the link closes or is opened anew is not sent over the next link, which may
// reach another drive; the user is told it was not sent.
TEST_F(KeypadSim, AStopPendingWhenItsLinkGoesIsDroppedAndSaid)
{
    const QString notSent = QString::fromLatin1(KeypadStop::kNotSent);
    const std::pair<const char *, std::function<void()>> changes[] = {
        {"closed", [this] { session.close(); }},
        {"opened anew", [this] { ASSERT_TRUE(goOnlineAt(SimMedium::Tcp, 300)); }},
    };
    for (const auto &[name, change] : changes) {
        SCOPED_TRACE(name);
        serialControl();
        command(QStringLiteral("set 1 0x2501 1"));
        keypad.SetPending(Command::Stop);
        const qsizetype before = prompt.shown().size();
        prompt.expect(notSent);
        change();
        QCoreApplication::processEvents();
        ASSERT_EQ(prompt.shown().size(), before + 1);
        EXPECT_EQ(prompt.shown().last().text, notSent);
        EXPECT_FALSE(keypad.Pending(Command::Stop));
        if (!session.linkState().DriveOnline)
            ASSERT_TRUE(goOnlineAt(SimMedium::Tcp, 300));
        newRequests();
        cycle();
        EXPECT_TRUE(writeTexts().isEmpty()) << "nothing over the next link";
        EXPECT_EQ(reg(0x2501), 1);
    }
}

TEST_F(KeypadSim, OneCommandPerCycleInTheirOrder)
{
    serialControl();
    keypad.FKNOBPositionChange(Currency::fromWhole(50));
    keypad.SetPending(Command::SerialOff);
    keypad.SetPending(Command::Reference);
    keypad.SetPending(Command::Reverse);
    keypad.SetPending(Command::Forward);
    keypad.SetPending(Command::Stop);
    QStringList perCycle;
    for (int i = 0; i < 6; ++i) {
        cycle();
        perCycle << writeTexts().join(u',');
    }
    const QStringList expected{QStringLiteral("f16 2501=0000"), QStringLiteral("f16 2501=0000"),
                               QStringLiteral("f16 2501=0002"), QStringLiteral("f16 2502=0BB8"),
                               QStringLiteral("f16 0002=0000,f16 0005=0000"), QString()};
    EXPECT_EQ(perCycle, expected) << "STOP, FORWARD, REVERSE, REFERENCE, SERIAL OFF: "
                                  << perCycle.join(u'/').toStdString();
}

TEST_F(KeypadSim, AFailedWriteDropsItsCommandAndEnablesItsKey)
{
    serialControl();
    command(QStringLiteral("exception 3 0x2501 fc=16"));
    keypad.SetPending(Command::Run);
    cycle();
    EXPECT_FALSE(keypad.Pending(Command::Run));
    EXPECT_TRUE(keypad.Display().Run1Enabled);
    EXPECT_TRUE(events.filter(QStringLiteral("Keypad RUN")).isEmpty());
    EXPECT_TRUE(dialogs.isEmpty());
    command(QStringLiteral("exception off"));
    newRequests();
    cycle();
    EXPECT_TRUE(writeTexts().isEmpty()) << "dropped, not sent again";
}

TEST_F(KeypadSim, ControlModeThreeTakesTheMaximumFromTheMotorFrequency)
{
    command(QStringLiteral("set 1 0x0000 3"));
    command(QStringLiteral("set 1 0x1606 5000"));
    cycle();
    const QStringList requests = requestTexts();
    const qsizetype mode = requests.lastIndexOf(QStringLiteral("f3 0000"));
    ASSERT_GE(mode, 0);
    EXPECT_EQ(requests.value(mode + 1), QStringLiteral("f3 1606"));
    EXPECT_EQ(GetMaximum(Tables().MaximaTable, Max_Freq), Currency::fromWhole(50));
}

TEST_F(KeypadSim, FaultBlinksAndSplitsItsText)
{
    command(QStringLiteral("fault 1 21"));
    QList<bool> blinks;
    for (int i = 0; i < 3; ++i) {
        now += OperatorPanelController::kBlinkPhaseMs;
        cycle();
        blinks << keypad.Display().FaultLed;
    }
    EXPECT_EQ(blinks, (QList<bool>{true, false, true}));
    const KeypadDisplay &d = keypad.Display();
    EXPECT_TRUE(d.FaultDisplayVisible);
    const int row = Tables().BoundRow(deiFaultDescription);
    const QString text = GetSignalListText(Tables().MonitorTable, row, QString(), Currency::fromWhole(21));
    ASSERT_TRUE(text.contains(QLatin1String(" - "))) << text.toStdString();
    EXPECT_EQ(d.FLT0L + QStringLiteral(" - ") + d.FLT0F, text);
    EXPECT_FALSE(d.FLT0L.contains(u' '));
    EXPECT_FALSE(d.RunLed);
}

// The blinking LEDs follow the keypad's clock, not its cycles: the cycles come in bursts of
// eight (another window polling beside the keypad), the window's blink timer ticks between them.
struct BlinkCase
{
    const char *name;
    bool stopRequested; // the RUN LED while the motor stops; otherwise the FAULT LED of a trip
};

class KeypadBlinkSim : public KeypadSim, public ::testing::WithParamInterface<BlinkCase>
{
protected:
    bool led() const { return GetParam().stopRequested ? keypad.Display().RunLed : keypad.Display().FaultLed; }
};

TEST_P(KeypadBlinkSim, BlinksOnTheClockWhateverTheCycles)
{
    if (GetParam().stopRequested) {
        ASSERT_NO_FATAL_FAILURE(runThenStop());
    } else {
        command(QStringLiteral("fault 1 21"));
        cycle();
    }
    ASSERT_TRUE(keypad.Running() == GetParam().stopRequested);
    ASSERT_TRUE(led()) << "a LED that starts to blink is lit at once";
    EXPECT_TRUE(keypad.BlinkTimerEnabled());

    constexpr qint64 kStepMs = 10;
    constexpr qint64 kBurstEveryMs = 730;
    constexpr qint64 kTotalMs = 8000;
    qint64 litMs = 0;
    QList<qint64> stretches; // the lengths of the lit and dark stretches between changes
    qint64 stretchStart = 0;
    bool shown = led();
    for (qint64 t = kStepMs; t <= kTotalMs; t += kStepMs) {
        now += kStepMs;
        if (t % kBurstEveryMs == 0) {
            for (int i = 0; i < 8; ++i)
                cycle();
        }
        if (t % OperatorPanelController::kBlinkTickMs == 0)
            keypad.BlinkTimerTimer();
        if (led())
            litMs += kStepMs;
        if (led() != shown) {
            stretches << t - stretchStart;
            stretchStart = t;
            shown = led();
        }
    }
    EXPECT_NEAR(double(litMs) / kTotalMs, 0.5, 0.05) << litMs << " ms lit of " << kTotalMs;
    ASSERT_GE(stretches.size(), kTotalMs / OperatorPanelController::kBlinkPhaseMs - 1);
    for (qint64 stretch : stretches)
        EXPECT_NEAR(double(stretch), double(OperatorPanelController::kBlinkPhaseMs),
                    double(OperatorPanelController::kBlinkTickMs));
    EXPECT_EQ(keypad.Running(), GetParam().stopRequested) << "the motor still stops, or the drive still trips";
    EXPECT_TRUE(overlaps.isEmpty()) << overlaps.join(u'/').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, KeypadBlinkSim,
                         ::testing::Values(BlinkCase{"fault", false}, BlinkCase{"run_while_stopping", true}),
                         [](const ::testing::TestParamInfo<BlinkCase> &info) { return std::string(info.param.name); });

TEST_F(KeypadSim, HiddenFaultCodesKeepTheDisplay)
{
    command(QStringLiteral("fault 1 21"));
    cycle();
    const QString shownCode = keypad.Display().FLT0L;
    const QString shownText = keypad.Display().FLT0F;
    ASSERT_TRUE(keypad.Display().FaultDisplayVisible);
    for (int code : {30, 31, 37, 40, 41, 42, 43, 44, 45}) {
        command(QStringLiteral("set 1 0x0C2D %1").arg(code));
        cycle();
        EXPECT_TRUE(keypad.Display().FaultDisplayVisible) << code;
        EXPECT_EQ(keypad.Display().FLT0L, shownCode) << code;
        EXPECT_EQ(keypad.Display().FLT0F, shownText) << code;
    }
}

TEST_F(KeypadSim, ASilentDriveBlinksCommLostAndAnAnswerHidesIt)
{
    shortTimeouts();
    command(QStringLiteral("silent unit 1"));
    cycle();
    EXPECT_TRUE(keypad.CommLostTimerEnabled());
    EXPECT_TRUE(dialogs.isEmpty());
    keypad.CommLostTimerTimer();
    EXPECT_TRUE(keypad.Display().CommLostVisible);
    keypad.CommLostTimerTimer();
    EXPECT_FALSE(keypad.Display().CommLostVisible);
    keypad.CommLostTimerTimer();
    command(QStringLiteral("silent off"));
    cycle();
    EXPECT_FALSE(keypad.CommLostTimerEnabled());
    EXPECT_FALSE(keypad.Display().CommLostVisible);
}

TEST_F(KeypadSim, ACycleThatFindsTheLineBusySendsNothingAndShowsNoLostLink)
{
    keypad.SetPending(Command::Run);
    bool ran = false;
    // A request made outside the scheduler: a cycle let in from its wait must keep off the wire.
    QObject::connect(&session, &DriveSession::busyChanged, &keypad, [&](bool busy) {
        if (!busy || ran)
            return;
        ran = true;
        keypad.UpdateKeypad();
    });
    quint16 word = 0;
    EXPECT_TRUE(session.Registers().ReadHoldingRegister(1, 0x0D01, word, kmoAutoIgnoreError, nullptr));
    EXPECT_TRUE(ran);
    EXPECT_EQ(requestTexts(), QStringList{QStringLiteral("f3 0D01")});
    EXPECT_FALSE(keypad.CommLostTimerEnabled());
    EXPECT_TRUE(keypad.Pending(Command::Run)) << "the command waits for the next cycle";
    QObject::disconnect(&session, &DriveSession::busyChanged, &keypad, nullptr);
    cycle();
    EXPECT_FALSE(keypad.CommLostTimerEnabled());
}

TEST_F(KeypadSim, LabelsAreRewrittenOnlyWhenTheyChange)
{
    int changes = 0;
    QObject::connect(&keypad, &OperatorPanelController::displayChanged, &keypad, [&] { ++changes; });
    cycle();
    EXPECT_GE(changes, 1);
    const int afterFirst = changes;
    cycle();
    cycle();
    EXPECT_EQ(changes, afterFirst) << "a cycle that changes nothing tells nobody";
    EXPECT_EQ(keypad.Display().MaxFreqLabel, FormatCurrency(0, 0, false,
                                                            GetSignalMaximum(Tables().MonitorTable,
                                                                             Tables().BoundRow(deiFrequencyCommand))));
}

class KeypadMultiDropSim : public KeypadSim
{
protected:
    void SetUp() override { open(SimMedium::Tcp, {QStringLiteral("1"), QStringLiteral("2")}, true); }
};

TEST_F(KeypadMultiDropSim, OnlyTheCurrentNodeIsWrittenAndNothingBeforeAScan)
{
    EXPECT_TRUE(session.IsMultiDrop());
    cycle();
    EXPECT_TRUE(requestTexts().isEmpty()) << "no cycle before the network was scanned";
    session.linkState().NetworkScanned = true;
    session.linkState().NodeTable[1].NODE_ID = true;
    session.linkState().NodeTable[2].NODE_ID = true;
    keypad.NODE1Change(QStringLiteral("Node 002"));
    EXPECT_EQ(session.linkState().CurrentDeviceAddress, 2);
    keypad.NODE1Change(QStringLiteral("No Network"));
    EXPECT_EQ(session.linkState().CurrentDeviceAddress, 2) << "No Network leaves the address";
    command(QStringLiteral("set 2 0x0002 2"));
    keypad.SetPending(Command::Run);
    cycle();
    const QList<SimRequest> requests = newRequests();
    QSet<int> units;
    QStringList writes;
    for (const SimRequest &r : requests) {
        units << r.unit;
        if (r.function == 16)
            writes << describe(r);
    }
    EXPECT_EQ(units, QSet<int>{2});
    EXPECT_EQ(writes, QStringList{QStringLiteral("u2 f16 2501=0001")});
    EXPECT_EQ(events, QStringList{QStringLiteral("Keypad RUN command, address: 2")});
}

// A STOP pending for drive 1 goes to drive 1 when the program moves to drive 2 before the keypad's
// cycle, by the keypad's node list or by another window; the keypad then polls drive 2 and writes
// it nothing.
TEST_F(KeypadMultiDropSim, AStopPendingGoesToItsDriveWhenTheKeypadMovesOn)
{
    session.linkState().NodeTable[1].NODE_ID = true;
    session.linkState().NodeTable[2].NODE_ID = true;
    session.setNetworkScanned(true);
    const std::pair<const char *, std::function<void()>> moves[] = {
        {"the keypad's node list", [this] { keypad.NODE1Change(QStringLiteral("Node 002")); }},
        {"another window", [this] { session.setCurrentNode(2); }},
    };
    for (const auto &[name, move] : moves) {
        SCOPED_TRACE(name);
        session.setCurrentNode(1);
        command(QStringLiteral("set 1 0x2501 1"));
        command(QStringLiteral("set 2 0x2501 1"));
        cycle();
        newRequests();
        keypad.SetPending(Command::Stop);
        move();
        EXPECT_FALSE(keypad.Pending(Command::Stop)) << "no longer the keypad's drive";
        cycle();
        QStringList writes;
        QSet<int> polled;
        for (const SimRequest &r : newRequests()) {
            if (r.function == 16)
                writes << describe(r);
            else if (r.address != 0x2501)
                polled << r.unit;
        }
        EXPECT_EQ(writes, QStringList{QStringLiteral("f16 2501=0000")}) << "to drive 1 only";
        EXPECT_EQ(polled, QSet<int>{2}) << "the keypad polls drive 2";
        EXPECT_EQ(reg(0x2501, 1) & 1, 0);
        EXPECT_EQ(reg(0x2501, 2) & 1, 1);
        EXPECT_TRUE(prompt.shown().isEmpty());
    }
}

// In one step, drive 1's STOP goes on its own as the keypad moves on to drive 2, and drive 2's as
// the keypad closes: each drive gets its own.
TEST_F(KeypadMultiDropSim, StopsOnTheirOwnForTwoDrivesInOneStepEachReachTheirDrive)
{
    session.linkState().NodeTable[1].NODE_ID = true;
    session.linkState().NodeTable[2].NODE_ID = true;
    session.setNetworkScanned(true);
    session.setCurrentNode(1);
    command(QStringLiteral("set 1 0x2501 1"));
    command(QStringLiteral("set 2 0x2501 1"));
    cycle();
    newRequests();
    insideAStep(session.Scheduler(), [&] {
        keypad.SetPending(Command::Stop);
        session.setCurrentNode(2);
        keypad.SetPending(Command::Stop);
        keypad.Deactivate();
    });
    QCoreApplication::processEvents();
    EXPECT_EQ(writeTexts(), (QStringList{QStringLiteral("f16 2501=0000"), QStringLiteral("u2 f16 2501=0000")}));
    EXPECT_EQ(reg(0x2501, 1) & 1, 0);
    EXPECT_EQ(reg(0x2501, 2) & 1, 0);
    EXPECT_TRUE(prompt.shown().isEmpty()) << prompt.shownTexts().join(u'|').toStdString();
}

TEST_F(KeypadSim, IsMultiDropFollowsTheSettingsOpened)
{
    EXPECT_FALSE(session.IsMultiDrop()) << "opened single-drive";
    put("ModbusTcp_Interface", QStringLiteral("14"));
    ASSERT_TRUE(controller.GoOnlineWithoutWindow());
    EXPECT_TRUE(session.IsMultiDrop()) << "opened multi-drop";
    put("ModbusTcp_Interface", QStringLiteral("4"));
    EXPECT_TRUE(session.IsMultiDrop()) << "saved settings change nothing until the link is opened with them";
}

// A loop beside the ticking keypad, following the token: every pass hands the turn over with
// SynchronizeWithKeypad and reads its own block.
TEST_F(KeypadSim, ALoopAndTheKeypadTakeTurns)
{
    LineScheduler &scheduler = session.Scheduler();
    QStringList order;
    bool trigger = false;
    QObject::connect(&scheduler, &LineScheduler::activityChanged, &keypad, [&](LineScheduler::Activity a) {
        if (a == LineScheduler::Activity::Keypad)
            order << QStringLiteral("K");
    });
    int loopFailures = 0;
    const auto pass = [&] {
        order << QStringLiteral("L");
        std::array<quint16, 10> words{};
        if (!session.Registers().ReadHoldingRegisters(1, 0x2100, words, kmoAutoIgnoreError, nullptr))
            ++loopFailures;
        keypad.SynchronizeWithKeypad(trigger);
    };
    scheduler.startLoop(LineScheduler::LoopKind::Monitor, pass);
    for (int i = 0; i < 12; ++i) {
        keypad.Timer1Timer();
        scheduler.dispatch();
    }
    scheduler.stopLoop(LineScheduler::LoopKind::Monitor);
    // With one step per dispatch: the keypad's turn first (it was open when the loop started),
    // then pass and cycle by turns.
    QStringList expected;
    for (int i = 0; i < 6; ++i)
        expected << QStringLiteral("K") << QStringLiteral("L");
    EXPECT_EQ(order, expected);
    // On the wire: each loop read between two whole cycles.
    const QList<SimRequest> requests = newRequests();
    int loopReads = 0;
    for (const SimRequest &r : requests) {
        EXPECT_EQ(r.action, QStringLiteral("reply"));
        if (r.address == 0x2100)
            ++loopReads;
    }
    EXPECT_EQ(loopReads, 6);
    EXPECT_EQ(loopFailures, 0) << "no loop read was refused";
    EXPECT_FALSE(keypad.CommLostTimerEnabled()) << "no keypad request was refused";
    EXPECT_TRUE(overlaps.isEmpty()) << overlaps.join(u'/').toStdString();
}

TEST_F(KeypadSim, ALoopStartClickedDuringACycleRunsAfterItAndStopDropsIt)
{
    LineScheduler &scheduler = session.Scheduler();
    QStringList order;
    bool clicked = false;
    bool stopToo = false;
    // The user clicks during the cycle's first request.
    QObject::connect(&session, &DriveSession::busyChanged, &keypad, [&](bool busy) {
        if (!busy || clicked || scheduler.activity() != LineScheduler::Activity::Keypad)
            return;
        clicked = true;
        order << QStringLiteral("click");
        scheduler.enqueue("Monitor On", [&] {
            order << QStringLiteral("start");
            std::array<quint16, 10> words{};
            session.Registers().ReadHoldingRegisters(1, 0x2100, words, kmoAutoIgnoreError, nullptr);
        });
        if (stopToo)
            scheduler.cancel("Monitor On");
    });
    QObject::connect(&scheduler, &LineScheduler::activityChanged, &keypad, [&](LineScheduler::Activity a) {
        if (a == LineScheduler::Activity::Keypad)
            order << QStringLiteral("cycle");
    });
    cycle();
    EXPECT_EQ(order, (QStringList{QStringLiteral("cycle"), QStringLiteral("click"), QStringLiteral("start")}));
    const QList<SimRequest> requests = newRequests();
    ASSERT_FALSE(requests.isEmpty());
    EXPECT_EQ(requests.last().address, 0x2100) << "the start's request after the whole cycle";

    order.clear();
    clicked = false;
    stopToo = true;
    cycle();
    EXPECT_EQ(order, (QStringList{QStringLiteral("cycle"), QStringLiteral("click")})) << "Stop came first";
    EXPECT_EQ(scheduler.queuedCount(), 0);
    EXPECT_TRUE(overlaps.isEmpty()) << overlaps.join(u'/').toStdString();
}

} // namespace
} // namespace q740::test
