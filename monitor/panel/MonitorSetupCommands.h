#pragma once

// The monitor panel's "Save Signal Selection" and "Open Configuration File" commands: the file
// dialogs and questions through the prompt service, the setup file written from and applied to
// the panel. Nothing of a file is applied unless the whole file was read. The panel hands "Save" the
// setup it shows as one value record and applies what "Open" read from the signals sent back; the
// loop it runs it stops when asked (stopRequested).

#include "monitor/panel/MonitorSetupFile.h"

#include <QObject>
#include <QString>

#include <array>

struct LinkState;
struct MonitorUnitState;
struct MonitorUnitState;

namespace q740 {

// The texts of the save and open dialogs.
namespace MonitorFileDialogText {
inline constexpr const char *Extension = ".Q7M";
inline constexpr const char *Filter = "Q740 Monitor Files (*.Q7M)|*.Q7M|";
inline constexpr const char *SaveTitle = "Save Q740 Monitor Files";
inline constexpr const char *OpenTitle = "Open File";
inline constexpr const char *OpenPattern = "*.Q7M";
inline constexpr const char *DefaultName = "Q740PROJECT.Q7M";
inline constexpr const char *WrongExtension =
    "The Extension specified does not match the monitor panel's file extension, the program will automatically "
    "update the specified extension to the correct extension.";
} // namespace MonitorFileDialogText

class IPrompt;

// Per meter (index meter - 1): the monitor-table row or meter kind a file gives it; -1 leaves the
// meter as it is.
using MonitorMeterValues = std::array<int, kMeterCount>;

class MonitorSetupCommands : public QObject
{
    Q_OBJECT

public:
    // link: whether the drive is online. prompt: dialogs and messages. Unit: the monitor panel's
    // unit state (its meter dialog stays shut while a file's meter kinds are applied).
    MonitorSetupCommands(const LinkState &Link, IPrompt &Prompt, MonitorUnitState &Unit);

    // Save: stops the loop, asks for the name, writes Shown (the signals, node choices and meter
    // kinds the panel shows).
    void Savesetup1Click(const MonitorSetupSelection &Shown);
    // Open: stops a loop on line, asks for the file, reads it and applies its signals and meter
    // kinds (the node choices stay).
    void Loadsetup1Click();

    // The name a chosen save name is written under: its extension, if any, replaced by ".Q7M";
    // OtherExtension tells whether it had one other than exactly ".Q7M".
    static QString SaveName(const QString &Chosen, bool *OtherExtension = nullptr);
    // The name the save dialog proposes: the project's file, else the project's name, else
    // "Q740PROJECT.Q7M".
    static QString ProposedName();

    MonitorFileReader &reader() { return m_reader; }

signals:
    // "Monitor Off" is due before a dialog.
    void stopRequested();
    // The file's signals: each meter's box selects the item tagged with its row (a box without
    // such an item stays as it was).
    void signalRowsRead(const q740::MonitorMeterValues &Rows);
    // The file's meter kinds (-1: none of the five kinds): each such meter becomes its kind with
    // its settings applied and stored, no meter dialog shown meanwhile (ShowMeterDialog is off).
    void meterKindsRead(const q740::MonitorMeterValues &Kinds);

private:
    IPrompt &prompt() const { return m_prompt; }

    const LinkState &m_link;
    IPrompt &m_prompt;
    MonitorUnitState &m_unit;
    MonitorFileReader m_reader;
};

} // namespace q740
