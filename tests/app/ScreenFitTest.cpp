// The program's windows on a small screen: a 1024 x 700 offscreen screen (see CMakeLists.txt).

#include "app/MainForm.h"
#include "app/StartupSequence.h"
#include "app/WindowRegistry.h"
#include "platform/AppFolders.h"
#include "platform/MemorySettingsStore.h"
#include "platform/ScreenFit.h"
#include "platform/report/ReportPreviewDialog.h"
#include "report/ReportSample.h"
#include "session/DriveSession.h"
#include "support/FreshSharedState.h"
#include "support/ManualWaiter.h"
#include "support/ScriptedPrintDialog.h"
#include "support/ScriptedPrompt.h"
#include "support/UpdateSettingsSeed.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace q740::test {
namespace {

QRect available()
{
    // Every check in this file measures against the primary screen's available geometry, the area
    // left once the desktop's panels are taken out.
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The window's frame, and the given control of it, lie inside the screen's available area.
void expectInside(QWidget *window, QWidget *control = nullptr)
{
    SCOPED_TRACE(window->objectName().toStdString());
    // frameGeometry includes the title bar and borders, so a window whose client area fits but
    // whose title bar sits above the top edge still fails here.
    EXPECT_TRUE(available().contains(window->frameGeometry()))
        << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
        << window->frameGeometry().width() << "x" << window->frameGeometry().height();
    // A control's own geometry is relative to its parent, so its top-left corner is mapped to
    // global coordinates before it is compared with the screen.
    if (control)
        EXPECT_TRUE(available().contains(QRect(control->mapToGlobal(QPoint()), control->size())))
            << control->objectName().toStdString();
}

class ScreenFitTest : public ::testing::Test, protected FreshSharedState
{
protected:
    void SetUp() override
    {
        // On a larger screen every window would fit anyway and the tests would prove nothing, so
        // they stop here instead.
        ASSERT_EQ(available(), QRect(0, 0, 1024, 700)) << "the test needs its small screen";
        AppFolders::setUserDataFolder(m_dataFolder.path());
        seedUpdateNoticeClosed(m_store);
        m_printDialog.cancelAnyOther();
        m_startup = std::make_unique<StartupSequence>(
            m_session, WindowServices{m_prompt, m_waiter, m_store, m_printDialog});
        // The program starts with no arguments and an empty temporary program folder; if startup
        // fails, no window exists to measure.
        ASSERT_TRUE(m_startup->run({}, m_programFolder.path()));
    }
    void TearDown() override
    {
        // The windows are destroyed while the user data folder is still set, before the folder
        // setting is cleared.
        m_startup.reset();
        AppFolders::setUserDataFolder(QString());
    }
    MainForm &form() { return *m_startup->windows().mainForm(); }

    MemorySettingsStore m_store;
    ScriptedPrompt m_prompt;
    ManualWaiter m_waiter;
    // Members are built in declaration order, so m_waiter and m_prompt must stay declared above
    // the session that takes them.
    DriveSession m_session{m_waiter, m_prompt};
    ScriptedPrintDialog m_printDialog;
    QTemporaryDir m_programFolder;
    QTemporaryDir m_dataFolder;
    std::unique_ptr<StartupSequence> m_startup;
};

TEST_F(ScreenFitTest, TheMainWindowAndItsStatusBarAreOnTheScreen)
{
    form().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
    expectInside(&form(), form().statusBar());
}

TEST_F(ScreenFitTest, EveryWindowOpensInsideTheScreen)
{
    form().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
    for (const QString &name : WindowRegistry::instanceNames()) {
        QWidget *window = m_startup->windows().window(name);
        // Absent windows are skipped, and so is the main form, which is already shown and checked
        // by the first test.
        if (!window || window == &form())
            continue;
        window->show();
        // Events are processed so that the window is placed before it is measured; hiding it
        // afterwards keeps the next window from opening over it.
        QApplication::processEvents();
        expectInside(window);
        window->hide();
    }
}

TEST_F(ScreenFitTest, TheReportPreviewAndItsButtonsAreOnTheScreen)
{
    form().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
    ScriptedPrintDialog printDialog;
    // With the main form as parent, the preview is placed relative to that window.
    ReportPreviewDialog preview(ReportSample::parameterList(40, 1), ReportLayoutOptions{}, printDialog, m_prompt, &form());
    ASSERT_TRUE(preview.prepare().ok());
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    expectInside(&preview);
    const QList<QAbstractButton *> buttons = preview.findChildren<QAbstractButton *>();
    ASSERT_FALSE(buttons.isEmpty());
    // Hidden buttons have no place on the screen, so only visible ones are checked.
    for (QAbstractButton *button : buttons)
        if (button->isVisible())
            expectInside(&preview, button);
}

// A dialog too large for the screen is made to fit and centred on its parent; a narrow one is
// made wide enough for its title.
TEST_F(ScreenFitTest, DialogsAreClampedCentredAndWideEnoughForTheirTitle)
{
    form().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
    QDialog large(&form());
    large.setObjectName(QStringLiteral("Large"));
    // The minimum of 1200 x 900 is already larger than the 1024 x 700 screen, so the dialog fits
    // only if that minimum is overridden.
    large.setMinimumSize(1200, 900);
    large.resize(1300, 1000);
    large.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&large));
    expectInside(&large);
    // A difference of one pixel is allowed, since centring can round an odd difference in width
    // either way.
    EXPECT_LE(std::abs(large.frameGeometry().center().x() - form().frameGeometry().center().x()), 1);

    QDialog narrow(&form());
    narrow.setObjectName(QStringLiteral("Narrow"));
    narrow.setWindowTitle(QStringLiteral("Automatic Scanning Results:"));
    // A fixed 120 pixels is narrower than the title's text, so passing needs the width to grow
    // beyond the fixed size.
    narrow.setFixedSize(120, 80);
    narrow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&narrow));
    EXPECT_GT(narrow.width(), narrow.fontMetrics().horizontalAdvance(narrow.windowTitle()));
    expectInside(&narrow);

    // Pop-ups (menus, lists) are no windows of this kind and are left as they are.
    QWidget popup(nullptr, Qt::Popup);
    // The pop-up is 1500 pixels wide, wider than the 1024-pixel screen, so keeping its width shows
    // it was not clamped.
    popup.resize(1500, 40);
    popup.show();
    EXPECT_EQ(popup.width(), 1500);
}

} // namespace
} // namespace q740::test
