/*
 * Judges the edit's whole text by the symbol rule alone and never answers Intermediate.
 */
#include "plc/editor/PlcSymbolValidator.h"

#include "plc/ladder/PlcSymbolRule.h"

namespace q740 {

QValidator::State PlcSymbolValidator::validate(QString &input, int &) const
{
    return PlcSymbolRule::accepts(input) ? Acceptable : Invalid;
}

} // namespace q740
