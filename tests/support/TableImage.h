#pragma once

// Header only, like FreshSharedState: the test support library links the platform alone, while
// this needs the model's shared records, which every test that includes it links already.
//
// A copy of everything a table build writes (both tables row by row, the dependency bindings, the
// monitor groups), so that the tables of two roads to the same selection can be compared, and a
// description of each difference that names the row and the part of it.

#include "model/VarDrive.h"
#include "model/VarDriveState.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace q740::test {

class TableImage
{
public:
    static TableImage capture()
    {
        const TableState &tables = Tables();
        TableImage image;
        image.m_parameters = copyRows(tables.ParameterTable);
        image.m_signals = copyRows(tables.MonitorTable);
        image.m_dependencyMap.assign(tables.DependencyMap.begin(), tables.DependencyMap.end());
        for (const MonitorGroupRecord &group : tables.MonitorGroups)
            image.m_monitorGroups << group.FirstRow << group.LastRow;
        return image;
    }

    int parameterRows() const { return int(m_parameters.size()); }

    // Empty when both hold the same tables; else one line per differing row or record.
    QStringList differences(const TableImage &other) const
    {
        QStringList lines;
        compareRows(QStringLiteral("parameter"), m_parameters, other.m_parameters, lines);
        compareRows(QStringLiteral("signal"), m_signals, other.m_signals, lines);
        if (m_dependencyMap != other.m_dependencyMap)
            lines << QStringLiteral("dependency bindings");
        if (m_monitorGroups != other.m_monitorGroups)
            lines << QStringLiteral("monitor groups");
        return lines;
    }

private:
    using Rows = std::vector<std::optional<PRM_REC>>;

    static Rows copyRows(const PrmTable &table)
    {
        Rows rows;
        for (int row = 1; row <= table.count(); ++row) {
            const PRM_REC *record = table.row(row);
            rows.push_back(record ? std::optional<PRM_REC>(*record) : std::nullopt);
        }
        return rows;
    }

    // The parts of two records of one row that differ.
    static QStringList partsThatDiffer(const PRM_REC &a, const PRM_REC &b)
    {
        QStringList parts;
        for (size_t column = 0; column < a.Value_Index.size(); ++column)
            if (a.Value_Index[column] != b.Value_Index[column])
                parts << QStringLiteral("value column %1 (%2 / %3)")
                             .arg(column)
                             .arg(a.Value_Index[column].raw())
                             .arg(b.Value_Index[column].raw());
        if (!(a.Range_Step == b.Range_Step))
            parts << QStringLiteral("range");
        if (!(a.ValueSTR == b.ValueSTR))
            parts << QStringLiteral("list items");
        if (a.Title != b.Title)
            parts << QStringLiteral("title");
        if (!(a.Dependencies == b.Dependencies))
            parts << QStringLiteral("dependencies");
        if (a.Refresh_Prm != b.Refresh_Prm)
            parts << QStringLiteral("refresh mark");
        if (a.FLASHNO_INDEX != b.FLASHNO_INDEX)
            parts << QStringLiteral("versions");
        if (parts.isEmpty())
            parts << QStringLiteral("other fields");
        return parts;
    }

    static void compareRows(const QString &kind, const Rows &mine, const Rows &theirs, QStringList &lines)
    {
        if (mine.size() != theirs.size())
            lines << QStringLiteral("%1 rows: %2 / %3").arg(kind).arg(mine.size()).arg(theirs.size());
        for (size_t i = 0; i < std::min(mine.size(), theirs.size()); ++i) {
            const std::optional<PRM_REC> &a = mine[i];
            const std::optional<PRM_REC> &b = theirs[i];
            if (a == b)
                continue;
            const QString name = a ? (a->PARAMETER_ID.isEmpty() ? a->Title : a->PARAMETER_ID) : QStringLiteral("-");
            lines << QStringLiteral("%1 row %2 %3: %4")
                         .arg(kind)
                         .arg(i + 1)
                         .arg(name, a && b ? partsThatDiffer(*a, *b).join(QStringLiteral(", "))
                                           : QStringLiteral("missing on one side"));
        }
    }

    Rows m_parameters;
    Rows m_signals;
    std::vector<int> m_dependencyMap;
    QList<int> m_monitorGroups;
};

} // namespace q740::test
