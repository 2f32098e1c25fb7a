#pragma once

// A value on its way to one 16-bit register word: rounded to a whole number and checked against
// what the word can carry, so that no caller cuts a value to 16 bits by accident.

#include "model/Currency.h"
#include "model/tables/RegisterWordRange.h"

enum class WordOutcome : quint8 {
    Ok,
    OutOfRange, // the value needs more than the 16 bits of its register; the word must not be sent
    NoValue,    // no such row or column, or a divisor of 0
};

// A value turned into its register word.
struct ValueWord
{
    WordOutcome Outcome = WordOutcome::NoValue;
    quint16 Word = 0;       // low 16 bits of Whole
    qint64 Whole = 0;       // the whole number the value stands for in the register
    bool Signed = false;    // the register carries -32768..32767 rather than 0..65535

    bool ok() const { return Outcome == WordOutcome::Ok; }
};

// Low 16 bits of the value rounded to a whole number, halves to even; a negative value gives the
// two's complement (-1 gives 0xFFFF, a negative value that rounds to 0 gives 0).
quint16 RegisterWord(Currency Value);
// Checks that Whole fits the register: -32768..32767 when Signed, else 0..65535.
ValueWord MakeRegisterWord(Currency Value, bool Signed);
