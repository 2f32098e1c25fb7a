#pragma once

#include <array>

namespace q740 {

// The help topics the windows ask for. Every caller takes its topic from here, and every topic has
// a page "<topic>.htm" in the help folder; the names are file names, so their case matters.
namespace HelpTopics {

inline constexpr const char *kContents = "contents";
inline constexpr const char *kEstablishCommunication = "Establish_Communication";
inline constexpr const char *kSelectingDeviceType = "Selecting_Device_Type";
inline constexpr const char *kEditParameters = "Edit_Parameters";
inline constexpr const char *kQuickSetup = "QuickSetup";
inline constexpr const char *kProgramSetup = "Program_Setup";
// Spelled with a double "p": the page carries that name.
inline constexpr const char *kTerminalSetup = "TerminalSetupp";
inline constexpr const char *kMonitorPanel = "Monitor_Panel";
inline constexpr const char *kKeypad = "Keypad";
inline constexpr const char *kDiagnosticsPanel = "Diagnostics_Panel";
inline constexpr const char *kTrendRecorder = "Trend_Recorder";
inline constexpr const char *kAutoTuning = "AutoTuning";
inline constexpr const char *kPlc = "PLC";
inline constexpr const char *kPlcFunctions = "PLCFunctions";
inline constexpr const char *kPlcFunction = "PLCFunction";
inline constexpr const char *kPlcQFunction = "PLC_Q_Function";
inline constexpr const char *kPlcMFunction = "PLC_M_Function";
inline constexpr const char *kPlcTFunction = "PLC_T_Function";
inline constexpr const char *kPlcFFunction = "PLC_F_Function";
inline constexpr const char *kPlcCFunction = "PLC_C_Function";
inline constexpr const char *kPlcAsFunction = "PLC_AS_Function";
inline constexpr const char *kPlcGFunction = "PLC_G_Function";
inline constexpr const char *kPlcMdFunction = "PLC_MD_Function";

inline constexpr std::array kAll = {
    kContents,      kEstablishCommunication, kSelectingDeviceType, kEditParameters, kQuickSetup,
    kProgramSetup,  kTerminalSetup,          kMonitorPanel,        kKeypad,         kDiagnosticsPanel,
    kTrendRecorder, kAutoTuning,             kPlc,                 kPlcFunctions,   kPlcFunction,
    kPlcQFunction,  kPlcMFunction,           kPlcTFunction,        kPlcFFunction,   kPlcCFunction,
    kPlcAsFunction, kPlcGFunction,           kPlcMdFunction,
};

} // namespace HelpTopics
} // namespace q740
