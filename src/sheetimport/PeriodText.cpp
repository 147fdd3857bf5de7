/*
 * Cuts a written period into start and end text, trying a range mark first, then a line break,
 * then a hyphen, and leaves reading the dates to the caller.
 */
#include "PeriodText.h"

#include "ImportDates.h"

#include <QRegularExpression>
#include <QStringList>

namespace vitaro::sheetimport {
namespace {

PeriodText parts(QStringView start, QStringView end)
{
    return {start.trimmed().toString(), end.trimmed().toString()};
}

} // namespace

PeriodText splitPeriod(QStringView text, const QDate& today)
{
    static const QRegularExpression parenthesised(QStringLiteral(R"(\([^)]*\)?)"));
    QString s = text.toString().normalized(QString::NormalizationForm_KC);
    // Runs after NFKC, which turns full-width （ ） into the ASCII ones the pattern knows. An
    // unclosed parenthesis is removed up to the end of the text.
    s.remove(parenthesised);
    s = s.trimmed();
    if (s.startsWith(u'自'))
        s = s.sliced(1);

    // NFKC has made ～ a "~"; the wave dash 〜 stays.
    for (const QStringView mark : {u"~", u"〜", u"至", u"から"}) {
        if (const qsizetype at = s.indexOf(mark); at >= 0) {
            QStringView end = QStringView(s).sliced(at + mark.size()).trimmed();
            // 「～ 至 2021/03」: one mark after the other.
            while (end.startsWith(u'~') || end.startsWith(u'〜') || end.startsWith(u'至'))
                end = end.sliced(1).trimmed();
            return parts(QStringView(s).first(at), end);
        }
    }
    const QStringList lines = s.split(u'\n', Qt::SkipEmptyParts);
    if (lines.size() >= 2)
        return parts(lines.first(), lines.last());
    // A hyphen between two dates, but not the one inside 2019-04.
    for (qsizetype at = s.indexOf(u'-'); at >= 0; at = s.indexOf(u'-', at + 1)) {
        const QStringView before = QStringView(s).first(at);
        const QStringView after = QStringView(s).sliced(at + 1);
        // 「2019/04 -」 is accepted as a period with an open end.
        if (readImportDate(before, today) &&
            (after.trimmed().isEmpty() || readImportDate(after, today)))
            return parts(before, after);
    }
    // Without a separator the whole text is the start; readRecord counts on this for an end column
    // holding a bare date.
    return parts(s, {});
}

} // namespace vitaro::sheetimport
