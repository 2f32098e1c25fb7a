/*
 * Checks the export options dialog. It refuses a page range that names no page with a warning and
 * stays open, and it accepts a range clipped to the page count or all pages. It shows the caller's
 * pages as a range, and for picture formats it adds a resolution box and, for JPG only, a quality
 * box. Each test builds a dialog over a scripted prompt, sets its widgets, calls accept and then
 * reads result() and options().
 */
#include "platform/report/ReportExportDialog.h"
#include "support/ScriptedPrompt.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace q740;

namespace {

// One refused range: the text typed into the range box and the name that becomes the test's
// suffix.
struct RefusedCase
{
    const char *name;
    QString text;
};

class ReportExportDialogRefuses : public ::testing::TestWithParam<RefusedCase>
{
};

TEST_P(ReportExportDialogRefuses, ARangeThatNamesNoPageWithAMessageAndStaysOpen)
{
    test::ScriptedPrompt prompt;
    // The warning names the page count the dialog was built with, so three pages give "from 1 to
    // 3".
    prompt.expect(QStringLiteral("Enter the pages to export as page numbers or ranges from 1 to 3, such as 1-3,5."));
    ReportExportDialog dialog(ReportFormat::Html, 3, ReportOutputOptions{}, prompt);
    dialog.show();
    dialog.rangeButton()->setChecked(true);
    dialog.rangeEdit()->setText(GetParam().text);
    // The refused accept leaves the dialog visible with a Rejected result and no pages in its
    // options.
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.options().pages.isEmpty());
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].icon, PromptIcon::Warning);
}

// "1-" has no end, "two" is not a number, and "4-9" names only pages past the third, so nothing is
// left once those pages are dropped.
INSTANTIATE_TEST_SUITE_P(Ranges, ReportExportDialogRefuses,
                         ::testing::Values(RefusedCase{"empty", QString()}, RefusedCase{"blank", QStringLiteral("  ")},
                                           RefusedCase{"malformed", QStringLiteral("1-")},
                                           RefusedCase{"letters", QStringLiteral("two")},
                                           RefusedCase{"only_beyond_the_last", QStringLiteral("4-9")}),
                         [](const ::testing::TestParamInfo<RefusedCase> &info) { return std::string(info.param.name); });

TEST(ReportExportDialog, TakesARangeOrAllPagesAndShowsTheCallersRange)
{
    test::ScriptedPrompt prompt;
    ReportOutputOptions options;
    // Pages 1, 2 and 3 follow each other, so the dialog shows them as the single range "1-3".
    options.pages = {1, 2, 3};
    ReportExportDialog dialog(ReportFormat::Rtf, 5, options, prompt);
    EXPECT_TRUE(dialog.rangeButton()->isChecked());
    EXPECT_EQ(dialog.rangeEdit()->text(), QStringLiteral("1-3"));
    EXPECT_EQ(dialog.resolutionBox(), nullptr) << "documents have no picture options";

    // With five pages, "2, 4-9" gives 2, then 4 and 5, because 6 to 9 are dropped; the space after
    // the comma is allowed.
    dialog.rangeEdit()->setText(QStringLiteral("2, 4-9"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.options().pages, (QList<int>{2, 4, 5}));

    ReportExportDialog all(ReportFormat::Rtf, 5, options, prompt);
    // With all pages chosen the range text is not read, and empty pages stand for every page.
    all.allPagesButton()->setChecked(true);
    all.rangeEdit()->setText(QStringLiteral("not looked at"));
    all.accept();
    EXPECT_EQ(all.result(), QDialog::Accepted);
    EXPECT_TRUE(all.options().pages.isEmpty());
    EXPECT_TRUE(prompt.shown().isEmpty());
}

TEST(ReportExportDialog, PicturesAddResolutionAndJpgItsQuality)
{
    test::ScriptedPrompt prompt;
    ReportOutputOptions options;
    options.pictureQuality = 95;
    ReportExportDialog jpg(ReportFormat::Jpg, 3, options, prompt);
    ASSERT_NE(jpg.resolutionBox(), nullptr);
    ASSERT_NE(jpg.qualityBox(), nullptr);
    // The resolution defaults to 150 dpi, while the quality comes from the caller's options (95).
    EXPECT_EQ(jpg.resolutionBox()->currentData().toInt(), 150);
    EXPECT_EQ(jpg.qualityBox()->value(), 95);
    QStringList items;
    for (int i = 0; i < jpg.resolutionBox()->count(); ++i)
        items << jpg.resolutionBox()->itemText(i);
    EXPECT_EQ(items, (QStringList{QStringLiteral("96 dpi"), QStringLiteral("150 dpi"), QStringLiteral("300 dpi")}));
    jpg.resolutionBox()->setCurrentIndex(2);
    jpg.qualityBox()->setValue(70);
    jpg.accept();
    EXPECT_EQ(jpg.options().pictureDpi, 300);
    EXPECT_EQ(jpg.options().pictureQuality, 70);

    // GIF gets the resolution box but no quality box.
    ReportExportDialog gif(ReportFormat::Gif, 3, options, prompt);
    EXPECT_NE(gif.resolutionBox(), nullptr);
    EXPECT_EQ(gif.qualityBox(), nullptr);
}

} // namespace
