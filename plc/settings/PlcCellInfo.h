#pragma once

// What the editor's information page says about one ladder cell: its type text, the element's
// letter and number, the symbol, a short settings text and the help topic of its kind. A coil or
// block cell is described from the coil dialog's state after the kind's load, so the page reads
// exactly as the dialog would show the element; that load leaves the state holding the element.

#include "plc/ladder/PlcCell.h"

#include <QList>
#include <QString>

namespace q740 {

class PlcEditState;

// One line of a settings text: a heading is shown in bold.
struct PlcInfoLine
{
    QString text;
    bool heading = false;

    bool operator==(const PlcInfoLine &) const = default;
};

struct PlcCellInfo
{
    // Which symbol page's kind box the cell selects.
    enum class SymbolPage { Unchanged, Inputs, Outputs };

    QString TypeText;
    QString Letter; // the element's letter, "-" for a cell without an element (a connector too)
    int Number = 0;
    QList<PlcInfoLine> Settings;
    QString Symbol;
    // Nothing to edit or explain: "<Empty Cell>" shows, Help and Edit hide.
    bool Empty = false;
    SymbolPage Page = SymbolPage::Unchanged;
    int SymbolKind = -1; // the index in that page's kind box
    QString HelpTopic;   // empty: Help opens nothing

    // The settings lines joined with line feeds (headings unmarked).
    QString settingsText() const;
};

class PlcCellDescription
{
public:
    static inline const QString kFrequencyUnit = QStringLiteral("Hz");

    // The cell of grid column 1 to 7. A coil or block cell is loaded into edit first.
    static PlcCellInfo describe(const PlcCell &cell, int column, PlcEditState &edit);

    // The help topic of a cell of column 1 to 7; empty when there is none.
    static QString helpTopic(const PlcCell &cell, int column);

    // The relay coil texts by element number (9 to 11), "NA" for any other.
    static QString relayCoilText(int number);
    static QString relayContactText(int number);

private:
    static PlcCellInfo describeCoil(const PlcCell &cell, PlcEditState &edit);
    static PlcCellInfo describeContact(const PlcCell &cell);
};

} // namespace q740
