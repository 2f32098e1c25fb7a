#pragma once

// A name the user typed (a project's, a recording's) as the last part of a file name.

#include <QString>

namespace q740 {

// Separators and control characters become "_"; "." and ".." give an empty name.
inline QString asFileName(const QString &name)
{
    QString file = name.trimmed();
    for (QChar &c : file) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 32)
            c = QLatin1Char('_');
    }
    return file == QLatin1String(".") || file == QLatin1String("..") ? QString() : file;
}

} // namespace q740
