#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace drivesim {

// The parameter registers of a drive fresh from the factory: the default of every parameter the
// built-in tables hold for the model code and software number, as the words the drive keeps
// (monitor-only rows are the drive's live values and left out). Returns an error text, empty on
// success; words holds (register, word) pairs.
std::string factoryValues(int model, int software, std::vector<std::pair<int, uint16_t>> &words);

} // namespace drivesim
