#pragma once
// The ids a re-render after an undo step names: every item drawn again asks whether the list
// names it, and a parent adds the children it carried along. Undoing a delete of a whole map names
// every item it gives back, so the list is as long as the map.
#include <cstdint>
#include <vector>

namespace stepids {

// Whether the list names the id (a null list names none).
bool Listed(const std::vector<int>* ids, int id);
// Appends the id to the list.
void Add(std::vector<int>* ids, int id);

// For tests: how many entries of lists the lookups have examined so far.
std::uint64_t ExaminedSoFar();

} // namespace stepids
