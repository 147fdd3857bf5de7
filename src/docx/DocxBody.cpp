/*
 * Streams WordprocessingML into a byte array through one QXmlStreamWriter. The constructor opens
 * the document and its body, the calls append paragraphs and tables, and finish() adds the page
 * section and closes what is open. No tree is kept, so the order of calls is the order in the
 * document, and each beginTable and beginRow needs its matching end. Text is split into lines by
 * linesOf, one paragraph each, and run() turns a line into text runs. Cells take their widths from
 * the list stored by beginTable, through a column cursor that beginRow resets.
 */
#include "DocxBody.h"

#include <QRegularExpression>

namespace vitaro::docx {
namespace {

const QString kW = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString kR =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// paragraphProperties writes no alignment for Start, so "left" serves here as the fallback after
// the switch.
QString alignValue(Align align)
{
    switch (align) {
    case Align::Center:
        return QStringLiteral("center");
    case Align::End:
        return QStringLiteral("right");
    case Align::Start:
        break;
    }
    return QStringLiteral("left");
}

// Whether XML 1.0 can carry c: no control character but tab, line feed and carriage return,
// no lone surrogate, neither U+FFFE nor U+FFFF.
bool carried(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

} // namespace

// CR LF stands first in the pattern so that the pair counts as one break: "a\r\nb" gives two
// lines, not three. An empty text gives one empty line, and a text ending in a break gives an
// empty last line.
QStringList linesOf(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.split(breaks);
}

// xml_ writes into bytes_, so bytes_ has to stay declared before it in the class.
DocxBody::DocxBody() : xml_(&bytes_)
{
    xml_.writeStartDocument(QStringLiteral("1.0"), true);
    // Namespaces written before the first element are declared on that element, so the prefixes w
    // and r hold for the whole document.
    xml_.writeNamespace(kW, QStringLiteral("w"));
    xml_.writeNamespace(kR, QStringLiteral("r"));
    // This element and the body stay open until finish() closes them.
    xml_.writeStartElement(kW, QStringLiteral("document"));
    xml_.writeStartElement(kW, QStringLiteral("body"));
}

void DocxBody::run(const QString& text, bool bold, int size)
{
    // Text XML can carry, tabs as tab elements; what it cannot carry is left out and noted.
    QString kept;
    // Writes the text gathered so far as one run and empties it. With nothing gathered it writes
    // nothing, so an empty line becomes a paragraph without runs.
    const auto flush = [&] {
        if (kept.isEmpty())
            return;
        xml_.writeStartElement(kW, QStringLiteral("r"));
        if (bold || size > 0) {
            xml_.writeStartElement(kW, QStringLiteral("rPr"));
            if (bold)
                xml_.writeEmptyElement(kW, QStringLiteral("b"));
            if (size > 0) {
                xml_.writeEmptyElement(kW, QStringLiteral("sz"));
                xml_.writeAttribute(kW, QStringLiteral("val"), QString::number(size));
            }
            xml_.writeEndElement();
        }
        xml_.writeStartElement(kW, QStringLiteral("t"));
        // Without this, leading and trailing spaces of the run would be lost when Word reads it.
        xml_.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        xml_.writeCharacters(kept);
        xml_.writeEndElement();
        xml_.writeEndElement();
        kept.clear();
    };
    for (qsizetype i = 0; i < text.size();) {
        // Remembers where the character began, so that a surrogate pair is later copied with both
        // its units.
        const qsizetype from = i;
        const QChar c = text[i++];
        char32_t cp = c.unicode();
        if (c.isHighSurrogate() && i < text.size() && text[i].isLowSurrogate())
            cp = QChar::surrogateToUcs4(c, text[i++]);
        else if (c.isSurrogate())
            cp = 0xFFFF; // a lone half: not carried
        // The text before the tab must go out first to keep the order: "a\tb" becomes three runs,
        // for a, the tab and b.
        if (cp == u'\t') {
            flush();
            xml_.writeStartElement(kW, QStringLiteral("r"));
            xml_.writeEmptyElement(kW, QStringLiteral("tab"));
            xml_.writeEndElement();
        } else if (!carried(cp) || cp == 0xA || cp == 0xD) {
            // Line breaks are skipped without being noted, since paragraph() and cell() have
            // already split at them. Any other dropped character sets the flag, which stays set
            // for the rest of the document.
            dropped_ = dropped_ || (cp != 0xA && cp != 0xD);
        } else {
            kept += QStringView(text).mid(from, i - from);
        }
    }
    flush();
}

// The schema fixes the order of the children: pStyle, keepNext, jc. A new property has to go in at
// its place in that sequence, not simply at the end.
void DocxBody::paragraphProperties(const Para& para)
{
    xml_.writeStartElement(kW, QStringLiteral("pPr"));
    if (!para.style.isEmpty()) {
        xml_.writeEmptyElement(kW, QStringLiteral("pStyle"));
        xml_.writeAttribute(kW, QStringLiteral("val"), para.style);
    }
    if (para.keepNext)
        xml_.writeEmptyElement(kW, QStringLiteral("keepNext"));
    if (para.align != Align::Start) {
        xml_.writeEmptyElement(kW, QStringLiteral("jc"));
        xml_.writeAttribute(kW, QStringLiteral("val"), alignValue(para.align));
    }
    xml_.writeEndElement();
}

// Each line repeats the full properties, so a heading of two lines has keepNext on both
// paragraphs.
void DocxBody::paragraph(const QString& text, const Para& para)
{
    for (const QString& line : linesOf(text)) {
        xml_.writeStartElement(kW, QStringLiteral("p"));
        paragraphProperties(para);
        run(line, para.bold, para.size);
        xml_.writeEndElement();
    }
}

void DocxBody::beginTable(const std::vector<int>& widths)
{
    // Kept for cell(), which adds up its width from these.
    widths_ = widths;
    int total = 0;
    for (int w : widths)
        total += w;
    xml_.writeStartElement(kW, QStringLiteral("tbl"));
    xml_.writeStartElement(kW, QStringLiteral("tblPr"));
    xml_.writeEmptyElement(kW, QStringLiteral("tblW"));
    xml_.writeAttribute(kW, QStringLiteral("w"), QString::number(total));
    xml_.writeAttribute(kW, QStringLiteral("type"), QStringLiteral("dxa"));
    xml_.writeStartElement(kW, QStringLiteral("tblBorders"));
    // The sides are in the schema's order. Line widths count eighths of a point: 8 gives a 1 pt
    // outer frame, 4 gives half a point between cells.
    for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
        // Compared as views, by content; comparing the plain pointers would not compare the text.
        const bool outer = QByteArrayView(side) != "insideH" && QByteArrayView(side) != "insideV";
        xml_.writeEmptyElement(kW, QString::fromLatin1(side));
        xml_.writeAttribute(kW, QStringLiteral("val"), QStringLiteral("single"));
        xml_.writeAttribute(kW, QStringLiteral("sz"), outer ? QStringLiteral("8") : QStringLiteral("4"));
        xml_.writeAttribute(kW, QStringLiteral("space"), QStringLiteral("0"));
        xml_.writeAttribute(kW, QStringLiteral("color"), QStringLiteral("000000"));
    }
    xml_.writeEndElement();
    // A fixed layout makes Word keep the given column widths instead of fitting them to the
    // contents.
    xml_.writeEmptyElement(kW, QStringLiteral("tblLayout"));
    xml_.writeAttribute(kW, QStringLiteral("type"), QStringLiteral("fixed"));
    xml_.writeEndElement(); // tblPr
    xml_.writeStartElement(kW, QStringLiteral("tblGrid"));
    for (int w : widths) {
        xml_.writeEmptyElement(kW, QStringLiteral("gridCol"));
        xml_.writeAttribute(kW, QStringLiteral("w"), QString::number(w));
    }
    xml_.writeEndElement();
}

void DocxBody::beginRow(bool header, bool cantSplit)
{
    // Without this reset a second row would start past the last column and its cells would get
    // width 0.
    column_ = 0;
    xml_.writeStartElement(kW, QStringLiteral("tr"));
    xml_.writeStartElement(kW, QStringLiteral("trPr"));
    if (cantSplit)
        xml_.writeEmptyElement(kW, QStringLiteral("cantSplit"));

    if (header)
        xml_.writeEmptyElement(kW, QStringLiteral("tblHeader"));
    xml_.writeEndElement();
}

void DocxBody::cell(const QStringList& lines, const Cell& c)
{
    // Adds up the columns the cell spans and moves the cursor past them: with widths 1300, 4000,
    // 900, a span of 2 from the second column gives 4900. Columns beyond the list add nothing.
    int width = 0;
    for (int k = 0; k < c.span && column_ < widths_.size(); ++k)
        width += widths_[column_++];
    xml_.writeStartElement(kW, QStringLiteral("tc"));
    // These children follow a fixed schema order too: tcW, gridSpan, shd, tcMar, vAlign.
    xml_.writeStartElement(kW, QStringLiteral("tcPr"));
    xml_.writeEmptyElement(kW, QStringLiteral("tcW"));
    xml_.writeAttribute(kW, QStringLiteral("w"), QString::number(width));
    xml_.writeAttribute(kW, QStringLiteral("type"), QStringLiteral("dxa"));
    if (c.span > 1) {
        xml_.writeEmptyElement(kW, QStringLiteral("gridSpan"));
        xml_.writeAttribute(kW, QStringLiteral("val"), QString::number(c.span));
    }
    if (c.shaded) {
        xml_.writeEmptyElement(kW, QStringLiteral("shd"));
        xml_.writeAttribute(kW, QStringLiteral("val"), QStringLiteral("clear"));
        xml_.writeAttribute(kW, QStringLiteral("color"), QStringLiteral("auto"));
        xml_.writeAttribute(kW, QStringLiteral("fill"), QStringLiteral("D9D9D9"));
    }
    if (c.narrow) {
        // No side margins: the whole width for a line of text set across it.
        xml_.writeStartElement(kW, QStringLiteral("tcMar"));
        for (const char* side : {"left", "right"}) {
            xml_.writeEmptyElement(kW, QString::fromLatin1(side));
            xml_.writeAttribute(kW, QStringLiteral("w"), QStringLiteral("0"));
            xml_.writeAttribute(kW, QStringLiteral("type"), QStringLiteral("dxa"));
        }
        xml_.writeEndElement();
    }

    if (c.middle) {
        xml_.writeEmptyElement(kW, QStringLiteral("vAlign"));
        xml_.writeAttribute(kW, QStringLiteral("val"), QStringLiteral("center"));
    }
    xml_.writeEndElement(); // tcPr
    // A cell holds at least one paragraph.
    const QStringList shown = lines.isEmpty() ? QStringList{QString()} : lines;
    // An entry may itself contain line breaks and is split again. boldFirst covers the whole first
    // entry: for "A\nB" and "C", the paragraphs A and B are bold and C is not.
    for (qsizetype i = 0; i < shown.size(); ++i) {
        for (const QString& line : linesOf(shown[i])) {
            xml_.writeStartElement(kW, QStringLiteral("p"));
            Para para;
            para.align = c.align;
            paragraphProperties(para);
            run(line, c.bold || (c.boldFirst && i == 0), c.size);
            xml_.writeEndElement();
        }
    }
    xml_.writeEndElement(); // tc
}

void DocxBody::endRow()
{
    xml_.writeEndElement();
}

void DocxBody::endTable()
{
    xml_.writeEndElement();
    // Word needs a paragraph between two tables, else it joins them.
    xml_.writeStartElement(kW, QStringLiteral("p"));
    xml_.writeEndElement();
}

// The section properties must be the last child of the body, so this comes after all content. It
// is meant for one call, as it closes the document.
QByteArray DocxBody::finish()
{
    xml_.writeStartElement(kW, QStringLiteral("sectPr"));
    xml_.writeEmptyElement(kW, QStringLiteral("footerReference"));
    xml_.writeAttribute(kW, QStringLiteral("type"), QStringLiteral("default"));
    // Must equal the id of the footer's relationship in word/_rels/document.xml.rels.
    xml_.writeAttribute(kR, QStringLiteral("id"), QStringLiteral("rId3"));
    xml_.writeEmptyElement(kW, QStringLiteral("pgSz"));
    xml_.writeAttribute(kW, QStringLiteral("w"), QString::number(kPageWidth));
    xml_.writeAttribute(kW, QStringLiteral("h"), QString::number(kPageHeight));
    xml_.writeEmptyElement(kW, QStringLiteral("pgMar"));
    for (const char* side : {"top", "right", "bottom", "left"})
        xml_.writeAttribute(kW, QString::fromLatin1(side), QString::number(kMargin));
    // 425 twips are 21.25 pt, about half of kMargin, so header and footer lie inside the page
    // margins.
    xml_.writeAttribute(kW, QStringLiteral("header"), QStringLiteral("425"));
    xml_.writeAttribute(kW, QStringLiteral("footer"), QStringLiteral("425"));
    xml_.writeAttribute(kW, QStringLiteral("gutter"), QStringLiteral("0"));
    xml_.writeEndElement(); // sectPr
    xml_.writeEndElement(); // body
    xml_.writeEndElement(); // document
    xml_.writeEndDocument();
    return bytes_;
}

} // namespace vitaro::docx
