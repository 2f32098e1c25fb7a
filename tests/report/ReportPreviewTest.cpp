/*
 * Tests for the report preview dialog, the drawing path into the preview, and the progress window.
 * The fixture builds a preview of the sample report and prepares and shows it. It uses a scripted
 * print dialog and prompt, so no real window waits for input. Each test then drives one feature
 * and checks the pages the dialog reports: navigation, find, the outline, page setup and a
 * cancelled print. The drawing test builds its own one-page report plus a free page. It records
 * the painter device of every paint call. The progress test finds the real QProgressDialog among
 * the top-level widgets and cancels it.
 */
#include "platform/report/ReportPreviewDialog.h"
#include "platform/report/ReportProgressDialog.h"
#include "report/ReportSample.h"
#include "support/ScriptedPrintDialog.h"
#include "support/ScriptedPrompt.h"

#include <QApplication>
#include <QPageLayout>
#include <QPainter>
#include <QProgressDialog>
#include <QPrintPreviewWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace q740;

namespace {

class ReportPreview : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 70 rows, headings included, plus one free page: the tests expect three pages, two of
        // data and the free page last. printDialog and prompt are declared before dialog, so they
        // are built before it and destroyed after it.
        dialog = std::make_unique<ReportPreviewDialog>(test::ReportSample::parameterList(70, 1), ReportLayoutOptions{},
                                                       printDialog, prompt);
        // A fatal failure here ends SetUp, and gtest then skips the test body, so no test runs on
        // an unprepared dialog.
        ASSERT_TRUE(dialog->prepare().ok());
        dialog->show();
    }

    test::ScriptedPrintDialog printDialog;
    test::ScriptedPrompt prompt;
    std::unique_ptr<ReportPreviewDialog> dialog;
};

TEST_F(ReportPreview, ShowsEveryPageAndNavigates)
{
    // The dialog's own count and the QPrintPreviewWidget's count must agree. Pages are numbered
    // from 1.
    EXPECT_EQ(dialog->pageCount(), 3);
    EXPECT_EQ(dialog->previewWidget()->pageCount(), 3);
    EXPECT_EQ(dialog->currentPage(), 1);
    dialog->goNext();
    EXPECT_EQ(dialog->currentPage(), 2);
    dialog->goLast();
    EXPECT_EQ(dialog->currentPage(), 3);
    // Navigation clamps: goNext on the last page stays on 3, and goPrevious on the first page
    // stays on 1.
    dialog->goNext();
    EXPECT_EQ(dialog->currentPage(), 3);
    dialog->goPrevious();
    EXPECT_EQ(dialog->currentPage(), 2);
    dialog->goFirst();
    EXPECT_EQ(dialog->currentPage(), 1);
    dialog->goPrevious();
    EXPECT_EQ(dialog->currentPage(), 1);
}

TEST_F(ReportPreview, FindOpensThePageWithTheTextAndMarksIt)
{
    // Find ignores case: "free page 1" matches the free page's bold heading "Free page 1" and
    // jumps to page 3.
    ASSERT_TRUE(dialog->findNext(QStringLiteral("free page 1")));
    EXPECT_EQ(dialog->currentPage(), 3);
    const ReportMatch match = dialog->currentMatch();
    ASSERT_TRUE(match.isValid());
    // match.page indexes report().pages and match.op indexes that page's ops. plainText() drops
    // the <b> tags of the heading.
    EXPECT_EQ(dialog->report().pages[match.page].ops[match.op].plainText(), QStringLiteral("Free page 1"));

    ASSERT_TRUE(dialog->findNext(QStringLiteral("Group 04")));
    // currentPage() is the page's number, not its index, so it is compared with the number of the
    // matched page.
    EXPECT_EQ(dialog->currentPage(), dialog->report().pages[dialog->currentMatch().page].number);
    EXPECT_GT(dialog->currentPage(), 1);
    // A search with no hit returns false.
    EXPECT_FALSE(dialog->findNext(QStringLiteral("not in this report")));
}

TEST_F(ReportPreview, TheOutlineListsTheHeadingsWithTheirPages)
{
    QTreeWidget *outline = dialog->outline();
    // The outline has one top-level item per heading on any page. With 70 rows and groups of 12,
    // headings fall on rows 0, 13, 26, 39, 52 and 65, giving six.
    int expected = 0;
    for (const LaidOutPage &page : dialog->report().pages)
        expected += int(page.headings.size());
    ASSERT_EQ(outline->topLevelItemCount(), expected);
    ASSERT_GE(expected, 5);
    // Column 0 holds the heading text without its tags or leading space. Column 1 holds its page
    // number as text.
    EXPECT_EQ(outline->topLevelItem(0)->text(0), QStringLiteral("Group 00 Settings"));
    EXPECT_EQ(outline->topLevelItem(0)->text(1), QStringLiteral("1"));
    QTreeWidgetItem *last = outline->topLevelItem(expected - 1);
    EXPECT_EQ(last->text(1), QStringLiteral("2"));
    // Emitting itemClicked directly stands in for a mouse click. The dialog must jump to the last
    // heading's page.
    emit outline->itemClicked(last, 0);
    EXPECT_EQ(dialog->currentPage(), 2);
}

TEST_F(ReportPreview, PageSetupLaysTheReportOutAgainForThePaper)
{
    // A4 turned sideways is 297 x 210 mm. The margins are 15 mm on every side.
    const QPageLayout landscape(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(15, 15, 15, 15),
                                QPageLayout::Millimeter);
    ASSERT_TRUE(dialog->applyPageLayout(landscape).ok());
    EXPECT_NEAR(dialog->report().pageSizeMm.width(), 297.0, 0.01);
    EXPECT_NEAR(dialog->report().pageSizeMm.height(), 210.0, 0.01);
    EXPECT_GT(dialog->pageCount(), 3); // a shorter page holds fewer rows
    EXPECT_EQ(dialog->previewWidget()->pageCount(), dialog->pageCount());
    // Row rectangles are in page millimetres with the margin included, so the first row starts at
    // the 15 mm left margin.
    EXPECT_NEAR(dialog->report().pages[0].rows[0].rectMm.left(), 15.0, 1e-9);
}

TEST_F(ReportPreview, PrintCancelledChangesNothing)
{
    // The scripted print dialog answers Cancel. The status must say so, and the layout keeps its
    // three pages.
    printDialog.expectCancel();
    EXPECT_EQ(dialog->print().status, ReportStatus::Cancelled);
    EXPECT_EQ(dialog->pageCount(), 3);
}

// The preview keeps the pages it is given: a drawn picture goes onto them as strokes, painted on
// the preview's printer at each paint (the first and the one a find makes) and never through a
// raster of its own, and shows on its page.
TEST(ReportPreviewDrawing, IsDrawnStraightOntoThePreviewsPages)
{
    const QColor blue(0x00, 0x40, 0xC0);
    QList<int> devices; // the kind of device of each painter the drawing was given
    ReportDrawing drawing;
    drawing.size = QSize(100, 50);
    // The drawing is 100 x 50 units, and its paint callback fills all of it with blue.
    drawing.scale = 2.0;
    drawing.paint = [&devices, blue](QPainter &painter) {
        devices << painter.device()->devType();
        painter.fillRect(QRectF(0, 0, 100, 50), blue);
    };
    ReportDocument doc = test::ReportSample::parameterList(10);
    ReportFreePage page;
    page.name = QStringLiteral("Drawn");
    // The drawing sits on a free page of its own, 195.9 x 120 mm, which becomes page 2.
    page.items << ReportItem::drawingItem(QStringLiteral("Drawn"), QRectF(0, 0, 195.9, 120), drawing);
    doc.freePages << page;
    test::ScriptedPrintDialog printDialog;
    test::ScriptedPrompt prompt;
    ReportPreviewDialog dialog(doc, ReportLayoutOptions{}, printDialog, prompt);
    ASSERT_TRUE(dialog.prepare().ok());
    // Ten rows fit on one data page, so the report has the data page plus the drawn free page.
    ASSERT_EQ(dialog.pageCount(), 2);
    dialog.show();
    // The count after show() marks the paints of the first display. A find must paint again, so
    // the count must grow.
    const qsizetype firstPaint = devices.size();
    ASSERT_GE(firstPaint, 1);
    ASSERT_TRUE(dialog.findNext(QStringLiteral("Group 00")));
    EXPECT_GT(devices.size(), firstPaint);
    // Every recorded painter targeted a printer device, which shows that no painter ever drew into
    // an image.
    for (const int device : std::as_const(devices))
        EXPECT_EQ(device, QInternal::Printer);

    // The drawn page is shown and grabbed from the widget. More than 10000 pixels of the exact
    // blue prove that the strokes reached the screen.
    dialog.setCurrentPage(2);
    const QImage shown = dialog.previewWidget()->grab().toImage();
    int bluePixels = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            bluePixels += shown.pixelColor(x, y) == blue ? 1 : 0;
    EXPECT_GT(bluePixels, 10000);
}

} // namespace

namespace {

// Returns the first QProgressDialog among the top-level widgets, hidden ones included, or nullptr
// when there is none.
QProgressDialog *openProgressDialog()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<QProgressDialog *>(w))
            return dialog;
    return nullptr;
}

TEST(ReportProgress, CancelInTheWindowStopsTheOutput)
{
    ReportProgressDialog progress;
    // begin() opens the window with maximum equal to the step count, here 3.
    progress.begin(QStringLiteral("Exporting"), 3);
    QProgressDialog *window = openProgressDialog();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->maximum(), 3);
    // advance() sets the window's value and returns true while the window has not been cancelled.
    EXPECT_TRUE(progress.advance(1));
    EXPECT_EQ(window->value(), 1);
    window->cancel();
    // After the window's own Cancel, advance() returns false, which tells the caller to stop its
    // output.
    EXPECT_FALSE(progress.advance(2));
    progress.end();
    // After end(), no QProgressDialog is left among the top-level widgets.
    EXPECT_EQ(openProgressDialog(), nullptr);
}

} // namespace
