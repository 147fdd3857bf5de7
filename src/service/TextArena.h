#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <vector>

namespace vitaro {

// Many short texts kept one after another in blocks, each named by where it begins: some two
// bytes a character, not a string object and an allocation for every text. Blocks are never
// moved, so growing costs no copy of what is kept.
class TextArena {
public:
    // Where a text is: its block and place in it, packed, and its length.
    struct Ref {
        std::uint32_t place = 0;
        std::uint32_t length = 0;
    };

    Ref add(QStringView text);
    QStringView at(const Ref& ref) const;
    void clear();

private:
    static constexpr int kPlaceBits = 18;
    static constexpr std::size_t kBlock = std::size_t(1) << kPlaceBits; // characters

    std::vector<std::unique_ptr<char16_t[]>> blocks_;
    std::size_t used_ = kBlock; // in the last block; a full one at first
};

} // namespace vitaro
