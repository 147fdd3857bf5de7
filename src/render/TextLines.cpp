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
                                 double width, bool wrap)
{
    QStringList paragraphs = paragraphsOf(text);
    if (paragraphs.size() > 1 && paragraphs.last().isEmpty())
        paragraphs.removeLast();
    std::vector<QString> lines;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& paragraph : std::as_const(paragraphs)) {
        if (!wrap || paragraph.isEmpty()) {
            lines.push_back(paragraph);
            continue;
        }
        QTextLayout layout(paragraph, faces.font(TextFaces::kFallback, fontSize));
        layout.setTextOption(option);
        // Characters drawn in another face are measured in it.
        QList<QTextLayout::FormatRange> formats;
        for (const TextFaces::Run& run : faces.runs(paragraph)) {
            if (run.face == TextFaces::kFallback || run.face == 0)
                continue;
            QTextCharFormat format;
            format.setFont(faces.font(run.face, fontSize));
            formats.append({int(run.start), int(run.length), format});
        }
        layout.setFormats(formats);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines.push_back(paragraph.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
    }
    return lines;
}

double naturalWidth(const QString& text, const TextFaces& faces, double fontSize)
{
    double widest = 0.0;
    for (const QString& line : paragraphsOf(text))
        widest = std::max(widest, faces.advance(line, fontSize));
    return widest;
}

} // namespace xl::render
