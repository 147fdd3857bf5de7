/*
 * Reads a PDF's plain cross-reference table, hands out objects by number or position, and writes a
 * copy in which chosen object bodies are exchanged. The constructors parse the table at once into
 * offsets_, indexed by object number, and order_, the same offsets sorted, from which an object's
 * end is found. Replacements are only noted until write splices them into the old bytes and builds
 * a table with the shifted offsets. Reads go to the device on demand, so it must stay open and
 * outlive the object.
 */
#include "PdfFile.h"

#include <QBuffer>

#include <algorithm>

namespace xl::render {
namespace {

constexpr qsizetype kPiece = qsizetype(1) << 20; // bytes read or copied at a time

bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// The next whitespace-separated token from at, which moves past it.
QByteArray token(const QByteArray& text, qsizetype& at)
{
    while (at < text.size() && isSpace(text.at(at)))
        ++at;
    const qsizetype start = at;
    while (at < text.size() && !isSpace(text.at(at)))
        ++at;
    return text.mid(start, at - start);
}

// An empty token also sets ok to false, so text that ends too early fails like a malformed number.
qsizetype integer(const QByteArray& text, bool* ok)
{
    return qsizetype(text.toLongLong(ok));
}

} // namespace

PdfFile::PdfFile(QIODevice& pdf) : pdf_(pdf)
{
    readTable();
}

// pdf_ refers to the buffer held by owned_, so the class must declare owned_ before pdf_: members
// are initialised in order of declaration.
PdfFile::PdfFile(const QByteArray& pdf)
    : owned_(std::make_unique<QBuffer>()), pdf_(*owned_)
{
    owned_->setData(pdf);
    owned_->open(QIODevice::ReadOnly);
    readTable();
}

PdfFile::~PdfFile() = default;

// Clamped to the end of the file, so the result may be shorter than length. Moves the device's
// position.
QByteArray PdfFile::read(qsizetype from, qsizetype length) const
{
    if (from < 0 || length <= 0 || !pdf_.seek(from))
        return {};
    return pdf_.read(std::min(length, size_ - from));
}

void PdfFile::readTable()
{
    // Set before the first read, which clamps by it.
    size_ = pdf_.size();
    // The table's start is named at the end of the file.
    const qsizetype tailFrom = std::max<qsizetype>(0, size_ - 1024);
    const qsizetype start = read(tailFrom, size_ - tailFrom).lastIndexOf("startxref");
    if (start < 0)
        return;
    startxref_ = tailFrom + start;
    QByteArray tail = read(startxref_, size_ - startxref_);
    // Past the nine letters of "startxref".
    qsizetype at = 9;
    bool ok = false;
    xref_ = integer(token(tail, at), &ok);
    if (!ok || xref_ < 0 || xref_ >= startxref_)
        return;
    // The table and the trailer, up to "startxref".
    const QByteArray table = read(xref_, startxref_ - xref_);
    if (!table.startsWith("xref"))
        return;
    at = 4;
    for (;;) {
        const qsizetype before = at;
        const QByteArray first = token(table, at);
        if (first == "trailer") {
            // Counted from the table's start here, then from the file's start once xref_ is added.
            trailer_ = before;
            while (trailer_ < table.size() && isSpace(table.at(trailer_)))
                ++trailer_;
            trailer_ += xref_;
            break;
        }
        bool ok1 = false, ok2 = false;
        const qsizetype from = integer(first, &ok1);
        const qsizetype count = integer(token(table, at), &ok2);
        // The bound keeps a damaged count from claiming huge memory. A table without a trailer
        // ends here too, since the empty token at its end is no number.
        if (!ok1 || !ok2 || from < 0 || count < 0 || from + count > 10000000)
            return;
        // Numbers that no section covers stay at -1, the same as free entries.
        if (qsizetype(offsets_.size()) < from + count)
            offsets_.resize(std::size_t(from + count), -1);
        for (qsizetype i = 0; i < count; ++i) {
            bool okOffset = false;
            const qsizetype offset = integer(token(table, at), &okOffset);
            token(table, at); // the generation
            const QByteArray kind = token(table, at);
            if (!okOffset || (kind != "n" && kind != "f") || offset < 0 || offset >= xref_)
                return;
            offsets_[std::size_t(from + i)] = kind == "n" ? offset : -1;
        }
    }
    for (qsizetype offset : offsets_)
        if (offset >= 0)
            order_.push_back(offset);
    std::sort(order_.begin(), order_.end());
    // Reached only when the whole table was read; each early return above skips it.
    valid_ = true;
}

// The object with the greatest offset at or below position: with offsets 15, 200 and 900, position
// 450 belongs to the one at 200. A position before the first object gives -1.
int PdfFile::objectAt(qsizetype position) const
{
    const auto after = std::upper_bound(order_.begin(), order_.end(), position);
    if (after == order_.begin())
        return -1;
    const qsizetype offset = *(after - 1);
    for (std::size_t n = 0; n < offsets_.size(); ++n)
        if (offsets_[n] == offset)
            return int(n);
    return -1;
}

// Gives the bytes between "obj" and "endobj". For "12 0 obj\n<<>>\nendobj" at offset 200, "obj" is
// at 5 and "endobj" at 14, so from is 208 and length 6.
bool PdfFile::span(int number, qsizetype& from, qsizetype& length) const
{
    if (number < 0 || number >= objectCount() || offsets_[std::size_t(number)] < 0)
        return false;
    const qsizetype offset = offsets_[std::size_t(number)];
    // The object ends before the next one begins, or before the table.
    const auto after = std::upper_bound(order_.begin(), order_.end(), offset);
    const qsizetype next = after == order_.end() ? xref_ : *after;
    const QByteArray text = read(offset, next - offset);
    const qsizetype obj = text.indexOf("obj");
    // The last one, as stream data may hold the same letters by chance.
    const qsizetype end = text.lastIndexOf("endobj");
    // Also refuses text whose only "obj" is the one inside "endobj".
    if (obj < 0 || end < 0 || obj + 3 > end)
        return false;
    from = offset + obj + 3;
    length = end - obj - 3;
    return true;
}

QByteArray PdfFile::body(int number) const
{
    qsizetype from = 0, length = 0;
    return span(number, from, length) ? read(from, length) : QByteArray();
}

// The stream's bytes as stored, with no filter undone; empty when the length cannot be read or
// runs past the body.
QByteArray PdfFile::streamData(int number) const
{
    const QByteArray text = body(number);
    qsizetype at = text.indexOf("/Length");
    const qsizetype stream = text.indexOf("stream");
    if (at < 0 || stream < 0 || at > stream)
        return {};
    at += 7;
    bool ok = false;
    qsizetype length = integer(token(text, at), &ok);
    // An indirect length: "/Length 10 0 R".
    qsizetype probe = at;
    // Looks ahead on a copy of the position; in "10 0 R" the 10 is an object number, and that
    // object's body holds the length.
    const QByteArray generation = token(text, probe);
    if (ok && generation == "0" && token(text, probe) == "R") {
        const QByteArray held = body(int(length));
        qsizetype inside = 0;
        length = integer(token(held, inside), &ok);
    }
    // The line end after "stream", CR LF or LF, is not part of the data.
    qsizetype data = stream + 6;
    if (data < text.size() && text.at(data) == '\r')
        ++data;
    if (data < text.size() && text.at(data) == '\n')
        ++data;
    if (!ok || length < 0 || data + length > text.size())
        return {};
    return text.mid(data, length);
}

std::vector<qsizetype> PdfFile::find(const QByteArray& text) const
{
    std::vector<qsizetype> found;
    if (text.isEmpty())
        return found;
    // Pieces overlap by the text's length less one, so none is missed at a seam.
    for (qsizetype from = 0; from < size_; from += kPiece) {
        const QByteArray piece = read(from, kPiece + text.size() - 1);
        for (qsizetype at = piece.indexOf(text); at >= 0; at = piece.indexOf(text, at + 1))
            if (at < kPiece)
                found.push_back(from + at);
    }
    return found;
}

// Only noted: body and streamData still give the old content, and a second call for the same
// number wins.
void PdfFile::replace(int number, const QByteArray& body)
{
    replaced_[number] = body;
}

// The new dictionary holds nothing but the length, so data must be unfiltered and other keys of
// the old one are gone.
void PdfFile::replaceStream(int number, const QByteArray& data)
{
    replace(number, "\n<< /Length " + QByteArray::number(data.size()) + " >>\nstream\n" + data +
                        "\nendstream\n");
}

bool PdfFile::write(QIODevice& out) const
{
    struct Cut {
        qsizetype from, length;
        const QByteArray* body;
    };
    std::vector<Cut> cuts;
    for (const auto& [number, text] : replaced_) {
        qsizetype from = 0, length = 0;
        if (span(number, from, length))
            cuts.push_back({from, length, &text});
    }
    // Into file order, since the copying below only moves forward.
    std::sort(cuts.begin(), cuts.end(), [](const Cut& a, const Cut& b) { return a.from < b.from; });
    // Where an offset of the old file lies in the new one.
    const auto moved = [&cuts](qsizetype offset) {
        // If 6 bytes at 208 become 20, an object at 300 moves to 314, while the one at 200, whose
        // own body was exchanged, stays.
        qsizetype shift = 0;
        for (const Cut& c : cuts)
            if (c.from < offset)
                shift += c.body->size() - c.length;
        return offset + shift;
    };
    bool ok = true;
    // After the first failure nothing more is written.
    const auto put = [&](const QByteArray& bytes) {
        ok = ok && out.write(bytes) == bytes.size();
    };
    const auto copy = [&](qsizetype from, qsizetype to) {
        for (qsizetype at = from; ok && at < to; at += kPiece) {
            const QByteArray piece = read(at, std::min(kPiece, to - at));
            ok = piece.size() == std::min(kPiece, to - at);
            put(piece);
        }
    };
    qsizetype cursor = 0;
    qsizetype written = 0; // bytes put so far: where the table begins in the new file
    for (const Cut& c : cuts) {
        copy(cursor, c.from);
        put(*c.body);
        written += c.from - cursor + c.body->size();
        // cursor counts in the old file, written in the new one.
        cursor = c.from + c.length;
    }
    copy(cursor, xref_);
    written += xref_ - cursor;
    // A single section from 0, however many the old table had. Each entry must be exactly 20
    // bytes, as readers find them by multiplication.
    QByteArray table = "xref\n0 " + QByteArray::number(objectCount()) + "\n";
    for (qsizetype offset : offsets_) {
        if (offset < 0)
            table += "0000000000 65535 f \n";
        else
            table += QByteArray::number(moved(offset)).rightJustified(10, '0') + " 00000 n \n";
    }
    // The old trailer still fits because object numbers do not change.
    table += read(trailer_, startxref_ - trailer_);
    table += "startxref\n" + QByteArray::number(written) + "\n%%EOF\n";
    put(table);
    return ok;
}

QByteArray PdfFile::written() const
{
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    write(out);
    return bytes;
}

} // namespace xl::render
