#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

// An allocator whose vectors grow without clearing the new bytes. A memory archive writes every
// byte before anything reads it, so clearing megabytes of a snapshot buffer as it grows is wasted.
template <class T>
struct UnclearedAllocator : std::allocator<T>
{
    template <class U>
    struct rebind
    {
        using other = UnclearedAllocator<U>;
    };
    UnclearedAllocator() = default;
    template <class U>
    UnclearedAllocator(const UnclearedAllocator<U>&) noexcept
    {
    }
    template <class U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};
using ArchiveBytes = std::vector<std::uint8_t, UnclearedAllocator<std::uint8_t>>;

// Resizes bytes to size, keeping what it holds and leaving the new bytes uncleared. Past its
// capacity the vector would move what it holds a byte at a time through the allocator (it
// cannot tell the bytes may simply be copied); here they are copied at once.
inline void ResizeUncleared(ArchiveBytes& bytes, std::size_t size)
{
    if (size <= bytes.capacity()) {
        bytes.resize(size);
        return;
    }
    ArchiveBytes bigger;
    bigger.reserve(size);
    bigger.resize(size);
    if (!bytes.empty())
        std::memcpy(bigger.data(), bytes.data(), bytes.size());
    bytes.swap(bigger);
}
