/*
 * Resolves the program, user data and temporary folders, and every path returned ends with a
 * slash. Folders set through setProgramFolder and setUserDataFolder live in one function-local
 * static and take precedence over the environment variables and the platform defaults.
 * userDataFolder creates the data folder when it is missing, and isInUserDataFolder calls it, so
 * that check can create the folder as well.
 */
#include "platform/AppFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace q740 {

namespace {

struct Folders
{
    QString program;
    QString userData;
};

Folders &folders()
{
    static Folders f;
    return f;
}

QString withSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

QString AppFolders::programFolder()
{
    // The lookup runs in this order: the set folder, then $Q740_PROGRAM_DIR, then a ../share/q740
    // folder beside the executable if one exists, then the executable's folder, and the current
    // folder only when no QCoreApplication exists yet.
    if (!folders().program.isEmpty())
        return folders().program;
    const QString overridden = qEnvironmentVariable("Q740_PROGRAM_DIR");
    if (!overridden.isEmpty())
        return withSlash(overridden);
    if (QCoreApplication::instance()) {
        const QString dir = QCoreApplication::applicationDirPath();
        const QString shared = QDir(dir).absoluteFilePath(QStringLiteral("../share/q740"));
        if (QFileInfo::exists(shared))
            return withSlash(QDir::cleanPath(shared));
        return withSlash(dir);
    }
    return withSlash(QDir::currentPath());
}

QString AppFolders::userDataFolder()
{
    // A folder set by setUserDataFolder is stored without a trailing slash; the slash is added on
    // return.
    QString folder = folders().userData;
    if (folder.isEmpty())
        folder = qEnvironmentVariable("Q740_DATA_DIR");
    bool ownFolder = false;
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/ZEMO/Q740");
        ownFolder = true;
    }
    // A folder named by the user keeps its permissions unless we make it; ours is always private,
    // also when an earlier version made it readable by others.
    if (!QFileInfo::exists(folder)) {
        QDir().mkpath(folder);
        ownFolder = true;
    }
    // Permissions are restricted only for the default location or for a folder this call created,
    // never for an existing folder named by the setter or the environment.
    if (ownFolder)
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return withSlash(folder);
}

bool AppFolders::isInUserDataFolder(const QString &fileName)
{
    // canonicalFilePath is empty for a path that does not exist, so a file whose folder is missing
    // never counts as inside.
    const QString folder = QFileInfo(userDataFolder()).canonicalFilePath();
    const QString parent = QFileInfo(QFileInfo(fileName).absolutePath()).canonicalFilePath();
    // Comparing against the folder with a slash keeps a neighbour such as ".../Q740x" from
    // matching ".../Q740".
    return !folder.isEmpty() && (parent == folder || parent.startsWith(withSlash(folder)));
}

QString AppFolders::tempFolder()
{
    // The directory is created on the first call and kept for the rest of the process; if it could
    // not be made, the user data folder is used instead.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/q740-XXXXXX"));
    return dir.isValid() ? withSlash(dir.path()) : userDataFolder();
}

void AppFolders::setProgramFolder(const QString &folder)
{
    // An empty folder clears the setting, so the lookup falls back to the environment and the
    // defaults.
    folders().program = folder.isEmpty() ? QString() : withSlash(folder);
}

void AppFolders::setUserDataFolder(const QString &folder)
{
    folders().userData = folder;
}

} // namespace q740
