#include "monitor/keypad/KeypadStop.h"

#include "monitor/keypad/KeypadCommand.h"
#include "platform/IPrompt.h"
#include "session/DriveSession.h"

#include <memory>
#include <utility>

namespace q740 {

KeypadStop::KeypadStop(DriveSession &session, IPrompt &prompt, QObject *parent)
    : QObject(parent), m_session(session), m_prompt(prompt)
{
    // Pending for the drive the keypad addressed, it goes there when the keypad moves on.
    connect(&session, &DriveSession::currentNodeChanged, this, &KeypadStop::handOff);
    connect(&session, &DriveSession::linkClosed, this, &KeypadStop::dropWithItsLink);
    connect(&session, &DriveSession::linkOpened, this, &KeypadStop::dropWithItsLink);
}

KeypadStopTarget KeypadStop::current() const
{
    return {quint8(m_session.linkState().CurrentDeviceAddress), m_session.linkOpening()};
}

bool KeypadStop::keypadPolls() const
{
    return m_session.polling().KeypadActive;
}

void KeypadStop::press(const KeypadStopTarget &target)
{
    // On a link already gone, sendNow says it was not sent.
    if (keypadPolls() && target == current() && m_session.linkState().DriveOnline) {
        m_pending = target;
        m_again = false;
    } else {
        sendAlone(m_session, m_prompt, target);
    }
}

std::optional<KeypadStopTarget> KeypadStop::take()
{
    return std::exchange(m_pending, std::nullopt);
}

bool KeypadStop::send(const KeypadStopTarget &target)
{
    // No cancel flag: the keypad's close must not cut its own STOP short.
    const bool sent = WriteKeyCommand(m_session, target.address, KeypadCommand::Stop, nullptr);
    const bool again = std::exchange(m_again, false);
    if (sent)
        return true;
    // A link gone meanwhile takes the STOP with it: the next link may reach another drive.
    if (keypadPolls() && !again && m_session.linkState().DriveOnline) {
        // The keypad moved on to another drive, or link, meanwhile: the STOP goes on its own.
        if (target != current()) {
            sendAlone(m_session, m_prompt, target);
            return false;
        }
        // Its write lost, or refused, while the drive answers the rest: it goes once more with the
        // drive's next answer, before any other command (already pending if pressed meanwhile).
        if (!m_pending)
            m_pending = target;
        m_again = true;
        return false;
    }
    sayNotSent(m_session, m_prompt);
    return false;
}

void KeypadStop::keypadClosed()
{
    handOff();
}

void KeypadStop::handOff()
{
    m_again = false;
    if (const std::optional<KeypadStopTarget> target = take())
        sendAlone(m_session, m_prompt, *target);
}

void KeypadStop::dropWithItsLink()
{
    // Nothing goes over another link than the one it was pressed on: that may reach another drive.
    m_again = false;
    if (take())
        sayNotSent(m_session, m_prompt);
}

void KeypadStop::sendAlone(DriveSession &session, IPrompt &prompt, const KeypadStopTarget &target)
{
    // Pressed twice for one drive before it went, it goes once.
    const QByteArray key = QByteArrayLiteral("keypad:stop:") + QByteArray::number(target.address) + ':'
                           + QByteArray::number(target.linkOpening);
    session.Scheduler().post(key, [&session, &prompt, target] { sendNow(session, prompt, target); });
}

void KeypadStop::sendNow(DriveSession &session, IPrompt &prompt, const KeypadStopTarget &target)
{
    if (!session.linkState().DriveOnline || session.linkOpening() != target.linkOpening) {
        sayNotSent(session, prompt);
        return;
    }
    if (session.LineBusy()) {
        // A request made outside the scheduler holds the line (its wait let this step in): the
        // STOP waits for that request's end, as the keypad's own cycle would.
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = connect(&session, &DriveSession::busyChanged, &session,
                              [connection, &session, &prompt, target](bool busy) {
                                  if (busy)
                                      return;
                                  QObject::disconnect(*connection);
                                  sendAlone(session, prompt, target);
                              });
        return;
    }
    if (!WriteKeyCommand(session, target.address, KeypadCommand::Stop, nullptr))
        sayNotSent(session, prompt);
}

void KeypadStop::sayNotSent(DriveSession &session, IPrompt &prompt)
{
    // A box inside a step would hold the line: it comes right after.
    session.Scheduler().post(QByteArrayLiteral("keypad:stop-not-sent"),
                             [&prompt] { prompt.warn(QString::fromLatin1(kNotSent)); },
                             LineScheduler::CommandKind::Window);
}

} // namespace q740
