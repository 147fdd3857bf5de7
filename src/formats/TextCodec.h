#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

namespace vitaro::text {

// The encodings of the text files the program reads and writes. Cp932 files carry no
// byte-order mark; the other three always start with theirs.
enum class Encoding { Cp932, Utf8Bom, Utf16LeBom, Utf16BeBom };

// Code page 932 (Windows-31J) bytes of text, or nullopt when any character of it does not
// survive the trip to code page 932 and back unchanged.
std::optional<QByteArray> tryEncodeCp932(QStringView text);

// Text of code page 932 bytes; a byte sequence that is not code page 932 becomes U+FFFD.
QString decodeCp932(const QByteArray& bytes);

// Detects a byte-order mark (UTF-8, UTF-16 LE, UTF-16 BE); without one the bytes are code
// page 932. The mark is not part of the text. Bytes that are no text in the encoding found
// (an unpaired surrogate in UTF-16, say) become U+FFFD.
struct Decoded {
    QString text;
    Encoding encoding = Encoding::Cp932;
};
Decoded decode(const QByteArray& bytes);

// Bytes of text in the given encoding, with the byte-order mark for the BOM encodings.
// Nothing is ever lost: when Cp932 is asked for and the text does not fit in code page 932,
// the bytes are UTF-8 with its byte-order mark instead, and *used says so.
QByteArray encode(QStringView text, Encoding wanted, Encoding* used = nullptr);

} // namespace vitaro::text
