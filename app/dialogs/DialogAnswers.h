#pragma once

// What the small question and information dialogs are given before they are shown and what they
// hand back after they close. A caller sets the inputs, shows the dialog modally and reads the
// answers; no dialog reads its own answers later. One object, reached through DialogAnswers().

#include <QString>

// Answers of the connection question.
inline constexpr int kConnectedNoAnswer = 0; // closed with the close box
inline constexpr int kConnectedNo = 1;
inline constexpr int kConnectedYes = 2;

// Text variants of the backup question.
inline constexpr int kBackupParameters = 0;
inline constexpr int kBackupPlcLogic = 1;

struct TDialogAnswers
{
    // Backup question.
    int BackupViewKind = kBackupParameters; // set by the caller
    bool BackupWanted = false;              // Yes was pressed

    // Project information.
    bool UserInfoCancelled = true;          // closed without Accept or Close
    bool ProjectInfoViewOnly = false;       // set by the caller: Close instead of Accept and Cancel

    // Report information. The text stays from one showing to the next; reports print it.
    bool ReportInfoViewOnly = false;        // set by the caller
    QString ReportInfoText;

    // Connection question.
    QString ConnectedComment;               // the question, set by the caller
    QString ConnectedComment2;              // a second line, set by the caller (not shown)
    int ConnectedAnswer = kConnectedNoAnswer;

    // Keypad warning.
    bool KeypadWarningAccepted = false;

    // Parameter search.
    QString ParameterSearchText;            // the last search; the main window keeps it in the settings
    bool ParameterSearchAccepted = false;   // closed with a search request

    void reset() { *this = TDialogAnswers(); }
};

TDialogAnswers &DialogAnswers();
