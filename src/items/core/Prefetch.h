#pragma once
// Fetching memory ahead of its use: walks over the items of a big map, scattered over the heap,
// wait on memory more than they work, so they fetch the items a few places ahead meanwhile.
// A fetch never faults and changes nothing, whatever the address.
#include <cstddef>
#include <cstdint>

inline void PrefetchBytes(const void* at, std::size_t bytes)
{
    const auto start = reinterpret_cast<std::uintptr_t>(at);
    for (std::uintptr_t line = 0; line < bytes; line += 64)
        __builtin_prefetch(reinterpret_cast<const void*>(start + line));
}
