// Handing the view context down to the children: a parent whose children all still hold what
// it gave them last leaves them alone, and every child ends exactly as a plain walk over every
// child would leave it, whatever happened to the lists and the copies in between.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "items/ParentCoreTestSupport.h"

using namespace coretest;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// A leaf that counts the contexts handed to it.
class CCounted : public CLeaf
{
public:
    CCounted(ItemType type, RectF rect) : CLeaf(type, rect) {}
    CItem* Clone() override { return new CCounted(*this); }
    void SetAppData(const CAppData& data) override
    {
        ++handed;
        CLeaf::SetAppData(data);
    }
    int handed = 0;
};

// What a hand-down leaves in an item.
struct Held {
    CAppData data;
    int selectedSegment;
};

// Field by field through the bytes: the copies are compared with their padding zeroed.
bool SameHeld(const Held& a, const Held& b)
{
    CAppData x, y;
    std::memset(static_cast<void*>(&x), 0, sizeof x);
    std::memset(static_cast<void*>(&y), 0, sizeof y);
    x = a.data;
    y = b.data;
    return std::memcmp(static_cast<const void*>(&x), static_cast<const void*>(&y), sizeof x) == 0 &&
           a.selectedSegment == b.selectedSegment;
}

// Every descendant of the parent, depth first, nested parents before their children.
void Descendants(CParentItem* parent, std::vector<CItem*>& out)
{
    std::vector<CItem*> children;
    parent->GetAllChildrenVector(&children);
    for (CItem* child : children) {
        out.push_back(child);
        if (auto* nested = dynamic_cast<CParentItem*>(child))
            Descendants(nested, out);
    }
}

// How many times the counted items among them were handed the view context.
int HandedTotal(const std::vector<CItem*>& all)
{
    int total = 0;
    for (CItem* item : all)
        if (auto* counted = dynamic_cast<CCounted*>(item))
            total += counted->handed;
    return total;
}

std::vector<Held> Snapshot(CParentItem* parent)
{
    std::vector<CItem*> all;
    Descendants(parent, all);
    std::vector<Held> held;
    for (CItem* item : all)
        held.push_back({item->appData, item->selectedSegment});
    return held;
}

// The plain walk, done by hand: every item at every depth given the context by the item-level
// operation (the leaves here have no other), the parents' own copies included.
void PlainWalk(CParentItem* parent, const CAppData& data)
{
    std::vector<CItem*> all;
    Descendants(parent, all);
    for (CItem* item : all)
        item->CItem::SetAppData(data);
}

// A map: the top parent (a landmass) with doors, structures and rooms; each room holds pools
// and doors of its own.
struct Map {
    Map() : top(ITEM_LANDMASS, R(0, 0, 4000, 4000), {ITEM_CLOSED_AREA, ITEM_DOOR_WINDOW, ITEM_STRUCTURE})
    {
        for (int i = 0; i < 3; ++i)
            rooms.push_back(top.Add(new CParent(ITEM_CLOSED_AREA, R(100.0f + 500.0f * float(i), 100, 400, 400),
                                                {ITEM_POOL, ITEM_DOOR_WINDOW})));
        for (int i = 0; i < 20; ++i)
            top.Add(new CCounted(i % 2 == 0 ? ITEM_STRUCTURE : ITEM_DOOR_WINDOW, R(10.0f * float(i), 900, 8, 8)));
        for (CParent* room : rooms)
            for (int i = 0; i < 4; ++i)
                room->Add(new CCounted(ITEM_POOL, R(120.0f + float(i), 120, 4, 4)));
    }
    CParent top;
    std::vector<CParent*> rooms;
};

CAppData Context(std::mt19937& random)
{
    CAppData data;
    const ToolSubType tools[] = {TOOL_SELECT, TOOL_TRANSFORM, TOOL_POINTS_EDIT};
    data.m_nToolSubType = tools[random() % 3];
    data.m_zoomToolSettings.ZoomFactor = 0.25 * double(1 + random() % 8);
    data.m_ptMouse = PointF(float(random() % 4000), float(random() % 4000));
    data.m_bDragging = random() % 4 == 0;
    return data;
}

// One of the things that happen between two paints, chosen by the seed.
void Change(Map& map, std::mt19937& random, CAppData& data, std::vector<CItem*>& spare)
{
    std::vector<CItem*>& pools = map.rooms[random() % map.rooms.size()]->lists.at(ITEM_POOL);
    std::vector<CItem*>& doors = map.top.lists.at(ITEM_DOOR_WINDOW);
    switch (random() % 13) {
    case 0:  // nothing at all: the next paint finds everything as it was
        break;
    case 1:  // a new item
        doors.push_back(new CCounted(ITEM_DOOR_WINDOW, R(float(random() % 900), 50, 6, 6)));
        break;
    case 2:  // a delete
        if (!pools.empty()) {
            const auto at = pools.begin() + long(random() % pools.size());
            delete *at;
            pools.erase(at);
        }
        break;
    case 3:  // a paste: copies of items already there
        if (!doors.empty())
            for (int i = 0; i < 3; ++i)
                doors.push_back(doors[random() % doors.size()]->Clone());
        break;
    case 4:  // undo or redo: a list put back from copies, in place of the items it held
        {
            std::vector<CItem*> restored;
            for (CItem* item : pools)
                restored.push_back(item->Clone());
            CParentItem::DeleteChildrenArray(&pools);
            pools = restored;
        }
        break;
    case 5:  // an item moves between parents without being made anew (a drag into a room)
        if (!doors.empty()) {
            CItem* moved = doors.back();
            doors.pop_back();
            map.rooms[random() % map.rooms.size()]->lists.at(ITEM_DOOR_WINDOW).push_back(moved);
        }
        break;
    case 6:  // an item parked outside the map (kept by another document) comes back
        if (!spare.empty()) {
            pools.push_back(spare.back());
            spare.pop_back();
        } else if (!pools.empty()) {
            spare.push_back(pools.back());
            pools.pop_back();
        }
        break;
    case 7:  // a transform writes the dragging flag into one item's copy
        if (!pools.empty())
            pools[random() % pools.size()]->WriteAppData().m_bDragging = true;
        break;
    case 8:  // a tool hands one item a context of its own
        if (!doors.empty())
            doors[random() % doors.size()]->SetAppData(Context(random));
        break;
    case 9:  // a room given a context of its own (its children with it)
        map.rooms[random() % map.rooms.size()]->SetAppData(Context(random));
        break;
    case 11:  // a move hands each selected item the copy it mostly holds already
        if (!pools.empty()) {
            CItem* item = random() % 3 == 0 ? static_cast<CItem*>(map.rooms[random() % map.rooms.size()])
                                            : pools[random() % pools.size()];
            CAppData same = item->appData;
            if (random() % 2 == 0)
                same.m_bDragging = !same.m_bDragging;   // and now and then one that differs
            item->SetAppData(same);
        }
        break;
    case 10:  // an item replaced in its place by a new one, most likely made where the old one was
        if (!pools.empty()) {
            const size_t at = random() % pools.size();
            delete pools[at];
            pools[at] = new CCounted(ITEM_POOL, R(130, 130, 4, 4));
        }
        break;
    default:  // zoom, tool or pointer changed
        data = Context(random);
        break;
    }
}

} // namespace

TEST(ParentHandDown, EveryChildEndsAsThePlainWalkLeavesIt)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        Map map, other;  // other: the document switched to and back
        std::vector<CItem*> spare;
        CAppData data = Context(random);
        CAppData otherData = Context(random);
        map.top.SetAppData(data);
        for (int step = 0; step < 60; ++step) {
            SCOPED_TRACE(step);
            Change(map, random, data, spare);
            if (random() % 5 == 0) {
                // A paint of the other document in between, with a context of its own.
                Change(other, random, otherData, spare);
                other.top.SetAppData(otherData);
            }
            map.top.SetAppData(data);
            // Checked only now and then, so that hand-downs that found nothing to do follow one
            // another too: a copy left stale would survive them and be found here.
            if (random() % 3 != 0)
                continue;
            const std::vector<Held> fast = Snapshot(&map.top);
            PlainWalk(&map.top, data);
            const std::vector<Held> plain = Snapshot(&map.top);
            ASSERT_EQ(fast.size(), plain.size());
            for (size_t i = 0; i < fast.size(); ++i)
                EXPECT_TRUE(SameHeld(fast[i], plain[i])) << "descendant " << i;
        }
        for (CItem* item : spare)
            delete item;
    }
}

TEST(ParentHandDown, AQuietRepaintVisitsNoChildButAChangeReachesThemAll)
{
    Map map;
    CAppData data;
    data.m_nToolSubType = TOOL_TRANSFORM;
    map.top.SetAppData(data);
    std::vector<CItem*> all;
    Descendants(&map.top, all);
    const auto handedTotal = [&] { return HandedTotal(all); };
    const int first = handedTotal();
    EXPECT_EQ(first, 20 + 3 * 4);

    // The same context again and again: no child is visited; the parent's own copy still is.
    map.top.WriteAppData().m_bDragging = true;
    for (int i = 0; i < 5; ++i)
        map.top.SetAppData(data);
    EXPECT_EQ(handedTotal(), first);
    EXPECT_FALSE(map.top.appData.m_bDragging);

    // An item handed the copy it holds (the arrow move does so) writes nothing: the next paint
    // still visits no child. One handed a different copy makes the next paint reach them all.
    CItem* pool = map.rooms[1]->lists.at(ITEM_POOL)[2];
    const std::uint64_t writes = CItem::GetAppDataWrites();
    pool->SetAppData(CAppData(pool->appData));
    map.rooms[0]->SetAppData(CAppData(map.rooms[0]->appData));
    EXPECT_EQ(CItem::GetAppDataWrites(), writes);
    map.top.SetAppData(data);
    EXPECT_EQ(handedTotal(), first + 1);
    CAppData dragging = data;
    dragging.m_bDragging = true;
    pool->SetAppData(dragging);
    EXPECT_TRUE(pool->appData.m_bDragging);
    map.top.SetAppData(data);
    EXPECT_FALSE(pool->appData.m_bDragging);
    const int afterChange = handedTotal();
    EXPECT_EQ(afterChange, 2 * first + 2);

    // One changed field reaches every child again, those of the rooms too.
    data.m_ptMouse = PointF(5, 6);
    map.top.SetAppData(data);
    EXPECT_EQ(handedTotal(), afterChange + first);
    for (CItem* item : all)
        EXPECT_EQ(item->appData.m_ptMouse.X, 5.0f);
}

// A full re-render hands each child the parent's copy on its way: where all of them still hold
// it from the last hand-down, none is visited for it; whatever happened in between, every item at
// every depth ends holding the parent's copy.
TEST(ParentHandDown, AReRenderLeavesEveryItemHoldingTheParentsCopy)
{
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        Map map;
        std::vector<CItem*> spare;
        CAppData data = Context(random);
        map.top.SetAppData(data);
        for (int step = 0; step < 40; ++step) {
            SCOPED_TRACE(step);
            Change(map, random, data, spare);
            const unsigned how = random() % 3;
            if (how == 0)
                map.top.SetAppData(data);  // a paint first: the children hold the copy already
            else if (how == 1)
                map.top.WriteAppData() = data;  // the parent's own copy changed alone
            std::vector<CItem*> all;
            Descendants(&map.top, all);
            const auto handedTotal = [&] { return HandedTotal(all); };
            const int before = handedTotal();
            map.top.ReRenderAll(RectF(0, 0, 0, 0), nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
            for (size_t i = 0; i < all.size(); ++i)
                EXPECT_TRUE(CItem::SameAppData(all[i]->appData, map.top.appData)) << "descendant " << i;
            if (how == 0) {
                EXPECT_EQ(before, handedTotal()) << "children that held the copy were handed it again";
            }
        }
        for (CItem* item : spare)
            delete item;
    }
}
