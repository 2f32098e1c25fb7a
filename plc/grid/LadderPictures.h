#pragma once

// The pictures of the ladder: one cell (60 x 90 logical pixels) each, drawn with QPainter on a
// transparent ground so that they stay sharp at any device pixel ratio. The grid, the cell
// information panel and the report all draw them through this one painter. Every picture crosses
// its cell at half height, where the rung line runs, so neighbouring cells join.

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;
class QPointF;

// The names follow the pictures the editor has always used.
enum class LadderPicture : quint8 {
    None,
    // Contacts, inactive and as the live view shows an element that conducts.
    Contact_Open,
    Contact_Closed,
    Contact_open_active,
    Contact_Closed_Active,
    // Coils and function blocks of the coil column, inactive and active.
    Relay_Inactive,
    Relay_active,
    Flag_Inactive,
    Flag_active,
    Timer_Inactive,
    Timer_Active,
    Counter_Inactive,
    Counter_active,
    Compare_Ana_Inactive,
    Compare_Ana_active,
    Operation_Inactive,
    Operation_active,
    Add_Subtract_Inactive,
    Add_Subtract_Active,
    Mult_Div_Inactive,
    Mult_Div_Active,
    // Connectors, by the neighbours they join.
    Line_straight,    // left, right
    Line_Cross,       // up, right, down, left
    Line_T_up,        // up, right, left
    Line_t_down,      // right, down, left
    LEFT_RA_DOWN,     // down, left
    LEFT_RA_UP,       // up, left
    RIGHT_RA_DOWN,    // right, down
    RIGHT_RA_UP,      // up, right
    Line_up,          // up
    Line_down,        // down
    Line_Straight_Up, // up, down
    LINE_T_RIGHT,     // up, right, down
    LINE_T_LEFT,      // up, down, left
    // The rails left and right of the rungs.
    StartAnchor2,
    EndAnchor2,
};

class LadderPictures
{
public:
    static constexpr int kWidth = 60;
    static constexpr int kHeight = 90;
    static constexpr int kPictureCount = int(LadderPicture::EndAnchor2); // without None

    // A band of ink of a picture that reaches its cell's edge, where the next cell's goes on: the
    // rung line on either side of an element, a connector's arms, a rail's bar and rung line. In
    // the cell's logical pixels.
    struct EdgeBand
    {
        QRectF area;
        QColor ink;
    };
    static QList<EdgeBand> edgeBands(LadderPicture picture);
    // The bands of cells drawn side by side, those of one ink on one line that touch joined into
    // one. Drawn so, a page at any scale shows no seam where two cells meet, as two smoothed ends
    // that only meet inside a device pixel would leave a lighter dot there.
    static QList<EdgeBand> joinBands(QList<EdgeBand> bands);

    // Whether paint draws the picture's edge bands (a cell alone), or leaves them to the caller,
    // which joins those of the cells side by side.
    enum class Edges { Drawn, Left };

    // Draws picture with its top-left corner at origin, in logical pixels. None draws nothing.
    static void paint(QPainter &painter, LadderPicture picture, const QPointF &origin, Edges edges = Edges::Drawn);

    // The picture as a transparent pixmap at devicePixelRatio, drawn once and kept (GUI thread;
    // the pixmap shares the kept one). None gives a null pixmap.
    static QPixmap pixmap(LadderPicture picture, qreal devicePixelRatio);

    // The picture's name, as above.
    static QString name(LadderPicture picture);

    // The connector picture of a connector code (1, 20 to 31); None for any other code.
    static LadderPicture forConnector(quint8 code);

    // The sides a connector picture joins, as bits: up 1, right 2, down 4, left 8. 0 for
    // pictures that are no connector.
    static int connectorSides(LadderPicture picture);
    static constexpr int kUp = 1, kRight = 2, kDown = 4, kLeft = 8;
};
