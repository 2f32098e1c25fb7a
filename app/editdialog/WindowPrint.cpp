#include "app/editdialog/WindowPrint.h"

#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

namespace q740 {
namespace {

// The window's image on one page, as large as the page allows without distortion. The image is
// taken once the printer is chosen, so that it shows the window as the stage left it.
PrintOutcome printWithDialog(QWidget *window, QPageLayout::Orientation orientation, const PrintStage &stage)
{
    if (!window)
        return PrintOutcome::Failed;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(orientation);
    QPrintDialog dialog(&printer, window);
    if (dialog.exec() != QDialog::Accepted)
        return PrintOutcome::Cancelled;
    // The user may have turned the page in the dialog; the window's own orientation stands.
    printer.setPageOrientation(orientation);
    if (stage)
        stage(true);
    const QPixmap image = window->grab();
    PrintOutcome outcome = PrintOutcome::Failed;
    QPainter painter;
    if (printer.isValid() && painter.begin(&printer)) {
        const QRect page = painter.viewport();
        QSize size = image.size();
        size.scale(page.size(), Qt::KeepAspectRatio);
        painter.drawPixmap(QRect(page.topLeft(), size), image);
        outcome = painter.end() ? PrintOutcome::Printed : PrintOutcome::Failed;
    }
    if (stage)
        stage(false);
    return outcome;
}

} // namespace

PrintOutcome PrintWindowImage(const EditDialogHooks &hooks, QWidget *window, QPageLayout::Orientation orientation,
                              const PrintStage &stage)
{
    return hooks.PrintWindow ? hooks.PrintWindow(window, orientation, stage)
                             : printWithDialog(window, orientation, stage);
}

} // namespace q740
