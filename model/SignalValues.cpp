/*
 * Reads, writes, scales and formats monitor-signal values held in the drive column of the monitor
 * table. RegisterToSignal masks, shifts, applies the sign and scales each received word, and
 * SignalToRegister inverts the scaling for sending. Limits, divisors and units come from the
 * record, the shared maxima table or rows bound through dependency indexes;
 * TAdvancedOscValue::GetValue resolves those indexes against both tables. These lookups can call
 * each other, so GetSignalUnitText and GetValue count their nesting through DepthGuard. In demo
 * mode GetSignalValue overwrites the stored value with a generated one.
 */
#include "model/SignalValues.h"

#include "model/DemoRandom.h"
#include "model/Maxima.h"
#include "model/ParameterScaling.h"
#include "model/ParameterValues.h"
#include "model/UnitDependencies.h"
#include "model/UnitDependencyDetail.h"
#include "model/ValueEngineDetail.h"
#include "model/VarDriveNumbers.h"

using namespace q740::detail;

namespace {

// Guards the evaluations that can reach each other through dependency indexes (a scaling value
// bound to a signal whose range is bound to another signal ...) against a cycle in the tables.
int &evaluationDepth()
{
    // The counter lives in ValueEngine, so nested guards in every function here share one depth.
    return ValueEngine().EvaluationDepth;
}

class DepthGuard
{
public:
    // The depth is raised even past the limit, so the destructor's decrement always balances it; a
    // guard that raises the depth above 16 is too deep.
    DepthGuard() : m_tooDeep(++evaluationDepth() > 16) {}
    ~DepthGuard() { --evaluationDepth(); }
    DepthGuard(const DepthGuard &) = delete;
    DepthGuard &operator=(const DepthGuard &) = delete;
    bool tooDeep() const { return m_tooDeep; }

private:
    bool m_tooDeep;
};

quint32 shiftRight(quint32 word, int bits)
{
    // Zero or negative shifts leave the word as it is.
    if (bits <= 0)
        return word;
    // Shifting a 32-bit value by 32 or more is undefined in C++, so such shifts give 0.
    return bits >= 32 ? 0 : word >> bits;
}

} // namespace

Currency GetSignalValue(PrmTable &Table, int Row, bool DemoMode)
{
    PRM_REC *record = validRow(Table, Row);
    if (!record)
        return {};
    if (DemoMode) {
        // The demo base of a 32-bit signal is joined over its rows, like its value.
        Currency base = IsMultiRegisterSignal(Table, Row)
            ? joinRows(Table, Row, [](const PRM_REC &r) { return r.DemoModeBase; })
            : record->DemoModeBase;
        const Currency maximum = GetSignalMaximum(Table, Row);
        if (base > maximum)
            base = qMax(maximum / 2_cy, GetSignalMinimum(Table, Row));
        Currency offset;
        SystemDemoRandom system;
        q740::IDemoRandom &random = installedDemoRandom() ? *installedDemoRandom() : system;
        // Jitter is added only when DemoModeRange is set and below(11) returns 9 or more;
        // otherwise the value is reset to the base. An installed generator replaces the system
        // one.
        if (record->DemoModeRange != 0 && random.below(11) >= 9) {
            // The spread is a percentage of the base, capped at 100. Base 40 and range 5 give 2,
            // the offset is the smaller of 2 and the random fraction, and its sign is random.
            const Currency spread = base * Currency::fromWhole(qMin<int>(record->DemoModeRange, 100)) / 100_cy;
            offset = qMin(spread, random.fraction());
            if (random.below(2) == 1)
                offset = -offset;
        }
        // The generated value is written into the drive column, so it replaces whatever was
        // received there.
        SetSignalValue(Table, Row, base + offset);
    }
    if (IsMultiRegisterSignal(Table, Row))
        return joinRows(Table, Row, [](const PRM_REC &r) { return r.Value_Index[kDriveValueColumn]; });
    return record->Value_Index[kDriveValueColumn];
}

void SetSignalValue(PrmTable &Table, int Row, Currency Value)
{
    PRM_REC *record = validRow(Table, Row);
    if (!record)
        return;
    // Unlike SetRowValue, this writes the drive column directly and touches neither Refresh_Prm
    // nor ProjectModified.
    if (IsMultiRegisterSignal(Table, Row)) {
        splitRows(Table, Row, Value,
                  [&Table](int row, Currency part) { Table.row(row)->Value_Index[kDriveValueColumn] = part; });
        return;
    }
    record->Value_Index[kDriveValueColumn] = Value;
}

Currency GetSignalRangeValue(const PrmTable &Table, int Row, int Kind, Currency Default)
{
    return joinedRangeValue(Table, Row, Kind, Default, IsMultiRegisterSignal);
}

Currency GetSignalDivisor(const PrmTable &Table, int Row)
{
    const PRM_REC *record = validRow(Table, Row);
    if (!record)
        return 1_cy;
    MaximaRecord &maxima = Tables().MaximaTable;
    // Current and frequency signals scale by Max_Ct or Scaling_Hz from the maxima table when that
    // is above 0; otherwise the record's divisor is used.
    if (record->EDIT_TYPE == SignalEditType::Current) {
        const Currency ct = GetMaximum(maxima, Max_Ct);
        if (ct > Currency())
            return ct;
    } else if (record->EDIT_TYPE == SignalEditType::Frequency) {
        const Currency scaling = GetMaximum(maxima, Scaling_Hz);
        if (scaling > Currency())
            return scaling;
    }
    return record->Range_Step.Divisor;
}

Currency GetSignalMaximum(const PrmTable &Table, int Row)
{
    const PRM_REC *record = validRow(Table, Row);
    if (!record)
        return {};
    MaximaRecord &maxima = Tables().MaximaTable;
    switch (record->EDIT_TYPE) {
    case SignalEditType::AIn1:
        return GetMaximum(maxima, Max_AIn1);
    case SignalEditType::AIn2:
        return GetMaximum(maxima, Max_AIn2);
    case SignalEditType::Current:
        return GetMaximum(maxima, Max_Curr);
    case SignalEditType::Frequency:
        return GetMaximum(maxima, Max_Freq);
    case SignalEditType::Power32:
        if (record->PowerFormat != pofNone) {
            const Currency power = GetMaximum(maxima, Max_Powr);
            // Power in kilowatts is the maxima table's power divided by 1000; pofNone falls
            // through to the record's range.
            return record->PowerFormat == pofKilowatts ? power / 1000_cy : power;
        }
        break;
    case SignalEditType::Temperature:
        return GetMaximum(maxima, Max_Temp);
    case SignalEditType::Voltage:
        return GetMaximum(maxima, Max_Volt);
    case SignalEditType::Advanced:
        return record->AdvancedOscRange.Maximum.GetValue(false);
    default:
        break;
    }
    return GetSignalRangeValue(Table, Row, rkMaximum, Currency());
}

Currency GetSignalMinimum(const PrmTable &Table, int Row)
{
    const PRM_REC *record = validRow(Table, Row);
    if (!record)
        return {};
    if (record->EDIT_TYPE == SignalEditType::Advanced)
        return record->AdvancedOscRange.Minimum.GetValue(false);
    return GetSignalRangeValue(Table, Row, rkMinimum, Currency());
}

int GetSignalDecimals(const PrmTable &Table, int Row)
{
    const PRM_REC *record = validRow(Table, Row);
    if (!record)
        return 0;
    if (record->EDIT_TYPE == SignalEditType::Advanced)
        return qBound(0, record->AdvancedOscPrecision.GetValue_Integer(false), 10);
    return DecimalsOfDivisor(GetSignalDivisor(Table, Row));
}

QString GetSignalUnitText(PrmTable &Table, int Row, bool DemoMode)
{
    PRM_REC *record = validRow(Table, Row);
    if (!record)
        return {};
    const DepthGuard guard;
    // Later steps override earlier ones: the record's unit, then the selected list item's unit,
    // then a bound signal's or parameter's unit, and last the range picked by the temperature unit
    // parameter.
    QString text = GetRangeUnit(record->Range_Step);
    if (IsListSignal(Table, Row)) {
        // Reading the value here runs the demo step of GetSignalValue when DemoMode is set.
        const int item = FindListItem(record->ValueSTR, GetSignalValue(Table, Row, DemoMode));
        if (item >= 0 && item < int(record->ValueSTR.Ext.size()))
            text = record->ValueSTR.Ext[size_t(item)];
    }
    const int units = record->Dependencies[dtiUnits];
    PrmTable &params = Tables().ParameterTable;
    // A bound signal's unit is found by recursion; past the depth limit the binding is ignored and
    // the unit found so far is kept.
    if (!guard.tooDeep()) {
        if (IsSignalDependency(units))
            text = GetSignalUnitText(Table, BoundSignalRow(units), DemoMode);
        else if (IsParameterDependency(units))
            text = GetParameterUnitText(params, BoundParameterRow(units), kDriveValueColumn);
    }
    if (record->EDIT_TYPE == SignalEditType::Temperature) {
        if (const TPrmRange *range = temperatureRange(record->Range_Step, params, kDriveValueColumn))
            text = range->Ext;
    }
    return text;
}

QString GetSignalListText(const PrmTable &Table, int Row, const QString &Default, Currency Value)
{
    if (!IsListSignal(Table, Row))
        return Default;
    const DESC_REC &items = Table.row(Row)->ValueSTR;
    const int item = FindListItem(items, Value);
    // The found item is checked against the number of texts, and an unmatched value gives Default.
    return item >= 0 && item < int(items.STRARRAY.size()) ? items.STRARRAY[size_t(item)] : Default;
}

QString SignalItemText(PrmTable &Table, int Row, bool DemoMode)
{
    return GetSignalListText(Table, Row, QString(), GetSignalValue(Table, Row, DemoMode));
}

QString SignalNumberText(PrmTable &Table, int Row, bool DemoMode)
{
    const PRM_REC *record = validRow(Table, Row);
    if (!record)
        return {};
    const Currency value = GetSignalValue(Table, Row, DemoMode);
    if (IsTimeSignal(Table, Row)) {
        const qint64 whole = value.truncated();
        switch (record->TimeFormat) {
        case tifAutomatic:
        case tifAutomatic_AlwaysShowHours:
        case tifAutomatic_AlwaysShowMinutes: {
            // Microseconds per unit for AutomaticTimeUnits 0 to 4: microsecond, millisecond,
            // second, minute and hour; other units are clamped into this range.
            static constexpr qint64 microsecondsPer[] = {1, 1000, 1000000, 60000000, 3600000000LL};
            const int unit = qBound(0, int(record->AutomaticTimeUnits), 4);
            // The product is formed in 128 bits and then clamped to qint64: 90 in minutes gives
            // 5,400,000,000 microseconds.
            const TInt128 micro = TInt128(whole) * microsecondsPer[unit];
            const qint64 clamped = qint64(qBound<TInt128>(std::numeric_limits<qint64>::min(), micro,
                                                         std::numeric_limits<qint64>::max()));
            const int flags = record->TimeFormat == tifAutomatic_AlwaysShowHours     ? kdfAlwaysHours
                : record->TimeFormat == tifAutomatic_AlwaysShowMinutes ? kdfAlwaysMinutes
                                                                       : 0;
            return FormatDuration(flags, MicrosecondsToDateTime(clamped));
        }
        case tifHoursAndMinutes:
            // The value holds hours and minutes as hhmm: 1435 gives "14:35".
            return QString::asprintf("%.2d:%.2d", clampToInt(whole / 100), int(whole % 100));
        case tifMinutesAndSeconds:
            // Minutes print with at least one digit: 905 gives "9:05".
            return QString::asprintf("%.1d:%.2d", clampToInt(whole / 100), int(whole % 100));
        default:
            break;
        }
    }
    // Other time formats, and every non-time signal, show the number with the signal's decimals.
    return FormatCurrency(0, GetSignalDecimals(Table, Row), false, value);
}

QString GetSignalValueText(PrmTable &Table, int Row, bool DemoMode)
{
    if (IsListSignal(Table, Row))
        return SignalItemText(Table, Row, DemoMode);
    return SignalNumberText(Table, Row, DemoMode);
}

bool RegisterToSignal(PrmTable &Table, int Row, quint16 Word)
{
    PRM_REC *record = validRow(Table, Row);
    if (!record)
        return false;
    // A continuation part of a 32-bit signal is taken as the raw unsigned word, with no mask,
    // shift, sign or scaling.
    const bool part = isSignalPart(*record);
    const bool advanced = record->EDIT_TYPE == SignalEditType::Advanced;
    const TAdvancedOscOperations &operations = record->AdvancedOscOperations;

    quint32 word = Word;
    if (!part) {
        // Advanced signals use Value1 and Value2 as mask and shift in the named order; an advanced
        // signal with a scaling order keeps the word as received.
        if (advanced && operations.Order == aooMaskThenShift) {
            word &= quint32(operations.Value1.GetValue_Integer(false));
            word = shiftRight(word, operations.Value2.GetValue_Integer(false));
        } else if (advanced && operations.Order == aooShiftThenMask) {
            word = shiftRight(word, operations.Value1.GetValue_Integer(false));
            word &= quint32(operations.Value2.GetValue_Integer(false));
        } else if (!advanced) {
            // A Mask of 0 keeps every bit, and the shift follows the mask.
            if (record->Mask != 0)
                word &= record->Mask;
            word = shiftRight(word, record->Shift);
        }
    }
    // The sign rule below can replace this unsigned value: with a negative minimum, word 0xFF38
    // becomes -200 whatever the mask and shift made of it.
    Currency value = Currency::fromWhole(word);
    // The sign rule takes the whole received word; mask and shift do not apply to it.
    if (!part && (Word & 0x8000) != 0 && GetSignalMinimum(Table, Row).isNegative())
        value = Currency::fromWhole(qint64(Word) - 0x10000);

    if (part) {
        value = Currency::fromWhole(Word);
    } else if (advanced) {
        // Order is a single setting, so an advanced signal either masks and shifts or scales,
        // never both; a divisor of 0 or 1 and a factor of 1 are skipped.
        if (operations.Order == aooDivideThenMultiply) {
            const Currency divisor = operations.Value1.GetValue(false);
            if (!divisor.isZero() && divisor != 1_cy)
                value = value / divisor;
            const Currency factor = operations.Value2.GetValue(false);
            if (factor != 1_cy)
                value = value * factor;
        } else if (operations.Order == aooMultiplyThenDivide) {
            const Currency factor = operations.Value1.GetValue(false);
            if (factor != 1_cy)
                value = value * factor;
            const Currency divisor = operations.Value2.GetValue(false);
            if (!divisor.isZero() && divisor != 1_cy)
                value = value / divisor;
        }
    } else {
        const Currency divisor = GetSignalDivisor(Table, Row);
        // A non-advanced signal with divisor 0 stores nothing and reports false; otherwise word
        // 1234 with divisor 10 stores 123.4.
        if (divisor.isZero())
            return false;
        if (divisor != 1_cy)
            value = value / divisor;
    }
    record->Value_Index[kDriveValueColumn] = value;
    return true;
}

ValueWord SignalToRegister(const PrmTable &Table, int Row)
{
    const PRM_REC *record = validRow(Table, Row);
    if (!record)
        return {};
    Currency value = record->Value_Index[kDriveValueColumn];
    if (isSignalPart(*record))
        return MakeRegisterWord(value, false);
    const auto divideBy = [&value](Currency divisor) {
        if (!divisor.isZero() && divisor != 1_cy)
            value = value / divisor;
    };
    const auto multiplyBy = [&value](Currency factor) {
        if (!factor.isZero() && factor != 1_cy)
            value = value * factor;
    };
    if (record->EDIT_TYPE == SignalEditType::Advanced) {
        const TAdvancedOscOperations &operations = record->AdvancedOscOperations;
        // Sending applies the inverse operations, so a divide-then-multiply signal is multiplied
        // by Value1 and divided by Value2. A factor or divisor of 0 or 1 is skipped, and
        // mask-and-shift signals go out unscaled.
        if (operations.Order == aooDivideThenMultiply) {
            multiplyBy(operations.Value1.GetValue(false));
            divideBy(operations.Value2.GetValue(false));
        } else if (operations.Order == aooMultiplyThenDivide) {
            divideBy(operations.Value1.GetValue(false));
            multiplyBy(operations.Value2.GetValue(false));
        }
    } else {
        const Currency divisor = GetSignalDivisor(Table, Row);
        if (divisor.isZero())
            return {};
        if (divisor != 1_cy)
            value = value * divisor;
    }
    // The word is signed when the signal's minimum is negative, as on receipt.
    return MakeRegisterWord(value, GetSignalMinimum(Table, Row).isNegative());
}

Currency ClampSignalValue(const PrmTable &Table, int Row, Currency Value)
{
    if (!IsValidSignalRow(Table, Row))
        return {};
    const Currency maximum = GetSignalMaximum(Table, Row);
    const Currency minimum = GetSignalMinimum(Table, Row);
    // The maximum is tested first, so when the minimum exceeds the maximum, a value above the
    // maximum still gets the maximum.
    if (Value > maximum)
        return maximum;
    if (Value < minimum)
        return minimum;
    return Value;
}

Currency TAdvancedOscValue::GetValue(bool DemoMode) const
{
    const DepthGuard guard;
    // Past the depth limit, the stored constant is used instead of following the binding.
    if (guard.tooDeep())
        return Value;
    const int index = Index.Index;
    if (IsMaximumIndex(index))
        return GetMaximum(Tables().MaximaTable, TDependencyIndex(index));
    if (IsSignalDependency(index)) {
        PrmTable &signalTable = Tables().MonitorTable;
        const int row = BoundSignalRow(index);
        switch (Index.IndexType) {
        case aitDivisor:
            return GetSignalDivisor(signalTable, row);
        case aitMaximum:
            return GetSignalMaximum(signalTable, row);
        case aitMinimum:
            return GetSignalMinimum(signalTable, row);
        case aitValue:
            // aitValue of a signal passes DemoMode on, so a demo read can change that signal's
            // stored value.
            return GetSignalValue(signalTable, row, DemoMode);
        }
    }
    if (IsParameterDependency(index)) {
        PrmTable &params = Tables().ParameterTable;
        const int row = BoundParameterRow(index);
        switch (Index.IndexType) {
        case aitDivisor:
            // A bound parameter's divisor uses the active column, while its limits and value use
            // the drive column.
            return GetParameterDivisor(params, row);
        case aitMaximum:
            return GetParameterMaximum(params, row, kDriveValueColumn);
        case aitMinimum:
            return GetParameterMinimum(params, row, kDriveValueColumn);
        case aitValue:
            return GetParameterValue(params, row, kDriveValueColumn);
        }
    }
    // An index bound to nothing, or an IndexType not listed, gives the stored constant.
    return Value;
}

int TAdvancedOscValue::GetValue_Integer(bool DemoMode) const
{
    // The whole part is limited to the int range by clampToInt.
    return clampToInt(GetValue(DemoMode).truncated());
}
