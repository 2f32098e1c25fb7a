#include "model/TableDefinitionData.h"

#include "model/TableBuildState.h"
#include "model/tables/BuiltInTableData.h"

#include <QThread>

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

void PreloadTableDefinitionData(std::function<TableLoadResult()> read)
{
    const std::lock_guard lock(preloadMutex);
    if (preloadStarted)
        return;
    preloadStarted = true;
    // Qt takes the first thread that uses it for the main thread, and the read makes objects (the
    // files it opens): the caller claims it first, or a read that wins the race would leave the
    // application object in a thread Qt does not count as the main one.
    (void)QThread::currentThread();
    try {
        if (!read)
            read = [] { return BuiltInTableData::load(); };
        preload = std::async(std::launch::async, std::move(read));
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
