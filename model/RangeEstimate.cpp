#include "model/RangeEstimate.h"

#include "model/TableDefinitionData.h"
#include "model/VarDrivePredicates.h"
#include "model/VarDriveValues.h"

namespace q740 {

bool IsRangeEstimated(const PrmTable &Table, int Row)
{
    const PRM_REC *record = Table.row(Row);
    if (!record || record->PARAMETER_ID.isEmpty())
        return false;
    const std::shared_ptr<const TableData> data = TableDefinitionData();
    if (!data)
        return false;
    const ParameterRow *row = data->parameter(record->PARAMETER_ID);
    // A row replaced by a flash definition file keeps its identifier but has the file's range.
    if (!row || row->registerAddress != record->PRMADDR)
        return false;
    return row->chosen.testFlag(ChosenCell::Minimum) || row->chosen.testFlag(ChosenCell::Maximum);
}

QString EstimatedRangeSuffix(const PrmTable &Table, int Row)
{
    return IsRangeEstimated(Table, Row) ? QStringLiteral(" (estimated)") : QString();
}

} // namespace q740

QString RangeHintText(const PrmTable &Table, int Row, int Column)
{
    if (!IsValidParameterRow(Table, Row) || IsTextParameter(Table, Row))
        return {};
    QString unit = GetParameterUnitText(Table, Row, Column);
    if (!unit.isEmpty())
        unit.prepend(QLatin1Char(' '));
    QString hint = ParameterValueText(Table, Row, GetParameterMinimum(Table, Row, Column), Column)
        + QStringLiteral(" to ") + ParameterValueText(Table, Row, GetParameterMaximum(Table, Row, Column), Column)
        + unit;
    if (HasDisabledValue(Table, Row))
        hint += QStringLiteral(" or ") + GetDisabledText(Table, Row);
    // Many ranges are our estimates, not the drive's documented limits; the user is told which.
    return hint + q740::EstimatedRangeSuffix(Table, Row);
}
