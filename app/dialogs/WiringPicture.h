#pragma once

// The wiring picture of a drive setup example: the drive with the control terminals the example
// uses and what is connected to them (the keypad, switches, push buttons, a 0-10 V source, a
// potentiometer, a 4-20 mA source or sensor, a pulse generator, a Modbus master). Drawn with
// QPainter in vectors on a fixed logical canvas scaled to the widget, so it stays sharp at any
// size and device pixel ratio.

#include "app/dialogs/TerminalConnectionsController.h"

#include <QWidget>

class WiringPicture : public QWidget
{
    Q_OBJECT

public:
    explicit WiringPicture(q740::WiringKind kind, QWidget *parent = nullptr);

    q740::WiringKind kind() const { return m_kind; }
    // Draws the picture into the rectangle target (of any size, keeping its proportions).
    static void paint(QPainter &painter, const QRectF &target, q740::WiringKind kind);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    q740::WiringKind m_kind;
};
