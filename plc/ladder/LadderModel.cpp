/*
 * Holds the 80-rung grid of PlcCell and sends every edit through a validating setter that ends in
 * changed(). That call marks the ladder modified and then either emits cellsChanged at once or,
 * inside beginUpdate/endUpdate, widens one pending rectangle. endUpdate emits that rectangle when
 * the outermost pair closes.
 */
#include "plc/ladder/LadderModel.h"

#include "plc/ladder/PlcSymbolRule.h"

#include <algorithm>

namespace q740 {

LadderModel::LadderModel(QObject *parent) : QObject(parent) {}

bool LadderModel::isCellPosition(int rung, int column)
{
    return rung >= 1 && rung <= kRungCount && column >= 1 && column <= kCoilColumn;
}

const PlcCell &LadderModel::cell(int rung, int column) const
{
    // One static default cell, type Empty, is shared by every out-of-range read, including rung 0,
    // so callers can probe neighbours without their own bounds checks.
    static const PlcCell empty;
    if (rung < 1 || rung > kRungCount || column < 0 || column >= kColumnCount)
        return empty;
    return m_cells[rung][column];
}

bool LadderModel::setCell(int rung, int column, const PlcCell &cell)
{
    if (!isCellPosition(rung, column) || !PlcCode::IsValidCell(column, cell.CellType, cell.ElementNumber)
        || !PlcSymbolRule::accepts(cell.CellSymbol))
        return false;
    // at() does no bounds check, so the position test above must come first.
    PlcCell &target = at(rung, column);
    target = cell;
    // The copied cell's symbol is replaced by the rule's stored form of the text passed in.
    target.CellSymbol = PlcSymbolRule::stored(cell.CellSymbol);
    changed(rung, column, rung, column);
    return true;
}

bool LadderModel::setElement(int rung, int column, quint8 code, quint8 number)
{
    if (!isCellPosition(rung, column) || !PlcCode::IsValidCell(column, code, number))
        return false;
    PlcCell &target = at(rung, column);
    target.CellType = code;
    target.ElementNumber = number;
    changed(rung, column, rung, column);
    return true;
}

bool LadderModel::setCellType(int rung, int column, quint8 code)
{
    if (!isCellPosition(rung, column))
        return false;
    // The existing element number is kept, so IsValidCell judges the new code against it and
    // refuses a code that needs another number there.
    return setElement(rung, column, code, at(rung, column).ElementNumber);
}

bool LadderModel::setDataBytes(int rung, int column, const std::array<quint8, 12> &bytes)
{
    if (!isCellPosition(rung, column))
        return false;
    // The twelve settings bytes are stored without any check.
    at(rung, column).DataBytes = bytes;
    changed(rung, column, rung, column);
    return true;
}

bool LadderModel::setCellSymbol(int rung, int column, const QString &text)
{
    if (!isCellPosition(rung, column) || !PlcSymbolRule::accepts(text))
        return false;
    at(rung, column).CellSymbol = PlcSymbolRule::stored(text);
    changed(rung, column, rung, column);
    return true;
}

bool LadderModel::emptyCell(int rung, int column)
{
    return setElement(rung, column, PlcCode::Empty, 0);
}

void LadderModel::resetCells()
{
    for (auto &rung : m_cells)
        rung.fill(PlcCell());
    // Reports the whole grid, column 0 included, with modifies false so LadderModified is not set.
    changed(1, 0, kRungCount, kCoilColumn, false);
}

void LadderModel::setLadderModified(bool modified)
{
    // Emits only on a real change of the flag, so repeated markModified calls during a bulk update
    // signal once.
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit ladderModifiedChanged(modified);
}

void LadderModel::beginUpdate()
{
    ++m_updateDepth;
}

void LadderModel::endUpdate()
{
    Q_ASSERT(m_updateDepth > 0);
    // In release builds an unbalanced end is ignored instead of taking the depth below zero. Only
    // the outermost end emits, and only when a change arrived.
    if (m_updateDepth == 0 || --m_updateDepth > 0 || !m_pending)
        return;
    m_pending = false;
    emit cellsChanged(m_firstRung, m_firstColumn, m_lastRung, m_lastColumn);
}

void LadderModel::changed(int firstRung, int firstColumn, int lastRung, int lastColumn, bool modifies)
{
    // The modified flag is set at once even while an update gathers; only cellsChanged is
    // deferred.
    if (modifies)
        markModified();
    if (m_updateDepth == 0) {
        emit cellsChanged(firstRung, firstColumn, lastRung, lastColumn);
        return;
    }
    // The first change of an update sets the rectangle and later ones widen it. Example: changes
    // at rung 3, column 2 and then rung 10, column 7 report rungs 3..10 and columns 2..7, which
    // also covers unchanged cells in between.
    if (!m_pending) {
        m_pending = true;
        m_firstRung = firstRung;
        m_firstColumn = firstColumn;
        m_lastRung = lastRung;
        m_lastColumn = lastColumn;
        return;
    }
    m_firstRung = std::min(m_firstRung, firstRung);
    m_firstColumn = std::min(m_firstColumn, firstColumn);
    m_lastRung = std::max(m_lastRung, lastRung);
    m_lastColumn = std::max(m_lastColumn, lastColumn);
}

} // namespace q740
