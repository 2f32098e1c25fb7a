#pragma once

// Printing a window's image for the edit dialog, the start-up wizard and the drive setup examples:
// through the main window's hook when it is given, else through the system's print dialog.

#include "app/editdialog/EditDialogHooks.h"

#include <QPageLayout>

class QWidget;

namespace q740 {

// The hook, or the system's print dialog and the default printer driver. Nothing is printed (and
// stage is not run) when the dialog is cancelled.
PrintOutcome PrintWindowImage(const EditDialogHooks &hooks, QWidget *window,
                              QPageLayout::Orientation orientation = QPageLayout::Portrait,
                              const PrintStage &stage = {});

} // namespace q740
