/*
 * Builds the help window from a HelpBrowser under a bar of Back, Forward and Contents buttons.
 * Pages come in only through showPage and openLink. Both admit a file only when
 * HelpFolder::fileInside finds it in the browser's folder and isPage accepts its type. The browser
 * follows no links itself, so each click arrives at openLink. openLink hands http and https
 * addresses to m_opener, moves within or between help pages, and logs and signals everything else.
 * The buttons and the window title follow the browser's history and page.
 */
#include "platform/help/HelpViewer.h"

#include "platform/help/HelpBrowser.h"
#include "platform/help/HelpFolder.h"
#include "platform/help/HelpTopics.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QToolButton>
#include <QVBoxLayout>

namespace q740 {

namespace {
Q_LOGGING_CATEGORY(lcHelpViewer, "q740.help.viewer")

QToolButton *navigationButton(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setObjectName(objectName);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    return button;
}
} // namespace

HelpViewer::HelpViewer(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_opener([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(tr("Help"));
    resize(760, 620);

    m_back = navigationButton(tr("Back"), QStringLiteral("Back"), this);
    m_forward = navigationButton(tr("Forward"), QStringLiteral("Forward"), this);
    m_contents = navigationButton(tr("Contents"), QStringLiteral("Contents"), this);
    // There is no history before the first page; the backwardAvailable and forwardAvailable
    // connections below enable the buttons afterwards.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);

    m_browser = new HelpBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpPage"));

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(6, 4, 6, 4);
    bar->addWidget(m_back);
    bar->addWidget(m_forward);
    bar->addWidget(m_contents);
    bar->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(m_browser, 1);

    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_contents, &QToolButton::clicked, this, &HelpViewer::showContents);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QToolButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QToolButton::setEnabled);
    // HelpBrowser switches off its own link following, so every clicked link reaches openLink.
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpViewer::openLink);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpViewer::onSourceChanged);
}

void HelpViewer::setHelpFolder(const QString &folder)
{
    m_browser->setHelpFolder(folder);
}

QString HelpViewer::helpFolder() const
{
    return m_browser->helpFolder();
}

bool HelpViewer::showPage(const QString &page)
{
    const QString file = HelpFolder::fileInside(helpFolder(), page);
    if (file.isEmpty() || !HelpFolder::isPage(file))
        return false;
    const QUrl url = QUrl::fromLocalFile(file);
    // When the page already shown is asked for again, it is reloaded rather than set as the source
    // once more.
    if (m_browser->source() == url)
        m_browser->reload();
    else
        m_browser->setSource(url);
    return true;
}

QUrl HelpViewer::source() const
{
    return m_browser->source();
}

void HelpViewer::setUrlOpener(UrlOpener opener)
{
    m_opener = std::move(opener);
}

void HelpViewer::openLink(const QUrl &link)
{
    const QUrl url = m_browser->source().isValid() ? m_browser->source().resolved(link) : link;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        // Only a web address with a host that the opener accepts counts as followed; an opener
        // returning false ends in the refusal below.
        if (url.isValid() && !url.host().isEmpty() && m_opener && m_opener(url))
            return;
    } else if (url.isLocalFile()) {
        const QString file = HelpFolder::fileInside(helpFolder(), url.toLocalFile());
        if (!file.isEmpty() && HelpFolder::isPage(file)) {
            QUrl target = QUrl::fromLocalFile(file);
            // toLocalFile drops the fragment, so the fragment is copied back onto the canonical
            // URL. On the page already shown, the link only scrolls.
            if (target == m_browser->source() && url.hasFragment()) {
                m_browser->scrollToAnchor(url.fragment());
                return;
            }
            target.setFragment(url.fragment());
            m_browser->setSource(target);
            return;
        }
    }
    // This is reached by every other scheme, by files outside the folder or not pages, and by
    // refused web addresses. The log shows the link as clicked, not as resolved.
    qCInfo(lcHelpViewer).noquote() << "help link not followed:" << link.toString();
    emit linkRefused(link);
}

void HelpViewer::showContents()
{
    // "contents" becomes "contents.htm", found relative to the help folder; if it is missing,
    // nothing changes.
    showPage(HelpFolder::pageFileName(QString::fromLatin1(HelpTopics::kContents)));
}

void HelpViewer::onSourceChanged()
{
    const QString title = m_browser->documentTitle().trimmed();
    setWindowTitle(title.isEmpty() ? tr("Help") : title);
}

} // namespace q740
