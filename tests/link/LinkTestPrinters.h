#pragma once

#include "link/KroModbusTypes.h"

#include <ostream>

// Results print as their number and text in test failures.
inline void PrintTo(TKroModbus_CheckResponseError error, std::ostream *os)
{
    *os << int(error) << " (" << CheckResponseErrorText(error).toStdString() << ")";
}

inline void PrintTo(TKroModbus_ErrorEventAction action, std::ostream *os)
{
    static const char *const names[] = {"meaAbort", "meaIgnore", "meaRetry"};
    *os << (int(action) < 3 ? names[int(action)] : "?");
}
