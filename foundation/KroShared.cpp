/*
 * Holds the shared foundation helpers: a process-wide number format, building and reading byte
 * frames, CRC-16/MODBUS and LRC checksums, text-to-number conversion, number and duration
 * formatting, text splitting, text-file and file-copy helpers, and debug logging. Positions in a
 * TKroBuffer count from 1. ReadFrameByte moves the position only on success, and the Expect and
 * Match helpers put it back when a match fails. Non-plain number texts follow the shared format:
 * parsing first removes its thousand separator and turns its decimal separator into '.', and
 * formatting puts both back. Decimal texts are parsed into digits and a power of ten, so 64-bit
 * and fixed-point results are exact rather than going through floating point.
 */
#include "foundation/KroShared.h"

#include "platform/IWaiter.h"
#include "platform/Services.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

// Warnings and debug text from these helpers are logged under the "q740.foundation" category, so
// they can be switched on or off as a group.
Q_LOGGING_CATEGORY(lcFoundation, "q740.foundation")

namespace {

TKroNumberFormat &numberFormat()
{
    // One function-local instance serves the whole process. NumberFormat hands out a reference to
    // it, so a later SetNumberFormat also changes what earlier callers read through that
    // reference.
    static TKroNumberFormat format;
    return format;
}

} // namespace

const TKroNumberFormat &NumberFormat()
{
    return numberFormat();
}

void SetNumberFormat(const TKroNumberFormat &format)
{
    TKroNumberFormat used = format;
    // Numbers could not be read back if both separators were the same character.
    if (used.DecimalSeparator == used.ThousandSeparator) {
        // The fallback is the plain '.' decimal point with ',' grouping.
        used.DecimalSeparator = QLatin1Char('.');
        used.ThousandSeparator = QLatin1Char(',');
    }
    numberFormat() = used;
}

void SetNumberFormatFromLocale(const QLocale &locale)
{
    TKroNumberFormat format;
    const QString decimal = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    // Only the first character of each locale separator is kept, and an empty group separator
    // becomes ','. For a locale with a ',' decimal point and no group separator, both would be
    // ','; SetNumberFormat then resets the pair to '.' and ','.
    format.DecimalSeparator = decimal.isEmpty() ? QLatin1Char('.') : decimal.at(0);
    format.ThousandSeparator = group.isEmpty() ? QLatin1Char(',') : group.at(0);
    SetNumberFormat(format);
}

// ---- Byte strings ----------------------------------------------------------------------------

void AppendByte(TKroBuffer &buffer, quint8 value)
{
    buffer.append(char(value));
}

void AppendHexByte(TKroBuffer &buffer, quint8 value)
{
    // Uppercase digits, high nibble first: 0x3C appends "3C".
    static const char digits[] = "0123456789ABCDEF";
    buffer.append(digits[value >> 4]);
    buffer.append(digits[value & 0x0F]);
}

void AppendWord(TKroBuffer &buffer, quint16 value, bool swap)
{
    const quint8 high = quint8(value >> 8);
    const quint8 low = quint8(value & 0xFF);
    // Without swap the high byte comes first: 0x1234 appends 0x12 then 0x34; with swap it appends
    // 0x34 then 0x12.
    AppendByte(buffer, swap ? low : high);
    AppendByte(buffer, swap ? high : low);
}

void AppendBytes(TKroBuffer &buffer, const TKroBuffer &bytes)
{
    buffer.append(bytes);
}

bool ReadFrameByte(const TKroBuffer &buffer, int &position, quint8 &value)
{
    // position is 1-based, so the byte at position p is buffer.at(p - 1). A position of 0 or past
    // the end reads 0 and leaves the position unchanged.
    if (position >= 1 && position <= buffer.size()) {
        value = quint8(buffer.at(position - 1));
        ++position;
        return true;
    }
    value = 0;
    return false;
}

bool ReadFrameWord(const TKroBuffer &buffer, int &position, quint16 &value)
{
    quint8 high = 0;
    quint8 low = 0;
    const bool gotHigh = ReadFrameByte(buffer, position, high);
    // The low byte is read only after the high byte was read. If only the high byte is there, the
    // position has still moved past it; ExpectWord and MatchWord put it back.
    const bool gotLow = gotHigh && ReadFrameByte(buffer, position, low);
    value = JoinBytes(high, low);
    return gotHigh && gotLow;
}

namespace {

quint8 hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return quint8(c - '0');
    if (c >= 'A' && c <= 'F')
        return quint8(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return quint8(c - 'a' + 10);
    // 0xFF cannot be a digit value, so it marks a character that is not hexadecimal.
    return 0xFF;
}

} // namespace

bool ReadFrameHexByte(const TKroBuffer &buffer, int &position, quint8 &value)
{
    // Both characters at position and position + 1 must exist; for example, position 9 in a 9-byte
    // buffer fails.
    if (position < 1 || position + 1 > buffer.size()) {
        value = 0;
        return false;
    }
    const quint8 high = hexDigit(buffer.at(position - 1));
    const quint8 low = hexDigit(buffer.at(position));
    position += 2;
    // A pair that is not hexadecimal reads as 0.
    value = (high == 0xFF || low == 0xFF) ? 0 : quint8((high << 4) | low);
    return true;
}

bool ExpectByte(const TKroBuffer &buffer, int &position, quint8 value)
{
    const int saved = position;
    quint8 read = 0;
    if (ReadFrameByte(buffer, position, read) && read == value)
        return true;
    // On a mismatch, or when the buffer runs out, the position goes back to where it was, so the
    // caller can try another value at the same place.
    position = saved;
    return false;
}

bool ExpectWord(const TKroBuffer &buffer, int &position, quint16 value)
{
    const int saved = position;
    quint16 read = 0;
    if (ReadFrameWord(buffer, position, read) && read == value)
        return true;
    position = saved;
    return false;
}

bool MatchByte(const TKroBuffer &a, const TKroBuffer &b, int &positionA, int &positionB)
{
    const int saved = positionA;
    quint8 value = 0;
    // b only moves when its byte equals the one read from a, since ExpectByte puts positionB back
    // otherwise; positionA is restored here, so on failure both positions are unchanged.
    if (ReadFrameByte(a, positionA, value) && ExpectByte(b, positionB, value))
        return true;
    positionA = saved;
    return false;
}

bool MatchWord(const TKroBuffer &a, const TKroBuffer &b, int &positionA, int &positionB)
{
    const int saved = positionA;
    quint16 value = 0;
    if (ReadFrameWord(a, positionA, value) && ExpectWord(b, positionB, value))
        return true;
    positionA = saved;
    return false;
}

quint32 ByteMask(int numBytes)
{
    Q_ASSERT(numBytes >= 1 && numBytes <= 4);
    // The 4-byte case is handled on its own because shifting a 32-bit 1 by 32 is undefined. For 1,
    // 2 and 3 bytes the mask is 0xFF, 0xFFFF and 0xFFFFFF.
    return numBytes >= 4 ? 0xFFFFFFFFu : (quint32(1) << (8 * numBytes)) - 1;
}

quint32 ClearBits(quint32 value, quint32 bits, int numBytes)
{
    return (value & ~bits) & ByteMask(numBytes);
}

bool ByteInSet(quint16 code, const TKroCharSet &charSet)
{
    // Codes above 255 are never in a set, whatever the set holds.
    return code <= 255 && charSet.test(code);
}

TKroCharSet CharSetOf(const char *characters)
{
    TKroCharSet set;
    // A null pointer gives an empty set.
    for (const char *c = characters; c && *c; ++c)
        set.set(quint8(*c));
    return set;
}

int ResolveEndIndex(const TKroBuffer &buffer, int end)
{
    const int length = int(buffer.size());
    // A positive end is a 1-based last position, capped at the length. Zero or a negative value
    // counts back from the end: for 10 bytes, end 0 gives 10 and end -2 gives 8. A result of 0
    // means nothing to cover.
    if (end > 0)
        return qMin(end, length);
    return qMax(0, length + end); // 0: the last byte; -n: leave out the last n bytes
}

int ResolveStartIndex(const TKroBuffer &buffer, int start, int end)
{
    // A positive start is used as it is, 0 means the first byte, and -n means position n + 1 (for
    // example -2 gives 3). The result is then kept between 1 and the resolved end.
    int first = start > 0 ? start : (start == 0 ? 1 : 1 - start);
    if (first > end)
        first = end;
    return qMax(1, first);
}

quint16 Crc16Modbus(const TKroBuffer &buffer, int start, int end)
{
    const int last = ResolveEndIndex(buffer, end);
    const int first = ResolveStartIndex(buffer, start, last);
    // CRC-16/MODBUS: start value 0xFFFF and the reflected polynomial 0xA001, one byte at a time,
    // least significant bit first. An empty range returns the start value 0xFFFF.
    quint16 crc = 0xFFFF;
    if (last == 0)
        return crc;
    for (int i = first; i <= last; ++i) {
        crc ^= quint8(buffer.at(i - 1));
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}

quint8 Lrc(const TKroBuffer &buffer, int start, int end)
{
    const int last = ResolveEndIndex(buffer, end);
    const int first = ResolveStartIndex(buffer, start, last);
    quint8 sum = 0;
    if (last == 0)
        return 0;
    for (int i = first; i <= last; ++i)
        sum = quint8(sum + quint8(buffer.at(i - 1)));
    // The two's complement of the 8-bit sum, so the bytes plus the LRC add up to 0 modulo 256. For
    // bytes 0x01 and 0x02 the sum is 3 and the LRC is 0xFD.
    return quint8(-sum);
}

// ---- Wait ------------------------------------------------------------------------------------

void WaitMs(quint32 milliseconds, const bool *cancel)
{
    // The wait goes through the process's waiter service rather than sleeping here; cancel is
    // passed on unchanged.
    q740::Services::waiter().wait(milliseconds, cancel);
}

// ---- Numbers and texts -----------------------------------------------------------------------

namespace {

// Blanks as the program trims them: every code up to the space character.
bool isBlank(QChar c)
{
    // This covers tab, line breaks and every other control code, not only the space.
    return c.unicode() <= 0x20;
}

QStringView trimLeft(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    return text;
}

QStringView trimRight(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

QStringView trimBlanks(QStringView text)
{
    return trimRight(trimLeft(text));
}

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
    // 99 is above any base used here, so a non-digit always yields -1, as does a digit too large
    // for the base (for example '9' in base 8).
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
    // A negative number may reach 2^63, one more than the positive limit, so
    // "-9223372036854775808" parses. Converting 0 - magnitude back to qint64 then gives the lowest
    // qint64 value.
    const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                   : quint64(std::numeric_limits<qint64>::max());
    quint64 magnitude = 0;
    for (QChar c : text) {
        const int digit = digitValue(c, base);
        if (digit < 0)
            return std::nullopt;
        // The overflow check runs before each multiply-add. In base 16, "$FF" gives 255 and
        // "-0x10" gives -16; a bare sign or a bare "$" returns nothing.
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
    // The exponent is capped at 100000 while it is read, so a long exponent cannot overflow an
    // int. An "e" with no digits after it rejects the whole text.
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
            exponent = qMin(exponent * 10 + (text[i].unicode() - u'0'), 100000);
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return std::nullopt;
        number.exponent += negativeExponent ? -exponent : exponent;
    }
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
    // More than 20 kept digits, or more than 19 appended zeros, cannot fit in 64 bits, so these
    // are rejected without trying.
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
    // Only the first dropped digit decides rounding, and it rounds the magnitude, so halves round
    // away from zero. Example: 1.23456 at scale 4 has digits "123456" and exponent -1, so keep is
    // 5, giving 12345, and the next digit '6' rounds it to 12346.
    if (round && keep >= 0 && keep < digitCount && number.digits.at(keep) >= '5') {
        if (magnitude == limit)
            return std::nullopt;
        ++magnitude;
    }
    if (number.negative)
        return magnitude == 0 ? 0 : qint64(0 - magnitude);
    return qint64(magnitude);
}

QString localeToPlainDecimal(const QString &text, bool useVal)
{
    return useVal ? text : NormalizeDecimalText(text);
}

} // namespace

int TextToIntDef(const QString &text, int defaultValue, bool useVal)
{
    // With useVal the text is parsed as it is; otherwise the shared thousand separator is removed
    // first. Blanks, a sign, and "$" or "0x" for hexadecimal are accepted. Values outside the int
    // range return defaultValue.
    const std::optional<qint64> value = parseWholeNumber(useVal ? text : RemoveThousandSeparator(text));
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return defaultValue;
    return int(*value);
}

int TextToIntClamp(const QString &text, int defaultValue, int minValue, int maxValue, bool useVal)
{
    const int value = TextToIntDef(text, defaultValue, useVal);
    // Bounds given in the wrong order are ignored and the value is returned unclamped.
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

long double TextToFloatDef(const QString &text, bool useVal, long double defaultValue)
{
    const QString plain = trimBlanks(localeToPlainDecimal(text, useVal)).toString();
    if (!parseDecimal(plain))
        return defaultValue;
    // from_chars reads independently of the C library's locale, which the application sets.
    QByteArray ascii = plain.toLatin1();
    if (ascii.startsWith('+'))
        ascii.remove(0, 1);
    long double value = 0;
    const auto result = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), value);
    if (result.ec != std::errc() || result.ptr != ascii.constData() + ascii.size())
        return defaultValue;
    return value;
}

qint64 TextToInt64(const QString &text, qint64 defaultValue, bool useVal)
{
    const std::optional<DecimalNumber> number = parseDecimal(localeToPlainDecimal(text, useVal));
    if (!number)
        return defaultValue;
    // The fraction is cut off toward zero: "12.9" gives 12 and "-12.9" gives -12. A value that
    // does not fit in 64 bits returns defaultValue.
    return scaledInteger(*number, 0, false).value_or(defaultValue);
}

TFixedPoint TextToFixedPoint(const QString &text, bool useVal, TFixedPoint defaultValue)
{
    const std::optional<DecimalNumber> number = parseDecimal(localeToPlainDecimal(text, useVal));
    if (!number)
        return defaultValue;
    // Four decimal places, rounded half away from zero: "1.23456" gives 12346 and "-0.00005" gives
    // -1.
    return scaledInteger(*number, 4, true).value_or(defaultValue);
}

QString NormalizeNumberText(const QString &text)
{
    QString rest = trimBlanks(text).toString();
    const bool negative = rest.startsWith(QLatin1Char('-'));
    if (negative)
        rest.remove(0, 1);
    bool hex = false;
    // Each notation in kKroNumberNotations is removed at most once, in list order, and without
    // regard to case. Removing any one of them marks the text as hexadecimal.
    for (const TKroPrefixSuffix &notation : kKroNumberNotations) {
        const QString affix = QString::fromUtf16(notation.Text);
        if (notation.IsPrefix ? RemovePrefix(rest, affix) : RemoveSuffix(rest, affix))
            hex = true;
    }
    if (rest.isEmpty())
        rest = QStringLiteral("0");
    QString digits;
    // Every character that is not a hexadecimal digit is dropped, including inner blanks and
    // separators, and a letter digit marks the text as hexadecimal. Example: "-1,2A" becomes
    // "-$12A".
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
    // The thousand separator is removed before the decimal separator is replaced, so the two
    // cannot be confused. With ',' as decimal and '.' as thousands, "1.234,5" becomes "1234,5" and
    // then "1234.5".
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

QString RemoveCharsInSet(const QString &text, const TKroCharSet &charSet)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        // Characters are tested by their UTF-16 code, so anything above 255 is always kept.
        if (!ByteInSet(c.unicode(), charSet))
            result.append(c);
    }
    return result;
}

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
            // A group separator goes before every position that leaves a multiple of three digits
            // to its right: "1234567" becomes "1,234,567" with ',' grouping.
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
    // rightJustified pads on the left and never cuts a longer text, so width is a minimum.
    return width > 0 ? result.rightJustified(width, QLatin1Char(' ')) : result;
}

constexpr int kMaxDecimals = 18;

} // namespace

QString FormatNumber(int width, int decimals, bool plain, long double value)
{
    decimals = qBound(0, decimals, kMaxDecimals);
    if (std::isnan(value) || std::isinf(value)) {
        const QString text = std::isnan(value) ? QStringLiteral("NAN") : value < 0 ? QStringLiteral("-INF")
                                                                                   : QStringLiteral("INF");
        return width > 0 ? text.rightJustified(width, QLatin1Char(' ')) : text;
    }
    // The value goes through double, so the digits and their rounding are those of QString::number
    // in 'f' format. Decimals are limited to 0 through 18.
    const QString digits = QString::number(double(std::fabs(value)), 'f', decimals);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    return assembleNumber(width, plain, value < 0, point < 0 ? digits : digits.left(point),
                          point < 0 ? QString() : digits.mid(point + 1));
}

QString FormatFixedPoint(int width, int decimals, bool plain, TFixedPoint value)
{
    decimals = qBound(0, decimals, kMaxDecimals);
    const bool negative = value < 0;
    // The magnitude is taken in unsigned arithmetic, so the lowest qint64 value has a magnitude as
    // well.
    const quint64 magnitude = negative ? 0 - quint64(value) : quint64(value);
    quint64 integerPart = magnitude / quint64(kFixedPointScale);
    quint64 fraction = magnitude % quint64(kFixedPointScale); // in 1/10000
    QString fractionDigits;
    if (decimals >= 4) {
        // Four or more decimals show all four stored places, followed by zeros: 12345 with 6
        // decimals gives "1.234500".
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
        // Rounding can carry into the integer part: 19999 (1.9999) with 2 decimals rounds the
        // fraction to 100, which becomes "2.00". With 0 decimals the fraction is always 0 or 1
        // before this step, so any carry moves into the integer part.
        if (fraction >= whole) {
            fraction -= whole;
            ++integerPart;
        }
        if (decimals > 0)
            fractionDigits = QStringLiteral("%1").arg(fraction, decimals, 10, QLatin1Char('0'));
    }
    return assembleNumber(width, plain, negative, QString::number(integerPart), fractionDigits);
}

QString ClampIntegerText(const QString &text, int minValue, int maxValue, int defaultValue, int flags)
{
    const bool plain = (flags & 1) != 0;
    const int value = TextToIntClamp(trimBlanks(text).toString(), defaultValue, minValue, maxValue, plain);
    // Plain output has no grouping; otherwise the shared thousand separator is used. Example:
    // "5000" clamped to 0..1000 gives "1,000" with ',' grouping.
    return FormatNumber(0, 0, plain, value);
}

void SplitAt(QString &text, int count, QString &head)
{
    head.clear();
    if (count <= 0 || text.isEmpty())
        return;
    // A count beyond the text's length moves the whole text into head and leaves text empty.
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

bool SplitFirst(const QString &separator, QString &text, QString &head, bool trim)
{
    head.clear();
    if (trim)
        text = trimOutsideSeparator(text, separator);
    // With trim set, the text is trimmed even when no split happens, and head is cleared in every
    // case.
    if (separator.isEmpty())
        return false;
    const qsizetype at = text.indexOf(separator);
    if (at < 0)
        return false;
    head = text.left(at);
    // Example: with ";" and trim, "a; b;c" gives head "a" and leaves "b;c" in text.
    text.remove(0, at + separator.size());
    if (trim) {
        head = trimBlanks(head).toString();
        text = trimOutsideSeparator(text, separator);
    }
    return true;
}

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
    // Without ksoKeepRest, whatever follows the last separator stays in text: "a;;b" gives parts
    // "a" and "", and "b" stays in text. ksoSkipEmpty drops the "", and ksoKeepRest adds "b" to
    // parts and empties text.
    if ((options & ksoKeepRest) != 0) {
        if (!(skipEmpty && text.isEmpty()))
            parts.append(text);
        text.clear();
    }
    return !parts.isEmpty();
}

void AppendWithSeparator(QString &text, const QString &piece, const QString &separator)
{
    if (!text.isEmpty())
        text.append(separator);
    text.append(piece);
}

void DivideBySubtraction(quint32 &value, int &quotient, quint16 divisor, bool reset)
{
    Q_ASSERT(divisor != 0);
    // Without reset, the quotient keeps counting up from its current value. value is left as the
    // remainder: 250 divided by 100 adds 2 and leaves 50.
    if (reset)
        quotient = 0;
    // When assertions are compiled out, a zero divisor leaves value and quotient untouched.
    if (divisor == 0)
        return;
    while (value >= divisor) {
        value -= divisor;
        ++quotient;
    }
}

void SplitDecimalPairs(quint16 value, quint8 &low, quint8 &middle, quint8 &high)
{
    // Two decimal digits per part, lowest first: 12345 gives 45, 23 and 1. The high part is at
    // most 6 for a 16-bit value.
    low = quint8(value % 100);
    middle = quint8((value % 10000) / 100);
    high = quint8(value / 10000);
}

// ---- Time ------------------------------------------------------------------------------------

namespace {

constexpr qint64 kMsPerDay = 86400000;

} // namespace

TDateTime MsToTime(quint32 milliseconds)
{
    // The time is a fraction of a day: 43200000 ms gives 0.5.
    return TDateTime(milliseconds) / TDateTime(kMsPerDay);
}

TDateTime MicrosecondsToDateTime(qint64 microseconds)
{
    // Whole milliseconds only: a reading of 999.9 ms must not show as a full second.
    return TDateTime(microseconds / 1000) / TDateTime(kMsPerDay);
}

QString FormatDuration(int flags, TDateTime value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    const bool negative = value < 0;
    // The absolute value is rounded to whole milliseconds before it is split into hours, minutes,
    // seconds and milliseconds; the sign is added back at the end.
    const qint64 totalMs = std::llround(std::fabs(value) * TDateTime(kMsPerDay));
    const qint64 hours = totalMs / 3600000;
    const qint64 minutes = totalMs / 60000 % 60;
    const qint64 seconds = totalMs / 1000 % 60;
    const qint64 ms = totalMs % 1000;
    const bool alwaysHours = (flags & kdfAlwaysHours) != 0;
    const bool alwaysMinutes = (flags & kdfAlwaysMinutes) != 0;

    QString text;
    if ((flags & kdfLabelled) != 0) {
        const QString blank = QStringLiteral(" ");
        // Labelled form: a unit of zero is left out unless a flag forces it. For example, 1 h 0
        // min 5 s shows as "1 h 5 s", and kdfAlwaysHours also forces minutes and seconds.
        if (hours != 0 || alwaysHours)
            AppendWithSeparator(text, QStringLiteral("%1 h").arg(hours), blank);
        if (minutes != 0 || alwaysHours || alwaysMinutes)
            AppendWithSeparator(text, QStringLiteral("%1 min").arg(minutes), blank);
        if (seconds != 0 || alwaysHours || alwaysMinutes)
            AppendWithSeparator(text, QStringLiteral("%1 s").arg(seconds), blank);
        if (ms != 0)
            AppendWithSeparator(text, QStringLiteral("%1 ms").arg(ms), blank);
    } else {
        // Once a larger unit is shown, every smaller one follows with two digits: h:mm:ss, m:ss.
        const bool showHours = hours != 0 || alwaysHours;
        const bool showMinutes = showHours || minutes != 0 || alwaysMinutes;
        const bool showSeconds = showMinutes || seconds != 0;
        // Example: 3725.5 s shows as "1:02:05.500", and 0.5 s shows as "0.500". Hours have no
        // upper limit and are not padded.
        if (showHours)
            text += QString::number(hours) + QLatin1Char(':');
        if (showMinutes)
            text += (showHours ? QStringLiteral("%1").arg(minutes, 2, 10, QLatin1Char('0')) : QString::number(minutes))
                + QLatin1Char(':');
        if (showSeconds)
            text += showMinutes ? QStringLiteral("%1").arg(seconds, 2, 10, QLatin1Char('0')) : QString::number(seconds);
        // Milliseconds always with three digits, and after a whole second ("0.500", never a bare "500").
        if (ms != 0)
            text += (showSeconds ? QString() : QStringLiteral("0")) + QLatin1Char('.')
                + QStringLiteral("%1").arg(ms, 3, 10, QLatin1Char('0'));
    }
    if (text.isEmpty())
        return QStringLiteral("0");
    return negative ? QStringLiteral("-") + text : text;
}

// ---- Text files ------------------------------------------------------------------------------

bool OpenTextFileForRead(const QString &fileName, q740::TextFileReader &file)
{
    return file.open(fileName);
}

bool CreateTextFile(const QString &fileName, std::unique_ptr<q740::TextFileWriter> &file)
{
    // Any writer already held in file is replaced. If opening fails, the new writer stays in file
    // and the error is logged.
    file = std::make_unique<q740::TextFileWriter>(fileName);
    if (!file->open()) {
        qCWarning(lcFoundation).noquote() << "cannot create" << fileName << ":" << file->errorText();
        return false;
    }
    return true;
}

bool ReadTextLine(q740::TextFileReader &file, QString &line, const QString &prefix, int options)
{
    if (!file.readLine(line)) {
        line.clear();
        return false;
    }
    const bool trim = (options & krlTrim) != 0;
    // Trimming happens both before and after the prefix is removed, so blanks on either side of
    // the prefix are dropped. The prefix is matched without regard to case, and an empty prefix
    // always matches.
    if (trim)
        line = trimBlanks(line).toString();
    if (!RemovePrefix(line, prefix) && (options & krlPrefixRequired) != 0) {
        line.clear();
        return false;
    }
    if (trim)
        line = trimBlanks(line).toString();
    return true;
}

bool CloseTextFile(q740::TextFileWriter &file)
{
    if (file.commit())
        return true;
    qCWarning(lcFoundation).noquote() << "cannot write the file:" << file.errorText();
    return false;
}

bool CopyFileTo(const QString &source, const QString &destination, bool failIfExists)
{
    if (source.isEmpty() || destination.isEmpty())
        return false;
    const QFileInfo sourceInfo(source);
    const QFileInfo destinationInfo(destination);
    if (!sourceInfo.isFile())
        return false;
    if (destinationInfo.exists()) {
        // An existing destination is replaced only when failIfExists is false and it is a regular
        // file.
        if (failIfExists || !destinationInfo.isFile())
            return false;
        // Canonical paths resolve links and relative paths, so copying a file onto itself is
        // refused even when the two names differ.
        if (sourceInfo.canonicalFilePath() == destinationInfo.canonicalFilePath())
            return false;
    }
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // QSaveFile writes to a temporary file and replaces the destination only on commit, so a
    // failed read or write leaves any existing destination as it was.
    QSaveFile out(destination);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    constexpr qint64 kChunk = 1 << 16;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        if (in.error() != QFileDevice::NoError || out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return false;
        }
    }
    return out.commit();
}

// ---- Debug output ----------------------------------------------------------------------------

void DebugOutput(const QString &text)
{
    // Empty texts are not logged.
    if (!text.isEmpty())
        qCDebug(lcFoundation).noquote() << text;
}

void DebugHexDump(const TKroBuffer &bytes, int count, const QString &prefix)
{
    QString text = prefix;
    // count is limited to the buffer's size, and a negative count dumps nothing. Each byte is
    // written as lowercase hex plus its character, with '.' for anything outside printable ASCII:
    // "0x41 (A) ".
    const int n = qBound(0, count, int(bytes.size()));
    for (int i = 0; i < n; ++i) {
        const quint8 b = quint8(bytes.at(i));
        const QChar shown = (b >= 32 && b <= 126) ? QChar(char16_t(b)) : QChar(u'.');
        text += QStringLiteral("0x%1 (%2) ").arg(b, 2, 16, QLatin1Char('0')).arg(shown);
    }
    DebugOutput(text);
}
