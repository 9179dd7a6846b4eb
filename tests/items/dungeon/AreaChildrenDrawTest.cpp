// Rooms, corridors and caves drawing their children for printing and export: the orders on a
// graphics and in SVG, the layer mask and selection, the wall rule, hidden children, links, the
// clip at the floor's edge widened by open doors (kept without the Openings bit), labels cut in
// caves only, lights under their masks at the output scale, and the clip given back.
#include <gtest/gtest.h>

#include "io/SvgGraphics.h"
#include "items/dungeon/AreaRenderTestSupport.h"

using namespace Gdiplus;
using namespace arearender;

namespace {

constexpr unsigned long long kAll = ~0ULL;
constexpr unsigned long long kWallBit = 0x4000;
constexpr unsigned long long kOpeningsBit = 0x20000;
constexpr unsigned long long kPathBit = 0x800000;
constexpr unsigned long long kLabelBit = 0x100;
constexpr unsigned long long kLightBit = 0x200000000ULL;

// A room (100, 100)-(300, 300) holding one logged child of every kind, two zones, a wall with
// two doors of its own, and a link.
struct LoggedRoom {
    explicit LoggedRoom(CParentItem* holder = nullptr) : area(holder)
    {
        if (area == nullptr) {
            auto* room = new CRoomItem();
            MakeRoom(*room, RectF(100, 100, 200, 200), nullptr);
            area = room;
        }
        ownArea.reset(area);
        Add(ITEM_ZONE, "zone1");
        Add(ITEM_ZONE, "zone2");
        Add(ITEM_STREAM, "stream");
        Add(ITEM_POOL, "pool");
        Add(ITEM_PATH, "path");
        Add(ITEM_STRUCTURE, "structure");
        Add(ITEM_STAIRS, "stairs");
        wall = new CLoggedWall("wall", &log, RectF(150, 150, 100, 0));
        wallDoor1 = wall->AddDoor("wallDoor1", RectF(160, 145, 10, 10));
        wallDoor2 = wall->AddDoor("wallDoor2", RectF(200, 145, 10, 10));
        area->GetItemArrayForItem(ITEM_WALL)->push_back(wall);
        Add(ITEM_FEATURE, "feature");
        Add(ITEM_LIGHT_SOURCE, "light");
        if (std::vector<CItem*>* doors = area->GetItemArrayForItem(ITEM_DOOR_WINDOW))
            doors->push_back(new CLogged(ITEM_DOOR_WINDOW, "door", &log, RectF(95, 190, 10, 20)));
        Add(ITEM_LABEL, "label");
        Add(ITEM_LINK, "link");
    }
    CLogged* Add(ItemType kind, const char* name)
    {
        auto* child = new CLogged(kind, name, &log, RectF(180, 180, 20, 20));
        area->GetItemArrayForItem(kind)->push_back(child);
        return child;
    }
    bool Draw(unsigned long long mask, bool exportChildren, bool selectedOnly)
    {
        log.clear();
        Bitmap bitmap(400, 400, PixelFormat32bppPARGB);
        Graphics graphics(&bitmap);
        return area->DrawChildren(&graphics, 1.0, mask, exportChildren, selectedOnly);
    }
    bool Write(unsigned long long mask, bool exportChildren, bool selectedOnly)
    {
        log.clear();
        SvgGraphics svg(400, 400);
        return area->DrawChildren(&svg, 1.0, mask, exportChildren, selectedOnly);
    }
    DrawLog log;
    CParentItem* area;
    std::unique_ptr<CParentItem> ownArea;
    CLoggedWall* wall = nullptr;
    CLogged* wallDoor1 = nullptr;
    CLogged* wallDoor2 = nullptr;
};

} // namespace

TEST(AreaChildrenDraw, ARoomDrawsItsKindsInOrderOnAGraphicsAndInSvg)
{
    LoggedRoom room;
    EXPECT_TRUE(room.Draw(kAll, false, false));
    EXPECT_EQ(room.log, (DrawLog{"zone1", "zone2", "stream", "pool", "path", "structure", "stairs", "wall",
                                 "wallDoor1", "wallDoor2", "feature", "light", "door", "label"}));
    EXPECT_TRUE(room.Write(kAll, false, false));
    EXPECT_EQ(room.log, (DrawLog{"door", "zone1", "zone2", "stream", "pool", "path", "structure", "stairs", "wall",
                                 "wallDoor1", "wallDoor2", "feature", "light", "label"}));
}

TEST(AreaChildrenDraw, ACaveHasNoOpeningsStep)
{
    auto* cave = new CCaveItem();
    MakeCave(*cave, {{100, 100}, {300, 100}, {300, 300}, {100, 300}}, 0, nullptr);
    LoggedRoom s(cave);
    cave->children.doorWins.push_back(new CLogged(ITEM_DOOR_WINDOW, "loaded door", &s.log, RectF(95, 190, 10, 20)));
    EXPECT_TRUE(s.Draw(kAll, false, false));
    EXPECT_EQ(s.log, (DrawLog{"zone1", "zone2", "stream", "pool", "path", "structure", "stairs", "wall", "wallDoor1",
                              "wallDoor2", "feature", "light", "label"}));
    EXPECT_TRUE(s.Write(kAll, false, false));
    EXPECT_EQ(s.log, (DrawLog{"zone1", "zone2", "stream", "pool", "path", "structure", "stairs", "wall", "wallDoor1",
                              "wallDoor2", "feature", "light", "label"}));
}

// Only the kinds whose bits are set; selected-only keeps each selected child's place; hidden
// children never, selected or not; links never, whatever the mask.
TEST(AreaChildrenDraw, MaskSelectionAndHiddenChildren)
{
    LoggedRoom room;
    EXPECT_TRUE(room.Draw(kPathBit | kLabelBit, false, false));
    EXPECT_EQ(room.log, (DrawLog{"path", "label"}));

    auto* zone1 = dynamic_cast<CLogged*>(room.area->GetItemArrayForItem(ITEM_ZONE)->at(0));
    auto* zone2 = dynamic_cast<CLogged*>(room.area->GetItemArrayForItem(ITEM_ZONE)->at(1));
    auto* label = dynamic_cast<CLogged*>(room.area->GetItemArrayForItem(ITEM_LABEL)->at(0));
    zone2->selected = true;
    label->selected = true;
    zone1->selected = true;
    zone1->SetVisibility(false);
    EXPECT_TRUE(room.Draw(kAll, false, true));
    EXPECT_EQ(room.log, (DrawLog{"zone2", "label"}));
    EXPECT_TRUE(room.Write(kAll, false, true));
    EXPECT_EQ(room.log, (DrawLog{"zone2", "label"}));

    EXPECT_FALSE(room.Draw(0, true, false));
    EXPECT_TRUE(room.log.empty());
}

// The wall rule: with the Wall bit as any parent kind; without it only the walls' doors and
// windows, and only when children of unselected parents are asked for. Doors and windows need
// the Openings bit, the area's and the walls' alike.
TEST(AreaChildrenDraw, TheWallRule)
{
    struct Row {
        const char* name;
        unsigned long long mask;
        bool exportChildren, selectedOnly, wallSelected, doorSelected, wallHidden;
        DrawLog drawn;
    };
    const unsigned long long both = kWallBit | kOpeningsBit;
    const Row rows[] = {
        {"all", both, false, false, false, false, false, {"wall", "wallDoor1", "wallDoor2"}},
        {"selected wall", both, false, true, true, false, false, {"wall", "wallDoor1", "wallDoor2"}},
        {"selected door", both, false, true, false, true, false, {"wallDoor2"}},
        {"nothing selected", both, false, true, false, false, false, {}},
        {"doors of unselected parents", kOpeningsBit, true, false, false, false, false, {"wallDoor1", "wallDoor2"}},
        {"their selected wall's doors", kOpeningsBit, true, true, true, false, false, {"wallDoor1", "wallDoor2"}},
        {"their selected door", kOpeningsBit, true, true, false, true, false, {"wallDoor2"}},
        {"no wall bit, no flag", kOpeningsBit, false, false, false, false, false, {}},
        {"no openings bit", kWallBit, true, false, false, false, false, {"wall"}},
        {"hidden wall", both, true, false, false, false, true, {}},
        {"hidden wall, no wall bit", kOpeningsBit, true, false, false, false, true, {}},
    };
    for (const Row& row : rows) {
        for (bool svg : {false, true}) {
            LoggedRoom room;
            room.wall->selected = row.wallSelected;
            room.wall->SetVisibility(!row.wallHidden);
            room.wallDoor2->selected = row.doorSelected;
            room.wall->UpdateSelectionList();
            const bool result = svg ? room.Write(row.mask, row.exportChildren, row.selectedOnly)
                                    : room.Draw(row.mask, row.exportChildren, row.selectedOnly);
            // The area's own door is the other thing the Openings bit draws.
            DrawLog drawn = room.log;
            std::erase(drawn, std::string("door"));
            EXPECT_EQ(drawn, row.drawn) << row.name << (svg ? " (svg)" : "");
            EXPECT_EQ(result, !room.log.empty()) << row.name << (svg ? " (svg)" : "");
        }
    }
}

TEST(AreaChildrenDraw, NoChildrenDrawNothingAndTheClipIsGivenBack)
{
    for (ItemType kind : {ITEM_CLOSED_AREA, ITEM_CORRIDOR, ITEM_CAVE}) {
        std::unique_ptr<CParentItem> area;
        if (kind == ITEM_CLOSED_AREA) {
            auto* room = new CRoomItem();
            MakeRoom(*room, RectF(100, 100, 200, 200), nullptr);
            area.reset(room);
        } else if (kind == ITEM_CORRIDOR) {
            auto* corridor = new CCorridorItem();
            GraphicsPath centre;
            centre.AddLine(PointF(100, 200), PointF(300, 200));
            corridor->SetBothItemPaths(&centre, &centre);
            area.reset(corridor);
        } else {
            auto* cave = new CCaveItem();
            MakeCave(*cave, {{100, 100}, {300, 100}, {300, 300}, {100, 300}}, 0, nullptr);
            area.reset(cave);
        }
        area->GetItemArrayForItem(ITEM_LIGHT_SOURCE)->push_back(Flat(ITEM_LIGHT_SOURCE, RectF(150, 150, 50, 50), nullptr));
        area->GetItemArrayForItem(ITEM_LIGHT_SOURCE)->front()->SetVisibility(false);
        Bitmap bitmap(400, 400, PixelFormat32bppPARGB);
        Graphics graphics(&bitmap);
        graphics.SetClip(RectF(10, 20, 250, 150));
        EXPECT_FALSE(area->DrawChildren(&graphics, 1.0, kAll, true, false)) << kind;
        RectF clip;
        graphics.GetClipBounds(&clip);
        EXPECT_EQ(clip.X, 10.0f);
        EXPECT_EQ(clip.Y, 20.0f);
        EXPECT_EQ(clip.Width, 250.0f);
        EXPECT_EQ(clip.Height, 150.0f);
        SvgGraphics svg(400, 400);
        EXPECT_FALSE(area->DrawChildren(&svg, 1.0, kAll, true, false)) << kind;
    }
}

// Children stay on the floor except through the doorway of a door that opens the wall; that
// holds without the Openings bit too, though no door is drawn then.
TEST(AreaChildrenDraw, OpenDoorsWidenTheClipEvenWithoutTheOpeningsBit)
{
    for (bool open : {false, true}) {
        seltest::CRecordingServices services;
        CRoomItem room;
        MakeRoom(room, RectF(100, 100, 200, 200), nullptr);
        services.holder = &room;
        PlaceDoor(room, PointF(98, 200), DoorRecord(open, DOOR_WIN_STYLE_PLAIN, DOOR_WIN_DEPTH_SAME_AS_WALL));
        room.children.paths.push_back(Flat(ITEM_PATH, RectF(60, 200, 100, 0), nullptr));
        Bitmap bitmap(400, 400, PixelFormat32bppPARGB);
        Graphics graphics(&bitmap);
        EXPECT_TRUE(room.DrawChildren(&graphics, 1.0, kPathBit, false, false));
        Color inside, doorway, beyond;
        bitmap.GetPixel(130, 200, &inside);
        bitmap.GetPixel(100, 200, &doorway);
        bitmap.GetPixel(70, 200, &beyond);
        EXPECT_TRUE(Near(inside, KindColour(ITEM_PATH)));
        EXPECT_EQ(Near(doorway, KindColour(ITEM_PATH)), open) << open;
        EXPECT_FALSE(Near(beyond, KindColour(ITEM_PATH)));
    }
}

// Labels stand over a room's wall but end at a cave's outline.
TEST(AreaChildrenDraw, ACaveCutsItsLabelsARoomDoesNot)
{
    CRoomItem room;
    MakeRoom(room, RectF(100, 100, 200, 200), nullptr);
    CCaveItem cave;
    MakeCave(cave, {{100, 100}, {300, 100}, {300, 300}, {100, 300}}, 0, nullptr);
    for (CParentItem* area : {static_cast<CParentItem*>(&room), static_cast<CParentItem*>(&cave)}) {
        area->GetItemArrayForItem(ITEM_LABEL)->push_back(Flat(ITEM_LABEL, RectF(60, 190, 60, 20), nullptr));
        Bitmap bitmap(400, 400, PixelFormat32bppPARGB);
        Graphics graphics(&bitmap);
        EXPECT_TRUE(area->DrawChildren(&graphics, 1.0, kLabelBit, false, false));
        Color outside, inside;
        bitmap.GetPixel(80, 200, &outside);
        bitmap.GetPixel(110, 200, &inside);
        EXPECT_TRUE(Near(inside, KindColour(ITEM_LABEL)));
        EXPECT_EQ(Near(outside, KindColour(ITEM_LABEL)), area == &room);
    }
}

// The lights are cut to what they see, in output pixels; without the Light Source bit none is
// drawn.
TEST(AreaChildrenDraw, LightsAreDrawnUnderTheirMasksAtTheOutputScale)
{
    CRoomItem room;
    MakeRoom(room, RectF(100, 100, 300, 300), nullptr);
    room.children.features.push_back(new CBlockingFeature(RectF(280, 230, 20, 40)));
    room.children.lightSources.push_back(Flat(ITEM_LIGHT_SOURCE, RectF(150, 150, 200, 200), nullptr));
    const auto lit = [](Bitmap& bitmap, int x, int y) {
        Color c;
        bitmap.GetPixel(x, y, &c);
        return c.GetValue() == CKindStandInItem::ColourOf(ITEM_LIGHT_SOURCE);
    };
    Bitmap bitmap(900, 900, PixelFormat32bppPARGB);
    {
        Graphics graphics(&bitmap);
        EXPECT_TRUE(room.DrawChildren(&graphics, 2.0, kLightBit, false, false));
    }
    EXPECT_TRUE(lit(bitmap, 460, 500));
    EXPECT_TRUE(lit(bitmap, 660, 320));
    EXPECT_FALSE(lit(bitmap, 660, 500));  // behind the feature
    EXPECT_FALSE(lit(bitmap, 580, 500));  // the feature itself

    Bitmap none(900, 900, PixelFormat32bppPARGB);
    Graphics graphics(&none);
    EXPECT_FALSE(room.DrawChildren(&graphics, 2.0, kAll & ~kLightBit & ~0x10ULL, false, false));
    EXPECT_FALSE(lit(none, 460, 500));
}
