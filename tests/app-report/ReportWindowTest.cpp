// The parameter report from the main window, offscreen with scripted prompts and print dialog:
// the preview, printing (cancelled, then printed), each export, the e-mail with a stand-in
// xdg-email, failures shown with the export error, and the report panel.

#include "app-grid/GridFixture.h"
#include "PdfText.h"

#include "app/MainForm.h"
#include "app/ParameterOverviewAttach.h"
#include "platform/OutputFolders.h"
#include "app/ParameterReportAttach.h"
#include "platform/OutlookMail.h"
#include "platform/AppFolders.h"
#include "platform/IWaiter.h"
#include "platform/report/ReportFormat.h"
#include "platform/report/ReportLayouter.h"
#include "platform/report/ReportPreviewDialog.h"
#include "support/ScriptedPrintDialog.h"
#include "support/SmallDisk.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>

namespace q740::test {
namespace {

// Builds a main window, its parameter overview page and the report commands around one scripted
// prompt and one scripted print dialog, and points the user data folder into a temporary
// directory. Tests press the real buttons and actions, then check what the prompt showed, how
// often the print dialog opened and which files landed in the out folder.
class ReportWindowTest : public GridTest
{
protected:
    // Construction runs in dependency order. The page is attached to the form before the report
    // commands exist. The commands take the form pointer, the mail waiter and the print dialog,
    // and are then attached to both form and page.
    ReportWindowTest()
    {
        m_form = std::make_unique<MainForm>();
        m_page = std::make_unique<ParameterOverview>(m_prompt);
        attachParameterOverview(*m_page, *m_form);
        m_report = std::make_unique<ParameterReportCommands>(m_prompt, m_mailWaiter, m_form.get(), m_printDialog);
        attachParameterReport(*m_report, *m_form, m_page.get(), m_link);
    }
    // The body runs before any member is destroyed, so the report commands go first, then the
    // page, then the form. Left to member order alone, m_dir and m_printDialog would be destroyed
    // before m_report, which still refers to the dialog. Clearing the user data folder keeps later
    // tests from pointing at this test's removed directory.
    ~ReportWindowTest() override
    {
        m_report.reset();
        m_page.reset();
        m_form.reset();
        AppFolders::setUserDataFolder({});
    }

    // Each test gets fresh folders, the sample table plus 120 spare rows, and the program-values
    // report. ASSERT inside SetUp stops the test before its body runs.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // A blank in the data folder's path, as in many home folders.
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("user data")));
        AppFolders::setUserDataFolder(m_dir.filePath(QStringLiteral("user data")));
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("out")));
        buildSampleTable();
        // The 120 spare rows make the report run over several pages, so per-page picture files and
        // the "1/N" footer can be checked.
        for (int i = 0; i < 120; ++i)
            addParam({'G', "Spare setting", 1_cy, 1_cy, 1_cy, ""});
        afterTableBuild();
        // The program report's first page carries the title "Parameter Settings Report (Program)",
        // which several tests look for.
        projectState().ReportType = kReportProgram;
    }

    // Returns the controller of the page built here, so overview() calls in these tests act on the
    // window's own page.
    ParameterOverviewController &overview() override { return m_page->controller(); }

    // The pages the report lays out to (several, from the 120 spare rows).
    int expectedPages() const
    {
        // Lays out the same prepared report the commands would output, so page counts are compared
        // against a fresh layout rather than a fixed number. The two-page minimum confirms that
        // the spare rows did their job.
        const ReportLayoutResult laid = ReportLayouter::layout(m_report->prepareReport());
        EXPECT_TRUE(laid.outcome.ok());
        EXPECT_GE(laid.report.pageCount(), 2);
        return laid.report.pageCount();
    }

    // written() lists plain files only, so a file named "plain-file" shows up there but a
    // subfolder would not.
    QString out(const QString &name) const { return m_dir.filePath(QStringLiteral("out/") + name); }
    QStringList written() const { return QDir(m_dir.filePath(QStringLiteral("out"))).entryList(QDir::Files); }
    // An older file of that name in the output folder, which an export that fails must leave whole.
    QString olderFile(const QString &name) const
    {
        // The QFile closes when the function returns, which flushes kOlderContents before any
        // export runs. The full path is returned so the bytes can be compared afterwards.
        QFile file(out(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kOlderContents);
        return file.fileName();
    }
    // Gives an empty array when the file cannot be opened, so a missing file never equals
    // kOlderContents.
    static QByteArray contents(const QString &fileName)
    {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static constexpr const char *kOlderContents = "the older file";

    std::unique_ptr<MainForm> m_form;
    std::unique_ptr<ParameterOverview> m_page;
    // Default-constructed, so no drive values from a comparison read are present.
    LinkState m_link; // the session's link state (no comparison read)
    // The mail waits on it for the stand-in mail program (ReportMailTest); nothing else here waits.
    EventLoopWaiter m_mailWaiter;
    std::unique_ptr<ParameterReportCommands> m_report;
    // Answers each opening with the next queued expectCancel or expectAccept, in order. shown()
    // counts the openings.
    ScriptedPrintDialog m_printDialog;
    // Removed when the fixture is destroyed. The destructor clears the user data folder that
    // points into it first.
    QTemporaryDir m_dir;
};

// The preview hook replaces running the dialog. It records the page count and the first page's
// texts, joined with '|' so one contains() check searches them all.
TEST_F(ReportWindowTest, PreviewShowsThePreparedPages)
{
    int pages = 0;
    QString title;
    ParameterReportCommands::Hooks hooks = m_report->hooks();
    hooks.runPreview = [&](ReportPreviewDialog &preview) {
        pages = preview.pageCount();
        title = preview.report().pages[0].texts().join(QLatin1Char('|'));
    };
    m_report->setHooks(hooks);
    m_page->previewButton()->click();
    // The preview must show exactly as many pages as a fresh layout of the prepared report.
    EXPECT_EQ(pages, expectedPages());
    EXPECT_TRUE(title.contains(QStringLiteral("Parameter Settings Report (Program)"))) << title.toStdString();
    // Preparing the report stores its row count. The expected sum is the sample table's rows plus
    // the 120 spare ones.
    EXPECT_EQ(projectState().ReportRowCount, 5 + 3 + 1 + 120);
}

// The queued answers are consumed in click order: the first click cancels and the second accepts.
TEST_F(ReportWindowTest, PrintCancelledPrintsNothingThenPrints)
{
    const QString pdf = out(QStringLiteral("printed.pdf"));
    // Points the accepted print at a PDF file, so the printed pages can be read back as text
    // instead of going to a device.
    m_printDialog.onAccept = [pdf](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    };
    m_printDialog.expectCancel().expectAccept();
    ASSERT_TRUE(m_page->printButton()->isEnabled());
    m_page->printButton()->click();
    EXPECT_EQ(m_printDialog.shown(), 1);
    // A cancelled dialog prints nothing, so no file appears.
    EXPECT_FALSE(QFile::exists(pdf));
    m_page->printButton()->click();
    EXPECT_EQ(m_printDialog.shown(), 2);
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Parameter Settings Report (Program)")));
    // Neither the cancel nor the print raised any message.
    EXPECT_TRUE(m_prompt.shown().isEmpty());
}

// The backstage print action reaches the same print dialog as the panel's button. It is cancelled
// here, so only the single opening is counted.
TEST_F(ReportWindowTest, BackstagePrintAsksForThePrinter)
{
    m_printDialog.expectCancel();
    m_form->action(QStringLiteral("PrintButton"))->trigger();
    EXPECT_EQ(m_printDialog.shown(), 1);
}

// Runs once for each report format in ReportFormatInfo::all().
class ReportExportButton : public ReportWindowTest, public ::testing::WithParamInterface<ReportFormat>
{
};

// The dialog proposes the project-named file, but the scripted answer is "Report.<suffix>". The
// export must write under the answered name, not the proposed one.
TEST_P(ReportExportButton, WritesItsFileUnderTheProposedName)
{
    const ReportFormatInfo info = ReportFormatInfo::of(GetParam());
    const QString target = out(QStringLiteral("Report.") + info.suffix);
    m_prompt.expectFile(target);
    m_form->action(QStringLiteral("btnExport"))->trigger();
    // isVisibleTo is used because the form is never shown in this test, so plain isVisible would
    // be false even for a raised panel.
    ASSERT_TRUE(m_form->reportSelection()->isVisibleTo(m_form.get()));
    QPushButton *button = m_report->exportButton(GetParam());
    ASSERT_NE(button, nullptr);
    button->click();
    ASSERT_EQ(m_prompt.fileDialogs().size(), 1);
    EXPECT_TRUE(m_prompt.fileDialogs()[0].fileName.endsWith(QStringLiteral("Q740PROJECT Parameters")))
        << m_prompt.fileDialogs()[0].fileName.toStdString();
    // Pictures: one file per page.
    EXPECT_EQ(written().size(), info.picture ? expectedPages() : 1) << written().join(QLatin1Char(' ')).toStdString();
    // Picture formats write one file per page and the rest write exactly one, which the written()
    // count just above checks.
    EXPECT_TRUE(QFile::exists(target));
    // More than 100 bytes rules out an empty or barely started file.
    EXPECT_GT(QFileInfo(target).size(), 100);
    EXPECT_TRUE(m_prompt.shown().isEmpty());
}

// Each instance is named after its format's suffix.
INSTANTIATE_TEST_SUITE_P(Formats, ReportExportButton, ::testing::ValuesIn(ReportFormatInfo::all()),
                         [](const auto &info) { return ReportFormatInfo::of(info.param).suffix.toStdString(); });

// One case of the overwrite question: a test name, the format exported, and the answer given to
// the prompt.
struct ReplaceCase
{
    const char *name;
    ReportFormat format;
    PromptButton answer;
};

class ReportExportOverExistingFiles : public ReportWindowTest, public ::testing::WithParamInterface<ReplaceCase>
{
};

// Covers both kinds of export: one file (PDF) and one file per page (JPG). Either way the user is
// asked once, and No must leave every older file's bytes as they were.
TEST_P(ReportExportOverExistingFiles, AskOnceAndNoKeepsTheirBytes)
{
    const ReplaceCase &c = GetParam();
    const ReportFormatInfo info = ReportFormatInfo::of(c.format);
    const QString target = out(QStringLiteral("Report.") + info.suffix);
    // A picture export's later pages have files of their own: the second page's is there already.
    QStringList existing{olderFile(QStringLiteral("Report.") + info.suffix)};
    // For a picture export, the second page's file already exists too, so two files collide.
    if (info.picture)
        existing << olderFile(QStringLiteral("Report_2.") + info.suffix);
    m_prompt.expectFile(target);
    // A picture export asks once about the number of colliding files. A single-file export names
    // the target.
    m_prompt.expect(info.picture ? QStringLiteral("2 files of this export already exist!")
                                 : target + QStringLiteral(" already exists!"),
                    c.answer);
    const ReportOutcome outcome = m_report->exportClick(c.format);
    // Only Yes gives an ok outcome. No is a refusal, and the size check below confirms that no
    // error prompt follows it.
    EXPECT_EQ(outcome.ok(), c.answer == PromptButton::Yes) << outcome.text.toStdString();
    ASSERT_EQ(m_prompt.shown().size(), 1) << "one question, and no error after No";
    // Each colliding file keeps its older bytes exactly when the answer was No. On Yes all of them
    // are rewritten.
    for (const QString &file : existing)
        EXPECT_EQ(contents(file) == kOlderContents, c.answer == PromptButton::No) << file.toStdString();
    // After Yes the older Report_2 file has been overwritten in place, so the folder holds one
    // file per page and nothing extra.
    if (c.answer == PromptButton::Yes && info.picture) {
        EXPECT_EQ(written().size(), expectedPages());
    }
}

// Two formats times two answers. The name field becomes each test's name.
INSTANTIATE_TEST_SUITE_P(Answers, ReportExportOverExistingFiles,
                         ::testing::Values(ReplaceCase{"PdfNo", ReportFormat::Pdf, PromptButton::No},
                                           ReplaceCase{"PdfYes", ReportFormat::Pdf, PromptButton::Yes},
                                           ReplaceCase{"JpgNo", ReportFormat::Jpg, PromptButton::No},
                                           ReplaceCase{"JpgYes", ReportFormat::Jpg, PromptButton::Yes}),
                         [](const auto &info) { return std::string(info.param.name); });

// Needs a small mountable file system. Where none can be mounted the test is skipped rather than
// failed.
TEST_F(ReportWindowTest, ExportOnAFullDiskSaysWhyAndKeepsTheOlderFile)
{
    SmallDisk disk(64);
    if (!disk.available())
        GTEST_SKIP() << "no small file system can be mounted here";
    const QString target = disk.filePath(QStringLiteral("Report.pdf"));
    QFile older(target);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write(kOlderContents);
    older.close();
    // One page left: the report's PDF is larger.
    ASSERT_TRUE(disk.fill(4096));
    m_prompt.expectFile(target);
    // The first prompt is the replace question for the older Report.pdf, answered Yes. The second
    // is the export error.
    m_prompt.expect(QStringLiteral("Report.pdf"), PromptButton::Yes);
    m_prompt.expect(QStringLiteral("An error occurred during export of the report !"));
    const ReportOutcome outcome = m_report->exportClick(ReportFormat::Pdf);
    // A write that runs out of space is reported as CannotWrite, not as a general failure.
    EXPECT_EQ(outcome.status, ReportStatus::CannotWrite);
    ASSERT_EQ(m_prompt.shown().size(), 2);
    // The error prompt ends with the system's reason, so the user learns the disk is full.
    EXPECT_TRUE(m_prompt.shown()[1].text.endsWith(QStringLiteral("No space left on device")))
        << m_prompt.shown()[1].text.toStdString();
    // Checks that the failed write left the older file's bytes untouched.
    EXPECT_EQ(contents(target), QByteArray(kOlderContents));
}

// Calls the PDF export slot directly. It checks a parameter name from the sample table, the
// program name in the page text, and the footer page numbering, which uses the freshly laid-out
// page count.
TEST_F(ReportWindowTest, PdfExportHoldsTheReport)
{
    const QString target = out(QStringLiteral("Report.pdf"));
    m_prompt.expectFile(target);
    m_report->PDFClick();
    const QString text = pdfText(target);
    EXPECT_TRUE(text.contains(QStringLiteral("Acceleration Time 1")));
    EXPECT_TRUE(text.contains(QStringLiteral("ZEMO Q740 Link Software")));
    EXPECT_TRUE(text.contains(QStringLiteral("1/%1").arg(expectedPages())));
}

// An empty answer to the file dialog means the dialog was cancelled.
TEST_F(ReportWindowTest, CancelledDialogWritesNothingAndLeavesAnOlderFileWhole)
{
    const QString older = olderFile(QStringLiteral("Q740PROJECT Parameters.pdf"));
    m_prompt.expectFile(QString());
    m_report->PDFClick();
    // The folder still holds only the older file, whose proposed name matches it exactly.
    EXPECT_EQ(written(), QStringList{QStringLiteral("Q740PROJECT Parameters.pdf")});
    EXPECT_EQ(contents(older), QByteArray(kOlderContents));
    EXPECT_TRUE(m_prompt.shown().isEmpty());
}

class ReportExportFailure : public ReportWindowTest, public ::testing::WithParamInterface<ReportFormat>
{
};

// Runs for every format, so each writer must report a failed file creation instead of failing
// silently.
TEST_P(ReportExportFailure, AnUnwritableFolderShowsTheExportError)
{
    // A plain file where the folder should be: refused even for root.
    const QString notAFolder = out(QStringLiteral("plain-file"));
    // Any path below a plain file fails with "Not a directory", whatever the user's rights, so the
    // failure is the same on every machine.
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    m_prompt.expectFile(notAFolder + QStringLiteral("/Report.") + ReportFormatInfo::of(GetParam()).suffix);
    m_prompt.expect(QStringLiteral("An error occurred during export of the report !"));
    const ReportOutcome outcome = m_report->exportClick(GetParam());
    EXPECT_FALSE(outcome.ok());
    ASSERT_EQ(m_prompt.shown().size(), 1);
    // The export error, and why the file could not be written.
    EXPECT_EQ(m_prompt.shown()[0].text,
              QStringLiteral("An error occurred during export of the report !\r\r") + outcome.text);
    EXPECT_TRUE(outcome.text.endsWith(QStringLiteral("Not a directory"))) << outcome.text.toStdString();
    EXPECT_EQ(m_prompt.shown()[0].icon, PromptIcon::Error);
    // Nothing besides the plain file was created, not even a partial first page of a picture
    // export.
    EXPECT_EQ(written(), QStringList{QStringLiteral("plain-file")});
}

// Same format set and naming as ReportExportButton.
INSTANTIATE_TEST_SUITE_P(Formats, ReportExportFailure, ::testing::ValuesIn(ReportFormatInfo::all()),
                         [](const auto &info) { return ReportFormatInfo::of(info.param).suffix.toStdString(); });

// A stand-in xdg-email first in PATH that records its arguments, one per line.
class ReportMailTest : public ReportWindowTest
{
protected:
    // Puts a script named xdg-email first on PATH. It prints each argument on its own line into
    // STUB_ARGS. Writing to a .tmp file and then moving it means recorded() only ever sees a
    // complete list.
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("bin")));
        QFile stub(m_dir.filePath(QStringLiteral("bin/xdg-email")));
        ASSERT_TRUE(stub.open(QIODevice::WriteOnly));
        stub.write("#!/bin/sh\n"
                   "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$STUB_ARGS.tmp\"\n"
                   "mv \"$STUB_ARGS.tmp\" \"$STUB_ARGS\"\n");
        stub.close();
        // The owner execute bit is needed so the shell can run the script through PATH.
        ASSERT_TRUE(stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        m_oldPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(m_dir.filePath(QStringLiteral("bin"))) + ':' + m_oldPath);
        qputenv("STUB_ARGS", QFile::encodeName(m_dir.filePath(QStringLiteral("args"))));
    }
    // Restores PATH and removes STUB_ARGS so later tests see the environment as it was.
    void TearDown() override
    {
        qputenv("PATH", m_oldPath);
        qunsetenv("STUB_ARGS");
    }
    // An empty list means the script never ran, which the refused-recipient test relies on.
    QStringList recorded() const
    {
        QFile file(m_dir.filePath(QStringLiteral("args")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QByteArray m_oldPath;
};

// Records every status text along with whether the mail button was enabled when that text
// appeared.
TEST_F(ReportMailTest, AttachesThePdfAndShowsItsSteps)
{
    QStringList steps;
    QList<bool> buttonEnabled;
    QObject::connect(m_report.get(), &ParameterReportCommands::mailStatusChanged, m_report.get(),
                     [&](const QString &text) {
                         steps << text;
                         buttonEnabled << m_report->mailButton()->isEnabled();
                     });
    m_form->action(QStringLiteral("btnEmail"))->trigger();

    const QString attachment = QDir(m_dir.filePath(QStringLiteral("user data"))).absoluteFilePath(
        QStringLiteral("mail/Q740PROJECT Parameters.pdf"));
    // With To, Subject and Message left empty, only --utf8 and --attach are passed. The attachment
    // is an absolute path under "user data/mail", blank included, passed as one argument.
    EXPECT_EQ(recorded(), (QStringList{QStringLiteral("--utf8"), QStringLiteral("--attach"), attachment}));
    EXPECT_TRUE(pdfText(attachment).contains(QStringLiteral("Parameter Settings Report (Program)")));
    EXPECT_EQ(steps, (QStringList{QStringLiteral("Opening e-mail client..."), QStringLiteral("Opening email program..."),
                                  QStringLiteral("-")}));
    // The button stays disabled through every step, including the final "-", and is enabled again
    // only after the last step.
    EXPECT_EQ(buttonEnabled, (QList<bool>{false, false, false}));
    EXPECT_TRUE(m_report->mailButton()->isEnabled());
    EXPECT_EQ(m_report->mailStatus()->text(), QStringLiteral("-"));
    // The e-mail page stays selected after the mail is created.
    EXPECT_EQ(m_form->reportSelection()->currentIndex(), int(ParameterReportCommands::MailPage));
    EXPECT_TRUE(m_prompt.shown().isEmpty());
}

// The recipient's surrounding blanks are trimmed before it becomes the mailto: argument, which
// comes last, after the attachment.
TEST_F(ReportMailTest, PassesRecipientSubjectAndMessage)
{
    m_report->mailTo()->setText(QStringLiteral(" service@example.com "));
    m_report->mailSubject()->setText(QStringLiteral("Pump 3 settings"));
    m_report->mailMessage()->setPlainText(QStringLiteral("Settings after commissioning."));
    m_report->CreateMailClick();

    const QString attachment = QDir(m_dir.filePath(QStringLiteral("user data"))).absoluteFilePath(
        QStringLiteral("mail/Q740PROJECT Parameters.pdf"));
    EXPECT_EQ(recorded(), (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"),
                                       QStringLiteral("Pump 3 settings"), QStringLiteral("--body"),
                                       QStringLiteral("Settings after commissioning."), QStringLiteral("--attach"),
                                       attachment, QStringLiteral("mailto:service@example.com")}));
    EXPECT_TRUE(m_prompt.shown().isEmpty());
}

TEST_F(ReportMailTest, ARecipientThatIsNoAddressIsRefusedAndNothingStarts)
{
    m_report->mailTo()->setText(QStringLiteral("service at example"));
    // The address check fails with error 25, and its message embeds the text that GetMapiErrorText
    // gives for that code.
    m_prompt.expect(QStringLiteral("Error detected while sending mail [") + GetMapiErrorText(25) + QLatin1Char(']'));
    EXPECT_EQ(m_report->CreateMailClick(), 25);
    // The refusal happens before any process starts, so the script recorded nothing.
    EXPECT_TRUE(recorded().isEmpty());
}

// ---- Print failures ----

// Every print path says why a print failed, as the preview's Print does.
TEST_F(ReportWindowTest, AFailedPrintIsReportedFromThePanelAndTheBackstage)
{
    // A plain file where the output folder should be: the printer cannot start.
    const QString notAFolder = out(QStringLiteral("plain-file"));
    // A plain file stands where the print's output folder should be, so the printer cannot open
    // its file.
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    m_printDialog.onAccept = [notAFolder](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(notAFolder + QStringLiteral("/printed.pdf"));
    };
    // The panel's print button and the backstage print action must each report the failure on
    // their own.
    const std::function<void()> paths[] = {
        [this] { m_page->printButton()->click(); },
        [this] { m_form->action(QStringLiteral("PrintButton"))->trigger(); },
    };
    for (const auto &print : paths) {
        // Counting prompts before each path checks that each path adds exactly one message.
        const qsizetype before = m_prompt.shown().size();
        m_printDialog.expectAccept();
        // The file cannot be made: the message names it.
        m_prompt.expect(QStringLiteral("Cannot write \"%1/printed.pdf\"").arg(notAFolder));
        print();
        ASSERT_EQ(m_prompt.shown().size(), before + 1);
        EXPECT_EQ(m_prompt.shown().last().icon, PromptIcon::Error);
    }
    // The dialog opened once per path.
    EXPECT_EQ(m_printDialog.shown(), 2);
}

// ---- Output folders ----

TEST_F(ReportWindowTest, ExportsStartInDocumentsThenInTheFolderLastChosenAndSayWhereTheyWrote)
{
    // Settings are injected so the remembered output folders carry over from one export to the
    // next within this test.
    m_report->setSettings(&m_settings);
    auto *status = m_form->findChild<QLabel *>(QStringLiteral("OutputStatus"));
    ASSERT_NE(status, nullptr);
    // No output has happened yet, so the status label is empty.
    EXPECT_EQ(status->text(), QString());

    const QString first = out(QStringLiteral("Report.pdf"));
    m_prompt.expectFile(first);
    m_report->PDFClick();
    ASSERT_EQ(m_prompt.fileDialogs().size(), 1);
    // The first export proposes the project-named file in the documents folder.
    EXPECT_EQ(m_prompt.fileDialogs()[0].fileName,
              QDir(OutputFolders::documentsFolder()).filePath(QStringLiteral("Q740PROJECT Parameters")));
    // The status names the written file with the platform's native separators.
    EXPECT_EQ(status->text(), QStringLiteral("Report written to ") + QDir::toNativeSeparators(first));

    // The next export of any format starts where the last one went.
    m_prompt.expectFile(out(QStringLiteral("Report.xlsx")));
    m_report->XLSClick();
    ASSERT_EQ(m_prompt.fileDialogs().size(), 2);
    // The XLS export starts in the folder the PDF export went to, so the remembered folder is
    // shared by all formats.
    EXPECT_EQ(m_prompt.fileDialogs()[1].fileName, out(QStringLiteral("Q740PROJECT Parameters")));
    EXPECT_TRUE(status->text().endsWith(QStringLiteral("Report.xlsx"))) << status->text().toStdString();

    // A cancelled export keeps the folder and the last message.
    m_prompt.expectFile(QString());
    // The cancelled RTF export changes neither the status message nor the remembered folder.
    m_report->RTFClick();
    EXPECT_TRUE(status->text().endsWith(QStringLiteral("Report.xlsx")));
    EXPECT_EQ(OutputFolders(&m_settings).startFolder(OutputFolders::Kind::Export), QFileInfo(first).absolutePath());
    // A remembered folder that is gone counts as none.
    ASSERT_TRUE(QDir(m_dir.filePath(QStringLiteral("out"))).removeRecursively());
    EXPECT_EQ(OutputFolders(&m_settings).startFolder(OutputFolders::Kind::Export), OutputFolders::documentsFolder());
    EXPECT_TRUE(m_prompt.shown().isEmpty());
}

// A failed export or print to a file clears where the last output went: the status bar never says
// "Report written to" for what was not written.
TEST_F(ReportWindowTest, AFailedOutputClearsWhereTheLastOneWent)
{
    // Each round first writes a good PDF so the status has a message to clear, then runs one kind
    // of failure.
    auto *status = m_form->findChild<QLabel *>(QStringLiteral("OutputStatus"));
    ASSERT_NE(status, nullptr);
    const QString notAFolder = out(QStringLiteral("plain-file"));
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Each failure pairs a name for SCOPED_TRACE with the steps that make it fail.
    const std::pair<const char *, std::function<void()>> failures[] = {
        {"export",
         [&] {
             m_prompt.expectFile(notAFolder + QStringLiteral("/Report.pdf"));
             m_prompt.expect(QStringLiteral("An error occurred during export of the report !"));
             m_report->PDFClick();
         }},
        {"print to a file",
         [&] {
             m_printDialog.onAccept = [notAFolder](QPrinter &printer) {
                 printer.setOutputFormat(QPrinter::PdfFormat);
                 printer.setOutputFileName(notAFolder + QStringLiteral("/printed.pdf"));
             };
             m_printDialog.expectAccept();
             m_prompt.expect(QStringLiteral("Cannot write \"%1/printed.pdf\"").arg(notAFolder));
             m_page->printButton()->click();
         }},
    };
    for (const auto &[what, fail] : failures) {
        SCOPED_TRACE(what);
        // Each round writes to its own file name, so every round's successful export is a new
        // file.
        const QString written = out(QStringLiteral("Report before the %1.pdf").arg(QLatin1String(what)));
        m_prompt.expectFile(written);
        m_report->PDFClick();
        ASSERT_TRUE(status->text().startsWith(QStringLiteral("Report written to "))) << status->text().toStdString();
        const qsizetype said = m_prompt.shown().size();

        fail();

        EXPECT_EQ(m_prompt.shown().size(), said + 1) << "the failure was said";
        // Both the text and its tooltip are cleared, so the label keeps no path at all.
        EXPECT_EQ(status->text(), QString());
        EXPECT_EQ(status->toolTip(), QString());
    }
}

// A print to a file is remembered under its own kind, separate from exports.
TEST_F(ReportWindowTest, APrintToAFileIsRememberedAndSaysWhereItWent)
{
    m_report->setSettings(&m_settings);
    const QString pdf = out(QStringLiteral("printed.pdf"));
    m_printDialog.onAccept = [pdf](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    };
    m_printDialog.expectAccept();
    m_page->printButton()->click();
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(m_form->findChild<QLabel *>(QStringLiteral("OutputStatus"))->text(),
              QStringLiteral("Report written to ") + QDir::toNativeSeparators(pdf));
    EXPECT_EQ(OutputFolders(&m_settings).startFolder(OutputFolders::Kind::PrintToFile), QFileInfo(pdf).absolutePath());
    // The print did not move the export folder, which still starts in the documents folder.
    EXPECT_EQ(OutputFolders(&m_settings).startFolder(OutputFolders::Kind::Export), OutputFolders::documentsFolder());

    // The next print offers a file in that folder.
    QString offered = QStringLiteral("<none>");
    // Leaves the printer's output name as the dialog proposed it and only records it. The accepted
    // print then writes to that proposed file.
    m_printDialog.onAccept = [&offered](QPrinter &printer) { offered = printer.outputFileName(); };
    m_printDialog.expectAccept();
    m_page->printButton()->click();
    // The proposal is the remembered folder plus the project-named PDF.
    EXPECT_EQ(offered, out(QStringLiteral("Q740PROJECT Parameters.pdf")));
    EXPECT_TRUE(QFile::exists(offered));
    // After a print to a printer, the dialog starts on the printer again.
    OutputFolders(&m_settings).rememberPrint(QString());
    EXPECT_EQ(OutputFolders(&m_settings).printFileProposal(QStringLiteral("x.pdf")), QString());
    EXPECT_EQ(OutputFolders(&m_settings).startFolder(OutputFolders::Kind::PrintToFile), QFileInfo(pdf).absolutePath());
}

// ---- The report follows the view ----

// After a comparison the drive columns stay on while the user picks groups in the tree, and the
// report stays the comparison; "Parameters" goes back to the program values.
TEST_F(ReportWindowTest, ReportTitleFollowsWhatTheGridShows)
{
    // Reinstalls the preview hook on every call and runs the preview. It returns page one's texts,
    // so the current report title can be read at any point.
    const auto title = [this] {
        QString shown;
        ParameterReportCommands::Hooks hooks = m_report->hooks();
        hooks.runPreview = [&](ReportPreviewDialog &preview) { shown = preview.report().pages[0].texts().join(QLatin1Char('|')); };
        m_report->setHooks(hooks);
        m_report->Preview_reportClick();
        return shown;
    };
    // Sets up a comparison state in the project, the grid and the drive overview before the first
    // title check.
    projectState().ReportType = kReportComparison;
    overview().Update_Parameter_Table(0, 1, kReportComparison, true);
    overview().Show_drive_setting_overview();
    EXPECT_TRUE(title().contains(QStringLiteral("Parameters Comparison")));

    // Picking a group in the tree keeps both the drive columns and the comparison report.
    selectNode(GroupName(QStringLiteral("C1")));
    EXPECT_TRUE(overview().driveColumnsShown());
    EXPECT_EQ(projectState().ReportType, kReportComparison);
    EXPECT_TRUE(title().contains(QStringLiteral("Parameters Comparison")));

    // "Parameters" hides the drive columns and sets the report back to the program values.
    overview().MemorySettings1Click();
    EXPECT_FALSE(overview().driveColumnsShown());
    EXPECT_EQ(projectState().ReportType, kReportProgram);
    EXPECT_TRUE(title().contains(QStringLiteral("Parameter Settings Report (Program)")));
}

// ---- The panel ----

TEST_F(ReportWindowTest, PanelPagesHeightsAndWhenItHides)
{
    QStackedWidget *panel = m_form->reportSelection();
    m_form->resize(1200, 800);
    m_form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->count(), 3);
    // The panel is 80 high on its first page, before anything raises it.
    EXPECT_EQ(panel->height(), 80);

    m_form->ShowWelcomeScreen();
    // Exporting from the welcome screen switches the main pages to the parameter page and shows
    // the export page of the panel.
    m_form->action(QStringLiteral("btnExport"))->trigger();
    EXPECT_EQ(m_form->mainPageControl()->currentIndex(), int(MainForm::ParametersPageIndex));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->currentIndex(), int(ParameterReportCommands::ExportPage));
    EXPECT_EQ(panel->maximumHeight(), 80);

    panel->setCurrentIndex(ParameterReportCommands::MailPage);
    // The e-mail page needs more room than the export page, so the panel's limit grows from 80 to
    // 224.
    EXPECT_EQ(panel->maximumHeight(), 224);
    m_form->ShowParameterScreen();
    // Going back to the parameter screen resets the panel to its first page and its 80-high limit.
    EXPECT_EQ(panel->currentIndex(), int(ParameterReportCommands::OverviewPage));
    EXPECT_EQ(panel->maximumHeight(), 80);
    // Its first page has nothing to act on: no empty band stays above the grid (a comparison
    // shows the parameter page this way after an export).
    EXPECT_FALSE(panel->isVisible());

    // "Close" on the export page and on the e-mail page hides it.
    for (const char *close : {"ExportClose", "MailClose"}) {
        m_form->action(QStringLiteral("btnExport"))->trigger();
        ASSERT_TRUE(panel->isVisible());
        auto *button = panel->findChild<QPushButton *>(QString::fromLatin1(close));
        ASSERT_NE(button, nullptr) << close;
        button->click();
        EXPECT_FALSE(panel->isVisible()) << close;
    }

    m_form->action(QStringLiteral("btnExport"))->trigger();
    // Clearing the drive setting overview also hides a raised panel.
    overview().Clear_drive_setting_overview();
    EXPECT_FALSE(panel->isVisible());
}

// Labels are collected across all pages. Each page's button captions are sorted, so their order in
// the layout does not matter.
TEST_F(ReportWindowTest, PanelTexts)
{
    QStringList texts;
    for (const QLabel *label : m_form->reportSelection()->findChildren<QLabel *>())
        texts << label->text();
    const auto buttonsOf = [this](int page) {
        QStringList captions;
        for (const QPushButton *button : m_form->reportSelection()->widget(page)->findChildren<QPushButton *>())
            captions << button->text();
        captions.sort();
        return captions;
    };
    for (const char *text : {"Select export format to export parameter overview.", "To:", "Subject:", "Message:", "-",
                             "Click on create e-mail to send parameter overview as a PDF attachment to recipient."})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(text))) << text;
    EXPECT_EQ(buttonsOf(ParameterReportCommands::ExportPage),
              (QStringList{"BMP", "Close", "GIF", "HTM", "JPG", "PDF", "RTF", "TIFF", "XLS"}));
    // QPushButton::text keeps the mnemonic ampersand, so the caption is compared with it.
    EXPECT_EQ(buttonsOf(ParameterReportCommands::MailPage), (QStringList{"Close", "Create &E-Mail"}));
}

} // namespace
} // namespace q740::test
