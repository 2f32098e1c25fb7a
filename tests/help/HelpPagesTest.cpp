// The shipped help pages: one per topic, links that resolve, nothing active or from outside.
#include "platform/help/HelpFolder.h"
#include "platform/help/HelpTopics.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>

namespace q740 {
namespace {

// Q740_HELP_PAGES is the build's folder of shipped pages, and every test reads the pages from
// there.
QString pagesFolder()
{
    return QStringLiteral(Q740_HELP_PAGES);
}

QStringList pageNames()
{
    // Only the folder's own *.htm files are listed, sorted by name, with no subfolders; help.css
    // and pictures are left out, so a test that needs the style sheet adds it by name.
    return QDir(pagesFolder()).entryList({QStringLiteral("*.htm")}, QDir::Files, QDir::Name);
}

QString readPage(const QString &name)
{
    QFile file(QDir(pagesFolder()).filePath(name));
    // A page that cannot be opened reads as an empty text, which passes every pattern check;
    // NoScriptAndNothingFromOutside asserts a non-empty text for that reason.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Every value of the attribute in the page (href="...", src="...").
QStringList attributeValues(const QString &page, const QString &attribute)
{
    QStringList values;
    // Only double-quoted values are taken. For "src", `<img src = "a.png">` gives "a.png", while
    // `srcset="..."` does not match because "=" must follow the name, and `xsrc=` does not match
    // because of the word boundary.
    const QRegularExpression pattern(QStringLiteral("\\b%1\\s*=\\s*\"([^\"]*)\"").arg(attribute),
                                     QRegularExpression::CaseInsensitiveOption);
    for (const QRegularExpressionMatch &match : pattern.globalMatch(page))
        values << match.captured(1);
    return values;
}

QStringList localLinks(const QString &page)
{
    QStringList links;
    for (const QString &link : attributeValues(page, QStringLiteral("href"))) {
        // The scheme is lower-cased, so "HTTPS:" counts as a web link and is left out. Any other
        // link keeps only its URL path, so "page.htm#part" becomes "page.htm".
        const QString scheme = QUrl(link).scheme().toLower();
        if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
            links << QUrl(link).path();
    }
    return links;
}

TEST(HelpPages, EveryTopicHasItsPage)
{
    for (const char *topic : HelpTopics::kAll) {
        SCOPED_TRACE(topic);
        // File names are case-sensitive here: the page must carry the topic's exact spelling.
        EXPECT_TRUE(pageNames().contains(HelpFolder::pageFileName(QString::fromLatin1(topic))));
    }
}

TEST(HelpPages, EveryTopicIsNamedOnce)
{
    QSet<QString> names;
    for (const char *topic : HelpTopics::kAll)
        names.insert(QString::fromLatin1(topic));
    // The set drops duplicates, so its size equals kAll's only if no topic appears twice.
    EXPECT_EQ(std::size_t(names.size()), HelpTopics::kAll.size());
}

TEST(HelpPages, EveryLinkResolvesInsideTheFolder)
{
    // Without this assert, an empty or wrong pages folder would pass the loop with nothing
    // checked.
    ASSERT_FALSE(pageNames().isEmpty());
    for (const QString &name : pageNames()) {
        const QString page = readPage(name);
        // href web links are skipped, but every src value is checked as written; an empty result
        // from fileInside means the link names no file within the folder.
        for (const QString &link : localLinks(page) + attributeValues(page, QStringLiteral("src"))) {
            SCOPED_TRACE((name + QStringLiteral(" -> ") + link).toStdString());
            EXPECT_FALSE(HelpFolder::fileInside(pagesFolder(), link).isEmpty());
        }
    }
}

TEST(HelpPages, NoScriptAndNothingFromOutside)
{
    // Catches script tags, javascript: URLs, inline handlers such as onclick=, frames, objects and
    // embeds, CSS @import, and url() references.
    const QRegularExpression active(QStringLiteral("<script|javascript:|\\bon[a-z]+\\s*=|<iframe|<object|<embed|@import|url\\("),
                                    QRegularExpression::CaseInsensitiveOption);
    // help.css is named explicitly because pageNames() lists only .htm files.
    for (const QString &name : pageNames() + QStringList{QStringLiteral("help.css")}) {
        SCOPED_TRACE(name.toStdString());
        const QString page = readPage(name);
        ASSERT_FALSE(page.isEmpty());
        // The message prints the first matching piece, such as "<script".
        EXPECT_FALSE(active.match(page).hasMatch()) << active.match(page).captured().toStdString();
        for (const QString &resource : attributeValues(page, QStringLiteral("src")))
            EXPECT_TRUE(QUrl(resource).isRelative()) << resource.toStdString();
        // A style sheet or other <link> resource is a local file as well.
        const QRegularExpression linkTag(QStringLiteral("<link[^>]*href\\s*=\\s*\"([^\"]*)\""),
                                         QRegularExpression::CaseInsensitiveOption);
        // `<link>` tags get their own check because localLinks would let an http style sheet
        // through.
        for (const QRegularExpressionMatch &match : linkTag.globalMatch(page))
            EXPECT_TRUE(QUrl(match.captured(1)).isRelative()) << match.captured(1).toStdString();
    }
}

TEST(HelpPages, EveryPageHasATitleAndLinksBackToContents)
{
    // The title needs one non-space character: "<title> </title>" fails, "<title>Help</title>"
    // passes.
    const QRegularExpression title(QStringLiteral("<title>\\s*[^<\\s][^<]*</title>"));
    for (const QString &name : pageNames()) {
        SCOPED_TRACE(name.toStdString());
        const QString page = readPage(name);
        EXPECT_TRUE(title.match(page).hasMatch());
        EXPECT_TRUE(page.contains(QStringLiteral("<meta charset=\"utf-8\">")));
        // The contents page itself need not link back to itself.
        if (name != QLatin1String("contents.htm")) {
            EXPECT_TRUE(localLinks(page).contains(QStringLiteral("contents.htm")));
        }
    }
}

TEST(HelpPages, ContentsLinksEveryPage)
{
    // Each page name must appear exactly among the contents page's link paths.
    const QStringList links = localLinks(readPage(QStringLiteral("contents.htm")));
    for (const QString &name : pageNames()) {
        if (name != QLatin1String("contents.htm")) {
            EXPECT_TRUE(links.contains(name)) << name.toStdString();
        }
    }
}

// The text of every <q class="msg"> element: the messages a page quotes as the program shows them.
QStringList quotedMessages(const QString &page)
{
    QStringList messages;
    // The lazy match with DotMatchesEverything keeps a quote that spans lines as one match, and
    // keeps two quotes in one paragraph apart.
    const QRegularExpression quote(QStringLiteral("<q\\s+class=\"msg\">(.*?)</q>"),
                                   QRegularExpression::DotMatchesEverythingOption);
    for (const QRegularExpressionMatch &match : quote.globalMatch(page)) {
        // simplified() turns line breaks and runs of spaces into single spaces, as the test below
        // shows with "No Timers\n available".
        QString text = match.captured(1).simplified();
        // &amp; is decoded last, so "&amp;lt;" becomes "&lt;" and not "<".
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&#39;"), QStringLiteral("'"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        messages << text;
    }
    return messages;
}

// The program's sources, read once: every message a page quotes must come from one of them.
const QStringList &programSources()
{
    // The static is filled on first use, so the sources are read once and shared by both message
    // tests.
    static const QStringList sources = [] {
        QStringList texts;
        // Only these program folders are searched, so text that exists only in tests cannot vouch
        // for a message.
        for (const char *folder : {"app", "foundation", "link", "model", "monitor", "platform", "plc", "session"}) {
            QDirIterator it(QDir(QStringLiteral(Q740_SOURCE_ROOT)).filePath(QString::fromLatin1(folder)),
                            {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile file(it.next());
                if (file.open(QIODevice::ReadOnly))
                    texts << QString::fromUtf8(file.readAll());
            }
        }
        return texts;
    }();
    return sources;
}

TEST(HelpPages, EveryPictureAPageNamesExists)
{
    const QRegularExpression image(QStringLiteral("<img[^>]*\\bsrc\\s*=\\s*\"([^\"]*)\""),
                                   QRegularExpression::CaseInsensitiveOption);
    int pictures = 0;
    for (const QString &name : pageNames()) {
        for (const QRegularExpressionMatch &match : image.globalMatch(readPage(name))) {
            SCOPED_TRACE((name + QStringLiteral(" -> ") + match.captured(1)).toStdString());
            const QString path = HelpFolder::fileInside(pagesFolder(), match.captured(1));
            ASSERT_FALSE(path.isEmpty());
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            // A picture stored beside the pages is a PNG, not a pointer or an empty file.
            EXPECT_TRUE(file.read(8) == QByteArray("\x89PNG\r\n\x1a\n", 8));
            ++pictures;
        }
    }
    // Without this, a set of pages with no pictures would pass unchecked.
    EXPECT_GT(pictures, 0);
}

TEST(HelpPages, EveryQuotedMessageIsTheProgramsOwn)
{
    ASSERT_FALSE(programSources().isEmpty());
    int quoted = 0;
    for (const QString &name : pageNames()) {
        for (const QString &message : quotedMessages(readPage(name))) {
            SCOPED_TRACE((name + QStringLiteral(": ") + message).toStdString());
            EXPECT_FALSE(message.isEmpty());
            // A message counts only when it appears verbatim in some source text; one built from
            // pieces or written with escape sequences would not be found.
            const bool found = std::any_of(programSources().begin(), programSources().end(),
                                           [&](const QString &source) { return source.contains(message); });
            EXPECT_TRUE(found);
            ++quoted;
        }
    }
    // This guards against passing when no page quotes any message.
    EXPECT_GT(quoted, 0);
}

TEST(HelpPages, QuotedMessagesAreFoundOnlyWhenTheProgramHasThem)
{
    // The check above must tell a made-up message from a real one, and read the page's escapes.
    const QStringList messages =
        quotedMessages(QStringLiteral("<p><q class=\"msg\">No Timers\n available</q> and <q class=\"msg\">A &amp; B</q></p>"));
    // Both the line-break collapse and the &amp; decoding are shown here.
    ASSERT_EQ(messages, (QStringList{QStringLiteral("No Timers available"), QStringLiteral("A & B")}));
    const auto inSources = [](const QString &message) {
        return std::any_of(programSources().begin(), programSources().end(),
                           [&](const QString &source) { return source.contains(message); });
    };
    EXPECT_TRUE(inSources(messages.first()));
    // This proves the search can fail, so found messages are not matched by accident.
    EXPECT_FALSE(inSources(QStringLiteral("This message is in no source of the program 4711")));
}

// Counted as plain words of the page without its tags.
int wordCount(const QString &page)
{
    QString text = page;
    // Tags are removed without a space, so "a<br>b" counts as one word.
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    // Splitting on whitespace runs and skipping empty parts means leading and trailing space add
    // no words.
    return int(text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size());
}

TEST(HelpPages, EveryPageSaysEnough)
{
    for (const QString &name : pageNames()) {
        SCOPED_TRACE(name.toStdString());
        // The contents page needs at least 300 words, every other page 150.
        EXPECT_GE(wordCount(readPage(name)), name == QLatin1String("contents.htm") ? 300 : 150);
    }
}

} // namespace
} // namespace q740
