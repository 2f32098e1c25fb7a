/*
 * Paints one cell of the ladder grid from the model's cell data: a picture centred in the cell,
 * then its text lines, then a dotted frame around the current ladder cell. Ladder cells get the
 * smaller bold font, vertically centred text and red text when flagged; other cells get the larger
 * font, drawn left-aligned from the top.
 */
#include "plc/LadderCellDelegate.h"

#include "plc/LadderGridModel.h"
#include "plc/LadderPictures.h"
#include "platform/ProgramFont.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QPainter>

namespace {

QFont boldProgramFont(int pixelSize)
{
    QFont font = q740::programFont(pixelSize);
    font.setBold(true);
    return font;
}

} // namespace

// Both fonts are built once here, 11 and 13 pixels, so paint only selects them.
LadderCellDelegate::LadderCellDelegate(const LadderGridModel &model, QObject *parent)
    : QStyledItemDelegate(parent), m_model(model), m_cellFont(boldProgramFont(11)), m_fixedFont(boldProgramFont(13))
{
}

void LadderCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int row = index.row();
    const int column = index.column();
    const LadderGridCell &cell = m_model.cell(row, column);
    const QRect rect = option.rect;
    const bool ladderCell = LadderGridModel::isLadderCell(row, column);

    painter->save();
    painter->setClipRect(rect);
    if (cell.Picture != LadderPicture::None) {
        // The picture is fetched for the device's pixel ratio so dense screens get a sharp pixmap;
        // without a device 1.0 is used.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QPixmap &picture = LadderPictures::pixmap(cell.Picture, ratio);
        // Centred at its own size: in the narrow rail columns only the picture's middle shows.
        const QPointF origin(rect.x() + (rect.width() - LadderPictures::kWidth) / 2.0,
                             rect.y() + (rect.height() - LadderPictures::kHeight) / 2.0);
        painter->drawPixmap(origin, picture);
    }
    if (!cell.Text.isEmpty()) {
        const QFont &font = ladderCell ? m_cellFont : m_fixedFont;
        painter->setFont(font);
        painter->setPen(ladderCell && cell.Red ? QColor(Qt::red) : QColor(Qt::black));
        const QFontMetrics metrics(font);
        const int lineHeight = metrics.height();
        // A carriage return separates the lines of the cell text.
        const QStringList lines = cell.Text.split(QChar(u'\r'));
        // Ladder text is centred as a block: a 40-pixel cell with two 14-pixel lines starts
        // drawing at its top plus 6.
        int y = ladderCell ? rect.y() + (rect.height() - lineHeight * int(lines.size())) / 2 : rect.y();
        const int flags = ladderCell ? int(Qt::AlignHCenter | Qt::AlignTop) : int(Qt::AlignLeft | Qt::AlignTop);
        for (const QString &line : lines) {
            if (!line.isEmpty())
                painter->drawText(QRect(rect.x(), y, rect.width(), lineHeight), flags | Qt::TextSingleLine, line);
            // Empty lines are not drawn but still take their height, so a blank line keeps later
            // lines in place.
            y += lineHeight;
        }
    }
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    // The focus frame is drawn only on ladder cells and only for the view's current index.
    if (ladderCell && view && view->currentIndex() == index) {
        QPen pen(Qt::black, 1, Qt::DotLine);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect.adjusted(1, 1, -2, -2));
    }
    painter->restore();
}

QSize LadderCellDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // Every cell asks for exactly the picture's size, whatever its content.
    return QSize(LadderPictures::kWidth, LadderPictures::kHeight);
}
