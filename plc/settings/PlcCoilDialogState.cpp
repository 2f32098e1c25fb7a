/*
 * Drives the coil dialog from show to Select or Cancel, with the table kCoilPages giving each
 * page's controls, number range, usage row, block code and texts so the handlers work by page
 * index. FormShow clamps and preselects numbers, loads the rung's coil cell into its page's
 * settings and then reads the combos back into SelectedElement. The number, speed and symbol
 * handlers keep SelectedElement, the display and the symbol edit in step. F3OKClick stores the
 * page in front into a copy of the cell and moves the usage mark in FunctionBlockUsed only after
 * the ladder accepts it. Index 0 of each usage row holds a "some number free" flag that
 * RefreshFreeFlags computes and Timer1Timer reads to blink the "none free" lamps.
 */
#include "plc/settings/PlcCoilDialogState.h"

#include "plc/ladder/LadderRules.h"
#include "plc/ladder/PlcCodes.h"
#include "plc/ladder/PlcSymbolRule.h"
#include "plc/ladder/VarPlc.h"
#include "platform/IPrompt.h"

#include <algorithm>

namespace q740 {

using C = PlcControl;

namespace {

// What each page of the dialog chooses and where: its number combo and display (Count: none),
// how many numbers it offers, its SelectedElement entry, its FunctionBlockUsed row (-1: relay and
// internal coils, which may stand in any number of rungs), its symbol edit, the lamp of its first
// number and its "none free" lamp, the code it stores as its block (the coils: their Normal
// code), its kind radio's caption, its in-use message and its help topic.
struct CoilPage
{
    C combo, display;
    // count is also the last valid number, since numbers run from 1 and a usage row is indexed by
    // number directly, its index 0 being the free flag.
    int count, entry, row;
    C symbol, firstLamp, usedLamp;
    quint8 code;
    const char *caption;
    const char *inUse;
    const char *help;
};
// Indexed by PlcPage, so the entries must stay in page order; the page-index lookups here and
// pageOfCoilCode's scan from Timer depend on it.
const CoilPage kCoilPages[PlcPage::Count] = {
    {C::CoilSelect, C::Count, 3, SelectedElementPage::Relay, -1, C::Coil_Symbol, C::Count, C::Count,
     PlcCode::RelayNormal, "Output Coil", nullptr, "PLC_Q_Function"},
    {C::FlagSelect, C::FlagCount, 15, SelectedElementPage::Auxiliary, -1, C::Flag_Symbol, C::Count, C::Count,
     PlcCode::AuxiliaryNormal, "Internal/Aux. Coil", nullptr, "PLC_M_Function"},
    {C::TimerSelect, C::TimerCount, 8, SelectedElementPage::Timer, PlcBlockRow::Timer, C::Timer_Symbol, C::T1,
     C::TIMERS_USED, PlcCode::TimerBlock, "Timer", "TIMER is already in use, please select another TIMER",
     "PLC_T_Function"},
    {C::CounterSelect, C::CounterCount, 8, SelectedElementPage::Counter, PlcBlockRow::Counter, C::Counter_Symbol,
     C::C1, C::COUNTERS_USED, PlcCode::CounterBlock, "Counter",
     "Counter is already in use, please select another Counter", "PLC_C_Function"},
    {C::CompareASelect, C::CMPACount, 8, SelectedElementPage::Comparator, PlcBlockRow::Comparator,
     C::Compare_A_Symbol, C::G1, C::CMPA_USED, PlcCode::ComparatorBlock, "Compare (Analog)",
     "Analog Comparator is already in use, please select another Comparator", "PLC_G_Function"},
    {C::OperationSelect, C::OPRCount, 8, SelectedElementPage::Operation, PlcBlockRow::Operation, C::Operation_Symbol,
     C::F1, C::OPR_USED, PlcCode::OperationBlock, "Operation Instruction",
     "Operation function is already in use, please select another Operation function", "PLC_F_Function"},
    {C::ASSelect, C::ASCount, 4, SelectedElementPage::AddSubtract, PlcBlockRow::AddSubtract, C::Add_Subtract_Symbol,
     C::AS1, C::AS_USED, PlcCode::AddSubtractBlock, "Add / Subtract Instruction",
     "Add/Subtract function is already in use, please select another Add/Subtract function", "PLC_AS_Function"},
    {C::MDSelect, C::MDCount, 4, SelectedElementPage::MultDiv, PlcBlockRow::MultDiv, C::Mult_Div_Symbol, C::MD1,
     C::MD_USED, PlcCode::MultDivBlock, "Multiply / Divide Instruction",
     "Multiply/Divide function is already in use, please select another Multiply/Divide function",
     "PLC_MD_Function"},
};

// The lamp of block number n (from 1) of a function-block page.
C blockLamp(const CoilPage &page, int n)
{
    // Relies on a page's lamps being consecutive in PlcControl from firstLamp: for example, the
    // Timer page's number 3 is the control two after T1.
    return C(int(page.firstLamp) + n - 1);
}

// The page whose coil or block a coil-column code names; -1 for other codes.
int pageOfCoilCode(int code)
{
    // Rejects out-of-range codes before the cast, so a value such as 256 cannot wrap to 0 and be
    // taken for a real code.
    if (code < 0 || code > 255)
        return -1;
    const quint8 c = quint8(code);
    // Relay and internal coils match by predicate because any of their output codes names the
    // page; the block pages have one code each and match by equality, so the scan starts at Timer.
    if (PlcCode::IsRelayCoilCode(c))
        return PlcPage::Relay;
    if (PlcCode::IsAuxiliaryCoilCode(c))
        return PlcPage::Auxiliary;
    for (int page = PlcPage::Timer; page < PlcPage::Count; ++page) {
        if (kCoilPages[page].code == c)
            return page;
    }
    return -1;
}

// The page of a symbol edit; -1 for other controls.
int pageOfSymbolEdit(C edit)
{
    for (int page = 0; page < PlcPage::Count; ++page) {
        if (kCoilPages[page].symbol == edit)
            return page;
    }
    return -1;
}

} // namespace

PlcCoilDialogState::PlcCoilDialogState(PlcDialogControls &controls, const Pages &pages, PlcState &plc,
                                       IPrompt &prompt)
    : m_controls(controls), m_pages(pages), m_plc(plc), m_prompt(prompt)
{
}

void PlcCoilDialogState::init()
{
    // These set the controls' initial values; FormShow later puts the live items and indexes.
    m_controls.initial(C::OutputControl).index = PlcPage::Relay;
    for (int page = 0; page < PlcPage::Count; ++page) {
        const CoilPage &coilPage = kCoilPages[page];
        m_controls.initial(coilPage.combo).items = NumberItems(coilPage.count);
        m_controls.initial(coilPage.combo).index = 0;
        if (coilPage.display != C::Count)
            m_controls.initial(coilPage.display).text = QStringLiteral("1");
        m_controls.initial(PlcDialogControls::kindRadio(page)).text = QString::fromLatin1(coilPage.caption);
    }
    m_controls.initial(C::C001).checked = true;
}

void PlcCoilDialogState::resetForShow()
{
    for (PlcPageSettings *page : m_pages)
        page->resetForShow();
}

void PlcCoilDialogState::message(const QString &text)
{
    m_prompt.show(text, PromptIcon::None, PromptButton::Ok);
}

// ---- The dialog's flow ---------------------------------------------------------------------------

void PlcCoilDialogState::FormShow(int rung)
{
    // CoilDialogResult 0 means nothing was stored; F3OKClick sets it to the page plus one.
    m_dialogShown = true;
    m_plc.CoilDialogResult = 0;

    for (const CoilPage &page : kCoilPages) {
        int &selected = m_plc.SelectedElement[page.entry];
        // A stored number outside the page's range is pulled in before it indexes the combo: 0
        // becomes 1, and 20 on the 15-number internal page becomes 15.
        selected = std::clamp(selected, 1, page.count);
        m_controls.putItems(page.combo, NumberItems(page.count));
        m_controls.putIndex(page.combo, selected - 1);
        if (page.display != C::Count)
            m_controls.putText(page.display, QString::number(selected));
    }
    // Runs after the clamp so the function-block pages open on their first free number, overriding
    // the stored one; a page with every number used keeps it.
    ShowFreeBlocks();
    // Reset before the load so the loaded cell's options are not overwritten, and so an empty cell
    // shows the defaults.
    resetForShow();

    // A cell that holds a coil or block opens on its page with its settings and number; an empty
    // cell (or an element button) leaves the page in front as it was.
    if (m_plc.DialogCellType >= 0 && m_plc.DialogCellType < PlcCode::Empty) {
        const PlcCell &cell = m_plc.LadderCells.cell(rung, LadderModel::kCoilColumn);
        // A code of neither a coil page nor a block page gives -1 and loads nothing; a load may
        // change the page in front and the combo index.
        if (const int page = pageOfCoilCode(cell.CellType); page >= 0)
            m_pages[page]->load(cell);
    }

    // Read back after the load so SelectedElement follows the number the cell carries, not the
    // free number preselected above.
    for (const CoilPage &page : kCoilPages) {
        const int index = m_controls.index(page.combo);
        if (index >= 0)
            m_plc.SelectedElement[page.entry] = index + 1;
    }
    RefreshCoilPage();
}

void PlcCoilDialogState::CancelButtonClick()
{
    m_plc.CoilDialogResult = 0;
}

void PlcCoilDialogState::releaseCellBlock(const PlcCell &cell)
{
    if (!PlcCode::IsFunctionBlockCode(cell.CellType))
        return;
    // Index 0 of a usage row is the free flag, so only numbers from 1 up to below the row's size
    // are cleared; number 0 or a number past the row leaves the marks alone.
    const int row = PlcCode::FunctionBlockRow(cell.CellType);
    if (row >= 0 && cell.ElementNumber < m_plc.FunctionBlockUsed[row].size() && cell.ElementNumber > 0)
        m_plc.FunctionBlockUsed[row][cell.ElementNumber] = false;
}

bool PlcCoilDialogState::F3OKClick(int rung)
{
    // The page in front decides what is stored, not the cell's current type; a page outside the
    // table stores nothing.
    const int p = m_controls.page();
    if (p < 0 || p >= PlcPage::Count)
        return false;
    const CoilPage &coilPage = kCoilPages[p];
    // A combo with no selection gives 0, which skips the usage check and the mark below but is
    // still written to DialogElementNumber.
    const int n = m_controls.index(coilPage.combo) + 1;
    m_plc.DialogElementNumber = n;
    const PlcCell current = m_plc.LadderCells.cell(rung, LadderModel::kCoilColumn);

    if (coilPage.row >= 0) {
        // Choosing the block the cell already holds is allowed: Timer 3 in a cell holding Timer 3
        // passes although its mark is set.
        const bool ownBlock = current.CellType == coilPage.code && current.ElementNumber == n;
        if (n >= 1 && n <= coilPage.count && m_plc.FunctionBlockUsed[coilPage.row][n] && !ownBlock) {
            message(QString::fromLatin1(coilPage.inUse));
            return false;
        }
    }

    // The page goes into a copy first: a cell the ladder refuses leaves the cell and the usage
    // marks as they were.
    PlcCell stored = current;
    if (!m_pages[p]->store(stored) || !m_plc.LadderCells.setCell(rung, LadderModel::kCoilColumn, stored))
        return false;

    // The release comes before the new mark: when the cell keeps its own block, releasing after
    // marking would clear the mark just set.
    releaseCellBlock(current);
    if (coilPage.row >= 0 && n >= 1 && n <= coilPage.count)
        m_plc.FunctionBlockUsed[coilPage.row][n] = true;
    // The symbol comes from the page and number just chosen and is applied to the cell as stored.
    ApplySymbol(m_plc.LadderCells, stored.CellType, stored.ElementNumber, m_plc.OutputSymbols.text(p, n),
                LadderModel::kCoilColumn);
    // Page plus one, so the Relay page reports 1 and 0 keeps meaning nothing stored.
    m_plc.CoilDialogResult = p + 1;
    RefreshCoilPage();
    return true;
}

// ---- Page and number -----------------------------------------------------------------------------

void PlcCoilDialogState::OutputControlChange(int page)
{
    m_controls.putPage(page);
    RefreshCoilPage();
}

void PlcCoilDialogState::numberChosen(int page)
{
    const CoilPage &coilPage = kCoilPages[page];
    const int index = m_controls.index(coilPage.combo);
    // A combo with no selection (-1) leaves SelectedElement and the display unchanged, but the
    // page is still refreshed.
    if (index >= 0) {
        m_plc.SelectedElement[coilPage.entry] = index + 1;
        if (coilPage.display != C::Count)
            m_controls.putText(coilPage.display, QString::number(index + 1));
    }
    RefreshCoilPage();
}

void PlcCoilDialogState::SpeedButtonClick(int button)
{
    // Buttons 9 and 10 would be the digital comparator's, which has no page here.
    static constexpr int kButtonPages[8] = {PlcPage::Auxiliary, PlcPage::Timer,     PlcPage::Counter,
                                            PlcPage::Comparator, -1,                 PlcPage::Operation,
                                            PlcPage::AddSubtract, PlcPage::MultDiv};
    if (button < 1 || button > 16)
        return;
    // Buttons come in pairs per page, the odd one counting up: button 3 gives (3-1)/2 = 1, the
    // Timer page, counting up, and button 4 counts Timer down. Buttons 9 and 10 give -1 and do
    // nothing, and the relay page has no buttons.
    const int p = kButtonPages[(button - 1) / 2];
    if (p < 0)
        return;
    const CoilPage &coilPage = kCoilPages[p];
    int &selected = m_plc.SelectedElement[coilPage.entry];
    const bool up = button % 2 == 1;
    // The number stops at 1 and at the page's count instead of wrapping.
    if (up && selected < coilPage.count)
        ++selected;
    else if (!up && selected > 1)
        --selected;
    m_controls.putIndex(coilPage.combo, selected - 1);
    if (coilPage.display != C::Count)
        m_controls.putText(coilPage.display, QString::number(selected));
    RefreshCoilPage();
}

void PlcCoilDialogState::SymbolChange(PlcControl edit, const QString &text)
{
    const int p = pageOfSymbolEdit(edit);
    // Text the symbol rule refuses is neither echoed into the edit nor stored.
    if (p < 0 || !PlcSymbolRule::accepts(text))
        return;
    m_controls.putText(edit, text);
    const int number = m_controls.index(kCoilPages[p].combo) + 1;
    // Stored under the number now in the combo, so each number of a page keeps its own symbol.
    m_plc.OutputSymbols.setText(p, number, text);
}

// ---- Free numbers ----------------------------------------------------------------------------------

void PlcCoilDialogState::showBlockLamps(int page)
{
    const CoilPage &coilPage = kCoilPages[page];
    if (coilPage.row < 0)
        return;
    for (int n = 1; n <= coilPage.count; ++n)
        m_controls.putLit(blockLamp(coilPage, n), !m_plc.FunctionBlockUsed[coilPage.row][n]);
}

void PlcCoilDialogState::ShowFreeBlocks()
{
    for (int p = 0; p < PlcPage::Count; ++p) {
        const CoilPage &coilPage = kCoilPages[p];
        if (coilPage.row < 0)
            continue;
        showBlockLamps(p);
        // Picks the lowest free number; if none is free, the combo and SelectedElement stay as
        // they were.
        for (int n = 1; n <= coilPage.count; ++n) {
            if (!m_plc.FunctionBlockUsed[coilPage.row][n]) {
                m_controls.putIndex(coilPage.combo, n - 1);
                m_plc.SelectedElement[coilPage.entry] = n;
                m_controls.putText(coilPage.display, QString::number(n));
                break;
            }
        }
    }
    RefreshFreeFlags();
}

void PlcCoilDialogState::RefreshCoilPage()
{
    const int p = m_controls.page();
    if (p >= 0 && p < PlcPage::Count) {
        const CoilPage &coilPage = kCoilPages[p];
        // Only the page in front is refreshed; the other pages' symbol edits and lamps keep what
        // they showed.
        const QString symbol = m_plc.OutputSymbols.text(p, m_controls.index(coilPage.combo) + 1);
        m_controls.putText(coilPage.symbol, symbol);
        showBlockLamps(p);
    }
    RefreshFreeFlags();
}

void PlcCoilDialogState::RefreshFreeFlags()
{
    // A table of its own because the digital comparator has a usage row but no page in kCoilPages,
    // and its flag is kept too.
    const struct
    {
        int row, count;
    } kinds[] = {{PlcBlockRow::Timer, 8},      {PlcBlockRow::Counter, 8},           {PlcBlockRow::Comparator, 8},
                 {PlcBlockRow::Operation, 8},  {PlcBlockRow::DigitalComparator, 4}, {PlcBlockRow::AddSubtract, 4},
                 {PlcBlockRow::MultDiv, 4}};
    for (const auto &kind : kinds) {
        auto &row = m_plc.FunctionBlockUsed[kind.row];
        // Index 0 becomes true when any number from 1 to count is free; with Timers 1 to 8 all
        // used it is false.
        row[0] = std::any_of(row.begin() + 1, row.begin() + 1 + kind.count, [](bool used) { return !used; });
    }
}

void PlcCoilDialogState::Timer1Timer()
{
    for (const CoilPage &coilPage : kCoilPages) {
        if (coilPage.row < 0)
            continue;
        // While a number is free the lamp stays off; with none free, each tick inverts its checked
        // state, so it blinks.
        if (m_plc.FunctionBlockUsed[coilPage.row][0])
            m_controls.putLit(coilPage.usedLamp, false);
        else
            m_controls.putLit(coilPage.usedLamp, !m_controls.isChecked(coilPage.usedLamp));
    }
}

QString PlcCoilDialogState::helpTopic() const
{
    const int p = m_controls.page();
    // A page outside the table gives an empty topic.
    if (p < 0 || p >= PlcPage::Count)
        return {};
    return QString::fromLatin1(kCoilPages[p].help);
}

} // namespace q740
