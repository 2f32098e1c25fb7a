#pragma once

// The "Connected?" question: shows the caller's question and answers 2 for Yes, 1 for No, and
// 0 when the window is closed otherwise.

#include <QString>

// Answers of the connection question.
inline constexpr int kConnectedNoAnswer = 0; // closed with the close box
inline constexpr int kConnectedNo = 1;
inline constexpr int kConnectedYes = 2;

struct ConnectionQuestionTexts
{
    QString Comment;
    QString Comment2;
};

class ConnectionQuestion
{
public:
    static const QString kCaption;
    static const QString kYesHint;
    static const QString kNoHint;

    // The question (Comment) and a second line (Comment2, not shown).
    void setTexts(const ConnectionQuestionTexts &texts) { m_texts = texts; }
    // The answer := 0; the caller's texts.
    ConnectionQuestionTexts show();
    void yes();
    void no();
    int answer() const { return m_answer; }

private:
    ConnectionQuestionTexts m_texts;
    int m_answer = kConnectedNoAnswer;
};
