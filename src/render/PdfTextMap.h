#pragma once

#include <QByteArray>

namespace xl::render {

// Qt's PDF writer maps each glyph back to the lowest code point that shows it. A CJK face
// draws 目 and the radical ⽬ (U+2F6C) with one glyph, so copied or searched text would read
// radicals, and a blank would read as a tab. This rewrites those entries of the documents'
// text maps (same length, so no offset moves) to the characters they stand for.
void mendTextMap(QByteArray& pdf);

} // namespace xl::render
