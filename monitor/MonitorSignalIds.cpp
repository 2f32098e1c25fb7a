/*
 * Translates between the signal names stored in monitor and trend files and rows of the monitor
 * table, and parses a stored signal line. Lookups scan the table from row 1 upward and stop at the
 * first match, so when two rows share an id or a number, the earlier row wins.
 */
#include "monitor/MonitorSignalIds.h"

#include "model/VarDriveState.h"

#include <QStringList>

namespace q740 {

int MonitorRowOfSaveId(const QString &Id)
{
    // An empty id returns 0 before the scan, so rows without an id can never match it.
    if (Id.isEmpty())
        return 0;
    const PrmTable &table = Tables().MonitorTable;
    // Table rows are numbered from 1; 0 is left free to mean "not found".
    for (int row = 1; row <= table.count(); ++row) {
        const PRM_REC *record = table.row(row);
        if (record && !record->SaveId.isEmpty() && QString::compare(record->SaveId, Id, Qt::CaseInsensitive) == 0)
            return row;
    }
    return 0;
}

QString SaveIdOfOlderSignalNumber(const QString &Number)
{
    bool ok = false;
    // e.g. "12" returns the SaveId of the first row whose LegacyIndex is 12; "A3" or "-1" comes
    // back unchanged.
    const int position = Number.toInt(&ok);
    if (!ok || position < 0)
        return Number;
    const PrmTable &table = Tables().MonitorTable;
    for (int row = 1; row <= table.count(); ++row) {
        const PRM_REC *record = table.row(row);
        if (record && record->LegacyIndex == position)
            return record->SaveId;
    }
    return Number;
}

bool ForEachSignalEntry(const QString &Line, int SlotCount, const std::function<void(int, QString)> &Entry)
{
    QStringList parts;
    // Empty and blank parts are dropped first, so "S1=A;;S2=B;" still gives two entries, while a
    // line made only of ';' and spaces gives none and returns false.
    for (const QString &part : Line.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            parts << trimmed;
    }
    if (parts.isEmpty())
        return false;
    for (const QString &part : std::as_const(parts)) {
        // An entry must have exactly one '=', so "S1=A=B" ends the walk.
        const QStringList keyValue = part.split(QLatin1Char('='));
        if (keyValue.size() != 2)
            return false;
        QString key = keyValue[0].trimmed();
        if (key.isEmpty() || (key[0] != QLatin1Char('S') && key[0] != QLatin1Char('s')))
            return false;
        // Once the leading S or s has been checked, every S in either case is removed and the rest
        // must read as a slot number. "s3" gives 3; "S0" or a slot above SlotCount ends the walk.
        key.remove(QLatin1Char('S'), Qt::CaseInsensitive);
        bool ok = false;
        const int slot = key.toInt(&ok);
        if (!ok || slot < 1 || slot > SlotCount)
            return false;
        Entry(slot, keyValue[1].trimmed());
    }
    return true;
}

} // namespace q740
