/*
 * Reads, writes and names the diagnosis event log files. ReadLines and WriteLines are the only
 * file access; LoadDefault and SaveDefault apply them to the log kept in the user data folder, and
 * Open and Save wrap them in the prompt's file dialogs, with SaveName forcing the log extension
 * onto the chosen name. Only Open and Save show errors to the user; the default-log routines drop
 * them.
 */
#include "monitor/diagnosis/StatusEventLog.h"

#include "platform/AppFolders.h"
#include "platform/IPrompt.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace q740 {

QStringList StatusEventLog::NewLog(const QDate &date)
{
    // The first line is the title and the second holds the date in the current locale's short date
    // format.
    return {QString::fromLatin1(kTitle), QStringLiteral("File Date: ") + QLocale().toString(date, QLocale::ShortFormat)};
}

QString StatusEventLog::DefaultFileName()
{
    return QDir(AppFolders::userDataFolder()).filePath(QString::fromLatin1(kFileName));
}

bool StatusEventLog::ReadLines(const QString &fileName, QStringList &lines, QString *error)
{
    TextFileReader reader;
    // The byte and line bounds are handed to open, so an oversized file is refused before any line
    // is taken; the error text is passed out only when the caller asked for it.
    if (!reader.open(fileName, FileRead::kMaxTextFileBytes, kMaxLines)) {
        if (error)
            *error = reader.errorText();
        return false;
    }
    QStringList read;
    QString line;
    while (reader.readLine(line))
        read << line;
    // The caller's list is replaced only after a successful open; on a failed open it stays as it
    // was, which Open relies on.
    lines = read;
    return true;
}

bool StatusEventLog::WriteLines(const QString &fileName, const QStringList &lines, QString *error)
{
    TextFileWriter writer(fileName);
    if (!writer.open()) {
        if (error)
            *error = writer.errorText();
        return false;
    }
    for (const QString &line : lines)
        writer.writeLine(line);
    // The write takes effect only at commit; a failed commit is reported the same way as a failed
    // open.
    if (!writer.commit()) {
        if (error)
            *error = writer.errorText();
        return false;
    }
    return true;
}

QStringList StatusEventLog::LoadDefault(const QDate &today)
{
    const QString fileName = DefaultFileName();
    QStringList lines;
    // An existing readable log wins. If the file exists but cannot be read, a fresh header is
    // returned without being written, so the unreadable file is not overwritten.
    if (QFileInfo::exists(fileName) && ReadLines(fileName, lines))
        return lines;
    lines = NewLog(today);
    if (!QFileInfo::exists(fileName))
        WriteLines(fileName, lines);
    return lines;
}

void StatusEventLog::SaveDefault(const QStringList &lines)
{
    WriteLines(DefaultFileName(), lines);
}

QString StatusEventLog::SaveName(const QString &chosen, bool *extensionWarning)
{
    const QFileInfo info(chosen);
    const QString name = info.fileName();
    // The dot is searched in the file name alone, so a dot in a folder name is not taken for an
    // extension. For "a/b.txt": name "b.txt", dot 1, extension "txt", so the warning is set. The
    // base is chosen.left(7 - (5 - 1)) = "a/b", and the result is "a/b.Q740Log". A chosen
    // ".q740log" raises no warning but is rewritten with the canonical case.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot >= 0 ? name.mid(dot + 1) : QString();
    if (extensionWarning)
        *extensionWarning = dot >= 0 && extension.compare(QLatin1String(kExtension), Qt::CaseInsensitive) != 0;
    const QString base = dot >= 0 ? chosen.left(chosen.size() - (name.size() - dot)) : chosen;
    return base + QLatin1Char('.') + QLatin1String(kExtension);
}

QString StatusEventLog::ProposedSaveName(const QString &projectFileName, const QString &currentProjectName)
{
    // The project's file name comes first, then the current project's name, then the fixed
    // default.
    if (!projectFileName.isEmpty())
        return projectFileName;
    if (!currentProjectName.isEmpty())
        return currentProjectName;
    return QString::fromLatin1(kDefaultSaveName);
}

bool StatusEventLog::Open(IPrompt &prompt, QStringList &lines)
{
    FileDialogRequest request;
    request.title = QStringLiteral("Open Event Log");
    request.filter = QString::fromLatin1(kFilter);
    request.fileName = QStringLiteral("*.Q740Log");
    const QString fileName = prompt.openFileName(request);
    // An empty name means the dialog was cancelled.
    if (fileName.isEmpty())
        return false;
    if (!ReadLines(fileName, lines)) {
        prompt.ask({QString(), QString::fromLatin1(kOpenError), PromptIcon::Error});
        return false;
    }
    return true;
}

bool StatusEventLog::Save(IPrompt &prompt, const QStringList &lines, const QString &projectFileName,
                          const QString &currentProjectName)
{
    FileDialogRequest request;
    request.title = QStringLiteral("Save Event Log");
    request.filter = QString::fromLatin1(kFilter);
    request.fileName = ProposedSaveName(projectFileName, currentProjectName);
    const QString chosen = prompt.saveFileName(request);
    if (chosen.isEmpty())
        return false;
    bool warn = false;
    const QString fileName = SaveName(chosen, &warn);
    // The warning only informs the user; the save goes on under the corrected name.
    if (warn)
        prompt.ask({QString(), QString::fromLatin1(kExtensionWarning), PromptIcon::Warning});
    // The existence check uses the corrected name, so the replace question concerns the file that
    // will actually be written.
    if (QFileInfo::exists(fileName) && !prompt.confirmReplace(fileName))
        return false;
    if (!WriteLines(fileName, lines)) {
        prompt.ask({QString(), QString::fromLatin1(kSaveError), PromptIcon::Error});
        return false;
    }
    return true;
}

} // namespace q740
