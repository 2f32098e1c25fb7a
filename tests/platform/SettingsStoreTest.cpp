#include "platform/IniSettingsStore.h"
#include "platform/MemorySettingsStore.h"

#include <QFile>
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
    std::unique_ptr<ISettingsStore> makeStore()
    {
        if constexpr (std::is_same_v<Store, IniSettingsStore>)
            return std::make_unique<IniSettingsStore>(m_dir.filePath(QStringLiteral("Q740.ini")));
        else
            return std::make_unique<MemorySettingsStore>();
    }
    QTemporaryDir m_dir;
};

using StoreTypes = ::testing::Types<MemorySettingsStore, IniSettingsStore>;
TYPED_TEST_SUITE(SettingsStoreTest, StoreTypes);

TYPED_TEST(SettingsStoreTest, KeysAndNamesIgnoreCaseAndStraySeparators)
{
    auto store = this->makeStore();
    EXPECT_FALSE(store->keyExists(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\OSC\\SETTINGS")));
    ASSERT_TRUE(store->writeText(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\OSC\\SETTINGS\\Osc"),
                                 QStringLiteral("Interval"), QStringLiteral("5")));
    EXPECT_EQ(store->readText(QStringLiteral("software\\zemo\\q740\\osc\\settings\\OSC\\"),
                              QStringLiteral("INTERVAL")),
              std::optional<QString>(QStringLiteral("5")));
    EXPECT_TRUE(store->keyExists(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\OSC\\SETTINGS")));
    EXPECT_FALSE(store->readText(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\OSC\\SETTINGS\\OSC"),
                                 QStringLiteral("MISSING")));
}

TYPED_TEST(SettingsStoreTest, TextWithCommasAndBlanksRoundTrips)
{
    auto store = this->makeStore();
    const QString text = QStringLiteral("  a, b;c \\ d=e  ");
    store->writeText(QStringLiteral("SOFTWARE\\X"), QStringLiteral("V"), text);
    EXPECT_EQ(store->readText(QStringLiteral("SOFTWARE\\X"), QStringLiteral("V")), std::optional<QString>(text));
}

TEST(IniSettingsStore, FileIsPrivateAndSurvivesReopening)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("sub/Q740.ini"));
    {
        IniSettingsStore store(fileName);
        store.writeText(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\COM\\SETTINGS\\SETUP"), QStringLiteral("BAUD"),
                        QStringLiteral("3"));
    }
    EXPECT_EQ(QFile::permissions(fileName) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup
                                              | QFile::WriteOther),
              QFile::Permissions());
    IniSettingsStore reopened(fileName);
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

} // namespace
} // namespace q740
