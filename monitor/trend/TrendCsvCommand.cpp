/*
 * Exports the recorded trend to a CSV file through injected callbacks and the prompt interface. It
 * refuses while the acquisition loop runs or when there are no samples, then asks for a name and
 * forces the CSV extension. It confirms before overwriting an existing file and finally hands the
 * name to the write callback.
 */
#include "monitor/trend/TrendCsvCommand.h"

#include "monitor/trend/TrendRecordingCommands.h"
#include "platform/IPrompt.h"

#include <QFileInfo>

namespace q740 {

QString TrendCsvCommand::proposedCsvName()
{
    return TrendRecordingCommands::proposedFileName(TrendCsvText::DefaultName);
}

QString TrendCsvCommand::csvFileName(const QString &chosen, bool *wrong)
{
    return TrendRecordingCommands::withExtension(chosen, QLatin1String(TrendCsvText::Extension), wrong);
}

bool TrendCsvCommand::CSVClick()
{
    // An unset loopRunning callback counts as not running.
    if (m_source.loopRunning && m_source.loopRunning()) {
        m_prompt.warn(QLatin1String(TrendCsvText::LoopRunning));
        return false;
    }
    // An unset sampleCount callback is treated as no data.
    if (!m_source.sampleCount || m_source.sampleCount() <= 0) {
        m_prompt.warn(QLatin1String(TrendCsvText::NoData));
        return false;
    }
    FileDialogRequest request;
    request.title = QLatin1String(TrendCsvText::Title);
    request.filter = QLatin1String(TrendCsvText::Filter);
    request.fileName = proposedCsvName();
    const QString chosen = m_prompt.saveFileName(request);
    // An empty name means the dialog was cancelled.
    if (chosen.isEmpty())
        return false;
    bool wrong = false;
    const QString file = csvFileName(chosen, &wrong);
    // A wrong extension only warns; the export continues with the corrected name.
    if (wrong)
        m_prompt.warn(QLatin1String(TrendRecordingText::WrongExtension));
    if (QFileInfo::exists(file) && !m_prompt.confirmReplace(file))
        return false;
    // An unset write callback makes the export return false.
    return m_source.write && m_source.write(file);
}

} // namespace q740
