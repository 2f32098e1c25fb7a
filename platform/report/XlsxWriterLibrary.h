#pragma once

#include <xlsxwriter.h>

namespace q740 {

// Every libxlsxwriter function the spreadsheet export calls. Listed once: the table below and its
// loading are both made from this list, so a function cannot be declared and left unresolved.
#define Q740_XLSXWRITER_FUNCTIONS(X)                                                                      \
    X(workbook_new_opt)                                                                                   \
    X(workbook_add_worksheet)                                                                             \
    X(workbook_add_format)                                                                                \
    X(workbook_close)                                                                                     \
    X(worksheet_write_string)                                                                             \
    X(worksheet_write_blank)                                                                              \
    X(worksheet_write_rich_string)                                                                        \
    X(worksheet_merge_range)                                                                              \
    X(worksheet_insert_image_buffer_opt)                                                                  \
    X(worksheet_repeat_rows)                                                                              \
    X(worksheet_set_column)                                                                               \
    X(worksheet_set_paper)                                                                                \
    X(worksheet_set_margins)                                                                              \
    X(worksheet_set_landscape)                                                                            \
    X(worksheet_set_h_pagebreaks)                                                                         \
    X(format_set_font_name)                                                                               \
    X(format_set_font_size)                                                                               \
    X(format_set_font_color)                                                                              \
    X(format_set_bold)                                                                                    \
    X(format_set_underline)                                                                               \
    X(format_set_text_wrap)                                                                               \
    X(format_set_align)                                                                                   \
    X(format_set_pattern)                                                                                 \
    X(format_set_bg_color)                                                                                \
    X(lxw_strerror)

// The library's functions as pointers, each typed from the library's own header.
struct XlsxWriterFunctions
{
#define Q740_XLSXWRITER_POINTER(name) decltype(&::name) name = nullptr;
    Q740_XLSXWRITER_FUNCTIONS(Q740_XLSXWRITER_POINTER)
#undef Q740_XLSXWRITER_POINTER
};

// The spreadsheet library's functions as the export calls them: one table, filled from the library
// the program is linked with, so that every function the export uses is named in the list above.
class XlsxWriterLibrary
{
public:
    static const XlsxWriterFunctions &functions();
};

} // namespace q740
