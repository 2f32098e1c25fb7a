#pragma once

#include "platform/ILinkTransport.h"

#include <memory>

namespace q740 {

class IWaiter;

// A new, closed transport for the medium; waiter null means the process-wide waiter of Services.
std::unique_ptr<ILinkTransport> createLinkTransport(LinkMedium medium, IWaiter *waiter = nullptr);

} // namespace q740
