#pragma once
// A map's bytes in the form its undo snapshots take: what a test compares to tell that a step
// left the map, or gave it back, as it was.
#include <cstdint>
#include <vector>
#include "app/DocVars.h"
#include "archive/files/XMLArchive.h"

inline std::vector<std::uint8_t> DocumentBytes(CDocVars* vars)
{
    std::vector<std::uint8_t> out;
    CXMLArchive ar(out, true);
    vars->Serialize(ar, 0, 27, nullptr, nullptr, true);
    ar.Close();
    return out;
}
