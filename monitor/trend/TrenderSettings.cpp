/*
 * Reads the trend recorder's settings from the registry wrapper value by value, checking each
 * against its range, and writes them back. ReadTrenderSettings starts from a default-constructed
 * TrenderSettings, so any value that is missing or rejected keeps the member default. Three bad
 * stored values are rewritten in the registry during the read itself. WriteTrenderSettings uses
 * the same sections and keys as the read except for the colours, so a value read under one key
 * goes back under that key. The helpers in the anonymous namespace hold the per-value rules: range
 * checks, colour parsing, limit clamping and the folder test.
 */
#include "monitor/trend/TrenderSettings.h"

#include "foundation/uReg.h"
#include "model/VarDriveNumbers.h"
#include "monitor/trend/TrendTimeBase.h"

#include <QDir>
#include <QFileInfo>

namespace q740 {

namespace {

// kOsc holds the display values and kLongTermSection only the three long-term values; reading and
// writing use the same key spellings in each.
const QString kOsc = QStringLiteral("OSC");
const QString kColours = QStringLiteral("COLORS");
const QString kScale = QStringLiteral("SCALE");
const QString kLongTermSection = QStringLiteral("Osc");
// Default limit texts; they are also the fallbacks readLimit parses when a stored limit is no
// number.
const QString kDefaultMin = QStringLiteral("0.00");
const QString kDefaultMax = QStringLiteral("100.00");

// Per-slot section: slot 3 gives "SIGNAL3", where the line width key "CHANNELLW3" is kept.
QString signalSection(int slot)
{
    return QStringLiteral("SIGNAL%1").arg(slot);
}

// Inclusive at both ends: inRange(5, 0, 5) is true.
bool inRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

// A colour is read as text and must be a whole number in 0..0xFFFFFF. An empty, negative, larger
// or non-numeric text gives the slot's fallback colour. Example: "16711680" is kept, while "-1" or
// "abc" falls back.
quint32 readColour(const TCustomRegistry &reg, int slot, quint32 fallback)
{
    const QString text = reg.ReadString(kColours, QStringLiteral("COLORSIG%1").arg(slot), QString()).trimmed();
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok && value >= 0 && value <= 0xFFFFFF ? quint32(value) : fallback;
}

// A stored limit: below -2000.00 raised to it (and above +2000.00 lowered to it, as the field
// allows); no number gives the default.
QString readLimit(const TCustomRegistry &reg, const QString &name, const QString &fallback)
{
    Currency value;
    // A stored text that does not parse is replaced by the parsed fallback text, so the result
    // always comes from a number.
    if (!TryTextToCurrency(reg.ReadString(kScale, name, fallback), true, value))
        value = TextToCurrency(fallback, true);
    // Example: a stored "2500" becomes 2000.00 and "-3000" becomes -2000.00.
    value = std::clamp(value, -kTrendSettingsScaleLimit, kTrendSettingsScaleLimit);
    // Reformatted by FormatCurrency with two decimals, so the string returned is built from the
    // number rather than being the stored text.
    return FormatCurrency(0, 2, true, value);
}

// A value of the "OSC" section that is missing gives the default; false when one is stored that
// is no whole number in low..high (value is then the default).
bool readCorrected(const TCustomRegistry &reg, const QString &name, int low, int high, int fallback, int &value)
{
    // Trimmed before the empty test, so a value of only spaces counts as missing and is not
    // written back.
    const QString text = reg.ReadString(kOsc, name, QString()).trimmed();
    // value is set to the fallback first so that the false path also hands the default to the
    // caller, who writes it back.
    value = fallback;
    if (text.isEmpty())
        return true;
    bool ok = false;
    const int stored = text.toInt(&ok);
    // Example with YSCALE's range 0..1: "7" and "x" both give false, with value left at 0.
    if (!ok || !inRange(stored, low, high))
        return false;
    value = stored;
    return true;
}

// Only the folder of an absolute path is tested; a relative path counts as having no folder, so
// the caller drops the file.
bool folderOfFileExists(const QString &file, const FolderExists &folderExists)
{
    const QFileInfo info(file);
    if (!info.isAbsolute())
        return false;
    const QString folder = info.absolutePath();
    // An empty folderExists falls back to QDir; a test passes its own function instead.
    return folderExists ? folderExists(folder) : QDir(folder).exists();
}

} // namespace

TrenderSettings::TrenderSettings()
{
    // Every slot's limits start as the default texts; these arrays have no in-class initialiser.
    ScaleMin.fill(kDefaultMin);
    ScaleMax.fill(kDefaultMax);
}

TrenderSettings ReadTrenderSettings(TCustomRegistry &reg, const FolderExists &folderExists)
{
    TrenderSettings s;
    s.Legend = reg.ReadBoolean(kOsc, QStringLiteral("LEGEND"), false);
    s.AmPm = reg.ReadBoolean(kOsc, QStringLiteral("AMPM"), false);
    // Grid is reset to 0 outside 0..kGridStyleCount-1, but unlike the three values below it is not
    // written back.
    s.Grid = reg.ReadInteger(kOsc, QStringLiteral("Grid"), 0);
    if (!inRange(s.Grid, 0, kGridStyleCount - 1))
        s.Grid = 0;
    // Slots are 1-based in key names and 0-based in the arrays.
    for (int slot = 1; slot <= kTrendSignalCount; ++slot)
        s.Colours[size_t(slot - 1)] = readColour(reg, slot, kDefaultSignalColours[size_t(slot - 1)]);

    // Stored but out of range or no number: corrected and written back at once.
    if (!readCorrected(reg, QStringLiteral("YSCALE"), 0, kYScaleCount - 1, 0, s.YScale))
        reg.WriteInteger(kOsc, QStringLiteral("YSCALE"), s.YScale);
    // TIMEBASE falls back to kDefaultTimeBase, not 0, when it is missing or rejected.
    if (!readCorrected(reg, QStringLiteral("TIMEBASE"), 0, kTimeBaseCount - 1, kDefaultTimeBase, s.TimeBase))
        reg.WriteInteger(kOsc, QStringLiteral("TIMEBASE"), s.TimeBase);
    // A rejected knob position also forces TimeBase back to the default, even when TIMEBASE itself
    // was valid. Only the knob key is written here; the corrected TimeBase reaches the store with
    // the next WriteTrenderSettings.
    if (!readCorrected(reg, QStringLiteral("TIMEBASE_KNB"), kTimeBaseKnobMin, kTimeBaseKnobMax, kDefaultTimeBaseKnob,
                       s.TimeBaseKnob)) {
        s.TimeBase = kDefaultTimeBase;
        reg.WriteInteger(kOsc, QStringLiteral("TIMEBASE_KNB"), s.TimeBaseKnob);
    }
    // AUTOY and MAXY default to true when missing; MinY is read from the key "MINY1".
    s.AutoY = reg.ReadBoolean(kOsc, QStringLiteral("AUTOY"), true);
    s.MaxY = reg.ReadBoolean(kOsc, QStringLiteral("MAXY"), true);
    s.MinY = reg.ReadBoolean(kOsc, QStringLiteral("MINY1"), false);
    s.RealVal = reg.ReadBoolean(kOsc, QStringLiteral("REALVAL"), false);

    for (int slot = 1; slot <= kTrendSignalCount; ++slot) {
        int &width = s.LineWidth[size_t(slot - 1)];
        // The width is an item index, not pixels: TrendLineWidth turns item i into 2*(i+1), so
        // item 3 draws at 8.
        width = reg.ReadInteger(signalSection(slot), QStringLiteral("CHANNELLW%1").arg(slot), 1);
        // Any width outside 0..kLineWidthCount-1 goes back to item 1, the same as a missing key.
        if (!inRange(width, 0, kLineWidthCount - 1))
            width = 1;
    }
    // Minimum and maximum are clamped separately; a minimum above its maximum is left as read.
    for (int slot = 1; slot <= kTrendSignalCount; ++slot)
        s.ScaleMin[size_t(slot - 1)] = readLimit(reg, QStringLiteral("OSCALE%1MIN").arg(slot), kDefaultMin);
    for (int slot = 1; slot <= kTrendSignalCount; ++slot)
        s.ScaleMax[size_t(slot - 1)] = readLimit(reg, QStringLiteral("OSCALE%1MAX").arg(slot), kDefaultMax);
    for (int slot = 1; slot <= kTrendSignalCount; ++slot)
        s.ScaleActive[size_t(slot - 1)] = reg.ReadBoolean(kScale, QStringLiteral("OSCALE_ACTIVE%1").arg(slot), false);
    for (int slot = 1; slot <= kTrendSignalCount; ++slot)
        s.Unit[size_t(slot - 1)] = reg.ReadString(kScale, QStringLiteral("OSCALE_UNIT%1").arg(slot), QString());

    // LongTermFrequency is read without a range check.
    s.LongTermFrequency = reg.ReadInteger(kLongTermSection, QStringLiteral("LongTermFrequency"), 0);
    s.LongTermFile = reg.ReadString(kLongTermSection, QStringLiteral("LongTermFile"), QString());
    // An empty name needs no check. A named file whose folder is gone, or whose path is relative,
    // is cleared in the returned settings but not written back by the read.
    if (!s.LongTermFile.isEmpty() && !folderOfFileExists(s.LongTermFile, folderExists))
        s.LongTermFile.clear();
    s.LongTerm = reg.ReadBoolean(kLongTermSection, QStringLiteral("LongTerm"), false);
    return s;
}

void WriteTrenderSettings(TCustomRegistry &reg, const TrenderSettings &s)
{
    // Writes into the same sections and keys ReadTrenderSettings reads; Colours are left out.
    reg.WriteBoolean(kOsc, QStringLiteral("LEGEND"), s.Legend);
    reg.WriteBoolean(kOsc, QStringLiteral("AMPM"), s.AmPm);
    reg.WriteInteger(kOsc, QStringLiteral("Grid"), s.Grid);
    reg.WriteInteger(kOsc, QStringLiteral("YSCALE"), s.YScale);
    reg.WriteInteger(kOsc, QStringLiteral("TIMEBASE"), s.TimeBase);
    reg.WriteInteger(kOsc, QStringLiteral("TIMEBASE_KNB"), s.TimeBaseKnob);
    reg.WriteBoolean(kOsc, QStringLiteral("AUTOY"), s.AutoY);
    reg.WriteBoolean(kOsc, QStringLiteral("MAXY"), s.MaxY);
    reg.WriteBoolean(kOsc, QStringLiteral("MINY1"), s.MinY);
    reg.WriteBoolean(kOsc, QStringLiteral("REALVAL"), s.RealVal);
    // One pass per slot writes the width into its own SIGNALn section and the four scale values
    // into SCALE.
    for (int slot = 1; slot <= kTrendSignalCount; ++slot) {
        const size_t i = size_t(slot - 1);
        reg.WriteInteger(signalSection(slot), QStringLiteral("CHANNELLW%1").arg(slot), s.LineWidth[i]);
        reg.WriteString(kScale, QStringLiteral("OSCALE%1MIN").arg(slot), s.ScaleMin[i]);
        reg.WriteString(kScale, QStringLiteral("OSCALE%1MAX").arg(slot), s.ScaleMax[i]);
        reg.WriteBoolean(kScale, QStringLiteral("OSCALE_ACTIVE%1").arg(slot), s.ScaleActive[i]);
        reg.WriteString(kScale, QStringLiteral("OSCALE_UNIT%1").arg(slot), s.Unit[i]);
    }
    reg.WriteInteger(kLongTermSection, QStringLiteral("LongTermFrequency"), s.LongTermFrequency);
    reg.WriteString(kLongTermSection, QStringLiteral("LongTermFile"), s.LongTermFile);
    reg.WriteBoolean(kLongTermSection, QStringLiteral("LongTerm"), s.LongTerm);
}

} // namespace q740
