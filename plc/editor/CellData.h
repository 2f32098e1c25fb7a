#pragma once

// "Cell Information Data": a small tool window showing, undecoded, the ladder cell under the PLC
// editor's grid cursor (place, type code, element number, the twelve settings bytes in
// hexadecimal and binary, the symbol). It refreshes every 100 ms while shown and is shown without
// taking the focus from the editor; closing it only hides it. Shown over the editor it is the
// editor's own tool window: it floats above the editor, stays usable while the editor runs
// modally, and lets the editor's questions come above it.

#include "plc/grid/CellViewFormat.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>

class PlcState;
class QLabel;

class TCellView : public QWidget
{
    Q_OBJECT

public:
    // currentCell gives the editor grid's current rung and column; centreOn, when given, is the
    // window it is centred on the first time it is shown.
    TCellView(PlcState &state, std::function<QPoint()> currentCell, QWidget *centreOn = nullptr,
              QWidget *parent = nullptr);

    // Shows the view as owner's tool window (the PLC editor's), taking it over from the window
    // it was made for.
    void showOver(QWidget *owner);

    // The refresh of every tick: the labels from the current cell.
    void Timer1Timer();
    QTimer &Timer1() { return m_timer; }
    CellViewValues shown() const { return m_shown; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    PlcState &m_state;
    std::function<QPoint()> m_currentCell;
    QWidget *m_centreOn;
    bool m_placed = false;
    QTimer m_timer;
    CellViewValues m_shown;
    QLabel *m_row = nullptr;
    QLabel *m_col = nullptr;
    QLabel *m_blockId = nullptr;
    QLabel *m_number = nullptr;
    std::array<QLabel *, 12> m_hex{};
    std::array<QLabel *, 12> m_binary{};
    QLabel *m_info = nullptr;
};
