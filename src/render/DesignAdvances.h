#pragma once

#include <QRawFont>

#include <vector>

namespace xl::render {

// The advances of a face's glyphs at a size, read from its 'hhea' and 'hmtx' tables and
// scaled as FreeType scales them without hinting: the figures QRawFont gives with design
// metrics, without loading each glyph (for a CFF face that interprets the glyph's outline).
class DesignAdvances {
public:
    DesignAdvances() = default;
    // Reads the tables of font; valid() is false when it has none that can be read.
    explicit DesignAdvances(const QRawFont& font);

    bool valid() const { return unitsPerEm_ > 0; }
    // The advance of glyph at pixels per em, in pixels (a whole number of 64ths).
    double advance(quint32 glyph, int pixels) const;

private:
    std::vector<quint16> units_; // per glyph; the last also stands for every glyph after it
    int unitsPerEm_ = 0;
};

} // namespace xl::render
