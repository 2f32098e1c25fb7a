#pragma once

// The records and enumerations of the drive data model. One record type (PRM_REC) describes both a
// drive parameter (a row of ParameterTable) and a monitor signal (a row of MonitorTable); the other
// subsystems name signals, parameters and list texts through the enumerations below instead of
// register addresses. Values are Currency (value × 10000, exact), never floating point.

#include "foundation/KroShared.h"
#include "model/Currency.h"
#include "model/NamedEnum.h"

#include <QChar>
#include <QString>

#include <array>
#include <bitset>
#include <memory>
#include <vector>

// ---- Enumerations --------------------------------------------------------------------------------

// Names a drive quantity independently of its register. The order is load-bearing: the predicates
// test the numeric ranges 1-77, 78-153 and 154-163.
Q740_NAMED_ENUM(TDependencyIndex, quint8,
    deiNone, // 0: never bound
    // 1 to 77: monitor-signal identities, bound to MonitorTable rows
    deiAbnormalState, deiWarningState, deiZeroSpeedState, dei440VState, deiFreqAgreeState,
    deiSetFreqAgreeState, deiFreqDet1State, deiFreqDet2State, deiUVState, deiBaseBlockState,
    deiFrefCommState, deiSeqCommState, deiOverTorqueState, deiAnalogAi1, deiAnalogAi1_Amps,
    deiAnalogAi1_Percent, deiAnalogAi1_Volts, deiAnalogAi2, deiAnalogAi2_Amps, deiAnalogAi2_Percent,
    deiAnalogAi2_Volts, deiAnalogAO1, deiAnalogAO1_Amps, deiAnalogAO1_Percent, deiAnalogAO1_Volts,
    deiAnalogAO2, deiAnalogAO2_Amps, deiAnalogAO2_Percent, deiAnalogAO2_Volts, deiDcBusVoltage,
    deiOutputPower, deiMotorSpeed, deiPulseInputFreq, deiDemoMode1, deiDemoMode2, deiDemoMode3,
    deiDemoMode4, deiDirectionState, deiDriveModel, deiElapsedHours, deiElapsedHr10000,
    deiFaultDescription, deiFaultLog1, deiFaultLog2, deiFaultLog3, deiFaultLog4, deiWarning,
    deiFrequencyCommand, deiFrequencyReference, deiKeypadFrequency, deiOperationSignal, deiOperationState,
    deiOutputCurrent, deiOutputTorque, deiOutputVoltage, deiPulseFrequency, deiReadyState, deiRelay1,
    deiRelay2, deiRelay3, deiDO1, deiDO2, deiResetParameter, deiReverseCommand, deiSoftwareVersion,
    deiTerminalAin, deiTerminalS1, deiTerminalS2, deiTerminalS3, deiTerminalS4, deiTerminalS5,
    deiTerminalS6, deiTerminalS7, deiTerminalS8, PidFb_Addr, PidIn_Addr, PidOut_Addr,
    // 78 to 153: parameter identities, bound to ParameterTable rows
    deiAccelerationTime1, deiAutoTuning, deiControlMode, deiCtValue, deiDecelerationTime1, deiFrameRating,
    deiFrequencyCommand0, deiFrequencyCommand1, deiFrequencyCommand2, deiFrequencyCommand3,
    deiFrequencyCommand4, deiFrequencyCommand5, deiFrequencyCommand6, deiFrequencyCommand7,
    deiFrequencyCommand8, deiFrequencyCommand9, deiFrequencyCommand10, deiFrequencyCommand11,
    deiFrequencyCommand12, deiFrequencyCommand13, deiFrequencyCommand14, deiFrequencyCommand15,
    deiFrequencyCommand16, deiFrequencyLowerLimit, deiFrequencySource, deiFrequencyUpperLimit,
    deiJogFrequency, deiMaximumFrequency, deiMaximumVoltage, deiMiddleFrequency2, deiMiddleVoltage2,
    deiMiddleFrequency1, deiMiddleVoltage1, deiMinimumFrequency, deiMinimumVoltage, deiMotorFla,
    deiMotorFla2, deiMotorNoLoadAmperage, deiDriveDutySelection, deiMotorBaseVoltage,
    deiMotorRatedFrequency, deiMotorRatedSlip, deiMotorRatedVoltage, deiNumberOfTurnsThroughCt,
    deiPidDerivativeTime, deiPidGain, deiPidIntegralTime, deiPidModeSelection, deiRunSource,
    deiS1TerminalSelection, deiS2TerminalSelection, deiS3TerminalSelection, deiS4TerminalSelection,
    deiS5TerminalSelection, deiS6TerminalSelection, deiS7TerminalSelection, deiMotorPoles, deiMotorPoles2,
    deiS8TerminalSelection, deiServiceFactor, deiTemperatureUnits, deiTorqueBoost, deiVfSelection,
    deiPMMotorFrequency, deiAlternationTimeSelection, deiPumpUnitSelection, deiPumpUnits, deiPressure01,
    deiPressure02, deiPressure03, deiPressure04, deiPressure05, deiPressure06, deiPressure07,
    deiPressure08, deiPressure09,
    // 154 to 163: computed maxima of the polled drive, held in MaximaTable
    Max_AIn1, Max_AIn2, Max_Ct, Max_Curr, Max_Freq, Max_Powr, Max_Temp, Max_Volt, Scaling_Hz, Max_RPM);
inline constexpr int kDependencyIndexCount = 164;
static_assert(Max_RPM + 1 == kDependencyIndexCount, "TDependencyIndex has 164 members");
static_assert(q740::enumeratorCount(kTDependencyIndexEnumerators) == kDependencyIndexCount);
static_assert(deiAbnormalState == 1 && PidOut_Addr == 77, "signal identities are 1 to 77");
static_assert(deiAccelerationTime1 == 78 && deiPressure09 == 153, "parameter identities are 78 to 153");
static_assert(Max_AIn1 == 154, "computed maxima are 154 to 163");

// Which list texts a monitor signal uses.
Q740_NAMED_ENUM(TOscListId, quint8,
    oliNone, oliAbnormalState, oliWarningState, oliZeroSpeedState, oli440VState, oliFreqAgreeState,
    oliSetFreqAgreeState, oliFreqDet1State, oliFreqDet2State, oliUVState, oliBaseBlockState,
    oliFrefCommState, oliSeqCommState, oliOverTorqueState, oliDirectionState, oliFaultDescription,
    oliFaultLog, oliOperationState, oliReadyState, oliResetParameter, oliReverseCommand, oliTerminal);
static_assert(oliTerminal + 1 == 22, "TOscListId has 22 members");
static_assert(q740::enumeratorCount(kTOscListIdEnumerators) == oliTerminal + 1);

// Which list texts a list parameter uses.
Q740_NAMED_ENUM(TPrmListId, quint8,
    pliNone, pliAnalogInputAi2Function, pliAnalogInputAi2Source, pliAnalogInputAInBiasSlope,
    pliAnalogOutputModeSelection, pliAutoRestart, pliAutoRunInvalid, pliAutoRunStop, pliAutoTuning,
    pliBusVoltage, pliCommunicationsDataFormat, pliCommunicationsErrorOperationSelection,
    pliCommunicationsParitySelection, pliCommunicationsStopBits, pliControlMode, pliSpeedSearchMode,
    pliAOSignal, pliDecelerationTripTime, pliDirectionStartSelection, pliDisplayUnits, pliEnable,
    pliEnergySaveMode, pliFanControl, pliFeedbackSelection, pliFrequencySource, pliKeypadStop,
    pliKeypadUpDown, pliUpDownMode, pliTorqueCompensationMode, pliMfitRunMode, pliMotorCurrent,
    pliMotorOverloadOl1Curve, pliPTCDisconnectionDetection, pliMotorOverloadOl1Operation,
    pliMotorOverloadOl1Selection, pliMotorType, pliMotorVoltage, pliParameterCopy, pliParameterLock,
    pliPidFeedbackDisplay, pliPidModeSelection, pliPidOffset, pliPowerLossSelection, pliReferenceSource2,
    pliRelaySelection, pliResetModeSelection, pliReverseOperation, pliRunSource, pliSelectLanguage,
    pliSerialBaudRate, pliStartingMethod, pliStoppingMethod, pliTerminalSelection,
    pliTorqueDetectionResponse, pliTorqueDetectionSelection, pliTripPrevention_Acceleration,
    pliTripPrevention_Deceleration, pliTripPrevention_Run, pliUnit, pliUpDownStopMode, pliVfSelection,
    pliBasicCtrlMode, pliMotorRotateDirection, pliRunCmdSelection, pliFreqSourceSelection, pliFreqCmdModes,
    pliHDNDSelection, pliCmdCharacteristic, pliZeroSpeedOperationSelection, pliMaximumFreq,
    pliAppAdjustment, pliPolesofMotor, pliMultiFuncTermSetting, pliScanTime, pliMultiFuncTermType,
    pliOptoType, pliRelayOutput, pliRelayType, pliUpDownFreqSelection, pliOutPutCouplerOutputSelection,
    pliFreqSettingPulseInput, pliFuncSettingPulseOutput, pliAIInputSignalType2, pliAIInputSignalType,
    pliAI2FunctionSetting, pliAO1FunctionSetting, pliAccelDecelSelectionMultiSpeed,
    pliAutoOperationModeSelection, pliOperationDirectionSelectionSpeedStage, pliStopModeSelection,
    pliValidInvalidSelection, pliSpeedSearchFreqMode, pliOverload1Mode, pliInvalidValidSelection,
    pliStartSelection, pliStallPreventionFunc, pliMotorOverloadProtectionOL1,
    pliStartUpModeOverloadProtectionOpOL1, pliOverTorqueDetection, pliOverTorqueOperation,
    pliLowTorqueDetection, pliLowTorqueOperation, pliExternalFaultOperation, pliDetectionOfExternalFault,
    pliBaudRate, pliStopBit, pliParity, pliFaultStop, pliPIDTargetValue, pliPIDFeedbackValue,
    pliPIDControlMode, pliPIDFeedbackLossDetection, pliPIDReversalOutput, pliPIDSleep, pliPIDDirectionLock,
    pliPIDCarrierFreq, pliPIDAutoEnergySavingFunc, pliDetectingDisappearanceOfReferenceFreq,
    pliOutputKWHInit, pliSTOPKey, pliUpDown, pliDisplayScreenSelection, pliFeedbackDisplayMode,
    pliFeedbackDisplayUnit, pliCustomUnitsLineSpeedDisplayMode, pliMonitoringControlMode,
    pliCumulativeOperationTime, pliParametersLocked, pliRestoreFactorySetting,
    pliFaultHistoryClearanceFunction, pliDisplayUnit, pliEngineeringUnit, pliCopyFuncSelection,
    pliAllowingReadingSelection, pliOperatorRemovedLCD, pliModeSelectionAutoTuning,
    pliErrorHistoryAutoTuning, pliPoles8, pliPMTuning, pliAccelDecelOfPPI, pliSpeedSelection,
    pliPGRotationDirection, pliSpecialEncoder, pliTorqueControl, pliSpeedLimit, pliPMEncoderType,
    pliPMMotorTuning, pliPMMotorTuningFaultHistory, pliAltRunCmdSelection, pliLangSelection,
    pliAltFreqComSS, pliMainAltFreqComModes, pliOVModes, pliMinFreqDetModes, pliPIDLowerLimitModes,
    pliMainFreqComCharSelection, pliPulseInputSelection, pliAccDecSelMS, pliAutoOpModeSel, pliDirOpStage,
    pliDCInjBrk, pliSTPMD, pliStartSelFal, pliStallPrev, pliMotOvPrev, pliModOvPrev, pliSelRunPerm,
    pliFaulSelMotOv, pliFanCont, pliComModSel, pliPIDSwitchFunc, pliPIDUnit, pliInitCumEne, pliTuningMode,
    pliPMMMotorSel, pliMTPASel, pliPMMagneticPoleSel, pliPrevOscSel, pliLinSpeedDisp, pliHideDisp,
    pliTimeFunc, pliStartStopDate, pliSrcTme, pliSelRTCSpd, pliSelRTCRotDir, pliFHSLV, pliFuncSelPmp,
    pliSetSinMulPmp, pliPmpPres, pliDispModeSelPmp, pliPrePresLev, pliDirWatPre, pliSoftPWM,
    pliPumpUnitSel, pliSyncSelMul, pliDisEna, pliTimeSelect, pliLocRemKey, pliEneryRecal, pliSelAccumEle,
    pliGivModFlow, pliDetFuncLowSuc, pliRecLowSuc, pliSelPmpConFunc, pliSelRel24Func, pliSelRel58Func,
    pliPmpConSrcSel, pliFDBUnit, pliPowerReset, pliS6Contact, pliFireModePID, pliFireMode, pliFWDREV,
    pliSTP2, pliPumpInterval);
static_assert(pliPumpInterval + 1 == 215, "TPrmListId has 215 members");
static_assert(q740::enumeratorCount(kTPrmListIdEnumerators) == pliPumpInterval + 1);

enum TPowerFormat : quint8 { pofNone, pofWatts, pofKilowatts };

enum TTimeFormat : quint8 {
    tifNone,
    tifAutomatic,
    tifAutomatic_AlwaysShowHours,
    tifAutomatic_AlwaysShowMinutes,
    tifHoursAndMinutes,
    tifMinutesAndSeconds,
};

// Fill a control from a parameter, or store a control's content in a parameter.
enum TInitializeEditMode : quint8 { iemPrmToEdit, iemEditToPrm };

enum TDependencyTypeIndex : quint8 { dtiDisabler, dtiUnits };
using TDependencies = std::array<TDependencyIndex, 2>; // indexed by TDependencyTypeIndex

// ---- Kinds of rows (EDIT_TYPE) -------------------------------------------------------------------

// EDIT_TYPE of parameter rows. The built-in table uses Number, List, PumpPressure,
// AlternationTime, PumpUnits, Minutes and Date; the others come from flash definition files.
namespace PrmEditType {
inline constexpr quint8 Number = 0;
inline constexpr quint8 List = 1;
inline constexpr quint8 TimeOfDay = 10;          // the number hhmm, with a disabled value
inline constexpr quint8 NumberDisabled = 11;     // number with a disabled value
inline constexpr quint8 Stepped = 12;            // rounded to StepSize
inline constexpr quint8 SteppedDisabled = 13;    // rounded to StepSize, with a disabled value
inline constexpr quint8 Long32Disabled = 23;     // 32 bits over a continuation row, disabled value
inline constexpr quint8 Text = 24;               // upper-case text, two characters per register
inline constexpr quint8 Long32 = 25;             // 32 bits over a continuation row
inline constexpr quint8 Temperature = 30;        // range picked by the temperature unit
inline constexpr quint8 PumpPressure = 31;       // scaling follows the pump unit selection
inline constexpr quint8 AlternationTime = 32;    // "Hr" or "Min" by the alternation selection
inline constexpr quint8 PumpUnits = 33;          // unit text follows the pump units parameter
inline constexpr quint8 Minutes = 40;            // minutes after midnight, shown as hh:mm
inline constexpr quint8 Date = 50;               // day bits 0-4, month 5-8, two-digit year 9-15
} // namespace PrmEditType

// EDIT_TYPE of monitor-signal rows. The built-in table uses Number (the placeholder) and Advanced.
namespace SignalEditType {
inline constexpr quint8 Number = 0;
inline constexpr quint8 Current = 3;
inline constexpr quint8 Frequency = 4;
inline constexpr quint8 Voltage = 6;
inline constexpr quint8 List = 20;
inline constexpr quint8 Long32 = 22;
inline constexpr quint8 Temperature = 30;
inline constexpr quint8 AIn1 = 31;
inline constexpr quint8 AIn2 = 32;
inline constexpr quint8 Time = 33;
inline constexpr quint8 Time32 = 34;
inline constexpr quint8 Power32 = 35;
inline constexpr quint8 Advanced = 50;
} // namespace SignalEditType

// ---- Value columns -------------------------------------------------------------------------------

// Value_Index columns: 0 to 3 the program values of the four control modes (the active one is
// ControlModeColumn), 4 to 6 unused, 7 the drive value (a signal's current value), 8 the default,
// 9 the scratch value of the parameter editors.
inline constexpr int kValueColumns = 10;
inline constexpr int kDriveValueColumn = 7;
inline constexpr int kDefaultColumn = 8;
inline constexpr int kScratchColumn = 9;

// ---- Records -------------------------------------------------------------------------------------

// A set of software-version indexes (or application numbers) 0 to 255.
using FLASHSET = std::bitset<256>;
// The set lo..hi (both included, clipped to 0..255).
FLASHSET FlashSetRange(int lo, int hi);

// List items of one row, numbered from 0. A parameter item's text is "%.2d:%s" of its value and
// text, a signal item's text is plain. The arrays run in parallel and hold TOTAL items.
struct DESC_REC
{
    static constexpr int kMaxItems = 81;

    int TOTAL = 0;
    std::vector<QString> STRARRAY;               // item text
    std::vector<std::array<bool, 5>> ENABLE_A;   // offered in control-mode column 0 to 3 ([4] unused)
    std::vector<quint16> TRVALUE;                // register value of the item
    std::vector<QString> Ext;                    // list signals: unit shown while the item holds
    std::vector<quintptr> Units;                 // unit code (temperature conversion), 0 if none

    // Appends an item; false (and nothing added) when kMaxItems are held already.
    bool AddItem(const QString &text, quint16 value, const std::array<bool, 4> &enabled,
                 const QString &ext = {}, quintptr units = 0);
    void Clear();
    // Room for that many items (at most kMaxItems), so that a list filled item by item
    // allocates once.
    void Reserve(int items);

    bool operator==(const DESC_REC &) const = default;
};

struct TPrmRange
{
    Currency Minimum;
    Currency Maximum;
    QString Ext; // unit text

    bool operator==(const TPrmRange &) const = default;
};
using TPrmRanges = std::vector<TPrmRange>;

// Register value = value × Divisor. The row's range is Ranges[0]; a temperature parameter has one
// range per item of the temperature-unit parameter.
struct TPrmRangeStep
{
    Currency Divisor = 1_cy;
    TPrmRanges Ranges;

    bool operator==(const TPrmRangeStep &) const = default;
};

// ---- Scaling of advanced monitor signals ----

enum TAdvancedOscIndexType : quint8 { aitDivisor, aitMaximum, aitMinimum, aitValue };

struct TAdvancedOscIndex
{
    TDependencyIndex Index = deiNone;
    TAdvancedOscIndexType IndexType = aitValue;

    bool operator==(const TAdvancedOscIndex &) const = default;
};

// A constant (Index.Index = deiNone) or the divisor, maximum, minimum or current value of a bound
// signal or parameter, or a computed maximum of the polled drive.
struct TAdvancedOscValue
{
    TAdvancedOscIndex Index;
    Currency Value;

    Currency GetValue(bool DemoMode) const;
    // GetValue cut to a whole number.
    int GetValue_Integer(bool DemoMode) const;

    bool operator==(const TAdvancedOscValue &) const = default;
};

Q740_NAMED_ENUM(TAdvancedOscOrder, quint8, aooDivideThenMultiply, aooMaskThenShift, aooMultiplyThenDivide,
                aooShiftThenMask);
static_assert(q740::enumeratorCount(kTAdvancedOscOrderEnumerators) == aooShiftThenMask + 1);

// Receiving a word applies the two operations in Order, Value1 first; sending the inverse.
struct TAdvancedOscOperations
{
    TAdvancedOscOrder Order = aooDivideThenMultiply;
    TAdvancedOscValue Value1;
    TAdvancedOscValue Value2;

    bool operator==(const TAdvancedOscOperations &) const = default;
};

struct TAdvancedOscRange
{
    TAdvancedOscValue Maximum;
    TAdvancedOscValue Minimum;

    bool operator==(const TAdvancedOscRange &) const = default;
};

struct TAdvancedOscUnits
{
    TAdvancedOscIndex Index;
    QString Text;

    bool operator==(const TAdvancedOscUnits &) const = default;
};

// ---- The row record ----

// One row of ParameterTable or MonitorTable. Values are held in the row's own scale (register
// value divided by the divisor). A value wider than 16 bits spans the row and the continuation rows
// that directly follow it (IsContinuation), low 16 bits first.
struct PRM_REC
{
    int Index = 0;            // row number in its table (1-based)
    quint8 SHT = 0;
    quint16 Num = 0;          // the builder's row number when added (= Index)
    QChar Menu;               // group letter 'A' + group; signals 'U'
    QChar Menu_Sub;           // '1' for every built-in row
    quint16 PRMNUM = 0;       // number within the group; a signal's row number
    quint16 PRMADDR = 0;      // holding register
    DESC_REC ValueSTR;        // list items
    QString PARAMETER_ID;     // "%s-%.2d"; empty for signals
    QString Title;
    std::array<Currency, kValueColumns> Value_Index{};
    TPrmRangeStep Range_Step;
    std::array<bool, 5> Visible_M1{}; // control-mode columns 0 to 3 ([4] unused)
    quint8 EDIT_TYPE = 0;
    quint8 HELP_TYPE = 0;
    FLASHSET FLASHNO_INDEX;   // software-version indexes in which the row exists
    bool RUNNING = false;     // may be written while the motor runs
    bool KVA_TOTAL = false;   // depends on the drive model
    bool KVA_VOLTAGE = false; // depends on the voltage class
    bool MONITOR_ONLY = false;
    int ADVANCED = 0;         // > 0: factory mode only
    FLASHSET APPLICATION_ID;
    int ENGINEERING = 0;
    Currency StepSize = 1_cy;       // resolution of EDIT_TYPE 12 and 13
    Currency DisabledValue = -1_cy; // value that stands for a disabled function
    QString DisabledText;
    bool IsContinuation = false;
    quint16 Mask = 0;         // plain signals: mask of the received word (0 = none)
    quint8 Shift = 0;         // plain signals: right shift after the mask
    QString SaveId;           // key in project, monitor and trend files
    TOscListId OscListId = oliNone;
    TPrmListId PrmListId = pliNone;
    Currency DemoModeBase;
    quint8 DemoModeRange = 0; // percent of the base (0 = no spread)
    TDependencies Dependencies{deiNone, deiNone};
    int LegacyIndex = -1;     // position in older monitor and trend files
    TTimeFormat TimeFormat = tifNone;
    TKroTimeUnits AutomaticTimeUnits = ktuSec;
    TPowerFormat PowerFormat = pofNone;
    TAdvancedOscOperations AdvancedOscOperations;
    TAdvancedOscValue AdvancedOscPrecision;
    TAdvancedOscRange AdvancedOscRange;
    TAdvancedOscUnits AdvancedOscUnits;
    int intTreeMainIndex = 0; // sub-group number of the parameter tree
    bool Refresh_Prm = false; // the stored value changed (grid redraws the row)

    // Every field alike.
    bool operator==(const PRM_REC &) const = default;
};

// A table of rows 1..capacity. Rows are owned here and keep their address for the whole run (a
// rebuild refills them), so windows may hold row numbers and records across rebuilds. Count is the
// number of rows in use (ParameterCount or MonitorCount of the shared state).
class PrmTable
{
public:
    // count: the integer that holds the number of rows in use; the table keeps its own when null.
    explicit PrmTable(int capacity, int *count = nullptr);
    PrmTable(const PrmTable &) = delete;
    PrmTable &operator=(const PrmTable &) = delete;

    int capacity() const { return m_capacity; }
    int count() const { return *m_count; }
    void setCount(int count) { *m_count = count; }

    // The record of a row; null outside 1..capacity or when the row holds none.
    PRM_REC *row(int row) const;
    PRM_REC *operator[](int row) const { return this->row(row); }
    // Stores a record as row (1..capacity) and returns it.
    PRM_REC *setRow(int row, std::unique_ptr<PRM_REC> record);
    // Releases every record; the count becomes 0.
    void clear();

private:
    int m_capacity;
    int m_ownCount = 0;
    int *m_count;
    std::vector<std::unique_ptr<PRM_REC>> m_rows; // index 0 unused
};

// ---- Versions, models, nodes and small records ----

// One software version of the drive.
struct FLASH_REC
{
    quint8 Num = 0;       // index 0 to 13 in FlashVersionTable
    int FlashNum = 0;     // the drive's software number ("FLASH NO.")
    QString FlashStr;     // name
    QString FlashVersionDisplay;
};

// A range of drive model codes.
struct TInvNum
{
    int Maximum = 0;
    int Minimum = 0;

    bool IsSameModel(int Model) const { return Minimum <= Model && Model <= Maximum; }
};

// One drive model.
struct INVERTER_REC
{
    quint8 Num = 0;   // index 1 to 41
    TInvNum InvNum;   // the codes the drive reports for this model
    QString InvStr;   // model text
};

// One node of a multi-drop network.
struct STAT_REC
{
    bool NODE_ID = false; // a drive answered at this address
    int SREV = 0;         // its software version × 100
    QString STR1;         // its model text
};

// One project information line.
struct INFO_REC
{
    QString LINE;
};

// A legacy position and the MonitorTable row placed there (-1 when none).
struct TLegacyIndexToNum
{
    int LegacyIndex = -1;
    int Num = -1;
};
using TLegacyIndexToNumArray = std::vector<TLegacyIndexToNum>;

// One parameter prepared for the overview grid and the parameter report.
struct parameter_info
{
    QString Prm_Number;
    QString Prm_Title;
    QString Prm_Addr;        // "2565 (0A05h)"
    int Prm_Display = 1;     // 2 for a read-only parameter
    QString Prm_Value;
    QString Prm_Info;
    QString Prm_Unit;
    QString Prm_Unit_wSp;
    QString Prm_Actual_Value;
    int Prm_Select_Index = -1;
    QString Prm_Search_Str;
    QString strMinValue;
    QString strMaxValue;
    int Number_of_Digits = 0;
    // Kept as exact decimals; the grid converts for display only.
    Currency PrmRealActualValue;
    Currency Prm_Multiplier;
};

// A document offered on the help page.
struct TExternalDocument
{
    QString Title;
    QString FileName;
};
