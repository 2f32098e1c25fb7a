#pragma once

// An enumeration that keeps its enumerators' spelling beside it as one text, so the names the table
// files use are written once, as the enumerators themselves, and cannot drift from their values.

#include <cstddef>
#include <string_view>

// Declares `enum Name : Underlying { ... }` and `kNameEnumerators`, the enumerator list as written
// (comments dropped, commas between the names). The enumerators take no initialisers, so a name's
// position in the list is its value.
#define Q740_NAMED_ENUM(Name, Underlying, ...)                                                                 \
    enum Name : Underlying { __VA_ARGS__ };                                                                    \
    inline constexpr std::string_view k##Name##Enumerators = #__VA_ARGS__

namespace q740 {

// The number of names in such a list; a trailing comma adds none.
constexpr std::size_t enumeratorCount(std::string_view list)
{
    std::size_t count = 0;
    bool inName = false;
    for (const char c : list) {
        if (c == ',') {
            inName = false;
        } else if (c != ' ' && c != '\t' && c != '\n' && !inName) {
            inName = true;
            ++count;
        }
    }
    return count;
}

} // namespace q740
