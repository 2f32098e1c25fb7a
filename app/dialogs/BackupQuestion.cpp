/*
 * Holds the backup question's texts and records its answer: show resets the answer to not wanted
 * and picks the question by kind, yes marks it wanted, and no leaves what show set.
 */
#include "app/dialogs/BackupQuestion.h"

const QString BackupQuestion::kCaption = QStringLiteral("Backup Parameters");
const QString BackupQuestion::kParametersQuestion =
    QStringLiteral("Would you like to make a backup copy of the Q740 parameters before continuing?");
const QString BackupQuestion::kPlcLogicQuestion =
    QStringLiteral("Would you like to make a backup copy of the active PLC Logic first?");
const QString BackupQuestion::kOtherQuestion =
    QStringLiteral("Would you like to make a backup copy of the Parameters before continuing?");
const QString BackupQuestion::kExplanation =
    QStringLiteral("A backup can help you recover your setup in case of system failure.");

QString BackupQuestion::questionText(int kind)
{
    // Kind 0 gives the parameters question and kind 1 the PLC logic one; any other kind, such as 2
    // or -1, gets the general question.
    switch (kind) {
    case kBackupParameters: return kParametersQuestion;
    case kBackupPlcLogic: return kPlcLogicQuestion;
    default: return kOtherQuestion;
    }
}

QString BackupQuestion::show()
{
    m_wanted = false;
    return questionText(m_kind);
}

void BackupQuestion::yes()
{
    m_wanted = true;
}

void BackupQuestion::no()
{
    // Not wanted since the show.
}
