#include "model/TableDefinitionData.h"

#include "model/tables/BuiltInTableData.h"

namespace q740 {

namespace {

struct DefinitionSource
{
    std::shared_ptr<const TableData> data;
    QString error; // faults of the last load, kept so that a damaged set is not read again and again
};

DefinitionSource &source()
{
    static DefinitionSource state;
    return state;
}

// Enough lines to find the fault; the rest are counted.
constexpr int kErrorLinesShown = 8;

} // namespace

std::shared_ptr<const TableData> TableDefinitionData(QString *error)
{
    DefinitionSource &state = source();
    if (!state.data && state.error.isEmpty()) {
        TableLoadResult result = BuiltInTableData::load();
        if (result.ok()) {
            state.data = std::make_shared<const TableData>(std::move(result.data));
        } else {
            QStringList lines;
            for (const TableError &fault : result.errors.mid(0, kErrorLinesShown))
                lines << fault.text();
            if (result.errors.size() > kErrorLinesShown)
                lines << QStringLiteral("(%1 more)").arg(result.errors.size() - kErrorLinesShown);
            state.error = QStringLiteral("Built-in table files damaged:\n") + lines.join(QLatin1Char('\n'));
        }
    }
    if (error)
        *error = state.error;
    return state.data;
}

void SetTableDefinitionData(std::shared_ptr<const TableData> data)
{
    DefinitionSource &state = source();
    state.data = std::move(data);
    state.error.clear();
}

QString TableSourceError(const SourceRef &source, const QString &reason)
{
    return QStringLiteral("Built-in table error: ") + source.where() + QStringLiteral(": ") + reason;
}

} // namespace q740
