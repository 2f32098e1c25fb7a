#pragma once

// The trend recorder's recording file: the header when a file is started, one data line per
// sample, and the change to a new long-term file by sample count, elapsed interval or trigger.
// The file is an append stream with every line flushed, so a recording cut off by a failure or a
// crash keeps every line written before it. The recorder window owns one and reads its flags; it
// hands the writer the signal choice and the long-term panel whenever the user changes them, and
// shows the sample count and a recording a write error ended from the writer's signals.

#include "monitor/trendfile/TrendFileFormat.h"
#include "monitor/trendfile/TrendLongTermSettings.h"
#include "monitor/trendfile/TrendSignalChoice.h"
#include "platform/TextFile.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>

namespace q740 {

class IPrompt;

class TrendFileWriter : public QObject
{
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;

    // Prompt: where a failed write and a full recorder are told.
    explicit TrendFileWriter(IPrompt &Prompt);

    // ---- What the window hands in ----
    // The signals and units written into the next header and scaling lines.
    void setSignals(const TrendSignalChoice &Choice) { m_signals = Choice; }
    const TrendSignalChoice &signalChoice() const { return m_signals; }
    // The long-term panel: file names, interval and the trigger's file change.
    void setLongTerm(const TrendLongTermSettings &Settings) { m_longTerm = Settings; }
    const TrendLongTermSettings &longTerm() const { return m_longTerm; }

    // The clock of file start times, long-term names and data line times (null: the system clock).
    void setClock(Clock Now);
    QDateTime now() const;

    // Closes an open file, then creates FileName and writes the header. False (the file not
    // marked open) after TrendFileError when it could not be created or written.
    bool WriteTrendHeader(const QString &FileName);
    // Appends one sample (slot 1 first); a sample of the first trigger of a long-term recording
    // by trigger also starts the next file.
    void WriteTrendSample(const TrendValues &Sample, bool Triggered);
    // Closes the file; a failure is reported and TrendFileOpen stays set.
    bool CloseTrendFile();
    // The sample that did not fit is not counted; "Trend Recorder is full!" and the recording stops.
    void TrendRecorderFull();

    // The next long-term file name from the chosen base name and the current time; a name that
    // is already taken gets "_2", "_3" ... so that no file is overwritten.
    QString BuildLongTermFileName() const;
    // The selected interval item when it lies in the table, else 0.
    int GetLongTermIndex() const;
    // The selected interval in milliseconds (0: no time limit).
    qint64 GetLongTermInterval() const;

    // The recording's state, read and set by the recorder.
    bool TrendFileOpen = false;
    int TrendSampleCount = 0;          // samples in the open file, 0..50000 (50001 just before a change)
    bool TrendFileHasSamples = false;
    bool TrendRecordingFileExists = false;
    bool TrendRecording = false;
    bool TrendStopRequested = false;
    bool TriggerFileStarted = false;
    TrendValues TrendMinScale{};      // the scaling last plotted per slot, written with the first sample
    TrendValues TrendMaxScale{};
    QString m_strOscTempFile;          // the file being written
    QDateTime m_datOscTempFileTime;    // when it was started
    qint64 m_datOscTempFileFrequency = 0; // long-term interval in ms; 0: no time limit

    // Why the last file operation failed (empty after a success).
    QString lastErrorText() const { return m_file.errorText(); }

signals:
    // The open file holds Count samples (the sample counter display).
    void sampleCountChanged(int Count);
    // A write error ended the recording: it can be switched on again, not off, and the long-term
    // panel is usable again.
    void stoppedByError();

private:
    bool longTermTriggerSelected() const;
    void stopAfterWriteError();

    IPrompt &m_prompt;
    TrendSignalChoice m_signals;
    TrendLongTermSettings m_longTerm;
    Clock m_now;
    TextFileAppender m_file;
};

} // namespace q740
