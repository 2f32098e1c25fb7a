/*
 * Builds the button row that ends a cell dialog and returns its buttons so the dialog can connect
 * them.
 */
#include "plc/editor/PlcCellButtons.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace q740 {

namespace {

QPushButton *button(QWidget *dialog, const char *caption, const char *name, const char *hint)
{
    auto *b = new QPushButton(QString::fromLatin1(caption), dialog);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QString::fromLatin1(hint));
    // With auto default off, a button does not become the default just by taking the focus. Enter
    // then goes to Select only when it is made the default.
    b->setAutoDefault(false);
    return b;
}

} // namespace

PlcCellButtons addPlcCellButtons(QWidget *dialog, QBoxLayout *column, const PlcCellButtonTexts &texts)
{
    PlcCellButtons made;
    auto *row = new QHBoxLayout;
    if (texts.helpHint) {
        made.help = button(dialog, "&Help", "CellHelp", texts.helpHint);
        row->addWidget(made.help);
    }
    // The stretch keeps Select and Cancel at the right edge whether or not Help is there.
    row->addStretch(1);
    made.select = button(dialog, "&Select", "F3OK", "Select and close window");
    made.select->setDefault(texts.selectIsDefault);
    made.cancel = button(dialog, "&Cancel", texts.cancelName, texts.cancelHint);
    row->addWidget(made.select);
    row->addWidget(made.cancel);
    column->addLayout(row);
    return made;
}

} // namespace q740
