/*
 * Runs the in-memory and INI settings stores through the same cases: keys and value names match
 * regardless of case and stray backslashes, and text comes back exactly as written. The INI store
 * also gets tests of its own for the file on disk. These check owner-only permissions and that a
 * reopened store reads what an earlier one wrote. A write is kept in memory until the outermost
 * SettingsBatch ends, and a write that changes nothing leaves the file alone. A failed save keeps
 * the old file intact and reports an error that names the file. SettingsSaveWarning turns failed
 * writes on a read-only store into a single prompt per session.
 */
#include "platform/IniSettingsStore.h"
#include "platform/MemorySettingsStore.h"
#include "platform/SettingsSaveWarning.h"
#include "support/ScriptedPrompt.h"

#include <QFile>
#include <QIODevice>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace q740 {
namespace {

// Both stores must behave alike: the registry they stand in for ignores case and slashes.
template <typename Store>
class SettingsStoreTest : public ::testing::Test
{
protected:
    // The INI store's file lives in the fixture's own temporary folder, so each test starts with
    // no file, just as the memory store starts empty.
    std::unique_ptr<ISettingsStore> makeStore()
    {
        if constexpr (std::is_same_v<Store, IniSettingsStore>)
            return std::make_unique<IniSettingsStore>(m_dir.filePath(QStringLiteral("Q740.ini")));
        else
            return std::make_unique<MemorySettingsStore>();
    }
    // Created for each test and removed with it, taking the INI file along.
    QTemporaryDir m_dir;
};

using StoreTypes = ::testing::Types<MemorySettingsStore, IniSettingsStore>;
// Runs every TYPED_TEST below once with each store type.
TYPED_TEST_SUITE(SettingsStoreTest, StoreTypes);

TYPED_TEST(SettingsStoreTest, KeysAndNamesIgnoreCaseAndStraySeparators)
{
    auto store = this->makeStore();
    EXPECT_FALSE(store->keyExists(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\OSC\\SETTINGS")));
    ASSERT_TRUE(store->writeText(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\OSC\\SETTINGS\\Osc"),
                                 QStringLiteral("Interval"), QStringLiteral("5")));
    // Lower-case path, a different case for "Osc" and a trailing backslash must all resolve to the
    // value written above.
    EXPECT_EQ(store->readText(QStringLiteral("software\\zemo\\q740\\osc\\settings\\OSC\\"),
                              QStringLiteral("INTERVAL")),
              std::optional<QString>(QStringLiteral("5")));
    EXPECT_TRUE(store->keyExists(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\OSC\\SETTINGS")));
    // A value name that was never written gives no value at all, not an empty text.
    EXPECT_FALSE(store->readText(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\OSC\\SETTINGS\\OSC"),
                                 QStringLiteral("MISSING")));
}

TYPED_TEST(SettingsStoreTest, TextWithCommasAndBlanksRoundTrips)
{
    auto store = this->makeStore();
    // Blanks at both ends, commas, semicolons, a backslash and '=' are the characters an INI
    // format tends to trim or split on.
    const QString text = QStringLiteral("  a, b;c \\ d=e  ");
    store->writeText(QStringLiteral("SOFTWARE\\X"), QStringLiteral("V"), text);
    EXPECT_EQ(store->readText(QStringLiteral("SOFTWARE\\X"), QStringLiteral("V")), std::optional<QString>(text));
}

// Texts whose INI form needs quoting or escapes: the file reads back the same, through the store
// and through QSettings, under key and value names that need escaping too.
struct IniTextCase
{
    const char *name;
    QString text;
};

class IniSettingsText : public ::testing::TestWithParam<IniTextCase>
{};

TEST_P(IniSettingsText, ReadsBackAsWritten)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("Q740.ini"));
    // Blanks and '%' in the key, along with the blank in the value name, need escaping in an INI
    // key.
    const QString key = QStringLiteral("SOFTWARE\\ZEMO\\Q740\\Use Proxy Server\\50%");
    const QString name = QStringLiteral("User Name");
    {
        IniSettingsStore store(fileName);
        ASSERT_TRUE(store.writeText(key, QStringLiteral("Plain"), QStringLiteral("1")));
        ASSERT_TRUE(store.writeText(key, name, GetParam().text));
    }
    // A new store built after the first one is destroyed can only read what reached the file.
    EXPECT_EQ(IniSettingsStore(fileName).readText(key, name), std::optional<QString>(GetParam().text));
    const QSettings file(fileName, QSettings::IniFormat);
    // The file holds keys upper-cased and joined by '/', which is what this direct QSettings
    // lookup relies on.
    const QVariant read = file.value(QStringLiteral("SOFTWARE/ZEMO/Q740/USE PROXY SERVER/50%/USER NAME"));
    // "TypedLooking" must still come back as a string, not be decoded as a typed value.
    EXPECT_EQ(read.typeId(), QMetaType::QString);
    EXPECT_EQ(read.toString(), GetParam().text);
    EXPECT_EQ(file.value(QStringLiteral("SOFTWARE/ZEMO/Q740/USE PROXY SERVER/50%/PLAIN")).toString(),
              QStringLiteral("1"));
}

// Names each instance after its case, so a failure shows, for example, ".../TypedLooking".
INSTANTIATE_TEST_SUITE_P(
    Cases, IniSettingsText,
    ::testing::Values(IniTextCase{"Empty", QString()}, IniTextCase{"OuterBlanks", QStringLiteral("  a b  ")},
                      IniTextCase{"Separators", QStringLiteral("a, b;c = d # e")},
                      IniTextCase{"QuotesAndBackslashes", QStringLiteral("\"C:\\Temp\\\" \\x41")},
                      IniTextCase{"TypedLooking", QStringLiteral("@Variant(\\0\\0\\0\\x7f)")},
                      IniTextCase{"LineBreaksAndTabs", QStringLiteral("one\r\ntwo\tthree\n")},
                      IniTextCase{"ControlBeforeHexDigits", QStringLiteral("\x01" "ABC\x1f" "9")},
                      IniTextCase{"NonAscii", QStringLiteral("Gr\u00fc\u00dfe \u20ac \U0001F600")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(IniSettingsStore, FileIsPrivateAndSurvivesReopening)
{
    QTemporaryDir dir;
    // The "sub" folder does not exist yet, so the store has to create it before writing.
    const QString fileName = dir.filePath(QStringLiteral("sub/Q740.ini"));
    {
        IniSettingsStore store(fileName);
        store.writeText(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\COM\\SETTINGS\\SETUP"), QStringLiteral("BAUD"),
                        QStringLiteral("3"));
    }
    // Masking out the group and other bits must leave nothing: only the owner may read or write
    // the file.
    EXPECT_EQ(QFile::permissions(fileName) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup
                                              | QFile::WriteOther),
              QFile::Permissions());
    IniSettingsStore reopened(fileName);
    // Reading "baud" must find the value written as "BAUD", even after reopening.
    EXPECT_EQ(reopened.readText(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\COM\\SETTINGS\\SETUP"), QStringLiteral("baud")),
              std::optional<QString>(QStringLiteral("3")));
}

// Whether the settings file holds a line ending in this text right now (another QSettings in the
// process would share the store's unwritten values, so the file is read as it is).
bool onDisk(const QString &fileName, const char *line)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &stored : file.readAll().split('\n')) {
        // trimmed() drops a CR from CRLF endings, and endsWith() ignores whatever key path
        // precedes the name on the line.
        if (stored.trimmed().endsWith(line))
            return true;
    }
    return false;
}

// The file's identity: every write replaces it with a new file.
ino_t fileIdentity(const QString &fileName)
{
    struct stat info {};
    return ::stat(QFile::encodeName(fileName).constData(), &info) == 0 ? info.st_ino : 0;
}

TEST(IniSettingsStore, BatchWritesTheFileOnceAtItsOutermostEnd)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("Q740.ini"));
    IniSettingsStore store(fileName);
    const QString key = QStringLiteral("SOFTWARE\\X");
    {
        SettingsBatch outer(store);
        EXPECT_TRUE(store.writeText(key, QStringLiteral("A"), QStringLiteral("1")));
        {
            SettingsBatch inner(store);
            EXPECT_TRUE(store.writeText(key, QStringLiteral("B"), QStringLiteral("2")));
        }
        // Reads inside a batch come from the store's memory, not from the file.
        EXPECT_EQ(store.readText(key, QStringLiteral("B")), std::optional<QString>(QStringLiteral("2")))
            << "the store reads its own writes at once";
        EXPECT_FALSE(onDisk(fileName, "A=1")) << "nothing written before the outermost end";
        EXPECT_FALSE(onDisk(fileName, "B=2"));
    }
    EXPECT_TRUE(onDisk(fileName, "A=1"));
    EXPECT_TRUE(onDisk(fileName, "B=2"));

    // Outside a batch every write goes to the file at once.
    store.writeText(key, QStringLiteral("C"), QStringLiteral("3"));
    EXPECT_TRUE(onDisk(fileName, "C=3"));
}

TEST(IniSettingsStore, ValueWrittenAsItIsDoesNotRewriteTheFile)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("Q740.ini"));
    IniSettingsStore store(fileName);
    const QString key = QStringLiteral("SOFTWARE\\X");
    ASSERT_TRUE(store.writeText(key, QStringLiteral("A"), QStringLiteral("1")));
    const ino_t written = fileIdentity(fileName);
    ASSERT_NE(written, ino_t(0));
    EXPECT_TRUE(store.writeText(key, QStringLiteral("a"), QStringLiteral("1")));
    EXPECT_EQ(fileIdentity(fileName), written);
    EXPECT_TRUE(store.writeText(key, QStringLiteral("A"), QStringLiteral("2")));
    EXPECT_NE(fileIdentity(fileName), written);
    EXPECT_TRUE(onDisk(fileName, "A=2"));
}


// Shared by the full-disk and warning tests below.
const QString kSetupKey = QStringLiteral("SOFTWARE\\ZEMO\\Q740\\COM\\SETTINGS\\SETUP");

QByteArray fileBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A disk that fills up during a save: the writer takes some bytes (or none) and then refuses.
struct FullDiskCase
{
    const char *name;
    qint64 bytesTaken; // -1: the write reports an error; otherwise a short write of this many bytes
};

class IniSettingsOnFullDisk : public ::testing::TestWithParam<FullDiskCase>
{};

TEST_P(IniSettingsOnFullDisk, KeepsTheOldFileWholeAndSaysWhy)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("Q740.ini"));
    IniSettingsStore store(fileName);
    ASSERT_TRUE(store.writeText(kSetupKey, QStringLiteral("BAUD"), QStringLiteral("3")));
    // A 5000-character value makes the file larger than 4096 bytes, so "CutAt4096" cuts off part
    // of the content rather than all of it.
    ASSERT_TRUE(store.writeText(kSetupKey, QStringLiteral("PORT"), QString(5000, QLatin1Char('x'))));
    const QByteArray before = fileBytes(fileName);
    ASSERT_GT(before.size(), 5000);

    const qint64 taken = GetParam().bytesTaken;
    // Stands in for a full disk: -1 reports a write error; otherwise only the first "taken" bytes
    // are written, a short write.
    store.setByteWriter([taken](QIODevice &device, const QByteArray &bytes) -> qint64 {
        if (taken < 0)
            return -1;
        return device.write(bytes.left(taken));
    });
    EXPECT_FALSE(store.writeText(kSetupKey, QStringLiteral("BAUD"), QStringLiteral("5")));
    EXPECT_TRUE(store.lastWriteError().contains(fileName)) << store.lastWriteError().toStdString();
    // Even after a partial write the file's bytes are exactly as they were before the failed save.
    EXPECT_EQ(fileBytes(fileName), before);
    // The value stays in force for the session.
    EXPECT_EQ(store.readText(kSetupKey, QStringLiteral("BAUD")), std::optional<QString>(QStringLiteral("5")));
    // A fresh store sees the old 3 on disk while the first store still holds 5 in memory.
    EXPECT_EQ(IniSettingsStore(fileName).readText(kSetupKey, QStringLiteral("BAUD")),
              std::optional<QString>(QStringLiteral("3")));

    // An empty writer restores normal writing; the next save succeeds and clears the last error.
    store.setByteWriter({});
    EXPECT_TRUE(store.writeText(kSetupKey, QStringLiteral("BAUD"), QStringLiteral("6")));
    EXPECT_TRUE(store.lastWriteError().isEmpty());
    EXPECT_EQ(IniSettingsStore(fileName).readText(kSetupKey, QStringLiteral("BAUD")),
              std::optional<QString>(QStringLiteral("6")));
}

INSTANTIATE_TEST_SUITE_P(Cases, IniSettingsOnFullDisk,
                         ::testing::Values(FullDiskCase{"NothingWritten", 0}, FullDiskCase{"CutAt4096", 4096},
                                           FullDiskCase{"WriteError", -1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SettingsSaveWarning, WarnsOncePerSessionWithTheReason)
{
    MemorySettingsStore store;
    test::ScriptedPrompt prompt;
    // Writes and reads go through the warning to the store; failures are reported through the
    // prompt.
    SettingsSaveWarning warning(store, prompt);
    EXPECT_TRUE(warning.writeText(kSetupKey, QStringLiteral("BAUD"), QStringLiteral("3")));
    // From here on every write to the store fails.
    store.setReadOnly(true);
    // Exactly one message mentioning "read-only" is expected, answered with Ok.
    prompt.expect(QStringLiteral("read-only"), PromptButton::Ok);
    EXPECT_FALSE(warning.writeText(kSetupKey, QStringLiteral("BAUD"), QStringLiteral("4")));
    EXPECT_FALSE(warning.writeText(kSetupKey, QStringLiteral("PORT"), QStringLiteral("2")));
    EXPECT_EQ(prompt.shown().size(), 1);
    EXPECT_TRUE(warning.warned());
    // Both failed writes left the store's value at 3.
    EXPECT_EQ(warning.readText(kSetupKey, QStringLiteral("BAUD")), std::optional<QString>(QStringLiteral("3")));
}

} // namespace
} // namespace q740
