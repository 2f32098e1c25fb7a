#include "platform/IniSettingsStore.h"
#include "platform/MemorySettingsStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

} // namespace
} // namespace q740
