#pragma once

// A small drive family built by hand for the file tests and the fuzz targets: three models, six
// software versions, a dozen parameter rows of every kind the file writer distinguishes and two
// monitor signals, rebuilt for the selection in driveState() the way the table builder rebuilds
// the real tables (in place, defaults by model, rows and list items by software version).

#include "model/VarDrive.h"
#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"

#include <array>
#include <memory>
#include <utility>

namespace q740::test {

// Row numbers of the hand-built parameter table.
namespace HandRow {
inline constexpr int ControlMode = 1;   // 00-00 list, items 0 to 2 (2 from version 5)
inline constexpr int Direction = 2;     // 00-01 list, run-time changeable
inline constexpr int UpperLimit = 3;    // 00-05 "%", divisor 10
inline constexpr int CommFrequency = 4; // 00-08 "Hz", divisor 100, from version 3
inline constexpr int Offset = 5;        // 00-10 signed, divisor 10
inline constexpr int OutputVoltage = 6; // 00-12 monitor only
inline constexpr int MotorCurrent = 7;  // 01-00 "A", divisor 100, model-dependent default
inline constexpr int Internal = 8;      // no SaveId
inline constexpr int TerminalS1 = 9;    // 02-03 list with a title longer than 30 characters
inline constexpr int Speed = 10;        // 03-01 unit longer than 7 characters
inline constexpr int StopMode = 11;     // 05-00 list, item 1 not offered in control mode 0
inline constexpr int LongKey = 12;      // a SaveId of 12 characters
inline constexpr int Count = 12;
} // namespace HandRow

// The record of a row, rebuilt in place like the table builder's rebuild does.
inline PRM_REC &placeRow(PrmTable &table, int row)
{
    PRM_REC *record = table.row(row);
    if (!record)
        record = table.setRow(row, std::make_unique<PRM_REC>());
    else
        *record = PRM_REC();
    return *record;
}

struct HandRowSpec
{
    int group;
    int index;
    QString title;
    quint8 editType;
    QString unit;
    Currency minimum;
    Currency maximum;
    Currency divisor;
    Currency value;
    FLASHSET versions = FlashSetRange(0, 255);
};

inline PRM_REC &defineRow(PrmTable &table, int row, const HandRowSpec &shape)
{
    PRM_REC &r = placeRow(table, row);
    r.Index = row;
    r.Num = quint16(row);
    r.Menu = QChar(u'A' + shape.group);
    r.Menu_Sub = QLatin1Char('1');
    r.PRMNUM = quint16(shape.index);
    r.PRMADDR = quint16(shape.group * 256 + shape.index);
    r.PARAMETER_ID = QString::asprintf("%.2d-%.2d", shape.group, shape.index);
    r.SaveId = r.PARAMETER_ID;
    r.Title = shape.title;
    r.EDIT_TYPE = shape.editType;
    r.FLASHNO_INDEX = shape.versions;
    r.APPLICATION_ID = FlashSetRange(1, 9);
    r.Visible_M1 = {true, true, true, true, false};
    r.DisabledText = QStringLiteral("Off");
    SetRangeValue(r.Range_Step, rkDivisor, shape.divisor);
    SetRangeValue(r.Range_Step, rkMinimum, shape.minimum);
    SetRangeValue(r.Range_Step, rkMaximum, shape.maximum);
    SetRangeUnit(r.Range_Step, shape.unit);
    for (int column : {0, 1, 2, 3, kDriveValueColumn, kDefaultColumn})
        r.Value_Index[size_t(column)] = shape.value;
    return r;
}

inline void addItems(PRM_REC &r, std::initializer_list<std::pair<int, const char *>> items)
{
    for (const auto &[value, text] : items)
        r.ValueSTR.AddItem(QString::asprintf("%.2d:%s", value, text), quint16(value), {true, true, true, true});
}

// Builds the hand-made tables for the selection in driveState(): defaults depend on the model,
// rows and list items on the software version, as the built-in tables do.
inline bool rebuildHandBuiltTables()
{
    PrmTable &t = Tables().ParameterTable;
    const int version = driveState().SoftwareVersionIndex;
    const int code = driveState().DriveModelCode;
    const bool class400 = code >= 33;

    PRM_REC &mode = defineRow(t, HandRow::ControlMode, {0, 0, QStringLiteral("Control Mode Selection"), PrmEditType::List, {}, 0_cy, 2_cy, 1_cy, 0_cy});
    addItems(mode, {{0, "V/F"}, {1, "SLV"}});
    if (version >= 5)
        addItems(mode, {{2, "PMSLV"}});
    mode.Dependencies = {deiControlMode, deiNone};

    PRM_REC &direction = defineRow(t, HandRow::Direction, {0, 1, QStringLiteral("Motor's rotation Direction"), PrmEditType::List, {}, 0_cy, 1_cy, 1_cy, 0_cy});
    addItems(direction, {{0, "Forward"}, {1, "Reverse"}});
    direction.RUNNING = true;

    defineRow(t, HandRow::UpperLimit, {0, 5, QStringLiteral("Upper Frequency Limit"), PrmEditType::Number, QStringLiteral("%"), 0.1_cy, 109_cy, 10_cy, class400 ? 105_cy : 100_cy});
    defineRow(t, HandRow::CommFrequency, {0, 8, QStringLiteral("Communication Freq. Command"), PrmEditType::Number, QStringLiteral("Hz"), 0_cy, 599_cy, 100_cy, 0_cy, FlashSetRange(3, 255)});
    defineRow(t, HandRow::Offset, {0, 10, QStringLiteral("Frequency Offset"), PrmEditType::Number, QStringLiteral("%"), -100_cy, 100_cy, 10_cy, -5_cy});
    defineRow(t, HandRow::OutputVoltage, {0, 12, QStringLiteral("Output Voltage"), PrmEditType::Number, QStringLiteral("V"), 0_cy, 600_cy, 1_cy, 0_cy}).MONITOR_ONLY = true;
    PRM_REC &current = defineRow(t, HandRow::MotorCurrent, {1, 0, QStringLiteral("Motor Rated Current"), PrmEditType::Number, QStringLiteral("A"), 0_cy, 655.35_cy, 100_cy, code == 1 ? 3.1_cy : code == 2 ? 6.2_cy : 1.6_cy});
    current.KVA_TOTAL = true;
    defineRow(t, HandRow::Internal, {1, 1, QStringLiteral("Internal"), PrmEditType::Number, {}, 0_cy, 10_cy, 1_cy, 1_cy}).SaveId.clear();
    PRM_REC &s1 = defineRow(t, HandRow::TerminalS1, {2, 3, QStringLiteral("Multi-function Terminal Function Setting S1"), PrmEditType::List, {}, 0_cy, 3_cy, 1_cy, 3_cy});
    addItems(s1, {{0, "Forward Run"}, {1, "Reverse Run"}, {2, "Multi-speed 1"}, {3, "Jog Forward"}});
    defineRow(t, HandRow::Speed, {3, 1, QStringLiteral("Motor Speed"), PrmEditType::Number, QStringLiteral("rpm/min*"), 0_cy, 60000_cy, 1_cy, 1750_cy});
    PRM_REC &stop = defineRow(t, HandRow::StopMode, {5, 0, QStringLiteral("Stop Mode"), PrmEditType::List, {}, 0_cy, 3_cy, 1_cy, 0_cy});
    addItems(stop, {{0, "Decel"}, {1, "Coast"}, {3, "DC brake"}});
    stop.ValueSTR.ENABLE_A[1][0] = false;
    PRM_REC &longKey = defineRow(t, HandRow::LongKey, {5, 1, QStringLiteral("Pump Set Point"), PrmEditType::Number, QStringLiteral("BAR"), 0_cy, 60_cy, 1000_cy, 12.5_cy});
    longKey.SaveId = QStringLiteral("PUMPSETPOINT");
    t.setCount(HandRow::Count);
    Tables().DependencyMap[deiControlMode] = HandRow::ControlMode;

    PrmTable &s = Tables().MonitorTable;
    for (int row = 1; row <= 2; ++row) {
        PRM_REC &signal = placeRow(s, row);
        signal.Index = row;
        signal.Menu = QLatin1Char('U');
        signal.Menu_Sub = QLatin1Char('1');
        signal.PRMNUM = quint16(row);
        signal.PRMADDR = quint16(0x2500 + row);
        signal.Title = row == 1 ? QStringLiteral("Output Frequency") : QStringLiteral("Output Current");
        signal.SaveId = row == 1 ? QStringLiteral("OutFrq") : QStringLiteral("OutCur");
        signal.FLASHNO_INDEX = FlashSetRange(0, 255);
        SetRangeValue(signal.Range_Step, rkDivisor, 100_cy);
        SetRangeValue(signal.Range_Step, rkMaximum, 599_cy);
        SetRangeUnit(signal.Range_Step, row == 1 ? QStringLiteral("Hz") : QStringLiteral("A"));
    }
    s.setCount(2);
    return true;
}

// Models and versions of the hand-made family: codes 1, 2 and 33; FLASH NO. 0, 100, 1001, 101,
// 102 and 110 at indexes 0 to 5.
inline void defineHandBuiltFamily()
{
    TableState &tables = Tables();
    const std::array<std::pair<int, const char *>, 3> models{{{1, "Q740-2001: 1HP / 0.75kW 230V"},
                                                              {2, "Q740-2002: 2HP / 1.5kW 230V"},
                                                              {33, "Q740-4001: 1HP / 0.75kW 460V"}}};
    const std::array<int, 3> modelSlots{1, 2, 19};
    for (size_t i = 0; i < models.size(); ++i) {
        auto model = std::make_unique<INVERTER_REC>();
        model->Num = quint8(modelSlots[i]);
        model->InvNum = {models[i].first, models[i].first};
        model->InvStr = QString::fromLatin1(models[i].second);
        tables.DriveModelTable[size_t(modelSlots[i])] = std::move(model);
    }
    tables.DriveModelCount = 19;
    const std::array<int, 6> flashNumbers{0, 100, 1001, 101, 102, 110};
    for (size_t i = 0; i < flashNumbers.size(); ++i) {
        auto version = std::make_unique<FLASH_REC>();
        version->Num = quint8(i);
        version->FlashNum = flashNumbers[i];
        version->FlashStr = i == 0 ? QStringLiteral("Standard Software") : QString::number(flashNumbers[i]);
        tables.FlashVersionTable[i] = std::move(version);
    }
    tables.FlashVersionCount = int(flashNumbers.size());
    tables.LastFlashVersionIndex = quint16(flashNumbers.size() - 1);
}

// Selects a model and a software version and rebuilds the tables for them.
inline void selectAndRebuild(int modelCode, int versionIndex, int column = 0)
{
    DriveState &drive = driveState();
    drive.DriveModelCode = modelCode;
    drive.DriveModelIndex = modelCode == 1 ? 0 : modelCode == 2 ? 1 : 18;
    drive.SoftwareVersionIndex = versionIndex;
    drive.SelectedFlashNo = quint16(Tables().FlashVersionTable[size_t(versionIndex)]->FlashNum);
    drive.ControlModeColumn = quint8(column);
    rebuildHandBuiltTables();
}

} // namespace q740::test
