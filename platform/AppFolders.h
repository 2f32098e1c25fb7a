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
    // $Q740_DATA_DIR, else ~/.local/share/ZEMO/Q740 (created when missing, readable by the user only:
    // recovery backups hold the drive's password parameters).
    static QString userDataFolder();
    // True for a file inside the user data folder; such files are written readable by their owner only.
    static bool isInUserDataFolder(const QString &fileName);
    // A private folder made for this process.
    static QString tempFolder();

    static void setProgramFolder(const QString &folder);
    static void setUserDataFolder(const QString &folder);
};

} // namespace q740
