/*
 * Converts parameter and monitor-signal values between their stored Currency form, the drive's
 * 16-bit register words and display text, and derives each row's divisor, limits and unit. Values
 * sit per column in Value_Index; multi-register rows are joined and split 16 bits per row over
 * continuation rows. Unit rows steer the scaling of pump-pressure, alternation and temperature
 * rows, so StoreRegisterWords stores them first and ApplyUnitDependencies then rebuilds dependent
 * ranges. Signal scaling may chain through dependency indexes under one shared depth guard, and
 * demo mode synthesises signal values from a replaceable random source.
 */
#include "model/VarDriveValues.h"

#include "model/VarDriveNumbers.h"
#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"
#include "platform/IPrompt.h"
#include "platform/Services.h"

#include <QRandomGenerator>

#include <algorithm>
#include <iterator>

namespace {

// Gives null for any row IsValidParameterRow rejects, so each caller below tests one pointer
// instead of checking the row again.
PRM_REC *validRow(const TPrmTable &table, int row)
{
    return IsValidParameterRow(table, row) ? table.row(row) : nullptr;
}

// The control-mode column DriveState currently selects; the active-column overloads and unitColumn
// read through it.
int activeColumn()
{
    return DriveState().ControlModeColumn;
}

// The column whose unit parameters apply to a value held in column: the control-mode columns
// and the drive column hold complete sets, the default and scratch columns follow the active one.
int unitColumn(int column)
{
    // Example: column 2 stays 2 and kDriveValueColumn stays itself, while kDefaultColumn maps to
    // whatever activeColumn() returns at that moment.
    return (column >= 0 && column <= 3) || column == kDriveValueColumn ? column : activeColumn();
}

// Rows that hold a 16-bit part of a wider value (or two characters of a text) rather than a
// scaled value of their own.
bool isParameterPart(const PRM_REC &record)
{
    return record.IsContinuation || record.EDIT_TYPE == PrmEditType::Long32
        || record.EDIT_TYPE == PrmEditType::Long32Disabled || record.EDIT_TYPE == PrmEditType::Text;
}

bool isSignalPart(const PRM_REC &record)
{
    // Signal counterpart of isParameterPart: continuation rows and the 32-bit long, time and power
    // types carry raw word parts, so they skip masks, the sign rule and divisors.
    return record.IsContinuation || record.EDIT_TYPE == SignalEditType::Long32
        || record.EDIT_TYPE == SignalEditType::Time32 || record.EDIT_TYPE == SignalEditType::Power32;
}

// Joins the whole parts of partOf(row) over a row and its continuation rows: row i supplies bits
// 16 i to 16 i + 15 of an unsigned 32-bit number.
template <typename PartOf>
Currency joinRows(const TPrmTable &table, int row, PartOf partOf)
{
    quint32 joined = 0;
    int current = row;
    int part = 0;
    // The loop runs at least once and continues while NextParameterRow returns false for current;
    // rows past the second are visited but add nothing, since only 32 bits are kept. Example:
    // parts 0x1234 then 0x0001 join to 0x00011234, which is 70196.
    do {
        if (part < 2)
            joined |= quint32(quint16(partOf(*table.row(current)).truncated())) << (16 * part);
        ++part;
    } while (!NextParameterRow(table, current, true));
    return Currency::fromWhole(joined);
}

// Gives row i of a value bits 16 i to 16 i + 15 of its whole part taken as 32 bits.
template <typename Store>
void splitRows(const TPrmTable &table, int row, Currency value, Store store)
{
    // The whole part is taken as 32 bits, so a negative value is split in two's-complement form;
    // 70196 gives 0x1234 to the first row and 1 to the second.
    const quint32 whole = quint32(value.truncated());
    int current = row;
    int part = 0;
    do {
        // Rows after the second receive 0, so extra continuation rows never keep old bits.
        const quint32 bits = part < 2 ? (whole >> (16 * part)) & 0xFFFF : 0;
        store(current, Currency::fromWhole(bits));
        ++part;
    } while (!NextParameterRow(table, current, true));
}

// Guards the evaluations that can reach each other through dependency indexes (a scaling value
// bound to a signal whose range is bound to another signal ...) against a cycle in the tables.
int &evaluationDepth()
{
    // One counter shared by every DepthGuard, so nesting through GetSignalUnitText and
    // TAdvancedOscValue::GetValue adds up in the same count.
    static int depth = 0;
    return depth;
}

class DepthGuard
{
public:
    // The increment happens before the test, so the seventeenth nested guard is the first to
    // report tooDeep; the destructor undoes it on every return path, keeping the count balanced.
    DepthGuard() : m_tooDeep(++evaluationDepth() > 16) {}
    ~DepthGuard() { --evaluationDepth(); }
    // A copy would decrement twice for one increment, so copying is deleted.
    DepthGuard(const DepthGuard &) = delete;
    DepthGuard &operator=(const DepthGuard &) = delete;
    bool tooDeep() const { return m_tooDeep; }

private:
    bool m_tooDeep;
};

// ---- Unit parameters ----

bool hasZeroItem(const TPrmTable &table, int row)
{
    // True when the row is valid and its item list has an entry whose value equals a
    // default-constructed Currency; pumpScaling, pumpUnitsApply and alternationApplies use this to
    // decide whether their unit handling applies at all.
    const PRM_REC *record = validRow(table, row);
    return record && FindListItem(record->ValueSTR, Currency()) >= 0;
}

struct PumpScaling
{
    bool applies = false; // the pump unit selection has its items: divisor, minimum, unit follow it
    // Set for any list index of the unit selection other than 0.
    bool percent = true;
    // Stays 1 for percentages and becomes 100 for pressures.
    Currency divisor = 1_cy;
    Currency minimum;
    Currency maximum;
    Currency defaultValue;
    QString unit;
};

Currency pumpDefault(int row, bool percent)
{
    // is() compares the row with the row bound to a dependency index, so the defaults follow the
    // bindings, not the row's position; rows bound to none of the listed indexes get 5 in either
    // mode.
    const auto is = [row](TDependencyIndex index) { return BoundParameterRow(index) == row; };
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
    if (is(deiPressure05))
        return DriveState().SoftwareVersionIndex < 5 ? 0.1_cy : 0.5_cy;
    return 5_cy;
}

QString pumpUnitsText(const TPrmTable &table, int column)
{
    // The pump units value is read in unitColumn(column) and rounded half away from zero to pick a
    // name; a value outside PumpPressureUnitName's cases gives an empty unit.
    const Currency units = GetParameterValue(table, BoundParameterRow(deiPumpUnits), unitColumn(column));
    return PumpPressureUnitName(int(RoundHalfAway(units)));
}

// Scaling of a pump-pressure row for a value in column. The first item of the pump unit
// selection means a pressure in the unit of the pump units parameter (two decimals), any other
// item a percentage.
PumpScaling pumpScaling(const TPrmTable &table, int row, int column)
{
    PumpScaling scaling;
    const int selection = BoundParameterRow(deiPumpUnitSelection);
    scaling.applies = hasZeroItem(table, selection);
    // The list index is read in the column whose units govern this value, so a default-column
    // value follows the active column's selection.
    scaling.percent = ListIndexInColumn(table, selection, unitColumn(column)) != 0;
    const bool pressure06 = BoundParameterRow(deiPressure06) == row;
    if (scaling.percent) {
        // deiPressure06 has a range a tenth of the others in both modes: 10 percent or 65, against
        // 100 or 650.
        scaling.maximum = pressure06 ? 10_cy : 100_cy;
        scaling.unit = QStringLiteral("%");
    } else {
        // Example: with divisor 100 a stored 12.34 is sent by ValueToRegister as register 1234.
        scaling.divisor = 100_cy;
        scaling.maximum = pressure06 ? 65_cy : 650_cy;
        scaling.unit = pumpUnitsText(table, column);
    }
    scaling.defaultValue = pumpDefault(row, scaling.percent);
    return scaling;
}

bool pumpUnitsApply(const TPrmTable &table)
{
    return hasZeroItem(table, BoundParameterRow(deiPumpUnits));
}

bool alternationApplies(const TPrmTable &table)
{
    return hasZeroItem(table, BoundParameterRow(deiAlternationTimeSelection));
}

QString alternationText(const TPrmTable &table, int column)
{
    const int selection = BoundParameterRow(deiAlternationTimeSelection);
    return ListIndexInColumn(table, selection, unitColumn(column)) == 0 ? QStringLiteral("Hr") : QStringLiteral("Min");
}

int temperatureRangeIndex(const TPrmTable &table, int column)
{
    // Unlike the pump helpers this takes column as given, without unitColumn; callers pass the
    // value's column or kDriveValueColumn.
    return ListIndexInColumn(table, BoundParameterRow(deiTemperatureUnits), column);
}

// ---- Demonstration randomness ----

class SystemDemoRandom : public q740::IDemoRandom
{
public:
    // A non-positive bound yields 0 rather than reaching QRandomGenerator::bounded, which needs a
    // positive bound.
    int below(int bound) override { return bound <= 0 ? 0 : int(QRandomGenerator::global()->bounded(bound)); }
    // Gives a raw amount below 10000, the ceiling of the demo offset in GetSignalValue.
    Currency fraction() override { return Currency::fromRaw(QRandomGenerator::global()->bounded(10000)); }
};

// Returned by reference so SetDemoRandomSource can swap the source and GetSignalValue reads it
// from the same place.
q740::IDemoRandom *&demoRandom()
{
    static q740::IDemoRandom *source = nullptr; // null: the system's randomness
    return source;
}

int clampToInt(qint64 value)
{
    // Saturates instead of wrapping: anything beyond the int range becomes the int minimum or
    // maximum before formatting.
    return int(qBound(qint64(std::numeric_limits<int>::min()), value, qint64(std::numeric_limits<int>::max())));
}

quint32 shiftRight(quint32 word, int bits)
{
    // Zero or negative counts leave the word, 32 or more clear it, since shifting a 32-bit value
    // by 32 or more is undefined in C++.
    if (bits <= 0)
        return word;
    return bits >= 32 ? 0 : word >> bits;
}

} // namespace

// ---- Register words ----------------------------------------------------------------------------

quint16 RegisterWord(Currency Value)
{
    // Rounds half to even and keeps the low 16 bits, so -1 becomes 0xFFFF and 2.5 becomes 2;
    // RegisterToValue compares DisabledValue through this same conversion.
    return quint16(quint64(Value.roundedHalfEven()) & 0xFFFF);
}

TRegisterWord MakeRegisterWord(Currency Value, bool Signed)
{
    TRegisterWord word;
    // Whole keeps the rounded value before truncation so the range test sees overflow: 70000
    // unsigned gives Word 4464 (70000 minus 65536) and Outcome OutOfRange.
    word.Whole = Value.roundedHalfEven();
    word.Word = quint16(quint64(word.Whole) & 0xFFFF);
    word.Signed = Signed;
    const bool fits = Signed ? (word.Whole >= -32768 && word.Whole <= 32767) : (word.Whole >= 0 && word.Whole <= 65535);
    word.Outcome = fits ? TWordOutcome::Ok : TWordOutcome::OutOfRange;
    return word;
}

QString RegisterWordText(const TPrmTable &Table, int Row, int Column, const TRegisterWord &Word)
{
    const PRM_REC *record = validRow(Table, Row);
    // Only an out-of-range word produces a message; invalid rows and words that fit give an empty
    // string.
    if (!record || Word.Outcome != TWordOutcome::OutOfRange)
        return {};
    // Limits are divided by the column's divisor to show them in display units: divisor 100
    // unsigned gives 0 to 655.35; raw parts use divisor 1.
    const Currency divisor = isParameterPart(*record) ? 1_cy : GetParameterDivisor(Table, Row, Column);
    const Currency low = Currency::fromWhole(Word.Signed ? -32768 : 0) / divisor;
    const Currency high = Currency::fromWhole(Word.Signed ? 32767 : 65535) / divisor;
    // The value shown is the single row's stored value, formatted like the limits.
    const QString value = ParameterValueText(Table, Row, GetRowValue(Table, Row, Column), Column);
    return QStringLiteral("The value %1 of \"%2\" (%3) does not fit its register (%4 to %5); it is not sent.")
        .arg(value, record->Title, record->PARAMETER_ID, ParameterValueText(Table, Row, low, Column),
             ParameterValueText(Table, Row, high, Column));
}

// ---- Parameter values --------------------------------------------------------------------------

Currency GetRowValue(const TPrmTable &Table, int Row, int Column, bool)
{
    const PRM_REC *record = validRow(Table, Row);
    // Invalid rows or columns read as a default-constructed Currency.
    if (!record || !IsValidColumn(Column))
        return {};
    return record->Value_Index[size_t(Column)];
}

void SetRowValue(TPrmTable &Table, int Row, int Column, Currency Value, bool MarkModified)
{
    PRM_REC *record = validRow(Table, Row);
    if (!record || !IsValidColumn(Column))
        return;
    Currency &stored = record->Value_Index[size_t(Column)];
    // An unchanged value clears Refresh_Prm and leaves the modified flag alone, so rewriting the
    // same value does not count as a change.
    if (stored == Value) {
        record->Refresh_Prm = false;
        return;
    }
    stored = Value;
    record->Refresh_Prm = true;
    // Only edits to the active control-mode column mark the project modified; other columns and
    // loads with MarkModified false do not.
    if (MarkModified && Column == activeColumn())
        ProjectState().ProjectModified = true;
}

Currency GetParameterValue(const TPrmTable &Table, int Row, int Column, bool UseClock)
{
    // The column is checked here because joinRows indexes Value_Index without checking; an invalid
    // column falls through to GetRowValue, which returns a default Currency.
    if (IsMultiRegisterParameter(Table, Row) && IsValidColumn(Column))
        return joinRows(Table, Row, [Column](const PRM_REC &r) { return r.Value_Index[size_t(Column)]; });
    return GetRowValue(Table, Row, Column, UseClock);
}

void SetParameterValue(TPrmTable &Table, int Row, int Column, Currency Value, bool MarkModified)
{
    if (IsMultiRegisterParameter(Table, Row)) {
        // Each part goes through SetRowValue, so each row sets its own Refresh_Prm and any changed
        // part may mark the project modified.
        splitRows(Table, Row, Value, [&](int row, Currency part) { SetRowValue(Table, row, Column, part, MarkModified); });
        return;
    }
    SetRowValue(Table, Row, Column, Value, MarkModified);
}

void CopyParameterValue(TPrmTable &Table, int Row, int FromColumn, int ToColumn, bool MarkModified)
{
    // The value moves as one joined number, so every continuation row is copied too; equal columns
    // do nothing.
    if (FromColumn != ToColumn)
        SetParameterValue(Table, Row, ToColumn, GetParameterValue(Table, Row, FromColumn), MarkModified);
}

void CopyRowValue(TPrmTable &Table, int Row, int FromColumn, int ToColumn, bool MarkModified)
{
    if (FromColumn != ToColumn)
        SetRowValue(Table, Row, ToColumn, GetRowValue(Table, Row, FromColumn), MarkModified);
}

Currency GetParameterRangeValue(const TPrmTable &Table, int Row, int Kind, Currency Default)
{
    const PRM_REC *record = validRow(Table, Row);
    if (!record)
        return Default;
    // The divisor is read from the first row alone; the other kinds are joined across rows like
    // the value, so a 32-bit maximum spans two rows' ranges.
    if (Kind != rkDivisor && IsMultiRegisterParameter(Table, Row))
        return joinRows(Table, Row, [Kind](const PRM_REC &r) { return GetRangeValue(r.Range_Step, Kind); });
    return GetRangeValue(record->Range_Step, Kind);
}

Currency GetParameterDivisor(const TPrmTable &Table, int Row)
{
    // Uses the active control-mode column, so pump-pressure rows follow the current unit
    // selection.
    return GetParameterDivisor(Table, Row, activeColumn());
}

Currency GetParameterDivisor(const TPrmTable &Table, int Row, int Column)
{
    const PRM_REC *record = validRow(Table, Row);
    // An invalid row gives 1, so a caller dividing by the result gets an unscaled value rather
    // than a zero divisor.
    if (!record)
        return 1_cy;
    // Pump-pressure rows take the divisor from the unit selection only when that selection has its
    // zero-valued item; otherwise the row's Range_Step divisor applies.
    if (record->EDIT_TYPE == PrmEditType::PumpPressure) {
        const PumpScaling scaling = pumpScaling(Table, Row, Column);
        if (scaling.applies)
            return scaling.divisor;
    }
    return record->Range_Step.Divisor;
}

Currency GetParameterMaximum(const TPrmTable &Table, int Row, int Column)
{
    const PRM_REC *record = validRow(Table, Row);
    if (!record)
        return {};
    switch (record->EDIT_TYPE) {
    case PrmEditType::Temperature: {
        // The temperature units list index picks which of the row's Ranges applies; an index
        // outside Ranges falls back to the row's range maximum.
        const int k = temperatureRangeIndex(Table, Column);
        if (k >= 0 && k < int(record->Range_Step.Ranges.size()))
            return record->Range_Step.Ranges[size_t(k)].Maximum;
        return GetRangeValue(record->Range_Step, rkMaximum);
    }
    case PrmEditType::PumpPressure:
        return pumpScaling(Table, Row, Column).maximum;
    default:
        // Other types read the range maximum, joined over continuation rows for multi-register
        // parameters.
        return GetParameterRangeValue(Table, Row, rkMaximum, Currency());
    }
}

Currency GetParameterMinimum(const TPrmTable &Table, int Row, int Column)
{
    const PRM_REC *record = validRow(Table, Row);
    if (!record)
        return {};
    switch (record->EDIT_TYPE) {
    case PrmEditType::Temperature: {
        const int k = temperatureRangeIndex(Table, Column);
        if (k >= 0 && k < int(record->Range_Step.Ranges.size()))
            return record->Range_Step.Ranges[size_t(k)].Minimum;
        return GetRangeValue(record->Range_Step, rkMinimum);
    }
    case PrmEditType::PumpPressure: {
        const PumpScaling scaling = pumpScaling(Table, Row, Column);
        // The scaling minimum is used only when the selection applies; otherwise the row's own
        // range minimum stands.
        if (scaling.applies)
            return scaling.minimum;
        return GetRangeValue(record->Range_Step, rkMinimum);
    }
    default:
        return GetParameterRangeValue(Table, Row, rkMinimum, Currency());
    }
}

int GetParameterDecimals(const TPrmTable &Table, int Row)
{
    return DecimalsOfDivisor(GetParameterDivisor(Table, Row));
}

int GetParameterDecimals(const TPrmTable &Table, int Row, int Column)
{
    // Decimals follow the column's divisor, so a pump-pressure row in pressure mode gets the
    // decimals of divisor 100.
    return DecimalsOfDivisor(GetParameterDivisor(Table, Row, Column));
}

QString GetParameterUnitText(const TPrmTable &Table, int Row, int Column)
{
    const PRM_REC *record = validRow(Table, Row);
    if (!record)
        return {};
    switch (record->EDIT_TYPE) {
    case PrmEditType::Temperature: {
        // A temperature index outside Ranges gives an empty unit rather than the row's range unit.
        const int k = temperatureRangeIndex(Table, Column);
        if (k >= 0 && k < int(record->Range_Step.Ranges.size()))
            return record->Range_Step.Ranges[size_t(k)].Ext;
        return {};
    }
    case PrmEditType::PumpPressure: {
        const PumpScaling scaling = pumpScaling(Table, Row, Column);
        if (scaling.applies)
            return scaling.unit;
        break;
    }
    case PrmEditType::PumpUnits:
        // The name comes from the pump units row's value in the value's unit column, not from this
        // row's value.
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
    // Every case that breaks out, and any other type, uses the unit stored in Range_Step, which
    // ApplyUnitDependencies keeps in step with the unit rows.
    return GetRangeUnit(record->Range_Step);
}

TRegisterWord ValueToRegister(const TPrmTable &Table, int Row, int Column)
{
    const PRM_REC *record = validRow(Table, Row);
    if (!record || !IsValidColumn(Column))
        return {};
    const Currency value = record->Value_Index[size_t(Column)];
    if (IsDisabledValue(Table, Row, Column)) {
        // Sent unscaled: any word the register can hold, read either way.
        TRegisterWord word = MakeRegisterWord(value, value.isNegative());
        // Accepting -32768 to 65535 makes a marker Ok whether the drive reads the word signed or
        // unsigned; it replaces MakeRegisterWord's narrower test.
        const bool fits = word.Whole >= -32768 && word.Whole <= 65535;
        word.Outcome = fits ? TWordOutcome::Ok : TWordOutcome::OutOfRange;
        return word;
    }
    // Raw parts of wider values are sent as stored, unsigned.
    if (isParameterPart(*record))
        return MakeRegisterWord(value, false);
    const Currency divisor = GetParameterDivisor(Table, Row, Column);
    // A zero divisor gives a default TRegisterWord instead of a scaled word.
    if (divisor.isZero())
        return {};
    // Scaling multiplies by the divisor and the word is signed when the column's minimum is
    // negative: 12.34 with divisor 100 gives 1234; -5 with divisor 10 gives -50, Word 0xFFCE.
    return MakeRegisterWord(value * divisor, GetParameterMinimum(Table, Row, Column).isNegative());
}

bool RegisterToValue(TPrmTable &Table, int Row, int Column, quint16 Word)
{
    const PRM_REC *record = validRow(Table, Row);
    if (!record || !IsValidColumn(Column))
        return false;
    // The divisor is checked before any branch, so a zero divisor returns false and leaves the
    // stored value untouched even for markers and raw parts.
    const Currency divisor = GetParameterDivisor(Table, Row, Column);
    if (divisor.isZero())
        return false;
    Currency value;
    // The word is compared with DisabledValue converted exactly as ValueToRegister sends it, so a
    // marker round-trips unchanged.
    if (HasDisabledValue(Table, Row) && Word == RegisterWord(record->DisabledValue)) {
        // The drive's marker of a disabled function comes unscaled, as it is sent.
        value = record->DisabledValue;
    } else if (isParameterPart(*record)) {
        value = Currency::fromWhole(Word);
    } else {
        // Sign extension applies only when bit 15 is set and the minimum is negative: 0xFFF6
        // becomes -10, and with divisor 10 the stored value is -1.
        qint64 whole = Word;
        if ((Word & 0x8000) != 0 && GetParameterMinimum(Table, Row, Column).isNegative())
            whole -= 0x10000;
        value = Currency::fromWhole(whole);
        if (divisor != 1_cy)
            value = value / divisor;
    }
    // MarkModified is false, so loading from the drive never flags the project as modified.
    SetRowValue(Table, Row, Column, value, false);
    return true;
}

int StoreRegisterWords(TPrmTable &Table, int Column, const QList<TRowWord> &Words)
{
    // Row numbers not above zero are never treated as unit rows and are skipped in the first loop.
    const int unitRows[] = {
        BoundParameterRow(deiPumpUnitSelection),
        BoundParameterRow(deiPumpUnits),
        BoundParameterRow(deiAlternationTimeSelection),
        BoundParameterRow(deiTemperatureUnits),
    };
    const auto isUnitRow = [&unitRows](int row) {
        return row > 0 && std::find(std::begin(unitRows), std::end(unitRows), row) != std::end(unitRows);
    };
    int stored = 0;
    // Unit rows are stored first, in this fixed order, because RegisterToValue reads the divisor
    // and minimum of pump-pressure and temperature rows from their values; storing them later
    // would scale other words with the old units.
    for (const int unitRow : unitRows) {
        for (const TRowWord &word : Words) {
            // A word listed twice for a row is stored and counted twice; the last one stays.
            if (unitRow > 0 && word.Row == unitRow && RegisterToValue(Table, word.Row, Column, word.Word))
                ++stored;
        }
    }
    for (const TRowWord &word : Words) {
        if (!isUnitRow(word.Row) && RegisterToValue(Table, word.Row, Column, word.Word))
            ++stored;
    }
    // Dependent ranges and units are rebuilt for the new unit values; the result counts successful
    // stores, not distinct rows.
    ApplyUnitDependencies(Column);
    return stored;
}

// ---- Parameter texts ---------------------------------------------------------------------------

QString DateWordText(quint16 Word)
{
    // Bits 15 to 9 hold the first field (7 bits), 8 to 5 the second (4 bits) and 4 to 0 the third
    // (5 bits), each printed with at least two digits and joined by dots; fields 1, 2 and 3 pack
    // as 579.
    return QString::asprintf("%.2d.%.2d.%.2d", (Word >> 9) & 0x7F, (Word >> 5) & 0x0F, Word & 0x1F);
}

QString ParameterValueText(const TPrmTable &Table, int Row, Currency Value)
{
    return ParameterValueText(Table, Row, Value, activeColumn());
}

QString ParameterValueText(const TPrmTable &Table, int Row, Currency Value, int Column)
{
    const PRM_REC *record = validRow(Table, Row);
    if (!record)
        return {};
    // Time and date types use the truncated whole part, dropping any fraction.
    const qint64 whole = Value.truncated();
    switch (record->EDIT_TYPE) {
    case PrmEditType::TimeOfDay:
        // TimeOfDay holds hhmm: 1305 prints as 13:05, and digits above the fourth are removed by
        // the modulo.
        return QString::asprintf("%.2d:%.2d", int((whole % 10000) / 100), int(whole % 100));
    case PrmEditType::Minutes:
        // Minutes holds a count of minutes: 125 prints as 02:05, with the hours saturated to int.
        return QString::asprintf("%.2d:%.2d", clampToInt(whole / 60), int(whole % 60));
    case PrmEditType::Date:
        // Only the low 16 bits of a date value are decoded.
        return DateWordText(quint16(quint64(whole) & 0xFFFF));
    default:
        // Other types print with the decimals of the column's divisor, so pump pressure shows the
        // decimals of its unit mode.
        return FormatCurrency(0, GetParameterDecimals(Table, Row, Column), false, Value);
    }
}

QString ParameterColumnText(const TPrmTable &Table, int Row, int Column, bool UseClock)
{
    return ParameterValueText(Table, Row, GetParameterValue(Table, Row, Column, UseClock), Column);
}

QString GetParameterValueText(const TPrmTable &Table, int Row, int Column, bool UseClock)
{
    if (!IsValidParameterRow(Table, Row))
        return {};
    // A disabled marker shows DisabledText before the text and numeric forms are tried.
    if (IsDisabledValue(Table, Row, Column))
        return Table.row(Row)->DisabledText;
    if (IsTextParameter(Table, Row))
        return GetTextParameter(Table, Row, Column);
    return ParameterColumnText(Table, Row, Column, UseClock);
}

QString GetTextParameter(const TPrmTable &Table, int Row, int Column)
{
    if (!IsValidParameterRow(Table, Row) || !IsValidColumn(Column))
        return {};
    QString text;
    int row = Row;
    bool ended = false;
    do {
        // Each row holds two characters, low byte first: word 0x4241 reads as AB. A zero byte ends
        // the text even mid-row, and the loop also stops after the last continuation row.
        const quint16 word = quint16(Table.row(row)->Value_Index[size_t(Column)].truncated());
        for (const quint16 byte : {quint16(word & 0xFF), quint16(word >> 8)}) {
            if (byte == 0) {
                ended = true;
                break;
            }
            // Bytes become QChar code points directly, so values above 127 map to Latin-1
            // characters before sanitising.
            text += QChar(byte);
        }
    } while (!ended && !NextParameterRow(Table, row, true));
    return SanitizeParameterText(text);
}

QString GetDisabledText(const TPrmTable &Table, int Row)
{
    const PRM_REC *record = validRow(Table, Row);
    return record ? record->DisabledText : QString();
}

QString SanitizeParameterText(const QString &Text)
{
    // Truncation to 15 characters comes before uppercasing and filtering; disallowed characters
    // become spaces instead of being dropped, so the length is kept.
    QString text = Text.left(15).toUpper();
    for (QChar &c : text) {
        const char16_t u = c.unicode();
        // The set admits digits, uppercase letters and a fixed handful of punctuation; lowercase
        // never reaches the test because the text is uppercased first.
        const bool allowed = u == ' ' || u == '!' || (u >= '#' && u <= '&') || (u >= '(' && u <= '+') || u == '-'
            || u == '.' || (u >= '0' && u <= '9') || (u >= '@' && u <= 'Z') || u == '^' || u == '_';
        if (!allowed)
            c = QLatin1Char(' ');
    }
    return text;
}

namespace {

// A whole number of digits only.
bool readDigits(const QString &text, qint64 &value)
{
    // At most 9 digits keep the value below a billion, so the multiplication cannot overflow;
    // empty text, signs and spaces fail and leave value unchanged.
    if (text.isEmpty() || text.size() > 9)
        return false;
    qint64 result = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        result = result * 10 + (c.unicode() - '0');
    }
    value = result;
    return true;
}

// "h:mm" gives hours and minutes; "hhmm" gives hhmm div 100 and hhmm mod 100.
bool readHoursAndMinutes(const QString &text, qint64 &hours, qint64 &minutes)
{
    // Without a colon the digits are split by 100: 1305 gives 13 and 5, 90 gives 0 and 90; minutes
    // are not range-checked here.
    const int colon = int(text.indexOf(QLatin1Char(':')));
    if (colon < 0) {
        qint64 hhmm = 0;
        if (!readDigits(text, hhmm))
            return false;
        hours = hhmm / 100;
        minutes = hhmm % 100;
        return true;
    }
    // With a colon both sides are trimmed and must be digits: 7:5 gives 7 and 5.
    return readDigits(text.left(colon).trimmed(), hours) && readDigits(text.mid(colon + 1).trimmed(), minutes);
}

} // namespace

bool ParameterTextToValue(const TPrmTable &Table, int Row, const QString &Text, Currency &Value)
{
    const PRM_REC *record = validRow(Table, Row);
    if (!record)
        return false;
    const QString text = Text.trimmed();
    qint64 hours = 0;
    qint64 minutes = 0;
    switch (record->EDIT_TYPE) {
    case PrmEditType::TimeOfDay:
        if (!readHoursAndMinutes(text, hours, minutes))
            return false;
        // TimeOfDay stores hhmm: 13:05 becomes 1305.
        Value = Currency::fromWhole(hours * 100 + minutes);
        return true;
    case PrmEditType::Minutes:
        if (!readHoursAndMinutes(text, hours, minutes))
            return false;
        // Minutes stores total minutes: 2:05 becomes 125.
        Value = Currency::fromWhole(hours * 60 + minutes);
        return true;
    case PrmEditType::Date: {
        const QStringList parts = text.split(QLatin1Char('.'));
        qint64 year = 0;
        qint64 month = 0;
        qint64 day = 0;
        // The limits 127, 15 and 31 are the largest values the 7, 4 and 5-bit fields of
        // DateWordText hold, so the packed value fits 16 bits.
        if (parts.size() != 3 || !readDigits(parts[0], year) || !readDigits(parts[1], month)
            || !readDigits(parts[2], day) || year > 127 || month > 15 || day > 31)
            return false;
        Value = Currency::fromWhole((year << 9) | (month << 5) | day);
        return true;
    }
    case PrmEditType::Text:
        // Text parameters are not converted through this path and always report failure.
        return false;
    default:
        // Other types go to TryTextToCurrency; scaling to register units happens later in
        // ValueToRegister.
        return TryTextToCurrency(text, false, Value);
    }
}

// ---- Limits ------------------------------------------------------------------------------------

namespace {

// An hhmm number as minutes after midnight: minutes of 60 and more carry, hours wrap at 24.
qint64 hhmmToMinutes(Currency hhmm)
{
    const qint64 n = hhmm.truncated();
    const qint64 total = (n / 100) * 60 + n % 100;
    // Example: 1260 gives 12 hours and 60 minutes, 780 minutes, which reads back as 13:00; -30
    // gives 1410 and 2500 gives 60, because the double modulo wraps into 0 to 1439.
    return ((total % 1440) + 1440) % 1440;
}

} // namespace

Currency ClampParameterValue(const TPrmTable &Table, int Row, int Column, Currency Value)
{
    const PRM_REC *record = validRow(Table, Row);
    if (!record)
        return {};
    // Limits come from the column-aware getters, so pump-pressure and temperature rows clamp to
    // the current unit's range.
    const Currency minimum = GetParameterMinimum(Table, Row, Column);
    const Currency maximum = GetParameterMaximum(Table, Row, Column);
    if (record->EDIT_TYPE == PrmEditType::TimeOfDay) {
        const qint64 low = hhmmToMinutes(minimum);
        const qint64 high = hhmmToMinutes(maximum);
        // Times are clamped as minutes after midnight and rebuilt as hhmm: limits 600 and 2200
        // clamp 2330 to 2200.
        qint64 time = hhmmToMinutes(Value);
        if (time < low)
            time = low;
        else if (time > high)
            time = high;
        return Currency::fromWhole((time / 60) * 100 + time % 60);
    }
    // The minimum is tested first, so if the minimum exceeds the maximum a low value still gets
    // the minimum.
    if (Value < minimum)
        return minimum;
    if (Value > maximum)
        return maximum;
    return Value;
}

Currency ApplyStepSize(const TPrmTable &Table, int Row, Currency Value)
{
    const PRM_REC *record = validRow(Table, Row);
    if (!record)
        return {};
    const Currency step = record->StepSize;
    // With no step size configured, or a zero step, the value is kept as entered.
    if (!HasStepSize(Table, Row) || step.isZero())
        return Value;
    // The value is rounded to the nearest step in raw units, ties to even; the product is formed
    // in 128 bits and saturated to qint64. Example: step 0.5 and value 1.3 give 2.6 steps, rounded
    // to 3, so 1.5.
    const qint64 steps = DivideHalfEven(Value.raw(), step.raw());
    const Currency adjusted = Currency::fromRaw(qint64(qBound<TInt128>(std::numeric_limits<qint64>::min(),
                                                                      TInt128(steps) * step.raw(),
                                                                      std::numeric_limits<qint64>::max())));
    // A value already on a step returns without a warning.
    if (adjusted == Value)
        return Value;
    // Show the step with the parameter's decimals, or more when the step itself has them.
    int stepDecimals = 4;
    // Each trailing zero of the raw step removes one of the four raw decimals: a step of 0.5
    // leaves one decimal, a step of 5 none.
    for (qint64 raw = step.abs().raw(); stepDecimals > 0 && raw % 10 == 0; raw /= 10)
        --stepDecimals;
    const int decimals = qMax(GetParameterDecimals(Table, Row), stepDecimals);
    // Every adjustment raises this warning through the prompt service.
    q740::Services::prompt().warn(QStringLiteral("Parameter has to be set in increments of ")
                                  + FormatCurrency(0, decimals, false, step)
                                  + QStringLiteral(", the value entered will be automatically adjusted."));
    return adjusted;
}

// ---- Monitor signals ---------------------------------------------------------------------------

Currency GetSignalValue(TPrmTable &Table, int Row, bool DemoMode)
{
    PRM_REC *record = validRow(Table, Row);
    if (!record)
        return {};
    // In demo mode each call writes a new value into the drive column before reading it back, so
    // repeated reads change the table.
    if (DemoMode) {
        Currency base = IsMultiRegisterSignal(Table, Row)
            ? joinRows(Table, Row, [](const PRM_REC &r) { return r.DemoModeBase; })
            : record->DemoModeBase;
        const Currency maximum = GetSignalMaximum(Table, Row);
        // A base above the signal maximum is pulled to half the maximum, but not below the
        // minimum.
        if (base > maximum)
            base = qMax(maximum / 2_cy, GetSignalMinimum(Table, Row));
        Currency offset;
        SystemDemoRandom system;
        // An installed IDemoRandom replaces the system randomness for the whole call.
        q740::IDemoRandom &random = demoRandom() ? *demoRandom() : system;
        // below(11) returns 0 to 10, so an offset is added on 2 calls in 11 on average, and only
        // when DemoModeRange is nonzero.
        if (record->DemoModeRange != 0 && random.below(11) >= 9) {
            // Spread is DemoModeRange percent of the base, capped at 100 percent; the offset is
            // the smaller of spread and fraction(), with a random sign. Example: base 50 and range
            // 10 give spread 5.
            const Currency spread = base * Currency::fromWhole(qMin<int>(record->DemoModeRange, 100)) / 100_cy;
            offset = qMin(spread, random.fraction());
            if (random.below(2) == 1)
                offset = -offset;
        }
        SetSignalValue(Table, Row, base + offset);
    }
    // The result is read back from the drive column, joined for multi-register signals.
    if (IsMultiRegisterSignal(Table, Row))
        return joinRows(Table, Row, [](const PRM_REC &r) { return r.Value_Index[kDriveValueColumn]; });
    return record->Value_Index[kDriveValueColumn];
}

void SetSignalValue(TPrmTable &Table, int Row, Currency Value)
{
    PRM_REC *record = validRow(Table, Row);
    if (!record)
        return;
    // Signals write the drive column directly, so unlike SetRowValue neither Refresh_Prm nor the
    // project's modified flag changes.
    if (IsMultiRegisterSignal(Table, Row)) {
        splitRows(Table, Row, Value,
                  [&Table](int row, Currency part) { Table.row(row)->Value_Index[kDriveValueColumn] = part; });
        return;
    }
    record->Value_Index[kDriveValueColumn] = Value;
}

Currency GetSignalRangeValue(const TPrmTable &Table, int Row, int Kind, Currency Default)
{
    const PRM_REC *record = validRow(Table, Row);
    if (!record)
        return Default;
    // As for parameters, the divisor comes from the first row only and the other kinds are joined.
    if (Kind != rkDivisor && IsMultiRegisterSignal(Table, Row))
        return joinRows(Table, Row, [Kind](const PRM_REC &r) { return GetRangeValue(r.Range_Step, Kind); });
    return GetRangeValue(record->Range_Step, Kind);
}

Currency GetSignalDivisor(const TPrmTable &Table, int Row)
{
    const PRM_REC *record = validRow(Table, Row);
    if (!record)
        return 1_cy;
    TMaximaTable &maxima = Tables().MaximaTable;
    // Current and frequency signals scale by a positive maximum from the table's current slot
    // (Max_Ct or Scaling_Hz); zero or negative falls back to the row's divisor.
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

Currency GetSignalMaximum(const TPrmTable &Table, int Row)
{
    const PRM_REC *record = validRow(Table, Row);
    if (!record)
        return {};
    TMaximaTable &maxima = Tables().MaximaTable;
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
        // Power32 with a power format reads Max_Powr, divided by 1000 for pofKilowatts; pofNone
        // falls through to the row's range.
        if (record->PowerFormat != pofNone) {
            const Currency power = GetMaximum(maxima, Max_Powr);
            return record->PowerFormat == pofKilowatts ? power / 1000_cy : power;
        }
        break;
    case SignalEditType::Temperature:
        return GetMaximum(maxima, Max_Temp);
    case SignalEditType::Voltage:
        return GetMaximum(maxima, Max_Volt);
    case SignalEditType::Advanced:
        // Advanced signals take their maximum from their own range value, which may resolve
        // through a dependency index.
        return record->AdvancedOscRange.Maximum.GetValue(false);
    default:
        break;
    }
    // Other types, and Power32 without a format, read the row's range, joined for multi-register
    // signals.
    return GetSignalRangeValue(Table, Row, rkMaximum, Currency());
}

Currency GetSignalMinimum(const TPrmTable &Table, int Row)
{
    const PRM_REC *record = validRow(Table, Row);
    if (!record)
        return {};
    if (record->EDIT_TYPE == SignalEditType::Advanced)
        return record->AdvancedOscRange.Minimum.GetValue(false);
    return GetSignalRangeValue(Table, Row, rkMinimum, Currency());
}

int GetSignalDecimals(const TPrmTable &Table, int Row)
{
    const PRM_REC *record = validRow(Table, Row);
    if (!record)
        return 0;
    if (record->EDIT_TYPE == SignalEditType::Advanced)
        return qBound(0, record->AdvancedOscPrecision.GetValue_Integer(false), 10);
    return DecimalsOfDivisor(GetSignalDivisor(Table, Row));
}

QString GetSignalUnitText(TPrmTable &Table, int Row, bool DemoMode)
{
    PRM_REC *record = validRow(Table, Row);
    if (!record)
        return {};
    // One guard covers this call and every unit dependency it follows; past 16 levels the
    // dependency is skipped and the text so far is kept.
    const DepthGuard guard;
    // Each later step overrides the one before: range unit, then the current list item's Ext, then
    // a dependency's unit, then the temperature range unit.
    QString text = GetRangeUnit(record->Range_Step);
    if (IsListSignal(Table, Row)) {
        // The value comes through GetSignalValue, so in demo mode this also draws a new demo
        // value.
        const int item = FindListItem(record->ValueSTR, GetSignalValue(Table, Row, DemoMode));
        if (item >= 0 && item < int(record->ValueSTR.Ext.size()))
            text = record->ValueSTR.Ext[size_t(item)];
    }
    const int units = record->Dependencies[dtiUnits];
    TPrmTable &params = Tables().ParameterTable;
    if (!guard.tooDeep()) {
        if (IsSignalDependency(units))
            text = GetSignalUnitText(Table, BoundSignalRow(units), DemoMode);
        else if (IsParameterDependency(units))
            text = GetParameterUnitText(params, BoundParameterRow(units), kDriveValueColumn);
    }
    if (record->EDIT_TYPE == SignalEditType::Temperature) {
        // Temperature signals take their unit from the parameter table's temperature units in the
        // drive column, overriding any dependency.
        const int k = temperatureRangeIndex(params, kDriveValueColumn);
        if (k >= 0 && k < int(record->Range_Step.Ranges.size()))
            text = record->Range_Step.Ranges[size_t(k)].Ext;
    }
    return text;
}

QString GetSignalListText(const TPrmTable &Table, int Row, const QString &Default, Currency Value)
{
    if (!IsListSignal(Table, Row))
        return Default;
    const DESC_REC &items = Table.row(Row)->ValueSTR;
    const int item = FindListItem(items, Value);
    // Default is returned for non-list signals, for values matching no item and for items beyond
    // STRARRAY.
    return item >= 0 && item < int(items.STRARRAY.size()) ? items.STRARRAY[size_t(item)] : Default;
}

QString SignalItemText(TPrmTable &Table, int Row, bool DemoMode)
{
    return GetSignalListText(Table, Row, QString(), GetSignalValue(Table, Row, DemoMode));
}

QString SignalNumberText(TPrmTable &Table, int Row, bool DemoMode)
{
    const PRM_REC *record = validRow(Table, Row);
    if (!record)
        return {};
    const Currency value = GetSignalValue(Table, Row, DemoMode);
    // Time signals are formatted from the truncated whole value; a TimeFormat not handled below
    // falls through to plain number formatting.
    if (IsTimeSignal(Table, Row)) {
        const qint64 whole = value.truncated();
        switch (record->TimeFormat) {
        case tifAutomatic:
        case tifAutomatic_AlwaysShowHours:
        case tifAutomatic_AlwaysShowMinutes: {
            // AutomaticTimeUnits picks the value's unit, clamped to 0 to 4: microseconds,
            // milliseconds, seconds, minutes, hours. Example: 90 in unit 3 is 5,400,000,000
            // microseconds; the 128-bit product is saturated to qint64.
            static constexpr qint64 microsecondsPer[] = {1, 1000, 1000000, 60000000, 3600000000LL};
            const int unit = qBound(0, int(record->AutomaticTimeUnits), 4);
            const TInt128 micro = TInt128(whole) * microsecondsPer[unit];
            const qint64 clamped = qint64(qBound<TInt128>(std::numeric_limits<qint64>::min(), micro,
                                                         std::numeric_limits<qint64>::max()));
            const int flags = record->TimeFormat == tifAutomatic_AlwaysShowHours     ? kdfAlwaysHours
                : record->TimeFormat == tifAutomatic_AlwaysShowMinutes ? kdfAlwaysMinutes
                                                                       : 0;
            return FormatDuration(flags, MicrosecondsToDateTime(clamped));
        }
        case tifHoursAndMinutes:
            // hhmm-style values: 130 prints as 01:30.
            return QString::asprintf("%.2d:%.2d", clampToInt(whole / 100), int(whole % 100));
        case tifMinutesAndSeconds:
            // Minutes and seconds with a one-digit minimum width: 130 prints as 1:30.
            return QString::asprintf("%.1d:%.2d", clampToInt(whole / 100), int(whole % 100));
        default:
            break;
        }
    }
    // Other signals use the divisor's decimals, or the advanced precision for advanced signals.
    return FormatCurrency(0, GetSignalDecimals(Table, Row), false, value);
}

QString GetSignalValueText(TPrmTable &Table, int Row, bool DemoMode)
{
    // List signals show their item text, empty when no item matches; all others are formatted as
    // numbers.
    if (IsListSignal(Table, Row))
        return SignalItemText(Table, Row, DemoMode);
    return SignalNumberText(Table, Row, DemoMode);
}

bool RegisterToSignal(TPrmTable &Table, int Row, quint16 Word)
{
    PRM_REC *record = validRow(Table, Row);
    if (!record)
        return false;
    // Raw parts skip masking, the sign rule and scaling: the stored value is the word as received.
    const bool part = isSignalPart(*record);
    const bool advanced = record->EDIT_TYPE == SignalEditType::Advanced;
    const TAdvancedOscOperations &operations = record->AdvancedOscOperations;

    quint32 word = Word;
    if (!part) {
        // Advanced signals apply mask and shift in the configured order, Value1 being the first
        // operand; the other advanced orders leave the word unmasked.
        if (advanced && operations.Order == aooMaskThenShift) {
            word &= quint32(operations.Value1.GetValue_Integer(false));
            word = shiftRight(word, operations.Value2.GetValue_Integer(false));
        } else if (advanced && operations.Order == aooShiftThenMask) {
            word = shiftRight(word, operations.Value1.GetValue_Integer(false));
            word &= quint32(operations.Value2.GetValue_Integer(false));
        } else if (!advanced) {
            // Plain signals mask first, a zero Mask meaning no mask, then shift: mask 0x00F0 and
            // shift 4 turn 0x12A5 into 10.
            if (record->Mask != 0)
                word &= record->Mask;
            word = shiftRight(word, record->Shift);
        }
    }
    Currency value = Currency::fromWhole(word);
    // The sign rule takes the whole received word; mask and shift do not apply to it.
    if (!part && (Word & 0x8000) != 0 && GetSignalMinimum(Table, Row).isNegative())
        value = Currency::fromWhole(qint64(Word) - 0x10000);

    if (part) {
        value = Currency::fromWhole(Word);
    } else if (advanced) {
        // Advanced scaling follows Order with Value1 first: divide-then-multiply computes value /
        // Value1 * Value2. A zero divisor is skipped, not treated as an error.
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
        // Plain signals with a zero divisor return false and store nothing.
        if (divisor.isZero())
            return false;
        if (divisor != 1_cy)
            value = value / divisor;
    }
    // Only the drive column is written; refresh and modified flags stay as they were.
    record->Value_Index[kDriveValueColumn] = value;
    return true;
}

TRegisterWord SignalToRegister(const TPrmTable &Table, int Row)
{
    const PRM_REC *record = validRow(Table, Row);
    if (!record)
        return {};
    Currency value = record->Value_Index[kDriveValueColumn];
    // Raw parts are sent as stored, unsigned.
    if (isSignalPart(*record))
        return MakeRegisterWord(value, false);
    // Zero divisors and zero factors are skipped, so a missing operand leaves the value unscaled.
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
        // Each advanced order is undone in reverse: a value received as word / Value1 * Value2 is
        // sent as value * Value1 / Value2.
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
    // The word is signed when the signal's minimum is negative, matching the sign rule of
    // RegisterToSignal.
    return MakeRegisterWord(value, GetSignalMinimum(Table, Row).isNegative());
}

Currency ClampSignalValue(const TPrmTable &Table, int Row, Currency Value)
{
    if (!IsValidSignalRow(Table, Row))
        return {};
    const Currency maximum = GetSignalMaximum(Table, Row);
    const Currency minimum = GetSignalMinimum(Table, Row);
    // The maximum is tested first, so if the limits cross, a high value gets the maximum.
    if (Value > maximum)
        return maximum;
    if (Value < minimum)
        return minimum;
    return Value;
}

Currency TAdvancedOscValue::GetValue(bool DemoMode) const
{
    // A chain deeper than 16 evaluations, such as a cycle of dependency indexes, stops at the
    // constant Value instead of recursing further.
    const DepthGuard guard;
    if (guard.tooDeep())
        return Value;
    const int index = Index.Index;
    // Maximum indexes read the maxima table's current slot directly.
    if (IsMaximumIndex(index))
        return GetMaximum(Tables().MaximaTable, TDependencyIndex(index));
    if (IsSignalDependency(index)) {
        TPrmTable &signalTable = Tables().MonitorTable;
        const int row = BoundSignalRow(index);
        switch (Index.IndexType) {
        case aitDivisor:
            return GetSignalDivisor(signalTable, row);
        case aitMaximum:
            return GetSignalMaximum(signalTable, row);
        case aitMinimum:
            return GetSignalMinimum(signalTable, row);
        case aitValue:
            // aitValue on a signal goes through GetSignalValue and so draws a new demo value when
            // DemoMode is set.
            return GetSignalValue(signalTable, row, DemoMode);
        }
    }
    if (IsParameterDependency(index)) {
        TPrmTable &params = Tables().ParameterTable;
        const int row = BoundParameterRow(index);
        switch (Index.IndexType) {
        case aitDivisor:
            // Parameter dependencies read the drive column, except the divisor, which uses the
            // active control-mode column.
            return GetParameterDivisor(params, row);
        case aitMaximum:
            return GetParameterMaximum(params, row, kDriveValueColumn);
        case aitMinimum:
            return GetParameterMinimum(params, row, kDriveValueColumn);
        case aitValue:
            return GetParameterValue(params, row, kDriveValueColumn);
        }
    }
    // An index of no known kind, or an IndexType not listed, gives the constant Value.
    return Value;
}

int TAdvancedOscValue::GetValue_Integer(bool DemoMode) const
{
    // Truncates toward zero, then saturates to int.
    return clampToInt(GetValue(DemoMode).truncated());
}

// ---- Dependencies and maxima -------------------------------------------------------------------

Currency GetDependencyValue(TPrmTable &Signals, TPrmTable &Params, TDependencyIndex Index, int Column,
                            bool DemoMode, bool UseClock)
{
    // Signal indexes are tested before parameter indexes; an index of neither kind gives a default
    // Currency.
    if (IsSignalDependency(Index))
        return GetSignalValue(Signals, BoundSignalRow(Index), DemoMode);
    if (IsParameterDependency(Index))
        return GetParameterValue(Params, BoundParameterRow(Index), Column, UseClock);
    return {};
}

QString GetDependencyValueText(TPrmTable &Signals, TPrmTable &Params, TDependencyIndex Index, int Column,
                               bool DemoMode, bool UseClock)
{
    if (IsSignalDependency(Index))
        return GetSignalValueText(Signals, BoundSignalRow(Index), DemoMode);
    if (IsParameterDependency(Index))
        return GetParameterValueText(Params, BoundParameterRow(Index), Column, UseClock);
    return {};
}

namespace {

void normaliseSlot(TMaximaTable &table)
{
    // Slot is 1-based: 0 reads as 1 and anything above kMaximaSlots as the last slot, so Slot - 1
    // stays a valid index. The table itself is corrected, which is why the getters take it
    // non-const.
    if (table.Slot == 0)
        table.Slot = 1;
    else if (table.Slot > kMaximaSlots)
        table.Slot = kMaximaSlots;
}

} // namespace

void SelectMaximaSlot(TMaximaTable &Table, int Slot)
{
    // Out-of-range requests are clamped to 1 to kMaximaSlots rather than rejected.
    Table.Slot = quint8(qBound(1, Slot, kMaximaSlots));
}

Currency GetMaximum(TMaximaTable &Table, TDependencyIndex Index)
{
    if (!IsMaximumIndex(Index))
        return {};
    normaliseSlot(Table);
    // Values is indexed by maximum kind counted from Max_AIn1, then by slot; non-maximum indexes
    // read as a default Currency and writes to them are ignored.
    return Table.Values[size_t(Index - Max_AIn1)][size_t(Table.Slot - 1)];
}

void SetMaximum(TMaximaTable &Table, TDependencyIndex Index, Currency Value)
{
    if (!IsMaximumIndex(Index))
        return;
    normaliseSlot(Table);
    Table.Values[size_t(Index - Max_AIn1)][size_t(Table.Slot - 1)] = Value;
}

// ---- Unit dependencies -------------------------------------------------------------------------

void ApplyUnitDependencies(int Column, TUnitChange Change)
{
    TPrmTable &table = Tables().ParameterTable;
    const int active = activeColumn();
    // Parameter rows are numbered from 1 to count; rows failing validation are skipped.
    for (int row = 1; row <= table.count(); ++row) {
        PRM_REC *record = validRow(table, row);
        if (!record)
            continue;
        switch (record->EDIT_TYPE) {
        case PrmEditType::PumpPressure: {
            // The row's range is always rebuilt for the active column, whichever column was
            // edited.
            const PumpScaling scaling = pumpScaling(table, row, active);
            if (!scaling.applies)
                break;
            // Only a user edit with a valid column can reset a value, and only in the edited
            // column.
            if (Change == TUnitChange::UserEdit && IsValidColumn(Column)) {
                // The row's unit still says what the value meant before the user's change.
                const PumpScaling target = Column == active ? scaling : pumpScaling(table, row, Column);
                // A differing unit replaces the edited column's value with the target mode's
                // default; this has to run before SetRangeUnit below overwrites the unit it
                // compares against.
                if (GetRangeUnit(record->Range_Step) != target.unit)
                    SetRowValue(table, row, Column, target.defaultValue, true);
            }
            SetRangeValue(record->Range_Step, rkDivisor, scaling.divisor);
            SetRangeValue(record->Range_Step, rkMinimum, scaling.minimum);
            SetRangeValue(record->Range_Step, rkMaximum, scaling.maximum);
            SetRangeUnit(record->Range_Step, scaling.unit);
            // The default column always receives the active mode's default.
            record->Value_Index[kDefaultColumn] = scaling.defaultValue;
            record->Refresh_Prm = true;
            break;
        }
        case PrmEditType::PumpUnits:
            if (pumpUnitsApply(table)) {
                // Pump units and alternation rows only get a new unit text; their values stay.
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

void RefreshUnitDependencies(TUnitChange Change)
{
    ApplyUnitDependencies(activeColumn(), Change);
}

void RecalcUnitDependencies(TUnitChange Change)
{
    // The second pass sees the units the first pass wrote, so for the active column a UserEdit
    // reset is not repeated.
    RefreshUnitDependencies(Change);
    RefreshUnitDependencies(Change);
}

void ApplyUnitDefaults(bool DriveColumnToo)
{
    TPrmTable &table = Tables().ParameterTable;
    for (int row = 1; row <= table.count(); ++row) {
        PRM_REC *record = validRow(table, row);
        if (!record || record->EDIT_TYPE != PrmEditType::PumpPressure)
            continue;
        // Control-mode columns 0 to 3 always, the drive column only on request; each column gets
        // the default for its own unit mode.
        for (const int column : {0, 1, 2, 3, kDriveValueColumn}) {
            if (column == kDriveValueColumn && !DriveColumnToo)
                continue;
            const PumpScaling scaling = pumpScaling(table, row, column);
            if (scaling.applies) {
                // Written directly, so the project is not marked modified.
                record->Value_Index[size_t(column)] = scaling.defaultValue;
                record->Refresh_Prm = true;
            }
        }
    }
    // Ranges and units are then rebuilt for the active column.
    ApplyUnitDependencies(activeColumn());
}

QString PumpPressureUnitName(int Value)
{
    // Any value outside 0 to 3 has no name and gives an empty unit.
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

// ---- Offline demonstration ---------------------------------------------------------------------

q740::IDemoRandom *q740::SetDemoRandomSource(IDemoRandom *source)
{
    // The previous source is returned so a caller can restore it; null restores the system
    // randomness, and the pointer is only stored, never deleted.
    IDemoRandom *previous = demoRandom();
    demoRandom() = source;
    return previous;
}
