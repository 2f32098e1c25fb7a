#pragma once

// The code page of the text files the drive's users exchange. Every character that has a byte in
// it is written as that byte; any other is written as a visible "?", never as a control character
// that would read back as something else or as nothing. Boxes whose text goes into such a file take
// only the characters canEncode() accepts.

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringView>

namespace q740 {

class Windows1252
{
public:
    // True for a character the code page has a byte for (the C0 controls included).
    static bool canEncode(QChar c);
    // The bytes of text; a character without a byte (a pair of surrogates counts as one) is "?".
    // The bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character and are read as the control
    // characters of the same number; those go back as the bytes they came from.
    static QByteArray encode(QStringView text);
    // The characters of bytes; the five bytes without a character give the control characters of
    // the same number, so that encode() gives them back.
    static QString decode(QByteArrayView bytes);
};

} // namespace q740
