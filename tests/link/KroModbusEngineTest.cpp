// The request engine on a scripted transport and a virtual clock: the exact order of waits,
// sends and error events for every way a request can end, cancellation in each wait, the
// refused nested request, closing and opening while a request waits, and reply assembly.

#include "link/KroModbus.h"
#include "LinkTestPrinters.h"
#include "support/FakeTransport.h"
#include "support/ManualWaiter.h"
#include "support/ScriptedLine.h"

#include <gtest/gtest.h>

#include <QStringList>

using q740::LinkMedium;
using q740::test::FakeTransport;
using q740::test::hexBytes;
using q740::test::ManualWaiter;
using q740::test::scriptedLineSettings;
using q740::test::toHex;

namespace {

// Read of registers 0x0100 and 0x0101 from device 1, and the device's answer 0x0021, 0x0096.
constexpr const char *kRead2 = "01 03 01 00 00 02 C5 F7";
// The device's answer to kRead2 as a nine-byte frame; the rows expect a read that takes it to
// leave values at 0x0021, 0x0096.
constexpr const char *kReply2 = "01 03 04 00 21 00 96 2A 57";
constexpr const char *kReply2Other = "01 03 04 12 34 AB CD 00 20"; // 0x1234, 0xABCD
// The same bytes as kReply2 except the last, so the frame has the right length but fails the CRC
// check; the rows expect error event e11 (kmeRtu_Crc_Fatal) with no wait for the response time.
constexpr const char *kBadCrc = "01 03 04 00 21 00 96 2A 58";
// An exception reply; the DeviceBusyIsTransient row expects it to be retried like a time-out: no
// error event, the w100 pause, then a new attempt, and no w118 wait because the five bytes end the
// frame.
constexpr const char *kBusy = "01 83 06 C1 32";
// An exception reply the rows expect as the fatal error event e7 (kmeIllegalDataAddress_Fatal),
// with ExceptionCode 2 left in the request settings.
constexpr const char *kIllegalAddress = "01 83 02 C0 F1";
// A null entry in a script is turned into fake->silence(), so one attempt gets no bytes at all and
// runs into its response time-out.
constexpr const char *kSilence = nullptr;
// Response wait on RTU at 9600 baud 8N1: 100 ms plus request (8) and reply (9) on the wire,
// 170 bits = 17.7 ms, so "w118".

class EngineTest : public ::testing::Test
{
protected:
    // Wires every hook the engine calls into one event log, so a test can compare the exact order
    // of waits, sends and error events as one string.
    void SetUp() override
    {
        // The factory hands out whatever fake holds at the time of the call, so a test that puts a
        // new FakeTransport into fake before open() gets that one; a second Open on the same fake
        // makes openCount and closeCount add up across both.
        link.setTransportFactory([this](LinkMedium medium) {
            ++factoryCalls;
            lastMedium = medium;
            return fake;
        });
        // Every wait of the engine goes through the ManualWaiter and is logged as "w" plus the
        // milliseconds asked for. waitCount is raised before the compare, so cancelAtWait 1
        // cancels during the first wait and 0 never cancels. The cancel flag is set before
        // duringWait runs, so a hook sees the cancellation already in place when it closes, opens
        // or sends a nested request.
        waiter.onWait = [this](quint32 ms) {
            log << QStringLiteral("w%1").arg(ms);
            ++waitCount;
            if (cancelAtWait == waitCount)
                cancel = true;
            if (duringWait)
                duringWait(ms);
        };
        // Logs "send" once per frame the engine writes; tests that replace fake->onSend lose these
        // entries, which is why their event strings show no "send".
        fake->onSend = [this](const QByteArray &) { log << QStringLiteral("send"); };
        // Logs "e" plus the numeric error, keeps the text and allowIgnore for later checks, and
        // lets duringError act from inside the event. With no answer queued the action stays at
        // its preset Abort and the test fails, so every error event must be foreseen.
        link.setErrorEvent([this](TKroModbus_CheckResponseError error, const QString &text, bool allowIgnore,
                                  TKroModbus_ErrorEventAction &action) {
            // The engine must hand the event an action already set to Abort; a handler that does
            // not touch it then aborts the request.
            EXPECT_EQ(action, meaAbort) << "the action comes preset to Abort";
            log << QStringLiteral("e%1").arg(int(error));
            errorTexts << text;
            allowIgnores << allowIgnore;
            if (duringError)
                duringError();
            if (answers.isEmpty()) {
                ADD_FAILURE() << "unexpected error event " << int(error);
                return;
            }
            action = answers.takeFirst();
        });
    }

    // Each queued answer must have been taken by an error event, so a row that expects more events
    // than the engine raised fails here.
    void TearDown() override { EXPECT_TRUE(answers.isEmpty()) << "error event answers left over"; }

    // Serial line at 9600 baud with a 50 ms transmission delay; the response wait of a
    // two-register read on it is the w118 worked out above.
    static TKroModbus_Settings rtu() { return scriptedLineSettings(9600, 50, 100); }

    // On the TCP media the response wait shows as a plain w200 with no wire time added, and the
    // pause after a failed send is w400, as the TCP tests expect.
    static TKroModbus_Settings tcp(TKroModbus_Medium medium = kmmModbusTcp)
    {
        TKroModbus_Settings s;
        s.Medium = medium;
        s.TcpHost = QStringLiteral("127.0.0.1");
        s.TcpPort = 1502;
        s.Delay.BetweenCommands = 50;
        s.Delay.TransientError = 400;
        s.Timeout.Response = 200;
        return s;
    }

    // ASSERT_TRUE inside a helper ends only this helper, not the test that called it. Clearing the
    // log keeps whatever open() waited or sent out of the events a test compares.
    void open(const TKroModbus_Settings &s)
    {
        ASSERT_TRUE(link.Open(s)) << link.OpenErrorText().toStdString();
        log.clear();
    }

    // Entries are taken one per attempt in the order given, so the list reads as the line's
    // answers to attempt one, two and so on.
    void script(std::initializer_list<const char *> replies)
    {
        for (const char *reply : replies) {
            if (reply)
                fake->feedHex(reply);
            else
                fake->silence();
        }
    }

    // values is preset to two words that no reply contains, so a failed read can be seen to leave
    // them untouched; its two entries also make the read cover two registers, matching kRead2.
    bool read2(TKroModbus_RequestSettings *rs)
    {
        values = {0xAAAA, 0xBBBB};
        return link.ReadHoldingRegisters(1, 0x0100, values, rs);
    }

    // Cancel points at the fixture's flag, which the wait hook or a test sets. maxAttempts 0
    // leaves the limit to the link settings: five for rtu(), none when the settings say 0.
    TKroModbus_RequestSettings request(quint8 maxAttempts = 2, TKroModbus_Options options = {})
    {
        TKroModbus_RequestSettings rs;
        rs.Cancel = &cancel;
        rs.MaxAttempts = maxAttempts;
        rs.Options = options;
        return rs;
    }

    // Joins the log with spaces, e.g. "w50 send w118" for one attempt that timed out after its
    // transmission delay.
    std::string events() const { return log.join(QLatin1Char(' ')).toStdString(); }

    // Declared before fake and link because both are built with it and members are constructed in
    // declaration order.
    ManualWaiter waiter;
    // Shared with the link through the factory, so the test can keep scripting and inspecting the
    // transport the engine is using.
    std::shared_ptr<FakeTransport> fake = std::make_shared<FakeTransport>(waiter);
    // The engine under test, built on the same virtual clock as the transport.
    TKroModbus link{waiter};
    int factoryCalls = 0;
    LinkMedium lastMedium = LinkMedium::Serial;
    // The event log; each entry is "wN", "send" or "eN".
    QStringList log;
    // Error event answers, taken from the front one per event.
    QList<TKroModbus_ErrorEventAction> answers;
    QStringList errorTexts;
    QList<bool> allowIgnores;
    bool cancel = false;
    int cancelAtWait = 0; // 1-based: the cancel flag is set as this wait starts
    int waitCount = 0;
    // Called after each wait is logged, with its length; tests use it to act in the middle of a
    // request, often only at ms == 118 to pick the response wait.
    std::function<void(quint32)> duringWait;
    // Called inside the error event before the answer is taken, to close the link or send a
    // request from there.
    std::function<void()> duringError;
    QList<quint16> values;
};

// ---- How a request ends -----------------------------------------------------------------------

struct OutcomeCase
{
    // Row name, also used as the test name and for printing.
    const char *name;
    quint8 maxAttempts; // the request's; 0 takes the settings' 5
    TKroModbus_Options options;
    std::vector<const char *> replies;
    std::vector<TKroModbus_ErrorEventAction> answers;
    int cancelAtWait;
    // The expected event string; after a failure the engine still logs the w100 pause where the
    // row shows it.
    const char *events;
    // Expected ResponseError, the result of the whole request; it differs from lastAttempt only
    // when cancellation ends a request whose last attempt had already failed, as in
    // CancelDuringTransientWait.
    TKroModbus_CheckResponseError result;
    TKroModbus_CheckResponseError lastAttempt;
    bool ok;
    // Expected ErrorWasIgnored, set by an Ignore answer or by kmoAutoIgnoreError; a read that ends
    // ignored still returns false and keeps the old values.
    bool ignored;
};

// Lets gtest print a failing row by its name instead of its bytes.
void PrintTo(const OutcomeCase &c, std::ostream *os)
{
    *os << c.name;
}

class Outcome : public EngineTest, public ::testing::WithParamInterface<OutcomeCase>
{
};

// Each row goes through the same steps: script the line, queue answers, read once, then compare
// the result, the event string and the frames written.
TEST_P(Outcome, WaitsSendsEventsAndResult)
{
    const OutcomeCase &c = GetParam();
    open(rtu());
    for (const char *reply : c.replies) {
        if (reply)
            fake->feedHex(reply);
        else
            fake->silence();
    }
    // Answers are copied into the fixture so the error event and TearDown use them.
    answers = QList<TKroModbus_ErrorEventAction>(c.answers.begin(), c.answers.end());
    cancelAtWait = c.cancelAtWait;
    TKroModbus_RequestSettings rs = request(c.maxAttempts, c.options);

    EXPECT_EQ(read2(&rs), c.ok);
    EXPECT_EQ(events(), c.events);
    EXPECT_EQ(rs.ResponseError, c.result);
    EXPECT_EQ(rs.LastAttemptError, c.lastAttempt);
    EXPECT_EQ(rs.ErrorWasIgnored, c.ignored);
    if (c.ok)
        EXPECT_EQ(values, QList<quint16>({0x0021, 0x0096}));
    else
        EXPECT_EQ(values, QList<quint16>({0xAAAA, 0xBBBB})) << "a failed read keeps the old values";
    // Every attempt, retries included, must put the very same frame on the line.
    for (const QByteArray &frame : fake->written())
        EXPECT_EQ(toHex(frame), toHex(hexBytes(kRead2)));
    // No outcome, fatal ones included, may close the link, and the request must not leave the link
    // marked busy.
    EXPECT_TRUE(link.IsOpen());
    EXPECT_FALSE(link.IsBusy());
}

// Rows, traced: TransientThenSuccess times out once, pauses w100, waits the 50 ms delay and
// succeeds on the second send. SettingsLimitOfFive has request limit 0, so the settings' five
// attempts run before e22. FatalRetryWithALimitOfOne shows a Retry answer buys one more attempt
// even past the limit. CancelDuringTransientWait cancels in wait 3 (w100), so the request ends
// cancelled while the last attempt stays transient. In CancelAfterTheAnswerKeepsIt wait 3 comes
// after the Ignore answer, so cancelling then changes nothing.
const OutcomeCase kOutcomes[] = {
    {"ValidReply", 2, {}, {kReply2}, {}, 0, "w50 send", kmeNone, kmeNone, true, false},
    {"CancelDuringTransmissionDelay", 2, {}, {kReply2}, {}, 1, "w50", kmeCancelled, kmeCancelled, false, false},
    // After a time-out the reply that comes is followed by a guard to the end of its response time
    // (the last w118), in which a late reply to the given-up attempt would show.
    {"TransientThenSuccess", 2, {}, {kSilence, kReply2}, {}, 0, "w50 send w118 w100 w50 send w118", kmeNone, kmeNone,
     true, false},
    {"TransientLimitReachedAbort", 2, {}, {kSilence, kSilence}, {meaAbort}, 0,
     "w50 send w118 w100 w50 send w118 e22 w100", kmeReceiveResponse_Transient, kmeReceiveResponse_Transient, false,
     false},
    {"TransientLimitReachedIgnore", 2, {}, {kSilence, kSilence}, {meaIgnore}, 0,
     "w50 send w118 w100 w50 send w118 e22 w100", kmeReceiveResponse_Transient, kmeReceiveResponse_Transient, false,
     true},
    {"TransientRetryStartsANewRound", 2, {}, {kSilence, kSilence, kSilence, kSilence}, {meaRetry, meaAbort}, 0,
     "w50 send w118 w100 w50 send w118 e22 w100 w50 send w118 w100 w50 send w118 e22 w100",
     kmeReceiveResponse_Transient, kmeReceiveResponse_Transient, false, false},
    {"TransientRetryThenSuccess", 2, {}, {kSilence, kSilence, kReply2}, {meaRetry}, 0,
     "w50 send w118 w100 w50 send w118 e22 w100 w50 send w118", kmeNone, kmeNone, true, false},
    {"SettingsLimitOfFive", 0, {}, {kSilence, kSilence, kSilence, kSilence, kSilence}, {meaAbort}, 0,
     "w50 send w118 w100 w50 send w118 w100 w50 send w118 w100 w50 send w118 w100 w50 send w118 e22 w100",
     kmeReceiveResponse_Transient, kmeReceiveResponse_Transient, false, false},
    {"DeviceBusyIsTransient", 2, {}, {kBusy, kReply2}, {}, 0, "w50 send w100 w50 send", kmeNone, kmeNone, true,
     false},
    {"FatalAbort", 2, {}, {kBadCrc}, {meaAbort}, 0, "w50 send e11", kmeRtu_Crc_Fatal, kmeRtu_Crc_Fatal, false, false},
    {"FatalIgnore", 2, {}, {kIllegalAddress}, {meaIgnore}, 0, "w50 send e7", kmeIllegalDataAddress_Fatal,
     kmeIllegalDataAddress_Fatal, false, true},
    {"FatalRetryMakesOneMoreAttempt", 2, {}, {kBadCrc, kBadCrc}, {meaRetry, meaAbort}, 0,
     "w50 send e11 w100 w50 send e11", kmeRtu_Crc_Fatal, kmeRtu_Crc_Fatal, false, false},
    {"FatalRetryWithALimitOfOne", 1, {}, {kBadCrc, kBadCrc}, {meaRetry, meaAbort}, 0,
     "w50 send e11 w100 w50 send e11", kmeRtu_Crc_Fatal, kmeRtu_Crc_Fatal, false, false},
    {"FatalRetryThenSuccess", 2, {}, {kIllegalAddress, kReply2}, {meaRetry}, 0, "w50 send e7 w100 w50 send", kmeNone,
     kmeNone, true, false},
    {"FatalRetryThenTransient", 2, {}, {kIllegalAddress, kSilence}, {meaRetry, meaAbort}, 0,
     "w50 send e7 w100 w50 send w118 e22 w100", kmeReceiveResponse_Transient, kmeReceiveResponse_Transient, false,
     false},
    {"AutoIgnoreTransient", 2, kmoAutoIgnoreError, {kSilence, kSilence}, {}, 0,
     "w50 send w118 w100 w50 send w118 w100", kmeReceiveResponse_Transient, kmeReceiveResponse_Transient, false,
     true},
    {"AutoIgnoreFatal", 2, kmoAutoIgnoreError, {kBadCrc}, {}, 0, "w50 send", kmeRtu_Crc_Fatal, kmeRtu_Crc_Fatal, false,
     true},
    {"CancelDuringResponseWait", 2, {}, {kSilence}, {}, 2, "w50 send w118", kmeCancelled, kmeCancelled, false, false},
    {"CancelDuringTransientWait", 2, {}, {kSilence, kReply2}, {}, 3, "w50 send w118 w100", kmeCancelled,
     kmeReceiveResponse_Transient, false, false},
    {"CancelDuringSecondDelay", 2, {}, {kSilence, kReply2}, {}, 4, "w50 send w118 w100 w50", kmeCancelled,
     kmeCancelled, false, false},
    {"CancelAfterTheAnswerKeepsIt", 1, {}, {kSilence}, {meaIgnore}, 3, "w50 send w118 e22 w100",
     kmeReceiveResponse_Transient, kmeReceiveResponse_Transient, false, true},
};

// The name generator makes each row's name its test name, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Requests, Outcome, ::testing::ValuesIn(kOutcomes),
                         [](const auto &info) { return std::string(info.param.name); });

// With 0 in both the settings and the request the engine keeps trying: seven silences then a reply
// give eight sends and never an error event.
TEST_F(EngineTest, WithoutALimitTheRequestGoesOnUntilAnswered)
{
    // Setting MaxAttempts to 0 in the settings and passing 0 per request leaves no limit at all.
    TKroModbus_Settings s = rtu();
    s.MaxAttempts = 0;
    open(s);
    script({kSilence, kSilence, kSilence, kSilence, kSilence, kSilence, kSilence, kReply2});
    TKroModbus_RequestSettings rs = request(0);
    EXPECT_TRUE(read2(&rs));
    EXPECT_EQ(fake->written().size(), 8);
    EXPECT_TRUE(errorTexts.isEmpty());
}

// allowIgnore is true when kmoAllowIgnoreError comes from the request options or from the link
// settings. Each fatal reply answered with Abort ends its read after one send, so three scripted
// replies cover the three reads.
TEST_F(EngineTest, ErrorEventGetsTheTextAndAllowIgnore)
{
    TKroModbus_Settings s = rtu();
    open(s);
    script({kIllegalAddress, kIllegalAddress, kIllegalAddress});
    answers = {meaAbort, meaAbort, meaAbort};
    TKroModbus_RequestSettings plain = request();
    TKroModbus_RequestSettings allowing = request(2, kmoAllowIgnoreError);
    EXPECT_FALSE(read2(&plain));
    EXPECT_FALSE(read2(&allowing));
    EXPECT_EQ(plain.ExceptionCode, 2);

    s.Options = kmoAllowIgnoreError; // in force for every request
    // Opening an open link closes it first, so the new settings take effect for the third read,
    // which passes no request settings.
    open(s);
    // A null pointer for the request settings makes the link's own settings apply.
    EXPECT_FALSE(read2(nullptr));
    EXPECT_EQ(allowIgnores, QList<bool>({false, true, true}));
    EXPECT_EQ(errorTexts, QStringList(3, QStringLiteral("Illegal data address.")));
}

// A second link sharing the waiter and the fake but with no error event set: a fatal error then
// ends the request at once, and the queued kReply2 is never asked for.
TEST_F(EngineTest, NoErrorEventMeansAbort)
{
    TKroModbus plain(waiter);
    plain.setTransportFactory([this](LinkMedium) { return fake; });
    ASSERT_TRUE(plain.Open(rtu()));
    script({kBadCrc, kReply2});
    TKroModbus_RequestSettings rs = request();
    values = {1, 2};
    EXPECT_FALSE(plain.ReadHoldingRegisters(1, 0x0100, values, &rs));
    EXPECT_EQ(rs.ResponseError, kmeRtu_Crc_Fatal);
    EXPECT_EQ(fake->written().size(), 1);
}

// ---- Link closed, lost, busy ------------------------------------------------------------------

TEST_F(EngineTest, LinkNeverOpened)
{
    // With no transport ever made the request fails before any wait: the only event is e13 and the
    // factory is never called.
    answers = {meaAbort};
    TKroModbus_RequestSettings rs = request();
    EXPECT_FALSE(read2(&rs));
    EXPECT_EQ(events(), "e13");
    EXPECT_EQ(rs.ResponseError, kmeSendRequest_Fatal);
    EXPECT_EQ(errorTexts, QStringList({QStringLiteral("Unable to send request.")}));
    EXPECT_EQ(factoryCalls, 0);
}

// Once Close has run, the same failure is reported as a closed link with its own text instead of a
// failed send.
TEST_F(EngineTest, LinkOpenedAndClosedSaysItIsClosed)
{
    open(rtu());
    link.Close();
    answers = {meaAbort};
    TKroModbus_RequestSettings rs = request();
    EXPECT_FALSE(read2(&rs));
    EXPECT_EQ(rs.ResponseError, kmeLinkClosed_Fatal);
    EXPECT_EQ(errorTexts, QStringList({QStringLiteral("Communication link is closed.")}));
}

// dropAfter(1) lets the first request through and loses the medium after it; the second request
// notices after its transmission delay and reports e25 without sending.
TEST_F(EngineTest, MediumGoneBetweenRequests)
{
    open(rtu());
    fake->dropAfter(1);
    script({kReply2, kReply2});
    answers = {meaAbort};
    TKroModbus_RequestSettings rs = request();
    EXPECT_TRUE(read2(&rs));
    EXPECT_TRUE(link.IsLinkActive());
    EXPECT_FALSE(read2(&rs));
    EXPECT_EQ(rs.ResponseError, kmeLinkClosed_Fatal);
    EXPECT_EQ(events(), "w50 send w50 e25");
    EXPECT_FALSE(link.IsLinkActive());
    // The engine only reports the lost medium, so IsOpen stays true while IsLinkActive turns
    // false.
    EXPECT_TRUE(link.IsOpen()) << "the owner closes the link; the engine only reports it";
}

// The medium goes in the first response wait: that attempt still ends as a time-out with its w100
// pause, and the next attempt finds the link gone after its delay, so there is no second send.
TEST_F(EngineTest, MediumGoneDuringTheResponseWait)
{
    open(rtu());
    fake->silence();
    duringWait = [&](quint32 ms) {
        if (ms == 118)
            fake->drop();
    };
    answers = {meaAbort};
    TKroModbus_RequestSettings rs = request();
    EXPECT_FALSE(read2(&rs));
    EXPECT_EQ(events(), "w50 send w118 w100 w50 e25");
    EXPECT_EQ(rs.ResponseError, kmeLinkClosed_Fatal);
}

// Claims every wait is over at once but never delivers a byte.
class LyingTransport : public FakeTransport
{
public:
    using FakeTransport::FakeTransport;
    // Reports every wait over at once without a byte arriving, so the engine cannot count on wait
    // results alone to end a receive.
    q740::WaitEnd waitForBytes(int, quint32, const bool *) override { return q740::WaitEnd::Done; }
};

// With one attempt and automatic ignore the read must still end, as a time-out, rather than loop
// on waits that claim success.
TEST_F(EngineTest, TransportThatNeverDeliversCannotHangARequest)
{
    auto lying = std::make_shared<LyingTransport>(waiter);
    link.setTransportFactory([&](LinkMedium) { return lying; });
    open(rtu());
    TKroModbus_RequestSettings rs = request(1, kmoAutoIgnoreError);
    EXPECT_FALSE(read2(&rs));
    EXPECT_EQ(rs.ResponseError, kmeReceiveResponse_Transient);
}

// A failed serial send is fatal right after the transmission delay: e13 comes with no response
// wait, and Abort ends the request without a pause.
TEST_F(EngineTest, SerialSendFailure)
{
    open(rtu());
    fake->failNextSend();
    answers = {meaAbort};
    TKroModbus_RequestSettings rs = request();
    EXPECT_FALSE(read2(&rs));
    EXPECT_EQ(rs.ResponseError, kmeSendRequest_Fatal);
    EXPECT_EQ(events(), "w50 e13");
    EXPECT_EQ(errorTexts, QStringList({QStringLiteral("Unable to send request.")}));
}

// After a failed send on Modbus TCP a Retry answer brings the w400 pause and a new connection: the
// fake is opened twice and closed once, and the queued reply, which carries transaction id 0,
// answers the retry.
TEST_F(EngineTest, TcpSendFailureConnectsAnew)
{
    open(tcp());
    fake->failNextSend();
    fake->feedHex("00 00 00 00 00 07 01 03 04 00 21 00 96");
    answers = {meaRetry};
    TKroModbus_RequestSettings rs = request();
    EXPECT_TRUE(read2(&rs));
    EXPECT_EQ(events(), "w50 e13 w400 w50 send");
    EXPECT_EQ(fake->openCount(), 2);
    EXPECT_EQ(fake->closeCount(), 1);
    EXPECT_EQ(fake->params().host, QStringLiteral("127.0.0.1"));
}

// A read sent from inside the first response wait must be refused at once as kmeLinkBusy: no wait,
// send or error event of its own, and its value left alone.
TEST_F(EngineTest, NestedRequestIsRefusedAsLinkBusy)
{
    open(rtu());
    script({kSilence, kReply2});
    TKroModbus_RequestSettings nested;
    bool nestedResult = true;
    quint16 nestedValue = 0x5555;
    bool nestedDone = false;
    duringWait = [&](quint32 ms) {
        // nestedDone keeps the nested read to the first w118, as the second attempt waits w118
        // too.
        if (ms == 118 && !nestedDone) {
            nestedDone = true;
            nestedResult = link.ReadHoldingRegister(1, 0x0D00, nestedValue, &nested);
        }
    };
    TKroModbus_RequestSettings rs = request();
    EXPECT_TRUE(read2(&rs));
    EXPECT_FALSE(nestedResult);
    EXPECT_EQ(nested.ResponseError, kmeLinkBusy);
    EXPECT_FALSE(nested.ErrorWasIgnored);
    EXPECT_EQ(nestedValue, 0x5555);
    // The last wait: after a time-out each reply is followed by a guard to the end of its response
    // time, in which a late reply of the given-up attempt would show.
    EXPECT_EQ(events(), "w50 send w118 w100 w50 send w118") << "the nested request neither waited, sent nor raised an event";
    EXPECT_EQ(fake->written().size(), 2);
}

// A request made from within the error event is refused as busy as well, so nothing beyond the
// first frame is written.
TEST_F(EngineTest, RequestFromTheErrorDialogIsRefusedAsLinkBusy)
{
    open(rtu());
    script({kBadCrc});
    answers = {meaAbort};
    TKroModbus_CheckResponseError nestedResult = kmeNone;
    duringError = [&] {
        TKroBuffer data;
        nestedResult = link.HandleRequest(1, 3, hexBytes("0D 00 00 01"), 3, data, nullptr);
    };
    EXPECT_FALSE(read2(nullptr));
    EXPECT_EQ(nestedResult, kmeLinkBusy);
    EXPECT_EQ(fake->written().size(), 1);
}

// The link must keep its transport alive and open until the running request ends even after Close
// returns true, and only then close and release it.
TEST_F(EngineTest, CloseDuringAWaitKeepsTheTransportUntilTheRequestEnds)
{
    auto own = std::make_shared<FakeTransport>(waiter);
    std::weak_ptr<FakeTransport> watch = own;
    // std::exchange empties own, so after open only the link holds the transport and the weak_ptr
    // expires exactly when the link lets it go. This transport has no onSend hook, which is why
    // the events show no "send".
    link.setTransportFactory([&own](LinkMedium) { return std::exchange(own, nullptr); });
    open(rtu());
    watch.lock()->silence();
    bool closed = false;
    bool stillOpen = false;
    bool transportAlive = false;
    duringWait = [&](quint32 ms) {
        if (ms == 118) {
            closed = link.Close();
            stillOpen = link.IsOpen();
            transportAlive = !watch.expired() && watch.lock()->isOpen();
        }
    };
    // Five attempts would allow retries; the event string shows none were made after the close.
    TKroModbus_RequestSettings rs = request(5);
    EXPECT_FALSE(read2(&rs));
    EXPECT_TRUE(closed);
    EXPECT_TRUE(stillOpen) << "the close waits for the request";
    EXPECT_TRUE(transportAlive);
    EXPECT_EQ(rs.ResponseError, kmeLinkClosed_Fatal);
    // The request reports the closed link, while the attempt that was waiting keeps its time-out.
    EXPECT_EQ(rs.LastAttemptError, kmeReceiveResponse_Transient);
    EXPECT_EQ(events(), "w50 w118") << "no further attempt, no error event";
    EXPECT_FALSE(link.IsOpen());
    EXPECT_TRUE(watch.expired()) << "closed and released once the request ended";
}

// A close in the transmission delay must stop the attempt before anything is written, and the
// transport is closed exactly once.
TEST_F(EngineTest, CloseDuringTheTransmissionDelaySendsNothing)
{
    open(rtu());
    duringWait = [&](quint32) { link.Close(); };
    TKroModbus_RequestSettings rs = request();
    EXPECT_FALSE(read2(&rs));
    EXPECT_EQ(rs.ResponseError, kmeLinkClosed_Fatal);
    EXPECT_TRUE(fake->written().isEmpty());
    EXPECT_FALSE(link.IsOpen());
    EXPECT_EQ(fake->closeCount(), 1);
}

// A Retry answer given while the link is being closed from inside the event is not acted on: one
// frame only and the request ends as closed.
TEST_F(EngineTest, CloseFromTheErrorEventStopsRetrying)
{
    open(rtu());
    script({kBadCrc, kReply2});
    answers = {meaRetry};
    duringError = [&] { link.Close(); };
    TKroModbus_RequestSettings rs = request();
    EXPECT_FALSE(read2(&rs));
    EXPECT_EQ(rs.ResponseError, kmeLinkClosed_Fatal);
    EXPECT_EQ(fake->written().size(), 1);
    EXPECT_FALSE(link.IsOpen());
}

// Open during a request is refused with a reason and makes no second transport; the test expects
// the request to end as closed and the link to stay closed until a later Open succeeds.
TEST_F(EngineTest, OpenWhileARequestWaitsIsRefused)
{
    open(rtu());
    script({kSilence});
    bool reopened = true;
    QString why;
    duringWait = [&](quint32 ms) {
        if (ms == 118) {
            reopened = link.Open(tcp());
            why = link.OpenErrorText();
        }
    };
    TKroModbus_RequestSettings rs = request(5);
    EXPECT_FALSE(read2(&rs));
    EXPECT_FALSE(reopened);
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(factoryCalls, 1) << "no second transport while the first is in use";
    EXPECT_EQ(rs.ResponseError, kmeLinkClosed_Fatal);
    EXPECT_FALSE(link.IsOpen());

    EXPECT_TRUE(link.Open(tcp())) << "once the request has ended, the link opens again";
    EXPECT_EQ(lastMedium, LinkMedium::Tcp);
}

// ---- Open and close ---------------------------------------------------------------------------

TEST_F(EngineTest, OpenFailures)
{
    // A link with no factory cannot open and must still explain why.
    TKroModbus bare(waiter);
    EXPECT_FALSE(bare.Open(rtu())) << "no transport until one is plugged in";
    EXPECT_FALSE(bare.OpenErrorText().isEmpty());
    EXPECT_FALSE(bare.IsOpen());

    // The transport's own open error text is passed through word for word.
    fake->failOpen(QStringLiteral("Permission denied: add yourself to the dialout group."));
    EXPECT_FALSE(link.Open(rtu()));
    EXPECT_EQ(link.OpenErrorText(), QStringLiteral("Permission denied: add yourself to the dialout group."));
    EXPECT_FALSE(link.IsOpen());
    EXPECT_FALSE(link.IsLinkActive());

    // The radio medium is refused with its own text before any transport is asked.
    TKroModbus_Settings radio = rtu();
    radio.Medium = kmmRadio;
    EXPECT_FALSE(link.Open(radio));
    EXPECT_EQ(link.OpenErrorText(), QStringLiteral("Invalid medium selected."));

    // Mark parity is refused too; openCount stays at 1, the failOpen attempt, so neither the radio
    // nor the mark settings reached the transport.
    TKroModbus_Settings mark = rtu();
    mark.SerialParity = mspMark;
    EXPECT_FALSE(link.Open(mark));
    EXPECT_FALSE(link.OpenErrorText().isEmpty());
    EXPECT_EQ(fake->openCount(), 1) << "settings the system cannot set never reach the transport";
}

// The serial settings must reach the transport as given; the ASCII medium runs on 7 data bits and
// the RS-485 interface turns on direction control.
TEST_F(EngineTest, OpenHandsTheSettingsToTheTransport)
{
    TKroModbus_Settings s = rtu();
    s.Medium = kmmModbusAscii;
    s.SerialBaud = 19200;
    s.SerialParity = mspEven;
    s.SerialInterface = msiRs485;
    s.SerialDevice = QStringLiteral("/dev/pts/4");
    open(s);
    EXPECT_EQ(lastMedium, LinkMedium::Serial);
    EXPECT_EQ(fake->params().portName, QStringLiteral("/dev/pts/4"));
    EXPECT_EQ(fake->params().baudRate, 19200);
    EXPECT_EQ(fake->params().dataBits, 7);
    EXPECT_EQ(fake->params().parity, q740::LinkParity::Even);
    EXPECT_TRUE(fake->params().rs485Direction);
    EXPECT_GE(fake->clearCount(), 1) << "input cleared on open";
    EXPECT_EQ(link.Settings().SerialBaud, 19200u);
}

// Close on a link never opened returns true without touching the transport; Open on an open link
// closes it first; a second Close does nothing more.
TEST_F(EngineTest, OpenClosesTheLinkFirstAndCloseIsIdempotent)
{
    EXPECT_TRUE(link.Close());
    open(rtu());
    EXPECT_TRUE(link.IsLinkActive());
    open(tcp());
    EXPECT_EQ(fake->openCount(), 2);
    EXPECT_EQ(fake->closeCount(), 1);
    EXPECT_TRUE(link.Close());
    EXPECT_EQ(fake->closeCount(), 2);
    EXPECT_FALSE(link.IsOpen());
    EXPECT_FALSE(link.IsLinkActive());
    EXPECT_TRUE(link.Close());
    EXPECT_EQ(fake->closeCount(), 2);
}

// IsLinkActive follows the transport, not the open state: a dropped medium makes it false while
// the link stays open.
TEST_F(EngineTest, LinkActiveFollowsTheMedium)
{
    EXPECT_FALSE(link.IsLinkActive());
    open(rtu());
    EXPECT_TRUE(link.IsLinkActive());
    fake->drop();
    EXPECT_FALSE(link.IsLinkActive());
}

// ---- Modbus TCP -------------------------------------------------------------------------------

TEST_F(EngineTest, TransactionIdPerRequestNotPerAttempt)
{
    // The first read times out and retries with the same id 0; the second read gets id 1. The
    // counter then shows 2, the id the next request will use.
    open(tcp());
    fake->silence();
    fake->feedHex("00 00 00 00 00 07 01 03 04 00 21 00 96");
    fake->feedHex("00 01 00 00 00 07 01 03 04 00 21 00 96");
    TKroModbus_RequestSettings rs = request();
    EXPECT_TRUE(read2(&rs));
    EXPECT_TRUE(read2(&rs));
    ASSERT_EQ(fake->written().size(), 3);
    EXPECT_EQ(toHex(fake->written().at(0)), "00 00 00 00 00 06 01 03 01 00 00 02");
    EXPECT_EQ(toHex(fake->written().at(1)), "00 00 00 00 00 06 01 03 01 00 00 02");
    EXPECT_EQ(toHex(fake->written().at(2)), "00 01 00 00 00 06 01 03 01 00 00 02");
    EXPECT_EQ(link.TransactionIdentifier(), 2);

    // Reopening keeps the counter, so ids go on across connections.
    open(tcp());
    EXPECT_EQ(link.TransactionIdentifier(), 2) << "opening again keeps the counter";
}

// With cancel set, each read ends in its transmission delay without sending, yet uses up an id, so
// the loop can walk the counter up to 0xFFFF quickly.
TEST_F(EngineTest, TransactionIdWrapsAfter65535)
{
    open(tcp());
    cancel = true;
    TKroModbus_RequestSettings rs = request();
    while (link.TransactionIdentifier() != 0xFFFF)
        read2(&rs);
    cancel = false;
    // The reply carries id 0xFFFF; after that request the counter comes back to 0.
    fake->feedHex("FF FF 00 00 00 07 01 03 04 00 21 00 96");
    EXPECT_TRUE(read2(&rs));
    EXPECT_EQ(toHex(fake->written().constLast().left(2)), "FF FF");
    EXPECT_EQ(link.TransactionIdentifier(), 0);
}

// RTU over TCP sends the plain RTU frame with its CRC and no transaction header, so the counter
// never moves.
TEST_F(EngineTest, TransactionIdsOnlyOnModbusTcp)
{
    open(tcp(kmmTcpIp));
    script({kReply2});
    EXPECT_TRUE(read2(nullptr));
    EXPECT_EQ(link.TransactionIdentifier(), 0);
    EXPECT_EQ(toHex(fake->written().constFirst()), toHex(hexBytes(kRead2)));
}

// A reply of another transaction alone: dropped, the attempt waits out its time for its own and
// is then tried again.
TEST_F(EngineTest, WrongTransactionIdIsTriedAgainAfterTheTimeOut)
{
    // A reply whose id is no earlier request's is dropped, and the attempt waits out its full w200
    // before the w400 pause and a retry with the same id 0.
    open(tcp());
    fake->feedHex("00 05 00 00 00 07 01 03 04 00 21 00 96");
    fake->feedHex("00 00 00 00 00 07 01 03 04 00 21 00 96");
    TKroModbus_RequestSettings rs = request();
    EXPECT_TRUE(read2(&rs));
    EXPECT_EQ(rs.LastAttemptError, kmeNone);
    EXPECT_EQ(events(), "w50 send w200 w400 w50 send");
}

// A reply with an earlier request's transaction id is that request's late answer: dropped whole,
// and the reply of this request that follows it in the same attempt is taken.
TEST_F(EngineTest, LateTcpReplyInFrontIsDroppedAndTheOwnReplyTaken)
{
    // A frame with an earlier id is skipped whole by its length field, so the request's own frame
    // behind it is taken in the same attempt without reconnecting.
    open(tcp());
    fake->feedHex("FF FE 00 00 00 07 01 03 04 12 34 56 78 00 00 00 00 00 07 01 03 04 00 21 00 96");
    TKroModbus_RequestSettings rs = request();
    EXPECT_TRUE(read2(&rs));
    EXPECT_EQ(values, QList<quint16>({0x0021, 0x0096}));
    EXPECT_EQ(fake->written().size(), 1);
    EXPECT_EQ(fake->openCount(), 1) << "the stream is in step: no new connection";
}

// The reply comes four bytes at a time; waits end early as bytes arrive, so the virtual clock
// moves only for the 50 ms delay.
TEST_F(EngineTest, TcpReplyInPiecesIsAssembledByItsLengthField)
{
    open(tcp());
    fake->splitReplies(4);
    fake->feedHex("00 00 00 00 00 07 01 03 04 00 21 00 96");
    TKroModbus_RequestSettings rs = request();
    EXPECT_TRUE(read2(&rs));
    EXPECT_EQ(events(), "w50 send w200 w200");
    EXPECT_EQ(waiter.nowMs(), 50) << "complete before the time-out: no wait ran to its end";
}

// An exception frame whose length field says three bytes ends the receive at its length, again
// with no wait run to its end.
TEST_F(EngineTest, TcpExceptionInPiecesEndsAtItsLength)
{
    open(tcp());
    fake->splitReplies(4);
    fake->feedHex("00 00 00 00 00 03 01 83 02");
    answers = {meaAbort};
    TKroModbus_RequestSettings rs = request();
    EXPECT_FALSE(read2(&rs));
    EXPECT_EQ(events(), "w50 send w200 w200 e7");
    EXPECT_EQ(waiter.nowMs(), 50);
    EXPECT_EQ(rs.ExceptionCode, 2);
}

// On RTU five bytes are enough to end an exception reply, so the response wait is cut short.
TEST_F(EngineTest, RtuExceptionEndsAtFiveBytes)
{
    open(rtu());
    fake->splitReplies(2);
    script({kIllegalAddress});
    answers = {meaAbort};
    TKroModbus_RequestSettings rs = request();
    EXPECT_FALSE(read2(&rs));
    EXPECT_EQ(events(), "w50 send w118 e7");
    EXPECT_EQ(waiter.nowMs(), 50);
}

// A short frame is checked only when the time-out has run out, and then fails the CRC check rather
// than counting as no reply.
TEST_F(EngineTest, PartialReplyRunsTheChecksAfterTheTimeout)
{
    open(rtu());
    fake->feedHex("01 03 04 00 21 00");
    answers = {meaAbort};
    TKroModbus_RequestSettings rs = request();
    EXPECT_FALSE(read2(&rs));
    EXPECT_EQ(events(), "w50 send w118 e11");
}

// More than one reply's worth on a TCP medium. A gateway that pads a good reply: the first
// complete frame is the reply and the padding is dropped, without a retry or a new connection.
// Bytes of an older reply in front: the last frame is the reply and the stream, out of step, is
// connected anew.
TEST_F(EngineTest, SurplusOnTcpTakesTheFrameThatPassesTheChecks)
{
    // One case of surplus bytes on a TCP medium and the number of connections it should take.
    struct Row
    {
        const char *name;
        TKroModbus_Medium medium;
        const char *reply;
        int opens;
    };
    // Rows that end in two connections mark a stream judged out of step, connected anew once.
    const Row rows[] = {
        // The link counts its transaction ids on from row to row: 0, then 1.
        {"stale in front, Modbus TCP", kmmModbusTcp, "AA BB 00 00 00 00 00 07 01 03 04 00 21 00 96", 2},
        {"padded, Modbus TCP", kmmModbusTcp, "00 01 00 00 00 07 01 03 04 00 21 00 96 00 00 00", 1},
        {"padded, RTU over TCP", kmmTcpIp, "01 03 04 00 21 00 96 2A 57 00 00 00", 1},
        {"stale in front, RTU over TCP", kmmTcpIp, "AA BB 01 03 04 00 21 00 96 2A 57", 2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh fake per row keeps the counts per row; the factory picks it up because it reads
        // fake when open() calls it.
        fake = std::make_shared<FakeTransport>(waiter);
        open(tcp(row.medium));
        fake->feedHex(row.reply);
        EXPECT_TRUE(read2(nullptr));
        EXPECT_EQ(values, QList<quint16>({0x0021, 0x0096}));
        EXPECT_EQ(fake->written().size(), 1);
        EXPECT_EQ(fake->openCount(), row.opens);
        EXPECT_EQ(fake->closeCount(), row.opens - 1);
        // Closing here lets the next row's open start from a closed link.
        link.Close();
    }
}

// ---- Serial details ---------------------------------------------------------------------------

TEST_F(EngineTest, EchoOfTheRequestIsDropped)
{
    // With SerialEcho set and a fake that echoes, the engine must strip the echo of its own frame;
    // the receive event gets the reply alone.
    TKroModbus_Settings s = rtu();
    s.SerialEcho = true;
    open(s);
    fake->setEcho(true);
    QList<QByteArray> received;
    link.setReceiveEvent([&](const TKroBuffer &reply) { received << reply; });
    script({kReply2, kSilence});
    answers = {meaAbort};
    TKroModbus_RequestSettings rs = request(1);
    EXPECT_TRUE(read2(&rs));
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(toHex(received.at(0)), toHex(hexBytes(kReply2)));

    // The second read gets only the echo, which counts as no reply at all: e22 after its w118.
    EXPECT_FALSE(read2(&rs)) << "only the echo came back";
    EXPECT_EQ(rs.ResponseError, kmeReceiveResponse_Transient);
    EXPECT_EQ(events(), "w50 send w50 send w118 e22 w100");
}

// Five bytes matching the start of the request are not a full echo, and with SerialEcho set they
// do not make a reply either.
TEST_F(EngineTest, EchoShorterThanTheRequestLeavesNoReply)
{
    TKroModbus_Settings s = rtu();
    s.SerialEcho = true;
    open(s);
    fake->feedHex("01 03 01 00 00");
    answers = {meaAbort};
    TKroModbus_RequestSettings rs = request(1);
    EXPECT_FALSE(read2(&rs));
    EXPECT_EQ(rs.ResponseError, kmeReceiveResponse_Transient);
}

// 2000 bytes arrive but the reply is cut to 1027; the cut frame then fails the CRC check.
TEST_F(EngineTest, ReplyIsCappedAt1027Bytes)
{
    open(rtu());
    fake->feed(QByteArray(2000, char(0x55)));
    int receivedSize = 0;
    link.setReceiveEvent([&](const TKroBuffer &reply) { receivedSize = int(reply.size()); });
    answers = {meaAbort};
    TKroModbus_RequestSettings rs = request();
    EXPECT_FALSE(read2(&rs));
    EXPECT_EQ(receivedSize, 1027);
    EXPECT_EQ(rs.ResponseError, kmeRtu_Crc_Fatal);
}

// 100 ms plus 358.3 ms of wire time gives 458.3 ms, which shows as w459.
TEST_F(EngineTest, SlowLineGetsItsWireTimeOnTopOfTheTimeout)
{
    TKroModbus_Settings s = rtu();
    s.SerialBaud = 1200;
    open(s);
    answers = {meaAbort};
    const QList<quint16> thirteen(13, 0x0001);
    TKroModbus_RequestSettings rs = request(1);
    EXPECT_FALSE(link.WriteMultipleRegisters(1, 0x0100, thirteen, &rs));
    // Request 35 bytes and reply 8 at 10 bits each: 430 bits at 1200 baud = 358.3 ms.
    EXPECT_EQ(events(), "w50 send w459 e22 w100");
}

// The first attempt's reply turns up during the w100 pause; it must be thrown away before the
// second send, so the read gets kReply2Other.
TEST_F(EngineTest, LateReplyIsDroppedBeforeTheNextSend)
{
    open(rtu());
    script({kSilence, kReply2Other});
    bool arrived = false;
    duringWait = [&](quint32 ms) {
        if (ms == 100 && !arrived) {
            arrived = true;
            fake->arrive(hexBytes(kReply2)); // the first attempt's answer, too late
        }
    };
    TKroModbus_RequestSettings rs = request();
    EXPECT_TRUE(read2(&rs));
    EXPECT_EQ(values, QList<quint16>({0x1234, 0xABCD}));
}

// On the ASCII medium the same read goes out as a text frame ending in CR LF, and the text reply
// gives the same two words.
TEST_F(EngineTest, AsciiRoundTrip)
{
    TKroModbus_Settings s = rtu();
    s.Medium = kmmModbusAscii;
    open(s);
    fake->feed(QByteArray(":0103040021009641\r\n"));
    EXPECT_TRUE(read2(nullptr));
    EXPECT_EQ(fake->written().constFirst(), QByteArray(":010301000002F9\r\n"));
    EXPECT_EQ(values, QList<quint16>({0x0021, 0x0096}));
}

// kmoInvertErrorCheck swaps the two CRC bytes both in the frame sent and in the one expected.
TEST_F(EngineTest, InvertedErrorCheckFromTheRequestOptions)
{
    open(rtu());
    fake->feedHex("01 03 04 00 21 00 96 57 2A");
    TKroModbus_RequestSettings rs = request(2, kmoInvertErrorCheck);
    EXPECT_TRUE(read2(&rs));
    EXPECT_EQ(toHex(fake->written().constFirst()), "01 03 01 00 00 02 F7 C5");
}

// ---- Events and debug output ------------------------------------------------------------------

TEST_F(EngineTest, SendAndReceiveEvents)
{
    // A send event comes for each attempt's frame; a receive event comes only when bytes arrive,
    // so the silent first attempt adds none.
    open(rtu());
    QList<QByteArray> sent;
    QList<QByteArray> received;
    link.setSendEvent([&](const TKroBuffer &frame) { sent << frame; });
    link.setReceiveEvent([&](const TKroBuffer &reply) { received << reply; });
    script({kSilence, kReply2});
    EXPECT_TRUE(read2(nullptr));
    EXPECT_EQ(sent, QList<QByteArray>({hexBytes(kRead2), hexBytes(kRead2)}));
    EXPECT_EQ(received, QList<QByteArray>({hexBytes(kReply2)})) << "nothing received: no receive event";
}

// The Qt message handler is a plain function pointer and cannot capture, so collected messages go
// through this global.
QStringList *g_messages = nullptr;

// Only messages of the q740.link category are kept.
void collectMessages(QtMsgType, const QMessageLogContext &context, const QString &text)
{
    if (g_messages && QByteArray(context.category) == "q740.link")
        g_messages->append(text);
}

// With Debugging on, each failed attempt logs a retry line counted against the limit, the last
// too, and the end logs the error, marked Ignored when it was ignored; a request without Debugging
// logs nothing.
TEST_F(EngineTest, DebugOutputOfRetriesAndErrors)
{
    QStringList messages;
    g_messages = &messages;
    const QtMessageHandler previous = qInstallMessageHandler(collectMessages);

    open(rtu());
    script({kSilence, kSilence, kSilence, kSilence});
    answers = {meaAbort};
    TKroModbus_RequestSettings rs = request();
    rs.Debugging = true;
    read2(&rs);
    TKroModbus_RequestSettings ignoring = request(2, kmoAutoIgnoreError);
    ignoring.Debugging = true;
    read2(&ignoring);
    TKroModbus_RequestSettings quiet = request(1, kmoAutoIgnoreError);
    read2(&quiet);

    // The old handler is put back before the comparison, so later output reaches it again.
    qInstallMessageHandler(previous);
    g_messages = nullptr;
    EXPECT_EQ(messages, QStringList({
                            QStringLiteral("*** Retry attempt 1 of 2 for error: No response received."),
                            QStringLiteral("*** Retry attempt 2 of 2 for error: No response received."),
                            QStringLiteral("+++ Error: No response received."),
                            QStringLiteral("*** Retry attempt 1 of 2 for error: No response received."),
                            QStringLiteral("*** Retry attempt 2 of 2 for error: No response received."),
                            QStringLiteral("+++ Error (Ignored): No response received."),
                        }));
}

} // namespace

// ---- The line drained after a failed attempt --------------------------------------------------

namespace {

struct DrainCase
{
    const char *name;
    TKroModbus_Medium medium;
    // The given-up read's answer, delivered while the next request is waiting to go out.
    const char *lateReply; // the reply to a read of 0x0100..0x0101, after the read gave up
    const char *otherReply; // the reply to the next request: 0x1234, 0xABCD
    // Whether a failed attempt leaves a drain pending on this medium; Modbus TCP is the only row
    // without one.
    bool drains;
};

void PrintTo(const DrainCase &c, std::ostream *os)
{
    *os << c.name;
}

class Drain : public EngineTest, public ::testing::WithParamInterface<DrainCase>
{
protected:
    // No delays, so the only waits before the send are the drain's, and a 100 ms response time.
    TKroModbus_Settings settings() const
    {
        TKroModbus_Settings s = GetParam().medium == kmmModbusTcp || GetParam().medium == kmmTcpIp
                                    ? tcp(GetParam().medium)
                                    : rtu();
        s.Medium = GetParam().medium;
        s.Delay.BetweenCommands = 0;
        s.Delay.TransientError = 0;
        s.Timeout.Response = 100;
        return s;
    }
    // ASCII texts start with ':' and get CR LF added; all others are hexadecimal bytes.
    static QByteArray frame(const char *text)
    {
        return text[0] == ':' ? QByteArray(text) + "\r\n" : hexBytes(text);
    }
};

} // namespace

// The late answer is fed at the first wait of the next request. Where the medium drains, the send
// must come at least DrainQuietMs of virtual time later; on Modbus TCP the send happens in the
// same millisecond because transaction ids tell the two replies apart.
TEST_P(Drain, LateReplyOfATimedOutRequestNeverAnswersTheNext)
{
    const DrainCase &c = GetParam();
    open(settings());
    fake->silence();
    TKroModbus_RequestSettings first = request(1, kmoAutoIgnoreError);
    EXPECT_FALSE(read2(&first));
    EXPECT_EQ(first.ResponseError, kmeReceiveResponse_Transient);
    EXPECT_EQ(link.DrainPending(), c.drains);

    // The drive answers the request that gave up just as the next one is about to go out.
    qint64 lateAt = -1;
    duringWait = [&](quint32) {
        if (lateAt < 0) {
            lateAt = waiter.nowMs();
            fake->arrive(frame(c.lateReply));
        }
    };
    qint64 sentAt = -1;
    fake->onSend = [&](const QByteArray &) { sentAt = waiter.nowMs(); };
    fake->feed(frame(c.otherReply));
    TKroModbus_RequestSettings next = request(1, kmoAutoIgnoreError);
    EXPECT_TRUE(read2(&next)) << CheckResponseErrorText(next.ResponseError).toStdString();
    EXPECT_EQ(values, QList<quint16>({0x1234, 0xABCD}));
    ASSERT_GE(lateAt, 0);
    if (c.drains)
        EXPECT_GE(sentAt - lateAt, qint64(link.DrainQuietMs())) << "the line was quiet that long before the send";
    else
        EXPECT_EQ(sentAt, lateAt) << "the transaction id tells replies apart: no wait";
    EXPECT_FALSE(link.DrainPending());
}

// On Modbus TCP the late reply carries id 0 and the next one id 1, so the engine can tell them
// apart without draining.
INSTANTIATE_TEST_SUITE_P(
    Media, Drain,
    ::testing::Values(DrainCase{"Rtu", kmmModbusRtu, kReply2, kReply2Other, true},
                      DrainCase{"Ascii", kmmModbusAscii, ":0103040021009641", ":0103041234ABCD3A", true},
                      DrainCase{"RtuOverTcp", kmmTcpIp, kReply2, kReply2Other, true},
                      DrainCase{"ModbusTcp", kmmModbusTcp, "00 00 00 00 00 07 01 03 04 00 21 00 96",
                                "00 01 00 00 00 07 01 03 04 12 34 AB CD", false}),
    [](const ::testing::TestParamInfo<DrainCase> &info) { return std::string(info.param.name); });

// ---- A late reply that comes with a later request's own -------------------------------------------

namespace {

struct GuardCase
{
    const char *name;
    TKroModbus_Medium medium;
    bool lateFirst; // the late reply comes before the request's own (else right behind it)
};

void PrintTo(const GuardCase &c, std::ostream *os)
{
    *os << c.name;
}

class LateReplyGuard : public EngineTest, public ::testing::WithParamInterface<GuardCase>
{
};

} // namespace

// When a timed-out read's answer comes together with the next read's own, the engine cannot tell
// which is which, so it fails that attempt and the retry takes a clean copy of its own reply.
TEST_P(LateReplyGuard, TwoFramesForOneRequestFailTheAttemptAndTheRetryGetsItsOwnWords)
{
    const GuardCase &c = GetParam();
    // RTU over TCP is the only TCP medium here, as Modbus TCP tells replies apart by id.
    TKroModbus_Settings s = c.medium == kmmTcpIp ? tcp(kmmTcpIp) : rtu();
    s.Delay.BetweenCommands = 0;
    s.Delay.TransientError = 0;
    s.Timeout.Response = 100;
    open(s);
    EXPECT_FALSE(link.LateReplyWatched()) << "nothing to watch for on a sound line";
    fake->silence();
    TKroModbus_RequestSettings first = request(1, kmoAutoIgnoreError);
    EXPECT_FALSE(read2(&first));
    EXPECT_TRUE(link.LateReplyWatched());

    // The given-up read's reply comes together with the next read's own (the same length, another
    // register's words): whichever is first, the attempt fails and is tried again.
    const QByteArray late = hexBytes(kReply2);
    const QByteArray own = hexBytes(kReply2Other);
    // Both frames have the same length, so neither can be told apart by its shape; the order
    // decides only which one comes first.
    fake->feed(c.lateFirst ? late + own : own + late);
    // The copy the retry will receive.
    fake->feed(own);
    const qsizetype sendsBefore = fake->written().size();
    TKroModbus_RequestSettings next = request(2, kmoAutoIgnoreError);
    EXPECT_TRUE(read2(&next)) << CheckResponseErrorText(next.ResponseError).toStdString();
    EXPECT_EQ(values, QList<quint16>({0x1234, 0xABCD}));
    // Two sends: the failed attempt and its retry.
    EXPECT_EQ(fake->written().size() - sendsBefore, 2);
    EXPECT_FALSE(link.LateReplyWatched()) << "the late reply has been seen";
}

INSTANTIATE_TEST_SUITE_P(Media, LateReplyGuard,
                         ::testing::Values(GuardCase{"RtuLateFirst", kmmModbusRtu, true},
                                           GuardCase{"RtuLateBehind", kmmModbusRtu, false},
                                           GuardCase{"RtuOverTcpLateFirst", kmmTcpIp, true},
                                           GuardCase{"RtuOverTcpLateBehind", kmmTcpIp, false}),
                         [](const ::testing::TestParamInfo<GuardCase> &info) { return std::string(info.param.name); });

// The watch for a late reply lasts LateReplyWatchMs; once the virtual clock has moved past it, a
// reply is no longer followed by a guard wait.
TEST_F(EngineTest, TheLateReplyWatchEndsAfterItsTime)
{
    TKroModbus_Settings s = rtu();
    s.Delay.TransientError = 0;
    open(s);
    fake->silence();
    TKroModbus_RequestSettings first = request(1, kmoAutoIgnoreError);
    EXPECT_FALSE(read2(&first));
    EXPECT_TRUE(link.LateReplyWatched());
    waiter.advance(link.LateReplyWatchMs());
    EXPECT_FALSE(link.LateReplyWatched());
    // A reply then goes without a guard: no wait after it.
    fake->feedHex(kReply2Other);
    log.clear();
    TKroModbus_RequestSettings next = request(1, kmoAutoIgnoreError);
    EXPECT_TRUE(read2(&next));
    EXPECT_EQ(values, QList<quint16>({0x1234, 0xABCD}));
    EXPECT_EQ(events(), "w50 send");
}

// RTU over TCP with noise on every drain wait: the line never falls quiet, so the engine connects
// anew, and the hook on the send stops the noise so the reply comes through clean.
TEST_F(EngineTest, GatewayThatKeepsSendingIsConnectedAnew)
{
    TKroModbus_Settings s = tcp(kmmTcpIp);
    s.Delay.BetweenCommands = 0;
    s.Delay.TransientError = 0;
    open(s);
    fake->silence();
    TKroModbus_RequestSettings first = request(1, kmoAutoIgnoreError);
    EXPECT_FALSE(read2(&first));
    // Noise on every wait of the drain: it never falls quiet.
    duringWait = [&](quint32) { fake->arrive(QByteArray(200, '\x55')); };
    fake->onSend = [&](const QByteArray &) { duringWait = nullptr; };
    fake->feedHex(kReply2Other);
    const int opensBefore = fake->openCount();
    TKroModbus_RequestSettings next = request(1, kmoAutoIgnoreError);
    EXPECT_TRUE(read2(&next));
    EXPECT_EQ(values, QList<quint16>({0x1234, 0xABCD}));
    EXPECT_EQ(fake->openCount(), opensBefore + 1);
}

// A reply refused for its CRC leaves a drain pending too; a later exception reply is a full answer
// and clears it.
TEST_F(EngineTest, RefusedReplyAlsoDrainsAndAnExceptionDoesNot)
{
    open(rtu());
    fake->feedHex("01 03 04 00 21 00 96 2A 58"); // bad CRC
    TKroModbus_RequestSettings rs = request(1, kmoAutoIgnoreError);
    EXPECT_FALSE(read2(&rs));
    EXPECT_TRUE(link.DrainPending());
    fake->feedHex(kIllegalAddress);
    EXPECT_FALSE(read2(&rs));
    EXPECT_EQ(rs.ResponseError, kmeIllegalDataAddress_Fatal);
    EXPECT_FALSE(link.DrainPending()) << "drained before the send; the drive answered in full";
}

// The second wait of the next request is the drain's; cancelling there ends the request with
// nothing written.
TEST_F(EngineTest, CancelDuringTheDrainSendsNothing)
{
    TKroModbus_Settings s = rtu();
    s.Delay.TransientError = 0;
    open(s);
    fake->silence();
    TKroModbus_RequestSettings first = request(1, kmoAutoIgnoreError);
    EXPECT_FALSE(read2(&first));
    const int sent = int(fake->written().size());
    // The transmission delay's wait, then the drain's.
    int waits = 0;
    duringWait = [&](quint32) {
        if (++waits == 2)
            cancel = true;
    };
    TKroModbus_RequestSettings next = request(1, kmoAutoIgnoreError);
    EXPECT_FALSE(read2(&next));
    EXPECT_EQ(next.ResponseError, kmeCancelled);
    EXPECT_EQ(fake->written().size(), sent);
}

// ---- Replies owed by given-up attempts: which later replies could be taken for them --------------

namespace {

// A frame from hexadecimal text with its CRC appended.
QByteArray withCrc(const char *hex)
{
    TKroBuffer frame = hexBytes(hex);
    AppendCrc(frame, false);
    return frame;
}

struct TwiceCase
{
    const char *name;
    TKroModbus_Medium medium;
    // Which copy comes first decides which words the read returns.
    bool lateFirst; // the given-up attempt's answer comes before the retry's (else right behind it)
};

void PrintTo(const TwiceCase &c, std::ostream *os)
{
    *os << c.name;
}

class RetryAnsweredTwice : public EngineTest, public ::testing::WithParamInterface<TwiceCase>
{
};

} // namespace

// The retry sends the same frame as the attempt it follows, so the late answer of that attempt is
// as much an answer to the request as the retry's own: one is taken, the other dropped and logged.
TEST_P(RetryAnsweredTwice, OneReplyIsTakenAndTheOtherDropped)
{
    // The first attempt times out, then both its late answer and the retry's answer arrive; the
    // first of the two is taken, the other is dropped and logged once as answered twice, and
    // nothing is left on the line.
    const TwiceCase &c = GetParam();
    TKroModbus_Settings s = c.medium == kmmTcpIp ? tcp(kmmTcpIp) : rtu();
    s.Delay.BetweenCommands = 0;
    s.Delay.TransientError = 0;
    s.Timeout.Response = 100;
    open(s);
    QStringList messages;
    g_messages = &messages;
    const QtMessageHandler previous = qInstallMessageHandler(collectMessages);

    // The late answer carries the words as the drive had them at the first attempt.
    const QByteArray late = hexBytes(kReply2);
    const QByteArray retry = hexBytes(kReply2Other);
    fake->silence();
    fake->feed(c.lateFirst ? late + retry : retry + late);
    TKroModbus_RequestSettings rs = request(2);
    EXPECT_TRUE(read2(&rs)) << CheckResponseErrorText(rs.ResponseError).toStdString();
    EXPECT_EQ(values, c.lateFirst ? QList<quint16>({0x0021, 0x0096}) : QList<quint16>({0x1234, 0xABCD}))
        << "the first of the two";
    EXPECT_EQ(fake->written().size(), 2);
    EXPECT_EQ(link.LateRepliesOwed(), 0) << "the given-up attempt's reply has come";
    EXPECT_EQ(fake->bytesAvailable(), 0) << "the other copy is gone";
    qInstallMessageHandler(previous);
    g_messages = nullptr;
    EXPECT_EQ(messages.filter(QStringLiteral("answered twice")).size(), 1) << messages.join(u'\n').toStdString();

    // The next request gets its own answer, without a guard: nothing is owed any more.
    fake->feedHex(kReply2Other);
    log.clear();
    TKroModbus_RequestSettings next = request(1);
    EXPECT_TRUE(read2(&next));
    EXPECT_EQ(values, QList<quint16>({0x1234, 0xABCD}));
    // With nothing owed, the next read only waits its zero transmission delay before sending and
    // gets no guard after the reply.
    EXPECT_EQ(events(), "w0 send");
}

INSTANTIATE_TEST_SUITE_P(Media, RetryAnsweredTwice,
                         ::testing::Values(TwiceCase{"RtuLateFirst", kmmModbusRtu, true},
                                           TwiceCase{"RtuRetryFirst", kmmModbusRtu, false},
                                           TwiceCase{"RtuOverTcpLateFirst", kmmTcpIp, true},
                                           TwiceCase{"RtuOverTcpRetryFirst", kmmTcpIp, false}),
                         [](const ::testing::TestParamInfo<TwiceCase> &info) { return std::string(info.param.name); });

// The reply of a request that gave up could be taken only for a reply of its shape: the same
// function and data length, or an exception. Only those are guarded to the end of their response
// time (w118 at 9600 baud, w116 for the shorter exception); any other only for the silence of 3.5
// characters that ends a frame (w5). (The first w50 is the transmission delay, the second what is
// left of the drain after the failed attempt.)
namespace {

struct ShapeCase
{
    const char *name;
    // The list handed to the read has this many entries, so it sets the register count of the next
    // read.
    int registers; // the next read's register count (the request that gave up read 2)
    const char *reply;
    const char *events;
};

void PrintTo(const ShapeCase &c, std::ostream *os)
{
    *os << c.name;
}

class OwedReplyShape : public EngineTest, public ::testing::WithParamInterface<ShapeCase>
{
};

// A two-register reply has the owed reply's shape and is guarded; a one-register reply has another
// length and waits only w5; an exception is guarded too. The w116 equals 100 ms plus 15 bytes at
// 10 bits, the 8-byte request and a 7-byte one-register reply, at 9600 baud: 15.6 ms.
const ShapeCase kShapes[] = {
    {"SameShapeIsGuarded", 2, "01 03 04 12 34 AB CD", "w50 w50 send w118"},
    {"OtherLengthIsNot", 1, "01 03 02 12 34", "w50 w50 send w5"},
    {"ExceptionIsGuarded", 1, "01 83 02", "w50 w50 send w116"},
};

} // namespace

// The owed reply stays owed after each case, as none of the replies here was taken for it.
TEST_P(OwedReplyShape, DecidesTheGuard)
{
    const ShapeCase &c = GetParam();
    TKroModbus_Settings s = rtu();
    s.Delay.TransientError = 0;
    open(s);
    fake->silence();
    TKroModbus_RequestSettings first = request(1, kmoAutoIgnoreError);
    EXPECT_FALSE(read2(&first));
    ASSERT_EQ(link.LateRepliesOwed(), 1);

    fake->feed(withCrc(c.reply));
    log.clear();
    QList<quint16> words(c.registers, 0x7777);
    TKroModbus_RequestSettings next = request(1, kmoAutoIgnoreError);
    link.ReadHoldingRegisters(1, 0x0200, words, &next);
    EXPECT_EQ(events(), c.events);
    EXPECT_EQ(link.LateRepliesOwed(), 1) << "nothing has come for it";
}

INSTANTIATE_TEST_SUITE_P(Replies, OwedReplyShape, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<ShapeCase> &info) { return std::string(info.param.name); });

// A reply that no late reply could look like is taken even with the late one right behind it;
// with the late one in front, the attempt is refused and tried again.
TEST_F(EngineTest, LateReplyOfAnotherShapeNeverAnswersARequest)
{
    // With the late reply behind, the own reply is taken at once with one send; with it in front,
    // the attempt is refused and retried, two sends. Either way the owed reply counts as come.
    TKroModbus_Settings s = rtu();
    s.Delay.TransientError = 0;
    open(s);
    const QByteArray own = withCrc("01 03 02 12 34");
    for (const bool lateFirst : {false, true}) {
        SCOPED_TRACE(lateFirst ? "late reply in front" : "late reply behind");
        fake->silence();
        TKroModbus_RequestSettings first = request(1, kmoAutoIgnoreError);
        EXPECT_FALSE(read2(&first));
        ASSERT_EQ(link.LateRepliesOwed(), 1);
        const QByteArray late = hexBytes(kReply2);
        fake->feed(lateFirst ? late + own : own + late);
        fake->feed(own);
        const qsizetype sent = fake->written().size();
        quint16 value = 0x7777;
        TKroModbus_RequestSettings next = request(2, kmoAutoIgnoreError);
        EXPECT_TRUE(link.ReadHoldingRegister(1, 0x0200, value, &next))
            << CheckResponseErrorText(next.ResponseError).toStdString();
        EXPECT_EQ(value, 0x1234);
        EXPECT_EQ(fake->written().size() - sent, lateFirst ? 2 : 1);
        EXPECT_EQ(link.LateRepliesOwed(), 0);
        // Left over for the next turn when the attempt was taken at once.
        while (fake->pendingReplies() > 0)
            link.ReadHoldingRegister(1, 0x0200, value, &next);
    }
}

// Nothing sent on a connection is answered on a new one: connecting anew (by the transport before
// a send, or by the engine) forgets the replies owed, and the next requests are not guarded.
TEST_F(EngineTest, ConnectingAnewForgetsTheRepliesOwed)
{
    // connectAnewOnNextSend makes the transport reconnect as the next frame goes out; the replies
    // owed on the old connection are then forgotten and the reply taken without a guard.
    TKroModbus_Settings s = tcp(kmmTcpIp);
    s.Delay.TransientError = 0;
    open(s);
    fake->silence();
    TKroModbus_RequestSettings first = request(1, kmoAutoIgnoreError);
    EXPECT_FALSE(read2(&first));
    ASSERT_TRUE(link.LateReplyWatched());

    fake->connectAnewOnNextSend();
    fake->feedHex(kReply2Other);
    log.clear();
    TKroModbus_RequestSettings next = request(1, kmoAutoIgnoreError);
    EXPECT_TRUE(read2(&next));
    EXPECT_EQ(values, QList<quint16>({0x1234, 0xABCD}));
    // The transmission delay and the drain after the failed attempt; no guard after the reply.
    EXPECT_EQ(events(), "w50 w150 send");
    EXPECT_FALSE(link.LateReplyWatched());
    EXPECT_EQ(link.LateRepliesOwed(), 0);

    // A send that fails makes the engine connect anew.
    fake->silence();
    // The same given-up read sets up one owed reply again.
    EXPECT_FALSE(read2(&first));
    ASSERT_EQ(link.LateRepliesOwed(), 1);
    // A failed send makes the engine connect anew, which also drops the owed reply and any pending
    // drain.
    fake->failNextSend();
    EXPECT_FALSE(read2(&first));
    EXPECT_EQ(first.ResponseError, kmeSendRequest_Fatal);
    EXPECT_EQ(link.LateRepliesOwed(), 0);
    EXPECT_FALSE(link.DrainPending()) << "nothing of the old connection is left to drain";
}
