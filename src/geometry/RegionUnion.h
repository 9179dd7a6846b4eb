#pragma once
// The union of many shapes (paths or rectangles) as one region, for clips that leave out a whole
// set of shapes (the rivers' clip without every lake) and areas grown by many rectangles (the
// view's dirty region after a paste). Combining the shapes one after another sends all that was
// kept through Clipper again for each shape, which grows with the square of their number; here
// they are joined in pairs, level by level, so each shape goes through about log2(n) unions.
#include <memory>
#include <vector>

namespace Gdiplus {
class GraphicsPath;
class Region;
class RectF;
}

// An empty region for no paths. Null entries are skipped.
std::unique_ptr<Gdiplus::Region> UnionOfPaths(const std::vector<const Gdiplus::GraphicsPath*>& paths);
// An empty region for no rectangles; rectangles without area add nothing.
std::unique_ptr<Gdiplus::Region> UnionOfRects(const std::vector<Gdiplus::RectF>& rects);

// Collects paths to leave out of a region and leaves them out at once: `region` minus all of
// them, the same area as excluding each in turn. Paths are not copied: they must live until
// ExcludeFrom.
class CPathExclusions
{
public:
    void Add(const Gdiplus::GraphicsPath* path) { paths.push_back(path); }
    bool Empty() const { return paths.empty(); }
    // Leaves the collected paths out of the region and forgets them.
    void ExcludeFrom(Gdiplus::Region& region);

private:
    std::vector<const Gdiplus::GraphicsPath*> paths;
};
