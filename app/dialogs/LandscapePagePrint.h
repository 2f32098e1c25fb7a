#pragma once

// The print of a window's page by the start-up wizard and the drive setup examples: the print
// dialog first, then the window's image on a landscape page without its button bar; the bar is
// shown again whatever the outcome, and a print that failed says so through Prompt.

#include "app/editdialog/EditDialogHooks.h"

class QWidget;

namespace q740 {

class IPrompt;

inline constexpr const char *kPrinterUnavailableText = "The selected printer is currently unavailable.";

PrintOutcome PrintLandscapePage(const EditDialogHooks &Hooks, QWidget *Window, QWidget *ButtonBar, IPrompt &Prompt);

} // namespace q740
