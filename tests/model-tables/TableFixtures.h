#pragma once

// Small in-memory table files for the reader tests. Columns are written with '|' for legibility
// and turned into tabs; each fixture gets the header of its file kind.

#include "model/tables/TableDataReader.h"

#include <QByteArray>
#include <QStringList>

#include <ostream>

// Readable QString values in test failure messages.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace q740::fixtures {

enum class FileKind { Rows, Variants, Lists, MonitorSignals, MonitorGroups, MonitorLists, Versions, Models, ModelValues };

// The file name the loader uses for the kind (group 00 for parameter files).
QString fileName(FileKind kind);
QByteArray header(FileKind kind);
// Header plus the lines, '|' replaced by tabs, each line ended by LF.
QByteArray file(FileKind kind, const QStringList &lines);
// Reads text as the given kind (group 00 for parameter files).
bool read(TableDataReader &reader, FileKind kind, const QByteArray &text);
bool read(TableDataReader &reader, FileKind kind, const QStringList &lines);

// Three good rows of group 00 and a model table 0, for tests that build on them.
QStringList baseRows();
QStringList baseModelValues();
QStringList baseLists();
// The real monitor lines 1 to 7 and their groups, trimmed to a valid small set.
QStringList baseMonitorSignals();
QStringList baseMonitorGroups();

} // namespace q740::fixtures
