#include "PdfFile.h"

#include <QList>

#include <algorithm>

namespace xl::render {
namespace {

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

qsizetype integer(const QByteArray& text, bool* ok)
{
    return qsizetype(text.toLongLong(ok));
}

} // namespace

PdfFile::PdfFile(const QByteArray& pdf) : pdf_(pdf)
{
    const qsizetype start = pdf.lastIndexOf("startxref");
    if (start < 0)
        return;
    qsizetype at = start + 9;
    bool ok = false;
    xref_ = integer(token(pdf, at), &ok);
    if (!ok || xref_ < 0 || xref_ >= start || pdf.mid(xref_, 4) != "xref")
        return;
    at = xref_ + 4;
    for (;;) {
        const qsizetype before = at;
        const QByteArray first = token(pdf, at);
        if (first == "trailer") {
            trailer_ = before;
            while (isSpace(pdf.at(trailer_)))
                ++trailer_;
            break;
        }
        bool ok1 = false, ok2 = false;
        const qsizetype from = integer(first, &ok1);
        const qsizetype count = integer(token(pdf, at), &ok2);
        if (!ok1 || !ok2 || from < 0 || count < 0 || from + count > 1000000)
            return;
        if (qsizetype(offsets_.size()) < from + count)
            offsets_.resize(std::size_t(from + count), -1);
        for (qsizetype i = 0; i < count; ++i) {
            bool okOffset = false;
            const qsizetype offset = integer(token(pdf, at), &okOffset);
            token(pdf, at); // the generation
            const QByteArray kind = token(pdf, at);
            if (!okOffset || (kind != "n" && kind != "f") || offset < 0 || offset >= xref_)
                return;
            offsets_[std::size_t(from + i)] = kind == "n" ? offset : -1;
        }
    }
    for (qsizetype offset : offsets_)
        if (offset >= 0)
            order_.push_back(offset);
    std::sort(order_.begin(), order_.end());
    valid_ = true;
}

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

bool PdfFile::span(int number, qsizetype& from, qsizetype& length) const
{
    if (number < 0 || number >= objectCount() || offsets_[std::size_t(number)] < 0)
        return false;
    const qsizetype offset = offsets_[std::size_t(number)];
    // The object ends before the next one begins, or before the table.
    const auto after = std::upper_bound(order_.begin(), order_.end(), offset);
    const qsizetype next = after == order_.end() ? xref_ : *after;
    const qsizetype obj = pdf_.indexOf("obj", offset);
    const qsizetype end = pdf_.lastIndexOf("endobj", next);
    if (obj < 0 || end < 0 || obj + 3 > end || obj > next)
        return false;
    from = obj + 3;
    length = end - from;
    return true;
}

QByteArray PdfFile::body(int number) const
{
    qsizetype from = 0, length = 0;
    return span(number, from, length) ? pdf_.mid(from, length) : QByteArray();
}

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
    const QByteArray generation = token(text, probe);
    if (ok && generation == "0" && token(text, probe) == "R") {
        const QByteArray held = body(int(length));
        qsizetype inside = 0;
        length = integer(token(held, inside), &ok);
    }
    qsizetype data = stream + 6;
    if (data < text.size() && text.at(data) == '\r')
        ++data;
    if (data < text.size() && text.at(data) == '\n')
        ++data;
    if (!ok || length < 0 || data + length > text.size())
        return {};
    return text.mid(data, length);
}

void PdfFile::replace(int number, const QByteArray& body)
{
    replaced_[number] = body;
}

void PdfFile::replaceStream(int number, const QByteArray& data)
{
    replace(number, "\n<< /Length " + QByteArray::number(data.size()) + " >>\nstream\n" + data +
                        "\nendstream\n");
}

QByteArray PdfFile::written() const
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
    std::sort(cuts.begin(), cuts.end(), [](const Cut& a, const Cut& b) { return a.from < b.from; });
    // Where an offset of the old file lies in the new one.
    const auto moved = [&cuts](qsizetype offset) {
        qsizetype shift = 0;
        for (const Cut& c : cuts)
            if (c.from < offset)
                shift += c.body->size() - c.length;
        return offset + shift;
    };

    QByteArray out;
    out.reserve(pdf_.size() + 1024);
    qsizetype cursor = 0;
    for (const Cut& c : cuts) {
        out += QByteArrayView(pdf_).sliced(cursor, c.from - cursor);
        out += *c.body;
        cursor = c.from + c.length;
    }
    out += QByteArrayView(pdf_).sliced(cursor, xref_ - cursor);
    const qsizetype xref = out.size();
    out += "xref\n0 " + QByteArray::number(objectCount()) + "\n";
    for (qsizetype offset : offsets_) {
        if (offset < 0)
            out += "0000000000 65535 f \n";
        else
            out += QByteArray::number(moved(offset)).rightJustified(10, '0') + " 00000 n \n";
    }
    const qsizetype start = pdf_.lastIndexOf("startxref");
    out += QByteArrayView(pdf_).sliced(trailer_, start - trailer_);
    out += "startxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

} // namespace xl::render
