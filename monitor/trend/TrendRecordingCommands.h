#pragma once

// The trend recorder's recording commands: "Rec. On" and "Rec. Off", saving the recording under a
// name, and the long-term panel (base name, automatic start and stop). The recording's state lives
// on the recorder's TrendFileWriter; these commands set it and open no window themselves: every
// message and file dialog goes through the prompt service.
//
// A save never moves the recording: it is copied to a temporary file beside the target, which
// then replaces the target, so the old target stays whole when anything fails and the recording
// stays where it was for playing back the last recording.

#include <QString>

struct PollingState;

namespace q740 {

class IPrompt;
class ITrendFileHost;
class ITrendRecordingHost;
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
inline constexpr const char *AlreadyExists = " already exists!";
inline constexpr const char *ReplaceQuestion = "Do you want to replace it?";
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

class TrendRecordingCommands
{
public:
    TrendRecordingCommands(TrendFileWriter &writer, ITrendFileHost &files, ITrendRecordingHost &host,
                           PollingState &polling, IPrompt &prompt);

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
    // The start edit changed.
    void cdeLongTermStatPropertiesEditValueChanged();
    // The stop edit changed.
    void cdeLongTermStopPropertiesEditValueChanged();

    // The short recording's file.
    QString shortRecordingFile() const;
    // The name a save dialog proposes: the project's file, else its name, else "Q740PROJECT.Q7O".
    static QString proposedFileName();
    // A chosen base name without any of its extensions, + ".Q7O" ("plant.a.b.Q7O" -> "plant.Q7O").
    static QString LongTermBaseFileName(const QString &chosen);
    // A base name long-term files can be written with: a full name in a folder that exists and
    // may be written.
    static bool usableLongTermBase(const QString &baseName);

private:
    // Rec. On given up: the controls as they were before it.
    void cancelRecordingOn();
    // The file to save: the one last recorded, else the short recording.
    QString recordedFile() const;
    TrendSaveOutcome saveAs(const QString &target);

    TrendFileWriter &m_writer;
    ITrendFileHost &m_files;
    ITrendRecordingHost &m_host;
    PollingState &m_polling;
    IPrompt &m_prompt;
};

} // namespace q740
