/*
 * Writes trend recordings as text files. WriteTrendHeader closes any open file, creates the new
 * one with a header built from the signal choice, drive model and selected FLASH NO., and restarts
 * the file's sample count and start time. WriteTrendSample writes the scaling lines before a
 * file's first sample, appends one timed data line, and moves a long-term recording to a new file
 * by sample count, interval or first trigger. A failed write stops the recording through
 * stoppedByError; a full recorder goes through TrendRecorderFull. The recorder window reads the
 * public flags this code keeps.
 */
#include "monitor/trendfile/TrendFileWriter.h"

#include "model/FileDrive.h"
#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"
#include "model/VersionDefinitions.h"
#include "platform/IPrompt.h"

#include <QFileInfo>

namespace q740 {

namespace {

// A name is tried with these suffixes at most; beyond that the folder is not one to record into.
constexpr int kMaxNameSuffix = 9999;

// A row that is not valid falls back to row 1, and a missing record or an empty id gives the
// not-used id, so every header slot gets an id.
QString signalSaveId(int row)
{
    const PrmTable &table = Tables().MonitorTable;
    if (!IsValidSignalRow(table, row))
        row = 1;
    const PRM_REC *record = table.row(row);
    return record && !record->SaveId.isEmpty() ? record->SaveId : QLatin1String(TrendFileText::NotUsedId);
}

} // namespace

TrendFileWriter::TrendFileWriter(IPrompt &Prompt)
    : m_prompt(Prompt)
{
}

void TrendFileWriter::setClock(Clock Now)
{
    m_now = std::move(Now);
}

QDateTime TrendFileWriter::now() const
{
    return m_now ? m_now() : QDateTime::currentDateTime();
}

bool TrendFileWriter::WriteTrendHeader(const QString &FileName)
{
    if (TrendFileOpen)
        CloseTrendFile();
    // The count restarts for each new file, including a long-term change, so that file's first
    // sample writes its scaling lines again.
    TrendSampleCount = 0;
    TrendTexts texts;
    TrendTexts ids;
    for (int slot = 1; slot <= kTrendSignalCount; ++slot) {
        texts[size_t(slot - 1)] = m_signals.texts[size_t(slot - 1)];
        ids[size_t(slot - 1)] = signalSaveId(m_signals.rows[size_t(slot - 1)]);
    }
    const QStringList lines = TrendHeaderLines(FileDateText(), texts, GetModelName(driveState().DriveModelCode),
                                               driveState().SelectedFlashNo, ids);
    // The open flags are set only after the whole header is written; on failure a file that did
    // open is closed again.
    if (!m_file.create(FileName) || !m_file.writeLines(lines)) {
        TrendFileError(m_prompt, m_file.errorText());
        if (m_file.isOpen())
            m_file.close();
        return false;
    }
    m_strOscTempFile = FileName;
    TrendRecordingFileExists = true;
    TrendFileHasSamples = false;
    TrendFileOpen = true;
    // This start time is what the interval check in WriteTrendSample measures from.
    m_datOscTempFileTime = now();
    return true;
}

bool TrendFileWriter::longTermTriggerSelected() const
{
    return m_longTerm.enabled && GetLongTermIndex() == kLongTermTriggerIndex;
}

void TrendFileWriter::stopAfterWriteError()
{
    TrendStopRequested = true;
    TrendRecording = false;
    emit stoppedByError();
}

void TrendFileWriter::WriteTrendSample(const TrendValues &Sample, bool Triggered)
{
    if (TrendSampleCount == 0) {
        if (!m_file.writeLines(TrendScalingLines(TrendMinScale, TrendMaxScale, m_signals.units))) {
            TrendFileError(m_prompt, m_file.errorText());
            stopAfterWriteError();
            return;
        }
    }
    const bool longTerm = m_longTerm.enabled;
    // A trigger counts only when long-term recording is enabled and its selected item is the
    // trigger item.
    Triggered = Triggered && longTermTriggerSelected();
    const QDateTime at = now();

    bool changeFile = false;
    ++TrendSampleCount;
    // Example: after kTrendMaxSamples samples the next call raises the count by one. Without
    // long-term recording the sample is dropped and TrendRecorderFull takes the count back; with
    // it the sample is written and a new file follows. With an interval of 60000 ms, a sample
    // 60000 ms after the file's start also changes the file.
    if (TrendSampleCount > kTrendMaxSamples) {
        if (!longTerm) {
            TrendRecorderFull();
            return;
        }
        changeFile = true;
    } else if (m_datOscTempFileFrequency != 0 && m_datOscTempFileTime.msecsTo(at) >= m_datOscTempFileFrequency) {
        changeFile = true;
    }
    emit sampleCountChanged(TrendSampleCount);

    if (!m_file.writeLine(TrendDataLine(Sample, at.time()))) {
        TrendFileError(m_prompt, m_file.errorText());
        // The recording ends here: no next file is started for it.
        stopAfterWriteError();
        return;
    }

    bool startNext = false;
    // TriggerFileStarted is not cleared here, so only the first trigger of a recording starts a
    // file this way.
    if (Triggered && !TriggerFileStarted) {
        startNext = true;
        TriggerFileStarted = true;
    } else if (changeFile) {
        // Also for a sample of a trigger that already started its file: a file never grows past
        // its count or interval.
        startNext = true;
    }
    if (startNext) {
        // When the next file cannot be created, the recorder reports itself full and the recording
        // stops.
        if (!WriteTrendHeader(BuildLongTermFileName())) {
            TrendRecorderFull();
            return;
        }
        TrendSampleCount = 0;
    }
    TrendFileHasSamples = true;
}

bool TrendFileWriter::CloseTrendFile()
{
    // Stopping a recording whose file never opened is not an error.
    if (!m_file.isOpen()) {
        TrendFileOpen = false;
        return true;
    }
    if (!m_file.close()) {
        TrendFileError(m_prompt, m_file.errorText());
        return false;
    }
    TrendFileOpen = false;
    return true;
}

void TrendFileWriter::TrendRecorderFull()
{
    // The count never goes below an empty file, also when a new file could not be started.
    TrendSampleCount = qMax(0, TrendSampleCount - 1);
    m_prompt.warn(QLatin1String(TrendFileText::RecorderFull));
    TrendStopRequested = true;
}

QString TrendFileWriter::BuildLongTermFileName() const
{
    const QString base = m_longTerm.baseName;
    const QDateTime start = now();
    QString name = LongTermFileName(base, start);
    // Suffixes start at 2, so the first taken name becomes "_2"; once every suffix up to 9999 is
    // taken, an empty name is returned.
    for (int suffix = 2; QFileInfo::exists(name); ++suffix) {
        if (suffix > kMaxNameSuffix)
            return {};
        name = LongTermFileName(base, start, QStringLiteral("_%1").arg(suffix));
    }
    return name;
}

int TrendFileWriter::GetLongTermIndex() const
{
    const int index = m_longTerm.itemIndex;
    // An index outside the frequency table falls back to item 0.
    return index >= 0 && index < kLongTermFrequencyCount ? index : 0;
}

qint64 TrendFileWriter::GetLongTermInterval() const
{
    return LongTermIntervalMs(GetLongTermIndex());
}

} // namespace q740
