/*
 * Checks how UpdateInfo::parse turns a JSON information file into a version, optional what's-new
 * text and a list of files, each with a name, an address, a size and a SHA-256 digest. goodFile
 * and goodInfo build one valid document, and each test changes a single field of it so that any
 * refusal comes from that one change. Relative file addresses must resolve against kInfoUrl. Every
 * entry in the bad-case table must be refused with a non-empty reason. The input size limit
 * kMaxInfoBytes is checked on both sides of the boundary.
 */
#include "platform/update/UpdateInfo.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <functional>

namespace q740 {
namespace {

// Base for resolving relative file addresses; because its path ends in a file name, a relative
// address replaces that last segment rather than being appended after it.
const QUrl kInfoUrl(QStringLiteral("https://update.test/update/KVRQ/Q740LINKP/Q740LINKP.INF"));
// Hex text of the SHA-256 digest of the bytes "program"; the parsed sha256 field is later compared
// with the raw 32-byte digest, so parse must decode this text.
const QString kHash = QString::fromLatin1(QCryptographicHash::hash("program", QCryptographicHash::Sha256).toHex());

// Size 7 equals the length of "program", the bytes kHash was taken from, so size and digest
// describe the same content.
QJsonObject goodFile(const QString &name = QStringLiteral("q740"))
{
    return QJsonObject{{QStringLiteral("name"), name},
                       {QStringLiteral("url"), QStringLiteral("https://files.test/q740/") + name},
                       {QStringLiteral("size"), 7},
                       {QStringLiteral("sha256"), kHash}};
}

// The two files have different names, so the valid document passes the duplicate-name rule that
// the NameTwice case breaks.
QJsonObject goodInfo()
{
    return QJsonObject{{QStringLiteral("version"), QStringLiteral("1.8.0.3")},
                       {QStringLiteral("whatsNew"), QStringLiteral("Faster reads.\nFixes.")},
                       {QStringLiteral("files"), QJsonArray{goodFile(), goodFile(QStringLiteral("Q740LINKP.hlp"))}}};
}

QByteArray json(const QJsonObject &object)
{
    // toJson writes indented text; the size-limit tests pad whatever length this output has, so
    // they do not depend on its exact formatting.
    return QJsonDocument(object).toJson();
}

TEST(UpdateInfo, GoodFileGivesVersionNewsAndFiles)
{
    QString error;
    // The error text is streamed into the assertion message, so a refusal of the good document
    // shows its reason.
    const std::optional<UpdateInfo> info = UpdateInfo::parse(json(goodInfo()), kInfoUrl, &error);
    ASSERT_TRUE(info) << error.toStdString();
    EXPECT_EQ(info->version, QStringLiteral("1.8.0.3"));
    EXPECT_EQ(info->whatsNew, QStringLiteral("Faster reads.\nFixes."));
    ASSERT_EQ(info->files.size(), 2);
    EXPECT_EQ(info->files.at(0).name, QStringLiteral("q740"));
    EXPECT_EQ(info->files.at(0).url, QUrl(QStringLiteral("https://files.test/q740/q740")));
    EXPECT_EQ(info->files.at(0).size, 7);
    // The expected value is the raw digest, not the hex text, which shows parse stores decoded
    // bytes.
    EXPECT_EQ(info->files.at(0).sha256, QCryptographicHash::hash("program", QCryptographicHash::Sha256));
    EXPECT_EQ(info->files.at(1).name, QStringLiteral("Q740LINKP.hlp"));
}

TEST(UpdateInfo, RelativeAddressIsResolvedAgainstTheInformationFile)
{
    // Covers the three relative forms. For "../q740", the base directory .../KVRQ/Q740LINKP/ loses
    // one level and becomes .../KVRQ/, which gives .../KVRQ/q740.
    for (const auto &[relative, absolute] :
         {std::pair{"files/q740", "https://update.test/update/KVRQ/Q740LINKP/files/q740"},
          std::pair{"/other/q740", "https://update.test/other/q740"},
          std::pair{"../q740", "https://update.test/update/KVRQ/q740"}}) {
        SCOPED_TRACE(relative);
        QJsonObject file = goodFile();
        file[QStringLiteral("url")] = QString::fromLatin1(relative);
        QJsonObject object = goodInfo();
        object[QStringLiteral("files")] = QJsonArray{file};
        // Called without an error pointer, so the third argument is optional.
        const std::optional<UpdateInfo> info = UpdateInfo::parse(json(object), kInfoUrl);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->files.at(0).url, QUrl(QString::fromLatin1(absolute)));
    }
}

TEST(UpdateInfo, WhatsNewMayBeLeftOut)
{
    QJsonObject object = goodInfo();
    object.remove(QStringLiteral("whatsNew"));
    const std::optional<UpdateInfo> info = UpdateInfo::parse(json(object), kInfoUrl);
    ASSERT_TRUE(info);
    // A missing whatsNew gives empty text, whereas a non-text whatsNew is refused (the
    // WhatsNewNotText case).
    EXPECT_TRUE(info->whatsNew.isEmpty());
}

// name becomes the test-name suffix and the printed parameter. data is a function, so each
// document is built only when its test runs.
struct BadCase
{
    const char *name;
    std::function<QByteArray()> data;
};

// Replaces the whole file list with one changed copy of goodFile, so the only possible fault is
// the change.
QByteArray withFile(const std::function<void(QJsonObject &)> &change)
{
    QJsonObject file = goodFile();
    change(file);
    QJsonObject object = goodInfo();
    object[QStringLiteral("files")] = QJsonArray{file};
    return json(object);
}

QByteArray withName(const QString &name)
{
    // The reference capture works because withFile calls the lambda before withName returns.
    return withFile([&name](QJsonObject &file) { file[QStringLiteral("name")] = name; });
}

QByteArray withInfo(const std::function<void(QJsonObject &)> &change)
{
    QJsonObject object = goodInfo();
    change(object);
    return json(object);
}

// Lets gtest print a parameter as its case name instead of dumping the struct's bytes.
void PrintTo(const BadCase &c, std::ostream *out)
{
    *out << c.name;
}

class UpdateInfoRefused : public ::testing::TestWithParam<BadCase>
{
};

TEST_P(UpdateInfoRefused, WithAReason)
{
    QString error;
    // Both checks matter: a refusal must also come with a reason the caller can show.
    EXPECT_FALSE(UpdateInfo::parse(GetParam().data(), kInfoUrl, &error));
    EXPECT_FALSE(error.isEmpty());
}

// Together the cases require valid JSON holding an object, numeric dotted version text, a
// non-empty file list of objects, plain file names without folders, dots, blanks or backslashes,
// https addresses without credentials, a whole non-negative numeric size and exactly 64 hex digits
// of hash.
INSTANTIATE_TEST_SUITE_P(
    Table, UpdateInfoRefused,
    ::testing::Values(
        BadCase{"NotJson", [] { return QByteArray("version=1.8.0.3"); }},
        BadCase{"JsonArray", [] { return QByteArray("[]"); }},
        BadCase{"Empty", [] { return QByteArray(); }},
        BadCase{"NoVersion", [] { return withInfo([](QJsonObject &o) { o.remove(QStringLiteral("version")); }); }},
        BadCase{"VersionNotNumbers",
                [] { return withInfo([](QJsonObject &o) { o[QStringLiteral("version")] = QStringLiteral("1.8.x"); }); }},
        BadCase{"VersionAsNumber", [] { return withInfo([](QJsonObject &o) { o[QStringLiteral("version")] = 2; }); }},
        BadCase{"WhatsNewNotText", [] { return withInfo([](QJsonObject &o) { o[QStringLiteral("whatsNew")] = 1; }); }},
        BadCase{"NoFiles", [] { return withInfo([](QJsonObject &o) { o.remove(QStringLiteral("files")); }); }},
        BadCase{"EmptyFileList", [] { return withInfo([](QJsonObject &o) { o[QStringLiteral("files")] = QJsonArray(); }); }},
        BadCase{"FileNotObject",
                [] { return withInfo([](QJsonObject &o) { o[QStringLiteral("files")] = QJsonArray{QStringLiteral("q740")}; }); }},
        BadCase{"NameParent", [] { return withName(QStringLiteral("../x")); }},
        BadCase{"NameWithFolder", [] { return withName(QStringLiteral("a/b")); }},
        BadCase{"NameAbsolute", [] { return withName(QStringLiteral("/etc/x")); }},
        BadCase{"NameDot", [] { return withName(QStringLiteral(".")); }},
        BadCase{"NameDotDot", [] { return withName(QStringLiteral("..")); }},
        BadCase{"NameEmpty", [] { return withName(QString()); }},
        BadCase{"NameBackslash", [] { return withName(QStringLiteral("a\\b")); }},
        BadCase{"NameBlank", [] { return withName(QStringLiteral("a b")); }},
        BadCase{"NameMissing", [] { return withFile([](QJsonObject &f) { f.remove(QStringLiteral("name")); }); }},
        BadCase{"NameTwice",
                [] { return withInfo([](QJsonObject &o) {
                         // The two names differ only in letter case and are still refused as a
                         // pair, so name clashes are found without regard to case.
                         o[QStringLiteral("files")] = QJsonArray{goodFile(QStringLiteral("q740")), goodFile(QStringLiteral("Q740"))};
                     }); }},
        BadCase{"HttpAddress",
                [] { return withFile([](QJsonObject &f) { f[QStringLiteral("url")] = QStringLiteral("http://files.test/q740"); }); }},
        BadCase{"FtpAddress",
                [] { return withFile([](QJsonObject &f) { f[QStringLiteral("url")] = QStringLiteral("ftp://files.test/q740"); }); }},
        BadCase{"AddressWithCredentials",
                [] { return withFile([](QJsonObject &f) { f[QStringLiteral("url")] = QStringLiteral("https://u:p@files.test/q740"); }); }},
        BadCase{"NoAddress", [] { return withFile([](QJsonObject &f) { f.remove(QStringLiteral("url")); }); }},
        BadCase{"NoSize", [] { return withFile([](QJsonObject &f) { f.remove(QStringLiteral("size")); }); }},
        BadCase{"NegativeSize", [] { return withFile([](QJsonObject &f) { f[QStringLiteral("size")] = -1; }); }},
        BadCase{"FractionalSize", [] { return withFile([](QJsonObject &f) { f[QStringLiteral("size")] = 1.5; }); }},
        BadCase{"SizeAsText", [] { return withFile([](QJsonObject &f) { f[QStringLiteral("size")] = QStringLiteral("7"); }); }},
        BadCase{"NoHash", [] { return withFile([](QJsonObject &f) { f.remove(QStringLiteral("sha256")); }); }},
        BadCase{"HashTooShort", [] { return withFile([](QJsonObject &f) { f[QStringLiteral("sha256")] = kHash.left(63); }); }},
        BadCase{"HashNotHex",
                [] { return withFile([](QJsonObject &f) { f[QStringLiteral("sha256")] = QString(64, QLatin1Char('g')); }); }},
        BadCase{"OverOneMebibyte", [] {
                    // A good file padded past 1 MiB with blanks is still refused for its size.
                    QByteArray data = json(goodInfo());
                    // Blanks are valid JSON whitespace, so length is the only fault. If toJson
                    // gave 400 bytes, kMaxInfoBytes - 400 + 1 blanks are added, making the total
                    // one byte over the limit.
                    data.append(QByteArray(UpdateInfo::kMaxInfoBytes - data.size() + 1, ' '));
                    return data;
                }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(UpdateInfo, ExactlyOneMebibyteIsAccepted)
{
    QByteArray data = json(goodInfo());
    // Padding up to exactly kMaxInfoBytes is accepted, so the limit is inclusive.
    data.append(QByteArray(UpdateInfo::kMaxInfoBytes - data.size(), ' '));
    EXPECT_TRUE(UpdateInfo::parse(data, kInfoUrl));
}

} // namespace
} // namespace q740
