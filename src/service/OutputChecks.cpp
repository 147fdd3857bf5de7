/*
 * Collects the points a user should look at before a sheet is output; it reports them and blocks
 * nothing itself. checkBeforeOutput runs the header checks first, then works out the chronological
 * order over all records, and hands that result to checkRecord for each record in turn. Record
 * numbers are list positions counted from 1, both in the texts and as keys of the order findings,
 * so the two must stay in step.
 */
#include "OutputChecks.h"

#include <QHash>
#include <QLocale>

#include <algorithm>

namespace vitaro {

namespace {

QString day(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

QString recordText(int record, const QString& text)
{
    return QStringLiteral("No.") + QString::number(record) + u'：' + text;
}

bool blank(const QString& text)
{
    // trimmed() strips full-width spaces too, so a field holding just those counts as empty.
    return text.trimmed().isEmpty();
}

void checkHeader(const OutputCheckInput& in, QList<OutputFinding>& out)
{
    struct Item {
        const QString* text;
        const char16_t* label;
        HeaderItem item;
    };
    const Item items[] = {
        {&in.name, u"名前", HeaderItem::Name},
        {&in.nearestStation, u"最寄駅", HeaderItem::NearestStation},
        {&in.lastEducation, u"最終学歴", HeaderItem::LastEducation},
        {&in.address, u"住所", HeaderItem::Address},
    };
    for (const Item& i : items)
        if (blank(*i.text) && (i.item != HeaderItem::Address || in.printsAddress))
            out.append({0, QString::fromUtf16(i.label) + QStringLiteral("が入力されていません。"),
                        i.item});

    const QDate madeOn = in.madeOn.isValid() ? in.madeOn : in.today;
    // The cases exclude each other, so the birth date gives at most one finding. Equality with the
    // making day is tested before the age; for a sheet made today, the untouched date would
    // otherwise be reported as age 0.
    if (!in.birthDate.isValid()) {
        out.append({0, QStringLiteral("生年月日が入力されていません。"), HeaderItem::BirthDate});
    } else if (in.birthDate == madeOn) {
        out.append({0, QStringLiteral("生年月日が作成した日（") + day(madeOn) +
                           QStringLiteral("）のままです。"),
                    HeaderItem::BirthDate});
    } else {
        const int age = ageOn(in.birthDate, in.today);
        const QString ageText = QStringLiteral("生年月日（") + day(in.birthDate) +
                                QStringLiteral("）から数えた年齢が") + QString::number(age) +
                                QStringLiteral("歳です。");
        // A birth date after today gives a negative age and lands here as well.
        if (age < 15)
            out.append({0, ageText + QStringLiteral("15歳未満になっています。"),
                        HeaderItem::BirthDate});
        else if (age > 100)
            out.append({0, ageText + QStringLiteral("100歳を超えています。"),
                        HeaderItem::BirthDate});
    }
}

// The records whose start breaks the order most neighbouring records follow, with the text.
QHash<int, QString> orderFindings(const QList<Record>& records)
{
    struct Dated {
        int record;
        QDate start;
    };
    // Records without a readable start are left out, so the records on either side of one become
    // neighbours; each entry keeps its own record number.
    QList<Dated> dated;
    for (qsizetype i = 0; i < records.size(); ++i)
        if (const QDate start = records.at(i).start(); start.isValid())
            dated.append({int(i) + 1, start});
    int rising = 0, falling = 0;
    for (qsizetype i = 1; i < dated.size(); ++i) {
        if (dated.at(i).start > dated.at(i - 1).start)
            ++rising;
        else if (dated.at(i).start < dated.at(i - 1).start)
            ++falling;
    }
    // Equal starts count for neither direction, and a tie means oldest first. Starts in 2020,
    // 2019, 2021, 2018 give two falling steps and one rising, so newest first holds and record 3
    // is reported against record 2.
    const bool newestFirst = falling > rising;
    QHash<int, QString> out;
    for (qsizetype i = 1; i < dated.size(); ++i) {
        const Dated& before = dated.at(i - 1);
        const Dated& here = dated.at(i);
        const bool broken = newestFirst ? here.start > before.start : here.start < before.start;
        if (!broken)
            continue;
        out.insert(here.record,
                   QStringLiteral("開始日（") + day(here.start) + QStringLiteral("）がNo.") +
                       QString::number(before.record) + QStringLiteral("の開始日（") +
                       day(before.start) +
                       (newestFirst ? QStringLiteral("）より後で、新しい順になっていません。")
                                    : QStringLiteral("）より前で、古い順になっていません。")));
    }
    return out;
}

void checkRecord(const OutputCheckInput& in, int number, const Record& record,
                 const QHash<int, QString>& order, QList<OutputFinding>& out)
{
    struct {
        QDate start, end;
    } r{record.start(), record.end()};
    auto add = [&out, number](const QString& text) {
        out.append({number, recordText(number, text)});
    };
    if (!r.start.isValid())
        add(QStringLiteral("開始日が日付として読めません。"));
    if (!r.end.isValid())
        add(QStringLiteral("終了日が日付として読めません。"));
    if (r.start.isValid() && r.end.isValid() && r.end < r.start)
        add(QStringLiteral("終了日（") + day(r.end) + QStringLiteral("）が開始日（") +
            day(r.start) + QStringLiteral("）より前です。"));
    // A start in the future hides the same finding for the end, so a record gets at most one of
    // the two.
    if (r.start.isValid() && r.start > in.today)
        add(QStringLiteral("開始日（") + day(r.start) + QStringLiteral("）が未来の日付です。"));
    else if (r.end.isValid() && r.end > in.today)
        add(QStringLiteral("終了日（") + day(r.end) + QStringLiteral("）が未来の日付です。"));
    if (blank(record.summary))
        add(QStringLiteral("概要が入力されていません。"));
    if (in.roleGroupShown && record.roleList().isEmpty())
        add(QStringLiteral("担当範囲にチェックがありません。"));
    if (const auto it = order.find(number); it != order.end())
        add(*it);
}

} // namespace

int ageOn(const QDate& birthDate, const QDate& day)
{
    // The year difference is one too high until the birthday is reached: born 2000/06/15, the age
    // on 2020/06/14 is 19. A 29 February birthday counts from 1 March in common years.
    int age = day.year() - birthDate.year();
    if (day.month() < birthDate.month() ||
        (day.month() == birthDate.month() && day.day() < birthDate.day()))
        --age;
    return age;
}

QList<OutputFinding> checkBeforeOutput(const OutputCheckInput& input)
{
    QList<OutputFinding> out;
    checkHeader(input, out);
    const QHash<int, QString> order = orderFindings(input.records);
    qsizetype more = 0;
    QList<OutputFinding> one;
    for (qsizetype i = 0; i < input.records.size(); ++i) {
        one.clear();
        checkRecord(input, int(i) + 1, input.records.at(i), order, one);
        // With 998 findings held and 5 new ones, 2 are kept and 3 go to more. Records past the
        // limit are still checked, so that the count is complete.
        const qsizetype room = std::max<qsizetype>(kMostFindings - out.size(), 0);
        const qsizetype kept = std::min(one.size(), room);
        out.append(one.mid(0, kept));
        more += one.size() - kept;
    }
    // Added on top of the limit, so the list can hold kMostFindings + 1 entries.
    if (more > 0)
        out.append({0, QStringLiteral("ほかに%1件の点があります（表示は最初の%2件までです）。")
                           .arg(QLocale(QLocale::Japanese).toString(more))
                           .arg(QLocale(QLocale::Japanese).toString(kMostFindings))});
    return out;
}

} // namespace vitaro
