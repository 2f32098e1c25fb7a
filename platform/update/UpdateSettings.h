#pragma once

#include <QString>

#include <optional>

namespace q740 {

class ISettingsStore;

// How the update client reaches the server through a proxy. The password is never written to the
// settings: it lives in memory and in the desktop's secret store.
struct UpdateProxySettings
{
    bool use = false;
    QString address;
    int port = 8080;
    QString userName;
    QString password;
};

// Where the update information file is and how the server is logged in to. None of these is
// ever shown or logged.
struct UpdateServerSettings
{
    QString url;
    QString userName;
    QString password;
    QString startKey;
};

// The update settings below a key path (normally "SOFTWARE\ZEMO\Q740\SETUP"): whether to check
// at start-up, the first-start notice, the proxy and the server. The server values are only read
// (their defaults are never written). The proxy password is kept by this object for as long as the
// program runs and is never written to the store; a stored proxy password is never read, and one
// left by an older version is removed when the proxy settings are stored.
class UpdateSettings
{
public:
    static constexpr const char *kDefaultKeyPath = "SOFTWARE\\ZEMO\\Q740\\SETUP";
    static constexpr const char *kNotificationSection = "AutomaticUpdate\\UpdateNotification";
    static constexpr const char *kProxySection = "AutomaticUpdate\\ProxySettings";
    static constexpr const char *kServerSection = "AutomaticUpdate\\Server";
    static constexpr int kDefaultProxyPort = 8080;

    explicit UpdateSettings(ISettingsStore &store, const QString &keyPath = QString::fromLatin1(kDefaultKeyPath));

    QString keyPath() const { return m_keyPath; }

    // UpdateNotification: check for updates at start-up (default on).
    bool updateNotification() const;
    void setUpdateNotification(bool enabled);
    // FirstTimeStartID: the start key once the first-start notice has been closed (default empty).
    QString firstTimeStartId() const;
    void setFirstTimeStartId(const QString &id);

    // USE, ADDR, PORT and UN from the store, the password from memory.
    UpdateProxySettings proxy() const;
    // Stores USE, ADDR, PORT and UN and keeps the password in memory. A port outside 1 to 65535
    // is stored as the default.
    void setProxy(const UpdateProxySettings &proxy);
    // The password alone, in memory (as read back from the secret store).
    void setProxyPassword(const QString &password) { m_proxyPassword = password; }
    // The name the proxy's password is kept under in the secret store: its host and user; empty
    // while either is missing.
    static QString proxySecretKey(const UpdateProxySettings &proxy);

    // URL, UN, PW and STARTKEY with their defaults.
    UpdateServerSettings server() const;
    static UpdateServerSettings defaultServer();
    // Whether the address names a server that may be asked: an HTTPS or HTTP address with a host
    // outside the reserved ".invalid" domain that an unconfigured build points at.
    static bool serverConfigured(const UpdateServerSettings &server);

    // A proxy port: a whole number from 1 to 65535, else nothing.
    static std::optional<int> proxyPortFromText(const QString &text);

private:
    QString read(const char *section, const char *name, const QString &defaultValue) const;
    void write(const char *section, const char *name, const QString &text);

    ISettingsStore &m_store;
    QString m_keyPath;
    QString m_proxyPassword;
};

} // namespace q740
