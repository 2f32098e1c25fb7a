/*
 * Turns table rows into register requests and back. A quantity's bound row and the continuation
 * rows after it form one block of consecutive registers, which is read or written in one request
 * through the link's register services; the signal or parameter conversions decode each word into
 * its row or build it from its row. Reads fill rows only after every register arrived. Writes
 * snapshot the drive column, store the new value, encode and send, and restore the snapshot when
 * encoding or sending fails. Monitor groups go through a register map that spans their lowest to
 * highest address, and the scaling maxima are MaximaTable cells indexed by item and 1-based slot.
 */
#include "model/DriveItems.h"

#include "link/LinkRegisterServices.h"
#include "model/VarDrivePredicates.h"
#include "model/VersionDefinitions.h"
#include "model/VarDriveValues.h"

#include <QList>

#include <array>
#include <vector>

using q740::LinkRegisterServices;
using q740::RegisterServiceResult;

namespace {

// The number of rows of the quantity that starts at Row (the row and its continuation rows);
// 0 when Row is not valid, kMaxItemRegisters + 1 when it has more rows than one request covers.
int itemRowCount(const PrmTable &Table, int Row)
{
    // An invalid start row gives 0, which both callers refuse before any request is made.
    if (!IsValidParameterRow(Table, Row))
        return 0;
    // Each pass in which NextSignalRow returns false adds one row. The break leaves count at
    // kMaxItemRegisters + 1, so a quantity that is too long is told apart from one that exactly
    // fits.
    int count = 1;
    int row = Row;
    while (!NextSignalRow(Table, row, true)) {
        if (++count > kMaxItemRegisters)
            break;
    }
    return count;
}

// A register read that counts as done only when every register arrived.
bool readAll(LinkRegisterServices &registers, quint8 address, quint16 first, std::span<quint16> words,
             TKroModbus_Options options, const bool *cancel)
{
    RegisterServiceResult result;
    // Both the call's success and an empty failed-register list are required; otherwise a partly
    // read block would be decoded with zero words for the registers that never came.
    return registers.ReadHoldingRegisters(address, first, words, result, options, cancel)
           && result.FailedRegisters.isEmpty();
}

bool writeAll(LinkRegisterServices &registers, quint8 address, quint16 first, std::span<const quint16> words,
              TKroModbus_Options options, const bool *cancel)
{
    RegisterServiceResult result;
    return registers.WriteMultipleRegisters(address, first, words, result, options, cancel)
           && result.FailedRegisters.isEmpty();
}

// Column 7 and the refresh marks of Count rows from Row, to put back after a write that failed.
class DriveColumnSnapshot
{
public:
    // Keeps the column 7 value and refresh flag of each row, in row order, before anything is
    // stored.
    DriveColumnSnapshot(PrmTable &table, int row, int count) : m_table(table), m_row(row)
    {
        for (int i = 0; i < count; ++i) {
            const PRM_REC *record = table.row(row + i);
            m_saved.push_back({record->Value_Index[kDriveValueColumn], record->Refresh_Prm});
        }
    }
    // Restores every saved row after store() has changed them, so a failed attempt leaves column 7
    // and the refresh marks as they were before it.
    void restore()
    {
        for (size_t i = 0; i < m_saved.size(); ++i) {
            PRM_REC *record = m_table.row(m_row + int(i));
            record->Value_Index[kDriveValueColumn] = m_saved[i].first;
            record->Refresh_Prm = m_saved[i].second;
        }
    }

private:
    PrmTable &m_table;
    int m_row;
    std::vector<std::pair<Currency, bool>> m_saved;
};

// Builds the words of Count rows from Row with Encode; false when one of them cannot be sent.
template <typename Encode>
bool encodeRows(const PrmTable &table, int row, int count, std::span<quint16> words, Encode encode)
{
    // Stops at the first word that cannot be built. The words already placed in the span are never
    // sent, because the caller then restores the rows and returns false.
    for (int i = 0; i < count; ++i) {
        const ValueWord word = encode(table, row + i);
        if (!word.ok())
            return false;
        words[size_t(i)] = word.Word;
    }
    return true;
}

// Reads the registers of the quantity at Row (its row and continuation rows, one register each) and
// hands every row its word through Decode; nothing is decoded unless every register arrived.
template <typename Decode>
bool readItemRows(LinkRegisterServices &registers, quint8 address, PrmTable &table, int row, Decode decode,
                  TKroModbus_Options options, const bool *cancel)
{
    const int count = itemRowCount(table, row);
    // A count of 0 (invalid row) or kMaxItemRegisters + 1 (too long) ends here, before the link is
    // used.
    if (count < 1 || count > kMaxItemRegisters)
        return false;
    // The span covers only the first count words, read from PRMADDR of the bound row upward. For
    // example, three rows read PRMADDR, PRMADDR + 1 and PRMADDR + 2.
    std::array<quint16, kMaxItemRegisters> words{};
    const std::span<quint16> used(words.data(), size_t(count));
    if (!readAll(registers, address, table.row(row)->PRMADDR, used, options, cancel))
        return false;
    // Decoding runs only after readAll succeeded, so after a failed read every row keeps its
    // previous value.
    for (int i = 0; i < count; ++i)
        decode(table, row + i, used[size_t(i)]);
    return true;
}

// Puts a new value in the drive column of the quantity at Row through Store, then writes the words
// Encode builds from its rows. When a word cannot be built or the write fails, the drive column and
// refresh marks of those rows are put back.
template <typename Store, typename Encode>
bool writeItemRows(LinkRegisterServices &registers, quint8 address, PrmTable &table, int row, Store store,
                   Encode encode, TKroModbus_Options options, const bool *cancel)
{
    const int count = itemRowCount(table, row);
    // EnableParameterWrite is checked before the snapshot and the store, so a refused write
    // changes no row.
    if (count < 1 || count > kMaxItemRegisters || !EnableParameterWrite())
        return false;
    // The snapshot must come before store(), which may change column 7 of the bound row and its
    // continuation rows.
    DriveColumnSnapshot before(table, row, count);
    store();
    std::array<quint16, kMaxItemRegisters> words{};
    const std::span<quint16> used(words.data(), size_t(count));
    // A word that cannot be encoded and an incomplete write both restore the rows, so column 7
    // keeps holding what the drive holds.
    if (!encodeRows(table, row, count, used, encode)
        || !writeAll(registers, address, table.row(row)->PRMADDR, used, options, cancel)) {
        before.restore();
        return false;
    }
    return true;
}

// The maxima, PID, monitor-map and scaling-reference reads pass this option, so link errors there
// are ignored.
constexpr TKroModbus_Options kAutoIgnore = kmoAutoIgnoreError;

// Index counts from Max_AIn1 and slot from 1, so Max_AIn1 in slot 1 is Values[0][0]. Callers check
// the slot with isMaximaSlot before getting here.
Currency &maximaCell(int index, int slot)
{
    return Tables().MaximaTable.Values[size_t(index - Max_AIn1)][size_t(slot - 1)];
}

bool isMaximaSlot(int slot)
{
    return slot >= 1 && slot <= kMaximaSlots;
}

} // namespace

// ---- Steps of the parameter write sequence -----------------------------------------------------

bool EnableParameterWrite()
{
    return true;
}

bool CommitToNonVolatileMemory(quint8 Address)
{
    Q_UNUSED(Address);
    return true;
}

bool WriteDriveDateTime(quint16 Year, quint16 Month, quint16 Day, quint16 Hour, quint16 Minute, quint16 Second)
{
    Q_UNUSED(Year);
    Q_UNUSED(Month);
    Q_UNUSED(Day);
    Q_UNUSED(Hour);
    Q_UNUSED(Minute);
    Q_UNUSED(Second);
    return true;
}

// ---- Grouped monitor reads ---------------------------------------------------------------------

bool ReadMonitorGroups(LinkRegisterServices &Registers, quint8 DeviceAddress, quint16 GroupMask, const bool *Cancel)
{
    // Bit n selects group n: mask 0x0006 reads groups 1 and 2. Bit 0 is never tested because the
    // loop starts at 1, and MonitorGroups is indexed by the group number itself.
    for (int group = 1; group <= kMonitorGroupCount; ++group) {
        if ((GroupMask & (1u << group)) == 0)
            continue;
        if (!ReadMonitorGroup(Registers, DeviceAddress, Tables().MonitorGroups[size_t(group)], Cancel))
            return false;
    }
    return true;
}

bool ReadMonitorGroup(LinkRegisterServices &Registers, quint8 DeviceAddress, const MonitorGroupRecord &Group,
                      const bool *Cancel)
{
    // A group is a run of consecutive table rows. The word array has one entry per row, with
    // FirstRow at index 0.
    const int size = Group.LastRow - Group.FirstRow + 1;
    if (size < 1 || size > kMaxMonitorRows)
        return false;
    PrmTable &signalTable = Tables().MonitorTable;
    QList<TKroArrayToRegister> map;
    for (int row = Group.FirstRow; row <= Group.LastRow; ++row) {
        // The "NOT USED" placeholder (edit type 0) has no register of the drive behind it.
        if (!IsValidSignalRow(signalTable, row) || signalTable.row(row)->EDIT_TYPE == 0)
            return false;
        // Capacity and word count are both the group size and ArrayIndex stays below it, so every
        // entry fits and the result need not be checked.
        AddRegisterMapEntry(map, size, size, quint16(row - Group.FirstRow), signalTable.row(row)->PRMADDR);
    }
    std::vector<quint16> words(size_t(size), 0);
    // The rows' registers need not be consecutive; ReadRegisterMap reads their whole span in one
    // request.
    if (!ReadRegisterMap(Registers, DeviceAddress, map, words, Cancel))
        return false;
    // Reached only when every word arrived, so no row takes a value the drive did not send.
    for (int row = Group.FirstRow; row <= Group.LastRow; ++row)
        RegisterToSignal(signalTable, row, words[size_t(row - Group.FirstRow)]);
    return true;
}

bool AddRegisterMapEntry(QList<TKroArrayToRegister> &Map, int MapCapacity, int WordCount, quint16 ArrayIndex,
                         quint16 RegisterIndex)
{
    // A full map, or an ArrayIndex past the word array, leaves Map unchanged.
    if (Map.size() >= MapCapacity || int(ArrayIndex) >= WordCount)
        return false;
    Map.append({ArrayIndex, RegisterIndex});
    return true;
}

bool ReadRegisterMap(LinkRegisterServices &Registers, quint8 DeviceAddress, std::span<const TKroArrayToRegister> Map,
                     std::span<quint16> Words, const bool *Cancel)
{
    if (Map.empty() || Words.empty())
        return false;
    // Example: registers 102, 100 and 103 give lowest 100, highest 103 and count 4. Register 101
    // is read too but copied nowhere.
    quint16 lowest = Map.front().RegisterIndex;
    quint16 highest = lowest;
    for (const TKroArrayToRegister &entry : Map) {
        lowest = qMin(lowest, entry.RegisterIndex);
        highest = qMax(highest, entry.RegisterIndex);
    }
    const int count = int(highest) - int(lowest) + 1;
    // One read carries at most 125 registers; a wider map cannot be read in one request.
    if (count > 125)
        return false;
    std::vector<quint16> received(size_t(count), 0);
    // The buffer is sized to the span, so exactly count registers starting at lowest are
    // requested.
    if (!readAll(Registers, DeviceAddress, lowest, received, kAutoIgnore, Cancel))
        return false;
    for (const TKroArrayToRegister &entry : Map) {
        const int offset = int(entry.RegisterIndex) - int(lowest);
        // An ArrayIndex past the end of Words ends the copy with false, and the entries copied
        // before it stay.
        if (offset >= count || entry.ArrayIndex >= Words.size())
            return false;
        Words[entry.ArrayIndex] = received[size_t(offset)];
    }
    return true;
}

// ---- One signal or parameter -------------------------------------------------------------------

bool ReadSignalValue(LinkRegisterServices &Registers, quint8 DeviceAddress, PrmTable &Signals, int Row,
                     Currency &Value, TKroModbus_Options Options, const bool *Cancel)
{
    // The row is checked before itemRowCount and the link are used, so an invalid row fails
    // without a request.
    if (!IsValidSignalRow(Signals, Row)
        || !readItemRows(Registers, DeviceAddress, Signals, Row, RegisterToSignal, Options, Cancel))
        return false;
    // The value is taken from the rows just decoded, so it is the drive's value and DemoMode is
    // false.
    Value = GetSignalValue(Signals, Row, false);
    return true;
}

bool ReadSignalDependency(LinkRegisterServices &Registers, quint8 DeviceAddress, PrmTable &Signals,
                          TDependencyIndex Index, Currency &Value, TKroModbus_Options Options, const bool *Cancel)
{
    if (!IsSignalIndex(Index))
        return false;
    // BoundRow gives the table row bound to the index; a result below 1 counts as unbound and
    // fails without a request.
    const int row = Tables().BoundRow(Index);
    if (row < 1)
        return false;
    return ReadSignalValue(Registers, DeviceAddress, Signals, row, Value, Options, Cancel);
}

bool ReadParameterDependency(LinkRegisterServices &Registers, quint8 DeviceAddress, PrmTable &Params,
                             TDependencyIndex Index, Currency &Value, TKroModbus_Options Options, const bool *Cancel)
{
    if (!IsParameterIndex(Index))
        return false;
    const int row = Tables().BoundRow(Index);
    // Parameter words are decoded into the drive-value column, so the program's own columns stay
    // untouched.
    const auto decode = [](PrmTable &table, int r, quint16 word) {
        return RegisterToValue(table, r, kDriveValueColumn, word);
    };
    if (!IsValidParameterRow(Params, row)
        || !readItemRows(Registers, DeviceAddress, Params, row, decode, Options, Cancel))
        return false;
    // The value is read back from column 7, which the decode step has just filled.
    Value = GetParameterValue(Params, row, kDriveValueColumn);
    return true;
}

bool ReadDependencyValue(LinkRegisterServices &Registers, quint8 DeviceAddress, PrmTable &Signals, PrmTable &Params,
                         TDependencyIndex Index, Currency &Value, TKroModbus_Options Options, const bool *Cancel)
{
    // The index range decides which table is used. An index that is neither a signal nor a
    // parameter index fails without a request.
    if (IsSignalIndex(Index))
        return ReadSignalDependency(Registers, DeviceAddress, Signals, Index, Value, Options, Cancel);
    if (IsParameterIndex(Index))
        return ReadParameterDependency(Registers, DeviceAddress, Params, Index, Value, Options, Cancel);
    return false;
}

bool WriteSignalDependency(LinkRegisterServices &Registers, quint8 DeviceAddress, PrmTable &Signals,
                           TDependencyIndex Index, Currency Value, TKroModbus_Options Options, const bool *Cancel)
{
    if (!IsSignalIndex(Index))
        return false;
    const int row = Tables().BoundRow(Index);
    if (!IsValidSignalRow(Signals, row))
        return false;
    // The store lambda captures row and Value by reference and runs once, after the snapshot;
    // SignalToRegister then builds each row's word from the stored value.
    return writeItemRows(
        Registers, DeviceAddress, Signals, row, [&] { SetSignalValue(Signals, row, Value); }, SignalToRegister,
        Options, Cancel);
}

bool WriteParameterDependency(LinkRegisterServices &Registers, quint8 DeviceAddress, PrmTable &Params,
                              TDependencyIndex Index, Currency Value, TKroModbus_Options Options, const bool *Cancel)
{
    if (!IsParameterIndex(Index))
        return false;
    const int row = Tables().BoundRow(Index);
    if (!IsValidParameterRow(Params, row))
        return false;
    // Encoding reads the drive-value column that the store lambda has just set.
    const auto encode = [](const PrmTable &table, int r) { return ValueToRegister(table, r, kDriveValueColumn); };
    return writeItemRows(
        Registers, DeviceAddress, Params, row, [&] { SetParameterValue(Params, row, kDriveValueColumn, Value, false); },
        encode, Options, Cancel);
}

bool WriteDependencyValue(LinkRegisterServices &Registers, quint8 DeviceAddress, PrmTable &Signals, PrmTable &Params,
                          TDependencyIndex Index, Currency Value, TKroModbus_Options Options, const bool *Cancel)
{
    if (IsSignalIndex(Index))
        return WriteSignalDependency(Registers, DeviceAddress, Signals, Index, Value, Options, Cancel);
    if (IsParameterIndex(Index))
        return WriteParameterDependency(Registers, DeviceAddress, Params, Index, Value, Options, Cancel);
    return false;
}

bool UpdateDependencyBits(LinkRegisterServices &Registers, quint8 DeviceAddress, PrmTable &Signals,
                          PrmTable &Params, TDependencyIndex Index, quint16 Bits, bool Set,
                          TKroModbus_Options Options, const bool *Cancel)
{
    Currency value;
    if (!ReadDependencyValue(Registers, DeviceAddress, Signals, Params, Index, value, Options, Cancel))
        return false;
    // Only the whole part of the value becomes the word, so fractions drop. Example: 5 (binary
    // 101) with Bits 4 and Set false becomes 1, which is written back as 1.0000.
    quint16 word = quint16(value.truncated());
    word = Set ? quint16(word | Bits) : quint16(word & ~Bits);
    // A failed read returns before this point, so bits are never written on top of an unknown
    // value.
    return WriteDependencyValue(Registers, DeviceAddress, Signals, Params, Index, Currency::fromWhole(word), Options,
                                Cancel);
}

// ---- PID items ---------------------------------------------------------------------------------

bool ReadPidSignals(LinkRegisterServices &Registers, quint8 DeviceAddress, Currency &Feedback, Currency &Input,
                    Currency &Output, const bool *Cancel)
{
    PrmTable &signalTable = Tables().MonitorTable;
    PrmTable &params = Tables().ParameterTable;
    Currency feedback, input, output;
    // The reads short-circuit in order. Locals take the values, so the caller's variables change
    // only after all three succeeded.
    if (!ReadDependencyValue(Registers, DeviceAddress, signalTable, params, PidFb_Addr, feedback, kAutoIgnore, Cancel)
        || !ReadDependencyValue(Registers, DeviceAddress, signalTable, params, PidIn_Addr, input, kAutoIgnore, Cancel)
        || !ReadDependencyValue(Registers, DeviceAddress, signalTable, params, PidOut_Addr, output, kAutoIgnore,
                                Cancel))
        return false;
    Feedback = feedback;
    Input = input;
    Output = output;
    return true;
}

bool WritePidParameters(LinkRegisterServices &Registers, quint8 DeviceAddress, bool &GainChanged,
                        bool &IntegralTimeChanged, Currency Gain, Currency IntegralTime, Currency DerivativeTime,
                        bool &DerivativeTimeChanged)
{
    // Each entry binds its changed flag by reference, so the loop clears the caller's flag
    // directly.
    const struct
    {
        TDependencyIndex index;
        bool &changed;
        Currency value;
    } items[] = {
        {deiPidGain, GainChanged, Gain},
        {deiPidIntegralTime, IntegralTimeChanged, IntegralTime},
        {deiPidDerivativeTime, DerivativeTimeChanged, DerivativeTime},
    };
    bool result = true;
    for (const auto &item : items) {
        if (!item.changed)
            continue;
        // Cancel is null, so these writes cannot be cancelled. A failed write leaves its flag set
        // and the loop goes on with the next item.
        if (WriteDependencyValue(Registers, DeviceAddress, Tables().MonitorTable, Tables().ParameterTable, item.index,
                                 item.value, kAutoIgnore, nullptr))
            item.changed = false;
        else
            result = false;
    }
    return result;
}

// ---- Scaling maxima ----------------------------------------------------------------------------

void ResetMaxima(quint8 Slot)
{
    // A slot outside 1 to kMaximaSlots returns without touching the table.
    if (!isMaximaSlot(Slot))
        return;
    // The current model code decides the rated current and the size-class frequency and voltage
    // below.
    const int modelCode = driveState().DriveModelCode;
    for (TDependencyIndex index : {Max_AIn1, Max_AIn2, Max_Ct, Max_Temp})
        maximaCell(index, Slot) = Currency();
    maximaCell(Max_Curr, Slot) = GetModelDefault(kRatedCurrentTable, FindModelIndex(modelCode, 1));
    maximaCell(Max_Freq, Slot) = SizeClassFrequency(modelCode, programOptions().Motor50HzDefaults);
    maximaCell(Max_Volt, Slot) = SizeClassVoltage(modelCode);
    maximaCell(Scaling_Hz, Slot) = 100_cy;
    maximaCell(Max_RPM, Slot) = 1800_cy;
}

void ResetCurrentMaxima()
{
    ResetMaxima(Tables().MaximaTable.Slot);
}

bool ComputeMaxima(LinkRegisterServices &Registers, quint8 DeviceAddress, quint8 Slot, bool CopyToFollowing,
                   const bool *Cancel)
{
    if (!isMaximaSlot(Slot))
        return false;
    // The reset comes first, so a read that fails part way leaves the model defaults in the slot
    // rather than older drive figures.
    ResetMaxima(Slot);
    PrmTable &signalTable = Tables().MonitorTable;
    PrmTable &params = Tables().ParameterTable;
    Currency frequency, current, voltage, poles;
    const bool read =
        ReadDependencyValue(Registers, DeviceAddress, signalTable, params, deiMaximumFrequency, frequency, kAutoIgnore,
                            Cancel)
        && ReadDependencyValue(Registers, DeviceAddress, signalTable, params, deiMotorFla, current, kAutoIgnore, Cancel)
        && ReadDependencyValue(Registers, DeviceAddress, signalTable, params, deiMotorRatedVoltage, voltage,
                               kAutoIgnore, Cancel)
        && ReadDependencyValue(Registers, DeviceAddress, signalTable, params, deiMotorPoles, poles, kAutoIgnore, Cancel);
    if (read) {
        maximaCell(Max_Curr, Slot) = current;
        maximaCell(Max_Freq, Slot) = frequency;
        maximaCell(Max_Volt, Slot) = voltage;
        // Example: F 60 and P 4 give 60 × 120 / 4 = 1800 RPM. Poles of zero or less keep 1800, so
        // there is no division by zero.
        maximaCell(Max_RPM, Slot) = poles > Currency() ? frequency * 120_cy / poles : 1800_cy;
    }
    // Runs whether or not the reads succeeded, so the following slots take either the drive
    // figures or the defaults. The indices Max_AIn1 to Max_RPM are walked as one consecutive
    // range.
    if (CopyToFollowing) {
        for (int index = Max_AIn1; index <= Max_RPM; ++index) {
            for (int slot = Slot + 1; slot <= kMaximaSlots; ++slot)
                maximaCell(index, slot) = maximaCell(index, Slot);
        }
    }
    return read;
}

bool ReadScalingReferences(LinkRegisterServices &Registers, quint8 DeviceAddress, PrmTable &Signals, PrmTable &Params,
                           const bool *Cancel)
{
    // Slot 1 is computed and copied to every following slot. A failed read ends here, before any
    // scaling reference is read.
    if (!ComputeMaxima(Registers, DeviceAddress, 1, true, Cancel))
        return false;
    SelectMaximaSlot(Tables().MaximaTable, 1);
    // One bit per dependency index, so an item that several rows or fields refer to is read only
    // once.
    std::bitset<kDependencyIndexCount> done;
    for (int row = 1; row <= Signals.count(); ++row) {
        const PRM_REC *record = Signals.row(row);
        if (!record)
            continue;
        const std::array<TAdvancedOscIndex, 6> references = {
            record->AdvancedOscOperations.Value1.Index, record->AdvancedOscOperations.Value2.Index,
            record->AdvancedOscPrecision.Index,         record->AdvancedOscRange.Maximum.Index,
            record->AdvancedOscRange.Minimum.Index,     record->AdvancedOscUnits.Index,
        };
        for (const TAdvancedOscIndex &reference : references) {
            const TDependencyIndex index = reference.Index;
            // Only references by value are read. Empty references, maxima indices (already held in
            // MaximaTable) and items already read are skipped.
            if (reference.IndexType != aitValue || index == deiNone || IsMaximumIndex(index) || done.test(index))
                continue;
            Currency scratch;
            // The value itself is dropped; what counts is that the read decodes the item's words
            // into its table rows.
            if (!ReadDependencyValue(Registers, DeviceAddress, Signals, Params, index, scratch, kAutoIgnore, Cancel))
                return false;
            done.set(index);
        }
    }
    return true;
}
