/*
 * Converts between whole texts and lines, and joins that to the text codec and the atomic file
 * functions. split() and countLines() both run on forEachLine(), so they agree on where a line
 * ends. The file readers hand a read failure on unchanged and decode only when the bytes have
 * arrived.
 */
#include "LinesFile.h"

namespace vitaro::lines {

// The views given to take point into text and hold only as long as it does. "a", CR LF, LF, "b"
// gives three lines: "a", an empty one and "b".
void forEachLine(QStringView text, const std::function<void(QStringView line)>& take)
{
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        take(text.sliced(start, i - start));
        // The LF of a CR LF is skipped here, or it would count as a further empty line.
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        take(text.sliced(start));
}

QStringList split(QStringView text)
{
    QStringList out;
    forEachLine(text, [&out](QStringView line) { out.append(line.toString()); });
    return out;
}

qsizetype countLines(QStringView text)
{
    qsizetype count = 0;
    forEachLine(text, [&count](QStringView) { ++count; });
    return count;
}

QString normaliseLineEnds(QStringView text)
{
    QString out;
    // A lone CR or LF grows by one character; the extra sixteenth leaves room for one of them in
    // every 16 characters.
    out.reserve(text.size() + text.size() / 16);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            out += QStringLiteral("\r\n");
            if (i + 1 < n && text[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n') {
            out += QStringLiteral("\r\n");
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray encodeLinesFile(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    return text::encode(text, text::Encoding::Cp932);
}

io::Result writeLinesFile(const QString& path, const QStringList& lines)
{
    return io::writeFileAtomic(path, encodeLinesFile(lines));
}

Result<QStringList> readLinesFile(const QString& path)
{
    const auto bytes = io::readFile(path);
    if (!bytes)
        return bytes.asFailure();
    return split(text::decode(*bytes).text);
}

io::Result writeTextFile(const QString& path, QStringView text, text::Encoding encoding)
{
    return io::writeFileAtomic(path, text::encode(text, encoding));
}

Result<text::Decoded> readTextFile(const QString& path)
{
    const auto bytes = io::readFile(path);
    if (!bytes)
        return bytes.asFailure();
    text::Decoded d = text::decode(*bytes);
    // Only the text changes; the encoding that was detected goes back to the caller with it.
    d.text = normaliseLineEnds(d.text);
    return d;
}

} // namespace vitaro::lines
