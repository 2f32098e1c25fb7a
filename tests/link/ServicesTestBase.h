#pragma once

// A link opened on a scripted drive, with the register services on top, a scripted error dialog
// and a record of the event texts: the base of the register and drive-PLC service tests.

#include "LinkTestPrinters.h"
#include "link/KroModbus.h"
#include "link/LinkRegisterServices.h"
#include "support/ManualWaiter.h"
#include "support/ScriptedPrompt.h"
#include "support/drive/FakeDrive.h"
#include "support/ScriptedLine.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace q740::test {

class ServicesTestBase : public ::testing::Test
{
protected:
    ServicesTestBase()
    {
        EXPECT_TRUE(openScriptedLine(link, fake));
        services.setEventSink([this](const QString &text) { events << text; });
        services.setErrorPrompt([this](const QString &message, bool allowIgnore) {
            dialogs << message;
            EXPECT_FALSE(allowIgnore) << "the dialog is only shown when Ignore is not allowed";
            if (answers.isEmpty()) {
                ADD_FAILURE() << "unexpected error dialog: " << message.toStdString();
                return meaAbort;
            }
            return answers.takeFirst();
        });
    }

    void TearDown() override { EXPECT_TRUE(answers.isEmpty()) << "error dialog answers left over"; }

    ManualWaiter waiter;
    std::shared_ptr<FakeTransport> fake = std::make_shared<FakeTransport>(waiter);
    FakeDrive drive{fake, 1};
    TKroModbus link{waiter};
    ScriptedPrompt prompt; // the error and busy questions are scripted by the tests' own seams
    LinkRegisterServices services{link, prompt};
    QStringList events;
    QStringList dialogs;
    QList<TKroModbus_ErrorEventAction> answers;
};

} // namespace q740::test
