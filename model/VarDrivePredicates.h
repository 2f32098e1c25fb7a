#pragma once

// Small questions about rows of the parameter and monitor-signal tables: does the row exist, what
// kind is it, is it visible in the selected software version and control mode, does it hold its
// disabled value, which list item matches its value, which group does it belong to. A predicate
// on an invalid row is false; a lookup on an invalid row gives -1 or 0.

#include "model/VarDrive.h"

#include <QString>

namespace q740 {
class IPrompt;
}

// ---- Rows, columns and dependency indexes ------------------------------------------------------

// 1 <= Row <= the table's count and the row holds a record.
bool IsValidParameterRow(const PrmTable &Table, int Row);
bool IsValidSignalRow(const PrmTable &Table, int Row);

// Value_Index has columns 0 to 9; every routine ignores any other column.
bool IsValidColumn(int Column);
// A control-mode column (below 5).
bool IsModeColumn(int Column);
// Column when it is below 5, otherwise ControlModeColumn.
int EffectiveColumn(int Column);

bool IsSignalIndex(int Index);     // 1 to 77
bool IsParameterIndex(int Index);  // 78 to 153
bool IsMaximumIndex(int Index);    // 154 to 163
// Of that kind and bound to a row of its table.
bool IsSignalDependency(int Index);
bool IsParameterDependency(int Index);
// The ParameterTable row bound to a parameter identity, the MonitorTable row bound to a signal
// identity; -1 otherwise.
int BoundParameterRow(int Index);
int BoundSignalRow(int Index);

// ---- Kinds of parameter rows -------------------------------------------------------------------

bool IsListParameter(const PrmTable &Table, int Row);
bool IsTextParameter(const PrmTable &Table, int Row);
bool IsMultiRegisterParameter(const PrmTable &Table, int Row);
bool HasDisabledValue(const PrmTable &Table, int Row);
bool HasStepSize(const PrmTable &Table, int Row);
bool IsTimeOfDayParameter(const PrmTable &Table, int Row);
bool IsTemperatureUnitParameter(const PrmTable &Table, int Row);
bool IsPumpPressureParameter(const PrmTable &Table, int Row);
bool IsAlternationTimeParameter(const PrmTable &Table, int Row);
bool IsPumpUnitParameter(const PrmTable &Table, int Row);
bool IsMinutesParameter(const PrmTable &Table, int Row);
bool IsDateParameter(const PrmTable &Table, int Row);
bool IsEditableParameter(const PrmTable &Table, int Row);
// The same tests on an EDIT_TYPE value.
bool IsEditableEditType(int EditType);
bool HasDisabledValueEditType(int EditType);

// ---- Kinds of signal rows ----------------------------------------------------------------------

bool IsNumericSignal(const PrmTable &Table, int Row);
bool IsCurrentSignal(const PrmTable &Table, int Row);
bool IsFrequencySignal(const PrmTable &Table, int Row);
bool IsVoltageSignal(const PrmTable &Table, int Row);
bool IsTemperatureSignal(const PrmTable &Table, int Row);
bool IsAIn1Signal(const PrmTable &Table, int Row);
bool IsAIn2Signal(const PrmTable &Table, int Row);
bool IsMultiRegisterSignal(const PrmTable &Table, int Row);
bool IsTimeSignal(const PrmTable &Table, int Row);
bool IsPowerSignal(const PrmTable &Table, int Row);
bool IsAdvancedSignal(const PrmTable &Table, int Row);
bool IsListSignal(const PrmTable &Table, int Row);

// ---- Access, visibility and editing ------------------------------------------------------------

// ADVANCED below 1, or factory mode is on.
bool IsParameterAccessible(const PrmTable &Table, int Row);
bool IsSignalAccessible(const PrmTable &Table, int Row);
// Mode 0: the row exists in the selected software version. Mode 2: it is also shown to this user
// in the control mode of Column. Mode 1: mode 2 that always admits the CT-value parameter.
bool IsParameterVisible(const PrmTable &Table, int Row, int Column, int Mode);
// Visible and not MONITOR_ONLY.
bool IsParameterEnabled(const PrmTable &Table, int Row, int Column, int Mode);
// Accessible, existing in the selected software version and shown in the active control mode.
bool IsSignalAvailable(const PrmTable &Table, int Row);

// ---- Disabled values and ranges ----------------------------------------------------------------

bool IsDisabledText(const PrmTable &Table, int Row, const QString &Text);
// The row and each of its continuation rows hold their DisabledValue in Column.
bool IsDisabledValue(const PrmTable &Table, int Row, int Column);

// ---- Continuation rows -------------------------------------------------------------------------

// With Advance, Row goes up by 1 first. True ("stop") when Row is then not a valid row or not a
// continuation row. A loop over a value's rows handles the first row and repeats while the call
// with Advance answers false.
bool NextParameterRow(const PrmTable &Table, int &Row, bool Advance);
bool NextSignalRow(const PrmTable &Table, int &Row, bool Advance);

// ---- List items --------------------------------------------------------------------------------

// Index of the first item whose register value equals Value; -1 when none.
int FindListItem(const DESC_REC &Items, Currency Value);
// FindListItem in a list parameter's items; -1 for any other row.
int ListIndexOfValue(const PrmTable &Table, int Row, Currency Value);

// ---- Range record ------------------------------------------------------------------------------

// Kinds of GetRangeValue and SetRangeValue.
inline constexpr int rkMinimum = 1;
inline constexpr int rkMaximum = 2;
inline constexpr int rkDivisor = 3;

// True when Ranges has an element; with Create a missing first element is created.
bool HasRange(TPrmRangeStep &Range, bool Create);
bool HasRange(const TPrmRangeStep &Range);
// Kind 3 the divisor; otherwise 0 without a range, the first range's maximum for Kind 2 and its
// minimum for any other Kind.
Currency GetRangeValue(const TPrmRangeStep &Range, int Kind);
void SetRangeValue(TPrmRangeStep &Range, int Kind, Currency Value);
QString GetRangeUnit(const TPrmRangeStep &Range);
void SetRangeUnit(TPrmRangeStep &Range, const QString &Text);

// ---- Group captions and keys -------------------------------------------------------------------

// Caption of a parameter group by its key (Menu and Menu_Sub, any case), "<->" for other keys.
QString GroupName(const QString &Key);
// "%s%s-%.3d" of Menu, Menu_Sub and PRMNUM; "N/A" for an invalid row.
QString FormatSignalKey(const PrmTable &Table, int Row);

// ---- Order of monitor signals ------------------------------------------------------------------

// MonitorCount entries: the signals in the order of older monitor and trend files, the gaps
// filled in table order with the signals that have no legacy position.
TLegacyIndexToNumArray BuildLegacySignalOrder();

// ---- Drive models ------------------------------------------------------------------------------

// 1 for codes 4 to 18 (200/230 V), 2 for codes 36 to 55 (400/460 V), 0 for all others.
int DriveSizeClass(int ModelCode);
// The selected model has a size class and the connected drive (its scanned model code) the same one.
bool IsSameSizeClass(int ScannedModelCode);
bool Use60HzMotorDefaults();
// Rated motor frequency and voltage of a model's size class: 60.0 or 50.0 (with Motor50Hz) and
// 264.0 (class 1) or 528.0 (class 2); 0 for a code without a class.
Currency SizeClassFrequency(int ModelCode, bool Motor50Hz);
Currency SizeClassVoltage(int ModelCode);

// ---- Utilities ---------------------------------------------------------------------------------

// When Code is not 0: the warning "FILE ERROR!" through Prompt and true; false for 0.
bool CheckIoResult(int Code, q740::IPrompt &Prompt);
