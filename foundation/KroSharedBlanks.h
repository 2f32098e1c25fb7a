#pragma once

// Blank trimming as the text routines of KroShared do it (foundation/ only): every code up to the
// space character counts as a blank, not only the ones QString::trimmed knows.

#include <QStringView>

namespace q740::detail {

// Blanks as the program trims them: every code up to the space character.
inline bool isBlank(QChar c)
{
    return c.unicode() <= 0x20;
}

inline QStringView trimLeft(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    return text;
}

inline QStringView trimRight(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

inline QStringView trimBlanks(QStringView text)
{
    return trimRight(trimLeft(text));
}

} // namespace q740::detail
