/*
 * Converts between the PLC project's stored information lines and names and the dialog's memo and
 * name fields. Loading joins the lines with newlines, but only when any line has text. Storing
 * empties every line first, then fills them from the memo's lines in order and cuts each one and
 * both names to their length limits.
 */
#include "plc/PlcProjectInformation.h"

#include "plc/ladder/PlcFile.h"
#include "plc/ladder/VarPlc.h"

#include <QStringList>

#include <algorithm>

PlcProjectInformationValues PlcProjectInformation::LoadPlcProjectInfo(const PlcState &state)
{
    PlcProjectInformationValues values;
    const bool anySet = std::any_of(state.PlcInfoLines.begin(), state.PlcInfoLines.end(),
                                    [](const QString &line) { return !line.isEmpty(); });
    if (anySet) {
        QStringList lines;
        for (const QString &line : state.PlcInfoLines)
            lines << line;
        values.Information = lines.join(QLatin1Char('\n'));
    }
    values.ProjectName = state.PlcProjectName;
    values.UserName = state.PlcUserName;
    return values;
}

void PlcProjectInformation::StorePlcProjectInfo(PlcState &state, const PlcProjectInformationValues &values)
{
    // Clearing first leaves every line past the memo's last one empty. For example, "a\n\nb"
    // stores "a", "", "b" and empties the rest.
    state.PlcInfoLines.fill(QString());
    if (!values.Information.isEmpty()) {
        const QStringList lines = values.Information.split(QLatin1Char('\n'));
        for (qsizetype k = 0; k < lines.size() && k < qsizetype(state.PlcInfoLines.size()); ++k)
            state.PlcInfoLines[std::size_t(k)] = lines[k].left(kPlcInfoLineLength);
    }
    state.PlcProjectName = values.ProjectName.left(kPlcNameLength);
    state.PlcUserName = values.UserName.left(kPlcNameLength);
}
