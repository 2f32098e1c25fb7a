#pragma once

// The "Connected?" question: shows the caller's question and answers ConnectedAnswer 2 for Yes,
// 1 for No, and leaves 0 when the window is closed otherwise.

#include <QString>

struct TConnectionQuestionTexts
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

    // ConnectedAnswer := 0; the caller's texts.
    TConnectionQuestionTexts show();
    void yes();
    void no();
};
