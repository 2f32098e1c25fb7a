/*
 * Rounds values half to even into 16-bit register words, so 2.5 gives 2; MakeRegisterWord also
 * records whether the whole number fits.
 */
#include "model/RegisterWords.h"

quint16 RegisterWord(Currency Value)
{
    return quint16(quint64(Value.roundedHalfEven()) & 0xFFFF);
}

ValueWord MakeRegisterWord(Currency Value, bool Signed)
{
    ValueWord word;
    word.Whole = Value.roundedHalfEven();
    word.Word = quint16(quint64(word.Whole) & 0xFFFF);
    word.Signed = Signed;
    word.Outcome = q740::fitsRegisterWord(word.Whole, Signed) ? WordOutcome::Ok : WordOutcome::OutOfRange;
    return word;
}
