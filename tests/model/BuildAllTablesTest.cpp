// The whole build of the built-in tables: the start-up build, every software version with a model
// of each voltage class, per-model values, the monitor-signal table and its groups, rebuilds in
// place and the hooks into the main window.

#include "BuilderFixture.h"

#include <QSet>

namespace q740::test {
namespace {

// Rows per group as the drive family's parameter list has them (group 19 holds none).
const std::map<QChar, int> kRowsPerGroup = {
    {QLatin1Char('A'), 46}, {QLatin1Char('B'), 15}, {QLatin1Char('C'), 19}, {QLatin1Char('D'), 44},
    {QLatin1Char('E'), 21}, {QLatin1Char('F'), 49}, {QLatin1Char('G'), 48}, {QLatin1Char('H'), 34},
    {QLatin1Char('I'), 47}, {QLatin1Char('J'), 12}, {QLatin1Char('K'), 43}, {QLatin1Char('L'), 66},
    {QLatin1Char('M'), 67}, {QLatin1Char('N'), 13}, {QLatin1Char('O'), 48}, {QLatin1Char('P'), 33},
    {QLatin1Char('Q'), 37}, {QLatin1Char('R'), 15}, {QLatin1Char('S'), 7},  {QLatin1Char('U'), 20},
    {QLatin1Char('V'), 4},  {QLatin1Char('W'), 34}, {QLatin1Char('X'), 64}, {QLatin1Char('Y'), 18},
};

// Parameter identities that no built-in row binds.
const TDependencyIndex kUnboundParameterIndexes[] = {
    deiAutoTuning,          deiCtValue,          deiFrameRating,          deiFrequencyCommand16, deiMotorFla2,
    deiMotorNoLoadAmperage, deiDriveDutySelection, deiMotorRatedSlip,     deiNumberOfTurnsThroughCt,
    deiPidDerivativeTime,   deiPidGain,          deiPidIntegralTime,      deiPidModeSelection,   deiS7TerminalSelection,
    deiS8TerminalSelection, deiServiceFactor,    deiTemperatureUnits,     deiTorqueBoost,
};

// Monitor identities that no built-in signal binds.
const TDependencyIndex kUnboundSignalIndexes[] = {
    deiPulseInputFreq, deiDemoMode4, deiElapsedHours, deiElapsedHr10000, deiKeypadFrequency, deiOutputTorque,
    deiPulseFrequency, deiDO1,       deiDO2,          deiTerminalAin,    PidFb_Addr,         PidIn_Addr,
};

// Parameter ids that every version build keeps hidden in the visibility checks tried, each with an
// empty version set.
const char *const kNeverVisible[] = {"02-15", "02-16", "02-17", "02-18", "03-17", "03-18"};

// Ids in the order of the built-in data. Tests compare them with tableIds to show that the table
// holds one row per data entry, in data order.
QStringList dataIds()
{
    QStringList ids;
    for (const ParameterRow &row : builtInData()->parameters)
        ids << row.id;
    return ids;
}

// Ids of the built parameter table, read from row 1 upwards, since rows are numbered from 1.
QStringList tableIds()
{
    QStringList ids;
    const PrmTable &table = Tables().ParameterTable;
    for (int row = 1; row <= table.count(); ++row)
        ids << table.row(row)->PARAMETER_ID;
    return ids;
}

// The register word of value × divisor, when it is a whole number that fits 16 bits.
bool fitsRegister(Currency value, Currency divisor, bool isSigned)
{
    // For example, 0.1 at divisor 10 gives 1, a whole word. 0.15 at divisor 10 gives 1.5 and fails
    // before any range check.
    const Currency scaled = value * divisor;
    if (!scaled.isWhole())
        return false;
    const qint64 whole = scaled.truncated();
    // Signed rows must fit -32768 to 32767, and unsigned rows 0 to 65535.
    return isSigned ? whole >= -32768 && whole <= 32767 : whole >= 0 && whole <= 65535;
}

// Every row of the current build is complete and consistent.
void expectConsistentRows()
{
    const PrmTable &table = Tables().ParameterTable;
    // The version index of the current build, which also selects the expected list items.
    const int version = driveState().SoftwareVersionIndex;
    const TableResolver resolver(*builtInData());
    for (int row = 1; row <= table.count(); ++row) {
        const PRM_REC &r = *table.row(row);
        SCOPED_TRACE(r.PARAMETER_ID.toStdString());
        const Currency value = r.Value_Index[kDefaultColumn];
        const Currency minimum = GetRangeValue(r.Range_Step, rkMinimum);
        const Currency maximum = GetRangeValue(r.Range_Step, rkMaximum);
        const Currency divisor = GetRangeValue(r.Range_Step, rkDivisor);
        EXPECT_EQ(r.Index, row);
        EXPECT_FALSE(r.Title.isEmpty());
        // A fresh build gives columns 0 to 3 and the drive column the default value.
        for (const int column : {0, 1, 2, 3, kDriveValueColumn})
            EXPECT_EQ(r.Value_Index[size_t(column)], value) << "column " << column;
        EXPECT_LE(minimum, value);
        EXPECT_LE(value, maximum);
        EXPECT_LT(minimum, maximum);
        // Only divisors 1, 10, 100 and 1000 occur.
        EXPECT_TRUE(divisor == 1_cy || divisor == 10_cy || divisor == 100_cy || divisor == 1000_cy) << divisor.raw();
        // A negative minimum makes the row signed, so value, minimum and maximum must all fit a
        // signed word.
        const bool isSigned = minimum.isNegative();
        for (const Currency v : {value, minimum, maximum})
            EXPECT_TRUE(fitsRegister(v, divisor, isSigned)) << v.raw();
        EXPECT_EQ(r.APPLICATION_ID, FlashSetRange(1, 9));
        EXPECT_EQ(r.ADVANCED, 0);
        EXPECT_FALSE(r.KVA_VOLTAGE);
        EXPECT_FALSE(r.IsContinuation);
        // The number is read from the id after its third character, and the menu letter from its
        // first two digits: 03-19 gives 19 and menu D.
        EXPECT_EQ(r.PRMNUM, r.PARAMETER_ID.mid(3).toInt());
        EXPECT_EQ(r.Menu.unicode() - u'A', r.PARAMETER_ID.left(2).toInt());

        // Rows that are not lists carry no items.
        if (r.EDIT_TYPE != PrmEditType::List) {
            EXPECT_EQ(r.ValueSTR.TOTAL, 0);
            continue;
        }
        // The items of the kind in this version that lie in the row's range, "%.2d:%s" each.
        const QList<ListItem> expected = resolver.parameterListItems(
            PrmListIdName(r.PrmListId), version, minimum.raw(), maximum.raw());
        ASSERT_EQ(r.ValueSTR.TOTAL, expected.size());
        for (int i = 0; i < r.ValueSTR.TOTAL; ++i) {
            EXPECT_EQ(r.ValueSTR.TRVALUE[size_t(i)], expected[i].value);
            EXPECT_EQ(r.ValueSTR.STRARRAY[size_t(i)],
                      QStringLiteral("%1:").arg(expected[i].value, 2, 10, QLatin1Char('0')) + expected[i].text);
        }
        // Only a row present in this version must have its default among its items.
        if (r.FLASHNO_INDEX.test(size_t(version))) {
            EXPECT_GE(ListIndexOfValue(table, row, value), 0) << "the default is an item";
        }
    }
}

// The rows each dependency index is bound to, as the data binds them (a later binding wins).
void expectParameterBindings()
{
    // Maps each binding name to its 1-based row. The hash assignment overwrites, so a name bound
    // at positions 4 and 9 expects row 10.
    QHash<QString, int> expected;
    const QList<ParameterRow> &rows = builtInData()->parameters;
    for (int position = 0; position < rows.size(); ++position)
        for (const QString &name : rows[position].bindings)
            expected[name] = position + 1;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(Tables().DependencyMap[size_t(*DependencyIndexFromName(it.key()))], it.value()) << it.key().toStdString();
    // 58 names are bound. The same count must come from the map over the parameter index range.
    EXPECT_EQ(expected.size(), 58);
    int bound = 0;
    for (int index = deiAccelerationTime1; index <= deiPressure09; ++index)
        bound += Tables().DependencyMap[size_t(index)] > 0;
    EXPECT_EQ(bound, 58);
    // The listed identities stay at -1, the mark of no bound row.
    for (const TDependencyIndex index : kUnboundParameterIndexes)
        EXPECT_EQ(Tables().DependencyMap[index], -1) << DependencyIndexName(index).toStdString();
}

// ---- Start-up ------------------------------------------------------------------------------------

TEST_F(BuiltTablesTest, StartUpBuildsEveryTable)
{
    // Counts from the start-up build: 804 parameters, 63 signals, 14 software versions with the
    // last at index 13, and 41 drive models.
    const TableState &tables = Tables();
    EXPECT_EQ(tables.ParameterCount, 804);
    EXPECT_EQ(tables.MonitorCount, 63);
    EXPECT_EQ(tables.FlashVersionCount, 14);
    EXPECT_EQ(tables.LastFlashVersionIndex, 13);
    EXPECT_EQ(tables.DriveModelCount, 41);
    EXPECT_TRUE(tables.TableBuildEnabled);
    // The start-up build selects version index 0 and model code 1.
    EXPECT_EQ(driveState().SoftwareVersionIndex, 0);
    EXPECT_EQ(driveState().DriveModelCode, 1);
    // Parameter rows come out in the order of the built-in data.
    EXPECT_EQ(tableIds(), dataIds());
    // Only the caption: the main window is not ready yet, so nothing is refreshed.
    EXPECT_EQ(m_events.calls, QStringList{QStringLiteral("caption:Q740 Link Software")});
    // The start-up build records no error and shows no prompt.
    EXPECT_TRUE(LastTableBuildError().isEmpty());
    EXPECT_TRUE(m_prompt.shown().isEmpty());
}

TEST_F(BuiltTablesTest, FirstBuildTakesTheValuesOfModelIndexOne)
{
    // The model list exists only after the first build.
    EXPECT_EQ(parameter(QStringLiteral("02-01")).Value_Index[kDefaultColumn], 3.4_cy);
    // Signal 34's maximum comes from the same model as the default of 02-01.
    EXPECT_EQ(GetRangeValue(signalRow(34).Range_Step, rkMaximum), 3.4_cy);
}

// ---- Every software version ----------------------------------------------------------------------

class EveryVersionTest : public BuiltTablesTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(EveryVersionTest, SameRowsCompleteAndBound)
{
    const int version = GetParam();
    const QStringList ids = dataIds();
    for (const int code : {10, 45}) { // 230 V and 460 V
        SCOPED_TRACE("model code " + std::to_string(code));
        // select rebuilds for the given version and model code. On failure, the build error is
        // printed.
        ASSERT_TRUE(select(version, code)) << LastTableBuildError().toStdString();
        ASSERT_EQ(Tables().ParameterCount, 804);
        EXPECT_EQ(tableIds(), ids);

        std::map<QChar, int> perGroup;
        std::map<QChar, int> treeIndex;
        const PrmTable &table = Tables().ParameterTable;
        for (int row = 1; row <= table.count(); ++row) {
            const PRM_REC &r = *table.row(row);
            ++perGroup[r.Menu];
            // emplace keeps the tree index of a group's first row, so every later row of that
            // group must carry the same index.
            treeIndex.emplace(r.Menu, r.intTreeMainIndex);
            EXPECT_EQ(r.intTreeMainIndex, treeIndex[r.Menu]) << r.PARAMETER_ID.toStdString();
        }
        // Row counts per group are the same in every version and voltage class.
        EXPECT_EQ(perGroup, kRowsPerGroup);
        int expectedTree = 0;
        // std::map orders the groups by letter, so the tree indexes must run 1, 2, 3 in that order
        // over the groups present. U, which follows the empty T, therefore gets 20.
        for (const auto &[group, index] : treeIndex)
            EXPECT_EQ(index, ++expectedTree) << QString(group).toStdString();

        expectConsistentRows();
        expectParameterBindings();
        // Motor FLA binds to 17-02 in every version, at that row's place in the built table.
        EXPECT_EQ(Tables().DependencyMap[deiMotorFla], rowOf(QStringLiteral("17-02")));

        for (const char *id : kNeverVisible) {
            const int row = rowOf(QString::fromLatin1(id));
            ASSERT_GT(row, 0) << id;
            EXPECT_FALSE(IsParameterVisible(table, row, 0, 0)) << id;
            EXPECT_FALSE(IsParameterVisible(table, row, 0, 2)) << id;
            // An empty version set means these rows belong to no software version.
            EXPECT_TRUE(table.row(row)->FLASHNO_INDEX.none()) << id;
        }

        // Two rows share register 0x0B1E.
        EXPECT_EQ(parameter(QStringLiteral("11-28")).PRMADDR, 0x0B1E);
        EXPECT_EQ(parameter(QStringLiteral("11-30")).PRMADDR, 0x0B1E);
        EXPECT_EQ(Tables().MonitorCount, 63);
    }
}

// Version indexes 0 to 13, the 14 versions of the start-up build.
INSTANTIATE_TEST_SUITE_P(Versions, EveryVersionTest, ::testing::Range(0, 14),
                         [](const auto &info) { return "Index" + std::to_string(info.param); });

// Item counts of list rows that differ between software versions.
struct ListCountCase
{
    const char *id;
    // from and to bound the version indexes inclusively, and count is the item count within them.
    int from;
    int to;
    int count;
};

TEST_F(BuiltTablesTest, ListItemCountsFollowTheSoftwareVersion)
{
    // For example, 03-11 has 39 items at index 4, 53 from 5 to 7 and 55 from 8 to 13. Rows with a
    // single entry keep their count in every version.
    const ListCountCase cases[] = {
        {"01-00", 0, 13, 17}, {"00-04", 0, 13, 3},  {"03-00", 0, 4, 54},  {"03-00", 5, 13, 62}, {"03-01", 0, 3, 54},
        {"03-05", 5, 13, 62}, {"03-11", 4, 4, 39},  {"03-11", 5, 7, 53},  {"03-11", 8, 13, 55}, {"03-19", 0, 7, 8},
        {"03-19", 8, 13, 16}, {"09-07", 0, 4, 4},   {"09-07", 5, 13, 5},  {"10-00", 0, 4, 5},   {"10-00", 5, 13, 7},
        {"10-35", 0, 4, 24},  {"10-35", 5, 13, 25}, {"17-00", 0, 4, 5},   {"17-00", 5, 13, 7},  {"24-00", 0, 4, 7},
        {"24-00", 5, 13, 10}, {"04-00", 0, 13, 8},  {"13-08", 0, 13, 8},  {"23-36", 0, 13, 4},
    };
    for (int version = 0; version < 14; ++version) {
        // Model code 1 is used throughout, so only the version changes the lists.
        ASSERT_TRUE(select(version, 1));
        for (const ListCountCase &c : cases) {
            if (version >= c.from && version <= c.to) {
                EXPECT_EQ(parameter(QString::fromLatin1(c.id)).ValueSTR.TOTAL, c.count) << c.id << " at index " << version;
            }
        }
    }
}

TEST_F(BuiltTablesTest, VersionIndexTwoTakesTheBranchesOfTheOldestVersions)
{
    // FLASH NO. 1001 is the largest but one, yet index 2 is below every threshold.
    const auto snapshot = [] {
        QStringList rows;
        const PrmTable &table = Tables().ParameterTable;
        for (int row = 1; row <= table.count(); ++row) {
            const PRM_REC &r = *table.row(row);
            // One line per row: title, unit, raw default, minimum, maximum, divisor and item
            // count.
            rows << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                        .arg(r.Title, GetRangeUnit(r.Range_Step))
                        .arg(r.Value_Index[kDefaultColumn].raw())
                        .arg(GetRangeValue(r.Range_Step, rkMinimum).raw())
                        .arg(GetRangeValue(r.Range_Step, rkMaximum).raw())
                        .arg(GetRangeValue(r.Range_Step, rkDivisor).raw())
                        .arg(r.ValueSTR.TOTAL);
        }
        return rows;
    };
    // A snapshot of version index 0 from the start-up build. Index 2 gives the same rows; index 13
    // does not.
    const QStringList oldest = snapshot();
    ASSERT_TRUE(select(2, 1));
    EXPECT_EQ(snapshot(), oldest);
    ASSERT_TRUE(select(13, 1));
    EXPECT_NE(snapshot(), oldest);
}

// The version set of 10-28 follows the built version. Up to index 4 it covers 0 to 4 and has a
// gain title; from index 7 it covers 0 to 255 and is monitor only. 22-29 becomes visible from
// index 8.
TEST_F(BuiltTablesTest, VersionSetsThatDependOnTheBuild)
{
    ASSERT_TRUE(select(4, 1));
    EXPECT_EQ(parameter(QStringLiteral("10-28")).FLASHNO_INDEX, FlashSetRange(0, 4));
    EXPECT_EQ(parameter(QStringLiteral("10-28")).Title, QStringLiteral("PID Feedback display Gain"));
    ASSERT_TRUE(select(7, 1));
    EXPECT_EQ(parameter(QStringLiteral("10-28")).FLASHNO_INDEX, FlashSetRange(0, 255));
    EXPECT_TRUE(parameter(QStringLiteral("10-28")).MONITOR_ONLY);
    EXPECT_FALSE(IsParameterVisible(Tables().ParameterTable, rowOf(QStringLiteral("22-29")), 0, 0));
    ASSERT_TRUE(select(8, 1));
    EXPECT_TRUE(IsParameterVisible(Tables().ParameterTable, rowOf(QStringLiteral("22-29")), 0, 0));
}

// ---- Per-model values ----------------------------------------------------------------------------

struct ModelValueCase
{
    const char *name;
    int version;
    int code;
    const char *id;
    Currency value;
    Currency minimum;
    Currency maximum;
};

class ModelValueTest : public BuiltTablesTest, public ::testing::WithParamInterface<ModelValueCase>
{
};

TEST_P(ModelValueTest, TakesTheModelsValues)
{
    const ModelValueCase &c = GetParam();
    ASSERT_TRUE(select(c.version, c.code));
    const PRM_REC &r = parameter(QString::fromLatin1(c.id));
    EXPECT_EQ(r.Value_Index[kDefaultColumn], c.value);
    EXPECT_EQ(GetRangeValue(r.Range_Step, rkMinimum), c.minimum);
    EXPECT_EQ(GetRangeValue(r.Range_Step, rkMaximum), c.maximum);
}

// The first and last model of each voltage class (codes 1, 18, 33, 55 are model indexes 1, 18,
// 19, 41), and a code of no model, which takes the values of model index 1.
const ModelValueCase kModelValues[] = {
    {"AccelerationFirst230", 0, 1, "00-14", 10_cy, 0.1_cy, 6000_cy},
    {"AccelerationLast230", 0, 18, "00-14", 20_cy, 0.1_cy, 6000_cy},
    {"AccelerationFirst460", 0, 33, "00-14", 10_cy, 0.1_cy, 6000_cy},
    {"AccelerationLast460", 0, 55, "00-14", 20_cy, 0.1_cy, 6000_cy},
    {"AccelerationNoModel", 0, 20, "00-14", 10_cy, 0.1_cy, 6000_cy},
    {"MaxVoltageFirst230", 0, 1, "01-03", 230_cy, 0.1_cy, 255_cy},
    {"MaxVoltageLast230", 13, 18, "01-03", 230_cy, 0.1_cy, 255_cy},
    {"MaxVoltageFirst460", 0, 33, "01-03", 460_cy, 0.2_cy, 510_cy},
    {"MaxVoltageLast460", 13, 55, "01-03", 460_cy, 0.2_cy, 510_cy},
    {"RatedCurrentFirst230", 0, 1, "02-01", 3.4_cy, 0_cy, 6.8_cy},
    {"RatedCurrentLast230", 0, 18, "02-01", 370_cy, 0_cy, 740_cy},
    {"RatedCurrentFirst460", 0, 33, "02-01", 1.7_cy, 0_cy, 3.4_cy},
    {"RatedCurrentLast460", 0, 55, "02-01", 465_cy, 0_cy, 930_cy},
    {"MiddleVoltageOldSoftware", 6, 1, "01-07", 14.6_cy, 0_cy, 255_cy},
    {"MiddleVoltageNewSoftware", 7, 1, "01-07", 15.5_cy, 0_cy, 255_cy},
    {"MiddleVoltage460SameInBoth", 6, 55, "01-07", 31.4_cy, 0_cy, 510_cy},
    {"MinimumVoltageNewSoftware", 7, 1, "01-09", 8.3_cy, 0_cy, 255_cy},
    {"OvervoltageLevel460", 0, 55, "08-02", 770_cy, 660_cy, 820_cy},
};

// Each case names the row, the version and the model code, with the expected default, minimum and
// maximum.
INSTANTIATE_TEST_SUITE_P(Models, ModelValueTest, ::testing::ValuesIn(kModelValues),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(BuiltTablesTest, RatedCurrentMaximumIsTwiceItsDefaultForEveryModel)
{
    for (int index = 1; index <= kMaxDriveModels; ++index) {
        // The model code is read from the model record's InvNum maximum, for each index from 1 to
        // kMaxDriveModels.
        const int code = Tables().DriveModelTable[size_t(index)]->InvNum.Maximum;
        // Odd indexes build version 0 and even ones version 13, so both ends of the version list
        // are covered.
        ASSERT_TRUE(select(index % 2 ? 0 : 13, code));
        const PRM_REC &r = parameter(QStringLiteral("02-01"));
        // The maximum is twice the default: for example, 3.4 and 6.8 for model code 1.
        EXPECT_EQ(GetRangeValue(r.Range_Step, rkMaximum), r.Value_Index[kDefaultColumn] * 2_cy) << code;
        // The default equals GetModelDefault(24, index), and signal 34's maximum equals
        // GetModelDefault(65, index), for the same model index.
        EXPECT_EQ(r.Value_Index[kDefaultColumn], GetModelDefault(24, index)) << code;
        EXPECT_EQ(GetRangeValue(signalRow(34).Range_Step, rkMaximum), GetModelDefault(65, index)) << code;
    }
}

TEST_F(BuiltTablesTest, MotorFrequencyOptionChangesNoDefault)
{
    const auto defaults = [] {
        QList<qint64> values;
        const PrmTable &table = Tables().ParameterTable;
        for (int row = 1; row <= table.count(); ++row)
            values << table.row(row)->Value_Index[kDefaultColumn].raw();
        return values;
    };
    programOptions().Motor50HzDefaults = false;
    ASSERT_TRUE(select(13, 40));
    const QList<qint64> sixty = defaults();
    programOptions().Motor50HzDefaults = true;
    ASSERT_TRUE(select(13, 40));
    // Switching Motor50HzDefaults and rebuilding version 13 with model code 40 leaves every
    // default as it was.
    EXPECT_EQ(defaults(), sixty);
}

// ---- Monitor-signal table ------------------------------------------------------------------------

TEST_F(BuiltTablesTest, MonitorGroupsAreEachReadByOneRequest)
{
    struct Group
    {
        quint16 firstRegister;
        int firstRow;
        int lastRow;
    };
    // Each group gives its lowest register and its first and last signal rows. Row 1 belongs to no
    // group.
    const Group groups[] = {{0x0D00, 2, 3},   {0x0D08, 4, 4},   {0x2501, 5, 7},   {0x2520, 8, 23}, {0x2522, 24, 31},
                            {0x0C10, 32, 38}, {0x0C2D, 39, 43}, {0x2528, 44, 47}, {0x252A, 48, 63}};
    const PrmTable &table = Tables().MonitorTable;
    ASSERT_EQ(table.count(), 63);
    EXPECT_EQ(table.row(1)->PRMADDR, 62);
    EXPECT_EQ(table.row(1)->Title, QStringLiteral("NOT USED"));
    // Groups are numbered from 1 to kMonitorGroupCount.
    for (int g = 1; g <= kMonitorGroupCount; ++g) {
        const Group &expected = groups[g - 1];
        const MonitorGroupRecord &group = Tables().MonitorGroups[size_t(g)];
        EXPECT_EQ(group.FirstRow, expected.firstRow) << g;
        EXPECT_EQ(group.LastRow, expected.lastRow) << g;
        // These start values let the first row set both the lowest and the highest register.
        quint16 lowest = 0xFFFF;
        quint16 highest = 0;
        for (int row = group.FirstRow; row <= group.LastRow; ++row) {
            lowest = qMin(lowest, table.row(row)->PRMADDR);
            highest = qMax(highest, table.row(row)->PRMADDR);
        }
        EXPECT_EQ(lowest, expected.firstRegister) << g;
        // One read of function 3 covers at most 125 registers; the groups are far below that.
        EXPECT_LE(highest - lowest + 1, 16) << g;
    }
}

TEST_F(BuiltTablesTest, SignalsOfOneRegister)
{
    const PrmTable &table = Tables().MonitorTable;
    EXPECT_EQ(table.row(5)->PRMADDR, 0x2501);
    EXPECT_EQ(table.row(6)->PRMADDR, 0x2501);
    EXPECT_EQ(table.row(7)->PRMADDR, 0x2502);
    // Rows 8 to 23 share 0x2520. Each is shifted by its offset from row 8 before the mask: 0 for
    // row 8 and 15 for row 23.
    for (int row = 8; row <= 23; ++row) {
        EXPECT_EQ(table.row(row)->PRMADDR, 0x2520) << row;
        EXPECT_EQ(table.row(row)->AdvancedOscOperations.Order, aooShiftThenMask) << row;
        EXPECT_EQ(table.row(row)->AdvancedOscOperations.Value1.Value, Currency::fromWhole(row - 8)) << row;
    }
    // Four views of one analog register: divisors 10, 10, 100, 50; only the first is offered.
    const Currency divisors[] = {10_cy, 10_cy, 100_cy, 50_cy};
    const char *const units[] = {"%", "%", "V", "mA"};
    // Four blocks of four views, starting at rows 48, 52, 56 and 60. Each view keeps the register
    // of its block's first row.
    for (int first : {48, 52, 56, 60}) {
        for (int view = 0; view < 4; ++view) {
            const PRM_REC &r = *table.row(first + view);
            EXPECT_EQ(r.PRMADDR, table.row(first)->PRMADDR) << first + view;
            EXPECT_EQ(r.AdvancedOscOperations.Value1.Value, divisors[view]) << first + view;
            EXPECT_EQ(r.AdvancedOscUnits.Text, QString::fromLatin1(units[view])) << first + view;
            // Only view 0 of each block is not monitor only.
            EXPECT_EQ(r.MONITOR_ONLY, view > 0) << first + view;
        }
    }
}

TEST_F(BuiltTablesTest, SignalIdentitiesSaveIdsAndLists)
{
    const TableState &tables = Tables();
    // Two identities can bind one signal: PidOut_Addr and deiDemoMode1 both map to row 33.
    EXPECT_EQ(tables.DependencyMap[PidOut_Addr], 33);
    EXPECT_EQ(tables.DependencyMap[deiDemoMode1], 33);
    EXPECT_EQ(tables.DependencyMap[deiOutputCurrent], 34);
    EXPECT_EQ(tables.DependencyMap[deiFrequencyCommand], 7);
    int bound = 0;
    for (int index = deiAbnormalState; index <= PidOut_Addr; ++index)
        bound += tables.DependencyMap[size_t(index)] > 0;
    // 65 identities in the signal index range have a row.
    EXPECT_EQ(bound, 65);
    for (const TDependencyIndex index : kUnboundSignalIndexes)
        EXPECT_EQ(tables.DependencyMap[index], -1) << DependencyIndexName(index).toStdString();

    // Rows 33 and 44 share the save id OtpFrq, and rows 24 and 56 share legacy index 11.
    EXPECT_EQ(signalRow(1).SaveId, QStringLiteral("NotUsd"));
    EXPECT_EQ(signalRow(33).SaveId, QStringLiteral("OtpFrq"));
    EXPECT_EQ(signalRow(44).SaveId, QStringLiteral("OtpFrq"));
    EXPECT_EQ(signalRow(44).LegacyIndex, 2);
    EXPECT_EQ(signalRow(24).LegacyIndex, 11);
    EXPECT_EQ(signalRow(56).LegacyIndex, 11);
    EXPECT_TRUE(signalRow(2).SaveId.isEmpty());
    // A row without a save id has legacy index -1.
    EXPECT_EQ(signalRow(2).LegacyIndex, -1);

    EXPECT_EQ(signalRow(24).ValueSTR.STRARRAY, (std::vector<QString>{QStringLiteral("Open"), QStringLiteral("01 Closed")}));
    // Rows 39 to 44 use the fault-log list, with 62 items each.
    for (int row = 39; row <= 44; ++row) {
        EXPECT_EQ(signalRow(row).OscListId, oliFaultLog) << row;
        EXPECT_EQ(signalRow(row).ValueSTR.TOTAL, 62) << row;
    }
    EXPECT_EQ(signalRow(4).ValueSTR.TOTAL, 11);
    EXPECT_EQ(signalRow(1).ValueSTR.TOTAL, 0);
    EXPECT_EQ(signalRow(7).AdvancedOscRange.Maximum.Index.Index, Max_Freq);
    EXPECT_EQ(signalRow(35).AdvancedOscRange.Maximum.Index.Index, Max_Volt);
    EXPECT_EQ(signalRow(38).AdvancedOscRange.Maximum.Index.Index, Max_RPM);
    EXPECT_EQ(signalRow(33).DemoModeBase, 65535_cy);
    EXPECT_EQ(signalRow(33).DemoModeRange, 5);
    EXPECT_EQ(signalRow(37).DemoModeBase, 1.1_cy);
    EXPECT_EQ(signalRow(32).AdvancedOscPrecision.Value, 2_cy);
}

TEST_F(BuiltTablesTest, OutputCurrentScaleFollowsTheModel)
{
    ASSERT_TRUE(select(0, 5)); // table 65 has 20 where the rated current table has 20.1
    EXPECT_EQ(GetRangeValue(signalRow(34).Range_Step, rkMaximum), 20_cy);
    EXPECT_EQ(signalRow(34).AdvancedOscRange.Maximum.Value, 20_cy);
    EXPECT_EQ(parameter(QStringLiteral("02-01")).Value_Index[kDefaultColumn], 20.1_cy);
    ASSERT_TRUE(select(0, 25)); // no model: model index 1
    EXPECT_EQ(GetRangeValue(signalRow(34).Range_Step, rkMaximum), 3.4_cy);
}

// ---- Rebuilds ------------------------------------------------------------------------------------

TEST_F(BuiltTablesTest, RebuildReplacesEveryProgramValueInTheSameRecords)
{
    // Every value column of every row is set to 12345, and the row pointers are kept, before the
    // rebuild.
    PrmTable &table = Tables().ParameterTable;
    std::vector<const PRM_REC *> records;
    for (int row = 1; row <= table.count(); ++row) {
        records.push_back(table.row(row));
        for (const int column : {0, 1, 2, 3, kDriveValueColumn, kDefaultColumn})
            table.row(row)->Value_Index[size_t(column)] = 12345_cy;
    }
    std::vector<const PRM_REC *> signalRecords;
    for (int row = 1; row <= Tables().MonitorCount; ++row)
        signalRecords.push_back(Tables().MonitorTable.row(row));

    ASSERT_TRUE(select(9, 47));
    for (int row = 1; row <= table.count(); ++row) {
        // The record addresses stay the same, so the rebuild writes into the existing rows rather
        // than replacing them.
        EXPECT_EQ(table.row(row), records[size_t(row - 1)]);
        const PRM_REC &r = *table.row(row);
        for (const int column : {0, 1, 2, 3, kDriveValueColumn})
            EXPECT_EQ(r.Value_Index[size_t(column)], r.Value_Index[kDefaultColumn]) << r.PARAMETER_ID.toStdString();
        // None of the 12345 marks survives; every column gets the default again.
        EXPECT_NE(r.Value_Index[kDefaultColumn], 12345_cy) << r.PARAMETER_ID.toStdString();
    }
    for (int row = 1; row <= Tables().MonitorCount; ++row)
        EXPECT_EQ(Tables().MonitorTable.row(row), signalRecords[size_t(row - 1)]);
}

TEST_F(BuiltTablesTest, SwitchingVersionsBackAndForth)
{
    const QStringList ids = tableIds();
    // The item count of 03-00 at version 0, checked again after switching back.
    const int items = parameter(QStringLiteral("03-00")).ValueSTR.TOTAL;
    ASSERT_TRUE(select(13, 1));
    EXPECT_EQ(tableIds(), ids);
    EXPECT_EQ(parameter(QStringLiteral("03-00")).ValueSTR.TOTAL, 62);
    ASSERT_TRUE(select(0, 1));
    EXPECT_EQ(tableIds(), ids);
    EXPECT_EQ(parameter(QStringLiteral("03-00")).ValueSTR.TOTAL, items);
    EXPECT_EQ(Tables().ParameterCount, 804);
    EXPECT_EQ(Tables().MonitorCount, 63);
}

TEST_F(BuiltTablesTest, ReadyMainWindowIsRefreshed)
{
    // With the main window ready, the build refreshes it after setting the caption and clears the
    // focused row.
    mainFormState().MainFormReady = true;
    projectState().FocusedParameterRow = 17;
    m_events.calls.clear();
    ASSERT_TRUE(select(3, 1));
    EXPECT_EQ(m_events.calls, (QStringList{QStringLiteral("caption:Q740 Link Software"), QStringLiteral("rebuilt")}));
    EXPECT_EQ(projectState().FocusedParameterRow, 0);
}

TEST_F(BuiltTablesTest, MainWindowNotReadyIsLeftAlone)
{
    // With the main window not ready, only the caption is set and the focused row 17 is kept.
    projectState().FocusedParameterRow = 17;
    m_events.calls.clear();
    ASSERT_TRUE(select(3, 1));
    EXPECT_EQ(m_events.calls, QStringList{QStringLiteral("caption:Q740 Link Software")});
    EXPECT_EQ(projectState().FocusedParameterRow, 17);
}

TEST_F(BuiltTablesTest, BuildIsNotReentered)
{
    mainFormState().MainFormReady = true;
    bool nested = true;
    // The rebuilt hook starts a second build for version 0 while the outer build for version 13 is
    // still running.
    m_events.onRebuilt = [this, &nested] {
        driveState().SoftwareVersionIndex = 0;
        nested = BuildAllTables(1, m_prompt);
    };
    ASSERT_TRUE(select(13, 1));
    // The nested call is refused and returns false.
    EXPECT_FALSE(nested);
    // The hook is removed so that later builds in the fixture start no nested call.
    m_events.onRebuilt = nullptr;
    EXPECT_EQ(parameter(QStringLiteral("03-00")).ValueSTR.TOTAL, 62); // the outer build's lists
}

TEST_F(BuiltTablesTest, ClearListCountsOnlyInTheFirstBuildMode)
{
    // Mode 1 leaves list counts as they are, while mode 0 empties both the count and the texts.
    ClearListCounts(1);
    EXPECT_EQ(parameter(QStringLiteral("01-00")).ValueSTR.TOTAL, 17);
    ClearListCounts(0);
    EXPECT_EQ(parameter(QStringLiteral("01-00")).ValueSTR.TOTAL, 0);
    EXPECT_TRUE(parameter(QStringLiteral("01-00")).ValueSTR.STRARRAY.empty());
}

TEST_F(BuiltTablesTest, ColumnCopiesOfTheGroupEditor)
{
    // Column 1 is the active column here.
    driveState().ControlModeColumn = 1;
    PRM_REC &r = parameter(QStringLiteral("00-14"));
    r.Value_Index[1] = 33.3_cy;
    r.Value_Index[kDriveValueColumn] = 1_cy;
    projectState().ProjectModified = false;
    r.Refresh_Prm = false;
    // Copies column 1 into the drive column.
    ActiveToDriveColumn();
    EXPECT_EQ(r.Value_Index[kDriveValueColumn], 33.3_cy);
    r.Value_Index[kDriveValueColumn] = 99999_cy; // beyond the range: copied as it is
    DriveToActiveColumn();
    EXPECT_EQ(r.Value_Index[1], 99999_cy);
    // Column 0, which is not the active column, keeps its default of 10.
    EXPECT_EQ(r.Value_Index[0], 10_cy);
    // Neither copy marks the project as modified or flags the row for refresh.
    EXPECT_FALSE(projectState().ProjectModified);
    EXPECT_FALSE(r.Refresh_Prm);
}

TEST_F(BuiltTablesTest, FreedTablesHaveNoRows)
{
    // After freeing, the counts are 0, model 1 is named UNKNOWN and row 1 reads 0.
    FreeParameterTables();
    EXPECT_EQ(Tables().ParameterCount, 0);
    EXPECT_EQ(Tables().MonitorCount, 0);
    EXPECT_EQ(GetModelName(1), QStringLiteral("UNKNOWN"));
    EXPECT_EQ(GetParameterValue(Tables().ParameterTable, 1, 0), 0_cy);
}

} // namespace
} // namespace q740::test
