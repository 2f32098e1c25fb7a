/*
 * Decides how a cell's code and number appear in the grid: its picture, its label and whether it
 * counts as an element. of() first looks for an element picture through inactivePicture, which
 * applies separate rules to the coil column and to contacts, and labels the cell from the same
 * code. Any other code is drawn with a connector picture from LadderPictures::forConnector.
 * activeForm maps each inactive element picture to its active one, and caption stacks a label and
 * a symbol with blank lines between them.
 */
#include "plc/grid/LadderCellLook.h"

#include "plc/ladder/PlcCodes.h"

namespace {

QString coilSuffix(quint8 code)
{
    // The option sits in the two top bits of relay and auxiliary coil codes.
    switch (code & 0xC0) {
    // 0x45 & 0xC0 is 0x40, which gives "(S)"; any code from 0xC0 up gives "(P)".
    case 0x00: return QStringLiteral("(N)");
    case 0x40: return QStringLiteral("(S)");
    case 0x80: return QStringLiteral("(R)");
    default: return QStringLiteral("(P)");
    }
}

QString coilLabel(quint8 code, quint8 number)
{
    const QString n = QString::number(number);
    if (PlcCode::IsRelayCoilCode(code)) {
        // Relay coils are numbered 9 to 11 and shown as Q1 to Q3; a lower number has no option.
        if (number < PlcCode::FirstRelayCoil)
            return QStringLiteral("Q") + n;
        // Number 10 shows as Q2 with its option suffix, since 10 - 8 = 2.
        return QStringLiteral("Q") + QString::number(number - 8) + coilSuffix(code);
    }
    if (PlcCode::IsAuxiliaryCoilCode(code))
        return QStringLiteral("M") + n + coilSuffix(code);
    switch (code) {
    case PlcCode::TimerBlock: return QStringLiteral("T") + n;
    case PlcCode::OperationBlock: return QStringLiteral("F") + n;
    case PlcCode::CounterBlock: return QStringLiteral("C") + n;
    case PlcCode::AddSubtractBlock: return QStringLiteral("AS") + n;
    case PlcCode::ComparatorBlock: return QStringLiteral("G") + n;
    case PlcCode::MultDivBlock: return QStringLiteral("MD") + n;
    default: return QString();
    }
}

QString contactLabel(quint8 code, quint8 number)
{
    const QString n = QString::number(number);
    // Differential codes are matched whole first; every other contact is told apart by bits 4 to 6
    // (code & 0x70) alone.
    if (code == PlcCode::DifferentialOpen || code == PlcCode::DifferentialClosed)
        return QStringLiteral("D") + n;
    switch (code & 0x70) {
    case PlcCode::InputOpen: return QStringLiteral("I") + n;
    case PlcCode::TimerOpen: return QStringLiteral("T") + n;
    case PlcCode::CounterOpen: return QStringLiteral("C") + n;
    case PlcCode::AuxiliaryOpen: return QStringLiteral("M") + n;
    case PlcCode::OperationOpen: return QStringLiteral("F") + n;
    case PlcCode::CompareOpen: return QStringLiteral("G") + n;
    case PlcCode::RelayOpen: return QStringLiteral("Q") + n;
    default: return QString();
    }
}

} // namespace

LadderPicture LadderCellLook::inactivePicture(quint8 code, bool coilSide)
{
    using P = LadderPicture;
    if (coilSide) {
        if (PlcCode::IsRelayCoilCode(code))
            return P::Relay_Inactive;
        if (PlcCode::IsAuxiliaryCoilCode(code))
            return P::Flag_Inactive;
        switch (code) {
        case PlcCode::TimerBlock: return P::Timer_Inactive;
        case PlcCode::OperationBlock: return P::Operation_Inactive;
        case PlcCode::CounterBlock: return P::Counter_Inactive;
        case PlcCode::AddSubtractBlock: return P::Add_Subtract_Inactive;
        case PlcCode::ComparatorBlock: return P::Compare_Ana_Inactive;
        case PlcCode::MultDivBlock: return P::Mult_Div_Inactive;
        default: return P::None;
        }
    }
    if (!PlcCode::IsContactCode(code))
        return P::None;
    // A differential contact counts as closed only through its own code; any other contact is
    // closed when the NormallyClosed bit is set.
    const bool closed = code == PlcCode::DifferentialClosed || (code & PlcCode::NormallyClosed);
    return closed ? P::Contact_Closed : P::Contact_Open;
}

LadderPicture LadderCellLook::activeForm(LadderPicture inactive)
{
    using P = LadderPicture;
    switch (inactive) {
    case P::Contact_Open: return P::Contact_open_active;
    case P::Contact_Closed: return P::Contact_Closed_Active;
    case P::Relay_Inactive: return P::Relay_active;
    case P::Flag_Inactive: return P::Flag_active;
    case P::Timer_Inactive: return P::Timer_Active;
    case P::Counter_Inactive: return P::Counter_active;
    case P::Compare_Ana_Inactive: return P::Compare_Ana_active;
    case P::Operation_Inactive: return P::Operation_active;
    case P::Add_Subtract_Inactive: return P::Add_Subtract_Active;
    case P::Mult_Div_Inactive: return P::Mult_Div_Active;
    // Any other picture, None included, comes back unchanged.
    default: return inactive;
    }
}

LadderCellLook LadderCellLook::of(quint8 code, quint8 number, bool coilSide)
{
    LadderCellLook look;
    // In the coil column code 0 with number 0 is the empty cell, not a relay coil "Q0".
    if (coilSide && code == PlcCode::RelayNormal && number == 0)
        return look;
    // A code that has an element picture is an element, and its label comes from the same code by
    // column.
    look.Picture = inactivePicture(code, coilSide);
    if (look.Picture != LadderPicture::None) {
        look.Label = coilSide ? coilLabel(code, number) : contactLabel(code, number);
        look.IsElement = true;
        return look;
    }
    // Only codes with no element picture reach this point; they get a connector picture and no
    // label.
    look.Picture = LadderPictures::forConnector(code);
    return look;
}

QString LadderCellLook::caption(const QString &label, const QString &symbol)
{
    // Five carriage returns leave four blank lines between label and symbol: "Q1" and "Pump"
    // become "Q1\r\r\r\r\rPump".
    return label + QString(5, QChar(u'\r')) + symbol;
}
