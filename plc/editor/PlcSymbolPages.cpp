/*
 * Builds the inputs and outputs symbol pages, each a kind list above fifteen numbered edits, and
 * keeps the edits in step with the state's two symbol tables. Choosing a kind shows only as many
 * edits as that kind has entries, filled from its table. Typing writes each change straight into
 * the table under the current kind. Leaving an edit after a user change applies the text to the
 * matching element codes in the ladder within one BulkUpdate scope. kSymbolKinds, kInputKindCodes
 * and kBlockCodes are all indexed by the list's kind index, so their rows must line up.
 */
#include "plc/editor/PlcSymbolPages.h"

#include "plc/editor/PlcFormWidgets.h"
#include "plc/editor/PlcSymbolValidator.h"
#include "plc/editor/PlcTypedKeyFilter.h"
#include "plc/grid/LadderGrid.h"
#include "plc/ladder/LadderModel.h"
#include "plc/ladder/LadderRules.h"
#include "plc/ladder/PlcCodes.h"
#include "plc/ladder/PlcSymbolRule.h"
#include "plc/ladder/VarPlc.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <span>

using PlcFormWidgets::label;

namespace {

// The kinds of the two symbol pages: the item, the symbol table's kind and the entries shown.
struct SymbolKind
{
    // item: the text shown in the kind list.
    const char *item;
    // kind: the key passed to the symbol table for this kind's texts.
    int kind;
    // entries: how many of the fifteen edits showKind leaves visible, from 1 to 15.
    int entries;
};

// One row of kinds per symbol page: the inputs page first, then the outputs page.
constexpr SymbolKind kSymbolKinds[2][8] = {
    {
        {"I (Digital Inputs Contacts)", InputSymbolKind::Input, 6},
        {"Q (Output Contacts)", InputSymbolKind::Relay, 3},
        {"M (Aux/Internal Contacts)", InputSymbolKind::Auxiliary, 15},
        {"T (Timer Contacts)", InputSymbolKind::Timer, 8},
        {"C (Counter Contacts)", InputSymbolKind::Counter, 8},
        {"G (Compare A Contacts)", InputSymbolKind::Comparator, 8},
        {"F (Operation Contacts)", InputSymbolKind::Operation, 8},
        {"D (Differential Contacts)", InputSymbolKind::Differential, 1},
    },
    {
        {"Q Output Coils", OutputSymbolKind::Relay, 3},
        {"M Aux/Internal Coils", OutputSymbolKind::Auxiliary, 15},
        {"T Timers", OutputSymbolKind::Timer, 8},
        {"C Counters", OutputSymbolKind::Counter, 8},
        {"G Compare Analog", OutputSymbolKind::Comparator, 8},
        {"F Operation", OutputSymbolKind::Operation, 8},
        {"AS Add/Subtract", OutputSymbolKind::AddSubtract, 4},
        {"MD Multiply/Divide", OutputSymbolKind::MultDiv, 4},
    },
};

std::span<const SymbolKind> symbolKinds(bool inputs)
{
    // true picks row 0 (inputs) and false picks row 1 (outputs). Each row holds eight kinds, which
    // the bound of 8 in editedKindIndex relies on.
    return kSymbolKinds[inputs ? 0 : 1];
}

using namespace PlcCode;

// The contact codes (open, closed) of the inputs page's kinds and the coil codes of the outputs
// page's kinds, in the order of their rows of kSymbolKinds.
constexpr quint8 kInputKindCodes[][2] = {{InputOpen, InputClosed},         {RelayOpen, RelayClosed},
                                         {AuxiliaryOpen, AuxiliaryClosed}, {TimerOpen, TimerClosed},
                                         {CounterOpen, CounterClosed},     {CompareOpen, CompareClosed},
                                         {OperationOpen, OperationClosed}, {DifferentialOpen, DifferentialClosed}};
// Each coil kind has four codes, and each one receives the same symbol text.
constexpr quint8 kRelayCoilCodes[] = {RelayNormal, RelaySet, RelayReset, RelayPulse};
constexpr quint8 kAuxiliaryCoilCodes[] = {AuxiliaryNormal, AuxiliarySet, AuxiliaryReset, AuxiliaryPulse};
// The block of each outputs kind from T onwards (the relay and auxiliary coils have four codes).
constexpr quint8 kBlockCodes[] = {RelayNormal,     AuxiliaryNormal, TimerBlock,       CounterBlock,
                                  ComparatorBlock, OperationBlock,  AddSubtractBlock, MultDivBlock};

} // namespace

PlcSymbolPages::PlcSymbolPages(PlcState &state, LadderGrid &grid, QObject *parent)
    : QObject(parent), m_plc(state), m_grid(&grid)
{
    // Both pages are built here, so the kind lists exist before refresh; showKind still checks for
    // a null list.
    m_inputPage = buildPage(true);
    m_outputPage = buildPage(false);
}

QWidget *PlcSymbolPages::buildPage(bool inputs)
{
    auto *page = new QWidget;
    page->setObjectName(inputs ? QStringLiteral("TabSheet2") : QStringLiteral("TabSheet3"));
    auto *grid = new QGridLayout(page);
    grid->setColumnStretch(1, 1);
    auto *kinds = new QComboBox(page);
    kinds->setObjectName(inputs ? QStringLiteral("Contact_Input_Symbol_Selection")
                                : QStringLiteral("Contact_Output_Symbol_Selection"));
    for (const SymbolKind &k : symbolKinds(inputs))
        kinds->addItem(QString::fromLatin1(k.item));
    // Index 0 is set before the currentIndexChanged connection below, so no selection slot runs
    // while the page is built.
    kinds->setCurrentIndex(0);
    // The kind is chosen from the list only: a typed letter would jump to another kind.
    kinds->installEventFilter(new q740::PlcTypedKeyFilter(kinds));
    grid->addWidget(kinds, 0, 0, 1, 2);
    auto &edits = inputs ? m_inputEdits : m_outputEdits;
    auto &labels = inputs ? m_inputEditLabels : m_outputEditLabels;
    for (int n = 1; n <= 15; ++n) {
        // The names are padded to two digits, so edit 7 is C_Label07 or O_Label07, and its label
        // is C_Label07L.
        const QString base = (inputs ? QStringLiteral("C_Label%1") : QStringLiteral("O_Label%1"))
                                 .arg(n, 2, 10, QLatin1Char('0'));
        QLabel *l = label(page, nullptr, QStringLiteral("%1:").arg(n));
        l->setObjectName(base + QLatin1Char('L'));
        auto *e = new QLineEdit(page);
        e->setObjectName(base);
        e->setMaxLength(q740::PlcSymbolRule::kSymbolEditLength);
        // Tag holds the 1-based entry number, the same n the two lambdas capture.
        e->setProperty("Tag", n);
        e->setValidator(new q740::PlcSymbolValidator(e));
        // A change goes into the table at once; leaving the edit spreads it into the ladder.
        connect(e, &QLineEdit::textEdited, this,
                [this, inputs, n](const QString &text) { symbolEdited(inputs, n, text); });
        connect(e, &QLineEdit::editingFinished, this, [this, inputs, n] { symbolEditLeft(inputs, n); });
        grid->addWidget(l, n, 0);
        grid->addWidget(e, n, 1);
        // The arrays are 0-based, so entry n is stored at n - 1.
        edits[std::size_t(n - 1)] = e;
        labels[std::size_t(n - 1)] = l;
    }
    // Row 16 takes the spare height, which keeps the kind list (row 0) and the fifteen edit rows
    // packed at the top.
    grid->setRowStretch(16, 1);
    if (inputs) {
        m_inputKinds = kinds;
        connect(kinds, &QComboBox::currentIndexChanged, this, &PlcSymbolPages::Contact_Input_Symbol_SelectionChange);
    } else {
        m_outputKinds = kinds;
        connect(kinds, &QComboBox::currentIndexChanged, this, &PlcSymbolPages::Contact_Output_Symbol_SelectionChange);
    }
    return page;
}

void PlcSymbolPages::refresh()
{
    showKind(true);
    showKind(false);
}

void PlcSymbolPages::showKind(bool inputs)
{
    QComboBox *box = inputs ? m_inputKinds : m_outputKinds;
    // Nothing happens before the list exists or while the grid is being refilled.
    if (!box || m_grid->GridUpdating())
        return;
    const std::span<const SymbolKind> kinds = symbolKinds(inputs);
    const int index = box->currentIndex();
    if (index < 0 || index >= int(kinds.size()))
        return;
    const SymbolKind &kind = kinds[std::size_t(index)];
    const q740::PlcSymbolTable &table = inputs ? m_plc.InputSymbols : m_plc.OutputSymbols;
    auto &edits = inputs ? m_inputEdits : m_outputEdits;
    auto &labels = inputs ? m_inputEditLabels : m_outputEditLabels;
    for (int n = 1; n <= 15; ++n) {
        // For example, "Q (Output Contacts)" has 3 entries, so edits 1 to 3 show and 4 to 15 hide.
        // All fifteen are still loaded from the table.
        const bool shown = n <= kind.entries;
        QLineEdit *edit = edits[std::size_t(n - 1)];
        edit->setVisible(shown);
        labels[std::size_t(n - 1)]->setVisible(shown);
        const QString text = table.text(kind.kind, n);
        // setText also clears an edit's modified flag, which symbolEditLeft relies on. Skipping
        // equal text leaves an edit the user is typing in untouched.
        if (edit->text() != text)
            edit->setText(text);
    }
}

int PlcSymbolPages::editedKindIndex(bool inputs) const
{
    QComboBox *box = inputs ? m_inputKinds : m_outputKinds;
    if (m_grid->GridUpdating() || !box)
        return -1;
    const int index = box->currentIndex();
    // Any index outside 0 to 7 gives -1, which both edit handlers treat as "do nothing".
    return index >= 0 && index < 8 ? index : -1;
}

void PlcSymbolPages::symbolEdited(bool inputs, int tag, const QString &text)
{
    const int index = editedKindIndex(inputs);
    if (index < 0)
        return;
    // The table takes every keystroke, but the ladder is untouched until the edit is left.
    const int kind = symbolKinds(inputs)[std::size_t(index)].kind;
    (inputs ? m_plc.InputSymbols : m_plc.OutputSymbols).setText(kind, tag, text);
}

void PlcSymbolPages::symbolEditLeft(bool inputs, int tag)
{
    const int index = editedKindIndex(inputs);
    if (index < 0)
        return;
    // Only a text the user changed is spread: focus passing through an edit changes no cell.
    QLineEdit *edit = (inputs ? m_inputEdits : m_outputEdits)[std::size_t(tag - 1)];
    if (!edit->isModified())
        return;
    // Clearing the flag keeps a second editingFinished, such as Enter followed by a focus change,
    // from applying the same text again.
    edit->setModified(false);
    const QString text = edit->text();
    q740::LadderModel &ladder = m_plc.LadderCells;
    // The ApplySymbol calls below all run inside this BulkUpdate, which lasts until the function
    // returns.
    q740::LadderModel::BulkUpdate update(ladder);
    if (inputs) {
        // An input kind's open and closed contact codes both receive the text.
        for (const quint8 code : kInputKindCodes[index])
            ApplySymbol(ladder, code, quint8(tag), text, 1);
        return;
    }
    if (index == 0) {
        for (const quint8 code : kRelayCoilCodes)
            ApplySymbol(ladder, code, quint8(tag + 8), text, 7);
    } else if (index == 1) {
        for (const quint8 code : kAuxiliaryCoilCodes)
            ApplySymbol(ladder, code, quint8(tag), text, 7);
    } else {
        // Indexes 2 to 7 pick TimerBlock through MultDivBlock. The first two entries are never
        // read here, because indexes 0 and 1 take the branches above.
        ApplySymbol(ladder, kBlockCodes[index], quint8(tag), text, 7);
    }
}
