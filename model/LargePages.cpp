#include "LargePages.h"

#include <atomic>
#include <new>

#if defined(__linux__)
#include <cstdint>
#include <sys/mman.h>
#endif

namespace {

std::atomic<std::size_t> in_use{0};

} // namespace

#if defined(__linux__)

void* allocate_large_page() {
    // Twice the size, so that an aligned block lies inside; the rest goes back at once.
    const std::size_t Span = 2 * LargePageBytes;
    void* Mapped = mmap(nullptr, Span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (Mapped == MAP_FAILED) throw std::bad_alloc();
    const auto Start = reinterpret_cast<std::uintptr_t>(Mapped);
    const std::uintptr_t Aligned = (Start + LargePageBytes - 1) & ~(LargePageBytes - 1);
    const std::size_t Head = Aligned - Start;
    const std::size_t Tail = Span - Head - LargePageBytes;
    if (Head > 0) munmap(Mapped, Head);
    if (Tail > 0) munmap(reinterpret_cast<void*>(Aligned + LargePageBytes), Tail);
    void* Block = reinterpret_cast<void*>(Aligned);
    // Only a hint: without large pages the block works the same, a page at a time.
    madvise(Block, LargePageBytes, MADV_HUGEPAGE);
    in_use += LargePageBytes;
    return Block;
}

void free_large_page(void* Block) noexcept {
    if (!Block) return;
    munmap(Block, LargePageBytes);
    in_use -= LargePageBytes;
}

#else

void* allocate_large_page() {
    void* Block = ::operator new (LargePageBytes, std::align_val_t{LargePageBytes});
    in_use += LargePageBytes;
    return Block;
}

void free_large_page(void* Block) noexcept {
    if (!Block) return;
    ::operator delete (Block, std::align_val_t{LargePageBytes});
    in_use -= LargePageBytes;
}

#endif

std::size_t large_page_bytes_in_use() noexcept {
    return in_use;
}
