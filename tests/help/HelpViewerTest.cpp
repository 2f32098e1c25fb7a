/*
 * Checks the window that HelpViewerHost gives THelp. One HelpViewer is reused for all topics and
 * takes its title from the page's title, and it moves through pages with back, forward and
 * contents. Links go through openLink and resources through HelpBrowser::loadResource, and only
 * what lies inside the help folder is used. A viewer asked for while a modal dialog is active is
 * made a child of that dialog. The fixture adds Broken.htm, whose link and image lead nowhere
 * usable, and replaces the host's URL opener with one that records each URL and returns true, so
 * web links can be counted without starting a browser.
 */
#include "HelpFixture.h"

#include "platform/help/HelpBrowser.h"
#include "platform/help/HelpTopics.h"
#include "platform/help/HelpViewer.h"
#include "platform/help/HelpViewerHost.h"
#include "platform/help/THelp.h"

#include <QApplication>
#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

namespace q740 {
namespace {

class HelpViewerTest : public HelpFolderFixture
{
protected:
    void SetUp() override
    {
        // The base SetUp goes first because it makes the program and help folders that the files
        // below are written into.
        HelpFolderFixture::SetUp();
        copyShippedPages();
        writeFile(help + QStringLiteral("/Broken.htm"),
                  "<html><head><title>Broken</title></head><body><a href=\"Missing.htm\">missing</a>"
                  "<img src=\"../picture.png\"></body></html>");
        // The file sits one level above the help folder, where Broken.htm's "../picture.png"
        // points. Its bytes are no image, since the tests only check that it is never loaded.
        writeFile(program + QStringLiteral("/picture.png"), "not shown");
        m_host.setUrlOpener([this](const QUrl &url) {
            opened << url;
            return true;
        });
        // setChmFile runs last, once the help folder and its pages exist.
        m_help.setChmFile(QStringLiteral("Q740LINKP.hlp"));
    }

    // Gives the file URL that viewer()->source() reports for a page in the help folder.
    QUrl page(const char *name) const { return QUrl::fromLocalFile(helpFile(QString::fromLatin1(name))); }
    // Gives null when the host has no window, which several tests check.
    HelpViewer *viewer() const { return m_host.viewer(); }

    // A click that goes through the window system, so a window blocked by a modal one misses it.
    static void clickThroughWindow(QWidget *window, QWidget *button)
    {
        // Waiting for exposure first keeps the click from going to a window that the window system
        // has not mapped yet.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          button->mapTo(window, button->rect().center()));
    }

    QList<QUrl> opened;
    // m_host is declared before m_help because m_help is built from &m_host, and members are built
    // in declaration order.
    HelpViewerHost m_host;
    THelp m_help{&m_host};
};

TEST_F(HelpViewerTest, ShowsTheTopicsPageTitledWithItsTitle)
{
    ASSERT_EQ(m_help.HelpTopic(QString::fromLatin1(HelpTopics::kEditParameters)), 1);
    ASSERT_TRUE(viewer());
    EXPECT_TRUE(viewer()->isVisible());
    // With no modal dialog around, the viewer is a top-level window with no parent.
    EXPECT_FALSE(viewer()->parentWidget());
    EXPECT_EQ(viewer()->source(), page("Edit_Parameters.htm"));
    // The title comes from the page's title element, not from the topic name.
    EXPECT_EQ(viewer()->windowTitle(), QStringLiteral("Editing a Parameter"));

    // One window serves every topic.
    HelpViewer *first = viewer();
    ASSERT_EQ(m_help.HelpTopic(QString::fromLatin1(HelpTopics::kContents)), 1);
    EXPECT_EQ(viewer(), first);
    EXPECT_EQ(viewer()->source(), page("contents.htm"));
    EXPECT_EQ(viewer()->windowTitle(), QStringLiteral("Q740 Link Help"));
}

TEST_F(HelpViewerTest, BackForwardAndContents)
{
    ASSERT_EQ(m_help.HelpTopic(QStringLiteral("Edit_Parameters")), 1);
    // The first page shown has no history behind it.
    EXPECT_FALSE(viewer()->backButton()->isEnabled());
    viewer()->contentsButton()->click();
    EXPECT_EQ(viewer()->source(), page("contents.htm"));
    viewer()->openLink(QUrl(QStringLiteral("Keypad.htm")));
    EXPECT_EQ(viewer()->source(), page("Keypad.htm"));
    EXPECT_EQ(viewer()->windowTitle(), QStringLiteral("Keypad Control"));

    // History now reads Edit_Parameters, contents, Keypad. Two steps back reach the start, where
    // back turns off, and forward returns to contents.
    ASSERT_TRUE(viewer()->backButton()->isEnabled());
    viewer()->backButton()->click();
    EXPECT_EQ(viewer()->source(), page("contents.htm"));
    viewer()->backButton()->click();
    EXPECT_EQ(viewer()->source(), page("Edit_Parameters.htm"));
    EXPECT_FALSE(viewer()->backButton()->isEnabled());
    ASSERT_TRUE(viewer()->forwardButton()->isEnabled());
    viewer()->forwardButton()->click();
    EXPECT_EQ(viewer()->source(), page("contents.htm"));
}

TEST_F(HelpViewerTest, WebLinksGoToTheOpenerAndNothingOutsideTheFolderOpens)
{
    ASSERT_EQ(m_help.HelpTopic(QStringLiteral("contents")), 1);
    QSignalSpy refused(viewer(), &HelpViewer::linkRefused);

    // Web links go to the opener and leave the shown page as it was.
    viewer()->openLink(QUrl(QStringLiteral("https://example.com/q740")));
    viewer()->openLink(QUrl(QStringLiteral("http://example.com/")));
    EXPECT_EQ(opened, (QList<QUrl>{QUrl(QStringLiteral("https://example.com/q740")),
                                   QUrl(QStringLiteral("http://example.com/"))}));
    EXPECT_EQ(viewer()->source(), page("contents.htm"));

    // Each of these is refused: relative paths that climb out of the folder, an absolute file
    // beside it, the mailto and ftp schemes, help.css (a file of the folder but no page) and an
    // http URL with no host.
    const QList<QUrl> outside = {QUrl(QStringLiteral("../outside.htm")), QUrl(QStringLiteral("sub/../../x.htm")),
                                 QUrl::fromLocalFile(program + QStringLiteral("/outside.htm")),
                                 QUrl(QStringLiteral("mailto:someone@example.com")),
                                 QUrl(QStringLiteral("ftp://example.com/x.htm")), QUrl(QStringLiteral("help.css")),
                                 QUrl(QStringLiteral("http:///nohost"))};
    for (const QUrl &link : outside)
        viewer()->openLink(link);
    // Each refused link signals once, and none of them reaches the opener.
    EXPECT_EQ(refused.count(), outside.size());
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(viewer()->source(), page("contents.htm"));
}

TEST_F(HelpViewerTest, APageWithABrokenLinkShowsAndIgnoresTheLink)
{
    ASSERT_EQ(m_help.HelpTopic(QStringLiteral("Broken")), 1);
    EXPECT_EQ(viewer()->windowTitle(), QStringLiteral("Broken"));
    // The page still shows with its broken link in it.
    EXPECT_TRUE(viewer()->browser()->toPlainText().contains(QStringLiteral("missing")));
    QSignalSpy refused(viewer(), &HelpViewer::linkRefused);
    viewer()->openLink(QUrl(QStringLiteral("Missing.htm")));
    EXPECT_EQ(refused.count(), 1);
    EXPECT_EQ(viewer()->source(), page("Broken.htm"));
}

TEST_F(HelpViewerTest, LoadsResourcesFromTheHelpFolderOnly)
{
    ASSERT_EQ(m_help.HelpTopic(QStringLiteral("Broken")), 1);
    HelpBrowser *browser = viewer()->browser();
    // A style sheet inside the help folder loads. An image above it, an absolute path to it or a
    // web URL all give a null variant.
    EXPECT_FALSE(browser->loadResource(QTextDocument::StyleSheetResource, QUrl(QStringLiteral("help.css"))).isNull());
    for (const QUrl &resource : {QUrl(QStringLiteral("../picture.png")),
                                 QUrl::fromLocalFile(program + QStringLiteral("/picture.png")),
                                 QUrl(QStringLiteral("http://example.com/picture.png"))}) {
        SCOPED_TRACE(resource.toString().toStdString());
        EXPECT_TRUE(browser->loadResource(QTextDocument::ImageResource, resource).isNull());
    }
}

TEST_F(HelpViewerTest, WithoutHelpNoWindowOpens)
{
    // The host stays empty when the help file has no folder.
    HelpViewerHost host;
    THelp noHelp(&host);
    noHelp.setChmFile(QStringLiteral("Missing.hlp"));
    EXPECT_EQ(noHelp.HelpTopic(QStringLiteral("contents")), 0);
    EXPECT_FALSE(host.viewer());
    // A missing page leaves no window either.
    EXPECT_EQ(m_help.HelpTopic(QStringLiteral("No_Such_Topic")), 0);
    EXPECT_FALSE(viewer());
    for (QWidget *window : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<HelpViewer *>(window) && window->isVisible());
}

TEST_F(HelpViewerTest, AskedFromAModalDialogTheViewerTakesInput)
{
    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);

    ASSERT_EQ(m_help.HelpTopic(QStringLiteral("Edit_Parameters")), 1);
    // Made a child of the active modal dialog, the viewer stays within the dialog's modal reach,
    // so its clicks still arrive.
    EXPECT_EQ(viewer()->parentWidget(), &dialog);
    EXPECT_TRUE(viewer()->isWindow());
    EXPECT_TRUE(viewer()->isVisible());
    clickThroughWindow(viewer(), viewer()->contentsButton());
    EXPECT_EQ(viewer()->source(), page("contents.htm"));

    // The same click on a help window of its own misses while the dialog is modal.
    HelpViewer standalone;
    standalone.setHelpFolder(help);
    // This viewer has no parent, so the modal dialog blocks it and the contents click leaves
    // Keypad.htm shown.
    ASSERT_TRUE(standalone.showPage(helpFile(QStringLiteral("Keypad.htm"))));
    standalone.show();
    clickThroughWindow(&standalone, standalone.contentsButton());
    EXPECT_EQ(standalone.source(), page("Keypad.htm"));

    // Once the dialog is gone the help window stands on its own again.
    dialog.hide();
    ASSERT_EQ(m_help.HelpTopic(QStringLiteral("Keypad")), 1);
    EXPECT_FALSE(viewer()->parentWidget());
    EXPECT_EQ(viewer()->source(), page("Keypad.htm"));
}

TEST_F(HelpViewerTest, AHelpWindowGoesWithTheDialogItWasOpenedFrom)
{
    auto *dialog = new QDialog;
    dialog->setModal(true);
    dialog->show();
    ASSERT_EQ(m_help.HelpTopic(QStringLiteral("Edit_Parameters")), 1);
    // The viewer was the dialog's child, so deleting the dialog takes the viewer with it, and the
    // host then reports none.
    delete dialog;
    EXPECT_FALSE(viewer());
    // The next topic builds a new window.
    ASSERT_EQ(m_help.HelpTopic(QStringLiteral("contents")), 1);
    ASSERT_TRUE(viewer());
    EXPECT_EQ(viewer()->source(), page("contents.htm"));
}

} // namespace
} // namespace q740
