#pragma once

#include <QByteArrayView>
#include <QMap>
#include <QString>
#include <QVariant>

namespace q740 {

// Reads the settings file's INI text as it is on disk at the call: sections in square brackets,
// "name=value" lines and ";" comments, with the escapes and quoting the settings store writes and
// QSettings reads alike. In section and value names "\" separates groups and %XX / %UXXXX stand for
// other characters ("[General]" holds names outside any group); values are UTF-8, may be quoted,
// and take C escapes; an unquoted comma makes a list. A line it cannot make sense of is passed
// over; reading never fails.
class IniFileReader
{
public:
    // Values by "GROUP/SUB/NAME", spelled as in the file (case kept). A value is a QString, or a
    // QStringList where an unquoted comma made a list. A typed value ("@Variant(...)", "@Rect(...)",
    // "@Invalid()", ...) is no text and is left out; a leading "@@" stands for "@".
    static QMap<QString, QVariant> parse(QByteArrayView text);
    // The values of the file; none when it is missing, unreadable, not a regular file or larger
    // than any settings file (FileRead::kMaxTextFileBytes).
    static QMap<QString, QVariant> readFile(const QString &fileName);
};

} // namespace q740
