#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace vitaro {

// What a copy of the sheet holds, besides its layout: which records, and whether the person
// is hidden (anonymised) and which terms are replaced. The sheet itself never changes.
struct OutputSettings {
    enum class Records { All, Listed, Recent };
    Records records = Records::All;
    QList<int> listed; // Listed: record numbers from 1, ascending, each once
    int sinceYears = 0; // Recent: those ending within this many years of the output date

    bool anonymous = false;
    QString initials;  // stands for the name in an anonymised copy
    enum class Age { Years, Decade };
    Age age = Age::Years; // the birth date becomes the age, or its decade (「30代前半」)
    bool showSex = true;
    QString station;   // when not empty, stands for the nearest station in an anonymised copy
    QString education; // the same for the last education

    // Term → replacement, applied to every text of the copy.
    QList<std::pair<QString, QString>> replacements;

    bool changesNothing() const
    {
        return records == Records::All && !anonymous && replacements.isEmpty();
    }
};

// "1,3-5" as record numbers (1, 3, 4, 5); nullopt with the reason in why for anything else.
std::optional<QList<int>> parseRecordList(const QString& text, QString* why);

// "OLD=NEW" as a replacement; nullopt when there is no "=" or OLD is empty.
std::optional<std::pair<QString, QString>> parseReplacement(const QString& text);

} // namespace vitaro
