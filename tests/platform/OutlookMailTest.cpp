#include "platform/AppFolders.h"
#include "platform/BoxTiming.h"
#include "platform/IWaiter.h"
#include "platform/OutlookMail.h"
#include "support/ManualWaiter.h"
#include "support/ScriptedPrompt.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/types.h>

using namespace q740;

namespace {

// A stand-in xdg-email first in PATH: it records its arguments (NUL-separated) and its process id,
// then exits with $STUB_EXIT, or stays running while $STUB_STAY is set; with $STUB_HOLD set it
// exits only once the file "go" is in $STUB_DIR.
class StubMail : public ::testing::Test
{
protected:
    // STUB_* is cleared here as well as in TearDown, so a value left in the process environment
    // cannot change how this test's stub ends.
    void SetUp() override
    {
        ASSERT_TRUE(bin.isValid());
        ASSERT_TRUE(work.isValid());
        QFile stub(bin.filePath(QStringLiteral("xdg-email")));
        ASSERT_TRUE(stub.open(QIODevice::WriteOnly));
        // Each argument is followed by a NUL, so an argument with blanks or newlines comes back as
        // one item. STUB_STAY uses exec, so the sleep keeps the process id that was already
        // written. STUB_HOLD polls every 0.02 s for the "go" file.
        stub.write("#!/bin/sh\n"
                   "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$STUB_DIR/args.tmp\"\n"
                   "mv \"$STUB_DIR/args.tmp\" \"$STUB_DIR/args\"\n"
                   // Written whole, then renamed: the test reads it as soon as it exists.
                   "echo $$ > \"$STUB_DIR/pid.tmp\"\n"
                   "mv \"$STUB_DIR/pid.tmp\" \"$STUB_DIR/pid\"\n"
                   "if [ -n \"$STUB_STAY\" ]; then exec sleep 60; fi\n"
                   "if [ -n \"$STUB_HOLD\" ]; then while [ ! -e \"$STUB_DIR/go\" ]; do sleep 0.02; done; fi\n"
                   "exit ${STUB_EXIT:-0}\n");
        stub.close();
        // Without the owner execute bit, starting xdg-email would fail instead of running the
        // stub.
        ASSERT_TRUE(stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        oldPath = qgetenv("PATH");
        // The stub folder is prepended, so it shadows any real xdg-email while the rest of PATH
        // still resolves /bin/sh, mv and sleep.
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + oldPath);
        qputenv("STUB_DIR", QFile::encodeName(work.path()));
        qunsetenv("STUB_EXIT");
        qunsetenv("STUB_STAY");
        qunsetenv("STUB_HOLD");
    }
    // The stub's process id, once it has written it.
    pid_t stubPid()
    {
        // The loop processes events while it polls for up to 10 s, so the code under test can
        // still react to the child. The result is 0 if the file never appears or cannot be opened.
        const QString pidFile = work.filePath(QStringLiteral("pid"));
        QDeadlineTimer deadline(10000);
        while (!QFile::exists(pidFile) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QFile file(pidFile);
        return file.open(QIODevice::ReadOnly) ? pid_t(file.readAll().trimmed().toLongLong()) : 0;
    }
    // Lets a stub held by $STUB_HOLD end.
    bool releaseStub()
    {
        // Opening the file write-only creates it empty, and its existence is all the stub checks
        // for.
        QFile go(work.filePath(QStringLiteral("go")));
        return go.open(QIODevice::WriteOnly);
    }
    void TearDown() override
    {
        qputenv("PATH", oldPath);
        qunsetenv("STUB_DIR");
        qunsetenv("STUB_EXIT");
        qunsetenv("STUB_STAY");
        qunsetenv("STUB_HOLD");
    }
    // The args file appears only after the stub has run, and only whole, because it is renamed
    // into place.
    bool started() const { return QFile::exists(work.filePath(QStringLiteral("args"))); }
    QStringList recorded() const
    {
        QFile file(work.filePath(QStringLiteral("args")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList args;
        // Splitting "a\0b\0" gives "a", "b" and a trailing empty item, which removeLast drops.
        for (const QByteArray &a : file.readAll().split('\0'))
            args << QString::fromUtf8(a);
        args.removeLast(); // after the last NUL
        return args;
    }
    // Only the subject, body, attachment and recipient vary between tests; the sender fields are
    // fixed.
    int send(const QString &subject, const QString &body, const QString &attachment, const QString &to,
             IWaiter &waiter)
    {
        return SendMapiMail(waiter, prompt, subject, body, attachment, QStringLiteral("unused"),
                            QStringLiteral("Sender"), QStringLiteral("sender@example.com"),
                            QStringLiteral("Recipient Name"), to);
    }

    QTemporaryDir bin;
    QTemporaryDir work;
    QByteArray oldPath;
    test::ScriptedPrompt prompt;
    EventLoopWaiter waiter;
};

struct ArgumentCase
{
    const char *name;
    QString subject;
    QString body;
    QString attachment; // relative: inside the work folder; "-" prefix kept
    QString to;
    QStringList expected; // "ATTACH" stands for the attachment's absolute path
};

class OutlookMailArguments : public StubMail, public ::testing::WithParamInterface<ArgumentCase>
{
};

TEST_P(OutlookMailArguments, ReachXdgEmailAsOneArgumentEach)
{
    const ArgumentCase &c = GetParam();
    // An empty attachment stays empty instead of becoming the work folder's own path.
    const QString attachment = c.attachment.isEmpty() ? QString() : work.filePath(c.attachment);
    EXPECT_EQ(send(c.subject, c.body, attachment, c.to, waiter), 0);
    QStringList expected = c.expected;
    // The placeholder is replaced with the absolute path, which only the test knows.
    expected.replaceInStrings(QStringLiteral("ATTACH"), attachment);
    EXPECT_EQ(recorded(), expected);
    EXPECT_TRUE(prompt.shown().isEmpty());
}

// "--utf8" always comes first, and subject, body and attach options appear only for non-empty
// values. The recipient becomes one mailto: argument with "?", "=", "&" and "%" percent-encoded,
// so "d%20" turns into "d%2520" and the address cannot add headers.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutlookMailArguments,
    ::testing::Values(
        ArgumentCase{"monitor_report", QStringLiteral("Monitor Report"), QStringLiteral("The monitor report."),
                     QStringLiteral("Q740PROJECT Monitor.pdf"), QStringLiteral("service@drive.example"),
                     {QStringLiteral("--utf8"), QStringLiteral("--subject"), QStringLiteral("Monitor Report"),
                      QStringLiteral("--body"), QStringLiteral("The monitor report."), QStringLiteral("--attach"),
                      QStringLiteral("ATTACH"), QStringLiteral("mailto:service@drive.example")}},
        ArgumentCase{"attachment_only", {}, {}, QStringLiteral("Q740PROJECT Parameters.pdf"), {},
                     {QStringLiteral("--utf8"), QStringLiteral("--attach"), QStringLiteral("ATTACH")}},
        ArgumentCase{"everything_empty", {}, {}, {}, {}, {QStringLiteral("--utf8")}},
        ArgumentCase{"awkward_texts", QStringLiteral("He said \"stop\" & it's 50% done"),
                     QStringLiteral("Line one\nLine two; $(rm -rf ~) `x` \u00c4\u00f6\u20ac"), {}, {},
                     {QStringLiteral("--utf8"), QStringLiteral("--subject"),
                      QStringLiteral("He said \"stop\" & it's 50% done"), QStringLiteral("--body"),
                      QStringLiteral("Line one\nLine two; $(rm -rf ~) `x` \u00c4\u00f6\u20ac")}},
        ArgumentCase{"attachment_named_like_an_option", {}, {}, QStringLiteral("-rf report.pdf"), {},
                     {QStringLiteral("--utf8"), QStringLiteral("--attach"), QStringLiteral("ATTACH")}},
        ArgumentCase{"recipient_with_leading_dash", {}, {}, {}, QStringLiteral("-x@b.example"),
                     {QStringLiteral("--utf8"), QStringLiteral("mailto:-x@b.example")}},
        ArgumentCase{"recipient_with_a_header", {}, {}, {}, QStringLiteral("a@b.example?cc=c&bcc=d%20"),
                     {QStringLiteral("--utf8"), QStringLiteral("mailto:a@b.example%3Fcc%3Dc%26bcc%3Dd%2520")}}),
    [](const ::testing::TestParamInfo<ArgumentCase> &info) { return std::string(info.param.name); });

// The current folder is changed so that a relative "-x.pdf" would resolve inside the work folder.
// It is restored before the checks, so a failing check leaves the working folder as it was.
TEST_F(StubMail, TheAttachmentIsAlwaysAnAbsolutePath)
{
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    const int result = send({}, {}, QStringLiteral("-x.pdf"), {}, waiter);
    QDir::setCurrent(saved);
    EXPECT_EQ(result, 0);
    const QStringList args = recorded();
    ASSERT_EQ(args.size(), 3);
    EXPECT_EQ(args[1], QStringLiteral("--attach"));
    // An absolute path starts with "/", so the name cannot be read as an option.
    EXPECT_TRUE(args[2].startsWith(QLatin1Char('/'))) << args[2].toStdString();
    EXPECT_EQ(QFileInfo(args[2]).fileName(), QStringLiteral("-x.pdf"));
}

class OutlookMailRefused : public StubMail, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(OutlookMailRefused, AnAddressThatIsNotOneLocalAtDomainStartsNothing)
{
    // Code 25 is the table's INVALID RECIPIENTS. The cases cover no "@", a blank, a second "@"
    // after "?", an empty local part, an empty domain, a leading blank, a trailing newline and a
    // non-ASCII local part.
    prompt.expect(QStringLiteral("Error detected while sending mail [INVALID RECIPIENTS]"));
    EXPECT_EQ(send(QStringLiteral("s"), {}, work.filePath(QStringLiteral("r.pdf")), QString::fromUtf8(GetParam()), waiter),
              25);
    EXPECT_FALSE(started());
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].icon, PromptIcon::Error);
}

INSTANTIATE_TEST_SUITE_P(Addresses, OutlookMailRefused,
                         ::testing::Values("nobody", "a b@c.example", "a@b.example?cc=c@d.example", "@b.example",
                                           "a@", " a@b.example", "a@b.example\n", "j\u00fcrgen@b.example"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             // Cases are named by index because the addresses hold characters
                             // gtest does not allow in test names.
                             return "case" + std::to_string(info.index);
                         });

struct ExitCase
{
    const char *name;
    // PromptIcon::None means the case expects no prompt to be shown.
    int exitCode; // -1: no xdg-email at all
    bool attachment;
    int result;
    PromptIcon icon; // None: nothing shown
    const char *text;
};

class OutlookMailExit : public StubMail, public ::testing::WithParamInterface<ExitCase>
{
};

TEST_P(OutlookMailExit, GivesItsResultAndMessage)
{
    const ExitCase &c = GetParam();
    if (c.exitCode < 0)
        qputenv("PATH", QFile::encodeName(work.filePath(QStringLiteral("nothing-here"))));
    else
        qputenv("STUB_EXIT", QByteArray::number(c.exitCode));
    const QString attachment = c.attachment ? work.filePath(QStringLiteral("Q740PROJECT Parameters.pdf")) : QString();
    QString text = QString::fromUtf8(c.text);
    // The word PATH in the expected text stands for the attachment path, not the environment
    // variable.
    text.replace(QStringLiteral("PATH"), attachment);
    if (c.icon != PromptIcon::None)
        prompt.expect(text);
    EXPECT_EQ(send({}, {}, attachment, QStringLiteral("a@b.example"), waiter), c.result);
    ASSERT_EQ(prompt.shown().size(), c.icon == PromptIcon::None ? 0 : 1);
    if (c.icon != PromptIcon::None) {
        EXPECT_EQ(prompt.shown()[0].text, text);
        EXPECT_EQ(prompt.shown()[0].icon, c.icon);
    }
}

// Exits 1 and 4 give 2, exit 3 and a missing program give -1, and both kinds name the saved
// report. Exit 2 maps to 11 and exit 5 to 12, each with the matching error text. Without an
// attachment, the -1 and exit-4 cases show nothing.
INSTANTIATE_TEST_SUITE_P(
    Codes, OutlookMailExit,
    ::testing::Values(
        ExitCase{"opened", 0, true, 0, PromptIcon::None, ""},
        ExitCase{"syntax_error", 1, true, 2, PromptIcon::Information,
                 "No e-mail program could be opened. The report was saved as PATH."},
        ExitCase{"file_not_found", 2, true, 11, PromptIcon::Error, "Error detected while sending mail [ATTACHMENT NOT FOUND]"},
        ExitCase{"tool_missing", 3, true, -1, PromptIcon::Information,
                 "No e-mail program could be opened. The report was saved as PATH."},
        ExitCase{"action_failed", 4, true, 2, PromptIcon::Information,
                 "No e-mail program could be opened. The report was saved as PATH."},
        ExitCase{"no_permission", 5, true, 12, PromptIcon::Error,
                 "Error detected while sending mail [ATTACHMENT OPEN FAILURE]"},
        ExitCase{"no_program", -1, true, -1, PromptIcon::Information,
                 "No e-mail program could be opened. The report was saved as PATH."},
        ExitCase{"no_program_no_attachment", -1, false, -1, PromptIcon::None, ""},
        ExitCase{"action_failed_no_attachment", 4, false, 2, PromptIcon::None, ""}),
    [](const ::testing::TestParamInfo<ExitCase> &info) { return std::string(info.param.name); });

TEST_F(StubMail, AMailProgramStillRunningAfterTheWaitIsLeftRunning)
{
    qputenv("STUB_STAY", "1");
    test::ManualWaiter manual;
    EXPECT_EQ(send({}, {}, work.filePath(QStringLiteral("r.pdf")), {}, manual), 0);
    // The sender waits exactly once, for 5000 ms, before it returns.
    EXPECT_EQ(manual.waits, QList<quint32>{5000});
    EXPECT_TRUE(prompt.shown().isEmpty());
    // The stub writes its process id as it starts; wait for it without sleeping.
    const QString pidFile = work.filePath(QStringLiteral("pid"));
    QDeadlineTimer deadline(10000);
    while (!QFile::exists(pidFile) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QFile file(pidFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const pid_t pid = pid_t(file.readAll().trimmed().toLongLong());
    ASSERT_GT(pid, 0);
    // Signal 0 only checks that the process exists; the SIGTERM after it keeps the stub's 60 s
    // sleep from outliving the test.
    EXPECT_EQ(::kill(pid, 0), 0) << "still running";
    ::kill(pid, SIGTERM);
}

struct EndCase
{
    const char *name;
    int exitCode;
    bool afterTheWait; // still running when the wait for the compose window ends
    bool told;         // "No e-mail program could be opened ..." once
};

class OutlookMailEnd : public StubMail, public ::testing::WithParamInterface<EndCase>
{
};

// A mail program that fails is told once, whether it ends at once or only after the wait; one that
// succeeds never.
TEST_P(OutlookMailEnd, EveryFailureIsToldOnceASuccessNever)
{
    const EndCase &c = GetParam();
    qputenv("STUB_EXIT", QByteArray::number(c.exitCode));
    if (c.afterTheWait)
        qputenv("STUB_HOLD", "1");
    const QString attachment = work.filePath(QStringLiteral("Q740PROJECT Parameters.pdf"));
    const QString told = OutlookMail::noMailProgramText(attachment);
    if (c.told)
        prompt.expect(told);
    test::ManualWaiter manual;

    // For the late cases, the held stub is still running when the manual waiter's wait ends. The
    // other cases use the event-loop waiter, so the stub can exit during the wait.
    const int result = send({}, {}, attachment, {}, c.afterTheWait ? static_cast<IWaiter &>(manual) : waiter);

    EXPECT_EQ(prompt.shown().size(), c.told && !c.afterTheWait ? 1 : 0) << "told at once only when it ended";
    if (c.afterTheWait) {
        EXPECT_EQ(result, 0) << "opened, as far as anyone can tell yet";
        const pid_t pid = stubPid();
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(releaseStub());
        // Until the failure is told, or the stub has ended and been reaped; then a little longer
        // for anything told twice.
        const auto ended = [&] { return c.told ? !prompt.shown().isEmpty() : ::kill(pid, 0) != 0; };
        QDeadlineTimer deadline(10000);
        while (!ended() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QDeadlineTimer settle(300);
        while (!settle.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    ASSERT_EQ(prompt.shown().size(), c.told ? 1 : 0);
    if (c.told) {
        EXPECT_EQ(prompt.shown()[0].text, told);
        EXPECT_EQ(prompt.shown()[0].icon, PromptIcon::Information);
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, OutlookMailEnd,
                         ::testing::Values(EndCase{"exit0_at_once", 0, false, false},
                                           EndCase{"exit3_at_once", 3, false, true},
                                           EndCase{"exit4_at_once", 4, false, true},
                                           EndCase{"exit3_after_the_wait", 3, true, true},
                                           EndCase{"exit4_after_the_wait", 4, true, true},
                                           EndCase{"exit0_after_the_wait", 0, true, false}),
                         [](const ::testing::TestParamInfo<EndCase> &info) { return std::string(info.param.name); });

// Codes 0 to 26 map to their texts, with 7 and 27 reading UNKNOWN. Any code outside the table,
// such as 99 or -1, also reads UNKNOWN.
TEST(OutlookMailText, EveryCodeOfTheTableAndUnknownForTheRest)
{
    const QList<std::pair<int, const char *>> table{
        {0, "SUCCESS"}, {1, "USER_ABORT"}, {2, "EMAIL FAILURE"}, {3, "LOGON FAILURE"}, {4, "DISK FULL"},
        {5, "INSUFFICIENT MEMORY"}, {6, "ACCESS DENIED"}, {7, "UNKNOWN"}, {8, "TOO MANY SESSIONS"},
        {9, "TOO MANY FILES"}, {10, "TOO MANY RECIPIENTS"}, {11, "ATTACHMENT NOT FOUND"},
        {12, "ATTACHMENT OPEN FAILURE"}, {13, "ATTACHMENT WRITE FAILURE"}, {14, "UNKNOWN RECIPIENT"},
        {15, "NO MESSAGES / BAD RECIPIENT"}, {16, "INVALID MESSAGE"}, {17, "MESSAGE TOO BIG"},
        {18, "INVALID SESSION"}, {19, "MAIL TYPE NOT SUPPORTED"}, {20, "AMBIGUOUS RECIPIENT"},
        {21, "AMBIGUOUS RECIPIENT"}, {22, "MESSAGE IN USE"}, {23, "NETWORK FAILURE"}, {24, "INVALID EDIT FIELDS"},
        {25, "INVALID RECIPIENTS"}, {26, "NO SUPPORTED"}, {27, "UNKNOWN"}, {99, "UNKNOWN"}, {-1, "UNKNOWN"}};
    for (const auto &[code, text] : table)
        EXPECT_EQ(GetMapiErrorText(code), QString::fromLatin1(text)) << code;
}

// Only the last name component is kept, so "../../etc/passwd" lands as "mail/passwd" and ".."
// still resolves inside the mail folder. The folder exists after the call, under the user data
// folder, with no group or other permission bits (mode 0700).
TEST(OutlookMailAttachment, LivesInThePrivateMailFolderByItsNameOnly)
{
    QTemporaryDir data;
    AppFolders::setUserDataFolder(data.path());
    const QString path = MailAttachmentPath(QStringLiteral("Q740PROJECT Parameters.pdf"));
    const QString sneaky = MailAttachmentPath(QStringLiteral("../../etc/passwd"));
    const QString dots = MailAttachmentPath(QStringLiteral(".."));
    // The data folder is reset before any check can fail, so a failing check leaves no temporary
    // folder set for later tests.
    AppFolders::setUserDataFolder({});
    const QString folder = QDir(data.path()).filePath(QStringLiteral("mail"));
    EXPECT_EQ(path, folder + QStringLiteral("/Q740PROJECT Parameters.pdf"));
    EXPECT_EQ(sneaky, folder + QStringLiteral("/passwd"));
    EXPECT_EQ(QFileInfo(dots).absolutePath(), folder);
    const QFile::Permissions modes = QFileInfo(folder).permissions();
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                      | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(modes & others, QFile::Permissions()) << "mode 0700";
    EXPECT_TRUE(modes.testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

} // namespace

// A mail program that fails late ends while the program waits for a drive's reply inside a step on
// the line: the message waits for the end of the step instead of holding the line until OK.
TEST_F(StubMail, ALateFailureInsideAStepIsToldAfterTheStep)
{
    qputenv("STUB_EXIT", "3");
    qputenv("STUB_HOLD", "1");
    const QString attachment = work.filePath(QStringLiteral("Q740PROJECT Parameters.pdf"));
    prompt.expect(OutlookMail::noMailProgramText(attachment));
    test::ManualWaiter manual;
    ASSERT_EQ(send({}, {}, attachment, {}, manual), 0);
    ASSERT_GT(stubPid(), 0);

    QList<std::function<void()>> afterStep;
    {
        // While the step exists, its callback receives the message as a function to call later;
        // the test stores it instead of showing it.
        const boxtiming::Step step([&](const QByteArray &, std::function<void()> show) { afterStep << show; });
        ASSERT_TRUE(releaseStub());
        // A request of the step waits for its reply with the event loop running; the stub ends meanwhile.
        EventLoopWaiter request;
        // The wait runs the event loop for up to 10 s, so the stub's end is handled while the step
        // is still open.
        request.wait(10000, nullptr, [&] { return !afterStep.isEmpty(); });
        EXPECT_TRUE(prompt.shown().isEmpty()) << "no box inside the step";
        ASSERT_EQ(afterStep.size(), 1);
    }
    // The step has ended by now, so the one stored message is shown only here.
    for (const std::function<void()> &show : std::as_const(afterStep))
        show();
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text, OutlookMail::noMailProgramText(attachment));
}
