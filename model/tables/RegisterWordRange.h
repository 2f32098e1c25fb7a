#pragma once

// The whole numbers one 16-bit register word carries: 0..65535 read unsigned, -32768..32767 read
// signed (a row whose minimum is below 0). An unscaled marker such as a disabled value goes out
// as either. Header only, so that the table data check can use it without the value engine.

#include <QtGlobal>

namespace q740 {

enum class WordSign : quint8 { Unsigned, Signed, Either };

struct RegisterWordRange
{
    qint64 low = 0;
    qint64 high = 0;

    constexpr bool contains(qint64 whole) const { return whole >= low && whole <= high; }
};

constexpr RegisterWordRange registerWordRange(WordSign sign)
{
    switch (sign) {
    case WordSign::Signed:
        return {-32768, 32767};
    case WordSign::Either:
        return {-32768, 65535};
    case WordSign::Unsigned:
        break;
    }
    return {0, 65535};
}

constexpr RegisterWordRange registerWordRange(bool isSigned)
{
    return registerWordRange(isSigned ? WordSign::Signed : WordSign::Unsigned);
}

constexpr bool fitsRegisterWord(qint64 whole, bool isSigned)
{
    return registerWordRange(isSigned).contains(whole);
}

} // namespace q740
