#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace q740 {

// Puts downloaded and verified update files in place of the program's own: all of them or none.
// A file named like the executable replaces the executable (its mode kept); every other file goes
// into the program folder. Each file is first copied to a temporary beside its target, then all
// are renamed over their targets; when one rename fails, the files already replaced get their old
// contents back and nothing is left of the update but the downloads.
class UpdateInstaller
{
public:
    // Renames from over to (replacing to); true when it did. A test seam: the program renames.
    using Rename = std::function<bool(const QString &from, const QString &to)>;
    // Whether the user may create files in a folder. A test seam: the program tries it.
    using FolderCheck = std::function<bool(const QString &folder)>;

    UpdateInstaller(const QString &executablePath, const QString &programFolder);

    void setRename(Rename rename) { m_rename = std::move(rename); }
    void setFolderCheck(FolderCheck check) { m_folderWritable = std::move(check); }

    // Where a downloaded file goes.
    QString targetOf(const QString &downloadedFile) const;
    // True when the user may write every folder the files go into (and every file they replace):
    // a build or an unpacked copy of the program, not an install of the package manager.
    bool canInstall(const QStringList &downloadedFiles) const;
    // False when anything failed; then every target is as it was before.
    bool install(const QStringList &downloadedFiles);

    static bool renameOver(const QString &from, const QString &to);
    // True when a file can be created in folder (tried, so it holds for every kind of refusal).
    static bool canCreateFileIn(const QString &folder);

private:
    QString m_executablePath;
    QString m_programFolder;
    Rename m_rename;
    FolderCheck m_folderWritable;
};

} // namespace q740
