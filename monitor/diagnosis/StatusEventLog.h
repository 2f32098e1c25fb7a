#pragma once

// The diagnosis window's event log: free lines under a two-line header, kept in "Q740LOG.TXT" in
// the user data folder between sessions and saved by the user as ".Q740Log" files. Windows-1252
// text with CR LF line ends; a file that starts with a byte-order mark is read in its encoding.

#include <QDate>
#include <QString>
#include <QStringList>

namespace q740 {

class IPrompt;

class StatusEventLog
{
public:
    static constexpr const char *kFileName = "Q740LOG.TXT";
    static constexpr const char *kTitle = "Q740 Event Log";
    static constexpr const char *kExtension = "Q740Log";
    static constexpr const char *kFilter = "Event Log (*.Q740Log)|*.Q740Log|";
    static constexpr const char *kOpenError = "Error while opening event log!";
    static constexpr const char *kSaveError = "Error while saving event log!";
    static constexpr const char *kExtensionWarning =
        "The Extension specified does not match the event file extension, the program will automatically "
        "update the specified extension to the correct extension.";
    static constexpr const char *kDefaultSaveName = "Q740PROJECT.Q740Log";
    // Lines a log may have: it is read by a person in the window's memo, where each line costs far
    // more than its bytes; a file of more lines is no log of ours (millions of empty lines fit in
    // the size bound).
    static constexpr qsizetype kMaxLines = 100000;

    // The two header lines of a new log, dated date in the short date format.
    static QStringList NewLog(const QDate &date = QDate::currentDate());
    // The log kept between sessions.
    static QString DefaultFileName();

    // The lines of the file; false (error says why) when it cannot be read or is far beyond any
    // log (FileRead::kMaxTextFileBytes or kMaxLines, refused before a line is taken).
    static bool ReadLines(const QString &fileName, QStringList &lines, QString *error = nullptr);
    // Writes through a temporary beside the file, so a failed save leaves the old file whole. A
    // character the code page cannot hold is written as "?".
    static bool WriteLines(const QString &fileName, const QStringList &lines, QString *error = nullptr);

    // The log kept between sessions, or a new one saved there at once; errors are ignored.
    static QStringList LoadDefault(const QDate &today = QDate::currentDate());
    static void SaveDefault(const QStringList &lines);

    // The name a chosen save name is written under: its extension replaced by ".Q740Log";
    // extensionWarning tells whether it had another one.
    static QString SaveName(const QString &chosen, bool *extensionWarning = nullptr);
    // The name the save dialog proposes.
    static QString ProposedSaveName(const QString &projectFileName, const QString &currentProjectName);

    // Open: the chosen file's lines replace lines; false when cancelled or unreadable (then the
    // error is shown and lines stay as they were).
    static bool Open(IPrompt &prompt, QStringList &lines);
    // Save: asks the name, warns about the extension, asks before replacing; false when cancelled
    // or failed (the error is shown).
    static bool Save(IPrompt &prompt, const QStringList &lines, const QString &projectFileName,
                     const QString &currentProjectName);
};

} // namespace q740
