#include "items/landmass/ChildBoxes.h"

#include <algorithm>
#include <iterator>

#include "items/core/Item.h"

using Gdiplus::RectF;

namespace {

// More children touched than this between two queries: the kind is measured again whole.
constexpr size_t kMaxTouched = 256;

bool SameBox(const RectF& a, const RectF& b)
{
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

} // namespace

void CChildBoxes::Invalidate()
{
    for (Kind& entry : kinds) {
        entry.valid = false;
        entry.items.clear();
        entry.measured.clear();
        entry.index.Clear();
        entry.touched.clear();
    }
}

void CChildBoxes::Touch(CItem* child, ItemType kind)
{
    if (kind < 0 || static_cast<size_t>(kind) >= kinds.size())
        return;
    Kind& entry = kinds[static_cast<size_t>(kind)];
    if (!entry.valid)
        return;
    if (entry.touched.size() >= kMaxTouched)
        entry.valid = false;
    else
        entry.touched.push_back(child);
}

RectF CChildBoxes::Filed(CItem* child, ItemType kind, RectF* bounds) const
{
    *bounds = measure(child, kind);
    return child->GetVisibility() ? *bounds : RectF(0.0f, 0.0f, 0.0f, 0.0f);
}

RectF CChildBoxes::Remeasure(Kind& entry, ItemType kind, int id)
{
    RectF bounds;
    const RectF filed = Filed(entry.items[static_cast<size_t>(id)], kind, &bounds);
    if (!SameBox(filed, entry.index.Box(id)))
        entry.index.Update(id, filed);
    entry.measured[static_cast<size_t>(id)] = bounds;
    return bounds;
}

void CChildBoxes::Follow(Kind& entry, ItemType kind, const std::vector<CItem*>& list)
{
    RectF bounds;
    const bool grown = entry.valid && list.size() >= entry.items.size() &&
                       std::equal(entry.items.begin(), entry.items.end(), list.begin());
    if (!grown) {
        entry.items = list;
        entry.measured.clear();
        entry.measured.reserve(list.size());
        std::vector<RectF> boxes;
        boxes.reserve(list.size());
        for (CItem* child : list) {
            boxes.push_back(Filed(child, kind, &bounds));
            entry.measured.push_back(bounds);
        }
        entry.index.Build(boxes);
        entry.touched.clear();
        entry.valid = true;
        return;
    }
    for (size_t i = entry.items.size(); i < list.size(); ++i) {
        entry.items.push_back(list[i]);
        entry.index.Add(Filed(list[i], kind, &bounds));
        entry.measured.push_back(bounds);
    }
    for (CItem* child : entry.touched) {
        const auto at = std::find(entry.items.begin(), entry.items.end(), child);
        if (at != entry.items.end())
            Remeasure(entry, kind, static_cast<int>(at - entry.items.begin()));
    }
    entry.touched.clear();
}

CChildBoxes::Kind& CChildBoxes::Entry(ItemType kind)
{
    if (static_cast<size_t>(kind) >= kinds.size())
        kinds.resize(static_cast<size_t>(kind) + 1);
    return kinds[static_cast<size_t>(kind)];
}

void CChildBoxes::Query(ItemType kind, const std::vector<CItem*>& list, const RectF& dirty, std::vector<CItem*>& out)
{
    out.clear();
    if (kind < 0)
        return;
    Kind& entry = Entry(kind);
    Follow(entry, kind, list);
    entry.index.Query(dirty, found);
    entry.index.Degenerate(degenerate);
    std::vector<int> candidates;
    candidates.reserve(found.size() + degenerate.size());
    std::set_union(found.begin(), found.end(), degenerate.begin(), degenerate.end(), std::back_inserter(candidates));
    for (int id : candidates) {
        // Measured afresh: the filed box only says where to look.
        if (CBoxIndex::StrictOverlap(Remeasure(entry, kind, id), dirty))
            out.push_back(entry.items[static_cast<size_t>(id)]);
    }
}

const std::vector<RectF>& CChildBoxes::Measured(ItemType kind, const std::vector<CItem*>& list, const RectF& dirty)
{
    Query(kind, list, dirty, scratch);
    return Entry(kind).measured;
}
