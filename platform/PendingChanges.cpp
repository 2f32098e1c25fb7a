/*
 * Queues changes until built() is called, then runs each queued change whose context still exists;
 * after that, add runs a change at once.
 */
#include "platform/PendingChanges.h"

#include <QObject>

#include <cassert>
#include <utility>

namespace q740 {

void PendingChanges::add(QObject *context, std::function<void()> change)
{
    assert(context);
    if (m_built)
        change();
    else
        m_waiting.push_back({context, std::move(change)});
}

void PendingChanges::built()
{
    // Set before the queue runs, so a change that adds another runs it at once instead of
    // appending to the list being walked.
    m_built = true;
    for (Change &change : std::exchange(m_waiting, {})) {
        if (change.context)
            change.run();
    }
}

} // namespace q740
