#pragma once

// The trend recorder's recording commands: "Rec. On" and "Rec. Off", saving the recording under a
// name, and the long-term panel (base name, automatic start and stop). The recording's state lives
// on the recorder's TrendFileWriter; these commands set it and open no window themselves: every
// message and file dialog goes through the prompt service. The window hands them the long-term
// panel as a value whenever the user changes it (they pass it on to the writer) and shows what they
// send back: the recording's controls (displayChanged) and the panel as their rules left it
// (longTermChanged).
//
// A save never moves the recording: it is copied to a temporary file beside the target, which
// then replaces the target, so the old target stays whole when anything fails and the recording
// stays where it was for playing back the last recording.

#include "monitor/trend/TrendRecordingDisplay.h"
#include "monitor/trendfile/TrendLongTermSettings.h"

#include <QObject>
#include <QString>

struct PollingState;

namespace q740 {

class IPrompt;
class TrendFileWriter;

namespace TrendRecordingText {
inline constexpr const char *PlaybackOnly = "Option not active, playback mode only!";
inline constexpr const char *NoSignals =
    "No trend signals selected, please use dropdown boxes below to select signals.";
inline constexpr const char *SavePrevious = "Save previous recording?";
inline constexpr const char *NothingToSave = "No recording to save!";
inline constexpr const char *SaveQuestion = "Save recording?";
inline constexpr const char *Filter = "Q740 Trend Recorder Files (*.Q7O)|*.Q7O|";
inline constexpr const char *SaveTitle = "Save File";
inline constexpr const char *BaseNameTitle = "Select Base File Name";
inline constexpr const char *DefaultName = "Q740PROJECT.Q7O";
inline constexpr const char *WrongExtension =
    "The Extension specified does not match the trend recorder's file extension, the program will "
    "automatically update the specified extension to the correct extension.";
inline constexpr const char *FileError = "File error!";
inline constexpr const char *SaveError = "Error saving Trend Recorder file!";
} // namespace TrendRecordingText

// The longest file name a save or a recording takes.
inline constexpr int kTrendFileNameLimit = 1024;
// How far an automatic stop lies after its start when it is put there.
inline constexpr int kLongTermMinimumSeconds = 60;

// How a save ended.
enum class TrendSaveOutcome {
    Saved,
    Cancelled, // the dialog was closed: the recording counts as dealt with
    NotSaved,  // replacing declined or a failure: the recording stays unsaved
};

class TrendRecordingCommands : public QObject
{
    Q_OBJECT

public:
    // The signal choice "Rec. On" checks is the writer's (the window hands it there).
    TrendRecordingCommands(TrendFileWriter &writer, const PollingState &polling, IPrompt &prompt);

    // ---- What the window hands in, what it shows ----
    // The folder of the short recording "Q740OSC.TMP".
    void setRecordingFolder(const QString &folder) { m_recordingFolder = folder; }
    QString recordingFolder() const { return m_recordingFolder; }
    // The long-term panel as the user left it; the writer gets it too.
    void setLongTerm(const TrendLongTermSettings &settings);
    const TrendLongTermSettings &longTerm() const { return m_longTerm; }
    const TrendRecordingDisplay &display() const { return m_display; }

    // "Rec. On": arms a recording into a new file (the short recording or the next long-term
    // file), first offering to save a short recording not saved yet.
    void RecordingClick();
    // Arms the recording and writes the new file's header; a file that cannot be written leaves
    // the recording off.
    void StartRecordingFile();
    // "Rec. Off": the recording ends and its file is closed.
    void Turn_record_off();
    // "&Save".
    void SaveRecordClick();
    // Saves the file last recorded under a name the user chooses.
    TrendSaveOutcome SaveScopeFile1();

    // ---- Long-term panel ----
    // Asks for a base name; true when one was chosen (and shown without its extensions + ".Q7O").
    bool btnLongTermFileClick();
    // "Disabled": no automatic start or stop.
    void optLongTermStatStop_DisaClick();
    // Either "Automatic Start" button: an empty pair starts now.
    void optLongTermStatStop_StatClick();
    // The start edit changed (handed in with setLongTerm): an empty start empties the stop, a stop
    // before the start moves a minute after it.
    void cdeLongTermStatPropertiesEditValueChanged();
    // The stop edit changed: an empty stop empties the start, a stop before the start moves a
    // minute after it.
    void cdeLongTermStopPropertiesEditValueChanged();

    // The short recording's file.
    QString shortRecordingFile() const;
    // The name a save dialog proposes: the project's file, else its name, else defaultName
    // ("Q740PROJECT.Q7O" for a recording).
    static QString proposedFileName(const char *defaultName = TrendRecordingText::DefaultName);
    // chosen with extension (with its dot) in place of its own, added when it has none; other: it
    // had another one, compared as written ("x.q7o" has another than ".Q7O").
    static QString withExtension(const QString &chosen, const QString &extension, bool *other = nullptr);
    // A chosen base name without any of its extensions, + ".Q7O" ("plant.a.b.Q7O" -> "plant.Q7O").
    static QString LongTermBaseFileName(const QString &chosen);
    // A base name long-term files can be written with: a full name in a folder that exists and
    // may be written.
    static bool usableLongTermBase(const QString &baseName);

signals:
    // A command began: automatic playback, when it runs, ends first.
    void commandStarted();
    // display() changed.
    void displayChanged();
    // The commands' rules changed the long-term panel (longTerm()).
    void longTermChanged();

private:
    // Rec. On given up: the controls as they were before it.
    void cancelRecordingOn();
    // Sends the display with the recording's armed state and these choices.
    void show(bool signalChoice, bool saveCommands);
    // The long-term panel after one of the commands' rules changed it.
    void changeLongTerm(const TrendLongTermSettings &settings);
    // The rules of the start and the stop edit on a panel.
    static TrendLongTermSettings afterStartChanged(TrendLongTermSettings settings);
    static TrendLongTermSettings afterStopChanged(TrendLongTermSettings settings);
    // The file to save: the one last recorded, else the short recording.
    QString recordedFile() const;
    TrendSaveOutcome saveAs(const QString &target);

    TrendFileWriter &m_writer;
    const PollingState &m_polling;
    IPrompt &m_prompt;
    QString m_recordingFolder;
    TrendLongTermSettings m_longTerm;
    TrendRecordingDisplay m_display;
};

} // namespace q740
