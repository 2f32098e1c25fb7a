#pragma once

// Checks the built-in tables as the builder would define them for every selection: each of the
// 14 software versions with each of the 41 drive models. A parameter row must have
// minimum <= default <= maximum, a divisor of 1, 10, 100 or 1000, each value × divisor a whole
// register word (-32768..32767 when the minimum is below 0, else 0..65535), a list kind exactly
// when it is a list row, and a list row divisor 1 and items in its range (its default among them)
// wherever it exists; registers follow group × 256 + index except for the few rows that share or
// shift theirs. Also counts the value cells that were chosen rather than given.

#include "model/tables/TableData.h"
#include "model/tables/TableError.h"

namespace q740 {

struct ChosenCellCounts
{
    int defaults = 0;
    int minimums = 0;
    int maximums = 0;
    int divisors = 0;

    int total() const { return defaults + minimums + maximums + divisors; }
    bool operator==(const ChosenCellCounts &other) const = default;
};

class TableConsistencyCheck
{
public:
    // One error per row and kind of fault, naming the first selection that shows it.
    static TableErrors run(const TableData &data);
    static ChosenCellCounts countChosenCells(const TableData &data);
    // The register a row must have: group × 256 + index, or its listed exception.
    static quint16 expectedRegister(const ParameterRow &row);
};

} // namespace q740
