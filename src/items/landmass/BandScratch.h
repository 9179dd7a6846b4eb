#pragma once
// The scratch memory an island's bands are drawn into (see LandmassBands.cpp): mapped for one
// render and given back to the system when the render ends.
#include <cstddef>

namespace bandscratch {

// The bytes of scratch memory mapped now (by renders under way), for tests.
std::size_t MappedBytes();

} // namespace bandscratch
