#pragma once

// The commands of the keypad's keys, and the one routine that writes a key's bits of the drive's
// command word.

#include <QtGlobal>

namespace q740 {

class DriveSession;

// The commands the keys leave pending, in the order a cycle sends them (one per cycle).
enum class KeypadCommand { Stop, Run, Reset, Forward, Reverse, Reference, SerialOn, SerialOff };
inline constexpr int kKeypadCommandCount = 8;

// Writes the bits of a key command (STOP, RUN, RESET, FORWARD, REVERSE) into the command word of
// the drive at address, read first so its other bits stay, and logs the command; false when a
// request failed (errors are ignored quietly: no box inside a step). cancel: ends the requests at
// their next wait (null: nothing does).
bool WriteKeyCommand(DriveSession &session, quint8 address, KeypadCommand command, const bool *cancel);

} // namespace q740
