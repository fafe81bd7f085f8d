#include "LargePages.h"

#include <atomic>
#include <new>

#if defined(__linux__)
#include <cstdint>
#include <sys/mman.h>
#endif

// The leak checker looks for pointers in the heap, not in memory mapped by hand: elements
// in the blocks hold pointers to their extra records.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_LEAK__)
#include <sanitizer/lsan_interface.h>
#define FLAREPAT_LEAK_ROOTS 1
#endif

namespace {

std::atomic<std::size_t> in_use{0};

void watch_for_leaks([[maybe_unused]] void* Block) {
#ifdef FLAREPAT_LEAK_ROOTS
    __lsan_register_root_region(Block, LargePageBytes);
#endif
}

void unwatch_for_leaks([[maybe_unused]] void* Block) {
#ifdef FLAREPAT_LEAK_ROOTS
    __lsan_unregister_root_region(Block, LargePageBytes);
#endif
}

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
    watch_for_leaks(Block);
    return Block;
}

void free_large_page(void* Block) noexcept {
    if (!Block) return;
    unwatch_for_leaks(Block);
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
