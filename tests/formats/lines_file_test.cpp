/*
 * Checks how text is cut into lines, given CR LF ends and stored in files. The first tests work on
 * strings and byte arrays in memory; the later ones go through a temporary folder and compare the
 * raw bytes on disk as well as what is read back. A lines file closes its lines with CR LF, while
 * a text file is written just as given, so the two have tests of their own.
 */
#include "formats/LinesFile.h"

#include "CaseName.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace vitaro::lines {
namespace {

using namespace Qt::StringLiterals;
using test::TempDir;

struct SplitCase {
    const char* name;
    QString text;
    QStringList lines;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SplitCase. A failing case then prints its name, not the raw bytes of the struct.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class LinesSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(LinesSplit, Splits)
{
    EXPECT_EQ(split(GetParam().text), GetParam().lines);
}

// A line end closes a line and does not open another: "a\r\nb\r\n" and "a\r\nb" both give two
// lines, and empty text gives none. CR LF is one end but LF CR is two, which leaves an empty line
// between a and b in "a\n\rb".
INSTANTIATE_TEST_SUITE_P(
    Cases, LinesSplit,
    ::testing::Values(SplitCase{"CrLf", u"a\r\nb\r\n"_s, {u"a"_s, u"b"_s}},
                      SplitCase{"LoneCr", u"a\rb"_s, {u"a"_s, u"b"_s}},
                      SplitCase{"LoneLf", u"a\nb\n"_s, {u"a"_s, u"b"_s}},
                      SplitCase{"Mixed", u"a\r\nb\rc\nd"_s, {u"a"_s, u"b"_s, u"c"_s, u"d"_s}},
                      SplitCase{"LfCrIsTwoEnds", u"a\n\rb"_s, {u"a"_s, QString(), u"b"_s}},
                      SplitCase{"NoTrailingEnd", u"a\r\nb"_s, {u"a"_s, u"b"_s}},
                      SplitCase{"OneLineNoEnd", u"x"_s, {u"x"_s}},
                      SplitCase{"Empty", QString(), {}},
                      SplitCase{"TwoEmptyLines", u"\r\n\r\n"_s, {QString(), QString()}},
                      SplitCase{"OneEmptyLine", u"\r\n"_s, {QString()}},
                      SplitCase{"BlankLineKept", u"a\r\n\r\nb\r\n"_s, {u"a"_s, QString(), u"b"_s}},
                      SplitCase{"SpacesKept", u" 1 \r\n"_s, {u" 1 "_s}}),
    test::CaseName());

TEST(Lines, NormaliseLineEnds)
{
    EXPECT_EQ(normaliseLineEnds(u"a\rb\nc\r\nd\n\re"_s), u"a\r\nb\r\nc\r\nd\r\n\r\ne"_s);
    EXPECT_EQ(normaliseLineEnds(u"end\n"_s), u"end\r\n"_s);
    EXPECT_EQ(normaliseLineEnds(QString()), QString());
    // The first CR stands alone and the second pairs with the LF, so two ends come out, not three.
    EXPECT_EQ(normaliseLineEnds(u"\r\r\n"_s), u"\r\n\r\n"_s);
}

TEST(Lines, LinesFileBytes)
{
    EXPECT_EQ(encodeLinesFile({u"0"_s}), QByteArray("0\r\n"));
    // No lines and one empty line must stay different: no bytes against a bare CR LF.
    EXPECT_EQ(encodeLinesFile({}), QByteArray());
    EXPECT_EQ(encodeLinesFile({QString()}), QByteArray("\r\n"));
    EXPECT_EQ(encodeLinesFile({u"あ"_s, QString(), u"b"_s}), QByteArray("\x82\xA0\r\n\r\nb\r\n"));
    // A line that code page 932 cannot hold turns the whole file into UTF-8 with its mark.
    EXPECT_EQ(encodeLinesFile({u"a"_s, u"😀"_s}),
              QByteArray("\xEF\xBB\xBF" "a\r\n") + u"😀"_s.toUtf8() + "\r\n");
}

TEST(Lines, LinesFileWrittenAndReadBack)
{
    TempDir dir;
    const QString path = dir.file(u"TabName.txt"_s);
    const QStringList lines{u"資格"_s, u"所有技能"_s, QString(), u" x "_s};
    ASSERT_TRUE(writeLinesFile(path, lines));
    EXPECT_EQ(test::readAll(path), encodeLinesFile(lines));
    EXPECT_EQ(readLinesFile(path), lines);

    // Writing over the longer file must leave none of its old bytes behind.
    ASSERT_TRUE(writeLinesFile(path, {}));
    EXPECT_EQ(test::readAll(path).size(), 0);
    EXPECT_EQ(readLinesFile(path), QStringList());
}

TEST(Lines, MissingFileIsNotReadWithAReason)
{
    TempDir dir;
    const auto none = readLinesFile(dir.file(u"none.txt"_s));
    EXPECT_FALSE(none.has_value());
    EXPECT_TRUE(none.reason.contains(u"none.txt"_s)) << none.reason.toStdString();
    EXPECT_FALSE(readTextFile(dir.file(u"none.txt"_s)).has_value());
}

struct Marked {
    const char* name;
    QByteArray bytes;
    text::Encoding encoding;
};

void PrintTo(const Marked& c, std::ostream* os) { *os << c.name; }

class LinesReadMarked : public ::testing::TestWithParam<Marked> {};

TEST_P(LinesReadMarked, ReadsEachMark)
{
    TempDir dir;
    const QString path = dir.file(u"f.txt"_s);
    test::writeAll(path, GetParam().bytes);
    EXPECT_EQ(readLinesFile(path), (QStringList{u"あ"_s, u"b"_s}));
    // The four inputs differ in their line end (CR LF, LF, CR LF, lone CR), yet the text is
    // expected with CR LF. The encoding is reported back; the original kind of line end is not.
    const auto t = readTextFile(path);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->text, u"あ\r\nb"_s);
    EXPECT_EQ(t->encoding, GetParam().encoding);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinesReadMarked,
    ::testing::Values(Marked{"Cp932", QByteArray::fromHex("82a0 0d0a 62"), text::Encoding::Cp932},
                      Marked{"Utf8", QByteArray::fromHex("efbbbf e38182 0a 62"),
                             text::Encoding::Utf8Bom},
                      Marked{"Utf16Le", QByteArray::fromHex("fffe 4230 0d00 0a00 6200"),
                             text::Encoding::Utf16LeBom},
                      Marked{"Utf16Be", QByteArray::fromHex("feff 3042 000d 0062"),
                             text::Encoding::Utf16BeBom}),
    test::CaseName());

TEST(Lines, TextFileAddsNoLineEnd)
{
    TempDir dir;
    const QString path = dir.file(u"資格.txt"_s);
    ASSERT_TRUE(writeTextFile(path, u"a\r\nb"_s));
    EXPECT_EQ(test::readAll(path), QByteArray("a\r\nb"));
    ASSERT_TRUE(writeTextFile(path, QString()));
    EXPECT_EQ(test::readAll(path), QByteArray());
}

TEST(Lines, TextFileKeepsAMarkEncoding)
{
    TempDir dir;
    const QString path = dir.file(u"職歴.txt"_s);
    ASSERT_TRUE(writeTextFile(path, u"a\r\nb"_s, text::Encoding::Utf16LeBom));
    // The length is passed because the zero bytes would otherwise end the string early: 2 bytes of
    // mark and 4 characters of 2 bytes make 10.
    EXPECT_EQ(test::readAll(path), QByteArray("\xFF\xFE" "a\0\r\0\n\0b\0", 10));
    const auto t = readTextFile(path);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->text, u"a\r\nb"_s);
    EXPECT_EQ(t->encoding, text::Encoding::Utf16LeBom);

    // The encoding comes from the call, not from the UTF-16 file being replaced.
    ASSERT_TRUE(writeTextFile(path, u"x"_s, text::Encoding::Utf8Bom));
    EXPECT_EQ(test::readAll(path), QByteArray("\xEF\xBB\xBFx"));
}

TEST(Lines, TextFileReadTurnsLoneEndsIntoCrLf)
{
    TempDir dir;
    const QString path = dir.file(u"t.txt"_s);
    test::writeAll(path, "a\nb\rc\r\n");
    const auto t = readTextFile(path);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->text, u"a\r\nb\r\nc\r\n"_s);
}

} // namespace
} // namespace vitaro::lines
