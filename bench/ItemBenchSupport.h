#pragma once
// What the item benchmarks share: the GDI+ start-up around a run whose ratios main prints
// (BenchMain.h), the wavy rings their outlines are made of, and two closed items that hold their
// own item path.
#include "BenchMain.h"

#include <cmath>
#include <vector>

#include "items/core/Item.h"

namespace benchitems {

constexpr double kPi = 3.14159265358979323846;

// count points round (cx, cy), point k at angle a = 2 pi k / count and distance radius(a).
template <class Radius>
std::vector<Gdiplus::PointF> Ring(double cx, double cy, int count, Radius radius)
{
    std::vector<Gdiplus::PointF> ring;
    for (int k = 0; k < count; ++k) {
        const double a = 2 * kPi * k / count;
        const double r = radius(a);
        ring.emplace_back(Gdiplus::REAL(cx + r * std::cos(a)), Gdiplus::REAL(cy + r * std::sin(a)));
    }
    return ring;
}

// The start-up of BenchMain.h, also under this namespace.
using ::RunWithGdiplus;

// A closed region whose outline is the given ring; its bounds are kept as concrete items keep
// them (computed once).
class CRingItem : public CItem
{
public:
    explicit CRingItem(const std::vector<Gdiplus::PointF>& ring)
    {
        itemType = ITEM_REGION;
        pathType = PATH_KIND_CLOSED;
        path.AddPolygon(ring.data(), Gdiplus::INT(ring.size()));
        path.GetBounds(&bounds);
    }
    Gdiplus::GraphicsPath* GetItemPath() override { return &path; }
    Gdiplus::RectF GetBounds(bool) override { return bounds; }

    Gdiplus::GraphicsPath path;
    Gdiplus::RectF bounds;
};

// A closed item whose item path is its own member, its bounds measured on it each time;
// pre-rendering does nothing.
class COutlineItem : public CItem
{
public:
    COutlineItem() { pathType = PATH_KIND_CLOSED; }
    Gdiplus::GraphicsPath* GetItemPath() override { return &path; }
    Gdiplus::RectF GetBounds(bool) override
    {
        Gdiplus::RectF r(0, 0, 0, 0);
        path.GetBounds(&r);
        return r;
    }
    void PreRenderItem(bool, wxString, Gdiplus::RectF) override {}

    Gdiplus::GraphicsPath path;
};

} // namespace benchitems
