// Faults in the definitions: at start-up they are shown and end the program; in a later rebuild
// the previous tables, values and selection come back whole and the user is told. Faults of the
// data itself name the file and line of the row.

#include "BuilderFixture.h"

namespace q740::test {
namespace {

// Looks the row up by identifier through parameterById, so a damage function can edit the copy of
// the definitions before useData puts it in force.
ParameterRow &rowOfData(TableData &data, const char *id)
{
    return data.parameters[dataPosition(data, QString::fromLatin1(id))];
}

// Signal rows are numbered from 1, so row 36 is element 35 of monitorSignals.
MonitorSignal &signalOfData(TableData &data, int row)
{
    return data.monitorSignals[row - 1];
}

// ---- Faults at start-up --------------------------------------------------------------------------

struct StartUpFaultCase
{
    // Becomes the suffix of the generated test name, so it must stay a valid identifier without
    // spaces.
    const char *name;
    // Edits exactly one thing in a copy of the built-in definitions, so each case fails for one
    // reason only.
    std::function<void(TableData &)> damage;
    const char *text; // the error box shows this (a part of its text)
};

// Starts from BuilderTest, so no first build has run yet and InitializeTableBuilder is the build
// under test.
class StartUpFaultTest : public BuilderTest, public ::testing::WithParamInterface<StartUpFaultCase>
{
};

// A damaged start-up build must fail, ask for exactly one program end with code 1 (recorded, so
// the process stays alive), show exactly one error box with only an OK button, and keep the fault
// text for LastTableBuildError.
TEST_P(StartUpFaultTest, ErrorBoxThenTheEnd)
{
    // A copy, so builtInData stays whole for the other tests; the fixture's destructor puts the
    // built-in data back in force.
    const std::shared_ptr<TableData> data = dataCopy();
    GetParam().damage(*data);
    useData(data);
    m_prompt.expect(QString::fromUtf8(GetParam().text));
    EXPECT_FALSE(InitializeTableBuilder(m_prompt));
    EXPECT_EQ(m_events.exits, QList<int>{1});
    ASSERT_EQ(m_prompt.shown().size(), 1);
    EXPECT_EQ(m_prompt.shown().first().icon, PromptIcon::Error);
    EXPECT_EQ(m_prompt.shown().first().buttons, PromptButtons(PromptButton::Ok));
    EXPECT_TRUE(LastTableBuildError().contains(QString::fromUtf8(GetParam().text)));
}

// Each text is a part of the expected message; faults found in a data row carry its file and line,
// for example parameters/group00.tsv:2 for row 00-00.
const StartUpFaultCase kStartUpFaults[] = {
    {"DefaultOutOfRange",
     [](TableData &d) { rowOfData(d, "00-12").defaultValue = ValueCell::fromNumber(200 * kTableFixedScale); },
     "Default Value Control Mode 1 not in Range List Parameter No: 0-12"},
    {"SignalRangeReversed",
     [](TableData &d) { signalOfData(d, 36).minimum = ValueCell::fromNumber(900 * kTableFixedScale); },
     "OSCILLOSCOPE LIST ERROR MIN>MAX LIST NO. :36"},
    {"ListRowWithoutItems", [](TableData &d) { rowOfData(d, "00-00").list = QStringLiteral("pliAutoTuning"); },
     "Edit type is combo box but no list found for Save ID: 00-00"},
    {"TooManyItems",
     [](TableData &d) {
         // Appends the values 17 to 89, 73 items, to pass the limit of 80 that the message names.
         ListKind &kind = d.parameterLists[d.parameterListByName.value(QStringLiteral("pliVfSelection"))];
         for (int value = 17; value < 90; ++value)
             kind.items.append(ListItem{{}, quint16(value), QStringLiteral("More"), 0, 13, {}});
     },
     "Parameter too many items listed, max = 80!"},
    {"SignalListWithoutItems",
     [](TableData &d) { d.monitorLists[d.monitorListByName.value(QStringLiteral("oliTerminal"))].items.clear(); },
     "Signal type is value list but no list found! Address: 9506"},
    {"FifteenthVersion", [](TableData &d) { d.softwareVersions.append(d.softwareVersions.last()); },
     "Maximum number of flash versions exceeded."},
    {"ModelIndexBeyondTheList",
     [](TableData &d) {
         // Copies the last model so every other field stays valid and only the out-of-range index
         // 42 is at fault.
         DriveModel model = d.driveModels.last();
         model.index = 42;
         d.driveModels.append(model);
     },
     "Invalid device model index."},
    {"UnknownListKind", [](TableData &d) { rowOfData(d, "00-00").list = QStringLiteral("pliNoSuchList"); },
     "Built-in table error: parameters/group00.tsv:2: 00-00: unknown list kind 'pliNoSuchList'"},
    {"UnknownBinding", [](TableData &d) { rowOfData(d, "00-14").bindings << QStringLiteral("deiNoSuchIndex"); },
     "parameters/group00.tsv:16: 00-14: unknown dependency index 'deiNoSuchIndex'"},
    {"BindingOfASignalIdentity",
     [](TableData &d) { rowOfData(d, "00-14").bindings = QStringList{QStringLiteral("deiOutputCurrent")}; },
     "00-14: 'deiOutputCurrent' is no parameter dependency index (78 to 153)"},
    {"EditTypeWithoutRoutine", [](TableData &d) { rowOfData(d, "00-08").edit = 12; },
     "parameters/group00.tsv:10: 00-08: edit type 12 has no definition routine"},
    {"ListKindOnANumberRow", [](TableData &d) { rowOfData(d, "00-08").list = QStringLiteral("pliVfSelection"); },
     "00-08: list kind 'pliVfSelection' on a row of edit type 0"},
    {"UnknownIdentity",
     [](TableData &d) { signalOfData(d, 2).identities = QStringList{QStringLiteral("deiNoSuchIndex")}; },
     "Built-in table error: monitor_signals.tsv:3: row 2: unknown dependency index 'deiNoSuchIndex'"},
    {"IdentityOfAParameter", [](TableData &d) { signalOfData(d, 2).identities = QStringList{QStringLiteral("deiMotorFla")}; },
     "row 2: 'deiMotorFla' is no monitor identity (1 to 77)"},
    {"UnknownSignalList", [](TableData &d) { signalOfData(d, 6).list = QStringLiteral("oliNoSuchList"); },
     "row 6: unknown list kind 'oliNoSuchList'"},
    {"UnknownOperation", [](TableData &d) { signalOfData(d, 6).operation = QStringLiteral("aooNoSuchOrder"); },
     "row 6: unknown operation 'aooNoSuchOrder'"},
    {"MaximumThatIsNoComputedMaximum",
     [](TableData &d) { signalOfData(d, 7).maximum = ValueCell::fromSymbol(QStringLiteral("deiMotorFla")); },
     "row 7: 'deiMotorFla' is no computed maximum"},
    {"RegisterThatTheGroupDoesNotGive", [](TableData &d) { signalOfData(d, 3).registerAddress = 0x0D05; },
     "monitor_signals.tsv:4: row 3: register 0x0D05 in the table, 0x0D01 from its group's first register"},
};

// The name generator gives test names such as Faults/StartUpFaultTest.DefaultOutOfRange instead of
// numeric indices.
INSTANTIATE_TEST_SUITE_P(Faults, StartUpFaultTest, ::testing::ValuesIn(kStartUpFaults),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- Faults in a rebuild -------------------------------------------------------------------------

// Everything a rebuild writes, as text, to compare the tables before and after.
QStringList tableContents()
{
    // Writes each ParameterTable row, then each MonitorTable row, as one '|'-separated line, then
    // the dependency map as one line, then one line per monitor group, so a changed field, row
    // order or group bound changes the list.
    QStringList lines;
    const auto addRows = [&lines](const PrmTable &table) {
        // Table rows are numbered from 1 to count inclusive.
        for (int row = 1; row <= table.count(); ++row) {
            const PRM_REC &r = *table.row(row);
            QStringList values;
            for (const Currency &value : r.Value_Index)
                values << QString::number(value.raw());
            // Placeholders %7 to %9 take the three range values as raw fixed-point numbers; the
            // second format string starts again at %1.
            lines << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                         .arg(r.PARAMETER_ID, r.Title, GetRangeUnit(r.Range_Step), values.join(QLatin1Char(',')),
                              QString::fromStdString(r.FLASHNO_INDEX.to_string()), r.SaveId)
                         .arg(GetRangeValue(r.Range_Step, rkMinimum).raw())
                         .arg(GetRangeValue(r.Range_Step, rkMaximum).raw())
                         .arg(GetRangeValue(r.Range_Step, rkDivisor).raw())
                  + QStringLiteral("|%1|%2|%3|%4|%5|%6|%7|%8")
                        .arg(r.EDIT_TYPE)
                        .arg(r.PrmListId)
                        .arg(r.OscListId)
                        .arg(int(r.RUNNING) + 2 * int(r.MONITOR_ONLY) + 4 * int(r.KVA_TOTAL))
                        .arg(r.PRMADDR)
                        .arg(r.intTreeMainIndex)
                        .arg(r.LegacyIndex)
                        .arg(r.AdvancedOscRange.Maximum.Value.raw())
                  + QLatin1Char('|') + QString::number(r.ValueSTR.TOTAL) + QLatin1Char(':')
                  + QStringList(r.ValueSTR.STRARRAY.begin(), r.ValueSTR.STRARRAY.end()).join(QLatin1Char(';'));
        }
    };
    addRows(Tables().ParameterTable);
    addRows(Tables().MonitorTable);
    QStringList map;
    for (const int row : Tables().DependencyMap)
        map << QString::number(row);
    lines << map.join(QLatin1Char(','));
    for (const MonitorGroupRecord &group : Tables().MonitorGroups)
        lines << QStringLiteral("group %1-%2").arg(group.FirstRow).arg(group.LastRow);
    return lines;
}

// Builds the tables at start-up, selects version index 3 and model code 4, makes unsaved edits and
// takes three snapshots; each test then damages the definitions and checks that a failed rebuild
// for another selection brings all of it back.
class RebuildFaultTest : public BuiltTablesTest
{
protected:
    void SetUp() override
    {
        BuiltTablesTest::SetUp();
        // A selection other than the start-up one (version 0, code 1), so a restore that fell back
        // to the start-up build would be seen.
        ASSERT_TRUE(select(3, 4));
        // The user's values since the last build, not saved yet.
        parameter(QStringLiteral("00-14")).Value_Index[0] = 55.5_cy;
        parameter(QStringLiteral("01-00")).Value_Index[0] = 3_cy;
        // select() clears this before the failing build, so finding it true afterwards shows the
        // flag was restored.
        projectState().ProjectModified = true;
        // Fields no build writes come back too.
        parameter(QStringLiteral("00-14")).Value_Index[kScratchColumn] = 7_cy;
        parameter(QStringLiteral("00-14")).Refresh_Prm = true;
        signalRow(2).AdvancedOscUnits.Text = QStringLiteral("left by an earlier build");
        // Snapshots are taken after every edit, so they include the edits.
        m_records = recordAddresses();
        m_before = tableContents();
        m_rows = rowContents();
    }

    // Collects the address of every row record, so a restore that copied the old contents into new
    // records would fail the comparison.
    static std::vector<const PRM_REC *> recordAddresses()
    {
        std::vector<const PRM_REC *> records;
        for (const PrmTable *table : {&Tables().ParameterTable, &Tables().MonitorTable})
            for (int row = 1; row <= table->count(); ++row)
                records.push_back(table->row(row));
        return records;
    }

    // The rebuild for another selection fails with the text; everything is as before it.
    void expectFailedRebuildRestores(const QString &faultText)
    {
        // The box carries more than the fault: the failure notice and the words "previous
        // selection".
        m_prompt.expect(QStringLiteral("could not be built"));
        EXPECT_FALSE(select(9, 40)); // select() clears ProjectModified first, as the callers do
        ASSERT_EQ(m_prompt.shown().size(), 1);
        const PromptRequest &box = m_prompt.shown().first();
        EXPECT_TRUE(box.text.contains(faultText)) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(QStringLiteral("previous selection"))) << box.text.toStdString();
        EXPECT_EQ(box.icon, PromptIcon::Error);
        // LastTableBuildError holds only the fault text, without the surrounding words of the box.
        EXPECT_EQ(LastTableBuildError(), faultText);
        EXPECT_TRUE(m_events.exits.isEmpty());

        // Three views of the same restore: the text of what builds write, every field by
        // operator==, and the identity of each record.
        EXPECT_EQ(tableContents(), m_before);
        EXPECT_EQ(differingRows(rowContents(), m_rows), std::vector<size_t>{}) << "every field of every row";
        EXPECT_EQ(recordAddresses(), m_records);
        // The selection comes back as select(3, 4) set it, including the flash number and model
        // index derived from the start-up tables.
        EXPECT_EQ(driveState().SoftwareVersionIndex, 3);
        EXPECT_EQ(driveState().SelectedFlashNo, 101);
        EXPECT_EQ(driveState().DriveModelCode, 4);
        EXPECT_EQ(driveState().DriveModelIndex, 3);
        EXPECT_EQ(parameter(QStringLiteral("00-14")).Value_Index[0], 55.5_cy);
        EXPECT_TRUE(projectState().ProjectModified) << "restored values may be unsaved";
        // The builder's stored fault is cleared after the restore, while LastTableBuildError keeps
        // the text.
        EXPECT_TRUE(tableBuilderState().ErrorText.isEmpty());

        // Sound definitions build again.
        SetTableDefinitionData(builtInData());
        // The same selection now succeeds, so the failed rebuild left the builder enabled and able
        // to build again.
        EXPECT_TRUE(select(9, 40));
        EXPECT_TRUE(LastTableBuildError().isEmpty());
        EXPECT_EQ(driveState().SoftwareVersionIndex, 9);
    }

    // Snapshots taken in SetUp: text lines, full row copies and record addresses.
    QStringList m_before;
    std::vector<PRM_REC> m_rows;
    std::vector<const PRM_REC *> m_records;
};

// The variant sets the minimum for versions 8 to 13 only, so version 0 at start-up and version 3
// build cleanly, and only the rebuild for version 9 meets a minimum of 150 above the row's
// maximum.
TEST_F(RebuildFaultTest, FaultInAParameterRowOfTheNewVersion)
{
    const std::shared_ptr<TableData> data = dataCopy();
    ParameterVariant variant;
    variant.field = ParameterField::Minimum;
    variant.from = 8;
    variant.to = 13;
    variant.cell = ValueCell::fromNumber(150 * kTableFixedScale);
    rowOfData(*data, "00-12").variants.append(variant);
    useData(data);
    expectFailedRebuildRestores(QStringLiteral("Paramater List Error Min>Max List No. : 0-12"));
}

// The fault is found only after every row was refilled, so each of those rows must be rolled back.
TEST_F(RebuildFaultTest, FaultInTheListsAfterEveryRowWasRefilled)
{
    const std::shared_ptr<TableData> data = dataCopy();
    // Appends 70 items, values 100 to 169, to pass the limit of 80.
    ListKind &kind = data->parameterLists[data->parameterListByName.value(QStringLiteral("pliVfSelection"))];
    for (int value = 100; value < 170; ++value)
        kind.items.append(ListItem{{}, quint16(value), QStringLiteral("More"), 9, 13, {}});
    useData(data);
    expectFailedRebuildRestores(QStringLiteral("Parameter too many items listed, max = 80!"));
}

TEST_F(RebuildFaultTest, FaultInTheSignalsAfterEveryParameterWasRebuilt)
{
    const std::shared_ptr<TableData> data = dataCopy();
    signalOfData(*data, 34).minimum = ValueCell::fromTable(24, 3); // above its maximum for every model
    useData(data);
    expectFailedRebuildRestores(QStringLiteral("OSCILLOSCOPE LIST ERROR MIN>MAX LIST NO. :34"));
}

TEST_F(RebuildFaultTest, RebuildWithFewerRowsThanTheFirstBuild)
{
    const std::shared_ptr<TableData> data = dataCopy();
    // One row fewer than the first build's 804, so the table cannot keep its records and the
    // rebuild must fail.
    data->parameters.removeLast();
    useData(data);
    expectFailedRebuildRestores(QStringLiteral("Rebuild defines fewer parameters than the first build! Rows: 803 of 804"));
}

TEST_F(RebuildFaultTest, RebuildWithMoreSignalsThanTheFirstBuild)
{
    const std::shared_ptr<TableData> data = dataCopy();
    // A copy of the last signal numbered 64, the row the message names.
    MonitorSignal extra = data->monitorSignals.last();
    extra.row = 64;
    data->monitorSignals.append(extra);
    useData(data);
    expectFailedRebuildRestores(QStringLiteral("Rebuild defines more signals than the first build! Row: 64"));
}

// With no first build, every defined parameter is more than the empty tables hold, so the build
// stops at row 1, leaves both counts at 0 and, unlike a start-up fault, requests no program end.
TEST_F(BuilderTest, RebuildWithoutAFirstBuildChangesNothing)
{
    m_prompt.expect(QStringLiteral("Rebuild defines more parameters than the first build! Row: 1"));
    EXPECT_FALSE(BuildAllTables(1, m_prompt));
    EXPECT_EQ(Tables().ParameterCount, 0);
    EXPECT_EQ(Tables().MonitorCount, 0);
    EXPECT_TRUE(m_events.exits.isEmpty());
}

} // namespace
} // namespace q740::test
