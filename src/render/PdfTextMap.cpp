#include "PdfTextMap.h"

#include <QList>
#include <QString>

namespace xl::render {
namespace {

// The character a text map entry should give for code point u, or u itself.
char16_t meant(char16_t u)
{
    if (u == u'\t')
        return u' ';
    // Radicals that share their glyph with an ideograph.
    if (u >= 0x2E80 && u <= 0x2FDF) {
        const QString plain = QString(QChar(u)).normalized(QString::NormalizationForm_KC);
        if (plain.size() == 1)
            return plain.at(0).unicode();
    }
    return u;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Rewrites the four-digit entry at pos ("<XXXX>") when it stands for another character.
void mendEntry(QByteArray& pdf, qsizetype pos)
{
    int value = 0;
    for (int i = 1; i <= 4; ++i) {
        const int digit = hexValue(pdf.at(pos + i));
        if (digit < 0)
            return;
        value = value * 16 + digit;
    }
    const char16_t wanted = meant(char16_t(value));
    if (wanted == value)
        return;
    const QByteArray hex = QByteArray::number(int(wanted), 16).toUpper().rightJustified(4, '0');
    pdf.replace(pos + 1, 4, hex);
}

// Each line of a range block: <first> <last> [<u> <u> ...] or <first> <last> <u>. Only the
// targets change, and a single target only when the range is one glyph.
void mendRanges(QByteArray& pdf, qsizetype from, qsizetype to)
{
    qsizetype line = from;
    while (line < to) {
        qsizetype end = pdf.indexOf('\n', line);
        if (end < 0 || end > to)
            end = to;
        const QByteArray text = pdf.mid(line, end - line);
        QList<qsizetype> entries; // offsets of "<XXXX>" on the line
        for (qsizetype i = text.indexOf('<'); i >= 0; i = text.indexOf('<', i + 1))
            if (i + 5 < text.size() && text.at(i + 5) == '>')
                entries.push_back(i);
        if (entries.size() >= 3) {
            const bool list = text.contains('[');
            const bool single = text.mid(entries[0], 6) == text.mid(entries[1], 6);
            if (list || single)
                for (qsizetype k = 2; k < entries.size(); ++k)
                    mendEntry(pdf, line + entries[k]);
        }
        line = end + 1;
    }
}

} // namespace

void mendTextMap(QByteArray& pdf)
{
    static const QByteArray begin("beginbfrange");
    static const QByteArray finish("endbfrange");
    for (qsizetype at = pdf.indexOf(begin); at >= 0; at = pdf.indexOf(begin, at + 1)) {
        const qsizetype end = pdf.indexOf(finish, at);
        if (end < 0)
            return;
        mendRanges(pdf, at + begin.size(), end);
    }
}

} // namespace xl::render
