#pragma once

#include "workbook/WorkbookReader.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace vitaro::workbook::test {

// The parts of an .xlsx written for a test, each as its XML: a workbook of one sheet
// ("Sheet1" in xl/worksheets/sheet1.xml), related to xl/sharedStrings.xml and xl/styles.xml,
// which are left out until set. A test replaces the parts that show its case.
class BookParts {
public:
    BookParts();

    // Sets (or adds) the part named so; stored instead of Deflate-compressed when asked.
    BookParts& set(const QString& name, const QByteArray& xml, bool stored = false);
    BookParts& remove(const QString& name);
    BookParts& sheet(const QByteArray& sheetData, const QByteArray& afterData = {});

    // The archive, parts in the order they were first set.
    QByteArray zip() const;
    void write(const QString& path) const;

private:
    struct Part {
        QString name;
        QByteArray data;
        bool stored;
    };
    QList<Part> parts_;
};

// A worksheet part of these rows (<row> elements) and, after them, these elements.
QByteArray worksheetXml(const QByteArray& sheetData, const QByteArray& afterData = {});

// A workbook part listing these <sheet> elements, with this <workbookPr>.
QByteArray workbookXml(const QByteArray& sheets, const QByteArray& workbookPr = {});

// A relationships part of these <Relationship> elements.
QByteArray relationshipsXml(const QByteArray& relationships);

// The relationship type of that kind in the transitional namespace.
QByteArray relationshipType(const char* kind);

// Sets the 16-bit field at localOffset of the entry's local header and at centralOffset of
// its central directory header, for every entry named name: a fault the writer would not make.
void patchEntry(QByteArray& zip, const QByteArray& name, int localOffset, int centralOffset,
                quint16 value);

// The message read() throws for the file at path, or an empty string when it reads it.
QString readError(const QString& path, const ReadLimits& limits = {});

} // namespace vitaro::workbook::test
