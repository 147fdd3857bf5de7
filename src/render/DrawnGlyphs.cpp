/*
 * Collects glyph and character pairs per face as runs are noted, in two lists kept in step, and
 * adds each face's name and font only when the result is asked for. The TextFaces object is held
 * by reference and must outlive this one.
 */
#include "DrawnGlyphs.h"

namespace xl::render {

DrawnGlyphs::DrawnGlyphs(const TextFaces& faces)
    : faces_(faces), seen_(2 * 0x110000, false), drawn_(std::size_t(faces.faceCount()))
{
}

void DrawnGlyphs::note(int face, QStringView run)
{
    if (face == TextFaces::kFallback)
        return;
    FaceGlyphs& drawn = drawn_[std::size_t(face)];
    const bool bold = faces_.isBold(face);
    for (qsizetype i = 0; i < run.size();) {
        const char32_t c = nextCodePoint(run, i);
        // Bold and regular are marked apart: U+0041 uses 0x41 or 0x110041.
        const std::size_t seen = c + (bold ? 0x110000u : 0u);
        if (seen_[seen])
            continue;
        seen_[seen] = true;
        drawn.glyphs.push_back(faces_.glyphOf(c, bold));
        drawn.characters.push_back(c);
    }
}

std::vector<FaceGlyphs> DrawnGlyphs::faces() const
{
    std::vector<FaceGlyphs> out;
    for (std::size_t face = 0; face < drawn_.size(); ++face) {
        if (drawn_[face].glyphs.empty())
            continue;
        FaceGlyphs f = drawn_[face];
        f.postscriptName = faces_.postscriptName(int(face));
        f.font = faces_.rawFont(int(face));
        out.push_back(std::move(f));
    }
    return out;
}

} // namespace xl::render
