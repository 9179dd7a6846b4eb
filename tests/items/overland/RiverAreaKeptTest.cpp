// A river's water area (its hit-test and coast-mouth shape) is built when the river draws its
// own bitmap; drawing a print page or an export of it keeps that area while nothing it was built
// from has changed, and builds it again once anything it was built from changes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "archive/AppServices.h"
#include "gdiplus/Gdiplus.h"
#include "items/landmass/LandmassTestSupport.h"
#include "items/overland/RiverItem.h"

using namespace Gdiplus;

namespace {

// The river's parent, looked up as the view does.
struct ParentServices : CAppServices {
    explicit ParentServices(CItem* land) : parent(land) { SetAppServices(this); }
    ~ParentServices() override { SetAppServices(nullptr); }
    CItem* GetItemParent(CItem*) override { return parent; }
    CItem* parent;
};

const RectF kCoast(0, 0, 400, 300);

struct Scene {
    CLandmassItem land;
    CRiverItem river;
    Bitmap* slot = nullptr;
    std::unique_ptr<ParentServices> services;

    Scene()
    {
        landtest::SetRectCoast(land, kCoast);
        services = std::make_unique<ParentServices>(&land);
        river.properties.m_size = 6;
        river.properties.m_endSize = 14;
        // The last point on the coast: that end runs into it.
        river.SetPolyline({{40, 60}, {140, 130}, {260, 110}, {400, 160}});
        river.AssignRenderBitmap(&slot);
    }
    ~Scene() { delete slot; }

    // The river's own bitmap drawn, as its prerender draws it.
    void DrawOwnBitmap()
    {
        const RectF b = river.GetBounds(false);
        Bitmap bitmap(int(b.Width) + 2, int(b.Height) + 2, PixelFormat32bppPARGB);
        Graphics g(&bitmap);
        river.Draw(&g, false, true, 1.0);
    }

    // A print page's drawing of it at three times the map's size.
    void DrawPage()
    {
        Bitmap page(1300, 1000, PixelFormat32bppPARGB);
        Graphics g(&page);
        river.Draw(&g, false, false, 3.0);
    }

    std::uint64_t Area() { return river.GetRiverOutline()->GetStamp(); }
};

TEST(RiverAreaKept, PagesKeepTheAreaTheOwnBitmapBuilt)
{
    Scene scene;
    scene.DrawOwnBitmap();
    ASSERT_GT(scene.river.GetRiverOutline()->GetPointCount(), 0);
    const std::uint64_t built = scene.Area();
    for (int page = 0; page < 3; ++page) {
        scene.DrawPage();
        EXPECT_EQ(scene.Area(), built) << "page " << page;
    }
    // The item's own bitmap still builds it afresh.
    scene.DrawOwnBitmap();
    EXPECT_NE(scene.Area(), built);
}

TEST(RiverAreaKept, APageBuildsTheAreaAgainOnceWhatItWasBuiltFromChanges)
{
    const struct {
        const char* change;
        std::function<void(Scene&)> apply;
    } cases[] = {
        {"the coast moved", [](Scene& s) { landtest::SetRectCoast(s.land, RectF(0, 0, 380, 300)); }},
        {"a start width", [](Scene& s) { s.river.startWidths[0] = 11; }},
        {"an end width", [](Scene& s) { s.river.endWidths[0] = 20; }},
        {"the outline's size", [](Scene& s) { s.river.properties.m_outline.SetSize(5); }},
        {"the outline hidden", [](Scene& s) { s.river.properties.m_outline.SetShow(false); }},
        {"dashed water", [](Scene& s) { s.river.properties.m_fill.SetStyle(OUTLINE_STYLE_DASH); }},
        {"the river moved", [](Scene& s) {
             Matrix m;
             m.Translate(-15, 4);
             s.river.Transform(&m, false);
         }},
        {"another parent", [](Scene& s) {
             static CLandmassItem other;
             landtest::SetRectCoast(other, kCoast);
             s.services->parent = &other;
         }},
    };
    for (const auto& c : cases) {
        Scene scene;
        scene.DrawOwnBitmap();
        scene.DrawPage();
        const std::uint64_t kept = scene.Area();
        c.apply(scene);
        scene.DrawPage();
        const std::uint64_t rebuilt = scene.Area();
        EXPECT_NE(rebuilt, kept) << c.change;
        // Built once for the change: the next page keeps it.
        scene.DrawPage();
        EXPECT_EQ(scene.Area(), rebuilt) << c.change;
    }
}

// The pixels of a page drawn at a scale and moved to a tile's place.
std::vector<ARGB> PagePixels(CRiverItem& river, double scale, PointF tile)
{
    Bitmap page(700, 500, PixelFormat32bppPARGB);
    {
        Graphics g(&page);
        g.SetSmoothingMode(SmoothingModeAntiAlias);
        g.TranslateTransform(-tile.X, -tile.Y);
        river.Draw(&g, false, false, scale);
    }
    std::vector<ARGB> pixels;
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 700; ++x) {
            Color c;
            page.GetPixel(x, y, &c);
            pixels.push_back(c.GetValue());
        }
    return pixels;
}

// A page keeps the water, shore and centre paths it drew at its scale: the next pages at that
// scale, wherever their tiles lie, draw copies of them. After each change of what they are built
// from (and between pages at other scales and the river's own bitmap) the pixels are exactly those
// of paths built afresh.
TEST(RiverAreaKept, KeptWaterDrawsAsWaterBuiltAfresh)
{
    Scene scene;
    scene.river.properties.m_showShorelines = true;
    scene.DrawOwnBitmap();
    const struct {
        const char* change;
        std::function<void(Scene&)> apply;
    } steps[] = {
        {"as drawn", [](Scene&) {}},
        {"the coast away from the river's end", [](Scene& s) { landtest::SetRectCoast(s.land, RectF(0, 0, 330, 300)); }},
        {"a start width", [](Scene& s) { s.river.startWidths[0] = 11; }},
        {"an end width", [](Scene& s) { s.river.endWidths[0] = 20; }},
        {"the outline hidden", [](Scene& s) { s.river.properties.m_outline.SetShow(false); }},
        {"the shorelines hidden", [](Scene& s) { s.river.properties.m_showShorelines = false; }},
        {"the shorelines shown", [](Scene& s) { s.river.properties.m_showShorelines = true; }},
        {"the river moved", [](Scene& s) {
             Matrix m;
             m.Translate(-15, 4);
             s.river.Transform(&m, false);
         }},
        {"its own bitmap drawn", [](Scene& s) { s.DrawOwnBitmap(); }},
        {"dashed water", [](Scene& s) { s.river.properties.m_fill.SetStyle(OUTLINE_STYLE_DASH); }},
    };
    for (const auto& step : steps) {
        step.apply(scene);
        for (double scale : {3.0, 3.0, 1.5, 3.0}) {
            SCOPED_TRACE(testing::Message() << step.change << ", scale " << scale);
            size_t painted = 0;
            // The second tile holds the end that runs into the coast.
            for (PointF tile : {PointF(0, 0), PointF(560, 200)}) {
                const std::vector<ARGB> kept = PagePixels(scene.river, scale, tile);
                CRiverItem::KeepDrawings(false);
                const std::vector<ARGB> fresh = PagePixels(scene.river, scale, tile);
                CRiverItem::KeepDrawings(true);
                size_t differing = 0;
                for (size_t i = 0; i < kept.size(); ++i) {
                    differing += kept[i] != fresh[i];
                    painted += (fresh[i] >> 24) != 0;
                }
                EXPECT_EQ(differing, 0u) << "tile at " << tile.X;
            }
            EXPECT_GT(painted, 1000u);
        }
    }
}


} // namespace
