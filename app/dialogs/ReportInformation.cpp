/*
 * Defines the caption of the report information editor window.
 */
#include "app/dialogs/ReportInformation.h"

const QString ReportInformation::kCaption = QStringLiteral("Report Information");
