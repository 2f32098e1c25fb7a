#pragma once

#include "plc/ladder/PlcCell.h"

#include <QObject>

#include <array>

namespace q740 {

// The ladder in memory: 80 rungs of grid columns 0 to 7 (column 0 exists but holds nothing;
// contacts in 1, 3 and 5, connectors in 2, 4 and 6, the coil or function block in 7), and the
// LadderModified flag. Every change goes through the setters, which refuse a code or number that
// has no place in the column (PlcCode::IsValidCell) or a symbol the symbol rule refuses, mark the
// ladder modified and tell the views which cells changed: at once, or once for a whole bulk
// update (beginUpdate/endUpdate, nestable).
class LadderModel : public QObject
{
    Q_OBJECT

public:
    static constexpr int kRungCount = 80;
    static constexpr int kColumnCount = 8;
    static constexpr int kCoilColumn = 7;

    explicit LadderModel(QObject *parent = nullptr);

    // Rungs 1 to 80 and grid columns 1 to 7: the cells that can be set.
    static bool isCellPosition(int rung, int column);
    // The cell at rung 1 to 80 and column 0 to 7; an empty cell anywhere else.
    const PlcCell &cell(int rung, int column) const;

    // Each setter returns false and keeps the cell when the position, code, number or symbol is
    // refused; otherwise it stores, marks the ladder modified and tells the views.
    bool setCell(int rung, int column, const PlcCell &cell);
    bool setElement(int rung, int column, quint8 code, quint8 number);
    bool setCellType(int rung, int column, quint8 code);
    bool setDataBytes(int rung, int column, const std::array<quint8, 12> &bytes);
    bool setCellSymbol(int rung, int column, const QString &text);
    // Type 255 and number 0; the settings and the symbol stay, as for an erased grid cell.
    bool emptyCell(int rung, int column);
    // Every cell, column 0 included, empty (255) with no settings or symbol, as the ladder is at
    // start-up. LadderModified is left as it is.
    void resetCells();

    bool LadderModified() const { return m_modified; }
    void setLadderModified(bool modified);
    void markModified() { setLadderModified(true); }

    // While an update runs the changes are gathered; its end tells the views once, with the
    // smallest block of rungs and columns that holds every changed cell.
    void beginUpdate();
    void endUpdate();
    bool isUpdating() const { return m_updateDepth > 0; }

    class BulkUpdate
    {
    public:
        explicit BulkUpdate(LadderModel &model) : m_model(model) { m_model.beginUpdate(); }
        ~BulkUpdate() { m_model.endUpdate(); }
        BulkUpdate(const BulkUpdate &) = delete;
        BulkUpdate &operator=(const BulkUpdate &) = delete;

    private:
        LadderModel &m_model;
    };

signals:
    // Rungs firstRung..lastRung and columns firstColumn..lastColumn hold changed cells.
    void cellsChanged(int firstRung, int firstColumn, int lastRung, int lastColumn);
    void ladderModifiedChanged(bool modified);

private:
    PlcCell &at(int rung, int column) { return m_cells[rung][column]; }
    void changed(int firstRung, int firstColumn, int lastRung, int lastColumn, bool modifies = true);

    // [rung][column]; rung 0 is never used.
    std::array<std::array<PlcCell, kColumnCount>, kRungCount + 1> m_cells;
    bool m_modified = false;
    int m_updateDepth = 0;
    bool m_pending = false;
    int m_firstRung = 0, m_firstColumn = 0, m_lastRung = 0, m_lastColumn = 0;
};

} // namespace q740
