// Memory for big arrays in blocks the kernel may back with large pages.
//
// A drawing of a million elements touches some 70 MB for the first time as it grows; with the
// usual 4 KB pages that is over ten thousand page faults, which cost more than making the
// elements. Blocks of LargePageBytes, aligned to it, let the kernel serve each with one fault.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

inline constexpr std::size_t LargePageBytes = std::size_t{2} << 20;

// Count blocks of LargePageBytes in one span aligned to LargePageBytes; throws std::bad_alloc
// when there is none. free_large_pages takes the same count back.
void* allocate_large_pages(std::size_t Count);
void free_large_pages(void* Span, std::size_t Count) noexcept;
inline void* allocate_large_page() {
    return allocate_large_pages(1);
}
inline void free_large_page(void* Block) noexcept {
    free_large_pages(Block, 1);
}

// Bytes held in such blocks by the whole process, for measuring memory.
std::size_t large_page_bytes_in_use() noexcept;

// An allocator for a std::vector that grows big: arrays of a megabyte or more come in large
// pages, smaller ones from the heap. Elements it makes without arguments are default-
// initialised, so that resizing a vector of plain records does not first fill it with zeros.
template <class T> struct TLargePageAllocator {
    using value_type = T;
    TLargePageAllocator() = default;
    template <class U> TLargePageAllocator(const TLargePageAllocator<U>&) noexcept {}

    static constexpr std::size_t min_bytes = LargePageBytes / 2;
    static std::size_t blocks(std::size_t n) {
        return (n * sizeof(T) + LargePageBytes - 1) / LargePageBytes;
    }
    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / 2 / sizeof(T)) throw std::bad_array_new_length();
        if (n * sizeof(T) < min_bytes) return std::allocator<T>().allocate(n);
        return static_cast<T*>(allocate_large_pages(blocks(n)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n * sizeof(T) < min_bytes)
            std::allocator<T>().deallocate(p, n);
        else
            free_large_pages(p, blocks(n));
    }
    template <class U> void construct(U* p) { ::new (static_cast<void*>(p)) U; }
    template <class U, class... A> void construct(U* p, A&&... a) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
    template <class U> bool operator==(const TLargePageAllocator<U>&) const noexcept {
        return true;
    }
};
