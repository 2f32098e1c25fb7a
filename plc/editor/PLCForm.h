#pragma once

// The PLC editor window "PLC": the ladder grid between the tool panel on its left and the option
// panel on its right (cell information, the two symbol pages, the availability of function blocks
// and the editor's options), under ribbon bars with the drive, file, report and help commands.
// Made once at start-up on the drive session and shown modally; the ladder in memory stays while
// it is hidden. It counts as active (PlcFormActive, which keeps the main window's heartbeat off the
// line and lets the live view poll) while it or a window it owns is the active window.
//
// Its OLN button follows the session's link as the main window's does. What it needs of the
// windows outside plc/ it reaches through PlcHooks.
//
// The window lays out its controls, shows and closes; each concern is a part of its own that the
// window makes and owns: grid editing, connection drawing and rungs; run control with the live
// view; the drive transfers with the busy panel; the files; the symbol, availability, options and
// information pages (each part makes its page, the window places it).

#include "link/OnlineButton.h"
#include "plc/editor/PlcFormWindows.h"
#include "plc/editor/PlcToolPanel.h"
#include "plc/PlcHooks.h"
#include "session/LineClicks.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QPointer>

#include <functional>
#include <memory>

class LadderGrid;
class LadderPainter;
class PlcAvailabilityPage;
class PlcBusyPanel;
class PlcConnectionDrawing;
class PlcEditGate;
class PlcFileCommands;
class PlcGridEditor;
class PlcInformationPage;
class PlcOptionsPage;
class PlcRunPanel;
class PlcRungEditor;
class PlcState;
class PlcSymbolPages;
class PlcToolButton;
class PlcTransferPanel;
class QAction;
class QFrame;
class QMenu;
class QTabWidget;
class QWindow;
class TReg;

namespace q740 {
class DriveSession;
class IPrintDialog;
class IPrompt;
class ISettingsStore;
class Led;
class RibbonBar;
class RibbonGroup;
} // namespace q740

class TPLCForm1 : public QDialog, public q740::IOnlineButton
{
    Q_OBJECT

public:
    static constexpr int kClientWidth = 990;
    static constexpr int kClientHeight = 690;
    static constexpr int kToolPanelWidth = 104;
    static constexpr int kGridPanelWidth = 499;

    // The pages of PLC_OPTIONS.
    enum Page { InformationPage = 0, InputSymbolsPage, OutputSymbolsPage, AvailabilityPage, OptionsPage };

    // state: the PLC's shared state; prompt and store: the window's messages and settings;
    // printDialog: where the report is printed.
    TPLCForm1(q740::DriveSession &session, PlcState &state, PlcHooks hooks, PlcFormWindows windows,
              q740::IPrompt &prompt, q740::ISettingsStore &store, q740::IPrintDialog &printDialog,
              QWidget *parent = nullptr);
    ~TPLCForm1() override;

    // Shows the window modally, centred on its owner; it returns when the window is closed.
    int ShowModal();

    // A window the editor owns although another window made it (its cell dialogs, the project
    // information dialog, the cell data view): while it is active the editor counts as active.
    void addOwnedWindow(QWidget *window);
    bool ownsWindow(const QWidget *window) const;

    // ---- Handlers ---------------------------------------------------------------------------
    void FormCreate();
    void FormShow();
    void FormClose();
    void FormActivate();
    void FormDeactivate();
    void HelpClick();
    void dxBarButton5Click();  // "Serial setup"
    void dxBarButton23Click(); // "&Project information"

    // When the ladder was modified asks "Save Q740 PLC Logic?" (files().AskSavePlcLogic()): true
    // to go on, false to end the command that asked, or the program's exit.
    bool AskSavePlcLogic();

    // OLN follows the link.
    void SetOnlineState(const q740::OnlineButtonState &state) override;

    // ---- The window's parts -------------------------------------------------------------------
    PlcGridEditor &editing() const { return *m_editing; }
    PlcConnectionDrawing &connections() const { return *m_connections; }
    PlcRungEditor &rungs() const { return *m_rungs; }
    PlcRunPanel &run() const { return *m_run; }
    PlcFileCommands &files() const { return *m_files; }
    PlcInformationPage &information() const { return *m_information; }
    PlcSymbolPages &symbols() const { return *m_symbols; }
    PlcTransferPanel &transfer() const { return *m_transfer; }
    PlcAvailabilityPage &availability() const { return *m_availability; }
    PlcOptionsPage &optionsPage() const { return *m_optionsPage; }

    // ---- Reading ------------------------------------------------------------------------------
    QAction *action(const QString &name) const { return m_actions.value(name); }
    // The ribbon and menu commands in the order they were made.
    const QList<QAction *> &actions() const { return m_actionList; }
    LadderGrid &grid() const { return *m_grid; }
    LadderPainter &painter() const { return *m_painter; }
    q740::RibbonBar *ribbon() const { return m_ribbon; }
    QMenu *fileMenu() const { return m_fileMenu; }
    QTabWidget *optionPages() const { return m_options; }
    q740::Led *statusIndicator() const { return m_status; }
    PlcToolButton *toolButton(const QString &name) const { return m_toolPanel.tools.value(name); }
    const PlcHooks &hooks() const { return m_hooks; }
    const PlcFormWindows &windows() const { return m_windows; }
    TReg &registry() const { return *m_regist; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void buildActions();
    void buildRibbon();
    QWidget *buildToolPanel();
    QWidget *buildGridPanel();
    // The window's parts, between the grid panel and the option panel that shows their pages.
    void buildParts();
    QWidget *buildOptionPanel();
    // A ribbon and menu command that runs handler.
    QAction *makeAction(const char *name, const char *caption, const char *hint, int icon,
                        std::function<void()> handler);
    // A command that changes the ladder or what is saved with it: handler runs through the edit
    // gate, so never while the program is read from or written to the drive, and a dialog or box
    // it opens waits for the step on the line.
    QAction *makeEditAction(const char *name, const char *caption, const char *hint, int icon,
                            std::function<void()> handler);
    // A command that asks, opens a dialog or a window (printing, the report's export, the link
    // settings, help): handler runs at once on an idle line, else right after the step on the line.
    QAction *makeLineAction(const char *name, const char *caption, const char *hint, int icon,
                            std::function<void()> handler);
    // The large ribbon button of a command with a menu: it opens the menu, as the other clicks run.
    void addMenuButton(q740::RibbonGroup *group, QAction *command, QMenu *menu);
    PlcToolButton *makeToolButton(QWidget *parent, const char *name, const char *hint);
    void showOptionPage(int page, const char *alreadyShown);
    void setPlcFormActive(bool active);
    void onFocusWindowChanged(QWindow *window);
    void labelRungsForShow();
    q740::IPrompt &prompt() const { return m_prompt; }

    q740::DriveSession &m_session;
    // The commands of makeLineAction that wait for the step on the line.
    q740::LineClicks m_clicks;
    PlcState &m_plc;
    PlcHooks m_hooks;
    PlcFormWindows m_windows;
    q740::IPrompt &m_prompt;
    TReg *m_regist;
    q740::IPrintDialog &m_printDialog;
    bool m_formShown = false;
    QList<QPointer<QWidget>> m_ownedWindows;

    QMap<QString, QAction *> m_actions;
    QList<QAction *> m_actionList;
    q740::RibbonBar *m_ribbon = nullptr;
    QMenu *m_fileMenu = nullptr;

    // Tool panel.
    QFrame *m_panel4 = nullptr;
    PlcToolPanel m_toolPanel;
    q740::Led *m_status = nullptr;

    // Grid panel.
    LadderGrid *m_grid = nullptr;
    LadderPainter *m_painter = nullptr;
    PlcBusyPanel *m_busy = nullptr;

    // Option panel.
    QTabWidget *m_options = nullptr;

    // The parts.
    PlcSymbolPages *m_symbols = nullptr;
    PlcAvailabilityPage *m_availability = nullptr;
    PlcOptionsPage *m_optionsPage = nullptr;
    PlcFileCommands *m_files = nullptr;
    PlcTransferPanel *m_transfer = nullptr;
    // When the edits of the grid and its tools, and the file and project information commands,
    // run; shut while a transfer runs.
    std::unique_ptr<PlcEditGate> m_editGate;
    PlcRungEditor *m_rungs = nullptr;
    PlcConnectionDrawing *m_connections = nullptr;
    PlcGridEditor *m_editing = nullptr;
    PlcInformationPage *m_information = nullptr;
    PlcRunPanel *m_run = nullptr;
};
