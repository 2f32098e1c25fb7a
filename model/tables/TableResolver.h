#pragma once

// Effective values of the built-in tables for one drive selection: a row's fields with the
// version branches of the selected software index applied and the per-model references taken
// at the selected model, and the list items that exist in a software index. The table builder
// calls these while it fills the table rows.

#include "model/tables/TableData.h"

#include <optional>

namespace q740 {

// A parameter row as it is defined for one selection. Values × 10000; divisor plain.
struct EffectiveParameter
{
    int edit = 0;
    QString list; // empty for none
    QString title;
    QString unit;
    qint64 defaultValue = 0;
    qint64 minimum = 0;
    qint64 maximum = 0;
    int divisor = 1;
    ParameterFlags flags;
    VersionSet versions;
    bool exists = false; // the selected software index is in versions
};

class TableResolver
{
public:
    explicit TableResolver(const TableData &data) : m_data(data) {}

    // softwareIndex >= 0: an index above 13 (a version served by a flash definition file) takes the
    // branches of index 13, as every branch holds from its first index on. modelIndex 1..41.
    EffectiveParameter parameter(const ParameterRow &row, int softwareIndex, int modelIndex) const;

    // A number, or a per-model table at the model times its factor. Symbolic values (monitor
    // ranges) have no number here: nullopt, the builder takes them from its computed maxima.
    std::optional<qint64> value(const ValueCell &cell, int modelIndex) const;

    // The items of a parameter list kind that exist in the software index, in order; empty for a
    // kind without items.
    QList<ListItem> parameterListItems(const QString &kind, int softwareIndex) const;
    // The same, limited to the values minimum..maximum (× 10000) of the row that shows them.
    QList<ListItem> parameterListItems(const QString &kind, int softwareIndex, qint64 minimum, qint64 maximum) const;
    QList<ListItem> monitorListItems(const QString &kind) const;

    static int clampSoftwareIndex(int softwareIndex);

private:
    qint64 numberAt(const ValueCell &cell, int modelIndex) const;

    const TableData &m_data;
};

} // namespace q740
