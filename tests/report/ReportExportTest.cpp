/*
 * Writes a laid-out three-page sample report through ReportExport and checks the result. The HTML,
 * RTF and XLSX files are checked by searching their text, and the XLSX parts are read through the
 * unzip tool. Further tests cover the dialog flow of exportReport: save dialog, options dialog,
 * page range, overwrite questions, added suffixes and cancelling. They also check that the mail
 * attachment file is private, that a cancelled progress leaves the older file whole, that an
 * unwritable folder fails with its reason, and when the written file is opened. The fixtures build
 * on test::SampleReportTest, which supplies report, dir and path(). write() is called directly,
 * while exportReport() goes through a ScriptedPrompt and a ScriptedOptionsDialog, whose answers
 * are set before each call.
 */
#include "platform/AppFolders.h"
#include "platform/OutlookMail.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportLayouter.h"
#include "report/ReportSample.h"
#include "report/ReportTestDoubles.h"
#include "support/ScriptedPrompt.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace q740;
using test::readFile;
using test::runTool;

namespace {

// The sample: three pages (two of data under a title block, one free page with a picture), with
// heading rows, red bold markers, shaded lines and texts that need escaping.
class ReportExportFixture : public test::SampleReportTest
{
protected:
    // The user name mixes a non-ASCII letter, braces and a backslash. RTF must escape these, while
    // HTML and the spreadsheet keep them as they are.
    void adjust(ReportDocument &doc) override
    {
        doc.setText(QStringLiteral("UserName"), QStringLiteral("J\u00fcrgen {x} \\ y"));
    }
    // Data and heading rows on the given 0-based pages.
    int rows(const QList<int> &pages, bool headingsOnly = false) const
    {
        // Counts the placed rows of the given pages. With headingsOnly, only rows whose heading
        // flag is set count. Callers pass only pages 0 and 1, the band pages.
        int n = 0;
        for (int p : pages)
            for (const PlacedRow &r : report.pages[p].rows)
                n += !headingsOnly || r.heading ? 1 : 0;
        return n;
    }
    QString written(ReportFormat format, const QString &name, const ReportOutputOptions &options = {})
    {
        // The file lands in the fixture's temporary folder. A failure is reported but the path is
        // still returned, so the caller's reading of the file simply finds nothing.
        const QString file = path(name);
        const ReportOutcome outcome = ReportExport::write(format, report, file, options);
        EXPECT_TRUE(outcome.ok()) << outcome.text.toStdString();
        // write must report the very name it was given, with no suffix added.
        EXPECT_EQ(outcome.fileName, file);
        return file;
    }
};

using ReportHtml = ReportExportFixture;

TEST_F(ReportHtml, HasOneTableRowPerDataRowWithItsStylesAndStandsAlone)
{
    // Both band pages, not the free page, give table rows.
    const QString html = QString::fromUtf8(readFile(written(ReportFormat::Html, QStringLiteral("r.htm"))));
    ASSERT_FALSE(html.isEmpty());
    EXPECT_TRUE(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    // The header row once, then every row of both band pages.
    EXPECT_EQ(html.count(QStringLiteral("<tr>")), 1 + rows({0, 1}));
    // Only one header row is marked as the table head.
    EXPECT_EQ(html.count(QStringLiteral("<thead>")), 1);
    // Each heading row is a single cell spanning all six columns, so the colspan count equals the
    // number of headings.
    EXPECT_EQ(html.count(QStringLiteral("colspan=\"6\"")), rows({0, 1}, true));
    EXPECT_TRUE(html.contains(QStringLiteral("<u>Group 03 Settings</u>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<span style=\"color:#ff0000\"><b>*</b></span>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<span style=\"color:#ff0000\"><b> [M]</b></span>")));
    EXPECT_TRUE(html.contains(QStringLiteral("background-color:#ebebeb")));
    // "<", ">" and "&" in cell text must become entities; the next line checks that no raw tag
    // from that text is left.
    EXPECT_TRUE(html.contains(QStringLiteral("Pump station &lt;north&gt; &amp; south")));
    EXPECT_FALSE(html.contains(QStringLiteral("<north>")));
    EXPECT_TRUE(html.contains(QStringLiteral("J\u00fcrgen {x} \\ y")));
    // The title comes before the table, the free page's picture after it, the footer line last and once.
    const qsizetype title = html.indexOf(QStringLiteral("Parameter Overview"));
    const qsizetype table = html.indexOf(QStringLiteral("<table"));
    const qsizetype picture = html.indexOf(QStringLiteral("<img src=\"data:image/png;base64,"));
    const qsizetype footer = html.indexOf(QStringLiteral("ZEMO Q740 Link Software"));
    // All four markers must be found, and they must appear in this order.
    EXPECT_TRUE(title >= 0 && title < table && table < picture && picture < footer) << title << table << picture << footer;
    EXPECT_EQ(html.count(QStringLiteral("ZEMO Q740 Link Software")), 1);
    EXPECT_EQ(html.count(QStringLiteral("<img ")), 1);
    // The picture is the free page's own PNG.
    const QRegularExpressionMatch data =
        QRegularExpression(QStringLiteral("data:image/png;base64,([A-Za-z0-9+/=]+)")).match(html);
    ASSERT_TRUE(data.hasMatch());
    // The base64 text after the data URL is decoded back to PNG bytes; 600 by 300 is the size of
    // the free page's picture.
    const QByteArray pngBytes = QByteArray::fromBase64(data.captured(1).toLatin1());
    const QImage decoded = QImage::fromData(pngBytes, "PNG");
    EXPECT_EQ(decoded.size(), QSize(600, 300));
    // Nothing from elsewhere, nothing that runs.
    for (const char *bad : {"http:", "https:", "ftp:", "file:", "<script", "<link", "@import", "url(", "javascript", "<iframe"}) {
        // Each forbidden word is searched for case-insensitively in the text left after the
        // doctype.
        QString rest = html;
        rest.remove(QStringLiteral("<!DOCTYPE html>"));
        EXPECT_FALSE(rest.contains(QLatin1String(bad), Qt::CaseInsensitive)) << bad;
    }
    // Every src attribute in the page must be an inline PNG data URL.
    EXPECT_EQ(html.count(QStringLiteral("src=\"")), html.count(QStringLiteral("src=\"data:image/png;base64,")));
}

struct WidthCase
{
    const char *name;
    bool fixed;
    // The pattern's first group captures each cell's width number.
    const char *pattern; // every header cell's width
};

class ReportHtmlWidth : public ReportExportFixture, public ::testing::WithParamInterface<WidthCase>
{
};

TEST_P(ReportHtmlWidth, GivesEveryColumnItsWidth)
{
    ReportOutputOptions options;
    options.htmlFixedWidth = GetParam().fixed;
    const QString html = QString::fromUtf8(readFile(written(ReportFormat::Html, QStringLiteral("w.htm"), options)));
    // Captures the attribute text of every header cell.
    const QRegularExpression th(QStringLiteral("<th ([^>]*)>"));
    const QRegularExpression width(QLatin1String(GetParam().pattern));
    int columns = 0;
    int total = 0;
    for (auto it = th.globalMatch(html); it.hasNext();) {
        // Each header cell must match the width pattern, and its captured number is added to the
        // total.
        const QRegularExpressionMatch m = width.match(it.next().captured(1));
        ++columns;
        EXPECT_TRUE(m.hasMatch()) << html.toStdString().substr(0, 2000);
        total += m.captured(1).toInt();
    }
    EXPECT_EQ(columns, 6);
    // Pixels add up to the printable width at 96 per inch (195.9 mm), percentages to the whole.
    EXPECT_NEAR(total, GetParam().fixed ? 740 : 100, 3);
}

INSTANTIATE_TEST_SUITE_P(Widths, ReportHtmlWidth,
                         ::testing::Values(WidthCase{"fixed_pixels", true, R"x(width="(\d+)" style="width:\d+px")x"},
                                           WidthCase{"percent", false, R"x(width="(\d+)(?:\.\d+)?%")x"}),
                         [](const ::testing::TestParamInfo<WidthCase> &info) { return std::string(info.param.name); });

using ReportRtf = ReportExportFixture;

// Depth of the groups, skipping escaped braces; -1 when a group closes that never opened.
int finalDepth(const QByteArray &rtf)
{
    // A backslash skips the next byte, so escaped braces and escaped backslashes never change the
    // depth. For example, "{\{}" ends at depth 0.
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf.at(i);
        if (c == '\\')
            ++i;
        else if (c == '{')
            ++depth;
        else if (c == '}' && --depth < 0)
            return -1;
    }
    return depth;
}

TEST_F(ReportRtf, IsBalancedWithLetterPaperMarginsAndOneTableRowPerRow)
{
    const QByteArray rtf = readFile(written(ReportFormat::Rtf, QStringLiteral("r.rtf")));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_EQ(finalDepth(rtf), 0);
    EXPECT_TRUE(rtf.endsWith("}\n"));
    // Letter paper is 12240 by 15840 twips, and each margin of 567 twips is 10 mm. 12240 minus two
    // margins gives 11106, the right edge of a heading's single cell.
    EXPECT_TRUE(rtf.contains("\\paperw12240\\paperh15840\\margl567\\margr567\\margt567\\margb567"));
    // One row definition and one row end are expected for each report row, plus the header row.
    EXPECT_EQ(rtf.count("\\trowd"), 1 + rows({0, 1}));
    EXPECT_EQ(rtf.count("\\row\n"), 1 + rows({0, 1}));
    // Only the header row repeats on each printed page, and its marker follows straight after the
    // row's opening codes.
    EXPECT_EQ(rtf.count("\\trhdr"), 1);
    const qsizetype header = rtf.indexOf("\\trowd");
    EXPECT_EQ(rtf.indexOf("\\trhdr"), header + qsizetype(strlen("\\trowd\\trgaph57\\trleft0")));
    // A heading row is a single cell across the page.
    EXPECT_TRUE(rtf.contains("\\cellx11106\n\\pard\\intbl\\ql\\plain\\f0\\fs17  {\\b\\ul Group 00 Settings}\\cell"));
    // Red and shading come from the colour table; bold and underline as codes.
    const QRegularExpression colourTable(QStringLiteral(R"x(\{\\colortbl;((?:\\red\d+\\green\d+\\blue\d+;)*)\})x"));
    const QRegularExpressionMatch table = colourTable.match(QString::fromLatin1(rtf));
    ASSERT_TRUE(table.hasMatch());
    const QStringList colours = table.captured(1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // The colour table begins with an empty default entry, so the first listed colour is number 1;
    // hence the +1. A missing colour gives -1 + 1 = 0, which fails the next checks.
    const qsizetype red = colours.indexOf(QStringLiteral("\\red255\\green0\\blue0")) + 1;
    const qsizetype grey = colours.indexOf(QStringLiteral("\\red235\\green235\\blue235")) + 1;
    ASSERT_GT(red, 0);
    ASSERT_GT(grey, 0);
    // The marker uses the red entry with \cf, and shaded cells use the grey entry with \clcbpat.
    EXPECT_TRUE(rtf.contains(QStringLiteral("{\\b\\cf%1 *}").arg(red).toLatin1()));
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\clcbpat%1\\cellx").arg(grey).toLatin1()));
    // Escapes, the picture and the footer's live page fields.
    EXPECT_TRUE(rtf.contains("J\\u252?rgen \\{x\\} \\\\ y"));
    // "<", ">" and "&" need no escaping in RTF.
    EXPECT_TRUE(rtf.contains("Pump station <north> & south"));
    // The free page's 600 by 300 PNG is embedded exactly once.
    EXPECT_EQ(rtf.count("{\\pict\\pngblip\\picw600\\pich300"), 1);
    const qsizetype footer = rtf.indexOf("{\\footer");
    ASSERT_GE(footer, 0);
    // The page number and page count are fields that the reader fills in, and both must come after
    // the footer group opens.
    EXPECT_GT(rtf.indexOf("{\\field{\\*\\fldinst PAGE}", footer), footer);
    EXPECT_GT(rtf.indexOf("{\\field{\\*\\fldinst NUMPAGES}", footer), footer);
    EXPECT_TRUE(rtf.contains("ZEMO Q740 Link Software"));
    // The free page stands on a page of its own.
    EXPECT_EQ(rtf.count("\\page\n"), 1);
    for (const char c : rtf)
        ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "RTF is 7-bit";
}

using ReportXlsx = ReportExportFixture;

QByteArray part(const QString &file, const QString &name)
{
    // Prints the named member of the zip file to standard output.
    return runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), file, name});
}

// Row numbers (1-based) of the rows the sheet holds.
QList<int> sheetRows(const QByteArray &sheet)
{
    QList<int> rows;
    // Reads the r attribute of every row element; empty rows have no element, so they are missing
    // from the list.
    const QRegularExpression row(QStringLiteral(R"x(<row r="(\d+)")x"));
    for (auto it = row.globalMatch(QString::fromUtf8(sheet)); it.hasNext();)
        rows << it.next().captured(1).toInt();
    return rows;
}

TEST_F(ReportXlsx, HoldsHeaderRowsMergedHeadingsTheRedMarkerAndThePicture)
{
    // The Xls format is written as an xlsx workbook.
    const QString file = written(ReportFormat::Xls, QStringLiteral("r.xlsx"));
    const QByteArray sheet = part(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QByteArray strings = part(file, QStringLiteral("xl/sharedStrings.xml"));
    const QByteArray book = part(file, QStringLiteral("xl/workbook.xml"));
    ASSERT_FALSE(sheet.isEmpty());

    // The header row repeats on printed pages; after it one row per report row, then the footer line.
    const QRegularExpressionMatch titles =
        QRegularExpression(QStringLiteral(R"x(_xlnm.Print_Titles[^>]*>[^<]*!\$(\d+):\$(\d+)<)x")).match(QString::fromUtf8(book));
    // The defined name looks like "Sheet!$5:$5"; the first and last row being equal means exactly
    // one repeated header row.
    ASSERT_TRUE(titles.hasMatch()) << book.toStdString();
    const int header = titles.captured(1).toInt();
    EXPECT_EQ(titles.captured(2).toInt(), header);
    const QList<int> rowNumbers = sheetRows(sheet);
    // Counts the rows below the header row.
    const int below = int(std::count_if(rowNumbers.begin(), rowNumbers.end(), [&](int r) { return r > header; }));
    EXPECT_EQ(below, rows({0, 1}) + 2) << "the rows, the free page's title line and the footer line";
    // Title lines fill the first rows, so the header row comes fifth at the earliest.
    EXPECT_GE(header, 5) << "title lines come first";

    const QString sst = QString::fromUtf8(strings);
    // Column captions must sit in the shared strings.
    for (const char *caption : {"<t>Parameter</t>", "<t>Title</t>", "<t>Value</t>", "<t>Information</t>"})
        EXPECT_TRUE(sst.contains(QLatin1String(caption))) << caption;
    EXPECT_TRUE(sst.contains(QStringLiteral("Pump station &lt;north&gt; &amp; south")));
    EXPECT_TRUE(sst.contains(QStringLiteral("J\u00fcrgen {x} \\ y")));
    // Headings: merged over the six columns, bold and underlined.
    const QRegularExpression merged(QStringLiteral(R"x(<mergeCell ref="A(\d+):F\1"/>)x"));
    // The backreference makes the merge start and end on the same row, from column A to column F.
    int mergedCount = 0;
    for (auto it = merged.globalMatch(QString::fromUtf8(sheet)); it.hasNext(); it.next())
        ++mergedCount;
    EXPECT_EQ(mergedCount, rows({0, 1}, true));
    // The marker cell is a rich string: a red bold "*" and the number in the plain style.
    EXPECT_TRUE(sst.contains(QRegularExpression(
        QStringLiteral(R"x(<si><r><rPr><b/>(?:(?!</r>).)*<color rgb="FFFF0000"/>(?:(?!</r>).)*<t>\*</t></r><r><rPr>(?:(?!</r>).)*<t>\d\d-\d\d</t></r></si>)x"))))
        << sst.left(3000).toStdString();
    // Shading, and the picture with its drawing.
    const QByteArray styles = part(file, QStringLiteral("xl/styles.xml"));
    // The shading is the same 235 grey as in the RTF, with FF as the alpha prefix.
    EXPECT_TRUE(styles.contains("<fgColor rgb=\"FFEBEBEB\"/>"));
    const QByteArray listing = runTool(QStringLiteral("unzip"), {QStringLiteral("-l"), file});
    // The listing must hold the picture's media file, and the drawing must name it.
    EXPECT_TRUE(listing.contains("xl/media/image1.png"));
    EXPECT_TRUE(part(file, QStringLiteral("xl/drawings/drawing1.xml")).contains("Picture1"));
    // Letter paper, 10 mm margins.
    EXPECT_TRUE(sheet.contains("<pageSetup paperSize=\"1\""));
    // 10 mm is about 0.39 inches; paper size 1 is letter.
    EXPECT_TRUE(sheet.contains("<pageMargins left=\"0.39"));
    // Without the option, no page breaks are written.
    EXPECT_FALSE(sheet.contains("<rowBreaks"));
}

TEST_F(ReportXlsx, PageBreaksAndEmptyLinesBetweenLaidOutPagesWhenAsked)
{
    ReportOutputOptions options;
    // The three laid-out pages give two breaks between them.
    options.spreadsheetPageBreaks = true;
    const QString file = written(ReportFormat::Xls, QStringLiteral("b.xlsx"), options);
    const QString sheet = QString::fromUtf8(part(file, QStringLiteral("xl/worksheets/sheet1.xml")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<rowBreaks count=\"2\" manualBreakCount=\"2\">"))) << sheet.toStdString();
    // Each break follows an empty line.
    const QList<int> rowNumbers = sheetRows(sheet.toUtf8());
    const QRegularExpression brk(QStringLiteral(R"x(<brk id="(\d+)")x"));
    int breaks = 0;
    for (auto it = brk.globalMatch(sheet); it.hasNext(); ++breaks) {
        const int lastRowOfPage = it.next().captured(1).toInt(); // the break comes after this row
        // A break's row has no row element because it is the empty line, while the row before it
        // holds data.
        EXPECT_FALSE(rowNumbers.contains(lastRowOfPage)) << "row " << lastRowOfPage << " should be the empty line";
        EXPECT_TRUE(rowNumbers.contains(lastRowOfPage - 1));
    }
    EXPECT_EQ(breaks, 2);
}

// The export dialog as the buttons use it: save dialog, overwrite question, options.
class ReportExportDialogFlow : public ReportExportFixture
{
protected:
    ReportOutputOptions dialogOptions()
    {
        // The save dialog offers proposedName. The options dialog points to the fixture's scripted
        // dialog, so tests can set its range or cancel it and can read which formats it was opened
        // for.
        ReportOutputOptions options;
        options.proposedName = QStringLiteral("Q740PROJECT Parameters");
        options.optionsDialog = &optionsDialog;
        return options;
    }
    test::ScriptedPrompt prompt;
    test::ScriptedOptionsDialog optionsDialog;
};

struct RangeExportCase
{
    const char *name;
    QString range;
    QList<int> pages; // 0-based pages expected in the file
};

class ReportExportRange : public ReportExportDialogFlow, public ::testing::WithParamInterface<RangeExportCase>
{
};

TEST_P(ReportExportRange, WritesThePagesOfTheRange)
{
    const RangeExportCase &c = GetParam();
    // The range is typed into the options dialog; an empty range means all pages.
    optionsDialog.range = c.range;
    // The scripted save dialog answers with this path.
    prompt.expectFile(path(QStringLiteral("range.htm")));
    const ReportOutcome outcome = ReportExport::exportReport(ReportFormat::Html, report, dialogOptions(), prompt);
    ASSERT_TRUE(outcome.ok()) << outcome.text.toStdString();
    // The options dialog opens exactly once, for HTML.
    EXPECT_EQ(optionsDialog.formats, QList<ReportFormat>{ReportFormat::Html});
    const QString html = QString::fromUtf8(readFile(outcome.fileName));
    QList<int> bandPages = c.pages;
    // The free page has no table rows. With no band page there is no table at all; otherwise there
    // is the header row plus the band rows.
    bandPages.removeAll(2);
    EXPECT_EQ(html.count(QStringLiteral("<tr>")), bandPages.isEmpty() ? 0 : 1 + rows(bandPages));
    // The title block is only on page 0 and the picture only on page 2.
    EXPECT_EQ(html.contains(QStringLiteral("Parameter Overview")), c.pages.contains(0));
    EXPECT_EQ(html.contains(QStringLiteral("<img ")), c.pages.contains(2));
}

INSTANTIATE_TEST_SUITE_P(Ranges, ReportExportRange,
                         ::testing::Values(RangeExportCase{"all", QString(), {0, 1, 2}},
                                           RangeExportCase{"page_two_only", QStringLiteral("2"), {1}},
                                           RangeExportCase{"beyond_the_last_ignored", QStringLiteral("2-9"), {1, 2}},
                                           RangeExportCase{"list", QStringLiteral("1,3"), {0, 2}}),
                         [](const ::testing::TestParamInfo<RangeExportCase> &info) { return std::string(info.param.name); });

struct OverwriteExportCase
{
    const char *name;
    bool ask;
    PromptButton answer; // None: no question expected
    bool replaced;
};

class ReportExportOverwrite : public ReportExportDialogFlow, public ::testing::WithParamInterface<OverwriteExportCase>
{
};

TEST_P(ReportExportOverwrite, AsksOnlyWhenTheCallerWantsIt)
{
    const OverwriteExportCase &c = GetParam();
    const QString file = path(QStringLiteral("old.rtf"));
    // The target already exists, so any question would be about replacing it.
    test::writeFile(file, "old contents");
    prompt.expectFile(file);
    // A question is scripted only for the cases that expect one, with its answer.
    if (c.answer != PromptButton::None)
        prompt.expect(file + QStringLiteral(" already exists!\rDo you want to replace it?"), c.answer);
    ReportOutputOptions options = dialogOptions();
    options.askOverwrite = c.ask;
    const ReportOutcome outcome = ReportExport::exportReport(ReportFormat::Rtf, report, options, prompt);
    // Refusing makes the export fail and keeps the old bytes as they were.
    EXPECT_EQ(outcome.ok(), c.replaced);
    EXPECT_EQ(readFile(file).startsWith("{\\rtf1"), c.replaced);
    if (!c.replaced) {
        EXPECT_EQ(readFile(file), QByteArray("old contents"));
    }
    EXPECT_EQ(optionsDialog.formats.size(), 1) << "the question comes once the options are chosen";
    // No second file, temporary or otherwise, is left beside the target.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.rtf")});
}

// A picture per page: one question for all the page files that exist, naming them.
struct PictureOverwriteCase
{
    const char *name;
    QStringList existing; // files there before the export
    QString range;        // pages chosen in the options
    int asked;            // files the question lists; 0: no question
    PromptButton answer;
};

class ReportExportPictureOverwrite : public ReportExportDialogFlow,
                                     public ::testing::WithParamInterface<PictureOverwriteCase>
{
};

TEST_P(ReportExportPictureOverwrite, AsksOnceForAllPageFiles)
{
    const PictureOverwriteCase &c = GetParam();
    for (const QString &name : c.existing)
        test::writeFile(path(name), "old page");
    optionsDialog.range = c.range;
    prompt.expectFile(path(QStringLiteral("pages.bmp")));
    // The expected one-file question leaves out the file name that starts it. Several files get a
    // question with their count instead.
    if (c.asked == 1)
        prompt.expect(QStringLiteral(" already exists!\rDo you want to replace it?"), c.answer);
    else if (c.asked > 1)
        prompt.expect(QStringLiteral("%1 files of this export already exist!\rDo you want to replace them?").arg(c.asked),
                      c.answer);
    ReportOutputOptions options = dialogOptions();
    options.askOverwrite = true;
    const ReportOutcome outcome = ReportExport::exportReport(ReportFormat::Bmp, report, options, prompt);
    // The files are replaced when there is no question or when it is answered Yes.
    const bool replaced = c.asked == 0 || c.answer == PromptButton::Yes;
    EXPECT_EQ(outcome.ok(), replaced) << outcome.text.toStdString();
    EXPECT_EQ(prompt.shown().size(), c.asked == 0 ? 0 : 1);
    if (c.asked > 1) {
        // When more than one file exists, the question lists them, one line per file.
        ASSERT_EQ(prompt.lists().size(), 1);
        EXPECT_EQ(prompt.lists()[0].lines.size(), c.asked);
    }
    for (const QString &name : c.existing)
        EXPECT_EQ(readFile(path(name)) == QByteArray("old page"), !replaced || c.range == QStringLiteral("1"))
            << name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Overwrite, ReportExportPictureOverwrite,
    ::testing::Values(
        PictureOverwriteCase{"no_file_there", {}, QString(), 0, PromptButton::None},
        PictureOverwriteCase{"later_pages_there_yes", {QStringLiteral("pages_2.bmp"), QStringLiteral("pages_3.bmp")},
                             QString(), 2, PromptButton::Yes},
        PictureOverwriteCase{"all_pages_there_no",
                             {QStringLiteral("pages.bmp"), QStringLiteral("pages_2.bmp"), QStringLiteral("pages_3.bmp")},
                             QString(), 3, PromptButton::No},
        PictureOverwriteCase{"only_a_page_not_written", {QStringLiteral("pages_2.bmp")}, QStringLiteral("1"), 0,
                             PromptButton::None},
        PictureOverwriteCase{"one_page_file_no", {QStringLiteral("pages_3.bmp")}, QString(), 1, PromptButton::No}),
    [](const ::testing::TestParamInfo<PictureOverwriteCase> &info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Overwrite, ReportExportOverwrite,
                         ::testing::Values(OverwriteExportCase{"question_yes", true, PromptButton::Yes, true},
                                           OverwriteExportCase{"question_no", true, PromptButton::No, false},
                                           OverwriteExportCase{"no_question", false, PromptButton::None, true}),
                         [](const ::testing::TestParamInfo<OverwriteExportCase> &info) {
                             return std::string(info.param.name);
                         });

struct SuffixCase
{
    const char *name;
    ReportFormat format;
    const char *chosen;
    const char *expected;
    const char *filterPart;
};

class ReportExportSuffix : public ReportExportDialogFlow, public ::testing::WithParamInterface<SuffixCase>
{
};

TEST_P(ReportExportSuffix, AddsTheFormatsExtensionWhenMissing)
{
    const SuffixCase &c = GetParam();
    // The save dialog answers with a name whose extension may be missing.
    prompt.expectFile(path(QLatin1String(c.chosen)));
    const ReportOutcome outcome = ReportExport::exportReport(c.format, report, dialogOptions(), prompt);
    ASSERT_TRUE(outcome.ok()) << outcome.text.toStdString();
    EXPECT_EQ(outcome.fileName, path(QLatin1String(c.expected)));
    EXPECT_TRUE(QFile::exists(outcome.fileName));
    ASSERT_EQ(prompt.fileDialogs().size(), 1);
    // The save dialog is offered the proposed name without a suffix, together with the format's
    // filter.
    EXPECT_EQ(prompt.fileDialogs()[0].fileName, QStringLiteral("Q740PROJECT Parameters"));
    EXPECT_TRUE(prompt.fileDialogs()[0].filter.contains(QLatin1String(c.filterPart)));
}

INSTANTIATE_TEST_SUITE_P(
    Suffixes, ReportExportSuffix,
    ::testing::Values(SuffixCase{"html", ReportFormat::Html, "chosen", "chosen.htm", "*.htm"},
                      SuffixCase{"rtf", ReportFormat::Rtf, "chosen", "chosen.rtf", "*.rtf"},
                      SuffixCase{"spreadsheet", ReportFormat::Xls, "chosen", "chosen.xlsx", "*.xlsx"},
                      SuffixCase{"pdf", ReportFormat::Pdf, "chosen", "chosen.pdf", "*.pdf"},
                      SuffixCase{"kept", ReportFormat::Html, "mine.html", "mine.html", "*.htm"}),
    [](const ::testing::TestParamInfo<SuffixCase> &info) { return std::string(info.param.name); });

TEST_F(ReportExportDialogFlow, ACancelledSaveOrOptionsDialogWritesNothing)
{
    // When the save dialog is cancelled, the options dialog never opens.
    prompt.expectFile(QString());
    EXPECT_EQ(ReportExport::exportReport(ReportFormat::Html, report, dialogOptions(), prompt).status,
              ReportStatus::Cancelled);
    EXPECT_TRUE(optionsDialog.formats.isEmpty());

    // When the options dialog is cancelled after a file was chosen, nothing is written, though the
    // dialog was opened for Xls.
    optionsDialog.cancel = true;
    prompt.expectFile(path(QStringLiteral("never.xlsx")));
    EXPECT_EQ(ReportExport::exportReport(ReportFormat::Xls, report, dialogOptions(), prompt).status,
              ReportStatus::Cancelled);
    EXPECT_EQ(optionsDialog.formats, QList<ReportFormat>{ReportFormat::Xls});
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(ReportExportDialogFlow, WithoutTheDialogWritesTheProposedNameAsIs)
{
    ReportOutputOptions options = dialogOptions();
    // Without the save dialog neither dialog opens, and the format's suffix is added to "mail".
    options.showSaveDialog = false;
    options.proposedName = path(QStringLiteral("mail"));
    const ReportOutcome outcome = ReportExport::exportReport(ReportFormat::Pdf, report, options, prompt);
    ASSERT_TRUE(outcome.ok()) << outcome.text.toStdString();
    EXPECT_EQ(outcome.fileName, path(QStringLiteral("mail.pdf")));
    EXPECT_TRUE(optionsDialog.formats.isEmpty());
    EXPECT_TRUE(prompt.fileDialogs().isEmpty());
}

TEST_F(ReportExportDialogFlow, TheMailAttachmentIsPrivateAndTheNextMailReplacesIt)
{
    // The user data folder is reset before the asserts, so a failing assert cannot leave it
    // pointing at the temporary folder.
    AppFolders::setUserDataFolder(dir.path());
    const QString file = MailAttachmentPath(QStringLiteral("Q740PROJECT Parameters.pdf"));
    ReportOutputOptions options;
    options.showSaveDialog = false;
    options.proposedName = file;
    const ReportOutcome first = ReportExport::exportReport(ReportFormat::Pdf, report, options, prompt);
    const QByteArray firstBytes = readFile(file);
    // Pages are 1-based here, so {3} writes only the free page over the earlier three-page file.
    options.pages = {3};
    const ReportOutcome second = ReportExport::exportReport(ReportFormat::Pdf, report, options, prompt);
    const QByteArray secondBytes = readFile(file);
    const bool inDataFolder = AppFolders::isInUserDataFolder(file);
    AppFolders::setUserDataFolder({});
    ASSERT_TRUE(first.ok()) << first.text.toStdString();
    ASSERT_TRUE(second.ok()) << second.text.toStdString();
    EXPECT_TRUE(inDataFolder);
    EXPECT_EQ(second.fileName, file);
    EXPECT_TRUE(firstBytes.startsWith("%PDF") && secondBytes.startsWith("%PDF"));
    EXPECT_LT(secondBytes.size(), firstBytes.size()) << "one page replaced three";
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                      | QFile::WriteOther | QFile::ExeOther;
    // Neither group nor others have any rights on the file, and the owner may not execute it; the
    // folder shuts out group and others.
    EXPECT_EQ(QFileInfo(file).permissions() & (others | QFile::ExeOwner), QFile::Permissions()) << "mode 0600";
    EXPECT_EQ(QFileInfo(QFileInfo(file).path()).permissions() & others, QFile::Permissions()) << "folder 0700";
    // Even counting hidden files, the folder holds only the attachment, with no temporary file
    // left.
    EXPECT_EQ(QDir(QFileInfo(file).path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Q740PROJECT Parameters.pdf")});
}

struct FormatCase
{
    const char *name;
    ReportFormat format;
    const char *file;
};

class ReportExportFailure : public ReportExportFixture, public ::testing::WithParamInterface<FormatCase>
{
};

TEST_P(ReportExportFailure, ACancelledProgressLeavesTheOlderFileWholeAndNoOtherFile)
{
    const QString file = path(QLatin1String(GetParam().file));
    test::writeFile(file, "the older file");
    // The export reports three steps, one per page of the sample, and sees the cancel after the
    // second.
    test::CancellingProgress progress(2);
    ReportOutputOptions options;
    options.progress = &progress;
    const ReportOutcome outcome = ReportExport::write(GetParam().format, report, file, options);
    EXPECT_EQ(outcome.status, ReportStatus::Cancelled);
    EXPECT_FALSE(outcome.text.isEmpty());
    EXPECT_EQ(progress.total, 3);
    EXPECT_EQ(progress.steps, 2);
    EXPECT_TRUE(progress.ended);
    // The cancelled export must leave the older file's bytes as they were, and no partial or
    // hidden file may remain.
    EXPECT_EQ(readFile(file), QByteArray("the older file"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QLatin1String(GetParam().file)});
}

TEST_P(ReportExportFailure, AnUnwritableFolderFailsWithItsReason)
{
    // A regular file where the folder should be: refused even for root.
    const QString notAFolder = path(QStringLiteral("plain-file"));
    test::writeFile(notAFolder, "");
    const QString target = notAFolder + QLatin1Char('/') + QLatin1String(GetParam().file);
    const ReportOutcome outcome = ReportExport::write(GetParam().format, report, target, ReportOutputOptions{});
    EXPECT_EQ(outcome.status, ReportStatus::CannotWrite);
    EXPECT_TRUE(outcome.text.contains(target)) << outcome.text.toStdString();
    // The text must hold more than the target name, with the reason after it.
    EXPECT_GT(outcome.text.size(), target.size() + 12) << "the reason follows the name";
}

TEST_P(ReportExportFailure, OpensTheWrittenFileOnlyWhenAsked)
{
    QStringList opened;
    ReportOutputOptions options;
    // Records each file it is asked to open instead of opening it.
    options.fileOpener = [&](const QString &f) {
        opened << f;
        return true;
    };
    const QString quiet = path(QStringLiteral("quiet-") + QLatin1String(GetParam().file));
    const QString shown = path(QStringLiteral("shown-") + QLatin1String(GetParam().file));
    const bool quietOk = ReportExport::write(GetParam().format, report, quiet, options).ok();
    options.openAfterwards = true;
    const bool shownOk = ReportExport::write(GetParam().format, report, shown, options).ok();
    EXPECT_TRUE(quietOk && shownOk);
    // Only the second write, made with openAfterwards set, opens its file.
    EXPECT_EQ(opened, QStringList{shown});
}

INSTANTIATE_TEST_SUITE_P(Formats, ReportExportFailure,
                         ::testing::Values(FormatCase{"pdf", ReportFormat::Pdf, "keep.pdf"},
                                           FormatCase{"html", ReportFormat::Html, "keep.htm"},
                                           FormatCase{"rtf", ReportFormat::Rtf, "keep.rtf"},
                                           FormatCase{"spreadsheet", ReportFormat::Xls, "keep.xlsx"},
                                           FormatCase{"jpg", ReportFormat::Jpg, "keep.jpg"}),
                         [](const ::testing::TestParamInfo<FormatCase> &info) { return std::string(info.param.name); });

} // namespace
