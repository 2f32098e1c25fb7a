#include "monitor/keypad/KeypadCommand.h"

#include "model/DriveItems.h"
#include "model/VarDriveNumbers.h"
#include "model/VarDriveState.h"
#include "session/DriveSession.h"

namespace q740 {

namespace {

// The command word bits of a key command.
struct KeyBits
{
    const char *name;
    quint16 bits;
    bool set;
};

KeyBits keyBits(KeypadCommand command)
{
    switch (command) {
    case KeypadCommand::Stop: return {"STOP", 0x0001, false};
    case KeypadCommand::Run: return {"RUN", 0x0001, true};
    // The reset bit is set and not cleared: the drive clears it once it has reset.
    case KeypadCommand::Reset: return {"RESET", 0x0008, true};
    case KeypadCommand::Forward: return {"FORWARD", 0x0002, false};
    case KeypadCommand::Reverse: return {"REVERSE", 0x0002, true};
    default: break;
    }
    return {"", 0, false};
}

} // namespace

bool WriteKeyCommand(DriveSession &session, quint8 address, KeypadCommand command, const bool *cancel)
{
    const KeyBits word = keyBits(command);
    if (word.bits == 0)
        return false;
    TableState &tables = Tables();
    if (!UpdateDependencyBits(session.Registers(), address, tables.MonitorTable, tables.ParameterTable,
                              deiOperationSignal, word.bits, word.set, kmoAutoIgnoreError, cancel))
        return false;
    session.LogEvent(QStringLiteral("Keypad %1 command, address: %2").arg(QLatin1String(word.name)).arg(address));
    return true;
}

} // namespace q740
