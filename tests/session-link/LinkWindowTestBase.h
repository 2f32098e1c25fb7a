#pragma once

// The link window's controller on a drive session with a scripted drive: an in-memory settings
// store, a scripted prompt that also writes into a shared log, a recorder of what the main window
// shows (the event log, the OLN button and the status bar, which follow the session's signals), a
// fixed list of serial devices and the shared state reset for every test.

#include "support/drive/FakeDrive.h"
#include "SoftwareVersionSignal.h"
#include "link/OnlineButton.h"
#include "session/SerialSetupController.h"
#include "session/DriveSession.h"
#include "model/VarDriveState.h"
#include "platform/MemorySettingsStore.h"
#include "support/FreshSharedState.h"
#include "support/ManualWaiter.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace q740::test {

// Everything the link shows, in order: "event:TEXT", "button:&ONLINE", "status", "help:TOPIC",
// and "prompt:TEXT" from the prompt below.
struct ShownLog
{
    QStringList lines;
};

class RecordingButton : public IOnlineButton
{
public:
    explicit RecordingButton(ShownLog &log) : m_log(log) {}
    void SetOnlineState(const OnlineButtonState &state) override
    {
        this->state = state;
        m_log.lines << QStringLiteral("button:") + state.Caption;
    }
    OnlineButtonState state;

private:
    ShownLog &m_log;
};

// What the main window does with the session's event log and link signals.
class RecordingHooks
{
public:
    explicit RecordingHooks(ShownLog &log) : button(log), m_log(log) {}
    void LogEvent(const QString &text)
    {
        events << text;
        m_log.lines << QStringLiteral("event:") + text;
    }
    void UpdateStatusPanels()
    {
        ++statusUpdates;
        m_log.lines << QStringLiteral("status");
    }
    void GetHelp(const QString &topic) { m_log.lines << QStringLiteral("help:") + topic; }
    void ShowLink(bool online)
    {
        button.SetOnlineState(OnlineButtonState::ForOnline(online));
        UpdateStatusPanels();
    }
    // Follows the session as the main window does.
    void follow(DriveSession &session)
    {
        QObject::connect(&session.eventLog(), &EventLog::eventLogged, &context,
                         [this](const QString &text) { LogEvent(text); });
        QObject::connect(&session, &DriveSession::linkOpened, &context, [this] { ShowLink(true); });
        QObject::connect(&session, &DriveSession::linkClosed, &context, [this] { ShowLink(false); });
    }

    QStringList events;
    int statusUpdates = 0;
    RecordingButton button;
    QObject context;

private:
    ShownLog &m_log;
};

class LoggingPrompt : public ScriptedPrompt
{
public:
    explicit LoggingPrompt(ShownLog &log) : m_log(log) {}
    PromptButton askNow(const PromptRequest &request) override
    {
        m_log.lines << QStringLiteral("prompt:") + request.text;
        return ScriptedPrompt::askNow(request);
    }

private:
    ShownLog &m_log;
};

// The in-memory store, noting how deep inside batches each write came.
class BatchRecordingStore : public MemorySettingsStore
{
public:
    bool writeText(const QString &key, const QString &name, const QString &text) override
    {
        writeDepths << depth;
        return MemorySettingsStore::writeText(key, name, text);
    }
    void beginBatch() override
    {
        ++depth;
        ++batches;
    }
    bool endBatch() override
    {
        --depth;
        return true;
    }

    int depth = 0;
    int batches = 0;
    QList<int> writeDepths;
};

class LinkWindowTestBase : public ::testing::Test, protected FreshSharedState
{
protected:
    LinkWindowTestBase()
    {
        AddSoftwareVersionSignal();
        hooks.follow(session);
        session.setTransportFactory([this](LinkMedium medium) {
            media << medium;
            busyAtOpen << pollingState().BusyCount.load();
            return fake;
        });
        session.setErrorPrompt([this](const QString &message, bool) {
            log.lines << QStringLiteral("dialog:") + message;
            if (answers.isEmpty()) {
                ADD_FAILURE() << "unexpected error dialog: " << message.toStdString();
                return meaAbort;
            }
            return answers.takeFirst();
        });
        wire(controller);
    }

    // Gives a controller the test's pause (unless it keeps its own), port list and help.
    void wire(SerialSetupController &c, bool recordPause = true)
    {
        if (recordPause)
            c.setSleep([this](int ms) { sleeps << ms; });
        c.setPortLister([this] {
            ++portListings;
            return ports;
        });
        c.setHelp([this](const QString &topic) { hooks.GetHelp(topic); });
    }

    ~LinkWindowTestBase() override
    {
        EXPECT_EQ(prompt.pendingCount(), 0) << "expected prompts that never came";
        EXPECT_TRUE(answers.isEmpty()) << "error dialog answers left over";
    }

    QString stored(const char *name) const
    {
        return store.readText(kKey, QString::fromLatin1(name)).value_or(QStringLiteral("<missing>"));
    }
    void put(const char *name, const QString &text) { store.writeText(kKey, QString::fromLatin1(name), text); }

    static inline const QString kKey = QStringLiteral("SOFTWARE\\ZEMO\\Q740\\COM\\SETTINGS\\SETUP");

    ShownLog log;
    BatchRecordingStore store;
    LoggingPrompt prompt{log};
    ManualWaiter waiter;
    RecordingHooks hooks{log};
    std::shared_ptr<FakeTransport> fake = std::make_shared<FakeTransport>(waiter);
    FakeDrive drive{fake, 1};
    DriveSession session{waiter, prompt};

    LinkState &linkState() { return session.linkState(); }
    const PollingState &pollingState() const { return session.polling(); }
    SerialSetupController controller{session, store};
    QList<SerialPortEntry> ports;
    int portListings = 0;
    QList<LinkMedium> media;
    QList<int> busyAtOpen;
    QList<int> sleeps;
    QList<TKroModbus_ErrorEventAction> answers;
};

} // namespace q740::test
