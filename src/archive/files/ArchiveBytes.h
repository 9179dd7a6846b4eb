#pragma once
#include <cstdint>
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
