/*
 * Classifies the one-byte cell type codes of the ladder grid. Contact codes keep their kind in
 * bits 4 to 6 and the normally closed flag in bit 7, while coil codes form a separate set for
 * column 7, so one byte means different things by column: 0x10 is an input contact in columns 1 to
 * 6 but an auxiliary coil in column 7. The kind tests feed the symbol-kind and block-row lookups,
 * and ElementNumberLimit and IsValidCell combine them per column.
 */
#include "plc/ladder/PlcCodes.h"

namespace PlcCode {

namespace {

// The highest number the low nibble of a drive byte can carry (nibble + 1).
constexpr int kNibbleNumberLimit = 16;

bool isElementContact(quint8 code)
{
    // True for 0x10 to 0x70 and 0x90 to 0xF0 in steps of 0x10; 0x80 is refused because, with the
    // closed bit masked off, it names no kind.
    return code >= 0x10 && (code & 0x0F) == 0 && code != NormallyClosed;
}

} // namespace

bool IsContactCode(quint8 code)
{
    return code == DifferentialOpen || code == DifferentialClosed || isElementContact(code);
}

bool IsConnectorCode(quint8 code)
{
    return code == ConnectorLine || (code >= ConnectorCross && code <= ConnectorUpDownLeft);
}

bool IsRelayCoilCode(quint8 code)
{
    return code == RelayNormal || code == RelaySet || code == RelayReset || code == RelayPulse;
}

bool IsAuxiliaryCoilCode(quint8 code)
{
    return code == AuxiliaryNormal || code == AuxiliarySet || code == AuxiliaryReset || code == AuxiliaryPulse;
}

bool IsFunctionBlockCode(quint8 code)
{
    return FunctionBlockRow(code) >= 0;
}

bool IsCoilCode(quint8 code)
{
    // RelayNormal is 0, so code 0 counts as a coil here; IsValidCell decides whether number 0
    // makes it an empty coil.
    return IsRelayCoilCode(code) || IsAuxiliaryCoilCode(code) || IsFunctionBlockCode(code);
}

int FunctionBlockRow(quint8 coilCode)
{
    // No coil code maps to the DigitalComparator row.
    switch (coilCode) {
    case TimerBlock: return PlcBlockRow::Timer;
    case CounterBlock: return PlcBlockRow::Counter;
    case ComparatorBlock: return PlcBlockRow::Comparator;
    case OperationBlock: return PlcBlockRow::Operation;
    case AddSubtractBlock: return PlcBlockRow::AddSubtract;
    case MultDivBlock: return PlcBlockRow::MultDiv;
    default: return -1;
    }
}

int FunctionBlockCount(quint8 coilCode)
{
    switch (coilCode) {
    case TimerBlock:
    case CounterBlock:
    case ComparatorBlock:
    case OperationBlock: return 8;
    case AddSubtractBlock:
    case MultDivBlock: return 4;
    default: return 0;
    }
}

int ContactSymbolKind(quint8 contactCode)
{
    if (contactCode == DifferentialOpen || contactCode == DifferentialClosed)
        return InputSymbolKind::Differential;
    if (!isElementContact(contactCode))
        return -1;
    // Masking with 0x70 drops the normally closed bit, so both forms share a kind: 0xA0 & 0x70 =
    // 0x20, the timer.
    switch (contactCode & 0x70) {
    case InputOpen: return InputSymbolKind::Input;
    case RelayOpen: return InputSymbolKind::Relay;
    case AuxiliaryOpen: return InputSymbolKind::Auxiliary;
    case TimerOpen: return InputSymbolKind::Timer;
    case CounterOpen: return InputSymbolKind::Counter;
    case CompareOpen: return InputSymbolKind::Comparator;
    case OperationOpen: return InputSymbolKind::Operation;
    default: return -1;
    }
}

int CoilSymbolKind(quint8 coilCode)
{
    if (IsRelayCoilCode(coilCode))
        return OutputSymbolKind::Relay;
    if (IsAuxiliaryCoilCode(coilCode))
        return OutputSymbolKind::Auxiliary;
    switch (coilCode) {
    case TimerBlock: return OutputSymbolKind::Timer;
    case CounterBlock: return OutputSymbolKind::Counter;
    case ComparatorBlock: return OutputSymbolKind::Comparator;
    case OperationBlock: return OutputSymbolKind::Operation;
    case AddSubtractBlock: return OutputSymbolKind::AddSubtract;
    case MultDivBlock: return OutputSymbolKind::MultDiv;
    default: return -1;
    }
}

int ElementNumberLimit(quint8 code, int column)
{
    // Relay coils give 11, not a count, because they are numbered 9 to 11; a code that is no coil
    // falls through to FunctionBlockCount and gets 0.
    if (column == 7) {
        if (IsRelayCoilCode(code))
            return LastRelayCoil;
        if (IsAuxiliaryCoilCode(code))
            return 15;
        return FunctionBlockCount(code);
    }
    if (column < 1 || column > 6)
        return 0;
    switch (ContactSymbolKind(code)) {
    case InputSymbolKind::Differential: return 1;
    case InputSymbolKind::Input: return 6;
    case InputSymbolKind::Relay: return 3;
    case InputSymbolKind::Auxiliary: return 15;
    case InputSymbolKind::Timer:
    case InputSymbolKind::Counter:
    case InputSymbolKind::Comparator:
    case InputSymbolKind::Operation: return 8;
    default: return 0;
    }
}

bool IsValidCell(int column, quint8 code, quint8 number)
{
    if (column < 1 || column > 7)
        return false;
    // Empty (255) fits every column with any number, so it is checked before the column rules.
    if (code == Empty)
        return true;
    if (column == 7) {
        if (IsRelayCoilCode(code))
            return (code == RelayNormal && number == 0) || (number >= FirstRelayCoil && number <= LastRelayCoil);
        if (IsAuxiliaryCoilCode(code) || IsFunctionBlockCode(code))
            return number >= 1 && number <= kNibbleNumberLimit;
        return false;
    }
    // Contact columns also take ContactNone and connectors, with any number, because drawing puts
    // lines into them.
    if (code == ContactNone || IsConnectorCode(code))
        return true;
    if (code == DifferentialOpen || code == DifferentialClosed)
        return number == 1;
    if (IsContactCode(code))
        return number >= 1 && number <= kNibbleNumberLimit;
    return false;
}

} // namespace PlcCode
