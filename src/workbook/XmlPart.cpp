/*
 * Wraps QXmlStreamReader so that each step either succeeds or throws, and decodes the escapes in
 * stored text. Callers start with openRoot(), walk with nextChild(), text() and skip(), and end
 * with finish(). The stream reader only records an error, so the moving methods after openRoot()
 * pass through check().
 */
#include "XmlPart.h"

#include "ReadRefusal.h"

namespace vitaro::workbook {
namespace {

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// The unit an escape "_xHHHH_" at position at stands for, or -1 when there is none.
int escapedUnit(const QString& s, qsizetype at)
{
    constexpr qsizetype kLength = 7;
    // The length is tested first, which keeps the indexes up to at + 6 inside the string.
    if (at + kLength > s.size() || s[at] != u'_' || s[at + 1] != u'x' || s[at + 6] != u'_')
        return -1;
    int unit = 0;
    for (qsizetype i = at + 2; i < at + 6; ++i) {
        const int digit = hexValue(s[i]);
        if (digit < 0)
            return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

} // namespace

void XmlPart::openRoot(QStringView rootName)
{
    while (!xml_.atEnd()) {
        switch (xml_.readNext()) {
        case QXmlStreamReader::DTD:
            refuse(Refusal::Kind::DocumentType);
        case QXmlStreamReader::StartElement:
            if (xml_.name() != rootName)
                damaged();
            return;
        default:
            break;
        }
    }
    damaged();
}

bool XmlPart::nextChild()
{
    const bool more = xml_.readNextStartElement();
    // readNextStartElement() returns false for an error as well as for the parent's end; without
    // the check a part cut short would pass for a complete one.
    check();
    return more;
}

QString XmlPart::attribute(QStringView localName) const
{
    for (const QXmlStreamAttribute& a : xml_.attributes()) {
        if (a.name() == localName)
            return a.value().toString();
    }
    return {};
}

QString XmlPart::text()
{
    QString t = xml_.readElementText();
    check();
    return t;
}

void XmlPart::skip()
{
    xml_.skipCurrentElement();
    check();
}

void XmlPart::finish()
{
    while (!xml_.atEnd())
        xml_.readNext();
    check();
}

void XmlPart::check() const
{
    if (xml_.hasError())
        damaged();
}

QString unescapeText(const QString& stored)
{
    if (!stored.contains(u"_x"))
        return stored;
    QString out;
    out.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size();) {
        // Output is not scanned again: in "_x005F_x000D_" the first seven characters give "_", and
        // the remaining "x000D_" is copied, leaving the literal "_x000D_".
        if (const int unit = escapedUnit(stored, i); unit >= 0) {
            out.append(QChar(char16_t(unit)));
            i += 7;
        } else {
            out.append(stored[i++]);
        }
    }
    return out;
}

} // namespace vitaro::workbook
