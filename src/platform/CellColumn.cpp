#include "platform/CellColumn.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/PageMemory.h"

namespace {

struct HeapText {
    std::uint32_t size;
    char text[1];
};

} // namespace

CellColumn::~CellColumn() { Dispose(); }

void CellColumn::Dispose()
{
    ClearRange(0, size_ - 1);
    page_memory::Free(slots_, Bytes(capacity_));
}

CellColumn::CellColumn(CellColumn&& other) noexcept
    : arena_(other.arena_), slots_(other.slots_), size_(other.size_), capacity_(other.capacity_)
{
    other.slots_ = nullptr;
    other.size_ = other.capacity_ = 0;
}

CellColumn& CellColumn::operator=(CellColumn&& other) noexcept
{
    if (this != &other) {
        Dispose();
        arena_ = other.arena_;
        slots_ = other.slots_;
        size_ = other.size_;
        capacity_ = other.capacity_;
        other.slots_ = nullptr;
        other.size_ = other.capacity_ = 0;
    }
    return *this;
}

std::string_view CellColumn::HeapView(std::uint64_t slot)
{
    const auto* heap = reinterpret_cast<const HeapText*>(static_cast<std::uintptr_t>(slot));
    return {heap->text, heap->size};
}

void CellColumn::Release(std::uint64_t slot)
{
    if (slot == 0)
        return;
    switch (slot & kTagMask) {
    case kInline: break;
    case kPacked: arena_->Release(static_cast<std::uint32_t>(slot >> 42)); break;
    default: std::free(reinterpret_cast<void*>(static_cast<std::uintptr_t>(slot))); break;
    }
}

void CellColumn::Extend(int rows)
{
    if (rows <= size_)
        return;
    if (rows > capacity_) {
        // Doubling: the pages are remapped, not copied, and those never written cost nothing.
        const int capacity = std::max({rows, 512, capacity_ > (1 << 29) ? rows : capacity_ * 2});
        slots_ = static_cast<std::uint64_t*>(page_memory::Resize(slots_, Bytes(capacity_), Bytes(capacity)));
        capacity_ = capacity;
    }
    // Rows past size_ are zero already: fresh pages, or cleared when they were given up.
    size_ = rows;
}

std::uint64_t CellColumn::MakeSlot(std::string_view text)
{
    if (text.size() <= 7)
        return InlineSlot(text);
    if (text.size() <= TextArena::kMaxText) {
        const TextArena::Ref ref = arena_->Add(text);
        return kPacked | (static_cast<std::uint64_t>(text.size()) << 3) | (static_cast<std::uint64_t>(ref.offset) << 20) |
               (static_cast<std::uint64_t>(ref.block) << 42);
    }
    auto* heap = static_cast<HeapText*>(std::malloc(sizeof(HeapText) + text.size()));
    if (!heap)
        throw std::bad_alloc();
    heap->size = static_cast<std::uint32_t>(text.size());
    std::memcpy(heap->text, text.data(), text.size());
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(heap));
}

void CellColumn::SetElsewhere(int row, std::string_view text)
{
    if (text.empty()) {
        Clear(row);
        return;
    }
    // The text may be a view into this column, which growing can move: it is taken first.
    const std::uint64_t slot = MakeSlot(text);
    Extend(row + 1);
    const std::uint64_t old = slots_[row];
    slots_[row] = slot;
    if (old != 0)
        Release(old);
}

void CellColumn::CopyRange(CellColumn& source, int from, int count, int at, bool move)
{
    // Source rows past its last written one are empty.
    const int written = std::clamp(source.size_ - from, 0, count);
    ClearRange(at + written, at + count - 1);
    if (written == 0)
        return;
    Extend(at + written);
    for (int i = 0; i < written; ++i) {
        std::uint64_t& slot = source.slots_[from + i];
        const std::uint64_t tag = slot & kTagMask;
        // A short text is its slot and a text on the heap can change owner; a packed one is held again here.
        const bool again = tag == kPacked || (!move && tag != kInline && slot != 0);
        const std::uint64_t copy = again ? MakeSlot(source.Get(from + i)) : slot;
        if (move) {
            if (tag == kPacked)
                source.Release(slot);
            slot = 0;
        }
        const std::uint64_t old = slots_[at + i];
        slots_[at + i] = copy;
        if (old != 0)
            Release(old);
    }
}

void CellColumn::Clear(int row)
{
    if (row < 0 || row >= size_)
        return;
    Release(slots_[row]);
    slots_[row] = 0;
}

void CellColumn::ClearRange(int from, int to)
{
    to = std::min(to, size_ - 1);
    for (int r = std::max(from, 0); r <= to; ++r)
        if (slots_[r] != 0) {
            Release(slots_[r]);
            slots_[r] = 0;
        }
}

void CellColumn::Truncate(int rows)
{
    rows = std::max(rows, 0);
    if (rows >= size_)
        return;
    ClearRange(rows, size_ - 1);
    size_ = rows;
    // Give memory back once most of the array lies unused.
    if (capacity_ > 65536 && size_ < capacity_ / 4) {
        const int capacity = std::max(size_ * 2, 512);
        slots_ = static_cast<std::uint64_t*>(page_memory::Resize(slots_, Bytes(capacity_), Bytes(capacity)));
        capacity_ = capacity;
    }
}

void CellColumn::Insert(int row, int last)
{
    if (last < row || row >= size_) {
        Clear(row);
        return;
    }
    // Rows from size_ on are empty, so only the written ones need to move.
    const int lastWritten = std::min(last, size_ - 1);
    Clear(last + 1);
    Extend(lastWritten + 2);
    std::memmove(slots_ + row + 1, slots_ + row, Bytes(lastWritten - row + 1));
    slots_[row] = 0;
}

void CellColumn::Remove(int row, int last)
{
    if (last < row) {
        Clear(last + 1);
        return;
    }
    if (row >= size_)
        return;
    const int lastSource = std::min(last + 1, size_ - 1);
    Release(slots_[row]);
    std::memmove(slots_ + row, slots_ + row + 1, Bytes(lastSource - row));
    slots_[lastSource] = 0;
}
