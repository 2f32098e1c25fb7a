/*
 * Lets the user set up the given printer in the system's modal print dialog, with page ranges and
 * printing to a file offered.
 */
#include "platform/report/QtPrintDialog.h"

#include <QPrintDialog>
#include <QPrinter>

namespace q740 {

bool QtPrintDialog::choosePrinter(QPrinter &printer, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    // The dialog's page bounds come from whatever range the printer already carries.
    dialog.setMinMax(printer.fromPage(), printer.toPage());
    return dialog.exec() == QDialog::Accepted;
}

} // namespace q740
