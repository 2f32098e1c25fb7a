/*
 * Runs the monitor panel's save and open commands for setup files. Save asks the loop to stop,
 * proposes a name, forces the ".Q7M" extension, confirms a replace and writes the selection the
 * panel hands in. Open stops the loop only while the drive is online. It reads the whole file
 * through the reader kept here, then emits the signal rows and meter kinds for the panel to apply.
 * The reader lives as long as this object, so results kept from one read carry into the next.
 */
#include "monitor/panel/MonitorSetupCommands.h"

#include "model/VarDriveState.h"
#include "monitor/panel/MonitorUnits.h"
#include "platform/IPrompt.h"

#include <QFileInfo>

namespace q740 {

MonitorSetupCommands::MonitorSetupCommands(const LinkState &Link, IPrompt &Prompt, MonitorUnitState &Unit)
    : m_link(Link),
      m_prompt(Prompt),
      m_unit(Unit),
      m_reader(Prompt)
{
}

QString MonitorSetupCommands::SaveName(const QString &Chosen, bool *OtherExtension)
{
    // Both separator kinds count. A dot before the last separator belongs to a folder. With
    // "C:\a.b\setup", folder is 6 and dot is 4, so there is no extension and the result is
    // "C:\a.b\setup.Q7M".
    const qsizetype folder = std::max(Chosen.lastIndexOf(QLatin1Char('/')), Chosen.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = Chosen.lastIndexOf(QLatin1Char('.'));
    const bool hasExtension = dot > folder;
    if (OtherExtension)
        *OtherExtension = hasExtension && Chosen.mid(dot) != QLatin1String(MonitorFileDialogText::Extension);
    // For example, "setup.txt" becomes "setup.Q7M".
    return (hasExtension ? Chosen.left(dot) : Chosen) + QLatin1String(MonitorFileDialogText::Extension);
}

QString MonitorSetupCommands::ProposedName()
{
    const ProjectState &project = projectState();
    if (!project.ProjectFileName.isEmpty())
        return project.ProjectFileName;
    if (!project.CurrentProjectName.isEmpty())
        return project.CurrentProjectName;
    return QLatin1String(MonitorFileDialogText::DefaultName);
}

void MonitorSetupCommands::Savesetup1Click(const MonitorSetupSelection &Shown)
{
    // Emitted before the dialog opens, so the loop is asked to stop before the user picks a name.
    emit stopRequested();
    FileDialogRequest request;
    request.title = QLatin1String(MonitorFileDialogText::SaveTitle);
    request.filter = QLatin1String(MonitorFileDialogText::Filter);
    request.fileName = ProposedName();
    const QString chosen = prompt().saveFileName(request);
    // An empty name means the dialog was cancelled.
    if (chosen.isEmpty())
        return;
    bool otherExtension = false;
    const QString fileName = SaveName(chosen, &otherExtension);
    if (otherExtension)
        prompt().warn(QLatin1String(MonitorFileDialogText::WrongExtension));
    // The replace question comes only for an existing file. Declining it ends the command without
    // writing.
    if (QFileInfo::exists(fileName) && !prompt().confirmReplace(fileName))
        return;
    if (!WriteMonitorFile(fileName, Shown))
        prompt().warn(QLatin1String(MonitorFileText::FileError));
}

void MonitorSetupCommands::Loadsetup1Click()
{
    if (m_link.DriveOnline)
        emit stopRequested();
    FileDialogRequest request;
    request.title = QLatin1String(MonitorFileDialogText::OpenTitle);
    request.filter = QLatin1String(MonitorFileDialogText::Filter);
    request.fileName = QLatin1String(MonitorFileDialogText::OpenPattern);
    const QString fileName = prompt().openFileName(request);
    // When the read fails, nothing is emitted, and the reader's kept results stay as they were.
    if (fileName.isEmpty() || !m_reader.ReadMonitorFile(fileName))
        return;
    if (m_reader.SignalLineRead) {
        MonitorMeterValues rows{};
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i] = m_reader.FileSignalRows[i];
        emit signalRowsRead(rows);
    }
    if (m_reader.MeterTypeLineRead) {
        MonitorMeterValues kinds{};
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            // Only the integer part of the stored kind counts: 3.7 gives 3, and 7 gives -1.
            const qint64 kind = m_reader.FileMeterKinds[i].truncated();
            // Only the five kinds there are: a larger number would be stored and show nothing.
            kinds[i] = kind >= 0 && kind < kMeterKindCount ? int(kind) : -1;
        }
        bool &showDialog = m_unit.ShowMeterDialog;
        // The slots run while the flag is off. Afterwards it is set to true, whatever it held
        // before.
        showDialog = false;
        emit meterKindsRead(kinds);
        showDialog = true;
    }
}

} // namespace q740
