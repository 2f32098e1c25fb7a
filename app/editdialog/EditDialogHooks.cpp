#include "app/editdialog/EditDialogHooks.h"

#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

namespace q740 {
namespace {

// The window's image on one page, as large as the page allows without distortion.
PrintOutcome printWithDialog(QWidget *window)
{
    if (!window)
        return PrintOutcome::Failed;
    const QPixmap image = window->grab();
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, window);
    if (dialog.exec() != QDialog::Accepted)
        return PrintOutcome::Cancelled;
    QPainter painter;
    if (!printer.isValid() || !painter.begin(&printer))
        return PrintOutcome::Failed;
    const QRect page = painter.viewport();
    QSize size = image.size();
    size.scale(page.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(page.topLeft(), size), image);
    return painter.end() ? PrintOutcome::Printed : PrintOutcome::Failed;
}

} // namespace

void TEditDialogHooks::getHelp(const QString &topic) const
{
    if (GetHelp)
        GetHelp(topic);
}

PrintOutcome TEditDialogHooks::printWindow(QWidget *window) const
{
    return PrintWindow ? PrintWindow(window) : printWithDialog(window);
}


} // namespace q740
