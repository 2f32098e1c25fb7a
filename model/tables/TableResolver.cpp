/*
 * Computes how table rows read for one software index and drive model. parameter() starts from a
 * row's base fields, lets each variant whose from..to range holds the clamped index overwrite one
 * field, and only then turns the value cells into numbers through numberAt, which reads per-model
 * tables from the shared TableData. The list helpers filter items by the same index range, and one
 * overload also by a row's scaled limits. The resolver keeps only a reference to the TableData, so
 * that data must outlive it.
 */
#include "model/tables/TableResolver.h"

namespace q740 {

int TableResolver::clampSoftwareIndex(int softwareIndex)
{
    Q_ASSERT(softwareIndex >= 0);
    // Indices above kLastSoftwareVersionIndex resolve as that index, so a branch whose range
    // reaches it also covers later versions; a negative index still gives 0 when the assertion is
    // compiled out.
    return qBound(0, softwareIndex, kLastSoftwareVersionIndex);
}

std::optional<qint64> TableResolver::value(const ValueCell &cell, int modelIndex) const
{
    // Symbol cells end here, so numberAt, which asserts on them, is never reached for them from
    // this path.
    if (cell.kind == ValueCell::Kind::Symbol)
        return std::nullopt;
    return numberAt(cell, modelIndex);
}

qint64 TableResolver::numberAt(const ValueCell &cell, int modelIndex) const
{
    switch (cell.kind) {
    case ValueCell::Kind::Number:
        return cell.number;
    case ValueCell::Kind::ModelTable: {
        Q_ASSERT(modelIndex >= 1 && modelIndex <= kDriveModelCount);
        const auto table = m_data.modelTables.constFind(cell.table);
        // The reader rejects references to missing tables; an unchecked TableData gives 0.
        Q_ASSERT(table != m_data.modelTables.cend());
        if (table == m_data.modelTables.cend())
            return 0;
        // qBound keeps the lookup inside 1..kDriveModelCount when assertions are off; the result
        // is the factor times the model's entry, e.g. factor 2 and entry 15000 give 30000.
        return cell.factor * table->value(qBound(1, modelIndex, kDriveModelCount));
    }
    case ValueCell::Kind::Symbol:
        break;
    }
    // Reached only for Symbol cells; they resolve to 0.
    Q_ASSERT(false);
    return 0;
}

EffectiveParameter TableResolver::parameter(const ParameterRow &row, int softwareIndex, int modelIndex) const
{
    const int index = clampSoftwareIndex(softwareIndex);
    EffectiveParameter e;
    e.edit = row.edit;
    e.list = row.list;
    e.title = row.title;
    e.unit = row.unit;
    // The cells are copied unresolved, so a variant replaces the whole cell (a number or a model
    // reference) before the single numberAt call below.
    ValueCell defaultValue = row.defaultValue;
    ValueCell minimum = row.minimum;
    ValueCell maximum = row.maximum;
    e.divisor = row.divisor;
    e.flags = row.flags;
    e.versions = row.versions;
    // Variants apply in row order, so when two ranges hold the index, the later one wins for that
    // field: Default 0..13, then Default 5..13, at index 7 leaves the second.
    for (const ParameterVariant &v : row.variants) {
        if (index < v.from || index > v.to)
            continue;
        switch (v.field) {
        case ParameterField::Default: defaultValue = v.cell; break;
        case ParameterField::Minimum: minimum = v.cell; break;
        case ParameterField::Maximum: maximum = v.cell; break;
        case ParameterField::Divisor: e.divisor = v.number; break;
        case ParameterField::Title: e.title = v.text; break;
        case ParameterField::Unit: e.unit = v.text; break;
        case ParameterField::List: e.list = v.text; break;
        case ParameterField::Flags: e.flags = v.flags; break;
        case ParameterField::Versions: e.versions = v.versions; break;
        case ParameterField::Edit: e.edit = v.number; break;
        }
    }
    e.defaultValue = numberAt(defaultValue, modelIndex);
    e.minimum = numberAt(minimum, modelIndex);
    e.maximum = numberAt(maximum, modelIndex);
    // Membership is tested with softwareIndex as given, not with the clamped index used for the
    // branches.
    e.exists = e.versions.contains(softwareIndex);
    return e;
}

QList<ListItem> TableResolver::parameterListItems(const QString &kind, int softwareIndex) const
{
    const int index = clampSoftwareIndex(softwareIndex);
    QList<ListItem> items;
    // An unknown kind gives an empty list.
    if (const ListKind *list = m_data.parameterList(kind)) {
        for (const ListItem &item : list->items)
            if (index >= item.from && index <= item.to)
                items.append(item);
    }
    return items;
}

QList<ListItem> TableResolver::parameterListItems(const QString &kind, int softwareIndex, qint64 minimum,
                                                  qint64 maximum) const
{
    QList<ListItem> items = parameterListItems(kind, softwareIndex);
    items.removeIf([&](const ListItem &item) {
        // Item values are plain while the limits are scaled, so each value is widened and scaled
        // first: item 3 becomes 30000 and stays for limits 0..50000.
        const qint64 value = qint64(item.value) * kTableFixedScale;
        return value < minimum || value > maximum;
    });
    return items;
}

QList<ListItem> TableResolver::monitorListItems(const QString &kind) const
{
    const ListKind *list = m_data.monitorList(kind);
    // Monitor items carry no version range, so all of them are returned; an unknown kind gives an
    // empty list.
    return list ? list->items : QList<ListItem>();
}

} // namespace q740
