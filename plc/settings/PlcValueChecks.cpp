/*
 * Pure text checks for the coil dialog's number boxes: a text is read into a fixed-point value
 * with the range's fallback, clamped, and formatted back. The key filters decide which typed
 * characters pass.
 */
#include "plc/settings/PlcValueChecks.h"

#include "model/VarDriveNumbers.h"
#include "model/VarDriveState.h"

namespace q740 {

namespace {

constexpr int kBoxTextLength = 10;
constexpr char16_t kBackspace = 8;

bool isDigitOrBackspace(QChar key)
{
    return key.unicode() == kBackspace || (key >= QLatin1Char('0') && key <= QLatin1Char('9'));
}

} // namespace

Currency PlcBoxValue(const PlcValueRange &range, const QString &text)
{
    return TextToCurrencyDef(text, false, range.notANumber);
}

QString PlcBoxText(int decimals, Currency value)
{
    // The cut comes after formatting, so a value longer than 10 characters loses its last
    // characters.
    return FormatCurrency(0, decimals, false, value).left(kBoxTextLength);
}

QString CheckedBoxText(const PlcValueRange &range, const QString &text)
{
    Currency value = PlcBoxValue(range, text);
    if (value > range.maximum)
        value = range.maximum;
    else if (value < range.minimum)
        value = range.minimum;
    return PlcBoxText(range.decimals, value);
}

QString AS_MD_Value_Exit(const QString &text)
{
    const auto &range = PlcValueRanges::Operand;
    Currency value = PlcBoxValue(range, text);
    if (value > range.maximum)
        value = range.maximum;
    else if (value < range.minimum)
        value = range.minimum;
    else
        value = Currency::fromWhole(RoundHalfAway(value));
    return PlcBoxText(0, value);
}

bool KEYLOCK(QChar key)
{
    // Checked first, so no character above 255 passes, even one that is the decimal separator.
    if (key.unicode() > 255)
        return false;
    return isDigitOrBackspace(key) || key == LocaleDecimalSeparator();
}

bool KEYLOCK2(QChar key)
{
    return isDigitOrBackspace(key);
}

bool AS_ValueKeyPress(QChar key)
{
    return isDigitOrBackspace(key);
}

} // namespace q740
