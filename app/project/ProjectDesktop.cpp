/*
 * Gives the project commands the desktop services they need: whether a PDF viewer is registered, a
 * hidden link that opens documents through the desktop opener, and the project information window.
 */
#include "app/project/ProjectDesktop.h"

#include "app/dialogs/TUserInformation.h"
#include "foundation/uLink.h"
#include "platform/DesktopOpener.h"

#include <QProcess>

namespace q740::ProjectDesktop {

namespace {
constexpr int kQueryTimeoutMs = 3000;
}

bool pdfViewerInstalled()
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                             QStringLiteral("application/pdf")});
    if (!query.waitForStarted(kQueryTimeoutMs))
        return true;
    if (!query.waitForFinished(kQueryTimeoutMs)) {
        // The hung query is killed and then waited for, so the process has ended before QProcess
        // is destroyed.
        query.kill();
        query.waitForFinished(kQueryTimeoutMs);
        return true;
    }
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0
           && !query.readAllStandardOutput().trimmed().isEmpty();
}

TLink *createPdfLink(QWidget *parent, IWaiter &waiter)
{
    auto *link = new TLink(parent);
    link->setObjectName(QStringLiteral("PDFLINK"));
    // The waiter is captured by reference, so it must outlive the link.
    link->setUrlOpener([&waiter](const QUrl &url) { return DesktopOpener::open(waiter, url); });
    link->hide();
    return link;
}

bool openWithLink(TLink *link, const QString &path)
{
    if (!link)
        return false;
    bool failed = false;
    // Only a linkFailed emitted while Click runs sets the flag; the connection is dropped before
    // returning, so the lambda never touches the local after it is gone.
    const QMetaObject::Connection watch = QObject::connect(link, &TLink::linkFailed, link, [&failed] { failed = true; });
    link->setURL(path);
    link->Click();
    QObject::disconnect(watch);
    return !failed;
}

bool showProjectInformation(QWidget *parent, bool viewOnly, IPrompt &prompt)
{
    TUserInformation window(prompt, parent);
    return window.Ask(viewOnly);
}

} // namespace q740::ProjectDesktop
