/*
 * Derives the scaling of unit-dependent parameter rows from the current items of their unit
 * parameters and writes it into each row's range, unit text and default. pumpScaling is the core:
 * for one row and column it reads the pump unit selection and the pump units, then chooses the
 * divisor, maximum, unit and default. ApplyUnitDependencies applies this for the active column
 * across the whole table. ApplyUnitDefaults writes the defaults into the value columns. Every row
 * that is changed gets Refresh_Prm set.
 */
#include "model/UnitDependencies.h"
#include "model/UnitDependencyDetail.h"

#include "model/ParameterValues.h"
#include "model/ValueEngineDetail.h"

namespace q740::detail {

namespace {

bool hasZeroItem(const PrmTable &table, int row)
{
    const PRM_REC *record = validRow(table, row);
    // True only when the row's value list holds an item whose value is zero; an invalid row gives
    // false.
    return record && FindListItem(record->ValueSTR, Currency()) >= 0;
}

Currency pumpDefault(int row, bool percent)
{
    const auto is = [row](TDependencyIndex index) { return BoundParameterRow(index) == row; };
    // Percent defaults: Pressure02 50, Pressure04 and Pressure06 1, any other row 5.
    if (percent) {
        if (is(deiPressure02))
            return 50_cy;
        if (is(deiPressure04) || is(deiPressure06))
            return 1_cy;
        return 5_cy;
    }
    if (is(deiPressure01) || is(deiPressure03) || is(deiPressure07))
        return 0.5_cy;
    if (is(deiPressure04) || is(deiPressure06))
        return 0.1_cy;
    // Pressure05's default depends on the software version index: below 5 it gives 0.1, otherwise
    // 0.5.
    if (is(deiPressure05))
        return driveState().SoftwareVersionIndex < 5 ? 0.1_cy : 0.5_cy;
    return 5_cy;
}

} // namespace

QString pumpUnitsText(const PrmTable &table, int column)
{
    const Currency units = GetParameterValue(table, BoundParameterRow(deiPumpUnits), unitColumn(column));
    // The stored units value is rounded half away from zero, so 2.0 gives "BAR" and a value
    // outside 0 to 3 gives an empty unit.
    return PumpPressureUnitName(int(RoundHalfAway(units)));
}

// Scaling of a pump-pressure row for a value in column. The first item of the pump unit
// selection means a pressure in the unit of the pump units parameter (two decimals), any other
// item a percentage.
PumpScaling pumpScaling(const PrmTable &table, int row, int column)
{
    PumpScaling scaling;
    const int selection = BoundParameterRow(deiPumpUnitSelection);
    scaling.applies = hasZeroItem(table, selection);
    // Only item index 0 selects pressure units; any other index gives a percentage.
    scaling.percent = ListIndexInColumn(table, selection, unitColumn(column)) != 0;
    const bool pressure06 = BoundParameterRow(deiPressure06) == row;
    if (scaling.percent) {
        // Pressure06 gets a tenth of the usual maximum: 10 instead of 100 percent, or 65 instead
        // of 650 in pressure units. The minimum keeps its zero default.
        scaling.maximum = pressure06 ? 10_cy : 100_cy;
        scaling.unit = QStringLiteral("%");
    } else {
        scaling.divisor = 100_cy;
        scaling.maximum = pressure06 ? 65_cy : 650_cy;
        scaling.unit = pumpUnitsText(table, column);
    }
    scaling.defaultValue = pumpDefault(row, scaling.percent);
    return scaling;
}

bool pumpUnitsApply(const PrmTable &table)
{
    return hasZeroItem(table, BoundParameterRow(deiPumpUnits));
}

bool alternationApplies(const PrmTable &table)
{
    return hasZeroItem(table, BoundParameterRow(deiAlternationTimeSelection));
}

QString alternationText(const PrmTable &table, int column)
{
    const int selection = BoundParameterRow(deiAlternationTimeSelection);
    return ListIndexInColumn(table, selection, unitColumn(column)) == 0 ? QStringLiteral("Hr") : QStringLiteral("Min");
}

const TPrmRange *temperatureRange(const TPrmRangeStep &range, const PrmTable &params, int column)
{
    const int k = ListIndexInColumn(params, BoundParameterRow(deiTemperatureUnits), column);
    // A negative item index, or one past the ranges the row has, gives null.
    return k >= 0 && k < int(range.Ranges.size()) ? &range.Ranges[size_t(k)] : nullptr;
}

} // namespace q740::detail

using namespace q740::detail;

void ApplyUnitDependencies(int Column, UnitChange Change)
{
    PrmTable &table = Tables().ParameterTable;
    const int active = activeColumn();
    for (int row = 1; row <= table.count(); ++row) {
        PRM_REC *record = validRow(table, row);
        if (!record)
            continue;
        switch (record->EDIT_TYPE) {
        case PrmEditType::PumpPressure: {
            // Range and unit describe the active column, so the scaling is taken for that column
            // whatever Column is.
            const PumpScaling scaling = pumpScaling(table, row, active);
            if (!scaling.applies)
                break;
            // This check must come before SetRangeUnit below, because the stored unit is the only
            // trace of the unit before the edit. A differing unit resets the value in Column to
            // the target's default.
            if (Change == UnitChange::UserEdit && IsValidColumn(Column)) {
                // The row's unit still says what the value meant before the user's change.
                const PumpScaling target = Column == active ? scaling : pumpScaling(table, row, Column);
                if (GetRangeUnit(record->Range_Step) != target.unit)
                    SetRowValue(table, row, Column, target.defaultValue, true);
            }
            SetRangeValue(record->Range_Step, rkDivisor, scaling.divisor);
            SetRangeValue(record->Range_Step, rkMinimum, scaling.minimum);
            SetRangeValue(record->Range_Step, rkMaximum, scaling.maximum);
            SetRangeUnit(record->Range_Step, scaling.unit);
            // The default column always takes the default that the active column's scaling gives.
            record->Value_Index[kDefaultColumn] = scaling.defaultValue;
            record->Refresh_Prm = true;
            break;
        }
        case PrmEditType::PumpUnits:
            if (pumpUnitsApply(table)) {
                SetRangeUnit(record->Range_Step, pumpUnitsText(table, active));
                record->Refresh_Prm = true;
            }
            break;
        case PrmEditType::AlternationTime:
            if (alternationApplies(table)) {
                SetRangeUnit(record->Range_Step, alternationText(table, active));
                record->Refresh_Prm = true;
            }
            break;
        default:
            break;
        }
    }
}

void RefreshUnitDependencies(UnitChange Change)
{
    ApplyUnitDependencies(activeColumn(), Change);
}

void RecalcUnitDependencies(UnitChange Change)
{
    RefreshUnitDependencies(Change);
    // On the second pass with UserEdit, the units written by the first pass already match, so
    // values are left as the first pass set them.
    RefreshUnitDependencies(Change);
}

void ApplyUnitDefaults(bool DriveColumnToo)
{
    PrmTable &table = Tables().ParameterTable;
    for (int row = 1; row <= table.count(); ++row) {
        PRM_REC *record = validRow(table, row);
        if (!record || record->EDIT_TYPE != PrmEditType::PumpPressure)
            continue;
        // Only the control-mode columns and, if asked for, the drive column; the default column is
        // set by the ApplyUnitDependencies call at the end.
        for (const int column : {0, 1, 2, 3, kDriveValueColumn}) {
            if (column == kDriveValueColumn && !DriveColumnToo)
                continue;
            // Each column is scaled with its own unit parameters, since unitColumn keeps columns 0
            // to 3 and the drive column as they are.
            const PumpScaling scaling = pumpScaling(table, row, column);
            if (scaling.applies) {
                record->Value_Index[size_t(column)] = scaling.defaultValue;
                record->Refresh_Prm = true;
            }
        }
    }
    // Called with ValuesArrived, so it only brings ranges, units and the default column in line
    // and does not reset any value again.
    ApplyUnitDependencies(activeColumn());
}

QString PumpPressureUnitName(int Value)
{
    switch (Value) {
    case 0:
        return QStringLiteral("PSI");
    case 1:
        return QStringLiteral("inW");
    case 2:
        return QStringLiteral("BAR");
    case 3:
        return QStringLiteral("Pa");
    default:
        return {};
    }
}
