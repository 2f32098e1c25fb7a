#pragma once

// The keypad's STOP, from the press to the drive. A motor must never miss its stop: a STOP the user
// pressed reaches the drive it was pressed for, once, whatever closes around it, and where it
// truly cannot, the user is told.
//
// - Pressed, it is for the drive the keypad addressed then (CurrentDeviceAddress), over the link
//   that was open then. A click that waited for the step on the line is judged by what the keypad
//   showed at the press (KeypadStopPress), not by what it shows when the click runs.
// - Pending, it waits for the keypad's next cycle, which sends it before any other command. It
//   waits also while the drive does not answer: it goes with the drive's first answer.
// - Taken by the cycle, its read-then-write of the command word is never cut short by the keypad's
//   close: the close comes in the middle of a cycle when the program closes the keypad.
// - It goes out on its own, once per drive, when it is still pending as the keypad closes or moves
//   to another drive, and when it is pressed for a drive the keypad does not poll (a click on the
//   closed keypad, or one for the drive it polled before). That send needs nothing of the keypad
//   (its window may be gone): it runs right after the step on the line, never inside the close
//   itself, so the window has gone first; it waits while another request holds the line.
// - It is never sent over a later link than the one it was pressed on, which may reach another
//   drive: a link that closes or is opened anew drops it.
// - A STOP whose write fails in the cycle of a keypad still shown (the write or its reply lost, or
//   the drive refusing it) is pending again: it goes once more with the drive's next answer, before
//   any other command.
// - "The Q740 does not answer: the STOP command was not sent." comes right after the step when a
//   STOP is dropped with its link, or finds no drive when it goes on its own, or when the keypad
//   closed while its cycle's write failed, or when its second write in the keypad fails too: then
//   it is dropped, and the keypad's other keys go on.

#include <QObject>

#include <optional>

namespace q740 {

class DriveSession;
class IPrompt;

// The drive a STOP is for: its address, on the link's opening it was pressed on.
struct KeypadStopTarget
{
    quint8 address = 0;
    int linkOpening = 0;

    friend bool operator==(const KeypadStopTarget &, const KeypadStopTarget &) = default;
};

// What the keypad showed when its STOP key was pressed: the click is judged by this.
struct KeypadStopPress
{
    bool online = false;             // the link was open
    bool commLost = false;           // the drive did not answer the last cycle
    bool serialControlSeen = false;  // the drive was under serial sequence control when it last answered
    bool controlOn = false;          // the CSEQ LED was lit
    bool running = false;            // the motor ran
    KeypadStopTarget target;
};

class KeypadStop : public QObject
{
public:
    // A STOP on its own that could not be sent.
    static constexpr const char *kNotSent = "The Q740 does not answer: the STOP command was not sent.";

    KeypadStop(DriveSession &session, IPrompt &prompt, QObject *parent = nullptr);

    // The drive the keypad addresses now, over the link open now.
    KeypadStopTarget current() const;

    // A STOP pressed for target: pending while the keypad polls that drive over the link still
    // open, otherwise on its own. Pressed again before it went, it goes once.
    void press(const KeypadStopTarget &target);
    bool pending() const { return m_pending.has_value(); }
    // The pending STOP, for the cycle that sends it now; nullopt when none is pending.
    std::optional<KeypadStopTarget> take();
    // The cycle's write of a STOP it took: never cut short. A first failure in a keypad still shown
    // makes it pending again; a second one, or one once the keypad has closed, is said after the
    // step. True when the drive has it.
    bool send(const KeypadStopTarget &target);
    // The keypad closes: a pending STOP goes out on its own.
    void keypadClosed();

private:
    bool keypadPolls() const;
    void handOff();
    void dropWithItsLink();
    // Once per drive, after the step on the line; needs nothing but the session and the prompt.
    static void sendAlone(DriveSession &session, IPrompt &prompt, const KeypadStopTarget &target);
    static void sendNow(DriveSession &session, IPrompt &prompt, const KeypadStopTarget &target);
    static void sayNotSent(DriveSession &session, IPrompt &prompt);

    DriveSession &m_session;
    IPrompt &m_prompt;
    std::optional<KeypadStopTarget> m_pending;
    // The pending (or taken) STOP is the second try of one whose write failed.
    bool m_again = false;
};

} // namespace q740
