#pragma once

// A decimal with four places, held exactly as a 64-bit count of 0.0001 units: the value type of
// every parameter and monitor-signal column. Products and quotients are computed on the scaled
// integers in 128 bits and brought back to the nearest 0.0001, a value exactly halfway going to the
// even neighbour; nothing passes through floating point.

#include "foundation/KroShared.h"

#include <QtGlobal>

#include <compare>
#include <cstdint>
#include <limits>

// 128-bit intermediates of products and quotients (a GCC/Clang extension).
__extension__ typedef __int128 TInt128;
__extension__ typedef unsigned __int128 TUInt128;

class Currency
{
public:
    constexpr Currency() = default;

    // value × 10000 as stored (the foundation's FixedPoint).
    static constexpr Currency fromRaw(qint64 raw) { return Currency(raw); }
    static constexpr Currency fromWhole(qint64 whole) { return Currency(whole * kFixedPointScale); }

    constexpr qint64 raw() const { return m_raw; }

    // The whole part, cut toward zero (-2.7 gives -2).
    constexpr qint64 truncated() const { return m_raw / kFixedPointScale; }
    // Nearest whole number, halves to the even one (2.5 gives 2, 3.5 gives 4, -2.5 gives -2).
    qint64 roundedHalfEven() const;
    // Nearest whole number, halves away from zero (2.5 gives 3, -2.5 gives -3).
    qint64 roundedHalfAway() const;

    constexpr bool isZero() const { return m_raw == 0; }
    constexpr bool isNegative() const { return m_raw < 0; }
    constexpr bool isWhole() const { return m_raw % kFixedPointScale == 0; }
    constexpr Currency abs() const { return Currency(m_raw < 0 ? -m_raw : m_raw); }

    constexpr Currency operator-() const { return Currency(-m_raw); }
    constexpr Currency &operator+=(Currency other)
    {
        m_raw += other.m_raw;
        return *this;
    }
    constexpr Currency &operator-=(Currency other)
    {
        m_raw -= other.m_raw;
        return *this;
    }
    friend constexpr Currency operator+(Currency a, Currency b) { return Currency(a.m_raw + b.m_raw); }
    friend constexpr Currency operator-(Currency a, Currency b) { return Currency(a.m_raw - b.m_raw); }

    // To the nearest 0.0001, halves to even; a result beyond the type's range saturates.
    friend Currency operator*(Currency a, Currency b);
    // To the nearest 0.0001, halves to even; division by zero gives 0 (callers that must tell
    // the case apart test the divisor first).
    friend Currency operator/(Currency a, Currency b);

    friend constexpr bool operator==(Currency a, Currency b) = default;
    friend constexpr std::strong_ordering operator<=>(Currency a, Currency b) = default;

    static constexpr Currency max() { return Currency(std::numeric_limits<qint64>::max()); }
    static constexpr Currency min() { return Currency(std::numeric_limits<qint64>::min()); }

private:
    constexpr explicit Currency(qint64 raw) : m_raw(raw) {}
    qint64 m_raw = 0;
};

// n / d rounded to the nearest whole number, halves to even (d != 0). Saturates to 64 bits.
qint64 DivideHalfEven(TInt128 n, TInt128 d);

namespace q740::detail {

template <char... Cs>
consteval qint64 parseCurrencyLiteral()
{
    constexpr char text[] = {Cs..., '\0'};
    qint64 whole = 0;
    qint64 fraction = 0;
    int decimals = -1;
    for (const char c : text) {
        if (c == '\0')
            break;
        if (c == '.') {
            if (decimals >= 0)
                throw "a currency literal has one decimal point";
            decimals = 0;
            continue;
        }
        if (c == '\'')
            continue;
        if (c < '0' || c > '9')
            throw "a currency literal is a plain decimal number";
        if (decimals < 0) {
            whole = whole * 10 + (c - '0');
            if (whole > std::numeric_limits<qint64>::max() / kFixedPointScale)
                throw "a currency literal out of range";
        } else {
            if (++decimals > 4)
                throw "a currency literal has at most four decimals";
            fraction = fraction * 10 + (c - '0');
        }
    }
    for (int d = decimals < 0 ? 0 : decimals; d < 4; ++d)
        fraction *= 10;
    return whole * kFixedPointScale + fraction;
}

} // namespace q740::detail

// 650.0_cy, 0.0001_cy, 5_cy: read exactly from the literal's digits at compile time.
template <char... Cs>
consteval Currency operator""_cy()
{
    return Currency::fromRaw(q740::detail::parseCurrencyLiteral<Cs...>());
}

// Rounding half away from zero, used where a value becomes a whole number for display and for
// unit and list selections (2.5 gives 3, -2.5 gives -3, 2.4 gives 2, 0.49 gives 0).
inline qint64 RoundHalfAway(Currency x)
{
    return x.roundedHalfAway();
}
