#pragma once

#include <QUrl>

#include <functional>

class QLabel;

namespace q740 {

class IPrompt;
class IWaiter;

// Web addresses the program shows as links, opened by the desktop's browser. A link the desktop
// cannot open is not dropped in silence: a message names the address.
class DesktopLinks
{
public:
    using Opener = std::function<bool(const QUrl &url)>;
    using Handler = std::function<void(const QUrl &url)>;

    // prompt: where an address that could not be opened is named; waiter: what the desktop's
    // opener (DesktopOpener, which tells when nothing could open the address) waits with.
    DesktopLinks(IPrompt &prompt, IWaiter &waiter);
    // A stand-in opener in place of the desktop's (tests).
    DesktopLinks(IPrompt &prompt, Opener opener);

    // Opens the address; when the desktop cannot, says so.
    bool open(const QUrl &url) const;

    // The label's links go to onLink instead of straight through the desktop.
    static void attach(QLabel *label, Handler onLink);

    // "The web address could not be opened: ..." for the address.
    static QString failedText(const QUrl &url);

private:
    IPrompt *m_prompt;
    Opener m_opener;
};

} // namespace q740
