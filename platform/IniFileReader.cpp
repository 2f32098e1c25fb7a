#include "platform/IniFileReader.h"

#include "platform/FileRead.h"

#include <QStringDecoder>
#include <QStringList>

#include <optional>

namespace q740 {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

struct IniLine
{
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype equals = -1; // position of the first "=" outside quotes, or -1
};

// The next line from pos. Leading blanks and empty lines are skipped; ";" at the start of a line
// makes the rest of it a comment, and elsewhere ends the line unless quoted; a backslash takes the
// character after it (a line end too, which continues the line); a quoted line end belongs to the
// line. False at the end of the text.
bool nextLine(QByteArrayView data, qsizetype &pos, IniLine &line)
{
    const qsizetype size = data.size();
    qsizetype start = pos;
    while (start < size && isSpace(data[start]))
        ++start;
    qsizetype equals = -1;
    bool inQuotes = false;
    qsizetype i = start;
    bool ended = false;
    while (i < size && !ended) {
        const char c = data[i++];
        switch (c) {
        case '=':
            if (!inQuotes && equals < 0)
                equals = i - 1;
            break;
        case '\n':
        case '\r':
            if (i == start + 1) {
                ++start;
            } else if (!inQuotes) {
                --i;
                ended = true;
            }
            break;
        case '\\':
            if (i < size) {
                const char escaped = data[i++];
                if (i < size) {
                    const char next = data[i];
                    if ((escaped == '\n' && next == '\r') || (escaped == '\r' && next == '\n'))
                        ++i;
                }
            }
            break;
        case '"':
            inQuotes = !inQuotes;
            break;
        case ';':
            if (i == start + 1) {
                while (i < size && data[i] != '\n' && data[i] != '\r')
                    ++i;
                while (i < size && isSpace(data[i]))
                    ++i;
                start = i;
            } else if (!inQuotes) {
                --i;
                ended = true;
            }
            break;
        default:
            break;
        }
    }
    pos = i;
    line = {start, i - start, equals};
    return line.length > 0;
}

// A section or value name: "\" is the group separator "/", %XX and %UXXXX a character.
QString unescapedKey(QByteArrayView key)
{
    const QString decoded = QString::fromUtf8(key);
    const qsizetype size = decoded.size();
    QString result;
    result.reserve(size);
    qsizetype i = 0;
    while (i < size) {
        const QChar c = decoded[i];
        if (c == QLatin1Char('\\')) {
            result += QLatin1Char('/');
            ++i;
            continue;
        }
        if (c != QLatin1Char('%') || i == size - 1) {
            result += c;
            ++i;
            continue;
        }
        const bool wide = decoded[i + 1] == QLatin1Char('U');
        const qsizetype first = i + (wide ? 2 : 1);
        const qsizetype digits = wide ? 4 : 2;
        bool ok = false;
        const ushort code = first + digits <= size ? QStringView(decoded).sliced(first, digits).toUShort(&ok, 16) : 0;
        if (!ok) {
            result += c;
            ++i;
            continue;
        }
        result += QChar(code);
        i = first + digits;
    }
    return result;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void appendCode(QString &text, char32_t code)
{
    if (code <= 0xFFFF)
        text += QChar(char16_t(code));
    else if (code <= 0x10FFFF)
        text += QString::fromUcs4(&code, 1);
}

// Blanks and tabs at the end of text, down to position limit, are no part of an unquoted value.
void chopTrailingBlanks(QString &text, qsizetype limit)
{
    qsizetype n = text.size();
    while (n > limit && (text[n - 1] == QLatin1Char(' ') || text[n - 1] == QLatin1Char('\t')))
        --n;
    text.truncate(n);
}

// The items of a value: one for a plain value, several where unquoted commas separate them
// (isList then). Quotes keep blanks, commas and semicolons; C escapes (\n, \x1f, \101, ...) stand
// for their characters.
QStringList unescapedValue(QByteArrayView str, bool &isList)
{
    QStringList items;
    QString current;
    isList = false;
    bool inQuotes = false;
    bool currentQuoted = false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const qsizetype size = str.size();
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < size && (str[i] == ' ' || str[i] == '\t'))
            ++i;
    };
    skipBlanks();
    // Blanks at the end of an unquoted item are dropped, back to this position at most: an escape
    // or a closing quote ends what may be dropped.
    qsizetype chopLimit = 0;
    while (i < size) {
        const char c = str[i];
        if (c == '\\') {
            ++i;
            // A backslash that ends the value stands for nothing, and the blanks before it stay.
            if (i >= size) {
                chopLimit = current.size();
                break;
            }
            const char e = str[i++];
            switch (e) {
            case 'a': current += QLatin1Char('\a'); break;
            case 'b': current += QLatin1Char('\b'); break;
            case 'f': current += QLatin1Char('\f'); break;
            case 'n': current += QLatin1Char('\n'); break;
            case 'r': current += QLatin1Char('\r'); break;
            case 't': current += QLatin1Char('\t'); break;
            case 'v': current += QLatin1Char('\v'); break;
            case '"':
            case '?':
            case '\'':
            case '\\':
                current += QLatin1Char(e);
                break;
            case 'x': {
                if (i >= size || hexDigit(str[i]) < 0)
                    break;
                char32_t code = 0;
                while (i < size && hexDigit(str[i]) >= 0)
                    code = (code << 4) + char32_t(hexDigit(str[i++]));
                appendCode(current, code);
                break;
            }
            case '\n':
            case '\r':
                // An escaped line end continues the value on the next line.
                if (i < size && (str[i] == '\n' || str[i] == '\r') && str[i] != e)
                    ++i;
                break;
            default:
                if (e >= '0' && e <= '7') {
                    char32_t code = char32_t(e - '0');
                    while (i < size && str[i] >= '0' && str[i] <= '7')
                        code = (code << 3) + char32_t(str[i++] - '0');
                    appendCode(current, code);
                }
                // Any other escaped character is dropped.
                break;
            }
            chopLimit = current.size();
            continue;
        }
        if (c == '"') {
            ++i;
            currentQuoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipBlanks();
                chopLimit = current.size();
            }
            continue;
        }
        if (c == ',' && !inQuotes) {
            if (!currentQuoted)
                chopTrailingBlanks(current, chopLimit);
            isList = true;
            items << current;
            current.clear();
            currentQuoted = false;
            ++i;
            skipBlanks();
            chopLimit = 0;
            continue;
        }
        qsizetype j = i + 1;
        while (j < size && str[j] != '\\' && str[j] != '"' && str[j] != ',')
            ++j;
        current += utf8.decode(str.sliced(i, j - i));
        i = j;
    }
    if (!currentQuoted)
        chopTrailingBlanks(current, chopLimit);
    items << current;
    return items;
}

// The text a stored value stands for; nothing for a typed value.
std::optional<QString> textOf(const QString &value)
{
    if (!value.startsWith(QLatin1Char('@')))
        return value;
    if (value.endsWith(QLatin1Char(')'))) {
        if (value.startsWith(QLatin1String("@String(")))
            return value.sliced(8).chopped(1);
        if (value.startsWith(QLatin1String("@ByteArray(")))
            return value.sliced(11).chopped(1);
        for (const char *typed : {"@Variant(", "@DateTime(", "@Rect(", "@Size(", "@Point("}) {
            if (value.startsWith(QLatin1String(typed)))
                return std::nullopt;
        }
        if (value == QLatin1String("@Invalid()"))
            return std::nullopt;
    }
    if (value.startsWith(QLatin1String("@@")))
        return value.sliced(1);
    return value;
}

} // namespace

QMap<QString, QVariant> IniFileReader::parse(QByteArrayView text)
{
    QMap<QString, QVariant> values;
    qsizetype pos = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    QString section; // "GROUP/SUB/" of the lines that follow; empty in [General]
    IniLine line;
    while (nextLine(text, pos, line)) {
        const QByteArrayView content = text.sliced(line.start, line.length);
        if (content.startsWith('[')) {
            qsizetype end = content.indexOf(']');
            if (end < 0)
                end = content.size();
            const QByteArrayView name = content.sliced(1, end - 1).trimmed();
            if (name.compare("general", Qt::CaseInsensitive) == 0)
                section.clear();
            else if (name.compare("%general", Qt::CaseInsensitive) == 0)
                section = QString::fromLatin1(name.sliced(1)) + QLatin1Char('/');
            else
                section = unescapedKey(name) + QLatin1Char('/');
            continue;
        }
        if (line.equals < 0)
            continue;
        const qsizetype equals = line.equals - line.start;
        const QString key = section + unescapedKey(content.first(equals).trimmed());
        bool isList = false;
        const QStringList items = unescapedValue(content.sliced(equals + 1), isList);
        if (!isList) {
            if (const std::optional<QString> value = textOf(items.first()))
                values.insert(key, *value);
            else
                values.remove(key);
            continue;
        }
        QStringList list;
        for (const QString &item : items) {
            const std::optional<QString> value = textOf(item);
            if (!value)
                break;
            list << *value;
        }
        if (list.size() == items.size())
            values.insert(key, list);
        else
            values.remove(key);
    }
    return values;
}

QMap<QString, QVariant> IniFileReader::readFile(const QString &fileName)
{
    QByteArray bytes;
    QString reason;
    if (FileRead::readAll(fileName, FileRead::kMaxTextFileBytes, bytes, reason) != FileRead::Outcome::Read)
        return {};
    return parse(bytes);
}

} // namespace q740
