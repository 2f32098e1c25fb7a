#pragma once

// Text rules shared by the readers of project, backup and flash definition files.

#include <QString>

namespace q740 {

// Characters below 33 (blanks and control characters) cut from both ends of a line or field.
inline QString trimBelow33(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() < 33)
        ++first;
    while (last > first && text[last - 1].unicode() < 33)
        --last;
    return text.mid(first, last - first);
}

// Upper case of the letters a to z only, as section headers, ids and flags are compared: other
// letters keep their case whatever the locale.
inline QString asciiUpper(const QString &text)
{
    QString upper = text;
    for (QChar &c : upper) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return upper;
}

} // namespace q740
