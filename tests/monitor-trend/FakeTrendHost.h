#pragma once

// The trend window as the trend file routines see it: the signal choice and long-term panel it
// hands them, and what they send back recorded; a small monitor table for the hand-built drive
// family, and the loader's pass over a recording. Used by the trend file tests, benchmark and fuzz
// target.

#include "model-files/HandBuiltFamily.h"
#include "monitor/trendfile/TrendFileFormat.h"
#include "monitor/trendfile/TrendFileReader.h"
#include "monitor/trendfile/TrendFileWriter.h"
#include "monitor/trendfile/TrendLongTermSettings.h"
#include "monitor/trendfile/TrendSignalChoice.h"
#include "platform/TextFile.h"

#include <QObject>

#include <functional>

namespace q740::test {

// Rows of the test monitor table.
namespace TrendRow {
inline constexpr int NotUsed = 1;   // "NotUsd", older files' number 0
inline constexpr int Frequency = 2; // "OtpFrq", 0..599 Hz, number 1
inline constexpr int Current = 3;   // "OtpCur", 0..100 A, number 2
inline constexpr int Voltage = 4;   // "DcBusV", 0..800 V, number 3
inline constexpr int Torque = 5;    // "Torque", -200..200 %, number 12
} // namespace TrendRow

inline void defineTrendSignals()
{
    struct SignalRow
    {
        const char *title;
        const char *id;
        int legacy;
        Currency minimum;
        Currency maximum;
        const char *unit;
    };
    const SignalRow signalRows[] = {{"NOT USED", "NotUsd", 0, 0_cy, 1_cy, ""},
                          {"Output Frequency", "OtpFrq", 1, 0_cy, 599_cy, "Hz"},
                          {"Output Current", "OtpCur", 2, 0_cy, 100_cy, "A"},
                          {"DC Bus Voltage", "DcBusV", 3, 0_cy, 800_cy, "V"},
                          {"Motor Torque", "Torque", 12, -200_cy, 200_cy, "%"}};
    PrmTable &table = Tables().MonitorTable;
    int row = 0;
    for (const SignalRow &signal : signalRows) {
        PRM_REC &r = placeRow(table, ++row);
        r.Index = row;
        r.Menu = QLatin1Char('U');
        r.Menu_Sub = QLatin1Char('1');
        r.PRMADDR = quint16(0x2500 + row);
        r.Title = QLatin1String(signal.title);
        r.SaveId = QLatin1String(signal.id);
        r.LegacyIndex = signal.legacy;
        r.Visible_M1 = {true, true, true, true, false};
        r.FLASHNO_INDEX = FlashSetRange(0, 255);
        SetRangeValue(r.Range_Step, rkDivisor, 1_cy);
        SetRangeValue(r.Range_Step, rkMinimum, signal.minimum);
        SetRangeValue(r.Range_Step, rkMaximum, signal.maximum);
        SetRangeUnit(r.Range_Step, QLatin1String(signal.unit));
    }
    table.setCount(row);
}

// The trend window double: the controls' values it hands the file routines, and what they send
// back.
class FakeTrendHost
{
public:
    // The signal choice of the boxes and unit fields (an item index per slot: 0 for "NOT USED",
    // 1 for any other signal, -1 for an empty box).
    TrendSignalChoice choice() const
    {
        TrendSignalChoice c;
        c.texts = texts;
        c.rows = rows;
        c.units = units;
        for (size_t i = 0; i < c.index.size(); ++i)
            c.index[i] = rows[i] <= 0 ? -1 : rows[i] == TrendRow::NotUsed ? 0 : 1;
        return c;
    }
    TrendLongTermSettings longTermSettings() const
    {
        TrendLongTermSettings s;
        s.enabled = longTerm;
        s.itemIndex = longTermIndex;
        s.baseName = baseName;
        return s;
    }
    // Hands the writer the controls' values, as the window does whenever one changes.
    void send(TrendFileWriter &writer) const
    {
        writer.setSignals(choice());
        writer.setLongTerm(longTermSettings());
    }
    // Records what the writer and the reader send from now on.
    void attach(TrendFileWriter &writer, TrendFileReader &reader)
    {
        QObject::connect(&writer, &TrendFileWriter::sampleCountChanged, &writer, [this](int count) { shownCount = count; });
        QObject::connect(&writer, &TrendFileWriter::stoppedByError, &writer, [this] { ++stoppedByError; });
        QObject::connect(&reader, &TrendFileReader::slotSettingsTaken, &reader,
                         [this](const TrendFileSlotSettings &taken) {
                             if (taken.units)
                                 units = *taken.units;
                             if (taken.specialScaling)
                                 specialScaling = *taken.specialScaling;
                         });
        QObject::connect(&reader, &TrendFileReader::messageDue, &reader, [this] { ++loadWindowClosed; });
    }

    TrendTexts texts{QStringLiteral("Output Frequency"), QStringLiteral("NOT USED"), QStringLiteral("Output Current"),
                      QStringLiteral("Motor Torque"), QStringLiteral("NOT USED"), QStringLiteral("NOT USED")};
    std::array<int, kTrendSignalCount> rows{TrendRow::Frequency, 0, TrendRow::Current, TrendRow::Torque, 99,
                                            TrendRow::NotUsed};
    TrendTexts units{QStringLiteral("Hz"), QString(), QStringLiteral("A"), QStringLiteral("%"), QString(), QString()};
    std::array<bool, kTrendSignalCount> specialScaling{};
    bool longTerm = false;
    int longTermIndex = -1;
    QString baseName;
    int shownCount = -1;
    int stoppedByError = 0;
    int loadWindowClosed = 0;
};

// The data lines of a text as the loader of recordings takes them: every line classified from a
// fresh parser state.
struct TrendSamples
{
    QList<TrendValues> values;
    QStringList times;
    QList<bool> withMs;
};

inline TrendSamples classifyDataLines(TrendFileReader &reader, TextFileReader &text)
{
    TrendSamples samples;
    reader.resetParser();
    QString line;
    while (text.readLine(line)) {
        if (reader.ParseTrendLine(line) == TrendLineKind::DataLine) {
            samples.values << reader.TrendFileSample;
            samples.times << reader.TrendFileLastTime;
            samples.withMs << reader.TrendFileTimeHasMs;
        }
    }
    return samples;
}

} // namespace q740::test
