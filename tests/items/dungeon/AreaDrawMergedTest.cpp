// Rooms and corridors that merge their walls, painted by their landmass as one group: floors,
// then walls outside the other members' floors, then their children; on screen (the combined
// bitmap) and in the printing walk alike.
#include <functional>

#include <gtest/gtest.h>

#include "items/dungeon/AreaDrawTestSupport.h"
#include "items/landmass/KindStandInItem.h"
#include "items/landmass/LandmassTestSupport.h"

using namespace Gdiplus;
using namespace areadraw_test;
using items_test::Near;

namespace {

constexpr ARGB kLand = 0xFFFFFFFF;

// A plain landmass (0, 0, 300, 300) holding two rooms that overlap in (100, 100, 40, 40), each
// with a child structure, and a corridor.
struct MergedMap {
    MergedMap()
    {
        land.properties.m_outline.SetShow(false);
        land.properties.m_fill.SetShow(true);
        land.properties.m_fill.SetColor(Color(kLand));
        land.properties.m_fill.SetOpacity(100);
        land.properties.m_shadow.SetShow(false);
        land.properties.m_texture.SetShow(false);
        landtest::SetRectCoast(land, RectF(0, 0, 300, 300));
        land.AssignRenderBitmap(slots.Make(), slots.Make());
        a = AddRoom({{40, 40}, {140, 40}, {140, 140}, {40, 140}}, RectF(60, 60, 10, 10));
        b = AddRoom({{100, 100}, {200, 100}, {200, 200}, {100, 200}}, RectF(110, 110, 10, 10));
        corridor = new CCorridorItem();
        PlainFloor(corridor->properties);
        PlainWalls(corridor->properties.m_walls, 10);
        GraphicsPath centre;
        centre.AddLine(200.0f, 250.0f, 280.0f, 250.0f);
        corridor->SetBothItemPaths(&centre, &centre);
        corridor->SetPathStartWidths({30});
        corridor->AssignRenderBitmap(slots.Make(), slots.Make());
        land.lists[ITEM_CORRIDOR].push_back(corridor);
    }
    CRoomItem* AddRoom(const std::vector<PointF>& corners, RectF child)
    {
        auto* room = new CRoomItem();
        PlainFloor(room->properties);
        PlainWalls(room->properties.m_walls, 10);
        GraphicsPath outline;
        AddPolygon(outline, corners);
        room->SetBothItemPaths(&outline, &outline);
        room->AssignRenderBitmap(slots.Make(), slots.Make());
        auto* structure = new CKindStandInItem(ITEM_STRUCTURE);
        structure->SetRect(child);
        room->children.structures.push_back(structure);
        land.lists[ITEM_CLOSED_AREA].push_back(room);
        return room;
    }
    void Merge(bool on)
    {
        a->properties.m_mergeWalls = b->properties.m_mergeWalls = corridor->properties.m_mergeWalls = on;
    }
    // The map painted by the combined bitmap (screen) or by the printing walk.
    std::function<ARGB(int, int)> Paint(bool screen)
    {
        auto canvas = std::make_shared<items_test::Canvas>(300, 300);
        if (screen) {
            land.PreRenderCombined(false, wxString(), RectF(), false);
            Bitmap* combined = *land.GetCombinedBitmapSlot();
            const RectF d = land.GetBoundsWithDangle();
            canvas->graphics.DrawImage(combined, std::trunc(d.X), std::trunc(d.Y));
        } else {
            land.Draw(&canvas->graphics, false, false, 1.0);
            land.DrawLandmassChildren(&canvas->graphics, 1.0, ~0ULL, false, false);
        }
        return [canvas](int x, int y) { return canvas->At(x, y); };
    }
    landtest::Slots slots;
    CLandmassItem land;
    CRoomItem* a = nullptr;
    CRoomItem* b = nullptr;
    CCorridorItem* corridor = nullptr;
};

ARGB StructureColour() { return CKindStandInItem::ColourOf(ITEM_STRUCTURE); }

} // namespace

TEST(AreaDrawMerged, OverlappingRoomsShareOneWallAlongTheirUnion)
{
    for (bool screen : {true, false}) {
        MergedMap m;
        // Without merging, the later room's walls cross the earlier one's floor.
        m.Merge(false);
        auto apart = m.Paint(screen);
        EXPECT_TRUE(Near(apart(100, 120), kWall)) << screen;
        EXPECT_TRUE(Near(apart(120, 100), kWall)) << screen;

        m.Merge(true);
        auto at = m.Paint(screen);
        // No wall where the floors overlap.
        int walls = 0;
        for (int y = 100; y < 140; ++y)
            for (int x = 100; x < 140; ++x)
                walls += Near(at(x, y), kWall, 10) ? 1 : 0;
        EXPECT_EQ(walls, 0) << screen;
        EXPECT_TRUE(Near(at(140, 120), kFloor)) << screen;
        EXPECT_TRUE(Near(at(120, 140), kFloor)) << screen;
        // Walls along the edge of the union, both inner and outer halves.
        for (PointF p : {PointF(90, 38), PointF(90, 42), PointF(38, 90), PointF(142, 70), PointF(70, 138),
                         PointF(170, 102), PointF(102, 170), PointF(198, 150), PointF(150, 202)})
            EXPECT_TRUE(Near(at(int(p.X), int(p.Y)), kWall)) << screen << " " << p.X << "," << p.Y;
        EXPECT_TRUE(Near(at(80, 80), kFloor)) << screen;
        EXPECT_TRUE(Near(at(170, 170), kFloor)) << screen;
        // Their children, the second room's over the first room's floor.
        EXPECT_TRUE(Near(at(65, 65), StructureColour())) << screen;
        EXPECT_TRUE(Near(at(115, 115), StructureColour())) << screen;
        // The merged corridor has its floor and walls too.
        EXPECT_TRUE(Near(at(240, 250), kFloor)) << screen;
        EXPECT_TRUE(Near(at(240, 233), kWall)) << screen;
    }
}

TEST(AreaDrawMerged, ACorridorOpensIntoARoom)
{
    MergedMap m;
    m.Merge(true);
    // The corridor runs from inside the second room out through its right wall, 30 wide.
    GraphicsPath centre;
    centre.AddLine(150.0f, 150.0f, 280.0f, 150.0f);
    m.corridor->SetBothItemPaths(&centre, &centre);
    for (bool screen : {true, false}) {
        auto at = m.Paint(screen);
        EXPECT_TRUE(Near(at(200, 150), kFloor)) << screen;  // the room's wall opens
        EXPECT_TRUE(Near(at(170, 134), kFloor)) << screen;  // the corridor's wall stops at the room
        EXPECT_TRUE(Near(at(240, 133), kWall)) << screen;   // and runs on outside it
        EXPECT_TRUE(Near(at(200, 125), kWall)) << screen;   // the room's wall beside the opening
    }
}

TEST(AreaDrawMerged, HiddenAndFilteredAreasStayOut)
{
    MergedMap m;
    m.Merge(true);
    m.b->SetVisibility(false);
    auto screen = m.Paint(true);
    EXPECT_TRUE(Near(screen(170, 170), kLand));
    EXPECT_TRUE(Near(screen(142, 120), kWall));  // the first room's wall is whole again
    EXPECT_TRUE(Near(screen(115, 115), kFloor)); // the hidden room's child is gone

    // Printing without the closed-area bit leaves the rooms out but not the corridor.
    m.b->SetVisibility(true);
    items_test::Canvas c(300, 300);
    m.land.DrawLandmassChildren(&c.graphics, 1.0, ~0ULL & ~0x100000ULL, false, false);
    EXPECT_EQ(items_test::Alpha(c.At(80, 80)), 0);
    EXPECT_TRUE(Near(c.At(240, 250), kFloor));
    // Only the selected room with selectedOnly.
    m.a->selected = true;
    items_test::Canvas s(300, 300);
    m.land.DrawLandmassChildren(&s.graphics, 1.0, ~0ULL, false, true);
    EXPECT_TRUE(Near(s.At(80, 80), kFloor));
    EXPECT_TRUE(Near(s.At(142, 120), kWall));
    EXPECT_EQ(items_test::Alpha(s.At(170, 170)), 0);
}

TEST(AreaDrawMerged, APartialUpdateMatchesTheWholeOne)
{
    MergedMap m;
    m.Merge(true);
    m.land.PreRenderCombined(false, wxString(), RectF(), false);
    // Grow the second room's child and recompose only around it.
    static_cast<CKindStandInItem*>(m.b->children.structures[0])->SetRect(RectF(110, 110, 30, 30));
    m.land.PreRenderCombined(false, wxString(), RectF(105, 105, 40, 40), false);
    std::unique_ptr<Bitmap> partial(
        (*m.land.GetCombinedBitmapSlot())->Clone(Rect(0, 0, 300, 300), PixelFormat32bppPARGB));
    m.land.PreRenderCombined(false, wxString(), RectF(), false);
    Bitmap* whole = *m.land.GetCombinedBitmapSlot();
    int differing = 0;
    for (int y = 0; y < 300; y += 2)
        for (int x = 0; x < 300; x += 2) {
            Color p, w;
            partial->GetPixel(x, y, &p);
            whole->GetPixel(x, y, &w);
            differing += !Near(p.GetValue(), w.GetValue(), 2);
        }
    EXPECT_EQ(differing, 0);
}
