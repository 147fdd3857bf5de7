#pragma once

// libxlsxwriter, loaded into a link namespace of its own.
//
// libxlsxwriter packs its files with the system's minizip, and QuaZip (which the program
// links for its document files) exports its own, changed minizip under the same symbol
// names. In one namespace each library's zip calls bind to whichever copy was loaded first,
// and the other's ZIP writing crashes. Loaded with dlmopen(), libxlsxwriter binds to its own
// dependencies only. Every call into the library goes through this table.

#include <xlsxwriter.h>

#define VITARO_XLSX_FUNCTIONS(X)                                                                   \
    X(workbook_new_opt)                                                                            \
    X(workbook_add_worksheet)                                                                      \
    X(workbook_add_format)                                                                         \
    X(workbook_close)                                                                              \
    X(lxw_strerror)                                                                                \
    X(worksheet_write_string)                                                                      \
    X(worksheet_write_formula_str)                                                                 \
    X(worksheet_write_blank)                                                                       \
    X(worksheet_merge_range)                                                                       \
    X(worksheet_set_column_opt)                                                                    \
    X(worksheet_set_h_pagebreaks)                                                                  \
    X(worksheet_set_paper)                                                                         \
    X(worksheet_set_landscape)                                                                     \
    X(worksheet_fit_to_pages)                                                                      \
    X(worksheet_set_print_scale)                                                                   \
    X(worksheet_print_area)                                                                        \
    X(worksheet_center_horizontally)                                                               \
    X(format_set_font_size)                                                                        \
    X(format_set_text_wrap)                                                                        \
    X(format_set_pattern)                                                                          \
    X(format_set_left)                                                                             \
    X(format_set_top)                                                                              \
    X(format_set_bottom)                                                                           \
    X(format_set_right)                                                                            \
    X(format_set_left_color)                                                                       \
    X(format_set_top_color)                                                                        \
    X(format_set_bottom_color)                                                                     \
    X(format_set_right_color)

namespace xl::detail {

struct XlsxLibrary {
#define VITARO_XLSX_MEMBER(name) decltype(&::name) name = nullptr;
    VITARO_XLSX_FUNCTIONS(VITARO_XLSX_MEMBER)
#undef VITARO_XLSX_MEMBER
};

// The library's functions, loaded on first use; throws Error when it cannot be loaded.
const XlsxLibrary& xlsxLibrary();

} // namespace xl::detail
