#pragma once

#include <QByteArray>
#include <QList>

namespace vitaro {

// How to turn one version of a file into another, kept small when the two share most of
// their lines: the lines they share at the start and at the end are kept as they are, and
// the lines between are made of runs of the old version's lines and of new bytes. A record
// command changes one record of the record table, or only moves records about, so its delta
// holds about one record whatever the size of the table.
class FileDelta {
public:
    FileDelta() = default;
    static FileDelta between(const QByteArray& from, const QByteArray& to);

    // The new version, rebuilt from the version the delta was made from. Any other bytes
    // give some other result; the caller checks that it has the right version.
    QByteArray applyTo(const QByteArray& from) const;
    // What the delta keeps in memory, roughly, in bytes.
    qsizetype storedBytes() const;

private:
    // New bytes, or (bytes empty) a run of the old version's bytes.
    struct Piece {
        qsizetype offset = 0;
        qsizetype length = 0;
        QByteArray bytes;
    };
    qsizetype head_ = 0; // bytes kept from the start
    qsizetype tail_ = 0; // bytes kept from the end
    QList<Piece> middle_;
};

} // namespace vitaro
