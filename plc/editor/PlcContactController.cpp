/*
 * Models the contact dialog as a PlcContactDialogView that each handler rewrites, with the PLC
 * state as both input and output. FormShow clears the results and fills the view from the cell
 * being edited. The logic, kind, list and arrow handlers then keep the enabled kinds, the number
 * list, the display and the symbol consistent with one another. F3OKClick writes the chosen code
 * and number back. Symbols are read from and written to InputSymbols under the kind's symbol kind
 * and the 1-based number.
 */
#include "plc/editor/PlcContactController.h"

#include "plc/settings/PlcBlockSettings.h"
#include "plc/ladder/PlcContactKinds.h"
#include "plc/ladder/PlcSymbolRule.h"
#include "plc/ladder/VarPlc.h"

namespace q740 {

PlcContactController::PlcContactController(PlcState &state) : m_state(state) {}

void PlcContactController::FormShow()
{
    // The results are cleared at each showing, so closing without Select leaves
    // ContactDialogAccepted false.
    m_state.ContactDialogAccepted = false;
    m_state.CoilDialogResult = 0;

    m_view.logicEnabled = {true, true, true};
    m_view.logic = ContactLogic::NormallyOpen;
    enableKinds(true);
    m_view.kind = ContactKind::Input;
    m_view.numbersEnabled = true;

    const int code = m_state.DialogCellType;
    // A code of 0 or less counts as an empty cell without asking ContactKindOfCode.
    const int kind = code > 0 ? ContactKindOfCode(code) : -1;
    if (kind < 0) {
        // An empty cell: a normally open input, at the number chosen last time when inputs have it.
        RefillContactNumbers();
    } else {
        // A None kind is a plain connection: only None is enabled, and the number list and display
        // are switched off.
        if (kind == ContactKind::None) {
            m_view.logic = ContactLogic::Connection;
            enableKinds(false);
            m_view.numbersEnabled = false;
            m_view.displayShown = false;
        } else {
            m_view.logic = IsNormallyClosedContact(code) ? ContactLogic::NormallyClosed : ContactLogic::NormallyOpen;
        }
        m_view.kind = kind;
        FillContactNumbers();
        const int number = m_state.DialogElementNumber;
        // Element numbers are 1-based and the list index is 0-based. Number 3 in a list of 16
        // selects index 2. Number 0, or one past the list, selects nothing, but the display still
        // shows the number.
        m_view.numberIndex = number >= 1 && number <= m_view.numbers.size() ? number - 1 : -1;
        m_view.display = number;
    }
    ShowContactSymbol();
}

void PlcContactController::enableKinds(bool contacts)
{
    // Exactly one side is enabled: true enables every kind but None, false enables only None.
    m_view.kindEnabled.fill(contacts);
    m_view.kindEnabled[ContactKind::None] = !contacts;
}

void PlcContactController::LOGIC_TYPE1Click()
{
    m_view.logic = ContactLogic::NormallyOpen;
    enableKinds(true);
    m_view.kind = ContactKind::Input;
    m_view.numbersEnabled = true;
    RefillContactNumbers();
    ShowContactSymbol();
}

void PlcContactController::LOGIC_TYPE2Click()
{
    m_view.logic = ContactLogic::NormallyClosed;
    enableKinds(true);
    m_view.kind = ContactKind::Input;
    m_view.numbersEnabled = true;
    RefillContactNumbers();
    ShowContactSymbol();
}

void PlcContactController::LOGIC_TYPE3Click()
{
    m_view.logic = ContactLogic::Connection;
    enableKinds(false);
    m_view.kind = ContactKind::None;
    m_view.numbersEnabled = false;
    RefillContactNumbers();
    ShowContactSymbol();
}

void PlcContactController::C000Click(int kind)
{
    // An out-of-range kind, or one that is disabled, is ignored and the view stays as it was.
    if (kind < 0 || kind >= ContactKind::Count || !m_view.kindEnabled[std::size_t(kind)])
        return;
    m_view.kind = kind;
    RefillContactNumbers();
    ShowContactSymbol();
}

void PlcContactController::UpButtonClick()
{
    // Up stops at the list's size and Down stops at 1. The display always stays index + 1, so with
    // nothing selected (display 0), Up selects index 0.
    if (m_view.display < m_view.numbers.size()) {
        ++m_view.display;
        m_view.numberIndex = m_view.display - 1;
    }
    ShowContactSymbol();
}

void PlcContactController::DownButtonClick()
{
    if (m_view.display > 1) {
        --m_view.display;
        m_view.numberIndex = m_view.display - 1;
    }
    ShowContactSymbol();
}

void PlcContactController::ContactSelectChange(int index)
{
    // An index outside the list clears the selection and sets the display to 0.
    m_view.numberIndex = index >= 0 && index < m_view.numbers.size() ? index : -1;
    m_view.display = m_view.numberIndex + 1;
    ShowContactSymbol();
}

void PlcContactController::SymbolChange(const QString &text)
{
    // A refused text is neither shown nor stored. Under None the text is kept in the view but not
    // stored.
    if (!PlcSymbolRule::accepts(text))
        return;
    m_view.symbol = text;
    if (m_view.kind == ContactKind::None)
        return;
    m_state.InputSymbols.setText(contactKindInfo(m_view.kind).symbolKind, m_view.numberIndex + 1, text);
}

void PlcContactController::F3OKClick()
{
    m_state.DialogContactType = selectedCode();
    m_state.DialogElementNumber = m_view.numberIndex + 1;
    m_state.ContactDialogAccepted = true;
}

void PlcContactController::CancelButtonClick()
{
    m_state.CoilDialogResult = 0;
}

int PlcContactController::selectedCode() const
{
    if (m_view.logic == ContactLogic::Connection)
        return PlcCode::Line;
    const ContactKindInfo &info = contactKindInfo(m_view.kind);
    return m_view.logic == ContactLogic::NormallyClosed ? info.closedCode : info.openCode;
}

void PlcContactController::RefillContactNumbers()
{
    // The previous index survives a change of kind when the new kind has enough numbers. Index 20
    // is kept for a kind with 32 numbers and reset to 0 for one with 16. A negative index counts
    // as 0.
    const int remembered = std::max(m_view.numberIndex, 0);
    if (m_view.kind == ContactKind::None) {
        m_view.numbers = {QStringLiteral("NA")};
        m_view.numberIndex = 0;
        m_view.numbersEnabled = false;
        m_view.displayShown = false;
        return;
    }
    const int count = contactKindInfo(m_view.kind).numbers;
    m_view.numbers = NumberItems(count);
    m_view.numberIndex = remembered < count ? remembered : 0;
    m_view.displayShown = true;
    m_view.display = m_view.numberIndex + 1;
}

void PlcContactController::FillContactNumbers()
{
    // Unlike RefillContactNumbers, this selects nothing, and FormShow then chooses the index from
    // the cell's number. Under None the list is empty and displayShown keeps the value FormShow
    // gave it.
    m_view.numbers = m_view.kind == ContactKind::None ? QStringList() : NumberItems(contactKindInfo(m_view.kind).numbers);
    m_view.numberIndex = -1;
    if (m_view.kind != ContactKind::None)
        m_view.displayShown = true;
    m_view.display = m_view.numberIndex + 1;
}

void PlcContactController::ShowContactSymbol()
{
    // Under None the symbol is cleared and its edit disabled, and InputSymbols is not read.
    if (m_view.kind == ContactKind::None) {
        m_view.symbol.clear();
        m_view.symbolEnabled = false;
        return;
    }
    m_view.symbolEnabled = true;
    // The symbol shown follows the checked kind and selected number; with nothing selected the
    // table is asked for number 0.
    m_view.symbol = m_state.InputSymbols.text(contactKindInfo(m_view.kind).symbolKind, m_view.numberIndex + 1);
}

} // namespace q740
