#pragma once

#include <QString>

namespace xl::detail {

// Copies the workbook at from to to, every part as it is (compressed bytes copied unread) but
// the styles, whose fonts of the standard face gain the Japanese character set: the library
// the engine writes with (libxlsxwriter 1.1) writes a font's name and family, never its
// character set. An empty string when the copy was written; otherwise the reason.
QString copyWithFontCharsets(const QString& from, const QString& to);

// The styles part with <charset val="128"/> after the family of every font of the standard
// face that has none.
QByteArray withFontCharsets(const QByteArray& styles);

} // namespace xl::detail
