// KroShared: wait and cancel.

#include "foundation/KroShared.h"

#include "platform/IWaiter.h"

void WaitMs(q740::IWaiter &waiter, quint32 milliseconds, const bool *cancel)
{
    waiter.wait(milliseconds, cancel);
}
