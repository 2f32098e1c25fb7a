// The recent-documents lists and their file: order, the ten-entry limit, pins, the gallery texts,
// and the INI file read and written as the program keeps it between runs.

#include "app/project/IniDocument.h"
#include "app/project/RecentDocumentList.h"
#include "app/project/TRecentDocumentsController.h"

#include "model-files/FilesFixture.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Checks the recent-documents list, the texts shown for each path, and the INI file that keeps the
// lists between runs. RecentDocumentList keeps paths newest first, up to kMaxEntries, each with a
// pin flag. TRecentDocumentsController holds two such lists, documents and the folders they live
// in. It writes them to the RecentDocuments and RecentPaths sections through IniDocument and reads
// them back, clearing first and emitting changed. The file tests write into a fresh temporary
// folder, and PrintTo makes gtest show QString values in quotes in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace q740::test {
namespace {

using Kind = RecentDocumentList::Kind;
using Gallery = TRecentDocumentsController::Gallery;

// Fills %1 of the pattern with each number from from to to inclusive; ("/p/%1", 1, 3) gives /p/1,
// /p/2, /p/3, and from greater than to gives an empty list.
QStringList numbered(const QString &pattern, int from, int to)
{
    QStringList names;
    for (int i = from; i <= to; ++i)
        names << pattern.arg(i);
    return names;
}

// Takes the list by value so the caller's copy stays as it was; turns oldest-first adding order
// into the newest-first order the list reports.
QStringList reversed(QStringList list)
{
    std::reverse(list.begin(), list.end());
    return list;
}

// ---- The list ----

TEST(RecentDocumentList, NewestFirstAndAnEntryAddedAgainMovesToTheTopKeepingItsPin)
{
    // After these three adds the order is /p/c, /p/b, /p/a, so /p/a sits at index 2.
    RecentDocumentList list(Kind::Document);
    for (const QString &p : {QStringLiteral("/p/a"), QStringLiteral("/p/b"), QStringLiteral("/p/c")})
        list.add(p);
    ASSERT_TRUE(list.setPinned(2, true)); // "/p/a"
    // Adding a path already held moves it to index 0 instead of adding a second entry, and the pin
    // set just before goes with it.
    list.add(QStringLiteral("/p/a"));
    EXPECT_EQ(list.paths(), (QStringList{"/p/a", "/p/c", "/p/b"}));
    EXPECT_TRUE(list.entry(0).pinned);
    // An empty path is ignored, so the count stays at three.
    list.add(QString());
    EXPECT_EQ(list.count(), 3);
}

TEST(RecentDocumentList, NamesThatDifferOnlyInCaseAreTwoFiles)
{
    RecentDocumentList list(Kind::Document);
    list.add(QStringLiteral("/p/Pump.Q740Proj"));
    list.add(QStringLiteral("/p/pump.Q740Proj"));
    // Paths are compared with case, so both spellings stay and the one added later is newest.
    EXPECT_EQ(list.paths(), (QStringList{"/p/pump.Q740Proj", "/p/Pump.Q740Proj"}));
}

TEST(RecentDocumentList, ElevenAddedKeepTheLastTenNewestFirst)
{
    RecentDocumentList list(Kind::Document);
    const QStringList names = numbered(QStringLiteral("/p/project%1.Q740Proj"), 1, 11);
    for (const QString &n : names)
        list.add(n);
    // mid(1) drops project1, the first and so oldest added; reversed, project11 down to project2
    // are the ten kept.
    EXPECT_EQ(list.paths(), reversed(names.mid(1)));
}

TEST(RecentDocumentList, APinnedEntryOutlivesTheLimitAndTheOldestUnpinnedGoes)
{
    RecentDocumentList list(Kind::Document);
    const QStringList names = numbered(QStringLiteral("/p/%1"), 1, 10);
    for (const QString &n : names)
        list.add(n);
    ASSERT_TRUE(list.setPinned(9, true)); // "/p/1", the oldest
    // Each add past the limit evicts the oldest unpinned entry: first /p/2, then /p/3, while
    // pinned /p/1 stays.
    list.add(QStringLiteral("/p/11"));
    list.add(QStringLiteral("/p/12"));
    EXPECT_EQ(list.count(), RecentDocumentList::kMaxEntries);
    EXPECT_GE(list.indexOf(QStringLiteral("/p/1")), 0);
    EXPECT_EQ(list.indexOf(QStringLiteral("/p/2")), -1);
    EXPECT_EQ(list.indexOf(QStringLiteral("/p/3")), -1);
    EXPECT_EQ(list.entry(0).path, QStringLiteral("/p/12"));

    // With every entry pinned the oldest of all goes.
    for (int i = 0; i < list.count(); ++i)
        list.setPinned(i, true);
    // The last path is captured rather than named, since with nothing unpinned the eviction falls
    // on the oldest whatever it is.
    const QString oldest = list.entry(list.count() - 1).path;
    list.add(QStringLiteral("/p/13"));
    EXPECT_EQ(list.count(), RecentDocumentList::kMaxEntries);
    EXPECT_EQ(list.indexOf(oldest), -1);
}

TEST(RecentDocumentList, AppendAsReadBackSkipsEmptyRepeatedAndSurplusPaths)
{
    RecentDocumentList list(Kind::Folder);
    // append adds at the end with the given pin, as when reading a saved list in order, and
    // returns false for a repeated or empty path.
    EXPECT_TRUE(list.append(QStringLiteral("/a"), true));
    EXPECT_FALSE(list.append(QStringLiteral("/a"), false));
    EXPECT_FALSE(list.append(QString(), false));
    for (const QString &n : numbered(QStringLiteral("/f%1"), 1, 12))
        list.append(n, false);
    // /a plus /f1 to /f9 fill the ten slots, so /f10 to /f12 are refused.
    EXPECT_EQ(list.count(), RecentDocumentList::kMaxEntries);
    EXPECT_EQ(list.entry(0), (RecentDocumentList::Entry{QStringLiteral("/a"), true}));
    EXPECT_EQ(list.entry(9).path, QStringLiteral("/f9"));
    // Index 10 is one past the last entry; out-of-range indices give false and leave the list as
    // it was.
    EXPECT_FALSE(list.removeAt(10));
    EXPECT_FALSE(list.setPinned(-1, true));
}

// One row of the path-text table: the gtest name, the input path, and the expected caption,
// description and folder.
struct TextCase
{
    const char *name;
    QString path;
    QString caption;
    QString description;
    QString folder;
};

class RecentDocumentTexts : public ::testing::TestWithParam<TextCase>
{};

TEST_P(RecentDocumentTexts, CaptionDescriptionAndFolder)
{
    const TextCase &c = GetParam();
    // The caption is the last path part, the description lists every part after a » separator, and
    // folderOf is the parent; for the root these become "/", " » " and "/".
    EXPECT_EQ(RecentDocumentList::caption(c.path), c.caption);
    EXPECT_EQ(RecentDocumentList::description(c.path), c.description);
    EXPECT_EQ(RecentDocumentList::folderOf(c.path), c.folder);
}

// The name field becomes the test's suffix, for example
// Paths/RecentDocumentTexts.CaptionDescriptionAndFolder/Root.
INSTANTIATE_TEST_SUITE_P(
    Paths, RecentDocumentTexts,
    ::testing::Values(
        TextCase{"ProjectFile", "/home/user/Pump station.Q740Proj", "Pump station.Q740Proj",
                 " \u00bb home \u00bb user \u00bb Pump station.Q740Proj", "/home/user"},
        TextCase{"FileInRoot", "/x.Q740Proj", "x.Q740Proj", " \u00bb x.Q740Proj", "/"},
        TextCase{"Folder", "/home/user/Projects", "Projects", " \u00bb home \u00bb user \u00bb Projects", "/home/user"},
        TextCase{"Root", "/", "/", " \u00bb ", "/"}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- The file ----

class RecentDocumentsFile : public ::testing::Test
{
protected:
    // The default name is the file the program keeps; other names let a test point at a missing
    // file or through a plain file.
    QString path(const QString &name = QStringLiteral("Q740LINK_RecentDocuments.ini")) const { return m_dir.filePath(name); }
    // Each test gets its own temporary folder, removed with the fixture.
    QTemporaryDir m_dir;
};

TEST_F(RecentDocumentsFile, WrittenSectionsHoldCountPathsAndPinsInPositionOrder)
{
    TRecentDocumentsController recent;
    recent.Add(QStringLiteral("/work/a/one.Q740Proj"));
    recent.Add(QStringLiteral("/work/b/two.Q740Proj"));
    recent.Add(QStringLiteral("/work/a/three.Q740Proj"));
    // Index 1 is two.Q740Proj, since three was added last and so sits at index 0.
    ASSERT_TRUE(recent.setPinned(Gallery::Documents, 1, true));
    ASSERT_TRUE(recent.SaveToIniFile(path()));

    IniDocument ini;
    ASSERT_TRUE(ini.load(path()));
    // Keys come in writing order: Count first, then each position followed by its Pinned flag.
    EXPECT_EQ(ini.keys(QStringLiteral("RecentDocuments")),
              (QStringList{"Count", "0", "0Pinned", "1", "1Pinned", "2", "2Pinned"}));
    EXPECT_EQ(ini.value(QStringLiteral("RecentDocuments"), QStringLiteral("Count")), QStringLiteral("3"));
    EXPECT_EQ(ini.value(QStringLiteral("RecentDocuments"), QStringLiteral("0")), QStringLiteral("/work/a/three.Q740Proj"));
    EXPECT_EQ(ini.value(QStringLiteral("RecentDocuments"), QStringLiteral("1")), QStringLiteral("/work/b/two.Q740Proj"));
    EXPECT_EQ(ini.value(QStringLiteral("RecentDocuments"), QStringLiteral("1Pinned")), QStringLiteral("1"));
    EXPECT_EQ(ini.value(QStringLiteral("RecentDocuments"), QStringLiteral("2Pinned")), QStringLiteral("0"));
    // Folders come from the documents: /work/a appears once though two documents are in it, and is
    // newest because three was added last.
    EXPECT_EQ(ini.value(QStringLiteral("RecentPaths"), QStringLiteral("Count")), QStringLiteral("2"));
    EXPECT_EQ(ini.value(QStringLiteral("RecentPaths"), QStringLiteral("0")), QStringLiteral("/work/a"));
    EXPECT_EQ(ini.value(QStringLiteral("RecentPaths"), QStringLiteral("1")), QStringLiteral("/work/b"));
}

TEST_F(RecentDocumentsFile, AFileOfThreeEntriesReadsBackInTheSavedOrderWithItsPins)
{
    // Lines end in CR LF here, and the RecentPaths section carries its own pins.
    ASSERT_TRUE(writeBytes(path(), "[RecentDocuments]\r\nCount=3\r\n0=/p/c.Q740Proj\r\n0Pinned=0\r\n"
                                   "1=/p/b.Q740Proj\r\n1Pinned=1\r\n2=/q/a.Q740Proj\r\n2Pinned=0\r\n"
                                   "[RecentPaths]\r\nCount=2\r\n0=/p\r\n0Pinned=1\r\n1=/q\r\n1Pinned=0\r\n"));
    TRecentDocumentsController recent;
    QSignalSpy changed(&recent, &TRecentDocumentsController::changed);
    ASSERT_TRUE(recent.LoadFromIniFile(path()));
    // One changed signal for the whole load, not one per entry.
    EXPECT_EQ(changed.count(), 1);
    const QList<RecentDocumentList::Entry> documents{
        {"/p/c.Q740Proj", false}, {"/p/b.Q740Proj", true}, {"/q/a.Q740Proj", false}};
    EXPECT_EQ(recent.recentDocuments().entries(), documents);
    EXPECT_EQ(recent.recentPaths().entries(), (QList<RecentDocumentList::Entry>{{"/p", true}, {"/q", false}}));

    // Written back unchanged and read again: the same lists.
    ASSERT_TRUE(recent.SaveToIniFile(path()));
    TRecentDocumentsController again;
    ASSERT_TRUE(again.LoadFromIniFile(path()));
    EXPECT_EQ(again.recentDocuments().entries(), documents);
    EXPECT_EQ(again.recentPaths().entries(), recent.recentPaths().entries());
}

struct ReadCase
{
    const char *name;
    QByteArray text;
    QStringList documents;
};

class RecentDocumentsFileRead : public RecentDocumentsFile, public ::testing::WithParamInterface<ReadCase>
{};

TEST_P(RecentDocumentsFileRead, TakesWhatItCanAndNeverMore)
{
    // Each case's file text is written raw, then read by a controller that already holds one path.
    ASSERT_TRUE(writeBytes(path(), GetParam().text));
    TRecentDocumentsController recent;
    recent.Add(QStringLiteral("/before/loading.Q740Proj")); // a read clears the list first
    // The result is not checked because some cases cannot be read; only the list left behind
    // matters.
    recent.LoadFromIniFile(path());
    EXPECT_EQ(recent.recentDocuments().paths(), GetParam().documents);
}

// A section that claims and holds twelve entries, /p/0 to /p/11, to show that only 0 to 9 are
// taken.
QByteArray twelveEntries()
{
    QByteArray text = "[RecentDocuments]\nCount=12\n";
    for (int i = 0; i < 12; ++i)
        text += QByteArray::number(i) + "=/p/" + QByteArray::number(i) + ".Q740Proj\n";
    return text;
}

// Count limits reading in both directions: Count=5 with two entries gives two, Count=1 gives one,
// and a non-number or negative Count gives none. Repeated and empty paths are skipped, section and
// key names match in any case, quotes keep blanks at both ends, and eight raw bytes with a NUL
// give nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecentDocumentsFileRead,
    ::testing::Values(
        ReadCase{"NoSection", "[Other]\nCount=2\n0=/x\n", {}},
        ReadCase{"CountBeyondTheEntries", "[RecentDocuments]\nCount=5\n0=/a\n1=/b\n", {"/a", "/b"}},
        ReadCase{"CountBelowTheEntries", "[RecentDocuments]\nCount=1\n0=/a\n1=/b\n", {"/a"}},
        ReadCase{"CountNotANumber", "[RecentDocuments]\nCount=many\n0=/a\n", {}},
        ReadCase{"CountNegative", "[RecentDocuments]\nCount=-4\n0=/a\n", {}},
        ReadCase{"CountHuge", "[RecentDocuments]\nCount=2147483647\n0=/a\n", {"/a"}},
        ReadCase{"RepeatedAndEmptyPaths", "[RecentDocuments]\nCount=4\n0=/a\n1=\n2=/a\n3=/b\n", {"/a", "/b"}},
        ReadCase{"MoreThanTen", twelveEntries(), numbered(QStringLiteral("/p/%1.Q740Proj"), 0, 9)},
        ReadCase{"NamesInAnyCase", "[recentdocuments]\ncount=1\n0=/a\n", {"/a"}},
        ReadCase{"QuotedPathWithBlanks", "[RecentDocuments]\nCount=1\n0=\" /p/blank end \"\n", {" /p/blank end "}},
        ReadCase{"NotText", QByteArray("\x00\xff\xfe[\x01=\x02", 8), {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(RecentDocumentsFile, MissingOrOversizedFileGivesEmptyLists)
{
    TRecentDocumentsController recent;
    // A missing file returns false and leaves both lists empty.
    EXPECT_FALSE(recent.LoadFromIniFile(path(QStringLiteral("none.ini"))));
    EXPECT_EQ(recent.recentDocuments().count(), 0);

    QByteArray huge = "[RecentDocuments]\nCount=1\n0=/a\n";
    // kMaxFileBytes of padding on top of a valid section takes the file past the limit, so the
    // whole file is refused and no entry is read.
    huge += QByteArray(int(IniDocument::kMaxFileBytes), ';');
    ASSERT_TRUE(writeBytes(path(), huge));
    EXPECT_FALSE(recent.LoadFromIniFile(path()));
    EXPECT_EQ(recent.recentDocuments().count(), 0);
}

TEST_F(RecentDocumentsFile, PathsThatALineCannotHoldAreLeftOutAndBlanksSurvive)
{
    TRecentDocumentsController recent;
    recent.Add(QStringLiteral("/p/ends with blank .Q740Proj "));
    // A path with a line break cannot go on one line, so saving leaves it out while the trailing
    // blank of the first path survives the round trip.
    recent.Add(QStringLiteral("/p/two\nlines.Q740Proj"));
    recent.Add(QStringLiteral("/p/plain.Q740Proj"));
    ASSERT_TRUE(recent.SaveToIniFile(path()));
    TRecentDocumentsController again;
    ASSERT_TRUE(again.LoadFromIniFile(path()));
    EXPECT_EQ(again.recentDocuments().paths(),
              (QStringList{"/p/plain.Q740Proj", "/p/ends with blank .Q740Proj "}));
}

TEST_F(RecentDocumentsFile, OtherSectionsOfTheFileAreKept)
{
    ASSERT_TRUE(writeBytes(path(), "[Window]\nLeft=10\n[RecentDocuments]\nCount=1\n0=/old\n0Pinned=0\n"));
    TRecentDocumentsController recent;
    recent.Add(QStringLiteral("/new/x.Q740Proj"));
    ASSERT_TRUE(recent.SaveToIniFile(path()));
    IniDocument ini;
    ASSERT_TRUE(ini.load(path()));
    // A section the controller does not own survives its rewrite of the file.
    EXPECT_EQ(ini.value(QStringLiteral("Window"), QStringLiteral("Left")), QStringLiteral("10"));
    EXPECT_EQ(ini.value(QStringLiteral("RecentDocuments"), QStringLiteral("0")), QStringLiteral("/new/x.Q740Proj"));
    // Count, 0 and 0Pinned: the old /old entry is replaced, not kept beside the new one.
    EXPECT_EQ(ini.keys(QStringLiteral("RecentDocuments")).size(), 3);
}

TEST_F(RecentDocumentsFile, AFileThatCannotBeWrittenIsReportedAndTheOldOneStays)
{
    // A plain file named plain makes plain/… a path that cannot be created, so the save has to
    // fail.
    ASSERT_TRUE(writeBytes(path(QStringLiteral("plain")), "not a folder"));
    TRecentDocumentsController recent;
    recent.Add(QStringLiteral("/a/b.Q740Proj"));
    QString error;
    EXPECT_FALSE(recent.SaveToIniFile(path(QStringLiteral("plain/Q740LINK_RecentDocuments.ini")), &error));
    EXPECT_FALSE(error.isEmpty());
    // The failed save leaves the blocking file's bytes as they were.
    EXPECT_EQ(readBytes(path(QStringLiteral("plain"))), QByteArray("not a folder"));
}

TEST(IniDocument, KeysAndValuesThatALineCannotHoldAreRefused)
{
    IniDocument ini;
    // Refused in turn: '=' in a key, a key starting with '[', a CR in a value, and ']' in a
    // section name.
    EXPECT_FALSE(ini.setValue(QStringLiteral("S"), QStringLiteral("a=b"), QStringLiteral("v")));
    EXPECT_FALSE(ini.setValue(QStringLiteral("S"), QStringLiteral("[k"), QStringLiteral("v")));
    EXPECT_FALSE(ini.setValue(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("a\rb")));
    EXPECT_FALSE(ini.setValue(QStringLiteral("S]"), QStringLiteral("k"), QStringLiteral("v")));
    // None of the refused calls left section S behind.
    EXPECT_FALSE(ini.hasSection(QStringLiteral("S")));
    EXPECT_TRUE(ini.setValue(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("\"quoted\"")));
    IniDocument back;
    back.parse(ini.text());
    // Section and key lookups ignore case, and a value that itself starts and ends with quotes
    // reads back with them, unlike the quoted path above, which loses them.
    EXPECT_EQ(back.value(QStringLiteral("s"), QStringLiteral("K")), QStringLiteral("\"quoted\""));
}

} // namespace
} // namespace q740::test
