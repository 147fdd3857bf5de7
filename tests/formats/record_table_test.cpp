/*
 * Checks the comma-separated record table in both directions: quoting and parsing of fields, exact
 * bytes, and the date and flag texts stored in the fields. parseTable and formatTable work on
 * text, while decodeTable and encodeTable work on bytes and so bring in the text encoding too.
 * Hand-written cases fix what the parser makes of irregular input, and generated tables check that
 * writing and then reading gives the same table. Dates and flags are tested apart from the table,
 * as plain strings.
 */
#include "formats/RecordTable.h"

#include "CaseName.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace vitaro::records {
namespace {

using namespace Qt::StringLiterals;

struct QuoteCase {
    const char* name;
    QString field;
    QString written;
};

void PrintTo(const QuoteCase& c, std::ostream* os) { *os << c.name; }

class RecordQuote : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(RecordQuote, QuotesOnlyWhenNeeded)
{
    EXPECT_EQ(quoteField(GetParam().field), GetParam().written);
}

// A comma, a quote, a CR or an LF makes a field need quotes; blanks and empty text do not. Quotes
// inside are doubled, so a field of one quote is written as four: the opening one, the doubled
// pair and the closing one.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordQuote,
    ::testing::Values(QuoteCase{"Comma", u"a,b"_s, u"\"a,b\""_s},
                      QuoteCase{"Quote", u"a\"b"_s, u"\"a\"\"b\""_s},
                      QuoteCase{"OnlyAQuote", u"\""_s, u"\"\"\"\""_s},
                      QuoteCase{"Cr", u"a\rb"_s, u"\"a\rb\""_s},
                      QuoteCase{"Lf", u"a\nb"_s, u"\"a\nb\""_s},
                      QuoteCase{"CrLf", u"x\r\ny"_s, u"\"x\r\ny\""_s},
                      QuoteCase{"Plain", u"案件 A-1"_s, u"案件 A-1"_s},
                      QuoteCase{"Blanks", u"  "_s, u"  "_s},
                      QuoteCase{"Empty", QString(), QString()}),
    test::CaseName());

struct ParseCase {
    const char* name;
    QString text;
    Table table;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class RecordParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RecordParse, Parses)
{
    EXPECT_EQ(parseTable(GetParam().text), GetParam().table);
}

// The parser refuses none of these inputs. A quote opens a quoted field only at the field's start,
// so ab"c keeps its quote, and text after a closing quote is joined on, so "a"b reads as ab.
// Without a closing quote the field takes in commas and line ends up to the end of the text. Short
// rows are not padded, and an empty line is a row of one empty field, while empty text has no
// rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordParse,
    ::testing::Values(
        ParseCase{"QuotedWithDoubledQuotesAndBreaks",
                  u"\"a\"\"b\",\"x\r\ny\",\"1,2\"\r\nn\r\n"_s,
                  {{u"a\"b"_s, u"x\r\ny"_s, u"1,2"_s}, {u"n"_s}}},
        ParseCase{"MissingTrailingFields", u"a,b,c\r\nd\r\n"_s,
                  {{u"a"_s, u"b"_s, u"c"_s}, {u"d"_s}}},
        ParseCase{"TrailingComma", u"a,\r\n"_s, {{u"a"_s, QString()}}},
        ParseCase{"UnterminatedQuoteRunsToTheEnd", u"a,\"b,c\r\nd"_s, {{u"a"_s, u"b,c\r\nd"_s}}},
        ParseCase{"StrayQuoteMidField", u"ab\"c,d\r\n"_s, {{u"ab\"c"_s, u"d"_s}}},
        ParseCase{"TextAfterClosingQuote", u"\"a\"b,c\r\n"_s, {{u"ab"_s, u"c"_s}}},
        ParseCase{"QuotedEmpty", u"\"\",x\r\n"_s, {{QString(), u"x"_s}}},
        ParseCase{"CrOnlyLineEnds", u"a,b\rc\r"_s, {{u"a"_s, u"b"_s}, {u"c"_s}}},
        ParseCase{"LfOnlyLineEnds", u"a\nb\n"_s, {{u"a"_s}, {u"b"_s}}},
        ParseCase{"LastRowWithoutLineEnd", u"a\r\nb,c"_s, {{u"a"_s}, {u"b"_s, u"c"_s}}},
        ParseCase{"QuotedLoneCrKept", u"\"a\rb\"\r\n"_s, {{u"a\rb"_s}}},
        ParseCase{"EmptyLineIsAnEmptyRow", u"a\r\n\r\nb\r\n"_s, {{u"a"_s}, {QString()}, {u"b"_s}}},
        ParseCase{"EmptyText", QString(), {}}),
    test::CaseName());

// Fields built from the characters that matter to the format.
Table generatedTable(unsigned seed, int rows)
{
    static const QStringList pieces{u","_s,    u"\""_s,  u"\r"_s, u"\n"_s, u"\r\n"_s,
                                    u" "_s,    u"a"_s,   u"案件"_s, u"-1"_s, u"\"\""_s,
                                    u"2019/04/01/"_s};
    // The standard fixes the output of mt19937 for a given seed, so a seed named in a failure
    // builds the same table again. A standard distribution in place of % would not promise that
    // across libraries.
    std::mt19937 rng(seed);
    Table table;
    for (int r = 0; r < rows; ++r) {
        Row row;
        for (int f = 0; f < kFieldCount; ++f) {
            QString field;
            // From 0 to 4 pieces: empty fields occur, and a CR piece next to an LF piece can form
            // a CR LF.
            const int n = int(rng() % 5);
            for (int i = 0; i < n; ++i)
                field += pieces[qsizetype(rng() % pieces.size())];
            row.append(field);
        }
        table.append(row);
    }
    return table;
}

TEST(RecordTable, FormatThenParseGivesTheTableBack)
{
    for (unsigned seed = 1; seed <= 50; ++seed) {
        const Table table = generatedTable(seed, 20);
        // Text first, then bytes: if only the second check fails, the fault lies in the encoding
        // step and not in the quoting. ASSERT stops at the first bad seed.
        ASSERT_EQ(parseTable(formatTable(table)), table) << "seed " << seed;
        ASSERT_EQ(decodeTable(encodeTable(table)), table) << "seed " << seed;
    }
}

Row record(const QString& summary, const QString& details)
{
    return {u"2019/04/01/"_s, u"2020/03/31/"_s, summary, u"Linux"_s, u"C++"_s,
            u"-1"_s,          u"0"_s,           u"0"_s,  u"0"_s,     u"0"_s,
            u"0"_s,           u"0"_s,           u"0"_s,  details};
}

TEST(RecordTable, ExactBytesOfTheDocumentedRecords)
{
    EXPECT_EQ(encodeTable({record(u"a,b"_s, QString())}),
              QByteArray("2019/04/01/,2020/03/31/,\"a,b\",Linux,C++,-1,0,0,0,0,0,0,0,\r\n"));
    EXPECT_EQ(encodeTable({record(u"say \"hi"_s, QString())}),
              QByteArray("2019/04/01/,2020/03/31/,\"say \"\"hi\",Linux,C++,-1,0,0,0,0,0,0,0,\r\n"));
    const Table details{record(u"s"_s, u"x\r\ny"_s)};
    const QByteArray bytes = encodeTable(details);
    EXPECT_EQ(bytes,
              QByteArray("2019/04/01/,2020/03/31/,s,Linux,C++,-1,0,0,0,0,0,0,0,\"x\r\ny\"\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 2); // one record, two physical lines
    EXPECT_EQ(decodeTable(bytes), details);
    EXPECT_EQ(encodeTable({}), QByteArray());
    // The two dates take 11 bytes and a comma each, so the summary starts at byte 24; its two
    // characters take 2 bytes each in code page 932.
    EXPECT_EQ(encodeTable({record(u"案件"_s, QString())}).mid(24, 4), QByteArray("\x88\xC4\x8C\x8F"));
}

TEST(RecordTable, KeepsOnlyTheFieldsAskedFor)
{
    // Four rows: a quoted comma, an empty line, a very long row and a short one. The third has e,
    // f and 16383 commas after them, which makes 2 + 16383 = 16385 fields. The limit cuts long
    // rows but does not pad short ones, so g stays alone in its row.
    const QString text = u"a,\"b,c\",d\r\n\r\ne,f"_s + QString(16383, u',') + u"\r\ng\r\n"_s;
    EXPECT_EQ(parseTable(text, 2), (Table{{u"a"_s, u"b,c"_s}, {u""_s}, {u"e"_s, u"f"_s}, {u"g"_s}}));
    // Rows stay rows when no field is kept: the count of records is still right.
    EXPECT_EQ(parseTable(text, 0), (Table{{}, {}, {}, {}}));
    EXPECT_EQ(parseTable(text).at(2).size(), 16385);
}

TEST(RecordTable, ReadsAMarkedTable)
{
    const Table table{record(u"😀"_s, QString())};
    const QByteArray bytes = encodeTable(table); // not code page 932: UTF-8 with its mark
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(decodeTable(bytes), table);
}

TEST(RecordTable, DateText)
{
    EXPECT_EQ(dateText(QDate(2019, 4, 1)), u"2019/04/01/"_s);
    EXPECT_EQ(dateText(QDate(1976, 6, 19)), u"1976/06/19/"_s);
    EXPECT_EQ(dateText(QDate(2000, 12, 31)), u"2000/12/31/"_s);
}

struct DateCase {
    const char* name;
    QString text;
    QDate date; // invalid: refused
};

void PrintTo(const DateCase& c, std::ostream* os) { *os << c.name; }

class RecordDate : public ::testing::TestWithParam<DateCase> {};

TEST_P(RecordDate, Reads)
{
    const auto d = readDateText(GetParam().text);
    // A default QDate is invalid and marks the texts that must be refused, so one test body serves
    // both kinds of case.
    if (GetParam().date.isValid()) {
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(*d, GetParam().date);
    } else {
        // The message is evaluated only when the check fails, and then d does hold a date to
        // print.
        EXPECT_FALSE(d.has_value()) << d->toString(Qt::ISODate).toStdString();
    }
}

// Blanks around the text, parts without leading zeros and one closing slash are accepted. A day or
// month out of range is refused, not rolled over into the next month or year. QDate itself allows
// negative years, so the refusal of -2019 has to come from the reader.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordDate,
    ::testing::Values(DateCase{"TrailingSeparator", u"2019/04/01/"_s, QDate(2019, 4, 1)},
                      DateCase{"NoTrailingSeparator", u"2019/04/01"_s, QDate(2019, 4, 1)},
                      DateCase{"BlanksAndShortParts", u" 2019/4/1/ "_s, QDate(2019, 4, 1)},
                      DateCase{"LeapDay", u"2020/02/29/"_s, QDate(2020, 2, 29)},
                      DateCase{"Words", u"abc"_s, QDate()},
                      DateCase{"Month13", u"2019/13/01"_s, QDate()},
                      DateCase{"February30", u"2019/02/30"_s, QDate()},
                      DateCase{"Empty", QString(), QDate()},
                      DateCase{"NoDay", u"2019/04"_s, QDate()},
                      DateCase{"IsoDashes", u"2019-04-01"_s, QDate()},
                      DateCase{"TwoTrailingSeparators", u"2019/04/01//"_s, QDate()},
                      DateCase{"TextAfter", u"2019/04/01/x"_s, QDate()},
                      DateCase{"Negative", u"-2019/04/01"_s, QDate()},
                      DateCase{"YearZero", u"0/04/01"_s, QDate()}),
    test::CaseName());

TEST(RecordTable, RoleFlags)
{
    EXPECT_EQ(roleFlag(true), u"-1"_s);
    EXPECT_EQ(roleFlag(false), u"0"_s);
    EXPECT_TRUE(readRoleFlag(u"-1"));
    // The match is exact: unlike a date, a flag with a blank beside it is not trimmed but reads as
    // false.
    for (QStringView other : {u"0", u"", u"1", u"-1 ", u" -1", u"true", u"TRUE"})
        EXPECT_FALSE(readRoleFlag(other)) << other.toString().toStdString();
}

} // namespace
} // namespace vitaro::records
