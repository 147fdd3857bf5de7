#pragma once

#include "PdfTextMap.h"
#include "TextFaces.h"

#include <QStringView>

#include <vector>

namespace xl::render {

// Takes note of the characters drawn in each face, in the order each was first drawn: the
// order in which a PDF writer numbers the glyphs of the font subset it embeds. Within one
// face each glyph stands for one character (see TextFaces), so a character's first use is
// its glyph's.
class DrawnGlyphs {
public:
    explicit DrawnGlyphs(const TextFaces& faces);

    // A run of text drawn in face (runs of the fallback face are not followed).
    void note(int face, QStringView run);
    // What each face drew, for the PDF's text maps.
    std::vector<FaceGlyphs> faces() const;

private:
    const TextFaces& faces_;
    std::vector<bool> seen_; // by code point, then by code point again for bold
    std::vector<FaceGlyphs> drawn_;
};

} // namespace xl::render
