// KroShared: text files (Windows-1252, CR LF).

#include "foundation/KroShared.h"

#include "foundation/KroSharedBlanks.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using q740::detail::trimBlanks;

bool OpenTextFileForRead(const QString &fileName, q740::TextFileReader &file)
{
    return file.open(fileName);
}

// Replaces whatever file held. If opening fails, a warning is logged and the pointer still holds
// the unopened writer.
bool CreateTextFile(const QString &fileName, std::unique_ptr<q740::TextFileWriter> &file)
{
    file = std::make_unique<q740::TextFileWriter>(fileName);
    if (!file->open()) {
        qCWarning(lcFoundation).noquote() << "cannot create" << fileName << ":" << file->errorText();
        return false;
    }
    return true;
}

// At end of file the line is cleared and the result is false. Trimming before the prefix check
// keeps leading blanks from hiding the prefix, and trimming after it removes blanks that follow
// the prefix.
bool ReadTextLine(q740::TextFileReader &file, QString &line, const QString &prefix, int options)
{
    if (!file.readLine(line)) {
        line.clear();
        return false;
    }
    const bool trim = (options & krlTrim) != 0;
    if (trim)
        line = trimBlanks(line).toString();
    // A missing prefix fails only with krlPrefixRequired; otherwise the line is returned
    // unchanged.
    if (!RemovePrefix(line, prefix) && (options & krlPrefixRequired) != 0) {
        line.clear();
        return false;
    }
    if (trim)
        line = trimBlanks(line).toString();
    return true;
}

bool CloseTextFile(q740::TextFileWriter &file)
{
    if (file.commit())
        return true;
    qCWarning(lcFoundation).noquote() << "cannot write the file:" << file.errorText();
    return false;
}

// Copies in 64 KiB chunks through QSaveFile, which replaces the destination only on commit, so a
// failed copy leaves an existing destination as it was. Copying a file onto itself is refused by
// comparing canonical paths.
bool CopyFileTo(const QString &source, const QString &destination, bool failIfExists)
{
    if (source.isEmpty() || destination.isEmpty())
        return false;
    const QFileInfo sourceInfo(source);
    const QFileInfo destinationInfo(destination);
    if (!sourceInfo.isFile())
        return false;
    if (destinationInfo.exists()) {
        if (failIfExists || !destinationInfo.isFile())
            return false;
        if (sourceInfo.canonicalFilePath() == destinationInfo.canonicalFilePath())
            return false;
    }
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(destination);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    constexpr qint64 kChunk = 1 << 16;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        if (in.error() != QFileDevice::NoError || out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return false;
        }
    }
    return out.commit();
}
