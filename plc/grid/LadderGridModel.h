#pragma once

// What each cell of the ladder grid shows: a picture, a caption and the caption's colour, for the
// 81 rows (row 0 the header row, rows 1 to 80 the rungs) and 9 columns (0 and 8 the rail columns,
// 1 to 7 the ladder cells). It holds what was drawn, not the ladder: the ladder model stays the
// one truth, and the grid draws from it. Only ladder cells can be selected; cells are never edited
// as text.

#include "plc/grid/LadderPictures.h"
#include "plc/ladder/PlcCodes.h"

#include <QAbstractTableModel>

#include <array>

struct LadderGridCell
{
    LadderPicture Picture = LadderPicture::None;
    // Lines separated by carriage returns.
    QString Text;
    bool Red = false;
    // The code and number the cell was last drawn from, so that a change of the symbol alone
    // rewrites the caption and keeps a live picture.
    quint8 DrawnCode = PlcCode::Empty;
    quint8 DrawnNumber = 0;
};

class LadderGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int kRowCount = 81;
    static constexpr int kColumnCount = 9;
    static constexpr int kLastLadderColumn = 7;
    // The picture of a cell, as an int of LadderPicture.
    static constexpr int PictureRole = Qt::UserRole + 1;

    explicit LadderGridModel(QObject *parent = nullptr);

    static bool isLadderCell(int row, int column);
    static bool isInside(int row, int column);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The cell at row, column; an empty cell outside the grid.
    const LadderGridCell &cell(int row, int column) const;
    // For changing cells without telling the view; refresh() tells it once afterwards. Outside
    // the grid: a scratch cell that nothing shows.
    LadderGridCell &edit(int row, int column);
    // The view repaints rows firstRow..lastRow of columns firstColumn..lastColumn, once.
    void refresh(int firstRow, int firstColumn, int lastRow, int lastColumn);

private:
    std::array<std::array<LadderGridCell, kColumnCount>, kRowCount> m_cells;
    LadderGridCell m_scratch;
};
