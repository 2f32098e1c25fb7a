#include "platform/DesktopLinks.h"

#include "platform/DesktopOpener.h"
#include "platform/IPrompt.h"
#include "platform/Services.h"

#include <QLabel>

namespace q740::DesktopLinks {

namespace {

Opener &installedOpener()
{
    static Opener opener;
    return opener;
}

} // namespace

void setOpener(Opener opener)
{
    installedOpener() = std::move(opener);
}

QString failedText(const QUrl &url)
{
    return QStringLiteral("The web address could not be opened: no web browser of the desktop answered.\n\n%1\n\n"
                          "Open the address in a web browser yourself.")
        .arg(url.toDisplayString());
}

bool open(const QUrl &url, IPrompt *prompt)
{
    const Opener &opener = installedOpener();
    const bool opened = url.isValid() && (opener ? opener(url) : DesktopOpener::open(url));
    if (!opened)
        (prompt ? *prompt : Services::prompt()).warn(failedText(url));
    return opened;
}

void attach(QLabel *label, IPrompt *prompt)
{
    if (!label)
        return;
    label->setOpenExternalLinks(false);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    QObject::connect(label, &QLabel::linkActivated, label,
                     [prompt](const QString &link) { open(QUrl(link, QUrl::StrictMode), prompt); });
}

} // namespace q740::DesktopLinks
