// Every window's help topic is one of the topic list, so each help button has its page.
#include "app/dialogs/ModelSelection.h"
#include "app/dialogs/ProgramProperties.h"
#include "app/editdialog/ParameterEditController.h"
#include "plc/editor/PlcFormController.h"
#include "session/SerialSetupController.h"
#include "platform/help/HelpTopics.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace q740 {
namespace {

TEST(HelpCallers, EveryCallersTopicIsInTheList)
{
    // Topics are turned into QStrings so that contains() compares their text, not their char
    // pointers.
    QStringList topics;
    for (const char *topic : HelpTopics::kAll)
        topics << QString::fromLatin1(topic);
    // The char-pointer constants go through fromLatin1, while ModelSelection's and
    // ProgramProperties' topics go into the list as they are.
    const QStringList callers = {QString::fromLatin1(SerialSetupController::kHelpTopic),
                                 ModelSelection::kHelpTopic, ProgramProperties::kHelpTopic,
                                 QString::fromLatin1(ParameterEditController::kHelpTopic),
                                 QString::fromLatin1(PlcFormController::kHelpTopic)};
    for (const QString &topic : callers)
        EXPECT_TRUE(topics.contains(topic)) << topic.toStdString();
    // This pins each caller's exact spelling and order, so renaming a topic in both the list and
    // its caller still fails here.
    EXPECT_EQ(callers, (QStringList{QStringLiteral("Establish_Communication"), QStringLiteral("Selecting_Device_Type"),
                                    QStringLiteral("Program_Setup"), QStringLiteral("Edit_Parameters"),
                                    QStringLiteral("PLC")}));
}

} // namespace
} // namespace q740
