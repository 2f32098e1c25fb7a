/*
 * Keeps what each grid cell shows in a fixed 81 by 9 array and hands it to the view through roles:
 * the text, the picture as an int under PictureRole, and a red or black foreground. Callers change
 * cells in place with edit(), which tells the view nothing, then call refresh() once for the
 * changed rectangle, which emits a single dataChanged.
 */
#include "plc/grid/LadderGridModel.h"

#include <QColor>

LadderGridModel::LadderGridModel(QObject *parent) : QAbstractTableModel(parent) {}

bool LadderGridModel::isInside(int row, int column)
{
    return row >= 0 && row < kRowCount && column >= 0 && column < kColumnCount;
}

bool LadderGridModel::isLadderCell(int row, int column)
{
    return row >= 1 && row < kRowCount && column >= 1 && column <= kLastLadderColumn;
}

int LadderGridModel::rowCount(const QModelIndex &parent) const
{
    // In a flat table an index has no children, so only the invalid root reports rows and columns.
    return parent.isValid() ? 0 : kRowCount;
}

int LadderGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant LadderGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const LadderGridCell &c = cell(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole: return c.Text;
    case PictureRole: return int(c.Picture);
    case Qt::ForegroundRole: return QColor(c.Red ? Qt::red : Qt::black);
    default: return {};
    }
}

Qt::ItemFlags LadderGridModel::flags(const QModelIndex &index) const
{
    // The header row and the rail columns can neither be selected nor reached with the cursor.
    if (!index.isValid() || !isLadderCell(index.row(), index.column()))
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

const LadderGridCell &LadderGridModel::cell(int row, int column) const
{
    // A shared empty cell answers reads outside the grid, so the array is never indexed out of
    // range.
    static const LadderGridCell empty;
    return isInside(row, column) ? m_cells[row][column] : empty;
}

LadderGridCell &LadderGridModel::edit(int row, int column)
{
    if (isInside(row, column))
        return m_cells[row][column];
    // The scratch cell is reset on each call, so a write outside the grid starts from blank and is
    // never shown.
    m_scratch = LadderGridCell();
    return m_scratch;
}

void LadderGridModel::refresh(int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    // The bounds are clamped before the check: refresh(-5, 0, 200, 3) repaints rows 0 to 80 in
    // columns 0 to 3. A range that is still inverted after clamping emits nothing.
    firstRow = qBound(0, firstRow, kRowCount - 1);
    lastRow = qBound(0, lastRow, kRowCount - 1);
    firstColumn = qBound(0, firstColumn, kColumnCount - 1);
    lastColumn = qBound(0, lastColumn, kColumnCount - 1);
    if (firstRow > lastRow || firstColumn > lastColumn)
        return;
    emit dataChanged(index(firstRow, firstColumn), index(lastRow, lastColumn));
}
