#pragma once

// The calls the parameter edit dialog makes into the main window, given to the dialog when it is
// made; a hook left empty does nothing (printing then uses the system's print dialog), so the
// dialog works, and is tested, without a main window.

#include <QString>

#include <functional>

class QWidget;

namespace q740 {

enum class PrintOutcome { Printed, Cancelled, Failed };

struct TEditDialogHooks
{
    // Help topic by name ("Edit_Parameters").
    std::function<void(const QString &topic)> GetHelp;
    // Asks for a printer and prints the window's image on it.
    std::function<PrintOutcome(QWidget *window)> PrintWindow;

    void getHelp(const QString &topic) const;
    // The hook, or the system's print dialog and the default printer driver.
    PrintOutcome printWindow(QWidget *window) const;
};

} // namespace q740
