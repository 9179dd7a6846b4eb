#include "geometry/RegionUnion.h"

#include <utility>

#include "gdiplus/Gdiplus.h"

using namespace Gdiplus;

std::unique_ptr<Region> UnionOfPaths(const std::vector<const GraphicsPath*>& paths)
{
    std::vector<std::unique_ptr<Region>> level;
    level.reserve(paths.size());
    for (const GraphicsPath* path : paths)
        if (path != nullptr)
            level.push_back(std::make_unique<Region>(path));
    if (level.empty()) {
        auto empty = std::make_unique<Region>();
        empty->MakeEmpty();
        return empty;
    }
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

void CPathExclusions::ExcludeFrom(Region& region)
{
    if (paths.empty())
        return;
    const std::unique_ptr<Region> all = UnionOfPaths(paths);
    region.Exclude(all.get());
    paths.clear();
}
