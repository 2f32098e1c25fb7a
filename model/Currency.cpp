/*
 * Carries out Currency's rounded arithmetic: products and quotients are formed in 128 bits and
 * brought back with DivideHalfEven, which rounds and saturates.
 */
#include "model/Currency.h"

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

qint64 saturate(TInt128 value)
{
    if (value > TInt128(kMax))
        return kMax;
    if (value < TInt128(kMin))
        return kMin;
    return qint64(value);
}

} // namespace

qint64 DivideHalfEven(TInt128 n, TInt128 d)
{
    Q_ASSERT(d != 0);
    const bool negative = (n < 0) != (d < 0);
    // Rounding works on magnitudes, so ties go to even for both signs: 25/10 gives 2, 35/10 gives
    // 4, -25/10 gives -2.
    const TUInt128 a = n < 0 ? -static_cast<TUInt128>(n) : static_cast<TUInt128>(n);
    const TUInt128 b = d < 0 ? -static_cast<TUInt128>(d) : static_cast<TUInt128>(d);
    TUInt128 q = a / b;
    const TUInt128 r = a % b;
    const TUInt128 twice = r * 2;
    if (twice > b || (twice == b && (q & 1) != 0))
        ++q;
    if (q > static_cast<TUInt128>(kMax))
        return negative ? kMin : kMax;
    return negative ? -qint64(q) : qint64(q);
}

qint64 Currency::roundedHalfEven() const
{
    return DivideHalfEven(m_raw, kFixedPointScale);
}

qint64 Currency::roundedHalfAway() const
{
    // Whole part plus the whole part of twice the fraction.
    const qint64 whole = m_raw / kFixedPointScale;
    const qint64 fraction = m_raw % kFixedPointScale;
    // 2 × fraction / 10000 is only -1, 0 or 1: 2.5 gives 2 + 1 = 3, -2.5 gives -2 - 1 = -3, 2.4999
    // gives 2 + 0.
    return whole + (2 * fraction) / kFixedPointScale;
}

Currency operator*(Currency a, Currency b)
{
    const TInt128 product = TInt128(a.m_raw) * TInt128(b.m_raw);
    return Currency(saturate(DivideHalfEven(product, kFixedPointScale)));
}

Currency operator/(Currency a, Currency b)
{
    if (b.m_raw == 0)
        return Currency();
    // The dividend is scaled up first: 1.0 / 3.0 is 10000 × 10000 / 30000 = 3333.33, giving raw
    // 3333 (0.3333).
    return Currency(DivideHalfEven(TInt128(a.m_raw) * kFixedPointScale, b.m_raw));
}
