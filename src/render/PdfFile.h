#pragma once

#include <QByteArray>

#include <map>
#include <memory>
#include <vector>

class QBuffer;
class QIODevice;

namespace xl::render {

// A PDF as Qt's writer lays it out: objects in plain text and one cross-reference table at
// the end. Objects can be replaced whole; the table and its start are then set right. The file
// is read where it is needed, a piece at a time, so a PDF of thousands of pages is never held
// whole.
class PdfFile {
public:
    // Reads the cross-reference table of the PDF that pdf holds (open for reading, seekable,
    // and kept open while this lives); valid() is false when it is not one.
    explicit PdfFile(QIODevice& pdf);
    // The same over bytes in memory.
    explicit PdfFile(const QByteArray& pdf);
    ~PdfFile();
    PdfFile(const PdfFile&) = delete;
    PdfFile& operator=(const PdfFile&) = delete;

    bool valid() const { return valid_; }
    int objectCount() const { return int(offsets_.size()); }
    // The object whose text holds position; -1 for none.
    int objectAt(qsizetype position) const;
    // The text of object number from its "obj" keyword to its "endobj"; empty when free.
    QByteArray body(int number) const;
    // The contents of a stream object: the bytes its /Length counts after "stream".
    QByteArray streamData(int number) const;
    // Where text occurs in the file, ascending.
    std::vector<qsizetype> find(const QByteArray& text) const;

    // A new text between "N 0 obj" and "endobj".
    void replace(int number, const QByteArray& body);
    // A stream object holding data.
    void replaceStream(int number, const QByteArray& data);
    // Writes the file with the replacements, the table and its start offset rewritten, to
    // out; false when reading or writing fails.
    bool write(QIODevice& out) const;
    // The same as bytes.
    QByteArray written() const;

private:
    void readTable();
    // length bytes from from, fewer at the end of the file.
    QByteArray read(qsizetype from, qsizetype length) const;
    // Offset of the text between "obj" and "endobj", and its length.
    bool span(int number, qsizetype& from, qsizetype& length) const;

    std::unique_ptr<QBuffer> owned_; // for bytes in memory
    QIODevice& pdf_;
    qsizetype size_ = 0;
    bool valid_ = false;
    qsizetype xref_ = 0;             // where "xref" begins
    qsizetype trailer_ = 0;          // where "trailer" begins
    qsizetype startxref_ = 0;        // where "startxref" begins
    std::vector<qsizetype> offsets_; // per object number; -1 for a free entry
    std::vector<qsizetype> order_;   // the offsets in use, ascending
    std::map<int, QByteArray> replaced_;
};

} // namespace xl::render
