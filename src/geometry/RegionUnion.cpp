/*
 * Each shape becomes a region of its own; these are merged into one another in place and moved up
 * a level until a single one is left, which the caller owns. The path exclusions build that union
 * first and subtract it from the region in one step.
 */
#include "geometry/RegionUnion.h"

#include <utility>

#include "gdiplus/Gdiplus.h"

using namespace Gdiplus;

namespace {

// The leaves joined in pairs, level by level; an empty region for none.
std::unique_ptr<Region> JoinInPairs(std::vector<std::unique_ptr<Region>> level)
{
    if (level.empty()) {
        // A default-constructed Region is infinite, so it must be emptied explicitly to stand for
        // no shapes.
        auto empty = std::make_unique<Region>();
        empty->MakeEmpty();
        return empty;
    }
    // Five regions shrink to 3, then 2, then 1; an odd last one moves up unmerged.
    while (level.size() > 1) {
        std::vector<std::unique_ptr<Region>> next;
        next.reserve((level.size() + 1) / 2);
        for (size_t i = 0; i < level.size(); i += 2) {
            if (i + 1 < level.size())
                level[i]->Union(level[i + 1].get());
            next.push_back(std::move(level[i]));
        }
        level = std::move(next);
    }
    return std::move(level.front());
}

} // namespace

std::unique_ptr<Region> UnionOfPaths(const std::vector<const GraphicsPath*>& paths)
{
    std::vector<std::unique_ptr<Region>> leaves;
    leaves.reserve(paths.size());
    for (const GraphicsPath* path : paths)
        if (path != nullptr)
            leaves.push_back(std::make_unique<Region>(path));
    return JoinInPairs(std::move(leaves));
}

std::unique_ptr<Region> UnionOfRects(const std::vector<RectF>& rects)
{
    std::vector<std::unique_ptr<Region>> leaves;
    leaves.reserve(rects.size());
    for (const RectF& rect : rects)
        leaves.push_back(std::make_unique<Region>(rect));
    return JoinInPairs(std::move(leaves));
}

void CPathExclusions::ExcludeFrom(Region& region)
{
    if (paths.empty())
        return;
    const std::unique_ptr<Region> all = UnionOfPaths(paths);
    region.Exclude(all.get());
    // A later call then excludes nothing, and no pointer outlives the promise that its path
    // exists.
    paths.clear();
}
