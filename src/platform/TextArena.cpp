/*
 * Packs texts into 4 MiB blocks mapped through page_memory, filling one current block at a time
 * and counting the users of each block. Add copies into the current block and opens a new or
 * reused block when the text would not fit; Release counts a user down, and a block with no users
 * goes back to the system once it is no longer current. Freed block indexes wait in unused_ and
 * are handed out again.
 */
#include "platform/TextArena.h"

#include <cstring>
#include <new>

#include "platform/PageMemory.h"

TextArena::~TextArena()
{
    // Freed blocks hold null data, which page_memory::Free passes over.
    for (Block& b : blocks_)
        page_memory::Free(b.data, kBlockBytes);
}

TextArena::Ref TextArena::Add(std::string_view text)
{
    const auto size = static_cast<std::uint32_t>(text.size());
    // Only the text added last, in the current block, is matched for sharing.
    if (current_ != UINT32_MAX && size == lastSize_ &&
        std::memcmp(blocks_[current_].data + lastOffset_, text.data(), size) == 0) {
        ++blocks_[current_].users;
        return {current_, lastOffset_};
    }
    if (current_ == UINT32_MAX || blocks_[current_].used + size > kBlockBytes) {
        const std::uint32_t previous = current_;
        if (unused_.empty()) {
            current_ = static_cast<std::uint32_t>(blocks_.size());
            blocks_.emplace_back();
        } else {
            current_ = unused_.back();
            unused_.pop_back();
        }
        // Pages are only touched as texts arrive, so a block holds memory for what it holds.
        blocks_[current_].data = static_cast<char*>(page_memory::Allocate(kBlockBytes));
        // The block just left is freed here if all its users released it while it was current,
        // since Release kept it then.
        if (previous != UINT32_MAX && blocks_[previous].users == 0)
            Free(previous);
    }
    Block& b = blocks_[current_];
    const Ref ref{current_, b.used};
    std::memcpy(b.data + b.used, text.data(), size);
    b.used += size;
    ++b.users;
    lastOffset_ = ref.offset;
    lastSize_ = size;
    return ref;
}

void TextArena::Release(std::uint32_t block)
{
    if (--blocks_[block].users == 0 && block != current_)
        Free(block);
}

void TextArena::Free(std::uint32_t block)
{
    page_memory::Free(blocks_[block].data, kBlockBytes);
    // The index stays in blocks_, so Refs to other blocks keep their numbers.
    blocks_[block] = Block{};
    unused_.push_back(block);
}

std::size_t TextArena::CapacityBytes() const
{
    // Live blocks count 4 MiB each, plus the bookkeeping vector.
    return (blocks_.size() - unused_.size()) * kBlockBytes + blocks_.capacity() * sizeof(Block);
}
