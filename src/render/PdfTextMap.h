#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QRawFont>

#include <vector>

namespace xl::render {

// What one face drew into a PDF: its glyphs in the order each was first drawn (the order in
// which Qt's PDF writer numbers its font subset, from 1), and the character each stands for.
struct FaceGlyphs {
    QByteArray postscriptName; // as the PDF's /BaseFont names the font
    QRawFont font;             // finds the glyph of a character
    std::vector<quint32> glyphs;
    std::vector<char32_t> characters;
};

// Qt's PDF writer maps each glyph back to the lowest code point of the Basic Multilingual
// Plane that shows it, and leaves out glyphs only a code point beyond it shows. So 青 reads
// as the radical ⻘, ～ as 〜, and 𠮷 as nothing. This writes each embedded font's text map
// anew from what the face drew: glyph n to the character drawn with it. A map is written
// anew only when every entry Qt wrote names the glyph the face drew under that number;
// otherwise, or for a font no face in faces drew, mendTextMap repairs it.
void writeTextMaps(QByteArray& pdf, const std::vector<FaceGlyphs>& faces);
// The same from the PDF in to out, a piece at a time: for a PDF in a file. False when reading
// or writing fails.
bool writeTextMaps(QIODevice& in, QIODevice& out, const std::vector<FaceGlyphs>& faces);

// Rewrites the entries of the text maps in pdf that name a radical sharing its glyph with an
// ideograph, or a tab, to the ideograph or a blank (same length, so no offset moves).
void mendTextMap(QByteArray& pdf);

} // namespace xl::render
