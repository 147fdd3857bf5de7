#pragma once

#include <QByteArray>

#include <map>
#include <vector>

namespace xl::render {

// A PDF as Qt's writer lays it out: objects in plain text and one cross-reference table at
// the end. Objects can be replaced whole; the table and its start are then set right.
class PdfFile {
public:
    // Reads the cross-reference table of pdf; valid() is false when it is not one.
    explicit PdfFile(const QByteArray& pdf);

    bool valid() const { return valid_; }
    int objectCount() const { return int(offsets_.size()); }
    // The object whose text holds position; -1 for none.
    int objectAt(qsizetype position) const;
    // The text of object number from its "obj" keyword to its "endobj"; empty when free.
    QByteArray body(int number) const;
    // The contents of a stream object: the bytes its /Length counts after "stream".
    QByteArray streamData(int number) const;

    // A new text between "N 0 obj" and "endobj".
    void replace(int number, const QByteArray& body);
    // A stream object holding data.
    void replaceStream(int number, const QByteArray& data);
    // The file with the replacements, the table and its start offset rewritten.
    QByteArray written() const;

private:
    // Offset of the text between "obj" and "endobj", and its length.
    bool span(int number, qsizetype& from, qsizetype& length) const;

    const QByteArray& pdf_;
    bool valid_ = false;
    qsizetype xref_ = 0;             // where "xref" begins
    qsizetype trailer_ = 0;          // where "trailer" begins
    std::vector<qsizetype> offsets_; // per object number; -1 for a free entry
    std::vector<qsizetype> order_;   // the offsets in use, ascending
    std::map<int, QByteArray> replaced_;
};

} // namespace xl::render
