#include "StandardFont.h"

namespace xl::detail {

void setStandardFace(lxw_format* format)
{
    format_set_font_name(format, kStandardFontName);
    format_set_font_family(format, kStandardFontFamily);
    format_set_font_charset(format, kJapaneseCharset);
}

void setStandardFace(lxw_workbook* book)
{
    // The library makes the default format first, when it makes the workbook; its font is
    // written as the workbook's font 0 when the workbook is closed.
    if (lxw_format* standard = STAILQ_FIRST(book->formats))
        setStandardFace(standard);
}

} // namespace xl::detail
