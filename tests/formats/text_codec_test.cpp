/*
 * Checks the conversion between text and bytes in code page 932, UTF-8 and UTF-16, where a mark at
 * the start of the bytes tells the encodings apart. decode takes unmarked bytes as code page 932
 * and puts a replacement character where bytes do not fit. encode goes the other way and falls
 * back to UTF-8 with its mark when code page 932 cannot hold the text, reporting the encoding it
 * used through its last argument. The tests cover both directions and the round trip.
 */
#include "formats/TextCodec.h"

#include "CaseName.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace vitaro::text {
namespace {

using namespace Qt::StringLiterals;

// Builds the array byte by byte, so zero bytes are kept, which a plain string literal would not
// manage without a length.
QByteArray bytes(std::initializer_list<unsigned char> list)
{
    QByteArray out;
    for (unsigned char b : list)
        out.append(char(b));
    return out;
}

// Every character some one- or two-byte code of code page 932 decodes to.
QStringList cp932Characters()
{
    QStringList chars;
    auto take = [&](const QByteArray& code) {
        const QString c = decodeCp932(code);
        // One character is one UTF-16 unit or a surrogate pair. A byte pair that is no valid code
        // decodes to two characters or holds a replacement character, and is left out.
        const bool one = c.size() == 1 || (c.size() == 2 && c[0].isHighSurrogate());
        if (one && !c.contains(QChar(QChar::ReplacementCharacter)))
            chars.append(c);
    };
    for (int b = 0; b < 0x100; ++b)
        take(bytes({static_cast<unsigned char>(b)}));
    // Lead bytes run from 0x81 to 0x9F and from 0xE0 to 0xFC; the half-width kana between them are
    // single bytes, which the loop above has taken. With 60 leads and 188 trails (0x7F is none),
    // 11280 pairs are tried.
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead > 0x9F && lead < 0xE0)
            continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail != 0x7F)
                take(bytes({static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)}));
        }
    }
    return chars;
}

TEST(TextCodec, EveryCp932CharacterSurvivesEncodeAndDecode)
{
    // The loop below would pass on an empty list, so the count is checked first.
    const QStringList chars = cp932Characters();
    // JIS X 0208, the NEC and IBM extensions, half-width kana and the user-defined area.
    ASSERT_GT(chars.size(), 9000);
    // The trip starts from the character, not from its bytes: code page 932 has two codes for some
    // characters, and the encoder can return only one of them.
    for (const QString& c : chars) {
        const auto encoded = tryEncodeCp932(c);
        ASSERT_TRUE(encoded.has_value())
            << "U+" << QString::number(c[0].unicode(), 16).toStdString();
        EXPECT_EQ(decodeCp932(*encoded), c);
    }
    const QString all = chars.join(QString());
    const auto encoded = tryEncodeCp932(all);
    ASSERT_TRUE(encoded.has_value());
    EXPECT_EQ(decodeCp932(*encoded), all);
    // Starts as a different value, so the check below shows that encode really set it.
    Encoding used = Encoding::Utf8Bom;
    EXPECT_EQ(encode(all, Encoding::Cp932, &used), *encoded);
    EXPECT_EQ(used, Encoding::Cp932);
}

TEST(TextCodec, KnownCp932Bytes)
{
    EXPECT_EQ(tryEncodeCp932(u"あ"_s), bytes({0x82, 0xA0}));
    EXPECT_EQ(tryEncodeCp932(u"ｱ"_s), bytes({0xB1}));
    EXPECT_EQ(tryEncodeCp932(u"\\~"_s), QByteArray("\\~"));
    EXPECT_EQ(tryEncodeCp932(u"～"_s), bytes({0x81, 0x60})); // U+FF5E, the one 0x8160 reads as
    EXPECT_EQ(tryEncodeCp932(QString()), QByteArray());
}

struct Unfit {
    const char* name;
    QString text;
};

void PrintTo(const Unfit& c, std::ostream* os) { *os << c.name; }

class TextCodecUnfit : public ::testing::TestWithParam<Unfit> {};

TEST_P(TextCodecUnfit, FallsBackToUtf8WithMark)
{
    const QString& text = GetParam().text;
    EXPECT_FALSE(tryEncodeCp932(text).has_value());
    Encoding used = Encoding::Cp932;
    const QByteArray out = encode(text, Encoding::Cp932, &used);
    EXPECT_EQ(used, Encoding::Utf8Bom);
    EXPECT_EQ(out, "\xEF\xBB\xBF" + text.toUtf8());
    const Decoded back = decode(out);
    EXPECT_EQ(back.text, text);
    EXPECT_EQ(back.encoding, Encoding::Utf8Bom);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextCodecUnfit,
    ::testing::Values(Unfit{"Emoji", u"顔😀"_s}, Unfit{"SurrogatePairKanji", u"𠮷野家"_s},
                      Unfit{"LatinAccent", u"café"_s},
                      // 0x8160 reads back as U+FF5E, so U+301C would change on the way
                      Unfit{"WaveDash", u"1\u301C2"_s}, Unfit{"YenSign", u"\u00A5100"_s},
                      Unfit{"EmDash", u"a\u2014b"_s},
                      Unfit{"ReplacementCharacter", u"\uFFFD"_s}),
    test::CaseName());

struct Marked {
    const char* name;
    QByteArray bytes;
    QString text;
    Encoding encoding;
};

void PrintTo(const Marked& c, std::ostream* os) { *os << c.name; }

class TextCodecDecode : public ::testing::TestWithParam<Marked> {};

TEST_P(TextCodecDecode, DetectsTheMark)
{
    const Decoded d = decode(GetParam().bytes);
    EXPECT_EQ(d.text, GetParam().text);
    EXPECT_EQ(d.encoding, GetParam().encoding);
}

// Only the first mark is removed; a second one is text. A mark with nothing after it still decides
// the encoding. A bad lead byte uses up only itself: in EF BB 61 the EF is replaced and BB is read
// as a half-width kana, and in 81 0A the line end survives.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextCodecDecode,
    ::testing::Values(
        Marked{"Utf8", bytes({0xEF, 0xBB, 0xBF, 0xE3, 0x81, 0x82, 'a'}), u"あa"_s,
               Encoding::Utf8Bom},
        Marked{"Utf16Le", bytes({0xFF, 0xFE, 0x42, 0x30, 'a', 0}), u"あa"_s, Encoding::Utf16LeBom},
        Marked{"Utf16Be", bytes({0xFE, 0xFF, 0x30, 0x42, 0, 'a'}), u"あa"_s, Encoding::Utf16BeBom},
        Marked{"Utf8SecondMarkIsText", bytes({0xEF, 0xBB, 0xBF, 0xEF, 0xBB, 0xBF, 'x'}),
               u"\uFEFFx"_s, Encoding::Utf8Bom},
        Marked{"Utf16LeSecondMarkIsText", bytes({0xFF, 0xFE, 0xFF, 0xFE, 'x', 0}), u"\uFEFFx"_s,
               Encoding::Utf16LeBom},
        Marked{"Utf16BeSecondMarkIsText", bytes({0xFE, 0xFF, 0xFE, 0xFF, 0, 'x'}), u"\uFEFFx"_s,
               Encoding::Utf16BeBom},
        Marked{"MarkOnly", bytes({0xEF, 0xBB, 0xBF}), QString(), Encoding::Utf8Bom},
        Marked{"NoMarkIsCp932", bytes({0x82, 0xA0, 'a'}), u"あa"_s, Encoding::Cp932},
        Marked{"Empty", QByteArray(), QString(), Encoding::Cp932},
        Marked{"HalfMarkIsCp932", bytes({0xEF, 0xBB, 'a'}), u"\uFFFDｻa"_s, Encoding::Cp932},
        Marked{"InvalidByteGoesOn", bytes({'a', 0x80, 'b'}), u"a\uFFFDb"_s, Encoding::Cp932},
        Marked{"InvalidTrailKeepsLineEnd", bytes({0x81, '\n', 'x'}), u"\uFFFD\nx"_s,
               Encoding::Cp932},
        Marked{"TruncatedLeadAtEnd", bytes({'a', 0x82}), u"a\uFFFD"_s, Encoding::Cp932},
        Marked{"SeveralInvalid", bytes({0xFD, 0xFE, 0x82, 0xA0}), u"\uFFFD\uFFFDあ"_s,
               Encoding::Cp932}),
    test::CaseName());

TEST(TextCodec, EveryInvalidByteBecomesOneReplacement)
{
    // A large file of bytes that are no code page 932: each is reported, none swallows the next.
    QByteArray junk;
    for (int i = 0; i < (1 << 20); ++i)
        junk.append(i % 3 == 2 ? '\n' : '\x80');
    const QString text = decodeCp932(junk);
    ASSERT_EQ(text.size(), junk.size());
    // 1048576 bytes are 349525 groups of three and one byte over. Each group has two bad bytes and
    // the extra byte is bad too: 699050 + 1 = 699051.
    EXPECT_EQ(text.count(QChar(QChar::ReplacementCharacter)), 2 * (1 << 20) / 3 + 1);
    EXPECT_EQ(text.count(u'\n'), (1 << 20) / 3);
}

TEST(TextCodec, OddUtf16ByteIsReplaced)
{
    EXPECT_EQ(decode(bytes({0xFF, 0xFE, 'A', 0, 'B'})).text, u"A\uFFFD"_s);
    EXPECT_EQ(decode(bytes({0xFE, 0xFF, 0, 'A', 0})).text, u"A\uFFFD"_s);
}

struct MarkCase {
    const char* name;
    Encoding encoding;
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class TextCodecRoundTrip : public ::testing::TestWithParam<MarkCase> {};

TEST_P(TextCodecRoundTrip, WrittenTextReadsBackWithItsEncoding)
{
    // Holds surrogate pairs and a U+FEFF in the middle, which must not be taken for a mark.
    const QString text = u"資格\r\n𠮷😀 \uFEFF end"_s;
    Encoding used = Encoding::Cp932;
    const QByteArray out = encode(text, GetParam().encoding, &used);
    EXPECT_EQ(used, GetParam().encoding);
    const Decoded back = decode(out);
    EXPECT_EQ(back.text, text);
    EXPECT_EQ(back.encoding, GetParam().encoding);
}

// Cp932 is not among the cases because it cannot hold the emoji, and encode would report Utf8Bom
// instead.
INSTANTIATE_TEST_SUITE_P(Marks, TextCodecRoundTrip,
                         ::testing::Values(MarkCase{"Utf8", Encoding::Utf8Bom},
                                           MarkCase{"Utf16Le", Encoding::Utf16LeBom},
                                           MarkCase{"Utf16Be", Encoding::Utf16BeBom}),
                         test::CaseName());

TEST(TextCodec, MarkedEncodingsStartWithTheirMark)
{
    EXPECT_EQ(encode(u"a"_s, Encoding::Utf8Bom), bytes({0xEF, 0xBB, 0xBF, 'a'}));
    EXPECT_EQ(encode(u"a"_s, Encoding::Utf16LeBom), bytes({0xFF, 0xFE, 'a', 0}));
    EXPECT_EQ(encode(u"a"_s, Encoding::Utf16BeBom), bytes({0xFE, 0xFF, 0, 'a'}));
    // Even empty text gets its mark, so the encoding is still known when the bytes are read back.
    EXPECT_EQ(encode(QString(), Encoding::Utf8Bom), bytes({0xEF, 0xBB, 0xBF}));
    EXPECT_EQ(encode(QString(), Encoding::Cp932), QByteArray());
}

} // namespace
} // namespace vitaro::text
