/*
 * Carries out the trend recorder's recording, saving and long-term panel commands against a
 * TrendFileWriter, with IPrompt for every question and dialog. RecordingClick checks the refusals,
 * picks the file to record into and offers to save an unsaved short recording before
 * StartRecordingFile writes the header. Turn_record_off and cancelRecordingOn restore the display.
 * Saving copies the recorded file to a chosen name through a QSaveFile temporary and leaves the
 * recording in place. The long-term settings are kept both here and in the writer; changeLongTerm
 * updates both and emits longTermChanged only on a real change.
 */
#include "monitor/trend/TrendRecordingCommands.h"

#include "model/VarDriveState.h"
#include "monitor/trendfile/TrendFileFormat.h"
#include "monitor/trendfile/TrendFileWriter.h"
#include "platform/FileNameText.h"
#include "platform/FileWrite.h"
#include "platform/IPrompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace q740 {

namespace {

QString latin1(const char *text)
{
    return QLatin1String(text);
}

// Where the extension of a name starts (its dot), or -1 when the file name has none.
qsizetype extensionStart(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    // Only a dot after the last '/' counts, so a dot in a folder name is ignored: "a.b/c" gives
    // -1.
    return dot > slash ? dot : -1;
}

QString withoutExtension(const QString &name)
{
    const qsizetype dot = extensionStart(name);
    return dot < 0 ? name : name.left(dot);
}

// Copies source over target through a temporary beside the target. targetWritable: false when the
// target could not be written at all (its folder or the file itself refuses).
struct CopyResult
{
    bool copied = false;
    bool targetWritable = true;
};

// Failing to read or write the data returns {} with targetWritable still true; only failing to
// open the target sets it false. QSaveFile replaces the target only on commit, and cancelWriting
// leaves an existing target as it was.
CopyResult copyOver(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return {false, false};
    QString reason;
    constexpr qint64 kChunk = 1 << 16;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        // An empty chunk without an error does not stop the copy; the loop ends only when atEnd is
        // reached.
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            out.cancelWriting();
            return {};
        }
        if (!FileWrite::write(out, chunk, reason)) {
            out.cancelWriting();
            return {};
        }
    }
    if (!FileWrite::commit(out, reason))
        return {};
    return {true, true};
}

} // namespace

// m_longTerm starts from the writer's settings, so both hold the same settings from the start.
TrendRecordingCommands::TrendRecordingCommands(TrendFileWriter &writer, const PollingState &polling, IPrompt &prompt)
    : m_writer(writer), m_polling(polling), m_prompt(prompt), m_longTerm(writer.longTerm())
{
}

void TrendRecordingCommands::setLongTerm(const TrendLongTermSettings &settings)
{
    m_longTerm = settings;
    m_writer.setLongTerm(settings);
}

void TrendRecordingCommands::changeLongTerm(const TrendLongTermSettings &settings)
{
    // Equal settings change nothing and emit nothing.
    if (settings == m_longTerm)
        return;
    setLongTerm(settings);
    emit longTermChanged();
}

void TrendRecordingCommands::show(bool signalChoice, bool saveCommands)
{
    // Armed is the writer's: a write error ends a recording without these commands.
    m_display = {m_writer.TrendRecording, signalChoice, saveCommands};
    emit displayChanged();
}

// ---- Recording on and off ------------------------------------------------------------------------

void TrendRecordingCommands::RecordingClick()
{
    // 1. The refusals.
    emit commandStarted();
    // Each refusal returns before the display is touched, so the commands stay as they were.
    if (m_polling.TrendPlaybackOnly) {
        m_prompt.inform(latin1(TrendRecordingText::PlaybackOnly));
        return;
    }
    if (!m_writer.signalChoice().anySignal()) {
        m_prompt.inform(latin1(TrendRecordingText::NoSignals));
        return;
    }
    const bool longTerm = m_longTerm.enabled;
    // Long-term files need a folder to go to: without one they would land wherever the program
    // was started from.
    if (longTerm && !usableLongTermBase(m_longTerm.baseName)) {
        // Opens the base-name dialog; cancelling it starts nothing.
        if (!btnLongTermFileClick())
            return;
        // A name was chosen but its folder is still not a writable absolute folder.
        if (!usableLongTermBase(m_longTerm.baseName)) {
            m_prompt.warn(QStringLiteral("Long-term recordings cannot be written to the folder %1.")
                              .arg(QDir::toNativeSeparators(QFileInfo(m_longTerm.baseName).absolutePath())));
            return;
        }
    }

    // 2.
    show(false, false);

    // 3. The file to record into.
    if (longTerm) {
        // A long-term recording gets its interval and a freshly built name, and counts as not
        // existing, so the save prompt below is skipped.
        m_writer.m_datOscTempFileFrequency = m_writer.GetLongTermInterval();
        m_writer.m_strOscTempFile = m_writer.BuildLongTermFileName();
        m_writer.TrendRecordingFileExists = false;
    } else {
        m_writer.m_datOscTempFileFrequency = 0;
        m_writer.m_strOscTempFile = shortRecordingFile();
        // A short recording reuses one fixed file, which may still hold an unsaved recording.
        m_writer.TrendRecordingFileExists = QFileInfo::exists(m_writer.m_strOscTempFile);
    }

    // 4. A short recording not saved yet is offered for saving before it is written over.
    if (!m_writer.TrendRecordingFileExists || !m_writer.TrendFileHasSamples) {
        StartRecordingFile();
        return;
    }
    const PromptButton answer = m_prompt.show(latin1(TrendRecordingText::SavePrevious), PromptIcon::Information,
                                              PromptButton::Yes | PromptButton::No | PromptButton::Cancel);
    // The file is closed whatever the answer, before it is copied or written over.
    if (m_writer.TrendFileOpen)
        m_writer.CloseTrendFile();
    if (answer == PromptButton::Yes) {
        if (SaveScopeFile1() != TrendSaveOutcome::Saved) {
            // The user chose to keep it: it is neither written over nor taken as dealt with.
            m_writer.TrendFileHasSamples = true;
            cancelRecordingOn();
            return;
        }
        StartRecordingFile();
    } else if (answer == PromptButton::No) {
        StartRecordingFile();
    } else {
        cancelRecordingOn();
    }
}

void TrendRecordingCommands::cancelRecordingOn()
{
    // Shows the signal choice and save commands again, with nothing armed.
    m_writer.TrendRecording = false;
    show(true, true);
}

void TrendRecordingCommands::StartRecordingFile()
{
    m_writer.TrendRecording = true;
    // TrendRecording is now true; the signal choice and save flags that RecordingClick turned off
    // are kept.
    show(m_display.signalChoice, m_display.saveCommands);
    // The writer has said why the file could not be written; nothing is armed then.
    if (!m_writer.WriteTrendHeader(m_writer.m_strOscTempFile))
        Turn_record_off();
}

void TrendRecordingCommands::Turn_record_off()
{
    emit commandStarted();
    m_writer.TrendRecording = false;
    show(true, true);
    if (m_writer.TrendFileOpen)
        m_writer.CloseTrendFile();
}

// ---- Saving ------------------------------------------------------------------------------------

void TrendRecordingCommands::SaveRecordClick()
{
    emit commandStarted();
    // The same test as step 4 of RecordingClick: there is nothing to save without an existing file
    // that has samples.
    if (!m_writer.TrendRecordingFileExists || !m_writer.TrendFileHasSamples) {
        m_prompt.inform(latin1(TrendRecordingText::NothingToSave));
        return;
    }
    if (m_prompt.show(latin1(TrendRecordingText::SaveQuestion), PromptIcon::Information,
                      PromptButton::Yes | PromptButton::No)
        != PromptButton::Yes)
        return;
    if (m_writer.TrendFileOpen)
        m_writer.CloseTrendFile();
    SaveScopeFile1();
}

TrendSaveOutcome TrendRecordingCommands::SaveScopeFile1()
{
    // 1.
    FileDialogRequest request;
    request.title = latin1(TrendRecordingText::SaveTitle);
    request.filter = latin1(TrendRecordingText::Filter);
    request.fileName = proposedFileName();
    QString target = m_prompt.saveFileName(request);
    // 2.
    if (target.isEmpty()) {
        // A cancelled dialog counts the samples as dealt with; RecordingClick sets the flag back
        // on its own path.
        m_writer.TrendFileHasSamples = false;
        return TrendSaveOutcome::Cancelled;
    }
    // 3. The extension is compared as written: "x.q7o" becomes "x.Q7O".
    bool other = false;
    // other is set when the chosen name had an extension other than the file extension; the name
    // is given that extension either way.
    target = withExtension(target, latin1(TrendFileText::Extension), &other);
    if (other)
        m_prompt.warn(latin1(TrendRecordingText::WrongExtension));
    return saveAs(target);
}

TrendSaveOutcome TrendRecordingCommands::saveAs(const QString &target)
{
    const QString source = recordedFile();
    // Both names must fit the trend file name limit, or nothing is copied.
    if (target.size() > kTrendFileNameLimit || source.size() > kTrendFileNameLimit) {
        m_prompt.warn(latin1(TrendRecordingText::SaveError));
        return TrendSaveOutcome::NotSaved;
    }
    // 4.
    const bool exists = QFileInfo::exists(target);
    if (exists && !m_prompt.confirmReplace(target)) {
        // Declining the replacement keeps the recording marked as existing and unsaved, so it is
        // offered again.
        m_writer.TrendRecordingFileExists = true;
        m_writer.TrendFileHasSamples = true;
        return TrendSaveOutcome::NotSaved;
    }
    // 5. The recording stays where it is, so the last recording can still be played back.
    const CopyResult copy = copyOver(source, target);
    if (!copy.copied) {
        // FileError only when an existing target could not be opened; every other failure reports
        // SaveError.
        m_prompt.warn(latin1(exists && !copy.targetWritable ? TrendRecordingText::FileError
                                                            : TrendRecordingText::SaveError));
        return TrendSaveOutcome::NotSaved;
    }
    // 6.
    m_writer.TrendFileHasSamples = false;
    return TrendSaveOutcome::Saved;
}

QString TrendRecordingCommands::recordedFile() const
{
    // Before any recording has set a file name, the short recording's path is used.
    return m_writer.m_strOscTempFile.isEmpty() ? shortRecordingFile() : m_writer.m_strOscTempFile;
}

QString TrendRecordingCommands::shortRecordingFile() const
{
    return QDir(m_recordingFolder).filePath(latin1(TrendFileText::TempFileName));
}

QString TrendRecordingCommands::proposedFileName(const char *defaultName)
{
    const ProjectState &project = projectState();
    if (!project.ProjectFileName.isEmpty())
        return project.ProjectFileName;
    // The project's file name comes first, then the current project name as a file name, then
    // defaultName.
    const QString name = asFileName(project.CurrentProjectName);
    return name.isEmpty() ? latin1(defaultName) : name;
}

QString TrendRecordingCommands::withExtension(const QString &chosen, const QString &extension, bool *other)
{
    const qsizetype dot = extensionStart(chosen);
    if (other)
        *other = dot >= 0 && chosen.mid(dot) != extension;
    return withoutExtension(chosen) + extension;
}

// ---- Long-term panel ---------------------------------------------------------------------------

bool TrendRecordingCommands::btnLongTermFileClick()
{
    FileDialogRequest request;
    request.title = latin1(TrendRecordingText::BaseNameTitle);
    request.filter = latin1(TrendRecordingText::Filter);
    request.fileName = proposedFileName();
    const QString chosen = m_prompt.saveFileName(request);
    if (chosen.isEmpty())
        return false;
    TrendLongTermSettings settings = m_longTerm;
    settings.baseName = LongTermBaseFileName(chosen);
    changeLongTerm(settings);
    return true;
}

QString TrendRecordingCommands::LongTermBaseFileName(const QString &chosen)
{
    QString name = chosen;
    // Strips extensions until none is left: "a.b.c" becomes "a.b" and then "a", and the extension
    // is added once.
    for (QString shorter = withoutExtension(name); shorter != name; shorter = withoutExtension(name))
        name = shorter;
    return name + latin1(TrendFileText::Extension);
}

bool TrendRecordingCommands::usableLongTermBase(const QString &baseName)
{
    if (baseName.isEmpty() || baseName.size() > kTrendFileNameLimit)
        return false;
    const QFileInfo base(baseName);
    // A relative name is refused, because its folder would depend on the working folder.
    if (base.isRelative())
        return false;
    const QFileInfo folder(base.absolutePath());
    return folder.isDir() && folder.isWritable();
}

void TrendRecordingCommands::optLongTermStatStop_DisaClick()
{
    TrendLongTermSettings settings = m_longTerm;
    settings.start = {};
    settings.stop = {};
    changeLongTerm(settings);
}

void TrendRecordingCommands::optLongTermStatStop_StatClick()
{
    // Acts only when neither time is set; otherwise the click changes nothing.
    if (m_longTerm.start.isValid() || m_longTerm.stop.isValid())
        return;
    TrendLongTermSettings settings = m_longTerm;
    settings.start = m_writer.now();
    changeLongTerm(afterStartChanged(settings));
}

void TrendRecordingCommands::cdeLongTermStatPropertiesEditValueChanged()
{
    changeLongTerm(afterStartChanged(m_longTerm));
}

void TrendRecordingCommands::cdeLongTermStopPropertiesEditValueChanged()
{
    changeLongTerm(afterStopChanged(m_longTerm));
}

TrendLongTermSettings TrendRecordingCommands::afterStartChanged(TrendLongTermSettings settings)
{
    if (!settings.start.isValid())
        settings.stop = {};
    else if (!settings.stop.isValid() || settings.stop < settings.start)
        settings.stop = settings.start.addSecs(kLongTermMinimumSeconds);
    return settings;
}

TrendLongTermSettings TrendRecordingCommands::afterStopChanged(TrendLongTermSettings settings)
{
    if (!settings.stop.isValid())
        settings.start = {};
    else if (settings.start.isValid() && settings.stop < settings.start)
        settings.stop = settings.start.addSecs(kLongTermMinimumSeconds);
    return settings;
}

} // namespace q740
