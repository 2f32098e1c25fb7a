// The line scheduler on the real transports against the drive simulator: a loop of 10-register
// reads, the ticking keypad, a periodic poll and the user's commands at random moments share one
// line for a few seconds. Every request must come back answered: none may be refused as "link
// busy" (a request started inside another's wait), and every command runs exactly once.

#include "support/SimLinkFixture.h"

#include "session/LineScheduler.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QTimer>

#include <array>
#include <map>

namespace q740::test {
namespace {

class LineSchedulerSim : public SimLinkFixture, public ::testing::WithParamInterface<SimMedium>
{
protected:
    void SetUp() override { ASSERT_TRUE(startSim({QStringLiteral("--units"), QStringLiteral("1")})); }

    // One request of a client: a read of count registers (or a write of one register), its
    // outcome recorded.
    void read(const char *client, quint16 first, int count)
    {
        std::array<quint16, 13> words{};
        RegisterServiceResult result;
        const bool ok = session.Registers().ReadHoldingRegisters(
            1, first, std::span<quint16>(words.data(), std::size_t(count)), result, kmoAutoIgnoreError, nullptr);
        note(client, ok, result);
    }
    void write(const char *client, quint16 address, quint16 value)
    {
        RegisterServiceResult result;
        const bool ok = session.Registers().WriteSingleRegister(1, address, value, result, kmoAutoIgnoreError, nullptr);
        note(client, ok, result);
    }
    void note(const char *client, bool ok, const RegisterServiceResult &result)
    {
        ++sent;
        if (!ok)
            failures << QStringLiteral("%1: error %2").arg(QLatin1String(client)).arg(int(result.ResponseError));
    }

    // Lets the event loop run for ms.
    static void runFor(int ms)
    {
        const QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    LineScheduler &scheduler() { return session.Scheduler(); }

    int sent = 0;
    QStringList failures;
};

TEST_P(LineSchedulerSim, LoopKeypadPollAndCommandsShareTheLine)
{
    ASSERT_TRUE(goOnlineAt(GetParam(), 500));
    newRequests();

    std::map<int, int> commandRuns;
    int passes = 0;
    int cycles = 0;
    int polls = 0;
    int depth = 0;
    int deepest = 0;
    auto step = [&](auto body) {
        ++depth;
        deepest = std::max(deepest, depth);
        body();
        --depth;
    };

    const LineScheduler::ClientId poll = scheduler().addPeriodic(40, [&] {
        step([&] {
            ++polls;
            read("poll", 0x0D01, 1);
        });
    });
    scheduler().setPeriodicEnabled(poll, true);
    QTimer keypadTimer;
    keypadTimer.setInterval(10);
    QObject::connect(&keypadTimer, &QTimer::timeout, &keypadTimer, [this] { scheduler().keypadTick(); });

    // The user's commands at random moments over the whole run; each reads a block and writes a
    // word of its own.
    QRandomGenerator random(740);
    constexpr int kCommands = 24;
    constexpr int kRunMs = 2400;
    std::vector<std::unique_ptr<QTimer>> clicks;
    for (int n = 0; n < kCommands; ++n) {
        auto click = std::make_unique<QTimer>();
        click->setSingleShot(true);
        click->setInterval(int(random.bounded(kRunMs - 200)));
        QObject::connect(click.get(), &QTimer::timeout, click.get(), [&, n] {
            scheduler().enqueue(QByteArray("command ") + QByteArray::number(n), [&, n] {
                step([&] {
                    ++commandRuns[n];
                    read("command", 0x0100, 13);
                    write("command", quint16(0x3000 + n), quint16(n + 1));
                });
            });
        });
        click->start();
        clicks.push_back(std::move(click));
    }

    // A third of the run the loop and the keypad together, a third the keypad alone, a third the
    // periodic poll alone.
    scheduler().startKeypad([&] {
        step([&] {
            ++cycles;
            read("keypad", 0x2501, 2);
        });
    });
    keypadTimer.start();
    scheduler().startLoop(LineScheduler::LoopKind::Monitor, [&] {
        step([&] {
            ++passes;
            read("loop", 0x2100, 10);
        });
    });
    runFor(kRunMs / 3);
    scheduler().stopLoop(LineScheduler::LoopKind::Monitor);
    runFor(kRunMs / 3);
    keypadTimer.stop();
    scheduler().stopKeypad();
    runFor(kRunMs / 3 + 300);
    scheduler().removePeriodic(poll);

    EXPECT_EQ(deepest, 1) << "steps never nest";
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    for (int n = 0; n < kCommands; ++n)
        EXPECT_EQ(commandRuns[n], 1) << "command " << n;
    EXPECT_GT(passes, 10);
    EXPECT_GT(cycles, 10);
    EXPECT_GT(polls, 5);
    EXPECT_EQ(scheduler().queuedCount(), 0);

    // Every request the clients made reached the drive once and was answered, one after another.
    const QList<SimRequest> requests = newRequests();
    EXPECT_EQ(requests.size(), sent);
    for (const SimRequest &request : requests)
        EXPECT_EQ(request.action, QStringLiteral("reply")) << request.address;
    for (int n = 0; n < kCommands; ++n)
        EXPECT_EQ(simRegisters(1, 0x3000 + n).value(0), n + 1) << n;
}

INSTANTIATE_TEST_SUITE_P(Media, LineSchedulerSim, ::testing::Values(SimMedium::Tcp, SimMedium::Rtu),
                         [](const ::testing::TestParamInfo<SimMedium> &info) {
                             return std::string(simMediumName(info.param));
                         });

} // namespace
} // namespace q740::test
