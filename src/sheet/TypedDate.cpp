#include "TypedDate.h"

#include "FieldText.h"

#include <QRegularExpression>
#include <QString>

#include <array>

namespace vitaro {
namespace {

// A Japanese era: its letter, its name, its first and last day (an era still running has no
// last day) and the western year before its first year. Meiji starts where the usual
// calendars (ICU, Windows) start it, on the Gregorian day it was proclaimed.
struct Era {
    char16_t letter;
    QStringView name;
    QDate first;
    QDate last;
    int yearBeforeFirst;
};

const std::array<Era, 5>& eras()
{
    static const std::array<Era, 5> table{{
        {u'M', u"明治", QDate(1868, 9, 8), QDate(1912, 7, 29), 1867},
        {u'T', u"大正", QDate(1912, 7, 30), QDate(1926, 12, 24), 1911},
        {u'S', u"昭和", QDate(1926, 12, 25), QDate(1989, 1, 7), 1925},
        {u'H', u"平成", QDate(1989, 1, 8), QDate(2019, 4, 30), 1988},
        {u'R', u"令和", QDate(2019, 5, 1), QDate(), 2018},
    }};
    return table;
}

const Era* eraNamed(QStringView name)
{
    for (const Era& era : eras()) {
        if (name == era.name || (name.size() == 1 && name[0].toUpper() == QChar(era.letter)))
            return &era;
    }
    return nullptr;
}

// Dashes a Japanese keyboard gives for "-" (ー in kana input among them) and the middle dot
// it gives for "/": NFKC leaves them as they are.
QString withAsciiSeparators(QString text)
{
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x2010 && u <= 0x2015) || u == 0x2212 || u == 0x30FC)
            c = u'-';
        else if (u == 0x30FB)
            c = u'/';
    }
    return text;
}

const QRegularExpression& datePattern()
{
    // A western year of four digits or an era and its year, then month and day either with
    // separators or with 年 月 (日).
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(?:(?<era>[MTSHR]|明治|大正|昭和|平成|令和)\s*(?<eraYear>\d{1,2}|元)|(?<year>\d{4}))\s*)"
        R"((?:[-/.]\s*(?<month>\d{1,2})\s*[-/.]\s*(?<day>\d{1,2}))"
        R"(|年\s*(?<kMonth>\d{1,2})\s*月\s*(?<kDay>\d{1,2})\s*日?)$)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

std::optional<QDate> boxDate(int year, int month, int day)
{
    const QDate date(year, month, day);
    if (!date.isValid() || fieldtext::dateBoxDate(date) != date)
        return std::nullopt;
    return date;
}

} // namespace

std::optional<QDate> readTypedDate(QStringView text)
{
    const QString folded =
        withAsciiSeparators(text.toString().normalized(QString::NormalizationForm_KC)).trimmed();

    static const QRegularExpression compact(QStringLiteral(R"(^(\d{4})(\d{2})(\d{2})$)"));
    if (const QRegularExpressionMatch m = compact.match(folded); m.hasMatch())
        return boxDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());

    const QRegularExpressionMatch m = datePattern().match(folded);
    if (!m.hasMatch())
        return std::nullopt;
    const bool kanji = m.hasCaptured(u"kMonth");
    const int month = m.captured(kanji ? u"kMonth" : u"month").toInt();
    const int day = m.captured(kanji ? u"kDay" : u"day").toInt();
    if (!m.hasCaptured(u"era"))
        return boxDate(m.captured(u"year").toInt(), month, day);

    const Era* era = eraNamed(m.capturedView(u"era"));
    const QStringView eraYear = m.capturedView(u"eraYear");
    const int number = eraYear == u"元" ? 1 : eraYear.toInt();
    if (!era || number < 1)
        return std::nullopt;
    const std::optional<QDate> date = boxDate(era->yearBeforeFirst + number, month, day);
    if (!date || *date < era->first || (era->last.isValid() && *date > era->last))
        return std::nullopt;
    return date;
}

} // namespace vitaro
