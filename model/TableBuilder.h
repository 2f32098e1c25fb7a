#pragma once

// The table builder: stores one row of ParameterTable or MonitorTable per call, and one entry of
// the software-version or drive-model list, checking every definition while it is stored. A
// definition that breaks a rule is a fault of the built-in tables: the first fault of a build is
// kept as its text (tableBuilderState().ErrorText) and from then on every add routine does nothing,
// so the build in progress stops there; the build sequence decides what the fault means (the end
// of the program at start-up, the previous tables back after a later rebuild).
//
// Build mode (the Mode argument): 0 is the first build, which allocates and counts every row and
// checks that rows arrive in ascending order; any other value is a rebuild that refills the records
// that the first build allocated, in the same order, so row numbers and the records windows hold
// stay valid.

#include "model/VarDrive.h"

#include <QString>

#include <bitset>
#include <initializer_list>

// ---- Builder state -------------------------------------------------------------------------------

struct TableBuilderState
{
    quint16 LastParameterRowNumber = 0; // row number of the last parameter added by a first build
    quint16 SignalRowsCounted = 0;      // signal rows added by first builds so far
    int GroupNumber = 1;                // monitor group being defined, 1 to 9
    quint8 SignalBuildMode = 0;         // Mode of the signal-table build in progress
    QString ErrorText;                  // first fault of the build in progress; empty while none

    bool failed() const { return !ErrorText.isEmpty(); }
};

TableBuilderState &tableBuilderState();

// Keeps Text as the fault of the build in progress unless one is kept already; always false, so
// that callers can write `return RaiseTableBuildError(...)`.
bool RaiseTableBuildError(const QString &Text);
// Forgets the fault; a new build starts clean.
void ClearTableBuildError();

// ---- Sets ----------------------------------------------------------------------------------------

// A set of TDependencyIndex values.
using DependencyIndexSet = std::bitset<kDependencyIndexCount>;
DependencyIndexSet DependencySet(std::initializer_list<TDependencyIndex> Members);

// Members of ParameterFlags; each is the bit of the Flags byte of AddParameterEx with its number.
enum ParameterFlagBit : quint8 {
    pafAdvanced = 0,          // ADVANCED (stored as 1)
    pafVoltageDependent = 1,  // KVA_VOLTAGE
    pafMonitorOnly = 2,       // MONITOR_ONLY
    pafModelDependent = 3,    // KVA_TOTAL
    pafRunTimeChangeable = 4, // RUNNING
};
// The Flags byte of a set of parameter flags.
quint8 ParameterFlagBits(std::initializer_list<ParameterFlagBit> Flags);

// Bits of the Flags byte of AddMonitorSignal.
inline constexpr quint8 kSignalAdvancesAddress = 0x01;
inline constexpr quint8 kSignalContinuation = 0x02;
inline constexpr quint8 kSignalMonitorOnly = 0x04;

// ---- Parameters ----------------------------------------------------------------------------------

// The arguments of AddParameter after Mode, in their order; defaults are those of a plain row.
struct ParameterArgs
{
    quint8 SHT = 0;
    QChar Menu = QLatin1Char('A');   // group letter
    QChar Menu_Sub = QLatin1Char('1');
    quint16 Number = 0;              // PRMNUM
    quint16 Address = 0;             // PRMADDR
    QString Id;                      // PARAMETER_ID and SaveId
    QString Title;
    QString Units;                   // unit text of the range
    std::array<Currency, 4> Defaults{}; // control modes 1 to 4 (Value_Index 0 to 3)
    Currency Minimum;
    Currency Maximum;
    Currency Divisor = 1_cy;
    std::array<bool, 4> Visible{true, true, true, true}; // Visible_M1 0 to 3
    quint8 EDIT_TYPE = PrmEditType::Number;
    quint8 HELP_TYPE = 1;
    bool RUNNING = false;
    FLASHSET Versions = FlashSetRange(0, 255); // FLASHNO_INDEX
    bool KVA_TOTAL = false;
    bool KVA_VOLTAGE = false;
    bool MONITOR_ONLY = false;
    int ADVANCED = 0;
    FLASHSET Applications = FlashSetRange(1, 9); // APPLICATION_ID
    int ENGINEERING = 0;
    Currency StepSize = 1_cy;
    Currency DisabledValue = -1_cy;
    QString DisabledText = QStringLiteral("Off");
    bool IsContinuation = false;
    TPrmListId PrmListId = pliNone;
};

// Stores one parameter row as ParameterTable[TableRowCounter + 1]; false when a check failed (the
// fault is kept) or the builder is not enabled.
bool AddParameter(quint8 Mode, const ParameterArgs &Args);

// The arguments of AddParameterEx after Mode.
struct ParameterExArgs
{
    QChar Group = QLatin1Char('A');  // 'A' for group 00 up to 'Z' for group 25
    quint16 Number = 0;
    quint16 Address = 0;
    QString Title;
    QString Units;
    Currency Default;                // all four control modes
    Currency Minimum;
    Currency Maximum;
    Currency Divisor = 1_cy;
    quint8 EDIT_TYPE = PrmEditType::Number;
    FLASHSET Versions = FlashSetRange(0, 255);
    quint8 Flags = 0;                // ParameterFlagBits
    FLASHSET Applications = FlashSetRange(1, 9);
    Currency StepSize = 1_cy;
    Currency DisabledValue = -1_cy;
    QString DisabledText = QStringLiteral("Off");
    bool IsContinuation = false;
    TPrmListId PrmListId = pliNone;
};

// The identifier "%s-%.2d" of a group letter and number: "03-07" for 'D' and 7; a character
// outside 'A' to 'Z' gives the group digits "@@".
QString ParameterIdentifier(QChar Group, quint16 Number);
// AddParameter of a row visible in all four control modes with the same default in each; then
// MonitorRegisterCounter goes up by 1.
bool AddParameterEx(quint8 Mode, const ParameterExArgs &Args);

// ---- Monitor signals -----------------------------------------------------------------------------

// The arguments of AddMonitorParameter after Mode.
struct MonitorParameterArgs
{
    QChar Menu = QLatin1Char('U');
    QChar Menu_Sub = QLatin1Char('1');
    quint16 Address = 0;
    QString Title;
    QString Units;
    std::array<Currency, 4> Defaults{};
    Currency Minimum;
    Currency Maximum;
    Currency Divisor = 1_cy;
    std::array<bool, 4> Visible{true, true, true, true};
    quint8 EDIT_TYPE = SignalEditType::Number;
    quint8 HELP_TYPE = 1;
    FLASHSET Versions = FlashSetRange(0, 255);
    Currency DemoModeBase;
    quint8 DemoModeRange = 0;
    DependencyIndexSet Identities;       // members 1 to 77 are bound to the new row
    bool MONITOR_ONLY = false;
    quint16 Mask = 0;
    quint8 Shift = 0;
    bool IsContinuation = false;
    TOscListId OscListId = oliNone;
};

// Stores one signal row as MonitorTable[TableRowCounter + 1].
bool AddMonitorParameter(quint8 Mode, const MonitorParameterArgs &Args);

// The arguments of AddSignalRow after Mode.
struct SignalRowArgs
{
    QString Title;
    QString Units;
    Currency Minimum;
    Currency Maximum;
    Currency Divisor = 1_cy;
    quint8 EDIT_TYPE = SignalEditType::Number;
    Currency DemoBase;
    quint8 DemoRange = 0;
    DependencyIndexSet Identities;
    bool MonitorOnly = false;
    quint16 Mask = 0;
    quint8 Shift = 0;
    bool IsContinuation = false;
    bool AdvanceAddress = false;
    TOscListId OscListId = oliNone;
};

// A signal of group 'U' at MonitorRegisterCounter, defaults equal to the minimum, visible in every
// control mode and software version; MonitorRegisterCounter advances afterwards when asked to.
bool AddSignalRow(quint8 Mode, const SignalRowArgs &Args);

// An advanced signal (EDIT_TYPE 50, divisor 1, mask 0xFFFF) in the signal-table build in progress:
// the plain range is the constant part of Range, Demo gives the demonstration base (its Minimum)
// and spread (the whole part of its Maximum); Flags as kSignal...; the scaling records are copied
// into the new row.
bool AddMonitorSignal(const QString &Title, const TAdvancedOscUnits &Units, const TAdvancedOscRange &Range,
                      const TAdvancedOscValue &Precision, const TAdvancedOscOperations &Operations,
                      const TAdvancedOscRange &Demo, const DependencyIndexSet &Identities, TOscListId OscListId,
                      quint8 Flags);
// "NOT USED": no unit, range 0 to 1, EDIT_TYPE 0, nothing else.
bool AddPlaceholderSignal(quint8 Mode);
// The short name and legacy position of the signal row added last, unless it has one already or
// the trimmed key is empty.
void SetSignalSaveId(const QString &Key, int LegacyIndex);
// Group markers of MonitorGroups 1 to 9; outside 1 to 9 they do nothing. Address -1 keeps
// MonitorRegisterCounter.
void StartMonitorGroup(int Address);
void EndMonitorGroup();
// Bit N and bit 0 for N up to 7; 1 for a larger N.
quint8 SignalFlags(quint8 N);

// ---- Scaling records -----------------------------------------------------------------------------

TAdvancedOscIndex ClearOscIndex();
TAdvancedOscValue ClearOscValue();
TAdvancedOscUnits ClearOscUnits();
TAdvancedOscOperations ClearOscOperations();
TAdvancedOscRange ClearOscRange();
TAdvancedOscValue MakeOscConstValue(Currency C);
TAdvancedOscValue MakeOscIndexValue(TDependencyIndex Index, TAdvancedOscIndexType IndexType);
TAdvancedOscUnits MakeOscUnits(const QString &Text);
TAdvancedOscOperations MakeOscOperations(TAdvancedOscOrder Order, const TAdvancedOscValue &Value1,
                                         const TAdvancedOscValue &Value2);
TAdvancedOscOperations MakeOscConstOperations(TAdvancedOscOrder Order, Currency C1, Currency C2);
TAdvancedOscRange MakeOscRange(const TAdvancedOscValue &Minimum, const TAdvancedOscValue &Maximum);
TAdvancedOscRange MakeOscConstRange(Currency Minimum, Currency Maximum);
// Maximum bound to Index and IndexType, Minimum the constant.
TAdvancedOscRange MakeOscIndexRange(TDependencyIndex Index, TAdvancedOscIndexType IndexType, Currency Minimum);

// Presets of the signal table.
TAdvancedOscOperations IdentityOperations();
TAdvancedOscOperations DivideByOperations(Currency C); // the word divided by C
TAdvancedOscOperations BitOperations(int N);           // bit N of the word
TAdvancedOscRange UnitRange();
TAdvancedOscRange PercentRange();
TAdvancedOscRange WordRange();
TAdvancedOscRange FrequencyRange(); // 0 to Max_Freq
TAdvancedOscRange SpeedRange();     // 0 to Max_RPM
TAdvancedOscRange VoltageRange();   // 0 to Max_Volt
TAdvancedOscRange DemoFixed(Currency X);
// A base above the maximum shows half the maximum in the demonstration.
TAdvancedOscRange DemoHalfScale();
TAdvancedOscRange DemoHalfScaleSpread(int N);

// ---- Versions and models -------------------------------------------------------------------------

// FlashVersionTable[Index]; the display text is Display trimmed, or Name when that is empty.
bool AddFlashVersion(quint16 Index, quint16 FlashNum, const QString &Name, const QString &Display);
// DriveModelTable[Index] standing for the codes Code to CodeMax (just Code when CodeMax is -1).
bool AddDriveModel(quint16 Index, int Code, const QString &Name, int CodeMax);

// ---- Start and end -------------------------------------------------------------------------------

// The main window's caption every build sets.
inline constexpr char kTableBuildCaption[] = "Q740 Link Software";
// First step of every build: the main window's caption kTableBuildCaption (captionChanged of
// StateEvents()), then the unit dependencies of the active column applied to the rows as they
// stand.
void PrepareTableBuild();
// Releases every row, list item, version and model entry and the project information lines.
// The tables are empty afterwards (their counts 0), so a late reader finds no rows.
void FreeParameterTables();
