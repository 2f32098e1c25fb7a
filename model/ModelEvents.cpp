/*
 * Swaps in a new exit handler and returns the old one; exitProgram calls the handler when one is
 * set, otherwise std::exit.
 */
#include "model/ModelEvents.h"

#include <cstdlib>

namespace q740 {

ModelEvents::ExitHandler ModelEvents::setExitHandler(ExitHandler handler)
{
    ExitHandler previous = std::move(m_exit);
    m_exit = std::move(handler);
    return previous;
}

void ModelEvents::exitProgram(int ExitCode) const
{
    if (m_exit)
        m_exit(ExitCode);
    else
        std::exit(ExitCode);
}

} // namespace q740
