// The status report from the diagnosis window offscreen: its buttons and menu items, the preview
// of what the window shows, printing, each export, the e-mail with the PDF alone, failures shown
// with the export error, and PDF exports opening their file after the first e-mail.

#include "platform/IWaiter.h"
#include "model/TableBuildSequence.h"
#include "monitor/units/MonitoringUnits.h"
#include "monitor/ReportExportPage.h"
#include "monitor/diagnosis/TStatFault.h"
#include "monitor/WindowReportTesting.h"
#include "platform/report/ReportPreviewDialog.h"
#include "session/DriveSession.h"
#include "support/FreshSharedState.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace q740::test {
namespace {

// Builds the tables and the monitoring units before making the window from them. Each test gets
// its own window and report outputs, and the prompt and print dialog are shared between the two,
// so scripting one answers the dialogs the other opens.
class StatFaultReport : public ::testing::Test, protected FreshSharedState
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(InitializeTableBuilder(prompt)) << LastTableBuildError().toStdString();
        InitializeMonitoringUnits(units);
        // The window is made here, not as a member initializer, so that it only exists after
        // InitializeTableBuilder and InitializeMonitoringUnits have run on the state it reads.
        window = std::make_unique<TStatFault>(session, prompt, loopWaiter, printDialog, units.Status);
        // outputs is built on the window's report commands and the same prompt and print dialog,
        // so its expectations drive the dialogs the window's buttons open.
        outputs = std::make_unique<WindowReportOutputs>(window->reportCommands(), prompt, printDialog);
    }
    void TearDown() override
    {
        // outputs is declared before window, so default destruction would remove the window first;
        // resetting outputs here lets it go while the report commands it was built on still exist.
        outputs.reset();
        window.reset();
    }
    // Looks a child up by object name and type, returning null when none matches, which the checks
    // below rely on.
    template <typename T> T *child(const char *name) { return window->findChild<T *>(QString::fromLatin1(name)); }
    WindowReportCommands &report() { return window->reportCommands(); }

    ScriptedPrompt prompt;
    ScriptedPrintDialog printDialog;
    EventLoopWaiter loopWaiter;
    // Declared after the waiter and prompt it takes, so both outlive the session.
    DriveSession session{loopWaiter, prompt};
    MonitoringUnitsState units;
    std::unique_ptr<WindowReportOutputs> outputs;
    std::unique_ptr<TStatFault> window;
};

TEST_F(StatFaultReport, ItsCommandsAreOfferedAndTheExportPageHasNoMailFields)
{
    for (const char *name : {"Preview", "Print", "PDF", "XLS", "RTF", "HTML", "JPG", "GIF", "BMP", "TIFF", "CreateMail"})
        ASSERT_TRUE(child<QPushButton>(name) && child<QPushButton>(name)->isEnabled()) << name;
    EXPECT_EQ(child<QPushButton>("HTML")->text(), QStringLiteral("HTM"));
    EXPECT_EQ(child<QLabel>("MAILSTAT")->text(), QStringLiteral("-"));
    EXPECT_EQ(child<QLineEdit>("EmailFormAddr"), nullptr);
    // Collects each action whose text starts with "Print" as its text plus its shortcut, then
    // sorts them so the check does not depend on the order findChildren returns.
    QStringList items;
    for (QAction *action : window->findChildren<QAction *>()) {
        if (action->text().startsWith(QStringLiteral("Print"))) {
            EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
            items << action->text() + QLatin1Char(' ') + action->shortcut().toString();
        }
    }
    items.sort();
    // "Print preview " ends in a space because that action has no shortcut, so the joined shortcut
    // text is empty.
    EXPECT_EQ(items, (QStringList{QStringLiteral("Print preview "), QStringLiteral("Print... Ctrl+P")}));
    // BitBtn5 switches the MonitorSelection tabs to the report export page.
    child<QPushButton>("BitBtn5")->click();
    EXPECT_EQ(child<QTabWidget>("MonitorSelection")->currentWidget(), report().page());
}

TEST_F(StatFaultReport, ThePreviewShowsTheWindowAsItStands)
{
    // Offline with the demonstration running: simulated values and "DEMO MODE".
    window->controller().DemoModeClick();
    // One tick of the demo timer fills the displayed values, so the RUN LED is already lit when
    // the preview is taken.
    window->controller().DemoTimerTimer();
    ASSERT_TRUE(window->controller().Display().Leds[std::size_t(StatusLedIndex("RUN"))]);
    QString texts;
    int pages = 0;
    // The callback gets the preview dialog and records its page count and the texts of page 0
    // joined by '|', which the checks below search.
    report().setRunPreview([&](ReportPreviewDialog &preview) {
        pages = preview.pageCount();
        texts = preview.report().pages[0].texts().join(QLatin1Char('|'));
    });
    child<QPushButton>("Preview")->click();
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(texts.contains(QStringLiteral("Status Report")));
    EXPECT_TRUE(texts.contains(QStringLiteral("DEMO MODE")));
    const QString frequency = window->controller().Display().Labels[std::size_t(StatusLabelIndex("U01"))];
    // The preview prints U01's displayed text with " Hz" after it, so it matches whatever the demo
    // tick produced.
    EXPECT_TRUE(texts.contains(frequency + QStringLiteral(" Hz"))) << frequency.toStdString();
    EXPECT_TRUE(prompt.shown().isEmpty());
    // A second DemoModeClick leaves demo mode before teardown.
    window->controller().DemoModeClick();
}

TEST_F(StatFaultReport, PrintCancelledPrintsNothingThenPrints)
{
    outputs->expectPrintCancelledThenPrinted(QStringLiteral("Status Report"));
}

class StatFaultReportExport : public StatFaultReport, public ::testing::WithParamInterface<ReportFormat>
{
};

TEST_P(StatFaultReportExport, WritesAFileOfItsKindUnderTheProposedName)
{
    child<QPushButton>("BitBtn5")->click();
    // Run from the report page, each format's file is expected under the proposed name
    // "Q740PROJECT Status".
    outputs->expectExportWrites(GetParam(), QStringLiteral("Q740PROJECT Status"));
}

TEST_P(StatFaultReportExport, AnUnwritableFolderShowsTheExportError)
{
    outputs->expectUnwritableFolderSaysSo(GetParam());
}

TEST_P(StatFaultReportExport, AFailedWriteShowsTheErrorAndKeepsTheOlderFile)
{
    outputs->expectFailedWriteKeepsTheOlderFile(GetParam());
}

// One instance for every format in ReportFormatInfo::all(), each named by its suffix, so the
// suffixes must be distinct and usable as test names.
INSTANTIATE_TEST_SUITE_P(Formats, StatFaultReportExport, ::testing::ValuesIn(ReportFormatInfo::all()),
                         [](const auto &info) { return ReportFormatInfo::of(info.param).suffix.toStdString(); });

TEST_F(StatFaultReport, TheMailCarriesThePdfAloneAndSaysSo)
{
    // The mail services are set up on the folder the outputs write to and live for the whole test.
    MailServices mail(outputs->folder());
    // Clicking CreateMail must attach only "Q740PROJECT Status.pdf" and set MAILSTAT to "Opening
    // email client...".
    expectMailCarriesThePdfAlone(*outputs, mail, child<QPushButton>("CreateMail"), child<QLabel>("MAILSTAT"), QStringLiteral("Q740PROJECT Status.pdf"),
                                 QStringLiteral("Status Report"), QStringLiteral("Opening email client..."));
}

TEST_F(StatFaultReport, PdfExportsOpenTheirFileAfterTheFirstMail)
{
    MailServices mail(outputs->folder());
    outputs->expectPdfExportsOpenAfterTheMail();
}

} // namespace
} // namespace q740::test
