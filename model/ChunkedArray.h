// An indexed sequence kept in fixed chunks instead of one block.
//
// A drawing's element list grows to a million entries one at a time. One block grown a
// doubling at a time leaves up to half of it unused and copies every entry at each step;
// chunks of 2^Shift entries waste at most one chunk and never move what they hold. The first
// chunk starts small and doubles up to a whole chunk, so that a short list stays short.
//
// Once a list holds a large page's worth of chunks, further chunks are cut from large-page
// blocks (LargePages.h): a big list then costs a page fault per 2 MB instead of per 4 KB.
//
// Indexing costs a shift and a mask. Any operation that adds or removes entries invalidates
// references and iterators (the first chunk may move while it grows).
#pragma once

#include "LargePages.h"

#include <algorithm>
#include <compare>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

template <class T, int Shift = 10> class TChunkedArray {
  public:
    static constexpr std::size_t ChunkSize = std::size_t{1} << Shift;
    static constexpr std::size_t Mask = ChunkSize - 1;

    template <bool Const> class Iterator {
      public:
        using iterator_category = std::random_access_iterator_tag;
        using iterator_concept = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Const, const T*, T*>;
        using reference = std::conditional_t<Const, const T&, T&>;

        Iterator() = default;
        Iterator(T* const* Chunks, difference_type Index) : FChunks(Chunks), FIndex(Index) {}
        // An iterator converts to a const_iterator.
        template <bool C = Const, class = std::enable_if_t<C>>
        Iterator(const Iterator<false>& Other) : FChunks(Other.FChunks), FIndex(Other.FIndex) {}

        reference operator*() const {
            const auto i = static_cast<std::size_t>(FIndex);
            return FChunks[i >> Shift][i & Mask];
        }
        pointer operator->() const { return &**this; }
        reference operator[](difference_type n) const { return *(*this + n); }

        Iterator& operator++() {
            ++FIndex;
            return *this;
        }
        Iterator operator++(int) {
            Iterator Old = *this;
            ++FIndex;
            return Old;
        }
        Iterator& operator--() {
            --FIndex;
            return *this;
        }
        Iterator operator--(int) {
            Iterator Old = *this;
            --FIndex;
            return Old;
        }
        Iterator& operator+=(difference_type n) {
            FIndex += n;
            return *this;
        }
        Iterator& operator-=(difference_type n) {
            FIndex -= n;
            return *this;
        }
        friend Iterator operator+(Iterator It, difference_type n) { return It += n; }
        friend Iterator operator+(difference_type n, Iterator It) { return It += n; }
        friend Iterator operator-(Iterator It, difference_type n) { return It -= n; }
        friend difference_type operator-(const Iterator& A, const Iterator& B) {
            return A.FIndex - B.FIndex;
        }
        friend bool operator==(const Iterator& A, const Iterator& B) {
            return A.FIndex == B.FIndex;
        }
        friend auto operator<=>(const Iterator& A, const Iterator& B) {
            return A.FIndex <=> B.FIndex;
        }

      private:
        friend class Iterator<!Const>;
        T* const* FChunks = nullptr;
        difference_type FIndex = 0;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    TChunkedArray() = default;
    TChunkedArray(const TChunkedArray&) = delete;
    TChunkedArray& operator=(const TChunkedArray&) = delete;
    ~TChunkedArray() { clear(); }

    std::size_t size() const { return FSize; }
    bool empty() const { return FSize == 0; }
    // Entries that fit before another chunk is needed.
    std::size_t capacity() const {
        return FChunks.empty() ? 0 : FFirstCapacity + (FChunks.size() - 1) * ChunkSize;
    }

    T& operator[](std::size_t i) { return FChunks[i >> Shift][i & Mask]; }
    const T& operator[](std::size_t i) const { return FChunks[i >> Shift][i & Mask]; }

    iterator begin() { return {FChunks.data(), 0}; }
    iterator end() { return {FChunks.data(), static_cast<std::ptrdiff_t>(FSize)}; }
    const_iterator begin() const { return {FChunks.data(), 0}; }
    const_iterator end() const { return {FChunks.data(), static_cast<std::ptrdiff_t>(FSize)}; }

    // Room for N entries: the first chunk whole once N needs it, and the chunk table.
    void reserve(std::size_t N) {
        if (N == 0) return;
        if (FChunks.empty() || FFirstCapacity < ChunkSize)
            GrowFirst(std::min(ChunkSize, std::max(N, FFirstCapacity)));
        FChunks.reserve((N + Mask) >> Shift);
    }

    // Appends a value-initialised entry.
    T& emplace_back() {
        if (FSize == capacity()) Grow();
        T* Slot = &(*this)[FSize];
        std::construct_at(Slot);
        ++FSize;
        return *Slot;
    }

    void pop_back() {
        --FSize;
        std::destroy_at(&(*this)[FSize]);
    }

    // A value-initialised entry at Index (0 to size), the later ones moved up by one.
    T& insert(std::size_t Index) {
        emplace_back();
        std::move_backward(begin() + static_cast<std::ptrdiff_t>(Index), end() - 1, end());
        T& Slot = (*this)[Index];
        Slot = T();
        return Slot;
    }

    void erase(std::size_t Index) {
        std::move(begin() + static_cast<std::ptrdiff_t>(Index) + 1, end(),
                  begin() + static_cast<std::ptrdiff_t>(Index));
        pop_back();
    }

    // Removes the entries that Remove accepts, keeping the order of the rest; returns how many.
    template <class Pred> std::size_t erase_if(Pred Remove) {
        std::size_t Kept = 0;
        for (std::size_t k = 0; k < FSize; ++k) {
            if (Remove((*this)[k])) continue;
            if (Kept != k) (*this)[Kept] = std::move((*this)[k]);
            ++Kept;
        }
        return truncate(Kept);
    }

    // Removes the entries from N on; returns how many.
    std::size_t truncate(std::size_t N) {
        const std::size_t Removed = FSize > N ? FSize - N : 0;
        while (FSize > N)
            pop_back();
        return Removed;
    }

    // Removes every entry and frees the chunks.
    void clear() {
        truncate(0);
        for (std::size_t c = 0; c < FChunks.size() && !FromBlock(c); ++c)
            Alloc().deallocate(FChunks[c], c == 0 ? FFirstCapacity : ChunkSize);
        for (void* Block : FBlocks)
            free_large_page(Block);
        FBlocks.clear();
        FBlocks.shrink_to_fit();
        FBlockChunksLeft = 0;
        FChunks.clear();
        FChunks.shrink_to_fit();
        FByAddress.clear();
        FByAddress.shrink_to_fit();
        FFirstCapacity = 0;
    }

    void swap(TChunkedArray& Other) noexcept {
        FChunks.swap(Other.FChunks);
        FByAddress.swap(Other.FByAddress);
        std::swap(FSize, Other.FSize);
        std::swap(FFirstCapacity, Other.FFirstCapacity);
        FBlocks.swap(Other.FBlocks);
        std::swap(FBlockChunksLeft, Other.FBlockChunksLeft);
    }

    // The index of the entry at P, or -1 when P is not one of this array's entries.
    std::ptrdiff_t index_of(const T* P) const {
        const std::less<const T*> Before;
        // Most often the entry asked for is the newest.
        if (FChunks.empty()) return -1;
        std::size_t Chunk = FChunks.size() - 1;
        const std::size_t LastCapacity = Chunk == 0 ? FFirstCapacity : ChunkSize;
        if (Before(P, FChunks.back()) || !Before(P, FChunks.back() + LastCapacity)) {
            auto It =
                std::upper_bound(FByAddress.begin(), FByAddress.end(), P,
                                 [&](const T* Q, const TChunkAt& C) { return Before(Q, C.First); });
            if (It == FByAddress.begin()) return -1;
            Chunk = std::prev(It)->Chunk;
        }
        const T* First = FChunks[Chunk];
        const std::size_t Capacity = Chunk == 0 ? FFirstCapacity : ChunkSize;
        if (!Before(P, First + Capacity)) return -1;
        const std::size_t Index = (Chunk << Shift) + static_cast<std::size_t>(P - First);
        return Index < FSize ? static_cast<std::ptrdiff_t>(Index) : -1;
    }

  private:
    using Alloc = std::allocator<T>;
    struct TChunkAt {
        const T* First;
        std::size_t Chunk;
    };

    void Grow() {
        if (FChunks.empty() || FFirstCapacity < ChunkSize) {
            GrowFirst(std::min(ChunkSize, std::max<std::size_t>(8, 2 * FFirstCapacity)));
            return;
        }
        FChunks.push_back(FromBlock(FChunks.size()) ? BlockChunk() : Alloc().allocate(ChunkSize));
        File(FChunks.size() - 1);
    }

    static constexpr std::size_t ChunksPerBlock = LargePageBytes / (ChunkSize * sizeof(T));

    // Whether chunk C is cut from a large-page block: every chunk after the first
    // ChunksPerBlock full ones, so that a short list never holds a whole block.
    static bool FromBlock(std::size_t C) { return ChunksPerBlock > 0 && C > ChunksPerBlock; }

    T* BlockChunk() {
        if (FBlockChunksLeft == 0) {
            FBlocks.reserve(FBlocks.size() + 1);
            FBlocks.push_back(allocate_large_page());
            FBlockChunksLeft = ChunksPerBlock;
        }
        T* First = static_cast<T*>(FBlocks.back());
        return First + (ChunksPerBlock - FBlockChunksLeft--) * ChunkSize;
    }

    // Moves the first chunk into a block of Capacity entries.
    void GrowFirst(std::size_t Capacity) {
        if (Capacity <= FFirstCapacity) return;
        T* Fresh = Alloc().allocate(Capacity);
        if (!FChunks.empty()) {
            T* Old = FChunks[0];
            const std::size_t N = std::min(FSize, FFirstCapacity);
            for (std::size_t i = 0; i < N; ++i) {
                std::construct_at(Fresh + i, std::move(Old[i]));
                std::destroy_at(Old + i);
            }
            Alloc().deallocate(Old, FFirstCapacity);
            FChunks[0] = Fresh;
            FByAddress.erase(std::find_if(FByAddress.begin(), FByAddress.end(),
                                          [](const TChunkAt& C) { return C.Chunk == 0; }));
        } else {
            FChunks.push_back(Fresh);
        }
        FFirstCapacity = Capacity;
        File(0);
    }

    // Files chunk C by its address for index_of.
    void File(std::size_t C) {
        const TChunkAt Entry{FChunks[C], C};
        const std::less<const T*> Before;
        FByAddress.insert(std::upper_bound(FByAddress.begin(), FByAddress.end(), Entry,
                                           [&](const TChunkAt& A, const TChunkAt& B) {
                                               return Before(A.First, B.First);
                                           }),
                          Entry);
    }

    std::vector<T*> FChunks;
    std::vector<TChunkAt> FByAddress; // the chunks by ascending address
    std::size_t FSize = 0;
    std::size_t FFirstCapacity = 0;   // the first chunk's; every later one holds ChunkSize
    std::vector<void*> FBlocks;       // the large-page blocks, the last one being cut
    std::size_t FBlockChunksLeft = 0; // chunks not yet cut from the last block
};
