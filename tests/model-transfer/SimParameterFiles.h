#pragma once

// The built table of the current selection as the drive simulator's files, and program values
// that differ from it: shared by the transfer, drive-command and benchmark programs that run a
// whole parameter set against the simulator.

#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"
#include "model/VarDriveValues.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QTextStream>

#include <algorithm>
#include <utility>

namespace q740::test {

inline PrmTable &SelectionParameters()
{
    return Tables().ParameterTable;
}

// Rows of the selection that exist in its software version, in the active control-mode column.
inline QList<int> ExistingParameterRows()
{
    PrmTable &params = SelectionParameters();
    const int column = driveState().ControlModeColumn;
    QList<int> rows;
    for (int row = 1; row <= params.count(); ++row)
        if (IsParameterVisible(params, row, column, 0))
            rows << row;
    return rows;
}

// The lowest and highest register number a row takes in the active column.
inline std::pair<qint64, qint64> ParameterWordRange(int row)
{
    PrmTable &params = SelectionParameters();
    const int column = driveState().ControlModeColumn;
    const PRM_REC &record = *params.row(row);
    if (IsListParameter(params, row)) {
        qint64 lo = 0xFFFF;
        qint64 hi = 0;
        for (int i = 0; i < record.ValueSTR.TOTAL; ++i) {
            lo = std::min<qint64>(lo, record.ValueSTR.TRVALUE[size_t(i)]);
            hi = std::max<qint64>(hi, record.ValueSTR.TRVALUE[size_t(i)]);
        }
        return {std::min(lo, hi), hi};
    }
    const Currency divisor = GetParameterDivisor(params, row, column);
    return {(GetParameterMinimum(params, row, column) * divisor).roundedHalfEven(),
            (GetParameterMaximum(params, row, column) * divisor).roundedHalfEven()};
}

// The drive's parameter registers as the program's defaults of the selection: a presets file
// ("* ADDRESS WORD" lines). An empty text when the file cannot be written.
inline QString WriteSimPresets(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    PrmTable &params = SelectionParameters();
    QTextStream out(&file);
    for (int row : ExistingParameterRows()) {
        const ValueWord word = ValueToRegister(params, row, kDefaultColumn);
        if (word.ok())
            out << "* " << params.row(row)->PRMADDR << ' ' << word.Word << '\n';
    }
    return path;
}

// The ranges of the selection's registers in the simulator's format. narrowRegister: a register
// whose range is cut to its minimum (to make the drive refuse a value). An empty text when the
// file cannot be written.
inline QString WriteSimParameterMap(const QString &path, int narrowRegister = -1)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    PrmTable &params = SelectionParameters();
    QTextStream out(&file);
    for (int row : ExistingParameterRows()) {
        const PRM_REC &record = *params.row(row);
        auto [lo, hi] = ParameterWordRange(row);
        if (record.PRMADDR == narrowRegister)
            hi = lo;
        out << record.PRMADDR << ' ' << lo << ' ' << hi;
        if (lo < 0)
            out << " signed";
        if (record.RUNNING)
            out << " run";
        if (HasDisabledValue(params, row))
            out << " +" << RegisterWord(record.DisabledValue);
        out << '\n';
    }
    return path;
}

// Program values away from the defaults, so that every register changes: the last list item
// enabled in the column (another one when that is the default), the maximum of a number (the
// minimum when that is the default). Units first, so ranges that follow them are taken in their
// new units.
inline void SetProgramValuesAwayFromDefaults()
{
    PrmTable &params = SelectionParameters();
    const int col = driveState().ControlModeColumn;
    for (int row : ExistingParameterRows()) {
        if (!IsListParameter(params, row))
            continue;
        const PRM_REC &record = *params.row(row);
        for (int i = record.ValueSTR.TOTAL - 1; i >= 0; --i) {
            const Currency value = Currency::fromWhole(record.ValueSTR.TRVALUE[size_t(i)]);
            if (record.ValueSTR.ENABLE_A[size_t(i)][size_t(col)] && value != record.Value_Index[kDefaultColumn]) {
                SetRowValue(params, row, col, value, true);
                break;
            }
        }
    }
    RefreshUnitDependencies();
    for (int row : ExistingParameterRows()) {
        if (IsListParameter(params, row))
            continue;
        const Currency max = GetParameterMaximum(params, row, col);
        const Currency min = GetParameterMinimum(params, row, col);
        SetRowValue(params, row, col, max != params.row(row)->Value_Index[kDefaultColumn] ? max : min, true);
    }
}

} // namespace q740::test
