/*
 * Maps each PlcControl to its layout name through a table generated from the same X-macro list as
 * the enum, so the two stay in step.
 */
#include "plc/settings/PlcControl.h"

#include <array>

namespace q740 {

namespace {

#define Q740_PLC_EDIT_CONTROL_NAME(name) #name,
constexpr std::array<const char *, kPlcControlCount> kControlNames = {
    Q740_PLC_EDIT_CONTROLS(Q740_PLC_EDIT_CONTROL_NAME)};
#undef Q740_PLC_EDIT_CONTROL_NAME

} // namespace

QString PlcControlName(PlcControl control)
{
    const int index = int(control);
    // Count, or any value cast from outside the list, yields an empty string.
    if (index < 0 || index >= kPlcControlCount)
        return {};
    return QString::fromLatin1(kControlNames[index]);
}

} // namespace q740
