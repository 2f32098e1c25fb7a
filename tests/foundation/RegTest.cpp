/*
 * Tests TReg, which keeps every setting as text in a settings store, under a key made of its path
 * and a section. Each fixture test binds a TReg to an in-memory store and sets one path. The put
 * and stored helpers then reach the store directly, so a test can check both what TReg writes and
 * how it reads text it did not write itself. The last two tests use a store of their own: one
 * checks the properties, the other an INI file that is written, closed and opened again.
 */
#include "foundation/uReg.h"
#include "FoundationTestUtil.h"
#include "platform/IniSettingsStore.h"
#include "platform/MemorySettingsStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using q740::MemorySettingsStore;

const QString kPath = QStringLiteral("SOFTWARE\\ZEMO\\Q740\\COM\\SETTINGS");
// Equal to kPath, a backslash and kSection, the key that keyOf(kSection) must produce.
const QString kKey = QStringLiteral("SOFTWARE\\ZEMO\\Q740\\COM\\SETTINGS\\SETUP");
const QString kSection = QStringLiteral("SETUP");

class RegTest : public ::testing::Test
{
protected:
    // reg is declared after store, so store is already built when reg binds to it; swapping the
    // two members would bind reg to an unbuilt store.
    RegTest()
        : reg(store)
    {
        reg.setPath(kPath);
    }
    // Writes raw text into the store without going through TReg, so reads see exactly the text
    // given.
    void put(const char *name, const char *text)
    {
        store.writeText(kKey, QString::fromLatin1(name), QString::fromUtf8(text));
    }
    // Gives "<missing>" for an absent value, so a missing value never passes for an empty one.
    QString stored(const char *name) const
    {
        return store.readText(kKey, QString::fromLatin1(name)).value_or(QStringLiteral("<missing>"));
    }

    MemorySettingsStore store;
    TReg reg;
};

TEST_F(RegTest, BooleansFromStoredText)
{
    // Each text is read once with default false and once with default true. Where the two columns
    // agree, the text was parsed; where they differ, it was rejected and the default came back.
    // For example "abc" gives false and true, and "99999999999", which does not fit an int, is
    // rejected the same way.
    struct Case { const char *text; bool ifDefaultFalse; bool ifDefaultTrue; };
    const Case cases[] = {
        {"1", true, true}, {"2", true, true}, {" 1 ", true, true},
        {"0", false, false}, {"-1", false, false},
        {"abc", false, true}, {"", false, true}, {"1.5", false, true}, {"99999999999", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        put("FLAG", c.text);
        EXPECT_EQ(reg.ReadBoolean(kSection, QStringLiteral("FLAG"), false), c.ifDefaultFalse);
        EXPECT_EQ(reg.ReadBoolean(kSection, QStringLiteral("FLAG"), true), c.ifDefaultTrue);
    }
    // A missing name or a missing section gives the default.
    EXPECT_TRUE(reg.ReadBoolean(kSection, QStringLiteral("MISSING"), true));
    EXPECT_FALSE(reg.ReadBoolean(QStringLiteral("NOSECTION"), QStringLiteral("FLAG"), false));
}

TEST_F(RegTest, IntegersAreLimitedOnReading)
{
    struct Case { const char *text; int defaultValue; int expected; };
    // Parsed values are limited to 1..254 (300 gives 254, -5 gives 1), and text that is not a
    // whole int gives the default. The default itself is limited too, so 500 gives 254.
    const Case cases[] = {
        {"300", 1, 254}, {"0", 1, 1}, {"-5", 1, 1}, {"17", 1, 17}, {" 17 ", 1, 17},
        {"x", 5, 5}, {"12a", 5, 5}, {"99999999999", 5, 5},
        {nullptr, 1, 1},   // missing
        {nullptr, 500, 254}, // the default is limited as well
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text ? c.text : "<missing>");
        // Removes the value first, so a missing case is not fed the text left by the previous
        // case.
        store.removeValue(kKey, QStringLiteral("ADDRESS"));
        if (c.text)
            put("ADDRESS", c.text);
        EXPECT_EQ(reg.ReadInteger(kSection, QStringLiteral("ADDRESS"), c.defaultValue, 1, 254), c.expected);
        // The string form must match the integer form as decimal text, limits included.
        EXPECT_EQ(reg.ReadIntegerAsString(kSection, QStringLiteral("ADDRESS"), c.defaultValue, 1, 254),
                  QString::number(c.expected));
    }
    put("ADDRESS", "300");
    // The overload without bounds returns the stored number as it is.
    EXPECT_EQ(reg.ReadInteger(kSection, QStringLiteral("ADDRESS"), 1), 300); // no bounds
    // Raised to the minimum first, then lowered to the maximum.
    EXPECT_EQ(reg.ReadInteger(kSection, QStringLiteral("ADDRESS"), 1, 400, 350), 350);
}

// Booleans are stored as "1" or "0". Integers are limited before they are written (300 gives 254,
// -3 gives 1). Strings come back unchanged, with their spaces, commas and non-ASCII characters.
TEST_F(RegTest, WritesAsText)
{
    reg.WriteBoolean(kSection, QStringLiteral("ON"), true);
    reg.WriteBoolean(kSection, QStringLiteral("OFF"), false);
    reg.WriteInteger(kSection, QStringLiteral("PLAIN"), -42);
    reg.WriteInteger(kSection, QStringLiteral("HIGH"), 300, 1, 254);
    reg.WriteInteger(kSection, QStringLiteral("LOW"), -3, 1, 254);
    reg.WriteString(kSection, QStringLiteral("NAME"), QStringLiteral(" a, b \u00B0 "));
    EXPECT_EQ(stored("ON"), QStringLiteral("1"));
    EXPECT_EQ(stored("OFF"), QStringLiteral("0"));
    EXPECT_EQ(stored("PLAIN"), QStringLiteral("-42"));
    EXPECT_EQ(stored("HIGH"), QStringLiteral("254"));
    EXPECT_EQ(stored("LOW"), QStringLiteral("1"));
    EXPECT_EQ(reg.ReadString(kSection, QStringLiteral("NAME"), QString()), QStringLiteral(" a, b \u00B0 "));
}

// The cases run in order on one value. Text that is not a whole number leaves the stored "17" as
// it is. " 300" is accepted despite its leading space and limited to 254.
TEST_F(RegTest, WriteIntegerAsStringWritesOnlyWholeNumbers)
{
    put("BAUD", "17");
    struct Case { const char *text; const char *after; };
    const Case cases[] = {
        {"12a", "17"}, {"", "17"}, {"1.5", "17"}, {"abc", "17"},
        {" 300", "254"}, {"-3", "1"}, {"42", "42"},
    };
    for (const Case &c : cases) {
        reg.WriteIntegerAsString(kSection, QStringLiteral("BAUD"), QString::fromUtf8(c.text), 1, 254);
        EXPECT_EQ(stored("BAUD"), QString::fromUtf8(c.after)) << c.text;
    }
}

TEST_F(RegTest, SettingsRecords)
{
    // A record holds a default and a name; the integer record also holds the bounds 1..254, which
    // turn the 999 written below into 254.
    static const TKeyValueSettings_Boolean kAutoConnect = {true, "AUTOCONNECT"};
    static const TKeyValueSettings_Integer kAddress = {1, 1, 254, "ADDRESS"};
    static const TKeyValueSettings_String kHost = {"192.168.1.10", "HOST"};

    EXPECT_TRUE(reg.ReadBoolean(kSection, kAutoConnect));
    EXPECT_EQ(reg.ReadInteger(kSection, kAddress), 1);
    EXPECT_EQ(reg.ReadIntegerAsString(kSection, kAddress), QStringLiteral("1"));
    EXPECT_EQ(reg.ReadString(kSection, kHost), QStringLiteral("192.168.1.10"));

    reg.WriteBoolean(kSection, kAutoConnect, false);
    reg.WriteInteger(kSection, kAddress, 999);
    reg.WriteString(kSection, kHost, QStringLiteral("127.0.0.1"));
    EXPECT_FALSE(reg.ReadBoolean(kSection, kAutoConnect));
    EXPECT_EQ(stored("ADDRESS"), QStringLiteral("254"));
    EXPECT_EQ(reg.ReadString(kSection, kHost), QStringLiteral("127.0.0.1"));

    // "x" is refused and leaves 254; "0" is raised to the minimum 1.
    reg.WriteIntegerAsString(kSection, kAddress, QStringLiteral("x"));
    EXPECT_EQ(stored("ADDRESS"), QStringLiteral("254"));
    reg.WriteIntegerAsString(kSection, kAddress, QStringLiteral("0"));
    EXPECT_EQ(reg.ReadInteger(kSection, kAddress), 1);
}

// The key comes out the same whatever the case of the path or its leading and trailing
// backslashes, and section and value names also match without regard to case.
TEST_F(RegTest, KeyIsPathAndSectionWhateverTheBackslashes)
{
    EXPECT_EQ(reg.keyOf(kSection), kKey);
    reg.WriteInteger(kSection, QStringLiteral("A"), 5);

    const QString paths[] = {kPath + QLatin1Char('\\'), QLatin1Char('\\') + kPath, kPath.toLower()};
    for (const QString &path : paths) {
        TReg other(store);
        other.setPath(path);
        EXPECT_EQ(other.keyOf(kSection), kKey) << path.toStdString();
        EXPECT_EQ(other.ReadInteger(QStringLiteral("setup"), QStringLiteral("a"), 0), 5) << path.toStdString();
    }
}

// Open only reports whether the key exists: it creates nothing, and the store stays empty until
// the first write.
TEST_F(RegTest, OpenFindsTheKeyWithoutCreatingIt)
{
    reg.setSection(kSection);
    EXPECT_FALSE(reg.Open());
    EXPECT_FALSE(store.keyExists(kKey));
    EXPECT_EQ(store.valueCount(), 0);

    reg.WriteBoolean(kSection, QStringLiteral("X"), true);
    EXPECT_TRUE(reg.Open());
    EXPECT_TRUE(reg.isOpen());
    // The bracket does not change what reads and writes do.
    EXPECT_TRUE(reg.ReadBoolean(kSection, QStringLiteral("X"), false));
    reg.Close();
    EXPECT_FALSE(reg.isOpen());
    EXPECT_TRUE(reg.ReadBoolean(kSection, QStringLiteral("X"), false));
}

// While the store is read-only, writes fail without an error. The old 7 stays, and the new name is
// still absent, so its read gives the default.
TEST_F(RegTest, StoreThatCannotBeWrittenLosesSettingsQuietly)
{
    put("KEEP", "7");
    store.setReadOnly(true);
    reg.WriteInteger(kSection, QStringLiteral("KEEP"), 9);
    reg.WriteString(kSection, QStringLiteral("NEW"), QStringLiteral("x"));
    EXPECT_EQ(reg.ReadInteger(kSection, QStringLiteral("KEEP"), 0), 7);
    EXPECT_EQ(reg.ReadString(kSection, QStringLiteral("NEW"), QStringLiteral("default")), QStringLiteral("default"));
}

// A new TReg starts with rHKEY_CURRENT_USER as its root. Path can also be read as the property
// "Path", and a write lands under the path plus the section.
TEST(Reg, PropertiesAndStore)
{
    MemorySettingsStore installed;
    TReg reg(installed);
    reg.setName(QStringLiteral("Regist"));
    reg.setPath(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\MON\\SETTINGS"));
    reg.setTag(3);
    EXPECT_EQ(reg.Root(), rHKEY_CURRENT_USER);
    reg.setRoot(rHKEY_LOCAL_MACHINE);
    EXPECT_EQ(reg.Root(), rHKEY_LOCAL_MACHINE);
    EXPECT_EQ(reg.Name(), QStringLiteral("Regist"));
    EXPECT_EQ(reg.Tag(), 3);
    EXPECT_EQ(reg.property("Path").toString(), QStringLiteral("SOFTWARE\\ZEMO\\Q740\\MON\\SETTINGS"));

    reg.WriteInteger(QStringLiteral("METER1"), QStringLiteral("TYPE"), 2);
    EXPECT_EQ(installed.readText(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\MON\\SETTINGS\\METER1"), QStringLiteral("TYPE")),
              std::optional<QString>(QStringLiteral("2")));
}

// The store sits inside a scope, so it is destroyed before the file is checked; the file's folder
// does not exist beforehand. The file is then opened again with a lowercase path and differently
// cased names, and both values must still be found.
TEST(Reg, IniFileRoundTripIsPrivateAndIgnoresCase)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("ZEMO/Q740.ini"));
    const auto othersMay = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    {
        q740::IniSettingsStore ini(fileName);
        TReg reg(ini);
        reg.setPath(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\OSC\\SETTINGS\\"));
        reg.WriteInteger(QStringLiteral("Osc"), QStringLiteral("Interval"), 15, 1, 20);
        reg.WriteBoolean(QStringLiteral("OSC"), QStringLiteral("Grid"), true);
        ASSERT_TRUE(QFile::exists(fileName));
    }
    // The file must grant no read or write permission to group or others.
    EXPECT_EQ(QFile::permissions(fileName) & othersMay, QFile::Permissions());
    q740::IniSettingsStore reopened(fileName);
    TReg reg(reopened);
    reg.setPath(QStringLiteral("software\\zemo\\q740\\osc\\settings"));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("osc"), QStringLiteral("INTERVAL"), 1, 1, 20), 15);
    EXPECT_TRUE(reg.ReadBoolean(QStringLiteral("Osc"), QStringLiteral("grid"), false));
    reg.setSection(QStringLiteral("OSC"));
    EXPECT_TRUE(reg.Open());
}

} // namespace
