/*
 * Holds the vocabulary of a sheet's header. A cell's text, once normalised, is looked up by
 * headerItem or isTitle; the item found then decides through takesLines how its value is collected
 * and through fieldOf where it is stored. Several spellings lead to one item, and two items lead
 * to no field.
 */
#include "HeaderLabels.h"

#include <QHash>
#include <QString>

namespace vitaro::sheetimport {

// The match is exact and case-sensitive, so the label must be normalised first: half-width 「ﾌﾘｶﾞﾅ」
// is found only after NFKC has made it 「フリガナ」. New keys must be written in that normalised form,
// without blanks or a trailing colon.
std::optional<HeaderItem> headerItem(QStringView label)
{
    using enum HeaderItem;
    static const QHash<QString, HeaderItem> items{
        {QStringLiteral("氏名"), Name},
        {QStringLiteral("名前"), Name},
        {QStringLiteral("フリガナ"), Reading},
        {QStringLiteral("ふりがな"), Reading},
        {QStringLiteral("生年月日"), BirthDate},
        {QStringLiteral("年齢"), Age},
        {QStringLiteral("性別"), Sex},
        {QStringLiteral("住所"), Address},
        {QStringLiteral("現住所"), Address},
        {QStringLiteral("最寄駅"), NearestStation},
        {QStringLiteral("最寄り駅"), NearestStation},
        {QStringLiteral("最終学歴"), LastEducation},
        {QStringLiteral("学歴"), LastEducation},
        {QStringLiteral("資格"), Qualifications},
        {QStringLiteral("保有資格"), Qualifications},
        {QStringLiteral("技術"), Skills},
        {QStringLiteral("スキル"), Skills},
        {QStringLiteral("得意分野"), Skills},
        {QStringLiteral("自己PR"), SelfPresentation},
        {QStringLiteral("自己紹介"), SelfPresentation},
        {QStringLiteral("アピール"), SelfPresentation},
        {QStringLiteral("職歴"), WorkHistory},
        {QStringLiteral("経歴概要"), WorkHistory},
    };
    const auto it = items.constFind(label.toString());
    return it == items.constEnd() ? std::nullopt : std::optional(*it);
}

std::optional<Field> fieldOf(HeaderItem item)
{
    switch (item) {
    case HeaderItem::Name:
        return Field::Name;
    case HeaderItem::BirthDate:
        return Field::BirthDate;
    case HeaderItem::Sex:
        return Field::Sex;
    case HeaderItem::Address:
        return Field::Address;
    case HeaderItem::NearestStation:
        return Field::NearestStation;
    case HeaderItem::LastEducation:
        return Field::LastEducation;
    case HeaderItem::Qualifications:
        return Field::Qualifications;
    case HeaderItem::Skills:
        return Field::Skills;
    case HeaderItem::SelfPresentation:
        return Field::SelfPresentation;
    case HeaderItem::WorkHistory:
        return Field::WorkHistory;
    case HeaderItem::Reading:
    case HeaderItem::Age:
        break;
    }
    return std::nullopt;
}

// The value of these items becomes lines joined by CR LF; for the others a single cell is taken.
bool takesLines(HeaderItem item)
{
    return item == HeaderItem::Qualifications || item == HeaderItem::Skills ||
           item == HeaderItem::SelfPresentation || item == HeaderItem::WorkHistory;
}

// The whole label must be equal: 「技術経歴書2」 is no title.
bool isTitle(QStringView label)
{
    for (const QStringView title :
         {u"スキルシート", u"技術経歴書", u"職務経歴書", u"業務経歴書", u"経歴書"})
        if (label == title)
            return true;
    return false;
}

} // namespace vitaro::sheetimport
