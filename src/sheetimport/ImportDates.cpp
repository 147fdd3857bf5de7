#include "ImportDates.h"

#include "sheet/TypedDate.h"

#include <QRegularExpression>
#include <QString>

#include <cmath>

namespace vitaro::sheetimport {
namespace {

// NFKC with every blank removed: 「至 現在」 and 「平成 31 年 4 月」 read as written tight.
QString folded(QStringView text)
{
    QString out = text.toString().normalized(QString::NormalizationForm_KC);
    out.removeIf([](QChar c) { return c.isSpace(); });
    return out;
}

bool isPresent(QStringView text)
{
    // NFKC has made ～ a "~"; the wave dash 〜 stays as it is.
    for (const QStringView lead : {u"至", u"~", u"〜", u"-"})
        if (text.startsWith(lead))
            return isPresent(text.sliced(lead.size()));
    return text == u"現在";
}

// A year and a month: the year as readTypedDate reads it before its month (2019, H31, 令和元).
const QRegularExpression& yearMonthPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(?<year>(?:[MTSHR]|明治|大正|昭和|平成|令和)(?:\d{1,2}|元)|\d{4}))"
                       R"((?:[-/.\x{2010}-\x{2015}\x{2212}\x{30FC}\x{30FB}](?<month>\d{1,2}))"
                       R"(|年(?<kMonth>\d{1,2})月?)$)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// The first day of a month, which belongs to an era when any of its days does: 「H1.1」 is
// January 1989, whose days from the 8th are Heisei's. readTypedDate knows the eras, so the
// month's first day is tried and then its last days.
std::optional<QDate> monthDate(const QString& year, const QString& month, MonthDay monthDay)
{
    for (const int day : {1, 31, 30, 29, 28}) {
        const QString full = year + u'.' + month + u'.' + QString::number(day);
        if (const std::optional<QDate> date = readTypedDate(full)) {
            const QDate first(date->year(), date->month(), 1);
            return monthDay == MonthDay::First ? first : first.addDays(first.daysInMonth() - 1);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<QDate> readImportDate(QStringView text, const QDate& today, MonthDay monthDay)
{
    const QString tight = folded(text);
    if (tight.isEmpty())
        return std::nullopt;
    if (isPresent(tight))
        return today;
    if (const std::optional<QDate> full = readTypedDate(tight))
        return full;

    static const QRegularExpression compact(QStringLiteral(R"(^(\d{4})(\d{2})$)"));
    if (const QRegularExpressionMatch m = compact.match(tight); m.hasMatch())
        return monthDate(m.captured(1), m.captured(2), monthDay);
    const QRegularExpressionMatch m = yearMonthPattern().match(tight);
    if (!m.hasMatch())
        return std::nullopt;
    return monthDate(m.captured(u"year"),
                     m.captured(m.hasCaptured(u"kMonth") ? u"kMonth" : u"month"), monthDay);
}

std::optional<QDate> cellDate(const workbook::Cell& cell, bool date1904, const QDate& today)
{
    switch (cell.kind) {
    case workbook::ValueKind::Text:
        return readImportDate(cell.text, today);
    case workbook::ValueKind::Number: {
        if (cell.isDate) {
            const QDate date = workbook::serialDate(cell.number, date1904);
            return date.isValid() ? std::optional(date) : std::nullopt;
        }
        // 201904 and 20190401 typed as numbers; any other number is no date.
        const double whole = std::floor(cell.number);
        if (whole != cell.number || whole < 100000 || whole > 99999999)
            return std::nullopt;
        const QString digits = QString::number(qint64(whole));
        if (digits.size() != 6 && digits.size() != 8)
            return std::nullopt;
        return readImportDate(digits, today);
    }
    case workbook::ValueKind::Boolean:
    case workbook::ValueKind::Error:
        break;
    }
    return std::nullopt;
}

} // namespace vitaro::sheetimport
