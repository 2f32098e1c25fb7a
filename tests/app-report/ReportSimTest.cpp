// The comparison report after "Compare to Q740" against the drive simulator, exported as PDF from
// the running program's export page.

#include "app-commands/CommandsSimFixture.h"

#include "PdfText.h"
#include "app/report/ParameterReportCommands.h"
#include "app/RibbonIds.h"
#include "platform/report/ReportFormat.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>

namespace q740::test {
namespace {

// Keeps a copy of a written report for looking at when Q740_REPORT_PICTURES names a folder.
void keepForLooking(const QString &file)
{
    const QString folder = qEnvironmentVariable("Q740_REPORT_PICTURES");
    if (!folder.isEmpty())
        QFile::copy(file, QDir(folder).filePath(QFileInfo(file).fileName()));
}

TEST_F(CommandsSim, ComparisonReportNamesTheComparisonWithEmptyDriveTexts)
{
    startProgram();
    // The comparison's drive scan shows its results only when asked to; here it is not.
    programOptions().ShowScanResultDialog = false;
    startDrive();
    goOnline();
    ParameterReportCommands &report = *windows().parameterReport();
    report.setOptionsDialog(nullptr);
    report.setProgress(nullptr);

    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QString program = out.filePath(QStringLiteral("Program values.pdf"));
    prompt.expectFile(program);
    press("btnExport");
    ASSERT_TRUE(form().reportSelection()->isVisible());
    report.exportButton(ReportFormat::Pdf)->click();
    const QString programText = pdfText(program);
    EXPECT_TRUE(programText.contains(QStringLiteral("Parameter Settings Report (Program)")));
    EXPECT_FALSE(programText.contains(QStringLiteral("Compare to:")));
    keepForLooking(program);

    press(RibbonId::kCompareToDrive);
    ASSERT_EQ(projectState().ReportType, 2);
    const QString comparison = out.filePath(QStringLiteral("Comparison.pdf"));
    prompt.expectFile(comparison);
    press("btnExport");
    report.exportButton(ReportFormat::Pdf)->click();
    const QString text = pdfText(comparison);
    EXPECT_TRUE(text.contains(QStringLiteral("Parameters Comparison"))) << text.left(2000).toStdString();
    // "Compare to:" stands alone on its line: model and version texts are empty; so are the
    // selection's own texts in the title block.
    const QRegularExpression compareLine(QStringLiteral("^\\s*Compare to:\\s*$"), QRegularExpression::MultilineOption);
    EXPECT_TRUE(compareLine.match(text).hasMatch()) << text.left(2000).toStdString();
    const QRegularExpression seriesLine(QStringLiteral("^\\s*Series:\\s*$"), QRegularExpression::MultilineOption);
    EXPECT_TRUE(seriesLine.match(text).hasMatch()) << text.left(2000).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Q740\nSetting Info")) || text.contains(QStringLiteral("Setting Info")));
    keepForLooking(comparison);
}

} // namespace
} // namespace q740::test
