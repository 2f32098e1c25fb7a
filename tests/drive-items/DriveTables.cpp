#include "DriveTables.h"

#include "model/DriveItems.h"
#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"
#include "model/tables/BuiltInTableData.h"

#include <gtest/gtest.h>

#include <QHash>

#include <memory>

namespace q740::test {
namespace {

// The identities the tests reach, by their names in the data.
const QHash<QString, TDependencyIndex> &identityNames()
{
    static const QHash<QString, TDependencyIndex> names = [] {
        QHash<QString, TDependencyIndex> n;
        const std::pair<const char *, TDependencyIndex> list[] = {
            {"deiDriveModel", deiDriveModel},
            {"deiSoftwareVersion", deiSoftwareVersion},
            {"deiResetParameter", deiResetParameter},
            {"deiOperationSignal", deiOperationSignal},
            {"deiReverseCommand", deiReverseCommand},
            {"deiFrequencyCommand", deiFrequencyCommand},
            {"deiOperationState", deiOperationState},
            {"deiDirectionState", deiDirectionState},
            {"deiReadyState", deiReadyState},
            {"dei440VState", dei440VState},
            {"deiFreqAgreeState", deiFreqAgreeState},
            {"deiOverTorqueState", deiOverTorqueState},
            {"deiTerminalS1", deiTerminalS1},
            {"deiTerminalS8", deiTerminalS8},
            {"deiFrequencyReference", deiFrequencyReference},
            {"PidOut_Addr", PidOut_Addr},
            {"deiOutputCurrent", deiOutputCurrent},
            {"deiOutputVoltage", deiOutputVoltage},
            {"deiDcBusVoltage", deiDcBusVoltage},
            {"deiOutputPower", deiOutputPower},
            {"deiMotorSpeed", deiMotorSpeed},
            {"deiFaultDescription", deiFaultDescription},
            {"deiFaultLog1", deiFaultLog1},
            {"deiFaultLog4", deiFaultLog4},
            {"deiWarning", deiWarning},
            {"deiRelay1", deiRelay1},
            {"deiRelay3", deiRelay3},
            {"deiAnalogAO1", deiAnalogAO1},
            {"deiAnalogAO1_Volts", deiAnalogAO1_Volts},
            {"deiAnalogAi1", deiAnalogAi1},
            {"deiAnalogAi1_Amps", deiAnalogAi1_Amps},
            {"deiAnalogAi2", deiAnalogAi2},
            {"deiAnalogAi2_Volts", deiAnalogAi2_Volts},
            {"deiMaximumFrequency", deiMaximumFrequency},
            {"deiMotorFla", deiMotorFla},
            {"deiMotorRatedVoltage", deiMotorRatedVoltage},
            {"deiMotorPoles", deiMotorPoles},
        };
        for (const auto &[name, index] : list)
            n.insert(QString::fromLatin1(name), index);
        return n;
    }();
    return names;
}

TAdvancedOscOrder orderOf(const QString &name)
{
    if (name == QLatin1String("aooMaskThenShift"))
        return aooMaskThenShift;
    if (name == QLatin1String("aooShiftThenMask"))
        return aooShiftThenMask;
    if (name == QLatin1String("aooMultiplyThenDivide"))
        return aooMultiplyThenDivide;
    return aooDivideThenMultiply;
}

// A number cell as it is, a per-model cell at model index 1; a named maximum has no fixed value.
Currency cellValue(const TableData &data, const ValueCell &cell, Currency fallback)
{
    switch (cell.kind) {
    case ValueCell::Kind::Number:
        return Currency::fromRaw(cell.number);
    case ValueCell::Kind::ModelTable:
        return Currency::fromRaw(data.modelTables.value(cell.table).value(1) * cell.factor);
    case ValueCell::Kind::Symbol:
        break;
    }
    return fallback;
}

void bindOnce(const QStringList &names, int row)
{
    for (const QString &name : names) {
        const auto it = identityNames().constFind(name);
        if (it != identityNames().cend() && Tables().DependencyMap[size_t(*it)] < 0)
            Tables().DependencyMap[size_t(*it)] = row;
    }
}

std::unique_ptr<PRM_REC> baseRecord(int row, quint16 address, const QString &title)
{
    auto record = std::make_unique<PRM_REC>();
    record->Index = row;
    record->Num = quint16(row);
    record->PRMNUM = quint16(row);
    record->PRMADDR = address;
    record->Title = title;
    record->Menu_Sub = QLatin1Char('1');
    record->FLASHNO_INDEX = FlashSetRange(0, 255);
    record->Visible_M1 = {true, true, true, true, false};
    return record;
}

} // namespace

bool LoadDriveTables()
{
    const TableLoadResult loaded = BuiltInTableData::load();
    if (!loaded.ok()) {
        ADD_FAILURE() << "built-in table data: " << loaded.errors.size() << " faults";
        return false;
    }
    const auto data = std::make_shared<const TableData>(loaded.data);
    TTableState &tables = Tables();

    for (const MonitorSignal &signal : data->monitorSignals) {
        auto record = baseRecord(signal.row, signal.registerAddress, signal.title);
        record->Menu = QLatin1Char('U');
        record->EDIT_TYPE = signal.operation.isEmpty() ? SignalEditType::Number : SignalEditType::Advanced;
        record->Mask = signal.mask;
        record->AdvancedOscOperations.Order = orderOf(signal.operation);
        record->AdvancedOscOperations.Value1.Value = Currency::fromWhole(signal.value1);
        record->AdvancedOscOperations.Value2.Value = Currency::fromWhole(signal.value2);
        SetRangeValue(record->Range_Step, rkDivisor, Currency::fromWhole(signal.divisor));
        SetRangeValue(record->Range_Step, rkMinimum, cellValue(*data, signal.minimum, Currency()));
        SetRangeValue(record->Range_Step, rkMaximum, cellValue(*data, signal.maximum, 65535_cy));
        record->AdvancedOscRange.Minimum.Value = cellValue(*data, signal.minimum, Currency());
        record->AdvancedOscRange.Maximum.Value = cellValue(*data, signal.maximum, 65535_cy);
        if (signal.maximum.kind == ValueCell::Kind::Symbol) {
            // A computed maximum of the polled drive (Max_Freq, Max_Volt, Max_RPM).
            static const QHash<QString, TDependencyIndex> maxima = {
                {QStringLiteral("Max_Freq"), Max_Freq}, {QStringLiteral("Max_Volt"), Max_Volt},
                {QStringLiteral("Max_RPM"), Max_RPM},   {QStringLiteral("Max_Curr"), Max_Curr}};
            record->AdvancedOscRange.Maximum.Index = {maxima.value(signal.maximum.symbol, deiNone), aitValue};
        }
        tables.MonitorTable.setRow(signal.row, std::move(record));
        tables.MonitorTable.setCount(qMax(tables.MonitorTable.count(), signal.row));
        bindOnce(signal.identities, signal.row);
    }
    for (const MonitorGroup &group : data->monitorGroups)
        tables.MonitorGroups[size_t(group.group)] = {group.firstRow, group.lastRow};

    int row = 0;
    for (const ParameterRow &parameter : data->parameters) {
        if (parameter.bindings.isEmpty())
            continue;
        auto record = baseRecord(++row, parameter.registerAddress, parameter.title);
        record->Menu = QLatin1Char('A');
        record->PARAMETER_ID = parameter.id;
        record->EDIT_TYPE = quint8(parameter.edit == 1 ? PrmEditType::List : PrmEditType::Number);
        SetRangeValue(record->Range_Step, rkDivisor, Currency::fromWhole(parameter.divisor));
        SetRangeValue(record->Range_Step, rkMinimum, cellValue(*data, parameter.minimum, Currency()));
        SetRangeValue(record->Range_Step, rkMaximum, cellValue(*data, parameter.maximum, 65535_cy));
        tables.ParameterTable.setRow(row, std::move(record));
        tables.ParameterTable.setCount(row);
        bindOnce(parameter.bindings, row);
    }

    for (const SoftwareVersion &version : data->softwareVersions) {
        auto record = std::make_unique<FLASH_REC>();
        record->Num = quint8(version.index);
        record->FlashNum = version.flashNo;
        record->FlashStr = version.formatted(version.name, QLatin1Char('.'));
        tables.FlashVersionTable[size_t(version.index)] = std::move(record);
        tables.FlashVersionCount = qMax(tables.FlashVersionCount, version.index + 1);
    }
    for (const DriveModel &model : data->driveModels) {
        auto record = std::make_unique<INVERTER_REC>();
        record->Num = quint8(model.index);
        record->InvNum = {model.code, model.code};
        record->InvStr = model.text;
        tables.DriveModelTable[size_t(model.index)] = std::move(record);
        tables.DriveModelCount = qMax(tables.DriveModelCount, model.index);
    }
    SetRatedCurrentLookup([data](int modelIndex) {
        return Currency::fromRaw(data->modelTables.value(24).value(modelIndex));
    });
    return true;
}

void UnloadDriveTables()
{
    SetRatedCurrentLookup({});
}

int SignalRow(TDependencyIndex index)
{
    return Tables().BoundRow(index);
}

} // namespace q740::test
