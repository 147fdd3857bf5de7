#pragma once

// The standard font of the workbooks the engine writes: that of a workbook made by a
// spreadsheet application on Japanese Windows, 游ゴシック 11 with the Japanese character set
// (SHIFTJIS_CHARSET, 128), so that an application anywhere sets the cells in a Japanese face
// (one that has not got 游ゴシック substitutes a Japanese face it has).

#include <xlsxwriter.h>

#include <cstdint>

namespace xl::detail {

inline constexpr const char* kStandardFontName = "游ゴシック";
inline constexpr std::uint8_t kStandardFontFamily = 2; // a proportional sans face
inline constexpr std::uint8_t kJapaneseCharset = 128;

// Gives format the standard face; its size and every other property stay.
void setStandardFace(lxw_format* format);
// Gives the workbook's default cell format, the one of cells without a format of their own,
// the standard face.
void setStandardFace(lxw_workbook* book);

} // namespace xl::detail
