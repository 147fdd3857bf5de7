/*
 * Copies texts into blocks of 2^18 characters and gives back a Ref, which at() turns into a view
 * without copying. Refs and views hold until clear() frees the blocks.
 */
#include "TextArena.h"

#include <algorithm>

namespace vitaro {

TextArena::Ref TextArena::add(QStringView text)
{
    const std::size_t length = std::size_t(text.size());
    if (length > kBlock) {
        // A text longer than a block has one of its own; the next text starts a new block.
        blocks_.push_back(std::make_unique_for_overwrite<char16_t[]>(length));
        std::copy(text.utf16(), text.utf16() + length, blocks_.back().get());
        used_ = kBlock;
        return {std::uint32_t(blocks_.size() - 1) << kPlaceBits, std::uint32_t(length)};
    }
    if (kBlock - used_ < length) {
        blocks_.push_back(std::make_unique_for_overwrite<char16_t[]>(kBlock));
        used_ = 0;
    }
    // The low 18 bits hold the place, the rest the block: place 5 in block 2 is 2 * 262144 + 5 =
    // 524293.
    const Ref ref{std::uint32_t(((blocks_.size() - 1) << kPlaceBits) | used_),
                  std::uint32_t(length)};
    std::copy(text.utf16(), text.utf16() + length, blocks_.back().get() + used_);
    used_ += length;
    return ref;
}

QStringView TextArena::at(const Ref& ref) const
{
    // A default Ref ends here too, before blocks_ is touched.
    if (ref.length == 0)
        return {};
    const std::size_t block = ref.place >> kPlaceBits;
    const std::size_t at = ref.place & (kBlock - 1);
    return QStringView(blocks_[block].get() + at, qsizetype(ref.length));
}

void TextArena::clear()
{
    blocks_.clear();
    blocks_.shrink_to_fit();
    // Counts as full again, so the next text allocates a block.
    used_ = kBlock;
}

} // namespace vitaro
