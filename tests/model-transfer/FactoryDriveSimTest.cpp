// A factory-fresh simulated drive read whole by the program: every row it reads equals the
// program's default, and the read raises no warning, for the identity the simulator starts with
// and for another model and software it is given.

#include "TransferSimFixture.h"

namespace q740::test {
namespace {

constexpr quint16 kLiveFirst = 0x0C00;
constexpr quint16 kLiveLast = 0x0DFF;

struct FactoryCase
{
    const char *name;
    int versionIndex; // the program's selection, matching the drive's identity
    int modelCode;
    QStringList arguments; // the simulator's identity options (none: its own start identity)
};

void PrintTo(const FactoryCase &c, std::ostream *os)
{
    *os << c.name;
}

class FactoryDrive : public TransferSimTest, public ::testing::WithParamInterface<FactoryCase>
{
};

TEST_P(FactoryDrive, FirstReadEqualsTheProgramDefaults)
{
    const FactoryCase &c = GetParam();
    ASSERT_TRUE(select(c.versionIndex, c.modelCode)) << LastTableBuildError().toStdString();
    QStringList arguments{QStringLiteral("--parameters"), QStringLiteral("factory"), QStringLiteral("--units"),
                          QStringLiteral("1")};
    arguments << c.arguments;
    ASSERT_TRUE(startSim(arguments));
    EXPECT_EQ(simRegisters(1, 0x0D00, 2), (QList<quint16>{quint16(c.modelCode), quint16(softwareNumber(c.versionIndex))}))
        << "the drive reports the selection's identity";
    put("MEDIUM", "1");
    put("ModbusTcp_Host", "127.0.0.1");
    put("ModbusTcp_Port", QString::number(tcpPort()));
    put("ModbusTcp_RequestDelay", "0");
    ASSERT_TRUE(controller.GoOnlineWithoutWindow()) << prompt.shownTexts().join(" / ").toStdString();

    // Any "... Parameter skipped." warning would be an unexpected prompt.
    const TransferReport report = transmit.ReceiveAllParameters(params(), quint8(column()));
    EXPECT_EQ(report.Result, TransferResult::Success);
    EXPECT_TRUE(report.RefusedRows.isEmpty());

    QStringList differing;
    for (int row : rowsToRead()) {
        const PRM_REC &record = *params().row(row);
        // The monitor signals and the identity (registers 0x0C00 to 0x0DFF) are live readings of
        // the drive, not settings with a factory value.
        if (record.MONITOR_ONLY && record.PRMADDR >= kLiveFirst && record.PRMADDR <= kLiveLast)
            continue;
        if (record.Value_Index[kDriveValueColumn] != record.Value_Index[kDefaultColumn])
            differing << QStringLiteral("%1 (register %2): drive %3, default %4 (x 10000)")
                             .arg(record.PARAMETER_ID.isEmpty() ? record.Title : record.PARAMETER_ID)
                             .arg(record.PRMADDR, 4, 16, QLatin1Char('0'))
                             .arg(record.Value_Index[kDriveValueColumn].raw())
                             .arg(record.Value_Index[kDefaultColumn].raw());
    }
    EXPECT_TRUE(differing.isEmpty()) << differing.join(QStringLiteral("\n")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Identities, FactoryDrive,
    ::testing::Values(FactoryCase{"AsItStarts", 13, 1, {}},
                      FactoryCase{"Model40Software125", 13, 40,
                                  {QStringLiteral("--model"), QStringLiteral("40"), QStringLiteral("--software"),
                                   QStringLiteral("125")}}),
    [](const ::testing::TestParamInfo<FactoryCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace q740::test
