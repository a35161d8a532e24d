#pragma once
// Cell texts packed into large blocks; a block is given back once no cell refers to it any more.
#include <cstdint>
#include <string_view>
#include <vector>

class TextArena {
public:
    static constexpr std::uint32_t kBlockBits = 22;
    static constexpr std::uint32_t kBlockBytes = 1u << kBlockBits;
    // Longer texts are not packed: they get a heap block of their own.
    static constexpr std::uint32_t kMaxText = 1u << 16;

    struct Ref {
        std::uint32_t block;
        std::uint32_t offset;
    };

    TextArena() = default;
    ~TextArena();
    TextArena(const TextArena&) = delete;
    TextArena& operator=(const TextArena&) = delete;

    // Copies text (at most kMaxText bytes) into the current block and counts one more user of it; a text
    // equal to the one added just before shares its copy (a mark written over millions of rows).
    Ref Add(std::string_view text);
    const char* Data(Ref ref) const { return blocks_[ref.block].data + ref.offset; }
    // One user less; a block that is no longer filled and has no user goes back to the system.
    void Release(std::uint32_t block);

    std::size_t CapacityBytes() const;

private:
    struct Block {
        char* data = nullptr;
        std::uint32_t used = 0;
        std::uint32_t users = 0;
    };
    void Free(std::uint32_t block);

    std::vector<Block> blocks_;
    std::vector<std::uint32_t> unused_;
    std::uint32_t current_ = UINT32_MAX;
    std::uint32_t lastOffset_ = 0, lastSize_ = 0; // the text added last, in the current block
};
