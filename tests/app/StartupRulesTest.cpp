/*
 * Tests three start-up rules against the program's shared state: how command-line arguments
 * resolve to one project file, how the splash-hiding prompt behaves around every box, and how the
 * application-wide exception handler reports a fault, writes a recovery file and ends. The
 * fixtures mix in FreshSharedState and read projectState(), mainFormState() and Tables() through
 * it. The exception-handler fixture injects a recovery folder, writer and terminator, so a test
 * sees the files written and the exit codes without the process ending.
 */
#include "app/ApplicationExceptionHandler.h"
#include "app/CommandLineRule.h"
#include "app/SplashHidingPrompt.h"
#include "model/VarDriveState.h"
#include "platform/BoxTiming.h"
#include "support/FreshSharedState.h"
#include "support/ScriptedPrompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>

namespace q740::test {
namespace {

// ---- Command line --------------------------------------------------------------------------

class CommandLineTest : public ::testing::Test, protected FreshSharedState
{
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp stops the test before any file is made in a folder that could not be
        // created.
        ASSERT_TRUE(m_dir.isValid());
        // Opening WriteOnly creates each file empty: one name with a blank to test rejoining split
        // arguments, a plain project and a PLC project.
        for (const char *name : {"My Pump.Q740Proj", "plain.Q740Proj", "ladder.Q740PLC"}) {
            QFile file(m_dir.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // A folder with a project's ending, so the rule must tell files from folders by more than
        // the name.
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.Q740Proj")));
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

TEST_F(CommandLineTest, FileFromTheArguments)
{
    struct Case
    {
        const char *name;
        QStringList arguments;
        QString file;
        bool pending;
    };
    // Each case gives the file expected and whether it is pending. "My" and "Pump.Q740Proj" arrive
    // as two arguments and are joined with one blank into an existing file, so it is pending; two
    // existing files join into a name that exists nowhere, so the joined text is kept but nothing
    // is pending.
    const Case cases[] = {
        {"one argument naming a file", {path(QStringLiteral("plain.Q740Proj"))}, path(QStringLiteral("plain.Q740Proj")),
         true},
        {"a quoted name with a blank arrives whole", {path(QStringLiteral("My Pump.Q740Proj"))},
         path(QStringLiteral("My Pump.Q740Proj")), true},
        {"an unquoted name with a blank is joined again", {path(QStringLiteral("My")), QStringLiteral("Pump.Q740Proj")},
         path(QStringLiteral("My Pump.Q740Proj")), true},
        {"a PLC project", {path(QStringLiteral("ladder.Q740PLC"))}, path(QStringLiteral("ladder.Q740PLC")), true},
        {"a file that does not exist", {path(QStringLiteral("gone.Q740Proj"))}, path(QStringLiteral("gone.Q740Proj")),
         false},
        {"two existing files are no one file", {path(QStringLiteral("plain.Q740Proj")),
                                                path(QStringLiteral("ladder.Q740PLC"))},
         path(QStringLiteral("plain.Q740Proj")) + QStringLiteral(" ") + path(QStringLiteral("ladder.Q740PLC")), false},
        {"a folder is no file", {path(QStringLiteral("folder.Q740Proj"))}, path(QStringLiteral("folder.Q740Proj")),
         false},
        {"an empty argument", {QString()}, QString(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The resolver is checked on its own first; the rule that follows must store the same two
        // values in the project state.
        const CommandLineFile resolved = ResolveCommandLineFile(c.arguments);
        EXPECT_EQ(resolved.file, c.file);
        EXPECT_EQ(resolved.pending, c.pending);
        // The same state is reused for every case, so these checks show that each call sets both
        // fields whatever the previous case left.
        ApplyCommandLineRule(c.arguments);
        EXPECT_EQ(projectState().CommandLineFile, c.file);
        EXPECT_EQ(projectState().CommandLineFilePending, c.pending);
    }
}

TEST_F(CommandLineTest, RelativeNameBecomesAbsolute)
{
    const QString previous = QDir::currentPath();
    // A relative name is resolved against the current directory, which is restored right after the
    // call so later tests run where they started.
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    const CommandLineFile resolved = ResolveCommandLineFile({QStringLiteral("plain.Q740Proj")});
    QDir::setCurrent(previous);
    EXPECT_TRUE(resolved.pending);
    EXPECT_EQ(resolved.file, QFileInfo(path(QStringLiteral("plain.Q740Proj"))).absoluteFilePath());
}

TEST_F(CommandLineTest, NoArgumentsLeaveTheStartValues)
{
    // An empty argument list leaves the file empty and nothing pending.
    ApplyCommandLineRule({});
    EXPECT_TRUE(projectState().CommandLineFile.isEmpty());
    EXPECT_FALSE(projectState().CommandLineFilePending);
}

// ---- Splash and prompts --------------------------------------------------------------------

TEST(SplashHidingPromptTest, SplashGoesBeforeEveryPrompt)
{
    ScriptedPrompt inner;
    QStringList log;
    // The hide callback logs once per call, so the log counts how often the splash was hidden.
    SplashHidingPrompt prompt(inner, [&log] { log << QStringLiteral("hide"); });

    inner.expect(QStringLiteral("question"), PromptButton::Yes);
    EXPECT_EQ(prompt.ask({QString(), QStringLiteral("question"), PromptIcon::Question,
                          PromptButton::Yes | PromptButton::No, PromptButton::None}),
              PromptButton::Yes);
    inner.expectFile(QStringLiteral("/tmp/a.Q740Proj"));
    EXPECT_EQ(prompt.openFileName({}), QStringLiteral("/tmp/a.Q740Proj"));
    inner.expectFile(QString());
    EXPECT_EQ(prompt.saveFileName({}), QString());
    // One hide for each of the three prompts, including the save dialog that answered with an
    // empty name.
    EXPECT_EQ(log.size(), 3);
}

// A box asked for through the splash hider inside a wait of a step on the line: its time is
// decided once, so a question, a list question or a file dialog there is reported once, and
// counted as one box while it is shown.
TEST(SplashHidingPromptTest, ABoxOutOfTimeIsReportedOnce)
{
    ScriptedPrompt inner;
    inner.answerAllWith(PromptButton::Yes);
    SplashHidingPrompt prompt(inner, {});
    QList<int> boxesWhileShown;
    // whileShown takes a PromptRequest and records the open-box count while a question is up; the
    // final check expects two entries of 1, one for each question-type box.
    inner.whileShown = [&](const PromptRequest &) { boxesWhileShown << boxtiming::openBoxes(); };
    const FileDialogRequest file{QStringLiteral("Save Project"), {}, {}, {}};
    const struct
    {
        const char *name;
        std::function<void()> ask;
    } cases[] = {
        {"question", [&] { EXPECT_TRUE(prompt.confirm(QStringLiteral("Replace the values?"))); }},
        {"list question",
         [&] {
             prompt.showList(QStringLiteral("Keep the file's values?"), PromptIcon::Question,
                             PromptButton::Yes | PromptButton::No, PromptButton::None, {QStringLiteral("01-02")});
         }},
        {"open file",
         [&] {
             inner.expectFile(QStringLiteral("/tmp/a.Q740Proj"));
             EXPECT_EQ(prompt.openFileName(file), QStringLiteral("/tmp/a.Q740Proj"));
         }},
        {"save file",
         [&] {
             inner.expectFile(QString());
             EXPECT_EQ(prompt.saveFileName(file), QString());
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ::testing::TestPartResultArray faults;
        {
            // A Step with a do-nothing sender and a Wait mark this scope as inside a wait of a
            // step on the line; both end at the closing brace, so each case starts outside.
            const boxtiming::Step step([](const QByteArray &, std::function<void()>) {});
            const boxtiming::Wait inside;
            // The fake reporter collects the failure the box reports instead of failing this test,
            // and only on this thread.
            const ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &faults);
            c.ask();
        }
        // The test programs fail on a box that holds the line, once for each report.
        ASSERT_EQ(faults.size(), 1);
        EXPECT_THAT(faults.GetTestPartResult(0).message(), ::testing::HasSubstr("a box asked for inside a wait of a step"));
    }
    EXPECT_EQ(boxesWhileShown, (QList<int>{1, 1}));
    // Zero pending means each scripted file answer was used.
    EXPECT_EQ(inner.pendingCount(), 0);
}

// ---- Application-wide exception handler ----------------------------------------------------

class ExceptionHandlerTest : public ::testing::Test, protected FreshSharedState
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Set before each test so the test can see the handler clear the ready flag and keep the
        // project's name and unsaved state.
        mainFormState().MainFormReady = true;
        projectState().ProjectFileName = QStringLiteral("/home/user/Pump.Q740Proj");
        projectState().ProjectModified = true;
        m_handler.setRecoveryFolder(m_dir.path());
        // Records the exit code instead of ending the process.
        m_handler.setTerminator([this](int code) { m_exitCodes << code; });
        // Returns true only if the file opened and the header line was written; overwriting the
        // project state here lets the test check that the handler restores it.
        m_handler.setRecoveryWriter([this](const QString &name) {
            m_written << name;
            // A careless writer that takes the file as the project's: the handler undoes it.
            projectState().ProjectFileName = name;
            projectState().ProjectModified = false;
            QFile file(name);
            return file.open(QIODevice::WriteOnly) && file.write("[FILE INFO]\r\n") > 0;
        });
    }

    // A nonzero parameter count stands for built tables; without it the handler writes no recovery
    // file.
    void haveTables() { Tables().ParameterCount = 804; }

    QTemporaryDir m_dir;
    ScriptedPrompt m_prompt;
    ApplicationExceptionHandler m_handler{m_prompt};
    QStringList m_written;
    QList<int> m_exitCodes;
};

TEST_F(ExceptionHandlerTest, ReportsSavesTheParameterSetAndEnds)
{
    haveTables();
    // The box's text is the fault message between "EXCEPTION ERROR : " and " Program Aborted!".
    m_prompt.expect(QStringLiteral("EXCEPTION ERROR : index out of range Program Aborted!"));

    m_handler.BDVEXEP(QStringLiteral("index out of range"));

    EXPECT_FALSE(mainFormState().MainFormReady);
    ASSERT_EQ(m_written.size(), 1);
    // The recovery file lies directly in the recovery folder.
    EXPECT_EQ(QFileInfo(m_written.first()).absolutePath(), QFileInfo(m_dir.path()).absoluteFilePath());
    EXPECT_TRUE(m_written.first().endsWith(QStringLiteral(".Q7B")));
    EXPECT_TRUE(QFileInfo::exists(m_written.first()));
    EXPECT_EQ(m_handler.RecoveryFile(), m_written.first());
    // The project keeps its name and its unsaved state.
    EXPECT_EQ(projectState().ProjectFileName, QStringLiteral("/home/user/Pump.Q740Proj"));
    EXPECT_TRUE(projectState().ProjectModified);
    EXPECT_EQ(m_prompt.shown().first().icon, PromptIcon::Error);
    EXPECT_EQ(m_exitCodes, QList<int>{ApplicationExceptionHandler::kExitCode});
}

TEST_F(ExceptionHandlerTest, BackupIsWrittenOnceOnly)
{
    haveTables();
    m_prompt.answerAllWith(PromptButton::Ok);
    // A second fault writes no second backup, but the terminator is called again, once per fault.
    m_handler.BDVEXEP(QStringLiteral("first"));
    m_handler.BDVEXEP(QStringLiteral("second"));
    EXPECT_EQ(m_written.size(), 1);
    EXPECT_EQ(m_exitCodes.size(), 2);
}

TEST_F(ExceptionHandlerTest, FaultWhileReportingEndsWithoutASecondBox)
{
    haveTables();
    // The error box runs a message loop; a second fault there ends the program at once.
    class ReentrantPrompt : public ScriptedPrompt
    {
    public:
        ApplicationExceptionHandler *handler = nullptr;
        // Records the request, then, on the first box only, raises a second fault from inside it,
        // as a fault in the box's message loop would.
        PromptButton askNow(const PromptRequest &request) override
        {
            ScriptedPrompt::askNow(request);
            if (handler && shown().size() == 1)
                handler->BDVEXEP(QStringLiteral("again"));
            return PromptButton::Ok;
        }
    } prompt;
    prompt.answerAllWith(PromptButton::Ok);
    ApplicationExceptionHandler handler(prompt);
    prompt.handler = &handler;
    handler.setRecoveryFolder(m_dir.path());
    QStringList written;
    handler.setRecoveryWriter([&written](const QString &name) {
        written << name;
        return true;
    });
    QList<int> exits;
    handler.setTerminator([&exits](int code) { exits << code; });

    handler.BDVEXEP(QStringLiteral("first"));

    EXPECT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(written.size(), 1);
    // One box and one backup, but two exits: the nested fault ends at once, and the outer call
    // still ends after its box returns.
    EXPECT_EQ(exits.size(), 2);
}

TEST_F(ExceptionHandlerTest, NothingToSaveBeforeTheTablesExist)
{
    m_prompt.expect(QStringLiteral("EXCEPTION ERROR : early Program Aborted!"));
    m_handler.BDVEXEP(QStringLiteral("early"));
    EXPECT_TRUE(m_written.isEmpty());
    EXPECT_TRUE(m_handler.RecoveryFile().isEmpty());
    EXPECT_EQ(m_exitCodes.size(), 1);
}

TEST_F(ExceptionHandlerTest, FailedBackupStillReportsAndEnds)
{
    haveTables();
    // The writer fails: recovery is attempted, no file name is kept, and the fault is still
    // reported and ends the program once.
    m_handler.setRecoveryWriter([](const QString &) { return false; });
    m_prompt.expect(QStringLiteral("EXCEPTION ERROR : disk Program Aborted!"));
    m_handler.BDVEXEP(QStringLiteral("disk"));
    EXPECT_TRUE(m_handler.RecoveryAttempted());
    EXPECT_TRUE(m_handler.RecoveryFile().isEmpty());
    EXPECT_EQ(m_exitCodes.size(), 1);
}

} // namespace
} // namespace q740::test
