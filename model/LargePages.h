// Memory for big arrays in blocks the kernel may back with large pages.
//
// A drawing of a million elements touches some 70 MB for the first time as it grows; with the
// usual 4 KB pages that is over ten thousand page faults, which cost more than making the
// elements. Blocks of LargePageBytes, aligned to it, let the kernel serve each with one fault.
#pragma once

#include <cstddef>

inline constexpr std::size_t LargePageBytes = std::size_t{2} << 20;

// A block of LargePageBytes aligned to it; throws std::bad_alloc when there is none.
void* allocate_large_page();
void free_large_page(void* Block) noexcept;

// Bytes held in such blocks by the whole process, for measuring memory.
std::size_t large_page_bytes_in_use() noexcept;
