/*
 * Keeps a list of named output settings and, per document, the name of the profile it last went
 * out with. The constructor fills the list with the two built-in profiles and then lays the stored
 * ones over them. Lookups work on memory alone, while save() and noteUsed() change memory first
 * and then write the whole state back through store(). Profiles are replaced in place or appended,
 * so the list is never empty and 本人用 stays at its front. load() and store() must agree on key
 * names and value words, so a change to one needs the same change in the other.
 */
#include "OutputProfiles.h"

#include <QSettings>

namespace vitaro {
namespace {

constexpr int kDocumentsKept = 50;

// Names other than 匿名提出用 get the default choice and settings, which is all that 本人用 needs.
OutputProfile builtIn(const QString& name)
{
    OutputProfile p;
    p.name = name;
    if (name == OutputProfiles::anonymousUse()) {
        p.choice.layout = OutputLayout::Submission;
        p.settings.anonymous = true;
    }
    return p;
}

// The words written here are the ones load() compares with. All is handled after the switch, which
// also gives the function a return on every path, and load() likewise takes a word it does not
// know as All.
QString recordsKey(OutputSettings::Records records)
{
    switch (records) {
    case OutputSettings::Records::Listed:
        return QStringLiteral("listed");
    case OutputSettings::Records::Recent:
        return QStringLiteral("recent");
    case OutputSettings::Records::All:
        break;
    }
    return QStringLiteral("all");
}

// Ranges are not formed again: the list 1, 3, 4, 5 is written as "1,3,4,5", which parseRecordList
// reads back as the same numbers. An empty list gives an empty text.
QString listText(const QList<int>& numbers)
{
    QStringList parts;
    for (int n : numbers)
        parts << QString::number(n);
    return parts.join(u',');
}

} // namespace

QString OutputProfiles::ownUse()
{
    return QStringLiteral("本人用");
}

QString OutputProfiles::anonymousUse()
{
    return QStringLiteral("匿名提出用");
}

// The store is not owned and is used again on every later change, so it must outlive this object.
// The built-in profiles have to be in place before load(), so that a stored profile of the same
// name takes over their position instead of being appended.
OutputProfiles::OutputProfiles(QSettings* store) : store_(store)
{
    profiles_ = {builtIn(ownUse()), builtIn(anonymousUse())};
    load();
}

QStringList OutputProfiles::names() const
{
    QStringList names;
    for (const OutputProfile& p : profiles_)
        names << p.name;
    return names;
}

OutputProfile OutputProfiles::profile(const QString& name) const
{
    for (const OutputProfile& p : profiles_)
        if (p.name == name)
            return p;
    // The front is 本人用, because the constructor puts it there and nothing removes or reorders
    // entries.
    return profiles_.front();
}

// A name that is empty or all blanks is ignored without a message, and load() skips such names
// too. Otherwise the name is kept as given, blanks around it included, and compared exactly.
void OutputProfiles::save(const OutputProfile& profile)
{
    if (profile.name.trimmed().isEmpty())
        return;
    for (OutputProfile& p : profiles_) {
        if (p.name == profile.name) {
            p = profile;
            store();
            return;
        }
    }
    profiles_ << profile;
    store();
}

QString OutputProfiles::lastFor(const QString& document) const
{
    const qsizetype at = documents_.indexOf(document);
    // The position is tested first because used_ must not be read at -1. A remembered name that no
    // profile bears any more also falls back to 本人用.
    return at >= 0 && names().contains(used_.at(at)) ? used_.at(at) : ownUse();
}

// documents_ and used_ are parallel lists: entry i of one belongs to entry i of the other, so each
// step here is done to both. A document already known is taken out first, which keeps it listed
// once and moves it to the front.
void OutputProfiles::noteUsed(const QString& document, const QString& name)
{
    const qsizetype at = documents_.indexOf(document);
    if (at >= 0) {
        documents_.removeAt(at);
        used_.removeAt(at);
    }
    documents_.prepend(document);
    used_.prepend(name);
    // The oldest are at the end, so noting a 51st document drops the one that has gone unused
    // longest.
    while (documents_.size() > kDocumentsKept) {
        documents_.removeLast();
        used_.removeLast();
    }
    store();
}

void OutputProfiles::load()
{
    if (!store_)
        return;
    const int count = store_->beginReadArray(QStringLiteral("outputProfiles"));
    for (int i = 0; i < count; ++i) {
        store_->setArrayIndex(i);
        OutputProfile p;
        p.name = store_->value(QStringLiteral("name")).toString();
        // Skipping to the next entry is fine inside the array, as endArray() still runs after the
        // loop.
        if (p.name.trimmed().isEmpty())
            continue;
        // Only the exact word selects the submission layout; a missing or unknown value gives the
        // standard one. The age below follows the same pattern with "decade".
        p.choice.layout = store_->value(QStringLiteral("layout")).toString() == u"submission"
                              ? OutputLayout::Submission
                              : OutputLayout::Standard;
        p.choice.showAddress = store_->value(QStringLiteral("address")).toBool();
        OutputSettings& s = p.settings;
        const QString records = store_->value(QStringLiteral("records")).toString();
        s.records = records == u"listed"   ? OutputSettings::Records::Listed
                    : records == u"recent" ? OutputSettings::Records::Recent
                                           : OutputSettings::Records::All;
        // No reason is asked for, hence the nullptr. An empty text is refused by parseRecordList,
        // so the usual case of no listed records arrives here as nullopt and becomes an empty
        // list.
        s.listed = parseRecordList(store_->value(QStringLiteral("listed")).toString(), nullptr)
                       .value_or(QList<int>{});
        s.sinceYears = store_->value(QStringLiteral("sinceYears")).toInt();
        s.anonymous = store_->value(QStringLiteral("anonymous")).toBool();
        s.initials = store_->value(QStringLiteral("initials")).toString();
        s.age = store_->value(QStringLiteral("age")).toString() == u"decade"
                    ? OutputSettings::Age::Decade
                    : OutputSettings::Age::Years;
        // The default is true to match OutputSettings, so that an entry without this key still
        // shows the sex.
        s.showSex = store_->value(QStringLiteral("showSex"), true).toBool();
        s.station = store_->value(QStringLiteral("station")).toString();
        s.education = store_->value(QStringLiteral("education")).toString();
        // Pairs that parseReplacement refuses are dropped one by one, and the rest of the profile
        // is still used.
        for (const QString& pair : store_->value(QStringLiteral("replacements")).toStringList())
            if (const auto r = parseReplacement(pair))
                s.replacements << *r;
        // A stored profile replaces the one of its name, built-in or read earlier, so with two
        // stored entries of one name the later counts.
        bool replaced = false;
        for (OutputProfile& known : profiles_) {
            if (known.name == p.name) {
                known = p;
                replaced = true;
            }
        }
        if (!replaced)
            profiles_ << p;
    }
    // The array has to be closed before the next reads, or their keys would be looked up inside
    // it.
    store_->endArray();
    documents_ = store_->value(QStringLiteral("outputProfileDocuments")).toStringList();
    used_ = store_->value(QStringLiteral("outputProfileUsed")).toStringList();
    // Lists of different lengths can no longer be paired by position, so both are forgotten rather
    // than giving documents the wrong profile.
    if (used_.size() != documents_.size()) {
        documents_.clear();
        used_.clear();
    }
}

// Writes everything each time, profiles and documents alike. Without a store it does nothing, and
// the changes live in memory only.
void OutputProfiles::store() const
{
    if (!store_)
        return;
    // The size given here is the count that beginReadArray() returns in load().
    store_->beginWriteArray(QStringLiteral("outputProfiles"), int(profiles_.size()));
    for (int i = 0; i < profiles_.size(); ++i) {
        const OutputProfile& p = profiles_[i];
        const OutputSettings& s = p.settings;
        store_->setArrayIndex(i);
        store_->setValue(QStringLiteral("name"), p.name);
        store_->setValue(QStringLiteral("layout"), p.choice.layout == OutputLayout::Submission
                                                       ? QStringLiteral("submission")
                                                       : QStringLiteral("standard"));
        store_->setValue(QStringLiteral("address"), p.choice.showAddress);
        store_->setValue(QStringLiteral("records"), recordsKey(s.records));
        store_->setValue(QStringLiteral("listed"), listText(s.listed));
        store_->setValue(QStringLiteral("sinceYears"), s.sinceYears);
        store_->setValue(QStringLiteral("anonymous"), s.anonymous);
        store_->setValue(QStringLiteral("initials"), s.initials);
        store_->setValue(QStringLiteral("age"), s.age == OutputSettings::Age::Decade
                                                    ? QStringLiteral("decade")
                                                    : QStringLiteral("years"));
        store_->setValue(QStringLiteral("showSex"), s.showSex);
        store_->setValue(QStringLiteral("station"), s.station);
        store_->setValue(QStringLiteral("education"), s.education);
        QStringList pairs;
        // Written as "OLD=NEW", the form parseReplacement takes apart again at the first "=".
        for (const auto& [from, to] : s.replacements)
            pairs << from + u'=' + to;
        store_->setValue(QStringLiteral("replacements"), pairs);
    }
    store_->endArray();
    // These two lists sit beside the array, not in it, so they are written after endArray().
    store_->setValue(QStringLiteral("outputProfileDocuments"), documents_);
    store_->setValue(QStringLiteral("outputProfileUsed"), used_);
    store_->sync();
}

} // namespace vitaro
