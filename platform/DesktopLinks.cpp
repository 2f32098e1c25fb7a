/*
 * Opens web addresses through a swappable opener and warns through the prompt, naming the address,
 * whenever the open fails. The first constructor binds the desktop's opener to the caller's
 * waiter. attach stops a label from opening its links itself and sends each activated link to a
 * handler instead.
 */
#include "platform/DesktopLinks.h"

#include "platform/DesktopOpener.h"
#include "platform/IPrompt.h"

#include <QLabel>

namespace q740 {

DesktopLinks::DesktopLinks(IPrompt &prompt, IWaiter &waiter)
    : DesktopLinks(prompt, [&waiter](const QUrl &url) { return DesktopOpener::open(waiter, url); })
{
}

DesktopLinks::DesktopLinks(IPrompt &prompt, Opener opener) : m_prompt(&prompt), m_opener(std::move(opener))
{
}

QString DesktopLinks::failedText(const QUrl &url)
{
    return QStringLiteral("The web address could not be opened: no web browser of the desktop answered.\n\n%1\n\n"
                          "Open the address in a web browser yourself.")
        .arg(url.toDisplayString());
}

bool DesktopLinks::open(const QUrl &url) const
{
    // An invalid address, or an empty opener, never reaches the desktop, and it is warned about
    // like a refused open.
    const bool opened = url.isValid() && m_opener && m_opener(url);
    if (!opened)
        m_prompt->warn(failedText(url));
    return opened;
}

void DesktopLinks::attach(QLabel *label, Handler onLink)
{
    if (!label)
        return;
    label->setOpenExternalLinks(false);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    QObject::connect(label, &QLabel::linkActivated, label, [onLink = std::move(onLink)](const QString &link) {
        if (onLink)
            onLink(QUrl(link, QUrl::StrictMode));
    });
}

} // namespace q740
