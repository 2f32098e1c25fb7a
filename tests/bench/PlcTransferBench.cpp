// A whole drive PLC image written and read back against the drive simulator on Modbus RTU, with
// the simulator pacing the line (19200 baud, 8N1 by default): for each, the requests, the bytes on
// the line, the wall time, and its ratio to the floor. The floor is what the line and the link's
// settings cost: every request and reply at the line's speed (bits per character from the frame
// format) and the configured transmission delay before every request.
//
//   q740-plc-transfer-bench [--delay UNITS] [--baud N] [--format 8N1] [--rounds R]
//
// --delay is the link window's transmission delay in units of 25 ms (the program's default is 1).

#include "BenchSession.h"
#include "platform/IPrompt.h"
#include "platform/IWaiter.h"
#include "platform/MemorySettingsStore.h"
#include "plc/ladder/LadderModel.h"
#include "plc/ladder/PlcCodes.h"
#include "plc/ladder/PlcImageEncoder.h"
#include "plc/PlcTransfer.h"
#include "plc/ladder/VarPlc.h"
#include "session/DriveSession.h"
#include "session/SerialSetupController.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace q740;

namespace {

struct Figures
{
    bool ok = false;
    int requests = 0;
    qint64 requestBytes = 0;
    qint64 replyBytes = 0;
    double wallMs = 0;
};

// A ladder that fills every block kind, so that no block is all zeros.
void fillLadder(LadderModel &ladder)
{
    for (int rung = 1; rung <= 8; ++rung) {
        ladder.setElement(rung, 1, PlcCode::InputOpen, quint8(1 + (rung - 1) % 6));
        ladder.setElement(rung, 7, PlcCode::TimerBlock, quint8(rung));
        ladder.setDataBytes(rung, 7, {0x11, 0, 0, quint8(rung), 0, 0, 0, 0, 0, 0, 0, 0});
        ladder.setElement(rung + 8, 1, PlcCode::AuxiliaryOpen, quint8(rung));
        ladder.setElement(rung + 8, 7, PlcCode::CounterBlock, quint8(rung));
        ladder.setDataBytes(rung + 8, 7, {0, 1, 0, 0, 0, quint8(10 + rung), 0, 0, 0, 0, 0, 0});
    }
    for (int rung = 17; rung <= 80; ++rung)
        ladder.setElement(rung, 1, PlcCode::AuxiliaryOpen, quint8(1 + rung % 15));
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bench::LineArguments options;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2)
        options.take(args[i], args[i + 1]);
    const std::optional<bench::SerialLine> serial = bench::serialLine(options, "q740-plc-transfer-bench");
    if (!serial)
        return 2;
    const int bitsPerChar = serial->bitsPerChar;

    MemorySettingsStore store;
    bench::CountingPrompt prompt("q740-plc-transfer-bench", PromptButton::Abort);
    EventLoopWaiter waiter;

    bench::BenchSimulator sim;
    if (!sim.start(bench::pacedRtuArguments(options))) {
        std::fprintf(stderr, "q740-plc-transfer-bench: the drive simulator did not start\n");
        return 1;
    }
    DriveSession session(waiter, prompt);
    SerialSetupController controller(session, store);
    if (!bench::goOnlineToPacedSimulator(controller, store, *serial, sim, options.delayUnits, "q740-plc-transfer-bench"))
        return 1;
    const int delayMs = int(session.Link().Settings().Delay.BetweenCommands);

    Figures line;
    session.Link().setSendEvent([&line](const TKroBuffer &request) {
        ++line.requests;
        line.requestBytes += request.size();
    });
    session.Link().setReceiveEvent([&line](const TKroBuffer &reply) { line.replyBytes += reply.size(); });

    PlcState state;
    fillLadder(state.LadderCells);
    const PlcImage image = EncodePlcImage(state.LadderCells);
    PlcTransfer transfer(session);

    const auto run = [&](const std::function<bool()> &move) {
        line = {};
        QElapsedTimer clock;
        clock.start();
        line.ok = move();
        line.wallMs = double(clock.nsecsElapsed()) / 1e6;
        return line;
    };
    const auto floorMs = [&](const Figures &f) {
        return double(f.requestBytes + f.replyBytes) * bitsPerChar * 1000.0 / options.baud
               + double(f.requests) * delayMs;
    };

    std::printf("Whole PLC image (61 blocks), RTU on the simulator paced at %d baud %s, transmission delay %d ms, "
                "%d round(s)\n",
                options.baud, qPrintable(options.format), delayMs, options.rounds);
    std::vector<double> ratios;
    bool allOk = true;
    for (int round = 1; round <= options.rounds; ++round) {
        const Figures written = run([&] { return transfer.WritePlcImage(image).complete(); });
        PlcImage read;
        const Figures readBack = run([&] { return transfer.ReadPlcImage(read).complete(); });
        const bool same = read == image;
        for (const auto &[name, f] : {std::pair{"write", written}, std::pair{"read", readBack}}) {
            const double floor = floorMs(f);
            std::printf("round %d %-5s %s: %d requests, %lld bytes on the line (%lld out, %lld in), wall %.1f ms, "
                        "floor %.1f ms, ratio %.3f\n",
                        round, name, f.ok ? "ok" : "FAILED", f.requests, f.requestBytes + f.replyBytes, f.requestBytes,
                        f.replyBytes, f.wallMs, floor, floor > 0 ? f.wallMs / floor : 0.0);
        }
        const double imageFloor = floorMs(written) + floorMs(readBack);
        ratios.push_back(imageFloor > 0 ? (written.wallMs + readBack.wallMs) / imageFloor : 0.0);
        allOk = allOk && written.ok && readBack.ok && same;
        if (!same)
            std::printf("round %d: the image read back differs from the one written\n", round);
    }
    const double ratio = median(ratios);
    std::printf("image wall / floor: %.3f (median of %d; min %.3f, max %.3f)  target <= 1.10: %s\n", ratio,
                int(ratios.size()), *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()), ratio <= 1.10 ? "met" : "NOT met");
    if (prompt.count > 0)
        std::printf("%d prompt(s) during the run\n", prompt.count);
    controller.Close_Communications();
    return allOk ? 0 : 1;
}
