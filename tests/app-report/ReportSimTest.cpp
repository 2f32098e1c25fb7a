// The comparison report after "Compare to Q740" against the drive simulator, exported as PDF from
// the running program's export page.

#include "app-commands/CommandsSimFixture.h"

#include "PdfText.h"
#include "app/report/ParameterReportCommands.h"
#include "model/ParameterTexts.h"
#include "app/RibbonIds.h"
#include "platform/report/ReportFormat.h"

#include <QProcess>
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

QByteArray zipPart(const QString &file, const QString &name)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, name});
    return unzip.waitForFinished(30000) ? unzip.readAllStandardOutput() : QByteArray();
}

// The texts of a written spreadsheet: its sheet and its shared strings.
QString spreadsheetText(const QString &file)
{
    return QString::fromUtf8(zipPart(file, QStringLiteral("xl/worksheets/sheet1.xml"))
                             + zipPart(file, QStringLiteral("xl/sharedStrings.xml")));
}

// The line of a laid-out PDF text that shows the parameter of that identifier.
QString pdfLineOf(const QString &text, const QString &id)
{
    const QRegularExpression line(QStringLiteral("^\\s*\\*?") + QRegularExpression::escape(id) + QStringLiteral("\\b.*$"),
                                  QRegularExpression::MultilineOption);
    return line.match(text).captured(0);
}

// After "Compare to Q740" the report names the compared drive and sets the drive's value beside the
// program's in every row; its PDF and spreadsheet exports carry the same.
TEST_F(CommandsSim, ComparisonReportHoldsTheDriveValues)
{
    startProgram();
    // The comparison's drive scan shows its results only when asked to; here it is not.
    programOptions().ShowScanResultDialog = false;
    startDrive();
    // The drive holds another value than the program for one row: its maximum.
    const int row = plainNumberRows(false).value(0);
    const PRM_REC &record = *params().row(row);
    const Currency maximum = GetParameterMaximum(params(), row, column());
    command(QStringLiteral("set 1 %1 %2")
                .arg(record.PRMADDR)
                .arg((maximum * GetParameterDivisor(params(), row, column())).roundedHalfEven()));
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
    // The compare leaves no empty band of the export page above the grid.
    EXPECT_FALSE(form().reportSelection()->isVisible());
    const QString driveValue = GetParameterValueText(params(), row, kDriveValueColumn);
    const QString programValue = GetParameterValueText(params(), row, column());
    ASSERT_NE(driveValue, programValue);
    EXPECT_FALSE(pdfLineOf(programText, record.PARAMETER_ID).contains(driveValue));

    const QString comparison = out.filePath(QStringLiteral("Comparison.pdf"));
    prompt.expectFile(comparison);
    press("btnExport");
    report.exportButton(ReportFormat::Pdf)->click();
    const QString text = pdfText(comparison);
    EXPECT_TRUE(text.contains(QStringLiteral("Parameters Comparison"))) << text.left(2000).toStdString();
    // "Compare to:" names the connected drive, "Series:" the program's selection.
    const ComparedDrive drive = ComparedDrive::of(linkState().ScannedModelCode, linkState().ScannedSoftwareNumber);
    ASSERT_FALSE(drive.model.isEmpty());
    ASSERT_FALSE(drive.version.isEmpty());
    const QString compareLine =
        QRegularExpression(QStringLiteral("^.*Compare to:.*$"), QRegularExpression::MultilineOption).match(text).captured(0);
    EXPECT_TRUE(compareLine.contains(drive.model.section(QLatin1Char(':'), 0, 0))) << compareLine.toStdString();
    EXPECT_TRUE(compareLine.contains(drive.version)) << compareLine.toStdString();
    const QString seriesLine =
        QRegularExpression(QStringLiteral("^.*Series:.*$"), QRegularExpression::MultilineOption).match(text).captured(0);
    EXPECT_GT(seriesLine.trimmed().size(), QStringLiteral("Series:").size()) << seriesLine.toStdString();
    // The row: program value, then the drive's.
    const QString line = pdfLineOf(text, record.PARAMETER_ID);
    EXPECT_TRUE(line.contains(programValue)) << line.toStdString();
    EXPECT_TRUE(line.contains(driveValue)) << line.toStdString();
    EXPECT_LT(line.indexOf(programValue), line.lastIndexOf(driveValue)) << line.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Setting Info")));
    keepForLooking(comparison);

    const QString sheet = out.filePath(QStringLiteral("Comparison.xlsx"));
    prompt.expectFile(sheet);
    report.exportButton(ReportFormat::Xls)->click();
    const QString cells = spreadsheetText(sheet);
    EXPECT_TRUE(cells.contains(QStringLiteral("Parameters Comparison")));
    EXPECT_TRUE(cells.contains(drive.version));
    EXPECT_TRUE(cells.contains(driveValue)) << "the drive's value " << driveValue.toStdString();
    keepForLooking(sheet);
}

} // namespace
} // namespace q740::test
