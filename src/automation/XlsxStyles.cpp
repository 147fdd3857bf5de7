/*
 * Turns the cell formats of table_ into libxlsxwriter formats in the workbook book_. A format is
 * made when its index is first asked for and kept in made_, so cells with the same index share one
 * lxw_format. Line styles and weights, separate in the object model, are merged into the library's
 * single border number on the way.
 */
#include "automation/XlsxStyles.h"
#include "automation/StandardFont.h"

#include "automation/Palette.h"
#include "automation/XlConstants.h"

namespace xl::detail {
namespace {

bool heavy(int weight)
{
    return weight == xlMedium || weight == xlThick;
}

using SetStyle = void (*)(lxw_format*, uint8_t);
using SetColor = void (*)(lxw_format*, lxw_color_t);

// The setters are passed in so that one body serves all four sides. A medium xlDash edge with
// colorIndex 0 gets LXW_BORDER_MEDIUM_DASHED and no colour call.
void applyEdge(lxw_format* f, const Edge& edge, SetStyle setStyle, SetColor setColor)
{
    const int style = borderStyle(edge);
    if (style == LXW_BORDER_NONE)
        return;
    setStyle(f, uint8_t(style));
    if (edge.colorIndex == 0)
        return; // automatic
    // The tint is applied to the palette colour first, so the test for 0 below sees the final
    // colour.
    const std::uint32_t rgb = tinted(paletteRgb(edge.colorIndex), edge.tintAndShade);
    setColor(f, rgb == 0 ? lxw_color_t(LXW_COLOR_BLACK) : rgb); // 0 means "unset" there
}

} // namespace

int borderStyle(const Edge& edge)
{
    switch (edge.lineStyle) {
    case xlContinuous:
        // Continuous lines have a border number for each weight; an unlisted weight falls back to
        // thin.
        switch (edge.weight) {
        case xlHairline:
            return LXW_BORDER_HAIR;
        case xlMedium:
            return LXW_BORDER_MEDIUM;
        case xlThick:
            return LXW_BORDER_THICK;
        default:
            return LXW_BORDER_THIN;
        }
    // Dashed styles know just two weights, so hairline and thin give the same border. Dotted,
    // slanted and double lines ignore the weight.
    case xlDash:
        return heavy(edge.weight) ? LXW_BORDER_MEDIUM_DASHED : LXW_BORDER_DASHED;
    case xlDot:
        return LXW_BORDER_DOTTED;
    case xlDashDot:
        return heavy(edge.weight) ? LXW_BORDER_MEDIUM_DASH_DOT : LXW_BORDER_DASH_DOT;
    case xlDashDotDot:
        return heavy(edge.weight) ? LXW_BORDER_MEDIUM_DASH_DOT_DOT : LXW_BORDER_DASH_DOT_DOT;
    case xlSlantDashDot:
        return LXW_BORDER_SLANT_DASH_DOT;
    case xlDouble:
        return LXW_BORDER_DOUBLE;
    default:
        return LXW_BORDER_NONE;
    }
}

lxw_format* XlsxStyles::format(std::uint32_t index)
{
    // Index 0 stands for no format of its own; the null result leaves such a cell to the
    // workbook's default format.
    if (index == 0)
        return nullptr;
    // made_ is indexed unchecked, so it must already have a slot for index.
    if (made_[index])
        return made_[index];
    const CellFormat& cf = table_.at(index);
    lxw_format* f = workbook_add_format(book_);
    if (!f)
        return nullptr;
    setStandardFace(f);
    // A size of 0 leaves the size the library gave the new format.
    if (cf.fontSize > 0.0)
        format_set_font_size(f, cf.fontSize);
    if (cf.wrapText)
        format_set_text_wrap(f);
    if (cf.bold)
        format_set_bold(f);
    if (cf.pattern != 0)
        format_set_pattern(f, uint8_t(patternIndex(cf.pattern)));
    if (cf.pattern == xlPatternSolid && cf.fillRgb != 0)
        format_set_bg_color(f, lxw_color_t(cf.fillRgb));
    switch (cf.horizontalAlignment) {
    case xlLeft:
        format_set_align(f, LXW_ALIGN_LEFT);
        break;
    case xlCenter:
        format_set_align(f, LXW_ALIGN_CENTER);
        break;
    case xlRight:
        format_set_align(f, LXW_ALIGN_RIGHT);
        break;
    default:
        break;
    }
    // The library keeps horizontal and vertical alignment apart, so this call does not undo the
    // one above. Other values leave its default.
    if (cf.verticalAlignment == xlTop)
        format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
    else if (cf.verticalAlignment == xlCenter)
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    applyEdge(f, cf.left, format_set_left, format_set_left_color);
    applyEdge(f, cf.top, format_set_top, format_set_top_color);
    applyEdge(f, cf.bottom, format_set_bottom, format_set_bottom_color);
    applyEdge(f, cf.right, format_set_right, format_set_right_color);
    // Stored last, so a failed creation is not remembered and the next call tries again.
    made_[index] = f;
    return f;
}

} // namespace xl::detail
