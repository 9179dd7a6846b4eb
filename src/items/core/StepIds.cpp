#include "items/core/StepIds.h"

#include <algorithm>
#include <atomic>

namespace stepids {

namespace {

std::atomic<std::uint64_t> examined{0};
// Off but in tests: every item of a re-render looks itself up, on the workers too, and a shared
// counter written by all of them would cost more than the lookups.
std::atomic<bool> counting{false};
Scope* current = nullptr;

void Count(std::uint64_t entries)
{
    if (counting.load(std::memory_order_relaxed))
        examined.fetch_add(entries, std::memory_order_relaxed);
}

} // namespace

Scope::Scope(const std::vector<int>* ids) : m_ids(ids), m_outer(current)
{
    if (ids != nullptr) {
        m_hashed.insert(ids->begin(), ids->end());
        m_size = ids->size();
    }
    current = this;
}

Scope::~Scope()
{
    current = m_outer;
}

bool Listed(const std::vector<int>* ids, int id)
{
    if (ids == nullptr)
        return false;
    if (current != nullptr && current->m_ids == ids && current->m_size == ids->size()) {
        Count(1);
        return current->m_hashed.count(id) != 0;
    }
    const auto found = std::find(ids->begin(), ids->end(), id);
    Count(std::uint64_t(found - ids->begin()) + (found != ids->end() ? 1 : 0));
    return found != ids->end();
}

void Add(std::vector<int>* ids, int id)
{
    const bool hashed = current != nullptr && current->m_ids == ids && current->m_size == ids->size();
    ids->push_back(id);
    if (hashed) {
        current->m_hashed.insert(id);
        current->m_size = ids->size();
    }
}

void CountExamined(bool on)
{
    counting.store(on, std::memory_order_relaxed);
}

std::uint64_t ExaminedSoFar()
{
    return examined.load(std::memory_order_relaxed);
}

} // namespace stepids
