/*
 * Answers prompts and file dialogs from two queues, filled by expect and expectFile and taken
 * first in, first out. Every request is recorded before it is answered, so assertions see it even
 * when it fails the test. The destructor fails the test once for each queued answer that was never
 * used.
 */
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

namespace q740::test {

ScriptedPrompt::~ScriptedPrompt()
{
    for (const Expectation &e : m_expected)
        ADD_FAILURE() << "expected prompt never shown: " << e.textPart.toStdString();
    for (const QString &f : m_files)
        ADD_FAILURE() << "expected file dialog never shown (would answer " << f.toStdString() << ")";
}

ScriptedPrompt &ScriptedPrompt::expect(const QString &textPart, PromptButton answer)
{
    m_expected.append({textPart, answer});
    return *this;
}

ScriptedPrompt &ScriptedPrompt::expectFile(const QString &fileName)
{
    m_files.append(fileName);
    return *this;
}

QStringList ScriptedPrompt::shownTexts() const
{
    QStringList texts;
    for (const PromptRequest &r : m_shown)
        texts << r.text;
    return texts;
}

PromptButton ScriptedPrompt::askNow(const PromptRequest &request)
{
    m_shown.append(request);
    if (whileShown)
        whileShown(request);
    // answerAllWith skips the queue altogether, so any expectations still queued stay there and
    // fail the test at destruction.
    if (m_answerAll != PromptButton::None)
        return m_answerAll;
    if (m_expected.isEmpty()) {
        ADD_FAILURE() << "unexpected prompt: " << request.text.toStdString();
        // An unexpected prompt is refused: Cancel when the box offers it, otherwise No.
        return request.buttons.testFlag(PromptButton::Cancel) ? PromptButton::Cancel : PromptButton::No;
    }
    const Expectation e = m_expected.takeFirst();
    // The expectation is used up even when its text does not match, so later prompts keep their
    // place in the script.
    EXPECT_TRUE(request.text.contains(e.textPart))
        << "prompt \"" << request.text.toStdString() << "\" does not contain \"" << e.textPart.toStdString()
        << "\"";
    return e.answer;
}

PromptButton ScriptedPrompt::askListNow(const PromptListRequest &request)
{
    m_lists.append(request);
    // Expectations may name a line of the list as well as the message.
    return askNow(request.asPlainRequest());
}

QString ScriptedPrompt::openFileNameNow(const FileDialogRequest &request)
{
    m_fileDialogs.append(request);
    // cancelAllFileDialogs applies only once the queue is empty: queued file names are still
    // returned first, in order.
    if (m_files.isEmpty() && m_cancelFiles)
        return {};
    if (m_files.isEmpty()) {
        ADD_FAILURE() << "unexpected open dialog: " << request.title.toStdString();
        return {};
    }
    return m_files.takeFirst();
}

QString ScriptedPrompt::saveFileNameNow(const FileDialogRequest &request)
{
    m_fileDialogs.append(request);
    if (m_files.isEmpty() && m_cancelFiles)
        return {};
    if (m_files.isEmpty()) {
        ADD_FAILURE() << "unexpected save dialog: " << request.title.toStdString();
        return {};
    }
    return m_files.takeFirst();
}

} // namespace q740::test
