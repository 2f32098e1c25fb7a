#pragma once

// The random numbers of the offline demonstration: the system's generator unless a test installs
// its own source.

#include "model/Currency.h"

namespace q740 {

// The random numbers of the offline demonstration.
class IDemoRandom
{
public:
    virtual ~IDemoRandom() = default;
    // A whole number 0 <= n < bound.
    virtual int below(int bound) = 0;
    // A fraction 0 <= r < 1 with four decimals.
    virtual Currency fraction() = 0;
};

// Installs the source (null: the built-in uniform generator); returns the previous one.
IDemoRandom *SetDemoRandomSource(IDemoRandom *source);

} // namespace q740

namespace q740::detail {

// The system's generator; it keeps no state of its own.
class SystemDemoRandom : public IDemoRandom
{
public:
    int below(int bound) override;
    Currency fraction() override;
};

// The source a test installed; null when none is (the system's generator then serves).
IDemoRandom *installedDemoRandom();

} // namespace q740::detail
