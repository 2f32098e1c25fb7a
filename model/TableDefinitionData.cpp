/*
 * Serves the built-in table definitions from the shared table build state. The first call loads
 * them and caches either the data or one formatted error text, and later calls return that cached
 * result without loading again. SetTableDefinitionData replaces the data and clears the cached
 * error, which lets the next call load again. TableSourceError formats the fault of a single row.
 */
#include "model/TableDefinitionData.h"

#include "model/TableBuildState.h"
#include "model/tables/BuiltInTableData.h"

namespace q740 {

namespace {

// Enough lines to find the fault; the rest are counted.
constexpr int kErrorLinesShown = 8;

} // namespace

std::shared_ptr<const TableData> TableDefinitionData(QString *error)
{
    TableBuildState &state = tableBuildState();
    // A load happens only when neither data nor an error is cached, so a failed load is not
    // retried on every call.
    if (!state.Definitions && state.DefinitionError.isEmpty()) {
        TableLoadResult result = BuiltInTableData::load();
        if (result.ok()) {
            state.Definitions = std::make_shared<const TableData>(std::move(result.data));
        } else {
            QStringList lines;
            // With 12 faults, for example, this keeps the texts of the first 8 and then adds "(4
            // more)".
            for (const TableError &fault : result.errors.mid(0, kErrorLinesShown))
                lines << fault.text();
            if (result.errors.size() > kErrorLinesShown)
                lines << QStringLiteral("(%1 more)").arg(result.errors.size() - kErrorLinesShown);
            state.DefinitionError = QStringLiteral("Built-in table files damaged:\n") + lines.join(QLatin1Char('\n'));
        }
    }
    // Written on every call, so on success the caller gets the empty cached error.
    if (error)
        *error = state.DefinitionError;
    return state.Definitions;
}

void SetTableDefinitionData(std::shared_ptr<const TableData> data)
{
    TableBuildState &state = tableBuildState();
    state.Definitions = std::move(data);
    // Clearing the error also with null data makes the next TableDefinitionData call read the
    // built-in files again.
    state.DefinitionError.clear();
}

QString TableSourceError(const SourceRef &source, const QString &reason)
{
    return QStringLiteral("Built-in table error: ") + source.where() + QStringLiteral(": ") + reason;
}

} // namespace q740
