// The playback's two dialogs: the "Trend File" source chooser with its three answers, Escape and
// the title bar, and the load window with its bar, Abort and busy pointer.

#include "TrendFixture.h"
#include "monitor/trend/TLoadTrendWindow.h"
#include "monitor/trend/TOscTransfer.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>

namespace q740::test {
namespace {

// answer acts on the showing dialog; choice is the value ChooseTrendSource must return.
struct ChoiceCase
{
    const char *name;
    std::function<void(TOscTransfer &)> answer;
    int choice;
};

class TrendSourceChoiceTest : public ::testing::TestWithParam<ChoiceCase>
{
};

// Each answer is posted with singleShot(0), so it runs inside the dialog's own loop once it is
// showing. The first showing answers "open" and returns 2. The second must return the case's own
// value and leave the dialog hidden, so the earlier answer is not kept.
TEST_P(TrendSourceChoiceTest, ReturnsTheAnswer)
{
    TOscTransfer dialog;
    // A first answer that must not carry over to the next showing.
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.openTrend->click(); });
    ASSERT_EQ(dialog.ChooseTrendSource(), 2);
    QTimer::singleShot(0, &dialog, [&dialog] { GetParam().answer(dialog); });
    EXPECT_EQ(dialog.ChooseTrendSource(), GetParam().choice);
    EXPECT_FALSE(dialog.isVisible());
}

// The last recording gives 1 and a file from disk gives 2. Cancel, Escape and closing through the
// title bar all give 0.
const ChoiceCase kChoices[] = {
    {"LastRecording", [](TOscTransfer &d) { d.LastRecording->click(); }, 1},
    {"FileFromDisk", [](TOscTransfer &d) { d.openTrend->click(); }, 2},
    {"Cancel", [](TOscTransfer &d) { d.TeThemeButton3->click(); }, 0},
    {"Escape", [](TOscTransfer &d) { QTest::keyClick(&d, Qt::Key_Escape); }, 0},
    {"TitleBar", [](TOscTransfer &d) { d.close(); }, 0},
};

INSTANTIATE_TEST_SUITE_P(Answers, TrendSourceChoiceTest, ::testing::ValuesIn(kChoices),
                         [](const auto &info) { return std::string(info.param.name); });

// The ampersands mark each button's keyboard mnemonic.
TEST(TrendSourceChooser, CaptionAndButtons)
{
    TOscTransfer dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Trend File"));
    EXPECT_EQ(dialog.LastRecording->text(), QStringLiteral("&Playback last recording"));
    EXPECT_EQ(dialog.openTrend->text(), QStringLiteral("&Open Trend file from disk"));
    EXPECT_EQ(dialog.TeThemeButton3->text(), QStringLiteral("&Cancel"));
}

// The parser is reset first because FileReadAborted is shared state. The bar runs from 0 to 100,
// and a progress of 250 shows as 100, its maximum. Each showing resets the bar to 0, stays
// modeless and pushes the wait pointer.
TEST(TrendLoadWindow, ShowsModelessWithTheBusyPointerAndAbortEndsTheRead)
{
    driveFileParser().reset();
    TLoadTrendWindow window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Trend Recorder"));
    EXPECT_EQ(window.MainLabel->text(), QStringLiteral("Please wait loading Trend Recorder file..."));
    EXPECT_EQ(window.Cancel->text(), QStringLiteral("&Abort"));
    EXPECT_EQ(window.LoadBar->minimum(), 0);
    EXPECT_EQ(window.LoadBar->maximum(), 100);

    window.LoadBar->setValue(40);
    window.ShowLoadWindow();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isModal());
    EXPECT_EQ(window.LoadBar->value(), 0) << "each showing starts at 0";
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    window.setProgress(250);
    EXPECT_EQ(window.LoadBar->value(), 100);

    // Abort sets the parser's abort flag and hides the window; HideLoadWindow then takes the
    // pointer back.
    window.Cancel->click();
    EXPECT_TRUE(driveFileParser().FileReadAborted);
    EXPECT_FALSE(window.isVisible());
    window.HideLoadWindow();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the pointer is back";

    driveFileParser().reset();
    window.ShowLoadWindow();
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(driveFileParser().FileReadAborted) << "Escape aborts";
    window.HideLoadWindow();
    window.HideLoadWindow();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "hidden twice, restored once";
    // The parser is reset again so the abort flag does not reach other tests.
    driveFileParser().reset();
}

} // namespace
} // namespace q740::test
