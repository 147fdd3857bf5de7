#include "TextCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>

namespace vitaro::text {
namespace {

// One conversion descriptor per direction and thread; iconv_open is not cheap.
class Iconv {
public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Iconv() {
        if (ok())
            iconv_close(cd_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t handle() const { return cd_; }

    // Converts all of in; returns false at the first sequence that cannot be converted,
    // with *consumed set to where it stands.
    bool convert(const char* in, size_t len, QByteArray& out, size_t* consumed) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr); // reset the shift state
        char* src = const_cast<char*>(in);
        size_t left = len;
        out.resize(qsizetype(len * 2 + 16));
        size_t done = 0;
        for (;;) {
            char* dst = out.data() + done;
            size_t room = size_t(out.size()) - done;
            const size_t r = iconv(cd_, &src, &left, &dst, &room);
            done = size_t(dst - out.data());
            if (r != size_t(-1)) {
                // flush any pending output
                char* d2 = out.data() + done;
                size_t room2 = size_t(out.size()) - done;
                iconv(cd_, nullptr, nullptr, &d2, &room2);
                done = size_t(d2 - out.data());
                out.resize(qsizetype(done));
                *consumed = len - left;
                return true;
            }
            if (errno == E2BIG) {
                out.resize(out.size() * 2);
                continue;
            }
            out.resize(qsizetype(done));
            *consumed = len - left;
            return false;
        }
    }

private:
    iconv_t cd_;
};

Iconv& toCp932()
{
    thread_local Iconv cd("CP932", "UTF-16LE");
    return cd;
}

Iconv& fromCp932()
{
    thread_local Iconv cd("UTF-16LE", "CP932");
    return cd;
}

QByteArray toUtf16Le(QStringView text)
{
    // QChar storage is host order; this project builds for little-endian hosts only.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// Qt's UTF-16 decoder passes unpaired surrogates through. They are no characters: held in
// the text they would be written back as something else, so they become U+FFFD at once, as
// bytes that are not UTF-8 do.
QString withoutLoneSurrogates(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

// What each UTF-16 code unit becomes in code page 932, found with iconv the first time it is
// met and kept for the process: code page 932 is stateless, so a text's bytes are its
// characters' bytes one after another, and saving a record table of 10,000 records no longer
// goes through iconv twice (there and back) for two megabytes. An entry is 0 while unknown,
// kNoCode for a unit with no code that comes back as itself (surrogates, U+301C, whose code
// reads back as U+FF5E), else the code with its byte count above it. Threads that meet a unit
// at once both find the same value.
constexpr std::uint32_t kNoCode = 0xFFFFFFFFu;
std::array<std::atomic<std::uint32_t>, 0x10000> cp932Codes;

std::uint32_t findCp932Code(char16_t unit)
{
    if (QChar::isSurrogate(unit))
        return kNoCode;
    const QStringView one(&unit, 1);
    const QByteArray utf16 = toUtf16Le(one);
    QByteArray bytes;
    size_t consumed = 0;
    if (!toCp932().ok() ||
        !toCp932().convert(utf16.constData(), size_t(utf16.size()), bytes, &consumed) ||
        bytes.isEmpty() || bytes.size() > 2 || decodeCp932(bytes) != one)
        return kNoCode;
    std::uint32_t code = 0;
    for (const char b : bytes)
        code = (code << 8) | std::uint8_t(b);
    return (std::uint32_t(bytes.size()) << 16) | code;
}

std::uint32_t cp932Code(char16_t unit)
{
    std::atomic<std::uint32_t>& slot = cp932Codes[unit];
    std::uint32_t code = slot.load(std::memory_order_relaxed);
    if (code == 0) {
        code = findCp932Code(unit);
        slot.store(code, std::memory_order_relaxed);
    }
    return code;
}

const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);
const QByteArray kUtf16LeBom("\xFF\xFE", 2);
const QByteArray kUtf16BeBom("\xFE\xFF", 2);

} // namespace

std::optional<QByteArray> tryEncodeCp932(QStringView text)
{
    QByteArray out(text.size() * 2, Qt::Uninitialized);
    char* at = out.data();
    for (const QChar ch : text) {
        // Some characters map one way only (U+301C and U+FF5E both become 0x8160, say): the
        // text must come back exactly, or the file would not hold what the user typed.
        const std::uint32_t code = cp932Code(ch.unicode());
        if (code == kNoCode)
            return std::nullopt;
        if ((code >> 16) == 2)
            *at++ = char((code >> 8) & 0xFF);
        *at++ = char(code & 0xFF);
    }
    out.truncate(at - out.data());
    return out;
}

QString decodeCp932(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    // One code unit per byte at most: a double-byte code gives one, an invalid byte one U+FFFD.
    QString result(bytes.size(), Qt::Uninitialized);
    char* const base = reinterpret_cast<char*>(result.data());
    char* dst = base;
    size_t room = size_t(bytes.size()) * 2;
    char* src = const_cast<char*>(bytes.constData());
    size_t left = size_t(bytes.size());
    Iconv& cd = fromCp932();
    while (left > 0) {
        if (cd.ok()) {
            iconv(cd.handle(), nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd.handle(), &src, &left, &dst, &room) != size_t(-1))
                break;
        }
        if (room < 2)
            break; // cannot happen with the sizing above
        // An invalid or truncated sequence: one replacement character, then go on after its
        // first byte, so a broken lead byte does not swallow the line end after it.
        const char16_t replacement = QChar::ReplacementCharacter;
        std::memcpy(dst, &replacement, 2);
        dst += 2;
        room -= 2;
        ++src;
        --left;
    }
    result.truncate((dst - base) / 2);
    return result;
}

Decoded decode(const QByteArray& bytes)
{
    // The mark is cut off first; a second U+FEFF after it is text and is kept.
    const auto after = [&bytes](QStringDecoder::Encoding e, qsizetype mark) {
        QStringDecoder dec(e, QStringDecoder::Flag::Stateless |
                                  QStringDecoder::Flag::ConvertInitialBom);
        return withoutLoneSurrogates(dec.decode(QByteArrayView(bytes).sliced(mark)));
    };
    if (bytes.startsWith(kUtf8Bom))
        return {after(QStringDecoder::Utf8, 3), Encoding::Utf8Bom};
    if (bytes.startsWith(kUtf16LeBom))
        return {after(QStringDecoder::Utf16LE, 2), Encoding::Utf16LeBom};
    if (bytes.startsWith(kUtf16BeBom))
        return {after(QStringDecoder::Utf16BE, 2), Encoding::Utf16BeBom};
    return {decodeCp932(bytes), Encoding::Cp932};
}

QByteArray encode(QStringView text, Encoding wanted, Encoding* used)
{
    Encoding enc = wanted;
    QByteArray out;
    if (wanted == Encoding::Cp932) {
        if (auto bytes = tryEncodeCp932(text)) {
            out = std::move(*bytes);
        } else {
            enc = Encoding::Utf8Bom;
        }
    }
    switch (enc) {
    case Encoding::Cp932:
        break;
    case Encoding::Utf8Bom:
        out = kUtf8Bom + QStringEncoder(QStringEncoder::Utf8).encode(text);
        break;
    case Encoding::Utf16LeBom:
        out = kUtf16LeBom + QStringEncoder(QStringEncoder::Utf16LE).encode(text);
        break;
    case Encoding::Utf16BeBom:
        out = kUtf16BeBom + QStringEncoder(QStringEncoder::Utf16BE).encode(text);
        break;
    }
    if (used)
        *used = enc;
    return out;
}

} // namespace vitaro::text
