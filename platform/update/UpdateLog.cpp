/*
 * Defines the update client's logging category, named "q740.update".
 */
#include "platform/update/UpdateLog.h"

Q_LOGGING_CATEGORY(lcUpdate, "q740.update")
