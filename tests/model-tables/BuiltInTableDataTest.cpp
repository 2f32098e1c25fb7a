/*
 * Checks the tables compiled into the program against fixed expectations, then runs the folder
 * loader on a temporary copy of the source tables. The BuiltInTables fixture loads
 * BuiltInTableData::load() once per suite into a shared static result. Each test reads that result
 * through data() and checks counts, per-model values, version-dependent list items and resolved
 * parameters through TableResolver and TableConsistencyCheck. The TableFolder fixture gives each
 * test a fresh QTemporaryDir holding the top-level .tsv files and an empty parameters/ folder.
 * Tests write or remove files there and reload it with BuiltInTableData::load(path) to check the
 * exact error texts.
 */
#include "TableFixtures.h"

#include "model/tables/BuiltInTableData.h"
#include "model/tables/TableConsistencyCheck.h"
#include "model/tables/TableResolver.h"

#include <QDir>
#include <QDirIterator>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace q740 {
namespace {

// Shorthand for the fixed-point scale, so 230 * k reads as 230 whole units. Bare constants such as
// 1000 are raw fixed-point values: 0.1 at the four decimals TableCells parses.
constexpr qint64 k = kTableFixedScale;

// Flattens errors to their texts so a failing EXPECT_EQ prints every message; an empty list means
// the load or check reported nothing.
QStringList texts(const TableErrors &errors)
{
    QStringList result;
    for (const TableError &error : errors)
        result.append(error.text());
    return result;
}

// The compiled-in tables, loaded once for the whole suite.
class BuiltInTables : public ::testing::Test
{
protected:
    // Loading once keeps the cost of reading every table out of each test. Because all tests share
    // s_result, they may only read it: a change made by one test would be seen by later ones.
    static void SetUpTestSuite() { s_result = new TableLoadResult(BuiltInTableData::load()); }
    static void TearDownTestSuite()
    {
        // Owned by the fixture from SetUpTestSuite to here, and reset to null so nothing reads a
        // freed result afterwards.
        delete s_result;
        s_result = nullptr;
    }

    static const TableData &data() { return s_result->data; }

    static TableLoadResult *s_result;
};

TableLoadResult *BuiltInTables::s_result = nullptr;

TEST_F(BuiltInTables, LoadWithoutError)
{
    // Comparing whole text lists shows every unexpected message on failure, not just a count.
    EXPECT_EQ(texts(s_result->errors), QStringList());
}

// Every .tsv under the source folder, subfolders included, must exist byte for byte under the
// resource root. A table edited or added in the source without the compiled resources matching
// fails here.
TEST_F(BuiltInTables, EveryDataFileIsCompiledIn)
{
    QStringList inSource;
    const QDir source(QStringLiteral(Q740_TABLE_SOURCE_DIR));
    QDirIterator files(source.path(), {QStringLiteral("*.tsv")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        inSource.append(source.relativeFilePath(files.next()));
    inSource.sort();
    // Without this, a wrong source path would leave the loop empty and the test would pass with
    // nothing compared.
    ASSERT_FALSE(inSource.isEmpty());
    for (const QString &name : inSource) {
        QFile compiled(BuiltInTableData::resourceRoot() + QLatin1Char('/') + name);
        QFile sourceFile(source.filePath(name));
        ASSERT_TRUE(compiled.open(QIODevice::ReadOnly)) << name.toStdString();
        ASSERT_TRUE(sourceFile.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_EQ(compiled.readAll(), sourceFile.readAll()) << name.toStdString();
    }
}

TEST_F(BuiltInTables, Counts)
{
    const TableData &d = data();
    EXPECT_EQ(d.softwareVersions.size(), 14);
    EXPECT_EQ(d.driveModels.size(), 41);
    EXPECT_EQ(d.monitorSignals.size(), 63);
    EXPECT_EQ(d.monitorGroups.size(), 9);
    int monitorOnly = 0;
    QSet<QString> identities;
    for (const MonitorSignal &signal : d.monitorSignals) {
        // The bool adds as 0 or 1. Identities go into a set, so an identity listed by several
        // signals counts once.
        monitorOnly += signal.monitorOnly;
        for (const QString &identity : signal.identities)
            identities.insert(identity);
    }
    EXPECT_EQ(monitorOnly, 40);
    EXPECT_EQ(identities.size(), 65);

    int monitorItems = 0;
    for (const ListKind &kind : d.monitorLists)
        monitorItems += int(kind.items.size());
    EXPECT_EQ(d.monitorLists.size(), 21);
    EXPECT_EQ(monitorItems, 145);

    // Parameter list items can depend on the software version, so they are counted through the
    // resolver at the newest index. kindsAtNewest counts kinds with at least one item there, so
    // 134 means no kind is empty at the newest version.
    const TableResolver resolver(d);
    int itemsAtNewest = 0;
    int kindsAtNewest = 0;
    for (const ListKind &kind : d.parameterLists) {
        const qsizetype items = resolver.parameterListItems(kind.name, kLastSoftwareVersionIndex).size();
        itemsAtNewest += int(items);
        kindsAtNewest += items > 0;
    }
    EXPECT_EQ(d.parameterLists.size(), 134);
    EXPECT_EQ(kindsAtNewest, 134);
    EXPECT_EQ(itemsAtNewest, 821);

    // Tables 0 to 79 except the three that nothing reads; each covers models 1 to 41 by construction.
    QList<int> tables;
    for (int table = 0; table <= 79; ++table)
        if (table != 44 && table != 63 && table != 64)
            tables.append(table);
    // The keys must match this ascending list exactly, so an extra, missing or misnumbered model
    // table fails.
    EXPECT_EQ(d.modelTables.keys(), tables);
}

TEST_F(BuiltInTables, ListItemsThatDependOnTheVersion)
{
    const TableResolver resolver(data());
    // Each case names a list kind, a software version index and the item count the resolver must
    // return there. Pairs at neighbouring indexes pin where a list changes, e.g. pliRelayOutput
    // grows from 39 items at index 4 to 53 at index 5.
    const struct
    {
        const char *kind;
        int index;
        int items;
    } counts[] = {{"pliRelayOutput", 4, 39},          {"pliRelayOutput", 5, 53},  {"pliRelayOutput", 7, 53},
                  {"pliRelayOutput", 8, 55},          {"pliMultiFuncTermSetting", 4, 54},
                  {"pliMultiFuncTermSetting", 5, 62}, {"pliRelayType", 7, 8},     {"pliRelayType", 8, 16},
                  {"pliPIDUnit", 4, 24},              {"pliPIDUnit", 5, 25},      {"pliSelPmpConFunc", 4, 7},
                  {"pliSelPmpConFunc", 5, 10}};
    for (const auto &c : counts)
        EXPECT_EQ(resolver.parameterListItems(QString::fromLatin1(c.kind), c.index).size(), c.items)
            << c.kind << " @" << c.index;

    // pliAppAdjustment keeps its length from index 2 to 3, but the item at position 2 (value 2)
    // changes its text from Conveyor to Reserved. The resolver must therefore swap item texts
    // without changing the count.
    const QList<ListItem> before = resolver.parameterListItems(QStringLiteral("pliAppAdjustment"), 2);
    const QList<ListItem> after = resolver.parameterListItems(QStringLiteral("pliAppAdjustment"), 3);
    // Both ASSERTs stop the test before before[2] or after[2] could be read out of range.
    ASSERT_GT(before.size(), 2);
    ASSERT_EQ(before.size(), after.size());
    EXPECT_EQ(before[2].value, 2);
    EXPECT_EQ(before[2].text, QStringLiteral("Conveyor"));
    EXPECT_EQ(after[2].text, QStringLiteral("Reserved"));
}

TEST_F(BuiltInTables, PerModelValuesOfTheFirstAndLastModelOfEachVoltageClass)
{
    const TableData &d = data();
    // Model indexes 1 and 18 are the 200/230 V class, 19 and 41 the 400/460 V class.
    EXPECT_EQ(d.driveModels[0].voltageClass, QStringLiteral("200/230 V"));
    EXPECT_EQ(d.driveModels[17].voltageClass, QStringLiteral("200/230 V"));
    EXPECT_EQ(d.driveModels[18].voltageClass, QStringLiteral("400/460 V"));
    EXPECT_EQ(d.driveModels[40].voltageClass, QStringLiteral("400/460 V"));
    const struct
    {
        int table;
        qint64 model1, model18, model19, model41;
    } cases[] = {
        {0, 10 * k, 20 * k, 10 * k, 20 * k},              // acceleration time
        {10, 230 * k, 230 * k, 460 * k, 460 * k},         // maximum output voltage
        {11, 1000, 1000, 2000, 2000},                     // its minimum, 0.1 and 0.2
        {24, 34000, 370 * k, 17000, 465 * k},             // rated current
        {36, 18910, 40, 55310, 90},                       // three decimals, exactly
        {65, 34000, 344 * k, 17000, 465 * k},             // monitor current maximum differs from table 24
        {29, 7500, 110 * k, 7500, 317 * k},               // motor power as given
        {66, 220 * k, 220 * k, 440 * k, 460 * k},
        {71, 100, 100, 100, 100},
        {72, 7500, 30 * k, 7500, 0},
    };
    // Checks each listed table at both ends of both voltage classes, where a per-model run
    // boundary would show up first.
    for (const auto &c : cases) {
        const ModelTable &table = d.modelTables[c.table];
        EXPECT_EQ(table.value(1), c.model1) << c.table;
        EXPECT_EQ(table.value(18), c.model18) << c.table;
        EXPECT_EQ(table.value(19), c.model19) << c.table;
        EXPECT_EQ(table.value(41), c.model41) << c.table;
    }

    const TableResolver resolver(d);
    // Signal 33's maximum resolves for model 18 to 344 * k, the same figure table 65 gives that
    // model above. Signal 6's maximum resolves to nullopt, so value() yields no number for it.
    const MonitorSignal &current = d.monitorSignals[33];
    EXPECT_EQ(current.title, QStringLiteral("Output Current"));
    EXPECT_EQ(resolver.value(current.maximum, 18), 344 * k);
    EXPECT_EQ(resolver.value(d.monitorSignals[6].maximum, 1), std::nullopt); // Max_Freq
}

TEST_F(BuiltInTables, VersionsAndModels)
{
    const TableData &d = data();
    const SoftwareVersion &standard = d.softwareVersions[0];
    // formatted fills the version number into a text using the given separator. Flash number 1001
    // reads '1.001' or '1,001', and index 13 reads '1,25', while the standard version's text
    // carries no number.
    EXPECT_EQ(standard.formatted(standard.name, QLatin1Char(',')), QStringLiteral("Standard Software"));
    const SoftwareVersion &v2 = d.softwareVersions[2];
    EXPECT_EQ(v2.flashNo, 1001);
    EXPECT_EQ(v2.formatted(v2.name, QLatin1Char('.')), QStringLiteral("1.001 Software"));
    EXPECT_EQ(v2.formatted(v2.display, QLatin1Char(',')), QStringLiteral("1,001"));
    const SoftwareVersion &v13 = d.softwareVersions[13];
    EXPECT_EQ(v13.formatted(v13.name, QLatin1Char(',')), QStringLiteral("1,25 Software"));

    // Model texts are compared exactly as stored, spacing included, so any change to a text in the
    // table shows here.
    EXPECT_EQ(d.driveModels[15].text, QStringLiteral("Q740-2125: 125HP / 90kW 200VV"));
    EXPECT_EQ(d.driveModels[17].text, QStringLiteral("Q740-2175: 175HP /130kW 200V"));
    // Model codes are not the model index: model 19 has code 33 and model 41 code 55.
    EXPECT_EQ(d.driveModels[18].code, 33);
    EXPECT_EQ(d.driveModels[40].code, 55);
}

TEST_F(BuiltInTables, ConsistentForEverySelection)
{
    // The consistency check walks the built-in data and must report nothing; the empty text list
    // shows any findings on failure.
    EXPECT_EQ(texts(TableConsistencyCheck::run(data())), QStringList());
}

TEST_F(BuiltInTables, ParameterRows)
{
    const TableData &d = data();
    // ASSERT because every tally below assumes this exact row count.
    ASSERT_EQ(d.parameters.size(), 804);

    QMap<int, int> perGroup;
    QMap<int, int> perEdit;
    int withBinding = 0;
    int withBranches = 0;
    int perModel = 0;
    int runTime = 0;
    int monitorOnly = 0;
    int modelDependent = 0;
    int inEveryVersion = 0;
    int inNoVersion = 0;
    const TableResolver resolver(d);
    // A row takes a per-model value when its default, minimum, maximum or any variant cell refers
    // to a model table.
    auto isPerModel = [](const ValueCell &cell) { return cell.kind == ValueCell::Kind::ModelTable; };
    for (const ParameterRow &row : d.parameters) {
        ++perGroup[row.group];
        ++perEdit[row.edit];
        withBinding += !row.bindings.isEmpty();
        withBranches += !row.variants.isEmpty();
        bool takesModelValue = isPerModel(row.defaultValue) || isPerModel(row.minimum) || isPerModel(row.maximum);
        for (const ParameterVariant &variant : row.variants)
            takesModelValue = takesModelValue || isPerModel(variant.cell);
        perModel += takesModelValue;
        // Flags and version sets as the newest built-in version defines them.
        const EffectiveParameter newest = resolver.parameter(row, kLastSoftwareVersionIndex, 1);
        runTime += newest.flags.testFlag(ParameterFlag::RunTimeChangeable);
        monitorOnly += newest.flags.testFlag(ParameterFlag::MonitorOnly);
        modelDependent += newest.flags.testFlag(ParameterFlag::ModelDependent);
        // Counts rows whose newest version set is all versions, which is stricter than merely
        // existing at the newest index.
        inEveryVersion += newest.versions == VersionSet::all();
        bool existsSomewhere = false;
        // A row counts in inNoVersion only if it exists at none of the kSoftwareVersionCount
        // indexes, each resolved with model 1.
        for (int index = 0; index < kSoftwareVersionCount; ++index)
            existsSomewhere = existsSomewhere || resolver.parameter(row, index, 1).exists;
        inNoVersion += !existsSomewhere;
    }
    // Group 19 has no rows, so it is absent from the map rather than mapped to 0; ++perGroup
    // creates a key only for groups that occur.
    const QMap<int, int> groups{{0, 46},  {1, 15},  {2, 19},  {3, 44},  {4, 21},  {5, 49},  {6, 48},  {7, 34},
                                {8, 47},  {9, 12},  {10, 43}, {11, 66}, {12, 67}, {13, 13}, {14, 48}, {15, 33},
                                {16, 37}, {17, 15}, {18, 7},  {20, 20}, {21, 4},  {22, 34}, {23, 64}, {24, 18}};
    EXPECT_EQ(perGroup, groups);
    EXPECT_EQ(perEdit, (QMap<int, int>{{0, 589}, {1, 193}, {31, 7}, {32, 1}, {33, 2}, {40, 10}, {50, 2}}));
    EXPECT_EQ(withBinding, 59);
    EXPECT_EQ(withBranches, 130);
    EXPECT_EQ(perModel, 54); // 11-28 takes the factory word of 11-30, whose register it shares
    EXPECT_EQ(runTime, 129);
    EXPECT_EQ(monitorOnly, 113);
    EXPECT_EQ(modelDependent, 47);
    EXPECT_EQ(inEveryVersion, 674);
    EXPECT_EQ(inNoVersion, 6);
}

TEST_F(BuiltInTables, ParameterValuesForASelection)
{
    const TableData &d = data();
    // GTEST_FAIL returns from the test body, so the lookups below never run on empty data.
    if (d.parameters.isEmpty())
        GTEST_FAIL() << "no parameter rows";
    const TableResolver resolver(d);
    // at() records a failure for an unknown id but returns a default EffectiveParameter, so the
    // remaining cases still run and report.
    auto at = [&](const char *id, int softwareIndex, int modelIndex) {
        const ParameterRow *row = d.parameter(QString::fromLatin1(id));
        EXPECT_NE(row, nullptr) << id;
        return row ? resolver.parameter(*row, softwareIndex, modelIndex) : EffectiveParameter();
    };
    // Cases give id, software index and 1-based model with the expected default, minimum and
    // maximum in fixed point. 02-01 for model 1 has default 34000, table 24's model-1 value, and
    // maximum 68000, twice that. 00-04's maximum rises from 2 * k at index 4 to 3 * k at index 5.
    const struct
    {
        const char *id;
        int index;
        int model;
        qint64 defaultValue, minimum, maximum;
    } cases[] = {
        {"00-14", 0, 1, 10 * k, 1000, 6000 * k},   {"00-14", 13, 41, 20 * k, 1000, 6000 * k},
        {"01-03", 0, 1, 230 * k, 1000, 255 * k},   {"01-03", 0, 18, 230 * k, 1000, 255 * k},
        {"01-03", 0, 19, 460 * k, 2000, 510 * k},  {"01-03", 0, 41, 460 * k, 2000, 510 * k},
        {"02-01", 0, 1, 34000, 0, 68000},          {"02-01", 0, 41, 465 * k, 0, 930 * k},
        // 01-07 takes table 13 up to index 6 and table 14 from index 7.
        {"01-07", 6, 1, 146000, 0, 255 * k},       {"01-07", 7, 1, 155000, 0, 255 * k},
        {"01-07", 7, 19, 292000, 0, 510 * k},
        {"00-04", 4, 1, 0, 0, 2 * k},              {"00-04", 5, 1, 0, 0, 3 * k},
    };
    for (const auto &c : cases) {
        const EffectiveParameter e = at(c.id, c.index, c.model);
        EXPECT_EQ(e.defaultValue, c.defaultValue) << c.id << " index " << c.index << " model " << c.model;
        EXPECT_EQ(e.minimum, c.minimum) << c.id << " index " << c.index << " model " << c.model;
        EXPECT_EQ(e.maximum, c.maximum) << c.id << " index " << c.index << " model " << c.model;
    }
    // 02-01's maximum is twice its per-model default for every model.
    for (int model = 1; model <= kDriveModelCount; ++model) {
        const EffectiveParameter e = at("02-01", 0, model);
        EXPECT_EQ(e.maximum, 2 * e.defaultValue) << model;
        // The default must also equal table 24's value for that model, tying 02-01 to the
        // rated-current table.
        EXPECT_EQ(e.defaultValue, d.modelTables[24].value(model)) << model;
    }
    // 10-28 changes its nature at index 5; 11-02 its list kind; 22-29 is hidden at index 7 only.
    EXPECT_EQ(at("10-28", 4, 1).title, QStringLiteral("PID Feedback display Gain"));
    EXPECT_EQ(at("10-28", 5, 1).title, QStringLiteral("Reserved"));
    EXPECT_TRUE(at("10-28", 5, 1).flags.testFlag(ParameterFlag::MonitorOnly));
    EXPECT_EQ(at("11-02", 4, 1).list, QStringLiteral("pliInvalidValidSelection"));
    EXPECT_EQ(at("11-02", 5, 1).list, QStringLiteral("pliSoftPWM"));
    EXPECT_TRUE(at("22-29", 6, 1).exists);
    EXPECT_FALSE(at("22-29", 7, 1).exists);
    EXPECT_TRUE(at("22-29", 8, 1).exists);
    // 11-28 shares the register of 11-30.
    EXPECT_EQ(d.parameter(QStringLiteral("11-28"))->registerAddress, 0x0B1E);
    EXPECT_EQ(d.parameter(QStringLiteral("11-30"))->registerAddress, 0x0B1E);
}

TEST_F(BuiltInTables, ChosenCellCountOnlyGoesDown)
{
    // When a value becomes known, lower these figures together with the data; never raise them.
    const ChosenCellCounts counts = TableConsistencyCheck::countChosenCells(data());
    // Each figure is the count countChosenCells reports for one cell kind over the built-in data.
    EXPECT_EQ(counts.defaults, 650);
    EXPECT_EQ(counts.minimums, 529);
    EXPECT_EQ(counts.maximums, 466);
    EXPECT_EQ(counts.divisors, 544);
}

// ---- The loader on a folder of the same layout ----------------------------------------------------

class TableFolder : public ::testing::Test
{
protected:
    // Only top-level .tsv files are copied, not subfolders, so parameters/ starts empty and each
    // test writes the group files it needs. A failed ASSERT here skips the test body.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QDir source(QStringLiteral(Q740_TABLE_SOURCE_DIR));
        for (const QString &name : source.entryList({QStringLiteral("*.tsv")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(source.filePath(name), m_dir.filePath(name)));
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("parameters")));
    }

    // Writes relative to the temporary folder, replacing any existing file. A failed ASSERT here
    // returns only from write, not from the calling test.
    void write(const QString &name, const QByteArray &text)
    {
        QFile file(m_dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // Each call reads the folder afresh, so it sees every file written or removed before it.
    TableLoadResult load() const { return BuiltInTableData::load(m_dir.path()); }

    QTemporaryDir m_dir;
};

using fixtures::FileKind;

TEST_F(TableFolder, ReadsGroupsInOrderWithTheirVariants)
{
    // A tab-separated row giving default @24, minimum 0 and maximum 2*@24, the same shape as the
    // built-in 02-01 above.
    write(QStringLiteral("parameters/group02.tsv"),
          QByteArray(fixtures::header(FileKind::Rows)) + "\n02-01\t0x0201\t0\t-\tRated Current\tA\t@24\t0\t2*@24\t10\tK\tall\tdeiMotorFla\t-\n");
    write(QStringLiteral("parameters/group00.tsv"), fixtures::file(FileKind::Rows, fixtures::baseRows()));
    write(QStringLiteral("parameters/group00-variants.tsv"),
          fixtures::file(FileKind::Variants, {QStringLiteral("00-04|max|5|13|3")}));
    const TableLoadResult result = load();
    EXPECT_EQ(texts(result.errors), QStringList());
    ASSERT_EQ(result.data.parameters.size(), 4);
    EXPECT_EQ(result.data.parameters[0].id, QStringLiteral("00-04"));
    EXPECT_EQ(result.data.parameters[0].variants.size(), 1);
    EXPECT_EQ(result.data.parameters[3].id, QStringLiteral("02-01"));
    EXPECT_EQ(result.data.parameters[3].source.where(), QStringLiteral("parameters/group02.tsv:2"));
}

TEST_F(TableFolder, ReportsMissingAndUnexpectedFiles)
{
    // Three faults are each reported as their own text, in this order: a removed top-level table,
    // a file in parameters/ not named as a group file, and a variants file whose group has no rows
    // file.
    ASSERT_TRUE(QFile::remove(m_dir.filePath(QStringLiteral("monitor_lists.tsv"))));
    write(QStringLiteral("parameters/notes.txt"), "x");
    write(QStringLiteral("parameters/group01-variants.tsv"), fixtures::header(FileKind::Variants) + '\n');
    EXPECT_EQ(texts(load().errors),
              (QStringList{QStringLiteral("monitor_lists.tsv: table file missing"),
                           QStringLiteral("parameters/notes.txt: unexpected file in parameters/ (groupNN.tsv or groupNN-variants.tsv)"),
                           QStringLiteral("parameters/group01-variants.tsv: variants of group 01 without its rows file")}));
}

TEST_F(TableFolder, FaultsOfOneFileLeaveTheOthersRead)
{
    QFile file(m_dir.filePath(QStringLiteral("drive_models.tsv")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    // Removing the ': ' in one model text rejects that model alone. The loader reports the bad
    // line, then the count shortfall of 40 instead of 41, and the other files still load in full,
    // as the 63 monitor signals show.
    write(QStringLiteral("drive_models.tsv"), text.replace("Q740-2003: 3HP", "Q740-2003 3HP"));
    const TableLoadResult result = load();
    EXPECT_EQ(texts(result.errors),
              (QStringList{QStringLiteral("drive_models.tsv:4: model text 'Q740-2003 3HP / 2.2kW 230V' has no ': ' "
                                          "between name and rating"),
                           QStringLiteral("drive_models.tsv: 41 drive models expected, 40 found")}));
    EXPECT_EQ(result.data.monitorSignals.size(), 63);
}

} // namespace
} // namespace q740
