// The PLC report: the ladder pages drawn in memory, the PDF of a fixture ladder read back with
// pdftotext, and the export's failures and questions.

#include "PlcReportFixture.h"

#include "monitor-trend/ReadOnlyFolder.h"

#include "model/VarDriveState.h"
#include "platform/report/ReportDrawing.h"
#include "platform/report/ReportLayouter.h"
#include "platform/report/ReportPreviewDialog.h"
#include "plc/grid/LadderGrid.h"
#include "plc/grid/LadderPictures.h"
#include "plc/report/PlcReport.h"
#include "plc/report/PlcReportCommands.h"
#include "plc/settings/PlcEditState.h"
#include "support/FreshSharedState.h"
#include "support/ScriptedPrintDialog.h"
#include "support/ScriptedPrompt.h"

#include <QFile>
#include <QImage>
#include <QtMath>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace q740::test {
namespace {

// Runs an external program and returns what it wrote to standard output. Standard error is not
// returned. If the program does not finish within 30 s, a non-fatal failure is recorded and
// whatever output was read is still returned.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Each test gets fresh shared state, a ladder filled with the fixture, and a temporary folder for
// files.
class PlcReportTest : public ::testing::Test, protected FreshSharedState
{
protected:
    // The grid is built on the model before the fixture goes in, so the tests rely on it following
    // cells set after its construction.
    PlcReportTest() : grid(plc.LadderCells) { fillReportLadder(plc); }

    // Takes a new snapshot of the state, the edit settings, the grid's cells and the project lines
    // at scale 1.0. Passed as a lambda, it prepares the report when a command runs rather than
    // when the command is built.
    ReportDocument prepare()
    {
        return PlcReport::document(PlcReport::collect(plc, edit, grid.cells(), projectInfoLines(), 1.0));
    }

    PlcState plc;
    ScriptedPrompt prompt;
    ScriptedPrintDialog printDialog;
    // Declared after plc and prompt, which it is bound to; member order makes both exist first.
    PlcEditState edit{plc, prompt};
    LadderGrid grid;
    QTemporaryDir dir;
};

// Whether any pixel of rect has the colour test asks for.
template <typename Test> bool anyPixel(const QImage &image, const QRect &rect, Test test)
{
    // QRect's bottom and right are inclusive, hence <=.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (test(image.pixelColor(x, y)))
                return true;
    return false;
}

bool isRed(const QColor &c)
{
    // Anti-aliased edges blend toward white, so the thresholds are loose: red above 150 with green
    // and blue below 90.
    return c.red() > 150 && c.green() < 90 && c.blue() < 90;
}

bool isDark(const QColor &c)
{
    return c.red() < 90 && c.green() < 90 && c.blue() < 90;
}

TEST_F(PlcReportTest, LadderPageTwoHoldsRungsElevenToTwenty)
{
    // At scale 1.0 a page is 540 by 900 pixels, ten rungs of 90 pixels each; page 2 starts at rung
    // 11.
    const QImage page = PlcReport::DrawLadderPage(grid.cells(), 2, 1.0);
    ASSERT_EQ(page.size(), QSize(540, 900));
    // Rung 11's number in the first band is black, rung 12's in the second red.
    const QRect number11(20, 38, 20, 14);
    // The second band starts 90 pixels lower, so rung 12's number sits at y 128 to 141.
    const QRect number12(20, 90 + 38, 20, 14);
    EXPECT_TRUE(anyPixel(page, number11, isDark));
    EXPECT_FALSE(anyPixel(page, number11, isRed));
    EXPECT_TRUE(anyPixel(page, number12, isRed));
    EXPECT_FALSE(anyPixel(page, number12, isDark));

    // Each cell's picture at its column (the picture's middle, between the two caption lines).
    for (int rung = 11; rung <= 20; ++rung) {
        // The band's top: rung 11 gives 0, rung 20 gives 810.
        const int top = (rung - 11) * 90;
        for (int column = 1; column <= 7; ++column) {
            // The reference is the cell's picture painted alone at the same size and render hint,
            // so the pixels must match exactly.
            QImage expected(60, 90, QImage::Format_RGB32);
            expected.fill(Qt::white);
            {
                QPainter painter(&expected);
                painter.setRenderHint(QPainter::Antialiasing);
                LadderPictures::paint(painter, grid.cellPicture(rung, column), QPointF(0, 0));
            }
            // Column c starts at x = 60 * c, leaving x 0 to 59 for the rung number; column 7 spans
            // 420 to 479.
            const QImage drawn = page.copy(60 * column, top, 60, 90);
            bool same = true;
            // Rows 18 to 67 only, which skips the caption lines above and below the picture.
            for (int y = 18; y < 68 && same; ++y)
                for (int x = 0; x < 60 && same; ++x)
                    same = drawn.pixel(x, y) == expected.pixel(x, y);
            EXPECT_TRUE(same) << "rung " << rung << " column " << column;
        }
    }
    // The timer of rung 11 and the comparator contact of rung 12 are there; rung 1's relay is not.
    EXPECT_EQ(grid.cellPicture(11, 7), LadderPicture::Timer_Inactive);
    EXPECT_EQ(grid.cellPicture(12, 1), LadderPicture::Contact_Open);
    const QImage pageOne = PlcReport::DrawLadderPage(grid.cells(), 1, 1.0);
    // x 420 is column 7 of the first band, which is rung 1 on page 1 and rung 11 on page 2; a
    // differing picture shows page 2 is not a copy of page 1.
    EXPECT_NE(pageOne.copy(420, 0, 60, 90), page.copy(420, 0, 60, 90));
}

// A ladder page drawn straight onto a page at a scale that puts cell edges inside pixels, as the
// preview draws it: rung 1's line through its connectors and the left rail down the rungs are as
// dark at every cell edge as between the edges, with no lighter seam where two cells meet.
TEST_F(PlcReportTest, ALadderPageDrawnAtAnyScaleJoinsItsCellsWithoutASeam)
{
    // A vector drawing rather than an image, so it can be replayed at any size.
    const ReportDrawing drawing = PlcReport::LadderPageDrawing(grid.cells(), 1, 1.0);
    // At 0.73 a 60-unit cell is 43.8 pixels and at 1.37 it is 82.2, so cell edges fall inside
    // pixels.
    for (const qreal scale : {0.73, 1.37}) {
        SCOPED_TRACE(scale);
        // Rounded up so the image covers the whole scaled page.
        QImage page(qCeil(PlcReport::kPageWidth * scale), qCeil(PlcReport::kPageHeight * scale), QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            painter.setRenderHint(QPainter::Antialiasing);
            drawing.drawInto(painter, QRectF(0, 0, PlcReport::kPageWidth * scale, PlcReport::kPageHeight * scale));
        }
        // The darkest pixel across the line at each step along it.
        const auto darkest = [&page, scale](qreal along, qreal across, bool horizontal) {
            // Takes the lowest lightness over nine pixels across the line, so a line split between
            // two pixel rows still counts as dark.
            int least = 255;
            for (int d = -4; d <= 4; ++d) {
                // Page units to pixels, e.g. 105 at scale 0.73 gives pixel 76.
                const int a = int(along * scale);
                const int c = int(across * scale) + d;
                least = std::min(least, page.pixelColor(horizontal ? a : c, horizontal ? c : a).lightness());
            }
            return least;
        };
        // Rung 1 from the first contact's right stub to the coil's left stub: connectors in columns
        // 2, 4, 5 and 6, a contact in column 3; the rail from rung 1's middle to rung 10's.
        const struct
        {
            const char *what;
            qreal from, to, across;
            bool horizontal;
        } runs[] = {{"rung 1 columns 1 to 2", 105, 195, 45, true},
                    {"rung 1 columns 3 to 7", 225, 370, 45, true},
                    {"left rail", 45, 855, 43.5, false}};
        for (const auto &run : runs) {
            int lightest = 0;
            int darkestOfAll = 255;
            // Steps 1/scale page units, one device pixel at a time along the run.
            for (qreal at = run.from; at <= run.to; at += 1.0 / scale) {
                const int value = darkest(at, run.across, run.horizontal);
                lightest = std::max(lightest, value);
                darkestOfAll = std::min(darkestOfAll, value);
            }
            // A seam would appear as one lighter step, widening the spread past 8 lightness
            // levels.
            EXPECT_LE(lightest - darkestOfAll, 8) << run.what;
        }
    }
}

TEST_F(PlcReportTest, LadderPagesAreDrawnAtTheOutputsScale)
{
    // At kLadderScale the image holds more pixels, while its device pixel ratio keeps the logical
    // size at 540 by 900.
    const QImage page = PlcReport::DrawLadderPage(grid.cells(), 1, PlcReport::kLadderScale);
    EXPECT_EQ(page.size(), QSize(qRound(540 * PlcReport::kLadderScale), qRound(900 * PlcReport::kLadderScale)));
    EXPECT_EQ(page.deviceIndependentSize().toSize(), QSize(540, 900));
}

// The ladder pages are drawn when the report is painted, from the cells as they stood when it was
// prepared: the grid edited afterwards does not reach a prepared report.
TEST_F(PlcReportTest, LadderPagesShowTheRungsAsTheyStoodWhenPrepared)
{
    // The reference is drawn before the layout; the layout keeps the cells as they stood at
    // prepare().
    const QImage prepared = PlcReport::DrawLadderPage(grid.cells(), 1, 1.0);
    const ReportLayoutResult laid = ReportLayouter::layout(prepare());
    ASSERT_TRUE(laid.outcome.ok()) << laid.outcome.text.toStdString();
    // Rung 1 column 7 is changed in the model after the report was laid out.
    LadderGridCell &cell = grid.cells().edit(1, 7);
    cell.Picture = LadderPicture::None;
    cell.Text = QStringLiteral("Changed");
    // Shows that the edit does change a fresh drawing, so the final comparison would catch a
    // report that drew late.
    ASSERT_NE(PlcReport::DrawLadderPage(grid.cells(), 1, 1.0), prepared);

    ASSERT_GE(laid.report.pageCount(), 3);
    // The third page is the first ladder page, drawn by the op named Ladder1.
    const LaidOutPage &page = laid.report.pages[2];
    const auto ladder = std::find_if(page.ops.begin(), page.ops.end(),
                                     [](const DrawOp &op) { return op.name == QLatin1String("Ladder1"); });
    ASSERT_NE(ladder, page.ops.end());
    EXPECT_EQ(ladder->picture(), prepared);
}

TEST_F(PlcReportTest, PdfOfTheFixtureHasTenLetterPages)
{
    // Set before the click, because prepare() reads the project lines when the command calls it.
    projectState().ProjectInfoLines[0].LINE = QStringLiteral("Packing hall, line 2");
    projectState().ProjectInfoLines[1].LINE = QStringLiteral("Commissioned in May");
    const QString file = dir.filePath(QStringLiteral("plc.pdf"));
    // The scripted save dialog answers with this path.
    prompt.expectFile(file);
    PlcReportCommands commands([this] { return prepare(); }, prompt, printDialog, nullptr);
    // No progress window is shown during the export.
    commands.setProgress(nullptr);
    const ReportOutcome outcome = commands.PDFFormatClick();
    ASSERT_TRUE(outcome.ok()) << outcome.text.toStdString();
    ASSERT_TRUE(QFile::exists(file));

    // Needs pdfinfo and pdftotext on the path; if either fails to start, run() records a failure.
    const QString info = run(QStringLiteral("pdfinfo"), {file});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+10\\n")))) << info.toStdString();
    // 612 by 792 points is US Letter, 8.5 by 11 inches at 72 points per inch.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+612 x 792 pts")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("PDF version:\\s+1\\.6")))) << info.toStdString();

    // Text of one page (-f and -l), in content-stream order (-raw), written to standard output
    // (-).
    const auto page = [&](int p) {
        return run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(p), QStringLiteral("-l"),
                                                 QString::number(p), QStringLiteral("-raw"), file, QStringLiteral("-")});
    };
    const QString first = page(1);
    for (const char *text : {"PLC Report", "Project:", "Conveyor line", "Username:", "J. Miller", "Function",
                             "Settings", "Symbol", "Q1 Coil", "Set Operation", "Q3 Coil", "M1 I-Coil", "M3 I-Coil",
                             "T1 Timer", "On-delay timer mode 1, On: 12.3 sec.", "T2 Timer", "C1 Counter",
                             "Preset: 250", "G3 CMP A.", "F4 Operation", "FREQ 2: V5: Keypad", "AS1 Add/Subtract",
                             "MD2 Mult/Divide", "Value 1: 7, Value 2: 8, Value 3: 2", "Start delay"})
        EXPECT_TRUE(first.contains(QLatin1String(text))) << text;
    const QString second = page(2);
    for (const char *text : {"Digital Inputs", "Input Symbols", "Timer Contacts", "Operational/Control Contacts",
                             "Internal Coil Contacts", "Counter Contacts", "Coil/Relay Contacts",
                             "Compare Analog Contacts", "Differential Contacts", "Project Information", "Start",
                             "Stop", "Started", "Main on", "Diff", "In window", "Packing hall, line 2",
                             "Commissioned in May"})
        EXPECT_TRUE(second.contains(QLatin1String(text))) << text;
    // Every page carries a page-of-ten marker, but the footer text appears only on pages 1 to 6.
    for (int p = 1; p <= 10; ++p) {
        const QString text = page(p);
        EXPECT_TRUE(text.contains(QStringLiteral("%1/10").arg(p))) << p;
        EXPECT_EQ(text.contains(PlcReport::kFooterText), p <= 6) << p;
    }
    // The ladder's captions are in the pictures, not in the text.
    EXPECT_FALSE(page(3).contains(QStringLiteral("Start delay")));
}

TEST_F(PlcReportTest, AReadOnlyFolderSaysSoAndWritesNothing)
{
    // The folder already holds notes.txt, so the check at the end can tell an untouched folder
    // from an emptied one.
    ReadOnlyFolder folder(QStringLiteral("notes.txt"), "kept");
    if (!folder.available())
        GTEST_SKIP() << "no read-only folder can be made here";
    const QString file = folder.filePath(QStringLiteral("plc.pdf"));
    // After the save dialog, the export must report its error through the prompt.
    prompt.expectFile(file).expect(QStringLiteral("The PLC report could not be exported: "));
    PlcReportCommands commands([this] { return prepare(); }, prompt, printDialog, nullptr);
    commands.setProgress(nullptr);
    EXPECT_FALSE(commands.PDFFormatClick().ok());
    EXPECT_FALSE(QFile::exists(file));
    // Hidden files are listed too, so a leftover temporary file would also fail.
    EXPECT_EQ(QDir(QFileInfo(file).path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("notes.txt")});
}

TEST_F(PlcReportTest, AnExistingFileStaysWhenTheAnswerIsNo)
{
    const QString file = dir.filePath(QStringLiteral("plc.pdf"));
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old report");
    }
    // The overwrite question names the file and is answered No.
    prompt.expectFile(file).expect(QStringLiteral("plc.pdf"), PromptButton::No);
    PlcReportCommands commands([this] { return prepare(); }, prompt, printDialog, nullptr);
    commands.setProgress(nullptr);
    EXPECT_EQ(commands.PDFFormatClick().status, ReportStatus::Cancelled);
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The old contents survive byte for byte.
    EXPECT_EQ(kept.readAll(), QByteArray("old report"));
}

TEST_F(PlcReportTest, ACancelledSaveDialogWritesAndShowsNothing)
{
    // An empty path is how a cancelled save dialog answers.
    prompt.expectFile(QString());
    PlcReportCommands commands([this] { return prepare(); }, prompt, printDialog, nullptr);
    commands.setFolder(dir.path());
    EXPECT_EQ(commands.PDFFormatClick().status, ReportStatus::Cancelled);
    ASSERT_EQ(prompt.fileDialogs().size(), 1);
    // With no file chosen, the dialog is offered the set folder joined with a default name.
    EXPECT_EQ(prompt.fileDialogs()[0].fileName, dir.filePath(QStringLiteral("Q740PROJECT PLC")));
    // A cancel shows no message at all.
    EXPECT_TRUE(prompt.shown().isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(PlcReportTest, ThePreviewShowsTheLaidOutReport)
{
    PlcReportCommands commands([this] { return prepare(); }, prompt, printDialog, nullptr);
    int pages = 0;
    // Replaces running the preview dialog with a callback that only counts its pages; the count
    // matches the ten pages of the PDF.
    commands.setRunPreview([&pages](ReportPreviewDialog &preview) { pages = preview.pageCount(); });
    EXPECT_TRUE(commands.PrintLogicClick().ok());
    EXPECT_EQ(pages, 10);
}

} // namespace
} // namespace q740::test
