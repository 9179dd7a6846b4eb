#include "archive/settings/PresetStack.h"

namespace {

bool IsListOfKind(const CPresetList& list, ItemType type)
{
    return !list.empty() && list.front().GetItemType() == type;
}

}  // namespace

void CPresetStack::AddPreset(const CPreset* preset)
{
    if (preset == nullptr)
        return;
    const ItemType type = preset->GetItemType();

    // The kind's own list first: an emptied list met earlier must not take the preset, or the
    // kind would end up with two lists. Only without one is the first empty list reused.
    CPresetList* target = nullptr;
    for (CPresetList& list : m_lists) {
        if (IsListOfKind(list, type)) {
            target = &list;
            break;
        }
    }
    if (target != nullptr) {
        for (const CPreset& entry : *target) {
            if (entry.GetFilePath() == preset->GetFilePath())
                return;  // already there; it keeps its place
        }
    } else {
        for (CPresetList& list : m_lists) {
            if (list.empty()) {
                target = &list;
                break;
            }
        }
    }
    if (target == nullptr) {
        m_lists.emplace_back().push_back(*preset);
        return;
    }
    // one entry goes per addition, also when the depth was lowered below the list's length
    if (static_cast<int>(target->size()) >= m_depth)
        target->pop_front();
    target->push_back(*preset);
}

CPreset* CPresetStack::GetLastPreset(ItemType type)
{
    CPresetList* list = GetPresetList(type);
    return list ? &list->back() : nullptr;
}

CPresetList* CPresetStack::GetPresetList(ItemType type)
{
    for (CPresetList& list : m_lists) {
        if (list.empty())
            continue;
        if (list.back().GetItemType() == type)
            return &list;
    }
    return nullptr;
}
