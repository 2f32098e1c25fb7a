#include "model/tables/BuiltInTableData.h"

#include "model/tables/TableConsistencyCheck.h"
#include "model/tables/TableDataReader.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace q740 {

namespace {

bool readFile(const QString &root, const QString &name, TableDataReader &reader, QByteArray &text)
{
    QFile file(root + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly)) {
        reader.addError(name, 0, QStringLiteral("table file missing"));
        return false;
    }
    text = file.readAll();
    return true;
}

} // namespace

TableLoadResult BuiltInTableData::load(const QString &root)
{
    TableDataReader reader;
    QByteArray text;
    using Read = bool (TableDataReader::*)(const QString &, const QByteArray &);
    // Member-function pointers let one loop read each top-level file with its own reader method,
    // in this order.
    const std::pair<const char *, Read> files[] = {
        {"software_versions.tsv", &TableDataReader::readSoftwareVersions},
        {"drive_models.tsv", &TableDataReader::readDriveModels},
        {"model_values.tsv", &TableDataReader::readModelValues},
        {"parameter_lists.tsv", &TableDataReader::readParameterLists},
        {"monitor_lists.tsv", &TableDataReader::readMonitorLists},
        {"monitor_signals.tsv", &TableDataReader::readMonitorSignals},
        {"monitor_groups.tsv", &TableDataReader::readMonitorGroups},
    };
    for (const auto &[name, read] : files) {
        const QString file = QString::fromLatin1(name);
        if (readFile(root, file, reader, text))
            (reader.*read)(file, text);
    }

    // Parameter groups in ascending order, each rows file before its variants file.
    const QDir parameters(root + QStringLiteral("/parameters"));
    if (parameters.exists()) {
        static const QRegularExpression kName(QStringLiteral("^group(\\d\\d)(-variants)?\\.tsv$"));
        // QDir::Name sorts the entries, but the QMap below orders groups by number, and that map
        // order drives the reading.
        QStringList names = parameters.entryList(QDir::Files, QDir::Name);
        QMap<int, std::pair<QString, QString>> groups; // group -> rows file, variants file
        for (const QString &name : names) {
            const QString file = QStringLiteral("parameters/") + name;
            const QRegularExpressionMatch match = kName.match(name);
            if (!match.hasMatch()) {
                reader.addError(file, 0, QStringLiteral("unexpected file in parameters/ (groupNN.tsv or groupNN-variants.tsv)"));
                continue;
            }
            // operator[] creates an empty pair for a new group number, so a lone variants file
            // leaves first empty; that case is reported below.
            auto &entry = groups[match.captured(1).toInt()];
            (match.captured(2).isEmpty() ? entry.first : entry.second) = file;
        }
        for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
            const auto &[rowsFile, variantsFile] = it.value();
            if (rowsFile.isEmpty()) {
                reader.addError(variantsFile, 0, QStringLiteral("variants of group %1 without its rows file")
                                                     .arg(it.key(), 2, 10, QLatin1Char('0')));
                continue;
            }
            if (readFile(root, rowsFile, reader, text))
                reader.readParameterRows(rowsFile, text, it.key());
            if (!variantsFile.isEmpty() && readFile(root, variantsFile, reader, text))
                reader.readParameterVariants(variantsFile, text, it.key());
        }
    }
    // finish() runs before takeData() so the reader can complete its data and record any last
    // errors before they are returned.
    reader.finish();
    return {reader.takeData(), reader.errors()};
}

// The consistency check runs only on data that loaded without fault, so it never reports faults
// that are really consequences of unread files.
TableErrors BuiltInTableData::loadChecked(const QString &root)
{
    const TableLoadResult result = load(root);
    if (!result.ok())
        return result.errors;
    return TableConsistencyCheck::run(result.data);
}

} // namespace q740
