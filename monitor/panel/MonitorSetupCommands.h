#pragma once

// The monitor panel's "Save Signal Selection" and "Open Configuration File" commands: the file
// dialogs and questions through the prompt service, the setup file written from and applied to
// the panel. Nothing of a file is applied unless the whole file was read.

#include "monitor/panel/MonitorSetupFile.h"

#include <QString>

struct LinkState;
struct MonitorUnitState;

namespace q740 {

class IMonitorSetupHost;
class IPrompt;


class MonitorSetupCommands
{
public:
    // link: whether the drive is online. prompt: dialogs and messages. Unit: the monitor panel's
    // unit state (its meter dialog stays shut while a file's meter kinds are applied).
    MonitorSetupCommands(IMonitorSetupHost &Host, const LinkState &Link, IPrompt &Prompt, MonitorUnitState &Unit);

    // Save: stops the loop, asks for the name, writes the file.
    void Savesetup1Click();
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

private:
    IPrompt &prompt() const { return m_prompt; }

    IMonitorSetupHost &m_host;
    const LinkState &m_link;
    IPrompt &m_prompt;
    MonitorUnitState &m_unit;
    MonitorFileReader m_reader;
};

} // namespace q740
