/*
 * Turns the short texts for record numbers and term replacements into values, and answers nullopt
 * for a text it cannot take.
 */
#include "OutputSettings.h"

#include <QStringList>

#include <algorithm>

namespace vitaro {
namespace {

// The most records a list may name: a sheet holds no more.
constexpr int kMostRecords = 1000000;

} // namespace

std::optional<QList<int>> parseRecordList(const QString& text, QString* why)
{
    QList<int> numbers;
    const auto refuse = [why, &text]() -> std::optional<QList<int>> {
        if (why)
            *why = QStringLiteral("案件の番号の指定が正しくありません: ") + text +
                   QStringLiteral("（例: 1,3-5）");
        return std::nullopt;
    };
    // An empty text still gives one empty part, which is no number, so it is refused, as is a
    // stray comma in "1,,3".
    for (const QString& part : text.split(u',')) {
        const QStringList ends = part.trimmed().split(u'-');
        bool ok1 = false, ok2 = false;
        const int first = ends.value(0).trimmed().toInt(&ok1);
        // A single number is a range of one: "5" gives first and last 5. "1-2-3" has three ends
        // and is refused below.
        const int last = ends.size() == 2 ? ends[1].trimmed().toInt(&ok2) : (ok2 = ok1, first);
        if (!ok1 || !ok2 || ends.size() > 2 || first < 1 || last < first || last > kMostRecords)
            return refuse();
        // Checked before the range is expanded, so that many large ranges cannot pile up in
        // memory. Repeated numbers count here, since they are merged only afterwards.
        if (last - first > kMostRecords - int(numbers.size()))
            return refuse();
        for (int n = first; n <= last; ++n)
            numbers << n;
    }
    // std::unique drops only neighbouring repeats, so the sort must come first: "3-5,1,4" becomes
    // 1, 3, 4, 5.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

// Splits at the first "=", so "A=B=C" replaces A by "B=C", and "A=" replaces A by nothing.
std::optional<std::pair<QString, QString>> parseReplacement(const QString& text)
{
    const qsizetype at = text.indexOf(u'=');
    if (at <= 0)
        return std::nullopt;
    return std::pair(text.left(at), text.mid(at + 1));
}

} // namespace vitaro
