// Bytes as the program reads text files: decoding with byte-order-mark detection, lines,
// line ends, the record counter and the date and role texts of a record. Text that is
// written back is read back unchanged.

#include "FuzzSupport.h"
#include "formats/CounterFile.h"
#include "formats/Error.h"
#include "formats/LinesFile.h"
#include "formats/RecordTable.h"
#include "formats/TextCodec.h"

#include <cstring>

using namespace vitaro;

namespace {

// A high surrogate followed by a low one is stepped over as a pair, so a surrogate met on its own
// is unpaired: D83D DE00 passes, while DE00 D83D is caught at its first unit.
bool hasLoneSurrogate(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return true;
    }
    return false;
}

bool endsWithLineEnd(const QString& text)
{
    return text.endsWith(u'\r') || text.endsWith(u'\n');
}

void checkLines(const QString& text)
{
    const QStringList lines = lines::split(text);
    for (const QString& line : lines)
        fuzz::check(!line.contains(u'\r') && !line.contains(u'\n'), "a line holds a line end");
    const QString normal = lines::normaliseLineEnds(text);
    QString joined = lines.join(QStringLiteral("\r\n"));
    // The check counts on split giving no extra line for a closing line end. "a\nb\n" has the
    // lines a and b, whose join lacks the last line end that the normalised text keeps, so it is
    // put back here.
    if (endsWithLineEnd(text))
        joined += QStringLiteral("\r\n");
    fuzz::check(normal == joined, "line ends and lines disagree", normal + u'|' + joined);
    fuzz::check(lines::normaliseLineEnds(normal) == normal, "normalising twice changes text");

    // A file of lines the program writes reads back as the same lines, unless a lone
    // surrogate could not be written at all.
    if (!hasLoneSurrogate(text)) {
        const QStringList back = lines::split(text::decode(lines::encodeLinesFile(lines)).text);
        fuzz::check(back == lines, "a file of lines reads back differently");
    }
}

void checkCodec(const QString& text)
{
    if (const auto cp932 = text::tryEncodeCp932(text)) {
        fuzz::check(text::decodeCp932(*cp932) == text, "code page 932 text does not come back");
        fuzz::check(text::encode(text, text::Encoding::Cp932) == *cp932, "encode chose otherwise");
    }
    // The round trips below are asked only of text whose surrogates are all paired; the check
    // above runs for whatever tryEncodeCp932 accepts.
    if (hasLoneSurrogate(text))
        return;
    for (const auto wanted : {text::Encoding::Cp932, text::Encoding::Utf8Bom,
                              text::Encoding::Utf16LeBom, text::Encoding::Utf16BeBom}) {
        // encode may change used, so the bytes read back are compared with what it reports and not
        // with wanted: text that code page 932 cannot hold has to be written some other way.
        text::Encoding used = wanted;
        const text::Decoded back = text::decode(text::encode(text, wanted, &used));
        fuzz::check(back.text == text, "written text reads back differently");
        fuzz::check(back.encoding == used, "the encoding read is not the one written");
    }
}

void checkCounter(const QStringList& lines)
{
    int count = 0;
    try {
        count = counter::readCount(lines);
    } catch (const Error&) {
        // Lines without a readable count are ordinary input here, so the refusal just ends the
        // check.
        return;
    }
    const QStringList updated = counter::withCount(lines, count);
    fuzz::check(counter::readCount(updated) == count, "the counter does not read back");
    // The count may change the first line only; everything from the second line on has to stay as
    // it was.
    fuzz::check(updated.mid(1) == lines.mid(1), "further counter lines changed");
}

void checkRecordTexts(const QStringList& lines)
{
    for (const QString& line : lines) {
        if (const auto date = records::readDateText(line)) {
            fuzz::check(date->isValid(), "an invalid date was read");
            // The dates are compared, not the texts, so a line may spell its date differently from
            // dateText. A text that does not read gives an empty optional, which is never equal to
            // the date.
            fuzz::check(records::readDateText(records::dateText(*date)) == date,
                        "a date text does not read back", line);
        }
        fuzz::check(records::readRoleFlag(line) == (line == QStringLiteral("-1")), "role flag");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const text::Decoded decoded = text::decode(bytes);
    checkLines(decoded.text);
    checkCodec(decoded.text);
    const QStringList lines = lines::split(decoded.text);
    checkCounter(lines);
    checkRecordTexts(lines);

    // The same bytes as UTF-16 text held in memory, lone surrogates and all.
    QString units(bytes.size() / 2, Qt::Uninitialized);
    // The halved size drops an odd last byte: 5 bytes give 2 units, and 4 bytes are copied. The
    // string starts uninitialised, so the copy has to fill every unit before the checks read it.
    std::memcpy(units.data(), bytes.constData(), size_t(units.size()) * 2);
    checkLines(units);
    checkCodec(units);
    return 0;
}
