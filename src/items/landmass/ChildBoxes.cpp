#include "items/landmass/ChildBoxes.h"

#include <algorithm>

#include "items/core/Item.h"
#include "items/core/Prefetch.h"
#include "items/core/parent/ConcurrentPreRender.h"

using Gdiplus::RectF;

namespace {

// More children touched than this between two queries: the kind is measured again whole.
constexpr size_t kMaxTouched = 256;
// More touched than this: they are found through a table of positions, not in the list.
constexpr size_t kFoundInList = 4;
// How many places ahead of its measure a child filed without area is fetched: first the start
// of the object (so that the fetch hook's look at it does not wait), then what the hook asks for.
constexpr size_t kObjectAhead = 16, kFieldsAhead = 8;
// From this many children measured by every query (the alone hook willing) they are measured
// side by side, in runs of kRun each.
constexpr size_t kSideBySideFrom = 4096, kRun = 512;
size_t g_sideBySideFrom = kSideBySideFrom;

bool SameBox(const RectF& a, const RectF& b)
{
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

// A filed box no changed rectangle is sure to meet: no area, or edges so far out that the
// width or height is lost when added (the box does not meet itself). Measured by every query.
bool Bare(const RectF& box)
{
    return !CBoxIndex::HasArea(box) || !CBoxIndex::StrictOverlap(box, box);
}

} // namespace

void CChildBoxes::Invalidate()
{
    for (Kind& entry : kinds) {
        entry.valid = false;
        entry.items.clear();
        entry.measured.clear();
        entry.index.Clear();
        entry.bare.clear();
        entry.touched.clear();
        entry.positions.clear();
        entry.positionsMade = false;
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

void CChildBoxes::SetSideBySideFrom(size_t count)
{
    g_sideBySideFrom = count == 0 ? kSideBySideFrom : count;
}

RectF CChildBoxes::Remeasure(Kind& entry, ItemType kind, int id)
{
    RectF bounds;
    const RectF filed = Filed(entry.items[static_cast<size_t>(id)], kind, &bounds);
    return Apply(entry, id, filed, bounds);
}

RectF CChildBoxes::Apply(Kind& entry, int id, const RectF& filed, const RectF& bounds)
{
    if (!SameBox(filed, entry.index.Box(id)))
        Refile(entry, id, filed);
    entry.measured[static_cast<size_t>(id)] = bounds;
    return bounds;
}

bool CChildBoxes::MeasureBareSideBySide(Kind& entry, ItemType kind)
{
    const size_t n = bareScratch.size();
    if (alone == nullptr || n < g_sideBySideFrom || concurrentprerender::Workers() <= 1)
        return false;
    premeasured.assign(n, Premeasured());
    concurrentprerender::RunEach((n + kRun - 1) / kRun, [&](size_t run) {
        const size_t end = std::min(n, (run + 1) * kRun);
        for (size_t at = run * kRun; at < end; ++at) {
            CItem* child = entry.items[static_cast<size_t>(bareScratch[at])];
            if (!alone(child, kind))
                continue;
            Premeasured& p = premeasured[at];
            p.filed = Filed(child, kind, &p.bounds);
            p.done = true;
        }
    });
    return true;
}

void CChildBoxes::Refile(Kind& entry, int id, const RectF& filed)
{
    const bool wasBare = Bare(entry.index.Box(id));
    const bool isBare = Bare(filed);
    entry.index.Update(id, filed);
    if (wasBare == isBare)
        return;
    const auto at = std::lower_bound(entry.bare.begin(), entry.bare.end(), id);
    if (isBare)
        entry.bare.insert(at, id);
    else
        entry.bare.erase(at);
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
        ++builds;
        entry.bare.clear();
        for (size_t i = 0; i < boxes.size(); ++i)
            if (Bare(boxes[i]))
                entry.bare.push_back(static_cast<int>(i));
        entry.touched.clear();
        entry.positions.clear();
        entry.positionsMade = false;
        entry.valid = true;
        return;
    }
    for (size_t i = entry.items.size(); i < list.size(); ++i) {
        entry.items.push_back(list[i]);
        const RectF filed = Filed(list[i], kind, &bounds);
        const int id = entry.index.Add(filed);
        if (Bare(filed))
            entry.bare.push_back(id);
        entry.measured.push_back(bounds);
        if (entry.positionsMade)
            entry.positions.emplace(list[i], static_cast<int>(i));
    }
    if (entry.touched.size() > kFoundInList && !entry.positionsMade) {
        entry.positions.reserve(entry.items.size());
        for (size_t i = 0; i < entry.items.size(); ++i)
            entry.positions.emplace(entry.items[i], static_cast<int>(i));
        entry.positionsMade = true;
    }
    for (CItem* child : entry.touched) {
        int id = -1;
        if (entry.positionsMade) {
            const auto at = entry.positions.find(child);
            id = at != entry.positions.end() ? at->second : -1;
        } else {
            const auto at = std::find(entry.items.begin(), entry.items.end(), child);
            id = at != entry.items.end() ? static_cast<int>(at - entry.items.begin()) : -1;
        }
        if (id >= 0)
            Remeasure(entry, kind, id);
    }
    entry.touched.clear();
}

CChildBoxes::Kind& CChildBoxes::Entry(ItemType kind)
{
    if (static_cast<size_t>(kind) >= kinds.size())
        kinds.resize(static_cast<size_t>(kind) + 1);
    return kinds[static_cast<size_t>(kind)];
}

void CChildBoxes::Query(ItemType kind, const std::vector<CItem*>& list, const RectF& dirty, std::vector<CItem*>& out,
                        bool shownOnly)
{
    out.clear();
    if (kind < 0)
        return;
    Kind& entry = Entry(kind);
    Follow(entry, kind, list);
    entry.index.Query(dirty, found);
    // The found boxes and those filed without area, in position order, each once. A child's
    // box may move between the two lists as it is measured again: bare is read by position
    // and copied first, since Remeasure keeps it in step.
    bareScratch = entry.bare;
    // (measures only read: measured in any order, they give what the walk's own measures give)
    const bool premeasuredBare = MeasureBareSideBySide(entry, kind);
    const auto bareChild = [&](size_t at) { return entry.items[static_cast<size_t>(bareScratch[at])]; };
    for (size_t at = 0; at < std::min(kObjectAhead, bareScratch.size()) && !premeasuredBare; ++at)
        PrefetchBytes(bareChild(at), 1);
    size_t f = 0, d = 0;
    while (f < found.size() || d < bareScratch.size()) {
        int id;
        const Premeasured* known = nullptr;
        if (d == bareScratch.size() || (f < found.size() && found[f] < bareScratch[d]))
            id = found[f++];
        else {
            if (premeasuredBare) {
                if (premeasured[d].done)
                    known = &premeasured[d];
            } else {
                if (d + kObjectAhead < bareScratch.size())
                    PrefetchBytes(bareChild(d + kObjectAhead), 1);
                if (fetch != nullptr && d + kFieldsAhead < bareScratch.size())
                    fetch(bareChild(d + kFieldsAhead), kind);
            }
            if (f == found.size() || bareScratch[d] < found[f]) {
                id = bareScratch[d++];
                // (the filed box first: it lies in the index, the child apart on the heap, and
                // most children filed without area are shown ones with an empty size)
                if (shownOnly && SameBox(entry.index.Box(id), RectF(0.0f, 0.0f, 0.0f, 0.0f)) &&
                    !entry.items[static_cast<size_t>(id)]->GetVisibility())
                    continue;
            } else {
                id = found[f++];
                ++d;
            }
        }
        // Measured afresh: the filed box only says where to look.
        const RectF bounds = known != nullptr ? Apply(entry, id, known->filed, known->bounds) : Remeasure(entry, kind, id);
        if (CBoxIndex::StrictOverlap(bounds, dirty))
            out.push_back(entry.items[static_cast<size_t>(id)]);
    }
}

const std::vector<RectF>& CChildBoxes::Measured(ItemType kind, const std::vector<CItem*>& list, const RectF& dirty)
{
    Query(kind, list, dirty, scratch);
    return Entry(kind).measured;
}
