// The monitor report from the monitor panel offscreen: its buttons, menu items and "Export /
// E-Mail" page, the report filled from the panel's boxes and value displays, printing, each
// export, failures shown with the export error, and the e-mail with recipient, subject, message
// and the PDF through a stand-in mail program.

#include "foundation/FoundationTestUtil.h"
#include "model/TableBuildSequence.h"
#include "monitor/units/MonitoringUnits.h"
#include "monitor/ReportExportPage.h"
#include "monitor/panel/TMoni.h"
#include "monitor/WindowReportTesting.h"
#include "platform/OutlookMail.h"
#include "platform/OutputFolders.h"
#include "platform/report/ReportPreviewDialog.h"
#include "session/DriveSession.h"
#include "platform/IWaiter.h"
#include "support/FreshSharedState.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace q740::test {
namespace {

// Fixture that builds the tables and monitoring units, then one TMoni panel wired to a scripted
// prompt, a scripted print dialog, an in-memory settings store and a drive session. A
// WindowReportOutputs is bound to the panel's report commands, so each test can use the panel's
// buttons and the shared output checks on the same commands.
class MonitorReportWindow : public ::testing::Test, protected FreshSharedState
{
protected:
    void SetUp() override
    {
        // The tables must be built before the panel, because showSignal looks rows up through
        // Tables(). On failure the build error is printed and gtest skips the test body.
        ASSERT_TRUE(InitializeTableBuilder(prompt)) << LastTableBuildError().toStdString();
        InitializeMonitoringUnits(units);
        window = std::make_unique<TMoni>(session, prompt, sessionWaiter, store, printDialog, monitorPanelUnits(units));
        // The outputs helper takes the window's report commands by reference, so it is built after
        // the window. setSaysWhereWritten(true) matches this panel, which shows "Report written
        // to" after each export or print to a file.
        outputs = std::make_unique<WindowReportOutputs>(window->reportCommands(), prompt, printDialog);
        outputs->setSaysWhereWritten(true);
    }
    // outputs refers to commands that the window owns, so it is reset first and the window second.
    void TearDown() override
    {
        outputs.reset();
        window.reset();
    }
    // findChild searches every descendant of the panel by object name. It returns null when no
    // widget has that name or the widget is of another type, so callers check for null before use.
    template <typename T> T *child(const char *name) { return window->findChild<T *>(QString::fromLatin1(name)); }
    WindowReportCommands &report() { return window->reportCommands(); }
    // Meter n shows the signal bound to index with value, decimals and the signal's unit.
    void showSignal(int meter, TDependencyIndex index, double value, int decimals)
    {
        // ASSERT inside a void helper leaves only this helper, not the test, so the test still
        // runs on with its own checks.
        ASSERT_TRUE(window->SelectSignal(meter, Tables().BoundRow(index)));
        // The unit texts are set before the value, so meter(n).UnitText is filled when the report
        // appends it after the number.
        window->ShowUnitTexts();
        PreparedSignal prepared;
        prepared.SignalDecimals = decimals;
        // Currency is built from a raw count scaled by 10000: 1234.5 gives raw 12345000. The
        // qint64 cast truncates anything past four decimals.
        prepared.SignalValue = Currency::fromRaw(qint64(value * 10000));
        // The plain text here reads "1234.5", but the report shows "1,234.50". The report
        // therefore formats from the value, the decimals and the English separators, not from this
        // text.
        prepared.SignalValueText = QString::number(value);
        window->UpdateMeter(meter, prepared);
    }
    // Sets the three mail fields by object name; CreateMail reads them when it is clicked.
    void fillMail(const QString &to, const QString &subject, const QString &body)
    {
        child<QLineEdit>("EmailFormAddr")->setText(to);
        child<QLineEdit>("EmailSubject")->setText(subject);
        child<QPlainTextEdit>("EmailBody")->setPlainText(body);
    }
    // Path of the PDF that CreateMail writes and attaches. The tests compare it with the recorded
    // --attach argument and read its text.
    QString attachment() const
    {
        return QDir(AppFolders::userDataFolder()).absoluteFilePath(QStringLiteral("mail/Q740PROJECT Monitor.pdf"));
    }

    // English separators give "1,234.50". This member is declared first, so it is built before
    // every other member and destroyed after them.
    NumberFormatScope format{Separators::English};
    ScriptedPrompt prompt;
    ScriptedPrintDialog printDialog;
    MemorySettingsStore store;
    MonitoringUnitsState units;
    EventLoopWaiter sessionWaiter;
    // Members are built in declaration order, so the waiter and the prompt already exist when the
    // session takes them.
    DriveSession session{sessionWaiter, prompt};
    // Held by pointer so that SetUp can build the window after the table builder succeeds, and
    // TearDown can destroy the two in a fixed order.
    std::unique_ptr<TMoni> window;
    std::unique_ptr<WindowReportOutputs> outputs;
};

TEST_F(MonitorReportWindow, ThePanelOffersTheReportAndItsExportPage)
{
    QPushButton *preview = child<QPushButton>("Preview");
    QPushButton *print = child<QPushButton>("Print");
    ASSERT_TRUE(preview && print);
    EXPECT_EQ(preview->toolTip(), QStringLiteral("Monitor Report Preview"));
    EXPECT_EQ(print->toolTip(), QStringLiteral("Print Monitor Report"));
    QStringList items;
    // Collects every action whose text starts with "Print", as its text plus a blank plus its
    // shortcut. An action without a shortcut keeps a trailing blank, hence "Print preview ".
    // Sorting removes the dependence on findChildren order.
    for (QAction *action : window->findChildren<QAction *>()) {
        if (action->text().startsWith(QStringLiteral("Print")))
            items << action->text() + QLatin1Char(' ') + action->shortcut().toString();
    }
    items.sort();
    EXPECT_EQ(items, (QStringList{QStringLiteral("Print preview "), QStringLiteral("Print... Ctrl+P")}));

    QTabWidget *pages = child<QTabWidget>("MonitorSelection");
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(1), QStringLiteral("Export / E-Mail"));
    // The second tab is the report commands' own page widget, not a copy of it.
    EXPECT_EQ(pages->widget(1), report().page());
    // Each export button and CreateMail must exist and be enabled. The name is streamed so that a
    // failure shows which one.
    for (const char *name : {"PDF", "XLS", "RTF", "HTML", "JPG", "GIF", "BMP", "TIFF", "CreateMail"})
        EXPECT_TRUE(child<QPushButton>(name) && child<QPushButton>(name)->isEnabled()) << name;
    for (const char *name : {"EmailFormAddr", "EmailSubject"})
        EXPECT_NE(child<QLineEdit>(name), nullptr) << name;
    EXPECT_NE(child<QPlainTextEdit>("EmailBody"), nullptr);
    EXPECT_EQ(child<QLabel>("MAILSTAT")->text(), QStringLiteral("-"));
    // Joins every label text on the page with "|", so the checks below can look for substrings
    // whatever the order of the labels.
    const QString pageTexts = [&] {
        QStringList texts;
        for (QLabel *label : report().page()->findChildren<QLabel *>())
            texts << label->text();
        return texts.join(QLatin1Char('|'));
    }();
    for (const char *text : {"To:", "Subject:", "Message:", "Status:",
                             "Click on create e-mail to send the report as a PDF attachment to recipient.",
                             "Select format to export monitor status."})
        EXPECT_TRUE(pageTexts.contains(QString::fromLatin1(text))) << text;
}

TEST_F(MonitorReportWindow, TheReportReadsThePanelsBoxesAndDisplays)
{
    // Meters 1 and 3 get signals and meter 2 is left alone, so its entry in the report reads "NOT
    // USED".
    showSignal(1, deiDemoMode1, 1234.5, 2);
    showSignal(3, deiDemoMode3, 7.0, 1);
    const MonitorReportState state = window->reportState();
    // The fill is computed from a state snapshot alone, without the window. A later change to the
    // session needs a new reportState to be seen.
    const ReportFill fill = MonitorReport::MONREPORTBeforePrint(state);
    const QString unit1 = window->meter(1).UnitText;
    EXPECT_EQ(fill.text(QStringLiteral("Signal1")), window->signalBox(1)->currentText());
    EXPECT_EQ(fill.text(QStringLiteral("Signal2")), QStringLiteral("NOT USED"));
    EXPECT_EQ(fill.text(QStringLiteral("Signal3")), window->signalBox(3)->currentText());
    // 1234.5 with two decimals and English separators gives "1,234.50", followed by exactly one
    // blank and the meter's unit.
    EXPECT_EQ(fill.text(QStringLiteral("Val1")), QStringLiteral("1,234.50 ") + unit1) << "one blank before the unit";
    EXPECT_EQ(fill.text(QStringLiteral("Val3")), QStringLiteral("7.0 ") + window->meter(3).UnitText);
    // With an empty unit, the checks above would pass without proving that the unit is appended.
    EXPECT_FALSE(unit1.isEmpty());
    // A single drive: no node column, whatever the node boxes hold.
    EXPECT_EQ(window->NodeText(1), QStringLiteral("No Network"));
    EXPECT_EQ(fill.text(QStringLiteral("Node01")), QString());
    EXPECT_EQ(fill.visible(QStringLiteral("fmvNetwNode")), false);
    // The drive is not online at first. After the session's DriveOnline flag is set, a fresh state
    // and fill read "ONLINE".
    EXPECT_EQ(fill.text(QStringLiteral("Online_Label")), QStringLiteral("OFFLINE"));
    session.linkState().DriveOnline = true;
    EXPECT_EQ(MonitorReport::MONREPORTBeforePrint(window->reportState()).text(QStringLiteral("Online_Label")),
              QStringLiteral("ONLINE"));

    QString texts;
    // The preview dialog's run is replaced by this callback, which reads the single page's texts.
    // If the callback never runs, texts stays empty and the contains checks below fail.
    report().setRunPreview([&](ReportPreviewDialog &preview) {
        ASSERT_EQ(preview.pageCount(), 1);
        texts = preview.report().pages[0].texts().join(QLatin1Char('|'));
    });
    child<QPushButton>("Preview")->click();
    EXPECT_TRUE(texts.contains(QStringLiteral("Monitor Report")));
    EXPECT_TRUE(texts.contains(QStringLiteral("1,234.50 ") + unit1));
    // A preview shows no message, unlike exports and prints to a file.
    EXPECT_TRUE(prompt.shown().isEmpty());
}

TEST_F(MonitorReportWindow, PrintCancelledPrintsNothingThenPrints)
{
    outputs->expectPrintCancelledThenPrinted(QStringLiteral("Monitor Report"));
}

// An export's save dialog starts in the folder the program's report exports last went to, and the
// panel says where the file went; the next export starts there.
TEST_F(MonitorReportWindow, ExportsStartInTheRememberedFolderAndSayWhereTheyWent)
{
    // The folder is stored under the settings key "EXPORT", so the first save dialog starts there.
    const QString earlier = outputs->folder();
    store.writeText(QString::fromLatin1(OutputFolders::kSettingsPath), QStringLiteral("EXPORT"), earlier);
    const QString first = outputs->out(QStringLiteral("first.xlsx"));
    prompt.expectFile(first);
    prompt.expect(QStringLiteral("Report written to ") + first);
    // The dialog is answered with first and the file is written, so the panel says where it went.
    ASSERT_TRUE(report().XLSClick().ok());
    ASSERT_EQ(prompt.fileDialogs().size(), 1);
    // The proposed name carries no extension and sits in the remembered folder.
    EXPECT_EQ(prompt.fileDialogs()[0].fileName, QDir(earlier).filePath(QStringLiteral("Q740PROJECT Monitor")));
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text, QStringLiteral("Report written to ") + first);
    EXPECT_EQ(prompt.shown()[0].icon, PromptIcon::Information);

    prompt.expectFile(QString()); // cancelled: nothing written, nothing said
    EXPECT_EQ(report().PDFClick().status, ReportStatus::Cancelled);
    ASSERT_EQ(prompt.fileDialogs().size(), 2);
    // The folder of the XLS export is remembered and offered to the next export, even though that
    // export is a PDF.
    EXPECT_EQ(prompt.fileDialogs()[1].fileName,
              QDir(QFileInfo(first).absolutePath()).filePath(QStringLiteral("Q740PROJECT Monitor")));
    // The cancelled export adds no message; the only message is still the one from the XLS export.
    EXPECT_EQ(prompt.shown().size(), 1);
}

// A print to a file says where it went, and the next print offers a file in that folder; before
// any print to a file the dialog starts on the printer.
TEST_F(MonitorReportWindow, PrintsToAFileSayWhereAndTheNextOffersThatFolder)
{
    // Records the printer's output file name at the moment each print dialog is accepted.
    QStringList offered;
    const QString first = outputs->out(QStringLiteral("first.pdf"));
    // On the first accept the callback switches the printer to PDF output into first. The second
    // accept keeps what the panel offered, so that print goes to the offered file.
    printDialog.onAccept = [&](QPrinter &printer) {
        offered << printer.outputFileName();
        if (offered.size() == 1) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(first);
        }
    };
    printDialog.expectAccept().expectAccept();
    prompt.expect(QStringLiteral("Report written to ") + first);
    ASSERT_TRUE(report().PrintClick().ok());
    // The second print is offered the proposed name "Q740PROJECT Monitor.pdf" in first's folder.
    const QString second = outputs->out(QStringLiteral("Q740PROJECT Monitor.pdf"));
    prompt.expect(QStringLiteral("Report written to ") + second);
    ASSERT_TRUE(child<QPushButton>("Print")->isEnabled());
    child<QPushButton>("Print")->click();
    // Before any print to a file the offer is empty, meaning the printer. After it, the offer is
    // the file in that folder.
    EXPECT_EQ(offered, (QStringList{QString(), second}));
    EXPECT_TRUE(pdfText(first).contains(QStringLiteral("Monitor Report")));
    EXPECT_TRUE(pdfText(second).contains(QStringLiteral("Monitor Report")));
    EXPECT_EQ(prompt.shownTexts(), (QStringList{QStringLiteral("Report written to ") + first,
                                                QStringLiteral("Report written to ") + second}));
}

// The export tests are repeated for each ReportFormat.
class MonitorReportExport : public MonitorReportWindow, public ::testing::WithParamInterface<ReportFormat>
{
};

TEST_P(MonitorReportExport, WritesAFileOfItsKindUnderTheProposedName)
{
    outputs->expectExportWrites(GetParam(), QStringLiteral("Q740PROJECT Monitor"));
}

TEST_P(MonitorReportExport, AnUnwritableFolderShowsTheExportError)
{
    outputs->expectUnwritableFolderSaysSo(GetParam());
}

TEST_P(MonitorReportExport, AFailedWriteShowsTheErrorAndKeepsTheOlderFile)
{
    outputs->expectFailedWriteKeepsTheOlderFile(GetParam());
}

// One instance per entry of ReportFormatInfo::all(), named by the format's suffix.
INSTANTIATE_TEST_SUITE_P(Formats, MonitorReportExport, ::testing::ValuesIn(ReportFormatInfo::all()),
                         [](const auto &info) { return ReportFormatInfo::of(info.param).suffix.toStdString(); });

TEST_F(MonitorReportWindow, TheMailPassesSubjectBodyAttachmentAndRecipient)
{
    // Records the arguments the mail program is started with.
    MailServices mail(outputs->folder());
    // The recipient has blanks around it; the recorded mailto argument has them trimmed.
    fillMail(QStringLiteral(" service@example.com "), QStringLiteral("Pump 3 monitor"),
             QStringLiteral("The values during the test run."));
    QPushButton *button = child<QPushButton>("CreateMail");
    // Records the status label text and the button's enabled state at each step of sending.
    const WindowReportOutputs::MailSteps steps = outputs->recordMailSteps([button] { return button->isEnabled(); });
    // The argument order is --utf8, then subject, body and attachment, each after its flag, with
    // the mailto recipient last.
    EXPECT_EQ(mail.recorded(),
              (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"), QStringLiteral("Pump 3 monitor"),
                           QStringLiteral("--body"), QStringLiteral("The values during the test run."),
                           QStringLiteral("--attach"), attachment(), QStringLiteral("mailto:service@example.com")}));
    EXPECT_TRUE(pdfText(attachment()).contains(QStringLiteral("Monitor Report")));
    EXPECT_EQ(steps.texts, (QStringList{QStringLiteral("Opening e-mail client..."), QStringLiteral("-")}));
    // The button is disabled at both recorded steps and is enabled again once the mail has been
    // handed over.
    EXPECT_EQ(steps.buttonEnabled, (QList<bool>{false, false}));
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(child<QLabel>("MAILSTAT")->text(), QStringLiteral("-"));
    EXPECT_TRUE(prompt.shown().isEmpty());
}

// A recipient cannot add headers: "?" and "=" are encoded into the one mailto argument, and an
// address with a second "@" is refused before anything starts.
TEST_F(MonitorReportWindow, ARecipientStaysOneEncodedArgument)
{
    MailServices mail(outputs->folder());
    const QString injected = QStringLiteral("a@b.example?cc=x@y.example");
    // Builds the arguments directly with an empty subject and body, without the panel.
    const QStringList args = OutlookMail::arguments(QString(), QString(), attachment(), injected);
    // "?" becomes %3F and "=" becomes %3D, so the whole recipient stays inside one mailto
    // argument.
    EXPECT_EQ(args.filter(QStringLiteral("mailto:")), QStringList{QStringLiteral("mailto:a@b.example%3Fcc%3Dx@y.example")});
    fillMail(injected, QString(), QString());
    prompt.expect(QStringLiteral("Error detected while sending mail [INVALID RECIPIENTS]"));
    // The address holds two "@", so CreateMailClick returns 25 and shows the error before any mail
    // program starts.
    EXPECT_EQ(report().CreateMailClick(), 25);
    EXPECT_TRUE(mail.recorded().isEmpty()) << "no mail program started";
    EXPECT_TRUE(child<QPushButton>("CreateMail")->isEnabled());

    // A single "@" is accepted even with "?" and "=" in it. The empty subject and body leave out
    // --subject and --body.
    fillMail(QStringLiteral("a@b.example?cc=x.example"), QString(), QString());
    EXPECT_EQ(report().CreateMailClick(), 0);
    EXPECT_EQ(mail.recorded(), (QStringList{QStringLiteral("--utf8"), QStringLiteral("--attach"), attachment(),
                                            QStringLiteral("mailto:a@b.example%3Fcc%3Dx.example")}));
}

TEST_F(MonitorReportWindow, PdfExportsOpenTheirFileAfterTheFirstMail)
{
    MailServices mail(outputs->folder());
    outputs->expectPdfExportsOpenAfterTheMail();
}

} // namespace
} // namespace q740::test
