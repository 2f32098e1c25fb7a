/*
 * Reads and writes the update client's settings through an injected settings store, each value
 * under the key path joined to its section by a backslash. Numbers are stored as decimal text and
 * read back leniently: text that is not a whole number falls back to a default. The proxy password
 * lives only in a member, so proxy() returns what setProxy or setProxyPassword last gave this
 * object, and an empty one after construction. Server values come from the store with a built-in
 * default for each field and are never written here.
 */
#include "platform/update/UpdateSettings.h"

#include "platform/ISettingsStore.h"

#include <QUrl>

#ifndef Q740_UPDATE_HOST
// A build without its own host gets a name in the reserved ".invalid" domain, which
// serverConfigured rejects.
#define Q740_UPDATE_HOST "update.zemo.invalid"
#endif

namespace q740 {

namespace {

std::optional<int> wholeNumber(const QString &text)
{
    bool ok = false;
    // Surrounding blanks are ignored; empty or non-numeric text, or a number beyond the range of
    // int, gives nothing.
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

UpdateSettings::UpdateSettings(ISettingsStore &store, const QString &keyPath)
    : m_store(store)
    , m_keyPath(keyPath)
{
}

QString UpdateSettings::read(const char *section, const char *name, const QString &defaultValue) const
{
    // When the store has no value under that name, defaultValue is returned instead.
    return m_store.readText(m_keyPath + QLatin1Char('\\') + QLatin1String(section), QLatin1String(name))
        .value_or(defaultValue);
}

void UpdateSettings::write(const char *section, const char *name, const QString &text)
{
    // A setting that cannot be stored is lost without a message, like every other setting.
    m_store.writeText(m_keyPath + QLatin1Char('\\') + QLatin1String(section), QLatin1String(name), text);
}

bool UpdateSettings::updateNotification() const
{
    const std::optional<int> value = wholeNumber(read(kNotificationSection, "UpdateNotification", QString()));
    // No value or unreadable text counts as on; "0" and negative numbers turn it off.
    return value ? *value > 0 : true;
}

void UpdateSettings::setUpdateNotification(bool enabled)
{
    write(kNotificationSection, "UpdateNotification", enabled ? QStringLiteral("1") : QStringLiteral("0"));
}

QString UpdateSettings::firstTimeStartId() const
{
    return read(kNotificationSection, "FirstTimeStartID", QString());
}

void UpdateSettings::setFirstTimeStartId(const QString &id)
{
    write(kNotificationSection, "FirstTimeStartID", id);
}

std::optional<int> UpdateSettings::proxyPortFromText(const QString &text)
{
    const std::optional<int> port = wholeNumber(text);
    // For example " 8080 " gives 8080, while "0", "70000" and "abc" give nothing.
    if (!port || *port < 1 || *port > 65535)
        return std::nullopt;
    return port;
}

UpdateProxySettings UpdateSettings::proxy() const
{
    UpdateProxySettings proxy;
    const std::optional<int> use = wholeNumber(read(kProxySection, "USE", QString()));
    proxy.use = use && *use > 0;
    proxy.address = read(kProxySection, "ADDR", QString());
    // A missing or out-of-range port reads as 8080 rather than failing.
    proxy.port = proxyPortFromText(read(kProxySection, "PORT", QString())).value_or(kDefaultProxyPort);
    proxy.userName = read(kProxySection, "UN", QString());
    proxy.password = m_proxyPassword;
    return proxy;
}

void UpdateSettings::setProxy(const UpdateProxySettings &proxy)
{
    write(kProxySection, "USE", proxy.use ? QStringLiteral("1") : QStringLiteral("0"));
    write(kProxySection, "ADDR", proxy.address);
    // Uses the same range as proxyPortFromText, so a stored port always reads back unchanged; 0 is
    // stored as 8080.
    const int port = proxy.port >= 1 && proxy.port <= 65535 ? proxy.port : kDefaultProxyPort;
    write(kProxySection, "PORT", QString::number(port));
    write(kProxySection, "UN", proxy.userName);
    // An older version wrote the password here in clear.
    m_store.removeValue(m_keyPath + QLatin1Char('\\') + QLatin1String(kProxySection), QStringLiteral("PW"));
    m_proxyPassword = proxy.password;
}

QString UpdateSettings::proxySecretKey(const UpdateProxySettings &proxy)
{
    // Only the host is trimmed; the user name is used as given, so " u" and "u" give different
    // keys.
    const QString host = proxy.address.trimmed();
    const QString user = proxy.userName;
    if (host.isEmpty() || user.isEmpty())
        return {};
    return QStringLiteral("proxy %1@%2").arg(user, host);
}

bool UpdateSettings::serverConfigured(const UpdateServerSettings &server)
{
    const QUrl url(server.url, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const QString host = url.host().toLower();
    // StrictMode makes a malformed address invalid; an address without a host, such as a bare
    // path, also fails.
    if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")) || host.isEmpty())
        return false;
    // Both the bare name "invalid" and any name ending in ".invalid" are refused, compared in
    // lower case.
    return host != QLatin1String("invalid") && !host.endsWith(QLatin1String(".invalid"));
}

UpdateServerSettings UpdateSettings::defaultServer()
{
    UpdateServerSettings server;
    server.url = QStringLiteral("https://") + QLatin1String(Q740_UPDATE_HOST)
                 + QStringLiteral("/update/KVRQ/Q740LINKP/Q740LINKP.INF");
    server.userName = QStringLiteral("REGISTERED_Q740LINK");
    server.password = QStringLiteral("q7zvneb8kvm26naz4xla");
    server.startKey = QStringLiteral("E884BGTG");
    return server;
}

UpdateServerSettings UpdateSettings::server() const
{
    // Each field falls back separately, so storing only URL keeps the built-in user name, password
    // and start key.
    const UpdateServerSettings defaults = defaultServer();
    UpdateServerSettings server;
    server.url = read(kServerSection, "URL", defaults.url);
    server.userName = read(kServerSection, "UN", defaults.userName);
    server.password = read(kServerSection, "PW", defaults.password);
    server.startKey = read(kServerSection, "STARTKEY", defaults.startKey);
    return server;
}

} // namespace q740
