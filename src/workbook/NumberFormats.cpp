#include "NumberFormats.h"

#include <algorithm>
#include <array>

namespace vitaro::workbook {
namespace {

struct Builtin {
    int id;
    const char16_t* code;
};

constexpr const char16_t* kJapaneseEra = u"[$-411]ge.m.d";
constexpr const char16_t* kJapaneseEraDay = u"[$-411]ggge\"年\"m\"月\"d\"日\"";
constexpr const char16_t* kYearMonth = u"yyyy\"年\"m\"月\"";
constexpr const char16_t* kMonthDay = u"m\"月\"d\"日\"";

constexpr std::array kBuiltins = {
    Builtin{0, u"General"},
    Builtin{1, u"0"},
    Builtin{2, u"0.00"},
    Builtin{3, u"#,##0"},
    Builtin{4, u"#,##0.00"},
    Builtin{5, u"\"¥\"#,##0;\"¥\"\\-#,##0"},
    Builtin{6, u"\"¥\"#,##0;[Red]\"¥\"\\-#,##0"},
    Builtin{7, u"\"¥\"#,##0.00;\"¥\"\\-#,##0.00"},
    Builtin{8, u"\"¥\"#,##0.00;[Red]\"¥\"\\-#,##0.00"},
    Builtin{9, u"0%"},
    Builtin{10, u"0.00%"},
    Builtin{11, u"0.00E+00"},
    Builtin{12, u"# ?/?"},
    Builtin{13, u"# ?"
                u"?/??"}, // split so that no trigraph forms
    Builtin{14, u"yyyy/m/d"},
    Builtin{15, u"d-mmm-yy"},
    Builtin{16, u"d-mmm"},
    Builtin{17, u"mmm-yy"},
    Builtin{18, u"h:mm AM/PM"},
    Builtin{19, u"h:mm:ss AM/PM"},
    Builtin{20, u"h:mm"},
    Builtin{21, u"h:mm:ss"},
    Builtin{22, u"yyyy/m/d h:mm"},
    Builtin{27, kJapaneseEra},
    Builtin{28, kJapaneseEraDay},
    Builtin{29, kJapaneseEraDay},
    Builtin{30, u"m/d/yy"},
    Builtin{31, u"yyyy\"年\"m\"月\"d\"日\""},
    Builtin{32, u"h\"時\"mm\"分\""},
    Builtin{33, u"h\"時\"mm\"分\"ss\"秒\""},
    Builtin{34, kYearMonth},
    Builtin{35, kMonthDay},
    Builtin{36, kJapaneseEra},
    Builtin{37, u"#,##0 ;(#,##0)"},
    Builtin{38, u"#,##0 ;[Red](#,##0)"},
    Builtin{39, u"#,##0.00;(#,##0.00)"},
    Builtin{40, u"#,##0.00;[Red](#,##0.00)"},
    Builtin{45, u"mm:ss"},
    Builtin{46, u"[h]:mm:ss"},
    Builtin{47, u"mm:ss.0"},
    Builtin{48, u"##0.0E+0"},
    Builtin{49, u"@"},
    Builtin{50, kJapaneseEra},
    Builtin{51, kJapaneseEraDay},
    Builtin{52, kYearMonth},
    Builtin{53, kMonthDay},
    Builtin{54, kJapaneseEraDay},
    Builtin{55, kYearMonth},
    Builtin{56, kMonthDay},
    Builtin{57, kJapaneseEra},
    Builtin{58, kJapaneseEraDay},
};

bool isElapsed(QStringView section)
{
    return !section.isEmpty() && std::all_of(section.begin(), section.end(), [](QChar c) {
        return QStringView(u"hHmMsS").contains(c);
    });
}

// The letters of a format code that stand for parts of a date or a time, in order, with
// everything that shows itself taken out: quoted text, the character after \, _ and *,
// [..] sections (colours, conditions, locales; an elapsed [h], [m] or [s] becomes 'h'),
// "General", "AM/PM" and "A/P", and the E of a scientific exponent.
QString dateTimeLetters(QStringView code)
{
    QString letters;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i].toLower();
        const QStringView rest = code.sliced(i);
        if (c == u'"') {
            const qsizetype close = code.indexOf(u'"', i + 1);
            i = close < 0 ? code.size() : close;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (c == u'[') {
            const qsizetype close = code.indexOf(u']', i + 1);
            const qsizetype end = close < 0 ? code.size() : close;
            if (isElapsed(code.sliced(i + 1, end - i - 1)))
                letters += u'h';
            i = end;
        } else if (rest.startsWith(u"general", Qt::CaseInsensitive)) {
            i += 6;
        } else if (rest.startsWith(u"am/pm", Qt::CaseInsensitive)) {
            i += 4;
        } else if (rest.startsWith(u"a/p", Qt::CaseInsensitive)) {
            i += 2;
        } else if (c == u'e' && i + 1 < code.size() &&
                   (code[i + 1] == u'+' || code[i + 1] == u'-')) {
            ++i;
        } else if (QStringView(u"ymdeghs").contains(c)) {
            letters += c;
        }
    }
    return letters;
}

} // namespace

QString builtinFormatCode(int id)
{
    for (const Builtin& b : kBuiltins) {
        if (b.id == id)
            return QString::fromUtf16(b.code);
    }
    return QStringLiteral("General");
}

bool isDateFormat(QStringView code)
{
    const QString letters = dateTimeLetters(code);
    for (const QChar c : letters) {
        if (c == u'y' || c == u'd' || c == u'e' || c == u'g')
            return true;
    }
    // An m is a minute next to an hour or a second, else a month ("mmm", "m" alone).
    return letters.contains(u'm') && !letters.contains(u'h') && !letters.contains(u's');
}

} // namespace vitaro::workbook
