/*
 * Defines the logging category of the table build, named "q740.model.build".
 */
#include "model/TableBuildLog.h"

Q_LOGGING_CATEGORY(lcTableBuild, "q740.model.build")
