#include "ExperienceTotals.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <utility>
#include <vector>

namespace vitaro {

namespace {

bool isSeparator(QChar c)
{
    switch (c.unicode()) {
    case u'、':
    case u'，':
    case u',':
    case u'／':
    case u'/':
    case u'・':
    case u'､':
    case u'･':
    case u'\r':
    case u'\n':
        return true;
    default:
        return false;
    }
}

bool opensParenthesis(QChar c)
{
    return c == u'(' || c == u'（';
}
bool closesParenthesis(QChar c)
{
    return c == u')' || c == u'）';
}

// Months counted from year 0, so consecutive calendar months are consecutive numbers.
int monthNumber(const QDate& date)
{
    return date.year() * 12 + date.month() - 1;
}

QDate monthDate(int number)
{
    const int year = number >= 0 ? number / 12 : (number - 11) / 12;
    return QDate(year, number - year * 12 + 1, 1);
}

struct Accumulator {
    ExperienceRow::Kind kind = ExperienceRow::Environment;
    int slot = 0;      // role index for roles
    int firstSeen = 0; // order of first appearance over all kinds
    QHash<QString, int> spellingCounts;
    QStringList spellings;                    // in order first seen
    std::vector<std::pair<int, int>> periods; // first and last month number
    int projects = 0;
    int lastMonth = 0;
};

class Totals {
public:
    void add(ExperienceRow::Kind kind, const QString& key, const QString& spelling, int slot,
             int first, int last)
    {
        auto it = index_.find({kind, key});
        if (it == index_.end()) {
            it = index_.insert({kind, key}, int(items_.size()));
            Accumulator a;
            a.kind = kind;
            a.slot = slot;
            a.firstSeen = int(items_.size());
            a.lastMonth = last;
            items_.push_back(std::move(a));
        }
        Accumulator& a = items_[std::size_t(*it)];
        if (!spelling.isEmpty()) {
            int& count = a.spellingCounts[spelling];
            if (count++ == 0)
                a.spellings << spelling;
        }
        a.periods.emplace_back(first, last);
        ++a.projects;
        a.lastMonth = std::max(a.lastMonth, last);
    }

    QList<ExperienceRow> rows(const ExperienceNames& names)
    {
        QList<ExperienceRow> out;
        out.reserve(qsizetype(items_.size()));
        for (Accumulator& a : items_) {
            ExperienceRow row;
            row.kindOrder = a.kind;
            row.kind = kindName(a.kind, names);
            row.item =
                a.kind == ExperienceRow::Roles ? names.roles.at(std::size_t(a.slot)) : mostUsed(a);
            row.months = distinctMonths(a.periods);
            row.projects = a.projects;
            row.lastMonth = monthDate(a.lastMonth);
            out << row;
        }
        std::stable_sort(out.begin(), out.end(),
                         [](const ExperienceRow& l, const ExperienceRow& r) {
                             if (l.months != r.months)
                                 return l.months > r.months;
                             return l.kindOrder < r.kindOrder;
                         });
        return out;
    }

private:
    static QString kindName(ExperienceRow::Kind kind, const ExperienceNames& names)
    {
        switch (kind) {
        case ExperienceRow::Environment:
            return names.environment;
        case ExperienceRow::Languages:
            return names.languages;
        case ExperienceRow::Roles:
            break;
        }
        return rolesKindName();
    }

    static QString mostUsed(const Accumulator& a)
    {
        QString best;
        int bestCount = 0;
        for (const QString& spelling : a.spellings) {
            const int count = a.spellingCounts.value(spelling);
            if (count > bestCount) {
                best = spelling;
                bestCount = count;
            }
        }
        return best;
    }

    static int distinctMonths(std::vector<std::pair<int, int>>& periods)
    {
        std::sort(periods.begin(), periods.end());
        int months = 0;
        int coveredTo = 0;
        bool any = false;
        for (const auto& [first, last] : periods) {
            const int from = any ? std::max(first, coveredTo + 1) : first;
            if (last >= from)
                months += last - from + 1;
            coveredTo = any ? std::max(coveredTo, last) : last;
            any = true;
        }
        return months;
    }

    QHash<std::pair<int, QString>, int> index_;
    std::vector<Accumulator> items_;
};

} // namespace

QString rolesKindName()
{
    return QStringLiteral("担当範囲");
}

QStringList splitItems(QStringView field)
{
    QStringList items;
    int depth = 0;
    qsizetype from = 0;
    auto take = [&](qsizetype to) {
        const QString item = field.mid(from, to - from).trimmed().toString();
        if (!item.isEmpty())
            items << item;
    };
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field.at(i);
        if (opensParenthesis(c)) {
            ++depth;
        } else if (closesParenthesis(c)) {
            depth = std::max(0, depth - 1);
        } else if (depth == 0 && isSeparator(c)) {
            take(i);
            from = i + 1;
        }
    }
    take(field.size());
    return items;
}

QString itemKey(QStringView item)
{
    return item.toString().normalized(QString::NormalizationForm_KC).toCaseFolded().trimmed();
}

QList<ExperienceRow> experienceTotals(const QList<Record>& records,
                                      const ExperienceNames& names)
{
    Totals totals;
    QSet<QString> named;
    for (const Record& record : records) {
        const QDate start = record.start();
        const QDate end = record.end();
        if (!start.isValid() || !end.isValid() || end < start)
            continue;
        const int first = monthNumber(start);
        const int last = monthNumber(end);
        const std::pair<ExperienceRow::Kind, const QString*> fields[] = {
            {ExperienceRow::Environment, &record.environment},
            {ExperienceRow::Languages, &record.language},
        };
        for (const auto& [kind, text] : fields) {
            named.clear();
            for (const QString& item : splitItems(*text)) {
                const QString key = itemKey(item);
                if (key.isEmpty() || named.contains(key))
                    continue;
                named.insert(key);
                totals.add(kind, key, item, 0, first, last);
            }
        }
        for (int role : record.roleList())
            if (role >= 0 && role < int(names.roles.size()))
                totals.add(ExperienceRow::Roles, QString::number(role), QString(), role, first,
                           last);
    }
    return totals.rows(names);
}

QString yearsMonthsText(int months)
{
    return QString::number(months / 12) + u'年' + QString::number(months % 12) +
           QStringLiteral("ヶ月");
}

} // namespace vitaro
