/*
 * Defines lcStartup, whose debug output is off unless a logging rule enables it.
 */
#include "app/StartupLog.h"

Q_LOGGING_CATEGORY(lcStartup, "q740.app.startup", QtWarningMsg)
