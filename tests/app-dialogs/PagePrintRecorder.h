#pragma once

// The main window's help and print hooks as the page-printing windows (the start-up wizard, the
// drive setup examples) get them in the tests: they record the help topics and the prints, and
// answer a print from a script. A print that is not cancelled runs the window's print stage the way
// the printing does, noting whether the button bar showed while the picture was taken.

#include "app/editdialog/EditDialogHooks.h"
#include "support/ScriptedPrompt.h"

#include <QAbstractButton>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

namespace q740::test {

class PagePrintRecorder
{
public:
    PagePrintRecorder() = default;
    PagePrintRecorder(const PagePrintRecorder &) = delete;
    PagePrintRecorder &operator=(const PagePrintRecorder &) = delete;

    EditDialogHooks make()
    {
        EditDialogHooks hooks;
        hooks.GetHelp = [this](const QString &topic) { helpTopics << topic; };
        hooks.PrintWindow = [this](QWidget *window, QPageLayout::Orientation orientation, const PrintStage &stage) {
            printedWindows << window;
            orientations << orientation;
            if (outcome == PrintOutcome::Cancelled)
                return outcome;
            stage(true);
            barShownWhilePrinting << window->findChild<QWidget *>(QStringLiteral("ButtonMenu"))->isVisible();
            stage(false);
            return outcome;
        };
        return hooks;
    }

    // Presses the window's print button three times: the print dialog cancelled (nothing printed,
    // nothing said), a print (landscape, without the button bar) and a printer that fails (the
    // message); the bar shows again after each and the window stays open.
    void expectPrintsLandscapeWithoutTheBar(QWidget &window, ScriptedPrompt &prompt)
    {
        auto *print = window.findChild<QAbstractButton *>(QStringLiteral("BitBtn1"));
        QWidget *bar = window.findChild<QWidget *>(QStringLiteral("ButtonMenu"));
        ASSERT_TRUE(print && bar);

        outcome = PrintOutcome::Cancelled;
        print->click();
        EXPECT_EQ(printedWindows, QList<QWidget *>({&window}));
        EXPECT_TRUE(barShownWhilePrinting.isEmpty()) << "nothing printed";
        EXPECT_TRUE(prompt.shown().isEmpty());

        outcome = PrintOutcome::Printed;
        print->click();
        EXPECT_EQ(orientations.value(1), QPageLayout::Landscape);
        EXPECT_EQ(barShownWhilePrinting, QList<bool>({false}));
        EXPECT_TRUE(bar->isVisible());
        EXPECT_TRUE(prompt.shown().isEmpty());

        outcome = PrintOutcome::Failed;
        prompt.expect(QStringLiteral("The selected printer is currently unavailable."));
        print->click();
        ASSERT_EQ(prompt.shown().size(), 1);
        EXPECT_EQ(prompt.shown().first().text, QStringLiteral("The selected printer is currently unavailable."));
        EXPECT_EQ(prompt.shown().first().icon, PromptIcon::None);
        EXPECT_EQ(printedWindows.size(), 3);
        EXPECT_TRUE(bar->isVisible());
        EXPECT_TRUE(window.isVisible());
    }

    QStringList helpTopics;
    QList<QWidget *> printedWindows;
    QList<QPageLayout::Orientation> orientations;
    QList<bool> barShownWhilePrinting;
    PrintOutcome outcome = PrintOutcome::Printed;
};

} // namespace q740::test
