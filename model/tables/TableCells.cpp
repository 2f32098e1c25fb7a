/*
 * Turns single table-file cells into typed values and back into text for messages. Every parser
 * returns false with a short reason and touches no output on most failures; composite parsers
 * reuse parseInteger and parseDecimal and then replace their reasons with a message about the
 * whole cell. Decimals become fixed point scaled by kTableFixedScale without going through
 * floating point, and the formatting functions invert the parsers so that messages show cells in
 * table syntax.
 */
#include "model/tables/TableCells.h"

#include <QStringView>

namespace q740 {

namespace {

// Integer parts longer than this could overflow once scaled by 10000.
constexpr int kMaxIntegerDigits = 14;
// A per-model reference multiplies its table by a small whole factor only.
constexpr int kMaxFactor = 1000;

// Only ASCII 0..9 counts as a digit; QChar::isDigit would also accept other scripts' digits.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Empty text is not all digits, so the callers reject an empty integer or fraction part.
bool allDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!isDigit(c))
            return false;
    return true;
}

bool isNameChar(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || isDigit(c) || c == QLatin1Char('_');
}

QString quoted(const QString &text) { return QLatin1Char('\'') + text + QLatin1Char('\''); }

} // namespace

// Example: "-12.5" gives whole "12" and fraction "5"; the fraction is padded to four digits, 5000,
// so fixed = 12 × 10000 + 5000 = 125000, negated to -125000. A lone "-", ".5" and "5." all fail as
// bad numbers because one side is empty.
bool TableCells::parseDecimal(const QString &text, qint64 &fixed, QString &reason)
{
    QStringView rest(text);
    const bool negative = rest.startsWith(QLatin1Char('-'));
    if (negative)
        rest = rest.mid(1);
    const qsizetype dot = rest.indexOf(QLatin1Char('.'));
    const QStringView whole = dot < 0 ? rest : rest.left(dot);
    const QStringView fraction = dot < 0 ? QStringView() : rest.mid(dot + 1);
    if (!allDigits(whole) || (dot >= 0 && !allDigits(fraction))) {
        reason = QStringLiteral("bad number %1").arg(quoted(text));
        return false;
    }
    if (fraction.size() > 4) {
        reason = QStringLiteral("too many decimals %1").arg(quoted(text));
        return false;
    }
    // With at most 14 digits, the largest value, just under 10^14 × 10^4 = 10^18, stays below the
    // qint64 limit of about 9.2 × 10^18.
    if (whole.size() > kMaxIntegerDigits) {
        reason = QStringLiteral("number out of range %1").arg(quoted(text));
        return false;
    }
    qint64 value = 0;
    for (QChar c : whole)
        value = value * 10 + (c.unicode() - '0');
    qint64 decimals = 0;
    for (int i = 0; i < 4; ++i)
        decimals = decimals * 10 + (i < fraction.size() ? fraction[i].unicode() - '0' : 0);
    value = value * kTableFixedScale + decimals;
    fixed = negative ? -value : value;
    return true;
}

bool TableCells::parseInteger(const QString &text, int minimum, int maximum, int &value, QString &reason)
{
    QStringView digits(text);
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative)
        digits = digits.mid(1);
    // At most nine digits keeps toInt below 10^9, so neither the parse nor the sign change can
    // overflow an int.
    if (!allDigits(digits) || digits.size() > 9) {
        reason = QStringLiteral("bad number %1").arg(quoted(text));
        return false;
    }
    const int parsed = (negative ? -1 : 1) * digits.toInt();
    if (parsed < minimum || parsed > maximum) {
        reason = QStringLiteral("%1 outside %2 to %3").arg(text).arg(minimum).arg(maximum);
        return false;
    }
    value = parsed;
    return true;
}

bool TableCells::parseHexWord(const QString &text, quint16 &value, QString &reason)
{
    // The "0x" prefix must be lowercase, while the four digits may be either case, so "0x0b1e" and
    // "0x0B1E" both give 2846.
    bool ok = text.size() == 6 && text.startsWith(QLatin1String("0x"));
    for (int i = 2; ok && i < 6; ++i) {
        const QChar c = text[i];
        ok = isDigit(c) || (c >= QLatin1Char('A') && c <= QLatin1Char('F')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
    }
    if (!ok) {
        reason = QStringLiteral("bad hex word %1").arg(quoted(text));
        return false;
    }
    value = quint16(QStringView(text).mid(2).toUInt(nullptr, 16));
    return true;
}

// The inner reasons are ignored so that the message names both ends of the range.
bool TableCells::parseIndexRange(const QString &fromText, const QString &toText, int &from, int &to, QString &reason)
{
    QString ignored;
    int a = 0;
    int b = 0;
    if (!parseInteger(fromText, 0, kLastSoftwareVersionIndex, a, ignored)
        || !parseInteger(toText, 0, kLastSoftwareVersionIndex, b, ignored) || a > b) {
        reason = QStringLiteral("bad index range %1 to %2").arg(quoted(fromText), quoted(toText));
        return false;
    }
    from = a;
    to = b;
    return true;
}

// Example: "3+" becomes {3, kOpenEnd}, and "2-5" becomes {2, 5}. Requiring dash > 0 keeps a
// leading minus from counting as a range, and "5-" fails because the text after the dash is empty.
bool TableCells::parseVersionSet(const QString &text, VersionSet &set, QString &reason)
{
    QString ignored;
    int a = 0;
    int b = 0;
    if (text == QLatin1String("all")) {
        set = VersionSet::all();
        return true;
    }
    if (text == QLatin1String("none")) {
        set = VersionSet::none();
        return true;
    }
    if (text.endsWith(QLatin1Char('+'))
        && parseInteger(text.chopped(1), 0, kLastSoftwareVersionIndex, a, ignored)) {
        set = {a, VersionSet::kOpenEnd};
        return true;
    }
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    if (dash > 0 && parseInteger(text.left(dash), 0, kLastSoftwareVersionIndex, a, ignored)
        && parseInteger(text.mid(dash + 1), 0, kLastSoftwareVersionIndex, b, ignored) && a <= b) {
        set = {a, b};
        return true;
    }
    reason = QStringLiteral("bad version set %1").arg(quoted(text));
    return false;
}

bool TableCells::parseValueCell(const QString &text, bool allowSymbol, ValueCell &cell, QString &reason)
{
    // Example: "@7" gives table 7 with factor 1, and "3*@12" gives table 12 with factor 3. "*@5"
    // fails because the factor text before the '*' is empty.
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    if (at >= 0) {
        int factor = 1;
        int table = 0;
        QString ignored;
        bool ok = true;
        if (at > 0) {
            ok = text.at(at - 1) == QLatin1Char('*') && parseInteger(text.left(at - 1), 1, kMaxFactor, factor, ignored);
        }
        ok = ok && parseInteger(text.mid(at + 1), 0, 9999, table, ignored);
        if (!ok) {
            reason = QStringLiteral("bad per-model reference %1").arg(quoted(text));
            return false;
        }
        cell = ValueCell::fromTable(table, factor);
        return true;
    }
    // A symbol must begin with something other than a digit or '-', so numbers such as "-3" still
    // reach parseDecimal.
    if (allowSymbol && !text.isEmpty() && !isDigit(text[0]) && text[0] != QLatin1Char('-')) {
        for (QChar c : text) {
            if (!isNameChar(c)) {
                reason = QStringLiteral("bad symbolic value %1").arg(quoted(text));
                return false;
            }
        }
        cell = ValueCell::fromSymbol(text);
        return true;
    }
    qint64 fixed = 0;
    if (!parseDecimal(text, fixed, reason))
        return false;
    cell = ValueCell::fromNumber(fixed);
    return true;
}

bool TableCells::parseFlags(const QString &text, ParameterFlags &flags, QString &reason)
{
    // flags is cleared first, so "-" returns an empty set and a failure leaves only the letters
    // read before the bad one.
    flags = {};
    if (text == QLatin1String("-"))
        return true;
    if (text.isEmpty()) {
        reason = QStringLiteral("empty flags (write '-' for none)");
        return false;
    }
    for (QChar c : text) {
        ParameterFlag flag;
        switch (c.unicode()) {
        case 'R': flag = ParameterFlag::RunTimeChangeable; break;
        case 'M': flag = ParameterFlag::MonitorOnly; break;
        case 'K': flag = ParameterFlag::ModelDependent; break;
        case 'V': flag = ParameterFlag::VoltageDependent; break;
        case 'A': flag = ParameterFlag::Advanced; break;
        default:
            reason = QStringLiteral("unknown flag letter %1").arg(quoted(QString(c)));
            return false;
        }
        if (flags.testFlag(flag)) {
            reason = QStringLiteral("flag letter %1 given twice").arg(quoted(QString(c)));
            return false;
        }
        flags |= flag;
    }
    return true;
}

bool TableCells::parseChosen(const QString &text, ChosenCells &cells, QString &reason)
{
    cells = {};
    if (text == QLatin1String("-"))
        return true;
    // Empty text is not special-cased: split returns one empty part, which is reported as unknown
    // chosen cell ''.
    for (const QString &part : text.split(QLatin1Char(','))) {
        ChosenCell cell;
        if (part == QLatin1String("default"))
            cell = ChosenCell::Default;
        else if (part == QLatin1String("min"))
            cell = ChosenCell::Minimum;
        else if (part == QLatin1String("max"))
            cell = ChosenCell::Maximum;
        else if (part == QLatin1String("divisor"))
            cell = ChosenCell::Divisor;
        else {
            reason = QStringLiteral("unknown chosen cell %1").arg(quoted(part));
            return false;
        }
        if (cells.testFlag(cell)) {
            reason = QStringLiteral("chosen cell %1 given twice").arg(quoted(part));
            return false;
        }
        cells |= cell;
    }
    return true;
}

bool TableCells::parseName(const QString &text, const QString &prefix, QString &name, QString &reason)
{
    // The name must be longer than the prefix, so "pli" alone fails for prefix "pli" while
    // "pliFoo" passes. The digit test on text[0] matters most with an empty prefix.
    bool ok = text.size() > prefix.size() && text.startsWith(prefix) && !isDigit(text[0]);
    for (QChar c : text)
        ok = ok && isNameChar(c);
    if (!ok) {
        reason = prefix.isEmpty() ? QStringLiteral("bad name %1").arg(quoted(text))
                                  : QStringLiteral("bad %1... name %2").arg(prefix, quoted(text));
        return false;
    }
    name = text;
    return true;
}

bool TableCells::parseNameList(const QString &text, const QString &prefix, QStringList &names, QString &reason)
{
    names.clear();
    if (text == QLatin1String("-"))
        return true;
    for (const QString &part : text.split(QLatin1Char(','))) {
        QString name;
        if (!parseName(part, prefix, name, reason))
            return false;
        // Duplicates are found by a linear search, which is quadratic in the list length.
        if (names.contains(name)) {
            reason = QStringLiteral("name %1 given twice").arg(quoted(name));
            return false;
        }
        names.append(name);
    }
    return true;
}

bool TableCells::parseYesNo(const QString &text, bool &value, QString &reason)
{
    if (text == QLatin1String("yes") || text == QLatin1String("no")) {
        value = text == QLatin1String("yes");
        return true;
    }
    reason = QStringLiteral("%1 is neither yes nor no").arg(quoted(text));
    return false;
}

bool TableCells::parseEditType(const QString &text, int &edit, QString &reason)
{
    static const QStringList kKnown = {QStringLiteral("0"),  QStringLiteral("1"),  QStringLiteral("31"),
                                       QStringLiteral("32"), QStringLiteral("33"), QStringLiteral("40"),
                                       QStringLiteral("50")};
    // The match is on exact text, so "01" or " 1" is rejected even though toInt would accept it.
    if (!kKnown.contains(text)) {
        reason = QStringLiteral("unknown edit type %1").arg(quoted(text));
        return false;
    }
    edit = text.toInt();
    return true;
}

bool TableCells::parseModelRuns(const QString &text, std::array<qint64, kDriveModelCount> &values, QString &reason)
{
    std::array<bool, kDriveModelCount> seen{};
    // Example: "1 to 7: 10; 8: 15" sets models 1..7 to 100000 and model 8 to 150000, stored at
    // index model − 1. The separators must be exactly "; ", " to " and ": ". A model index covered
    // twice is rejected, and so is one left out after all runs are read.
    for (const QString &segment : text.split(QLatin1String("; "))) {
        const qsizetype colon = segment.indexOf(QLatin1String(": "));
        if (colon <= 0) {
            reason = QStringLiteral("bad run %1 (expected 'i to j: v' or 'i: v')").arg(quoted(segment));
            return false;
        }
        const QString indexes = segment.left(colon);
        const QStringList ends = indexes.split(QLatin1String(" to "));
        int first = 0;
        int last = 0;
        QString ignored;
        // With one end, first() and last() are the same string, so "8" means the run 8 to 8.
        if (ends.size() > 2 || !parseInteger(ends.first(), 1, 9999, first, ignored)
            || !parseInteger(ends.last(), 1, 9999, last, ignored)) {
            reason = QStringLiteral("bad run %1 (expected 'i to j: v' or 'i: v')").arg(quoted(segment));
            return false;
        }
        if (first > last || last > kDriveModelCount) {
            reason = QStringLiteral("bad model index range %1 (models are 1 to %2)").arg(quoted(indexes)).arg(kDriveModelCount);
            return false;
        }
        qint64 fixed = 0;
        if (!parseDecimal(segment.mid(colon + 2), fixed, reason))
            return false;
        for (int i = first; i <= last; ++i) {
            if (seen[size_t(i - 1)]) {
                reason = QStringLiteral("model index %1 given twice").arg(i);
                return false;
            }
            seen[size_t(i - 1)] = true;
            values[size_t(i - 1)] = fixed;
        }
    }
    for (int i = 1; i <= kDriveModelCount; ++i) {
        if (!seen[size_t(i - 1)]) {
            reason = QStringLiteral("model index %1 missing").arg(i);
            return false;
        }
    }
    return true;
}

QString TableCells::formatFixed(qint64 fixed)
{
    const bool negative = fixed < 0;
    // The magnitude is computed as -(fixed + 1) + 1 in unsigned arithmetic so that the most
    // negative qint64 does not overflow on negation. Example: -125000 gives "12", decimals 5000
    // become "5000", trailing zeros are trimmed to "5", and the result is "-12.5".
    const quint64 magnitude = negative ? quint64(-(fixed + 1)) + 1 : quint64(fixed);
    QString text = QString::number(magnitude / kTableFixedScale);
    quint64 decimals = magnitude % kTableFixedScale;
    if (decimals != 0) {
        QString fraction = QStringLiteral("%1").arg(decimals, 4, 10, QLatin1Char('0'));
        while (fraction.endsWith(QLatin1Char('0')))
            fraction.chop(1);
        text += QLatin1Char('.') + fraction;
    }
    return negative ? QLatin1Char('-') + text : text;
}

namespace {
// Positions must follow the ParameterField values, because fieldName indexes this array by the
// enum value and parseField casts the index back to it.
const char *const kFieldNames[] = {"default", "min", "max", "divisor", "title", "unit", "list", "flags", "versions", "edit"};
}

QString TableCells::fieldName(ParameterField field)
{
    return QString::fromLatin1(kFieldNames[int(field)]);
}

bool TableCells::parseField(const QString &text, ParameterField &field)
{
    for (int i = 0; i < int(std::size(kFieldNames)); ++i) {
        if (text == QLatin1String(kFieldNames[i])) {
            field = ParameterField(i);
            return true;
        }
    }
    return false;
}

// Inverse of parseVersionSet: {0, open} prints as "all", an empty set as "none", {3, open} as
// "3+".
QString TableCells::versionSetText(const VersionSet &set)
{
    if (set.isEmpty())
        return QStringLiteral("none");
    if (set.last == VersionSet::kOpenEnd)
        return set.first == 0 ? QStringLiteral("all") : QStringLiteral("%1+").arg(set.first);
    return QStringLiteral("%1-%2").arg(set.first).arg(set.last);
}

QString TableCells::valueCellText(const ValueCell &cell)
{
    switch (cell.kind) {
    case ValueCell::Kind::Number:
        return formatFixed(cell.number);
    case ValueCell::Kind::ModelTable:
        // Factor 1 is left out, so the text round-trips with parseValueCell ("@7", "3*@7").
        return (cell.factor == 1 ? QString() : QString::number(cell.factor) + QLatin1Char('*'))
            + QLatin1Char('@') + QString::number(cell.table);
    case ValueCell::Kind::Symbol:
        return cell.symbol;
    }
    return QString();
}

} // namespace q740
