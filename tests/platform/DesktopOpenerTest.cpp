// The desktop's opener against a stand-in xdg-open first in PATH (real child processes): a target
// the desktop has no application for is a failure with xdg-open's words, not a success because
// xdg-open started; and the web links say so without any stand-in opener of their own.

#include "platform/DesktopLinks.h"
#include "platform/DesktopOpener.h"
#include "platform/IWaiter.h"
#include "support/ScriptedPrompt.h"
#include "support/StubDesktopOpener.h"

#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace q740::test {
namespace {

class DesktopOpenerTest : public ::testing::Test
{
protected:
    StubDesktopOpener stub;
    ScriptedPrompt prompt;
    EventLoopWaiter waiter;
};

TEST_F(DesktopOpenerTest, ATargetTheDesktopTakesIsOpened)
{
    QString why = QStringLiteral("untouched");
    EXPECT_TRUE(DesktopOpener::open(waiter, QUrl(QStringLiteral("https://www.example.com/q740?a=1")), &why));
    EXPECT_EQ(stub.recorded(), QStringList{QStringLiteral("https://www.example.com/q740?a=1")});
    EXPECT_EQ(why, QStringLiteral("untouched"));

    // A document goes as its path.
    QTemporaryDir dir;
    const QString manual = dir.filePath(QStringLiteral("Q740 IM.PDF"));
    EXPECT_TRUE(DesktopOpener::open(waiter, QUrl::fromLocalFile(manual)));
    EXPECT_EQ(stub.recorded(), QStringList{manual});
}

TEST_F(DesktopOpenerTest, NoMethodAvailableIsAFailureWithXdgOpensWords)
{
    stub.findNothing();
    QString why;
    EXPECT_FALSE(DesktopOpener::open(waiter, QUrl(QStringLiteral("https://www.example.com")), &why));
    EXPECT_EQ(stub.recorded(), QStringList{QStringLiteral("https://www.example.com")}) << "it did start";
    EXPECT_EQ(why, QStringLiteral("xdg-open: no method available for opening the target"));
}

TEST_F(DesktopOpenerTest, NoXdgOpenAtAllIsAFailure)
{
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir empty;
    qputenv("PATH", QFile::encodeName(empty.path()));
    QString why;
    const bool opened = DesktopOpener::open(waiter, QUrl(QStringLiteral("https://www.example.com")), &why);
    qputenv("PATH", path);
    EXPECT_FALSE(opened);
    EXPECT_EQ(why, QStringLiteral("xdg-open was not found"));
    EXPECT_TRUE(stub.recorded().isEmpty());
}

// The welcome page's and the About tab's links open through DesktopLinks with the desktop's own
// opener: a desktop that finds nothing is said, with the address.
TEST_F(DesktopOpenerTest, AWebLinkNothingCouldOpenSaysSo)
{
    const QUrl url(QStringLiteral("https://www.example.com/support"));
    const DesktopLinks links(prompt, waiter);
    EXPECT_TRUE(links.open(url));
    EXPECT_TRUE(prompt.shown().isEmpty());

    stub.findNothing();
    prompt.expect(url.toDisplayString());
    EXPECT_FALSE(links.open(url));
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].text, DesktopLinks::failedText(url));
    EXPECT_EQ(prompt.shown()[0].icon, PromptIcon::Warning);
}

} // namespace
} // namespace q740::test
