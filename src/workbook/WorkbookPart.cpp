/*
 * Fills a WorkbookPart in one forward pass over the XML, so each child must be consumed to its
 * end, by skip() or by walking its own children, before the next nextChild().
 */
#include "WorkbookPart.h"

#include "XmlPart.h"

namespace vitaro::workbook {

WorkbookPart readWorkbookPart(const QByteArray& part)
{
    XmlPart xml(part);
    xml.openRoot(u"workbook");
    WorkbookPart book;
    while (xml.nextChild()) {
        if (xml.is(u"workbookPr")) {
            const QString d = xml.attribute(u"date1904").trimmed();
            // An absent attribute compares equal to neither word, so date1904 stays false.
            book.date1904 = d == u"1" || d == u"true";
            xml.skip();
        } else if (xml.is(u"sheets")) {
            while (xml.nextChild()) {
                // The relationship's id is r:id; its local name alone is matched.
                if (xml.is(u"sheet"))
                    book.sheets.push_back(SheetEntry{xml.attribute(u"name"), xml.attribute(u"id")});
                xml.skip();
            }
        } else {
            xml.skip();
        }
    }
    xml.finish();
    return book;
}

} // namespace vitaro::workbook
