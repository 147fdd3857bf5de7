#include "TextLines.h"

#include "TextFaces.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace xl::render {
namespace {

constexpr int kTabStop = 4; // characters

QStringList paragraphsOf(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.split(breaks);
}

// Where each line of text begins and how long it is, as one layout wraps it at width.
std::vector<std::pair<qsizetype, qsizetype>> wrapped(const QString& text, const TextFaces& faces,
                                                      double fontSize, double width, bool bold)
{
    static const QTextOption option = [] {
        QTextOption o;
        o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        return o;
    }();
    QFont base = faces.font(TextFaces::kFallback, fontSize);
    if (bold)
        base.setWeight(QFont::Bold);
    QTextLayout layout(text, base);
    layout.setTextOption(option);
    // Characters drawn in another face are measured in it.
    QList<QTextLayout::FormatRange> formats;
    for (const TextFaces::Run& run : faces.runs(text, bold)) {
        if (run.face == TextFaces::kFallback || (run.face == 0 && !bold))
            continue;
        QTextCharFormat format;
        format.setFont(faces.font(run.face, fontSize));
        formats.append({int(run.start), int(run.length), format});
    }
    layout.setFormats(formats);
    std::vector<std::pair<qsizetype, qsizetype>> lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.emplace_back(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

// A paragraph wrapped a stretch at a time: a layout's cost grows faster than its text, and it
// holds some 36 bytes a character. Every line but the last of a stretch ends where the whole
// paragraph's layout would end it, since a line is broken by what it holds; the last one may
// be cut by the stretch, so the next stretch begins with it. A stretch that holds less than
// two lines is taken twice as long.
void wrapParagraph(const QString& paragraph, const TextFaces& faces, double fontSize,
                   double width, bool bold, std::vector<QString>& lines)
{
    constexpr qsizetype kStretch = 4096; // characters
    // A paragraph narrower than the line is one line, as a layout would leave it: most texts
    // of a sheet are, and measuring them costs a fraction of laying them out. The margin keeps
    // a paragraph that only just fits to the layout's own judgement.
    constexpr double kSureFit = 0.5; // twips
    if (paragraph.size() <= kStretch &&
        faces.advance(paragraph, fontSize, bold) <= width - kSureFit) {
        lines.push_back(paragraph);
        return;
    }
    qsizetype from = 0;
    qsizetype stretch = kStretch;
    while (from < paragraph.size()) {
        const qsizetype take = std::min(stretch, paragraph.size() - from);
        const bool toEnd = from + take == paragraph.size();
        const QString piece = paragraph.mid(from, take);
        const auto found = wrapped(piece, faces, fontSize, width, bold);
        if (!toEnd && found.size() < 2) {
            stretch *= 2;
            continue;
        }
        const std::size_t kept = toEnd ? found.size() : found.size() - 1;
        for (std::size_t i = 0; i < kept; ++i)
            lines.push_back(piece.mid(found[i].first, found[i].second));
        if (toEnd)
            break;
        from += found.back().first;
        stretch = kStretch;
    }
}

} // namespace

QString drawnText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    qsizetype column = 0; // characters since the last line break
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\t') {
            do
                out += u' ';
            while (++column % kTabStop != 0);
            continue;
        }
        if (c == u'\r' || c == u'\n') {
            column = 0;
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
            ++column;
            continue;
        } else if (c.isSurrogate()) {
            out += QChar(QChar::ReplacementCharacter);
            ++column;
            continue;
        } else {
            ++column;
        }
        out += c;
    }
    return out;
}

std::vector<QString> layOutLines(const QString& text, const TextFaces& faces, double fontSize,
                                 double width, bool wrap, bool bold)
{
    QStringList paragraphs = paragraphsOf(text);
    if (paragraphs.size() > 1 && paragraphs.last().isEmpty())
        paragraphs.removeLast();
    std::vector<QString> lines;
    for (const QString& paragraph : std::as_const(paragraphs)) {
        if (!wrap || paragraph.isEmpty())
            lines.push_back(paragraph);
        else
            wrapParagraph(paragraph, faces, fontSize, width, bold, lines);
    }
    return lines;
}

double naturalWidth(const QString& text, const TextFaces& faces, double fontSize, bool bold)
{
    double widest = 0.0;
    for (const QString& line : paragraphsOf(text))
        widest = std::max(widest, faces.advance(line, fontSize, bold));
    return widest;
}

} // namespace xl::render
