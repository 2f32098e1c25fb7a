#pragma once

#include "platform/ILinkTransport.h"

#include <memory>

namespace q740 {

class IWaiter;

// A new, closed transport for the medium, waiting through waiter.
std::unique_ptr<ILinkTransport> createLinkTransport(LinkMedium medium, IWaiter &waiter);

} // namespace q740
