#pragma once
// Large zero-filled memory straight from the system, in huge pages where it can have them, so that
// millions of rows cost few page faults and growing moves no bytes.
#include <cstddef>

namespace page_memory {

// Rounds up to whole pages.
std::size_t Round(std::size_t bytes);
// Zero-filled; throws std::bad_alloc.
void* Allocate(std::size_t bytes);
// Keeps the contents up to the smaller size; new bytes are zero.
void* Resize(void* memory, std::size_t oldBytes, std::size_t newBytes);
void Free(void* memory, std::size_t bytes);

} // namespace page_memory
