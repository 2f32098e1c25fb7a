/*
 * Tests TLink, a label that opens a link on click, and `TLink::allowedTarget`, which turns link
 * text into a URL or refuses it with an empty one. The fixture builds a temporary program folder
 * holding documents, executables, a subfolder and a symlink into a second temporary folder, then
 * registers it with `AppFolders` so that relative paths resolve against it. Clicks go through an
 * injected URL opener and are observed with signal spies on `clicked` and `linkFailed`. The last
 * test checks the hyperlink look and the hover colour and cursor.
 */
#include "foundation/uLink.h"
#include "FoundationTestUtil.h"
#include "platform/AppFolders.h"

#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using q740::AppFolders;

// A program folder with documents, and a folder outside it.
class LinkTargets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_program.isValid() && m_outside.isValid());
        QDir(m_program.path()).mkpath(QStringLiteral("help"));
        touch(m_program.filePath(QStringLiteral("Q740 Manual.pdf")));
        touch(m_program.filePath(QStringLiteral("help/Topic.htm")));
        touch(m_program.filePath(QStringLiteral("q740")));
        touch(m_program.filePath(QStringLiteral("start.sh")));
        touch(m_outside.filePath(QStringLiteral("other.pdf")));
        // escape.pdf lies inside the program folder by name but resolves outside it, so a test can
        // show that the resolved path, not the given one, decides.
        QFile::link(m_outside.filePath(QStringLiteral("other.pdf")), m_program.filePath(QStringLiteral("escape.pdf")));
        AppFolders::setProgramFolder(m_program.path());
    }
    // Resetting to an empty folder keeps later tests from resolving against a temporary folder
    // that is deleted after this test.
    void TearDown() override { AppFolders::setProgramFolder(QString()); }

    static void touch(const QString &fileName)
    {
        QFile f(fileName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QString inProgram(const char *name) const { return m_program.filePath(QString::fromUtf8(name)); }
    // Expected form of an allowed local target: a file URL of the canonical path, so links in the
    // temporary folder's own path are resolved the same way on both sides.
    QString canonical(const char *name) const
    {
        return QUrl::fromLocalFile(QFileInfo(inProgram(name)).canonicalFilePath()).toString();
    }

    QTemporaryDir m_program;
    QTemporaryDir m_outside;
};

TEST_F(LinkTargets, WebAndMailLinksAreAllowed)
{
    // Scheme and host come back lowercased, a bare www host gets http, and blanks around the text
    // are dropped.
    const std::pair<const char *, const char *> cases[] = {
        {"http://www.zemo.de", "http://www.zemo.de"},
        {"https://www.zemo.de/q740?x=1", "https://www.zemo.de/q740?x=1"},
        {"HTTPS://ZEMO.DE", "https://zemo.de"},
        {"www.zemo.de", "http://www.zemo.de"},
        {" mailto:info@zemo.de ", "mailto:info@zemo.de"},
    };
    for (const auto &[link, target] : cases)
        EXPECT_EQ(TLink::allowedTarget(QString::fromUtf8(link)).toString(), QString::fromUtf8(target)) << link;
}

TEST_F(LinkTargets, DocumentsInsideTheProgramFolderAreAllowed)
{
    EXPECT_EQ(TLink::allowedTarget(inProgram("Q740 Manual.pdf")).toString(), canonical("Q740 Manual.pdf"));
    // A relative path resolves against the program folder set in SetUp.
    EXPECT_EQ(TLink::allowedTarget(QStringLiteral("help/Topic.htm")).toString(), canonical("help/Topic.htm"));
    EXPECT_EQ(TLink::allowedTarget(QUrl::fromLocalFile(inProgram("help/Topic.htm")).toString()).toString(),
              canonical("help/Topic.htm"));
}

TEST_F(LinkTargets, EverythingElseIsRefused)
{
    const QString refused[] = {
        QStringLiteral("ftp://zemo.de/file"),
        QStringLiteral("javascript:alert(1)"),
        QStringLiteral("smb://host/share/a.pdf"),
        QStringLiteral("http://"),
        QStringLiteral("mailto:"),
        QStringLiteral("file:///etc/passwd"),
        QStringLiteral("/etc/passwd"),
        m_outside.filePath(QStringLiteral("other.pdf")),                 // a document elsewhere
        inProgram("escape.pdf"),                                          // a link that leads outside
        inProgram("help/../../") + QDir(m_outside.path()).dirName() + QStringLiteral("/other.pdf"),
        inProgram("q740"),                                                // programs and scripts
        inProgram("start.sh"),
        inProgram("missing.pdf"),
        inProgram("help"),                                                // a folder
        QStringLiteral("file://otherhost") + inProgram("Q740 Manual.pdf"),
        QStringLiteral("  "),
    };
    for (const QString &link : refused)
        EXPECT_TRUE(TLink::allowedTarget(link).isEmpty()) << link.toStdString();
}

TEST_F(LinkTargets, ClickOpensOnlyAllowedTargets)
{
    TLink link;
    QList<QUrl> opened;
    // Records each URL and reports success, so nothing is really opened.
    link.setUrlOpener([&](const QUrl &url) {
        opened.append(url);
        return true;
    });
    QSignalSpy clicked(&link, &TLink::clicked);
    QSignalSpy failed(&link, &TLink::linkFailed);

    // Two allowed targets and two refused ones: a script inside the program folder and a file
    // outside it.
    link.setURL(QStringLiteral("https://www.zemo.de"));
    link.Click();
    link.setURL(QStringLiteral("help/Topic.htm"));
    link.Click();
    link.setURL(inProgram("start.sh"));
    link.Click();
    link.setURL(QStringLiteral("file:///bin/sh"));
    link.Click();

    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.at(0), QUrl(QStringLiteral("https://www.zemo.de")));
    EXPECT_EQ(opened.at(1).toString(), canonical("help/Topic.htm"));
    // With a URL set, a click never emits clicked; refused targets emit linkFailed instead.
    EXPECT_EQ(clicked.count(), 0);
    ASSERT_EQ(failed.count(), 2);
    // The failure carries the text as it was set, not a resolved path.
    EXPECT_EQ(failed.at(0).at(0).toString(), inProgram("start.sh"));

    // An opener that reports failure also emits linkFailed, even for an allowed target.
    link.setUrlOpener([](const QUrl &) { return false; }); // the desktop could not open it
    link.setURL(QStringLiteral("https://www.zemo.de"));
    link.Click();
    EXPECT_EQ(failed.count(), 3);
}

TEST(Link, EmptyUrlEmitsClickedInsteadOfOpening)
{
    // With text only and no URL, a left click emits clicked and leaves the opener alone.
    TLink link(QStringLiteral("Use Proxy Server"));
    int openerCalls = 0;
    link.setUrlOpener([&](const QUrl &) {
        ++openerCalls;
        return true;
    });
    QSignalSpy clicked(&link, &TLink::clicked);
    // The label must be sized and shown for simulated mouse events to land on it.
    link.resize(120, 20);
    link.show();
    QTest::mouseClick(&link, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(openerCalls, 0);

    // Another button, or a release outside the label, is no click.
    QTest::mouseClick(&link, Qt::RightButton);
    QTest::mousePress(&link, Qt::LeftButton);
    // (500, 500) lies outside the 120×20 label, so this press and release is not a click.
    QTest::mouseRelease(&link, Qt::LeftButton, {}, QPoint(500, 500));
    EXPECT_EQ(clicked.count(), 1);

    link.setURL(QStringLiteral("https://www.zemo.de"));
    QTest::mouseClick(&link, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(openerCalls, 1);
}

TEST(Link, LooksLikeAHyperlinkAndHighlightsUnderTheMouse)
{
    QWidget page;
    // The page is the parent and deletes the label, so the label is created with `new`.
    TLink &link = *new TLink(QStringLiteral("Visit us on the web"), &page);
    EXPECT_TRUE(link.font().underline());
    EXPECT_EQ(link.palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(link.width(), 50);
    link.setHoverColor(QColor(Qt::darkMagenta));
    // The hover colour is also readable as the "HoverColor" property.
    EXPECT_EQ(link.property("HoverColor").value<QColor>(), QColor(Qt::darkMagenta));

    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&link, &enter);
    EXPECT_EQ(link.palette().color(QPalette::WindowText), QColor(Qt::darkMagenta));
    EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&link, &leave);
    EXPECT_EQ(link.palette().color(QPalette::WindowText), QColor(Qt::blue));
    // After leaving, the label no longer carries its own cursor and shows the parent's.
    EXPECT_FALSE(link.testAttribute(Qt::WA_SetCursor)); // the page's cursor again

    // A cursor of its own comes back after hovering.
    link.setCursor(Qt::IBeamCursor);
    QCoreApplication::sendEvent(&link, &enter);
    QCoreApplication::sendEvent(&link, &leave);
    EXPECT_EQ(link.cursor().shape(), Qt::IBeamCursor);
}

} // namespace
