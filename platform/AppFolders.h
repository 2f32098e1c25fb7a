#pragma once

#include <QString>

namespace q740 {

// Where the program reads its own files and writes the user's.
// The program folder (help, manuals, skin, flash definition files) is read-only; what the
// program writes beside itself goes to the user data folder; temporaries go to a private
// temporary folder that lives as long as the process.
class AppFolders
{
public:
    // $Q740_PROGRAM_DIR, else the folder of the executable, else the install's share folder.
    static QString programFolder();
    // $Q740_DATA_DIR, else ~/.local/share/ZEMO/Q740 (created when missing).
    static QString userDataFolder();
    // A private folder made for this process.
    static QString tempFolder();

    static void setProgramFolder(const QString &folder);
    static void setUserDataFolder(const QString &folder);
};

} // namespace q740
