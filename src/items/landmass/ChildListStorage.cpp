#include "items/landmass/ChildListStorage.h"

#include <algorithm>

#include "archive/XMLArchive.h"
#include "items/core/Item.h"
#include "items/landmass/ChildFactory.h"

void SerializeChildList(CXMLArchive& ar, std::vector<CItem*>& list, ItemType kind, int major, int minor,
                        bool identity, CTileImageList* textures, const std::function<void(CItem*)>& drop)
{
    SerializeChildList(ar, list, kind, major, minor, identity,
                       [textures](CItem* child) {
                           if (textures != nullptr)
                               child->SetTextureImageList(textures);
                       },
                       drop);
}

void SerializeChildList(CXMLArchive& ar, std::vector<CItem*>& list, ItemType kind, int major, int minor,
                        bool identity, const std::function<void(CItem*)>& prepare,
                        const std::function<void(CItem*)>& drop)
{
    if (ar.IsStoring()) {
        ar.AddChildrenCount(static_cast<int>(list.size()));
        for (CItem* child : list)
            child->Serialize(ar, major, minor, identity);
        return;
    }
    int count = 0;
    ar.LoadChildrenCount(count);
    size_t i = 0;
    for (; static_cast<int>(i) < count && ar.IsOk() && !ar.IsExhausted(); ++i) {
        int id = -1;
        if (identity)
            ar.PeakID(id);
        if (i < list.size() && list[i]->GetItemID() == id) {
            list[i]->Serialize(ar, major, minor, identity);
            continue;
        }
        if (i + 1 < list.size() && list[i + 1]->GetItemID() == id) {
            CItem* skipped = list[i];
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            drop(skipped);
            list[i]->Serialize(ar, major, minor, identity);
            continue;
        }
        CItem* child = CreateChildOfKind(kind);
        if (child == nullptr)
            break;
        if (prepare)
            prepare(child);
        child->Serialize(ar, major, minor, identity);
        if (!ar.IsOk()) {
            delete child;
            break;
        }
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(i, list.size())), child);
    }
    if (!ar.IsOk())
        return;  // a broken record: keep what the list holds rather than cut by a bad count
    while (list.size() > i) {
        CItem* cut = list.back();
        list.pop_back();
        drop(cut);
    }
}
