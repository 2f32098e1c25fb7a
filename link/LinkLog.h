#pragma once

#include <QLoggingCategory>

// Debug output of the drive link ("q740.link"): request errors, retries, refused requests.
Q_DECLARE_LOGGING_CATEGORY(lcLink)
