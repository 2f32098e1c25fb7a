#pragma once

// What the table build keeps from one call to the next, in one record with one accessor: the
// definitions read once, the builder's progress and first fault, and what the build sequence knows
// of the last builds. A table build runs on the program's one thread, one at a time.

#include "model/TableBuilder.h"
#include "model/tables/TableData.h"

#include <QString>

#include <memory>
#include <optional>

// The drive selection a build was made for.
struct BuildSelection
{
    int SoftwareVersionIndex = 0;
    quint16 SelectedFlashNo = 0;
    int DriveModelIndex = 0;
    int DriveModelCode = 1;
    quint8 ControlModeColumn = 0;
    quint8 StandardSoftwareVariant = 0;

    bool operator==(const BuildSelection &) const = default;
};

struct TableBuildState
{
    // The definitions every build defines its rows from: null until read. The faults of a damaged
    // read are kept so that a damaged set is not read again and again.
    std::shared_ptr<const q740::TableData> Definitions;
    QString DefinitionError;

    TableBuilderState Builder;

    bool Building = false;                    // a BuildAllTables is running
    std::optional<BuildSelection> LastBuilt; // selection of the last successful build
    QString LastError;                        // fault of the last failed build
    int Builds = 0;                           // builds run since the initialisation, failed ones too
    // The selection of the one build at start while its tables stand untouched by any rebuild:
    // the first show takes them as they are when it picks the same selection.
    std::optional<BuildSelection> StartBuild;
};

TableBuildState &tableBuildState();
