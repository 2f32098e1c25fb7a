// The shipped help pages: one per topic, links that resolve, nothing active or from outside.
#include "platform/help/HelpFolder.h"
#include "platform/help/HelpTopics.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <gtest/gtest.h>

namespace q740 {
namespace {

QString pagesFolder()
{
    return QStringLiteral(Q740_HELP_PAGES);
}

QStringList pageNames()
{
    return QDir(pagesFolder()).entryList({QStringLiteral("*.htm")}, QDir::Files, QDir::Name);
}

QString readPage(const QString &name)
{
    QFile file(QDir(pagesFolder()).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Every value of the attribute in the page (href="...", src="...").
QStringList attributeValues(const QString &page, const QString &attribute)
{
    QStringList values;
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
    EXPECT_EQ(std::size_t(names.size()), HelpTopics::kAll.size());
}

TEST(HelpPages, EveryLinkResolvesInsideTheFolder)
{
    ASSERT_FALSE(pageNames().isEmpty());
    for (const QString &name : pageNames()) {
        const QString page = readPage(name);
        for (const QString &link : localLinks(page) + attributeValues(page, QStringLiteral("src"))) {
            SCOPED_TRACE((name + QStringLiteral(" -> ") + link).toStdString());
            EXPECT_FALSE(HelpFolder::fileInside(pagesFolder(), link).isEmpty());
        }
    }
}

TEST(HelpPages, NoScriptAndNothingFromOutside)
{
    const QRegularExpression active(QStringLiteral("<script|javascript:|\\bon[a-z]+\\s*=|<iframe|<object|<embed|@import|url\\("),
                                    QRegularExpression::CaseInsensitiveOption);
    for (const QString &name : pageNames() + QStringList{QStringLiteral("help.css")}) {
        SCOPED_TRACE(name.toStdString());
        const QString page = readPage(name);
        ASSERT_FALSE(page.isEmpty());
        EXPECT_FALSE(active.match(page).hasMatch()) << active.match(page).captured().toStdString();
        for (const QString &resource : attributeValues(page, QStringLiteral("src")))
            EXPECT_TRUE(QUrl(resource).isRelative()) << resource.toStdString();
        // A style sheet or other <link> resource is a local file as well.
        const QRegularExpression linkTag(QStringLiteral("<link[^>]*href\\s*=\\s*\"([^\"]*)\""),
                                         QRegularExpression::CaseInsensitiveOption);
        for (const QRegularExpressionMatch &match : linkTag.globalMatch(page))
            EXPECT_TRUE(QUrl(match.captured(1)).isRelative()) << match.captured(1).toStdString();
    }
}

TEST(HelpPages, EveryPageHasATitleAndLinksBackToContents)
{
    const QRegularExpression title(QStringLiteral("<title>\\s*[^<\\s][^<]*</title>"));
    for (const QString &name : pageNames()) {
        SCOPED_TRACE(name.toStdString());
        const QString page = readPage(name);
        EXPECT_TRUE(title.match(page).hasMatch());
        EXPECT_TRUE(page.contains(QStringLiteral("<meta charset=\"utf-8\">")));
        if (name != QLatin1String("contents.htm")) {
            EXPECT_TRUE(localLinks(page).contains(QStringLiteral("contents.htm")));
        }
    }
}

TEST(HelpPages, ContentsLinksEveryPage)
{
    const QStringList links = localLinks(readPage(QStringLiteral("contents.htm")));
    for (const QString &name : pageNames()) {
        if (name != QLatin1String("contents.htm")) {
            EXPECT_TRUE(links.contains(name)) << name.toStdString();
        }
    }
}

} // namespace
} // namespace q740
