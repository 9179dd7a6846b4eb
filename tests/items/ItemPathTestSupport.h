#pragma once
// The leaf item of the fractal and path-building tests (the item base tests' fake with what
// drawing needs besides) and helpers that read a path's points and types.
#include <cmath>
#include <vector>

#include "gdiplus/Gdiplus.h"
#include "items/core/Item.h"
#include "items/ItemTestSupport.h"

namespace itempath {

using namespace Gdiplus;

inline constexpr BYTE S = PathPointTypeStart;
inline constexpr BYTE L = PathPointTypeLine;
inline constexpr BYTE B = PathPointTypeBezier;
inline constexpr BYTE C = PathPointTypeCloseSubpath;

struct PathSnapshot {
    std::vector<PointF> points;
    std::vector<BYTE> types;
    size_t size() const { return points.size(); }
};

inline PathSnapshot Read(GraphicsPath* path)
{
    PathSnapshot d;
    const INT n = path ? path->GetPointCount() : 0;
    d.points.resize(size_t(n));
    d.types.resize(size_t(n));
    if (n > 0) {
        path->GetPathPoints(d.points.data(), n);
        path->GetPathTypes(d.types.data(), n);
    }
    return d;
}

inline bool Same(const PointF& a, const PointF& b) { return a.X == b.X && a.Y == b.Y; }

inline double Distance(const PointF& a, const PointF& b)
{
    return std::hypot(double(a.X) - double(b.X), double(a.Y) - double(b.Y));
}

// Signed distance of p from the line through a and b, positive along (dy, -dx).
inline double Offset(const PointF& a, const PointF& b, const PointF& p)
{
    const double dx = double(b.X) - a.X, dy = double(b.Y) - a.Y;
    const double len = std::hypot(dx, dy);
    return ((double(p.X) - a.X) * dy - (double(p.Y) - a.Y) * dx) / len;
}

inline int CountFigures(GraphicsPath* path)
{
    int figures = 0;
    for (BYTE t : Read(path).types)
        if ((t & PathPointTypePathTypeMask) == PathPointTypeStart)
            ++figures;
    return figures;
}

// The item base tests' leaf item, with what drawing needs besides: combined pre-renders
// counted, tool settings, end widths and a stand-in join of open paths. path is its item path.
class CFakePathItem : public itemtest::CFakeItem
{
public:
    explicit CFakePathItem(PathKind kind = PATH_KIND_OPEN, ItemType type = ITEM_REGION)
        : itemtest::CFakeItem(type, kind)
        , path(*itemPath)
    {
    }
    CFakePathItem(const CFakePathItem&) = delete;
    CFakePathItem& operator=(const CFakePathItem&) = delete;

    void PreRenderCombined(bool, wxString, RectF, bool) override { ++combinedPreRenders; }
    CToolSettings* GetToolSettings() override { return hasSettings ? &settings : nullptr; }
    std::vector<int> GetPathEndWidths() override { return endWidths; }
    void SetPathStartWidths(std::vector<int> widths) override { startWidths = widths; }
    void SetPathEndWidths(std::vector<int> widths) override { endWidths = widths; }

    // A stand-in join: the new paths are appended after the subpath (unconnected), as the join
    // at a subpath's last point does; every call is counted.
    bool AddSubpath(GraphicsPath* itemSubpath, GraphicsPath* clickSubpath, GraphicsPath* newItemPath,
                    GraphicsPath* newClickPath, bool, bool, bool, bool* placedBefore, bool* reversed) override
    {
        ++joins;
        if (!acceptJoins)
            return false;
        *placedBefore = false;
        *reversed = false;
        itemSubpath->AddPath(newItemPath, FALSE);
        clickSubpath->AddPath(newClickPath, FALSE);
        return true;
    }

    // Sets the item and click paths to one open figure through the nodes (straight lines).
    void SetPolyline(const std::vector<PointF>& nodes)
    {
        path.Reset();
        clickPath->Reset();
        path.AddLines(nodes.data(), INT(nodes.size()));
        clickPath->AddLines(nodes.data(), INT(nodes.size()));
    }

    GraphicsPath& path;
    int combinedPreRenders = 0;
    bool hasSettings = false;
    CToolSettings settings;
    std::vector<int> endWidths;
    bool acceptJoins = true;
    int joins = 0;
};

// Pen settings of the fractal tests: Factor 5, polylines, Auto on.
inline CToolSettings FractalPen(int factor = 5, double tension = 0.0, bool autoAmplitude = true)
{
    CToolSettings s;
    s.PenType = PEN_FRACTAL;
    s.FractalFactor = factor;
    s.FractalTension = tension;
    s.AutoAmplitude = autoAmplitude;
    s.AutoSegment = false;
    return s;
}

inline CPointEditToolSettings EditPen(int factor = 5, double tension = 0.0)
{
    CPointEditToolSettings s;
    s.FractalFactor = factor;
    s.FractalTension = tension;
    s.AutoAmplitude = true;
    s.AutoSegment = false;
    return s;
}

} // namespace itempath
