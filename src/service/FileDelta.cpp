#include "FileDelta.h"

#include <QByteArrayView>
#include <QHash>

#include <algorithm>
#include <vector>

namespace vitaro {
namespace {

// Each line with its line feed; the last one may have none.
std::vector<QByteArrayView> linesOf(const QByteArray& bytes)
{
    std::vector<QByteArrayView> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        end = end < 0 ? bytes.size() : end + 1;
        lines.emplace_back(bytes.constData() + start, end - start);
        start = end;
    }
    return lines;
}

} // namespace

FileDelta FileDelta::between(const QByteArray& from, const QByteArray& to)
{
    const std::vector<QByteArrayView> old = linesOf(from);
    const std::vector<QByteArrayView> now = linesOf(to);
    const std::size_t shorter = std::min(old.size(), now.size());

    FileDelta delta;
    std::size_t head = 0;
    while (head < shorter && old[head] == now[head])
        delta.head_ += old[head++].size();
    std::size_t tail = 0;
    while (tail < shorter - head && old[old.size() - 1 - tail] == now[now.size() - 1 - tail]) {
        delta.tail_ += old[old.size() - 1 - tail].size();
        ++tail;
    }

    // The old lines between, by content: a moved record is found again as a run of them.
    QHash<QByteArrayView, std::size_t> oldLines;
    for (std::size_t k = old.size() - tail; k-- > head;)
        oldLines.insert(old[k], k);
    const auto offsetOf = [&from](QByteArrayView line) { return line.data() - from.constData(); };

    std::size_t next = 0; // the old line after the run being built, when the last piece is one
    for (std::size_t k = head; k < now.size() - tail; ++k) {
        const QByteArrayView line = now[k];
        Piece* last = delta.middle_.isEmpty() ? nullptr : &delta.middle_.last();
        const bool inRun = last && last->bytes.isEmpty();
        if (inRun && next < old.size() - tail && old[next] == line) {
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
