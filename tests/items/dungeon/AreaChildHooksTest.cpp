// Adding children to rooms, corridors and caves: AddItem's dispatch by kind, the copies the
// hooks keep (their own class, the id, the argument left to the caller), the view context, the
// changed-area rectangle, labels filling a selected label and doors handed to walls.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "items/dungeon/DungeonTestSupport.h"
#include "items/landmass/LandmassTestSupport.h"

using namespace Gdiplus;
using dungeontest::AreaKinds;
using dungeontest::ListsOf;
using landtest::MakeChild;

namespace {

CAppData Zoomed(double zoom)
{
    CAppData data;
    data.m_zoomToolSettings.ZoomFactor = zoom;
    return data;
}

std::vector<CItem*>& DoorsOf(CItem* wall)
{
    return *static_cast<CParentItem*>(wall)->GetItemArrayForItem(ITEM_DOOR_WINDOW);
}

std::unique_ptr<CItem> Item(ItemType kind, RectF rect)
{
    return std::unique_ptr<CItem>(MakeChild(kind, rect));
}

// An area of the kind over the rectangle (a corridor along its diagonal).
std::unique_ptr<CParentItem> Area(ItemType kind, RectF rect = RectF(0, 0, 400, 400))
{
    return std::unique_ptr<CParentItem>(static_cast<CParentItem*>(MakeChild(kind, rect)));
}

// An area class whose hooks only note how they were called; AddItem is the class's own.
template <class Base>
class CSpyArea : public Base
{
public:
    struct Call {
        std::string hook;
        int landmass = -2;
        int parent = -2;
        int placement = -2;
        bool flag = false;
        RectF* dirty = nullptr;
        double zoom = 0.0;
    };
    std::vector<Call> calls;

    CItem* Note(const char* hook, const CAppData& data, RectF* dirty, int landmass = -2, int parent = -2,
                int placement = -2, bool flag = false)
    {
        calls.push_back({hook, landmass, parent, placement, flag, dirty, data.GetZoom()});
        return this;
    }
    CItem* AddLabel(CItem*, CAppData d, RectF* r) override { return Note("Label", d, r); }
    CItem* AddFeature(CItem*, CAppData d, RectF* r, FeaturePlacement p, bool f) override
    {
        return Note("Feature", d, r, -2, -2, p, f);
    }
    CItem* AddLink(CItem*, CAppData d, RectF* r) override { return Note("Link", d, r); }
    CItem* AddWall(CItem*, CAppData d, RectF* r, int l, int p) override { return Note("Wall", d, r, l, p); }
    CItem* AddPool(CItem*, CAppData d, RectF* r) override { return Note("Pool", d, r); }
    CItem* AddStructure(CItem*, CAppData d, RectF* r) override { return Note("Structure", d, r); }
    CItem* AddZone(CItem*, CAppData d, RectF* r) override { return Note("Zone", d, r); }
    CItem* AddPath(CItem*, CAppData d, RectF* r, int l, int p) override { return Note("Path", d, r, l, p); }
    CItem* AddStream(CItem*, CAppData d, RectF* r, int l, int p) override { return Note("Stream", d, r, l, p); }
    CItem* AddStairs(CItem*, CAppData d, RectF* r) override { return Note("Stairs", d, r); }
    CItem* AddDoorWin(CItem*, CAppData d, RectF* r) override { return Note("DoorWin", d, r); }
    CItem* AddLightSource(CItem*, CAppData d, RectF* r) override { return Note("LightSource", d, r); }
};

template <class Base>
void CheckDispatch(bool takesDoors)
{
    struct Row {
        ItemType kind;
        const char* hook;      // "" when no hook is called
        int parent = -2;       // the parent position handed on (-2: none)
        int placement = -2;
    };
    const Row rows[] = {
        {ITEM_POOL, "Pool"},
        {ITEM_WALL, "Wall", -1},
        {ITEM_STRUCTURE, "Structure"},
        {ITEM_STAIRS, "Stairs"},
        {ITEM_DOOR_WINDOW, takesDoors ? "DoorWin" : ""},
        {ITEM_PATH, "Path", -1},
        {ITEM_STREAM, "Stream", -1},
        {ITEM_ZONE, "Zone"},
        {ITEM_LIGHT_SOURCE, "LightSource"},
        {ITEM_LABEL, "Label"},
        {ITEM_FEATURE, "Feature", -2, FEATURE_PLACEMENT_TOP},
        {ITEM_LINK, "Link"},
        {ITEM_SHAPE, ""},
        {ITEM_ROAD, ""},
        {ITEM_BUILDING, ""},
        {ITEM_CLOSED_AREA, ""},
        {ITEM_WINDROSE, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.kind));
        CSpyArea<Base> area;
        area.WriteAppData() = Zoomed(2.0);
        auto item = Item(row.kind, RectF(10, 10, 20, 20));
        RectF dirty(1, 2, 3, 4);
        CItem* result = area.AddItem(item.get(), Zoomed(3.0), &dirty, 7);
        if (row.hook[0] == '\0') {
            EXPECT_EQ(result, nullptr);
            EXPECT_TRUE(area.calls.empty());
            EXPECT_EQ(area.appData.GetZoom(), 2.0) << "the view context is left alone";
            continue;
        }
        ASSERT_EQ(area.calls.size(), 1u);
        const auto& call = area.calls[0];
        EXPECT_EQ(result, &area) << "the hook's result is returned";
        EXPECT_EQ(call.hook, row.hook);
        EXPECT_EQ(call.dirty, &dirty);
        EXPECT_EQ(call.zoom, 3.0);
        EXPECT_EQ(call.parent, row.parent);
        EXPECT_EQ(call.landmass, row.parent == -1 ? 7 : -2);
        EXPECT_EQ(call.placement, row.placement);
        EXPECT_EQ(call.flag, row.placement == FEATURE_PLACEMENT_TOP);
    }
    CSpyArea<Base> area;
    EXPECT_EQ(area.AddItem(nullptr, CAppData(), nullptr, 0), nullptr);
    EXPECT_TRUE(area.calls.empty());
}

} // namespace

TEST(AreaChildHooks, AddItemDispatchesByKind)
{
    {
        SCOPED_TRACE("room");
        CheckDispatch<CRoomItem>(true);
    }
    {
        SCOPED_TRACE("corridor");
        CheckDispatch<CCorridorItem>(true);
    }
    {
        SCOPED_TRACE("cave");
        CheckDispatch<CCaveItem>(false);
    }
}

// Every kind an area takes, through AddItem: a new object of the argument's own class with its
// id, appended to its kind's list; the argument stays the caller's.
TEST(AreaChildHooks, EveryKindIsKeptAsACopyOfItsOwnClass)
{
    for (ItemType areaKind : AreaKinds()) {
        auto area = Area(areaKind);
        float x = 10.0f;  // side by side: no door lands on the wall
        for (ItemType kind : dungeontest::HeldKinds()) {
            SCOPED_TRACE(std::to_string(areaKind) + " " + std::to_string(kind));
            auto item = Item(kind, RectF(x, 40, 20, 20));
            x += 30.0f;
            const RectF before = item->GetBounds(false);
            CItem* copy = area->AddItem(item.get(), CAppData(), nullptr, 0);
            if (kind == ITEM_DOOR_WINDOW && areaKind == ITEM_CAVE) {
                EXPECT_EQ(copy, nullptr);
                EXPECT_TRUE(ListsOf(area.get()).doorWins.empty());
                continue;
            }
            ASSERT_NE(copy, nullptr);
            EXPECT_NE(copy, item.get());
            EXPECT_EQ(typeid(*copy), typeid(*item));
            EXPECT_EQ(copy->GetItemID(), item->GetItemID());
            const std::vector<CItem*>& list = *ListsOf(area.get()).AnyList(kind);
            ASSERT_EQ(list.size(), 1u);
            EXPECT_EQ(list.back(), copy);
            EXPECT_TRUE(item->GetBounds(false).Equals(before));
            // The caller disposes of its item; the area's copy is untouched by that.
            item.reset();
            EXPECT_TRUE(copy->GetBounds(false).Equals(before));
        }
    }
}

// The hooks overwrite the area's own view context only; its children keep theirs.
TEST(AreaChildHooks, TheViewContextIsCopiedIntoTheAreaNotItsChildren)
{
    for (ItemType areaKind : AreaKinds()) {
        SCOPED_TRACE(std::to_string(areaKind));
        auto area = Area(areaKind);
        auto first = Item(ITEM_ZONE, RectF(10, 10, 20, 20));
        CItem* kept = area->AddZone(first.get(), Zoomed(1.0), nullptr);
        ASSERT_NE(kept, nullptr);
        auto second = Item(ITEM_POOL, RectF(50, 50, 20, 20));
        area->AddPool(second.get(), Zoomed(4.0), nullptr);
        EXPECT_EQ(area->appData.GetZoom(), 4.0);
        EXPECT_EQ(kept->appData.GetZoom(), 1.0);
    }
}

TEST(AreaChildHooks, OnlyDoorsWriteTheChangedArea)
{
    using Hook = CItem* (*)(CParentItem&, CItem*, RectF*);
    struct Row {
        ItemType kind;
        Hook hook;
        bool written;
    };
    const Row rows[] = {
        {ITEM_POOL, [](CParentItem& a, CItem* i, RectF* r) { return a.AddPool(i, CAppData(), r); }, false},
        {ITEM_STRUCTURE, [](CParentItem& a, CItem* i, RectF* r) { return a.AddStructure(i, CAppData(), r); }, false},
        {ITEM_ZONE, [](CParentItem& a, CItem* i, RectF* r) { return a.AddZone(i, CAppData(), r); }, false},
        {ITEM_STAIRS, [](CParentItem& a, CItem* i, RectF* r) { return a.AddStairs(i, CAppData(), r); }, false},
        {ITEM_LIGHT_SOURCE, [](CParentItem& a, CItem* i, RectF* r) { return a.AddLightSource(i, CAppData(), r); },
         false},
        {ITEM_LINK, [](CParentItem& a, CItem* i, RectF* r) { return a.AddLink(i, CAppData(), r); }, false},
        {ITEM_LABEL, [](CParentItem& a, CItem* i, RectF* r) { return a.AddLabel(i, CAppData(), r); }, false},
        {ITEM_DOOR_WINDOW, [](CParentItem& a, CItem* i, RectF* r) { return a.AddDoorWin(i, CAppData(), r); }, true},
    };
    for (ItemType areaKind : AreaKinds()) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::to_string(areaKind) + " " + std::to_string(row.kind));
            auto area = Area(areaKind, RectF(0, 0, 300, 200));
            auto item = Item(row.kind, RectF(40, 40, 30, 30));
            RectF dirty(1, 2, 3, 4);
            row.hook(*area, item.get(), &dirty);
            const RectF expected = row.written ? area->GetBounds(false) : RectF(1, 2, 3, 4);
            EXPECT_TRUE(dirty.Equals(expected));
            // A null rectangle is accepted, and the child is still kept.
            const size_t count = ListsOf(area.get()).AnyList(row.kind)->size();
            row.hook(*area, item.get(), nullptr);
            const bool keeps = row.kind != ITEM_DOOR_WINDOW || areaKind != ITEM_CAVE;
            EXPECT_EQ(ListsOf(area.get()).AnyList(row.kind)->size(), count + (keeps ? 1 : 0));
        }
    }
}

// A label added while labels are selected fills the first selected one in list order: it ends
// editing and leaves the selection; the second selected label stays as it was.
TEST(AreaChildHooks, ALabelFillsTheFirstSelectedLabel)
{
    for (ItemType areaKind : AreaKinds()) {
        SCOPED_TRACE(std::to_string(areaKind));
        auto area = Area(areaKind);
        std::vector<CItem*>& labels = ListsOf(area.get()).labels;
        for (float x : {10.0f, 100.0f, 200.0f})
            labels.push_back(MakeChild(ITEM_LABEL, RectF(x, 10, 40, 20)));
        auto* second = static_cast<CLabelItem*>(labels[1]);
        auto* third = static_cast<CLabelItem*>(labels[2]);
        for (CLabelItem* label : {second, third}) {
            label->SetSelected(true, PointF(0, 0), CAppData());
            label->SetEditing(true);
        }
        area->UpdateSelectionList();
        ASSERT_EQ(area->selectedChildren.size(), 2u);

        auto typed = Item(ITEM_LABEL, RectF(300, 300, 40, 20));
        static_cast<CLabelItem*>(typed.get())->SetText(wxT("Crypt"));
        RectF dirty(1, 2, 3, 4);
        EXPECT_EQ(area->AddLabel(typed.get(), CAppData(), &dirty), nullptr);
        EXPECT_EQ(labels.size(), 3u);
        EXPECT_EQ(labels[1], second) << "the label keeps its object";
        EXPECT_EQ(second->GetText(), wxString(wxT("Crypt")));
        EXPECT_FALSE(second->IsEditing());
        EXPECT_FALSE(second->IsSelected());
        EXPECT_EQ(third->GetText(), wxString());
        EXPECT_TRUE(third->IsSelected());
        EXPECT_TRUE(third->IsEditing());
        EXPECT_EQ(area->selectedChildren, std::list<CItem*>{third});
        EXPECT_TRUE(dirty.Equals(RectF(1, 2, 3, 4)));

        // With none selected the new label is appended and returned.
        third->SetSelected(false, PointF(0, 0), CAppData());
        area->UpdateSelectionList();
        CItem* added = area->AddLabel(typed.get(), CAppData(), nullptr);
        ASSERT_EQ(labels.size(), 4u);
        EXPECT_EQ(labels.back(), added);
        EXPECT_EQ(static_cast<CLabelItem*>(added)->GetText(), wxString(wxT("Crypt")));
    }
}

// A door goes to the last visible wall under its position, else to the room's or corridor's own
// list; a cave keeps none. The area is drawn again and the changed area is its bounds.
TEST(AreaChildHooks, DoorsGoToTheLastVisibleWallUnderThem)
{
    for (ItemType areaKind : AreaKinds()) {
        SCOPED_TRACE(std::to_string(areaKind));
        auto area = Area(areaKind);
        CDungeonChildLists& lists = ListsOf(area.get());
        auto door = Item(ITEM_DOOR_WINDOW, RectF(45, 45, 10, 10));  // at (50, 50)
        landtest::Slots slots;
        Bitmap** own = slots.Make();
        area->CItem::AssignRenderBitmap(own);

        // No wall: the area's own list (none for a cave); the area's own bitmap is drawn again.
        RectF dirty;
        CItem* kept = area->AddDoorWin(door.get(), CAppData(), &dirty);
        EXPECT_TRUE(dirty.Equals(area->GetBounds(false)));
        EXPECT_NE(*own, nullptr);
        if (areaKind == ITEM_CAVE) {
            EXPECT_EQ(kept, nullptr);
            EXPECT_TRUE(lists.doorWins.empty());
        } else {
            ASSERT_NE(kept, nullptr);
            EXPECT_EQ(lists.doorWins, std::vector<CItem*>{kept});
            EXPECT_EQ(typeid(*kept), typeid(CDoorWinItem));
        }
        const size_t ownDoors = lists.doorWins.size();

        // Two walls through the position and a later hidden one: the later visible wall takes it.
        for (int i = 0; i < 3; ++i)
            lists.walls.push_back(MakeChild(ITEM_WALL, RectF(10.0f + float(i), 10.0f + float(i), 80, 80)));
        lists.walls[2]->SetVisibility(false);
        auto wallDoors = [&](size_t w) { return DoorsOf(lists.walls[w]).size(); };
        kept = area->AddDoorWin(door.get(), CAppData(), &dirty);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(wallDoors(0), 0u);
        ASSERT_EQ(wallDoors(1), 1u);
        EXPECT_EQ(wallDoors(2), 0u);
        EXPECT_EQ(DoorsOf(lists.walls[1]).back(), kept);
        EXPECT_EQ(lists.doorWins.size(), ownDoors);
        EXPECT_TRUE(dirty.Equals(area->GetBounds(false)));

        // Off every wall: back to the area's own list, or nothing in a cave.
        auto away = Item(ITEM_DOOR_WINDOW, RectF(295, 95, 10, 10));
        kept = area->AddDoorWin(away.get(), CAppData(), nullptr);
        EXPECT_EQ(kept == nullptr, areaKind == ITEM_CAVE);
        EXPECT_EQ(wallDoors(1), 1u);
    }
}
