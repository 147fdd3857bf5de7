/*
 * Checks the two functions that make text harmless to display: consoleText() for whole messages,
 * where line breaks survive as line feeds, and visibleName() for a name inside a message, where
 * they are escaped too. Both run on tables of EscapeCase, and a sweep over U+0000 to U+00FF backs
 * up the console table.
 */
#include "app/ConsoleText.h"
#include "formats/VisibleText.h"

#include <gtest/gtest.h>

namespace {

using vitaro::consoleText;

struct EscapeCase {
    const char* name;
    QString text;
    QString shown;
};

// GoogleTest finds this overload by argument type and prints the case's name in place of the raw
// struct.
void PrintTo(const EscapeCase& c, std::ostream* os)
{
    *os << c.name;
}

class ConsoleText : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(ConsoleText, ShowsControlCharactersAsEscapes)
{
    EXPECT_EQ(consoleText(GetParam().text), GetParam().shown);
}

// "\r\n" becomes one line feed, and so does a lone "\r". The case that starts with NUL passes its
// length of 4, as fromUtf16() would otherwise stop at the first character. U+00A0 is the first
// character after the C1 range and stays.
const EscapeCase kCases[] = {
    {"PlainJapanese", QStringLiteral("処理が完了しました"), QStringLiteral("処理が完了しました")},
    {"LineBreaksStay", QStringLiteral("a\r\nb\rc\nd"), QStringLiteral("a\nb\nc\nd")},
    {"TitleSequence", QStringLiteral("\x1b]0;owned\x07name"),
     QStringLiteral("\\x1b]0;owned\\x07name")},
    {"ClearScreen", QStringLiteral("\x1b[2J\x1b[H"), QStringLiteral("\\x1b[2J\\x1b[H")},
    {"C1Introducer", QStringLiteral("a\u009b2Jb\u0085c"), QStringLiteral("a\\x9b2Jb\\x85c")},
    {"NulTabBackspaceDelete", QString::fromUtf16(u"\0\t\b\x7f", 4),
     QStringLiteral("\\x00\\x09\\x08\\x7f")},
    {"FirstAfterC1Kept", QStringLiteral("\u00a0\u00e9"), QStringLiteral("\u00a0\u00e9")},
};

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Console, ConsoleText, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Every character U+0000 to U+00FF: what comes out holds no control character but the line
// feed.
TEST(ConsoleTextAll, LeavesNoControlCharacter)
{
    QString all;
    for (char16_t c = 0; c < 0x100; ++c)
        all += QChar(c);
    for (const QChar ch : consoleText(all)) {
        const char16_t c = ch.unicode();
        // Allows the line feed, U+0020 to U+007E and everything from U+00A0, which leaves out DEL
        // and the C1 range.
        EXPECT_TRUE(c == u'\n' || (c >= 0x20 && c < 0x7F) || c > 0x9F) << int(c);
    }
}

// A name put into a message: line breaks, tabs and every mark that turns or isolates text are
// escaped as well, so the name stays on its line and reads in its own order.
class VisibleName : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(VisibleName, ShowsEveryLayoutControlAsAnEscape)
{
    EXPECT_EQ(vitaro::text::visibleName(GetParam().text), GetParam().shown);
}

// Characters below U+0100 get two hex digits, the others four. Here "\r\n" gives two escapes,
// "\x0d\x0a", and is not joined into one break. NeighboursKept tries the edges of the escaped
// ranges: U+200D lies just before U+200E, and U+2065 and U+206A enclose U+2066 to U+2069.
const EscapeCase kNames[] = {
    {"PlainPath", QStringLiteral("/home/山田/経歴書.vtr"), QStringLiteral("/home/山田/経歴書.vtr")},
    {"LineBreaks", QStringLiteral("a\nb\r\nc.pdf"), QStringLiteral("a\\x0ab\\x0d\\x0ac.pdf")},
    {"TabAndEscape", QStringLiteral("a\tb\x1b[2J"), QStringLiteral("a\\x09b\\x1b[2J")},
    {"RightToLeftOverride", QStringLiteral("\u202Efdp.exe"), QStringLiteral("\\u202efdp.exe")},
    {"EveryBidiMark",
     QStringLiteral("\u061C\u200E\u200F\u202A\u202B\u202C\u202D\u2066\u2067\u2068\u2069"),
     QStringLiteral("\\u061c\\u200e\\u200f\\u202a\\u202b\\u202c\\u202d\\u2066\\u2067"
                    "\\u2068\\u2069")},
    {"LineAndParagraphSeparators", QStringLiteral("a\u2028b\u2029"),
     QStringLiteral("a\\u2028b\\u2029")},
    {"NeighboursKept", QStringLiteral("\u200D\u2010\u2065\u206A\u00A0"),
     QStringLiteral("\u200D\u2010\u2065\u206A\u00A0")},
};

INSTANTIATE_TEST_SUITE_P(Names, VisibleName, ::testing::ValuesIn(kNames),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
