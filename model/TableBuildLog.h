#pragma once

// Logging category of the table builder and the build sequence.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcTableBuild)
