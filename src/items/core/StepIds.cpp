#include "items/core/StepIds.h"

#include <algorithm>
#include <atomic>

namespace stepids {

namespace {

std::atomic<std::uint64_t> examined{0};

} // namespace

bool Listed(const std::vector<int>* ids, int id)
{
    if (ids == nullptr)
        return false;
    const auto found = std::find(ids->begin(), ids->end(), id);
    examined.fetch_add(std::uint64_t(found - ids->begin()) + (found != ids->end() ? 1 : 0),
                       std::memory_order_relaxed);
    return found != ids->end();
}

void Add(std::vector<int>* ids, int id)
{
    ids->push_back(id);
}

std::uint64_t ExaminedSoFar()
{
    return examined.load(std::memory_order_relaxed);
}

} // namespace stepids
