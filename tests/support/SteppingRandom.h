#pragma once

// Header only: the random source of the offline demonstrations is the model's, which every test
// that includes it links already.

#include "model/DemoRandom.h"

namespace q740::test {

// Answers every draw so that each demonstration value moves: always the highest whole number, and
// fractions that grow by 0.01 per draw (0.01 .. 0.09, then again), below every signal's spread.
class SteppingRandom : public IDemoRandom
{
public:
    int below(int bound) override { return bound - 1; }
    Currency fraction() override
    {
        m_step = m_step % 9 + 1;
        return Currency::fromRaw(m_step * 100);
    }

private:
    int m_step = 0;
};

} // namespace q740::test
