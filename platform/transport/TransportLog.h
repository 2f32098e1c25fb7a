#pragma once

#include <QLoggingCategory>

namespace q740 {

// Messages of the serial and TCP transports ("q740.transport").
Q_DECLARE_LOGGING_CATEGORY(lcTransport)

} // namespace q740
