/*
 * Moves the two frequency references of an operation block between their selection combos and
 * value boxes and a cell's bytes. Each kReferences row pairs a selection and a box with a flag bit
 * of byte 1, which marks the reference as a signal, and with two bytes from valueIndex. Those
 * bytes hold either a typed frequency in hundredths or, in the second byte, the signal's source
 * byte. Load, store and the selection handlers all index the same table, where the set reference
 * is row 0 and the step reference row 1.
 */
#include "plc/settings/PlcFrequencySettings.h"

namespace q740 {

using C = PlcControl;

namespace {

// The controls and bytes of one reference: its flag in byte 1 and its value (or source) bytes.
struct Reference
{
    C selection, box;
    quint8 flag;
    int valueIndex;
};
constexpr Reference kReferences[2] = {
    {C::Operation_Set_Frequency_Selection, C::OPERATION_SET_FREQUENCY_VALUE, 0x02, 8},
    {C::Operation_Step_Frequency_Selection, C::OPERATION_STEP_FREQUENCY_VALUE, 0x01, 10},
};

} // namespace

void PlcFrequencySettings::init()
{
    for (const Reference &reference : kReferences) {
        m_controls.initial(reference.selection).items = FrequencySelectionItems();
        m_controls.initial(reference.selection).index = 0;
    }
}

void PlcFrequencySettings::resetForShow()
{
    Operation_Set_Frequency_SelectionChange();
    Operation_Step_Frequency_SelectionChange();
    for (const Reference &reference : kReferences)
        m_controls.putText(reference.box, PlcZeroText(2));
}

void PlcFrequencySettings::selectionChanged(int reference)
{
    const Reference &r = kReferences[reference];
    const int item = m_controls.index(r.selection);
    // Item 0 is the typed value and items 1 to 3 are signals; any other index, such as -1, leaves
    // the box's enabling as it was.
    if (item == 0)
        m_controls.putEnabled(r.box, true);
    else if (item >= 1 && item <= 3)
        m_controls.putEnabled(r.box, false);
}

void PlcFrequencySettings::Operation_Set_Frequency_SelectionChange()
{
    selectionChanged(0);
}

void PlcFrequencySettings::Operation_Step_Frequency_SelectionChange()
{
    selectionChanged(1);
}

void PlcFrequencySettings::CHECK_FREQUENCY(PlcControl box)
{
    checkBox(box, PlcValueRanges::Frequency);
}

void PlcFrequencySettings::loadReference(const PlcCell &cell, int reference)
{
    const Reference &r = kReferences[reference];
    const auto &bytes = cell.DataBytes;
    if (bytes[1] & r.flag) {
        m_controls.putText(r.box, PlcZeroText(2));
        const quint8 source = bytes[r.valueIndex + 1];
        if ((source >> 4) != PlcSource::KindSignal) {
            message(QStringLiteral("Invalid selection"));
            return;
        }
        const int signal = source & 0x0F;
        // Signals 3, 4 and 5 select items 1, 2 and 3; any other signal number falls back to item
        // 1.
        m_controls.putIndex(r.selection, signal >= 3 && signal <= 5 ? signal - 2 : 1);
    } else {
        m_controls.putIndex(r.selection, 0);
        // The word is read in hundredths, so 5000 shows as 50.00.
        m_controls.putText(r.box, PlcWordText(ReadPlcWord(bytes, r.valueIndex), 2, 2));
    }
}

void PlcFrequencySettings::load(const PlcCell &cell)
{
    loadReference(cell, 0);
    loadReference(cell, 1);
}

bool PlcFrequencySettings::store(PlcCell &cell)
{
    auto &bytes = cell.DataBytes;
    // Cleared first so a reference that became a typed value loses its flag bit.
    bytes[1] = 0;
    for (const Reference &reference : kReferences) {
        if (const int signal = FrequencySignalByte(m_controls.index(reference.selection)); signal >= 0) {
            bytes[1] |= reference.flag;
            bytes[reference.valueIndex] = 0;
            bytes[reference.valueIndex + 1] = quint8(signal);
        } else {
            // A typed value is stored in hundredths, rounded half to even: 12.345 becomes 1234.
            WritePlcWord(bytes, reference.valueIndex, PlcScaledHalfEven(m_controls.text(reference.box), 100));
        }
    }
    return true;
}

} // namespace q740
