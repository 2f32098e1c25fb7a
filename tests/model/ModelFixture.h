#pragma once

// Shared helpers of the model tests: a fixture that starts from the shared state's start values,
// answers prompts from a script and puts the number format back afterwards, and a few routines
// that build table rows by hand.

#include "model/VarDrive.h"
#include "model/VarDriveNumbers.h"
#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"
#include "model/VarDriveValues.h"
#include "platform/MemorySettingsStore.h"
#include "support/FreshSharedState.h"
#include "support/ManualWaiter.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <ostream>

// Readable failures: "12.3400" instead of a byte dump.
inline void PrintTo(const Currency &value, std::ostream *os)
{
    *os << FormatCurrency(0, 4, true, value).toStdString();
}

namespace q740::test {
namespace {

// Case tables print as their names in test listings.
template <typename Case>
    requires requires(const Case &c) { c.name; }
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

} // namespace

inline KroNumberFormat englishFormat()
{
    return {QLatin1Char('.'), QLatin1Char(',')};
}

inline KroNumberFormat germanFormat()
{
    return {QLatin1Char(','), QLatin1Char('.')};
}

// Sets a number format for a scope and restores the previous one.
class ScopedNumberFormat
{
public:
    explicit ScopedNumberFormat(const KroNumberFormat &format) : m_saved(NumberFormat()) { SetNumberFormat(format); }
    ~ScopedNumberFormat() { SetNumberFormat(m_saved); }
    ScopedNumberFormat(const ScopedNumberFormat &) = delete;
    ScopedNumberFormat &operator=(const ScopedNumberFormat &) = delete;

private:
    KroNumberFormat m_saved;
};

// What a hand-built row needs; everything else keeps the record's defaults.
struct RowSpec
{
    quint8 editType = PrmEditType::Number;
    Currency minimum;
    Currency maximum = 65535_cy;
    Currency divisor = 1_cy;
    QString unit;
    Currency value;           // in columns 0 to 3 and 8
    bool continuation = false;
};

// Appends a row to table (visible in every version and control mode) and returns it.
inline PRM_REC &addRow(PrmTable &table, const RowSpec &shape)
{
    const int row = table.count() + 1;
    auto record = std::make_unique<PRM_REC>();
    record->Index = row;
    record->Num = quint16(row);
    record->Menu = QLatin1Char('A');
    record->Menu_Sub = QLatin1Char('1');
    record->PRMNUM = quint16(row);
    record->PRMADDR = quint16(row);
    record->PARAMETER_ID = QStringLiteral("00-%1").arg(row, 2, 10, QLatin1Char('0'));
    record->SaveId = record->PARAMETER_ID;
    record->Title = QStringLiteral("Row %1").arg(row);
    record->EDIT_TYPE = shape.editType;
    record->FLASHNO_INDEX = FlashSetRange(0, 255);
    record->Visible_M1 = {true, true, true, true, false};
    record->IsContinuation = shape.continuation;
    record->DisabledText = QStringLiteral("Off");
    SetRangeValue(record->Range_Step, rkDivisor, shape.divisor);
    SetRangeValue(record->Range_Step, rkMinimum, shape.minimum);
    SetRangeValue(record->Range_Step, rkMaximum, shape.maximum);
    SetRangeUnit(record->Range_Step, shape.unit);
    for (int column : {0, 1, 2, 3, kDefaultColumn})
        record->Value_Index[size_t(column)] = shape.value;
    PRM_REC *stored = table.setRow(row, std::move(record));
    table.setCount(row);
    return *stored;
}

// A list parameter with items of the given values ("%.2d:%s" texts) available in every mode.
inline PRM_REC &addListRow(PrmTable &table, std::initializer_list<int> values, Currency value = {})
{
    RowSpec shape;
    shape.editType = PrmEditType::List;
    shape.maximum = 255_cy;
    shape.value = value;
    PRM_REC &record = addRow(table, shape);
    for (const int item : values)
        record.ValueSTR.AddItem(QString::asprintf("%.2d:Item %d", item, item), quint16(item), {true, true, true, true});
    return record;
}

inline void bind(TDependencyIndex index, int row)
{
    Tables().DependencyMap[size_t(index)] = row;
}

// Every model test starts from the start values of the shared state, with prompts answered from
// a script and the number format of the English locale.
class ModelTest : public ::testing::Test, protected FreshSharedState
{
protected:
    ModelTest() : m_format(englishFormat()) {}

    PrmTable &params() { return Tables().ParameterTable; }
    PrmTable &signalTable() { return Tables().MonitorTable; }

    ScopedNumberFormat m_format;
    MemorySettingsStore m_settings;
    ScriptedPrompt m_prompt;
    ManualWaiter m_waiter;
};

} // namespace q740::test
