/*
 * Converts Currency fixed-point values to and from text using integer digit arithmetic only. All
 * output goes through formatDecimal, which rounds half away from zero and groups whole digits. All
 * input goes through parseDecimal, which checks sign, grouping and decimals and reports overflow
 * as failure. The public functions only choose the separators (plain '.' or the system's
 * NumberFormat()), widths and defaults. LocaleTextToFloat cleans the text before parseDecimal and
 * reports where reading failed.
 */
#include "model/VarDriveNumbers.h"

#include "foundation/KroShared.h"

namespace {

// Powers of ten indexed by a decimal count up to four; formatDecimal divides the raw value by
// kPow10[4 - kept] to keep kept decimals.
constexpr qint64 kPow10[] = {1, 10, 100, 1000, 10000};

// n / d rounded to the nearest whole number, halves away from zero (d > 0).
qint64 divideHalfAway(qint64 n, qint64 d)
{
    // Examples with d = 10: 25 gives 3, -25 gives -3 (r is -5, so its magnitude is used), 24 gives
    // 2.
    const qint64 q = n / d;
    const qint64 r = n % d;
    if (2 * (r < 0 ? -r : r) >= d)
        return n < 0 ? q - 1 : q + 1;
    return q;
}

QString groupDigits(const QString &digits, QChar separator)
{
    if (separator.isNull() || digits.size() <= 3)
        return digits;
    QString grouped;
    // The first group takes the remainder digits: "1234567" gives "1" then ",234" and ",567"; six
    // digits give a full first group.
    const int first = int(digits.size() % 3 == 0 ? 3 : digits.size() % 3);
    grouped += digits.left(first);
    for (int i = first; i < digits.size(); i += 3) {
        grouped += separator;
        grouped += digits.mid(i, 3);
    }
    return grouped;
}

// Value with Decimals places (halves away from zero), using the given separators; a null
// groupSeparator gives no grouping. A value that rounds to 0 carries no sign.
QString formatDecimal(Currency value, int decimals, QChar decimalSeparator, QChar groupSeparator)
{
    // Negative decimals count as 0; beyond four, only four are real and the rest are zeros
    // appended below.
    decimals = qMax(decimals, 0);
    const int kept = qMin(decimals, 4);
    // Example: raw 123456 (12.3456) at 2 decimals divides by 100, so 1234.56 rounds to 1235 and
    // reads "12.35"; at 6 decimals it reads "12.345600".
    const qint64 units = divideHalfAway(value.raw(), kPow10[4 - kept]); // in 10^-kept
    // The sign is taken after rounding, so -0.004 at two decimals gives units 0 and the text
    // "0.00".
    const bool negative = units < 0;
    // Negating in unsigned arithmetic gives the magnitude even for the most negative qint64.
    const quint64 magnitude = negative ? quint64(0) - quint64(units) : quint64(units);
    const quint64 scale = quint64(kPow10[kept]);
    QString text = groupDigits(QString::number(magnitude / scale), groupSeparator);
    if (decimals > 0) {
        // Leading zeros of the fraction are restored: 1205 with scale 100 gives "12" and "05".
        QString fraction = QString::number(magnitude % scale).rightJustified(kept, QLatin1Char('0'));
        fraction += QString(decimals - kept, QLatin1Char('0'));
        text += decimalSeparator + fraction;
    }
    if (negative)
        text.prepend(QLatin1Char('-'));
    return text;
}

bool isBlankLike(QChar c)
{
    // A no-break space, a narrow no-break space or an ordinary space.
    return c == QChar(0x00A0) || c == QChar(0x202F) || c == QLatin1Char(' ');
}

// Reads [sign] digits [decimal digits] with optional grouping in the whole part.
bool parseDecimal(const QString &input, QChar decimalSeparator, QChar groupSeparator, Currency &value)
{
    const QString text = input.trimmed();
    int i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    TInt128 whole = 0;
    TInt128 fraction = 0;     // all decimals as typed
    TInt128 fractionScale = 1;
    int digits = 0;
    bool inFraction = false;
    // Grouping must be regular: 1 to 3 digits before the first separator, exactly 3 after each,
    // so that "1,5" typed by someone used to a decimal comma is refused instead of read as 15.
    int groups = 0;
    int digitsInGroup = 0;
    // A group separator that is a kind of blank also accepts a typed blank.
    const bool blankGroups = !groupSeparator.isNull() && isBlankLike(groupSeparator);
    // True when no group separator has been seen, or the last group has exactly three digits.
    const auto groupingComplete = [&] { return groups == 0 || digitsInGroup == 3; };
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            const int d = c.unicode() - '0';
            if (inFraction) {
                // Fraction digits past eighteen are ignored, which keeps the products below within
                // TInt128.
                if (fractionScale < TInt128(1000000000000000000LL)) {
                    fraction = fraction * 10 + d;
                    fractionScale *= 10;
                }
            } else {
                whole = whole * 10 + d;
                // Fails early once the whole part could not be scaled into a qint64.
                if (whole > TInt128(std::numeric_limits<qint64>::max() / kFixedPointScale))
                    return false;
                ++digitsInGroup;
            }
            ++digits;
            continue;
        }
        // A second decimal separator falls through to the group test and is refused.
        if (c == decimalSeparator && !inFraction) {
            if (!groupingComplete())
                return false;
            inFraction = true;
            continue;
        }
        const bool isGroup = !groupSeparator.isNull() && (c == groupSeparator || (blankGroups && isBlankLike(c)));
        if (isGroup && !inFraction) {
            const bool firstOk = groups == 0 && digitsInGroup >= 1 && digitsInGroup <= 3;
            // Example: "1,234.5" takes "1" as the first group and "234" as a full group before
            // '.'; in "12,34,567" the middle group of two digits fails.
            if (!firstOk && !(groups > 0 && digitsInGroup == 3))
                return false;
            ++groups;
            digitsInGroup = 0;
            continue;
        }
        return false;
    }
    // A text without digits, such as "-" or ".", fails, as does one ending in a short group.
    if (digits == 0 || (!inFraction && !groupingComplete()))
        return false;
    // The typed fraction is scaled to the Currency scale with half-to-even rounding, so a fraction
    // below one raw unit can round to 0.
    const qint64 fractionRaw = DivideHalfEven(fraction * kFixedPointScale, fractionScale);
    const TInt128 raw = whole * kFixedPointScale + fractionRaw;
    // The range is checked on the magnitude before the sign is applied, so the most negative
    // qint64 is never produced.
    if (raw > TInt128(std::numeric_limits<qint64>::max()))
        return false;
    value = Currency::fromRaw(negative ? -qint64(raw) : qint64(raw));
    return true;
}

} // namespace

int DecimalsOfDivisor(Currency Divisor)
{
    int decimals = 0;
    // Zero and negative divisors give 0 decimals.
    while (Divisor >= 10_cy) {
        Divisor = Divisor / 10_cy;
        ++decimals;
    }
    return decimals;
}

QString FormatCurrency(int Width, int Decimals, bool Plain, Currency Value)
{
    const KroNumberFormat format = NumberFormat();
    // Plain text uses '.' and no grouping whatever the system format is.
    const QString text = Plain ? formatDecimal(Value, Decimals, QLatin1Char('.'), QChar())
                               : formatDecimal(Value, Decimals, format.DecimalSeparator, format.ThousandSeparator);
    // The text is padded on the left with blanks and never cut when it is longer than Width.
    return Width > 0 ? text.rightJustified(Width, QLatin1Char(' ')) : text;
}

QString FormatCurrencyInt(bool Plain, Currency Value)
{
    return FormatCurrency(0, 0, Plain, Value);
}

QString FormatValueField(int Decimals, int Width, Currency Value)
{
    // The ';' is added before padding, so Width includes it: 2.25 with one decimal and width 8
    // gives "2.3;" followed by four blanks.
    return PadToWidth(Width, formatDecimal(Value, Decimals, QLatin1Char('.'), QChar()) + QLatin1Char(';'));
}

QString FloatToLocaleText(int Decimals, Currency Value)
{
    // Formatting the absolute value and adding the sign afterwards gives "-0.00" for -0.004 at two
    // decimals, where formatDecimal would give "0.00".
    const QString text = formatDecimal(Value.abs(), Decimals, NumberFormat().DecimalSeparator, QChar());
    return Value.isNegative() ? QLatin1Char('-') + text : text;
}

bool TryTextToCurrency(const QString &Text, bool UseVal, Currency &Value)
{
    // Plain notation passes a null group separator, so no grouping is accepted.
    if (UseVal)
        return parseDecimal(Text, QLatin1Char('.'), QChar(), Value);
    const KroNumberFormat format = NumberFormat();
    return parseDecimal(Text, format.DecimalSeparator, format.ThousandSeparator, Value);
}

Currency TextToCurrency(const QString &Text, bool UseVal)
{
    return TextToCurrencyDef(Text, UseVal, Currency());
}

Currency TextToCurrencyDef(const QString &Text, bool UseVal, Currency Default)
{
    Currency value;
    return TryTextToCurrency(Text, UseVal, value) ? value : Default;
}

quint16 TextToWord(const QString &Text, bool UseVal)
{
    Currency value;
    // Fractions, negatives and values above 65535 all give 0, the same result as the text "0".
    if (!TryTextToCurrency(Text, UseVal, value) || !value.isWhole() || value < 0_cy || value > 65535_cy)
        return 0;
    return quint16(value.truncated());
}

Currency LocaleTextToFloat(const QString &Text, int &Code)
{
    const KroNumberFormat format = NumberFormat();
    QString plain;
    for (int i = 0; i < Text.size(); ++i) {
        const QChar c = Text[i];
        // The thousands separator is dropped before the decimal test, so a system that groups with
        // '.' loses every typed '.'.
        if (c == format.ThousandSeparator)
            continue;
        if (c == format.DecimalSeparator || c == QLatin1Char('.'))
            plain += QLatin1Char('.');
        else if (c.isDigit() && c.unicode() < 128)
            plain += c;
        else if (c == QLatin1Char('-') && i == 0)
            plain += c;
    }
    // Read "[-]digits[.digits]"; the first character that does not fit is reported.
    int position = 0;
    if (position < plain.size() && plain[position] == QLatin1Char('-'))
        ++position;
    bool seenPoint = false;
    bool seenDigit = false;
    for (; position < plain.size(); ++position) {
        const QChar c = plain[position];
        if (c == QLatin1Char('.') && !seenPoint) {
            seenPoint = true;
            continue;
        }
        // A second point stops the scan there, so "12.3.4" reports Code 5.
        if (c == QLatin1Char('.'))
            break;
        seenDigit = true;
    }
    Currency value;
    if (position < plain.size() || !seenDigit || !parseDecimal(plain, QLatin1Char('.'), QChar(), value)) {
        // A failure found past the scan reports at least position 1: an empty text, or "-" alone,
        // gives Code 1.
        Code = position < plain.size() ? position + 1 : qMax(1, int(plain.size()));
        return Currency();
    }
    Code = 0;
    return value;
}

QString PadToWidth(int Width, const QString &Text)
{
    // A text of Width characters or more is returned unchanged, never cut.
    return Text.size() >= Width ? Text : Text.leftJustified(Width, QLatin1Char(' '));
}

QString PadTextToWidth(const QString &Text, int Width)
{
    return PadToWidth(Width, Text);
}

QString ByteToHex(quint8 Value)
{
    // 10 gives "0A"; the value is padded to two digits and upper-cased.
    return QStringLiteral("%1").arg(Value, 2, 16, QLatin1Char('0')).toUpper();
}
