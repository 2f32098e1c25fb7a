#pragma once

#include <QUrl>

#include <functional>

class QLabel;

namespace q740 {

class IPrompt;

// Web addresses the program shows as links, opened by the desktop's browser. A link the desktop
// cannot open is not dropped in silence: a message names the address.
namespace DesktopLinks {

using Opener = std::function<bool(const QUrl &url)>;

// The desktop's opener (DesktopOpener, which tells when nothing could open the address), or a
// stand-in for tests; an empty one puts the desktop's back.
void setOpener(Opener opener);

// Opens the address; when the desktop cannot, says so through prompt (null: the program's).
bool open(const QUrl &url, IPrompt *prompt = nullptr);

// The label's links open through open() instead of straight through the desktop.
void attach(QLabel *label, IPrompt *prompt = nullptr);

// "The web address could not be opened: ..." for the address.
QString failedText(const QUrl &url);

} // namespace DesktopLinks

} // namespace q740
