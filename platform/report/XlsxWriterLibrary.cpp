/*
 * Fills the function table once, on first use, with the addresses of the functions in the linked
 * library, in the list's order.
 */
#include "platform/report/XlsxWriterLibrary.h"

namespace q740 {

const XlsxWriterFunctions &XlsxWriterLibrary::functions()
{
    static const XlsxWriterFunctions linked{
#define Q740_XLSXWRITER_LINKED(fn) &::fn,
        Q740_XLSXWRITER_FUNCTIONS(Q740_XLSXWRITER_LINKED)
#undef Q740_XLSXWRITER_LINKED
    };
    return linked;
}

} // namespace q740
