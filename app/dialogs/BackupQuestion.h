#pragma once

// The backup question: asks whether to save a backup copy (of the parameters or of the PLC logic,
// by DialogAnswers().BackupViewKind) before going on. Yes sets BackupWanted; anything else leaves
// it false.

#include <QString>

class BackupQuestion
{
public:
    static const QString kCaption;
    static const QString kParametersQuestion; // kind 0
    static const QString kPlcLogicQuestion;   // kind 1
    static const QString kOtherQuestion;      // any other kind
    static const QString kExplanation;

    static QString questionText(int kind);

    // BackupWanted := false; the question for the caller's BackupViewKind.
    QString show();
    void yes();
    void no();
};
