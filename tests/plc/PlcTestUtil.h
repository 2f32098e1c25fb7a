#pragma once

#include "plc/ladder/LadderModel.h"

#include <QObject>

#include <gtest/gtest.h>

#include <vector>

namespace q740::test {

// Records every change notice of a ladder.
struct LadderNotices
{
    struct Notice
    {
        int firstRung, firstColumn, lastRung, lastColumn;
        bool operator==(const Notice &) const = default;
    };

    explicit LadderNotices(LadderModel &model)
    {
        QObject::connect(&model, &LadderModel::cellsChanged, &model,
                         [this](int fr, int fc, int lr, int lc) { notices.push_back({fr, fc, lr, lc}); });
    }

    std::vector<Notice> notices;
};

// A cell with a code and number, settings and symbol left empty.
inline PlcCell makeCell(quint8 code, quint8 number)
{
    PlcCell cell;
    cell.CellType = code;
    cell.ElementNumber = number;
    return cell;
}

// Sets a cell that must be accepted, with its settings.
inline void place(LadderModel &ladder, int rung, int column, quint8 code, quint8 number,
                  const std::array<quint8, 12> &bytes = {})
{
    ASSERT_TRUE(ladder.setElement(rung, column, code, number)) << rung << "/" << column;
    ASSERT_TRUE(ladder.setDataBytes(rung, column, bytes));
}

} // namespace q740::test
