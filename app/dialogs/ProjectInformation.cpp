#include "app/dialogs/ProjectInformation.h"

#include "model/VarDriveState.h"

#include <QStringList>

const QString ProjectInformation::kCaption = QStringLiteral("Project Information");

ProjectInformationValues ProjectInformation::show()
{
    m_cancelled = true;
    const ProjectState &project = projectState();
    ProjectInformationValues values;
    // Up to the last line with text, as the file holds them: empty lines after it would put the
    // caret of a click into the box below the text, and what is typed there would be saved
    // behind blank lines.
    QStringList lines;
    for (const INFO_REC &line : project.ProjectInfoLines)
        lines << line.LINE;
    while (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    values.Information = lines.join(QLatin1Char('\n'));
    values.ProjectName = project.CurrentProjectName;
    values.UserName = project.ProjectUserName;
    values.ViewOnly = m_viewOnly;
    return values;
}

void ProjectInformation::accept(const ProjectInformationValues &values)
{
    m_cancelled = false;
    ProjectState &project = projectState();
    QString text = values.Information;
    text.remove(QLatin1Char('\r'));
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (size_t i = 0; i < project.ProjectInfoLines.size(); ++i)
        project.ProjectInfoLines[i].LINE = qsizetype(i) < lines.size() ? lines[qsizetype(i)] : QString();
    project.CurrentProjectName = values.ProjectName;
    project.ProjectUserName = values.UserName;
}

void ProjectInformation::cancel()
{
    m_cancelled = true;
}
