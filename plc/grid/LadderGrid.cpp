/*
 * Draws the ladder model into a table view and reports cursor moves, clicks and keys to the
 * editor. The constructor fixes the cell sizes, hides both headers and fills every ladder cell
 * through drawFromLadder, which turns a model cell into a picture and caption with LadderCellLook.
 * The model's cellsChanged signal redraws the changed range, clamped to rungs and ladder columns,
 * and then refreshes it once. Cursor moves pass through Qt's currentChanged, which emits
 * cellSelected unless the model runs a bulk update; reselectCurrent and revisitCurrentCell report
 * a cell the cursor already sits on. A key press is offered to listeners before the table's own
 * navigation sees it.
 */
#include "plc/grid/LadderGrid.h"

#include "plc/grid/LadderCellDelegate.h"
#include "plc/grid/LadderCellLook.h"
#include "plc/ladder/LadderCursor.h"
#include "plc/ladder/LadderModel.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>

using q740::LadderModel;

// Members are initialised in declaration order, so m_cells exists before the delegate is given a
// reference to it.
LadderGrid::LadderGrid(LadderModel &ladder, QWidget *parent)
    : QTableView(parent), m_ladder(ladder), m_cells(new LadderGridModel(this)),
      m_delegate(new LadderCellDelegate(*m_cells, this))
{
    setModel(m_cells);
    setItemDelegate(m_delegate);
    setFont(m_delegate->cellFont());
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Fixed sizes, with the header minimum lowered to 1, let showEvent narrow the rail columns to
    // kShownRailWidth without the header's own minimum clamping them.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultSectionSize(kCellWidth);
    verticalHeader()->setDefaultSectionSize(kCellHeight);
    setShowGrid(false);
    // Cells are never edited as text, and single item selection keeps exactly one current cell.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    setWordWrap(false);
    // The vertical scroll moves in whole rungs; the horizontal scroll moves by pixels, so the
    // narrowed rail columns scroll smoothly.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    viewport()->setCursor(Qt::PointingHandCursor);
    // Only the focus frame marks the current cell: no selection colour.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Highlight, Qt::transparent);
    setPalette(colours);

    // The corner cell of the header row; that row is hidden once the grid is first shown.
    m_cells->edit(0, 0).Text = QStringLiteral("Line #");
    // Only rungs 1 to 80 in columns 1 to 7 come from the model; the rail columns stay blank until
    // placeRails and the rung labels fill them.
    for (int row = 1; row < LadderGridModel::kRowCount; ++row)
        for (int column = 1; column <= LadderGridModel::kLastLadderColumn; ++column)
            drawFromLadder(row, column);

    connect(&m_ladder, &LadderModel::cellsChanged, this, &LadderGrid::onCellsChanged);
    // The lambda ignores the clicked index and reports the current cell, which the click has just
    // moved.
    connect(this, &QAbstractItemView::clicked, this, [this] {
        if (!GridUpdating())
            emit cellClicked(Row(), Col());
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { emit cellDoubleClicked(Row(), Col()); });
    // The cursor starts on rung 1, column 1, after the cells are filled.
    setCurrentCell(1, 1);
}

LadderGrid::~LadderGrid() = default;

int LadderGrid::Row() const
{
    // With no current index, as before the first setCurrentCell, both Row() and Col() answer 1.
    return currentIndex().isValid() ? currentIndex().row() : 1;
}

int LadderGrid::Col() const
{
    return currentIndex().isValid() ? currentIndex().column() : 1;
}

bool LadderGrid::setCurrentCell(int row, int column)
{
    // Row 0, columns 0 and 8 and anything outside the grid are refused; for example,
    // setCurrentCell(0, 3) returns false and leaves the cursor where it is.
    if (!LadderGridModel::isLadderCell(row, column))
        return false;
    // The selection model emits currentChanged only when the index actually changes, so moving
    // onto the cell that is already current reports nothing; reselectCurrent covers that case.
    setCurrentIndex(m_cells->index(row, column));
    return true;
}

void LadderGrid::reselectCurrent()
{
    // This is the same bulk-update gate that currentChanged uses, so a re-report is also dropped
    // during an update.
    if (!GridUpdating())
        emit cellSelected(Row(), Col());
}

void LadderGrid::revisitCurrentCell()
{
    const int row = Row();
    const int column = Col();
    // A step to row + 1 and back fires currentChanged twice, the second time for the original
    // cell. On rung 80 no step down is possible, so the cell is re-reported directly; for example,
    // (80, 3) leads to reselectCurrent.
    if (row < q740::LadderModel::kRungCount && setCurrentCell(row + 1, column))
        setCurrentCell(row, column);
    else
        reselectCurrent();
}

void LadderGrid::moveCursor(const LadderCursorMove &move)
{
    // RefreshCellInformation means the cursor stays where it is, so cellSelected is emitted again
    // instead of a move being made.
    if (move.RefreshCellInformation)
        reselectCurrent();
    else
        setCurrentCell(move.To.Rung, move.To.Column);
}

bool LadderGrid::GridUpdating() const
{
    return m_ladder.isUpdating();
}

LadderPicture LadderGrid::cellPicture(int row, int column) const
{
    // Reads go through cell(), so a cell outside the grid answers with an empty cell's picture,
    // text and colour.
    return m_cells->cell(row, column).Picture;
}

QString LadderGrid::cellText(int row, int column) const
{
    return m_cells->cell(row, column).Text;
}

bool LadderGrid::cellRed(int row, int column) const
{
    return m_cells->cell(row, column).Red;
}

void LadderGrid::setCellPicture(int row, int column, LadderPicture picture)
{
    // Unlike setCurrentCell, this also accepts header and rail cells; only cells outside the grid
    // are ignored.
    if (!LadderGridModel::isInside(row, column))
        return;
    m_cells->edit(row, column).Picture = picture;
    m_cells->refresh(row, column, row, column);
}

void LadderGrid::setCellText(int row, int column, const QString &text)
{
    if (!LadderGridModel::isInside(row, column))
        return;
    m_cells->edit(row, column).Text = text;
    m_cells->refresh(row, column, row, column);
}

void LadderGrid::clearCell(int row, int column)
{
    if (!LadderGridModel::isInside(row, column))
        return;
    LadderGridCell &cell = m_cells->edit(row, column);
    cell.Picture = LadderPicture::None;
    cell.Text.clear();
    m_cells->refresh(row, column, row, column);
}

void LadderGrid::placeRails()
{
    const int last = LadderGridModel::kRowCount - 1;
    for (int row = 1; row <= last; ++row) {
        // Rows 1 to 80 get both rails; the header row is left untouched.
        m_cells->edit(row, 0).Picture = LadderPicture::StartAnchor2;
        m_cells->edit(row, LadderGridModel::kColumnCount - 1).Picture = LadderPicture::EndAnchor2;
    }
    // One refresh covers rows 1 to 80 in columns 0 to 8, so the view repaints once.
    m_cells->refresh(1, 0, last, LadderGridModel::kColumnCount - 1);
}

void LadderGrid::refreshCells(int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    m_cells->refresh(firstRow, firstColumn, lastRow, lastColumn);
}

void LadderGrid::showEvent(QShowEvent *event)
{
    // Only the first show narrows the rails from kCellWidth to kShownRailWidth and hides the
    // header row; later shows keep the sizes as they are.
    if (!m_shown) {
        m_shown = true;
        setColumnWidth(0, kShownRailWidth);
        setColumnWidth(LadderGridModel::kColumnCount - 1, kShownRailWidth);
        setRowHidden(0, true);
    }
    QTableView::showEvent(event);
}

void LadderGrid::keyPressEvent(QKeyEvent *event)
{
    // A QKeyEvent starts out accepted, so it is ignored first; a receiver must then accept it
    // explicitly to consume the key.
    event->ignore();
    emit keyPressed(event);
    if (event->isAccepted())
        return;
    QTableView::keyPressEvent(event);
}

void LadderGrid::contextMenuEvent(QContextMenuEvent *event)
{
    // With no menu set, the ignored event passes on to the parent widget.
    if (!m_contextMenu) {
        event->ignore();
        return;
    }
    m_contextMenu->popup(event->globalPos());
    event->accept();
}

void LadderGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // The base class runs first, so that receivers of cellSelected read the new cell through Row()
    // and Col().
    QTableView::currentChanged(current, previous);
    if (current.isValid() && !GridUpdating())
        emit cellSelected(current.row(), current.column());
}

void LadderGrid::onCellsChanged(int firstRung, int firstColumn, int lastRung, int lastColumn)
{
    // The range is clamped to rungs 1 to kRungCount and columns 1 to kCoilColumn; a change
    // reported for rungs 0 to 100 redraws only rungs 1 to 80. An inverted range draws nothing, and
    // refresh then returns without a signal.
    firstRung = qMax(firstRung, 1);
    firstColumn = qMax(firstColumn, 1);
    lastRung = qMin(lastRung, LadderModel::kRungCount);
    lastColumn = qMin(lastColumn, LadderModel::kCoilColumn);
    for (int row = firstRung; row <= lastRung; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column)
            drawFromLadder(row, column);
    m_cells->refresh(firstRung, firstColumn, lastRung, lastColumn);
}

void LadderGrid::drawFromLadder(int row, int column)
{
    const PlcCell &source = m_ladder.cell(row, column);
    LadderGridCell &cell = m_cells->edit(row, column);
    const bool sameElement = cell.DrawnCode == source.CellType && cell.DrawnNumber == source.ElementNumber;
    // Only the coil column reads codes as coils and blocks, so the same code shows as a contact in
    // any other column.
    const LadderCellLook look = LadderCellLook::of(source.CellType, source.ElementNumber, column == LadderModel::kCoilColumn);
    // The same element with another symbol keeps its picture, which may be a live one.
    if (!sameElement)
        cell.Picture = look.Picture;
    // Connectors and empty cells carry no caption.
    cell.Text = look.IsElement ? LadderCellLook::caption(look.Label, source.CellSymbol) : QString();
    // Even rungs are red: rung 2 is red, rung 3 is black.
    cell.Red = LadderCellLook::isRedRung(row);
    // The recorded code and number let the next redraw tell a change of symbol alone from a new
    // element.
    cell.DrawnCode = source.CellType;
    cell.DrawnNumber = source.ElementNumber;
}
