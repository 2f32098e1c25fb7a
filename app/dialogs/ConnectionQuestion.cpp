#include "app/dialogs/ConnectionQuestion.h"

#include "app/dialogs/DialogAnswers.h"

const QString ConnectionQuestion::kCaption = QStringLiteral("Connected?");
const QString ConnectionQuestion::kYesHint = QStringLiteral("Continue and start scanning...");
const QString ConnectionQuestion::kNoHint = QStringLiteral("No, continue to selection window");

TConnectionQuestionTexts ConnectionQuestion::show()
{
    DialogAnswers().ConnectedAnswer = kConnectedNoAnswer;
    return {DialogAnswers().ConnectedComment, DialogAnswers().ConnectedComment2};
}

void ConnectionQuestion::yes()
{
    DialogAnswers().ConnectedAnswer = kConnectedYes;
}

void ConnectionQuestion::no()
{
    DialogAnswers().ConnectedAnswer = kConnectedNo;
}
