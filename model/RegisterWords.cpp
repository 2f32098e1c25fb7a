#include "model/RegisterWords.h"

quint16 RegisterWord(Currency Value)
{
    return quint16(quint64(Value.roundedHalfEven()) & 0xFFFF);
}

TRegisterWord MakeRegisterWord(Currency Value, bool Signed)
{
    TRegisterWord word;
    word.Whole = Value.roundedHalfEven();
    word.Word = quint16(quint64(word.Whole) & 0xFFFF);
    word.Signed = Signed;
    word.Outcome = q740::fitsRegisterWord(word.Whole, Signed) ? TWordOutcome::Ok : TWordOutcome::OutOfRange;
    return word;
}
