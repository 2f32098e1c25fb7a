#pragma once

// The button row that ends the cell dialogs: "&Help" on the left where the dialog has one,
// "&Select" and "&Cancel" on the right. Their names and hints are the dialogs' own.

class QBoxLayout;
class QPushButton;
class QWidget;

namespace q740 {

struct PlcCellButtonTexts
{
    const char *helpHint = nullptr; // null: no "&Help"
    const char *cancelName = "CancelButton";
    const char *cancelHint = "Select and close window";
    bool selectIsDefault = true;
};

struct PlcCellButtons
{
    QPushButton *help = nullptr;
    QPushButton *select = nullptr;
    QPushButton *cancel = nullptr;
};

PlcCellButtons addPlcCellButtons(QWidget *dialog, QBoxLayout *column, const PlcCellButtonTexts &texts);

} // namespace q740
