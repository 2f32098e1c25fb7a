/*
 * Records the Connected? answer: show resets it to 0 and hands back the caller's texts, so a
 * window closed without Yes or No reads as 0.
 */
#include "app/dialogs/ConnectionQuestion.h"

const QString ConnectionQuestion::kCaption = QStringLiteral("Connected?");
const QString ConnectionQuestion::kYesHint = QStringLiteral("Continue and start scanning...");
const QString ConnectionQuestion::kNoHint = QStringLiteral("No, continue to selection window");

ConnectionQuestionTexts ConnectionQuestion::show()
{
    m_answer = kConnectedNoAnswer;
    return m_texts;
}

void ConnectionQuestion::yes()
{
    m_answer = kConnectedYes;
}

void ConnectionQuestion::no()
{
    m_answer = kConnectedNo;
}
