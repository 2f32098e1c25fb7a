/*
 * Keeps entered parameter values within their row's limits. ClampParameterValue clamps to the
 * minimum and maximum of one control-mode column, comparing times of day as minutes. ApplyStepSize
 * moves a value onto a multiple of the row's step and warns through the prompt when it had to.
 */
#include "model/ParameterLimits.h"

#include "model/ParameterScaling.h"
#include "model/ValueEngineDetail.h"
#include "model/VarDriveNumbers.h"
#include "platform/IPrompt.h"

using namespace q740::detail;

namespace {

// An hhmm number as minutes after midnight: minutes of 60 and more carry, hours wrap at 24.
qint64 hhmmToMinutes(Currency hhmm)
{
    // The fraction is dropped and hours and minutes are split, e.g. 1275 gives 12*60+75 = 795
    // (13:15), and 2430 gives 1470, wrapped to 30. The double modulo keeps negative values within
    // 0 to 1439.
    const qint64 n = hhmm.truncated();
    const qint64 total = (n / 100) * 60 + n % 100;
    return ((total % 1440) + 1440) % 1440;
}

} // namespace

Currency ClampParameterValue(const PrmTable &Table, int Row, int Column, Currency Value)
{
    // An invalid row gives a default Currency.
    const PRM_REC *record = validRow(Table, Row);
    if (!record)
        return {};
    const Currency minimum = GetParameterMinimum(Table, Row, Column);
    const Currency maximum = GetParameterMaximum(Table, Row, Column);
    if (record->EDIT_TYPE == PrmEditType::TimeOfDay) {
        const qint64 low = hhmmToMinutes(minimum);
        const qint64 high = hhmmToMinutes(maximum);
        qint64 time = hhmmToMinutes(Value);
        if (time < low)
            time = low;
        else if (time > high)
            time = high;
        // Back to hhmm, e.g. 795 minutes gives 1315.
        return Currency::fromWhole((time / 60) * 100 + time % 60);
    }
    if (Value < minimum)
        return minimum;
    if (Value > maximum)
        return maximum;
    return Value;
}

Currency ApplyStepSize(const PrmTable &Table, int Row, Currency Value, q740::IPrompt &Prompt)
{
    const PRM_REC *record = validRow(Table, Row);
    if (!record)
        return {};
    const Currency step = record->StepSize;
    if (!HasStepSize(Table, Row) || step.isZero())
        return Value;
    // The value in whole steps through DivideHalfEven, then times the step, with the product held
    // inside the qint64 range.
    const qint64 steps = DivideHalfEven(Value.raw(), step.raw());
    const Currency adjusted = Currency::fromRaw(qint64(qBound<TInt128>(std::numeric_limits<qint64>::min(),
                                                                      TInt128(steps) * step.raw(),
                                                                      std::numeric_limits<qint64>::max())));
    if (adjusted == Value)
        return Value;
    // Show the step with the parameter's decimals, or more when the step itself has them.
    int stepDecimals = 4;
    for (qint64 raw = step.abs().raw(); stepDecimals > 0 && raw % 10 == 0; raw /= 10)
        --stepDecimals;
    const int decimals = qMax(GetParameterDecimals(Table, Row), stepDecimals);
    Prompt.warn(QStringLiteral("Parameter has to be set in increments of ") + FormatCurrency(0, decimals, false, step)
                + QStringLiteral(", the value entered will be automatically adjusted."));
    return adjusted;
}
