#pragma once

// The scaling that unit parameters give their dependent rows, for the units of the value engine
// (model/ only); defined with UnitDependencies.

#include "model/VarDrive.h"

#include <QString>

namespace q740::detail {

// The scaling of a pump-pressure row for a value in a column.
struct PumpScaling
{
    bool applies = false; // the pump unit selection has its items: divisor, minimum, unit follow it
    bool percent = true;
    Currency divisor = 1_cy;
    Currency minimum;
    Currency maximum;
    Currency defaultValue;
    QString unit;
};

PumpScaling pumpScaling(const PrmTable &table, int row, int column);
bool pumpUnitsApply(const PrmTable &table);
QString pumpUnitsText(const PrmTable &table, int column);
bool alternationApplies(const PrmTable &table);
QString alternationText(const PrmTable &table, int column);
// The range of a temperature row that the temperature unit parameter's item in column picks;
// null when it picks none.
const TPrmRange *temperatureRange(const TPrmRangeStep &range, const PrmTable &params, int column);

} // namespace q740::detail
