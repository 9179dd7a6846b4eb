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

// The map as its file holds it (no ids or bitmap slots of a session): what a saved, reopened,
// pasted or recovered map is compared by.
inline std::vector<std::uint8_t> FileFormBytes(CDocVars* vars)
{
    std::vector<std::uint8_t> out;
    CXMLArchive ar(out, true);
    vars->Serialize(ar, 0, 27, nullptr, nullptr, false);
    ar.Close();
    return out;
}
