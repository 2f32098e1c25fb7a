#pragma once

// Loads the built-in table files (compiled in as resources under ":/tables") with the strict
// reader: software versions, drive models, per-model tables, list items, the parameter rows of
// each group with their version branches, and the monitor signals, groups and lists.

#include "model/tables/TableData.h"
#include "model/tables/TableError.h"

namespace q740 {

struct TableLoadResult
{
    TableData data;
    TableErrors errors; // empty when every file was read without fault

    bool ok() const { return errors.isEmpty(); }
};

class BuiltInTableData
{
public:
    static QString resourceRoot() { return QStringLiteral(":/tables"); }

    // Reads every table file under root (a resource path or a folder with the same layout).
    // parameters/ holds groupNN.tsv with an optional groupNN-variants.tsv each.
    static TableLoadResult load(const QString &root = resourceRoot());
    // The faults of load(), then, when the files read cleanly, those of the consistency check
    // over every selection (slow: for tools and the build, not for the program's start).
    static TableErrors loadChecked(const QString &root = resourceRoot());
};

} // namespace q740
