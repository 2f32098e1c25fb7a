#pragma once

// Header only: the test support library links the platform alone, while this fixture needs the
// drive session and the link window's controller, which every test that includes it links already.

#include "session/SerialSetupController.h"
#include "session/DriveSession.h"
#include "platform/IWaiter.h"
#include "platform/MemorySettingsStore.h"
#include "support/FreshSharedState.h"
#include "support/ScriptedPrompt.h"
#include "support/SimFixture.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace q740::test {

// How the link reaches the drive simulator: RTU on its pseudo-terminal, Modbus TCP, or RTU frames
// over TCP.
enum class SimMedium { Rtu, Tcp, RtuOverTcp };

inline const char *simMediumName(SimMedium medium)
{
    switch (medium) {
    case SimMedium::Rtu: return "Rtu";
    case SimMedium::Tcp: return "Tcp";
    case SimMedium::RtuOverTcp: return "RtuOverTcp";
    }
    return "Unknown";
}

// Base of tests that talk to the drive simulator through the drive session, the way the program
// does: the settings store, prompt and waiter are installed as services, the link settings are
// written to the store and the link window's controller opens the session from them. Each test
// starts from the shared records' start values. Link errors are
// recorded in dialogs and answered from answers (Abort once they run out). TearDown closes the
// link before the simulator stops.
class SimLinkFixture : public SimFixture, protected FreshSharedState
{
protected:
    SimLinkFixture()
    {
        controller.setSleep([](int) {});
        session.setErrorPrompt([this](const QString &message, bool) {
            dialogs << message;
            return answers.isEmpty() ? meaAbort : answers.takeFirst();
        });
    }

    void TearDown() override
    {
        controller.Close_Communications();
        SimFixture::TearDown();
    }

    // One value of the saved link settings.
    void put(const char *name, const QString &text)
    {
        store.writeText(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\COM\\SETTINGS\\SETUP"), QString::fromLatin1(name), text);
    }

    // Saves link settings that reach the running simulator over medium, with no delay between
    // requests and responseTimeoutMs (ms) as the response time-out of both serial and TCP, then
    // goes online from them. A failure is reported to GoogleTest with the prompts shown.
    [[nodiscard]] bool goOnlineAt(SimMedium medium, int responseTimeoutMs = 30)
    {
        const QString timeout = QString::number(responseTimeoutMs);
        put("TRANSMISSION_DELAY", QStringLiteral("0"));
        put("RESPONSE_DELAY", timeout);
        put("ModbusTcp_RequestDelay", QStringLiteral("0"));
        put("ModbusTcp_ResponseTimeout", timeout);
        put("ModbusTcp_Host", QStringLiteral("127.0.0.1"));
        switch (medium) {
        case SimMedium::Rtu:
            put("MEDIUM", QStringLiteral("0"));
            put("PORTDEVICE", ptyPath());
            break;
        case SimMedium::Tcp:
            put("MEDIUM", QStringLiteral("1"));
            put("ModbusTcp_Port", QString::number(tcpPort()));
            break;
        case SimMedium::RtuOverTcp:
            put("MEDIUM", QStringLiteral("1"));
            put("ModbusTcp_Medium", QStringLiteral("1"));
            put("ModbusTcp_Port", QString::number(rtuTcpPort()));
            break;
        }
        const bool online = controller.GoOnlineWithoutWindow();
        EXPECT_TRUE(online) << prompt.shownTexts().join(" / ").toStdString();
        return online;
    }

    // The link window's test of the drive at the typed address, run to its end (100 %); the
    // requests it sent.
    QList<SimRequest> runLinkTest(const QString &address)
    {
        SerialSetupValues v = controller.Values();
        v.Address = address;
        controller.SetValues(v);
        int last = -1;
        controller.TestComClick([&](int percent, const QString &) { last = percent; });
        EXPECT_EQ(last, 100);
        return newRequests();
    }

    // Unit 1's motor run from the line: run and frequency sources on the line, the reference
    // (0.01 Hz), the run bit, and rampMs of the simulator's manual clock gone by.
    void runMotorFromLine(int referenceCentiHertz, int rampMs)
    {
        command(QStringLiteral("set 1 0x0002 2"));
        command(QStringLiteral("set 1 0x0005 3"));
        command(QStringLiteral("set 1 0x2502 %1").arg(referenceCentiHertz));
        command(QStringLiteral("set 1 0x2501 1"));
        command(QStringLiteral("clock step %1").arg(rampMs));
    }

    // Kills the simulator with message expected, then runs step until the message is shown (at
    // most maxSteps times). Gives what look found while the message was shown, or nothing when it
    // never was.
    std::optional<QStringList> killSimUntilShown(const QString &message, int maxSteps,
                                                 const std::function<void()> &step,
                                                 const std::function<QStringList()> &look)
    {
        prompt.expect(message);
        std::optional<QStringList> seen;
        prompt.whileShown = [&](const PromptRequest &) { seen = look(); };
        killSim();
        for (int i = 0; i < maxSteps && !seen; ++i)
            step();
        prompt.whileShown = {};
        return seen;
    }

    MemorySettingsStore store;
    ScriptedPrompt prompt;
    EventLoopWaiter waiter;
    DriveSession session{waiter, prompt};
    SerialSetupController controller{session, store};

    LinkState &linkState() { return session.linkState(); }
    const PollingState &pollingState() const { return session.polling(); }
    QStringList dialogs;
    QList<TKroModbus_ErrorEventAction> answers;
};

} // namespace q740::test
