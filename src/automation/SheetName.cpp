/*
 * Checks, repairs and compares sheet names. One test of a character in its place serves two paths:
 * sheetNameProblem stops at the first refused character and returns a message, while
 * sheetNameFromFile overwrites each refused one and ends with a name that is never empty. Lengths
 * and indices count UTF-16 units.
 */
#include "automation/SheetName.h"

namespace xl {
namespace {

bool forbidden(QChar c)
{
    // The format's own list, and characters XML cannot carry in the workbook part.
    static const QString chars = QStringLiteral(":\\/?*[]");
    return chars.contains(c) || c.unicode() < 0x20 || c.unicode() == 0xFFFE ||
           c.unicode() == 0xFFFF;
}

bool isUnpairedSurrogate(const QString& text, qsizetype i)
{
    const QChar c = text[i];
    if (c.isHighSurrogate())
        return i + 1 >= text.size() || !text[i + 1].isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !text[i - 1].isHighSurrogate();
    return false;
}

} // namespace

bool refusedInSheetName(const QString& name, qsizetype i)
{
    // i must lie inside name. The neighbouring units are looked at too, so both halves of a proper
    // surrogate pair pass.
    return forbidden(name[i]) || isUnpairedSurrogate(name, i);
}

void cutToSheetNameLength(QString& name)
{
    // A cut never splits a surrogate pair: with a limit of 31 and a pair at indices 30 and 31, 30
    // units stay.
    if (name.size() > kMaxSheetName)
        name.truncate(name[kMaxSheetName - 1].isHighSurrogate() ? kMaxSheetName - 1
                                                                : kMaxSheetName);
}

namespace detail {

QString sheetNameProblem(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("シート名が空です。");
    if (name.size() > kMaxSheetName)
        return QStringLiteral("シート名は31文字までです: \"%1\"").arg(name);
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (refusedInSheetName(name, i))
            return QStringLiteral("シート名に使えない文字があります: \"%1\"").arg(name);
    }
    if (name.front() == u'\'' || name.back() == u'\'')
        return QStringLiteral("シート名の先頭と末尾にアポストロフィは使えません: \"%1\"").arg(name);
    return {};
}

bool sameSheetName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString sheetNameFromFile(const QString& baseName)
{
    QString name = baseName;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (refusedInSheetName(name, i))
            name[i] = u'_';
    }
    // The cut comes before the trimming because it can leave an apostrophe as the new last
    // character.
    cutToSheetNameLength(name);
    while (name.startsWith(u'\''))
        name.remove(0, 1);
    while (name.endsWith(u'\''))
        name.chop(1);
    return name.isEmpty() ? QStringLiteral("Sheet1") : name;
}

} // namespace detail
} // namespace xl
