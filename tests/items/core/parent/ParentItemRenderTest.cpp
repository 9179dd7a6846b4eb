// Re-rendering a parent and its children after an undo step or a refresh, handing down the view
// context, the base combined pre-render, drawing the combined bitmap and binding the slots.
#include <gtest/gtest.h>

#include "items/ParentCoreTestSupport.h"

using namespace coretest;
using Gdiplus::Bitmap;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// A landmass (or, with another kind, a wall) holding a door-window, a structure far away at
// (800, 800), and a room holding a pool.
struct Tree {
    explicit Tree(ItemType parentKind = ITEM_LANDMASS)
        : parent(parentKind, R(0, 0, 1000, 1000),
                 {ITEM_CLOSED_AREA, ITEM_DOOR_WINDOW, ITEM_STRUCTURE}, PATH_KIND_CLOSED)
    {
        door = parent.Add(new CLeaf(ITEM_DOOR_WINDOW, R(50, 50, 20, 20)));
        far = parent.Add(new CLeaf(ITEM_STRUCTURE, R(800, 800, 50, 50)));
        room = parent.Add(new CParent(ITEM_CLOSED_AREA, R(100, 100, 200, 200), {ITEM_POOL, ITEM_DOOR_WINDOW}));
        pool = room->Add(new CLeaf(ITEM_POOL, R(150, 150, 20, 20)));
        roomDoor = room->Add(new CLeaf(ITEM_DOOR_WINDOW, R(120, 120, 10, 10)));
    }
    CParent parent;
    CLeaf* door;
    CLeaf* far;
    CParent* room;
    CLeaf* pool;
    CLeaf* roomDoor;
};

} // namespace

TEST(ParentRender, ReRenderPropagatesByActionAndTarget)
{
    enum Ids { NoList, ParentListed, NothingListed };
    struct Case {
        const char* name;
        ItemType parentKind;
        PathKind parentPath;
        RectF area;
        Ids ids;
        UndoRedoAction action;
        UndoRedoTarget target;
        // expected: children re-rendered (door, far, room, pool), ids appended, own re-render
        bool door, far, room, pool;
        std::vector<int> appended;  // 0 door, 1 far, 2 room, 3 pool, 4 room's door
        bool ownRender;
    };
    const RectF all(0, 0, 0, 0);
    const RectF nearRoom(140, 140, 40, 40);  // meets the room and its pool only
    const Case cases[] = {
        {"plain refresh", ITEM_LANDMASS, PATH_KIND_CLOSED, all, NoList, UNDO_ACTION_NONE, UNDO_TARGET_NONE,
         true, true, true, true, {}, true},
        {"move of the parent", ITEM_LANDMASS, PATH_KIND_CLOSED, all, ParentListed, UNDO_ACTION_MOVE,
         UNDO_TARGET_NONE, true, true, true, true, {0, 1, 2, 4, 3}, true},
        {"flip of the parent", ITEM_LANDMASS, PATH_KIND_CLOSED, all, ParentListed, UNDO_ACTION_VERTICAL_FLIP,
         UNDO_TARGET_NONE, true, true, true, true, {0, 1, 2, 4, 3}, true},
        {"change of the parent: doors only", ITEM_LANDMASS, PATH_KIND_CLOSED, all, ParentListed,
         UNDO_ACTION_CHANGE, UNDO_TARGET_NONE, true, true, true, true, {0}, true},
        {"area skips what lies outside", ITEM_LANDMASS, PATH_KIND_CLOSED, nearRoom, NoList, UNDO_ACTION_NONE,
         UNDO_TARGET_NONE, false, false, true, true, {}, true},
        {"add branch visits everything", ITEM_LANDMASS, PATH_KIND_CLOSED, nearRoom, NothingListed,
         UNDO_ACTION_ADD_BRANCH, UNDO_TARGET_OPENING, true, true, true, true, {}, false},
        {"add branch on an open parent", ITEM_WALL, PATH_KIND_OPEN, nearRoom, NothingListed,
         UNDO_ACTION_ADD_BRANCH, UNDO_TARGET_RIVER, true, true, true, true, {}, true},
        {"landmass not listed, river", ITEM_LANDMASS, PATH_KIND_CLOSED, all, NothingListed, UNDO_ACTION_SCALE,
         UNDO_TARGET_RIVER, true, true, true, true, {}, true},
        {"landmass not listed, no target", ITEM_LANDMASS, PATH_KIND_CLOSED, all, NothingListed,
         UNDO_ACTION_SCALE, UNDO_TARGET_NONE, true, true, true, true, {}, true},
        {"landmass not listed, opening", ITEM_LANDMASS, PATH_KIND_CLOSED, all, NothingListed,
         UNDO_ACTION_SCALE, UNDO_TARGET_OPENING, true, true, true, true, {}, false},
        {"wall not listed, opening", ITEM_WALL, PATH_KIND_CLOSED, all, NothingListed, UNDO_ACTION_CHANGE,
         UNDO_TARGET_OPENING, true, true, true, true, {}, true},
        {"wall not listed, tower", ITEM_WALL, PATH_KIND_CLOSED, all, NothingListed, UNDO_ACTION_CHANGE,
         UNDO_TARGET_WALL_TOWER, true, true, true, true, {}, true},
        {"wall not listed, river", ITEM_WALL, PATH_KIND_CLOSED, all, NothingListed, UNDO_ACTION_CHANGE,
         UNDO_TARGET_RIVER, true, true, true, true, {}, false},
        {"wall not listed, no target", ITEM_WALL, PATH_KIND_CLOSED, all, NothingListed, UNDO_ACTION_CHANGE,
         UNDO_TARGET_NONE, true, true, true, true, {}, false},
        // the doors stand on the wall's line, whatever step changed it
        {"wall listed, no target", ITEM_WALL, PATH_KIND_CLOSED, all, ParentListed, UNDO_ACTION_ADD_TO,
         UNDO_TARGET_NONE, true, true, true, true, {0}, true},
    };
    // The walk that hands the call to every concerned child. (Following the changes, a child
    // neither listed nor water nor a parent is passed over: its own re-render would draw nothing
    // for such a list; the frame's seeded undo runs check that by the pixels.)
    CParentItem::SetFollowChanges(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree t(c.parentKind);
        t.parent.pathType = c.parentPath;
        t.parent.WriteAppData().m_nToolSubType = TOOL_TRANSFORM;
        std::vector<int> ids;
        if (c.ids == ParentListed)
            ids.push_back(t.parent.GetItemID());
        if (c.ids == NothingListed)
            ids.push_back(-7);
        const size_t before = ids.size();
        t.parent.ReRenderAll(c.area, c.ids == NoList ? nullptr : &ids, c.action, c.target);

        EXPECT_EQ(t.door->log.reRenders, c.door ? 1 : 0);
        EXPECT_EQ(t.far->log.reRenders, c.far ? 1 : 0);
        EXPECT_EQ(t.room->log.reRenders, c.room ? 1 : 0);
        EXPECT_EQ(t.pool->log.reRenders, c.pool ? 1 : 0);
        const CItem* byIndex[] = {t.door, t.far, t.room, t.pool, t.roomDoor};
        std::vector<int> expected;
        for (int k : c.appended)
            expected.push_back(byIndex[k]->GetItemID());
        EXPECT_EQ(std::vector<int>(ids.begin() + static_cast<long>(before), ids.end()), expected);
        // An appended child is listed by the time its own re-render runs.
        if (std::find(c.appended.begin(), c.appended.end(), 3) != c.appended.end()) {
            EXPECT_TRUE(t.pool->log.idListedAtReRender);
        }
        EXPECT_EQ(t.parent.log.preRenderItems, c.ownRender ? 1 : 0);
        if (c.ownRender) {
            EXPECT_TRUE(t.parent.log.lastPreRenderRect.Equals(c.area));
        }
        // The combined pre-render runs in every case, with the area and the flag set.
        EXPECT_EQ(t.parent.preRenderCombined, 1);
        EXPECT_TRUE(t.parent.lastCombinedRect.Equals(c.area));
        EXPECT_TRUE(t.parent.lastCombinedFlag);
        // Every child, concerned or not, received the parent's context.
        EXPECT_EQ(t.far->appData.GetTool(), TOOL_TRANSFORM);
        EXPECT_EQ(t.pool->appData.GetTool(), TOOL_TRANSFORM);
    }
    CParentItem::SetFollowChanges(true);
}

TEST(ParentRender, ChangingTheToolClearsTheChosenSubpathThroughTheWholeTree)
{
    Tree t;
    for (CItem* item : std::vector<CItem*>{&t.parent, t.room, t.pool, t.far})
        item->selectedSegment = 1;
    CAppData same = t.parent.appData;
    same.m_bShiftDown = true;
    t.parent.SetAppData(same);
    for (CItem* item : std::vector<CItem*>{&t.parent, t.room, t.pool, t.far}) {
        EXPECT_EQ(item->selectedSegment, 1);
        EXPECT_TRUE(item->appData.m_bShiftDown);
    }
    CAppData other = same;
    other.m_nToolSubType = TOOL_POINTS_EDIT;
    t.parent.SetAppData(other);
    for (CItem* item : std::vector<CItem*>{&t.parent, t.room, t.pool, t.far}) {
        EXPECT_EQ(item->selectedSegment, -1);
        EXPECT_EQ(item->appData.GetTool(), TOOL_POINTS_EDIT);
    }
}

// A long list, as on a big map: every child, the last ones and those of a nested parent
// included, receives the context.
TEST(ParentRender, HandingDownReachesEveryChildOfALongList)
{
    Tree t;
    std::vector<CItem*> all{t.door, t.far, t.room, t.pool, t.roomDoor};
    for (int i = 0; i < 40; ++i)
        all.push_back(t.parent.Add(new CLeaf(ITEM_STRUCTURE, R(10.0f * float(i), 900, 8, 8))));
    for (int i = 0; i < 12; ++i)
        all.push_back(t.room->Add(new CLeaf(ITEM_POOL, R(110.0f + float(i), 110, 4, 4))));
    for (CItem* item : all)
        item->selectedSegment = 2;
    CAppData other = t.parent.appData;
    other.m_nToolSubType = TOOL_POINTS_EDIT;
    other.m_ptMouse = PointF(17, 23);
    t.parent.SetAppData(other);
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i]->appData.GetTool(), TOOL_POINTS_EDIT) << "child " << i;
        EXPECT_EQ(all[i]->appData.m_ptMouse.X, 17.0f) << "child " << i;
        EXPECT_EQ(all[i]->selectedSegment, -1) << "child " << i;
    }
}

TEST(ParentRender, BindingBitmapsRenumbersTheParent)
{
    CParent parent(ITEM_CAVE, R(0, 0, 10, 10), {});
    Bitmap* own = nullptr;
    Bitmap* combined = nullptr;
    parent.AssignRenderBitmap(&own, &combined);
    const int first = parent.GetItemID();
    parent.AssignRenderBitmap(&own, &combined);
    EXPECT_NE(parent.GetItemID(), first);
    EXPECT_EQ(parent.renderBitmap, &own);
    EXPECT_EQ(parent.secondRenderBitmap, &combined);
}

TEST(ParentRender, BaseCombinedPreRenderClearsTheDragOfAnUnselectedParent)
{
    CParent parent(ITEM_CAVE, R(0, 0, 10, 10), {});
    parent.WriteAppData().m_bDragging = true;
    parent.selected = true;
    parent.CParentItem::PreRenderCombined(false, wxString(), R(1, 1, 5, 5), true);
    EXPECT_TRUE(parent.appData.m_bDragging);
    EXPECT_EQ(parent.log.preRenderItems, 1);
    EXPECT_TRUE(parent.log.lastPreRenderRect.Equals(R(0, 0, 0, 0)));
    parent.selected = false;
    parent.CParentItem::PreRenderCombined(false, wxString(), R(1, 1, 5, 5), true);
    EXPECT_FALSE(parent.appData.m_bDragging);
}

namespace {

// A parent whose combined pre-render paints its combined bitmap green at the parent's size.
class CPaintingParent : public CParent
{
public:
    using CParent::CParent;
    void PreRenderCombined(bool live, wxString name, RectF rect, bool flag) override
    {
        CParent::PreRenderCombined(live, name, rect, flag);
        if (secondRenderBitmap == nullptr)
            return;
        delete *secondRenderBitmap;
        const RectF b = GetBounds(false);
        *secondRenderBitmap = new Bitmap(static_cast<int>(b.Width), static_cast<int>(b.Height),
                                         PixelFormat32bppPARGB);
        Gdiplus::Graphics g(*secondRenderBitmap);
        g.Clear(Gdiplus::Color(255, 0, 200, 0));
    }
};

} // namespace

TEST(ParentRender, RenderItemDrawsTheCombinedBitmapAtTheTruncatedCornerAndMakesItWhenMissing)
{
    CPaintingParent parent(ITEM_CAVE, R(10.7f, 20.9f, 30, 30), {});
    Bitmap* own = nullptr;
    Bitmap* combined = nullptr;
    parent.AssignRenderBitmap(&own, &combined);

    Bitmap target(100, 100, PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&target);
    g.Clear(Gdiplus::Color(0, 0, 0, 0));

    parent.visible = false;
    parent.RenderItem(&g);
    EXPECT_EQ(combined, nullptr);
    EXPECT_EQ(parent.preRenderCombined, 0);

    parent.visible = true;
    parent.RenderItem(&g);
    ASSERT_NE(combined, nullptr);
    EXPECT_EQ(parent.preRenderCombined, 1);
    EXPECT_TRUE(parent.lastCombinedRect.Equals(R(0, 0, 0, 0)));
    EXPECT_FALSE(parent.lastCombinedFlag);
    Gdiplus::Color c;
    // Drawn at (10, 20), not at (10.7, 20.9) nor rounded to (11, 21): 30 x 30 unscaled.
    target.GetPixel(10, 20, &c);
    EXPECT_EQ(c.GetAlpha(), 255);
    EXPECT_GE(c.GetGreen(), 190);
    target.GetPixel(39, 49, &c);
    EXPECT_EQ(c.GetAlpha(), 255);
    target.GetPixel(9, 25, &c);
    EXPECT_EQ(c.GetAlpha(), 0);
    target.GetPixel(40, 30, &c);
    EXPECT_EQ(c.GetAlpha(), 0);

    // Present already: drawn without a new pre-render.
    parent.RenderItem(&g);
    EXPECT_EQ(parent.preRenderCombined, 1);
    delete own;
    delete combined;
}
