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

bool startsWithUtf16Mark(QByteArrayView bytes)
{
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

// Where the line that starts at pos ends: at its CR or LF, or at the end of the text.
qsizetype lineEnd(QByteArrayView text, qsizetype pos)
{
    const auto end = std::find_if(text.begin() + pos, text.end(), [](char c) { return c == '\n' || c == '\r'; });
    return end - text.begin();
}

// Where the line after the one that ends at end starts; CR LF is one line end.
qsizetype afterLineEnd(QByteArrayView text, qsizetype end)
{
    if (end >= text.size())
        return end;
    return text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? end + 2 : end + 1;
}

} // namespace

QString TextFileReader::decode(const QByteArray &bytes)
{
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(view.sliced(3));
    if (startsWithUtf16Mark(view)) {
        QStringDecoder utf16(view.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return utf16.decode(view.sliced(2));
    }
    return Windows1252::decode(view);
}

bool TextFileReader::open(const QString &fileName, qint64 maxBytes, qsizetype maxLines)
{
    setData({});
    m_error.clear();
    QByteArray bytes;
    m_outcome = FileRead::readAll(fileName, maxBytes, bytes, m_error);
    if (m_outcome != FileRead::Outcome::Read)
        return false;
    setData(bytes);
    if (maxLines != kAnyLineCount && !hasAtMostLines(maxLines)) {
        setData({});
        m_outcome = FileRead::Outcome::TooLarge;
        m_error = QStringLiteral("The file is too long (more than %1 lines).").arg(maxLines);
        return false;
    }
    return true;
}

void TextFileReader::setData(const QByteArray &bytes)
{
    m_next = 0;
    m_lineNumber = 0;
    m_utf8 = false;
    if (startsWithUtf16Mark(bytes)) {
        // Rare enough to be turned into UTF-8 whole: its line ends are then single bytes again.
        m_bytes = decode(bytes).toUtf8();
        m_utf8 = true;
        return;
    }
    m_bytes = bytes;
    if (QByteArrayView(bytes).startsWith("\xEF\xBB\xBF")) {
        m_next = 3;
        m_utf8 = true;
    }
}

bool TextFileReader::hasAtMostLines(qsizetype maxLines) const
{
    const QByteArrayView text(m_bytes);
    qsizetype lines = 0;
    for (qsizetype pos = m_next; pos < text.size(); pos = afterLineEnd(text, lineEnd(text, pos))) {
        if (++lines > maxLines)
            return false;
    }
    return true;
}

QString TextFileReader::decodeLine(QByteArrayView bytes) const
{
    return m_utf8 ? QString::fromUtf8(bytes) : Windows1252::decode(bytes);
}

bool TextFileReader::readLine(QString &line)
{
    if (atEnd()) {
        line.clear();
        return false;
    }
    const QByteArrayView text(m_bytes);
    const qsizetype end = lineEnd(text, m_next);
    line = decodeLine(text.sliced(m_next, end - m_next));
    m_next = afterLineEnd(text, end);
    ++m_lineNumber;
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
