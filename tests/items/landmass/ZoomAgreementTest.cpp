// Every kind a landmass holds, small and map-wide, drawn as the map window draws it into a
// 1,920 x 1,080 view of a 16,000 x 16,000 map at zoom 1 and zoom 20, with the view at the map's
// origin, middle and far corner: the zoom-20 picture is the zoom-1 picture of the same part of
// the map scaled up (coverage compared away from the zoom-1 picture's edges: under 2 % of the
// pixels may differ), and nothing that shows at zoom 1 vanishes at zoom 20. Regions, zones,
// pools, paths and streams have their soft edge on and the travel route its end caps, so the layers
// those draw through are part of the picture.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "items/dungeon/PoolItem.h"
#include "items/landmass/AllKindsMap.h"

using namespace Gdiplus;

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kZoom = 20;
// The part of the map the zoom-20 view shows, in map px.
constexpr int kMapWidth = kWidth / kZoom, kMapHeight = kHeight / kZoom;
constexpr double kMapSide = 16000;

struct View {
    const char* name;
    double left, top;
};

const View kViews[] = {{"origin", 0, 0},
                       {"middle", kMapSide / 2 - kMapWidth / 2, kMapSide / 2 - kMapHeight / 2},
                       {"far corner", kMapSide - kMapWidth, kMapSide - kMapHeight}};

// Coverage: an alpha of at least half.
struct Picture {
    int width, height;
    std::vector<std::uint32_t> pixels;
    bool Covered(int x, int y) const { return (pixels[size_t(y) * size_t(width) + size_t(x)] >> 24) >= 128; }
};

// The item drawn onto a transparent view of width x height device px whose top-left corner is at
// (left, top) map px, at the zoom, with antialiasing.
Picture Draw(CItem& item, double left, double top, double zoom, int width, int height)
{
    Picture picture{width, height, std::vector<std::uint32_t>(size_t(width) * size_t(height), 0u)};
    Bitmap view(width, height, width * 4, PixelFormat32bppPARGB, reinterpret_cast<BYTE*>(picture.pixels.data()));
    {
        Graphics graphics(&view);
        graphics.SetSmoothingMode(SmoothingModeAntiAlias);
        graphics.TranslateTransform(REAL(-left * zoom), REAL(-top * zoom));
        item.Draw(&graphics, false, false, zoom);
    }
    return picture;
}

struct Agreement {
    double differing;      // share of the compared pixels whose coverage differs
    size_t compared;       // zoom-20 pixels away from the zoom-1 picture's edges
    size_t coveredNear;    // covered pixels of the zoom-1 picture
    size_t coveredFar;     // covered pixels of the zoom-20 picture
};

// The zoom-20 picture against the zoom-1 one scaled up: each zoom-20 pixel takes the coverage of
// the zoom-1 pixel it lies in; zoom-1 pixels with a neighbour of other coverage (edges, thin
// strokes) are left out.
Agreement Compare(const Picture& near, const Picture& far)
{
    Agreement a{0.0, 0, 0, 0};
    size_t differing = 0;
    for (int y = 0; y < near.height; ++y)
        for (int x = 0; x < near.width; ++x)
            a.coveredNear += near.Covered(x, y);
    for (int y = 0; y < far.height; ++y)
        for (int x = 0; x < far.width; ++x)
            a.coveredFar += far.Covered(x, y);
    for (int y = 1; y + 1 < near.height; ++y) {
        for (int x = 1; x + 1 < near.width; ++x) {
            const bool c = near.Covered(x, y);
            bool edge = false;
            for (int dy = -1; dy <= 1 && !edge; ++dy)
                for (int dx = -1; dx <= 1 && !edge; ++dx)
                    edge = near.Covered(x + dx, y + dy) != c;
            if (edge)
                continue;
            for (int fy = y * kZoom; fy < (y + 1) * kZoom; ++fy)
                for (int fx = x * kZoom; fx < (x + 1) * kZoom; ++fx) {
                    ++a.compared;
                    differing += far.Covered(fx, fy) != c;
                }
        }
    }
    a.differing = a.compared ? double(differing) / double(a.compared) : 0.0;
    return a;
}

// The kind's plain child over the rectangle, with the soft edge of the kinds that have one and the
// end caps of the travel route.
std::unique_ptr<CItem> MakeItem(ItemType kind, RectF rect, double spread)
{
    std::unique_ptr<CItem> item(landtest::MakeChild(kind, rect));
    const int soft = int(spread);
    const std::vector<PointF> diagonal{{rect.X, rect.Y}, {rect.X + rect.Width, rect.Y + rect.Height}};
    if (auto* region = dynamic_cast<CRegionItem*>(item.get())) {
        region->properties.m_softEdge.Set(true, soft);
        region->SetRect(rect);  // the bounds grow by the soft edge
    } else if (auto* zone = dynamic_cast<CZoneItem*>(item.get())) {
        zone->properties.m_softEdge.Set(true, soft);
        zone->SetRect(rect);
    } else if (auto* path = dynamic_cast<CPathItem*>(item.get())) {
        // Wider than the fade, so that the band keeps an opaque core.
        path->properties.m_softEdge.Set(true, soft);
        path->properties.m_size = 3 * soft;
        path->SetPolyline(diagonal);
    } else if (auto* stream = dynamic_cast<CStreamItem*>(item.get())) {
        stream->properties.m_softEdge.Set(true, soft);
        stream->properties.m_size = stream->properties.m_endSize = 3 * soft;
        stream->SetPolyline(diagonal);
    } else if (auto* pool = dynamic_cast<CPoolItem*>(item.get())) {
        pool->properties.m_softEdge.Set(true, soft);
    } else if (auto* route = dynamic_cast<CSearouteItem*>(item.get())) {
        route->properties.m_endCap = LINE_TOOL_CAP_ARROW;
        route->properties.m_opacity = 70;
    }
    return item;
}

// The kinds drawn through soft-edged or faded layers.
bool Layered(ItemType kind)
{
    return kind == ITEM_TRAVEL_ROUTE || kind == ITEM_REGION || kind == ITEM_ZONE || kind == ITEM_PATH ||
           kind == ITEM_STREAM || kind == ITEM_POOL;
}

} // namespace

TEST(ZoomAgreement, EveryKindSmallAndMapWideAtZoomTwentyIsZoomOneScaledUp)
{
    for (const View& view : kViews) {
        for (const bool wide : {false, true}) {
            // A small item in the middle of the view, or one across the whole map.
            const RectF rect = wide ? RectF(1.0f, 1.0f, REAL(kMapSide - 2), REAL(kMapSide - 2))
                                    : RectF(REAL(view.left + 23), REAL(view.top + 9), 50.0f, 36.0f);
            for (ItemType kind : landtest::HeldKinds()) {
                SCOPED_TRACE(std::string(view.name) + (wide ? ", map-wide" : ", small") + ", kind " +
                             std::to_string(int(kind)));
                landtest::Slots slots;
                std::unique_ptr<CItem> item = MakeItem(kind, rect, 8);
                allkinds::AssignSlots(item.get(), slots);
                const Picture near = Draw(*item, view.left, view.top, 1.0, kMapWidth, kMapHeight);
                const Picture far = Draw(*item, view.left, view.top, kZoom, kWidth, kHeight);
                const Agreement a = Compare(near, far);
                if (a.coveredNear > 0) {
                    EXPECT_GT(a.coveredFar, 0u) << "drawn at zoom 1, vanished at zoom 20";
                }
                if (Layered(kind)) {
                    // The layered kinds show in every view, the map-wide ones as they cross it:
                    // drawn there at zoom 20 as at 1.
                    const double nearShare = double(a.coveredNear) / double(kMapWidth * kMapHeight);
                    const double farShare = double(a.coveredFar) / double(kWidth * kHeight);
                    EXPECT_GT(nearShare, 0.01);
                    EXPECT_NEAR(nearShare, farShare, 0.02 + nearShare * 0.05);
                }
                EXPECT_LT(a.differing, 0.02) << a.compared << " pixels compared";
            }
        }
    }
}
