#pragma once

// The contact dialog without a screen: the logic type, the contact kind, the number list with its
// display, and the symbol of the chosen kind and number. It keeps its state from one showing to
// the next, as the dialog's controls do (a new contact starts at the number chosen last time); the
// dialog shows view() after every call. Results go to the PLC state's hand-over values.

#include <QStringList>

#include <array>

class PlcState;

namespace q740 {

// The logic type radios LOGIC_TYPE1 to LOGIC_TYPE3.
namespace ContactLogic {
inline constexpr int NormallyOpen = 0, NormallyClosed = 1, Connection = 2, Count = 3;
} // namespace ContactLogic

struct PlcContactDialogView
{
    int logic = ContactLogic::NormallyOpen;
    std::array<bool, 3> logicEnabled{true, true, true};
    int kind = 1;  // ContactKind
    std::array<bool, 9> kindEnabled{false, true, true, true, true, true, true, true, true};
    QStringList numbers;     // ContactSelect
    int numberIndex = -1;    // -1: nothing selected
    bool numbersEnabled = true;
    int display = 0;         // FlagCount
    bool displayShown = true; // FlagCount, "Contact selected:" and the Up and Down buttons
    QString symbol;          // what the Symbol edit shows (any length)
    bool symbolEnabled = true;
};

class PlcContactController
{
public:
    explicit PlcContactController(PlcState &state);

    const PlcContactDialogView &view() const { return m_view; }

    // Prepares a showing from DialogCellType and DialogElementNumber; clears the results.
    void FormShow();
    void LOGIC_TYPE1Click();
    void LOGIC_TYPE2Click();
    void LOGIC_TYPE3Click();
    // The kind radio kind (ContactKind) was clicked.
    void C000Click(int kind);
    void UpButtonClick();
    void DownButtonClick();
    void ContactSelectChange(int index);
    // The Symbol edit's text changed (typed, or filled by the dialog): the edit keeps it whole and
    // InputSymbols of the checked kind and number gets its first 25 characters. Nothing is written
    // with "None" checked or for a text the symbol rule refuses.
    void SymbolChange(const QString &text);
    // Select: DialogContactType, DialogElementNumber, ContactDialogAccepted.
    void F3OKClick();
    void CancelButtonClick();

    // The code of the checked logic type and kind (0x01 for a connection).
    int selectedCode() const;

private:
    void enableKinds(bool contacts);
    void RefillContactNumbers();
    void FillContactNumbers();
    void ShowContactSymbol();

    PlcState &m_state;
    PlcContactDialogView m_view;
};

} // namespace q740
