/*
 * Sets the main window's title and its 1024 by 700 starting size.
 */
#include "app/MainWindow.h"

namespace q740 {

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("ZEMO Q740 Link Software"));
    resize(1024, 700);
}

} // namespace q740
