#pragma once

// The drive setup examples window ("Run/Stop and Reference Selections"): a radio button per way of
// starting the drive or of giving it its frequency reference, and for the one chosen a page with a
// wiring picture and the parameter settings it needs. It only shows: it reads and changes no
// parameter. Its rules and texts live in TerminalConnectionsController; the program keeps one
// instance and shows it modally with ShowModal().

#include "app/dialogs/TerminalConnectionsController.h"

#include <QDialog>

class QButtonGroup;
class QStackedWidget;
class QVBoxLayout;

namespace q740 {
class IPrompt;
}

class TTerminalConnections : public QDialog
{
    Q_OBJECT

public:
    // hooks: the main window's help and print services (empty: none, and the system's printing).
    // prompt: null means the program's prompt service.
    explicit TTerminalConnections(QWidget *parent = nullptr, q740::TEditDialogHooks hooks = {},
                                  q740::IPrompt *prompt = nullptr);

    int ShowModal() { return exec(); }

    q740::TerminalConnectionsController &Controller() { return m_controller; }
    QStackedWidget *FeedbackPageControl() const { return m_pages; }
    QWidget *ButtonMenu() const { return m_buttonMenu; }

    // Event handlers of the controls.
    void SelectionClick(int tag);
    void BitBtn1Click();
    void HelpClick();
    void CloseBClick();

private:
    QWidget *buildPage(const q740::TerminalExample &example);

    q740::TerminalConnectionsController m_controller;
    q740::IPrompt *m_prompt;
    QStackedWidget *m_pages = nullptr;
    QButtonGroup *m_selection = nullptr;
    QWidget *m_buttonMenu = nullptr;
};
