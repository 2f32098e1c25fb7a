#pragma once

// The software-version and drive-model lists, defined from the built-in table data, the lookups
// that turn model codes into model texts and back, and the per-model value tables.

#include "model/Currency.h"

#include <QString>

// The 14 software versions: names and display texts with the version number in the system's
// number format ("1.00 Software", or "1,00 Software" with a decimal comma).
bool DefineFlashVersions();
// The 41 drive models, each standing for one model code.
bool DefineDriveModels();

// The 1-based index of the first of the DriveModelCount models that stands for ModelCode; Default
// when none does.
int FindModelIndex(int ModelCode, int Default);
// The model name (the text before the first ": ", trimmed) or, with RightPart, the rating (the
// text after it); "UNKNOWN" for a code of no model, a text without ": " or an empty part.
QString GetModelText(int ModelCode, bool RightPart);
QString GetModelName(int ModelCode);   // e.g. "Q740-2001"
QString GetModelRating(int ModelCode); // e.g. "1HP / 0.75kW 230V"
// The code of the first model whose name equals Text (any letter case); for "UNKNOWN" (any case)
// the code of the first model; -1 otherwise.
int FindModelByText(const QString &Text);

// Element ModelIndex (1 to 41) of per-model table Table (ModelDefaultTables); 0 for a table that
// nothing reads or an index outside 1 to 41.
Currency GetModelDefault(int Table, int ModelIndex);
