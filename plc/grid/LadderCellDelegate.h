#pragma once

// Paints one cell of the ladder grid: its picture centred and at its own size (the grid never
// scales it), the caption's lines centred over the cell in the cell's colour, and a dotted frame
// round the current cell. Rail and header cells write their text from the top left in the larger
// fixed-cell font, in black. Nothing outside the cell is touched.

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

class LadderGridModel;

class LadderCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    LadderCellDelegate(const LadderGridModel &model, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    const QFont &cellFont() const { return m_cellFont; }
    const QFont &fixedFont() const { return m_fixedFont; }

private:
    // One line of a caption laid out in the cell font (or the fixed-cell font), kept for reuse.
    const QStaticText &laidOut(QStringView line, bool cellFont) const;

    const LadderGridModel &m_model;
    QFont m_cellFont;
    QFont m_fixedFont;
    int m_cellLineHeight;
    int m_fixedLineHeight;
    mutable QHash<QString, QStaticText> m_cellTexts;
    mutable QHash<QString, QStaticText> m_fixedTexts;
};
