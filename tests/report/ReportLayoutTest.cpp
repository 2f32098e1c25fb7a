/*
 * Checks the report layouter on small hand-built documents. It covers where rows, bands, headings,
 * free pages, pictures and drawings land, how page numbers, dates and set texts are filled in, and
 * how found text and painted pages come out. Most tests build the 100 mm square document of
 * smallReport and lay it out through laidOut. They then look up draw ops on the resulting pages by
 * item name with opNamed, or by band part with textsOf. The painting tests render at 254 dpi, ten
 * pixels a millimetre, so a pixel position divided by ten is its place on the page in mm.
 */
#include "platform/report/ReportFlow.h"
#include "platform/report/ReportFonts.h"
#include "platform/report/ReportLayouter.h"
#include "platform/report/ReportPagePainter.h"
#include "report/ReportSample.h"

#include <QFontInfo>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

using namespace q740;

namespace {

// A 100 x 100 mm page with 10 mm margins: 80 mm of width, and of height 80 - 10 (footer) - 6
// (column header) = 64 mm of body, so twelve 5 mm rows fit on a page and the thirteenth does not.
ReportDocument smallReport(const QStringList &a, const QStringList &b = {})
{
    ReportDocument doc;
    doc.name = QStringLiteral("Small");
    doc.page.paperMm = QSizeF(100, 100);
    doc.page.marginsMm = QMarginsF(10, 10, 10, 10);
    ReportColumn ca;
    ca.key = QStringLiteral("a");
    ca.fieldName = QStringLiteral("AField");
    ca.header = ReportItem::textItem(QStringLiteral("ALabel"), {}, QStringLiteral("Alpha"));
    // The second column starts as a copy of the first, so it shares every setting but the key,
    // field name and header set next.
    ReportColumn cb = ca;
    cb.key = QStringLiteral("b");
    cb.fieldName = QStringLiteral("BField");
    cb.header = ReportItem::textItem(QStringLiteral("BLabel"), {}, QStringLiteral("Beta"));
    doc.columns << ca << cb;
    doc.columnHeader.heightMm = 6;
    doc.data.minRowHeightMm = 5;
    // The row count comes from a alone. The cell callback captures copies of both lists, and
    // QStringList::value gives an empty string past the end, so b may be shorter than a or left
    // empty.
    doc.data.rows.rowCount = int(a.size());
    doc.data.rows.cell = [a, b](int row, const QString &key) {
        if (key == QLatin1String("a"))
            return a.value(row);
        return b.value(row);
    };
    doc.pageFooter.heightMm = 10;
    // The footer's page number is expanded per page, for example to 2/2 on the second of two
    // pages, as the tests below check.
    ReportItem number = ReportItem::textItem(QStringLiteral("PageNo"), QRectF(40, 2, 40, 6),
                                             QStringLiteral("[Page#]/[TotalPages#]"));
    doc.pageFooter.items << number;
    return doc;
}

QStringList numbered(int n, const QString &prefix = QStringLiteral("row"))
{
    QStringList list;
    // Gives prefix 0 up to prefix n-1, for example row 0 to row 12 for n = 13.
    for (int i = 0; i < n; ++i)
        list << QStringLiteral("%1 %2").arg(prefix).arg(i);
    return list;
}

LaidOutReport laidOut(const ReportDocument &doc, const ReportLayoutOptions &options = {})
{
    // EXPECT rather than ASSERT: a failed layout is reported, but the report is still returned and
    // the caller's own checks go on.
    ReportLayoutResult result = ReportLayouter::layout(doc, options);
    EXPECT_TRUE(result.outcome.ok()) << result.outcome.text.toStdString();
    return result.report;
}

const DrawOp *opNamed(const LaidOutPage &page, const QString &name)
{
    // Returns the first op of that name on the page, or null. The pointer stays valid only while
    // the report it points into lives.
    for (const DrawOp &op : page.ops)
        if (op.name == name)
            return &op;
    return nullptr;
}

QStringList textsOf(const LaidOutPage &page, ReportPart part)
{
    QStringList list;
    // Takes only text ops of the asked part, in the order the ops list holds them.
    for (const DrawOp &op : page.ops)
        if (op.kind == DrawKind::Text && op.part == part)
            list << op.plainText();
    return list;
}

TEST(ReportLayout, ArialIsDrawnWithLiberationSans)
{
    // An empty result from check means the font is usable. The cell's resolved family is then
    // expected to be Liberation Sans.
    EXPECT_TRUE(ReportFonts::check(QStringLiteral("Arial")).isEmpty()) << ReportFonts::check(QStringLiteral("Arial")).toStdString();
    const LaidOutReport report = laidOut(smallReport({QStringLiteral("x")}));
    const DrawOp *cell = opNamed(report.pages[0], QStringLiteral("AField"));
    ASSERT_NE(cell, nullptr);
    ASSERT_FALSE(cell->fragments.isEmpty());
    EXPECT_EQ(QFontInfo(cell->fragments[0].font).family(), QStringLiteral("Liberation Sans"));
}

TEST(ReportLayout, AMissingFontIsReportedNotSubstituted)
{
    ReportDocument doc = smallReport({QStringLiteral("x")});
    // Only the footer's page number item gets the unknown family, and that is enough for the whole
    // layout to fail with no pages.
    doc.pageFooter.items[0].font.family = QStringLiteral("No Such Font Q740");
    const ReportLayoutResult result = ReportLayouter::layout(doc);
    EXPECT_EQ(result.outcome.status, ReportStatus::FontMissing);
    EXPECT_TRUE(result.outcome.text.contains(QStringLiteral("No Such Font Q740"))) << result.outcome.text.toStdString();
    EXPECT_EQ(result.report.pageCount(), 0);
}

TEST(ReportLayout, AWrappingCellRaisesItsRow)
{
    const LaidOutReport report = laidOut(smallReport(
        {QStringLiteral("short"), QStringLiteral("short")},
        {QStringLiteral("a text much too long for a forty millimetre column, so it wraps onto more lines"),
         QStringLiteral("b")}));
    const QList<PlacedRow> &rows = report.pages[0].rows;
    ASSERT_EQ(rows.size(), 2);
    // The short second row keeps the 5 mm minimum, while the first row grows past 8 mm for the
    // wrapped text.
    EXPECT_DOUBLE_EQ(rows[1].rectMm.height(), 5.0);
    EXPECT_GT(rows[0].rectMm.height(), 8.0);
    EXPECT_DOUBLE_EQ(rows[1].rectMm.top(), rows[0].rectMm.bottom());
    // Both cells of the tall row take the row's height, and the long one is on several lines.
    QList<double> baselines;
    for (const DrawOp &op : report.pages[0].ops) {
        if (op.row != 0 || op.kind != DrawKind::Text)
            continue;
        EXPECT_DOUBLE_EQ(op.rectMm.height(), rows[0].rectMm.height());
        // Distinct baseline heights count the lines of the wrapped cell: three or more means it
        // wrapped at least twice.
        if (op.name == QLatin1String("BField"))
            for (const TextFragment &f : op.fragments)
                if (!baselines.contains(f.originMm.y()))
                    baselines << f.originMm.y();
    }
    EXPECT_GE(baselines.size(), 3);
}

TEST(ReportLayout, ARowThatDoesNotFitMovesToTheNextPageUnderTheHeader)
{
    // Thirteen rows of 5 mm meet 64 mm of body. Twelve take 60 mm, and the thirteenth would end at
    // 65 mm. So it opens page 2 right under the column header, at top margin 10 plus header 6 = 16
    // mm.
    const LaidOutReport report = laidOut(smallReport(numbered(13)));
    ASSERT_EQ(report.pageCount(), 2);
    EXPECT_EQ(report.pages[0].rows.size(), 12);
    ASSERT_EQ(report.pages[1].rows.size(), 1);
    EXPECT_EQ(report.pages[1].rows[0].row, 12);
    EXPECT_DOUBLE_EQ(report.pages[1].rows[0].rectMm.top(), 10.0 + 6.0);
    for (const LaidOutPage &page : report.pages) {
        // The column header and the page footer are repeated on every page, not only the first.
        EXPECT_EQ(textsOf(page, ReportPart::ColumnHeader), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));
        EXPECT_EQ(textsOf(page, ReportPart::PageFooter).size(), 1);
    }
    EXPECT_EQ(textsOf(report.pages[1], ReportPart::PageFooter), QStringList{QStringLiteral("2/2")});
}

TEST(ReportLayout, EverySecondLineIsShaded)
{
    ReportDocument doc = smallReport(numbered(5));
    // Rectangles are drawn only for shaded rows; with five rows these are rows 1 and 3. The check
    // after the loop ties shading to each placed row's line number rather than its row index.
    doc.data.shaded = ReportDataBand::everySecondLine();
    const LaidOutReport report = laidOut(doc);
    QList<int> shadedRows;
    for (const DrawOp &op : report.pages[0].ops)
        if (op.kind == DrawKind::Rectangle && op.part == ReportPart::DataRow) {
            EXPECT_EQ(op.background, doc.data.shadeColor);
            shadedRows << op.row;
        }
    EXPECT_EQ(shadedRows, (QList<int>{1, 3}));
    for (const PlacedRow &row : report.pages[0].rows)
        EXPECT_EQ(row.shaded, row.line % 2 == 0) << row.row;
}

TEST(ReportLayout, AHeadingRowSpansAllColumnsAndIsInTheOutline)
{
    // The heading's markup and leading space sit in column a. Column b's text for that row must
    // not be drawn at all.
    ReportDocument doc = smallReport({QStringLiteral(" <b><u>Group 01</u></b>"), QStringLiteral("01-00")},
                                     {QStringLiteral("ignored"), QStringLiteral("value")});
    doc.data.rows.kind = [](int row) { return row == 0 ? ReportRowKind::Heading : ReportRowKind::Data; };
    const LaidOutReport report = laidOut(doc);
    const LaidOutPage &page = report.pages[0];
    QList<const DrawOp *> headingOps;
    for (const DrawOp &op : page.ops)
        if (op.part == ReportPart::HeadingRow && op.kind == DrawKind::Text)
            headingOps << &op;
    ASSERT_EQ(headingOps.size(), 1);
    // The heading spans the whole printable width, from the left margin at 10 mm across 80 mm. Its
    // markup becomes one bold, underlined fragment, while the leading space stays.
    EXPECT_DOUBLE_EQ(headingOps[0]->rectMm.left(), 10.0);
    EXPECT_DOUBLE_EQ(headingOps[0]->rectMm.width(), 80.0);
    EXPECT_EQ(headingOps[0]->plainText(), QStringLiteral(" Group 01"));
    ASSERT_EQ(headingOps[0]->fragments.size(), 1);
    EXPECT_TRUE(headingOps[0]->fragments[0].font.bold());
    EXPECT_TRUE(headingOps[0]->fragments[0].font.underline());
    ASSERT_EQ(page.headings.size(), 1);
    // The outline entry is the heading's text trimmed of that leading space.
    EXPECT_EQ(page.headings[0].text, QStringLiteral("Group 01"));
    EXPECT_EQ(page.headings[0].row, 0);
    EXPECT_FALSE(page.texts().contains(QStringLiteral("ignored")));
}

TEST(ReportLayout, PageCountsBandPagesAndFreePagesTogether)
{
    // Forty-nine rows at twelve a page give four full pages and one row on the fifth. With two
    // free pages the total is 7, and the free pages are indexes 5 and 6.
    ReportDocument doc = smallReport(numbered(12 * 4 + 1)); // five band pages
    for (int f = 0; f < 2; ++f) {
        ReportFreePage page;
        page.name = QStringLiteral("Free%1").arg(f);
        page.items << ReportItem::textItem(QStringLiteral("FreeText"), QRectF(0, 0, 80, 10), QStringLiteral("free"));
        page.footer.heightMm = 8;
        page.footer.items << ReportItem::textItem(QStringLiteral("FreeNo"), QRectF(0, 0, 40, 6),
                                                  QStringLiteral("[Page#]/[TotalPages#]"));
        doc.freePages << page;
    }
    const LaidOutReport report = laidOut(doc);
    ASSERT_EQ(report.pageCount(), 7);
    EXPECT_EQ(textsOf(report.pages[2], ReportPart::PageFooter), QStringList{QStringLiteral("3/7")});
    EXPECT_EQ(textsOf(report.pages[5], ReportPart::FreePageFooter), QStringList{QStringLiteral("6/7")});
    EXPECT_EQ(textsOf(report.pages[6], ReportPart::FreePageFooter), QStringList{QStringLiteral("7/7")});
    EXPECT_TRUE(report.pages[5].freePage);
    EXPECT_TRUE(report.pages[5].rows.isEmpty());
    // A free page's footer sits at the bottom of its printable area.
    EXPECT_DOUBLE_EQ(opNamed(report.pages[6], QStringLiteral("FreeNo"))->rectMm.top(), 90.0 - 8.0);
}

TEST(ReportLayout, NoRowsGiveOnePageWithTitleAndFooter)
{
    // Even with no rows at all, one page is made, carrying the title and a 1/1 footer.
    ReportDocument doc = smallReport({});
    doc.title.heightMm = 12;
    doc.title.items << ReportItem::textItem(QStringLiteral("ReportTitle"), QRectF(0, 0, 80, 10), QStringLiteral("Title"));
    const LaidOutReport report = laidOut(doc);
    ASSERT_EQ(report.pageCount(), 1);
    EXPECT_EQ(textsOf(report.pages[0], ReportPart::Title), QStringList{QStringLiteral("Title")});
    EXPECT_EQ(textsOf(report.pages[0], ReportPart::PageFooter), QStringList{QStringLiteral("1/1")});
    EXPECT_TRUE(report.pages[0].rows.isEmpty());
}

TEST(ReportLayout, ARowTallerThanAPageStartsAPageIsCutAndTheLayoutEnds)
{
    QString tall;
    // Eighty lines separated by carriage returns make one cell far taller than the 64 mm body.
    for (int i = 0; i < 80; ++i)
        tall += QStringLiteral("line %1\r").arg(i);
    const LaidOutReport report = laidOut(smallReport({QStringLiteral("before"), tall, QStringLiteral("after")}));
    // The tall row does not fit under "before", so it starts page 2 at 16 mm. It is cut at the
    // body's bottom, 90 minus the 10 mm footer = 80 mm, and marked clipped, with its cells
    // clipping too. Row 2 then goes on to page 3.
    ASSERT_EQ(report.pageCount(), 3);
    ASSERT_EQ(report.pages[1].rows.size(), 1);
    const PlacedRow &cut = report.pages[1].rows[0];
    EXPECT_EQ(cut.row, 1);
    EXPECT_TRUE(cut.clipped);
    EXPECT_DOUBLE_EQ(cut.rectMm.top(), 16.0);
    EXPECT_NEAR(cut.rectMm.bottom(), 80.0, 1e-9);
    const DrawOp *cell = nullptr;
    for (const DrawOp &op : report.pages[1].ops)
        if (op.row == 1 && op.name == QLatin1String("AField"))
            cell = &op;
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->clip);
    EXPECT_EQ(report.pages[2].rows[0].row, 2);
}

TEST(ReportLayout, TheTitleComesOnTheFirstPageOnly)
{
    ReportDocument doc = smallReport(numbered(20));
    // A 20 mm title on page 1 leaves 64 - 20 = 44 mm, room for eight 5 mm rows, the first at 10 +
    // 20 + 6 = 36 mm. The other twelve rows fill page 2 without the title.
    doc.title.heightMm = 20;
    doc.title.items << ReportItem::textItem(QStringLiteral("ReportTitle"), QRectF(0, 0, 80, 10), QStringLiteral("Title"));
    const LaidOutReport report = laidOut(doc);
    ASSERT_EQ(report.pageCount(), 2);
    EXPECT_EQ(report.pages[0].rows.size(), 8); // 44 mm of body under the title
    EXPECT_TRUE(textsOf(report.pages[1], ReportPart::Title).isEmpty());
    EXPECT_DOUBLE_EQ(report.pages[0].rows[0].rectMm.top(), 36.0);
}

// Compares pages op by op on kind, place, spans, picture place, and each fragment's origin, text
// and font. Names, colours and other fields are not compared.
bool samePages(const LaidOutReport &a, const LaidOutReport &b)
{
    if (a.pageCount() != b.pageCount())
        return false;
    for (int p = 0; p < a.pageCount(); ++p) {
        const QList<DrawOp> &x = a.pages[p].ops;
        const QList<DrawOp> &y = b.pages[p].ops;
        if (x.size() != y.size())
            return false;
        for (qsizetype i = 0; i < x.size(); ++i) {
            if (x[i].kind != y[i].kind || x[i].rectMm != y[i].rectMm || x[i].spans != y[i].spans
                || x[i].fragments.size() != y[i].fragments.size() || x[i].imageRectMm != y[i].imageRectMm)
                return false;
            for (qsizetype f = 0; f < x[i].fragments.size(); ++f)
                if (x[i].fragments[f].originMm != y[i].fragments[f].originMm
                    || x[i].fragments[f].text != y[i].fragments[f].text
                    || x[i].fragments[f].font != y[i].fragments[f].font)
                    return false;
        }
    }
    return true;
}

TEST(ReportLayout, LaidOutTwiceGivesIdenticalPages)
{
    const ReportDocument doc = test::ReportSample::parameterList(120, 1);
    ReportLayoutOptions options;
    // A fixed clock keeps any date or time items equal between the two layouts.
    options.now = QDateTime(QDate(2026, 3, 4), QTime(5, 6));
    const LaidOutReport first = laidOut(doc, options);
    const LaidOutReport second = laidOut(doc, options);
    EXPECT_GE(first.pageCount(), 3);
    EXPECT_TRUE(samePages(first, second));
}

TEST(ReportLayout, DateAndTimeComeFromTheClockInTheShortFormats)
{
    ReportDocument doc = smallReport({});
    doc.pageFooter.items << ReportItem::textItem(QStringLiteral("When"), QRectF(0, 2, 40, 6),
                                                 QStringLiteral("[<Date>] [<Time>]"));
    ReportLayoutOptions options;
    options.now = QDateTime(QDate(2026, 3, 4), QTime(17, 6));
    options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    const LaidOutReport report = laidOut(doc, options);
    // The expected text is built with the same locale and short formats. The extra check against
    // the literal string pins the US short date form.
    const QString expected = options.locale.toString(options.now.date(), QLocale::ShortFormat) + QLatin1Char(' ')
                             + options.locale.toString(options.now.time(), QLocale::ShortFormat);
    EXPECT_EQ(opNamed(report.pages[0], QStringLiteral("When"))->plainText(), expected);
    EXPECT_TRUE(expected.contains(QStringLiteral("3/4/26"))) << expected.toStdString();
}

TEST(ReportLayout, AHiddenColumnGivesItsWidthToTheOthers)
{
    ReportDocument doc = smallReport({QStringLiteral("x")}, {QStringLiteral("y")});
    // setVisible returns how many columns matched. The case-sensitive search for bfield finds
    // none, and the case-insensitive one finds BField.
    EXPECT_EQ(doc.setVisible(QStringLiteral("bfield"), false, Qt::CaseSensitive), 0);
    EXPECT_EQ(doc.setVisible(QStringLiteral("bfield"), false, Qt::CaseInsensitive), 1);
    const LaidOutReport report = laidOut(doc);
    EXPECT_EQ(opNamed(report.pages[0], QStringLiteral("BField")), nullptr);
    EXPECT_EQ(opNamed(report.pages[0], QStringLiteral("BLabel")), nullptr);
    // With column b hidden, its header and cells are gone and column a takes all 80 mm.
    EXPECT_DOUBLE_EQ(opNamed(report.pages[0], QStringLiteral("AField"))->rectMm.width(), 80.0);
}

TEST(ReportLayout, ItemsAreFilledByNameExactlyOrIgnoringCase)
{
    ReportDocument doc = smallReport({});
    doc.title.heightMm = 10;
    doc.title.items << ReportItem::textItem(QStringLiteral("UserName"), QRectF(0, 0, 80, 6));
    // setText is case-sensitive by default and returns how many items it changed, 0 when no name
    // matches.
    EXPECT_EQ(doc.setText(QStringLiteral("USERNAME"), QStringLiteral("exact")), 0);
    EXPECT_EQ(doc.setText(QStringLiteral("USERNAME"), QStringLiteral("any case"), Qt::CaseInsensitive), 1);
    EXPECT_EQ(doc.setText(QStringLiteral("Info2Label"), QStringLiteral("x")), 0);
    // BLabel is column b's header item, so setText reaches header items too. The carriage return
    // comes out as a newline in the plain text.
    EXPECT_EQ(doc.setText(QStringLiteral("BLabel"), QStringLiteral("Q740\rSetting Info")), 1);
    const LaidOutReport report = laidOut(doc);
    EXPECT_EQ(opNamed(report.pages[0], QStringLiteral("UserName"))->plainText(), QStringLiteral("any case"));
    EXPECT_EQ(opNamed(report.pages[0], QStringLiteral("BLabel"))->plainText(), QStringLiteral("Q740\nSetting Info"));
}

TEST(ReportLayout, AStretchingItemGrowsWithItsTextAndItsBand)
{
    ReportDocument doc = smallReport(numbered(1));
    doc.title.heightMm = 8;
    // A 5 mm frame holding four lines is too short. With stretch set, it grows past 15 mm
    // unclipped, and the 8 mm title band grows with it.
    ReportItem info = ReportItem::textItem(QStringLiteral("UserInfo"), QRectF(0, 2, 80, 5),
                                           QStringLiteral("one\rtwo\rthree\rfour\r"));
    info.stretch = true;
    doc.title.items << info;
    const LaidOutReport report = laidOut(doc);
    const DrawOp *op = opNamed(report.pages[0], QStringLiteral("UserInfo"));
    ASSERT_NE(op, nullptr);
    EXPECT_GT(op->rectMm.height(), 15.0);
    EXPECT_FALSE(op->clip);
    // The title band now ends at the item's grown bottom, followed by the 6 mm column header and
    // then the first row.
    EXPECT_NEAR(report.pages[0].rows[0].rectMm.top(), op->rectMm.bottom() + 6.0, 1e-9);
}

struct PictureCase
{
    // Used as the test's name suffix through the instantiation's name generator.
    const char *name;
    bool keepAspect;
    QRectF expectedMm;
};

class ReportPictureLayout : public ::testing::TestWithParam<PictureCase>
{
};

TEST_P(ReportPictureLayout, LandsInItsFrameAsSet)
{
    const PictureCase &c = GetParam();
    ReportDocument doc = smallReport({});
    doc.data.visible = false;
    doc.title.heightMm = 60;
    ReportItem picture = ReportItem::pictureItem(QStringLiteral("Chart01"), QRectF(10, 10, 40, 40),
                                                 test::ReportSample::testPicture(200, 100));
    picture.keepAspect = c.keepAspect;
    doc.title.items << picture;
    const LaidOutReport report = laidOut(doc);
    const DrawOp *op = opNamed(report.pages[0], QStringLiteral("Chart01"));
    ASSERT_NE(op, nullptr);
    // The frame at (10, 10) within the band lands at (20, 20) on the page, shifted by the 10 mm
    // margins.
    EXPECT_EQ(op->rectMm, QRectF(20, 20, 40, 40));
    EXPECT_EQ(op->imageRectMm, c.expectedMm);

    // Drawn at 254 dpi (10 pixels a mm): the frame's top strip is white only when the aspect is kept.
    const QImage page = ReportPagePainter::render(report, 0, 254);
    // Pixel (250, 205) is 25 mm across and 20.5 mm down, in the frame's top strip above a kept
    // picture that starts at 30 mm. Pixel (250, 400), at 40 mm down, is inside the picture either
    // way.
    const QColor nearTop = page.pixelColor(250, 205);
    const QColor centre = page.pixelColor(250, 400);
    EXPECT_EQ(centre, QColor(0x00, 0x40, 0xC0));
    EXPECT_EQ(nearTop == QColor(Qt::white), c.keepAspect) << nearTop.name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Pictures, ReportPictureLayout,
                         ::testing::Values(PictureCase{"kept", true, QRectF(20, 30, 40, 20)},
                                           PictureCase{"stretched", false, QRectF(20, 20, 40, 40)}),
                         [](const ::testing::TestParamInfo<PictureCase> &info) { return std::string(info.param.name); });

// Pages painted one after another into one image: the buffer is kept, and each page is drawn on
// white with nothing left of the page before.
TEST(ReportLayout, PagesPaintedIntoOneImageAreThePagesAlone)
{
    const LaidOutReport report = laidOut(smallReport(numbered(30)));
    ASSERT_GE(report.pageCount(), 2);
    QImage image;
    // renderInto fills image with one page at 100 dpi. The buffer pointer taken next shows that
    // the second call reuses the same memory.
    ReportPagePainter::renderInto(image, report, 0, 100);
    ASSERT_FALSE(image.isNull());
    const uchar *buffer = image.constBits();
    EXPECT_EQ(image, ReportPagePainter::render(report, 0, 100));
    ReportPagePainter::renderInto(image, report, 1, 100);
    EXPECT_EQ(image.constBits(), buffer);
    EXPECT_EQ(image, ReportPagePainter::render(report, 1, 100));
    EXPECT_NE(image, ReportPagePainter::render(report, 0, 100));
    // Another resolution needs another size.
    ReportPagePainter::renderInto(image, report, 1, 50);
    EXPECT_EQ(image, ReportPagePainter::render(report, 1, 50));
}

// A drawn picture of 100 x 50 logical pixels at twice that resolution: its left half in left,
// its right half orange.
ReportDrawing halvesDrawing(const QColor &left)
{
    ReportDrawing drawing;
    drawing.size = QSize(100, 50);
    drawing.scale = 2.0;
    // The painter works in the 100 x 50 logical units; scale 2 makes render() give 200 x 100
    // pixels, as the test below checks.
    drawing.paint = [left](QPainter &painter) {
        painter.fillRect(QRectF(0, 0, 100, 50), QColor(0xFF, 0x80, 0x00));
        painter.fillRect(QRectF(0, 0, 50, 50), left);
    };
    return drawing;
}

// After the band page, one free page per picture.
ReportDocument drawnPages(const QList<ReportItem> &pictures)
{
    // With the data band hidden there is still one band page, so free pages start at index 1.
    ReportDocument doc = smallReport({});
    doc.data.visible = false;
    for (const ReportItem &picture : pictures) {
        ReportFreePage page;
        page.name = picture.name;
        page.items << picture;
        doc.freePages << page;
    }
    return doc;
}

// A drawn picture lands on the page exactly as the picture it draws would, kept in aspect or not,
// and the laid-out report holds only the means to draw it.
TEST(ReportLayout, ADrawnPictureLandsAsItsPixelsWould)
{
    const ReportDrawing drawing = halvesDrawing(QColor(0x00, 0x40, 0xC0));
    EXPECT_EQ(drawing.render().size(), QSize(200, 100));
    // Both placements are checked. Kept, the 2:1 picture sits as 60 x 30 mm in the 60 x 40 mm
    // frame; stretched, it fills the frame. Pixel (150, 250), 15 mm across and 25 mm down, is in
    // the left half either way.
    for (const bool keepAspect : {true, false}) {
        ReportItem drawn = ReportItem::drawingItem(QStringLiteral("Drawn"), QRectF(0, 0, 60, 40), drawing);
        ReportItem pixels = ReportItem::pictureItem(QStringLiteral("Pixels"), QRectF(0, 0, 60, 40), drawing.render());
        drawn.keepAspect = keepAspect;
        pixels.keepAspect = keepAspect;
        const LaidOutReport report = laidOut(drawnPages({drawn, pixels}));
        ASSERT_EQ(report.pageCount(), 3);
        const DrawOp *drawnOp = opNamed(report.pages[1], QStringLiteral("Drawn"));
        const DrawOp *pixelsOp = opNamed(report.pages[2], QStringLiteral("Pixels"));
        ASSERT_NE(drawnOp, nullptr);
        ASSERT_NE(pixelsOp, nullptr);
        // The drawn op keeps no image, only the means to draw it. Yet it lands in the same place
        // and paints the very same page image as the pixel picture.
        EXPECT_TRUE(drawnOp->image.isNull());
        EXPECT_EQ(drawnOp->imageRectMm, pixelsOp->imageRectMm) << keepAspect;
        const QImage page = ReportPagePainter::render(report, 1, 254);
        EXPECT_EQ(page, ReportPagePainter::render(report, 2, 254)) << keepAspect;
        // 10 pixels a mm: the frame starts at (10, 10) mm, its left half is the drawing's.
        EXPECT_EQ(page.pixelColor(150, 250), QColor(0x00, 0x40, 0xC0));
    }
}

// Pages painted one after another through one raster: each is the page as painted alone, the
// raster's memory is reused, and a copy of the raster held in between keeps what it showed.
TEST(ReportLayout, PagesDrawnThroughOneRasterAreThePagesAlone)
{
    const QColor blue(0x00, 0x40, 0xC0);
    const QColor green(0x20, 0xA0, 0x20);
    const LaidOutReport report = laidOut(drawnPages(
        {ReportItem::drawingItem(QStringLiteral("Blue"), QRectF(0, 0, 60, 40), halvesDrawing(blue)),
         ReportItem::drawingItem(QStringLiteral("Green"), QRectF(0, 0, 60, 40), halvesDrawing(green))}));
    ASSERT_EQ(report.pageCount(), 3);
    QImage raster;
    // Each page is painted through the shared raster onto a white page the size of the page
    // rendered alone, which it must equal exactly.
    const auto paintPage = [&](int index) {
        const QImage alone = ReportPagePainter::render(report, index, 100);
        QImage page(alone.size(), QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        // 100 / 25.4 pixels a millimetre matches the 100 dpi of the render it is compared to.
        ReportPagePainter::paint(painter, report.pages[index], 100 / 25.4, {}, &raster);
        painter.end();
        EXPECT_EQ(page, alone) << index;
    };
    paintPage(1);
    const uchar *memory = raster.constBits();
    EXPECT_EQ(raster.pixelColor(10, 10), blue);
    paintPage(2);
    EXPECT_EQ(raster.constBits(), memory);
    EXPECT_EQ(raster.pixelColor(10, 10), green);

    // QImage is implicitly shared. Painting page 1 through raster again while kept shares its data
    // makes raster detach, so kept still shows green and raster blue.
    const QImage kept = raster;
    paintPage(1);
    EXPECT_EQ(kept.pixelColor(10, 10), green);
    EXPECT_EQ(raster.pixelColor(10, 10), blue);
}

// Painted without a raster, a drawn picture goes straight onto the page's painter, so a painter
// that keeps what it is given holds the strokes and no raster of the picture. It lands where its
// raster would: white over the frame's ground, stretched over its place and clipped to it.
TEST(ReportLayout, ADrawingPaintedWithoutARasterGoesStraightOntoThePage)
{
    const QColor blue(0x00, 0x40, 0xC0);
    const QColor green(0x20, 0xA0, 0x20);
    // Records the device the drawing is painted on, to tell whether it went straight to the page.
    const QPaintDevice *drawnOn = nullptr;
    ReportDrawing drawing;
    drawing.size = QSize(100, 50);
    drawing.scale = 2.0;
    // Its left half blue, its right half left white, and red past its right edge.
    drawing.paint = [&drawnOn, blue](QPainter &painter) {
        drawnOn = painter.device();
        painter.fillRect(QRectF(0, 0, 50, 50), blue);
        // The red strip lies past the drawing's 100 logical units, so clipping to its place must
        // hide it.
        painter.fillRect(QRectF(100, 0, 50, 50), Qt::red);
    };
    ReportItem item = ReportItem::drawingItem(QStringLiteral("Drawn"), QRectF(0, 0, 60, 40), drawing);
    item.background = green;
    const LaidOutReport report = laidOut(drawnPages({item}));
    ASSERT_EQ(report.pageCount(), 2);

    const QImage rastered = ReportPagePainter::render(report, 1, 254);
    QImage page(rastered.size(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    ReportPagePainter::paint(painter, report.pages[1], 254 / 25.4);
    painter.end();
    // The drawing was painted on page itself, not on a raster in between.
    EXPECT_EQ(drawnOn, &page);

    // 10 pixels a mm: the frame is (10, 10) to (70, 50) mm, the picture (10, 15) to (70, 45) mm.
    const struct
    {
        const char *where;
        QPoint pixel;
        QColor color;
    } cases[] = {
        {"left half", {250, 300}, blue},
        {"right half", {550, 300}, Qt::white},
        {"frame above the picture", {400, 120}, green},
        {"frame below the picture", {400, 480}, green},
        {"past the picture's right edge", {750, 300}, Qt::white},
    };
    // Each point is checked against its colour and against the rastered page, so both painting
    // paths must agree.
    for (const auto &c : cases) {
        EXPECT_EQ(page.pixelColor(c.pixel), c.color) << c.where;
        EXPECT_EQ(page.pixelColor(c.pixel), rastered.pixelColor(c.pixel)) << c.where;
    }
}

// The document formats, which write pictures rather than paint pages, get the drawing's pixels.
TEST(ReportLayout, DocumentFormatsGetADrawnPicturesPixels)
{
    const ReportDrawing drawing = halvesDrawing(QColor(0x00, 0x40, 0xC0));
    const LaidOutReport report =
        laidOut(drawnPages({ReportItem::drawingItem(QStringLiteral("Drawn"), QRectF(0, 0, 60, 40), drawing)}));
    // Only page 1, the free page with the drawing, is added, giving one flow page.
    ReportFlow flow(report);
    flow.addPage(report, 1);
    ASSERT_EQ(flow.pages.size(), 1);
    QList<FlowItem> pictures;
    for (const FlowLine &line : flow.pages[0].lines)
        for (const FlowItem &item : line.items)
            if (item.kind == DrawKind::Picture)
                pictures << item;
    ASSERT_EQ(pictures.size(), 1);
    // The flow picture carries the drawing's rendered pixels and the 60 x 30 mm place of a 2:1
    // picture in the 60 x 40 mm frame at (10, 10).
    EXPECT_EQ(pictures[0].image, drawing.render());
    EXPECT_EQ(pictures[0].imageRectMm, QRectF(10, 15, 60, 30));
}

TEST(ReportLayout, FindGoesThroughThePagesAndWrapsRound)
{
    const LaidOutReport report = laidOut(smallReport(numbered(30)));
    ASSERT_EQ(report.pageCount(), 3);
    // Thirty rows give pages of 12, 12 and 6, so row 25 is on page index 2. The search ignores
    // case, as ROW 25 matches row 25.
    const ReportMatch first = report.find(QStringLiteral("ROW 25"));
    ASSERT_TRUE(first.isValid());
    EXPECT_EQ(first.page, 2);
    EXPECT_EQ(report.pages[2].ops[first.op].plainText(), QStringLiteral("row 25"));
    // Searching on from the only match wraps round to it again, and a text found nowhere gives an
    // invalid match.
    const ReportMatch again = report.find(QStringLiteral("row 25"), first);
    EXPECT_EQ(again.page, first.page);
    EXPECT_EQ(again.op, first.op);
    EXPECT_FALSE(report.find(QStringLiteral("nowhere")).isValid());
}

} // namespace
