#pragma once

// The keypad window as the polling windows' token routines see it: shown beside them, brought to
// the front, closed. The window implements it; tests record the calls.

namespace q740 {

class IKeypadWindow
{
public:
    virtual ~IKeypadWindow() = default;
    // Shows the keypad without blocking its caller (its show handler activates the keypad).
    virtual void showModeless() = 0;
    virtual void bringToFront() = 0;
    // Closes it (its close handler deactivates the keypad).
    virtual void closeWindow() = 0;
};

} // namespace q740
