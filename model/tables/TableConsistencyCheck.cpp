/*
 * Checks loaded table data against rules that only show up once values are resolved: each
 * parameter row is resolved through TableResolver for every software index and model index and
 * tested for range, divisor, register-word fit and list consistency. A Reporter keeps only the
 * first message of each kind per row, so one bad row yields a few errors rather than hundreds.
 * Register addresses follow a group × 256 + index rule with named exceptions, and monitor signals
 * are checked for inverted ranges per model.
 */
#include "model/tables/TableConsistencyCheck.h"

#include "model/tables/RegisterWordRange.h"
#include "model/tables/TableCells.h"
#include "model/tables/TableResolver.h"

#include <QSet>

namespace q740 {

namespace {

// The checks visit kSoftwareVersionCount × kDriveModelCount selections per row, so the key of row
// id and kind keeps the first selection's message and drops the repeats.
struct Reporter
{
    TableErrors &errors;
    QSet<QString> reported; // row id + kind of fault

    void add(const ParameterRow &row, const char *kind, const QString &reason)
    {
        const QString key = row.id + QLatin1Char('|') + QLatin1String(kind);
        if (reported.contains(key))
            return;
        reported.insert(key);
        errors.append({row.source.file, row.source.line, reason});
    }
};

QString where(const ParameterRow &row, int softwareIndex, int modelIndex)
{
    return QStringLiteral("%1 at software index %2, model index %3: ").arg(row.id).arg(softwareIndex).arg(modelIndex);
}

QString hexWord(quint16 value)
{
    // Upper-case, zero-padded, for example "0x0B1E", which is the same form that parseHexWord
    // reads.
    return QStringLiteral("0x") + QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

bool isAllowedDivisor(int divisor) { return divisor == 1 || divisor == 10 || divisor == 100 || divisor == 1000; }

void checkSelection(const TableResolver &resolver, const ParameterRow &row, int s, int m, Reporter &report)
{
    const EffectiveParameter e = resolver.parameter(row, s, m);
    const QString at = where(row, s, m);
    const QString fmtDefault = TableCells::formatFixed(e.defaultValue);
    const QString fmtMin = TableCells::formatFixed(e.minimum);
    const QString fmtMax = TableCells::formatFixed(e.maximum);

    // Default is tested only when the range is sound, since against an inverted range every
    // default would fail.
    if (e.minimum > e.maximum)
        report.add(row, "range", at + QStringLiteral("minimum %1 above maximum %2").arg(fmtMin, fmtMax));
    else if (e.defaultValue < e.minimum || e.defaultValue > e.maximum)
        report.add(row, "default", at + QStringLiteral("default %1 outside %2 to %3").arg(fmtDefault, fmtMin, fmtMax));

    if (!isAllowedDivisor(e.divisor))
        report.add(row, "divisor", at + QStringLiteral("divisor %1 is not 1, 10, 100 or 1000").arg(e.divisor));

    // The register holds value × divisor as one word, read as signed only when the minimum is below 0.
    const bool isSigned = e.minimum < 0;
    const q740::RegisterWordRange word = q740::registerWordRange(isSigned);
    const std::pair<const char *, qint64> cells[] = {{"default", e.defaultValue}, {"minimum", e.minimum},
                                                     {"maximum", e.maximum}};
    for (const auto &[name, value] : cells) {
        // Example: 1.05 is 10500 in fixed point; with divisor 10 it scales to 105000, and 105000 %
        // 10000 = 5000, so it is not whole. 12.5 with divisor 10 gives 1250000, which is register
        // value 125.
        const qint64 scaled = value * e.divisor;
        if (scaled % kTableFixedScale != 0) {
            report.add(row, "whole", at + QStringLiteral("%1 %2 × divisor %3 is not a whole register value")
                                              .arg(QLatin1String(name), TableCells::formatFixed(value)).arg(e.divisor));
        } else if (!word.contains(scaled / kTableFixedScale)) {
            report.add(row, "word", at + QStringLiteral("%1 %2 × divisor %3 outside the %4 word range %5 to %6")
                                             .arg(QLatin1String(name), TableCells::formatFixed(value)).arg(e.divisor)
                                             .arg(isSigned ? QStringLiteral("signed") : QStringLiteral("unsigned"))
                                             .arg(word.low).arg(word.high));
        }
    }

    // Edit type 1 and a non-empty list kind must come together; on a mismatch the list checks
    // below are skipped.
    if ((e.edit == 1) != !e.list.isEmpty()) {
        report.add(row, "kind", at + (e.edit == 1 ? QStringLiteral("list row (edit type 1) without a list kind")
                                                  : QStringLiteral("list kind %1 on a row of edit type %2").arg(e.list).arg(e.edit)));
        return;
    }
    if (e.edit != 1)
        return;
    if (e.divisor != 1)
        report.add(row, "listdivisor", at + QStringLiteral("list row with divisor %1 (1 expected)").arg(e.divisor));
    if (!e.exists)
        return;
    // Items are taken for this software index and limited to the row's minimum..maximum; the
    // default must equal one of them after scaling an item's whole value by kTableFixedScale.
    const QList<ListItem> items = resolver.parameterListItems(e.list, s, e.minimum, e.maximum);
    if (items.isEmpty()) {
        report.add(row, "items", at + QStringLiteral("list %1 has no items in %2 to %3").arg(e.list, fmtMin, fmtMax));
        return;
    }
    const bool defaultIsItem = std::any_of(items.cbegin(), items.cend(), [&](const ListItem &item) {
        return qint64(item.value) * kTableFixedScale == e.defaultValue;
    });
    if (!defaultIsItem)
        report.add(row, "listdefault", at + QStringLiteral("default %1 is no item of %2").arg(fmtDefault, e.list));
}

} // namespace

// Example: group 11, index 30 gives 0x0B00 + 30 = 0x0B1E, which is the address the exception for
// 11-28 returns.
quint16 TableConsistencyCheck::expectedRegister(const ParameterRow &row)
{
    // 11-28 shares the register of 11-30; 20-33 to 20-35 sit one word below the rule.
    if (row.id == QLatin1String("11-28"))
        return 0x0B1E;
    if (row.id == QLatin1String("20-33") || row.id == QLatin1String("20-34") || row.id == QLatin1String("20-35"))
        return quint16(row.group * 256 + row.index - 1);
    return quint16(row.group * 256 + row.index);
}

TableErrors TableConsistencyCheck::run(const TableData &data)
{
    TableErrors errors;
    Reporter report{errors, {}};
    const TableResolver resolver(data);
    for (const ParameterRow &row : data.parameters) {
        const quint16 expected = expectedRegister(row);
        if (row.registerAddress != expected)
            report.add(row, "register", QStringLiteral("%1: register %2 breaks the register rule (%3 expected)")
                                            .arg(row.id, hexWord(row.registerAddress), hexWord(expected)));
        // Software indexes are zero-based, while model indexes run from 1 to kDriveModelCount.
        for (int s = 0; s < kSoftwareVersionCount; ++s)
            for (int m = 1; m <= kDriveModelCount; ++m)
                checkSelection(resolver, row, s, m, report);
    }
    // Monitor ranges with numbers on both ends must not be inverted for any model.
    for (const MonitorSignal &signal : data.monitorSignals) {
        for (int m = 1; m <= kDriveModelCount; ++m) {
            // An end that does not resolve to a number yields no value, and the comparison is then
            // skipped.
            const auto minimum = resolver.value(signal.minimum, m);
            const auto maximum = resolver.value(signal.maximum, m);
            if (minimum && maximum && *minimum > *maximum) {
                errors.append({signal.source.file, signal.source.line,
                               QStringLiteral("monitor row %1 at model index %2: minimum %3 above maximum %4")
                                   .arg(signal.row).arg(m)
                                   .arg(TableCells::formatFixed(*minimum), TableCells::formatFixed(*maximum))});
                // Monitor errors bypass the Reporter; the break keeps it to one message per
                // signal, for the first inverted model.
                break;
            }
        }
    }
    return errors;
}

ChosenCellCounts TableConsistencyCheck::countChosenCells(const TableData &data)
{
    ChosenCellCounts counts;
    for (const ParameterRow &row : data.parameters) {
        // testFlag gives a bool, so each row adds 0 or 1 to each count.
        counts.defaults += row.chosen.testFlag(ChosenCell::Default);
        counts.minimums += row.chosen.testFlag(ChosenCell::Minimum);
        counts.maximums += row.chosen.testFlag(ChosenCell::Maximum);
        counts.divisors += row.chosen.testFlag(ChosenCell::Divisor);
    }
    return counts;
}

} // namespace q740
