#pragma once
// A 64-bit FNV-1a digest of a run of bytes, for tests that pin a writer's output byte for byte.
#include <cstdint>
#include <string>

inline std::uint64_t Fnv1a(const std::string& bytes)
{
    std::uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}
