// The combined bitmap of rooms, corridors and caves: whole and partial updates, missing cells, the
// size rule, opacity, the children's clip at the floor's edge widened by opening doors, labels
// cut in caves only, links without previews, and the rectangle gathered while dragging.
#include <gtest/gtest.h>

#include <vector>

#include "items/dungeon/AreaRenderTestSupport.h"

using namespace Gdiplus;
using namespace arearender;

namespace {

const RectF kWhole(0.0f, 0.0f, 0.0f, 0.0f);
const Color kMarker(255, 1, 2, 3);

Bitmap* Combined(CItem& area)
{
    return area.GetCombinedBitmapSlot() != nullptr ? *area.GetCombinedBitmapSlot() : nullptr;
}

// The combined bitmap's pixel at a map point.
Color At(CItem& area, float x, float y)
{
    const RectF d = area.GetBoundsWithDangle();
    Color c;
    Combined(area)->GetPixel(static_cast<INT>(x - std::trunc(d.X)), static_cast<INT>(y - std::trunc(d.Y)), &c);
    return c;
}

void Mark(CItem& area, float x, float y)
{
    const RectF d = area.GetBoundsWithDangle();
    Combined(area)->SetPixel(static_cast<INT>(x - std::trunc(d.X)), static_cast<INT>(y - std::trunc(d.Y)), kMarker);
}

std::vector<ARGB> Pixels(Bitmap* bitmap)
{
    std::vector<ARGB> out;
    for (UINT y = 0; y < bitmap->GetHeight(); ++y)
        for (UINT x = 0; x < bitmap->GetWidth(); ++x) {
            Color c;
            bitmap->GetPixel(static_cast<INT>(x), static_cast<INT>(y), &c);
            out.push_back(c.GetValue());
        }
    return out;
}

// A room (100, 100)-(300, 300) with its cells.
struct RoomScene {
    RoomScene() { MakeRoom(room, RectF(100, 100, 200, 200), &cells); }
    CItem* Add(std::vector<CItem*>& list, CItem* child)
    {
        list.push_back(child);
        return child;
    }
    void Render(RectF rect = kWhole) { room.PreRenderCombined(false, wxString(), rect, false); }
    Cells cells;
    CRoomItem room;
};

} // namespace

TEST(AreaPreRender, AnEmptyRectangleRedrawsAllAPartialOneOnlyItsRectangle)
{
    RoomScene s;
    s.Add(s.room.children.zones, Flat(ITEM_ZONE, RectF(120, 120, 160, 40), &s.cells));
    s.Render();
    Bitmap* bitmap = Combined(s.room);
    ASSERT_NE(bitmap, nullptr);
    const RectF d = s.room.GetBoundsWithDangle();
    EXPECT_EQ(bitmap->GetWidth(), static_cast<UINT>(std::ceil(d.Width)));
    EXPECT_EQ(bitmap->GetHeight(), static_cast<UINT>(std::ceil(d.Height)));
    EXPECT_TRUE(Near(At(s.room, 150, 140), KindColour(ITEM_ZONE)));

    Mark(s.room, 130, 200);
    Mark(s.room, 250, 200);
    s.Render(RectF(240.5f, 190.5f, 19.2f, 19.2f));
    EXPECT_EQ(Combined(s.room), bitmap);  // kept at its size
    EXPECT_EQ(At(s.room, 130, 200).GetValue(), kMarker.GetValue());
    EXPECT_NE(At(s.room, 250, 200).GetValue(), kMarker.GetValue());

    s.Render(kWhole);
    EXPECT_NE(At(s.room, 130, 200).GetValue(), kMarker.GetValue());
    EXPECT_TRUE(Near(At(s.room, 150, 140), KindColour(ITEM_ZONE)));
}

TEST(AreaPreRender, AGrownAreaGetsANewBitmapDrawnWhole)
{
    RoomScene s;
    s.Render();
    Mark(s.room, 150, 150);
    SetRectOutline(s.room, RectF(100, 100, 260, 200));
    s.Render(RectF(280, 280, 10, 10));
    const RectF d = s.room.GetBoundsWithDangle();
    ASSERT_NE(Combined(s.room), nullptr);
    EXPECT_EQ(Combined(s.room)->GetWidth(), static_cast<UINT>(std::ceil(d.Width)));
    EXPECT_NE(At(s.room, 150, 150).GetValue(), kMarker.GetValue());
}

// After a change, a partial update equals the whole update inside its rectangle and leaves the
// former pixels outside it, a light wholly outside included.
TEST(AreaPreRender, APartialUpdateMatchesTheWholeOneInsideItsRectangleOnly)
{
    RoomScene s;
    CItem* zone = s.Add(s.room.children.zones, Flat(ITEM_ZONE, RectF(120, 180, 160, 40), &s.cells));
    s.Add(s.room.children.features, new CBlockingFeature(RectF(215, 225, 10, 10)));
    s.room.children.features.back()->AssignRenderBitmap(s.cells.Make());
    s.Add(s.room.children.lightSources, Flat(ITEM_LIGHT_SOURCE, RectF(150, 210, 100, 80), &s.cells));
    CItem* farLight = s.Add(s.room.children.lightSources, Flat(ITEM_LIGHT_SOURCE, RectF(110, 110, 30, 30), &s.cells));
    s.Add(s.room.children.labels, Flat(ITEM_LABEL, RectF(190, 150, 40, 100), &s.cells));
    s.Render();
    const std::vector<ARGB> before = Pixels(Combined(s.room));

    zone->SetVisibility(false);
    farLight->SetVisibility(false);
    const RectF r(180, 170, 60, 100);
    s.Render(r);
    const std::vector<ARGB> partial = Pixels(Combined(s.room));
    s.Render(kWhole);
    const std::vector<ARGB> whole = Pixels(Combined(s.room));

    const RectF d = s.room.GetBoundsWithDangle();
    const UINT width = Combined(s.room)->GetWidth();
    int inside = 0, outside = 0, differs = 0;
    for (size_t i = 0; i < partial.size(); ++i) {
        const float x = static_cast<float>(i % width) + std::trunc(d.X);
        const float y = static_cast<float>(i / width) + std::trunc(d.Y);
        const bool in = x >= r.X && x < r.X + r.Width && y >= r.Y && y < r.Y + r.Height;
        if (in) {
            ++inside;
            EXPECT_TRUE(Near(Color(partial[i]), Color(whole[i]))) << x << ", " << y;
        } else {
            ++outside;
            EXPECT_EQ(partial[i], before[i]) << x << ", " << y;
            differs += partial[i] != whole[i];
        }
        if (testing::Test::HasFailure())
            break;
    }
    EXPECT_GT(inside, 0);
    EXPECT_GT(outside, 0);
    EXPECT_GT(differs, 0);  // the hidden zone and light are still there outside the rectangle
}

TEST(AreaPreRender, MissingCellsLeaveEverythingAsItWas)
{
    CRoomItem bare;
    MakeRoom(bare, RectF(100, 100, 200, 200), nullptr);
    bare.PreRenderCombined(false, wxString(), kWhole, false);
    EXPECT_EQ(bare.GetCombinedBitmapSlot(), nullptr);

    // A combined cell without an own-bitmap cell.
    Cells cells;
    CRoomItem room;
    MakeRoom(room, RectF(100, 100, 200, 200), nullptr);
    Bitmap** combined = cells.Make();
    *combined = new Bitmap(5, 5, PixelFormat32bppPARGB);
    (*combined)->SetPixel(1, 1, kMarker);
    Bitmap* kept = *combined;
    room.AssignRenderBitmap(nullptr, combined);
    room.PreRenderCombined(false, wxString(), kWhole, false);
    EXPECT_EQ(*combined, kept);
    Color c;
    kept->GetPixel(1, 1, &c);
    EXPECT_EQ(c.GetValue(), kMarker.GetValue());
}

// Nothing that can be drawn gets no bitmap: a former one is dropped, and the area shows nothing.
TEST(AreaPreRender, AnAreaBeyondTheBitmapSizeRuleDrawsNothing)
{
    RoomScene s;
    s.Add(s.room.children.zones, Flat(ITEM_ZONE, RectF(120, 120, 160, 40), &s.cells));
    s.Render();
    ASSERT_NE(Combined(s.room), nullptr);
    SetRectOutline(s.room, RectF(100, 100, 40000, 200));
    s.Render(RectF(120, 120, 10, 10));
    EXPECT_EQ(Combined(s.room), nullptr);

    Bitmap target(50, 50, PixelFormat32bppPARGB);
    {
        Graphics graphics(&target);
        graphics.Clear(kMarker);
        graphics.TranslateTransform(-100, -100);
        s.room.RenderItem(&graphics);
    }
    Color c;
    target.GetPixel(30, 30, &c);
    EXPECT_EQ(c.GetValue(), kMarker.GetValue());
    EXPECT_EQ(Combined(s.room), nullptr);
}

// Opacity fades everything the pre-render drew; out-of-range values are bounded, not wrapped.
TEST(AreaPreRender, OpacityScalesTheAlphaOfTheRedrawnPixels)
{
    struct Row {
        int opacity;
        int alpha;
    };
    const Row rows[] = {{100, 255}, {50, 127}, {0, 0}, {101, 254}, {250, 254}, {-20, 0}};
    for (const Row& row : rows) {
        RoomScene s;
        s.room.properties.m_opacity = row.opacity;
        s.Add(s.room.children.zones, Flat(ITEM_ZONE, RectF(120, 120, 160, 40), &s.cells));
        s.Add(s.room.children.labels, Flat(ITEM_LABEL, RectF(120, 200, 40, 40), &s.cells));
        s.Render();
        EXPECT_EQ(At(s.room, 150, 140).GetA(), row.alpha) << row.opacity;
        EXPECT_EQ(At(s.room, 130, 210).GetA(), row.alpha) << row.opacity;
    }
}

// A path through the doorway of a door in the left wall shows in the doorway only when the door
// leaves an opening by the opening rule.
TEST(AreaPreRender, OpeningDoorsLetChildrenThroughTheWall)
{
    struct Row {
        const char* name;
        bool open;
        DoorWinStyle style;
        DoorWinDepth depth;
        bool fill;
        bool visible;
        bool opening;
    };
    const Row rows[] = {
        {"closed plain", false, DOOR_WIN_STYLE_PLAIN, DOOR_WIN_DEPTH_SAME_AS_WALL, true, true, false},
        {"open plain", true, DOOR_WIN_STYLE_PLAIN, DOOR_WIN_DEPTH_SAME_AS_WALL, true, true, true},
        {"line", false, DOOR_WIN_STYLE_LINE, DOOR_WIN_DEPTH_SAME_AS_WALL, true, true, true},
        {"gap", false, DOOR_WIN_STYLE_GAP, DOOR_WIN_DEPTH_SAME_AS_WALL, true, true, true},
        {"narrow with gap", false, DOOR_WIN_STYLE_PLAIN, DOOR_WIN_DEPTH_NARROW_GAP, true, true, true},
        {"bare bar", false, DOOR_WIN_STYLE_BAR, DOOR_WIN_DEPTH_SAME_AS_WALL, false, true, true},
        {"bar with fill", false, DOOR_WIN_STYLE_BAR, DOOR_WIN_DEPTH_SAME_AS_WALL, true, true, false},
        {"bare narrow bar", false, DOOR_WIN_STYLE_BAR, DOOR_WIN_DEPTH_NARROW, false, true, false},
        {"hidden open door", true, DOOR_WIN_STYLE_PLAIN, DOOR_WIN_DEPTH_SAME_AS_WALL, true, false, false},
    };
    for (const Row& row : rows) {
        seltest::CRecordingServices services;
        RoomScene s;
        services.holder = &s.room;
        CDoorWinProperties record = DoorRecord(row.open, row.style, row.depth);
        record.m_fill.SetShow(row.fill);
        record.m_texture.SetShow(false);
        PlaceDoor(s.room, PointF(98, 200), record)->SetVisibility(row.visible);
        s.Add(s.room.children.paths, Flat(ITEM_PATH, RectF(60, 200, 100, 0), &s.cells));
        s.Render();
        EXPECT_TRUE(Near(At(s.room, 130, 200), KindColour(ITEM_PATH))) << row.name;
        EXPECT_EQ(Near(At(s.room, 100, 200), KindColour(ITEM_PATH)), row.opening) << row.name;
    }
}

// Labels stand over a room's wall but end at a cave's outline.
TEST(AreaPreRender, ACaveCutsItsLabelsARoomDoesNot)
{
    RoomScene s;
    s.Add(s.room.children.labels, Flat(ITEM_LABEL, RectF(60, 190, 60, 20), &s.cells));
    s.Render();
    EXPECT_TRUE(Near(At(s.room, 97, 200), KindColour(ITEM_LABEL)));

    Cells cells;
    CCaveItem cave;
    MakeCave(cave, {{100, 100}, {300, 100}, {300, 300}, {100, 300}}, 20, &cells);
    cave.children.labels.push_back(Flat(ITEM_LABEL, RectF(60, 190, 60, 20), &cells));
    cave.PreRenderCombined(false, wxString(), kWhole, false);
    ASSERT_NE(Combined(cave), nullptr);
    EXPECT_TRUE(Near(At(cave, 110, 200), KindColour(ITEM_LABEL)));
    EXPECT_FALSE(Near(At(cave, 90, 200), KindColour(ITEM_LABEL)));
}

// Links are drawn on top without the preview an interrupted drawing left; hidden ones not at all.
TEST(AreaPreRender, LinksAreDrawnWithoutTheirPreview)
{
    RoomScene s;
    DrawLog log;
    auto* shown = new CLogged(ITEM_LINK, "shown", &log, RectF(150, 150, 16, 16));
    auto* hidden = new CLogged(ITEM_LINK, "hidden", &log, RectF(200, 150, 16, 16));
    shown->SetPreviewPoint(PointF(5, 5));
    hidden->SetVisibility(false);
    s.room.children.links = {shown, hidden};
    s.Render();
    EXPECT_EQ(log, DrawLog{"shown"});
    EXPECT_EQ(shown->GetPreviewPoint().X, -1.0f);
    EXPECT_EQ(shown->GetPreviewPoint().Y, -1.0f);
    EXPECT_TRUE(Near(At(s.room, 158, 158), KindColour(ITEM_LINK)));
}

// While dragging each rectangle is gathered in whole pixels, every pixel it touches (from 120.5
// across 30 it reaches into pixel 150); an empty one still stretches the gathered rectangle to
// its corner. Without a drag nothing is gathered.
TEST(AreaPreRender, DraggingGathersTheRedrawnRectangles)
{
    struct Step {
        RectF rect;
        int x, y, width, height;
    };
    const Step steps[] = {{RectF(120.5f, 130.2f, 30.0f, 40.4f), 120, 130, 31, 41},
                          {RectF(200, 110, 10, 10), 120, 110, 90, 61},
                          {RectF(0, 0, 0, 0), 0, 0, 210, 171}};
    RoomScene s;
    s.Render();
    s.room.WriteAppData().m_bDragging = true;
    for (const Step& step : steps) {
        s.Render(step.rect);
        const int* got = s.room.dragRenderRect;
        EXPECT_EQ(got[0], step.x);
        EXPECT_EQ(got[1], step.y);
        EXPECT_EQ(got[2], step.width);
        EXPECT_EQ(got[3], step.height);
    }

    RoomScene still;
    still.Render(RectF(120, 130, 30, 40));
    for (int v : still.room.dragRenderRect)
        EXPECT_EQ(v, 0);
}
