#pragma once

// The calls the parameter edit dialog makes into the main window, given to the dialog when it is
// made; a hook left empty does nothing (printing then uses the system's print dialog, see
// WindowPrint.h), so the dialog works, and is tested, without a main window. The start-up wizard and
// the drive setup examples print their pages through the same hook. No widgets: the controllers
// keep the hooks.

#include <QPageLayout>
#include <QString>

#include <functional>

class QWidget;

namespace q740 {

enum class PrintOutcome { Printed, Cancelled, Failed };

// Runs with true once a printer was chosen, just before the window's image is taken, and with
// false when the page is done (printed or failed): a window hides its buttons for the picture.
using PrintStage = std::function<void(bool printing)>;

struct EditDialogHooks
{
    // Help topic by name ("Edit_Parameters").
    std::function<void(const QString &topic)> GetHelp;
    // Asks for a printer and prints the window's image on it, on a page of that orientation.
    std::function<PrintOutcome(QWidget *window, QPageLayout::Orientation orientation, const PrintStage &stage)>
        PrintWindow;

    void getHelp(const QString &topic) const;
};

} // namespace q740
