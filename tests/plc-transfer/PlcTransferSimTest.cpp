// Reading and writing the drive's PLC program against the drive simulator, on its request log:
// the block order and sizes, the write's whole sequence (run source, stop and start of the PLC,
// motor check, terminal and relay functions), Abort between blocks, refused registers, and the
// line's queue for the editor's drive commands.

#include "PlcTransferFixture.h"

#include "plc/ladder/PlcCodes.h"
#include "plc/ladder/PlcImageDecoder.h"
#include "plc/ladder/PlcImageEncoder.h"

namespace q740::test {
namespace {

using Build = void (*)(LadderModel &);

// I2 into the relay coil Q3 on rung 1; I1 into timer T1 in mode 2 (preset from a source, reset
// contact I3) on rung 2; M1 into counter C1 (reset contact I5) on rung 3.
void fixtureLadder(LadderModel &l)
{
    l.setElement(1, 1, PlcCode::InputOpen, 2);
    l.setElement(1, 7, PlcCode::RelayNormal, 11);
    l.setElement(2, 1, PlcCode::InputOpen, 1);
    l.setElement(2, 7, PlcCode::TimerBlock, 1);
    // These data bytes are the timer settings the first comment describes; the read test checks
    // byte 1 of this cell as the reset contact.
    l.setDataBytes(2, 7, {0x1A, 0x12, 0x00, 0x33, 0, 0, 0, 0, 0, 0, 0, 0});
    l.setElement(3, 1, PlcCode::AuxiliaryOpen, 1);
    l.setElement(3, 7, PlcCode::CounterBlock, 1);
    l.setDataBytes(3, 7, {0, 0x01, 0x00, 0x14, 0x00, 0x0A, 0, 0, 0, 0, 0, 0});
}

// Helpers that load an image into the simulator, read it back, and build the request sequences a
// write is expected to produce.
class PlcTransferSim : public PlcTransferFixture
{
protected:
    // The image into the simulator's registers of unit 1, block by block.
    void putImage(const PlcImage &image)
    {
        // Joins the words as decimal numbers into one "set 1 <reg> <w1> <w2> …" simulator command.
        // The auto parameter lets the lambda take both the std::array blocks and the list
        // LadderToRegisters returns.
        const auto put = [this](quint16 reg, const auto &words) {
            QStringList values;
            for (quint16 w : words)
                values << QString::number(w);
            command(QStringLiteral("set 1 %1 %2").arg(reg).arg(values.join(QLatin1Char(' '))));
        };
        // Ladder blocks pass through LadderToRegisters before they are sent; every other block is
        // sent word for word as the image holds it.
        for (int b = 0; b < PlcImage::kLadderBlockCount; ++b)
            put(PlcImage::LadderBlockRegister(b), PlcRegisterServices::LadderToRegisters(image.LadderBlocks[b]));
        // Timer, counter, comparator and operation blocks are numbered 1 to 8, so each is stored
        // at index n - 1.
        for (int n = 1; n <= 8; ++n) {
            put(PlcImage::TimerRegister(n), image.TimerBlocks[n - 1]);
            put(PlcImage::CounterRegister(n), image.CounterBlocks[n - 1]);
            put(PlcImage::ComparatorRegister(n), image.ComparatorBlocks[n - 1]);
            put(PlcImage::OperationRegister(n), image.OperationBlocks[n - 1]);
        }
        for (int n = 1; n <= 4; ++n) {
            put(PlcImage::AddSubtractRegister(n), image.AddSubtractBlocks[n - 1]);
            put(PlcImage::MultDivRegister(n), image.MultDivBlocks[n - 1]);
        }
        // The shared timer word is wrapped in a one-element array so it can go through the same
        // loop in put.
        put(PlcImage::kTimerSharedRegister, std::array<quint16, 1>{image.TimerSharedWord});
    }

    // The whole image as the simulator holds it for unit 1.
    PlcImage simImage()
    {
        PlcImage image;
        // Asks for as many registers as the destination holds. It copies only as many words as
        // both sides have, so a short reply leaves the remaining words as they were.
        const auto get = [this](quint16 reg, auto &words) {
            const QList<quint16> values = simRegisters(1, reg, int(words.size()));
            for (std::size_t i = 0; i < words.size() && i < std::size_t(values.size()); ++i)
                words[i] = values[qsizetype(i)];
        };
        // This mirrors putImage: each ladder block is read as 10 registers and turned back into a
        // block by RegistersToLadder.
        for (int b = 0; b < PlcImage::kLadderBlockCount; ++b) {
            std::array<quint16, 10> words{};
            get(PlcImage::LadderBlockRegister(b), words);
            image.LadderBlocks[b] = PlcRegisterServices::RegistersToLadder(words);
        }
        for (int n = 1; n <= 8; ++n) {
            get(PlcImage::TimerRegister(n), image.TimerBlocks[n - 1]);
            get(PlcImage::CounterRegister(n), image.CounterBlocks[n - 1]);
            get(PlcImage::ComparatorRegister(n), image.ComparatorBlocks[n - 1]);
            get(PlcImage::OperationRegister(n), image.OperationBlocks[n - 1]);
        }
        for (int n = 1; n <= 4; ++n) {
            get(PlcImage::AddSubtractRegister(n), image.AddSubtractBlocks[n - 1]);
            get(PlcImage::MultDivRegister(n), image.MultDivBlocks[n - 1]);
        }
        std::array<quint16, 1> shared{};
        get(PlcImage::kTimerSharedRegister, shared);
        image.TimerSharedWord = shared[0];
        return image;
    }

    // What follows the image of a write with the motor stopped, up to the start.
    static QStringList afterImage(const QList<int> &ioRegisters)
    {
        // A write with the motor stopped reads 0x2520 after the image. It then writes the used
        // terminal and relay registers in the given order. Last come 0x0002 and 0xA600, which the
        // tests find at 3 and 1 afterwards.
        QStringList list{read(0x2520)};
        for (int reg : ioRegisters)
            list << write(reg);
        list << write(0x0002) << write(0xA600);
        return list;
    }
    // The three reads a write makes before writing anything. When the 0x0102 read fails, no write
    // follows.
    static QStringList writeHead() { return {read(0xAA03), read(0x0102), read(0x0002)}; }
};

// Runs the read and write tests over both the RTU and the TCP link.
class PlcTransferSimMedia : public PlcTransferSim, public ::testing::WithParamInterface<PlcSimMedium>
{
};

TEST_P(PlcTransferSimMedia, ReadAsksTheBlocksInOrderAndDecodesThemIntoTheLadder)
{
    startDrive(GetParam());
    fixtureLadder(ladder());
    const PlcImage image = EncodePlcImage(ladder());
    putImage(image);
    // The ladder is cleared and marked unmodified so the decoded cells can only come from the
    // drive.
    ClearLadder(state);
    ladder().setLadderModified(false);
    // Drains the request log so that only the read's own requests are compared below.
    newRequests();
    QList<int> bar;
    // The maximum is stored negated so it can be told apart from the positions in the same list.
    QObject::connect(&commands.transfer(), &PlcTransfer::barShown, [&](int maximum) { bar << -maximum; });
    QObject::connect(&commands.transfer(), &PlcTransfer::barMoved, [&](int position) { bar << position; });

    ASSERT_TRUE(commands.ReadPLCClick());

    EXPECT_EQ(shape(newRequests()), QStringList{read(0xAA03)} + imageBlocks(false));
    EXPECT_EQ(EncodePlcImage(ladder()), image) << "the ladder read back encodes to the drive's image";
    EXPECT_EQ(ladder().cell(1, 1).CellType, PlcCode::InputOpen);
    EXPECT_EQ(ladder().cell(1, 1).ElementNumber, 2);
    EXPECT_EQ(ladder().cell(2, 7).DataBytes[1], 0x12) << "the timer's reset contact";
    // 62 entries: one barShown and then one barMoved for each of the 61 blocks.
    ASSERT_EQ(bar.size(), 62);
    EXPECT_EQ(bar.first(), -61) << "the bar's maximum";
    EXPECT_EQ(bar.last(), 61) << "the bar reaches its end with the last block";
    EXPECT_EQ(view.calls, (QStringList{QStringLiteral("ask-save"), QStringLiteral("busy:") + PlcTransferCommands::kReading,
                                       QStringLiteral("cursor"), QStringLiteral("hide"), QStringLiteral("snapshot")}));
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_P(PlcTransferSimMedia, WriteSendsTheImageThenProgramsTheIoAndStartsThePlc)
{
    startDrive(GetParam());
    fixtureLadder(ladder());
    // With 0x0002 at 0, the PLC is not the run source, so no 0xA600 stop is written before the
    // image. Compare the next test.
    command(QStringLiteral("set 1 0x0002 0"));
    ladder().setLadderModified(false);
    newRequests();

    ASSERT_TRUE(commands.WritePLCClick());

    EXPECT_EQ(shape(newRequests()),
              writeHead() + imageBlocks(true) + afterImage({0x0300 /* I1 */, 0x0301 /* I2 */, 0x0302 /* I3 */,
                                                            0x0304 /* I5 */, 0x0327 /* Q3 */}));
    EXPECT_EQ(simImage(), EncodePlcImage(ladder()));
    // Input terminals get function 24; relay 0x0327 gets 19.
    for (int reg : {0x0300, 0x0301, 0x0302, 0x0304})
        EXPECT_EQ(simRegisters(1, reg), QList<quint16>{24}) << Qt::hex << reg;
    EXPECT_EQ(simRegisters(1, 0x0303), QList<quint16>{0}) << "an input the ladder does not use keeps its function";
    EXPECT_EQ(simRegisters(1, 0x0327), QList<quint16>{19});
    EXPECT_EQ(simRegisters(1, 0x0002), QList<quint16>{3});
    EXPECT_EQ(simRegisters(1, 0xA600), QList<quint16>{1});
    EXPECT_TRUE(ladder().LadderModified()) << "a ladder whose terminals were programmed counts as changed";
    EXPECT_EQ(view.calls, (QStringList{QStringLiteral("busy:") + PlcTransferCommands::kWriting,
                                       QStringLiteral("busy:") + PlcTransferCommands::kProgrammingIo,
                                       QStringLiteral("hide"), QStringLiteral("snapshot")}));
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_TRUE(prompt.shown().isEmpty());
}

// The medium's name becomes the test name's suffix.
INSTANTIATE_TEST_SUITE_P(Media, PlcTransferSimMedia, ::testing::Values(PlcSimMedium::Rtu, PlcSimMedium::Tcp),
                         [](const auto &info) { return std::string(plcSimMediumName(info.param)); });

TEST_F(PlcTransferSim, WriteStopsAPlcThatIsTheRunSourceBeforeTheImage)
{
    startDrive();
    fixtureLadder(ladder());
    // 0x0002 at 3 and 0xA600 at 1 put the PLC as the run source and running.
    command(QStringLiteral("set 1 0x0002 3"));
    command(QStringLiteral("set 1 0xA600 1"));
    newRequests();

    commands.WritePLCClick();

    const QStringList requests = shape(newRequests());
    // After the three head reads, the PLC is stopped (0xA600) before the first 10-word block at
    // 0xA000.
    EXPECT_EQ(requests.mid(0, 5), writeHead() + (QStringList{write(0xA600), write(0xA000, 10)}));
    // 4 = three head reads plus the stop, followed by the 61 block writes.
    EXPECT_EQ(requests.mid(4 + 61), afterImage({0x0300, 0x0301, 0x0302, 0x0304, 0x0327}));
    EXPECT_EQ(simRegisters(1, 0xA600), QList<quint16>{1}) << "started again at the end";
}

TEST_F(PlcTransferSim, RunningMotorStopsTheWriteAfterTheImage)
{
    startDrive();
    fixtureLadder(ladder());
    command(QStringLiteral("set 1 0x0002 3"));
    // A running motor makes the write stop after the 0x2520 read. It shows kStopMotorFirst and
    // programs no terminal.
    command(QStringLiteral("run 1 on"));
    newRequests();
    prompt.expect(PlcTransferCommands::kStopMotorFirst);

    commands.WritePLCClick();

    const QStringList expected = writeHead() + QStringList{write(0xA600)} + imageBlocks(true) + QStringList{read(0x2520)};
    EXPECT_EQ(shape(newRequests()), expected);
    EXPECT_EQ(simRegisters(1, 0xA600), QList<quint16>{0}) << "the PLC stopped before the image stays stopped";
    EXPECT_EQ(simRegisters(1, 0x0301), QList<quint16>{0});
    EXPECT_EQ(view.calls.last(), QStringLiteral("snapshot"));
    EXPECT_FALSE(view.panelShown);
}

// One ladder shape and the I/O registers a write must program for it.
struct IoCase
{
    const char *name;
    Build build;
    // Registers from 0x030B up are checked for 19 and lower ones for 24.
    QList<int> ioRegisters; // the terminal and relay registers written 24 or 19, in order
};

void onlyI2AndQ3(LadderModel &l)
{
    l.setElement(1, 1, PlcCode::InputOpen, 2);
    l.setElement(1, 7, PlcCode::RelayNormal, 11);
}
// The M1 contact adds no terminal; only the counter's reset input I5 (0x0304) is programmed.
void counterResetOnI5(LadderModel &l)
{
    l.setElement(1, 1, PlcCode::AuxiliaryOpen, 1);
    l.setElement(1, 7, PlcCode::CounterBlock, 1);
    l.setDataBytes(1, 7, {0, 0x01, 0x00, 0x14, 0x00, 0x0A, 0, 0, 0, 0, 0, 0});
}
void timerMode2FromSourceResetI3(LadderModel &l)
{
    l.setElement(1, 1, PlcCode::AuxiliaryOpen, 1);
    l.setElement(1, 7, PlcCode::TimerBlock, 1);
    l.setDataBytes(1, 7, {0x1A, 0x12, 0x00, 0x33, 0, 0, 0, 0, 0, 0, 0, 0});
}
// I1 maps to 0x0300 and the closed contact I6 to 0x0305. Coils 9 and 10 map to 0x030B and 0x030C.
void closedContactI6AndRelays(LadderModel &l)
{
    l.setElement(1, 1, PlcCode::InputClosed, 6);
    l.setElement(1, 7, PlcCode::RelaySet, 9);
    l.setElement(2, 1, PlcCode::InputOpen, 1);
    l.setElement(2, 7, PlcCode::RelayPulse, 10);
}

const IoCase kIoCases[] = {
    {"OnlyI2AndQ3", onlyI2AndQ3, {0x0301, 0x0327}},
    {"CounterResetOnI5", counterResetOnI5, {0x0304}},
    {"TimerMode2WithSourcePresetResetOnI3", timerMode2FromSourceResetI3, {0x0302}},
    {"ClosedContactI6AndRelaysQ1Q2", closedContactI6AndRelays, {0x0300, 0x0305, 0x030B, 0x030C}},
};

class PlcTransferIo : public PlcTransferSim, public ::testing::WithParamInterface<IoCase>
{
};

TEST_P(PlcTransferIo, WritesTheFunctionsOfTheTerminalsAndRelaysTheLadderUses)
{
    startDrive();
    GetParam().build(ladder());
    // 0x0002 at 2 is not the PLC run source, so there is no stop write and the image starts after
    // the three head reads.
    command(QStringLiteral("set 1 0x0002 2"));
    newRequests();

    commands.WritePLCClick();

    const QStringList requests = shape(newRequests());
    EXPECT_EQ(requests.mid(3 + 61), afterImage(GetParam().ioRegisters)) << "0xA600 is not written before the image";
    for (int reg : GetParam().ioRegisters)
        EXPECT_EQ(simRegisters(1, reg), QList<quint16>{quint16(reg >= 0x030B ? 19 : 24)}) << Qt::hex << reg;
    EXPECT_EQ(simRegisters(1, 0x0002), QList<quint16>{3});
    EXPECT_EQ(simRegisters(1, 0xA600), QList<quint16>{1});
    EXPECT_TRUE(dialogs.isEmpty()) << "the drive took every function: " << dialogs.join(" / ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, PlcTransferIo, ::testing::ValuesIn(kIoCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PlcTransferSim, FailedMaximumFrequencyReadWritesNothing)
{
    startDrive();
    fixtureLadder(ladder());
    // The simulator answers the 0x0102 read with exception 2.
    command(QStringLiteral("exception 2 0x0102"));
    newRequests();

    commands.WritePLCClick();

    const QList<SimRequest> requests = newRequests();
    // No function 16 (write multiple registers) request may appear once that read has failed.
    EXPECT_TRUE(withFunction(requests, 16).isEmpty()) << shape(requests).join(' ').toStdString();
    EXPECT_EQ(shape(requests).first(), read(0xAA03));
    EXPECT_EQ(view.calls, (QStringList{QStringLiteral("busy:") + PlcTransferCommands::kWriting, QStringLiteral("hide")}));
    EXPECT_TRUE(dialogs.isEmpty()) << "read with errors allowed to be ignored";
}

TEST_F(PlcTransferSim, AbortDuringTheThirtiethBlockOfAReadLeavesTheLadder)
{
    startDrive();
    fixtureLadder(ladder());
    putImage(EncodePlcImage(ladder()));
    ClearLadder(state);
    // This element makes the ladder differ from the drive's image, so an overwrite by the read
    // would show.
    ladder().setElement(5, 1, PlcCode::AuxiliaryOpen, 3);
    ladder().setLadderModified(false);
    const PlcImage before = EncodePlcImage(ladder());
    ladder().setLadderModified(false);
    newRequests();
    int moved = 0;
    QObject::connect(&commands.transfer(), &PlcTransfer::barMoved, [&](int position) { moved = position; });
    // Runs while a request waits. At position 29 the 30th block is already on the wire, so Abort
    // takes effect only after it.
    waiter.onWait = [&] {
        if (moved == 29)
            commands.AbortButtonLoadClick();
    };

    commands.ReadPLCClick();

    // The first 30 blocks are read and none after them.
    EXPECT_EQ(shape(newRequests()), QStringList{read(0xAA03)} + imageBlocks(false).mid(0, 30));
    EXPECT_EQ(moved, 30) << "the block on the wire is finished";
    EXPECT_FALSE(ladder().LadderModified());
    EXPECT_EQ(ladder().cell(5, 1).CellType, PlcCode::AuxiliaryOpen) << "the ladder stays as it was";
    EXPECT_EQ(EncodePlcImage(ladder()), before);
    EXPECT_FALSE(view.panelShown);
    // A cursor call happens only when a read completes, as in the first test.
    EXPECT_FALSE(view.calls.contains(QStringLiteral("cursor")));
}

TEST_F(PlcTransferSim, RefusedBlockReadEndsTheReadAndLeavesTheLadder)
{
    startDrive();
    fixtureLadder(ladder());
    putImage(EncodePlcImage(ladder()));
    // 0xA0B4 is the block after 0xA0AA, 10 registers on.
    command(QStringLiteral("exception 2 0xA0B4"));
    ClearLadder(state);
    // The ladder differs from the drive's image, so a partial decode would change its encoding.
    ladder().setElement(7, 3, PlcCode::TimerClosed, 2);
    const PlcImage before = EncodePlcImage(ladder());
    ladder().setLadderModified(false);
    newRequests();

    commands.ReadPLCClick();

    const QStringList requests = shape(newRequests());
    EXPECT_EQ(requests.last(), read(0xA0B4, 10)) << "no block after the refused one";
    // The block before the refused one is asked once, so nothing is retried.
    EXPECT_EQ(requests.count(read(0xA0AA, 10)), 1);
    EXPECT_FALSE(dialogs.isEmpty()) << "the link's error dialog, answered Abort";
    EXPECT_EQ(EncodePlcImage(ladder()), before) << "the ladder stays as it was";
    EXPECT_FALSE(ladder().LadderModified());
    EXPECT_FALSE(view.panelShown);
}

TEST_F(PlcTransferSim, AbortDuringAWriteSendsNothingAfterTheBlockOnTheWire)
{
    startDrive();
    fixtureLadder(ladder());
    command(QStringLiteral("set 1 0x0002 3"));
    command(QStringLiteral("set 1 0xA600 1"));
    newRequests();
    int moved = 0;
    QObject::connect(&commands.transfer(), &PlcTransfer::barMoved, [&](int position) { moved = position; });
    // At position 9 the tenth block is being sent, which gives the "10 of 61 blocks" in the
    // expected warning.
    waiter.onWait = [&] {
        if (moved == 9)
            commands.AbortButtonLoadClick();
    };
    prompt.expect(QStringLiteral("PLC logic was not completely written to the Q740 (10 of 61 blocks). The PLC program "
                                 "in the drive is incomplete and the PLC was not started."));

    commands.WritePLCClick();

    EXPECT_EQ(shape(newRequests()), writeHead() + QStringList{write(0xA600)} + imageBlocks(true).mid(0, 10));
    EXPECT_EQ(simRegisters(1, 0xA600), QList<quint16>{0}) << "the PLC stopped before the image stays stopped";
    EXPECT_EQ(prompt.shown().last().icon, PromptIcon::Warning);
    // No register list is added because every register sent was accepted.
    EXPECT_FALSE(prompt.shown().last().text.contains(QStringLiteral("Registers")));
}

TEST_F(PlcTransferSim, RefusedRegisterOfATimerBlockFailsTheBlockAndNamesIt)
{
    startDrive();
    fixtureLadder(ladder());
    // The PLC is not the run source, so no stop write precedes the image.
    command(QStringLiteral("set 1 0x0002 0"));
    // Only writes (function 16) to 0xA201 are refused; reads of it still work.
    command(QStringLiteral("exception 2 0xA201 fc=16"));
    newRequests();
    // 20 is the number of blocks completed before the failing timer block, in the same format as
    // the abort test's count.
    prompt.expect(QStringLiteral("(20 of 61 blocks)"));

    commands.WritePLCClick();

    const QStringList requests = shape(newRequests());
    const int timer = int(requests.indexOf(write(0xA200, 5)));
    ASSERT_GE(timer, 0);
    // The block, then register by register (the refused one among them), then nothing more.
    const QStringList fallback = requests.mid(timer + 1);
    EXPECT_TRUE(fallback.contains(write(0xA201))) << requests.join(' ').toStdString();
    // Timer blocks are 5 registers long, so the next one starts at 0xA205.
    EXPECT_FALSE(fallback.contains(write(0xA205, 5))) << "the next timer block is not sent";
    EXPECT_FALSE(requests.contains(write(0x0002))) << "the PLC is not made the run source";
    EXPECT_EQ(simRegisters(1, 0xA600), QList<quint16>{0}) << "and not started";
    // Refused registers are listed in hex with an "h" suffix on a line of their own.
    EXPECT_TRUE(prompt.shown().last().text.endsWith(QStringLiteral("\nRegisters not written: A201h")))
        << prompt.shown().last().text.toStdString();
    EXPECT_TRUE(dialogs.isEmpty()) << "block writes ignore errors without the dialog";
}

// ---- The line's queue ----------------------------------------------------------------------------

TEST_F(PlcTransferSim, ReadClickedDuringAnotherStepRunsRightAfterItAndASecondCommandIsIgnored)
{
    startDrive();
    bool queued = false;
    bool secondTaken = true;
    QStringList requestsInStep{QStringLiteral("<not run>")};
    // The enqueued step holds the line while the clicks inside it are made.
    session.Scheduler().enqueue("a poll", [&] {
        // True means the read was accepted and queued behind the running step.
        queued = commands.ReadPLCClick();
        secondTaken = commands.WritePLCClick();
        // Captured inside the step, so any request made by the read before the step ends would
        // show here.
        requestsInStep = shape(newRequests());
    });

    EXPECT_TRUE(queued);
    EXPECT_FALSE(secondTaken) << "a command clicked while another waits is ignored";
    EXPECT_TRUE(requestsInStep.isEmpty()) << "the read waited for the step on the line";
    EXPECT_EQ(shape(newRequests()), QStringList{read(0xAA03)} + imageBlocks(false));
}

TEST_F(PlcTransferSim, CommandClickedWhileOneRunsWaitsForItsEnd)
{
    startDrive();
    fixtureLadder(ladder());
    putImage(EncodePlcImage(ladder()));
    ClearLadder(state);
    command(QStringLiteral("set 1 0x0002 0"));
    newRequests();
    bool writeQueued = false;
    // Clicks Write once during the read's first wait. Later calls do nothing once it has been
    // accepted.
    waiter.onWait = [&] {
        if (!writeQueued)
            writeQueued = commands.WritePLCClick();
    };
    view.saveAnswer = true;

    commands.ReadPLCClick();

    EXPECT_TRUE(writeQueued);
    // Every request of the read before the first of the write: none inside another.
    EXPECT_EQ(shape(newRequests()), QStringList{read(0xAA03)} + imageBlocks(false) + writeHead() + imageBlocks(true)
                                        + afterImage({0x0300, 0x0301, 0x0302, 0x0304, 0x0327}));
}

} // namespace
} // namespace q740::test
