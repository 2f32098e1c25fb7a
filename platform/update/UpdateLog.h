#pragma once

#include <QLoggingCategory>

// Messages of the update client. They name files and outcomes only: never an address,
// a user name or a password of the update server or the proxy.
Q_DECLARE_LOGGING_CATEGORY(lcUpdate)
