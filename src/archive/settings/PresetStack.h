#pragma once
// Recently applied or bookmarked presets, in memory only: one list per item kind (lists in the
// order they were created, each oldest first), each keeping at most `depth` presets. The map view
// holds two: recent presets at depth 6 and bookmarks at depth 20.
#include <list>

#include "archive/files/ItemType.h"
#include "archive/settings/Preset.h"

using CPresetList = std::list<CPreset>;

class CPresetStack
{
public:
    // No lists, depth 6.
    CPresetStack() = default;
    CPresetStack(const CPresetStack&) = default;
    CPresetStack& operator=(const CPresetStack&) = default;
    ~CPresetStack() = default;

    // The number of presets a list keeps; values below 1 count as 1. A list already longer than
    // a lowered depth loses only its oldest entry at each later addition.
    void SetStackDepth(int depth) { m_depth = depth < 1 ? 1 : depth; }
    int GetStackDepth() const { return m_depth; }

    // Adds a copy of the preset to its kind's list, unless a preset of the same file is already
    // there; the oldest entry goes when the list is full. A null preset is ignored.
    void AddPreset(const CPreset* preset);
    // The most recently added preset of the kind, or null.
    CPreset* GetLastPreset(ItemType type);
    // The kind's list (oldest first), or null. Callers may remove entries from it.
    CPresetList* GetPresetList(ItemType type);

private:
    std::list<CPresetList> m_lists;
    int m_depth = 6;
};
