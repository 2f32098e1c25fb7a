/*
 * Installs downloaded update files over the program's own: every file is first copied to a hidden
 * sibling of its target, and each existing target gets a second name holding its current contents.
 * Only then are the copies renamed over their targets. If a rename fails, the targets already
 * replaced are given their old contents back, or removed when they did not exist before. The
 * rename and the folder-write check go through replaceable functions.
 */
#include "platform/update/UpdateInstaller.h"

#include "platform/update/UpdateLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace q740 {

namespace {

// Modes for targets that did not exist yet; an existing target keeps its own permissions.
constexpr QFileDevice::Permissions kPlainFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                | QFileDevice::ReadGroup | QFileDevice::ReadOther;
constexpr QFileDevice::Permissions kExecutable = kPlainFile | QFileDevice::ExeOwner | QFileDevice::ExeGroup
                                                 | QFileDevice::ExeOther;
// Copies go in 1 MiB reads, so a large file is never held in memory whole.
constexpr qint64 kCopyChunk = 1024 * 1024;

std::filesystem::path fsPath(const QString &path)
{
    // encodeName gives the local 8-bit file-name encoding std::filesystem expects.
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// A new file beside target holding source's bytes; its path, or empty when it could not be made.
QString copyBeside(const QString &source, const QString &target, const char *suffix)
{
    const QFileInfo info(target);
    // A hidden name in the target's own folder, e.g. ".q740.<unique>.new", so the later rename
    // stays on one file system.
    QTemporaryFile copy(info.absolutePath() + QLatin1String("/.") + info.fileName() + QLatin1String(".XXXXXX")
                        + QLatin1String(suffix));
    QFile in(source);
    if (!copy.open() || !in.open(QIODevice::ReadOnly))
        return QString();
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kCopyChunk);
        // An empty read before the end means a read error, and a short write also fails. Either
        // way the partial copy is deleted when copy goes out of scope.
        if (chunk.isEmpty() || copy.write(chunk) != chunk.size())
            return QString();
    }
    if (!copy.flush())
        return QString();
    // Keeps the file past copy's lifetime; from here the caller must remove it.
    copy.setAutoRemove(false);
    return copy.fileName();
}

// A second name for target's current contents: a hard link where the file system has them, else a copy.
QString keepOld(const QString &target)
{
    const QFileInfo info(target);
    QString name;
    {
        // Only reserves a unique name: leaving the scope deletes the file, because
        // create_hard_link fails when its new path already exists.
        QTemporaryFile reserve(info.absolutePath() + QLatin1String("/.") + info.fileName()
                               + QLatin1String(".XXXXXX.old"));
        if (!reserve.open())
            return QString();
        name = reserve.fileName();
    } // removed again; the link takes the name
    std::error_code error;
    // The link shares the target's data, so after a new file is renamed over the target, the old
    // bytes remain under this name without being copied.
    std::filesystem::create_hard_link(fsPath(target), fsPath(name), error);
    if (!error)
        return name;
    // Where linking fails, a full copy is made; the result is empty when that fails too.
    return copyBeside(target, target, ".old");
}

} // namespace

UpdateInstaller::UpdateInstaller(const QString &executablePath, const QString &programFolder)
    : m_executablePath(executablePath)
    , m_programFolder(programFolder)
    , m_rename(&UpdateInstaller::renameOver)
    , m_folderWritable(&UpdateInstaller::canCreateFileIn)
{
}

bool UpdateInstaller::canCreateFileIn(const QString &folder)
{
    if (!QFileInfo(folder).isDir())
        return false;
    // The probe file is removed again when probe goes out of scope; a failed open covers every
    // kind of refusal.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".q740-write-test.XXXXXX")));
    return probe.open();
}

bool UpdateInstaller::renameOver(const QString &from, const QString &to)
{
    std::error_code error;
    // An existing file at to is replaced; errors come back through error rather than as an
    // exception.
    std::filesystem::rename(fsPath(from), fsPath(to), error);
    return !error;
}

QString UpdateInstaller::targetOf(const QString &downloadedFile) const
{
    const QString name = QFileInfo(downloadedFile).fileName();
    // Only an exact file-name match goes to the executable. For example, "q740" goes there while
    // "libq.so" goes to the program folder.
    if (!m_executablePath.isEmpty() && name == QFileInfo(m_executablePath).fileName())
        return QFileInfo(m_executablePath).absoluteFilePath();
    return QDir(m_programFolder).absoluteFilePath(name);
}

bool UpdateInstaller::canInstall(const QStringList &downloadedFiles) const
{
    if (downloadedFiles.isEmpty())
        return false;
    QStringList folders;
    for (const QString &file : downloadedFiles) {
        const QFileInfo target(targetOf(file));
        // A missing target is fine because it will be created, but an existing one must be a
        // writable regular file.
        if (target.exists() && (!target.isFile() || !target.isWritable()))
            return false;
        // Each distinct folder is collected once, so it is probed only once.
        if (!folders.contains(target.absolutePath()))
            folders << target.absolutePath();
    }
    for (const QString &folder : std::as_const(folders)) {
        if (!m_folderWritable(folder))
            return false;
    }
    return true;
}

bool UpdateInstaller::install(const QStringList &downloadedFiles)
{
    struct Step
    {
        QString target;
        QString staged;
        QString old; // empty: the target did not exist
        bool replaced = false;
    };
    QList<Step> steps;
    // Deletes staged copies not yet renamed and every recorded old name. It runs on success too,
    // where it clears away the old second names.
    auto removeLeftovers = [&steps] {
        for (const Step &step : std::as_const(steps)) {
            if (!step.staged.isEmpty() && !step.replaced)
                QFile::remove(step.staged);
            if (!step.old.isEmpty())
                QFile::remove(step.old);
        }
    };

    // Every file is staged before the first one replaces anything.
    for (const QString &file : downloadedFiles) {
        Step step;
        step.target = targetOf(file);
        const QFileInfo target(step.target);
        const bool isExecutable = step.target == QFileInfo(m_executablePath).absoluteFilePath();
        step.staged = copyBeside(file, step.target, ".new");
        // Giving the staged copy the existing target's mode means the rename keeps that mode.
        const QFileDevice::Permissions mode = target.exists() ? QFile::permissions(step.target)
                                              : (isExecutable ? kExecutable : kPlainFile);
        const bool staged = !step.staged.isEmpty() && QFile::setPermissions(step.staged, mode);
        if (staged && target.exists())
            step.old = keepOld(step.target);
        // The step is appended before the failure test, so removeLeftovers also cleans up this
        // step's own files.
        steps.append(step);
        // Nothing has been replaced yet, so cleaning up is all that is needed.
        if (!staged || (target.exists() && step.old.isEmpty())) {
            qCWarning(lcUpdate) << "cannot stage" << target.fileName();
            removeLeftovers();
            return false;
        }
    }

    for (qsizetype i = 0; i < steps.size(); ++i) {
        Step &step = steps[i];
        if (m_rename(step.staged, step.target)) {
            // Once set, removeLeftovers no longer deletes the staged path, which is now the target
            // itself.
            step.replaced = true;
            continue;
        }
        qCWarning(lcUpdate) << "cannot replace" << QFileInfo(step.target).fileName() << "; restoring";
        // Undoes the earlier steps in reverse; the failing step i itself replaced nothing.
        for (qsizetype j = i - 1; j >= 0; --j) {
            Step &done = steps[j];
            if (done.old.isEmpty()) {
                QFile::remove(done.target);
            } else {
                // When even this fails, the old contents stay under their second name.
                if (!renameOver(done.old, done.target))
                    qCCritical(lcUpdate) << "cannot restore" << QFileInfo(done.target).fileName() << "from"
                                         << QFileInfo(done.old).fileName();
                // Cleared whether or not the restore worked, so removeLeftovers never deletes it;
                // after a failed restore, the old contents survive under that name.
                done.old.clear();
            }
        }
        // Removes the failing step's staged copy and the old names of every step that was not
        // reached.
        removeLeftovers();
        return false;
    }
    removeLeftovers();
    qCInfo(lcUpdate) << steps.size() << "file(s) installed";
    return true;
}

} // namespace q740
