// KroShared: numbers and texts.

#include "foundation/KroShared.h"

#include "foundation/KroSharedBlanks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

using namespace q740::detail;

namespace {

// 99 is above any base up to 16, so characters that are not digits and digits too big for the base
// both return -1.
int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int value = 99;
    if (u >= u'0' && u <= u'9')
        value = u - u'0';
    else if (u >= u'A' && u <= u'F')
        value = u - u'A' + 10;
    else if (u >= u'a' && u <= u'f')
        value = u - u'a' + 10;
    return value < base ? value : -1;
}

// A whole number with optional sign, in decimal or, after "$" or "0x", hexadecimal.
std::optional<qint64> parseWholeNumber(QStringView text)
{
    text = trimBlanks(text);
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.sliced(1);
    }
    int base = 10;
    if (text.startsWith(u'$')) {
        base = 16;
        text = text.sliced(1);
    } else if (text.startsWith(u"0x", Qt::CaseInsensitive)) {
        base = 16;
        text = text.sliced(2);
    }
    if (text.isEmpty())
        return std::nullopt;
    // Negative numbers may reach one more than the positive maximum, so "-9223372036854775808"
    // parses.
    const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                   : quint64(std::numeric_limits<qint64>::max());
    quint64 magnitude = 0;
    for (QChar c : text) {
        const int digit = digitValue(c, base);
        if (digit < 0)
            return std::nullopt;
        // Rejects the digit when magnitude × base + digit would pass the limit, checked before the
        // multiply can wrap.
        if (magnitude > (limit - quint64(digit)) / quint64(base))
            return std::nullopt;
        magnitude = magnitude * quint64(base) + quint64(digit);
    }
    if (negative)
        return magnitude == 0 ? 0 : qint64(0 - magnitude);
    return qint64(magnitude);
}

// A decimal number "[sign]digits[.digits][e[sign]digits]" with "." as decimal point, kept as its
// digits and a power of ten so that it converts to integers exactly.
struct DecimalNumber
{
    bool negative = false;
    QByteArray digits; // without leading zeros; empty for zero
    int exponent = 0;  // value = digits × 10^exponent
};

// Example: "012.50e1" keeps digits "1250" with exponent -2, then -1 after the exponent, and
// finally "125" with exponent 0. ".5" and "5." are accepted, while "." and "1e" are not.
std::optional<DecimalNumber> parseDecimal(QStringView text)
{
    text = trimBlanks(text);
    DecimalNumber number;
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        number.negative = text[i] == u'-';
        ++i;
    }
    int digitCount = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.' && !point) {
            point = true;
        } else if (c >= u'0' && c <= u'9') {
            ++digitCount;
            if (!number.digits.isEmpty() || c != u'0')
                number.digits.append(char(c.unicode()));
            if (point)
                --number.exponent;
        } else {
            break;
        }
    }
    if (digitCount == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
            negativeExponent = text[i] == u'-';
            ++i;
        }
        int exponent = 0;
        int exponentDigits = 0;
        for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
            // The exponent is capped at 100000 so it cannot overflow int; such values fail later
            // in scaledInteger anyway.
            exponent = qMin(exponent * 10 + (text[i].unicode() - u'0'), 100000);
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return std::nullopt;
        number.exponent += negativeExponent ? -exponent : exponent;
    }
    // Any character left over, such as a second point or trailing letters, rejects the whole text.
    if (i != text.size())
        return std::nullopt;
    if (number.digits.isEmpty())
        number.exponent = 0;
    // Trailing zeros of the digits only move the exponent; this keeps the digits short.
    while (number.digits.endsWith('0')) {
        number.digits.chop(1);
        ++number.exponent;
    }
    return number;
}

// number × 10^scale as a 64-bit integer, rounded half away from zero or truncated toward zero;
// nothing when it does not fit.
std::optional<qint64> scaledInteger(const DecimalNumber &number, int scale, bool round)
{
    if (number.digits.isEmpty())
        return 0;
    const qint64 exponent = qint64(number.exponent) + scale;
    const qsizetype digitCount = number.digits.size();
    // Digits that stay left of the decimal point.
    const qint64 keep = exponent >= 0 ? digitCount : digitCount + exponent;
    // More than 20 kept digits or a shift past 19 places cannot fit in 64 bits; anything nearer
    // the limit is still checked digit by digit.
    if (keep > 19 + 1 || exponent > 19)
        return std::nullopt;
    const quint64 limit = number.negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                          : quint64(std::numeric_limits<qint64>::max());
    quint64 magnitude = 0;
    const auto push = [&](int digit) {
        if (magnitude > (limit - quint64(digit)) / 10)
            return false;
        magnitude = magnitude * 10 + quint64(digit);
        return true;
    };
    for (qsizetype k = 0; k < keep && k < digitCount; ++k) {
        if (!push(number.digits.at(k) - '0'))
            return std::nullopt;
    }
    for (qint64 k = 0; k < exponent; ++k) {
        if (!push(0))
            return std::nullopt;
    }
    // Only the first dropped digit decides rounding. For example, 0.00005 at scale 4 has keep 0,
    // and its digit '5' rounds to 1. A negative keep means the value is below a tenth of a unit,
    // so the result is 0.
    if (round && keep >= 0 && keep < digitCount && number.digits.at(keep) >= '5') {
        // Incrementing at the limit would pass the range of qint64.
        if (magnitude == limit)
            return std::nullopt;
        ++magnitude;
    }
    if (number.negative)
        return magnitude == 0 ? 0 : qint64(0 - magnitude);
    return qint64(magnitude);
}

// With useVal the text is taken as already using '.' and having no thousand separators.
QString localeToPlainDecimal(const QString &text, bool useVal)
{
    return useVal ? text : NormalizeDecimalText(text);
}

} // namespace

// Falls back to defaultValue on a parse error or on a value outside int. Without useVal, thousand
// separators are dropped first. "$" or "0x" selects hexadecimal.
int TextToIntDef(const QString &text, int defaultValue, bool useVal)
{
    const std::optional<qint64> value = parseWholeNumber(useVal ? text : RemoveThousandSeparator(text));
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return defaultValue;
    return int(*value);
}

int TextToIntClamp(const QString &text, int defaultValue, int minValue, int maxValue, bool useVal)
{
    const int value = TextToIntDef(text, defaultValue, useVal);
    // Inverted bounds turn clamping off; otherwise a defaultValue outside the bounds is clamped
    // too.
    if (maxValue < minValue)
        return value;
    return qBound(minValue, value, maxValue);
}

quint16 TextToWordDef(const QString &text, quint16 defaultValue, bool useVal)
{
    const int value = TextToIntDef(text, -1, useVal);
    // -1 is outside the word range as well, so it stands for "not a word" here.
    if (value < 0 || value > 0xFFFF)
        return defaultValue;
    return quint16(value);
}

// parseDecimal checks the grammar first, so from_chars never sees hex, "inf" or "nan" here.
long double TextToFloatDef(const QString &text, bool useVal, long double defaultValue)
{
    const QString plain = trimBlanks(localeToPlainDecimal(text, useVal)).toString();
    if (!parseDecimal(plain))
        return defaultValue;
    // from_chars reads independently of the C library's locale, which the application sets.
    QByteArray ascii = plain.toLatin1();
    // from_chars does not accept a leading '+'.
    if (ascii.startsWith('+'))
        ascii.remove(0, 1);
    long double value = 0;
    const auto result = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), value);
    if (result.ec != std::errc() || result.ptr != ascii.constData() + ascii.size())
        return defaultValue;
    return value;
}

// The fraction is truncated toward zero, so "-12.9" gives -12, while exponents still work ("1e3"
// gives 1000).
qint64 TextToInt64(const QString &text, qint64 defaultValue, bool useVal)
{
    const std::optional<DecimalNumber> number = parseDecimal(localeToPlainDecimal(text, useVal));
    if (!number)
        return defaultValue;
    return scaledInteger(*number, 0, false).value_or(defaultValue);
}

// Keeps four decimals, rounded half away from zero; for example "1.23456" gives 12346.
FixedPoint TextToFixedPoint(const QString &text, bool useVal, FixedPoint defaultValue)
{
    const std::optional<DecimalNumber> number = parseDecimal(localeToPlainDecimal(text, useVal));
    if (!number)
        return defaultValue;
    return scaledInteger(*number, 4, true).value_or(defaultValue);
}

// Keeps only hex digits and any leading '-'. A matched notation affix or a digit A–F marks the
// text as hex and adds "$"; for example "-1A" gives "-$1A" and "1,000" gives "1000".
QString NormalizeNumberText(const QString &text)
{
    QString rest = trimBlanks(text).toString();
    const bool negative = rest.startsWith(QLatin1Char('-'));
    if (negative)
        rest.remove(0, 1);
    bool hex = false;
    for (const TKroPrefixSuffix &notation : kKroNumberNotations) {
        const QString affix = QString::fromUtf16(notation.Text);
        if (notation.IsPrefix ? RemovePrefix(rest, affix) : RemoveSuffix(rest, affix))
            hex = true;
    }
    if (rest.isEmpty())
        rest = QStringLiteral("0");
    QString digits;
    for (QChar c : std::as_const(rest)) {
        const int value = digitValue(c, 16);
        if (value < 0)
            continue;
        if (value >= 10)
            hex = true;
        digits.append(c);
    }
    if (hex)
        digits.prepend(QLatin1Char('$'));
    if (negative)
        digits.prepend(QLatin1Char('-'));
    return digits;
}

// Without detect the text is always read as hex ("10" gives 16). With detect, "10" stays decimal
// and "1F" gives 31.
qint64 HexTextToInt64(const QString &text, bool detect, qint64 defaultValue)
{
    const QStringView trimmed = trimBlanks(text);
    if (trimmed.isEmpty())
        return defaultValue;
    QString normalized = NormalizeNumberText(trimmed.toString());
    if (!detect && !normalized.contains(QLatin1Char('$')))
        normalized.insert(normalized.startsWith(QLatin1Char('-')) ? 1 : 0, QLatin1Char('$'));
    // Only blanks and separators were dropped when the normalised text still has digits.
    if (normalized.endsWith(QLatin1Char('$')) || normalized.isEmpty() || normalized == QLatin1String("-"))
        return defaultValue;
    return parseWholeNumber(normalized).value_or(defaultValue);
}

QString NormalizeDecimalText(const QString &text)
{
    // Thousand separators must go before the decimal separator is replaced; SetNumberFormat keeps
    // the two different. For example, with '.' grouping and ',' decimals, "1.234,5" gives
    // "1234.5".
    QString result = RemoveThousandSeparator(text);
    const QChar decimal = NumberFormat().DecimalSeparator;
    if (decimal != QLatin1Char('.'))
        result.replace(decimal, QLatin1Char('.'));
    return result;
}

QString RemoveThousandSeparator(const QString &text)
{
    QString result = text;
    result.remove(NumberFormat().ThousandSeparator);
    return result;
}

// Characters above 255 are always kept, since ByteInSet never matches them.
QString RemoveCharsInSet(const QString &text, const KroCharSet &charSet)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        if (!ByteInSet(c.unicode(), charSet))
            result.append(c);
    }
    return result;
}

// Comparison ignores case, and an empty affix matches and returns true. The same holds for
// RemoveSuffix.
bool RemovePrefix(QString &text, const QString &affix)
{
    if (!text.startsWith(affix, Qt::CaseInsensitive))
        return false;
    text.remove(0, affix.size());
    return true;
}

bool RemoveSuffix(QString &text, const QString &affix)
{
    if (!text.endsWith(affix, Qt::CaseInsensitive))
        return false;
    text.chop(affix.size());
    return true;
}

namespace {

// Sign, integer digits and decimal digits joined in plain or in the system's number format.
QString assembleNumber(int width, bool plain, bool negative, const QString &integerDigits,
                       const QString &fractionDigits)
{
    QString result;
    if (plain) {
        result = integerDigits;
    } else {
        const QChar group = NumberFormat().ThousandSeparator;
        for (qsizetype i = 0; i < integerDigits.size(); ++i) {
            // Groups are counted from the right, so "1234567" becomes "1,234,567" with ',' as the
            // group character.
            if (i > 0 && (integerDigits.size() - i) % 3 == 0)
                result.append(group);
            result.append(integerDigits.at(i));
        }
    }
    if (!fractionDigits.isEmpty()) {
        result.append(plain ? QChar(u'.') : NumberFormat().DecimalSeparator);
        result.append(fractionDigits);
    }
    // A value that rounds to zero is shown without a sign.
    const auto allZero = [](const QString &digits) {
        return std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c == u'0'; });
    };
    if (negative && !(allZero(integerDigits) && allZero(fractionDigits)))
        result.prepend(QLatin1Char('-'));
    // rightJustified pads on the left and does not cut text longer than width.
    return width > 0 ? result.rightJustified(width, QLatin1Char(' ')) : result;
}

constexpr int kMaxDecimals = 18;

} // namespace

// Formats the magnitude through double, so precision is that of double, and assembleNumber then
// adds the sign; for example -0.004 with 2 decimals shows "0.00".
QString FormatNumber(int width, int decimals, bool plain, long double value)
{
    decimals = qBound(0, decimals, kMaxDecimals);
    if (std::isnan(value) || std::isinf(value)) {
        const QString text = std::isnan(value) ? QStringLiteral("NAN") : value < 0 ? QStringLiteral("-INF")
                                                                                   : QStringLiteral("INF");
        return width > 0 ? text.rightJustified(width, QLatin1Char(' ')) : text;
    }
    const QString digits = QString::number(double(std::fabs(value)), 'f', decimals);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    return assembleNumber(width, plain, value < 0, point < 0 ? digits : digits.left(point),
                          point < 0 ? QString() : digits.mid(point + 1));
}

// Example: 19999 (1.9999) with 2 decimals uses unit 100 and gets fraction (9999+50)/100 = 100.
// That carries into the integer part and gives "2.00". With 6 decimals, 12345 gives "1.234500".
QString FormatFixedPoint(int width, int decimals, bool plain, FixedPoint value)
{
    decimals = qBound(0, decimals, kMaxDecimals);
    const bool negative = value < 0;
    // Unsigned negation keeps the magnitude of the most negative value correct.
    const quint64 magnitude = negative ? 0 - quint64(value) : quint64(value);
    quint64 integerPart = magnitude / quint64(kFixedPointScale);
    quint64 fraction = magnitude % quint64(kFixedPointScale); // in 1/10000
    QString fractionDigits;
    if (decimals >= 4) {
        fractionDigits = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'))
            + QString(decimals - 4, QLatin1Char('0'));
    } else {
        quint64 unit = 1;
        for (int i = decimals; i < 4; ++i)
            unit *= 10;
        fraction = (fraction + unit / 2) / unit; // half away from zero
        quint64 whole = 1;
        for (int i = 0; i < decimals; ++i)
            whole *= 10;
        if (fraction >= whole) {
            fraction -= whole;
            ++integerPart;
        }
        if (decimals > 0)
            fractionDigits = QStringLiteral("%1").arg(fraction, decimals, 10, QLatin1Char('0'));
    }
    return assembleNumber(width, plain, negative, QString::number(integerPart), fractionDigits);
}

// Bit 1 of flags selects plain parsing and output without grouping. The text is clamped and shown
// with no decimals.
QString ClampIntegerText(const QString &text, int minValue, int maxValue, int defaultValue, int flags)
{
    const bool plain = (flags & 1) != 0;
    const int value = TextToIntClamp(trimBlanks(text).toString(), defaultValue, minValue, maxValue, plain);
    return FormatNumber(0, 0, plain, value);
}

// A count beyond the length moves the whole text into head.
void SplitAt(QString &text, int count, QString &head)
{
    head.clear();
    if (count <= 0 || text.isEmpty())
        return;
    head = text.left(count);
    text.remove(0, head.size());
}

namespace {

// Trims the ends of text that do not start (end) with the separator, so that an empty first or
// last field of a separated line is kept.
QString trimOutsideSeparator(const QString &text, const QString &separator)
{
    QStringView view(text);
    if (!view.startsWith(separator))
        view = trimLeft(view);
    if (!view.endsWith(separator))
        view = trimRight(view);
    return view.toString();
}

} // namespace

// When the separator is empty or missing, false is returned and text is left in place, though it
// is still trimmed if trim is set. With trim, ",a" keeps its empty first field.
bool SplitFirst(const QString &separator, QString &text, QString &head, bool trim)
{
    head.clear();
    if (trim)
        text = trimOutsideSeparator(text, separator);
    if (separator.isEmpty())
        return false;
    const qsizetype at = text.indexOf(separator);
    if (at < 0)
        return false;
    head = text.left(at);
    text.remove(0, at + separator.size());
    if (trim) {
        head = trimBlanks(head).toString();
        text = trimOutsideSeparator(text, separator);
    }
    return true;
}

// Without ksoKeepRest the field after the last separator stays in text; for example "a,b,c" gives
// parts a and b and leaves "c".
bool SplitText(const QString &separator, QString &text, TKroStringArray &parts, int options)
{
    parts.clear();
    const bool skipEmpty = (options & ksoSkipEmpty) != 0;
    const bool trim = (options & ksoTrim) != 0;
    QString head;
    while (SplitFirst(separator, text, head, trim)) {
        if (!(skipEmpty && head.isEmpty()))
            parts.append(head);
    }
    if ((options & ksoKeepRest) != 0) {
        if (!(skipEmpty && text.isEmpty()))
            parts.append(text);
        text.clear();
    }
    return !parts.isEmpty();
}

void AppendWithSeparator(QString &text, const QString &piece, const QString &separator)
{
    // An empty piece still adds a separator once text is non-empty.
    if (!text.isEmpty())
        text.append(separator);
    text.append(piece);
}

// Leaves the remainder in value and adds the count to quotient; for example 17 by 5 leaves 2 and
// adds 3. Without reset, quotients of several calls accumulate.
void DivideBySubtraction(quint32 &value, int &quotient, quint16 divisor, bool reset)
{
    Q_ASSERT(divisor != 0);
    if (reset)
        quotient = 0;
    if (divisor == 0)
        return;
    while (value >= divisor) {
        value -= divisor;
        ++quotient;
    }
}

// Splits into base-100 pairs; for example 12345 gives low 45, middle 23 and high 1.
void SplitDecimalPairs(quint16 value, quint8 &low, quint8 &middle, quint8 &high)
{
    low = quint8(value % 100);
    middle = quint8((value % 10000) / 100);
    high = quint8(value / 10000);
}
