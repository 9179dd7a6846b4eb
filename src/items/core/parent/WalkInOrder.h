#pragma once
// A walk over a long list of children that gathers some of them (or something of each) in the
// list's order: on a big map such a walk waits on memory for every child, so from a number of
// children on it is shared among a few threads, each chunk gathering into a list of its own, the
// lists joined in order afterwards; the result is the one walk's, element for element.
#include <algorithm>
#include <cstddef>
#include <vector>
#include "archive/ParallelRanges.h"

namespace walkinorder {

// walk(begin, end, out) gathers the elements begin .. end of a list of count into out, in order,
// reading only; with count at least apartFrom, chunks are walked at once on a few threads.
template <class Out, class Walk>
void Gather(std::size_t count, std::size_t apartFrom, std::vector<Out>& out, const Walk& walk)
{
    constexpr std::size_t kThreads = 8;
    if (count < apartFrom || count < 2) {
        walk(std::size_t(0), count, out);
        return;
    }
    // a few chunks for each thread, so that a thread slow to start holds little up
    const std::size_t perChunk = std::clamp<std::size_t>(count / (4 * kThreads), 64, 4096);
    std::vector<std::vector<Out>> parts((count + perChunk - 1) / perChunk);
    RunRangesInParallel(count, perChunk, kThreads,
                        [&](std::size_t begin, std::size_t end) { walk(begin, end, parts[begin / perChunk]); });
    std::size_t total = 0;
    for (const std::vector<Out>& part : parts)
        total += part.size();
    out.reserve(out.size() + total);
    for (const std::vector<Out>& part : parts)
        out.insert(out.end(), part.begin(), part.end());
}

} // namespace walkinorder
