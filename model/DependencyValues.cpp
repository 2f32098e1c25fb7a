/*
 * Routes a dependency index to its table. A signal index reads the bound signal row; a parameter
 * index reads the bound parameter row in the given column. The number and its text come from that
 * row's getter, and any other index gives an empty result.
 */
#include "model/DependencyValues.h"

#include "model/ParameterTexts.h"
#include "model/ParameterValues.h"
#include "model/SignalValues.h"
#include "model/VarDrivePredicates.h"

Currency GetDependencyValue(PrmTable &Signals, PrmTable &Params, TDependencyIndex Index, int Column,
                            bool DemoMode, bool UseClock)
{
    // Signals ignore Column and UseClock, and parameters ignore DemoMode, so one call form serves
    // both kinds.
    if (IsSignalDependency(Index))
        return GetSignalValue(Signals, BoundSignalRow(Index), DemoMode);
    if (IsParameterDependency(Index))
        return GetParameterValue(Params, BoundParameterRow(Index), Column, UseClock);
    // An index of neither kind gives a default Currency here and an empty string in the text
    // variant.
    return {};
}

QString GetDependencyValueText(PrmTable &Signals, PrmTable &Params, TDependencyIndex Index, int Column,
                               bool DemoMode, bool UseClock)
{
    if (IsSignalDependency(Index))
        return GetSignalValueText(Signals, BoundSignalRow(Index), DemoMode);
    if (IsParameterDependency(Index))
        return GetParameterValueText(Params, BoundParameterRow(Index), Column, UseClock);
    return {};
}
