/*
 * Checks UpdateInstaller, which moves downloaded files into place. A download named like the
 * executable replaces the executable, and every other download goes into the program folder.
 * canInstall decides beforehand whether the target folders can be written. install replaces
 * targets through a rename step that setRename can swap out; when a rename fails, replaced files
 * are restored and newly placed ones removed. The fixture creates a temporary program folder with
 * an executable in bin and two data files, plus a download folder.
 */
#include "platform/update/UpdateInstaller.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace q740 {
namespace {

// A program folder with an executable and two files, and a download folder with their new versions.
class UpdateInstallerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("program/bin")));
        ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("downloads")));
        write(executable(), "old program");
        // Sets a distinctive mode (owner rwx, group rx, nothing for others) so a later check can
        // tell that the replaced executable took this mode rather than a default.
        QFile::setPermissions(executable(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                                | QFile::ExeGroup);
        write(programFile("KVRQ.bsk"), "old skin");
        write(programFile("0125.Q73"), "old table");
    }

    // The executable sits in a bin subfolder, so one update writes into two folders.
    QString executable() const { return m_root.filePath(QStringLiteral("program/bin/q740")); }
    QString programFolder() const { return m_root.filePath(QStringLiteral("program")); }
    QString programFile(const char *name) const { return QDir(programFolder()).filePath(QLatin1String(name)); }
    QString download(const char *name, const QByteArray &body)
    {
        const QString path = m_root.filePath(QStringLiteral("downloads/") + QLatin1String(name));
        write(path, body);
        return path;
    }
    static void write(const QString &path, const QByteArray &body)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(body);
    }
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        // A missing file reads as "<missing>", so a failed comparison prints a visible value
        // instead of empty bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Every name in the folders the update writes to, temporaries included.
    QStringList namesInProgramFolders() const
    {
        QStringList names;
        // Hidden and System are included so that dot-named or otherwise hidden temporaries would
        // also be listed.
        for (const QString &folder : {programFolder(), m_root.filePath(QStringLiteral("program/bin"))})
            names += QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
        names.sort();
        return names;
    }

    QTemporaryDir m_root;
};

TEST_F(UpdateInstallerTest, TargetsAreTheExecutableOrTheProgramFolder)
{
    const UpdateInstaller installer(executable(), programFolder());
    // Only the file name of the download counts: "q740" maps to the executable, while "q740.txt"
    // and unknown names go to the program folder.
    EXPECT_EQ(installer.targetOf(QStringLiteral("/somewhere/q740")), executable());
    EXPECT_EQ(installer.targetOf(QStringLiteral("/somewhere/KVRQ.bsk")), programFile("KVRQ.bsk"));
    EXPECT_EQ(installer.targetOf(QStringLiteral("/somewhere/q740.txt")), programFile("q740.txt"));
}

TEST_F(UpdateInstallerTest, EveryFileIsReplacedAndTheExecutableKeepsItsMode)
{
    const QFile::Permissions mode = QFile::permissions(executable());
    const QStringList files{download("q740", "new program"), download("KVRQ.bsk", "new skin"),
                            download("NEW.TXT", "a new file")};
    UpdateInstaller installer(executable(), programFolder());
    ASSERT_TRUE(installer.canInstall(files));

    ASSERT_TRUE(installer.install(files));

    EXPECT_EQ(read(executable()), "new program");
    EXPECT_EQ(QFile::permissions(executable()), mode);
    EXPECT_EQ(read(programFile("KVRQ.bsk")), "new skin");
    EXPECT_EQ(read(programFile("NEW.TXT")), "a new file");
    EXPECT_EQ(read(programFile("0125.Q73")), "old table"); // not part of the update
    // No temporary is left beside the targets.
    EXPECT_EQ(namesInProgramFolders(), (QStringList{"0125.Q73", "KVRQ.bsk", "NEW.TXT", "q740"}));
}

TEST_F(UpdateInstallerTest, AFailedRenameRestoresEveryFileAlreadyReplaced)
{
    const QStringList files{download("KVRQ.bsk", "new skin"), download("0125.Q73", "new table"),
                            download("q740", "new program")};
    const QStringList before = namesInProgramFolders();
    UpdateInstaller installer(executable(), programFolder());
    int renames = 0;
    // Fails only the second rename and passes every other one to renameOver, so one file has
    // already been replaced when the failure happens.
    installer.setRename([&renames](const QString &from, const QString &to) {
        return ++renames != 2 && UpdateInstaller::renameOver(from, to);
    });

    EXPECT_FALSE(installer.install(files));

    // The count stays at 2, so nothing after the failing call, rollback included, went through the
    // injected rename.
    EXPECT_EQ(renames, 2);
    EXPECT_EQ(read(programFile("KVRQ.bsk")), "old skin");
    EXPECT_EQ(read(programFile("0125.Q73")), "old table");
    EXPECT_EQ(read(executable()), "old program");
    // An unchanged listing shows that no temporary or backup copy is left behind after the
    // rollback.
    EXPECT_EQ(namesInProgramFolders(), before);
}

TEST_F(UpdateInstallerTest, AFailedRenameRemovesANewFileAlreadyPlaced)
{
    const QStringList files{download("NEW.TXT", "a new file"), download("KVRQ.bsk", "new skin")};
    const QStringList before = namesInProgramFolders();
    UpdateInstaller installer(executable(), programFolder());
    // Fails only the rename onto KVRQ.bsk; for the listing to match, NEW.TXT, which did not exist
    // before, must not remain.
    installer.setRename([](const QString &from, const QString &to) {
        return !to.endsWith(QLatin1String("KVRQ.bsk")) && UpdateInstaller::renameOver(from, to);
    });

    EXPECT_FALSE(installer.install(files));
    EXPECT_EQ(namesInProgramFolders(), before);
    EXPECT_EQ(read(programFile("KVRQ.bsk")), "old skin");
}

TEST_F(UpdateInstallerTest, NothingIsInstallableWhereAFolderCannotBeWritten)
{
    const QStringList files{download("q740", "new program"), download("KVRQ.bsk", "new skin")};
    UpdateInstaller installer(executable(), programFolder());
    // Reports the program folder as unwritable while bin stays writable, so one unwritable target
    // folder is enough to refuse.
    installer.setFolderCheck([this](const QString &folder) { return folder != programFolder(); });
    EXPECT_FALSE(installer.canInstall(files));
    // An empty file list is refused too.
    EXPECT_FALSE(installer.canInstall({}));

    // A missing program folder is not writable either.
    UpdateInstaller elsewhere(executable(), m_root.filePath(QStringLiteral("no such folder")));
    // Uses the default folder check, which fails for a folder that does not exist.
    EXPECT_FALSE(elsewhere.canInstall({download("KVRQ.bsk", "new skin")}));
    EXPECT_TRUE(UpdateInstaller::canCreateFileIn(programFolder()));
    // The listing is unchanged, so the creation probe leaves no file behind.
    EXPECT_EQ(namesInProgramFolders(), (QStringList{"0125.Q73", "KVRQ.bsk", "q740"}));
}

} // namespace
} // namespace q740
