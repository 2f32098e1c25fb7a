#pragma once

// Helpers the units of the value engine share (model/ only): row lookup, the active and unit
// columns, the rows that hold 16-bit parts, and the join and split of a value over continuation
// rows.

#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"

#include <limits>

namespace q740::detail {

inline PRM_REC *validRow(const PrmTable &table, int row)
{
    return IsValidParameterRow(table, row) ? table.row(row) : nullptr;
}

inline int activeColumn()
{
    return driveState().ControlModeColumn;
}

// The column whose unit parameters apply to a value held in column: the control-mode columns
// and the drive column hold complete sets, the default and scratch columns follow the active one.
inline int unitColumn(int column)
{
    return (column >= 0 && column <= 3) || column == kDriveValueColumn ? column : activeColumn();
}

// Rows that hold a 16-bit part of a wider value (or two characters of a text) rather than a
// scaled value of their own.
inline bool isParameterPart(const PRM_REC &record)
{
    return record.IsContinuation || record.EDIT_TYPE == PrmEditType::Long32
        || record.EDIT_TYPE == PrmEditType::Long32Disabled || record.EDIT_TYPE == PrmEditType::Text;
}

inline bool isSignalPart(const PRM_REC &record)
{
    return record.IsContinuation || record.EDIT_TYPE == SignalEditType::Long32
        || record.EDIT_TYPE == SignalEditType::Time32 || record.EDIT_TYPE == SignalEditType::Power32;
}

// Joins the whole parts of partOf(row) over a row and its continuation rows: row i supplies bits
// 16 i to 16 i + 15 of an unsigned 32-bit number.
template <typename PartOf>
Currency joinRows(const PrmTable &table, int row, PartOf partOf)
{
    quint32 joined = 0;
    int current = row;
    int part = 0;
    do {
        if (part < 2)
            joined |= quint32(quint16(partOf(*table.row(current)).truncated())) << (16 * part);
        ++part;
    } while (!NextParameterRow(table, current, true));
    return Currency::fromWhole(joined);
}

// Gives row i of a value bits 16 i to 16 i + 15 of its whole part taken as 32 bits.
template <typename Store>
void splitRows(const PrmTable &table, int row, Currency value, Store store)
{
    const quint32 whole = quint32(value.truncated());
    int current = row;
    int part = 0;
    do {
        const quint32 bits = part < 2 ? (whole >> (16 * part)) & 0xFFFF : 0;
        store(current, Currency::fromWhole(bits));
        ++part;
    } while (!NextParameterRow(table, current, true));
}

// GetRangeValue of the row; the maximum and minimum of a row that isMultiRegister says spans
// continuation rows are joined over them. Default when the row is invalid.
inline Currency joinedRangeValue(const PrmTable &table, int row, int kind, Currency fallback,
                                 bool (*isMultiRegister)(const PrmTable &, int))
{
    const PRM_REC *record = validRow(table, row);
    if (!record)
        return fallback;
    if (kind != rkDivisor && isMultiRegister(table, row))
        return joinRows(table, row, [kind](const PRM_REC &r) { return GetRangeValue(r.Range_Step, kind); });
    return GetRangeValue(record->Range_Step, kind);
}

inline int clampToInt(qint64 value)
{
    return int(qBound(qint64(std::numeric_limits<int>::min()), value, qint64(std::numeric_limits<int>::max())));
}

} // namespace q740::detail
