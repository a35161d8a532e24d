/*
 * Hands out page-rounded anonymous mappings from the kernel and grows them with mremap, so a grown
 * region keeps its bytes without a copy in user space. Every call rounds sizes through Round, so
 * callers pass the byte counts they asked for, and Free unmaps exactly what Allocate or Resize
 * mapped.
 */
#include "platform/PageMemory.h"

#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace page_memory {

namespace {

constexpr std::size_t kHugePage = 2u << 20;

void PreferHugePages(void* memory, std::size_t bytes)
{
    // Only regions of at least 2 MiB are advised toward huge pages.
    if (bytes >= kHugePage)
        ::madvise(memory, bytes, MADV_HUGEPAGE);
}

} // namespace

std::size_t Round(std::size_t bytes)
{
    static const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // With 4096-byte pages, 5000 becomes 8192 and 0 stays 0.
    return (bytes + page - 1) / page * page;
}

void* Allocate(std::size_t bytes)
{
    bytes = Round(bytes);
    void* memory = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
    PreferHugePages(memory, bytes);
    return memory;
}

void* Resize(void* memory, std::size_t oldBytes, std::size_t newBytes)
{
    if (!memory)
        return Allocate(newBytes);
    oldBytes = Round(oldBytes);
    newBytes = Round(newBytes);
    // Sizes that round to the same page count need no remap; 5000 and 8000 both give 8192.
    if (oldBytes == newBytes)
        return memory;
    void* moved = ::mremap(memory, oldBytes, newBytes, MREMAP_MAYMOVE);
    if (moved == MAP_FAILED)
        throw std::bad_alloc();
    PreferHugePages(moved, newBytes);
    return moved;
}

void Free(void* memory, std::size_t bytes)
{
    // A null pointer is passed over.
    if (memory)
        ::munmap(memory, Round(bytes));
}

} // namespace page_memory
