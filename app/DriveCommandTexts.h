/*
 * Holds the fixed message, title and filter texts of the drive commands and window launchers, plus
 * the network-tree item suffixes that the Go command looks for. DriveCommands turns each text into
 * a QString with QString::fromLatin1 before showing it.
 */
#pragma once

// Texts of the drive commands and of the window launchers (line breaks as "\n"; the message boxes
// break lines there). The recovery backup's texts stay with DriveCommands.
namespace q740::DriveCommandTexts {

// The read, write and compare texts differ only in the action named; each is shown after an
// attempt to connect has left the link offline.
inline constexpr const char *kOfflineRead =
    "You are currently offline, please go online to read all parameters from the Q740.";
// Used by DriveSettings1Click, which does not try to connect before showing it.
inline constexpr const char *kNotConnectedRead =
    "You are currently not connected to the Q740.\n\nPlease establish communication in order to read all "
    "parameters.";
inline constexpr const char *kOfflineWrite =
    "You are currently offline, please go online to write the parameters to the Q740.";
inline constexpr const char *kOfflineCompare =
    "You are currently offline, please go online to compare Q740 parameters.";
// Asked with Yes and No; Yes only starts the serial setup, and the reset is not carried on.
inline constexpr const char *kOfflineInitialize = "You are currently OFFLINE!, would you like to go ONLINE?";
inline constexpr const char *kNoCommunication = "Unable to communicate with the Q740.";
inline constexpr const char *kOverwrite = "Overwrite Q740 settings?";
// Ends in a blank line because ConfirmVersionMismatch appends kVersionMustMatch or kProceedAnyway
// to it.
inline constexpr const char *kVersionMismatch =
    "Software Version does not match active Software Version selected in program.\n\n";
inline constexpr const char *kVersionMustMatch = "To download parameters to the Q740 the Software Version has to match.";
inline constexpr const char *kProceedAnyway = "Proceed anyway?";
inline constexpr const char *kModelIndependentOnly =
    "Q740 model does not match Q740 model selected in this program.\n\nTransmit model independent parameters "
    "only? \n\n";
// The second of two confirmations before a partial write, shown only after kModelIndependentOnly
// was answered Yes.
inline constexpr const char *kSizeDependent =
    "Please take into account that some parameters are Q740 size dependent (e.g. motor settings).\nOnce the Q740 "
    "has been programmed, download and save the settings to disk.\n\nContinue?";
// Shown when the scanned number is outside 0..kMaxSoftwareNumber; kCompareVersionOlder covers a
// drive number lower than the selected one.
inline constexpr const char *kCompareVersionUnknown =
    "Software Version does not match Software Version selected in Program. Please use Q740 setup to change "
    "Software Version.";
// Asked with Yes and No when the drive's number is higher than the selected one; a No opens the
// selection window.
inline constexpr const char *kCompareVersionNewer =
    "Software Version does not match Software Version selected in Program! Proceed anyway?";
inline constexpr const char *kCompareVersionOlder =
    "Software Version does not match Software Version selected in program. Please use Q740 setup to change "
    "Software Version.";
inline constexpr const char *kCompareModel =
    "The Q740 model connected does not match the model selected in program. Proceed?";
inline constexpr const char *kVersionNotSupported = "Software Version not supported by program.";
inline constexpr const char *kModelNotSupported = "Q740 model not supported by program.";
inline constexpr const char *kFlashFileFailed = "NOT POSSIBLE TO ACTIVATE SELECTED FLASH FILE!";
inline constexpr const char *kOpenFileTitle = "Open Q740 File";
// The filter of the open dialog in CompareFiletodrive1Click.
inline constexpr const char *kProjectFilter = "Q740 Program Files (*.Q740Proj)|*.Q740Proj|";
// Followed by the loaded file's name, without its folder, in the main window caption.
inline constexpr const char *kCaptionPrefix = "Q740 Software: ";
inline constexpr const char *kRestoreQuestion = "Restore program parameters to factory default values, are you sure?";
inline constexpr const char *kDownloadDefaults = "Would you like to download default parameters to the Q740?";
inline constexpr const char *kQuickOffline =
    "Please select a Q740 model for the Q740 Startup Wizard in the next screen.";

// Item texts of the network tree that "Go!" acts on, in the order they are tried.
inline constexpr const char *kNodeParameters = ": Parameters";
// Each suffix is matched ignoring case anywhere in the item text; the parameters suffix is tested
// first, so an item containing several suffixes acts on the first in this order.
inline constexpr const char *kNodeMonitor = ": Monitor Panel";
inline constexpr const char *kNodeTrend = ": Trend Recorder";
inline constexpr const char *kNodeKeypad = ": Operator Keypad";
inline constexpr const char *kNodeDiagnostics = ": Diagnostics";

} // namespace q740::DriveCommandTexts
