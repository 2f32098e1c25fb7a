#pragma once

// The save dialog of a recovery backup of the program's values, offered after going online and
// after a write that did not finish.

namespace q740 {

inline constexpr const char *kBackupTitle = "Save Q740 Program Files";
inline constexpr const char *kBackupFilter = "Q740 Program Files (*.Q7B)|*.Q7B|";
inline constexpr const char *kBackupExtension = ".Q7B";
inline constexpr const char *kFileExists = "File Already Exists!, Overwrite";

} // namespace q740
