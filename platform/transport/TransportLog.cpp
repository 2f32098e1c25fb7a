/*
 * Defines the "q740.transport" category that both transports log to.
 */
#include "platform/transport/TransportLog.h"

namespace q740 {

Q_LOGGING_CATEGORY(lcTransport, "q740.transport")

} // namespace q740
