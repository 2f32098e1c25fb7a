#pragma once

#include <QString>

class QWidget;
class TLink;

namespace q740 {

class IPrompt;
class IWaiter;

// What the project commands need of the desktop and of the windows around them: the PDF viewer,
// and the project information window.
namespace ProjectDesktop {

// True when the desktop names an application for PDF files ("xdg-mime query default
// application/pdf"); also true when that cannot be asked, so the opening itself decides.
bool pdfViewerInstalled();

// The hidden link "PDFLINK" below parent that opens the documents (only files inside the program
// folder are opened) through the desktop's opener, which waits for its answer with waiter.
TLink *createPdfLink(QWidget *parent, IWaiter &waiter);
// Opens path through link; false when it was refused or the desktop could not open it.
bool openWithLink(TLink *link, const QString &path);

// Shows the project information window modally over parent (viewOnly: Close in place of Accept
// and Cancel); true when it stored the texts. prompt: the window's beep.
bool showProjectInformation(QWidget *parent, bool viewOnly, IPrompt &prompt);

} // namespace ProjectDesktop

} // namespace q740
