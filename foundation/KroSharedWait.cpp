// KroShared: wait and cancel.

#include "foundation/KroShared.h"

#include "platform/IWaiter.h"
#include "platform/Services.h"

void WaitMs(quint32 milliseconds, const bool *cancel)
{
    q740::Services::waiter().wait(milliseconds, cancel);
}
