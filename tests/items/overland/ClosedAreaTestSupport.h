#pragma once
// Helpers of the closed-area tests: outlines, plain looks, a render slot and pixel reads.
#include <cmath>
#include <memory>
#include <vector>

#include "archive/AppServices.h"
#include "gdiplus/Gdiplus.h"
#include "items/ItemsTestSupport.h"
#include "items/overland/BoundaryItem.h"
#include "items/overland/ContourRegionItem.h"
#include "items/overland/RegionItem.h"

namespace areatest {

// Services that answer an item's parent (and nothing else) while they live.
struct ParentServices : CAppServices {
    ParentServices() { SetAppServices(this); }
    ~ParentServices() override { SetAppServices(nullptr); }
    CItem* GetItemParent(CItem*) override { return parent; }
    CItem* parent = nullptr;
};

using items_test::Alpha;
using items_test::Canvas;
using items_test::Near;

// A circle polygon (points evenly spaced).
inline std::vector<Gdiplus::PointF> Circle(float cx, float cy, float r, int points = 180)
{
    std::vector<Gdiplus::PointF> ring;
    for (int i = 0; i < points; ++i) {
        const double a = 2.0 * M_PI * i / points;
        ring.emplace_back(static_cast<float>(cx + r * std::cos(a)), static_cast<float>(cy + r * std::sin(a)));
    }
    return ring;
}

// A region with only an opaque fill of the colour.
inline void PlainRegion(CRegionProperties& r, Gdiplus::ARGB colour)
{
    r.m_outline.SetShow(false);
    r.m_softEdge.SetShow(false);
    r.m_texture.SetShow(false);
    r.m_fill.Set(true, 100, Gdiplus::Color(colour), OUTLINE_STYLE_SOLID);
}

// A document's bitmap slot for an item.
struct Slot {
    Gdiplus::Bitmap* bitmap = nullptr;
    ~Slot() { delete bitmap; }
};

// Straight ARGB of a bitmap's pixel.
inline Gdiplus::ARGB PixelOf(Gdiplus::Bitmap* bitmap, int x, int y)
{
    Gdiplus::Color c;
    bitmap->GetPixel(x, y, &c);
    return c.GetValue();
}

inline Gdiplus::ARGB Rgb(Gdiplus::ARGB c) { return c & 0x00FFFFFFu; }

} // namespace areatest
