/*
 * Formats dates with zero-padded digits and builds the age cell in two forms: a formula the viewer
 * recalculates, and the result for a given day to store beside it.
 */
#include "AgeFormula.h"

namespace vitaro::sheetexport {

QString dateWithParts(const QDate& date, const QString& afterYear, const QString& afterMonth,
                      const QString& afterDay)
{
    const auto digits = [](int value, int width) {
        return QString::number(value).rightJustified(width, u'0');
    };
    return digits(date.year(), 4) + afterYear + digits(date.month(), 2) + afterMonth +
           digits(date.day(), 2) + afterDay;
}

QString ageFormula(const QDate& birthDate)
{
    const QString date = dateWithParts(birthDate, QStringLiteral("-"), QStringLiteral("-"), {});
    return QStringLiteral("=DATEDIF(\"") + date + QStringLiteral("\",TODAY(),\"Y\")&\"才\"");
}

int completedYears(const QDate& birthDate, const QDate& today)
{
    // Born 1976-06-19 with today 2024-06-18: the years alone give 48, but in the same month 18 is
    // before 19, so one is taken off and 47 remains.
    int years = today.year() - birthDate.year();
    const bool reached = today.month() != birthDate.month() ? today.month() > birthDate.month()
                                                            : today.day() >= birthDate.day();
    if (!reached)
        --years;
    return years;
}

QString ageResult(const QDate& birthDate, const QDate& today)
{
    // Tested before counting, since completedYears would give a negative number here; a birth date
    // equal to today passes and gives 0才.
    if (birthDate > today)
        return QStringLiteral("#VALUE!");
    return QString::number(completedYears(birthDate, today)) + QStringLiteral("才");
}

} // namespace vitaro::sheetexport
