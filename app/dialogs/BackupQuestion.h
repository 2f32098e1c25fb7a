#pragma once

// The backup question: asks whether to save a backup copy (of the parameters or of the PLC logic,
// by the caller's kind) before going on. Only Yes wants the backup.

#include <QString>

// Text variants of the backup question.
inline constexpr int kBackupParameters = 0;
inline constexpr int kBackupPlcLogic = 1;

class BackupQuestion
{
public:
    static const QString kCaption;
    static const QString kParametersQuestion; // kind 0
    static const QString kPlcLogicQuestion;   // kind 1
    static const QString kOtherQuestion;      // any other kind
    static const QString kExplanation;

    static QString questionText(int kind);

    explicit BackupQuestion(int kind = kBackupParameters) : m_kind(kind) {}

    // Not wanted until Yes; the question for the caller's kind.
    QString show();
    void yes();
    void no();
    bool wanted() const { return m_wanted; }

private:
    int m_kind;
    bool m_wanted = false;
};
