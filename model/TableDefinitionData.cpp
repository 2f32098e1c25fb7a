#include "model/TableDefinitionData.h"

#include "model/TableBuildState.h"
#include "model/tables/BuiltInTableData.h"

#include <future>
#include <mutex>
#include <optional>
#include <system_error>

namespace q740 {

namespace {

// Enough lines to find the fault; the rest are counted.
constexpr int kErrorLinesShown = 8;

// The read started by PreloadTableDefinitionData, until its first use takes it.
std::mutex preloadMutex;
std::future<TableLoadResult> preload;
bool preloadStarted = false;

std::optional<TableLoadResult> takePreload()
{
    const std::lock_guard lock(preloadMutex);
    if (!preload.valid())
        return std::nullopt;
    return preload.get();
}

} // namespace

void PreloadTableDefinitionData()
{
    const std::lock_guard lock(preloadMutex);
    if (preloadStarted)
        return;
    preloadStarted = true;
    try {
        preload = std::async(std::launch::async, [] { return BuiltInTableData::load(); });
    } catch (const std::system_error &) {
        // No thread to be had: the first use reads the files itself.
    }
}

std::shared_ptr<const TableData> TableDefinitionData(QString *error)
{
    TableBuildState &state = tableBuildState();
    if (!state.Definitions && state.DefinitionError.isEmpty()) {
        std::optional<TableLoadResult> preloaded = takePreload();
        TableLoadResult result = preloaded ? std::move(*preloaded) : BuiltInTableData::load();
        if (result.ok()) {
            state.Definitions = std::make_shared<const TableData>(std::move(result.data));
        } else {
            QStringList lines;
            for (const TableError &fault : result.errors.mid(0, kErrorLinesShown))
                lines << fault.text();
            if (result.errors.size() > kErrorLinesShown)
                lines << QStringLiteral("(%1 more)").arg(result.errors.size() - kErrorLinesShown);
            state.DefinitionError = QStringLiteral("Built-in table files damaged:\n") + lines.join(QLatin1Char('\n'));
        }
    }
    if (error)
        *error = state.DefinitionError;
    return state.Definitions;
}

void SetTableDefinitionData(std::shared_ptr<const TableData> data)
{
    (void)takePreload(); // other definitions: a read under way is not used
    TableBuildState &state = tableBuildState();
    state.Definitions = std::move(data);
    state.DefinitionError.clear();
}

QString TableSourceError(const SourceRef &source, const QString &reason)
{
    return QStringLiteral("Built-in table error: ") + source.where() + QStringLiteral(": ") + reason;
}

} // namespace q740
