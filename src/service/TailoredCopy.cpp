/*
 * Builds the copy of a sheet that an output shows: tailorCopy picks the records, hides the person
 * if asked, then runs the term replacements. That order matters, because the replacements also
 * reach the initials, station and education put in by the step before. Terms are matched on a
 * normalised form of the text, while the result is cut from the original through a position map,
 * so text outside a match keeps its own width and case.
 */
#include "TailoredCopy.h"

#include "export/AgeFormula.h"

#include <QRegularExpression>

#include <algorithm>

namespace vitaro {
namespace {

// Text with the positions in the original text each of its units came from.
struct Compared {
    QString text;
    std::vector<qsizetype> start; // of the character that gave unit k
    std::vector<qsizetype> end;
};

// Normalises one code point at a time, so each resulting unit can be traced to its source. One
// character may give several units, which then share start and end: 「㈱」 becomes 「(株)」, three units
// that all have start 0 and end 1.
Compared compared(const QString& original)
{
    Compared c;
    for (qsizetype i = 0; i < original.size();) {
        const qsizetype from = i;
        // A surrogate without its partner is taken as a single unit, so i moves forward on any
        // input.
        const char32_t cp = original[i].isHighSurrogate() && i + 1 < original.size() &&
                                    original[i + 1].isLowSurrogate()
                                ? QChar::surrogateToUcs4(original[i], original[i + 1])
                                : char32_t(original[i].unicode());
        i += cp > 0xFFFF ? 2 : 1;
        const QString one = QString::fromUcs4(&cp, 1).normalized(QString::NormalizationForm_KC).toCaseFolded();
        for (qsizetype k = 0; k < one.size(); ++k) {
            c.text += one[k];
            c.start.push_back(from);
            c.end.push_back(i);
        }
    }
    return c;
}

} // namespace

QString comparedForm(const QString& text)
{
    return compared(text).text;
}

TermReplacer::TermReplacer(const QList<std::pair<QString, QString>>& replacements)
{
    for (const auto& [term, replacement] : replacements) {
        // An empty key would match at each place without moving k forward, and apply would not
        // end; such terms are dropped here.
        const QString key = comparedForm(term);
        if (!key.isEmpty())
            terms_.push_back({key, replacement});
    }
    // The stable sort keeps terms of equal length in the order given, so of two terms with the
    // same key the first one listed wins.
    std::stable_sort(terms_.begin(), terms_.end(),
                     [](const Term& a, const Term& b) { return a.key.size() > b.key.size(); });
}

QString TermReplacer::apply(const QString& text) const
{
    if (terms_.empty() || text.isEmpty())
        return text;
    const Compared c = compared(text);
    const qsizetype n = c.text.size();
    QString out;
    qsizetype copied = 0;
    for (qsizetype k = 0; k < n;) {
        // A match must cover whole source characters: the term 「株」 is not found inside 「㈱」, whose
        // three units come from one character. The end of the match is tested the same way below.
        const bool begins = k == 0 || c.start[std::size_t(k)] != c.start[std::size_t(k - 1)];
        const Term* found = nullptr;
        if (begins) {
            for (const Term& t : terms_) {
                const qsizetype e = k + t.key.size();
                if (e <= n && QStringView(c.text).mid(k, t.key.size()) == t.key &&
                    (e == n || c.start[std::size_t(e)] != c.start[std::size_t(e - 1)])) {
                    found = &t;
                    break;
                }
            }
        }
        if (!found) {
            ++k;
            continue;
        }
        // With the term 「abc銀行」 and the text 「㈱ＡＢＣ銀行様」, the match begins at unit 3, which came
        // from position 1. So 「㈱」 is copied, then the replacement; k becomes 8 and copied 6, which
        // leaves 「様」 for the final append. The replacement itself is not searched again.
        const qsizetype from = c.start[std::size_t(k)];
        out += QStringView(text).mid(copied, from - copied);
        out += found->replacement;
        k += found->key.size();
        copied = c.end[std::size_t(k - 1)];
    }
    out += QStringView(text).mid(copied);
    return out;
}

QString proposedInitials(const QString& name)
{
    // Applied after NFKC, which turns full-width letters and the ideographic space into plain
    // ones, so a name typed in full width passes too. One part that does not match empties the
    // whole result.
    static const QRegularExpression latin(QStringLiteral("^[A-Za-z][A-Za-z'\\-]*$"));
    const QString normalised = name.normalized(QString::NormalizationForm_KC);
    const QStringList parts = normalised.split(QRegularExpression(QStringLiteral("\\s+")),
                                               Qt::SkipEmptyParts);
    QString initials;
    for (const QString& part : parts) {
        if (!latin.match(part).hasMatch())
            return {};
        initials += part.at(0).toUpper() + u'.';
    }
    return initials;
}

QString decadeText(int age)
{
    // Without this, -5 would give decade 0 and year -5, and read as 「0代前半」.
    if (age < 0)
        return {};
    const int decade = age / 10 * 10;
    const int year = age % 10;
    const QString part = year <= 3   ? QStringLiteral("前半")
                         : year <= 6 ? QStringLiteral("半ば")
                                     : QStringLiteral("後半");
    return QStringLiteral("%1代").arg(decade) + part;
}

TailoredCopy tailorCopy(const Sheet& sheet, const QList<Record>& records,
                        const OutputSettings& settings, const QDate& date)
{
    TailoredCopy copy;
    copy.sheet = sheet;
    copy.anonymous = settings.anonymous;
    copy.showSex = !settings.anonymous || settings.showSex;
    const QDate since = date.addYears(-settings.sinceYears);
    for (qsizetype i = 0; i < records.size(); ++i) {
        const Record& r = records[i];
        // A record whose end is empty or no date counts as recent. The limit is inclusive: with
        // sinceYears 3, a record that ended exactly three years before date is chosen.
        const bool chosen =
            settings.records == OutputSettings::Records::All ||
            (settings.records == OutputSettings::Records::Listed &&
             settings.listed.contains(int(i) + 1)) ||
            (settings.records == OutputSettings::Records::Recent &&
             (!r.end().isValid() || r.end() >= since));
        if (chosen) {
            // Both lists grow together, so an index means the same record in each; choosing the
            // second and fifth records gives numbers 2 and 5.
            copy.records << r;
            copy.numbers << int(i) + 1;
        }
    }
    Sheet& s = copy.sheet;
    if (settings.anonymous) {
        // Initials from the settings win over proposed ones. When neither gives any, the name ends
        // up empty instead of falling back to the real one.
        s.name = settings.initials.trimmed().isEmpty() ? proposedInitials(sheet.name.trimmed())
                                                       : settings.initials.trimmed();
        // With no valid birth date, or one after date, ageText stays empty.
        if (sheet.birthDate.isValid() && sheet.birthDate <= date) {
            const int age = sheetexport::completedYears(sheet.birthDate, date);
            copy.ageText = settings.age == OutputSettings::Age::Decade
                               ? decadeText(age)
                               : QStringLiteral("%1歳").arg(age);
        }
        s.address.clear();
        if (!settings.showSex)
            s.sex.clear();
        if (!settings.station.trimmed().isEmpty())
            s.nearestStation = settings.station;
        if (!settings.education.trimmed().isEmpty())
            s.lastEducation = settings.education;
    }
    const TermReplacer replace(settings.replacements);
    if (!replace.isEmpty()) {
        for (QString* text : {&s.title, &s.name, &s.address, &s.nearestStation, &s.lastEducation,
                              &s.qualifications, &s.skills, &s.selfPresentation, &s.workHistory})
            *text = replace.apply(*text);
        for (Record& r : copy.records)
            for (QString* text : {&r.summary, &r.environment, &r.language, &r.details})
                *text = replace.apply(*text);
    }
    return copy;
}

} // namespace vitaro
