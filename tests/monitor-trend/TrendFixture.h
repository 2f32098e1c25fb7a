#pragma once

// Shared set-up of the trend file tests: the hand-built drive family with a small monitor table
// of its own, the trend window double, a manual clock, a fixed date and a temporary folder.

#include "FakeTrendHost.h"
#include "model-files/HandBuiltFamily.h"
#include "model/FileDrive.h"
#include "model/ModelFixture.h"
#include "monitor/units/MonitoringUnits.h"
#include "monitor/trendfile/TrendCsvRing.h"
#include "monitor/trendfile/TrendFileFormat.h"
#include "monitor/trendfile/TrendFileReader.h"
#include "monitor/trendfile/TrendFileWriter.h"
#include "platform/TextFile.h"
#include "support/ScriptedPrintDialog.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <functional>

namespace q740::test {

// A clock the test moves by hand.
struct ManualClock
{
    QDateTime now{QDate(2026, 3, 14), QTime(14, 3, 7, 250)};
    void advanceMs(qint64 ms) { now = now.addMSecs(ms); }
};

inline QByteArray readFileBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeFileBytes(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline QString trendDataFile(const QString &name)
{
    return QStringLiteral(Q740_TEST_DATA_DIR "/files/") + name;
}

// The lines of a text file without their CR LF; empty when it cannot be read.
inline QStringList fileLines(const QString &fileName)
{
    TextFileReader reader;
    QStringList lines;
    if (!reader.open(fileName))
        return lines;
    QString line;
    while (reader.readLine(line))
        lines << line;
    return lines;
}

// The lines after the data header.
inline int dataLineCount(const QString &fileName)
{
    const QStringList lines = fileLines(fileName);
    const qsizetype header = lines.indexOf(QLatin1String(TrendFileText::Data));
    return header < 0 ? 0 : int(lines.size() - header - 1);
}

// The recorder writes dates in the system's short form; tests pin a locale whose form is not the
// American month first, so a fixed "mm/dd/yyyy" shows as a failure.
class ScopedDefaultLocale
{
public:
    explicit ScopedDefaultLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    ~ScopedDefaultLocale() { QLocale::setDefault(m_previous); }
    ScopedDefaultLocale(const ScopedDefaultLocale &) = delete;
    ScopedDefaultLocale &operator=(const ScopedDefaultLocale &) = delete;

private:
    QLocale m_previous;
};

inline QLocale britishLocale()
{
    return QLocale(QLocale::English, QLocale::UnitedKingdom);
}

// The monitoring units at the start values the program gives them.
inline MonitoringUnitsState startUnits()
{
    MonitoringUnitsState units;
    InitializeMonitoringUnits(units);
    return units;
}

class TrendTest : public ModelTest
{
protected:
    TrendTest()
    {
        defineHandBuiltFamily();
        selectAndRebuild(1, 1);
        defineTrendSignals();
        m_previousDate = SetFileDateSource({[] { return QDate(2026, 3, 14); }, QLocale(QLocale::English, QLocale::UnitedStates)});
        m_writer.setClock([this] { return m_clock.now; });
        m_host.attach(m_writer, m_reader);
        send();
    }

    // Hands the writer the window double's values, as the window does whenever one changes.
    void send() { m_host.send(m_writer); }
    ~TrendTest() override { SetFileDateSource(m_previousDate); }

    QString path(const QString &name) const { return m_dir.filePath(name); }
    // The .Q7O files of the temporary folder, by name.
    QStringList recordings() const { return QDir(m_dir.path()).entryList({QStringLiteral("*.Q7O")}, QDir::Files, QDir::Name); }

    QTemporaryDir m_dir;
    FakeTrendHost m_host;
    // The windows' print dialog: nothing in these tests prints.
    ScriptedPrintDialog m_printDialog;
    ManualClock m_clock;
    TrendFileWriter m_writer{m_prompt};
    TrendFileReader m_reader{m_prompt};
    FileDateSource m_previousDate;
};

} // namespace q740::test
