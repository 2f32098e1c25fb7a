// The parameter report from the main window, offscreen with scripted prompts and print dialog:
// the preview, printing (cancelled, then printed), each export, the e-mail with a stand-in
// xdg-email, failures shown with the export error, and the report panel.

#include "app-grid/GridFixture.h"
#include "PdfText.h"

#include "app/MainForm.h"
#include "app/grid/ParameterOverviewAttach.h"
#include "app/report/ParameterReportAttach.h"
#include "platform/AppFolders.h"
#include "platform/IWaiter.h"
#include "platform/report/ReportFormat.h"
#include "platform/report/ReportLayouter.h"
#include "platform/report/ReportPreviewDialog.h"
#include "support/ScriptedPrintDialog.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace q740::test {
namespace {

class ReportWindowTest : public GridTest
{
protected:
    ReportWindowTest()
    {
        m_form = std::make_unique<MainForm>();
        m_page = std::make_unique<ParameterOverview>();
        attachParameterOverview(*m_page, *m_form);
        m_report = std::make_unique<ParameterReportCommands>(m_prompt, m_form.get(), &m_printDialog);
        attachParameterReport(*m_report, *m_form, m_page.get());
    }
    ~ReportWindowTest() override
    {
        m_report.reset();
        m_page.reset();
        m_form.reset();
        AppFolders::setUserDataFolder({});
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // A blank in the data folder's path, as in many home folders.
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("user data")));
        AppFolders::setUserDataFolder(m_dir.filePath(QStringLiteral("user data")));
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("out")));
        buildSampleTable();
        for (int i = 0; i < 120; ++i)
            addParam({'G', "Spare setting", 1_cy, 1_cy, 1_cy, ""});
        afterTableBuild();
        projectState().ReportType = kReportProgram;
    }

    ParameterOverviewController &overview() override { return m_page->controller(); }

    // The pages the report lays out to (several, from the 120 spare rows).
    int expectedPages() const
    {
        const ReportLayoutResult laid = ReportLayouter::layout(m_report->prepareReport());
        EXPECT_TRUE(laid.outcome.ok());
        EXPECT_GE(laid.report.pageCount(), 2);
        return laid.report.pageCount();
    }

    QString out(const QString &name) const { return m_dir.filePath(QStringLiteral("out/") + name); }
    QStringList written() const { return QDir(m_dir.filePath(QStringLiteral("out"))).entryList(QDir::Files); }
    // An older file of that name in the output folder, which an export that fails must leave whole.
    QString olderFile(const QString &name) const
    {
        QFile file(out(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kOlderContents);
        return file.fileName();
    }
    static QByteArray contents(const QString &fileName)
    {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static constexpr const char *kOlderContents = "the older file";

    std::unique_ptr<MainForm> m_form;
    std::unique_ptr<ParameterOverview> m_page;
    std::unique_ptr<ParameterReportCommands> m_report;
    ScriptedPrintDialog m_printDialog;
    QTemporaryDir m_dir;
};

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
    EXPECT_EQ(pages, expectedPages());
    EXPECT_TRUE(title.contains(QStringLiteral("Parameter Settings Report (Program)"))) << title.toStdString();
    EXPECT_EQ(projectState().ReportRowCount, 5 + 3 + 1 + 120);
}

TEST_F(ReportWindowTest, PrintCancelledPrintsNothingThenPrints)
{
    const QString pdf = out(QStringLiteral("printed.pdf"));
    m_printDialog.onAccept = [pdf](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    };
    m_printDialog.expectCancel().expectAccept();
    ASSERT_TRUE(m_page->printButton()->isEnabled());
    m_page->printButton()->click();
    EXPECT_EQ(m_printDialog.shown(), 1);
    EXPECT_FALSE(QFile::exists(pdf));
    m_page->printButton()->click();
    EXPECT_EQ(m_printDialog.shown(), 2);
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Parameter Settings Report (Program)")));
    EXPECT_TRUE(m_prompt.shown().isEmpty());
}

TEST_F(ReportWindowTest, BackstagePrintAsksForThePrinter)
{
    m_printDialog.expectCancel();
    m_form->action(QStringLiteral("PrintButton"))->trigger();
    EXPECT_EQ(m_printDialog.shown(), 1);
}

class ReportExportButton : public ReportWindowTest, public ::testing::WithParamInterface<ReportFormat>
{
};

TEST_P(ReportExportButton, WritesItsFileUnderTheProposedName)
{
    const ReportFormatInfo info = ReportFormatInfo::of(GetParam());
    const QString target = out(QStringLiteral("Report.") + info.suffix);
    m_prompt.expectFile(target);
    m_form->action(QStringLiteral("btnExport"))->trigger();
    ASSERT_TRUE(m_form->reportSelection()->isVisibleTo(m_form.get()));
    QPushButton *button = m_report->exportButton(GetParam());
    ASSERT_NE(button, nullptr);
    button->click();
    ASSERT_EQ(m_prompt.fileDialogs().size(), 1);
    EXPECT_TRUE(m_prompt.fileDialogs()[0].fileName.endsWith(QStringLiteral("Q740PROJECT Parameters")))
        << m_prompt.fileDialogs()[0].fileName.toStdString();
    // Pictures: one file per page.
    EXPECT_EQ(written().size(), info.picture ? expectedPages() : 1) << written().join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_GT(QFileInfo(target).size(), 100);
    EXPECT_TRUE(m_prompt.shown().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Formats, ReportExportButton, ::testing::ValuesIn(ReportFormatInfo::all()),
                         [](const auto &info) { return ReportFormatInfo::of(info.param).suffix.toStdString(); });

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

TEST_F(ReportWindowTest, CancelledDialogWritesNothingAndLeavesAnOlderFileWhole)
{
    const QString older = olderFile(QStringLiteral("Q740PROJECT Parameters.pdf"));
    m_prompt.expectFile(QString());
    m_report->PDFClick();
    EXPECT_EQ(written(), QStringList{QStringLiteral("Q740PROJECT Parameters.pdf")});
    EXPECT_EQ(contents(older), QByteArray(kOlderContents));
    EXPECT_TRUE(m_prompt.shown().isEmpty());
}

class ReportExportFailure : public ReportWindowTest, public ::testing::WithParamInterface<ReportFormat>
{
};

TEST_P(ReportExportFailure, AnUnwritableFolderShowsTheExportError)
{
    // A plain file where the folder should be: refused even for root.
    const QString notAFolder = out(QStringLiteral("plain-file"));
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    m_prompt.expectFile(notAFolder + QStringLiteral("/Report.") + ReportFormatInfo::of(GetParam()).suffix);
    m_prompt.expect(QStringLiteral("An error occurred during export of the report !"));
    const ReportOutcome outcome = m_report->exportClick(GetParam());
    EXPECT_FALSE(outcome.ok());
    ASSERT_EQ(m_prompt.shown().size(), 1);
    EXPECT_EQ(m_prompt.shown()[0].text, QStringLiteral("An error occurred during export of the report !"));
    EXPECT_EQ(m_prompt.shown()[0].icon, PromptIcon::Error);
    EXPECT_EQ(written(), QStringList{QStringLiteral("plain-file")});
}

INSTANTIATE_TEST_SUITE_P(Formats, ReportExportFailure, ::testing::ValuesIn(ReportFormatInfo::all()),
                         [](const auto &info) { return ReportFormatInfo::of(info.param).suffix.toStdString(); });

// A stand-in xdg-email first in PATH that records its arguments, one per line.
class ReportMailTest : public ReportWindowTest
{
protected:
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
        ASSERT_TRUE(stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        m_oldPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(m_dir.filePath(QStringLiteral("bin"))) + ':' + m_oldPath);
        qputenv("STUB_ARGS", QFile::encodeName(m_dir.filePath(QStringLiteral("args"))));
    }
    void TearDown() override
    {
        qputenv("PATH", m_oldPath);
        qunsetenv("STUB_ARGS");
    }
    QStringList recorded() const
    {
        QFile file(m_dir.filePath(QStringLiteral("args")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QByteArray m_oldPath;
    EventLoopWaiter m_realWaiter;
};

TEST_F(ReportMailTest, AttachesThePdfAndShowsItsSteps)
{
    ScopedServices services(&m_settings, &m_prompt, &m_realWaiter);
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
    EXPECT_EQ(recorded(), (QStringList{QStringLiteral("--utf8"), QStringLiteral("--attach"), attachment}));
    EXPECT_TRUE(pdfText(attachment).contains(QStringLiteral("Parameter Settings Report (Program)")));
    EXPECT_EQ(steps, (QStringList{QStringLiteral("Opening e-mail client..."), QStringLiteral("Opening email program..."),
                                  QStringLiteral("-")}));
    EXPECT_EQ(buttonEnabled, (QList<bool>{false, false, false}));
    EXPECT_TRUE(m_report->mailButton()->isEnabled());
    EXPECT_EQ(m_report->mailStatus()->text(), QStringLiteral("-"));
    EXPECT_EQ(m_form->reportSelection()->currentIndex(), int(ParameterReportCommands::MailPage));
    EXPECT_TRUE(m_prompt.shown().isEmpty());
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
    EXPECT_EQ(panel->height(), 80);

    m_form->ShowWelcomeScreen();
    m_form->action(QStringLiteral("btnExport"))->trigger();
    EXPECT_EQ(m_form->mainPageControl()->currentIndex(), int(MainForm::ParametersPageIndex));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->currentIndex(), int(ParameterReportCommands::ExportPage));
    EXPECT_EQ(panel->maximumHeight(), 80);

    panel->setCurrentIndex(ParameterReportCommands::MailPage);
    EXPECT_EQ(panel->maximumHeight(), 224);
    m_form->ShowParameterScreen();
    EXPECT_EQ(panel->currentIndex(), int(ParameterReportCommands::OverviewPage));
    EXPECT_EQ(panel->maximumHeight(), 80);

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
    overview().Clear_drive_setting_overview();
    EXPECT_FALSE(panel->isVisible());
}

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
    EXPECT_EQ(buttonsOf(ParameterReportCommands::MailPage), (QStringList{"Close", "Create &E-Mail"}));
}

} // namespace
} // namespace q740::test
