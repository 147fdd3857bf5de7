/*
 * Brings texts and dates into the form the sheet's fields hold, with functions that keep no state.
 * Applying one twice gives the same as applying it once, so a value that has already passed
 * through is not changed again.
 */
#include "FieldText.h"

#include <algorithm>

namespace vitaro::fieldtext {
namespace {

bool breaksLine(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar(0x2028) || c == QChar(0x2029);
}

} // namespace

QString oneLine(const QString& text)
{
    if (std::none_of(text.cbegin(), text.cend(), breaksLine))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text[k];
        // CR LF is one line break: its LF goes with the CR.
        if (c == u'\n' && k > 0 && text[k - 1] == u'\r')
            continue;
        out += breaksLine(c) ? QChar(u' ') : c;
    }
    return out;
}

QString lineBoxText(const QString& text)
{
    // The cut comes after the conversion, so a CR LF counts as one character towards the limit.
    return oneLine(text).left(kMaxLineLength);
}

QString memoText(const QString& text)
{
    QString out;
    // A guess at the room for added CRs; more breaks than that only cost a reallocation.
    out.reserve(text.size() + text.size() / 16);
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text[k];
        if (c == u'\r' && k + 1 < text.size() && text[k + 1] == u'\n')
            continue; // the LF that follows ends the line
        if (c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator ||
            c == QChar::LineSeparator || c == u'\uFDD0' || c == u'\uFDD1')
            out += QStringLiteral("\r\n");
        else
            out += c;
    }
    return out;
}

QDate dateBoxDate(const QDate& date)
{
    static const QDate first(100, 1, 1);
    static const QDate last(9999, 12, 31);
    // An invalid date compares below the valid ones, so it becomes first.
    return std::clamp(date, first, last);
}

} // namespace vitaro::fieldtext
