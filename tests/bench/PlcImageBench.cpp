// Times the drive PLC image: encoding a full ladder of 80 rungs into the register image and
// decoding that image back into the ladder, 1,000 times each; prints the median and the slowest.

#include "plc/PlcImageDecoder.h"
#include "plc/PlcImageEncoder.h"
#include "plc/VarPlc.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRounds = 1000;

// Every rung used: three contacts joined by lines, a parallel branch on every other rung and a
// coil or function block of every kind in turn.
void fillLadder(PlcState &state)
{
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
        const quint8 number = code == 0x00 ? quint8(9 + rung % 3)
                              : (code == 0x70 || code == 0xB0) ? quint8(1 + rung % 4)
                                                               : quint8(1 + rung % 8);
        ladder.setElement(rung, 7, code, number);
        std::array<quint8, 12> bytes{};
        for (int i = 0; i < 12; ++i)
            bytes[i] = quint8(rung + i);
        ladder.setDataBytes(rung, 7, bytes);
    }
}

double median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return double(values[values.size() / 2]) / 1e6;
}

double slowest(const std::vector<qint64> &values)
{
    return double(*std::max_element(values.begin(), values.end())) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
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
    return 0;
}
