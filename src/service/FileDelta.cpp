#include "FileDelta.h"

#include <QByteArrayView>
#include <QHash>

#include <algorithm>
#include <cstring>
#include <vector>

namespace vitaro {
namespace {

// Each line of bytes with its line feed; the last one may have none.
std::vector<QByteArrayView> linesOf(QByteArrayView bytes)
{
    std::vector<QByteArrayView> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        end = end < 0 ? bytes.size() : end + 1;
        lines.push_back(bytes.sliced(start, end - start));
        start = end;
    }
    return lines;
}

// The bytes the two share at their start, in whole lines: back to the end of the last line
// they share, unless they are the same bytes (the last line then is shared with or without
// its line feed).
qsizetype sharedHead(QByteArrayView a, QByteArrayView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const qsizetype at = std::mismatch(a.begin(), a.begin() + n, b.begin()).first - a.begin();
    if (at == a.size() && at == b.size())
        return at;
    return a.first(at).lastIndexOf('\n') + 1;
}

// How many bytes the two share at their end, at most limit.
qsizetype sameEnd(QByteArrayView a, QByteArrayView b, qsizetype limit)
{
    constexpr qsizetype kBlock = 4096;
    qsizetype n = 0;
    // Block by block while whole blocks agree, then byte by byte.
    while (limit - n >= kBlock && std::memcmp(a.data() + a.size() - n - kBlock,
                                              b.data() + b.size() - n - kBlock, kBlock) == 0)
        n += kBlock;
    while (n < limit && a[a.size() - 1 - n] == b[b.size() - 1 - n])
        ++n;
    return n;
}

// The bytes the two share at their end, in whole lines, at most limit (what the head leaves
// of the shorter one). A tail in whole lines starts after a line feed in both, or where the
// head ends.
qsizetype sharedTail(QByteArrayView a, QByteArrayView b, qsizetype limit)
{
    const auto startsLine = [limit](QByteArrayView bytes, qsizetype tail) {
        const qsizetype at = bytes.size() - tail;
        return at == bytes.size() - limit ? at == 0 || bytes[at - 1] == '\n'
                                          : bytes[at - 1] == '\n';
    };
    qsizetype n = sameEnd(a, b, limit);
    // Inside the shared bytes a line feed is in both or in neither.
    while (n > 0 && !(startsLine(a, n) && startsLine(b, n)))
        --n;
    return n;
}

} // namespace

FileDelta FileDelta::between(const QByteArray& from, const QByteArray& to)
{
    // The shared start and end are found on the bytes; only the lines between are split.
    FileDelta delta;
    delta.head_ = sharedHead(from, to);
    delta.tail_ = sharedTail(from, to, std::min(from.size(), to.size()) - delta.head_);
    const std::vector<QByteArrayView> old = linesOf(
        QByteArrayView(from).sliced(delta.head_, from.size() - delta.head_ - delta.tail_));
    const std::vector<QByteArrayView> now =
        linesOf(QByteArrayView(to).sliced(delta.head_, to.size() - delta.head_ - delta.tail_));

    // The old lines between, by content: a moved record is found again as a run of them.
    QHash<QByteArrayView, std::size_t> oldLines;
    for (std::size_t k = old.size(); k-- > 0;)
        oldLines.insert(old[k], k);
    const auto offsetOf = [&from](QByteArrayView line) { return line.data() - from.constData(); };

    std::size_t next = 0; // the old line after the run being built, when the last piece is one
    for (const QByteArrayView line : now) {
        Piece* last = delta.middle_.isEmpty() ? nullptr : &delta.middle_.last();
        const bool inRun = last && last->bytes.isEmpty();
        if (inRun && next < old.size() && old[next] == line) {
            last->length += line.size();
            ++next;
            continue;
        }
        if (const auto found = oldLines.constFind(line); found != oldLines.cend()) {
            delta.middle_.append(Piece{offsetOf(old[*found]), line.size(), {}});
            next = *found + 1;
        } else if (last && !inRun) {
            last->bytes.append(line);
        } else {
            delta.middle_.append(Piece{0, 0, line.toByteArray()});
        }
    }
    return delta;
}

QByteArray FileDelta::applyTo(const QByteArray& from) const
{
    QByteArray to = from.first(std::min(head_, from.size()));
    for (const Piece& piece : middle_)
        to += piece.bytes.isEmpty() ? from.mid(piece.offset, piece.length) : piece.bytes;
    to += from.last(std::min(tail_, from.size()));
    return to;
}

qsizetype FileDelta::storedBytes() const
{
    qsizetype bytes = qsizetype(sizeof(*this));
    for (const Piece& piece : middle_)
        bytes += qsizetype(sizeof(Piece)) + piece.bytes.size();
    return bytes;
}

} // namespace vitaro
