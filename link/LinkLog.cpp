/*
 * Defines the lcLink logging category, named "q740.link", which LinkLog.h declares.
 */
#include "link/LinkLog.h"

Q_LOGGING_CATEGORY(lcLink, "q740.link")
