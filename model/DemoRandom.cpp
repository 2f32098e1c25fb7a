/*
 * Supplies the demonstration's random numbers from Qt's global generator. A source installed in
 * place of it lives in the shared ValueEngine record, and installing one hands back the one it
 * replaces.
 */
#include "model/DemoRandom.h"

#include "model/VarDriveState.h"

#include <QRandomGenerator>

int q740::detail::SystemDemoRandom::below(int bound)
{
    // A bound of 0 or less gives 0 rather than reaching the generator.
    return bound <= 0 ? 0 : int(QRandomGenerator::global()->bounded(bound));
}

Currency q740::detail::SystemDemoRandom::fraction()
{
    // Raw values 0 to 9999 are 0.0000 to 0.9999.
    return Currency::fromRaw(QRandomGenerator::global()->bounded(10000));
}

q740::IDemoRandom *q740::detail::installedDemoRandom()
{
    return ValueEngine().DemoRandom;
}

q740::IDemoRandom *q740::SetDemoRandomSource(IDemoRandom *source)
{
    IDemoRandom *previous = ValueEngine().DemoRandom;
    ValueEngine().DemoRandom = source;
    return previous;
}
