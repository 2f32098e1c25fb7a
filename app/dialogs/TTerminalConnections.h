#pragma once

// The drive setup examples window ("Run/Stop and Reference Selections"): a radio button per way of
// starting the drive or of giving it its frequency reference, and for the one chosen a page with a
// wiring picture and the parameter settings it needs. It only shows: it reads and changes no
// parameter. Its rules and texts live in TerminalConnectionsController; the program keeps one
// instance and shows it modally with ShowModal(). Its pages are built when it is first shown.

#include "platform/DeferredDialog.h"
#include "app/dialogs/TerminalConnectionsController.h"

class QButtonGroup;
class QStackedWidget;
class QVBoxLayout;

namespace q740 {
class IPrompt;
}

class TTerminalConnections : public q740::DeferredDialog
{
    Q_OBJECT

public:
    // hooks: the main window's help and print services (empty: none, and the system's printing).
    // prompt: the window's messages.
    TTerminalConnections(QWidget *parent, q740::EditDialogHooks hooks, q740::IPrompt &prompt);

    int ShowModal() { return exec(); }

    q740::TerminalConnectionsController &Controller() { return m_controller; }
    // The controls, built first when they are not yet.
    QStackedWidget *FeedbackPageControl()
    {
        ensureBuilt();
        return m_pages;
    }
    QWidget *ButtonMenu()
    {
        ensureBuilt();
        return m_buttonMenu;
    }

    // Event handlers of the controls.
    void SelectionClick(int tag);
    void BitBtn1Click();
    void HelpClick();
    void CloseBClick();

    // Writes every page's settings from the tables in force (also done each time it is shown).
    void fillTexts();

protected:
    void buildContents() override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildPage(const q740::TerminalExample &example);

    q740::TerminalConnectionsController m_controller;
    q740::IPrompt &m_prompt;
    QStackedWidget *m_pages = nullptr;
    QButtonGroup *m_selection = nullptr;
    QWidget *m_buttonMenu = nullptr;
};
