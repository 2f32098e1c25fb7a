/*
 * Answers widget-level questions for the model: whether a default printer is configured and free
 * of errors, and whether a window's minimise or restore command should act on every visible
 * top-level window of the program.
 */
#include "model/VarDriveUi.h"

#include <QApplication>
#include <QMainWindow>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

bool PrinterInstalled()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    // A printer counts as installed only when QPrinterInfo is non-null and carries a non-empty
    // name.
    return !printer.isNull() && !printer.printerName().isEmpty();
}

bool PrinterReady()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    return PrinterInstalled() && printer.state() != QPrinter::Error;
}

namespace {

bool mainWindowVisible()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow *>(widget) && widget->isVisible())
            return true;
    }
    return false;
}

} // namespace

bool HandleModalSysCommand(QWidget *Form, SysCommand Command)
{
    if (!Form)
        return false;
    // A modeless form is handled here only while no main window is visible; otherwise the command
    // is left to normal handling.
    if (!Form->isModal() && mainWindowVisible())
        return false;
    switch (Command) {
    case SysCommand::Minimize:
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget->isWindow())
                widget->showMinimized();
        }
        return true;
    case SysCommand::Restore:
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget->isMinimized())
                widget->showNormal();
        }
        return false;
    case SysCommand::Other:
        break;
    }
    return false;
}
