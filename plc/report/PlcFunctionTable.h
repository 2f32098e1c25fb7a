#pragma once

// The PLC report's table of function elements: one row for each coil or block of the ladder's
// coil column (relay coils, internal coils, timers, counters, comparators, operation blocks,
// add/subtract and multiply/divide blocks, in that order and by number), named, with its settings
// in words and its symbol. An element used in several rungs gives one row, from the first. The
// settings are read from the coil dialog's state after the kind's load, so the state holds the
// element described last.

#include <QList>
#include <QString>

#include <functional>
#include <initializer_list>

class PlcState;

namespace q740 {

class PlcEditState;

struct TOutputBlock
{
    QString Func;
    QString Settings; // lines separated by carriage returns
    QString Symbol;

    bool operator==(const TOutputBlock &) const = default;
};

class PlcFunctionTable
{
public:
    static constexpr int kMaxRows = 58;

    PlcFunctionTable(const PlcState &plc, PlcEditState &edit) : m_plc(plc), m_edit(edit) {}

    // Rebuilds the rows from the ladder.
    void BuildFunctionTable();
    const QList<TOutputBlock> &rows() const { return m_rows; }

    using Describe = QString (PlcFunctionTable::*)(int rung);
    // Appends a row for each number 1..count used in the coil column with one of codes; relay
    // coils (numbered 9 to 11) are looked for as n + 8.
    void AddFunctionRows(int count, std::initializer_list<quint8> codes, const char *pattern, Describe describe);

    QString DescribeQCoil(int rung);
    QString DescribeMCoil(int rung);
    QString DescribeTimerBlock(int rung);
    QString DescribeCounterBlock(int rung);
    QString DescribeCompareBlock(int rung);
    QString DescribeOperationBlock(int rung);
    QString DescribeAddSubtractBlock(int rung);
    QString DescribeMultDivBlock(int rung);

private:
    QString describeArithmetic(bool multiply);

    const PlcState &m_plc;
    PlcEditState &m_edit;
    QList<TOutputBlock> m_rows;
};

} // namespace q740
