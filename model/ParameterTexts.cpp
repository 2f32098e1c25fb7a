/*
 * Turns parameter values into display text, and typed text back into values, by the row's
 * EDIT_TYPE. Time of day is held as hhmm, minutes as a count of minutes and dates as a packed
 * word. Text parameters are bytes spread over continuation rows; other rows are numbers with the
 * divisor's decimals. RegisterWordText reuses ParameterValueText to show both the refused value
 * and the register's limits in parameter units. ParameterTextToValue reverses ParameterValueText
 * for the time and date kinds.
 */
#include "model/ParameterTexts.h"

#include "model/ParameterScaling.h"
#include "model/ParameterValues.h"
#include "model/ValueEngineDetail.h"
#include "model/VarDriveNumbers.h"

using namespace q740::detail;

QString RegisterWordText(const PrmTable &Table, int Row, int Column, const ValueWord &Word)
{
    const PRM_REC *record = validRow(Table, Row);
    if (!record || Word.Outcome != WordOutcome::OutOfRange)
        return {};
    // Continuation rows carry raw words, so their limits are not divided, as in ValueToRegister.
    const Currency divisor = isParameterPart(*record) ? 1_cy : GetParameterDivisor(Table, Row, Column);
    const q740::RegisterWordRange range = q740::registerWordRange(Word.Signed);
    // Example: an unsigned word of a row with divisor 10 gives limits of 0 to 6553.5.
    const Currency low = Currency::fromWhole(range.low) / divisor;
    const Currency high = Currency::fromWhole(range.high) / divisor;
    const QString value = ParameterValueText(Table, Row, GetRowValue(Table, Row, Column), Column);
    return QStringLiteral("The value %1 of \"%2\" (%3) does not fit its register (%4 to %5); it is not sent.")
        .arg(value, record->Title, record->PARAMETER_ID, ParameterValueText(Table, Row, low, Column),
             ParameterValueText(Table, Row, high, Column));
}

QString DateWordText(quint16 Word)
{
    // The year takes the top 7 bits, the month the next 4 and the day the low 5; each prints with
    // at least two digits.
    return QString::asprintf("%.2d.%.2d.%.2d", (Word >> 9) & 0x7F, (Word >> 5) & 0x0F, Word & 0x1F);
}

QString ParameterValueText(const PrmTable &Table, int Row, Currency Value)
{
    return ParameterValueText(Table, Row, Value, activeColumn());
}

QString ParameterValueText(const PrmTable &Table, int Row, Currency Value, int Column)
{
    const PRM_REC *record = validRow(Table, Row);
    if (!record)
        return {};
    const qint64 whole = Value.truncated();
    switch (record->EDIT_TYPE) {
    case PrmEditType::TimeOfDay:
        // Only the last four digits count: 1435 gives "14:35".
        return QString::asprintf("%.2d:%.2d", int((whole % 10000) / 100), int(whole % 100));
    case PrmEditType::Minutes:
        // Example: 125 minutes gives "02:05".
        return QString::asprintf("%.2d:%.2d", clampToInt(whole / 60), int(whole % 60));
    case PrmEditType::Date:
        // Only the low 16 bits of the whole part form the date word.
        return DateWordText(quint16(quint64(whole) & 0xFFFF));
    default:
        return FormatCurrency(0, GetParameterDecimals(Table, Row, Column), false, Value);
    }
}

QString ParameterColumnText(const PrmTable &Table, int Row, int Column, bool UseClock)
{
    return ParameterValueText(Table, Row, GetParameterValue(Table, Row, Column, UseClock), Column);
}

QString GetParameterValueText(const PrmTable &Table, int Row, int Column, bool UseClock)
{
    if (!IsValidParameterRow(Table, Row))
        return {};
    // The disabled value is tested first, so a text parameter holding it shows the disabled text.
    if (IsDisabledValue(Table, Row, Column))
        return Table.row(Row)->DisabledText;
    if (IsTextParameter(Table, Row))
        return GetTextParameter(Table, Row, Column);
    return ParameterColumnText(Table, Row, Column, UseClock);
}

QString GetTextParameter(const PrmTable &Table, int Row, int Column)
{
    if (!IsValidParameterRow(Table, Row) || !IsValidColumn(Column))
        return {};
    QString text;
    int row = Row;
    bool ended = false;
    do {
        // The value is truncated and cut to 16 bits; its low byte becomes the first character, and
        // each byte becomes the character with that code.
        const quint16 word = quint16(Table.row(row)->Value_Index[size_t(Column)].truncated());
        for (const quint16 byte : {quint16(word & 0xFF), quint16(word >> 8)}) {
            if (byte == 0) {
                ended = true;
                break;
            }
            text += QChar(byte);
        }
    } while (!ended && !NextParameterRow(Table, row, true));
    return SanitizeParameterText(text);
}

QString GetDisabledText(const PrmTable &Table, int Row)
{
    const PRM_REC *record = validRow(Table, Row);
    return record ? record->DisabledText : QString();
}

QString SanitizeParameterText(const QString &Text)
{
    // Cut to 15 characters and upper-cased before filtering, so lower-case letters survive as
    // capitals: "ab,c" gives "AB C".
    QString text = Text.left(15).toUpper();
    for (QChar &c : text) {
        const char16_t u = c.unicode();
        const bool allowed = u == ' ' || u == '!' || (u >= '#' && u <= '&') || (u >= '(' && u <= '+') || u == '-'
            || u == '.' || (u >= '0' && u <= '9') || (u >= '@' && u <= 'Z') || u == '^' || u == '_';
        if (!allowed)
            c = QLatin1Char(' ');
    }
    return text;
}

namespace {

// A whole number of digits only.
bool readDigits(const QString &text, qint64 &value)
{
    // At most 9 digits keeps the result below 10^9, so it cannot overflow; empty text, signs and
    // inner blanks are refused.
    if (text.isEmpty() || text.size() > 9)
        return false;
    qint64 result = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        result = result * 10 + (c.unicode() - '0');
    }
    value = result;
    return true;
}

// "h:mm" gives hours and minutes; "hhmm" gives hhmm div 100 and hhmm mod 100.
bool readHoursAndMinutes(const QString &text, qint64 &hours, qint64 &minutes)
{
    const int colon = int(text.indexOf(QLatin1Char(':')));
    if (colon < 0) {
        qint64 hhmm = 0;
        if (!readDigits(text, hhmm))
            return false;
        // Example: "130" gives hours 1 and minutes 30, and "5" gives hours 0 and minutes 5.
        hours = hhmm / 100;
        minutes = hhmm % 100;
        return true;
    }
    return readDigits(text.left(colon).trimmed(), hours) && readDigits(text.mid(colon + 1).trimmed(), minutes);
}

} // namespace

bool ParameterTextToValue(const PrmTable &Table, int Row, const QString &Text, Currency &Value)
{
    const PRM_REC *record = validRow(Table, Row);
    if (!record)
        return false;
    const QString text = Text.trimmed();
    qint64 hours = 0;
    qint64 minutes = 0;
    switch (record->EDIT_TYPE) {
    case PrmEditType::TimeOfDay:
        if (!readHoursAndMinutes(text, hours, minutes))
            return false;
        // Neither part is checked against 24 or 60 here: "7:5" gives 705 and "1:75" gives 175.
        Value = Currency::fromWhole(hours * 100 + minutes);
        return true;
    case PrmEditType::Minutes:
        if (!readHoursAndMinutes(text, hours, minutes))
            return false;
        // Example: "1:30" and "130" both give 90.
        Value = Currency::fromWhole(hours * 60 + minutes);
        return true;
    case PrmEditType::Date: {
        const QStringList parts = text.split(QLatin1Char('.'));
        qint64 year = 0;
        qint64 month = 0;
        qint64 day = 0;
        // Each limit is the largest number its bit field holds, so the fields cannot overlap in
        // the packed word.
        if (parts.size() != 3 || !readDigits(parts[0], year) || !readDigits(parts[1], month)
            || !readDigits(parts[2], day) || year > 127 || month > 15 || day > 31)
            return false;
        Value = Currency::fromWhole((year << 9) | (month << 5) | day);
        return true;
    }
    case PrmEditType::Text:
        // A text parameter is never read from typed text here.
        return false;
    default:
        return TryTextToCurrency(text, false, Value);
    }
}
