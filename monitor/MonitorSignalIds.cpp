#include "monitor/MonitorSignalIds.h"

#include "model/VarDriveState.h"

namespace q740 {

int MonitorRowOfSaveId(const QString &Id)
{
    if (Id.isEmpty())
        return 0;
    const PrmTable &table = Tables().MonitorTable;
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

} // namespace q740
