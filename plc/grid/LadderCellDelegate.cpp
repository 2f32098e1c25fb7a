/*
 * Paints a grid cell from the model's LadderGridCell in three steps: the picture, then the text
 * lines split at carriage returns, then the current-cell frame. All of it is clipped to the cell
 * inside one save and restore. LadderGridModel::isLadderCell decides the cell's font, colour,
 * alignment and whether the frame is drawn. laidOut prepares each line's layout once per font and
 * keeps it in a hash, and sizeHint gives every cell the picture's size.
 */
#include "plc/grid/LadderCellDelegate.h"

#include "plc/grid/LadderGridModel.h"
#include "plc/grid/LadderPictures.h"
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

LadderCellDelegate::LadderCellDelegate(const LadderGridModel &model, QObject *parent)
    : QStyledItemDelegate(parent), m_model(model), m_cellFont(boldProgramFont(11)), m_fixedFont(boldProgramFont(13)),
      m_cellLineHeight(QFontMetrics(m_cellFont).height()), m_fixedLineHeight(QFontMetrics(m_fixedFont).height())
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
        // Uses the device's pixel ratio to choose a pixmap sharp on dense screens; a painter with
        // no device uses 1.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QPixmap picture = LadderPictures::pixmap(cell.Picture, ratio);
        // Centred at its own size: in the narrow rail columns only the picture's middle shows.
        const QPointF origin(rect.x() + (rect.width() - LadderPictures::kWidth) / 2.0,
                             rect.y() + (rect.height() - LadderPictures::kHeight) / 2.0);
        painter->drawPixmap(origin, picture);
    }
    if (!cell.Text.isEmpty()) {
        painter->setFont(ladderCell ? m_cellFont : m_fixedFont);
        painter->setPen(ladderCell && cell.Red ? QColor(Qt::red) : QColor(Qt::black));
        const int lineHeight = ladderCell ? m_cellLineHeight : m_fixedLineHeight;
        // Lines are the carriage returns plus one, so a caption from caption() such as
        // "Q1\r\r\r\r\rPump" counts six, blank ones included.
        const int lineCount = int(cell.Text.count(QChar(u'\r'))) + 1;
        // Ladder text is centred as a block: three 14-pixel lines in an 80-pixel cell start (80 -
        // 42) / 2 = 19 pixels down. Fixed cells start at the top.
        int y = ladderCell ? rect.y() + (rect.height() - lineHeight * lineCount) / 2 : rect.y();
        for (const QStringView line : QStringView(cell.Text).tokenize(QChar(u'\r'))) {
            // A blank line draws nothing but still moves y down, so the symbol keeps its place
            // below the gap.
            if (!line.isEmpty()) {
                const QStaticText &text = laidOut(line, ladderCell);
                const qreal width = text.size().width();
                const qreal x = ladderCell ? rect.x() + (rect.width() - width) / 2 : rect.x();
                painter->drawStaticText(QPointF(x, y), text);
            }
            y += lineHeight;
        }
    }
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    // The dotted frame marks the view's current index in ladder cells only; the inset keeps its
    // right and bottom edges inside the clip.
    if (ladderCell && view && view->currentIndex() == index) {
        QPen pen(Qt::black, 1, Qt::DotLine);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect.adjusted(1, 1, -2, -2));
    }
    painter->restore();
}

const QStaticText &LadderCellDelegate::laidOut(QStringView line, bool cellFont) const
{
    // Captions repeat (labels, symbols shared by the cells of an element), so a few hundred
    // layouts serve a whole ladder; the store is emptied should a ladder ever need far more.
    constexpr int kMaxKept = 4096;
    auto &kept = cellFont ? m_cellTexts : m_fixedTexts;
    const QString key = line.toString();
    auto found = kept.constFind(key);
    if (found != kept.constEnd())
        return *found;
    // At 4096 layouts the whole hash is dropped, not one entry, and it refills as lines are
    // painted again.
    if (kept.size() >= kMaxKept)
        kept.clear();
    QStaticText text(key);
    text.setTextFormat(Qt::PlainText);
    text.setPerformanceHint(QStaticText::AggressiveCaching);
    text.prepare(QTransform(), cellFont ? m_cellFont : m_fixedFont);
    // The returned reference points into the hash and holds only until the next insert or clear;
    // paint uses it before it asks for another line.
    return *kept.insert(key, text);
}

QSize LadderCellDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return QSize(LadderPictures::kWidth, LadderPictures::kHeight);
}
