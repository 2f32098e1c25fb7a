// The trend recorder's saved settings and its time bases: every value round-trips, values out of
// range or not numbers read by their rule and the three that are corrected at once are written
// back, nothing else in the store changes, and the span and labels of every time base item.

#include "foundation/uReg.h"
#include "model/ModelFixture.h"
#include "monitor/units/MonitoringUnits.h"
#include "monitor/trend/TrendTimeBase.h"
#include "monitor/trend/TrenderSettings.h"
#include "platform/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace q740::test {
namespace {

// The root path; store() and stored() add a section below it.
const QString kPath = QStringLiteral("SOFTWARE\\ZEMO\\Q740\\OSC\\SETTINGS");

class TrendSettingsTest : public ::testing::Test
{
protected:
    // ReadTrenderSettings and WriteTrenderSettings reach the store under this path.
    TrendSettingsTest() { m_reg.setPath(kPath); }

    void store(const QString &section, const QString &name, const QString &text)
    {
        // The key goes through the same normalizeKey as the store, so sections given as "osc" or
        // "Osc" meet one key.
        m_store.writeText(ISettingsStore::normalizeKey(kPath + QLatin1Char('\\') + section), name, text);
    }
    std::optional<QString> stored(const QString &section, const QString &name) const
    {
        return m_store.readText(ISettingsStore::normalizeKey(kPath + QLatin1Char('\\') + section), name);
    }

    // Declared first so that the English number format is in force before any value is read or
    // written, which fixes "." as the decimal sign.
    ScopedNumberFormat m_format{englishFormat()};
    MemorySettingsStore m_store;
    // m_reg takes m_store, so the store must be declared before it.
    TReg m_reg{m_store};
};

TEST_F(TrendSettingsTest, AnEmptyStoreGivesTheDefaultsAndWritesNothing)
{
    const TrenderSettings s = ReadTrenderSettings(m_reg);
    EXPECT_FALSE(s.Legend);
    EXPECT_FALSE(s.AmPm) << "the program's 24-hour time";
    EXPECT_EQ(s.Grid, 0);
    // Signal colours as plain numbers, one per signal.
    EXPECT_EQ(s.Colours, (std::array<quint32, 6>{255u, 16711680u, 0u, 32768u, 8388736u, 16776960u}));
    EXPECT_EQ(s.YScale, 0);
    EXPECT_EQ(s.TimeBase, 1);
    EXPECT_EQ(s.TimeBaseKnob, 50);
    EXPECT_TRUE(s.AutoY);
    EXPECT_TRUE(s.MaxY);
    EXPECT_FALSE(s.MinY);
    EXPECT_FALSE(s.RealVal);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(s.LineWidth[i], 1);
        EXPECT_EQ(s.ScaleMin[i], QStringLiteral("0.00"));
        EXPECT_EQ(s.ScaleMax[i], QStringLiteral("100.00"));
        EXPECT_FALSE(s.ScaleActive[i]);
        EXPECT_TRUE(s.Unit[i].isEmpty());
    }
    EXPECT_EQ(s.LongTermFrequency, 0);
    EXPECT_TRUE(s.LongTermFile.isEmpty());
    EXPECT_FALSE(s.LongTerm);
    // Reading defaults leaves the store empty.
    EXPECT_EQ(m_store.valueCount(), 0);
}

TEST_F(TrendSettingsTest, EveryValueRoundTripsAndTheColoursAreNotWritten)
{
    // LongTermFile has to lie in an existing folder or reading drops it, so a temporary folder is
    // used.
    QTemporaryDir dir;
    TrenderSettings s;
    s.Legend = true;
    s.AmPm = true;
    s.Grid = 5;
    s.YScale = 1;
    s.TimeBase = 19;
    s.TimeBaseKnob = 7;
    s.AutoY = false;
    s.MaxY = false;
    s.MinY = true;
    s.RealVal = true;
    for (int i = 0; i < 6; ++i) {
        // Widths cycle 0 to 3; slot i gets minimum -(i*100).25, so slot 1 gives -100.25; maxima
        // 1000.50 to 1005.50 stay inside the 2000 bound.
        s.LineWidth[size_t(i)] = i % 4;
        s.ScaleMin[size_t(i)] = QStringLiteral("-%1.25").arg(i * 100);
        s.ScaleMax[size_t(i)] = QStringLiteral("%1.50").arg(1000 + i);
        s.ScaleActive[size_t(i)] = i % 2 == 1;
        s.Unit[size_t(i)] = QStringLiteral("unit %1").arg(i);
    }
    s.LongTermFrequency = 14;
    s.LongTermFile = dir.filePath(QStringLiteral("Plant"));
    s.LongTerm = true;
    s.Colours = {1, 2, 3, 4, 5, 6};
    WriteTrenderSettings(m_reg, s);
    for (int slot = 1; slot <= 6; ++slot)
        EXPECT_FALSE(stored(QStringLiteral("COLORS"), QStringLiteral("COLORSIG%1").arg(slot)));
    EXPECT_EQ(stored(QStringLiteral("OSC"), QStringLiteral("AMPM")), QStringLiteral("1"));
    // Value names count slots from 1, so OSCALE2MIN holds slot index 1.
    EXPECT_EQ(stored(QStringLiteral("SCALE"), QStringLiteral("OSCALE2MIN")), QStringLiteral("-100.25"));

    TrenderSettings back = ReadTrenderSettings(m_reg);
    EXPECT_EQ(back.Colours, kDefaultSignalColours);
    // Colours were already checked, so they are copied over to leave only the written values to
    // compare.
    back.Colours = s.Colours;
    EXPECT_EQ(back.Legend, s.Legend);
    EXPECT_EQ(back.AmPm, s.AmPm);
    EXPECT_EQ(back.Grid, s.Grid);
    EXPECT_EQ(back.YScale, s.YScale);
    EXPECT_EQ(back.TimeBase, s.TimeBase);
    EXPECT_EQ(back.TimeBaseKnob, s.TimeBaseKnob);
    EXPECT_EQ(back.AutoY, s.AutoY);
    EXPECT_EQ(back.MaxY, s.MaxY);
    EXPECT_EQ(back.MinY, s.MinY);
    EXPECT_EQ(back.RealVal, s.RealVal);
    EXPECT_EQ(back.LineWidth, s.LineWidth);
    EXPECT_EQ(back.ScaleMin, s.ScaleMin);
    EXPECT_EQ(back.ScaleMax, s.ScaleMax);
    EXPECT_EQ(back.ScaleActive, s.ScaleActive);
    EXPECT_EQ(back.Unit, s.Unit);
    EXPECT_EQ(back.LongTermFrequency, s.LongTermFrequency);
    EXPECT_EQ(back.LongTermFile, s.LongTermFile);
    EXPECT_EQ(back.LongTerm, s.LongTerm);
}

TEST_F(TrendSettingsTest, TheSectionNamesDoNotDependOnCase)
{
    // Value names in mixed case too.
    store(QStringLiteral("osc"), QStringLiteral("LongTerm"), QStringLiteral("1"));
    store(QStringLiteral("Osc"), QStringLiteral("Grid"), QStringLiteral("3"));
    const TrenderSettings s = ReadTrenderSettings(m_reg);
    EXPECT_TRUE(s.LongTerm);
    EXPECT_EQ(s.Grid, 3);
}

struct BadValue
{
    const char *section;
    const char *name;
    const char *text;
    std::function<void(const TrenderSettings &)> check;
    // check inspects the settings read; writtenBack is the text expected in the store after
    // reading.
    const char *writtenBack; // null: the stored text stays as it was
};

TEST_F(TrendSettingsTest, ValuesOutOfRangeOrNotNumbersReadByTheirRule)
{
    // The knob outside 1 to 100, TIMEBASE outside 0 to 19 and YSCALE 9 or -1 are read as 50, 1 and
    // 0 and written back. The rest are only read by their rule: Grid 6 as 0, width 7 as setting 1
    // (drawn 4). Colours that are not numbers, negative, or 16777216 and up fall back; 65280 is
    // kept. Scales are bounded to -2000 to 2000 with two decimals; "1,5" under the English format
    // and empty fall back.
    const std::vector<BadValue> cases{
        {"OSC", "TIMEBASE_KNB", "0",
         [](const TrenderSettings &s) {
             EXPECT_EQ(s.TimeBaseKnob, 50);
             EXPECT_EQ(s.TimeBase, 1);
         },
         "50"},
        {"OSC", "TIMEBASE_KNB", "101", [](const TrenderSettings &s) { EXPECT_EQ(s.TimeBaseKnob, 50); }, "50"},
        {"OSC", "TIMEBASE_KNB", "knob", [](const TrenderSettings &s) { EXPECT_EQ(s.TimeBaseKnob, 50); }, "50"},
        {"OSC", "TIMEBASE", "x", [](const TrenderSettings &s) { EXPECT_EQ(s.TimeBase, 1); }, "1"},
        {"OSC", "YSCALE", "9", [](const TrenderSettings &s) { EXPECT_EQ(s.YScale, 0); }, "0"},
        {"OSC", "YSCALE", "-1", [](const TrenderSettings &s) { EXPECT_EQ(s.YScale, 0); }, "0"},
        {"OSC", "TIMEBASE", "20", [](const TrenderSettings &s) { EXPECT_EQ(s.TimeBase, 1); }, "1"},
        {"OSC", "TIMEBASE", "-3", [](const TrenderSettings &s) { EXPECT_EQ(s.TimeBase, 1); }, "1"},
        {"OSC", "Grid", "6", [](const TrenderSettings &s) { EXPECT_EQ(s.Grid, 0); }, nullptr},
        {"SIGNAL3", "CHANNELLW3", "7",
         [](const TrenderSettings &s) {
             EXPECT_EQ(s.LineWidth[2], 1);
             EXPECT_EQ(TrendLineWidth(s.LineWidth[2]), 4);
         },
         nullptr},
        {"COLORS", "COLORSIG2", "blue", [](const TrenderSettings &s) { EXPECT_EQ(s.Colours[1], 16711680u); }, nullptr},
        {"COLORS", "COLORSIG4", "-5", [](const TrenderSettings &s) { EXPECT_EQ(s.Colours[3], 32768u); }, nullptr},
        {"COLORS", "COLORSIG1", "16777216", [](const TrenderSettings &s) { EXPECT_EQ(s.Colours[0], 255u); }, nullptr},
        {"COLORS", "COLORSIG6", "65280", [](const TrenderSettings &s) { EXPECT_EQ(s.Colours[5], 65280u); }, nullptr},
        {"SCALE", "OSCALE2MIN", "-5000", [](const TrenderSettings &s) { EXPECT_EQ(s.ScaleMin[1], "-2000.00"); }, nullptr},
        {"SCALE", "OSCALE5MAX", "-2000.01", [](const TrenderSettings &s) { EXPECT_EQ(s.ScaleMax[4], "-2000.00"); }, nullptr},
        {"SCALE", "OSCALE1MAX", "99999", [](const TrenderSettings &s) { EXPECT_EQ(s.ScaleMax[0], "2000.00"); }, nullptr},
        {"SCALE", "OSCALE3MIN", "1,5", [](const TrenderSettings &s) { EXPECT_EQ(s.ScaleMin[2], "0.00"); }, nullptr},
        {"SCALE", "OSCALE3MAX", "", [](const TrenderSettings &s) { EXPECT_EQ(s.ScaleMax[2], "100.00"); }, nullptr},
    };
    for (const BadValue &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " = " + c.text);
        // A fresh store per case, so a count of one shows that reading wrote no other value.
        MemorySettingsStore fresh;
        TReg reg(fresh);
        reg.setPath(kPath);
        const QString key = ISettingsStore::normalizeKey(kPath + QLatin1Char('\\') + QLatin1String(c.section));
        fresh.writeText(key, QLatin1String(c.name), QLatin1String(c.text));
        c.check(ReadTrenderSettings(reg));
        // With no writtenBack the text stays as stored.
        EXPECT_EQ(fresh.readText(key, QLatin1String(c.name)),
                  QString::fromLatin1(c.writtenBack ? c.writtenBack : c.text));
        EXPECT_EQ(fresh.valueCount(), 1);
    }
}

TEST_F(TrendSettingsTest, ALongTermFileInAMissingFolderIsForgotten)
{
    QTemporaryDir dir;
    // A folder that does not exist makes the value forgotten.
    store(QStringLiteral("Osc"), QStringLiteral("LongTermFile"), dir.filePath(QStringLiteral("gone/Plant")));
    EXPECT_TRUE(ReadTrenderSettings(m_reg).LongTermFile.isEmpty());
    // A bare name with no folder is forgotten as well.
    store(QStringLiteral("Osc"), QStringLiteral("LongTermFile"), QStringLiteral("Plant"));
    EXPECT_TRUE(ReadTrenderSettings(m_reg).LongTermFile.isEmpty());
    store(QStringLiteral("Osc"), QStringLiteral("LongTermFile"), dir.filePath(QStringLiteral("Plant")));
    EXPECT_EQ(ReadTrenderSettings(m_reg).LongTermFile, dir.filePath(QStringLiteral("Plant")));
}

// ---- Time bases ------------------------------------------------------------------------------

TEST(TrendTimeBaseTest, EveryItemGivesItsSpanAndLabels)
{
    ScopedNumberFormat format{englishFormat()};
    struct Row
    {
        const char *text;
        double days;
        const char *label100;
        const char *minimum;
    };
    // Days are seconds over 86400 kept to a fixed number of digits, then multiplied: 10 s is
    // 0.00011574, 20 min is 20 × 0.00069444, and 24 hrs is 24 × 0.0416664 = 0.9999936, not 1.0.
    // label100 is the span at knob 100; minimum is one hundredth of it.
    const Row rows[kTimeBaseCount] = {
        {"10 s", 0.00011574, "10.00 s", "0.10 s"},       {"20 s", 0.00023148, "20.00 s", "0.20 s"},
        {"30 s", 0.00034722, "30.00 s", "0.30 s"},       {"1 min", 0.00069444, "1.00 min", "0.01 min"},
        {"2 min", 0.00138888, "2.00 min", "0.02 min"},   {"3 min", 0.00208332, "3.00 min", "0.03 min"},
        {"4 min", 0.00277776, "4.00 min", "0.04 min"},   {"5 min", 0.0034722, "5.00 min", "0.05 min"},
        {"10 min", 0.0069444, "10.00 min", "0.10 min"},  {"20 min", 0.0138888, "20.00 min", "0.20 min"},
        {"30 min", 0.0208332, "30.00 min", "0.30 min"},  {"40 min", 0.0277776, "40.00 min", "0.40 min"},
        {"50 min", 0.034722, "50.00 min", "0.50 min"},   {"1 hr", 0.0416664, "1.00 hr", "0.01 hr"},
        {"2 hrs", 0.0833328, "2.00 hr", "0.02 hr"},      {"3 hrs", 0.1249992, "3.00 hr", "0.03 hr"},
        {"4 hrs", 0.1666656, "4.00 hr", "0.04 hr"},      {"5 hrs", 0.208332, "5.00 hr", "0.05 hr"},
        {"10 hrs", 0.416664, "10.00 hr", "0.10 hr"},     {"24 hrs", 0.9999936, "24.00 hr", "0.24 hr"},
    };
    for (int item = 0; item < kTimeBaseCount; ++item) {
        SCOPED_TRACE(rows[item].text);
        EXPECT_STREQ(kTrendTimeBases[size_t(item)].Text, rows[item].text);
        const TrendTimeSpan full = TrendTimeSpanOf(item, 100);
        EXPECT_DOUBLE_EQ(full.Days, rows[item].days);
        EXPECT_EQ(full.Label, QLatin1String(rows[item].label100));
        EXPECT_EQ(full.MinimumLabel, QLatin1String(rows[item].minimum));
        // The knob scales the span by knob/100, so knob 1 gives one hundredth.
        EXPECT_DOUBLE_EQ(TrendTimeSpanOf(item, 1).Days, rows[item].days / 100.0);
    }
}

TEST(TrendTimeBaseTest, TheEdgesOfTheKnobAndNoItem)
{
    ScopedNumberFormat format{englishFormat()};
    const TrendTimeSpan day = TrendTimeSpanOf(19, 1);
    // 0.9999936 / 100 = 0.009999936, shown as 0.24 hr.
    EXPECT_DOUBLE_EQ(day.Days, 0.009999936);
    EXPECT_EQ(day.Label, QStringLiteral("0.24 hr"));
    EXPECT_EQ(TrendTimeSpanOf(0, 100).Label, QStringLiteral("10.00 s"));
    // Knob 50 halves the 10 s item to 5.00 s.
    EXPECT_EQ(TrendTimeSpanOf(0, 50).Label, QStringLiteral("5.00 s"));
    const TrendTimeSpan defaults = TrendTimeSpanOf(kDefaultTimeBase, kDefaultTimeBaseKnob);
    // The same as the 20 s item at knob 50: 0.00023148 / 2.
    EXPECT_DOUBLE_EQ(defaults.Days, 0.00011574);
    EXPECT_EQ(defaults.Label, QStringLiteral("10.00 s"));
    // Items outside 0 to 19 give no label and a fixed span, the same span that
    // InitializeMonitoringUnits starts the trend with.
    for (int item : {-1, 20}) {
        const TrendTimeSpan none = TrendTimeSpanOf(item, 50);
        EXPECT_DOUBLE_EQ(none.Days, 0.000034722);
        EXPECT_TRUE(none.Label.isEmpty());
    }
    ScopedNumberFormat german{germanFormat()};
    // Under the German format the label uses a decimal comma.
    EXPECT_EQ(TrendTimeSpanOf(19, 1).Label, QStringLiteral("0,24 hr"));
}

// ---- Start values ----------------------------------------------------------------------------

TEST(TrendUnitStartValues, TheRecorderAndTriggerStartValues)
{
    MonitoringUnitsState units;
    OscilUnitState &oscil = units.Oscil;
    // Every field gets a value other than its start value, so each reset can be seen.
    oscil.PercentFactor = 7;
    oscil.LastSignalVersionIndex = 3;
    oscil.SampleDivisor = 5;
    oscil.SampleRateIndex = 2;
    oscil.TrendTimeSpan = 1.0;
    oscil.TrendSampleCount = 40;
    oscil.NodeIndex[3] = 2;
    oscil.TriggerChannel = 4;
    oscil.TriggerLevel = 12_cy;
    oscil.TriggerOnFall = true;
    oscil.TrendWindowReady = true;
    // In order: channel, level and falling edge, as the checks below read them.
    units.Trigger = {3, 5_cy, true};
    InitializeMonitoringUnits(units);
    EXPECT_EQ(oscil.PercentFactor, 100);
    EXPECT_EQ(oscil.LastSignalVersionIndex, 9999) << "matches no version: the first show fills the lists";
    EXPECT_EQ(oscil.SampleDivisor, 1);
    EXPECT_EQ(oscil.SampleRateIndex, 0);
    EXPECT_DOUBLE_EQ(oscil.TrendTimeSpan, 0.000034722);
    EXPECT_EQ(oscil.TrendSampleCount, 0);
    EXPECT_EQ(oscil.NodeIndex, (std::array<int, 6>{}));
    EXPECT_EQ(oscil.TriggerChannel, 0);
    EXPECT_EQ(oscil.TriggerLevel, Currency());
    EXPECT_FALSE(oscil.TriggerOnFall);
    EXPECT_FALSE(oscil.TrendWindowReady);
    EXPECT_EQ(units.Trigger.Channel, 0);
    EXPECT_EQ(units.Trigger.Level, Currency());
    EXPECT_FALSE(units.Trigger.OnFall);
}

} // namespace
} // namespace q740::test
