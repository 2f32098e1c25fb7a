#pragma once

#include <QString>
#include <QUrl>

namespace q740 {

class IWaiter;

// Opens a web address or a document with the desktop's opener, xdg-open, started with an
// argument list (never through a shell). QDesktopServices tells only that xdg-open started, and
// xdg-open still fails when the desktop has no application for the target ("no method
// available"); its exit status says so. It is waited for a bounded time through the caller's
// waiter, windows staying live: an opener still running then has started an application in its
// place and is left running.
namespace DesktopOpener {

inline constexpr int kAnswerWaitMs = 5000;

// True when the desktop took the target. False when xdg-open is missing, does not start or ends
// with an error; why, when given, receives the reason (xdg-open's own words where it gave some).
bool open(IWaiter &waiter, const QUrl &url, QString *why = nullptr);

} // namespace DesktopOpener

} // namespace q740
