#include "model/TableEnumNames.h"

#include <QHash>

#include <array>

namespace q740 {

namespace {

template <typename Enum>
struct NameEntry
{
    Enum value;
    const char *name;
};

// Each entry names its enumerator with the enumerator's own spelling, so a name cannot drift from
// its value; the tests check that every value of each enumeration appears exactly once.
#define Q740_NAME(enumerator) {enumerator, #enumerator}

const NameEntry<TDependencyIndex> kDependencyNames[] = {
    Q740_NAME(deiNone), Q740_NAME(deiAbnormalState), Q740_NAME(deiWarningState), Q740_NAME(deiZeroSpeedState),
    Q740_NAME(dei440VState), Q740_NAME(deiFreqAgreeState), Q740_NAME(deiSetFreqAgreeState),
    Q740_NAME(deiFreqDet1State), Q740_NAME(deiFreqDet2State), Q740_NAME(deiUVState), Q740_NAME(deiBaseBlockState),
    Q740_NAME(deiFrefCommState), Q740_NAME(deiSeqCommState), Q740_NAME(deiOverTorqueState), Q740_NAME(deiAnalogAi1),
    Q740_NAME(deiAnalogAi1_Amps), Q740_NAME(deiAnalogAi1_Percent), Q740_NAME(deiAnalogAi1_Volts),
    Q740_NAME(deiAnalogAi2), Q740_NAME(deiAnalogAi2_Amps), Q740_NAME(deiAnalogAi2_Percent),
    Q740_NAME(deiAnalogAi2_Volts), Q740_NAME(deiAnalogAO1), Q740_NAME(deiAnalogAO1_Amps),
    Q740_NAME(deiAnalogAO1_Percent), Q740_NAME(deiAnalogAO1_Volts), Q740_NAME(deiAnalogAO2),
    Q740_NAME(deiAnalogAO2_Amps), Q740_NAME(deiAnalogAO2_Percent), Q740_NAME(deiAnalogAO2_Volts),
    Q740_NAME(deiDcBusVoltage), Q740_NAME(deiOutputPower), Q740_NAME(deiMotorSpeed), Q740_NAME(deiPulseInputFreq),
    Q740_NAME(deiDemoMode1), Q740_NAME(deiDemoMode2), Q740_NAME(deiDemoMode3), Q740_NAME(deiDemoMode4),
    Q740_NAME(deiDirectionState), Q740_NAME(deiDriveModel), Q740_NAME(deiElapsedHours),
    Q740_NAME(deiElapsedHr10000), Q740_NAME(deiFaultDescription), Q740_NAME(deiFaultLog1), Q740_NAME(deiFaultLog2),
    Q740_NAME(deiFaultLog3), Q740_NAME(deiFaultLog4), Q740_NAME(deiWarning), Q740_NAME(deiFrequencyCommand),
    Q740_NAME(deiFrequencyReference), Q740_NAME(deiKeypadFrequency), Q740_NAME(deiOperationSignal),
    Q740_NAME(deiOperationState), Q740_NAME(deiOutputCurrent), Q740_NAME(deiOutputTorque),
    Q740_NAME(deiOutputVoltage), Q740_NAME(deiPulseFrequency), Q740_NAME(deiReadyState), Q740_NAME(deiRelay1),
    Q740_NAME(deiRelay2), Q740_NAME(deiRelay3), Q740_NAME(deiDO1), Q740_NAME(deiDO2), Q740_NAME(deiResetParameter),
    Q740_NAME(deiReverseCommand), Q740_NAME(deiSoftwareVersion), Q740_NAME(deiTerminalAin),
    Q740_NAME(deiTerminalS1), Q740_NAME(deiTerminalS2), Q740_NAME(deiTerminalS3), Q740_NAME(deiTerminalS4),
    Q740_NAME(deiTerminalS5), Q740_NAME(deiTerminalS6), Q740_NAME(deiTerminalS7), Q740_NAME(deiTerminalS8),
    Q740_NAME(PidFb_Addr), Q740_NAME(PidIn_Addr), Q740_NAME(PidOut_Addr), Q740_NAME(deiAccelerationTime1),
    Q740_NAME(deiAutoTuning), Q740_NAME(deiControlMode), Q740_NAME(deiCtValue), Q740_NAME(deiDecelerationTime1),
    Q740_NAME(deiFrameRating), Q740_NAME(deiFrequencyCommand0), Q740_NAME(deiFrequencyCommand1),
    Q740_NAME(deiFrequencyCommand2), Q740_NAME(deiFrequencyCommand3), Q740_NAME(deiFrequencyCommand4),
    Q740_NAME(deiFrequencyCommand5), Q740_NAME(deiFrequencyCommand6), Q740_NAME(deiFrequencyCommand7),
    Q740_NAME(deiFrequencyCommand8), Q740_NAME(deiFrequencyCommand9), Q740_NAME(deiFrequencyCommand10),
    Q740_NAME(deiFrequencyCommand11), Q740_NAME(deiFrequencyCommand12), Q740_NAME(deiFrequencyCommand13),
    Q740_NAME(deiFrequencyCommand14), Q740_NAME(deiFrequencyCommand15), Q740_NAME(deiFrequencyCommand16),
    Q740_NAME(deiFrequencyLowerLimit), Q740_NAME(deiFrequencySource), Q740_NAME(deiFrequencyUpperLimit),
    Q740_NAME(deiJogFrequency), Q740_NAME(deiMaximumFrequency), Q740_NAME(deiMaximumVoltage),
    Q740_NAME(deiMiddleFrequency2), Q740_NAME(deiMiddleVoltage2), Q740_NAME(deiMiddleFrequency1),
    Q740_NAME(deiMiddleVoltage1), Q740_NAME(deiMinimumFrequency), Q740_NAME(deiMinimumVoltage),
    Q740_NAME(deiMotorFla), Q740_NAME(deiMotorFla2), Q740_NAME(deiMotorNoLoadAmperage),
    Q740_NAME(deiDriveDutySelection), Q740_NAME(deiMotorBaseVoltage), Q740_NAME(deiMotorRatedFrequency),
    Q740_NAME(deiMotorRatedSlip), Q740_NAME(deiMotorRatedVoltage), Q740_NAME(deiNumberOfTurnsThroughCt),
    Q740_NAME(deiPidDerivativeTime), Q740_NAME(deiPidGain), Q740_NAME(deiPidIntegralTime),
    Q740_NAME(deiPidModeSelection), Q740_NAME(deiRunSource), Q740_NAME(deiS1TerminalSelection),
    Q740_NAME(deiS2TerminalSelection), Q740_NAME(deiS3TerminalSelection), Q740_NAME(deiS4TerminalSelection),
    Q740_NAME(deiS5TerminalSelection), Q740_NAME(deiS6TerminalSelection), Q740_NAME(deiS7TerminalSelection),
    Q740_NAME(deiMotorPoles), Q740_NAME(deiMotorPoles2), Q740_NAME(deiS8TerminalSelection),
    Q740_NAME(deiServiceFactor), Q740_NAME(deiTemperatureUnits), Q740_NAME(deiTorqueBoost),
    Q740_NAME(deiVfSelection), Q740_NAME(deiPMMotorFrequency), Q740_NAME(deiAlternationTimeSelection),
    Q740_NAME(deiPumpUnitSelection), Q740_NAME(deiPumpUnits), Q740_NAME(deiPressure01), Q740_NAME(deiPressure02),
    Q740_NAME(deiPressure03), Q740_NAME(deiPressure04), Q740_NAME(deiPressure05), Q740_NAME(deiPressure06),
    Q740_NAME(deiPressure07), Q740_NAME(deiPressure08), Q740_NAME(deiPressure09), Q740_NAME(Max_AIn1),
    Q740_NAME(Max_AIn2), Q740_NAME(Max_Ct), Q740_NAME(Max_Curr), Q740_NAME(Max_Freq), Q740_NAME(Max_Powr),
    Q740_NAME(Max_Temp), Q740_NAME(Max_Volt), Q740_NAME(Scaling_Hz), Q740_NAME(Max_RPM),
};
static_assert(std::size(kDependencyNames) == 164);

const NameEntry<TPrmListId> kPrmListNames[] = {
    Q740_NAME(pliNone), Q740_NAME(pliAnalogInputAi2Function), Q740_NAME(pliAnalogInputAi2Source),
    Q740_NAME(pliAnalogInputAInBiasSlope), Q740_NAME(pliAnalogOutputModeSelection), Q740_NAME(pliAutoRestart),
    Q740_NAME(pliAutoRunInvalid), Q740_NAME(pliAutoRunStop), Q740_NAME(pliAutoTuning), Q740_NAME(pliBusVoltage),
    Q740_NAME(pliCommunicationsDataFormat), Q740_NAME(pliCommunicationsErrorOperationSelection),
    Q740_NAME(pliCommunicationsParitySelection), Q740_NAME(pliCommunicationsStopBits), Q740_NAME(pliControlMode),
    Q740_NAME(pliSpeedSearchMode), Q740_NAME(pliAOSignal), Q740_NAME(pliDecelerationTripTime),
    Q740_NAME(pliDirectionStartSelection), Q740_NAME(pliDisplayUnits), Q740_NAME(pliEnable),
    Q740_NAME(pliEnergySaveMode), Q740_NAME(pliFanControl), Q740_NAME(pliFeedbackSelection),
    Q740_NAME(pliFrequencySource), Q740_NAME(pliKeypadStop), Q740_NAME(pliKeypadUpDown), Q740_NAME(pliUpDownMode),
    Q740_NAME(pliTorqueCompensationMode), Q740_NAME(pliMfitRunMode), Q740_NAME(pliMotorCurrent),
    Q740_NAME(pliMotorOverloadOl1Curve), Q740_NAME(pliPTCDisconnectionDetection),
    Q740_NAME(pliMotorOverloadOl1Operation), Q740_NAME(pliMotorOverloadOl1Selection), Q740_NAME(pliMotorType),
    Q740_NAME(pliMotorVoltage), Q740_NAME(pliParameterCopy), Q740_NAME(pliParameterLock),
    Q740_NAME(pliPidFeedbackDisplay), Q740_NAME(pliPidModeSelection), Q740_NAME(pliPidOffset),
    Q740_NAME(pliPowerLossSelection), Q740_NAME(pliReferenceSource2), Q740_NAME(pliRelaySelection),
    Q740_NAME(pliResetModeSelection), Q740_NAME(pliReverseOperation), Q740_NAME(pliRunSource),
    Q740_NAME(pliSelectLanguage), Q740_NAME(pliSerialBaudRate), Q740_NAME(pliStartingMethod),
    Q740_NAME(pliStoppingMethod), Q740_NAME(pliTerminalSelection), Q740_NAME(pliTorqueDetectionResponse),
    Q740_NAME(pliTorqueDetectionSelection), Q740_NAME(pliTripPrevention_Acceleration),
    Q740_NAME(pliTripPrevention_Deceleration), Q740_NAME(pliTripPrevention_Run), Q740_NAME(pliUnit),
    Q740_NAME(pliUpDownStopMode), Q740_NAME(pliVfSelection), Q740_NAME(pliBasicCtrlMode),
    Q740_NAME(pliMotorRotateDirection), Q740_NAME(pliRunCmdSelection), Q740_NAME(pliFreqSourceSelection),
    Q740_NAME(pliFreqCmdModes), Q740_NAME(pliHDNDSelection), Q740_NAME(pliCmdCharacteristic),
    Q740_NAME(pliZeroSpeedOperationSelection), Q740_NAME(pliMaximumFreq), Q740_NAME(pliAppAdjustment),
    Q740_NAME(pliPolesofMotor), Q740_NAME(pliMultiFuncTermSetting), Q740_NAME(pliScanTime),
    Q740_NAME(pliMultiFuncTermType), Q740_NAME(pliOptoType), Q740_NAME(pliRelayOutput), Q740_NAME(pliRelayType),
    Q740_NAME(pliUpDownFreqSelection), Q740_NAME(pliOutPutCouplerOutputSelection),
    Q740_NAME(pliFreqSettingPulseInput), Q740_NAME(pliFuncSettingPulseOutput), Q740_NAME(pliAIInputSignalType2),
    Q740_NAME(pliAIInputSignalType), Q740_NAME(pliAI2FunctionSetting), Q740_NAME(pliAO1FunctionSetting),
    Q740_NAME(pliAccelDecelSelectionMultiSpeed), Q740_NAME(pliAutoOperationModeSelection),
    Q740_NAME(pliOperationDirectionSelectionSpeedStage), Q740_NAME(pliStopModeSelection),
    Q740_NAME(pliValidInvalidSelection), Q740_NAME(pliSpeedSearchFreqMode), Q740_NAME(pliOverload1Mode),
    Q740_NAME(pliInvalidValidSelection), Q740_NAME(pliStartSelection), Q740_NAME(pliStallPreventionFunc),
    Q740_NAME(pliMotorOverloadProtectionOL1), Q740_NAME(pliStartUpModeOverloadProtectionOpOL1),
    Q740_NAME(pliOverTorqueDetection), Q740_NAME(pliOverTorqueOperation), Q740_NAME(pliLowTorqueDetection),
    Q740_NAME(pliLowTorqueOperation), Q740_NAME(pliExternalFaultOperation), Q740_NAME(pliDetectionOfExternalFault),
    Q740_NAME(pliBaudRate), Q740_NAME(pliStopBit), Q740_NAME(pliParity), Q740_NAME(pliFaultStop),
    Q740_NAME(pliPIDTargetValue), Q740_NAME(pliPIDFeedbackValue), Q740_NAME(pliPIDControlMode),
    Q740_NAME(pliPIDFeedbackLossDetection), Q740_NAME(pliPIDReversalOutput), Q740_NAME(pliPIDSleep),
    Q740_NAME(pliPIDDirectionLock), Q740_NAME(pliPIDCarrierFreq), Q740_NAME(pliPIDAutoEnergySavingFunc),
    Q740_NAME(pliDetectingDisappearanceOfReferenceFreq), Q740_NAME(pliOutputKWHInit), Q740_NAME(pliSTOPKey),
    Q740_NAME(pliUpDown), Q740_NAME(pliDisplayScreenSelection), Q740_NAME(pliFeedbackDisplayMode),
    Q740_NAME(pliFeedbackDisplayUnit), Q740_NAME(pliCustomUnitsLineSpeedDisplayMode),
    Q740_NAME(pliMonitoringControlMode), Q740_NAME(pliCumulativeOperationTime), Q740_NAME(pliParametersLocked),
    Q740_NAME(pliRestoreFactorySetting), Q740_NAME(pliFaultHistoryClearanceFunction), Q740_NAME(pliDisplayUnit),
    Q740_NAME(pliEngineeringUnit), Q740_NAME(pliCopyFuncSelection), Q740_NAME(pliAllowingReadingSelection),
    Q740_NAME(pliOperatorRemovedLCD), Q740_NAME(pliModeSelectionAutoTuning), Q740_NAME(pliErrorHistoryAutoTuning),
    Q740_NAME(pliPoles8), Q740_NAME(pliPMTuning), Q740_NAME(pliAccelDecelOfPPI), Q740_NAME(pliSpeedSelection),
    Q740_NAME(pliPGRotationDirection), Q740_NAME(pliSpecialEncoder), Q740_NAME(pliTorqueControl),
    Q740_NAME(pliSpeedLimit), Q740_NAME(pliPMEncoderType), Q740_NAME(pliPMMotorTuning),
    Q740_NAME(pliPMMotorTuningFaultHistory), Q740_NAME(pliAltRunCmdSelection), Q740_NAME(pliLangSelection),
    Q740_NAME(pliAltFreqComSS), Q740_NAME(pliMainAltFreqComModes), Q740_NAME(pliOVModes),
    Q740_NAME(pliMinFreqDetModes), Q740_NAME(pliPIDLowerLimitModes), Q740_NAME(pliMainFreqComCharSelection),
    Q740_NAME(pliPulseInputSelection), Q740_NAME(pliAccDecSelMS), Q740_NAME(pliAutoOpModeSel),
    Q740_NAME(pliDirOpStage), Q740_NAME(pliDCInjBrk), Q740_NAME(pliSTPMD), Q740_NAME(pliStartSelFal),
    Q740_NAME(pliStallPrev), Q740_NAME(pliMotOvPrev), Q740_NAME(pliModOvPrev), Q740_NAME(pliSelRunPerm),
    Q740_NAME(pliFaulSelMotOv), Q740_NAME(pliFanCont), Q740_NAME(pliComModSel), Q740_NAME(pliPIDSwitchFunc),
    Q740_NAME(pliPIDUnit), Q740_NAME(pliInitCumEne), Q740_NAME(pliTuningMode), Q740_NAME(pliPMMMotorSel),
    Q740_NAME(pliMTPASel), Q740_NAME(pliPMMagneticPoleSel), Q740_NAME(pliPrevOscSel), Q740_NAME(pliLinSpeedDisp),
    Q740_NAME(pliHideDisp), Q740_NAME(pliTimeFunc), Q740_NAME(pliStartStopDate), Q740_NAME(pliSrcTme),
    Q740_NAME(pliSelRTCSpd), Q740_NAME(pliSelRTCRotDir), Q740_NAME(pliFHSLV), Q740_NAME(pliFuncSelPmp),
    Q740_NAME(pliSetSinMulPmp), Q740_NAME(pliPmpPres), Q740_NAME(pliDispModeSelPmp), Q740_NAME(pliPrePresLev),
    Q740_NAME(pliDirWatPre), Q740_NAME(pliSoftPWM), Q740_NAME(pliPumpUnitSel), Q740_NAME(pliSyncSelMul),
    Q740_NAME(pliDisEna), Q740_NAME(pliTimeSelect), Q740_NAME(pliLocRemKey), Q740_NAME(pliEneryRecal),
    Q740_NAME(pliSelAccumEle), Q740_NAME(pliGivModFlow), Q740_NAME(pliDetFuncLowSuc), Q740_NAME(pliRecLowSuc),
    Q740_NAME(pliSelPmpConFunc), Q740_NAME(pliSelRel24Func), Q740_NAME(pliSelRel58Func), Q740_NAME(pliPmpConSrcSel),
    Q740_NAME(pliFDBUnit), Q740_NAME(pliPowerReset), Q740_NAME(pliS6Contact), Q740_NAME(pliFireModePID),
    Q740_NAME(pliFireMode), Q740_NAME(pliFWDREV), Q740_NAME(pliSTP2), Q740_NAME(pliPumpInterval),
};
static_assert(std::size(kPrmListNames) == 215);

const NameEntry<TOscListId> kOscListNames[] = {
    Q740_NAME(oliNone), Q740_NAME(oliAbnormalState), Q740_NAME(oliWarningState), Q740_NAME(oliZeroSpeedState),
    Q740_NAME(oli440VState), Q740_NAME(oliFreqAgreeState), Q740_NAME(oliSetFreqAgreeState),
    Q740_NAME(oliFreqDet1State), Q740_NAME(oliFreqDet2State), Q740_NAME(oliUVState), Q740_NAME(oliBaseBlockState),
    Q740_NAME(oliFrefCommState), Q740_NAME(oliSeqCommState), Q740_NAME(oliOverTorqueState),
    Q740_NAME(oliDirectionState), Q740_NAME(oliFaultDescription), Q740_NAME(oliFaultLog),
    Q740_NAME(oliOperationState), Q740_NAME(oliReadyState), Q740_NAME(oliResetParameter),
    Q740_NAME(oliReverseCommand), Q740_NAME(oliTerminal),
};
static_assert(std::size(kOscListNames) == 22);

const NameEntry<TAdvancedOscOrder> kOrderNames[] = {
    Q740_NAME(aooDivideThenMultiply), Q740_NAME(aooMaskThenShift), Q740_NAME(aooMultiplyThenDivide),
    Q740_NAME(aooShiftThenMask),
};
static_assert(std::size(kOrderNames) == 4);

#undef Q740_NAME

template <typename Enum, size_t N>
class NameTable
{
public:
    explicit NameTable(const NameEntry<Enum> (&entries)[N])
    {
        m_names.fill(QString());
        for (const NameEntry<Enum> &entry : entries) {
            const QString name = QString::fromLatin1(entry.name);
            m_values.insert(name, entry.value);
            m_names[size_t(entry.value)] = name;
        }
    }
    std::optional<Enum> value(const QString &name) const
    {
        const auto it = m_values.constFind(name);
        if (it == m_values.cend())
            return std::nullopt;
        return *it;
    }
    QString name(Enum value) const { return size_t(value) < N ? m_names[size_t(value)] : QString(); }

private:
    QHash<QString, Enum> m_values;
    std::array<QString, N> m_names;
};

template <typename Enum, size_t N>
const NameTable<Enum, N> &tableOf(const NameEntry<Enum> (&entries)[N])
{
    static const NameTable<Enum, N> table(entries);
    return table;
}

} // namespace

std::optional<TDependencyIndex> DependencyIndexFromName(const QString &name)
{
    return tableOf(kDependencyNames).value(name);
}

std::optional<TPrmListId> PrmListIdFromName(const QString &name)
{
    return tableOf(kPrmListNames).value(name);
}

std::optional<TOscListId> OscListIdFromName(const QString &name)
{
    return tableOf(kOscListNames).value(name);
}

std::optional<TAdvancedOscOrder> AdvancedOscOrderFromName(const QString &name)
{
    return tableOf(kOrderNames).value(name);
}

QString DependencyIndexName(TDependencyIndex index)
{
    return tableOf(kDependencyNames).name(index);
}

QString PrmListIdName(TPrmListId id)
{
    return tableOf(kPrmListNames).name(id);
}

QString OscListIdName(TOscListId id)
{
    return tableOf(kOscListNames).name(id);
}

QString AdvancedOscOrderName(TAdvancedOscOrder order)
{
    return tableOf(kOrderNames).name(order);
}

} // namespace q740
