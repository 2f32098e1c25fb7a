#pragma once

// The parameter value engine: every value the program shows, edits, stores in a file or exchanges
// with the drive passes through here. Routines take a table (ParameterTable or MonitorTable) and a
// 1-based row; an invalid row, column or unbound dependency never fails: reads give 0, an empty
// text or the given default, writes do nothing.
//
// Values are held in the row's own scale: register word = value × divisor. A value wider than 16
// bits spans the row and its continuation rows, low 16 bits first; those rows hold their 16-bit
// parts as whole numbers (the divisor does not apply to the parts). A word reads as negative when
// bit 15 is set and the row's minimum is below zero.

#include "model/VarDrive.h"

#include <QList>
#include <QString>

// ---- Register words ----------------------------------------------------------------------------

enum class TWordOutcome : quint8 {
    Ok,
    OutOfRange, // the value needs more than the 16 bits of its register; the word must not be sent
    NoValue,    // no such row or column, or a divisor of 0
};

// A value turned into its register word.
struct TRegisterWord
{
    TWordOutcome Outcome = TWordOutcome::NoValue;
    quint16 Word = 0;       // low 16 bits of Whole
    qint64 Whole = 0;       // the whole number the value stands for in the register
    bool Signed = false;    // the register carries -32768..32767 rather than 0..65535

    bool ok() const { return Outcome == TWordOutcome::Ok; }
};

// Low 16 bits of the value rounded to a whole number, halves to even; a negative value gives the
// two's complement (-1 gives 0xFFFF, a negative value that rounds to 0 gives 0).
quint16 RegisterWord(Currency Value);
// Checks that Whole fits the register: -32768..32767 when Signed, else 0..65535.
TRegisterWord MakeRegisterWord(Currency Value, bool Signed);
// The message for a parameter value in Column that its register cannot carry (empty when Word
// is not OutOfRange): the value, the parameter and the values the register can carry.
QString RegisterWordText(const TPrmTable &Table, int Row, int Column, const TRegisterWord &Word);

// ---- Parameter values --------------------------------------------------------------------------

// The row's own value in the column. UseClock is accepted for the real-time-clock rows; their
// register addresses are never in the table, so no row takes the PC clock.
Currency GetRowValue(const TPrmTable &Table, int Row, int Column, bool UseClock = false);
// When the stored value already equals Value only clears Refresh_Prm; otherwise stores it, sets
// Refresh_Prm and, for the active column with MarkModified, sets ProjectModified.
void SetRowValue(TPrmTable &Table, int Row, int Column, Currency Value, bool MarkModified);
// The joined (unsigned 32-bit) value of a 32-bit parameter, else GetRowValue.
Currency GetParameterValue(const TPrmTable &Table, int Row, int Column, bool UseClock = false);
// Splits the whole part over the rows of a 32-bit parameter, else SetRowValue.
void SetParameterValue(TPrmTable &Table, int Row, int Column, Currency Value, bool MarkModified);
void CopyParameterValue(TPrmTable &Table, int Row, int FromColumn, int ToColumn, bool MarkModified);
void CopyRowValue(TPrmTable &Table, int Row, int FromColumn, int ToColumn, bool MarkModified);

// Divisor, range, decimals and unit. Pump-pressure rows and the rows whose unit follows a unit
// parameter take them from that parameter's value in Column (columns 0-3 and 7 their own, any
// other column the active one); the overloads without a column use the active column. A
// temperature row uses the range picked by the temperature unit in Column.
Currency GetParameterDivisor(const TPrmTable &Table, int Row);
Currency GetParameterDivisor(const TPrmTable &Table, int Row, int Column);
Currency GetParameterMaximum(const TPrmTable &Table, int Row, int Column);
Currency GetParameterMinimum(const TPrmTable &Table, int Row, int Column);
int GetParameterDecimals(const TPrmTable &Table, int Row);
int GetParameterDecimals(const TPrmTable &Table, int Row, int Column);
QString GetParameterUnitText(const TPrmTable &Table, int Row, int Column);
// Default when the row is invalid; the maximum and minimum of a 32-bit parameter are joined over
// its rows. Kind as GetRangeValue.
Currency GetParameterRangeValue(const TPrmTable &Table, int Row, int Kind, Currency Default);

// The register word of the row's own value in Column (32-bit parameters go row by row). A value
// that the register cannot carry is refused (OutOfRange) instead of being cut to 16 bits. A
// disabled value goes out unscaled.
TRegisterWord ValueToRegister(const TPrmTable &Table, int Row, int Column);
// Stores a received word into Column (unmarked); false when nothing was stored (no row, divisor 0).
// The disabled value's own word stores the disabled value.
bool RegisterToValue(TPrmTable &Table, int Row, int Column, quint16 Word);

// A received word for one row.
struct TRowWord
{
    int Row = 0;
    quint16 Word = 0;
};
// Stores words that arrive together (a drive read) into Column: the unit parameters (pump unit
// selection, pump units, alternation time selection, temperature units) first, so that the
// values that depend on them are scaled with the units of the same set; then the unit
// dependencies of the column are applied. Returns the number of words stored.
int StoreRegisterWords(TPrmTable &Table, int Column, const QList<TRowWord> &Words);

// ---- Parameter texts ---------------------------------------------------------------------------

// Time of day "hh:mm" (hhmm), minutes "hh:mm", date "yy.mm.dd", else the value in the system's
// number format with the parameter's decimals (of the active column, or of Column).
QString ParameterValueText(const TPrmTable &Table, int Row, Currency Value);
QString ParameterValueText(const TPrmTable &Table, int Row, Currency Value, int Column);
// ParameterValueText of GetParameterValue in Column.
QString ParameterColumnText(const TPrmTable &Table, int Row, int Column, bool UseClock = false);
// The disabled text, the text of a text parameter, or ParameterColumnText.
QString GetParameterValueText(const TPrmTable &Table, int Row, int Column, bool UseClock = false);
// Two characters per row over the continuation rows, low byte first, up to the first 0 byte;
// sanitised as SanitizeParameterText.
QString GetTextParameter(const TPrmTable &Table, int Row, int Column);
QString GetDisabledText(const TPrmTable &Table, int Row);
// Reads a typed or shown value text back: "hh:mm" or hhmm for time-of-day rows, "hh:mm" or hhmm
// (as hours and minutes) for minutes rows, "yy.mm.dd" for date rows, else a number in the system's
// format (thousands separators accepted). False (Value untouched) when the text cannot be read.
bool ParameterTextToValue(const TPrmTable &Table, int Row, const QString &Text, Currency &Value);
// The first 15 characters in upper case; characters outside blank ! # $ % & ( ) * + - . 0-9 @ A-Z
// ^ _ become blanks.
QString SanitizeParameterText(const QString &Text);
// "yy.mm.dd" of a date word (day bits 0-4, month 5-8, year 9-15).
QString DateWordText(quint16 Word);

// ---- Limits ------------------------------------------------------------------------------------

// Value limited to the parameter's minimum and maximum in Column; a time-of-day value is limited
// as a time (minutes of 60 and more carry, hours of 24 and more wrap) and returned as hhmm.
Currency ClampParameterValue(const TPrmTable &Table, int Row, int Column, Currency Value);
// For a stepped parameter: Value rounded to a whole number of StepSize (halves to even); when
// that changes the value the increments warning is shown.
Currency ApplyStepSize(const TPrmTable &Table, int Row, Currency Value);

// ---- Monitor signals ---------------------------------------------------------------------------

// Column 7, joined for a 32-bit signal. With DemoMode a new simulated value is stored first.
Currency GetSignalValue(TPrmTable &Table, int Row, bool DemoMode);
// Column 7, split over the rows of a 32-bit signal.
void SetSignalValue(TPrmTable &Table, int Row, Currency Value);
Currency GetSignalDivisor(const TPrmTable &Table, int Row);
Currency GetSignalMaximum(const TPrmTable &Table, int Row);
Currency GetSignalMinimum(const TPrmTable &Table, int Row);
int GetSignalDecimals(const TPrmTable &Table, int Row);
Currency GetSignalRangeValue(const TPrmTable &Table, int Row, int Kind, Currency Default);
QString GetSignalUnitText(TPrmTable &Table, int Row, bool DemoMode);
// Default, or the text of the list signal's item that holds Value.
QString GetSignalListText(const TPrmTable &Table, int Row, const QString &Default, Currency Value);
QString GetSignalValueText(TPrmTable &Table, int Row, bool DemoMode);
QString SignalNumberText(TPrmTable &Table, int Row, bool DemoMode);
QString SignalItemText(TPrmTable &Table, int Row, bool DemoMode);
// Decodes a received word into column 7 (mask and shift, sign rule, divide and multiply); false
// when nothing was stored.
bool RegisterToSignal(TPrmTable &Table, int Row, quint16 Word);
// The inverse of RegisterToSignal without mask and shift.
TRegisterWord SignalToRegister(const TPrmTable &Table, int Row);
Currency ClampSignalValue(const TPrmTable &Table, int Row, Currency Value);

// ---- Dependencies and maxima -------------------------------------------------------------------

// The bound signal's value, or the bound parameter's value in Column; 0 otherwise.
Currency GetDependencyValue(TPrmTable &Signals, TPrmTable &Params, TDependencyIndex Index, int Column,
                            bool DemoMode, bool UseClock = false);
QString GetDependencyValueText(TPrmTable &Signals, TPrmTable &Params, TDependencyIndex Index, int Column,
                               bool DemoMode, bool UseClock = false);

struct TMaximaTable;
// The current slot becomes Slot (1 when 0, 6 when above 6).
void SelectMaximaSlot(TMaximaTable &Table, int Slot);
// A computed maximum (Max_AIn1 .. Max_RPM) in the current slot; 0 for other indexes.
Currency GetMaximum(TMaximaTable &Table, TDependencyIndex Index);
void SetMaximum(TMaximaTable &Table, TDependencyIndex Index, Currency Value);

// ---- Unit dependencies -------------------------------------------------------------------------

enum class TUnitChange : quint8 {
    // Values arrived together with their unit parameters (file load, drive read, rebuild): the
    // values keep what they say, only ranges, units and defaults follow the unit parameters.
    ValuesArrived,
    // The user changed a unit parameter in an editor: a pressure value whose unit changed with it
    // takes the new default.
    UserEdit,
};

// Brings the pump-pressure, pump-unit and alternation-time rows in line with their unit
// parameters: divisor, range and unit text of the active column, the defaults (column 8), and
// with UserEdit the values of Column.
void ApplyUnitDependencies(int Column, TUnitChange Change = TUnitChange::ValuesArrived);
// ApplyUnitDependencies for the active column.
void RefreshUnitDependencies(TUnitChange Change = TUnitChange::ValuesArrived);
// RefreshUnitDependencies twice.
void RecalcUnitDependencies(TUnitChange Change = TUnitChange::ValuesArrived);
// After a table build: the pump-pressure rows take the defaults of their unit selection in the
// control-mode columns (and in column 7 when DriveColumnToo), instead of the built-in figures.
void ApplyUnitDefaults(bool DriveColumnToo);
// 0 "PSI", 1 "inW", 2 "BAR", 3 "Pa", any other value empty.
QString PumpPressureUnitName(int Value);

// ---- Offline demonstration ---------------------------------------------------------------------

namespace q740 {

// The random numbers of the offline demonstration.
class IDemoRandom
{
public:
    virtual ~IDemoRandom() = default;
    // A whole number 0 <= n < bound.
    virtual int below(int bound) = 0;
    // A fraction 0 <= r < 1 with four decimals.
    virtual Currency fraction() = 0;
};

// Installs the source (null: the built-in uniform generator); returns the previous one.
IDemoRandom *SetDemoRandomSource(IDemoRandom *source);

} // namespace q740
