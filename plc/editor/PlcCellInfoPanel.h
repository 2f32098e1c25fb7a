#pragma once

// The controls of the editor's "Information" page that show the cell under the cursor, and how a
// cell's description fills them: the picture, type text, letter, number, symbol and the settings
// text with bold headings; "<Empty Cell>" in place of Help and Edit when there is nothing to edit.

#include <QPixmap>

class QComboBox;
class QLabel;
class QPushButton;
class QTextEdit;

namespace q740 {
class SevenSegmentDisplay;
struct PlcCellInfo;
} // namespace q740

struct PlcCellInfoPanel
{
    QLabel *ImageCellInfo = nullptr;
    QLabel *CellInfoType = nullptr;
    QLabel *EmptyLabel = nullptr;
    QLabel *SymbolBlock = nullptr;
    q740::SevenSegmentDisplay *ContactNumber = nullptr;
    QLabel *CellInfoContactSymbol = nullptr;
    QTextEdit *Editor = nullptr;
    QPushButton *CellHelp = nullptr;
    QPushButton *PLCEDIT = nullptr;

    // Fills the page; inputKinds and outputKinds are the symbol pages' kind boxes the cell selects
    // its kind in.
    void show(const q740::PlcCellInfo &info, const QPixmap &picture, QComboBox *inputKinds, QComboBox *outputKinds);
};
