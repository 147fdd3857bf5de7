/*
 * Checks how cell text is turned into the UTF-8 bytes an xlsx file holds. Control characters and
 * non-characters become _xHHHH_ escapes, text that already looks like such an escape is protected,
 * and overlong text is cut. Ampersands and angle brackets pass through unchanged at this stage.
 */
#include "EngineTestSupport.h"
#include "automation/XlsxText.h"

#include <gtest/gtest.h>

namespace {

using vitaro::test::CaseName;
using xl::detail::kMaxCellText;
using xl::detail::xlsxText;

struct EscapeCase {
    std::string name;
    QString text;
    QString file; // what the file holds, before UTF-8
};

class XlsxTextEscapes : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(XlsxTextEscapes, KeepTheFileWellFormedAndTheTextExact)
{
    EXPECT_EQ(xlsxText(GetParam().text), GetParam().file.toUtf8());
}

// A carriage return is escaped because an XML parser would turn CR LF into a plain LF. "_x0041_"
// in the text would be read back as "A", so its first underscore is written as _x005F_. Three
// digits, a capital X or a G do not form an escape and stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Engine, XlsxTextEscapes,
    ::testing::Values(
        EscapeCase{"Plain", QStringLiteral("a & <b>"), QStringLiteral("a & <b>")},
        EscapeCase{"TabAndLineFeedStay", QStringLiteral("a\tb\nc"), QStringLiteral("a\tb\nc")},
        EscapeCase{"CarriageReturn", QStringLiteral("a\r\nb"), QStringLiteral("a_x000D_\nb")},
        EscapeCase{"ControlCharacters", QStringLiteral("\x01x\x1f"),
                   QStringLiteral("_x0001_x_x001F_")},
        EscapeCase{"Nul", QString(QChar(u'\0')) + u'z', QStringLiteral("_x0000_z")},
        EscapeCase{"NonCharacters", QString(QChar(0xFFFE)) + QChar(0xFFFF),
                   QStringLiteral("_xFFFE__xFFFF_")},
        EscapeCase{"EscapeLookAlike", QStringLiteral("_x0041_"), QStringLiteral("_x005F_x0041_")},
        EscapeCase{"NotAnEscape", QStringLiteral("_x004_ _X0041_ _x00G1_"),
                   QStringLiteral("_x004_ _X0041_ _x00G1_")},
        EscapeCase{"LoneSurrogate", QString(QChar(0xD800)) + u'a', QString(QChar(0xFFFD)) + u'a'},
        EscapeCase{"SurrogatePair", QString::fromUtf16(u"😀"), QString::fromUtf16(u"😀")}),
    CaseName());

TEST(EngineXlsxText, LongTextIsCutToACellAtACharacterBoundary)
{
    // The limit counts UTF-16 units, not bytes: this character is one unit but three bytes in
    // UTF-8.
    EXPECT_EQ(xlsxText(QString(kMaxCellText + 10, QChar(0x3042))).size(), kMaxCellText * 3);
    // a pair that would straddle the limit is left out whole
    const QString straddling = QString(kMaxCellText - 1, u'x') + QString::fromUtf16(u"😀");
    // The pair needs two units and only one is left.
    EXPECT_EQ(xlsxText(straddling), QByteArray(kMaxCellText - 1, 'x'));
    // escapes count towards the writing library's limit on the escaped text
    const QByteArray escaped = xlsxText(QString(kMaxCellText, QChar(u'\x01')));
    // Each control character becomes seven bytes, _x0001_, and the integer division leaves room
    // for whole escapes only.
    EXPECT_EQ(escaped.size(), (kMaxCellText / 7) * 7);
}

} // namespace
