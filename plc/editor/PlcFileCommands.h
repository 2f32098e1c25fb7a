#pragma once

// The PLC editor's file commands: New, Open, Save, Save As, Open PLC Backup and the four reopen
// entries of the recent list, the save question before the ladder is replaced, and the load of a
// file into the ladder and the grid. A file is read whole before anything changes, and every save
// writes a temporary file it renames over the old one. The window's ribbon and menu run the click
// handlers through its edit gate (PlcEditGate), so none of them runs while the PLC program is read
// from or written to the drive; a read's own save question calls AskSavePlcLogic directly.

#include "plc/editor/PlcFormContext.h"
#include "plc/ladder/PlcFile.h"

#include <QMap>
#include <QObject>
#include <QString>

class PlcAvailabilityPage;
class PlcBusyPanel;
class PlcSymbolPages;
class QAction;
class TReg;

class PlcFileCommands : public QObject
{
    Q_OBJECT

public:
    // registry: the editor's settings with the recent list; actions: the window's commands, whose
    // HIS1 to HIS4 show the recent files.
    PlcFileCommands(const PlcFormContext &context, TReg &registry, PlcBusyPanel &busy,
                    PlcAvailabilityPage &availability, PlcSymbolPages &symbols,
                    const QMap<QString, QAction *> &actions, QObject *parent = nullptr);

    void NewClick();
    void OpenPLCFileClick();
    void SaveClick() { SavePlc(); }
    void SaveAsClick() { SavePlcAs(); }
    void OpenBackupPLCClick();
    void HIS1Click() { ReopenClick(1); }
    void HIS2Click() { ReopenClick(2); }
    void HIS3Click() { ReopenClick(3); }
    void HIS4Click() { ReopenClick(4); }
    void ReopenClick(int index);
    // Opens a PLC project by name, after the save question; false when it was not opened.
    bool OpenPlcFileByName(const QString &fileName);
    // Save and Save As; true when the file was written.
    bool SavePlc();
    bool SavePlcAs();
    // When the ladder was modified asks "Save Q740 PLC Logic?": true to go on (Yes and a written
    // file, or No), false to end the command (Abort, or a save that did not write).
    bool AskSavePlcLogic();
    // The project information dialog, editable; true when it stored the texts.
    bool editProjectInformation();

    // Draws the whole grid from the ladder and sets the usage flags of its function blocks.
    void LadderFromCells();
    void AddRecentPlcFile(const QString &fileName);
    void UpdateRecentPlcMenu();
    void ShowRecentPlcFile(int index, const QString &fileName);
    // The date the PLC files are written with (tests fix the clock and the locale).
    void setFileDate(const PlcFileDate &date) { m_fileDate = date; }

private:
    enum class FileLoad { Open, ByName, Backup };
    bool loadPlcFile(const QString &fileName, FileLoad kind);
    // After the save question, the open dialog with title and filter, and the chosen file loaded
    // and put in front of the recent list; false when the save question ended the command.
    bool openChosenFile(const QString &title, const QString &filter, FileLoad kind);
    QAction *action(const QString &name) const { return m_actions.value(name); }

    q740::DriveSession &m_session;
    PlcState &m_plc;
    q740::IPrompt &m_prompt;
    const PlcHooks &m_hooks;
    LadderGrid *m_grid;
    LadderPainter *m_painter;
    TReg &m_regist;
    PlcBusyPanel &m_busy;
    PlcAvailabilityPage &m_availability;
    PlcSymbolPages &m_symbols;
    const QMap<QString, QAction *> &m_actions;
    PlcFileDate m_fileDate;
};
