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

void watch_for_leaks([[maybe_unused]] void* Span, [[maybe_unused]] std::size_t Bytes) {
#ifdef FLAREPAT_LEAK_ROOTS
    __lsan_register_root_region(Span, Bytes);
#endif
}

void unwatch_for_leaks([[maybe_unused]] void* Span, [[maybe_unused]] std::size_t Bytes) {
#ifdef FLAREPAT_LEAK_ROOTS
    __lsan_unregister_root_region(Span, Bytes);
#endif
}

} // namespace

#if defined(__linux__)

void* allocate_large_pages(std::size_t Count) {
    const std::size_t Bytes = Count * LargePageBytes;
    // One block more than asked, so that an aligned span lies inside; the rest goes back at
    // once.
    const std::size_t Mapped = Bytes + LargePageBytes;
    void* At = mmap(nullptr, Mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (At == MAP_FAILED) throw std::bad_alloc();
    const auto Start = reinterpret_cast<std::uintptr_t>(At);
    const std::uintptr_t Aligned = (Start + LargePageBytes - 1) & ~(LargePageBytes - 1);
    const std::size_t Head = Aligned - Start;
    const std::size_t Tail = Mapped - Head - Bytes;
    if (Head > 0) munmap(At, Head);
    if (Tail > 0) munmap(reinterpret_cast<void*>(Aligned + Bytes), Tail);
    void* Span = reinterpret_cast<void*>(Aligned);
    // Only a hint: without large pages the span works the same, a page at a time.
    madvise(Span, Bytes, MADV_HUGEPAGE);
    in_use += Bytes;
    watch_for_leaks(Span, Bytes);
    return Span;
}

void free_large_pages(void* Span, std::size_t Count) noexcept {
    if (!Span) return;
    const std::size_t Bytes = Count * LargePageBytes;
    unwatch_for_leaks(Span, Bytes);
    munmap(Span, Bytes);
    in_use -= Bytes;
}

#else

void* allocate_large_pages(std::size_t Count) {
    void* Span = ::operator new (Count* LargePageBytes, std::align_val_t{LargePageBytes});
    in_use += Count * LargePageBytes;
    return Span;
}

void free_large_pages(void* Span, std::size_t Count) noexcept {
    if (!Span) return;
    ::operator delete (Span, std::align_val_t{LargePageBytes});
    in_use -= Count * LargePageBytes;
}

#endif

std::size_t large_page_bytes_in_use() noexcept {
    return in_use;
}
