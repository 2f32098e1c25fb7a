// The way every report's commands run: a preview that cannot be laid out says why, in the same
// words for every report, and shows nothing; an export of it says why after the export error; the report is filled under the busy cursor, which is
// gone again before the preview shows and after every command.

#include "platform/report/ReportCommandRunner.h"
#include "platform/report/ReportExportError.h"
#include "platform/report/ReportPreviewDialog.h"
#include "report/ReportSample.h"
#include "support/ScriptedPrintDialog.h"
#include "support/ScriptedPrompt.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <functional>

using namespace q740;

namespace {

bool busyCursorShown()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

struct FailedPreview
{
    const char *name;
    std::function<void(ReportDocument &)> spoil;
    const char *reason; // part of what the layout says
};

class ReportCommandRunnerFailedPreview : public ::testing::TestWithParam<FailedPreview>
{
};

TEST_P(ReportCommandRunnerFailedPreview, PreviewSaysWhyInTheSameWordsAndTheExportSaysItToo)
{
    ReportDocument document = test::ReportSample::parameterList(20, 1);
    GetParam().spoil(document);
    test::ScriptedPrompt prompt;
    test::ScriptedPrintDialog printDialog;
    ReportCommandRunner runner([document] { return document; }, prompt, printDialog, nullptr);
    bool shown = false;
    runner.setRunPreview([&shown](ReportPreviewDialog &) { shown = true; });
    prompt.expect(QStringLiteral("The report could not be shown: "));

    const ReportOutcome outcome = runner.preview();

    EXPECT_FALSE(outcome.ok());
    EXPECT_FALSE(shown);
    EXPECT_TRUE(outcome.text.contains(QLatin1String(GetParam().reason))) << outcome.text.toStdString();
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text, QStringLiteral("The report could not be shown: ") + outcome.text);
    EXPECT_EQ(prompt.shown()[0].icon, PromptIcon::Error);
    EXPECT_EQ(printDialog.shown(), 0);

    // An export of it gives the same reason after the export error, and asks for no file.
    prompt.expect(ReportExportError::kText);
    const ReportOutcome exported = runner.exportReport(ReportFormat::Pdf, {});
    EXPECT_EQ(exported.text, outcome.text);
    ASSERT_EQ(prompt.shown().size(), 2);
    EXPECT_EQ(prompt.shown()[1].text, ReportExportError::kText + QStringLiteral("\r\r") + outcome.text);
    EXPECT_TRUE(prompt.fileDialogs().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Causes, ReportCommandRunnerFailedPreview,
    ::testing::Values(
        FailedPreview{"missing_font",
                      [](ReportDocument &doc) { doc.page.baseFont.family = QStringLiteral("No Such Font Q740"); },
                      "No Such Font Q740"},
        FailedPreview{"margins_leave_no_room",
                      [](ReportDocument &doc) { doc.page.marginsMm = QMarginsF(120, 150, 120, 150); },
                      "The page margins leave no room to print."}),
    [](const ::testing::TestParamInfo<FailedPreview> &info) { return std::string(info.param.name); });

TEST(ReportCommandRunner, TheBusyCursorShowsWhileTheReportIsFilledOnly)
{
    test::ScriptedPrompt prompt;
    test::ScriptedPrintDialog printDialog;
    QList<bool> whileFilled;
    ReportCommandRunner runner(
        [&whileFilled] {
            whileFilled << busyCursorShown();
            return test::ReportSample::parameterList(20, 1);
        },
        prompt, printDialog, nullptr);
    bool whilePreviewed = true;
    runner.setRunPreview([&whilePreviewed](ReportPreviewDialog &) { whilePreviewed = busyCursorShown(); });

    EXPECT_TRUE(runner.preview().ok());
    EXPECT_FALSE(whilePreviewed);
    printDialog.expectCancel();
    EXPECT_EQ(runner.print(QString()).status, ReportStatus::Cancelled);
    prompt.expectFile(QString());
    EXPECT_EQ(runner.exportReport(ReportFormat::Pdf, {}).status, ReportStatus::Cancelled);

    EXPECT_EQ(whileFilled, (QList<bool>{true, true, true}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(prompt.shown().isEmpty());
}

} // namespace
