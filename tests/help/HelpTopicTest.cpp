/*
 * Checks how THelp turns a topic into a page and when it shows it: HelpFolder::pageFileName is
 * tried on a table of names, and HelpTopic on a fixture help folder holding a.htm, sub/inner.htm
 * and the shipped pages. A RecordingDisplay stands in for the window and keeps every page and
 * folder it was asked to show. HelpTopic is expected to give 1 only for a page that really lies
 * inside the help folder, and 0 in every other case. Further cases cover how setChmFile picks the
 * folder, a symbolic link that leads out of it, and a THelp built with no display.
 */
#include "HelpFixture.h"

#include "platform/help/HelpFolder.h"
#include "platform/help/THelp.h"

namespace q740 {
namespace {

// One row of the name table: name labels the row in the report, topic is the input and page the
// expected file name.
struct PageNameCase
{
    const char *name;
    const char *topic;
    const char *page;
};

// gtest prints a failing parameter through this overload, so a failure names the row instead of
// dumping pointers.
void PrintTo(const PageNameCase &c, std::ostream *out)
{
    *out << c.name;
}

class HelpPageName : public ::testing::TestWithParam<PageNameCase>
{
};

TEST_P(HelpPageName, ReplacesOrAppendsTheExtension)
{
    // Only a dot in the last path part counts, and only the last one: "a.b.c" keeps "a.b" and gets
    // ".htm", while "sub.d/page" just gets ".htm" appended.
    EXPECT_EQ(HelpFolder::pageFileName(QString::fromUtf8(GetParam().topic)), QString::fromUtf8(GetParam().page));
}

// The lambda gives each row its name as the test suffix, so a failure reads as
// Table/HelpPageName.ReplacesOrAppendsTheExtension/Plain and the like.
INSTANTIATE_TEST_SUITE_P(Table, HelpPageName,
                         ::testing::Values(PageNameCase{"Plain", "Edit_Parameters", "Edit_Parameters.htm"},
                                           PageNameCase{"Replaced", "a.b", "a.htm"},
                                           PageNameCase{"LastExtensionOnly", "a.b.c", "a.b.htm"},
                                           PageNameCase{"AlreadyHtm", "contents.htm", "contents.htm"},
                                           PageNameCase{"DotInFolderOnly", "sub.d/page", "sub.d/page.htm"},
                                           PageNameCase{"Parent", "../x", "../x.htm"}),
                         [](const auto &info) { return std::string(info.param.name); });

struct TopicCase
{
    const char *name;
    const char *topic;
    const char *page; // shown page relative to the help folder, or null when refused
};

void PrintTo(const TopicCase &c, std::ostream *out)
{
    *out << c.name;
}

// The fixture and the parameter come from two bases because TestWithParam would not bring the
// fixture's folders.
class HelpTopicOpens : public HelpFolderFixture, public ::testing::WithParamInterface<TopicCase>
{
};

TEST_P(HelpTopicOpens, ShowsThePageInsideTheFolderOnly)
{
    writeFile(help + QStringLiteral("/a.htm"), "<html><body>a</body></html>");
    writeFile(help + QStringLiteral("/sub/inner.htm"), "<html><body>inner</body></html>");
    copyShippedPages();
    RecordingDisplay display;
    THelp component(&display);
    // Every row needs a help folder, so a failed lookup stops the row here rather than giving
    // misleading page results.
    component.setChmFile(QStringLiteral("Q740LINKP.hlp"));
    ASSERT_FALSE(component.ChmFile().isEmpty());

    const TopicCase &c = GetParam();
    const int result = component.HelpTopic(QString::fromUtf8(c.topic));
    if (c.page) {
        EXPECT_EQ(result, 1);
        // A shown page is passed exactly once, as the full path inside the help folder, together
        // with the canonical folder path.
        EXPECT_EQ(display.pages, QStringList{helpFile(QString::fromUtf8(c.page))});
        EXPECT_EQ(display.folders, QStringList{QDir(help).canonicalPath()});
    } else {
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(display.pages.isEmpty());
    }
}

// Names are checked after resolving: "sub/../a" ends inside and opens a.htm, "sub/../../x" ends
// above and is refused. A wrong case ("Contents"), a bare folder and an empty topic give no page.
INSTANTIATE_TEST_SUITE_P(
    Table, HelpTopicOpens,
    ::testing::Values(TopicCase{"EditParameters", "Edit_Parameters", "Edit_Parameters.htm"},
                      TopicCase{"Contents", "contents", "contents.htm"},
                      TopicCase{"ExtensionReplaced", "a.b", "a.htm"},
                      TopicCase{"InsideThroughSubfolder", "sub/../a", "a.htm"},
                      TopicCase{"Subfolder", "sub/inner", "sub/inner.htm"},
                      TopicCase{"ParentRefused", "../x", nullptr},
                      TopicCase{"ParentThroughSubfolderRefused", "sub/../../x", nullptr},
                      TopicCase{"AbsoluteRefused", "/etc/hostname", nullptr},
                      TopicCase{"MissingPage", "No_Such_Topic", nullptr},
                      TopicCase{"CaseMatters", "Contents", nullptr},
                      TopicCase{"FolderIsNoPage", "sub", nullptr},
                      TopicCase{"Empty", "", nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(HelpFolderFixture, WithoutAHelpFolderEveryTopicGivesZeroAndShowsNothing)
{
    RecordingDisplay display;
    THelp component(&display);
    // Before setChmFile there is no folder at all, so ChmFile is empty.
    EXPECT_EQ(component.ChmFile(), QString());
    EXPECT_EQ(component.HelpTopic(QStringLiteral("contents")), 0);

    component.setChmFile(QStringLiteral("Missing.hlp"));
    EXPECT_EQ(component.ChmFile(), QString());
    EXPECT_EQ(component.HelpTopic(QStringLiteral("contents")), 0);
    EXPECT_TRUE(display.pages.isEmpty());
}

// The folder comes from the file name alone, looked up in the program folder: "Other" gives
// program/Other.
TEST_F(HelpFolderFixture, HelpFileNameGivesTheFolderOfTheProgramFolder)
{
    ASSERT_TRUE(QDir().mkpath(program + QStringLiteral("/Other")));
    THelp component;
    // Only the file name counts: a folder in the name does not move help out of the program folder.
    component.setChmFile(QStringLiteral("/somewhere/else/Q740LINKP.hlp"));
    EXPECT_EQ(component.ChmFile(), QDir(help).canonicalPath());

    // A name whose folder is missing keeps the help in use.
    for (const char *name : {"Missing.hlp", "", ".hlp", "..", "..hlp", ".", "../Q740LINKP"}) {
        SCOPED_TRACE(name);
        component.setChmFile(QString::fromUtf8(name));
        EXPECT_EQ(component.ChmFile(), QDir(help).canonicalPath());
    }

    component.setChmFile(QStringLiteral("Other"));
    EXPECT_EQ(component.ChmFile(), QDir(program + QStringLiteral("/Other")).canonicalPath());
}

TEST_F(HelpFolderFixture, APageLinkedOutOfTheFolderIsRefused)
{
    // The link's name lies inside the help folder but it leads to program/outside.htm, so
    // resolving it must refuse the page.
    ASSERT_TRUE(QFile::link(program + QStringLiteral("/outside.htm"), help + QStringLiteral("/Linked.htm")));
    RecordingDisplay display;
    THelp component(&display);
    component.setChmFile(QStringLiteral("Q740LINKP.hlp"));
    EXPECT_EQ(component.HelpTopic(QStringLiteral("Linked")), 0);
    // An absolute name of an existing page beside the help folder.
    EXPECT_EQ(component.HelpTopic(program + QStringLiteral("/outside")), 0);
    EXPECT_TRUE(display.pages.isEmpty());
}

// With no display there is nowhere to show the page, so even an existing page gives 0.
TEST_F(HelpFolderFixture, NoDisplayGivesZero)
{
    copyShippedPages();
    THelp component;
    component.setChmFile(QStringLiteral("Q740LINKP.hlp"));
    EXPECT_EQ(component.HelpTopic(QStringLiteral("contents")), 0);
}

} // namespace
} // namespace q740
