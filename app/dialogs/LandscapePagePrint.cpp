/*
 * Prints a window's image on a landscape page with its button bar hidden during the capture, then
 * shows the bar again and reports a failed print.
 */
#include "app/dialogs/LandscapePagePrint.h"

#include "app/editdialog/WindowPrint.h"
#include "platform/IPrompt.h"

#include <QLayout>
#include <QWidget>

namespace q740 {

PrintOutcome PrintLandscapePage(const EditDialogHooks &Hooks, QWidget *Window, QWidget *ButtonBar, IPrompt &Prompt)
{
    const PrintOutcome outcome = PrintWindowImage(Hooks, Window, QPageLayout::Landscape, [Window, ButtonBar](bool printing) {
        // printing true hides the bar; false shows it again.
        ButtonBar->setVisible(!printing);
        // The page takes the bar's place before the picture is taken.
        if (Window->layout())
            Window->layout()->activate();
    });
    ButtonBar->setVisible(true);
    if (outcome == PrintOutcome::Failed) {
        // Only Failed gets a message; every other outcome returns without one.
        Prompt.show(QString::fromLatin1(kPrinterUnavailableText), PromptIcon::None, PromptButton::Ok);
    }
    return outcome;
}

} // namespace q740
