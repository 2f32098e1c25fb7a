/*
 * Works out a parameter's scale from its record. For pump-pressure, temperature, pump-unit and
 * alternation-time rows it also uses the unit parameter's value in a column, through pumpScaling,
 * temperatureRange and the unit-text helpers. Each getter starts from validRow and falls back to
 * the record's Range_Step when the special case does not apply. Decimals follow the divisor, and
 * IsValueInRange combines the limits with the disabled value.
 */
#include "model/ParameterScaling.h"

#include "model/ParameterValues.h"
#include "model/UnitDependencies.h"
#include "model/UnitDependencyDetail.h"
#include "model/ValueEngineDetail.h"
#include "model/VarDriveNumbers.h"

using namespace q740::detail;

Currency GetParameterRangeValue(const PrmTable &Table, int Row, int Kind, Currency Default)
{
    // joinedRangeValue joins the minimum and maximum of a 32-bit parameter over its rows;
    // IsMultiRegisterParameter decides which rows count as 32-bit.
    return joinedRangeValue(Table, Row, Kind, Default, IsMultiRegisterParameter);
}

Currency GetParameterDivisor(const PrmTable &Table, int Row)
{
    return GetParameterDivisor(Table, Row, activeColumn());
}

Currency GetParameterDivisor(const PrmTable &Table, int Row, int Column)
{
    const PRM_REC *record = validRow(Table, Row);
    // An unknown row gets divisor 1, which leaves a value unchanged.
    if (!record)
        return 1_cy;
    if (record->EDIT_TYPE == PrmEditType::PumpPressure) {
        const PumpScaling scaling = pumpScaling(Table, Row, Column);
        if (scaling.applies)
            return scaling.divisor;
    }
    return record->Range_Step.Divisor;
}

Currency GetParameterMaximum(const PrmTable &Table, int Row, int Column)
{
    const PRM_REC *record = validRow(Table, Row);
    if (!record)
        return {};
    switch (record->EDIT_TYPE) {
    case PrmEditType::Temperature: {
        const TPrmRange *range = temperatureRange(record->Range_Step, Table, Column);
        // When the temperature unit picks no range, the record's own maximum is used.
        return range ? range->Maximum : GetRangeValue(record->Range_Step, rkMaximum);
    }
    case PrmEditType::PumpPressure:
        return pumpScaling(Table, Row, Column).maximum;
    default:
        return GetParameterRangeValue(Table, Row, rkMaximum, Currency());
    }
}

Currency GetParameterMinimum(const PrmTable &Table, int Row, int Column)
{
    const PRM_REC *record = validRow(Table, Row);
    if (!record)
        return {};
    switch (record->EDIT_TYPE) {
    case PrmEditType::Temperature: {
        const TPrmRange *range = temperatureRange(record->Range_Step, Table, Column);
        return range ? range->Minimum : GetRangeValue(record->Range_Step, rkMinimum);
    }
    case PrmEditType::PumpPressure: {
        const PumpScaling scaling = pumpScaling(Table, Row, Column);
        if (scaling.applies)
            return scaling.minimum;
        // When pump scaling does not apply, the record's own minimum is used.
        return GetRangeValue(record->Range_Step, rkMinimum);
    }
    default:
        return GetParameterRangeValue(Table, Row, rkMinimum, Currency());
    }
}

int GetParameterDecimals(const PrmTable &Table, int Row)
{
    return DecimalsOfDivisor(GetParameterDivisor(Table, Row));
}

int GetParameterDecimals(const PrmTable &Table, int Row, int Column)
{
    return DecimalsOfDivisor(GetParameterDivisor(Table, Row, Column));
}

QString GetParameterUnitText(const PrmTable &Table, int Row, int Column)
{
    const PRM_REC *record = validRow(Table, Row);
    if (!record)
        return {};
    switch (record->EDIT_TYPE) {
    case PrmEditType::Temperature: {
        const TPrmRange *range = temperatureRange(record->Range_Step, Table, Column);
        // A temperature row takes its unit only from the picked range; with none it has no unit
        // text, not even the record's own.
        return range ? range->Ext : QString();
    }
    case PrmEditType::PumpPressure: {
        const PumpScaling scaling = pumpScaling(Table, Row, Column);
        if (scaling.applies)
            return scaling.unit;
        break;
    }
    case PrmEditType::PumpUnits:
        if (pumpUnitsApply(Table))
            return pumpUnitsText(Table, Column);
        break;
    case PrmEditType::AlternationTime:
        if (alternationApplies(Table))
            return alternationText(Table, Column);
        break;
    default:
        break;
    }
    // Pump-pressure, pump-unit and alternation-time rows whose unit parameter does not apply also
    // reach here and show the record's unit.
    return GetRangeUnit(record->Range_Step);
}

bool IsValueInRange(const PrmTable &Table, int Row, int Column, Currency Value)
{
    if (!IsValidParameterRow(Table, Row))
        return false;
    if (GetParameterMinimum(Table, Row, Column) <= Value && Value <= GetParameterMaximum(Table, Row, Column))
        return true;
    // The disabled value passes even outside the limits: with range 0 to 100 and disabled value
    // 65535, the value 65535 is in range.
    return HasDisabledValue(Table, Row) && Value == Table.row(Row)->DisabledValue;
}
