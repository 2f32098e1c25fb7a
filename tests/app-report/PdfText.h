#pragma once

// The text of a written PDF as pdftotext lays it out (poppler-utils), for the report tests.

#include <QProcess>
#include <QString>

namespace q740::test {

inline QString pdfText(const QString &file)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!process.waitForFinished(30000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace q740::test
