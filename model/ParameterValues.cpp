/*
 * Reads and writes the raw Value_Index entries of parameter rows, with no scaling. 32-bit
 * parameters are joined and split over their continuation rows by joinRows and splitRows. Every
 * write in this file goes through SetRowValue, which keeps Refresh_Prm and ProjectModified.
 */
#include "model/ParameterValues.h"

#include "model/ValueEngineDetail.h"

using namespace q740::detail;

Currency GetRowValue(const PrmTable &Table, int Row, int Column, bool)
{
    const PRM_REC *record = validRow(Table, Row);
    // A bad row or column reads as zero.
    if (!record || !IsValidColumn(Column))
        return {};
    return record->Value_Index[size_t(Column)];
}

void SetRowValue(PrmTable &Table, int Row, int Column, Currency Value, bool MarkModified)
{
    PRM_REC *record = validRow(Table, Row);
    // A bad row or column changes nothing, not even Refresh_Prm.
    if (!record || !IsValidColumn(Column))
        return;
    Currency &stored = record->Value_Index[size_t(Column)];
    if (stored == Value) {
        record->Refresh_Prm = false;
        return;
    }
    stored = Value;
    record->Refresh_Prm = true;
    if (MarkModified && Column == activeColumn())
        projectState().ProjectModified = true;
}

Currency GetParameterValue(const PrmTable &Table, int Row, int Column, bool UseClock)
{
    if (IsMultiRegisterParameter(Table, Row) && IsValidColumn(Column))
        return joinRows(Table, Row, [Column](const PRM_REC &r) { return r.Value_Index[size_t(Column)]; });
    return GetRowValue(Table, Row, Column, UseClock);
}

void SetParameterValue(PrmTable &Table, int Row, int Column, Currency Value, bool MarkModified)
{
    if (IsMultiRegisterParameter(Table, Row)) {
        // Each part goes through SetRowValue, so Refresh_Prm is set or cleared row by row.
        splitRows(Table, Row, Value, [&](int row, Currency part) { SetRowValue(Table, row, Column, part, MarkModified); });
        return;
    }
    SetRowValue(Table, Row, Column, Value, MarkModified);
}

void CopyParameterValue(PrmTable &Table, int Row, int FromColumn, int ToColumn, bool MarkModified)
{
    if (FromColumn != ToColumn)
        SetParameterValue(Table, Row, ToColumn, GetParameterValue(Table, Row, FromColumn), MarkModified);
}

void CopyRowValue(PrmTable &Table, int Row, int FromColumn, int ToColumn, bool MarkModified)
{
    if (FromColumn != ToColumn)
        SetRowValue(Table, Row, ToColumn, GetRowValue(Table, Row, FromColumn), MarkModified);
}

bool RowValueEquals(const PrmTable &Table, int Row, int Column, Currency Value)
{
    return IsValidParameterRow(Table, Row) && IsValidColumn(Column) && GetRowValue(Table, Row, Column) == Value;
}

int ListIndexInColumn(const PrmTable &Table, int Row, int Column)
{
    // A non-list parameter gives -1 without its value being read.
    if (!IsListParameter(Table, Row))
        return -1;
    return ListIndexOfValue(Table, Row, GetParameterValue(Table, Row, Column));
}
