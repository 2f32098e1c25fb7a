#pragma once

// The built-in definitions from which every table build defines its rows: the table files under
// model/data, compiled in and read once by the strict loader. Tests may put other definitions in
// their place.

#include "model/tables/BuiltInTableData.h"
#include "model/tables/TableData.h"

#include <QString>

#include <memory>

namespace q740 {

// The definitions, read on first use. Null when the table files are damaged; error (when given)
// then holds the loader's faults, one "file:line: reason" per line.
std::shared_ptr<const TableData> TableDefinitionData(QString *error = nullptr);
// Uses data for every later build (null: the built-in files, read again on next use).
void SetTableDefinitionData(std::shared_ptr<const TableData> data);

// "Built-in table error: file:line: reason" for a fault found while defining from a row.
QString TableSourceError(const SourceRef &source, const QString &reason);

} // namespace q740
