#pragma once

// The monitor panel's "Save Signal Selection" and "Open Configuration File" commands: the file
// dialogs and questions through the prompt service, the setup file written from and applied to
// the panel. Nothing of a file is applied unless the whole file was read.

#include "monitor/panel/MonitorSetupFile.h"

#include <QString>

struct LinkState;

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
inline constexpr const char *AlreadyExists = " already exists!\rDo you want to replace it?";
} // namespace MonitorFileDialogText

class IMonitorSetupHost;
class IPrompt;

class MonitorSetupCommands
{
public:
    // link: whether the drive is online. prompt: dialogs and messages (null: the prompt service).
    MonitorSetupCommands(IMonitorSetupHost &Host, const LinkState &Link, IPrompt *Prompt = nullptr);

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
    IPrompt &prompt() const;

    IMonitorSetupHost &m_host;
    const LinkState &m_link;
    IPrompt *m_prompt = nullptr;
    MonitorFileReader m_reader;
};

} // namespace q740
