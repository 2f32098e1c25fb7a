#pragma once

// The PLC editor's run control: start, stop and clear the program in the drive's PLC, and the
// status indicator's click (red starts, green stops). QtCore only; messages and questions go
// through the prompt service the editor gives.
//
// Each command is one of the editor's drive commands: it waits for the line under their shared
// key (PlcTransferCommands::kDriveCommandKey), so one clicked during a live-view tick runs right
// after it and a second one clicked meanwhile is ignored. Stop waits under a key of its own: it
// goes after a command that waits already, and still runs when the editor closes first (its
// messages then over the window in front). Each first goes online and picks the node as the
// transfer commands do.

#include <QObject>
#include <QString>

class PlcLiveView;
class PlcTransferCommands;

namespace q740 {
class DriveSession;
class IPrompt;
} // namespace q740

class PlcRunCommands : public QObject
{
    Q_OBJECT

public:
    static const QString kStartOffline;
    static const QString kStopOffline;
    static const QString kClearOffline;
    static const QString kEnablePlcMode;
    static const QString kStopPlcFirst;
    static const QString kClearQuestion;
    // Stop set the run command source to the PLC and could not set it back to source.
    static QString RestoreRefusedMessage(quint16 source);

    // head: the transfer commands, whose online and node head the run commands share; live: the
    // status indicator's state.
    PlcRunCommands(q740::DriveSession &session, q740::IPrompt &prompt, PlcTransferCommands &head,
                   const PlcLiveView &live, QObject *parent = nullptr);

    // ---- The window's commands: each asks for the line; false when it was ignored -------------
    bool StartPLCClick();
    bool StopPLCClick();
    bool ClearPLCClick();
    // The status indicator: red starts, green stops, yellow does nothing (false).
    bool PLCSTATUSClick();

    // ---- The steps, as the line runs them ------------------------------------------------------
    void StartPlc();
    void StopPlc();
    void ClearPlc();

private:
    quint8 address() const;

    q740::DriveSession &m_session;
    q740::IPrompt &m_prompt;
    PlcTransferCommands &m_head;
    const PlcLiveView &m_live;
};
