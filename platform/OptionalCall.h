#pragma once

// Calls through a std::function that may be empty, for the structs of entries that windows of one
// library fill for another: an empty entry does nothing, or answers the value the caller names.

#include <functional>
#include <utility>

namespace q740 {

template <typename... Parameters, typename... Arguments>
void CallIfSet(const std::function<void(Parameters...)> &entry, Arguments &&...arguments)
{
    if (entry)
        entry(std::forward<Arguments>(arguments)...);
}

template <typename Result, typename... Parameters, typename... Arguments>
Result CallOr(const std::function<Result(Parameters...)> &entry, Result empty, Arguments &&...arguments)
{
    return entry ? entry(std::forward<Arguments>(arguments)...) : empty;
}

} // namespace q740
