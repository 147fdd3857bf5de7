#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QXmlStreamReader>

namespace vitaro::workbook {

// A part's XML, walked element by element. Elements and attributes are matched by their local
// names alone: a workbook may prefix them ("x:c") or use the strict namespaces. Every step
// throws Refusal: DocumentType for a DTD, so no entity is ever defined or expanded, and
// Damaged for XML that is not well-formed.
class XmlPart {
public:
    explicit XmlPart(const QByteArray& bytes) : xml_(bytes) {}

    // Moves onto the root element, which must be called rootName.
    void openRoot(QStringView rootName);

    // Moves onto the next child of the current element; false at the current element's end.
    bool nextChild();

    // The local name of the current element.
    QStringView name() const { return xml_.name(); }
    bool is(QStringView localName) const { return xml_.name() == localName; }

    // The value of the current element's attribute of that local name; null when absent.
    QString attribute(QStringView localName) const;

    // The text of the current element, which must hold no elements; moves past its end.
    QString text();

    // Moves past the end of the current element, whatever it holds.
    void skip();

    // Reads on to the end of the document, which must follow the root's end.
    void finish();

private:
    void check() const;

    QXmlStreamReader xml_;
};

// Text as a workbook stores it, with every "_xHHHH_" read as the UTF-16 unit HHHH: "_x000D_"
// is a carriage return, "_x005F_" the underscore that keeps a literal "_x…_" from being read.
QString unescapeText(const QString& stored);

} // namespace vitaro::workbook
