#pragma once

// Header only (the support library links the platform alone): finds a row of the built
// ParameterTable by its parameter identifier ("17-02").

#include "model/VarDriveState.h"

#include <QString>

#include <gtest/gtest.h>

namespace q740::test {

// The row of the identifier; 0 when the built tables have none.
inline int parameterRowOf(const QString &id)
{
    const PrmTable &table = Tables().ParameterTable;
    for (int row = 1; row <= table.count(); ++row)
        if (table.row(row) && table.row(row)->PARAMETER_ID == id)
            return row;
    return 0;
}

// For a row the test relies on: a missing one fails the test and gives `missing`, so a fixture can
// carry on without touching a null row.
inline int requiredParameterRowOf(const QString &id, int missing = 0)
{
    const int row = parameterRowOf(id);
    if (row > 0)
        return row;
    ADD_FAILURE() << "no row " << id.toStdString();
    return missing;
}

} // namespace q740::test
