#include "platform/TextFile.h"

#include "platform/AppFolders.h"
#include "platform/FileWrite.h"
#include "platform/Windows1252.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace q740 {

namespace {
constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
}

QString TextFileReader::decode(const QByteArray &bytes)
{
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(view.sliced(3));
    if (view.startsWith("\xFF\xFE") || view.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(view.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return utf16.decode(view.sliced(2));
    }
    // Plain ASCII, as recordings and most files are, reads the same in every code page.
    if (std::all_of(view.begin(), view.end(), [](char c) { return uchar(c) < 0x80; }))
        return QString::fromLatin1(view);
    QStringDecoder decoder("windows-1252");
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(view);
}

bool TextFileReader::open(const QString &fileName, qint64 maxBytes)
{
    m_lines.clear();
    m_next = 0;
    m_error.clear();
    QByteArray bytes;
    m_outcome = FileRead::readAll(fileName, maxBytes, bytes, m_error);
    if (m_outcome != FileRead::Outcome::Read)
        return false;
    setData(bytes);
    return true;
}

void TextFileReader::setData(const QByteArray &bytes)
{
    QString text = decode(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_lines = text.split(QLatin1Char('\n'));
    // A final line end does not start another line.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
    m_next = 0;
}

bool TextFileReader::readLine(QString &line)
{
    if (atEnd()) {
        line.clear();
        return false;
    }
    line = m_lines.at(m_next++);
    return true;
}

QByteArray TextFileWriter::encode(const QString &text)
{
    return Windows1252::encode(text);
}

TextFileWriter::TextFileWriter(const QString &fileName)
    : m_file(std::make_unique<QSaveFile>(fileName))
{
}

TextFileWriter::~TextFileWriter()
{
    if (m_file->isOpen())
        m_file->cancelWriting();
}

bool TextFileWriter::open()
{
    if (!m_file->open(QIODevice::WriteOnly)) {
        m_error = m_file->errorString();
        m_failed = true;
        return false;
    }
    // Set on the temporary before any byte is written; the rename keeps it.
    if (AppFolders::isInUserDataFolder(m_file->fileName()))
        m_file->setPermissions(kOwnerOnly);
    return true;
}

void TextFileWriter::write(const QString &text)
{
    if (m_failed || !m_file->isOpen())
        return;
    const QByteArray bytes = encode(text);
    if (!FileWrite::write(*m_file, bytes, m_error)) {
        m_failed = true;
        m_file->cancelWriting();
    }
}

void TextFileWriter::writeLine(const QString &line)
{
    write(line + QStringLiteral("\r\n"));
}

bool TextFileWriter::commit()
{
    if (m_failed || !m_file->isOpen()) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("The file was not open for writing.");
        return false;
    }
    // Flushed first: QSaveFile::commit() alone does not notice a buffered write that failed (disk
    // full, file size limit) and would put a cut-off file in place of the old one.
    if (!FileWrite::commit(*m_file, m_error)) {
        m_failed = true;
        return false;
    }
    return true;
}

bool TextFileAppender::fail(const QString &text)
{
    m_error = text.isEmpty() ? QStringLiteral("Write error.") : text;
    return false;
}

bool TextFileAppender::create(const QString &fileName)
{
    if (m_file.isOpen())
        m_file.close();
    m_error.clear();
    m_file.setFileName(fileName);
    if (fileName.isEmpty())
        return fail(QStringLiteral("No file name."));
    // Unbuffered: a line that failed is not kept back to land in the file later, on close.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return fail(m_file.errorString());
    if (AppFolders::isInUserDataFolder(fileName))
        m_file.setPermissions(kOwnerOnly);
    return true;
}

bool TextFileAppender::writeLine(const QString &line)
{
    return writeLines({line});
}

bool TextFileAppender::writeLines(const QStringList &lines)
{
    if (!m_file.isOpen())
        return fail(QStringLiteral("The file is not open."));
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    // Recordings are mostly plain ASCII lines, which need no code-page converter per line.
    const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    const QByteArray bytes = ascii ? text.toLatin1() : TextFileWriter::encode(text);
    QString reason;
    if (!FileWrite::write(m_file, bytes, reason) || !FileWrite::flush(m_file, reason))
        return fail(reason);
    return true;
}

bool TextFileAppender::close()
{
    if (!m_file.isOpen())
        return fail(QStringLiteral("The file is not open."));
    QString reason;
    const bool flushed = FileWrite::flush(m_file, reason);
    m_file.close();
    if (!flushed || m_file.error() != QFileDevice::NoError)
        return fail(flushed ? m_file.errorString() : reason);
    return true;
}

} // namespace q740
