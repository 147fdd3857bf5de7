#include "Document.h"

#include <QFile>

namespace vitaro::document {
namespace {

bool isControl(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

} // namespace

bool isSafeEntryName(QStringView name)
{
    if (name.isEmpty() || name.startsWith(u'/') || name.endsWith(u'/'))
        return false;
    if (name.size() >= 2 && isAsciiLetter(name[0]) && name[1] == u':')
        return false; // a drive letter
    for (QChar c : name) {
        if (c == u'\\' || isControl(c))
            return false;
    }
    for (QStringView step : name.split(u'/')) {
        if (step.isEmpty() || step == u"." || step == u"..")
            return false;
        // Longer than a file name can be here: it could never be written.
        if (QFile::encodeName(step.toString()).size() > 255)
            return false;
    }
    return true;
}

} // namespace vitaro::document
