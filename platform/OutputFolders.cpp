/*
 * Reads and writes the remembered output folders under kSettingsPath: one value per kind, plus a
 * flag for whether the last print went to a file. Every read falls back to the Documents or home
 * folder when the store is null or the stored folder cannot be used.
 */
#include "platform/OutputFolders.h"

#include "platform/ISettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace q740 {

namespace {

const QString kPrintedToFile = QStringLiteral("PRINTEDTOFILE");

} // namespace

QString OutputFolders::valueName(Kind kind)
{
    return kind == Kind::PrintToFile ? QStringLiteral("PRINTTOFILE") : QStringLiteral("EXPORT");
}

QString OutputFolders::documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString OutputFolders::writtenText(const QString &fileName)
{
    return QStringLiteral("Report written to ") + QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
}

QString OutputFolders::startFolder(Kind kind) const
{
    if (m_store) {
        const std::optional<QString> stored = m_store->readText(QString::fromLatin1(kSettingsPath), valueName(kind));
        // A stored value counts only when it is a non-empty absolute path to a folder that exists
        // now; anything else gives the Documents folder.
        if (stored && !stored->isEmpty() && QDir::isAbsolutePath(*stored) && QFileInfo(*stored).isDir())
            return *stored;
    }
    return documentsFolder();
}

QString OutputFolders::proposedPath(Kind kind, const QString &name) const
{
    return QDir(startFolder(kind)).filePath(name);
}

void OutputFolders::remember(Kind kind, const QString &fileName)
{
    if (!m_store || fileName.isEmpty())
        return;
    const QString folder = QFileInfo(fileName).absolutePath();
    // Nothing is written when the file's folder does not exist, so an odd or failed path leaves
    // the previously remembered folder in place.
    if (QFileInfo(folder).isDir())
        m_store->writeText(QString::fromLatin1(kSettingsPath), valueName(kind), folder);
}

void OutputFolders::rememberPrint(const QString &outputFileName)
{
    if (!m_store)
        return;
    remember(Kind::PrintToFile, outputFileName);
    // The flag is "1" after a print to a file and "0" after a print to a printer;
    // printFileProposal proposes a file only on "1".
    m_store->writeText(QString::fromLatin1(kSettingsPath), kPrintedToFile,
                       outputFileName.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
}

QString OutputFolders::printFileProposal(const QString &name) const
{
    if (!m_store
        || m_store->readText(QString::fromLatin1(kSettingsPath), kPrintedToFile).value_or(QString()) != QLatin1String("1"))
        return {};
    return proposedPath(Kind::PrintToFile, name);
}

} // namespace q740
