#include "automation/XlsxText.h"

#include <QString>

namespace xl::detail {
namespace {

bool isHex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

// "_xHHHH_" starts at i: a reader would take it for an escape.
bool escapeLookAlike(QStringView text, qsizetype i)
{
    if (text.size() - i < 7 || text[i] != u'_' || text[i + 1] != u'x' || text[i + 6] != u'_')
        return false;
    for (qsizetype k = 2; k < 6; ++k) {
        if (!isHex(text[i + k]))
            return false;
    }
    return true;
}

bool needsEscape(char32_t c)
{
    return (c < 0x20 && c != u'\t' && c != u'\n') || c == 0xFFFE || c == 0xFFFF;
}

bool plain(QStringView text)
{
    if (text.size() > kMaxCellText)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (needsEscape(c.unicode()) || c.isSurrogate() || (c == u'_' && escapeLookAlike(text, i)))
            return false;
    }
    return true;
}

// The escaped text, cut as xlsxText says; cut tells whether anything was left out.
QString escaped(QStringView text, bool& cut)
{
    QString out;
    out.reserve(std::min(text.size(), kMaxCellText) + 16);
    qsizetype units = 0;   // UTF-16 units of the text kept
    qsizetype written = 0; // characters of its escaped form
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        char32_t code = c.unicode();
        qsizetype width = 1;
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text[i + 1]);
            width = 2;
        } else if (c.isSurrogate()) {
            code = QChar::ReplacementCharacter;
        }

        // Every escape is seven characters; anything else is one character.
        QString piece;
        if (code == u'_' && escapeLookAlike(text, i))
            piece = QStringLiteral("_x005F_");
        else if (needsEscape(code))
            piece = QStringLiteral("_x") +
                    QString::number(uint(code), 16).toUpper().rightJustified(4, u'0') + u'_';
        else
            piece = QString::fromUcs4(&code, 1);
        const qsizetype pieceLength = piece.size() == 7 ? 7 : 1;
        if (units + width > kMaxCellText || written + pieceLength > kMaxCellText) {
            cut = true;
            break;
        }
        out += piece;
        units += width;
        written += pieceLength;
        i += width;
    }
    return out;
}

} // namespace

QByteArray xlsxText(QStringView text)
{
    if (plain(text))
        return text.toUtf8();
    bool cut = false;
    return escaped(text, cut).toUtf8();
}

bool fitsInCell(QStringView text)
{
    bool cut = false;
    if (!plain(text))
        escaped(text, cut);
    return !cut;
}

} // namespace xl::detail
