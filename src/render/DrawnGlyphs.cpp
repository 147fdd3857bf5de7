#include "DrawnGlyphs.h"

namespace xl::render {

DrawnGlyphs::DrawnGlyphs(const TextFaces& faces)
    : faces_(faces), seen_(0x110000, false), drawn_(std::size_t(faces.faceCount()))
{
}

void DrawnGlyphs::note(int face, QStringView run)
{
    if (face == TextFaces::kFallback)
        return;
    FaceGlyphs& drawn = drawn_[std::size_t(face)];
    for (qsizetype i = 0; i < run.size();) {
        const char32_t c = nextCodePoint(run, i);
        if (seen_[c])
            continue;
        seen_[c] = true;
        drawn.glyphs.push_back(faces_.glyphOf(c));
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
