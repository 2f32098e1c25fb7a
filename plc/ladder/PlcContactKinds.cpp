/*
 * Holds the contact kinds in the order of the dialog's kind radios and answers lookups by kind
 * index or by type code. StoreContact writes the kind and number held in PlcState into a ladder
 * cell.
 */
#include "plc/ladder/PlcContactKinds.h"

#include "plc/ladder/PlcCodes.h"
#include "plc/ladder/VarPlc.h"

#include <array>

namespace q740 {

namespace {

// Entries follow the ContactKind indices, which index this array directly. None uses Line for both
// codes, so ContactKindOfCode maps code 1 to None.
constexpr std::array<ContactKindInfo, ContactKind::Count> kKinds = {{
    {"None", PlcCode::Line, PlcCode::Line, 0, -1},
    {"Input", PlcCode::InputOpen, PlcCode::InputClosed, 6, InputSymbolKind::Input},
    {"Output Coil", PlcCode::RelayOpen, PlcCode::RelayClosed, 3, InputSymbolKind::Relay},
    {"Internal/Aux. Coil", PlcCode::AuxiliaryOpen, PlcCode::AuxiliaryClosed, 15, InputSymbolKind::Auxiliary},
    {"Timer", PlcCode::TimerOpen, PlcCode::TimerClosed, 8, InputSymbolKind::Timer},
    {"Counter", PlcCode::CounterOpen, PlcCode::CounterClosed, 8, InputSymbolKind::Counter},
    {"Compare (Analog)", PlcCode::CompareOpen, PlcCode::CompareClosed, 8, InputSymbolKind::Comparator},
    {"Operation Instruction", PlcCode::OperationOpen, PlcCode::OperationClosed, 8, InputSymbolKind::Operation},
    {"Differential Input", PlcCode::DifferentialOpen, PlcCode::DifferentialClosed, 1, InputSymbolKind::Differential},
}};

} // namespace

const ContactKindInfo &contactKindInfo(int kind)
{
    // Out-of-range kinds fall back to None instead of indexing past the array.
    if (kind < 0 || kind >= ContactKind::Count)
        kind = ContactKind::None;
    return kKinds[std::size_t(kind)];
}

int ContactKindOfCode(int code)
{
    for (int kind = 0; kind < ContactKind::Count; ++kind) {
        if (kKinds[std::size_t(kind)].openCode == code || kKinds[std::size_t(kind)].closedCode == code)
            return kind;
    }
    return -1;
}

bool IsNormallyClosedContact(int code)
{
    const int kind = ContactKindOfCode(code);
    // None is excluded because its closed code equals its open code, which would make Line count
    // as normally closed.
    return kind > ContactKind::None && kKinds[std::size_t(kind)].closedCode == code;
}

QString InputSelectionTypeText(int code)
{
    switch (ContactKindOfCode(code)) {
    case ContactKind::Input: return QStringLiteral("Digital Input");
    case ContactKind::Timer: return QStringLiteral("Timer Contact");
    case ContactKind::Counter: return QStringLiteral("Counter Contact");
    case ContactKind::Auxiliary: return QStringLiteral("Internal Coil Contact");
    case ContactKind::Operation: return QStringLiteral("Operation Contact");
    case ContactKind::Comparator: return QStringLiteral("Compare Analog Contact");
    case ContactKind::Relay: return QStringLiteral("Output Coil Contact");
    default: return {};
    }
}

bool StoreContact(PlcState &state, int row, int column)
{
    PlcCell cell = state.LadderCells.cell(row, column);
    // The cell is read first so its symbol survives, and only the data bytes are reset.
    // DataBytes[0] is type plus number minus one: InputOpen (16) with number 3 gives 18, and a
    // differential contact (9) with number 1 gives 9.
    cell.DataBytes.fill(0);
    cell.CellType = quint8(state.NewContactType & 0xFF);
    cell.ElementNumber = quint8(state.DialogElementNumber & 0xFF);
    cell.DataBytes[0] = quint8((cell.CellType + cell.ElementNumber - 1) & 0xFF);
    return state.LadderCells.setCell(row, column, cell);
}

} // namespace q740
