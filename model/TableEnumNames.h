#pragma once

// The names of the enumerations that the built-in table files use (`pli...`, `dei...`, `oli...`,
// `aoo...`), spelled exactly as the enumerators, in both directions. An unknown name gives
// nullopt; the table definitions report it with the file and line that holds it.

#include "model/VarDrive.h"

#include <QString>

#include <optional>

namespace q740 {

std::optional<TDependencyIndex> DependencyIndexFromName(const QString &name);
std::optional<TPrmListId> PrmListIdFromName(const QString &name);
std::optional<TOscListId> OscListIdFromName(const QString &name);
std::optional<TAdvancedOscOrder> AdvancedOscOrderFromName(const QString &name);

// The enumerator's name; empty for a value outside the enumeration.
QString DependencyIndexName(TDependencyIndex index);
QString PrmListIdName(TPrmListId id);
QString OscListIdName(TOscListId id);
QString AdvancedOscOrderName(TAdvancedOscOrder order);

} // namespace q740
