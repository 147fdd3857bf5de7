#include "PdfTextMap.h"

#include "PdfFile.h"

#include <QList>
#include <QString>

#include <map>

namespace xl::render {
namespace {

// The character a text map entry should give for code point u, or u itself.
char16_t meant(char16_t u)
{
    if (u == u'\t')
        return u' ';
    // Radicals that share their glyph with an ideograph.
    if (u >= 0x2E80 && u <= 0x2FDF) {
        const QString plain = QString(QChar(u)).normalized(QString::NormalizationForm_KC);
        if (plain.size() == 1)
            return plain.at(0).unicode();
    }
    return u;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Rewrites the four-digit entry at pos ("<XXXX>") when it stands for another character.
void mendEntry(QByteArray& pdf, qsizetype pos)
{
    int value = 0;
    for (int i = 1; i <= 4; ++i) {
        const int digit = hexValue(pdf.at(pos + i));
        if (digit < 0)
            return;
        value = value * 16 + digit;
    }
    const char16_t wanted = meant(char16_t(value));
    if (wanted == value)
        return;
    const QByteArray hex = QByteArray::number(int(wanted), 16).toUpper().rightJustified(4, '0');
    pdf.replace(pos + 1, 4, hex);
}

// Each line of a range block: <first> <last> [<u> <u> ...] or <first> <last> <u>. Only the
// targets change, and a single target only when the range is one glyph.
void mendRanges(QByteArray& pdf, qsizetype from, qsizetype to)
{
    qsizetype line = from;
    while (line < to) {
        qsizetype end = pdf.indexOf('\n', line);
        if (end < 0 || end > to)
            end = to;
        const QByteArray text = pdf.mid(line, end - line);
        QList<qsizetype> entries; // offsets of "<XXXX>" on the line
        for (qsizetype i = text.indexOf('<'); i >= 0; i = text.indexOf('<', i + 1))
            if (i + 5 < text.size() && text.at(i + 5) == '>')
                entries.push_back(i);
        if (entries.size() >= 3) {
            const bool list = text.contains('[');
            const bool single = text.mid(entries[0], 6) == text.mid(entries[1], 6);
            if (list || single)
                for (qsizetype k = 2; k < entries.size(); ++k)
                    mendEntry(pdf, line + entries[k]);
        }
        line = end + 1;
    }
}

// The entries of a text map's bfrange and bfchar blocks: glyph number to target (UTF-16).
// False when the blocks cannot be read.
bool readEntries(const QByteArray& cmap, std::map<quint32, QString>& entries)
{
    qsizetype at = 0;
    // The next "<hex>" from at; false at the end of the block (or on anything else).
    const auto hex = [&](QString& units, qsizetype end) {
        while (at < end && (cmap.at(at) == ' ' || cmap.at(at) == '\n' || cmap.at(at) == '\r'))
            ++at;
        if (at >= end || cmap.at(at) != '<')
            return false;
        const qsizetype close = cmap.indexOf('>', at);
        if (close < 0 || close > end || (close - at - 1) % 4 != 0)
            return false;
        units.clear();
        for (qsizetype k = at + 1; k < close; k += 4) {
            bool ok = false;
            units += QChar(char16_t(cmap.mid(k, 4).toUShort(&ok, 16)));
            if (!ok)
                return false;
        }
        at = close + 1;
        return true;
    };
    for (const bool ranges : {true, false}) {
        const QByteArray begin = ranges ? "beginbfrange" : "beginbfchar";
        const QByteArray finish = ranges ? "endbfrange" : "endbfchar";
        for (qsizetype from = cmap.indexOf(begin); from >= 0; from = cmap.indexOf(begin, at)) {
            const qsizetype end = cmap.indexOf(finish, from);
            if (end < 0)
                return false;
            at = from + begin.size();
            QString first, last, target;
            while (hex(first, end)) {
                if (first.size() != 1)
                    return false;
                if (!ranges) {
                    if (!hex(target, end))
                        return false;
                    entries[first.at(0).unicode()] = target;
                    continue;
                }
                if (!hex(last, end) || last.size() != 1 || last.at(0) < first.at(0))
                    return false;
                const quint32 low = first.at(0).unicode(), high = last.at(0).unicode();
                while (at < end && cmap.at(at) == ' ')
                    ++at;
                if (at < end && cmap.at(at) == '[') {
                    ++at;
                    for (quint32 g = low; g <= high; ++g) {
                        if (!hex(target, end))
                            return false;
                        entries[g] = target;
                    }
                    at = cmap.indexOf(']', at);
                    if (at < 0 || at > end)
                        return false;
                    ++at;
                } else {
                    if (!hex(target, end) || target.isEmpty())
                        return false;
                    for (quint32 g = low; g <= high; ++g) {
                        QString t = target;
                        t.back() = QChar(char16_t(t.back().unicode() + (g - low)));
                        entries[g] = t;
                    }
                }
            }
            at = end + finish.size();
        }
    }
    return true;
}

quint32 glyphIn(const QRawFont& font, QChar c)
{
    quint32 glyph = 0;
    int count = 1;
    return font.glyphIndexesForChars(&c, 1, &glyph, &count) && count == 1 ? glyph : 0;
}

// Whether every entry of Qt's map names the glyph the face drew under that number.
bool agrees(const std::map<quint32, QString>& entries, const FaceGlyphs& face)
{
    for (const auto& [number, target] : entries) {
        if (number == 0)
            continue; // the missing glyph
        if (number > face.glyphs.size())
            return false;
        if (target.size() == 1 && target.at(0) != QChar(0) &&
            glyphIn(face.font, target.at(0)) != face.glyphs[number - 1])
            return false;
    }
    return true;
}

QByteArray utf16Hex(char32_t c)
{
    QByteArray out;
    for (QChar unit : QString::fromUcs4(&c, 1))
        out += QByteArray::number(unit.unicode(), 16).toUpper().rightJustified(4, '0');
    return out;
}

// A text map from glyph n (from 1) to the n-th character drawn.
QByteArray newTextMap(const FaceGlyphs& face)
{
    QByteArray out = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    const std::size_t count = face.characters.size();
    for (std::size_t block = 0; block < count; block += 100) {
        const std::size_t end = std::min(count, block + 100);
        out += QByteArray::number(qulonglong(end - block)) + " beginbfchar\n";
        for (std::size_t i = block; i < end; ++i)
            out += "<" + QByteArray::number(qulonglong(i + 1), 16).toUpper().rightJustified(4, '0') +
                   "> <" + utf16Hex(face.characters[i]) + ">\n";
        out += "endbfchar\n";
    }
    out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return out;
}

// The name after "/BaseFont /" in a font's dictionary, without a subset tag ("ABCDEF+").
QByteArray baseFontName(const QByteArray& dictionary)
{
    qsizetype at = dictionary.indexOf("/BaseFont");
    if (at < 0)
        return {};
    at = dictionary.indexOf('/', at + 1);
    if (at < 0)
        return {};
    qsizetype end = at + 1;
    static const QByteArray stops(" \n\r/<>[]");
    while (end < dictionary.size() && !stops.contains(dictionary.at(end)))
        ++end;
    QByteArray name = dictionary.mid(at + 1, end - at - 1);
    if (const qsizetype plus = name.indexOf('+'); plus == 6)
        name = name.mid(7);
    return name;
}

// The object number a font's "/ToUnicode N 0 R" names; -1 for none.
int textMapObject(const QByteArray& dictionary)
{
    const qsizetype at = dictionary.indexOf("/ToUnicode");
    if (at < 0)
        return -1;
    bool ok = false;
    const int number = dictionary.mid(at + 10).trimmed().split(' ').value(0).toInt(&ok);
    return ok ? number : -1;
}

// Gives every font's text map anew in file; whether any was.
bool replaceTextMaps(PdfFile& file, const std::vector<FaceGlyphs>& faces)
{
    bool changed = false;
    for (const qsizetype at : file.find("/ToUnicode")) {
        const QByteArray font = file.body(file.objectAt(at));
        const int map = textMapObject(font);
        QByteArray cmap = file.streamData(map);
        if (cmap.isEmpty())
            continue;
        const QByteArray name = baseFontName(font);
        const auto face = std::find_if(faces.begin(), faces.end(), [&](const FaceGlyphs& f) {
            return !f.postscriptName.isEmpty() && f.postscriptName == name;
        });
        std::map<quint32, QString> entries;
        if (face != faces.end() && readEntries(cmap, entries) && agrees(entries, *face))
            cmap = newTextMap(*face);
        else
            mendTextMap(cmap);
        file.replaceStream(map, cmap);
        changed = true;
    }
    return changed;
}

} // namespace

void writeTextMaps(QByteArray& pdf, const std::vector<FaceGlyphs>& faces)
{
    PdfFile file(pdf);
    if (!file.valid()) {
        mendTextMap(pdf);
        return;
    }
    if (replaceTextMaps(file, faces))
        pdf = file.written();
}

bool writeTextMaps(QIODevice& in, QIODevice& out, const std::vector<FaceGlyphs>& faces)
{
    PdfFile file(in);
    if (!file.valid()) {
        // Not a table this can read: copied as it is, with the maps Qt wrote.
        in.seek(0);
        while (!in.atEnd()) {
            const QByteArray piece = in.read(qsizetype(1) << 20);
            if (piece.isEmpty() || out.write(piece) != piece.size())
                return false;
        }
        return true;
    }
    replaceTextMaps(file, faces);
    return file.write(out);
}

void mendTextMap(QByteArray& pdf)
{
    static const QByteArray begin("beginbfrange");
    static const QByteArray finish("endbfrange");
    for (qsizetype at = pdf.indexOf(begin); at >= 0; at = pdf.indexOf(begin, at + 1)) {
        const qsizetype end = pdf.indexOf(finish, at);
        if (end < 0)
            return;
        mendRanges(pdf, at + begin.size(), end);
    }
}

} // namespace xl::render
