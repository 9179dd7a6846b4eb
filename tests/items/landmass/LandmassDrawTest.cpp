// Drawing a landmass and its children in layer order: the coast clip, rivers short of lakes,
// the layer mask with its nested pass, and selected-only drawing.
#include <gtest/gtest.h>

#include "items/landmass/LandmassTestSupport.h"

using namespace Gdiplus;
using landtest::MakeChild;

namespace {

constexpr unsigned long long kAll = ~0ULL;
constexpr unsigned long long kWallBit = 0x4000;
constexpr unsigned long long kPoolBit = 0x10000;

struct Canvas {
    Canvas() : bitmap(400, 400, PixelFormat32bppPARGB), graphics(&bitmap) {}
    Color At(int x, int y)
    {
        Color c;
        bitmap.GetPixel(x, y, &c);
        return c;
    }
    bool Painted(int x, int y) { return At(x, y).GetA() > 0; }
    Bitmap bitmap;
    Graphics graphics;
};

struct Island {
    Island() { landtest::SetRectCoast(land, RectF(50, 50, 200, 200)); }
    CItem* Add(ItemType kind, RectF rect)
    {
        CItem* child = MakeChild(kind, rect);
        land.lists[kind].push_back(child);
        return child;
    }
    // An opaque fill of 0xFF102030 and a 4-pixel red outline; no texture, no shadow.
    void ShowFillAndOutline()
    {
        land.properties.m_fill.SetShow(true);
        land.properties.m_fill.SetColor(Color(0xFF102030));
        land.properties.m_fill.SetOpacity(100);
        land.properties.m_outline.SetShow(true);
        land.properties.m_outline.SetSize(4);
        land.properties.m_outline.SetColor(Color(0xFFFF0000));
        land.properties.m_outline.SetOpacity(100);
        land.properties.m_texture.SetShow(false);
        land.properties.m_shadow.SetShow(false);
    }
    CLandmassItem land;
};

} // namespace

TEST(LandmassDraw, CoastClipsAreasNotRoutesAndRiversStopAtLakes)
{
    Island island;
    island.Add(ITEM_REGION, RectF(200, 60, 100, 20));
    island.Add(ITEM_ROAD, RectF(200, 100, 100, 0));
    island.Add(ITEM_WATER, RectF(100, 150, 40, 40));
    island.Add(ITEM_RIVER, RectF(60, 170, 180, 0));  // runs through the lake
    Canvas canvas;
    EXPECT_TRUE(island.land.DrawLandmassChildren(&canvas.graphics, 1.0, kAll, false, false));
    EXPECT_TRUE(canvas.Painted(220, 70));
    EXPECT_FALSE(canvas.Painted(280, 70));  // the region stops at the coast
    EXPECT_TRUE(canvas.Painted(280, 100));  // the road does not
    EXPECT_TRUE(canvas.Painted(80, 170));   // river before the lake
    EXPECT_TRUE(canvas.Painted(200, 170));  // and after it
    Color inLake = canvas.At(120, 170);
    EXPECT_EQ(inLake.GetValue() | 0u, Color(kTestWaterColour).GetValue());  // no river over the lake
    // The caller's clip is back.
    Region clip;
    canvas.graphics.GetClip(&clip);
    EXPECT_TRUE(clip.IsInfinite(&canvas.graphics));
}

TEST(LandmassDraw, RiversStopAtEveryLakeOfMany)
{
    Island island;
    // Two overlapping lakes and two apart on one river.
    const RectF lakes[] = {{70, 160, 20, 20}, {100, 160, 20, 20}, {112, 162, 20, 16}, {180, 160, 20, 20}};
    for (const RectF& lake : lakes)
        island.Add(ITEM_WATER, lake);
    island.Add(ITEM_RIVER, RectF(55, 170, 190, 0));
    Canvas canvas;
    EXPECT_TRUE(island.land.DrawLandmassChildren(&canvas.graphics, 1.0, kAll, false, false));
    for (const int x : {80, 110, 125, 190}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(canvas.At(x, 170).GetValue() | 0u, Color(kTestWaterColour).GetValue());
    }
    for (const int x : {60, 155, 230}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(canvas.Painted(x, 170));
        EXPECT_NE(canvas.At(x, 170).GetValue() | 0u, Color(kTestWaterColour).GetValue());
    }
}

TEST(LandmassDraw, MaskNestedPassAndSelection)
{
    Island island;
    auto* room = static_cast<CParentItem*>(island.Add(ITEM_CLOSED_AREA, RectF(60, 60, 100, 100)));
    std::unique_ptr<CItem> wall(MakeChild(ITEM_WALL, RectF(70, 70, 50, 0)));
    std::unique_ptr<CItem> pool(MakeChild(ITEM_POOL, RectF(130, 130, 10, 10)));
    room->AddWall(wall.get(), CAppData(), nullptr, 0, 0);
    CItem* storedPool = room->AddPool(pool.get(), CAppData(), nullptr);
    room->SetVisibility(false);

    Canvas none;
    EXPECT_FALSE(island.land.DrawLandmassChildren(&none.graphics, 1.0, 0, true, false));
    EXPECT_FALSE(none.Painted(90, 70));

    // Exactly the walls: the room's wall too, although the room is hidden and holds it.
    Canvas walls;
    EXPECT_TRUE(island.land.DrawLandmassChildren(&walls.graphics, 1.0, kWallBit, false, false));
    EXPECT_TRUE(walls.Painted(90, 70));
    EXPECT_FALSE(walls.Painted(100, 100));  // the room itself is not drawn

    // Selected only: an unselected room with one selected pool draws only the pool.
    room->SetVisibility(true);
    storedPool->selected = true;
    room->UpdateSelectionList();
    Canvas selected;
    EXPECT_TRUE(island.land.DrawLandmassChildren(&selected.graphics, 1.0, kAll, true, true));
    EXPECT_TRUE(selected.Painted(135, 135));
    EXPECT_FALSE(selected.Painted(100, 100));
    EXPECT_FALSE(selected.Painted(90, 70));

    // Without the room's bit, exportChildren still draws its children; without it nothing.
    Canvas children;
    EXPECT_TRUE(island.land.DrawLandmassChildren(&children.graphics, 1.0, kPoolBit | kWallBit, true, false));
    EXPECT_TRUE(children.Painted(135, 135));
    Canvas bare;
    island.land.DrawLandmassChildren(&bare.graphics, 1.0, kPoolBit | kWallBit, false, false);
    EXPECT_FALSE(bare.Painted(135, 135));
}

TEST(LandmassDraw, TheLandmassPaintsFillAndOutlineButTheBaseNothing)
{
    Island island;
    island.ShowFillAndOutline();
    Canvas canvas;
    island.land.Draw(&canvas.graphics, false, false, 1.0);
    EXPECT_EQ(canvas.At(150, 150).GetValue(), 0xFF102030u);
    EXPECT_EQ(canvas.At(50, 150).GetR(), 255);
    EXPECT_FALSE(canvas.Painted(20, 20));

    CLandmassItem base;
    base.AssignRenderBitmap(static_cast<Bitmap**>(nullptr), wxSize(400, 400));
    base.properties = island.land.properties;
    Canvas empty;
    base.Draw(&empty.graphics, false, false, 1.0);
    EXPECT_FALSE(empty.Painted(150, 150));
}

TEST(LandmassDraw, RiversCutTheCoastWhereTheyMeetTheSea)
{
    Island island;
    island.ShowFillAndOutline();
    island.Add(ITEM_RIVER, RectF(150, 150, 150, 0));  // crosses the coast at x = 250
    Canvas canvas;
    island.land.Draw(&canvas.graphics, false, false, 1.0);
    EXPECT_FALSE(canvas.Painted(250, 150));  // the mouth
    EXPECT_EQ(canvas.At(250, 100).GetR(), 255);
    EXPECT_EQ(canvas.At(200, 150).GetValue(), 0xFF102030u);
    // While dragging the coast is drawn whole.
    island.land.WriteAppData().m_bDragging = true;
    Canvas dragged;
    island.land.Draw(&dragged.graphics, false, false, 1.0);
    EXPECT_TRUE(dragged.Painted(250, 150));
}

TEST(LandmassDraw, ARiverMouthIsCutToTheRiversTaperedEnd)
{
    // A river running out through the coast at x = 250: the coast is cut where the river's water
    // area crosses it, as wide as the river is there, not as wide as its widest part.
    struct Case {
        int inland, mouth;   // the river's widths
        int cutTo, keptFrom;  // distances from the centre line: still cut, painted again
    };
    const Case cases[] = {{40, 8, 2, 8}, {8, 40, 16, 24}};
    for (const Case& c : cases) {
        Island island;
        island.ShowFillAndOutline();
        CItem* river = island.Add(ITEM_RIVER, RectF(150, 150, 100, 0));
        river->SetPathStartWidths({c.inland});
        river->SetPathEndWidths({c.mouth});
        Canvas canvas;
        island.land.Draw(&canvas.graphics, false, false, 1.0);
        for (int side : {-1, 1}) {
            EXPECT_FALSE(canvas.Painted(250, 150 + side * c.cutTo)) << c.mouth << " " << side;
            EXPECT_EQ(canvas.At(250, 150 + side * c.keptFrom).GetValue(), 0xFFFF0000u) << c.mouth << " " << side;
        }
        EXPECT_FALSE(canvas.Painted(250, 150));
        // Inland, away from the coast, nothing is cut.
        EXPECT_EQ(canvas.At(200, 150).GetValue(), 0xFF102030u);
    }
}

TEST(LandmassDraw, TheLandmassBeingDrawnShowsThePieceUnderTheMouse)
{
    CLandmassItem land;
    land.properties.m_outline.SetShow(false);
    CToolSettings pen;
    pen.PenType = PEN_LINE;
    land.SetToolSettings(&pen);
    land.AddPoint(PointF(10, 10));
    land.AddPoint(PointF(100, 10));
    land.SetPreviewPoint(PointF(100, 100));
    Canvas canvas;
    land.Draw(&canvas.graphics, true, false, 1.0);
    EXPECT_EQ(canvas.At(50, 10).GetValue(), 0xFF000000u);   // hidden outline: black, 2 pixels
    EXPECT_EQ(canvas.At(100, 60).GetValue(), 0xFF000000u);  // the piece to the mouse
    EXPECT_FALSE(canvas.Painted(60, 60));
}

// Opacities come from files unchecked: one far beyond a hundred percent, as a damaged map holds
// it, draws as a hundred, for the coast's fill and outline and for the open children's pens.
TEST(LandmassDraw, AnOpacityFarBeyondAHundredDrawsAsAHundred)
{
    auto draw = [](int opacity) {
        Island island;
        island.ShowFillAndOutline();
        island.land.properties.m_fill.SetOpacity(opacity);
        island.land.properties.m_outline.SetOpacity(opacity);
        for (ItemType kind : {ITEM_ROAD, ITEM_RIVER, ITEM_WALL}) {
            CItem* child = island.Add(kind, RectF(80, 80 + 40 * float(kind % 3), 140, 20));
            if (auto* road = dynamic_cast<CRoadItem*>(child))
                road->properties.m_fill.SetOpacity(opacity);
            else if (auto* river = dynamic_cast<CRiverItem*>(child))
                river->properties.m_fill.SetOpacity(opacity);
            else if (auto* wall = dynamic_cast<CWallItem*>(child))
                wall->properties.m_fill.SetOpacity(opacity);
        }
        auto canvas = std::make_unique<Canvas>();
        island.land.Draw(&canvas->graphics, false, false, 1.0);
        return canvas;
    };
    const std::unique_ptr<Canvas> full = draw(100);
    ASSERT_EQ(full->At(150, 150).GetValue(), 0xFF102030u);
    for (const int opacity : {101, 20000000, 2147483647}) {
        const std::unique_ptr<Canvas> beyond = draw(opacity);
        int differing = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 400; ++x)
                differing += beyond->At(x, y).GetValue() != full->At(x, y).GetValue() ? 1 : 0;
        EXPECT_EQ(differing, 0) << "opacity " << opacity;
    }
}

// A mask of the walls alone, as the layer dialogs give it (the bits past the layers' set) or bare:
// a shown room's wall is drawn once, by the room's step with the children of unselected parents
// or by the nested pass without them, never by both (its anti-aliased edge would darken).
TEST(LandmassDraw, AOneLayerMaskDrawsANestedChildOnce)
{
    Island island;
    auto* room = static_cast<CParentItem*>(island.Add(ITEM_CLOSED_AREA, RectF(60, 60, 100, 100)));
    std::unique_ptr<CItem> wall(MakeChild(ITEM_WALL, RectF(70, 70, 50, 30)));
    CItem* stored = room->AddWall(wall.get(), CAppData(), nullptr, 0, 0);
    ASSERT_NE(stored, nullptr);
    // (edges smoothed, which a second draw darkens)
    Canvas alone;
    alone.graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    stored->Draw(&alone.graphics, false, false, 1.0);
    const unsigned long long dialogBits = ~((1ULL << 37) - 1);
    for (const unsigned long long mask : {kWallBit, kWallBit | dialogBits})
        for (const bool children : {false, true}) {
            SCOPED_TRACE(testing::Message() << std::hex << mask << (children ? " with" : " without") << " children");
            Canvas canvas;
            canvas.graphics.SetSmoothingMode(SmoothingModeAntiAlias);
            EXPECT_TRUE(island.land.DrawLandmassChildren(&canvas.graphics, 1.0, mask, children, false));
            int differ = 0;
            for (int y = 60; y < 110; ++y)
                for (int x = 60; x < 130; ++x)
                    differ += canvas.At(x, y).GetValue() != alone.At(x, y).GetValue();
            EXPECT_EQ(differ, 0) << "pixels unlike the wall drawn once";
            EXPECT_TRUE(canvas.Painted(95, 85)) << "the wall is drawn";
        }
}
