#pragma once

#include "platform/FileRead.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <limits>
#include <memory>

namespace q740 {

// Text files the drive's users exchange are Windows-1252 with CR LF line ends.
// The reader also takes LF-only files; a file that starts with a UTF-8 or UTF-16 byte-order mark
// is read in that encoding (the mark dropped). It keeps the file's bytes and cuts and decodes one
// line at a time, so a file of millions of short lines costs about its size, not a string per line.
class TextFileReader
{
public:
    static constexpr qsizetype kAnyLineCount = std::numeric_limits<qsizetype>::max();

    // False when the file does not exist, is not a regular file, holds more than maxBytes bytes or
    // more than maxLines lines, or cannot be read; errorText() says why and outcome() which it was
    // (TooLarge for either bound). A file beyond maxBytes is not read into memory; one beyond
    // maxLines is dropped before any line is handed out.
    bool open(const QString &fileName, qint64 maxBytes = FileRead::kMaxTextFileBytes,
              qsizetype maxLines = kAnyLineCount);
    FileRead::Outcome outcome() const { return m_outcome; }
    // Reads the whole of a text already in memory (used by tests and by readers of embedded data).
    void setData(const QByteArray &bytes);

    bool atEnd() const { return m_next >= m_bytes.size(); }
    // The next line without its line end; false at the end of the file.
    bool readLine(QString &line);
    int lineNumber() const { return m_lineNumber; } // 1-based number of the line last read
    QString errorText() const { return m_error; }

    static QString decode(const QByteArray &bytes);

private:
    // True when the text from the first line on holds no more than maxLines lines.
    bool hasAtMostLines(qsizetype maxLines) const;
    QString decodeLine(QByteArrayView bytes) const;

    // The text as read (UTF-16 files as UTF-8), from m_next on not yet handed out.
    QByteArray m_bytes;
    qsizetype m_next = 0;
    bool m_utf8 = false;
    int m_lineNumber = 0;
    QString m_error;
    FileRead::Outcome m_outcome = FileRead::Outcome::Read;
};

// Writes a text file through a temporary beside the target that replaces it only on commit(),
// so a failed save never leaves a half-written file over a good one.
class TextFileWriter
{
public:
    explicit TextFileWriter(const QString &fileName);
    ~TextFileWriter();

    bool open();
    void writeLine(const QString &line = {});
    void write(const QString &text);
    // True when every byte reached the disk and the target was replaced.
    bool commit();
    QString errorText() const { return m_error; }

    // The text in Windows-1252; a character the code page has no byte for is written as "?".
    static QByteArray encode(const QString &text);

private:
    std::unique_ptr<QSaveFile> m_file;
    QString m_error;
    bool m_failed = false;
};

// Writes a text file as a stream of lines that reach the disk one by one: for recordings, where
// what was written before a failure or a crash must stay readable. Creating truncates the file.
class TextFileAppender
{
public:
    bool create(const QString &fileName);
    bool isOpen() const { return m_file.isOpen(); }
    // Writes the line with its CR LF and flushes it; false (errorText() says why) when not all of it
    // was written or the file is not open.
    bool writeLine(const QString &line = {});
    // The lines in one write, then flushed.
    bool writeLines(const QStringList &lines);
    // False when the file was not open or the system reported an error while closing.
    bool close();
    QString errorText() const { return m_error; }
    QString fileName() const { return m_file.fileName(); }

private:
    bool fail(const QString &text);

    QFile m_file;
    QString m_error;
};

} // namespace q740
