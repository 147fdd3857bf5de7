#pragma once

// The faces the texts of a sheet are drawn with, chosen so that within each face every glyph
// drawn stands for one character only. A CJK face draws 青 and the radical ⻘, or ～ and 〜,
// with one glyph, and a PDF maps a glyph to one character; so when a sheet holds both, the
// second one is drawn with the next face of the same family (Noto Sans Mono CJK JP, whose
// ideographs and kana are those of Noto Sans CJK JP), then the Korean, Chinese and Hong Kong
// faces. A character none of them draws is left to the base font and Qt's fallback fonts.
// Each face has a bold weight, which draws a character in bold when it has a glyph of its own
// for it there too; otherwise the character is drawn in the regular weight.

#include <QByteArray>
#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QStringView>

#include <memory>
#include <unordered_map>
#include <vector>

namespace xl::render {

// The code point starting at index i of text, moving i past it; a lone surrogate reads as
// U+FFFD.
inline char32_t nextCodePoint(QStringView text, qsizetype& i)
{
    const QChar c = text[i++];
    if (c.isHighSurrogate() && i < text.size() && text[i].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text[i++]);
    return c.isSurrogate() ? char32_t(QChar::ReplacementCharacter) : char32_t(c.unicode());
}

class TextFaces {
public:
    static constexpr int kFallback = -1; // the base font, with Qt's fallback fonts

    TextFaces();
    ~TextFaces();
    TextFaces(TextFaces&&) noexcept;
    TextFaces& operator=(TextFaces&&) noexcept;

    // Takes note of the characters of text, drawn in bold or not; every text drawn is noted
    // before settle().
    void note(QStringView text, bool bold = false);
    // Chooses a face for each character noted, lowest code point first: the first face that
    // has a glyph for it that no other character of the sheet took in that face. A bold face is
    // opened only for characters noted in bold.
    void settle();

    // The face of a character, in the bold weight when bold and it has one.
    int faceOf(char32_t c, bool bold = false) const;
    int faceCount() const { return int(faces_.size()); }
    bool isBold(int face) const { return face >= regularCount_; }
    // The glyph of a character in the face chosen for it (in its bold weight when bold).
    quint32 glyphOf(char32_t c, bool bold = false) const;
    // The font of a face (the base font for kFallback) at fontSize points, sized in twips.
    // The same face and size give the same font object, so Qt finds its engine at once.
    QFont font(int face, double fontSize) const;
    // Noto Sans CJK JP at fontSize points, sized in twips, with Qt's fallback fonts.
    static QFont baseFont(double fontSize);
    const QRawFont& rawFont(int face) const;
    // The PostScript name of a face, as a PDF names the font it embeds.
    QByteArray postscriptName(int face) const;

    // The glyphs of text, a run of one face (not kFallback), at fontSize points sized in
    // twips, placed one after the other from the origin on the baseline; *width is their
    // advance. The same glyphs and advances as Qt's text drawing without shaping.
    QGlyphRun glyphRun(int face, QStringView text, double fontSize, double* width) const;

    // A line cut into runs of one face each, in order.
    struct Run {
        qsizetype start = 0;
        qsizetype length = 0;
        int face = kFallback;
    };
    std::vector<Run> runs(QStringView line, bool bold = false) const;
    // The advance of a line drawn run by run in its faces.
    double advance(QStringView line, double fontSize, bool bold = false) const;

private:
    struct Face;
    bool load(int face);
    // The advance of text, a run of one face, at fontSize; with glyphs (and positions) the
    // glyphs of its characters and where each starts, with raw the face at that size. The
    // advances come from the face's tables (DesignAdvances).
    double placeGlyphs(int face, QStringView text, double fontSize, QRawFont* raw,
                       QList<quint32>* glyphs, QList<QPointF>* positions) const;

    std::vector<std::unique_ptr<Face>> faces_; // the regular weights, then the bold ones
    int regularCount_ = 0;
    std::vector<bool> noted_;         // by code point, up to the highest noted
    std::vector<bool> notedBold_;     // by code point: drawn in bold somewhere
    std::vector<signed char> faceOf_; // by code point; kFallback where none or past its end
    std::unordered_map<char32_t, quint32> glyphOf_;
    std::unordered_map<char32_t, quint32> boldGlyphOf_; // the characters bold can draw
    struct Fonts;
    std::unique_ptr<Fonts> fonts_; // the fonts made so far, by face and size
};

} // namespace xl::render
