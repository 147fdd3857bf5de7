#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace vitaro {

// A file as it is on disk at one moment, enough to see that someone wrote it since: a save
// puts a new file in its place (another identity), and a write in place changes its time or
// size.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of what path names (a link followed); nullopt when nothing is there.
std::optional<FileStamp> fileStampOf(const QString& path);

} // namespace vitaro
