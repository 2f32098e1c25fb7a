#pragma once

// Shared helpers of the table builder tests: a recorder of what a build tells the views (and of
// the program end a failed first build asks for, which keeps the process alive), a fixture that
// starts each test with an enabled, empty builder, and access to the built-in definitions and
// to copies of them that a test may damage.

#include "ModelFixture.h"
#include "support/ModelEventRecorder.h"
#include "support/ParameterRows.h"

#include "model/MonitorDefinitions.h"
#include "model/ParameterDefinitions.h"
#include "model/TableBuildSequence.h"
#include "model/TableBuilder.h"
#include "model/TableDefinitionData.h"
#include "model/TableEnumNames.h"
#include "model/VersionDefinitions.h"
#include "model/tables/BuiltInTableData.h"
#include "model/tables/TableResolver.h"

#include <functional>

namespace q740::test {

// The built-in definitions as the loader reads them from the compiled-in files, once per run.
inline std::shared_ptr<const TableData> builtInData()
{
    static const std::shared_ptr<const TableData> data = [] {
        TableLoadResult result = BuiltInTableData::load();
        EXPECT_TRUE(result.ok()) << (result.errors.isEmpty() ? std::string() : result.errors.first().text().toStdString());
        return std::make_shared<const TableData>(std::move(result.data));
    }();
    return data;
}

// Position of a parameter row in the data and in the table (row number - 1).
inline int dataPosition(const TableData &data, const QString &id)
{
    const int position = data.parameterById.value(id, -1);
    EXPECT_GE(position, 0) << id.toStdString();
    return position;
}

// Every test starts with empty tables, an enabled builder without a fault, recording of the model's
// events and the
// built-in definitions; a test may put damaged definitions in their place.
class BuilderTest : public ModelTest
{
protected:
    BuilderTest()
    {
        tableBuilderState() = TableBuilderState();
        Tables().TableBuildEnabled = true;
        SetTableDefinitionData(builtInData());
    }
    ~BuilderTest() override
    {
        SetTableDefinitionData(builtInData());
        tableBuilderState() = TableBuilderState();
    }

    // A copy of the built-in definitions to damage; useData puts it in force.
    static std::shared_ptr<TableData> dataCopy() { return std::make_shared<TableData>(*builtInData()); }
    static void useData(const std::shared_ptr<TableData> &data) { SetTableDefinitionData(data); }

    static QString faultText() { return tableBuilderState().ErrorText; }

    ModelEventRecorder m_events;
};

// Tables built at start-up for software version 0 and model code 1.
class BuiltTablesTest : public BuilderTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(InitializeTableBuilder(m_prompt)) << LastTableBuildError().toStdString();
        ASSERT_TRUE(m_events.exits.isEmpty());
    }

    // Rebuilds for a software-version index and model code as the selection dialog does.
    bool select(int versionIndex, int modelCode)
    {
        DriveState &drive = driveState();
        drive.SoftwareVersionIndex = versionIndex;
        if (versionIndex >= 0 && versionIndex < kMaxFlashVersions && Tables().FlashVersionTable[size_t(versionIndex)])
            drive.SelectedFlashNo = quint16(Tables().FlashVersionTable[size_t(versionIndex)]->FlashNum);
        drive.DriveModelCode = modelCode;
        drive.DriveModelIndex = FindModelIndex(modelCode, 1) - 1;
        projectState().ProjectModified = false;
        return BuildAllTables(1, m_prompt);
    }

    // The ParameterTable row of an identifier; 0 when there is none.
    static int rowOf(const QString &id) { return parameterRowOf(id); }
    static PRM_REC &parameter(const QString &id)
    {
        const int row = rowOf(id);
        EXPECT_GT(row, 0) << id.toStdString();
        return *Tables().ParameterTable.row(row > 0 ? row : 1);
    }
    static PRM_REC &signalRow(int row) { return *Tables().MonitorTable.row(row); }

    // Copies of every parameter row, then every signal row.
    static std::vector<PRM_REC> rowContents()
    {
        std::vector<PRM_REC> rows;
        for (const PrmTable *table : {&Tables().ParameterTable, &Tables().MonitorTable})
            for (int row = 1; row <= table->count(); ++row)
                rows.push_back(*table->row(row));
        return rows;
    }

    // The positions (in rowContents order) where two sets of rows differ in any field, and one
    // past the shorter set when their lengths differ.
    static std::vector<size_t> differingRows(const std::vector<PRM_REC> &a, const std::vector<PRM_REC> &b)
    {
        std::vector<size_t> rows;
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
            if (!(a[i] == b[i]))
                rows.push_back(i);
        if (a.size() != b.size())
            rows.push_back(std::min(a.size(), b.size()));
        return rows;
    }
};

} // namespace q740::test
