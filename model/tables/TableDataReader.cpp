/*
 * Reads the tab-separated table files into a TableData, one read method per file kind, each built
 * on readLines. split checks encoding, line ends, the exact header and the column count, and a
 * per-kind lambda parses each remaining line and keeps it only when every rule holds. Faults never
 * stop reading; each one becomes a file, line and reason in the error list. m_data grows across
 * calls, so order matters: group rows files must come in ascending group order, and each group's
 * rows must come before its variants. finish then checks references and counts across files and
 * tells whether any error was recorded.
 */
#include "model/tables/TableDataReader.h"

#include "model/tables/TableCells.h"

#include <QScopeGuard>
#include <QStringDecoder>

namespace q740 {

namespace {

// Each file's first line must equal its header list joined by tabs, and every data line must have
// as many cells. The parsers read cells by position in this order, so c[4] of a parameter row is
// its title.
const QStringList kParameterRowsHeader = {
    QStringLiteral("id"),    QStringLiteral("register"), QStringLiteral("edit"),    QStringLiteral("list"),
    QStringLiteral("title"), QStringLiteral("unit"),     QStringLiteral("default"), QStringLiteral("min"),
    QStringLiteral("max"),   QStringLiteral("divisor"),  QStringLiteral("flags"),   QStringLiteral("versions"),
    QStringLiteral("binding"), QStringLiteral("chosen")};
const QStringList kParameterVariantsHeader = {QStringLiteral("id"), QStringLiteral("field"), QStringLiteral("from"),
                                              QStringLiteral("to"), QStringLiteral("value")};
const QStringList kParameterListsHeader = {QStringLiteral("list"), QStringLiteral("value"), QStringLiteral("text"),
                                           QStringLiteral("from"), QStringLiteral("to")};
const QStringList kMonitorSignalsHeader = {
    QStringLiteral("row"),        QStringLiteral("register"),    QStringLiteral("title"),
    QStringLiteral("unit"),       QStringLiteral("identities"),  QStringLiteral("list"),
    QStringLiteral("operation"),  QStringLiteral("value1"),      QStringLiteral("value2"),
    QStringLiteral("precision"),  QStringLiteral("min"),         QStringLiteral("max"),
    QStringLiteral("divisor"),    QStringLiteral("mask"),        QStringLiteral("demo_base"),
    QStringLiteral("demo_spread"), QStringLiteral("advances"),   QStringLiteral("monitor_only"),
    QStringLiteral("save_id"),    QStringLiteral("legacy_index")};
const QStringList kMonitorGroupsHeader = {QStringLiteral("group"), QStringLiteral("first_register"),
                                          QStringLiteral("first_row"), QStringLiteral("last_row")};
const QStringList kMonitorListsHeader = {QStringLiteral("list"), QStringLiteral("value"), QStringLiteral("text"),
                                         QStringLiteral("ext")};
const QStringList kSoftwareVersionsHeader = {QStringLiteral("index"), QStringLiteral("flash_no"),
                                             QStringLiteral("name"), QStringLiteral("display"),
                                             QStringLiteral("number")};
const QStringList kDriveModelsHeader = {QStringLiteral("index"), QStringLiteral("code"), QStringLiteral("text"),
                                        QStringLiteral("voltage_class"), QStringLiteral("size_class")};
const QStringList kModelValuesHeader = {QStringLiteral("table"), QStringLiteral("used_for"),
                                        QStringLiteral("values")};

// Monitor groups are numbered 1 to 9 in file order; readMonitorGroups enforces this through
// sequenceColumn.
constexpr int kMonitorGroupCount = 9;
// Per-model tables are numbered 0..79.
constexpr int kLastModelTable = 79;
// A list item's value 0xFFFF would mean "previous value + 1"; the files write every value out.
constexpr int kLastItemValue = 0xFFFE;

// A lone dash marks an empty optional cell: no list kind, no operation on the placeholder row, or
// no save id.
const QString kDash = QStringLiteral("-");

// Adds " in <column>" to a cell parser's reason.
bool inColumn(bool ok, QString &reason, const QString &column)
{
    if (!ok)
        reason += QLatin1String(" in ") + column;
    return ok;
}

bool parseId(const QString &text, int &group, int &index)
{
    // Only the exact shape NN-II with digits passes. "07-12" gives group 7 and index 12, while
    // "7-12" or "07_12" are refused before group or index is touched.
    if (text.size() != 5 || text[2] != QLatin1Char('-'))
        return false;
    for (int i : {0, 1, 3, 4})
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9'))
            return false;
    group = text.left(2).toInt();
    index = text.mid(3).toInt();
    return true;
}

QString hexWord(quint16 value)
{
    // Pads to four hex digits and upper-cases them while keeping a lower-case prefix, so 171
    // becomes 0x00AB in messages.
    return QStringLiteral("0x%1").arg(value, 4, 16, QLatin1Char('0')).toUpper().replace(QLatin1String("0X"), QLatin1String("0x"));
}

// rangeText(3, 5) gives "3 to 5", which the variant overlap message uses for both ranges.
QString rangeText(int from, int to) { return QStringLiteral("%1 to %2").arg(from).arg(to); }

// A broken rule of a line: its reason, and false for the line.
bool refuse(QString &reason, const QString &why)
{
    reason = why;
    return false;
}

// False with the reason when an earlier record has the same key ("model code 5 given twice").
template <typename Record, typename Key>
bool givenOnce(const QList<Record> &records, const Record &record, Key Record::*key, const QString &what,
               QString &reason)
{
    // A linear scan over the records kept so far. Refused lines are never kept, so the earlier
    // line named is one that was accepted.
    for (const Record &other : records) {
        if (other.*key == record.*key) {
            reason = QStringLiteral("%1 %2 given twice (first at line %3)")
                         .arg(what).arg(record.*key).arg(other.source.line);
            return false;
        }
    }
    return true;
}

} // namespace

void TableDataReader::addError(const QString &file, int line, const QString &reason)
{
    // Errors only accumulate and no reader stops at the first one, so one pass reports every
    // broken line of every file.
    m_errors.append({file, line, reason});
}

// Records the error and returns false, so a caller can report and fail in one statement.
bool TableDataReader::lineFault(const QString &file, int line, const QString &reason)
{
    addError(file, line, reason);
    return false;
}

bool TableDataReader::checkSequence(int value, int first, const QString &what, QString &reason)
{
    // The first numbered line of a file must carry first, and each later one the previous line's
    // number plus one. With first 1, lines numbered 1, 2, 4, 5 give one error at 4 (3 expected)
    // and none at 5, because the expectation follows the number actually read.
    const int expected = m_lastSequence < 0 ? first : m_lastSequence + 1;
    m_lastSequence = value;
    if (value == expected)
        return true;
    reason = QStringLiteral("%1 %2 out of order (%3 expected)").arg(what).arg(value).arg(expected);
    return false;
}

void TableDataReader::noteFaults(Kind kind, qsizetype errorsBefore)
{
    // Sets the kind's bit when this read added any error, so finish can tell whether every row of
    // that kind was kept.
    if (m_errors.size() != errorsBefore)
        m_faultyKinds |= 1u << int(kind);
}

void TableDataReader::markRead(Kind kind, const QString &file)
{
    // Records that the kind was read and remembers its file, which checkCount names in its count
    // errors.
    m_readKinds |= 1u << int(kind);
    m_files[int(kind)] = file;
}

bool TableDataReader::sequenceColumn(const QString &cell, int first, int last, int &value, const QString &column,
                                     QString &reason)
{
    // The range check runs first. Only a cell that parses reaches the sequence check and moves the
    // expectation on.
    return inColumn(TableCells::parseInteger(cell, first, last, value, reason), reason, column)
        && checkSequence(value, first, column, reason);
}

template <typename ParseAndKeep>
bool TableDataReader::readLines(const QString &file, const QByteArray &text, const QStringList &header,
                                ParseAndKeep parseAndKeep)
{
    // Counting errors rather than parser results lets faults raised by split itself, such as bad
    // encoding or a wrong column count, also make the read fail.
    const qsizetype errorsBefore = m_errors.size();
    for (const Line &line : split(file, text, header)) {
        QString reason;
        // A parser fills reason and returns false. The line then becomes an error at its own
        // number, and reading goes on with the next line.
        if (!parseAndKeep(line, reason))
            lineFault(file, line.number, reason);
    }
    return m_errors.size() == errorsBefore;
}

QList<TableDataReader::Line> TableDataReader::split(const QString &file, const QByteArray &text,
                                                     const QStringList &header)
{
    QList<Line> lines;
    // Sequence columns restart with each file.
    m_lastSequence = -1;
    QList<QByteArray> raw = text.split('\n');
    // A file that ends with a line feed yields a final empty piece, dropped here so it is not
    // reported as an empty line. An empty file stays one empty line and fails the header check.
    if (raw.size() > 1 && raw.last().isEmpty())
        raw.removeLast(); // the line end of the last line
    for (int i = 0; i < raw.size(); ++i) {
        const int number = i + 1;
        // A fresh decoder per line keeps an invalid byte sequence confined to its own line. The
        // flag keeps a leading byte order mark as a character instead of dropping it.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        const QString lineText = decoder(raw[i]);
        if (decoder.hasError()) {
            lineFault(file, number, QStringLiteral("not valid UTF-8"));
            // Without a readable header nothing after it can be trusted, so a bad first line ends
            // the file with no lines.
            if (i == 0)
                return lines;
            continue;
        }
        // Files must use LF line ends only. A file with CRLF ends already fails at its header and
        // stops there.
        if (lineText.contains(QLatin1Char('\r'))) {
            lineFault(file, number, QStringLiteral("carriage return in line (lines end with LF only)"));
            if (i == 0)
                return lines;
            continue;
        }
        if (i == 0) {
            // The match is exact, so the column names must appear in this order, in this case,
            // joined by single tabs.
            if (lineText != header.join(QLatin1Char('\t'))) {
                lineFault(file, number, QStringLiteral("header must be the tab-separated columns: %1")
                                            .arg(header.join(QLatin1String(", "))));
                return lines;
            }
            continue;
        }
        // Comment lines may appear anywhere after the header. They are skipped before the
        // empty-line check and never reach a parser.
        if (lineText.startsWith(QLatin1Char('#')))
            continue;
        // An empty line inside a file is an error, not a separator.
        if (lineText.isEmpty()) {
            lineFault(file, number, QStringLiteral("empty line"));
            continue;
        }
        const QStringList cells = lineText.split(QLatin1Char('\t'));
        // Cells are split on every tab and nothing is trimmed here, so a trailing tab adds an
        // empty cell and an extra column.
        if (cells.size() != header.size()) {
            lineFault(file, number, QStringLiteral("wrong column count: %1 instead of %2")
                                        .arg(cells.size()).arg(header.size()));
            continue;
        }
        // Only lines that passed every check here are handed on, each with its number in the file.
        lines.append({number, cells});
    }
    return lines;
}

// ---- Parameter rows ------------------------------------------------------------------------------

bool TableDataReader::parseParameterRow(const QString &file, const Line &line, int group, ParameterRow &row,
                                        QString &reason)
{
    // Checks run in a fixed order, and the first failure sets reason and ends the row, so a broken
    // line gets exactly one error.
    const QStringList &c = line.cells;
    row.source = {file, line.number};
    if (!parseId(c[0], row.group, row.index)) {
        reason = QStringLiteral("bad id '%1' (NN-II expected)").arg(c[0]);
        return false;
    }
    row.id = c[0];
    // A row in the file of group 3 must have an id starting with 03.
    if (row.group != group) {
        reason = QStringLiteral("id %1 does not belong to group %2").arg(row.id).arg(group, 2, 10, QLatin1Char('0'));
        return false;
    }
    // The lookup covers every row kept so far from any group file, so an id repeated across files
    // is caught as well.
    if (const ParameterRow *existing = m_data.parameter(row.id)) {
        reason = QStringLiteral("duplicate id %1 (first at line %2)").arg(row.id).arg(existing->source.line);
        return false;
    }
    if (!m_data.parameters.isEmpty()) {
        const ParameterRow &last = m_data.parameters.last();
        // Rows are compared with the last row kept from any file, group first and then index.
        // Group files must therefore be read in ascending group order: 03-05 after 03-07 is
        // refused, and 04-01 after 03-99 is accepted. An equal pair cannot get here because the
        // duplicate check catches it.
        if (std::pair(row.group, row.index) < std::pair(last.group, last.index)) {
            reason = QStringLiteral("out-of-order id %1 after %2").arg(row.id, last.id);
            return false;
        }
    }
    // The register column is only parsed here, not compared with the id.
    if (!inColumn(TableCells::parseHexWord(c[1], row.registerAddress, reason), reason, QStringLiteral("register"))
        || !TableCells::parseEditType(c[2], row.edit, reason))
        return false;
    // A dash leaves list empty, which means no list kind.
    if (c[3] != kDash && !inColumn(TableCells::parseName(c[3], QStringLiteral("pli"), row.list, reason), reason,
                                   QStringLiteral("list")))
        return false;
    // Edit type 1 and a list kind go together: a list row must name a list kind, and no other row
    // may.
    if (row.edit == 1 && row.list.isEmpty()) {
        reason = QStringLiteral("list row (edit type 1) without a list kind");
        return false;
    }
    if (row.edit != 1 && !row.list.isEmpty()) {
        reason = QStringLiteral("list kind %1 on a row of edit type %2").arg(row.list).arg(row.edit);
        return false;
    }
    row.title = c[4];
    row.unit = c[5];
    if (row.title.isEmpty()) {
        reason = QStringLiteral("empty title");
        return false;
    }
    // The && chain stops at the first cell that fails, and inColumn appends that column's name to
    // the reason. Parameter value cells are parsed with false, while monitor min and max use true.
    // The divisor may be anything from 1 to 10000 at this stage.
    return inColumn(TableCells::parseValueCell(c[6], false, row.defaultValue, reason), reason, QStringLiteral("default"))
        && inColumn(TableCells::parseValueCell(c[7], false, row.minimum, reason), reason, QStringLiteral("min"))
        && inColumn(TableCells::parseValueCell(c[8], false, row.maximum, reason), reason, QStringLiteral("max"))
        && inColumn(TableCells::parseInteger(c[9], 1, 10000, row.divisor, reason), reason, QStringLiteral("divisor"))
        && inColumn(TableCells::parseFlags(c[10], row.flags, reason), reason, QStringLiteral("flags"))
        && inColumn(TableCells::parseVersionSet(c[11], row.versions, reason), reason, QStringLiteral("versions"))
        && inColumn(TableCells::parseNameList(c[12], QStringLiteral("dei"), row.bindings, reason), reason,
                    QStringLiteral("binding"))
        && inColumn(TableCells::parseChosen(c[13], row.chosen, reason), reason, QStringLiteral("chosen"));
}

bool TableDataReader::readParameterRows(const QString &file, const QByteArray &text, int group)
{
    markRead(Kind::ParameterRows, file);
    return readLines(file, text, kParameterRowsHeader, [&](const Line &line, QString &reason) {
        ParameterRow row;
        if (!parseParameterRow(file, line, group, row, reason))
            return false;
        // The position is taken before the append, so it is the index the row is about to take.
        m_data.parameterById.insert(row.id, int(m_data.parameters.size()));
        m_data.parameters.append(row);
        return true;
    });
}

// ---- Parameter variants --------------------------------------------------------------------------

bool TableDataReader::parseParameterVariant(const QString &file, const Line &line, int group, int &rowPosition,
                                            ParameterVariant &variant, QString &reason)
{
    const QStringList &c = line.cells;
    variant.source = {file, line.number};
    int idGroup = 0;
    int idIndex = 0;
    if (!parseId(c[0], idGroup, idIndex)) {
        reason = QStringLiteral("bad id '%1' (NN-II expected)").arg(c[0]);
        return false;
    }
    if (idGroup != group) {
        reason = QStringLiteral("id %1 does not belong to group %2").arg(c[0]).arg(group, 2, 10, QLatin1Char('0'));
        return false;
    }
    // The row must already be kept, so a group's rows file has to be read before its variants
    // file.
    const auto found = m_data.parameterById.constFind(c[0]);
    if (found == m_data.parameterById.cend()) {
        reason = QStringLiteral("variant for an unknown id %1").arg(c[0]);
        return false;
    }
    // Handed back so the caller can append the variant to the right row once every check has
    // passed.
    rowPosition = *found;
    if (!TableCells::parseField(c[1], variant.field)) {
        reason = QStringLiteral("unknown field '%1'").arg(c[1]);
        return false;
    }
    if (!TableCells::parseIndexRange(c[2], c[3], variant.from, variant.to, reason))
        return false;
    // Index 0 is the row's own value, so every branch starts at 1 or later, and a range like 0 to
    // 4 is refused outright.
    if (variant.from == 0) {
        reason = QStringLiteral("variant covers index 0, whose value the row itself holds");
        return false;
    }
    const QString &value = c[4];
    const QString column = QStringLiteral("value");
    // Only the member that matches the field is filled; the others keep their defaults.
    switch (variant.field) {
    case ParameterField::Default:
    case ParameterField::Minimum:
    case ParameterField::Maximum:
        if (!inColumn(TableCells::parseValueCell(value, false, variant.cell, reason), reason, column))
            return false;
        break;
    case ParameterField::Divisor:
        if (!inColumn(TableCells::parseInteger(value, 1, 10000, variant.number, reason), reason, column))
            return false;
        break;
    case ParameterField::Edit:
        if (!inColumn(TableCells::parseEditType(value, variant.number, reason), reason, column))
            return false;
        break;
    case ParameterField::Title:
        if (value.isEmpty()) {
            reason = QStringLiteral("empty title");
            return false;
        }
        variant.text = value;
        break;
    case ParameterField::Unit:
        variant.text = value;
        break;
    // A dash leaves text empty, which for a List branch means no list kind for those indexes.
    case ParameterField::List:
        if (value != kDash && !inColumn(TableCells::parseName(value, QStringLiteral("pli"), variant.text, reason),
                                        reason, column))
            return false;
        break;
    case ParameterField::Flags:
        if (!inColumn(TableCells::parseFlags(value, variant.flags, reason), reason, column))
            return false;
        break;
    case ParameterField::Versions:
        if (!inColumn(TableCells::parseVersionSet(value, variant.versions, reason), reason, column))
            return false;
        break;
    }
    // Two branches of the same field may not share any index: 3 to 5 and 5 to 8 clash at 5, while
    // 3 to 5 and 6 to 8 do not. Branches of different fields may overlap freely.
    for (const ParameterVariant &other : m_data.parameters[rowPosition].variants) {
        if (other.field == variant.field && other.from <= variant.to && variant.from <= other.to) {
            reason = QStringLiteral("variant range %1 of %2 %3 overlaps line %4 (%5)")
                         .arg(rangeText(variant.from, variant.to), c[0], c[1])
                         .arg(other.source.line)
                         .arg(rangeText(other.from, other.to));
            return false;
        }
    }
    return true;
}

bool TableDataReader::readParameterVariants(const QString &file, const QByteArray &text, int group)
{
    return readLines(file, text, kParameterVariantsHeader, [&](const Line &line, QString &reason) {
        ParameterVariant variant;
        int rowPosition = -1;
        if (!parseParameterVariant(file, line, group, rowPosition, variant, reason))
            return false;
        m_data.parameters[rowPosition].variants.append(variant);
        return true;
    });
}

// ---- List items ----------------------------------------------------------------------------------

bool TableDataReader::readListFile(const QString &file, const QByteArray &text, bool monitor)
{
    // Both list files share this reader. Parameter items carry from and to columns, while monitor
    // items carry an ext column instead and keep the default range 0 to 13.
    QList<ListKind> &kinds = monitor ? m_data.monitorLists : m_data.parameterLists;
    QHash<QString, int> &byName = monitor ? m_data.monitorListByName : m_data.parameterListByName;
    const QString prefix = monitor ? QStringLiteral("oli") : QStringLiteral("pli");
    const QStringList &header = monitor ? kMonitorListsHeader : kParameterListsHeader;
    return readLines(file, text, header, [&](const Line &line, QString &reason) {
        const QStringList &c = line.cells;
        ListItem item;
        item.source = {file, line.number};
        QString name;
        int value = 0;
        // Name and value are checked first, and the && stops at the first failure. The value may
        // run from 0 to 0xFFFE.
        bool ok = inColumn(TableCells::parseName(c[0], prefix, name, reason), reason, QStringLiteral("list"))
            && inColumn(TableCells::parseInteger(c[1], 0, kLastItemValue, value, reason), reason, QStringLiteral("value"));
        if (ok && c[2].isEmpty())
            ok = refuse(reason, QStringLiteral("empty item text"));
        if (ok && !monitor)
            ok = TableCells::parseIndexRange(c[3], c[4], item.from, item.to, reason);
        if (!ok)
            return false;
        item.value = quint16(value);
        item.text = c[2];
        if (monitor)
            item.ext = c[3];

        auto found = byName.find(name);
        // Items of one kind must be consecutive: a name seen before is accepted only while it is
        // still the last kind started. For kinds A, A, B, A, the last A is refused, and the
        // message names the line of A's first item.
        if (found != byName.end() && *found != kinds.size() - 1) {
            reason = QStringLiteral("list kind %1 continues after another kind (its items start at line %2)")
                         .arg(name).arg(kinds[*found].items.first().source.line);
            return false;
        }
        // A name not seen before starts a new kind at the end of the list.
        if (found == byName.end()) {
            found = byName.insert(name, int(kinds.size()));
            kinds.append({name, {}});
        }
        ListKind &kind = kinds[*found];
        // Every index from..to must get a value not yet used there, and at most 80 items.
        for (int index = item.from; ok && index <= item.to; ++index) {
            // For each index the item will exist in, the items already there are counted and their
            // values compared. Value 3 for indexes 0 to 5 and value 3 again for 6 to 13 are fine,
            // but the second for 5 to 13 clashes at index 5.
            int count = 0;
            for (const ListItem &other : kind.items) {
                if (index < other.from || index > other.to)
                    continue;
                ++count;
                if (other.value == item.value) {
                    reason = monitor ? QStringLiteral("item value %1 of %2 given twice (first at line %3)")
                                           .arg(value).arg(name).arg(other.source.line)
                                     : QStringLiteral("item value %1 of %2 given twice for index %3 (first at line %4)")
                                           .arg(value).arg(name).arg(index).arg(other.source.line);
                    ok = false;
                    break;
                }
            }
            // The new item itself counts, so the 81st item present at any one index is refused.
            if (ok && count + 1 > kMaxListItems)
                ok = refuse(reason, QStringLiteral("more than %1 items of %2 for index %3")
                                        .arg(kMaxListItems).arg(name).arg(index));
        }
        if (!ok)
            return false;
        // The item is kept only after every index in its range has passed.
        kind.items.append(item);
        return true;
    });
}

bool TableDataReader::readParameterLists(const QString &file, const QByteArray &text)
{
    markRead(Kind::ParameterLists, file);
    return readListFile(file, text, false);
}

bool TableDataReader::readMonitorLists(const QString &file, const QByteArray &text)
{
    markRead(Kind::MonitorLists, file);
    return readListFile(file, text, true);
}

// ---- Monitor signals and groups ------------------------------------------------------------------

bool TableDataReader::parseMonitorSignal(const QString &file, const Line &line, MonitorSignal &signal,
                                         QString &reason)
{
    const QStringList &c = line.cells;
    signal.source = {file, line.number};
    // Row numbers must run 1, 2, 3 and so on in file order, which lets later checks find row n at
    // position n - 1.
    if (!sequenceColumn(c[0], 1, 9999, signal.row, QStringLiteral("row"), reason))
        return false;
    if (!inColumn(TableCells::parseHexWord(c[1], signal.registerAddress, reason), reason, QStringLiteral("register")))
        return false;
    signal.title = c[2];
    signal.unit = c[3];
    if (signal.title.isEmpty()) {
        reason = QStringLiteral("empty title");
        return false;
    }
    if (!inColumn(TableCells::parseNameList(c[4], QString(), signal.identities, reason), reason,
                  QStringLiteral("identities")))
        return false;
    // A dash is stored as the name oliNone, which finish treats as needing no list items.
    if (c[5] == kDash)
        signal.list = QStringLiteral("oliNone");
    else if (!inColumn(TableCells::parseName(c[5], QStringLiteral("oli"), signal.list, reason), reason,
                       QStringLiteral("list")))
        return false;

    // Only the placeholder row 1 has no operation; every other row is scaled by one.
    const bool placeholder = signal.row == 1;
    // The four scaling cells are counted as dashes, so row 1 must have all four and every other
    // row none. A mix is refused before any of these cells is parsed.
    const int dashes = int(c[6] == kDash) + int(c[7] == kDash) + int(c[8] == kDash) + int(c[9] == kDash);
    if (placeholder && dashes != 4) {
        reason = QStringLiteral("the placeholder row 1 has '-' in operation, value1, value2 and precision");
        return false;
    }
    if (!placeholder && dashes != 0) {
        reason = QStringLiteral("only the placeholder row 1 may have '-' in operation, value1, value2 or precision");
        return false;
    }
    // Row 1 keeps an empty operation and zero values. Every other row takes value1 and value2 in 0
    // to 65535 and a precision of 0 to 4.
    if (!placeholder
        && !(inColumn(TableCells::parseName(c[6], QStringLiteral("aoo"), signal.operation, reason), reason,
                      QStringLiteral("operation"))
             && inColumn(TableCells::parseInteger(c[7], 0, 65535, signal.value1, reason), reason, QStringLiteral("value1"))
             && inColumn(TableCells::parseInteger(c[8], 0, 65535, signal.value2, reason), reason, QStringLiteral("value2"))
             && inColumn(TableCells::parseInteger(c[9], 0, 4, signal.precision, reason), reason,
                         QStringLiteral("precision"))))
        return false;

    if (!(inColumn(TableCells::parseValueCell(c[10], true, signal.minimum, reason), reason, QStringLiteral("min"))
          && inColumn(TableCells::parseValueCell(c[11], true, signal.maximum, reason), reason, QStringLiteral("max"))
          && inColumn(TableCells::parseInteger(c[12], 1, 10000, signal.divisor, reason), reason, QStringLiteral("divisor"))
          && inColumn(TableCells::parseHexWord(c[13], signal.mask, reason), reason, QStringLiteral("mask"))
          && inColumn(TableCells::parseDecimal(c[14], signal.demoBase, reason), reason, QStringLiteral("demo_base"))
          && inColumn(TableCells::parseDecimal(c[15], signal.demoSpread, reason), reason, QStringLiteral("demo_spread"))
          && inColumn(TableCells::parseYesNo(c[16], signal.advances, reason), reason, QStringLiteral("advances"))
          && inColumn(TableCells::parseYesNo(c[17], signal.monitorOnly, reason), reason,
                      QStringLiteral("monitor_only"))))
        return false;
    // Rows with an operation may not set their own divisor or mask; only the placeholder row may.
    if (!placeholder && (signal.divisor != 1 || signal.mask != 0xFFFF)) {
        reason = QStringLiteral("a scaled row has divisor 1 and mask 0xFFFF");
        return false;
    }
    // save_id and legacy_index come as a pair: both dashes or both set.
    if ((c[18] == kDash) != (c[19] == kDash)) {
        reason = QStringLiteral("save_id and legacy_index are both '-' or both given");
        return false;
    }
    if (c[18] != kDash) {
        // A save id must be non-empty and have no leading or trailing whitespace, so " x" is
        // refused.
        if (c[18].trimmed() != c[18] || c[18].isEmpty()) {
            reason = QStringLiteral("bad save_id '%1'").arg(c[18]);
            return false;
        }
        signal.saveId = c[18];
        if (!inColumn(TableCells::parseInteger(c[19], 0, 9999, signal.legacyIndex, reason), reason,
                      QStringLiteral("legacy_index")))
            return false;
    }
    return true;
}

bool TableDataReader::readMonitorSignals(const QString &file, const QByteArray &text)
{
    const qsizetype errorsBefore = m_errors.size();
    markRead(Kind::MonitorSignals, file);
    // The guard runs after readLines returns, so it sees errors from split and from every line,
    // and marks the kind as faulty for finish.
    const auto faults = qScopeGuard([&] { noteFaults(Kind::MonitorSignals, errorsBefore); });
    return readLines(file, text, kMonitorSignalsHeader, [&](const Line &line, QString &reason) {
        MonitorSignal signal;
        if (!parseMonitorSignal(file, line, signal, reason))
            return false;
        m_data.monitorSignals.append(signal);
        return true;
    });
}

bool TableDataReader::readMonitorGroups(const QString &file, const QByteArray &text)
{
    const qsizetype errorsBefore = m_errors.size();
    markRead(Kind::MonitorGroups, file);
    const auto faults = qScopeGuard([&] { noteFaults(Kind::MonitorGroups, errorsBefore); });
    return readLines(file, text, kMonitorGroupsHeader, [&](const Line &line, QString &reason) {
        const QStringList &c = line.cells;
        MonitorGroup group;
        group.source = {file, line.number};
        // Groups are numbered 1 to 9 in file order.
        bool ok = sequenceColumn(c[0], 1, kMonitorGroupCount, group.group, QStringLiteral("group"), reason);
        ok = ok
            && inColumn(TableCells::parseHexWord(c[1], group.firstRegister, reason), reason, QStringLiteral("first_register"))
            && inColumn(TableCells::parseInteger(c[2], 1, 9999, group.firstRow, reason), reason, QStringLiteral("first_row"))
            && inColumn(TableCells::parseInteger(c[3], 1, 9999, group.lastRow, reason), reason, QStringLiteral("last_row"));
        if (ok && group.firstRow > group.lastRow)
            ok = refuse(reason, QStringLiteral("bad row range %1 to %2").arg(group.firstRow).arg(group.lastRow));
        // Each group must start right after the previous one ends. After rows 2 to 10 a group of
        // 11 to 20 passes, while 12 to 20 (gap) or 10 to 20 (overlap) is refused.
        if (ok && !m_data.monitorGroups.isEmpty() && group.firstRow != m_data.monitorGroups.last().lastRow + 1)
            ok = refuse(reason, QStringLiteral("group starts at row %1, not right after the previous group (row %2)")
                                    .arg(group.firstRow).arg(m_data.monitorGroups.last().lastRow + 1));
        // Only valid groups are kept, so the next group is compared with the last accepted one.
        if (ok)
            m_data.monitorGroups.append(group);
        return ok;
    });
}

// ---- Versions, models, per-model tables ----------------------------------------------------------

bool TableDataReader::readSoftwareVersions(const QString &file, const QByteArray &text)
{
    markRead(Kind::SoftwareVersions, file);
    return readLines(file, text, kSoftwareVersionsHeader, [&](const Line &line, QString &reason) {
        const QStringList &c = line.cells;
        SoftwareVersion version;
        version.source = {file, line.number};
        // Indexes run from 0 to 13 in file order.
        bool ok = sequenceColumn(c[0], 0, kLastSoftwareVersionIndex, version.index, QStringLiteral("index"), reason);
        ok = ok && inColumn(TableCells::parseInteger(c[1], 0, 999999, version.flashNo, reason), reason,
                            QStringLiteral("flash_no"));
        // Each flash number may appear once; the message names the line of the earlier one.
        ok = ok && givenOnce(m_data.softwareVersions, version, &SoftwareVersion::flashNo, QStringLiteral("flash number"),
                             reason);
        version.name = c[2];
        version.display = c[3];
        if (ok && (version.name.isEmpty() || version.display.isEmpty()))
            ok = refuse(reason, QStringLiteral("empty name or display"));
        if (ok && c[4] != kDash) {
            qint64 number = 0;
            ok = inColumn(TableCells::parseDecimal(c[4], number, reason), reason, QStringLiteral("number"));
            // Numbers are fixed point × 10000, so two decimals mean a multiple of 100. 1.25 is
            // 12500 and passes, 1.255 is 12550 and fails (remainder 50), and 0 fails as not
            // positive.
            if (ok && (number <= 0 || number % (kTableFixedScale / 100) != 0))
                ok = refuse(reason, QStringLiteral("version number '%1' is not positive with at most two decimals")
                                        .arg(c[4]));
            version.number = number;
        }
        const QString placeholder = QStringLiteral("%p1%");
        // %p1% can only be replaced when there is a number, so a name or display holding it
        // without one is refused.
        if (ok && !version.number && (version.name.contains(placeholder) || version.display.contains(placeholder)))
            ok = refuse(reason, QStringLiteral("%p1% in a text without a number"));
        if (ok)
            m_data.softwareVersions.append(version);
        return ok;
    });
}

bool TableDataReader::readDriveModels(const QString &file, const QByteArray &text)
{
    markRead(Kind::DriveModels, file);
    return readLines(file, text, kDriveModelsHeader, [&](const Line &line, QString &reason) {
        const QStringList &c = line.cells;
        DriveModel model;
        model.source = {file, line.number};
        // Model indexes run from 1 to 41 in order, matching ModelTable::value, which maps index i
        // to element i - 1.
        bool ok = sequenceColumn(c[0], 1, kDriveModelCount, model.index, QStringLiteral("index"), reason);
        ok = ok && inColumn(TableCells::parseInteger(c[1], 0, 65535, model.code, reason), reason, QStringLiteral("code"));
        ok = ok && givenOnce(m_data.driveModels, model, &DriveModel::code, QStringLiteral("model code"), reason);
        model.text = c[2];
        // The text must hold ": " between the model name and its rating.
        if (ok && !model.text.contains(QLatin1String(": ")))
            ok = refuse(reason, QStringLiteral("model text '%1' has no ': ' between name and rating").arg(model.text));
        model.voltageClass = c[3];
        if (ok && model.voltageClass != QLatin1String("200/230 V") && model.voltageClass != QLatin1String("400/460 V"))
            ok = refuse(reason, QStringLiteral("unknown voltage class '%1'").arg(model.voltageClass));
        ok = ok && inColumn(TableCells::parseInteger(c[4], 0, 2, model.sizeClass, reason), reason,
                            QStringLiteral("size_class"));
        if (ok)
            m_data.driveModels.append(model);
        return ok;
    });
}

bool TableDataReader::readModelValues(const QString &file, const QByteArray &text)
{
    markRead(Kind::ModelValues, file);
    return readLines(file, text, kModelValuesHeader, [&](const Line &line, QString &reason) {
        const QStringList &c = line.cells;
        ModelTable table;
        table.source = {file, line.number};
        bool ok = inColumn(TableCells::parseInteger(c[0], 0, kLastModelTable, table.table, reason), reason,
                           QStringLiteral("table"));
        // Tables are numbered 0 to 79 and must come in strictly ascending order, though gaps are
        // allowed. QMap keeps its keys sorted, so lastKey is the highest table kept: 5 after 7 is
        // refused, and 9 after 7 passes.
        if (ok && m_data.modelTables.contains(table.table))
            ok = refuse(reason, QStringLiteral("duplicate table %1 (first at line %2)")
                                    .arg(table.table).arg(m_data.modelTables[table.table].source.line));
        if (ok && !m_data.modelTables.isEmpty() && table.table < m_data.modelTables.lastKey())
            ok = refuse(reason, QStringLiteral("out-of-order table %1 after %2")
                                    .arg(table.table).arg(m_data.modelTables.lastKey()));
        table.usedFor = c[1];
        table.valuesText = c[2];
        // The values text is expanded into the per-model values array, while usedFor and
        // valuesText are kept as written.
        ok = ok && inColumn(TableCells::parseModelRuns(c[2], table.values, reason), reason, QStringLiteral("values"));
        if (ok)
            m_data.modelTables.insert(table.table, table);
        return ok;
    });
}

// ---- Checks across files -------------------------------------------------------------------------

void TableDataReader::checkModelTableReference(const SourceRef &source, const ValueCell &cell, const QString &column)
{
    // Only cells that refer to a per-model table are checked; number and symbol cells always pass.
    if (cell.kind == ValueCell::Kind::ModelTable && !m_data.modelTables.contains(cell.table))
        addError(source.file, source.line, QStringLiteral("unknown per-model table @%1 in %2").arg(cell.table).arg(column));
}

void TableDataReader::checkCount(Kind kind, const QString &what, qsizetype count, qsizetype expected)
{
    if (wasRead(kind) && count != expected)
        addError(m_files[int(kind)], 0, QStringLiteral("%1 %2 expected, %3 found").arg(expected).arg(what).arg(count));
}

void TableDataReader::checkMonitorGroups()
{
    const QList<MonitorSignal> &rows = m_data.monitorSignals;
    for (const MonitorGroup &group : std::as_const(m_data.monitorGroups)) {
        const SourceRef &at = group.source;
        // A group reaching past the last row cannot be walked, so it gets one error and is
        // skipped. rows[row - 1] relies on rows being numbered from 1 in order.
        if (group.lastRow > rows.size()) {
            addError(at.file, at.line, QStringLiteral("rows %1 to %2 beyond the last monitor row %3")
                                           .arg(group.firstRow).arg(group.lastRow).arg(rows.size()));
            continue;
        }
        // The register of a group's first row is the group's start; each row after one that
        // advances reads the next register word.
        quint16 expected = group.firstRegister;
        for (int row = group.firstRow; row <= group.lastRow; ++row) {
            const MonitorSignal &signal = rows[row - 1];
            // For example, a group starting at 0x0100 whose rows 5 and 6 advance and row 7 does
            // not expects 0x0100, 0x0101 and 0x0102 for rows 5 to 7, and 0x0102 again for row 8.
            if (signal.registerAddress != expected) {
                addError(signal.source.file, signal.source.line,
                         QStringLiteral("register %1 of row %2 does not follow its group %3 (%4 expected)")
                             .arg(hexWord(signal.registerAddress)).arg(row).arg(group.group).arg(hexWord(expected)));
                // Once one row is off, every later row of the group would be off too, so only the
                // first mismatch is reported.
                break;
            }
            if (signal.advances)
                ++expected;
        }
    }
    // Every row after the placeholder is read in exactly one group.
    if (!m_data.monitorGroups.isEmpty() && !rows.isEmpty()) {
        const MonitorGroup &first = m_data.monitorGroups.first();
        const MonitorGroup &last = m_data.monitorGroups.last();
        // Row 1 is the placeholder, so the first group must begin at 2. The contiguity rule in
        // readMonitorGroups carries the rest up to the last group's end.
        if (first.firstRow != 2)
            addError(first.source.file, first.source.line,
                     QStringLiteral("the first group starts at row %1 (row 2 expected)").arg(first.firstRow));
        if (last.lastRow != rows.size())
            addError(last.source.file, last.source.line,
                     QStringLiteral("the last group ends at row %1 (the last monitor row %2 expected)")
                         .arg(last.lastRow).arg(rows.size()));
    }
}

// Runs the checks that need more than one file. Its results depend on what was read before it, so
// it belongs after all reads.
bool TableDataReader::finish()
{
    // Without the model values file every table reference would look unknown, so references are
    // checked only once that file was read.
    if (wasRead(Kind::ModelValues)) {
        for (const ParameterRow &row : std::as_const(m_data.parameters)) {
            checkModelTableReference(row.source, row.defaultValue, QStringLiteral("default"));
            checkModelTableReference(row.source, row.minimum, QStringLiteral("min"));
            checkModelTableReference(row.source, row.maximum, QStringLiteral("max"));
            // Variant cells of other fields keep the default Number kind, so only default, min and
            // max branches can name a table.
            for (const ParameterVariant &variant : row.variants)
                checkModelTableReference(variant.source, variant.cell, QStringLiteral("value"));
        }
        for (const MonitorSignal &signal : std::as_const(m_data.monitorSignals)) {
            checkModelTableReference(signal.source, signal.minimum, QStringLiteral("min"));
            checkModelTableReference(signal.source, signal.maximum, QStringLiteral("max"));
        }
    }
    // A monitor row that names a list needs at least one item of that list in the monitor lists
    // file, while oliNone needs none.
    if (wasRead(Kind::MonitorSignals) && wasRead(Kind::MonitorLists)) {
        for (const MonitorSignal &signal : std::as_const(m_data.monitorSignals)) {
            if (signal.list != QLatin1String("oliNone") && !m_data.monitorList(signal.list))
                addError(signal.source.file, signal.source.line,
                         QStringLiteral("monitor list %1 has no items").arg(signal.list));
        }
    }
    // Positions of monitor rows are only meaningful when every row was read.
    if (wasRead(Kind::MonitorSignals) && wasRead(Kind::MonitorGroups) && !hadFaults(Kind::MonitorSignals)
        && !hadFaults(Kind::MonitorGroups))
        checkMonitorGroups();

    // Counts are checked last, so a short file is reported even when all its lines were fine: 13
    // versions give "14 software versions expected, 13 found".
    checkCount(Kind::SoftwareVersions, QStringLiteral("software versions"), m_data.softwareVersions.size(),
               kSoftwareVersionCount);
    checkCount(Kind::DriveModels, QStringLiteral("drive models"), m_data.driveModels.size(), kDriveModelCount);
    // The result covers every error recorded since the reader began, not only those found here.
    return m_errors.isEmpty();
}

} // namespace q740
