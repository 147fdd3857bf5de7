/*
 * Collects the text of string items, shared or inline, through one routine, so both follow the
 * same rules on runs, escapes and length.
 */
#include "StringItems.h"

#include "ReadRefusal.h"

namespace vitaro::workbook {

QString readStringItem(XmlPart& xml, const ReadLimits& limits)
{
    QString text;
    const auto add = [&] {
        text += unescapeText(xml.text());
        // Checked after each piece on the joined text, so many short runs cannot add up past the
        // limit.
        if (text.size() > limits.maxTextLength)
            refuse(Refusal::Kind::TextTooLong);
    };
    while (xml.nextChild()) {
        if (xml.is(u"t")) {
            add();
        } else if (xml.is(u"r")) {
            while (xml.nextChild()) {
                if (xml.is(u"t"))
                    add();
                else
                    xml.skip(); // the run's font
            }
        } else {
            xml.skip(); // <rPh>, <phoneticPr> and anything newer
        }
    }
    return text;
}

QStringList readSharedStrings(const QByteArray& part, const ReadLimits& limits)
{
    XmlPart xml(part);
    xml.openRoot(u"sst");
    QStringList strings;
    while (xml.nextChild()) {
        if (!xml.is(u"si")) {
            xml.skip();
            continue;
        }
        if (strings.size() >= limits.maxSharedStrings)
            refuse(Refusal::Kind::TooManyStrings);
        // An item without text is still appended: cells refer to shared strings by position, and
        // dropping one would shift all later ones.
        strings.append(readStringItem(xml, limits));
    }
    xml.finish();
    return strings;
}

} // namespace vitaro::workbook
