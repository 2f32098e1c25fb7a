// Times the drive PLC image: encoding a full ladder of 80 rungs into the register image and
// decoding that image back into the ladder, 1,000 times each; and the PLC project file of that
// ladder: writing it, reading it, and loading what was read into the editor's grid (offscreen),
// 100 times each. Prints the median and the slowest of each.

#include "BenchPlatform.h"
#include "BenchServices.h"

#include "platform/IWaiter.h"
#include "platform/MemorySettingsStore.h"
#include "platform/TextFile.h"
#include "plc/editor/PLCForm.h"
#include "plc/editor/PlcFileCommands.h"
#include "plc/ladder/PlcFile.h"
#include "plc/ladder/PlcImageDecoder.h"
#include "plc/ladder/PlcImageEncoder.h"
#include "plc/ladder/VarPlc.h"
#include "session/DriveSession.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Rounds of the encode and decode timing in main; the file timing runs its own, smaller count.
constexpr int kRounds = 1000;

// Every rung used: three contacts joined by lines, a parallel branch on every other rung and a
// coil or function block of every kind in turn.
void fillLadder(PlcState &state)
{
    // The coil or block code of each rung is picked by rung % 8, so rung 1 gets 0x10, rung 8 gets
    // 0x00 and the eight codes repeat ten times over 80 rungs.
    static constexpr quint8 kCoils[] = {0x00, 0x10, 0x20, 0x30, 0x60, 0x70, 0xA0, 0xB0};
    q740::LadderModel &ladder = state.LadderCells;
    for (int rung = 1; rung <= 80; ++rung) {
        ladder.setElement(rung, 1, 0x10, quint8(1 + rung % 6));
        ladder.setElement(rung, 2, rung % 2 ? 22 : 24, 0);
        ladder.setElement(rung, 3, 0x20, quint8(1 + rung % 8));
        ladder.setElement(rung, 4, 1, 0);
        ladder.setElement(rung, 5, 0xC0, quint8(1 + rung % 15));
        ladder.setElement(rung, 6, 1, 0);
        const quint8 code = kCoils[rung % 8];
        // The element number depends on the code: 0x00 takes 9 to 11, 0x70 and 0xB0 take 1 to 4,
        // the rest 1 to 8. Rung 5, for example, gets code 0x70 and number 1 + 5 % 4 = 2.
        const quint8 number = code == 0x00 ? quint8(9 + rung % 3)
                              : (code == 0x70 || code == 0xB0) ? quint8(1 + rung % 4)
                                                               : quint8(1 + rung % 8);
        ladder.setElement(rung, 7, code, number);
        // Twelve data bytes on the last cell, counting up from the rung number, so rung 80 holds
        // 80 to 91 and no two rungs carry the same bytes.
        std::array<quint8, 12> bytes{};
        for (int i = 0; i < 12; ++i)
            bytes[i] = quint8(rung + i);
        ladder.setDataBytes(rung, 7, bytes);
        // Symbols go on the first and last cell of every rung; the first one holds a non-ASCII
        // letter.
        ladder.setCellSymbol(rung, 1, QStringLiteral("Eingang %1 Förderband").arg(rung));
        ladder.setCellSymbol(rung, 7, QStringLiteral("Ausgang %1").arg(rung));
    }
}

// Takes the vector by value because it sorts it. For an even count it picks the upper middle
// (index 500 of 1,000), and turns nanoseconds into milliseconds.
double median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return double(values[values.size() / 2]) / 1e6;
}

// The largest time, turned from nanoseconds into milliseconds.
double slowest(const std::vector<qint64> &values)
{
    return double(*std::max_element(values.begin(), values.end())) / 1e6;
}

constexpr int kFileRounds = 100;

// Writes, reads and loads the ladder's PLC file; prints the figures.
void timeFile(PlcState &state)
{
    // The temporary directory, and the file in it, is removed when timeFile returns.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.Q740PLC"));
    PlcProjectInfo info;
    info.ProjectName = QStringLiteral("Bench");
    // Every info line is filled with 80 characters.
    for (QString &line : info.InfoLines)
        line = QString(80, QLatin1Char('i'));

    PlcState editorState;
    q740::MemorySettingsStore store;
    q740::bench::PrintingPrompt prompt("q740-plc-image-bench");
    q740::EventLoopWaiter waiter;
    q740::DriveSession session(waiter, prompt);
    q740::bench::CancellingPrintDialog printDialog;
    // The editor is created and shown so that the timed load includes the grid's repaint.
    TPLCForm1 editor(session, editorState, PlcHooks{}, PlcFormWindows{}, prompt, store, printDialog);
    editor.show();

    std::vector<qint64> writeTimes, readTimes, loadTimes;
    QElapsedTimer timer;
    for (int round = 0; round < kFileRounds; ++round) {
        timer.start();
        // The timed write includes copying the cells and building the file's lines, not only the
        // writing itself.
        if (!WritePlcFileLines(file, PlcFileLines(CopyCells(state.LadderCells), &info, QStringLiteral("3/7/26")))) {
            std::printf("the file could not be written\n");
            return;
        }
        writeTimes.push_back(timer.nsecsElapsed());

        PlcFileContent content;
        q740::TextFileReader reader;
        timer.start();
        // A fresh reader each round, so opening the file counts in the read time; ReadPlcFile must
        // return 0.
        if (!reader.open(file) || ReadPlcFile(reader, content, 1) != 0) {
            std::printf("the file could not be read\n");
            return;
        }
        readTimes.push_back(timer.nsecsElapsed());

        // The grid is emptied before the clock starts, so every load begins from an empty ladder
        // and the reset is not timed.
        editorState.LadderCells.resetCells();
        timer.start();
        ApplyPlcFileContent(editorState, content);
        editor.files().LadderFromCells();
        // Lets the grid's pending repaint run inside the timed span.
        QApplication::processEvents();
        loadTimes.push_back(timer.nsecsElapsed());
    }
    std::printf("write the 80-rung PLC file:     median %7.4f ms, slowest %7.4f ms (%d rounds)\n",
                median(writeTimes), slowest(writeTimes), kFileRounds);
    std::printf("read it back:                   median %7.4f ms, slowest %7.4f ms (%d rounds)\n",
                median(readTimes), slowest(readTimes), kFileRounds);
    std::printf("load it into the grid:          median %7.4f ms, slowest %7.4f ms (%d rounds)\n",
                median(loadTimes), slowest(loadTimes), kFileRounds);
    // The sum of the three medians, not the median of per-round sums.
    std::printf("together:                       median %7.4f ms; target: under 100 ms together\n",
                median(writeTimes) + median(readTimes) + median(loadTimes));
}

} // namespace

int main(int argc, char *argv[])
{
    q740::bench::useOffscreenUnlessNamed();
    QApplication app(argc, argv);
    PlcState state;
    fillLadder(state);

    std::vector<qint64> encodeTimes, decodeTimes;
    encodeTimes.reserve(kRounds);
    decodeTimes.reserve(kRounds);
    PlcImage image;
    QElapsedTimer timer;
    for (int round = 0; round < kRounds; ++round) {
        timer.start();
        image = EncodePlcImage(state.LadderCells);
        encodeTimes.push_back(timer.nsecsElapsed());

        // A new state every round, so each decode starts from scratch; ClearLadder is counted in
        // the decode time.
        PlcState read;
        timer.start();
        ClearLadder(read);
        DecodePlcImage(read, image);
        decodeTimes.push_back(timer.nsecsElapsed());
    }
    std::printf("encode a full 80-rung ladder:  median %7.4f ms, slowest %7.4f ms (%d rounds)\n",
                median(encodeTimes), slowest(encodeTimes), kRounds);
    std::printf("decode it (clear and decode):  median %7.4f ms, slowest %7.4f ms (%d rounds)\n",
                median(decodeTimes), slowest(decodeTimes), kRounds);
    std::printf("target: under 1 ms each\n");
    // The file timing reuses the same filled ladder that was encoded above.
    timeFile(state);
    return 0;
}
