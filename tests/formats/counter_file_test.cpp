/*
 * Checks the counter held in line one of a list of lines: readCount parses it strictly or throws
 * Error, and withCount puts a new number in its place. The last test passes withCount's result
 * through encodeLinesFile to pin the bytes of the file.
 */
#include "formats/CounterFile.h"

#include "formats/Error.h"
#include "formats/LinesFile.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace vitaro::counter {
namespace {

using namespace Qt::StringLiterals;

TEST(Counter, ReadsLineOne)
{
    EXPECT_EQ(readCount({u"0"_s}), 0);
    EXPECT_EQ(readCount({u"12"_s}), 12);
    EXPECT_EQ(readCount({u"-1"_s}), -1);
    EXPECT_EQ(readCount({u"3"_s, u"x"_s}), 3); // further lines are ignored
}

class CounterRefused : public ::testing::TestWithParam<std::pair<const char*, QStringList>> {};

// FAIL returns from the test when nothing was thrown; an exception of another type is not caught
// here and fails the test too.
TEST_P(CounterRefused, ThrowsTheConversionError)
{
    try {
        readCount(GetParam().second);
        FAIL() << "read as a number";
    } catch (const Error& e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
}

// The first of each pair becomes part of the test name, so it must be unique and free of blanks.
// The full-width digit is a digit in Unicode yet must be refused, and 99999999999 lies beyond a
// 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Cases, CounterRefused,
    ::testing::Values(std::pair{"Letter", QStringList{u"x"_s}},
                      std::pair{"EmptyLine", QStringList{QString()}},
                      std::pair{"NoLine", QStringList{}},
                      std::pair{"LeadingBlank", QStringList{u" 3"_s}},
                      std::pair{"TrailingBlank", QStringList{u"3 "_s}},
                      std::pair{"Hex", QStringList{u"0x10"_s}},
                      std::pair{"SignOnly", QStringList{u"-"_s}},
                      std::pair{"TooBig", QStringList{u"99999999999"_s}},
                      std::pair{"FullWidthDigit", QStringList{u"３"_s}}),
    [](const auto& row) { return std::string(row.param.first); });

TEST(Counter, ErrorNamesTheText)
{
    try {
        readCount({u"x"_s});
        FAIL();
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(u"'x'"_s)) << e.message().toStdString();
    }
}

TEST(Counter, WithCountKeepsFurtherLines)
{
    // The old first line is replaced without being parsed, so "abc" is no error, and an empty list
    // gains a line.
    EXPECT_EQ(withCount({u"3"_s, u"x"_s}, 4), (QStringList{u"4"_s, u"x"_s}));
    EXPECT_EQ(withCount({}, 0), QStringList{u"0"_s});
    EXPECT_EQ(withCount({u"abc"_s}, -1), QStringList{u"-1"_s});
}

TEST(Counter, FileOfANewSheet)
{
    EXPECT_EQ(lines::encodeLinesFile(withCount({}, 0)), QByteArray("0\r\n"));
    EXPECT_EQ(lines::encodeLinesFile(withCount({u"3"_s, u"x"_s}, 4)), QByteArray("4\r\nx\r\n"));
}

} // namespace
} // namespace vitaro::counter
