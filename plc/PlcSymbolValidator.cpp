/*
 * Maps the symbol rule onto QValidator's accept-or-refuse states.
 */
#include "plc/PlcSymbolValidator.h"

#include "plc/PlcSymbolRule.h"

QValidator::State PlcSymbolValidator::validate(QString &input, int &) const
{
    // There is no Intermediate state: a text with any refused character is Invalid, so the edit
    // keeps its previous text. The cursor position is neither read nor changed.
    return q740::PlcSymbolRule::accepts(input) ? Acceptable : Invalid;
}
