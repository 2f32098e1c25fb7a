#pragma once

// The PLC editor's drive commands that move the PLC program: read it from the drive, write it to
// the drive (programming the input terminals and relays the ladder uses, making the PLC the run
// command source and starting it), go online or offline from the editor, and the backup of the
// drive's program offered after going online. QtCore only: the editor window is the view below,
// messages and file names go through the prompt service.
//
// Every drive command of the editor runs as one step of the session's line scheduler under one
// shared key (kDriveCommandKey): clicked while a step is on the line it runs right after it, and
// a second command clicked while one waits is ignored. A stop of the drive's PLC waits under a key
// of its own (kStopKey) instead: it is never ignored for another command that waits, and it still
// runs when the editor closes before its turn, since a stop must not be lost. A step starts only
// on an idle line, so the commands never nest and nothing is left waiting. A read, a write or
// going online or offline (which may read a backup) does not start while the editor shows a dialog
// or a menu of an edit of the ladder: it waits until that has closed, and then runs, so no edit
// stands across a transfer and the ladder is the one read or written.

#include "plc/PlcHooks.h"
#include "plc/ladder/PlcImage.h"
#include "plc/PlcTransfer.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class PlcState;

namespace q740 {
class DriveSession;
class IPrompt;
} // namespace q740

// What the commands need of the editor window.
class IPlcTransferView
{
public:
    virtual ~IPlcTransferView() = default;
    // The busy panel over the ladder with its text (the progress bar and Abort come with a transfer).
    virtual void showBusy(const QString &text) = 0;
    virtual void hideBusy() = 0;
    // "Save Q740 PLC Logic?" when the ladder was modified: false ends the command.
    virtual bool AskSavePlcLogic() = 0;
    // The node chosen in the network tree, below 1 when none was.
    virtual int SelectNetworkNode() = 0;
    // The ladder was replaced by one read from the drive: the cursor goes to rung 1, column 1.
    virtual void ladderReplaced() = 0;
    // The next live reading repaints every input and relay state.
    virtual void SnapshotIoStatus() = 0;
    // The project information dialog of a save; true when it was accepted.
    virtual bool editProjectInformation() = 0;
};

class PlcTransferCommands : public QObject
{
    Q_OBJECT

public:
    // The key under which each of the editor's drive commands waits for the line.
    static const QByteArray kDriveCommandKey;
    // The key under which a stop of the drive's PLC waits.
    static const QByteArray kStopKey;
    // The key of a read, write or online command that waited for an edit to close.
    static const QByteArray kAfterEditKey;

    // Parameters the write programs besides the image (the PLC's own registers are named in
    // PlcRegisterServices).
    static constexpr quint16 kInputTerminalRegister = 0x0300; // + n - 1 for terminal n (1..8)
    static constexpr quint16 kPlcInputFunction = 24;
    static constexpr quint16 kPlcRelayFunction = 19;

    static const QString kReadOffline;
    static const QString kWriteOffline;
    static const QString kReading;
    static const QString kWriting;
    static const QString kProgrammingIo;
    static const QString kStopMotorFirst;
    static const QString kVersionMismatch;
    static const QString kBackupFilter;
    static const QString kBackupTitle;
    static const QString kFileExists;

    PlcTransferCommands(q740::DriveSession &session, PlcState &state, q740::IPrompt &prompt, const PlcHooks &hooks,
                        IPlcTransferView &view, QObject *parent = nullptr);
    ~PlcTransferCommands() override;

    // ---- The window's commands: each asks for the line; false when it was ignored -------------
    // One of the editor's drive commands under the shared key; ignored while one, or a stop, waits.
    bool enqueueDriveCommand(std::function<void()> command);
    // A stop of the drive's PLC under its own key; ignored only while a stop waits already.
    bool enqueueStop(std::function<void()> stop);
    bool ReadPLCClick();
    bool WritePLCClick();
    bool OLNClick();
    // Abort of the busy panel: the transfer stops before its next block.
    void AbortButtonLoadClick() { m_transfer.abort(); }

    // ---- The steps, as the line runs them ------------------------------------------------------
    void ReadPlc();
    void WritePlc();
    void OnlineOffline();
    // Reads the drive's program into the editor and offers to save it as a backup file.
    void ReadPlcAndSaveBackup();

    // A read or a write of the PLC program runs, from its busy panel shown to its end: the editor
    // takes no edit of the ladder meanwhile.
    bool transferRunning() const { return m_transferRunning; }
    // How many reads and writes of the program have started: an edit that waited for the line
    // while one went first is dropped.
    int transfersStarted() const { return m_transfersStarted; }

    // ---- The editor's edits --------------------------------------------------------------------
    // shown: true while a dialog or a menu of an edit of the ladder is shown (or its edit still
    // runs); empty, nothing waits. editClosed(): such a dialog or menu has closed; a command that
    // waited for it asks for the line once the events at hand (a menu item's action) are handled.
    void setEditShown(std::function<bool()> shown);
    void editClosed();
    // A read, a write or going online or offline waits for an edit to close.
    bool waitingForEdit() const { return m_waitingForEdit != nullptr; }
    // The editor has closed: a drive command of it that still waits, for the line or for an edit
    // to close, never runs; a stop still does.
    void dropWaiting();

    // The drive's maximum output frequency as the last write read it (0.01 Hz).
    quint16 PlcMaxFrequency() const { return m_maxFrequency; }
    PlcTransfer &transfer() { return m_transfer; }

    // The backup's file name: ".Q740CPB" appended to the whole name unless its extension is
    // exactly that.
    static QString BackupFileName(const QString &chosen);

    // The head every drive command of the editor shares: online (without the link settings
    // window) and, on a multi-drop line, a node chosen; false ends the command (after offlineText
    // when still offline).
    bool reachDrive(const QString &offlineText);

private:
    // Marks a read or a write of the program as running while it lives.
    class RunningTransfer
    {
    public:
        explicit RunningTransfer(PlcTransferCommands &commands);
        ~RunningTransfer();
        RunningTransfer(const RunningTransfer &) = delete;
        RunningTransfer &operator=(const RunningTransfer &) = delete;

    private:
        PlcTransferCommands &m_commands;
    };

    using CommandStep = void (PlcTransferCommands::*)();
    // Asks for the line for step; false when a command of the editor waits already.
    bool driveCommand(CommandStep step);
    // On the line: the step now, or once the edit shown has closed.
    void runUnlessEditShown(CommandStep step);
    void runWaitingCommand();

    bool readIntoLadder();
    // The write once the panel is up; false when a terminal or relay write failed (the panel is
    // then hidden and nothing more happens).
    bool writeSequence();
    bool writeRegister(quint16 reg, quint16 value);
    quint8 address() const;

    q740::DriveSession &m_session;
    PlcState &m_state;
    q740::IPrompt &m_prompt;
    const PlcHooks &m_hooks;
    IPlcTransferView &m_view;
    PlcTransfer m_transfer;
    quint16 m_maxFrequency = 0;
    bool m_transferRunning = false;
    int m_transfersStarted = 0;
    std::function<bool()> m_editShown;
    CommandStep m_waitingForEdit = nullptr;
};
