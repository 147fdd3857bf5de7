/*
 * Replaces the units of a name that two range tests pick out with lowercase hexadecimal escapes,
 * working on single UTF-16 units and copying the rest as they are.
 */
#include "VisibleText.h"

namespace vitaro::text {

bool isControl(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool isLayoutControl(char16_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x2028 && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

QString visibleName(QStringView name)
{
    QString out;
    // A starting size only: each escape takes four or six units.
    out.reserve(name.size());
    for (const QChar ch : name) {
        const char16_t c = ch.unicode();
        if (isControl(c))
            out += QStringLiteral("\\x") + QString::number(c, 16).rightJustified(2, u'0');
        else if (isLayoutControl(c))
            out += QStringLiteral("\\u") + QString::number(c, 16).rightJustified(4, u'0');
        else
            out += ch;
    }
    return out;
}

} // namespace vitaro::text
