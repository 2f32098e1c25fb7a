/*
 * Builds a new serial or TCP transport for the chosen medium. Either one keeps a reference to the
 * waiter, so the waiter must outlive the returned object.
 */
#include "platform/transport/TransportFactory.h"

#include "platform/transport/SerialTransport.h"
#include "platform/transport/TcpTransport.h"

namespace q740 {

std::unique_ptr<ILinkTransport> createLinkTransport(LinkMedium medium, IWaiter &waiter)
{
    switch (medium) {
    case LinkMedium::Serial:
        return std::make_unique<SerialTransport>(waiter);
    case LinkMedium::Tcp:
        return std::make_unique<TcpTransport>(waiter);
    }
    Q_UNREACHABLE();
    return nullptr;
}

} // namespace q740
