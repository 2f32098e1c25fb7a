/*
 * Fills the Information page's controls from one cell description. It switches the empty label
 * against Help and Edit, and sets the picture, texts and number. It writes the settings as text
 * with bold headings. It selects the cell's kind in the symbol page box it belongs to.
 */
#include "plc/editor/PlcCellInfoPanel.h"

#include "foundation/instruments/SevenSegmentDisplay.h"
#include "plc/settings/PlcCellInfo.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

void PlcCellInfoPanel::show(const q740::PlcCellInfo &info, const QPixmap &picture, QComboBox *inputKinds,
                            QComboBox *outputKinds)
{
    EmptyLabel->setVisible(info.Empty);
    CellHelp->setVisible(!info.Empty);
    PLCEDIT->setVisible(!info.Empty);
    ImageCellInfo->setPixmap(picture);
    CellInfoType->setText(info.TypeText);
    SymbolBlock->setText(info.Letter);
    ContactNumber->setValue(info.Number);
    CellInfoContactSymbol->setText(info.Symbol);

    Editor->clear();
    // Each setting becomes one text block. A block break comes before every setting but the first,
    // so the text starts without an empty line.
    QTextCursor cursor(Editor->document());
    QTextCharFormat heading;
    heading.setFontWeight(QFont::Bold);
    QTextCharFormat line;
    line.setFontWeight(QFont::Normal);
    for (qsizetype i = 0; i < info.Settings.size(); ++i) {
        if (i > 0)
            cursor.insertBlock();
        cursor.setCharFormat(info.Settings[i].heading ? heading : line);
        cursor.insertText(info.Settings[i].text);
    }

    using Page = q740::PlcCellInfo::SymbolPage;
    // Only a cell on the input or output symbol page selects a kind. For any other page, or a
    // negative SymbolKind, neither box changes.
    QComboBox *kinds = info.Page == Page::Inputs ? inputKinds : info.Page == Page::Outputs ? outputKinds : nullptr;
    if (kinds && info.SymbolKind >= 0)
        kinds->setCurrentIndex(info.SymbolKind);
}
