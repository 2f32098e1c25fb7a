/*
 * Fills a parameter_info display record from a parameter row: identity texts, a hexadecimal
 * address, range texts with the divisor's decimals, the value of the column Mode picks, its unit,
 * the matching in-range list item and a search text. Value texts depend on EDIT_TYPE. The unit
 * comes from ParameterTable only when Source matches the row at its Index. ShownValueText works on
 * a record this builder produced, reformatting plain number texts.
 */
#include "model/VarDriveDisplay.h"

#include "model/VarDriveNumbers.h"
#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"
#include "model/VarDriveValues.h"

#include <QStringList>

namespace {

// The value is first rounded half away from zero. For TimeOfDay, hhmm 1435 gives "14:35"; for
// Minutes, 875 gives "14:35"; for Date, the low 16 bits become the date word. Other types show the
// exact value with the given decimals.
QString valueText(const PRM_REC &record, Currency value, int decimals)
{
    const qint64 whole = RoundHalfAway(value);
    switch (record.EDIT_TYPE) {
    case PrmEditType::TimeOfDay:
        return QString::asprintf("%.2lld:%.2lld", whole / 100, whole % 100);
    case PrmEditType::Minutes:
        return QString::asprintf("%.2lld:%.2lld", whole / 60, whole % 60);
    case PrmEditType::Date:
        return DateWordText(quint16(quint64(whole) & 0xFFFF));
    default:
        return FormatCurrency(0, decimals, true, value);
    }
}

// The unit of the row in the table when Source is (a copy of) a row of ParameterTable, else the
// unit of its own range.
QString unitText(const PRM_REC &source, int column)
{
    const PrmTable &table = Tables().ParameterTable;
    const PRM_REC *row = IsValidParameterRow(table, source.Index) ? table.row(source.Index) : nullptr;
    // Identifier and address must both match, so a record whose Index names a different row falls
    // back to its own range.
    if (row && row->PARAMETER_ID == source.PARAMETER_ID && row->PRMADDR == source.PRMADDR)
        return GetParameterUnitText(table, source.Index, column);
    return GetRangeUnit(source.Range_Step);
}

} // namespace

void BuildParameterInfo(const PRM_REC &Source, int Mode, parameter_info &Info, Currency Value)
{
    const int column = driveState().ControlModeColumn;

    Info.Prm_Number = Source.PARAMETER_ID;
    Info.Prm_Title = Source.Title;
    // The hex part is padded to four upper-case digits, e.g. 10 gives "10 (000Ah)".
    Info.Prm_Addr = QStringLiteral("%1 (%2h)").arg(Source.PRMADDR).arg(
        QStringLiteral("%1").arg(Source.PRMADDR, 4, 16, QLatin1Char('0')).toUpper());
    Info.Prm_Display = Source.MONITOR_ONLY ? 2 : 1;

    const Currency divisor = Source.Range_Step.Divisor;
    Info.Number_of_Digits = DecimalsOfDivisor(divisor);
    Info.Prm_Multiplier = divisor;

    const Currency minimum = GetRangeValue(Source.Range_Step, rkMinimum);
    const Currency maximum = GetRangeValue(Source.Range_Step, rkMaximum);
    Info.strMinValue = FormatCurrency(0, Info.Number_of_Digits, true, minimum);
    Info.strMaxValue = FormatCurrency(0, Info.Number_of_Digits, true, maximum);

    // When hasValue stays false, value keeps its default-constructed Currency, and that is what
    // PrmRealActualValue receives.
    Currency value;
    bool hasValue = true;
    switch (Mode) {
    case pivActive:
        value = Source.Value_Index[size_t(column)];
        break;
    case pivNone:
        hasValue = false;
        break;
    case pivArgument:
        value = Value;
        break;
    case pivDrive:
        value = Source.Value_Index[kDriveValueColumn];
        break;
    case pivDefault:
        value = Source.Value_Index[kDefaultColumn];
        break;
    case pivScratch:
        value = Source.Value_Index[kScratchColumn];
        break;
    default:
        hasValue = false;
        break;
    }
    QString text;
    if (hasValue)
        text = valueText(Source, value, Info.Number_of_Digits);
    else if (Mode != pivNone)
        text = QStringLiteral("0");
    Info.Prm_Actual_Value = text;
    Info.Prm_Value = text;
    Info.PrmRealActualValue = value;

    Info.Prm_Unit = unitText(Source, column);
    Info.Prm_Unit_wSp = Info.Prm_Unit.isEmpty() ? QString() : QLatin1Char(' ') + Info.Prm_Unit;

    // The position of the value's item among the items within the range (the items a list editor
    // offers); 0 when no item lies within the range.
    Info.Prm_Info.clear();
    Info.Prm_Select_Index = -1;
    const qint64 rounded = RoundHalfAway(value);
    const DESC_REC &items = Source.ValueSTR;
    int counted = 0;
    // total is capped by TOTAL and by the shorter of TRVALUE and STRARRAY, so mismatched arrays
    // are never read past their end.
    const int total = qMin<int>(items.TOTAL, int(qMin(items.TRVALUE.size(), items.STRARRAY.size())));
    for (int i = 0; i < total; ++i) {
        const Currency itemValue = Currency::fromWhole(items.TRVALUE[size_t(i)]);
        // Out-of-range items are neither matched nor counted, so the index is a position among
        // offered items. For example, items 0 to 3 with range 1..3 and value 2 give index 1.
        if (itemValue < minimum || itemValue > maximum)
            continue;
        // Only the first matching item is taken.
        if (Info.Prm_Select_Index < 0 && items.TRVALUE[size_t(i)] == rounded) {
            Info.Prm_Info = items.STRARRAY[size_t(i)];
            Info.Prm_Select_Index = counted;
        }
        ++counted;
    }
    // With no item in range the index becomes 0; with items in range but none matching it stays
    // -1.
    if (counted == 0)
        Info.Prm_Select_Index = 0;

    // The trailing empty string leaves a space at the end of the search text.
    Info.Prm_Search_Str = QStringList{Info.Prm_Number, Info.Prm_Title, text, Info.Prm_Unit, QString()}.join(QLatin1Char(' '));
}

QString ShownValueText(const parameter_info &Info)
{
    // Value texts are built plain (a "." before the decimals) for files and for reading back.
    const Currency value = Info.PrmRealActualValue;
    // A time, date or other text never equals the plain number text, so it passes through
    // unchanged; e.g. "14:35" for 875 differs from "875".
    if (Info.Prm_Value == FormatCurrency(0, Info.Number_of_Digits, true, value))
        return FormatCurrency(0, Info.Number_of_Digits, false, value) + Info.Prm_Unit_wSp;
    return Info.Prm_Value + Info.Prm_Unit_wSp;
}
