// The settings file's reader on its own: the INI forms the store writes and a hand may leave in the
// file (quotes, escapes, lists, comments, sections, percent-escaped names), each read as QSettings
// reads it too; and the store over files that are hand-edited, corrupt, unreadable or far too large.

#include "platform/FileRead.h"
#include "platform/IniFileReader.h"
#include "platform/IniSettingsStore.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace q740 {
namespace {

using Values = QMap<QString, QVariant>;

bool writeBytes(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What QSettings reads from the text: every key with its value, as text or list. Each call reads a
// file of its own, so no cache of an earlier read can answer.
Values readByQSettings(const QByteArray &text)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("case.ini"));
    if (!writeBytes(fileName, text))
        return {};
    const QSettings file(fileName, QSettings::IniFormat);
    Values values;
    for (const QString &key : file.allKeys()) {
        const QVariant value = file.value(key);
        if (value.typeId() == QMetaType::QStringList || value.typeId() == QMetaType::QString)
            values.insert(key, value);
    }
    return values;
}

QVariant list(std::initializer_list<const char *> items)
{
    QStringList texts;
    for (const char *item : items)
        texts << QString::fromUtf8(item);
    return texts;
}

struct ReaderCase
{
    const char *name;
    QByteArray text;
    Values expected;
    bool asQSettings = true; // QSettings reads the same (false: typed values, which it keeps typed)
};

class IniFileReaderCases : public ::testing::TestWithParam<ReaderCase>
{};

TEST_P(IniFileReaderCases, ReadsTheValuesQSettingsReads)
{
    const ReaderCase &c = GetParam();
    const Values read = IniFileReader::parse(c.text);
    EXPECT_EQ(read, c.expected);
    if (c.asQSettings) {
        EXPECT_EQ(read, readByQSettings(c.text));
    }
}

const ReaderCase kReaderCases[] = {
    {"SectionsAndGroups",
     "[SOFTWARE\\ZEMO\\Q740\\COM]\nBAUD=3\n\n[SOFTWARE\\ZEMO]\r\nNAME=x\r\nSUB\\KEY=y\r\n",
     {{"SOFTWARE/ZEMO/Q740/COM/BAUD", "3"}, {"SOFTWARE/ZEMO/NAME", "x"}, {"SOFTWARE/ZEMO/SUB/KEY", "y"}}},
    {"GeneralHoldsNamesOutsideGroups", "[General]\nTOP=1\n[%General]\nIN=2\n[general]\nLOW=3\n",
     {{"TOP", "1"}, {"General/IN", "2"}, {"LOW", "3"}}},
    {"PercentEscapedNames", "[USE%20PROXY%20SERVER\\50%25]\nUSER%20NAME=a\n%U20ACX=b\n%ZZ=c\n",
     {{"USE PROXY SERVER/50%/USER NAME", "a"}, {QStringLiteral("USE PROXY SERVER/50%/\u20acX"), "b"},
      {"USE PROXY SERVER/50%/%ZZ", "c"}}},
    {"NamesKeepTheirCase", "[Soft\\Key]\nBaud=1\nbaud=2\n", {{"Soft/Key/Baud", "1"}, {"Soft/Key/baud", "2"}}},
    {"BlanksAroundNamesAndValues", "  [ A ]  \n  N  =   v  w  \t\n", {{"A/N", "v  w"}}},
    {"QuotedValueKeepsBlanksCommasAndSemicolons", "[A]\nV=\"  a, b;c = d # e  \"\n",
     {{"A/V", "  a, b;c = d # e  "}}},
    {"Escapes", "[A]\nV=\\\"C:\\\\Temp\\\\\\\" \\n\\r\\t\\a\\101\\x41\\x7fZ\\q\n",
     {{"A/V", QStringLiteral("\"C:\\Temp\\\" \n\r\t\aAA\x7fZ")}}},
    {"HexEscapeTakesEveryHexDigit", "[A]\nV=\\x1\\x41BC\n", {{"A/V", QStringLiteral("\x01\u41bc")}}},
    {"EscapedBlanksStay", "[A]\nV=a \\x20\nW=a \\\n", {{"A/V", "a  "}, {"A/W", "a "}}},
    {"UnquotedCommaMakesAList", "[A]\nL=a, b ,\" c \",\nE=\n",
     {{"A/L", list({"a", "b", " c ", ""})}, {"A/E", ""}}},
    {"SemicolonEndsAnUnquotedValue", "[A]\nV=a;b\n; comment=1\n  ;another\nW=2\n", {{"A/V", "a"}, {"A/W", "2"}}},
    {"UnquotedLineEndsInsideQuotesBelongToTheValue", "[A]\nV=\"one\ntwo\"\nW=3\n", {{"A/V", "one\ntwo"}, {"A/W", "3"}}},
    {"EscapedLineEndContinuesTheValue", "[A]\nV=one\\\r\ntwo\n", {{"A/V", "onetwo"}}},
    {"Utf8ValuesAndByteOrderMark", "\xEF\xBB\xBF[A]\nV=Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC\n",
     {{"A/V", QStringLiteral("Gr\u00fc\u00dfe \u20ac")}}},
    {"DoubledAtIsOneAt", "[A]\nV=@@Variant(x)\nW=@plain\nL=@@a, b\n",
     {{"A/V", "@Variant(x)"}, {"A/W", "@plain"}, {"A/L", list({"@a", "b"})}}},
    {"TypedValuesAreNoText", "[A]\nV=@Variant(\\0\\0\\0\\x7f)\nR=@Rect(1 2 3 4)\nI=@Invalid()\nS=@String(s)\nT=t\n",
     {{"A/S", "s"}, {"A/T", "t"}}, false},
    {"LinesWithoutEqualsAndMissingBracketArePassedOver", "junk\n[A\nV=1\n[B]\nW\nX=2\n", {{"A/V", "1"}, {"B/X", "2"}}},
    {"HashStartsNoComment", "[A]\n#X=1\n", {{"A/#X", "1"}}},
    {"LaterValueWins", "[A]\nV=1\n[B]\nW=0\n[A]\nV=2\n", {{"A/V", "2"}, {"B/W", "0"}}},
    {"Empty", "", {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, IniFileReaderCases, ::testing::ValuesIn(kReaderCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Texts of every kind of character the store may be given, written by the store and read back by
// the reader and by QSettings: the three agree on every one.
TEST(IniFileReader, ReadsBackWhatTheStoreWroteForAnyText)
{
    QRandomGenerator random(740);
    const QString alphabet[] = {QStringLiteral("a"),  QStringLiteral("Z"),  QStringLiteral("0"),  QStringLiteral("9"),
                                QStringLiteral(" "),  QStringLiteral("\t"), QStringLiteral("\r"), QStringLiteral("\n"),
                                QStringLiteral(","),  QStringLiteral(";"),  QStringLiteral("="),  QStringLiteral("#"),
                                QStringLiteral("\""), QStringLiteral("\\"), QStringLiteral("@"),  QStringLiteral("%"),
                                QStringLiteral("["),  QStringLiteral("]"),  QStringLiteral("/"),  QStringLiteral("\x01"),
                                QStringLiteral("\x1f"), QStringLiteral("\x7f"), QStringLiteral("\u00e9"),
                                QStringLiteral("\u20ac"), QStringLiteral("\U0001F600")};
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("Q740.ini"));
    std::vector<QString> texts;
    {
        IniSettingsStore store(fileName);
        SettingsBatch batch(store);
        for (int i = 0; i < 300; ++i) {
            QString text;
            const int length = int(random.bounded(12));
            for (int n = 0; n < length; ++n)
                text += alphabet[random.bounded(int(std::size(alphabet)))];
            texts.push_back(text);
            ASSERT_TRUE(store.writeText(QStringLiteral("SOFTWARE\\T"), QStringLiteral("V%1").arg(i), text));
        }
    }
    IniSettingsStore reread(fileName);
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const Values byQSettings = readByQSettings(bytes);
    for (int i = 0; i < int(texts.size()); ++i) {
        const QString name = QStringLiteral("V%1").arg(i);
        EXPECT_EQ(reread.readText(QStringLiteral("SOFTWARE\\T"), name), std::optional<QString>(texts[size_t(i)]))
            << i << " " << texts[size_t(i)].toStdString();
        EXPECT_EQ(byQSettings.value(QStringLiteral("SOFTWARE/T/") + name).toString(), texts[size_t(i)]) << i;
    }
}

// A file with every form of quoting and escape, read through the store under its own names.
TEST(IniFileReader, StoreReadsEveryFormOfAValue)
{
    IniSettingsStore store(QStringLiteral(Q740_TEST_DATA_DIR "/files/settings-store-escapes.ini"));
    const QString key = QStringLiteral("SOFTWARE\\ZEMO\\Q740\\COM\\SETTINGS\\SETUP");
    const auto read = [&store](const QString &path, const char *name) {
        return store.readText(path, QString::fromLatin1(name)).value_or(QStringLiteral("<none>"));
    };
    EXPECT_EQ(read(QString(), "top"), QStringLiteral("1"));
    EXPECT_EQ(read(key, "baud"), QStringLiteral("3"));
    EXPECT_EQ(read(key, "port"), QStringLiteral("  COM 3, a;b = c # d  "));
    EXPECT_EQ(read(key, "user name"), QStringLiteral("@Variant(x)"));
    EXPECT_EQ(read(key, "esc"), QStringLiteral("\"C:\\Temp\\\" \n\r\t\x01\u41bc"));
    EXPECT_EQ(read(key, "list"), QStringLiteral("a,b,c"));
    EXPECT_EQ(read(key, "comment"), QStringLiteral("<none>"));
}

// ---- The store over files a person or a fault left behind ----------------------------------------

class IniSettingsFromFile : public ::testing::Test
{
protected:
    QString fileName() const { return m_dir.filePath(QStringLiteral("Q740.ini")); }
    QTemporaryDir m_dir;
    const QString m_key = QStringLiteral("SOFTWARE\\ZEMO\\Q740\\COM\\SETTINGS\\SETUP");
};

TEST_F(IniSettingsFromFile, HandEditedNamesAreFoundWhateverTheirCase)
{
    ASSERT_TRUE(writeBytes(fileName(), "[software\\Zemo\\Q740\\com\\settings\\setup]\nbaud=4\nPort = \"COM 3\"\n"));
    IniSettingsStore store(fileName());
    EXPECT_EQ(store.readText(m_key, QStringLiteral("BAUD")), std::optional<QString>(QStringLiteral("4")));
    EXPECT_EQ(store.readText(m_key.toLower(), QStringLiteral("port")), std::optional<QString>(QStringLiteral("COM 3")));
    EXPECT_TRUE(store.keyExists(QStringLiteral("SOFTWARE\\ZEMO\\Q740")));

    // Written back in the store's own spelling, once each.
    ASSERT_TRUE(store.writeText(m_key, QStringLiteral("Baud"), QStringLiteral("5")));
    QFile file(fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[SOFTWARE\\ZEMO\\Q740\\COM\\SETTINGS\\SETUP]\nBAUD=5\nPORT=COM 3\n"));
}

// Whatever the file holds, the store starts, and what it cannot read reads as the default.
struct BadFileCase
{
    const char *name;
    std::function<void(const QString &fileName)> make;
};

class IniSettingsFromBadFile : public IniSettingsFromFile, public ::testing::WithParamInterface<BadFileCase>
{};

TEST_P(IniSettingsFromBadFile, ReadsAsDefaultsWithoutACrash)
{
    GetParam().make(fileName());
    IniSettingsStore store(fileName());
    EXPECT_FALSE(store.readText(m_key, QStringLiteral("BAUD")).has_value());
    EXPECT_FALSE(store.keyExists(m_key));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniSettingsFromBadFile,
    ::testing::Values(
        BadFileCase{"Binary",
                    [](const QString &fileName) {
                        QByteArray bytes;
                        QRandomGenerator random(1);
                        for (int i = 0; i < 64 * 1024; ++i)
                            bytes += char(random.bounded(256));
                        bytes.replace('=', '\0'); // no line that reads as a value
                        ASSERT_TRUE(writeBytes(fileName, bytes));
                    }},
        BadFileCase{"CutInsideAQuote",
                    [](const QString &fileName) {
                        ASSERT_TRUE(writeBytes(fileName, "[SOFTWARE\\ZEMO\\Q740\\COM\\SETTINGS\\SETUP]\nBAUD"));
                    }},
        BadFileCase{"FolderInItsPlace", [](const QString &fileName) { ASSERT_TRUE(QDir().mkpath(fileName)); }},
        BadFileCase{"FarTooLarge",
                    [](const QString &fileName) {
                        // A valid value at the start, then a sparse tail beyond any settings file.
                        QFile file(fileName);
                        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                        file.write("[SOFTWARE\\ZEMO\\Q740\\COM\\SETTINGS\\SETUP]\nBAUD=4\n");
                        ASSERT_TRUE(file.resize(FileRead::kMaxTextFileBytes + 1));
                    }}),
    [](const auto &info) { return std::string(info.param.name); });

// The fault the reader exists for: a save that leaves the file with the same size within the same
// tick of its time stamp. Each new store reads the value of the save just before it.
TEST_F(IniSettingsFromFile, ANewStoreReadsTheLatestSaveOfTheSameSize)
{
    IniSettingsStore writer(fileName());
    for (int value = 0; value < 20; ++value) {
        const QString text = QString::number(value % 10);
        ASSERT_TRUE(writer.writeText(m_key, QStringLiteral("BAUD"), text));
        EXPECT_EQ(IniSettingsStore(fileName()).readText(m_key, QStringLiteral("BAUD")), std::optional<QString>(text))
            << value;
    }
}

} // namespace
} // namespace q740
