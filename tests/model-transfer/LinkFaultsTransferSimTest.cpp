// A whole read against a misbehaving line: one reply that a gateway holds back past its retry
// (on RTU framing nothing tells it from a later request's own reply), and a drive that answers
// busy to every request.

#include "TransferSimFixture.h"

#include "link/LinkRegisterServices.h"

namespace q740::test {
namespace {

class LinkFaultsTransfer : public TransferSimTest
{
protected:
    // Goes online again with the response time-out in units of 10 ms (serial and TCP alike); the
    // wait after a failed attempt is twice that.
    void reopen(int responseUnits)
    {
        put("RESPONSE_DELAY", QString::number(responseUnits));
        put("ModbusTcp_ResponseTimeout", QString::number(responseUnits));
        controller.Close_Communications();
        ASSERT_TRUE(controller.GoOnlineWithoutWindow()) << prompt.shownTexts().join(" / ").toStdString();
        newRequests();
    }

    // Column 7 set to a value no row holds, so that a row the read leaves alone shows.
    static void forgetDriveColumn()
    {
        for (int row = 1; row <= params().count(); ++row)
            params().row(row)->Value_Index[kDriveValueColumn] = 7_cy;
    }
};

// ---- A reply that comes after its retry's ---------------------------------------------------------

struct LateCase
{
    const char *name;
    Medium medium;
    int lateTenthsOfTimeout; // how late the held reply comes, in tenths of the response time-out
};

void PrintTo(const LateCase &c, std::ostream *os)
{
    *os << c.name;
}

class LateReplyDuringReadAll : public LinkFaultsTransfer, public ::testing::WithParamInterface<LateCase>
{
};

TEST_P(LateReplyDuringReadAll, NoRowGetsAnotherRowsWord)
{
    const LateCase &c = GetParam();
    ASSERT_TRUE(select(13, 40));
    startDrive(c.medium, 40, 125);
    reopen(10); // the program's default: 100 ms
    setProgramValues();
    loadParameterMap();
    ASSERT_TRUE(transmit.TransmitAllParameters(params(), quint8(column()), TransmitMode::AllRows).succeeded());
    // What the drive holds, read on a sound line.
    forgetDriveColumn();
    ASSERT_TRUE(transmit.ReceiveAllParameters(params(), quint8(column())).succeeded());
    QMap<int, Currency> drive;
    for (int row : rowsToRead())
        drive.insert(row, params().row(row)->Value_Index[kDriveValueColumn]);
    forgetDriveColumn();
    newRequests();

    // Every reply 20 ms after its request, so that the held one lands while a later request waits
    // for its own; the 21st reply is held back alone.
    const int lateMs = int(session.Link().Settings().Timeout.Response) * c.lateTenthsOfTimeout / 10;
    command(QStringLiteral("delay 20"));
    command(QStringLiteral("late %1 after=20").arg(lateMs));
    prompt.answerAllWith(PromptButton::Ok); // a partial read names its rows in a message
    const TransferReport report = transmit.ReceiveAllParameters(params(), quint8(column()));
    command(QStringLiteral("clear"));
    EXPECT_TRUE(report.completed());

    // The held request was tried again and its retry answered at once, before the held reply.
    const QList<SimRequest> requests = newRequests();
    qsizetype held = -1;
    for (qsizetype i = 0; i < requests.size(); ++i)
        if (requests[i].action.contains(QLatin1String("late:")))
            held = i;
    ASSERT_GE(held, 0);
    ASSERT_LT(held + 1, requests.size());
    EXPECT_EQ(requests[held + 1].frame, requests[held].frame) << "its retry";
    EXPECT_FALSE(requests[held + 1].action.contains(QLatin1String("late:")));

    // Failed rows are named; every other row holds what the drive holds.
    int wrong = 0;
    for (int row : rowsToRead()) {
        if (report.NotTransferredRows.contains(row))
            continue;
        const PRM_REC &record = *params().row(row);
        if (record.Value_Index[kDriveValueColumn] != drive.value(row)) {
            ++wrong;
            ADD_FAILURE() << record.PARAMETER_ID.toStdString() << " read "
                          << FormatCurrency(0, 4, true, record.Value_Index[kDriveValueColumn]).toStdString()
                          << ", the drive holds " << FormatCurrency(0, 4, true, drive.value(row)).toStdString();
        }
    }
    EXPECT_EQ(wrong, 0);
    if (!report.NotTransferredRows.isEmpty()) {
        EXPECT_EQ(report.Result, TransferResult::Partial);
    }
}

INSTANTIATE_TEST_SUITE_P(Delays, LateReplyDuringReadAll,
                         ::testing::Values(LateCase{"RtuOnPty_3_4T", Medium::Rtu, 34},
                                           LateCase{"RtuOnPty_5T", Medium::Rtu, 50},
                                           LateCase{"RtuOnPty_10T", Medium::Rtu, 100},
                                           LateCase{"RtuOverTcp_3_4T", Medium::RtuOverTcp, 34},
                                           LateCase{"RtuOverTcp_5T", Medium::RtuOverTcp, 50},
                                           LateCase{"RtuOverTcp_10T", Medium::RtuOverTcp, 100}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- A drive busy to every request ------------------------------------------------------------------

struct BusyCase
{
    const char *name;
    QList<PromptButton> answers; // to the question, in turn
    int busyBlocks;              // blocks whose own request went out before the read ended
};

void PrintTo(const BusyCase &c, std::ostream *os)
{
    *os << c.name;
}

class BusyDrive : public LinkFaultsTransfer, public ::testing::WithParamInterface<BusyCase>
{
};

TEST_P(BusyDrive, AsksAfterTheSecondBusyBlockAndNoEndsTheRead)
{
    const BusyCase &c = GetParam();
    ASSERT_TRUE(select(13, 40));
    startDrive(Medium::Rtu, 40, 125);
    // The busy replies come at once: no wait after a failed attempt, so the read runs quickly.
    TKroModbus_Settings quick = session.Link().Settings();
    quick.Delay.TransientError = 0;
    ASSERT_TRUE(session.Link().Open(quick)) << session.Link().OpenErrorText().toStdString();
    forgetDriveColumn();
    command(QStringLiteral("exception 6 *"));
    for (PromptButton answer : c.answers)
        prompt.expect(LinkRegisterServices::BusyQuestion(), answer);
    const TransferReport report = transmit.ReceiveAllParameters(params(), quint8(column()));
    command(QStringLiteral("clear"));
    EXPECT_FALSE(report.completed()) << "stopped as an abort stops it";

    // Each block: its two attempts; a block redone register by register: two attempts a register.
    const std::vector<int> rows = [] {
        const QList<int> list = rowsToRead();
        return std::vector<int>(list.cbegin(), list.cend());
    }();
    const QList<RegisterRun> runs = BuildRegisterRuns(params(), rows);
    ASSERT_GE(runs.size(), c.busyBlocks);
    QStringList expected;
    for (int block = 0; block < c.busyBlocks; ++block) {
        const RegisterRun &run = runs[block];
        expected << describe(3, run.FirstRegister, run.Count) << describe(3, run.FirstRegister, run.Count);
        // The last block asked about is not redone; the ones before it are.
        if (block + 1 < c.busyBlocks) {
            for (int i = 0; i < run.Count; ++i)
                expected << describe(3, run.FirstRegister + i, 1) << describe(3, run.FirstRegister + i, 1);
        }
    }
    EXPECT_EQ(describe(newRequests()), expected);
    EXPECT_EQ(prompt.shown().size(), c.answers.size());
    for (int row = 1; row <= params().count(); ++row)
        EXPECT_EQ(params().row(row)->Value_Index[kDriveValueColumn], 7_cy) << "row " << row;
}

INSTANTIATE_TEST_SUITE_P(Answers, BusyDrive,
                         ::testing::Values(BusyCase{"No", {PromptButton::No}, 2},
                                           BusyCase{"YesThenNo", {PromptButton::Yes, PromptButton::No}, 4}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace q740::test
