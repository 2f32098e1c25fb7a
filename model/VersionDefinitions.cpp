/*
 * Builds the software-version and drive-model lists from the shared table definition data, and
 * answers lookups over the registered models. Both Define functions fetch the data and stop at the
 * first failure: a missing table or a bad FLASH NO. is raised through RaiseTableBuildError, and a
 * rejected Add returns false. Model lookups scan DriveModelTable from slot 1 upward.
 * GetModelDefault reads the per-model tables straight from the definition data.
 */
#include "model/VersionDefinitions.h"

#include "model/TableBuilder.h"
#include "model/TableDefinitionData.h"
#include "model/VarDriveState.h"

bool DefineFlashVersions()
{
    QString error;
    const std::shared_ptr<const q740::TableData> data = q740::TableDefinitionData(&error);
    if (!data)
        return RaiseTableBuildError(error);
    // The separator is read once, so that every version's name and display text use the same
    // system number format.
    const QChar decimal = LocaleDecimalSeparator();
    for (const q740::SoftwareVersion &version : data->softwareVersions) {
        // flashNo is narrowed to quint16 below, so values outside 0 to 0xFFFF are rejected rather
        // than wrapped; 70000, for example, stops the build.
        if (version.flashNo < 0 || version.flashNo > 0xFFFF)
            return RaiseTableBuildError(q740::TableSourceError(
                version.source, QStringLiteral("FLASH NO. %1 is not a register word").arg(version.flashNo)));
        if (!AddFlashVersion(quint16(version.index), quint16(version.flashNo), version.formatted(version.name, decimal),
                             version.formatted(version.display, decimal)))
            return false;
    }
    return true;
}

bool DefineDriveModels()
{
    QString error;
    const std::shared_ptr<const q740::TableData> data = q740::TableDefinitionData(&error);
    if (!data)
        return RaiseTableBuildError(error);
    for (const q740::DriveModel &model : data->driveModels)
        if (!AddDriveModel(quint16(model.index), model.code, model.text, -1))
            return false;
    return true;
}

int FindModelIndex(int ModelCode, int Default)
{
    const TableState &tables = Tables();
    // The clamp keeps a DriveModelCount above kMaxDriveModels from indexing past the table; slots
    // can be empty, hence the null check.
    const int count = qMin(tables.DriveModelCount, kMaxDriveModels);
    for (int index = 1; index <= count; ++index) {
        const INVERTER_REC *model = tables.DriveModelTable[size_t(index)].get();
        if (model && model->InvNum.IsSameModel(ModelCode))
            return index;
    }
    return Default;
}

QString GetModelText(int ModelCode, bool RightPart)
{
    const QString unknown = QStringLiteral("UNKNOWN");
    const int index = FindModelIndex(ModelCode, 0);
    if (index <= 0)
        return unknown;
    const QString &text = Tables().DriveModelTable[size_t(index)]->InvStr;
    const qsizetype separator = text.indexOf(QLatin1String(": "));
    if (separator < 0)
        return unknown;
    // For "Q740-2001: 1HP / 0.75kW 230V", separator is 9, so the name is "Q740-2001" and mid(11)
    // gives "1HP / 0.75kW 230V".
    const QString part = RightPart ? text.mid(separator + 2) : text.left(separator).trimmed();
    return part.isEmpty() ? unknown : part;
}

QString GetModelName(int ModelCode)
{
    return GetModelText(ModelCode, false);
}

QString GetModelRating(int ModelCode)
{
    return GetModelText(ModelCode, true);
}

int FindModelByText(const QString &Text)
{
    const TableState &tables = Tables();
    int firstCode = -1;
    // Unlike FindModelIndex, this scans every slot up to kMaxDriveModels, skipping empty ones, and
    // treats InvNum.Maximum as the model's code.
    for (int slot = 1; slot <= kMaxDriveModels; ++slot) {
        const INVERTER_REC *model = tables.DriveModelTable[size_t(slot)].get();
        if (!model)
            continue;
        if (firstCode < 0)
            firstCode = model->InvNum.Maximum;
        const QString name = GetModelName(model->InvNum.Maximum);
        if (QString::compare(Text, name, Qt::CaseInsensitive) == 0)
            return model->InvNum.Maximum;
    }
    // Reached only when no name matched; firstCode stays -1 when no slot is filled.
    if (QString::compare(Text, QLatin1String("UNKNOWN"), Qt::CaseInsensitive) == 0)
        return firstCode;
    return -1;
}

Currency GetModelDefault(int Table, int ModelIndex)
{
    if (ModelIndex < 1 || ModelIndex > q740::kDriveModelCount)
        return {};
    const std::shared_ptr<const q740::TableData> data = q740::TableDefinitionData();
    if (!data)
        return {};
    const auto table = data->modelTables.constFind(Table);
    if (table == data->modelTables.cend())
        return {};
    // The stored element becomes Currency's raw value.
    return Currency::fromRaw(table->value(ModelIndex));
}
