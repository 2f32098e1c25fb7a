/*
 * Turns the update server's JSON information file into an UpdateInfo, checking its shape field by
 * field and then applying isValid's rules to the result. Each check ends through fail, which puts
 * a reason in the caller's error text when one was asked for. Every failure yields nothing at all,
 * not a partial UpdateInfo. Relative file addresses are resolved against the information file's
 * own address before they are checked.
 */
#include "platform/update/UpdateInfo.h"

#include "platform/update/UpdateVersion.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

namespace q740 {

namespace {

// Lets every check end in one return statement; with a null error the reason is simply dropped.
bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

bool isHexDigest(const QString &text)
{
    // Exactly 64 hex digits of either case, the text form of a 32-byte SHA-256; anything shorter
    // or longer, or with other characters, fails.
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    return hex.match(text).hasMatch();
}

// JSON numbers are doubles: a size must be a whole number that a double still holds exactly.
std::optional<qint64> wholeSize(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // The negated comparison also rejects NaN. The range test comes before the conversion, so
    // qint64(number) only sees numbers it can hold. For example, 123 passes, while 12.5 fails
    // because it truncates to 12, and -1 fails as well.
    if (!(number >= 0) || number > double(UpdateInfo::kMaxFileBytes) || number != double(qint64(number)))
        return std::nullopt;
    return qint64(number);
}

bool parseFile(const QJsonValue &value, const QUrl &infoUrl, int index, UpdateFile *file, QString *error)
{
    // One-based for the message, so index 0 gives "file 1: ".
    const QString where = QStringLiteral("file %1: ").arg(index + 1);
    if (!value.isObject())
        return fail(error, where + QStringLiteral("not an object"));
    const QJsonObject object = value.toObject();

    const QJsonValue name = object.value(QLatin1String("name"));
    // Only the type is checked here; isValid checks the name's form and duplicates once every file
    // has been read.
    if (!name.isString())
        return fail(error, where + QStringLiteral("no name"));
    file->name = name.toString();

    const QJsonValue url = object.value(QLatin1String("url"));
    if (!url.isString() || url.toString().isEmpty())
        return fail(error, where + QStringLiteral("no address"));
    // StrictMode reports malformed text as invalid instead of tolerating it.
    const QUrl relative(url.toString(), QUrl::StrictMode);
    if (!relative.isValid())
        return fail(error, where + QStringLiteral("malformed address"));
    file->url = infoUrl.resolved(relative);

    const std::optional<qint64> size = wholeSize(object.value(QLatin1String("size")));
    if (!size)
        return fail(error, where + QStringLiteral("no size in bytes"));
    file->size = *size;

    const QJsonValue sha = object.value(QLatin1String("sha256"));
    if (!sha.isString() || !isHexDigest(sha.toString()))
        return fail(error, where + QStringLiteral("no SHA-256 of 64 hex digits"));
    // The text has already matched 64 hex digits, so this always yields the 32 bytes isValid
    // demands.
    file->sha256 = QByteArray::fromHex(sha.toString().toLatin1());
    return true;
}

} // namespace

bool UpdateInfo::isValidFileName(const QString &name)
{
    static const QRegularExpression segment(QStringLiteral("^[A-Za-z0-9._-]{1,255}$"));
    // "." and ".." match the character class, so they are excluded separately; with no "/"
    // allowed, a name can never leave its folder.
    return name != QLatin1String(".") && name != QLatin1String("..") && segment.match(name).hasMatch();
}

bool UpdateInfo::isValid(QString *error) const
{
    if (!UpdateVersion::parse(version))
        return fail(error, QStringLiteral("no version of one to four whole numbers"));
    if (files.isEmpty())
        return fail(error, QStringLiteral("no files"));
    QSet<QString> names;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const UpdateFile &file = files.at(i);
        const QString where = QStringLiteral("file %1: ").arg(i + 1);
        if (!isValidFileName(file.name))
            return fail(error, where + QStringLiteral("name is not one plain path segment"));
        // Names are compared without case so that two files can never land on one another
        // on a file system that ignores case.
        if (names.contains(file.name.toLower()))
            return fail(error, where + QStringLiteral("name given twice"));
        names.insert(file.name.toLower());
        // Checked again after resolution, because an absolute address can name any scheme.
        // Addresses carrying a user name or password are refused.
        if (!file.url.isValid() || file.url.scheme() != QLatin1String("https") || file.url.host().isEmpty()
            || !file.url.userInfo().isEmpty())
            return fail(error, where + QStringLiteral("address is not https"));
        // Repeats wholeSize's range for an UpdateInfo that a caller built or filtered.
        if (file.size < 0 || file.size > kMaxFileBytes)
            return fail(error, where + QStringLiteral("size out of range"));
        if (file.sha256.size() != 32)
            return fail(error, where + QStringLiteral("no SHA-256"));
    }
    return true;
}

std::optional<UpdateInfo> UpdateInfo::parse(const QByteArray &data, const QUrl &infoUrl, QString *error)
{
    // The size is tested before parsing, so oversized data is never handed to the JSON parser.
    if (data.size() > kMaxInfoBytes) {
        fail(error, QStringLiteral("larger than 1 MiB"));
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    // Arrays are refused as well as broken text.
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        fail(error, QStringLiteral("not a JSON object"));
        return std::nullopt;
    }
    const QJsonObject root = document.object();

    UpdateInfo info;
    const QJsonValue version = root.value(QLatin1String("version"));
    if (!version.isString()) {
        fail(error, QStringLiteral("no version"));
        return std::nullopt;
    }
    info.version = version.toString();

    const QJsonValue whatsNew = root.value(QLatin1String("whatsNew"));
    // A missing whatsNew becomes empty text, but a null or any other non-string value is refused.
    if (!whatsNew.isUndefined() && !whatsNew.isString()) {
        fail(error, QStringLiteral("what's new is not text"));
        return std::nullopt;
    }
    info.whatsNew = whatsNew.toString();

    const QJsonValue files = root.value(QLatin1String("files"));
    if (!files.isArray()) {
        fail(error, QStringLiteral("no files"));
        return std::nullopt;
    }
    const QJsonArray array = files.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        UpdateFile file;
        // The first bad entry ends the parse; parseFile has already set the reason.
        if (!parseFile(array.at(i), infoUrl, int(i), &file, error))
            return std::nullopt;
        info.files.append(file);
    }
    // Catches what parseFile does not: the version format, an empty files array, bad or duplicate
    // names and non-https addresses.
    if (!info.isValid(error))
        return std::nullopt;
    return info;
}

} // namespace q740
