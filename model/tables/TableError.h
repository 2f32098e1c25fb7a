#pragma once

// A fault found in the built-in table files: the file (relative to the data folder), the
// 1-based line and the reason, shown as "file:line: reason" ("file: reason" for a fault of the
// whole file, line 0).

#include <QList>
#include <QString>

namespace q740 {

struct TableError
{
    QString file;
    int line = 0;
    QString reason;

    QString text() const
    {
        return file + (line > 0 ? QLatin1Char(':') + QString::number(line) : QString()) + QLatin1String(": ") + reason;
    }
    bool operator==(const TableError &other) const = default;
};

using TableErrors = QList<TableError>;

} // namespace q740
