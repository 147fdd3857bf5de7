/*
 * Adds up, per named item, the calendar months that records cover. ExperienceTotals::add() splits
 * a record's text fields into items, reduces each to a key and hands it to Counting, where a hash
 * table finds the item and its latest stretch of months grows or is set aside. finish() then picks
 * spellings, merges the stretches, sorts, and moves the results into Finished, dropping Counting;
 * the accessors read from there. So the order of calls is add, finish, read. fromRows() goes
 * straight to the finished form.
 */
#include "ExperienceTotals.h"

#include "TextArena.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cstdint>
#include <deque>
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
    // April 2024 gives 2024 * 12 + 4 - 1 = 24291; the month before gives 24290.
    return date.year() * 12 + date.month() - 1;
}

QDate monthDate(int number)
{
    // Division must round down for negative numbers too: -1 gives year -1, month 12, where plain
    // division would give month 0. 24291 gives year 2024, month 4.
    const int year = number >= 0 ? number / 12 : (number - 11) / 12;
    return QDate(year, number - year * 12 + 1, 1);
}

// What find() returns when no item matches; item indexes must stay below it.
constexpr std::uint32_t kNone = 0xFFFFFFFFu;

// A period of months of one item that did not join the item's latest one.
struct Period {
    // Index into Counting::items.
    std::uint32_t item;
    // Month numbers, both included.
    int first, last;
};

} // namespace

// One item while records are added.
struct ExperienceTotals::Counting {
    struct Item {
        TextArena::Ref key;      // what items are compared by
        TextArena::Ref spelling; // the first seen; finish() puts the one used most here
        // Uses of spelling; stays 0 for roles, which are added without one.
        int spellingCount = 0;
        std::uint32_t hash = 0;
        int projects = 0;
        int first = 0, last = 0; // the latest stretch of months, grown while periods join it
        // Kept apart from last, because the latest stretch is the one added last and may lie
        // before an older one.
        int lastMonth = 0;
        std::uint8_t kind = 0;
        // Index into the role names for a role, 0 for the other kinds.
        std::uint8_t slot = 0;
        bool keyIsSpelling = false; // the key is the first spelling, kept once
    };
    // A spelling other than an item's first: how often it was used, and when first seen.
    struct OtherSpelling {
        // Uses of this spelling, compared with the item's spellingCount in finish().
        int count = 0;
        std::uint64_t seen = 0;
    };

    TextArena keys;
    TextArena spellings;
    std::deque<Item> items; // in the order first seen; a deque never copies what it holds
    std::vector<std::uint32_t> slots; // open addressing: item index + 1, 0 for free
    std::deque<Period> periods;
    QHash<std::pair<std::uint32_t, QString>, OtherSpelling> others;
    // Number of calls to add(), used to stamp other spellings in the order they turn up. Stamps
    // start at 1, so 0 is earlier than all of them.
    std::uint64_t seen = 0;

    std::uint32_t find(ExperienceRow::Kind kind, QStringView key, std::uint32_t hash) const
    {
        if (slots.empty())
            return kNone;
        // The mask replaces a modulo and needs a power of two as size; insert() keeps to that by
        // starting at 1024 and doubling.
        const std::size_t mask = slots.size() - 1;
        // Steps to the next slot on a collision and wraps at the end. The loop ends because
        // insert() leaves at least half the slots free, so a 0 is met sooner or later.
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const std::uint32_t held = slots[at];
            if (held == 0)
                return kNone;
            const Item& item = items[held - 1];
            // The stored hash and kind are compared first, so texts are read only for likely
            // matches. The key lies in one of two arenas, depending on keyIsSpelling.
            if (item.hash == hash && item.kind == kind &&
                (item.keyIsSpelling ? spellings : keys).at(item.key) == key)
                return held - 1;
        }
    }

    void place(std::uint32_t index)
    {
        // Needs a free slot and does not look for duplicates; callers place an item once per
        // table.
        const std::size_t mask = slots.size() - 1;
        std::size_t at = items[index].hash & mask;
        while (slots[at] != 0)
            at = (at + 1) & mask;
        slots[at] = index + 1;
    }

    std::uint32_t insert(ExperienceRow::Kind kind, QStringView key, QStringView spelling,
                         std::uint32_t hash, int slot, int first, int last)
    {
        // At most half full: grown twofold, every item placed again.
        if ((items.size() + 1) * 2 > slots.size()) {
            // 1024 slots hold 512 items; the 513th makes 1026 > 1024 and doubles the table. A
            // changed size changes the mask, so old positions are void and the table is filled
            // anew from the stored hashes.
            slots.assign(std::max<std::size_t>(1024, slots.size() * 2), 0);
            for (std::uint32_t i = 0; i < items.size(); ++i)
                place(i);
        }
        Item item;
        if (!spelling.isEmpty())
            item.spelling = spellings.add(spelling);
        // An item first written "java" equals its key and shares one stored text; one first
        // written "Java" needs both texts.
        item.keyIsSpelling = !spelling.isEmpty() && spelling == key;
        item.key = item.keyIsSpelling ? item.spelling : keys.add(key);
        item.hash = hash;
        item.kind = std::uint8_t(kind);
        item.slot = std::uint8_t(slot);
        item.first = first;
        item.last = last;
        item.lastMonth = last;
        items.push_back(item);
        const auto index = std::uint32_t(items.size() - 1);
        // Only now is the new item in items, where place() reads its hash.
        place(index);
        return index;
    }

    void add(ExperienceRow::Kind kind, QStringView key, QStringView spelling, int slot, int first,
             int last)
    {
        // The kind seeds the hash, so the same name as environment and as language tends to start
        // at different slots; find() still compares the kind.
        const auto hash = std::uint32_t(qHash(key, std::size_t(kind)));
        std::uint32_t index = find(kind, key, hash);
        bool fresh = false;
        if (index == kNone) {
            index = insert(kind, key, spelling, hash, slot, first, last);
            fresh = true;
        }
        Item& item = items[index];
        ++seen;
        if (!spelling.isEmpty()) {
            // Uses of the item's first spelling are counted in the item itself, so the map of
            // others is needed only for items written in more than one way.
            if (fresh || spellings.at(item.spelling) == spelling) {
                ++item.spellingCount;
            } else {
                OtherSpelling& other = others[{index, spelling.toString()}];
                if (other.count++ == 0)
                    other.seen = seen;
            }
        }
        ++item.projects;
        item.lastMonth = std::max(item.lastMonth, last);
        if (fresh)
            return;
        // Periods that meet or overlap the latest one join it; another is kept aside.
        if (first <= item.last + 1 && last >= item.first - 1) {
            item.first = std::min(item.first, first);
            item.last = std::max(item.last, last);
        } else {
            periods.push_back({index, item.first, item.last});
            item.first = first;
            item.last = last;
        }
    }
};

// One item once totalled.
struct ExperienceTotals::Finished {
    struct Entry {
        // Place of the shown text in texts; left unset for a role counted from records, whose
        // label is found by slot.
        TextArena::Ref item;
        int months = 0;
        int projects = 0;
        int lastMonth = 0;
        std::uint8_t kind = 0;
        std::uint8_t slot = 0;
    };
    TextArena texts; // the spellings counted, the ones shown among them
    std::vector<Entry> entries; // in the order shown
    // Indexed by Kind: whether any entry is of that kind.
    std::array<bool, 3> kinds{};
};

namespace {

// Distinct months of periods, sorted by their first month.
int distinctMonths(const std::vector<std::pair<int, int>>& periods)
{
    int months = 0;
    int coveredTo = 0;
    bool any = false;
    for (const auto& [first, last] : periods) {
        // Starts after what is already counted. Periods 1-5, 3-4 and 5-8 add 5, nothing and 3,
        // making 8. The first period is taken whole through any, since coveredTo has no meaning
        // before it.
        const int from = any ? std::max(first, coveredTo + 1) : first;
        if (last >= from)
            months += last - from + 1;
        coveredTo = any ? std::max(coveredTo, last) : last;
        any = true;
    }
    return months;
}

} // namespace

QString rolesKindName()
{
    return QStringLiteral("担当範囲");
}

QStringList splitItems(QStringView field)
{
    QStringList items;
    // Separators split only at depth 0: "Java(SE/EE)、C#" gives "Java(SE/EE)" and "C#". Half- and
    // full-width parentheses close each other, and one left open keeps the rest of the field
    // together.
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
            // A stray closing parenthesis is ignored; a negative depth would stop all later
            // splitting.
            depth = std::max(0, depth - 1);
        } else if (depth == 0 && isSeparator(c)) {
            take(i);
            from = i + 1;
        }
    }
    // The last item has no separator after it.
    take(field.size());
    return items;
}

QString itemKey(QStringView item)
{
    // Trimmed last, since NFKC can turn a character into a blank plus a combining mark.
    return item.toString().normalized(QString::NormalizationForm_KC).toCaseFolded().trimmed();
}

ExperienceTotals::ExperienceTotals(ExperienceNames names)
    : names_(std::move(names)), counting_(std::make_unique<Counting>())
{
}

// Defaulted here, where Counting and Finished are complete, because unique_ptr must be able to
// delete them.
ExperienceTotals::~ExperienceTotals() = default;
ExperienceTotals::ExperienceTotals(ExperienceTotals&&) noexcept = default;
ExperienceTotals& ExperienceTotals::operator=(ExperienceTotals&&) noexcept = default;

ExperienceTotals ExperienceTotals::fromRows(const QList<ExperienceRow>& rows)
{
    ExperienceNames names;
    for (const ExperienceRow& row : rows) {
        // The kind names come from the rows themselves, the last row of a kind deciding. Roles
        // need none, as kindName() has a fixed name for them.
        if (row.kindOrder == ExperienceRow::Environment)
            names.environment = row.kind;
        else if (row.kindOrder == ExperienceRow::Languages)
            names.languages = row.kind;
    }
    ExperienceTotals totals(names);
    // Without Counting, a later finish() returns at once and leaves the given order alone.
    totals.counting_.reset();
    totals.finished_ = std::make_unique<Finished>();
    Finished& f = *totals.finished_;
    f.entries.reserve(std::size_t(rows.size()));
    for (const ExperienceRow& row : rows) {
        Finished::Entry e;
        e.item = f.texts.add(row.item);
        e.months = row.months;
        e.projects = row.projects;
        e.lastMonth = monthNumber(row.lastMonth);
        e.kind = std::uint8_t(row.kindOrder);
        f.kinds[std::size_t(row.kindOrder)] = true;
        f.entries.push_back(e);
    }
    return totals;
}

void ExperienceTotals::add(const Record& record)
{
    // finish() drops counting_, so records have to be added before it.
    Q_ASSERT(counting_);
    const QDate start = record.start();
    const QDate end = record.end();
    // Past this check first <= last holds, which the merging of stretches relies on.
    if (!start.isValid() || !end.isValid() || end < start)
        return;
    const int first = monthNumber(start);
    const int last = monthNumber(end);
    const std::pair<ExperienceRow::Kind, const QString*> fields[] = {
        {ExperienceRow::Environment, &record.environment},
        {ExperienceRow::Languages, &record.language},
    };
    QSet<QString> named;
    for (const auto& [kind, text] : fields) {
        // Cleared per field: a name repeated within one field counts the record once, but a name
        // in both fields counts under each kind.
        named.clear();
        for (const QString& item : splitItems(*text)) {
            const QString key = itemKey(item);
            if (key.isEmpty() || named.contains(key))
                continue;
            named.insert(key);
            counting_->add(kind, key, item, 0, first, last);
        }
    }
    for (int role : record.roleList())
        if (role >= 0 && role < int(names_.roles.size()))
            counting_->add(ExperienceRow::Roles, QString::number(role), {}, role, first, last);
}

void ExperienceTotals::finish()
{
    // A second call changes nothing.
    if (!counting_)
        return;
    Counting& c = *counting_;
    auto f = std::make_unique<Finished>();
    // The spelling used most: others that beat an item's first, the earlier one on a tie.
    {
        std::vector<std::uint64_t> bestSeen(c.items.size(), 0);
        for (auto it = c.others.cbegin(); it != c.others.cend(); ++it) {
            const std::uint32_t index = it.key().first;
            Counting::Item& item = c.items[index];
            const auto& other = it.value();
            // The map has no useful order, so ties are settled by stamp. bestSeen is 0 while the
            // first spelling leads, and no stamp is below 0, so an equal count never displaces it.
            // With "Java" twice and "java" three times, "java" wins.
            if (other.count > item.spellingCount ||
                (other.count == item.spellingCount && other.seen < bestSeen[index])) {
                item.spelling = c.spellings.add(it.key().second);
                item.spellingCount = other.count;
                bestSeen[index] = other.seen;
            }
        }
        c.others.clear();
    }
    // Items are reached by index from here on, so neither the table nor the keys are needed again.
    c.slots = {};
    c.keys.clear();
    // The periods kept aside, item by item.
    std::sort(c.periods.begin(), c.periods.end(), [](const Period& a, const Period& b) {
        // Sorted by item so that one pass can walk periods and items side by side, and by first
        // month as distinctMonths() expects.
        return a.item != b.item ? a.item < b.item : a.first < b.first;
    });
    // Each item's total replaces its latest stretch, which is no longer needed.
    const auto months = [&c](std::uint32_t i) -> int& { return c.items[i].first; };
    {
        auto aside = c.periods.begin();
        std::vector<std::pair<int, int>> periods;
        for (std::uint32_t i = 0; i < c.items.size(); ++i) {
            periods.clear();
            for (; aside != c.periods.end() && aside->item == i; ++aside)
                periods.emplace_back(aside->first, aside->last);
            const Counting::Item& item = c.items[i];
            // The latest stretch goes in at its place by first month, which keeps the list in
            // order.
            periods.insert(std::upper_bound(periods.begin(), periods.end(),
                                            std::pair(item.first, item.last)),
                           {item.first, item.last});
            months(i) = distinctMonths(periods);
        }
        c.periods = {};
    }
    // Longest first; then kind order; then first seen.
    std::vector<std::uint32_t> order(c.items.size());
    for (std::uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        if (months(a) != months(b))
            return months(a) > months(b);
        if (c.items[a].kind != c.items[b].kind)
            return c.items[a].kind < c.items[b].kind;
        // The index is the order first seen; std::sort is not stable, so it has to be compared
        // outright.
        return a < b;
    });
    f->entries.reserve(order.size());
    for (const std::uint32_t i : order) {
        const Counting::Item& item = c.items[i];
        Finished::Entry e;
        if (item.kind != ExperienceRow::Roles)
            e.item = item.spelling;
        // By now first holds the total of months, no longer a month number.
        e.months = item.first;
        e.projects = item.projects;
        e.lastMonth = item.lastMonth;
        e.kind = item.kind;
        e.slot = item.slot;
        f->kinds[item.kind] = true;
        f->entries.push_back(e);
    }
    // The entries refer to texts in this arena, so it must move over before counting_, which owns
    // it, is reset.
    f->texts = std::move(c.spellings);
    counting_.reset();
    finished_ = std::move(f);
}

const ExperienceTotals::Finished& ExperienceTotals::done() const
{
    // Reading an entry requires finish() or fromRows() first; size() and has() alone answer before
    // that.
    Q_ASSERT(finished_);
    return *finished_;
}

qsizetype ExperienceTotals::size() const
{
    return finished_ ? qsizetype(finished_->entries.size()) : 0;
}

ExperienceRow::Kind ExperienceTotals::kind(qsizetype i) const
{
    return ExperienceRow::Kind(done().entries[std::size_t(i)].kind);
}

QString ExperienceTotals::kindName(ExperienceRow::Kind kind) const
{
    switch (kind) {
    case ExperienceRow::Environment:
        return names_.environment;
    case ExperienceRow::Languages:
        return names_.languages;
    case ExperienceRow::Roles:
        break;
    }
    return rolesKindName();
}

QStringView ExperienceTotals::item(qsizetype i) const
{
    const Finished::Entry& e = done().entries[std::size_t(i)];
    // A role counted from records has no text and takes its label from names_; one from fromRows()
    // carries its own. The view points into this object's data, so a caller keeping it longer must
    // copy it, as row() does.
    if (e.kind == ExperienceRow::Roles && e.item.length == 0)
        return names_.roles.at(e.slot);
    return done().texts.at(e.item);
}

int ExperienceTotals::months(qsizetype i) const
{
    return done().entries[std::size_t(i)].months;
}

int ExperienceTotals::projects(qsizetype i) const
{
    return done().entries[std::size_t(i)].projects;
}

QDate ExperienceTotals::lastMonth(qsizetype i) const
{
    return monthDate(done().entries[std::size_t(i)].lastMonth);
}

bool ExperienceTotals::has(ExperienceRow::Kind kind) const
{
    return finished_ && finished_->kinds[std::size_t(kind)];
}

ExperienceRow ExperienceTotals::row(qsizetype i) const
{
    ExperienceRow r;
    r.kindOrder = kind(i);
    r.kind = kindName(r.kindOrder);
    r.item = item(i).toString();
    r.months = months(i);
    r.projects = projects(i);
    r.lastMonth = lastMonth(i);
    return r;
}

QList<ExperienceRow> experienceTotals(const QList<Record>& records,
                                      const ExperienceNames& names)
{
    ExperienceTotals totals(names);
    for (const Record& record : records)
        totals.add(record);
    // Needed before the loop below, as size() is 0 until then.
    totals.finish();
    QList<ExperienceRow> rows;
    rows.reserve(totals.size());
    for (qsizetype i = 0; i < totals.size(); ++i)
        rows << totals.row(i);
    return rows;
}

QString yearsMonthsText(int months)
{
    // 27 months give 2年3ヶ月; the years are shown even when 0.
    return QString::number(months / 12) + u'年' + QString::number(months % 12) +
           QStringLiteral("ヶ月");
}

} // namespace vitaro
