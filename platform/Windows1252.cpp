/*
 * Converts between UTF-16 text and Windows-1252 bytes using one table for the bytes 0x80 to 0x9F;
 * every other byte up to 0xFF stands for the character of the same number. byteOf is the lookup
 * that encode and canEncode share. decode reads the same table the other way, so the five bytes
 * without an entry come back as their own control characters.
 */
#include "platform/Windows1252.h"

#include <algorithm>
#include <array>

namespace q740 {

namespace {

// The characters of the bytes 0x80 to 0x9F, by byte; 0 where the byte has none.
constexpr std::array<char16_t, 32> kUpperControlRange = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The byte of c, or -1 when the code page has none.
int byteOf(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    // A C1 control has a byte only where the table holds 0. U+008D gives 0x8D, but U+0080 gives -1
    // because byte 0x80 already stands for another character.
    if (u <= 0x9F)
        return kUpperControlRange[u - 0x80] == 0 ? int(u) : -1;
    const auto found = std::find(kUpperControlRange.begin(), kUpperControlRange.end(), u);
    return found == kUpperControlRange.end() ? -1 : 0x80 + int(found - kUpperControlRange.begin());
}

} // namespace

bool Windows1252::canEncode(QChar c)
{
    const char16_t u = c.unicode();
    // Narrower than byteOf: the five control characters that still encode are refused here, so
    // input boxes never take them.
    return byteOf(u) >= 0 && (u < 0x80 || u > 0x9F);
}

QByteArray Windows1252::encode(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        const int byte = byteOf(u);
        if (byte >= 0) {
            bytes += char(byte);
            continue;
        }
        bytes += '?';
        // A surrogate pair yields one "?". The low half is skipped only right after a high half; a
        // lone low surrogate gets its own "?".
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
            ++i;
    }
    return bytes;
}

QString Windows1252::decode(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (const char c : bytes) {
        const auto byte = uchar(c);
        const char16_t mapped = byte >= 0x80 && byte <= 0x9F ? kUpperControlRange[byte - 0x80] : char16_t(0);
        *out++ = mapped != 0 ? mapped : char16_t(byte);
    }
    return text;
}

} // namespace q740
