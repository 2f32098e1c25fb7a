#include "monitor/panel/MonitorSetupCommands.h"

#include "model/VarDriveState.h"
#include "monitor/panel/IMonitorSetupHost.h"
#include "monitor/MonitoringUnits.h"
#include "platform/IPrompt.h"

#include <QFileInfo>

namespace q740 {

MonitorSetupCommands::MonitorSetupCommands(IMonitorSetupHost &Host, const LinkState &Link, IPrompt &Prompt,
                                           MonitorUnitState &Unit)
    : m_host(Host),
      m_link(Link),
      m_prompt(Prompt),
      m_unit(Unit),
      m_reader(Prompt)
{
}

QString MonitorSetupCommands::SaveName(const QString &Chosen, bool *OtherExtension)
{
    const qsizetype folder = std::max(Chosen.lastIndexOf(QLatin1Char('/')), Chosen.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = Chosen.lastIndexOf(QLatin1Char('.'));
    const bool hasExtension = dot > folder;
    if (OtherExtension)
        *OtherExtension = hasExtension && Chosen.mid(dot) != QLatin1String(MonitorFileText::Extension);
    return (hasExtension ? Chosen.left(dot) : Chosen) + QLatin1String(MonitorFileText::Extension);
}

QString MonitorSetupCommands::ProposedName()
{
    const ProjectState &project = projectState();
    if (!project.ProjectFileName.isEmpty())
        return project.ProjectFileName;
    if (!project.CurrentProjectName.isEmpty())
        return project.CurrentProjectName;
    return QLatin1String(MonitorFileText::DefaultName);
}

void MonitorSetupCommands::Savesetup1Click()
{
    m_host.StopMonitoring();
    FileDialogRequest request;
    request.title = QLatin1String(MonitorFileText::SaveTitle);
    request.filter = QLatin1String(MonitorFileText::Filter);
    request.fileName = ProposedName();
    const QString chosen = prompt().saveFileName(request);
    if (chosen.isEmpty())
        return;
    bool otherExtension = false;
    const QString fileName = SaveName(chosen, &otherExtension);
    if (otherExtension)
        prompt().warn(QLatin1String(MonitorFileText::WrongExtension));
    if (QFileInfo::exists(fileName)
        && prompt().show(fileName + QLatin1String(MonitorFileText::AlreadyExists), PromptIcon::Warning,
                         PromptButton::Yes | PromptButton::No)
               != PromptButton::Yes)
        return;
    if (!WriteMonitorFile(fileName, m_host.CurrentSetup()))
        prompt().warn(QLatin1String(MonitorFileText::FileError));
}

void MonitorSetupCommands::Loadsetup1Click()
{
    if (m_link.DriveOnline)
        m_host.StopMonitoring();
    FileDialogRequest request;
    request.title = QLatin1String(MonitorFileText::OpenTitle);
    request.filter = QLatin1String(MonitorFileText::Filter);
    request.fileName = QLatin1String(MonitorFileText::OpenPattern);
    const QString fileName = prompt().openFileName(request);
    if (fileName.isEmpty() || !m_reader.ReadMonitorFile(fileName))
        return;
    if (m_reader.SignalLineRead) {
        for (int n = 1; n <= kMeterCount; ++n)
            m_host.SelectSignal(n, m_reader.FileSignalRows[std::size_t(n - 1)]);
    }
    if (m_reader.MeterTypeLineRead) {
        bool &showDialog = m_unit.ShowMeterDialog;
        showDialog = false;
        for (int n = 1; n <= kMeterCount; ++n) {
            const qint64 kind = m_reader.FileMeterKinds[std::size_t(n - 1)].truncated();
            // Only the five kinds there are: a larger number would be stored and show nothing.
            if (kind >= 0 && kind < kMeterKindCount)
                m_host.ApplyMeterKind(n, int(kind));
        }
        showDialog = true;
    }
}

} // namespace q740
