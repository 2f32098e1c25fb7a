#pragma once

#include "platform/IPrompt.h"

#include <QList>

#include <functional>

namespace q740::test {

// Answers prompts from a script. A prompt nobody expected, or an expected one that never
// came, fails the running test; every prompt shown is kept for assertions on its text.
class ScriptedPrompt : public IPrompt
{
public:
    ~ScriptedPrompt() override;

    // The next prompt must contain textPart; it is answered with answer.
    ScriptedPrompt &expect(const QString &textPart, PromptButton answer = PromptButton::Ok);
    // The next file dialog returns fileName (empty: cancelled).
    ScriptedPrompt &expectFile(const QString &fileName);
    // Prompts are answered with answer without being checked (for tests that count them).
    void answerAllWith(PromptButton answer) { m_answerAll = answer; }
    // File dialogs are cancelled without being checked (for tests that press whatever a window has).
    void cancelAllFileDialogs() { m_cancelFiles = true; }

    PromptButton askNow(const PromptRequest &request) override;
    QString openFileNameNow(const FileDialogRequest &request) override;
    QString saveFileNameNow(const FileDialogRequest &request) override;
    void beep() override { ++m_beeps; }
    // Answered like ask() on the message with its lines; the request is kept for assertions.
    PromptButton askListNow(const PromptListRequest &request) override;

    const QList<PromptListRequest> &lists() const { return m_lists; }

    const QList<PromptRequest> &shown() const { return m_shown; }
    // Runs while a message or question is shown, before it is answered: what goes on meanwhile
    // (the event loop of a real box).
    std::function<void(const PromptRequest &)> whileShown;
    const QList<FileDialogRequest> &fileDialogs() const { return m_fileDialogs; }
    QStringList shownTexts() const;
    int pendingCount() const { return int(m_expected.size() + m_files.size()); }
    int beeps() const { return m_beeps; }

private:
    struct Expectation
    {
        QString textPart;
        PromptButton answer;
    };
    QList<Expectation> m_expected;
    QStringList m_files;
    QList<PromptRequest> m_shown;
    QList<FileDialogRequest> m_fileDialogs;
    QList<PromptListRequest> m_lists;
    PromptButton m_answerAll = PromptButton::None;
    bool m_cancelFiles = false;
    int m_beeps = 0;
};

} // namespace q740::test
