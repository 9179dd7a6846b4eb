#pragma once
// The ids a re-render after an undo step names: every item drawn again asks whether the list
// names it, and a parent adds the children it carried along. Undoing a delete of a whole map names
// every item it gives back, so the list is as long as the map: searched from its start for each
// item, the re-render grew with the square of the map. While a Scope over the list stands, the
// lookups in it are hashed.
#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace stepids {

// Hashes the list for the lookups made while it stands (made and ended on the interface thread;
// an inner scope stands for its own list). The list may grow through Add meanwhile; a list
// changed otherwise is searched again. Lookups read the hash from the workers too, while
// nothing adds.
class Scope
{
public:
    explicit Scope(const std::vector<int>* ids);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    friend bool Listed(const std::vector<int>* ids, int id);
    friend void Add(std::vector<int>* ids, int id);
    const std::vector<int>* m_ids;
    std::unordered_set<int> m_hashed;
    std::size_t m_size = 0;   // the list's length the hash stands for
    Scope* m_outer;
};

// Whether the list names the id (a null list names none).
bool Listed(const std::vector<int>* ids, int id);
// Appends the id to the list.
void Add(std::vector<int>* ids, int id);

// For tests: while counting is on, how many entries of lists the lookups have examined so far (a
// hashed lookup counts one).
void CountExamined(bool on);
std::uint64_t ExaminedSoFar();

} // namespace stepids
