/*
 * Checks UpdateSettings, which reads and writes update options in a settings store under one key
 * path, with subsections for notification, proxy and server. Reading only returns defaults and
 * writes nothing, and server values are only ever read. The proxy password stays in the memory of
 * the object it was given to, and is neither written to nor read from the store. Static helpers
 * parse port text, judge whether a server address is usable and form a proxy secret name. Most
 * tests use MemorySettingsStore; one uses IniSettingsStore to inspect the file on disk.
 */
#include "platform/IniSettingsStore.h"
#include "platform/MemorySettingsStore.h"
#include "platform/update/UpdateSettings.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace q740 {
namespace {

// The expected section paths are spelled out here, so renaming a section in UpdateSettings breaks
// these tests.
const QString kKey = QStringLiteral("SOFTWARE\\ZEMO\\Q740\\SETUP");
const QString kNotification = kKey + QStringLiteral("\\AutomaticUpdate\\UpdateNotification");
const QString kProxy = kKey + QStringLiteral("\\AutomaticUpdate\\ProxySettings");
const QString kServer = kKey + QStringLiteral("\\AutomaticUpdate\\Server");

TEST(UpdateSettings, DefaultsWhenNothingIsStored)
{
    MemorySettingsStore store;
    const UpdateSettings settings(store);
    EXPECT_EQ(settings.keyPath(), kKey);
    EXPECT_TRUE(settings.updateNotification());
    EXPECT_TRUE(settings.firstTimeStartId().isEmpty());
    const UpdateProxySettings proxy = settings.proxy();
    EXPECT_FALSE(proxy.use);
    EXPECT_TRUE(proxy.address.isEmpty());
    EXPECT_EQ(proxy.port, 8080);
    EXPECT_TRUE(proxy.userName.isEmpty());
    EXPECT_TRUE(proxy.password.isEmpty());
    // Zero values after reading every option show that defaults are never written back.
    EXPECT_EQ(store.valueCount(), 0);
}

TEST(UpdateSettings, RoundTripUnderTheirSections)
{
    MemorySettingsStore store;
    UpdateSettings settings(store);
    settings.setUpdateNotification(false);
    settings.setFirstTimeStartId(QStringLiteral("E884BGTG"));
    // Brace order is use, address, port, user name, password.
    settings.setProxy({true, QStringLiteral("proxy.example"), 3128, QStringLiteral("tech"), QStringLiteral("secret")});

    // Booleans are stored as "0" or "1" and the port as decimal text.
    EXPECT_EQ(store.readText(kNotification, QStringLiteral("UpdateNotification")), QStringLiteral("0"));
    EXPECT_EQ(store.readText(kNotification, QStringLiteral("FirstTimeStartID")), QStringLiteral("E884BGTG"));
    EXPECT_EQ(store.readText(kProxy, QStringLiteral("USE")), QStringLiteral("1"));
    EXPECT_EQ(store.readText(kProxy, QStringLiteral("ADDR")), QStringLiteral("proxy.example"));
    EXPECT_EQ(store.readText(kProxy, QStringLiteral("PORT")), QStringLiteral("3128"));
    EXPECT_EQ(store.readText(kProxy, QStringLiteral("UN")), QStringLiteral("tech"));
    // readText returns an optional; an empty result means no PW value exists at all, not an empty
    // one.
    EXPECT_FALSE(store.readText(kProxy, QStringLiteral("PW")));

    // A second reader over the same store (the next start) sees everything but the password.
    const UpdateSettings next(store);
    EXPECT_FALSE(next.updateNotification());
    EXPECT_EQ(next.firstTimeStartId(), QStringLiteral("E884BGTG"));
    const UpdateProxySettings proxy = next.proxy();
    EXPECT_TRUE(proxy.use);
    EXPECT_EQ(proxy.address, QStringLiteral("proxy.example"));
    EXPECT_EQ(proxy.port, 3128);
    EXPECT_EQ(proxy.userName, QStringLiteral("tech"));
    EXPECT_TRUE(proxy.password.isEmpty());
    // The one that was given the password keeps it for as long as the program runs.
    EXPECT_EQ(settings.proxy().password, QStringLiteral("secret"));

    settings.setUpdateNotification(true);
    // next sees a change made later through settings, so updateNotification is read from the store
    // and not fixed at construction.
    EXPECT_TRUE(next.updateNotification());
}

TEST(UpdateSettings, AStoredProxyPasswordIsNeverRead)
{
    MemorySettingsStore store;
    store.writeText(kProxy, QStringLiteral("PW"), QStringLiteral("left-by-an-old-version"));
    // A PW value already in the store is ignored, so the password can only come from a setProxy
    // call in the same run.
    EXPECT_TRUE(UpdateSettings(store).proxy().password.isEmpty());
}

TEST(UpdateSettings, SavedFileHoldsNoProxyPassword)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("Q740.ini"));
    {
        IniSettingsStore store(fileName);
        UpdateSettings settings(store);
        settings.setProxy({true, QStringLiteral("10.0.0.1"), 8080, QStringLiteral("tech"),
                           QStringLiteral("pa55-unique-w0rd")});
        settings.setUpdateNotification(true);
    }
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("tech"));
    EXPECT_FALSE(text.contains("pa55-unique-w0rd"));
    // Upper-casing catches a PW key at a line start in any letter case.
    EXPECT_FALSE(text.toUpper().contains("\nPW="));
}

TEST(UpdateSettings, ServerValuesHaveDefaultsAndAreNeverWritten)
{
    MemorySettingsStore store;
    const UpdateServerSettings server = UpdateSettings(store).server();
    const QUrl url(server.url);
    EXPECT_EQ(url.scheme(), QStringLiteral("https"));
    EXPECT_TRUE(url.host().endsWith(QStringLiteral(".invalid"))) << "the default server must never resolve";
    EXPECT_EQ(url.path(), QStringLiteral("/update/KVRQ/Q740LINKP/Q740LINKP.INF"));
    EXPECT_EQ(server.userName, QStringLiteral("REGISTERED_Q740LINK"));
    // Only the shape of the default password is checked (20 lowercase letters or digits), not its
    // value.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[a-z0-9]{20}$")).match(server.password).hasMatch());
    EXPECT_EQ(server.startKey, QStringLiteral("E884BGTG"));
    EXPECT_EQ(store.valueCount(), 0);
    // Reading the server values does not even create their section.
    EXPECT_FALSE(store.keyExists(kServer));

    // Each stored server value overrides its default.
    store.writeText(kServer, QStringLiteral("URL"), QStringLiteral("https://127.0.0.1:4443/i.json"));
    store.writeText(kServer, QStringLiteral("UN"), QStringLiteral("user"));
    store.writeText(kServer, QStringLiteral("PW"), QStringLiteral("pass"));
    store.writeText(kServer, QStringLiteral("STARTKEY"), QStringLiteral("K1"));
    const UpdateServerSettings stored = UpdateSettings(store).server();
    EXPECT_EQ(stored.url, QStringLiteral("https://127.0.0.1:4443/i.json"));
    EXPECT_EQ(stored.userName, QStringLiteral("user"));
    EXPECT_EQ(stored.password, QStringLiteral("pass"));
    EXPECT_EQ(stored.startKey, QStringLiteral("K1"));
}

TEST(UpdateSettings, StoredProxyPortIsAWholeNumberFromOneTo65535)
{
    // A port must be a whole number from 1 to 65535 after trimming blanks, otherwise 8080 is used:
    // " 3128 " gives 3128, while "80.5", "0" and "65536" give 8080.
    const std::pair<const char *, int> table[] = {
        {"", 8080}, {"abc", 8080}, {"0", 8080}, {"65536", 8080}, {"-1", 8080}, {"80.5", 8080},
        {"8080", 8080}, {"1", 1}, {"65535", 65535}, {"3128", 3128}, {" 3128 ", 3128},
    };
    for (const auto &[text, port] : table) {
        SCOPED_TRACE(text);
        MemorySettingsStore store;
        store.writeText(kProxy, QStringLiteral("PORT"), QString::fromLatin1(text));
        EXPECT_EQ(UpdateSettings(store).proxy().port, port);
        // proxyPortFromText returns empty for invalid text, and the stored-value path applies the
        // same rule with 8080 as fallback.
        EXPECT_EQ(UpdateSettings::proxyPortFromText(QString::fromLatin1(text)).value_or(8080), port);
    }
}

TEST(UpdateSettings, BooleansReadAsWholeNumbers)
{
    // In this table only "0" reads as false; empty and non-numeric text read as true, the same as
    // the default.
    const std::pair<const char *, bool> table[] = {{"1", true}, {"0", false}, {"2", true}, {"", true}, {"no", true}};
    for (const auto &[text, enabled] : table) {
        SCOPED_TRACE(text);
        MemorySettingsStore store;
        store.writeText(kNotification, QStringLiteral("UpdateNotification"), QString::fromLatin1(text));
        EXPECT_EQ(UpdateSettings(store).updateNotification(), enabled);
    }
}

struct ServerCase
{
    const char *url;
    bool configured;
};

class UpdateServerConfigured : public ::testing::TestWithParam<ServerCase>
{};

// Only an address that names a real host is asked; the reserved ".invalid" host of a build that
// names none is no server.
TEST_P(UpdateServerConfigured, ByItsAddress)
{
    UpdateServerSettings server;
    server.url = QString::fromLatin1(GetParam().url);
    EXPECT_EQ(UpdateSettings::serverConfigured(server), GetParam().configured);
}

// Refused are hosts ending in .invalid in any letter case or equal to "invalid", non-https
// schemes, an empty host and text that is no address. A host that merely starts with "invalid."
// and a numeric host with a port are accepted.
INSTANTIATE_TEST_SUITE_P(
    Addresses, UpdateServerConfigured,
    ::testing::Values(ServerCase{"https://update.zemo.invalid/update/KVRQ/Q740LINKP/Q740LINKP.INF", false},
                      ServerCase{"https://UPDATE.ZEMO.INVALID/x.INF", false}, ServerCase{"https://invalid/x.INF", false},
                      ServerCase{"", false}, ServerCase{"not an address", false},
                      ServerCase{"ftp://update.example.com/x.INF", false}, ServerCase{"https:///x.INF", false},
                      ServerCase{"https://127.0.0.1:4443/update/Q740LINKP.INF", true},
                      ServerCase{"https://update.example.com/update/KVRQ/Q740LINKP/Q740LINKP.INF", true},
                      ServerCase{"https://invalid.example.com/x.INF", true}));

TEST(UpdateSettings, TheDefaultServerIsNotConfigured)
{
    // The built-in default address uses a .invalid host, so a build without a stored server never
    // contacts one.
    EXPECT_FALSE(UpdateSettings::serverConfigured(UpdateSettings::defaultServer()));
}

TEST(UpdateSettings, ProxySecretNameNeedsHostAndUser)
{
    UpdateProxySettings proxy;
    proxy.address = QStringLiteral(" proxy.lan ");
    proxy.userName = QStringLiteral("tech");
    // The address is trimmed and the name has the form "proxy user@host"; it is empty when either
    // user or host is missing.
    EXPECT_EQ(UpdateSettings::proxySecretKey(proxy), QStringLiteral("proxy tech@proxy.lan"));
    proxy.userName.clear();
    EXPECT_TRUE(UpdateSettings::proxySecretKey(proxy).isEmpty());
    proxy.userName = QStringLiteral("tech");
    proxy.address.clear();
    EXPECT_TRUE(UpdateSettings::proxySecretKey(proxy).isEmpty());
}

} // namespace
} // namespace q740
