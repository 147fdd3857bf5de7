/*
 * Turns the address texts of ranges into row and column numbers, and column numbers back into
 * letters. The readers advance an index through the text, and an address counts only when that
 * index reaches the end, so trailing characters are refused. They report failure by nullopt or 0,
 * which the parsers of whole texts turn into an Error quoting the full text.
 */
#include "automation/AreaText.h"

#include "automation/Engine.h"
#include "automation/SheetModel.h"

#include <algorithm>
#include <optional>

namespace xl {
namespace {

struct CellRef {
    int row = 0;
    int col = 0;
};

bool isLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Letters of a column, with an optional "$" before them; advances i past them.
std::optional<int> readColumn(QStringView text, qsizetype& i)
{
    if (i < text.size() && text[i] == u'$')
        ++i;
    const qsizetype start = i;
    while (i < text.size() && isLetter(text[i]))
        ++i;
    // With no letters the view is empty, columnNumber() gives 0 and the read fails.
    const int col = detail::columnNumber(text.mid(start, i - start));
    return col == 0 ? std::nullopt : std::optional<int>(col);
}

// "A1", "$A$1": a whole cell address and nothing else.
std::optional<CellRef> readCell(QStringView text)
{
    qsizetype i = 0;
    const auto col = readColumn(text, i);
    if (!col)
        return std::nullopt;
    if (i < text.size() && text[i] == u'$')
        ++i;
    const qsizetype start = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    const qsizetype digits = i - start;
    // Seven digits at most keep toInt() from overflowing. A row may not start with zero, so "A0"
    // and "A01" both fail.
    if (i != text.size() || digits == 0 || digits > 7 || text[start] == u'0')
        return std::nullopt;
    const int row = text.mid(start, digits).toInt();
    if (row > detail::kMaxRows)
        return std::nullopt;
    return CellRef{row, *col};
}

Error badRange(const QString& text)
{
    return Error(QStringLiteral("セル範囲の指定が正しくありません: \"%1\"").arg(text));
}

} // namespace

namespace detail {

int columnNumber(QStringView letters)
{
    if (letters.isEmpty() || letters.size() > 3)
        return 0;
    int col = 0;
    for (QChar c : letters) {
        if (!isLetter(c))
            return 0;
        // Base 26 with digits from 1 to 26 and no zero: "AB" gives 1 * 26 + 2 = 28.
        col = col * 26 + (c.toUpper().unicode() - u'A' + 1);
    }
    return col <= kMaxColumns ? col : 0;
}

std::pair<int, int> parseColumnsText(const QString& text)
{
    const auto fail = [&] {
        return Error(QStringLiteral("列の指定が正しくありません: \"%1\"").arg(text));
    };
    const qsizetype colon = text.indexOf(u':');
    const QStringView all(text);
    // Without a colon both halves are the whole text, so "C" gives 3 and 3, while "C:A" gives 1
    // and 3.
    const QStringView first = colon < 0 ? all : all.left(colon);
    const QStringView second = colon < 0 ? all : all.mid(colon + 1);
    qsizetype i = 0, j = 0;
    const auto a = readColumn(first, i);
    const auto b = readColumn(second, j);
    if (!a || !b || i != first.size() || j != second.size())
        throw fail();
    return {std::min(*a, *b), std::max(*a, *b)};
}

} // namespace detail

Area parseAreaText(const QString& text)
{
    const qsizetype colon = text.indexOf(u':');
    const QStringView all(text);
    const auto a = readCell(colon < 0 ? all : all.left(colon));
    const auto b = colon < 0 ? a : readCell(all.mid(colon + 1));
    if (!a || !b)
        throw badRange(text);
    // Any two opposite corners will do: "C5:A2" becomes rows 2 to 5 and columns 1 to 3.
    return Area{std::min(a->row, b->row), std::min(a->col, b->col), std::max(a->row, b->row),
                std::max(a->col, b->col)};
}

QString columnName(int col)
{
    if (col < 1 || col > detail::kMaxColumns)
        throw Error(QStringLiteral("列番号が範囲外です: %1").arg(col));
    QString name;
    // The 1 is taken off before each division because no letter stands for zero: 52 gives Z (51 %
    // 26 = 25), then n = 51 / 26 = 1 gives A, so "AZ".
    for (int n = col; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

} // namespace xl
