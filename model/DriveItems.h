#pragma once

// Single-request access to drive quantities without register addresses: the monitor signals in
// the nine groups of MonitorGroups, one signal or parameter named by its TDependencyIndex (read,
// write, set or clear bits), the PID items, and the per-drive scaling maxima of MaximaTable.
// Every routine takes the register services of the link explicitly and runs on the GUI thread;
// none shows a message itself (what the link shows for a failure depends on the options passed).
//
// Failed reads never put a value that the drive did not deliver: a row whose register did not
// arrive keeps its previous value, and an out value keeps what the caller's variable held.

#include "link/KroModbusTypes.h"
#include "model/VarDrive.h"
#include "model/VarDriveState.h"

#include <span>

namespace q740 {
class LinkRegisterServices;
}

// One entry of a register map: the word of register RegisterIndex goes to Words[ArrayIndex].
struct TKroArrayToRegister
{
    quint16 ArrayIndex = 0;
    quint16 RegisterIndex = 0;
};

// A quantity is its bound row and the continuation rows after it, one register each; a single-
// item request covers at most this many registers.
inline constexpr int kMaxItemRegisters = 13;

// ---- Steps of the parameter write sequence -----------------------------------------------------

// The drive needs no unlocking before a parameter write, no store command after it and has no
// clock register: these steps send nothing and always succeed.
bool EnableParameterWrite();
bool CommitToNonVolatileMemory(quint8 Address);
bool WriteDriveDateTime(quint16 Year, quint16 Month, quint16 Day, quint16 Hour, quint16 Minute, quint16 Second);

// ---- Grouped monitor reads ---------------------------------------------------------------------

// Reads the groups whose bit is set in GroupMask (bit n = group n, 1 to 9; bit 0 and bits 10 to
// 15 are ignored), in order; the first failure ends with false and later groups are not read.
bool ReadMonitorGroups(q740::LinkRegisterServices &Registers, quint8 DeviceAddress, quint16 GroupMask,
                       const bool *Cancel);
// One request from the lowest to the highest register of the group's rows (errors ignored
// without a dialog); each row decodes its word (mask and shift, sign, scaling). A group that
// holds an invalid or unused row (edit type 0) fails before any request.
bool ReadMonitorGroup(q740::LinkRegisterServices &Registers, quint8 DeviceAddress, const MonitorGroupRecord &Group,
                      const bool *Cancel);
// Appends (ArrayIndex, RegisterIndex) while Map has fewer than MapCapacity entries and
// ArrayIndex is below WordCount; false when nothing was appended.
bool AddRegisterMapEntry(QList<TKroArrayToRegister> &Map, int MapCapacity, int WordCount, quint16 ArrayIndex,
                         quint16 RegisterIndex);
// One read of the span lowest..highest RegisterIndex of the map (errors ignored without a
// dialog), then Words[ArrayIndex] := the word of RegisterIndex for each entry in order. False
// for an empty map or word array, a failed read, or an entry outside the span or the array (the
// words copied before it stay).
bool ReadRegisterMap(q740::LinkRegisterServices &Registers, quint8 DeviceAddress,
                     std::span<const TKroArrayToRegister> Map, std::span<quint16> Words, const bool *Cancel);

// ---- One signal or parameter -------------------------------------------------------------------

// Reads the signal of MonitorTable row Row (with its continuation rows, at most 13) in one
// request, stores the words in the rows and gives the signal's value (GetSignalValue).
bool ReadSignalValue(q740::LinkRegisterServices &Registers, quint8 DeviceAddress, PrmTable &Signals, int Row,
                     Currency &Value, TKroModbus_Options Options, const bool *Cancel);
// Index 1 to 77: the bound signal (ReadSignalValue); 78 to 153: the bound parameter, whose words
// go into its drive-value column 7. Any other or an unbound index fails without a request.
bool ReadDependencyValue(q740::LinkRegisterServices &Registers, quint8 DeviceAddress, PrmTable &Signals,
                         PrmTable &Params, TDependencyIndex Index, Currency &Value, TKroModbus_Options Options,
                         const bool *Cancel);
bool ReadSignalDependency(q740::LinkRegisterServices &Registers, quint8 DeviceAddress, PrmTable &Signals,
                          TDependencyIndex Index, Currency &Value, TKroModbus_Options Options, const bool *Cancel);
bool ReadParameterDependency(q740::LinkRegisterServices &Registers, quint8 DeviceAddress, PrmTable &Params,
                             TDependencyIndex Index, Currency &Value, TKroModbus_Options Options,
                             const bool *Cancel);
// Stores Value in the bound row (a signal's column 7, a parameter's column 7 split over its
// continuation rows) and writes the words of the row and its continuation rows in one function-16
// request. A value the registers cannot carry is refused without a request. When the write does
// not succeed the rows take back the values they held, so column 7 keeps mirroring the drive.
bool WriteDependencyValue(q740::LinkRegisterServices &Registers, quint8 DeviceAddress, PrmTable &Signals,
                          PrmTable &Params, TDependencyIndex Index, Currency Value, TKroModbus_Options Options,
                          const bool *Cancel);
bool WriteSignalDependency(q740::LinkRegisterServices &Registers, quint8 DeviceAddress, PrmTable &Signals,
                           TDependencyIndex Index, Currency Value, TKroModbus_Options Options, const bool *Cancel);
bool WriteParameterDependency(q740::LinkRegisterServices &Registers, quint8 DeviceAddress, PrmTable &Params,
                              TDependencyIndex Index, Currency Value, TKroModbus_Options Options,
                              const bool *Cancel);
// Reads the item, sets (Set) or clears Bits in its whole value taken as a 16-bit word, and writes
// the word back; the result is the write's.
bool UpdateDependencyBits(q740::LinkRegisterServices &Registers, quint8 DeviceAddress, PrmTable &Signals,
                          PrmTable &Params, TDependencyIndex Index, quint16 Bits, bool Set,
                          TKroModbus_Options Options, const bool *Cancel);

// ---- PID items ---------------------------------------------------------------------------------

// PID feedback, input and output, read in this order (errors ignored without a dialog), each only
// while the ones before succeeded; the outputs are assigned only when all three were read.
bool ReadPidSignals(q740::LinkRegisterServices &Registers, quint8 DeviceAddress, Currency &Feedback,
                    Currency &Input, Currency &Output, const bool *Cancel);
// Writes gain, integral time and derivative time, each only when its changed flag is set; a flag
// is cleared when its write succeeded. The result is true when every write made succeeded.
bool WritePidParameters(q740::LinkRegisterServices &Registers, quint8 DeviceAddress, bool &GainChanged,
                        bool &IntegralTimeChanged, Currency Gain, Currency IntegralTime, Currency DerivativeTime,
                        bool &DerivativeTimeChanged);

// ---- Scaling maxima ----------------------------------------------------------------------------

// The per-model table of rated currents.
inline constexpr int kRatedCurrentTable = 24;

// Slot (1 to 6) of MaximaTable back to the figures of the selected model: analog inputs, CT and
// temperature 0; current the model's rated current (the first model's for a code of no model); frequency and voltage of its size class
// (60 Hz or, with the 50 Hz motor option, 50 Hz; 264 V or 528 V; 0 and 0 without a class);
// Scaling_Hz 100 and Max_RPM 1800. Max_Powr keeps its value. Another slot changes nothing.
void ResetMaxima(quint8 Slot);
// ResetMaxima of the current slot.
void ResetCurrentMaxima();
// ResetMaxima, then maximum frequency F, motor current I, motor voltage V and poles P are read in
// turn; when all four arrived the slot takes I, F, V and RPM = F × 120 / P (1800 without poles).
// With CopyToFollowing the slot's ten values go to every slot from Slot up to 6 (also after a
// failed read). True when all four reads succeeded; false for a slot outside 1 to 6.
bool ComputeMaxima(q740::LinkRegisterServices &Registers, quint8 DeviceAddress, quint8 Slot, bool CopyToFollowing,
                   const bool *Cancel);
// ComputeMaxima of slot 1 copied to all slots, slot 1 selected, then every signal or parameter
// that a monitor row's scaling refers to by value is read once (errors ignored without a dialog).
// A failed read skips the rest of that row's references and ends with false.
bool ReadScalingReferences(q740::LinkRegisterServices &Registers, quint8 DeviceAddress, PrmTable &Signals,
                           PrmTable &Params, const bool *Cancel);
