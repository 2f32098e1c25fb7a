#pragma once

// The object names of the main window's commands whose names say nothing of what they do. The
// names stay as they are (settings, tests and the hot spots find the commands by them); code
// refers to them through these constants.
namespace q740::RibbonId {

// Project
inline constexpr const char *kOpen = "dxBarLargeButton14";
inline constexpr const char *kSave = "dxBarLargeButton1";
inline constexpr const char *kProjectInfo = "dxBarButton23";
// Online
inline constexpr const char *kOnline = "OLN";
inline constexpr const char *kDriveModel = "dxBarLargeButton4";
inline constexpr const char *kReadFromDrive = "dxBarLargeButton6";
inline constexpr const char *kWriteToDrive = "dxBarLargeButton7";
// Parameters
inline constexpr const char *kStartupWizard = "dxBarLargeButton35";
inline constexpr const char *kFactoryReset = "dxBarButton11";
inline constexpr const char *kCompareToDrive = "dxBarButton20";
inline constexpr const char *kCompareFileToDrive = "dxBarButton21";
inline constexpr const char *kRestoreDefaults = "RestoreDefault";
inline constexpr const char *kDriveMemory = "dxBarButton34"; // on no bar: Ctrl+Alt+V
// Startup and diagnostics
inline constexpr const char *kTrendRecorder = "dxBarLargeButton13";
inline constexpr const char *kMonitorPanel = "dxBarLargeButton11";
inline constexpr const char *kDiagnostics = "dxBarLargeButton12";
inline constexpr const char *kKeypad = "dlbStat_Keyp";
inline constexpr const char *kKeypadDemo = "btnSim";
// PLC
inline constexpr const char *kOpenPlcProject = "dxBarLargeButton8";
inline constexpr const char *kPlcEditor = "btnPLC";
// Help
inline constexpr const char *kSetupExamples = "dxBarButton10";
// Network bar
inline constexpr const char *kGoNetwork = "GoNetwork";

} // namespace q740::RibbonId
