/*
 * Converts parameter values between the table and 16-bit register words. ValueToRegister
 * multiplies the stored value by the divisor from ParameterScaling and rounds it through
 * MakeRegisterWord. RegisterToValue undoes this, reading the word as signed when the minimum is
 * negative, and stores the result through SetRowValue without marking the project.
 * StoreRegisterWords stores unit rows first, so dependent rows find their divisor from the new
 * units.
 */
#include "model/ParameterRegisters.h"

#include "model/ParameterScaling.h"
#include "model/ParameterValues.h"
#include "model/UnitDependencies.h"
#include "model/ValueEngineDetail.h"

#include <algorithm>
#include <iterator>

using namespace q740::detail;

ValueWord ValueToRegister(const PrmTable &Table, int Row, int Column)
{
    const PRM_REC *record = validRow(Table, Row);
    if (!record || !IsValidColumn(Column))
        return {};
    const Currency value = record->Value_Index[size_t(Column)];
    if (IsDisabledValue(Table, Row, Column)) {
        // Sent unscaled: any word the register can hold, read either way.
        ValueWord word = MakeRegisterWord(value, value.isNegative());
        const bool fits = q740::registerWordRange(q740::WordSign::Either).contains(word.Whole);
        word.Outcome = fits ? WordOutcome::Ok : WordOutcome::OutOfRange;
        return word;
    }
    // A continuation row of a 32-bit parameter carries a raw part of the joined value, so it is
    // sent unscaled and unsigned.
    if (isParameterPart(*record))
        return MakeRegisterWord(value, false);
    const Currency divisor = GetParameterDivisor(Table, Row, Column);
    if (divisor.isZero())
        return {};
    // Example: 12.5 with divisor 10 gives 125; -3.2 with divisor 10 and a negative minimum gives
    // -32, which becomes word 0xFFE0 sent as signed.
    return MakeRegisterWord(value * divisor, GetParameterMinimum(Table, Row, Column).isNegative());
}

bool RegisterToValue(PrmTable &Table, int Row, int Column, quint16 Word)
{
    const PRM_REC *record = validRow(Table, Row);
    if (!record || !IsValidColumn(Column))
        return false;
    const Currency divisor = GetParameterDivisor(Table, Row, Column);
    if (divisor.isZero())
        return false;
    Currency value;
    // The disabled marker is tested before sign and divisor, so it is stored as itself; the
    // divisor check above still refuses the row when its divisor is 0.
    if (HasDisabledValue(Table, Row) && Word == RegisterWord(record->DisabledValue)) {
        // The drive's marker of a disabled function comes unscaled, as it is sent.
        value = record->DisabledValue;
    } else if (isParameterPart(*record)) {
        value = Currency::fromWhole(Word);
    } else {
        qint64 whole = Word;
        // Example: word 0xFFF6 with a negative minimum is -10, stored as -1.0 with divisor 10;
        // with a minimum of 0 the same word is 65526, stored as 6552.6.
        if ((Word & 0x8000) != 0 && GetParameterMinimum(Table, Row, Column).isNegative())
            whole -= 0x10000;
        value = Currency::fromWhole(whole);
        if (divisor != 1_cy)
            value = value / divisor;
    }
    SetRowValue(Table, Row, Column, value, false);
    return true;
}

int StoreRegisterWords(PrmTable &Table, int Column, const QList<RowWord> &Words)
{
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
    // Unit rows go in the order of unitRows, and a unit row of 0 or less is never matched. Several
    // words for one row are each stored in turn, so the last one wins.
    for (const int unitRow : unitRows) {
        for (const RowWord &word : Words) {
            if (unitRow > 0 && word.Row == unitRow && RegisterToValue(Table, word.Row, Column, word.Word))
                ++stored;
        }
    }
    for (const RowWord &word : Words) {
        if (!isUnitRow(word.Row) && RegisterToValue(Table, word.Row, Column, word.Word))
            ++stored;
    }
    ApplyUnitDependencies(Column);
    return stored;
}
