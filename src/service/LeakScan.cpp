/*
 * Searches the texts of an anonymised copy for the person's name and for patterns such as
 * telephone numbers. scanForLeaks splits the name once, then passes the title, header items, tab
 * texts and record fields to scan one by one; scan brings each text to the same compared form as
 * the name parts, so that width and case do not hide a match. Findings come out in that order.
 */
#include "LeakScan.h"

#include <QRegularExpression>
#include <QStringList>

namespace vitaro {
namespace {

struct Kind {
    const char16_t* what;
    QRegularExpression pattern;
};

// Over the compared form (NFKC, case folded): full-width digits and letters read as ASCII.
const std::vector<Kind>& kinds()
{
    // Built once and shared by later calls. The lookarounds on digits and hyphens keep a number
    // from matching inside a longer one: 090-1234-5678 is reported as a telephone number, while
    // its 090-1234 is not taken for a postcode because a hyphen follows.
    static const std::vector<Kind> all = {
        {u"電話番号", QRegularExpression(QStringLiteral(
                          "(?<![\\d-])(?:\\+81[- ]?|0)\\d{1,4}[- ]\\d{1,4}[- ]\\d{3,4}(?![\\d-])"))},
        {u"メールアドレス",
         QRegularExpression(QStringLiteral("[\\w.+-]+@[\\w-]+(?:\\.[\\w-]+)+"))},
        {u"郵便番号", QRegularExpression(QStringLiteral("〒\\s*\\d{3}-?\\d{4}|(?<![\\d-])\\d{3}-\\d{4}(?![\\d-])"))},
        {u"Webアドレス", QRegularExpression(QStringLiteral("https?://\\S+|www\\.\\S+"))},
        {u"会社名の表記",
         QRegularExpression(QStringLiteral(
             "株式会社|有限会社|合同会社|\\(株\\)|\\(有\\)|\\binc\\.|\\bltd\\.|"
             "\\bco\\.(?![a-z0-9])"))}, // co. but not the co. of a domain
    };
    return all;
}

// The parts of the name looked for: the whole name and each part of two characters or more.
QStringList nameParts(const QString& name)
{
    QStringList parts;
    const QString whole = comparedForm(name.trimmed());
    if (whole.isEmpty())
        return parts;
    parts << whole;
    // A one-character part is left out, since it would match inside ordinary words: 林 太郎 gives 林
    // 太郎 and 太郎. A name that is a single character as a whole is still looked for.
    for (const QString& part : whole.split(QRegularExpression(QStringLiteral("\\s+")),
                                           Qt::SkipEmptyParts))
        if (part.size() >= 2 && !parts.contains(part))
            parts << part;
    return parts;
}

void scan(const QString& text, const QString& where, int record, HeaderItem item,
          const QStringList& names, QList<OutputFinding>& out)
{
    const QString c = comparedForm(text); // ㈱ reads (株), ＠ reads @
    for (const QString& part : names) {
        // The whole name comes first in the list, so it is the one quoted when present; a text
        // gets one name finding at most.
        if (c.contains(part)) {
            out.append({record, where + QStringLiteral("に名前（%1）が残っています。").arg(part), item});
            break;
        }
    }
    for (const Kind& k : kinds()) {
        const QRegularExpressionMatch m = k.pattern.match(c);
        // The first match of a kind is the one quoted, so a text with two telephone numbers gives
        // one finding.
        if (m.hasMatch())
            out.append({record,
                        where + QStringLiteral("に%1（%2）が残っています。")
                                    .arg(QString::fromUtf16(k.what), m.captured()),
                        item});
    }
}

} // namespace

QList<OutputFinding> scanForLeaks(const TailoredCopy& copy, const QString& name)
{
    QList<OutputFinding> out;
    if (!copy.anonymous)
        return out;
    const QStringList names = nameParts(name);
    const Sheet& s = copy.sheet;
    scan(s.title, QStringLiteral("タイトル"), 0, HeaderItem::None, names, out);
    scan(s.name, QStringLiteral("名前"), 0, HeaderItem::Name, names, out);
    scan(s.nearestStation, QStringLiteral("最寄駅"), 0, HeaderItem::NearestStation, names, out);
    scan(s.lastEducation, QStringLiteral("最終学歴"), 0, HeaderItem::LastEducation, names, out);
    const std::pair<int, const QString*> texts[] = {{1, &s.qualifications},
                                                    {2, &s.skills},
                                                    {4, &s.selfPresentation},
                                                    {5, &s.workHistory}};
    for (const auto& [tab, text] : texts)
        scan(*text, s.tabCaption(tab), 0, HeaderItem::None, names, out);
    for (qsizetype i = 0; i < copy.records.size(); ++i) {
        const Record& r = copy.records[i];
        // Falls back to the position, counted from 1, where numbers has no entry.
        const int number = copy.numbers.value(i, int(i) + 1); // as the sheet numbers it
        const QString no = QStringLiteral("No.%1：").arg(number);
        scan(r.summary, no + s.recordFieldName(0), number, HeaderItem::None, names, out);
        scan(r.environment, no + s.recordFieldName(1), number, HeaderItem::None, names, out);
        scan(r.language, no + s.recordFieldName(2), number, HeaderItem::None, names, out);
        scan(r.details, no + QStringLiteral("概要詳細"), number, HeaderItem::None, names, out);
    }
    return out;
}

} // namespace vitaro
