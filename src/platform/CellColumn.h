#pragma once
// One column of a grid's cells: eight bytes a row in one array, texts inline, packed or on the heap.
#include <bit>
#include <cstdint>
#include <string_view>

#include "platform/SmallBytes.h"
#include "platform/TextArena.h"

static_assert(std::endian::native == std::endian::little, "inline cell texts are laid out little-endian");

class CellColumn {
public:
    explicit CellColumn(TextArena* arena) : arena_(arena) {}
    ~CellColumn();
    CellColumn(CellColumn&& other) noexcept;
    CellColumn& operator=(CellColumn&& other) noexcept;
    CellColumn(const CellColumn&) = delete;
    CellColumn& operator=(const CellColumn&) = delete;

    std::string_view Get(int row) const
    {
        if (row >= size_)
            return {};
        const std::uint64_t& slot = slots_[row];
        switch (slot & kTagMask) {
        case kInline:
            return {reinterpret_cast<const char*>(&slot) + 1, static_cast<std::size_t>((slot & 0xFF) >> 3)};
        case kPacked:
            return {arena_->Data({static_cast<std::uint32_t>(slot >> 42),
                                  static_cast<std::uint32_t>((slot >> 20) & (TextArena::kBlockBytes - 1))}),
                    static_cast<std::size_t>((slot >> 3) & kLengthMask)};
        default:
            return slot ? HeapView(slot) : std::string_view();
        }
    }
    // Rows up to the last one written.
    int Size() const { return size_; }
    // An empty text leaves the row blank.
    void Set(int row, std::string_view text)
    {
        // Most lines of a drawing are short: held in the slot itself, in room the array already has.
        if (text.size() <= 7 && row < capacity_ && row >= 0 && !text.empty()) {
            // Rows past size_ are zero already.
            size_ = row >= size_ ? row + 1 : size_;
            const std::uint64_t old = slots_[row];
            slots_[row] = InlineSlot(text);
            if (old != 0)
                Release(old);
            return;
        }
        SetElsewhere(row, text);
    }
    void Clear(int row);
    // Clears rows from..to, both included.
    void ClearRange(int from, int to);
    // Drops every row from `rows` on.
    void Truncate(int rows);
    // Rows row..last move one place down; row `row` is left empty, the old row last+1 is dropped.
    void Insert(int row, int last);
    // Rows row+1..last+1 move one place up; row last+1 is left empty, the old row `row` is dropped.
    void Remove(int row, int last);
    // Rows at..at+count-1 become what rows from..from+count-1 of `source`, another column, hold; with
    // `move` those are left empty.
    void CopyRange(CellColumn& source, int from, int count, int at, bool move);

    std::size_t CapacityBytes() const { return static_cast<std::size_t>(capacity_) * sizeof(std::uint64_t); }

private:
    static constexpr std::uint64_t kTagMask = 7, kInline = 1, kPacked = 2;
    static constexpr std::uint64_t kLengthMask = (1u << 17) - 1;

    // A text of at most 7 bytes in the slot's upper bytes, its length beside the tag.
    static std::uint64_t InlineSlot(std::string_view text)
    {
        return kInline | (static_cast<std::uint64_t>(text.size()) << 3) | SmallBytes(text) << 8;
    }
    static std::size_t Bytes(int rows) { return static_cast<std::size_t>(rows) * sizeof(std::uint64_t); }
    static std::string_view HeapView(std::uint64_t slot);
    void Release(std::uint64_t slot);
    // Frees every text and the array.
    void Dispose();
    void SetElsewhere(int row, std::string_view text);
    // The slot of a text that is not empty.
    std::uint64_t MakeSlot(std::string_view text);
    // Makes rows up to `rows` - 1 addressable, the new ones empty.
    void Extend(int rows);

    TextArena* arena_;
    std::uint64_t* slots_ = nullptr;
    int size_ = 0;
    int capacity_ = 0;
};
