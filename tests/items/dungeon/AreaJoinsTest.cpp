// Walls, paths and streams added to rooms, corridors and caves: kept as copies, or (Merge on)
// joined into the first touched child, which a second touched child then absorbs; the layers
// records posted for it, the changed area and the selection left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "items/dungeon/AreaChildHooks.h"
#include "items/dungeon/AreaStorageTestSupport.h"
#include "items/dungeon/DungeonTestSupport.h"
#include "items/landmass/LandmassTestSupport.h"

using namespace Gdiplus;
using dungeontest::AreaKinds;
using dungeontest::ListsOf;
using landtest::CRecordingServices;
using landtest::MakeChild;

namespace {

// A line from a to b of the kind (walls, paths and streams are 4 px bands along it).
CItem* Line(ItemType kind, PointF a, PointF b)
{
    return MakeChild(kind, RectF(a.X, a.Y, b.X - a.X, b.Y - a.Y));
}

std::unique_ptr<CItem> Drawn(ItemType kind, PointF a, PointF b, bool merge = true, MapPenType pen = PEN_LINE)
{
    std::unique_ptr<CItem> item(Line(kind, a, b));
    item->GetToolSettings()->Merge = merge;
    item->GetToolSettings()->PenType = pen;
    return item;
}

std::unique_ptr<CParentItem> Area(ItemType kind)
{
    return std::unique_ptr<CParentItem>(static_cast<CParentItem*>(MakeChild(kind, RectF(0, 0, 500, 500))));
}

CItem* Add(CParentItem& area, CItem* item, RectF* dirty, int landmass = 3, int parent = 4)
{
    switch (item->GetItemType()) {
    case ITEM_WALL: return area.AddWall(item, CAppData(), dirty, landmass, parent);
    case ITEM_PATH: return area.AddPath(item, CAppData(), dirty, landmass, parent);
    default: return area.AddStream(item, CAppData(), dirty, landmass, parent);
    }
}

std::vector<CItem*>& DoorsOf(CItem* wall)
{
    return *static_cast<CParentItem*>(wall)->GetItemArrayForItem(ITEM_DOOR_WINDOW);
}

const ItemType kJoinable[] = {ITEM_WALL, ITEM_PATH, ITEM_STREAM};

// A path that notes the points its hit test is asked about and the items merged into it.
class CSpyPath : public CPathItem
{
public:
    using CPathItem::ContainsPoint;
    bool ContainsPoint(CAppData data) override
    {
        asked.push_back(data.m_ptDown);
        return CPathItem::ContainsPoint(data);
    }
    bool Merge(CItem* other, BooleanPathOperation operation, wxProgressDialog* progress) override
    {
        merged.push_back(other);
        return CPathItem::Merge(other, operation, progress);
    }
    std::vector<PointF> asked;
    std::vector<CItem*> merged;
};

CSpyPath* SpyPath(PointF a, PointF b)
{
    auto* spy = new CSpyPath();
    std::unique_ptr<CItem> model(Line(ITEM_PATH, a, b));
    static_cast<CPathItem&>(*spy) = static_cast<CPathItem&>(*model);
    return spy;
}

} // namespace

// Merge off, or nothing touched: a copy is appended and returned; the changed area is its bounds.
TEST(AreaJoins, KeptAsACopyWithoutMergeOrTouch)
{
    CRecordingServices services;
    for (ItemType kind : kJoinable) {
        SCOPED_TRACE(std::to_string(kind));
        auto area = Area(ITEM_CLOSED_AREA);
        std::vector<CItem*>& list = *ListsOf(area.get()).AnyList(kind);
        list.push_back(Line(kind, PointF(10, 10), PointF(100, 10)));

        auto onward = Drawn(kind, PointF(100, 10), PointF(200, 10), false);
        RectF dirty;
        CItem* kept = Add(*area, onward.get(), &dirty);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(list.size(), 2u);
        EXPECT_EQ(list.back(), kept);
        EXPECT_TRUE(dirty.Equals(kept->GetBounds(false)));

        auto apart = Drawn(kind, PointF(10, 300), PointF(100, 300));
        kept = Add(*area, apart.get(), &dirty);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(list.size(), 3u);
        EXPECT_TRUE(dirty.Equals(kept->GetBounds(false)));
        EXPECT_EQ(typeid(*kept), typeid(*apart));
        EXPECT_TRUE(services.deleted.empty());
    }
}

// Only a newly kept wall wakes the lights it meets; a wall joined into another does not.
TEST(AreaJoins, ANewWallGrowsTheChangedAreaByTheLightsItMeets)
{
    auto area = Area(ITEM_CAVE);
    CDungeonChildLists& lists = ListsOf(area.get());
    lists.lightSources.push_back(landtest::StandInLight(RectF(100, 100, 100, 100)));
    lists.walls.push_back(Line(ITEM_WALL, PointF(10, 150), PointF(120, 150)));

    auto apart = Drawn(ITEM_WALL, PointF(150, 180), PointF(300, 180));
    RectF dirty;
    ASSERT_NE(Add(*area, apart.get(), &dirty), nullptr);
    EXPECT_FLOAT_EQ(dirty.X, 100.0f);
    EXPECT_TRUE(dirty.Contains(lists.walls.back()->GetBounds(false)));

    auto onward = Drawn(ITEM_WALL, PointF(120, 150), PointF(130, 150));
    EXPECT_EQ(Add(*area, onward.get(), &dirty), nullptr);
    EXPECT_TRUE(dirty.Equals(lists.walls[0]->GetBounds(false)));
    EXPECT_LT(dirty.Y + dirty.Height, 200.0f) << "not grown to the light";
}

// The first point touching child 0: child 0 takes the new line in; nothing is posted.
TEST(AreaJoins, TheFirstTouchedChildTakesTheNewLineIn)
{
    CRecordingServices services;
    for (ItemType areaKind : AreaKinds()) {
        for (ItemType kind : kJoinable) {
            SCOPED_TRACE(std::to_string(areaKind) + " " + std::to_string(kind));
            auto area = Area(areaKind);
            std::vector<CItem*>& list = *ListsOf(area.get()).AnyList(kind);
            list.push_back(Line(kind, PointF(10, 10), PointF(100, 10)));
            list.push_back(Line(kind, PointF(10, 200), PointF(100, 200)));
            CItem* first = list[0];

            auto onward = Drawn(kind, PointF(100, 10), PointF(250, 10));
            RectF dirty;
            EXPECT_EQ(Add(*area, onward.get(), &dirty), nullptr);
            ASSERT_EQ(list.size(), 2u);
            EXPECT_EQ(list[0], first);
            EXPECT_TRUE(dirty.Equals(first->GetBounds(false)));
            EXPECT_GT(dirty.X + dirty.Width, 250.0f) << "child 0 now reaches the new line's end";
            EXPECT_TRUE(services.deleted.empty());
            EXPECT_TRUE(services.refilled.empty());
            // The caller's item is still whole and its own.
            EXPECT_FLOAT_EQ(onward->GetStartingPoint().X, 100.0f);
        }
    }
}

// The last point on child 0 and the first on child 2: child 0 takes the line, child 2 absorbs
// child 0, which goes (out of the selection too) and is announced with the tabled record; walls
// also have the survivor's doors listed again.
TEST(AreaJoins, TheSecondTouchedChildAbsorbsTheFirst)
{
    for (ItemType areaKind : AreaKinds()) {
        for (ItemType kind : kJoinable) {
            SCOPED_TRACE(std::to_string(areaKind) + " " + std::to_string(kind));
            CRecordingServices services;
            auto area = Area(areaKind);
            std::vector<CItem*>& list = *ListsOf(area.get()).AnyList(kind);
            list.push_back(Line(kind, PointF(10, 10), PointF(100, 10)));
            list.push_back(Line(kind, PointF(10, 200), PointF(100, 200)));
            list.push_back(Line(kind, PointF(300, 10), PointF(400, 10)));
            CItem* first = list[0];
            CItem* survivor = list[2];
            if (kind == ITEM_WALL)
                for (float x : {30.0f, 60.0f})
                    DoorsOf(first).push_back(
                        MakeChild(ITEM_DOOR_WINDOW, RectF(x, 6, 8, 8)));
            first->SetSelected(true, PointF(50, 10), CAppData());
            area->UpdateSelectionList();
            ASSERT_EQ(area->selectedChildren.size(), 1u);

            auto between = Drawn(kind, PointF(300, 10), PointF(100, 10));
            RectF dirty;
            EXPECT_EQ(Add(*area, between.get(), &dirty, 3, 4), nullptr);
            ASSERT_EQ(list.size(), 2u);
            EXPECT_EQ(list[1], survivor);
            EXPECT_TRUE(area->selectedChildren.empty()) << "no entry for the destroyed child";
            // The changed area is child 0's after it took the line in, not the survivor's.
            EXPECT_FLOAT_EQ(dirty.X, 8.0f);
            EXPECT_NEAR(dirty.X + dirty.Width, 302.0f, 1.0f);
            EXPECT_GT(survivor->GetBounds(false).Width, 380.0f);

            ASSERT_EQ(services.deleted.size(), 1u);
            const CLayersItem& gone = services.deleted[0];
            EXPECT_EQ(gone.GetLandmassPosition(), 3);
            EXPECT_EQ(gone.GetParentPosition(), 4);
            EXPECT_EQ(gone.GetSecondParentPosition(), -1);
            EXPECT_EQ(gone.GetItemPosition(), 0);
            EXPECT_EQ(gone.GetParentItemType(), areaKind);
            EXPECT_EQ(gone.GetSecondParentItemType(), ITEM_NONE);
            EXPECT_EQ(gone.GetItemType(), kind);
            EXPECT_EQ(gone.GetRootType(), LAYER_ROOT_NONE);
            EXPECT_EQ(gone.GetVisible(), TREE_STATE_HIDDEN);
            EXPECT_TRUE(gone.GetItemName().empty());
            if (kind != ITEM_WALL) {
                EXPECT_TRUE(services.refilled.empty());
                continue;
            }
            ASSERT_EQ(services.refilled.size(), 1u);
            const CLayersItem& refill = services.refilled[0];
            EXPECT_EQ(refill.GetLandmassPosition(), 3);
            EXPECT_EQ(refill.GetParentPosition(), 4);
            EXPECT_EQ(refill.GetSecondParentPosition(), 1);
            EXPECT_EQ(refill.GetItemPosition(), -1);
            EXPECT_EQ(refill.GetParentItemType(), areaKind);
            EXPECT_EQ(refill.GetSecondParentItemType(), ITEM_WALL);
            EXPECT_EQ(refill.GetItemType(), ITEM_NONE);
            EXPECT_EQ(refill.GetRootType(), LAYER_ROOT_NONE);
            EXPECT_EQ(refill.GetVisible(), TREE_STATE_HIDDEN);
            EXPECT_EQ(DoorsOf(survivor).size(), 2u);
        }
    }
}

TEST(AreaJoins, OnlyTheFirstTwoTouchedChildrenTakePart)
{
    CRecordingServices services;
    auto area = Area(ITEM_CORRIDOR);
    std::vector<CItem*>& list = ListsOf(area.get()).paths;
    // Children 0 and 1 cross at (50, 50), where the new path starts; child 2 holds its end.
    list.push_back(Line(ITEM_PATH, PointF(0, 50), PointF(100, 50)));
    list.push_back(Line(ITEM_PATH, PointF(50, 0), PointF(50, 100)));
    list.push_back(Line(ITEM_PATH, PointF(200, 50), PointF(300, 50)));
    CItem* second = list[1];
    CItem* third = list[2];
    const RectF thirdBefore = third->GetBounds(false);

    auto drawn = Drawn(ITEM_PATH, PointF(50, 50), PointF(200, 50));
    EXPECT_EQ(Add(*area, drawn.get(), nullptr), nullptr);
    EXPECT_EQ(list, (std::vector<CItem*>{second, third}));
    EXPECT_TRUE(third->GetBounds(false).Equals(thirdBefore));
    ASSERT_EQ(services.deleted.size(), 1u);
    EXPECT_EQ(services.deleted[0].GetItemPosition(), 0);
}

TEST(AreaJoins, BothEndsOnOneChildJoinOnce)
{
    CRecordingServices services;
    auto area = Area(ITEM_CLOSED_AREA);
    std::vector<CItem*>& list = ListsOf(area.get()).streams;
    list.push_back(Line(ITEM_STREAM, PointF(10, 10), PointF(200, 10)));
    list.push_back(Line(ITEM_STREAM, PointF(10, 300), PointF(200, 300)));
    const int segments = list[0]->GetItemPath()->GetPointCount();
    auto drawn = Drawn(ITEM_STREAM, PointF(50, 10), PointF(150, 10));
    EXPECT_EQ(Add(*area, drawn.get(), nullptr), nullptr);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_GT(list[0]->GetItemPath()->GetPointCount(), segments);
    EXPECT_TRUE(services.deleted.empty());
}

// The first point is tried before the last, and the last only when the first misses; a
// shape-button line is merged as an outline rather than joined end to end.
TEST(AreaJoins, HitTestOrderAndTheShapePen)
{
    CRecordingServices services;
    auto area = Area(ITEM_CLOSED_AREA);
    std::vector<CItem*>& list = ListsOf(area.get()).paths;
    CSpyPath* apart = SpyPath(PointF(10, 300), PointF(100, 300));
    CSpyPath* target = SpyPath(PointF(10, 10), PointF(100, 10));
    list = {apart, target};

    auto drawn = Drawn(ITEM_PATH, PointF(100, 10), PointF(200, 100));
    EXPECT_EQ(Add(*area, drawn.get(), nullptr), nullptr);
    ASSERT_EQ(apart->asked.size(), 2u);
    EXPECT_TRUE(apart->asked[0].Equals(PointF(100, 10)));
    EXPECT_TRUE(apart->asked[1].Equals(PointF(200, 100)));
    ASSERT_EQ(target->asked.size(), 1u);
    EXPECT_TRUE(target->merged.empty()) << "joined end to end";

    auto shape = Drawn(ITEM_PATH, PointF(10, 300), PointF(60, 350), true, PEN_SHAPE);
    EXPECT_EQ(Add(*area, shape.get(), nullptr), nullptr);
    EXPECT_EQ(apart->merged, std::vector<CItem*>{shape.get()});
}

// Through AddItem the records carry parent position -1; without a main frame the join still
// happens and nothing is posted.
TEST(AreaJoins, AddItemPassesNoParentPositionAndNoFrameMeansNoRecords)
{
    for (bool frame : {true, false}) {
        SCOPED_TRACE(frame ? "frame" : "no frame");
        CRecordingServices services;
        services.mainFrame = frame;
        auto area = Area(ITEM_CAVE);
        std::vector<CItem*>& list = ListsOf(area.get()).walls;
        list.push_back(Line(ITEM_WALL, PointF(10, 10), PointF(100, 10)));
        list.push_back(Line(ITEM_WALL, PointF(300, 10), PointF(400, 10)));
        auto between = Drawn(ITEM_WALL, PointF(100, 10), PointF(300, 10));
        EXPECT_EQ(area->AddItem(between.get(), CAppData(), nullptr, 6), nullptr);
        EXPECT_EQ(list.size(), 1u);
        if (!frame) {
            EXPECT_TRUE(services.deleted.empty());
            EXPECT_TRUE(services.refilled.empty());
            continue;
        }
        ASSERT_EQ(services.deleted.size(), 1u);
        ASSERT_EQ(services.refilled.size(), 1u);
        EXPECT_EQ(services.deleted[0].GetLandmassPosition(), 6);
        EXPECT_EQ(services.deleted[0].GetParentPosition(), -1);
        EXPECT_EQ(services.refilled[0].GetParentPosition(), -1);
        EXPECT_EQ(services.refilled[0].GetSecondParentPosition(), 0);
    }
}

namespace {

// A seeded room, corridor or cave of walls, paths or streams for the scan comparison, the new
// line of the same kind and the view context of the add. The children lie on a 500 px square,
// some sharing endpoints, some bent, some reaching huge coordinates, a few selected, a few paths
// of a subclass; the line is
// drawn away from them, from a child's end or middle, onto a child's end or box corner, as a
// copy of a child, between two children's ends or out at huge coordinates.
struct ScanCase {
    std::unique_ptr<CParentItem> area;
    std::unique_ptr<CItem> drawn;
    CAppData data;
    std::vector<size_t> selected;  // positions in the child list
};

// The child drawn again as one polyline through the points.
void Bend(CItem* child, const std::vector<PointF>& points)
{
    if (auto* path = dynamic_cast<CPathItem*>(child))
        path->SetPolyline(points);
    else if (auto* stream = dynamic_cast<CStreamItem*>(child))
        stream->SetPolyline(points);
    else if (auto* wall = dynamic_cast<CWallItem*>(child))
        wall->SetPolyline(points);
}

ScanCase SeededScanCase(std::mt19937& rng, ItemType areaKind, ItemType kind)
{
    std::uniform_real_distribution<float> at(0.0f, 500.0f);
    std::uniform_int_distribution<int> die(0, 9);
    ScanCase c;
    c.area = Area(areaKind);
    std::vector<CItem*>& list = *ListsOf(c.area.get()).AnyList(kind);
    const int count = die(rng) == 0 ? 0 : 1 + die(rng) * 2;
    std::vector<PointF> ends;
    for (int k = 0; k < count; ++k) {
        PointF a(at(rng), at(rng)), b(at(rng), at(rng));
        if (!ends.empty() && die(rng) < 3)
            a = ends[static_cast<size_t>(die(rng)) % ends.size()];  // a shared endpoint
        if (die(rng) == 0)
            b = PointF(a.X + 3.0e6f, a.Y - 2.0e6f);  // huge coordinates
        // Now and then a path of a subclass, which the bounds may not pass over.
        CItem* child = kind == ITEM_PATH && die(rng) == 0 ? SpyPath(a, b) : Line(kind, a, b);
        if (die(rng) < 2)
            Bend(child, {a, b, PointF(at(rng), at(rng))});
        child->SetPathStartWidths({2 + 2 * die(rng)});
        list.push_back(child);
        ends.push_back(a);
        ends.push_back(b);
        if (die(rng) == 0)
            c.selected.push_back(list.size() - 1);
    }

    PointF a(at(rng), at(rng)), b(at(rng), at(rng));
    CItem* some = list.empty() ? nullptr : list[static_cast<size_t>(die(rng)) % list.size()];
    switch (list.empty() ? 0 : die(rng)) {
    case 0: break;                                                         // anywhere
    case 1: a = ends[static_cast<size_t>(die(rng)) % ends.size()]; break;  // from a child's end
    case 2: b = ends[static_cast<size_t>(die(rng)) % ends.size()]; break;  // onto a child's end
    case 3: {                                                              // identical to a child
        a = some->GetStartingPoint();
        b = some->GetLastPoint();
        break;
    }
    case 4: {  // from the middle of a child
        const PointF s = some->GetStartingPoint(), e = some->GetLastPoint();
        a = PointF((s.X + e.X) / 2, (s.Y + e.Y) / 2);
        break;
    }
    case 5: {  // the corners of a child's box: the first inside it, the far one just outside
        const RectF box = some->GetBounds(false);
        a = PointF(box.X, box.Y);
        b = PointF(box.X + box.Width, box.Y + box.Height);
        break;
    }
    case 6: {  // between two children's ends
        a = ends[static_cast<size_t>(die(rng)) % ends.size()];
        b = ends[static_cast<size_t>(die(rng)) % ends.size()];
        break;
    }
    case 7: a = PointF(-4.0e7f, 9.0e6f); break;  // huge coordinates
    case 8: {
        // Just outside a thin selected child's box, beside its leftmost end: its point-edit
        // handle there reaches out of the box.
        some->SetPathStartWidths({2});
        const PointF s = some->GetStartingPoint(), e = some->GetLastPoint();
        const PointF left = s.X <= e.X ? s : e;
        a = PointF(some->GetBounds(false).X - 0.25f, left.Y);
        const size_t at = static_cast<size_t>(std::find(list.begin(), list.end(), some) - list.begin());
        if (std::find(c.selected.begin(), c.selected.end(), at) == c.selected.end())
            c.selected.push_back(at);
        break;
    }
    default: break;
    }
    c.drawn = Drawn(kind, a, b, true, die(rng) == 0 ? PEN_SHAPE : PEN_LINE);
    const ToolSubType tools[] = {TOOL_SELECT, TOOL_TRANSFORM, TOOL_POINTS_EDIT};
    c.data.m_nToolSubType = tools[die(rng) % 3];
    return c;
}

// The children of the kind marked selected and listed at the positions.
void SelectAt(CParentItem& area, ItemType kind, const std::vector<size_t>& positions)
{
    std::vector<CItem*>& list = *ListsOf(&area).AnyList(kind);
    for (size_t i : positions) {
        list[i]->selected = true;
        area.selectedChildren.push_back(list[i]);
    }
}

// The ids of the area, its children of the kind and the drawn line given to the twin's.
void SameIds(ScanCase& from, ScanCase& to, ItemType kind)
{
    to.area->SetItemID(from.area->GetItemID());
    to.drawn->SetItemID(from.drawn->GetItemID());
    std::vector<CItem*>& a = *ListsOf(from.area.get()).AnyList(kind);
    std::vector<CItem*>& b = *ListsOf(to.area.get()).AnyList(kind);
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        b[i]->SetItemID(a[i]->GetItemID());
}

} // namespace

// The bounds-first scan joins what the plain scan joins: over seeded areas the same add leaves
// the same bytes (children, widths, ids, the undo snapshot), answers alike, reports the same
// changed area and posts the same layers records, the selection shrinking alike; children of a
// subclass are asked about the same points.
TEST(AreaJoins, TheBoundsFirstScanJoinsWhatThePlainScanJoins)
{
    std::mt19937 rng(7603);
    int kept = 0, joined = 0, absorbed = 0, empty = 0, spies = 0;
    for (int trial = 0; trial < 240; ++trial) {
        const ItemType areaKind = AreaKinds()[static_cast<size_t>(trial) % AreaKinds().size()];
        const ItemType kind = kJoinable[(trial / 3) % 3];
        SCOPED_TRACE("trial " + std::to_string(trial));
        // Two areas built alike from the same seeds: one added to by each scan.
        std::mt19937 twinRng = rng;
        ScanCase c = SeededScanCase(rng, areaKind, kind);
        ScanCase p = SeededScanCase(twinRng, areaKind, kind);
        SameIds(c, p, kind);
        SelectAt(*c.area, kind, c.selected);
        SelectAt(*p.area, kind, p.selected);
        ASSERT_EQ(areastore::Snapshot(*c.area), areastore::Snapshot(*p.area));
        CParentItem* plain = p.area.get();
        const size_t before = ListsOf(plain).AnyList(kind)->size();

        CRecordingServices fastPosts;
        RectF fastDirty(-7, -7, 0, 0), plainDirty(-7, -7, 0, 0);
        CItem* fast = dungeonarea::AddJoinableChild(*c.area, ListsOf(c.area.get()), kind, c.drawn.get(), c.data,
                                                    &fastDirty, 2, 5, dungeonarea::JoinScan::BoundsFirst);
        CRecordingServices plainPosts;
        CItem* slow = dungeonarea::AddJoinableChild(*plain, ListsOf(plain), kind, p.drawn.get(), p.data,
                                                    &plainDirty, 2, 5, dungeonarea::JoinScan::EveryChild);

        EXPECT_EQ(fast == nullptr, slow == nullptr);
        EXPECT_TRUE(fastDirty.Equals(plainDirty));
        EXPECT_EQ(areastore::Snapshot(*c.area), areastore::Snapshot(*plain));
        EXPECT_EQ(c.area->selectedChildren.size(), plain->selectedChildren.size());
        ASSERT_EQ(fastPosts.deleted.size(), plainPosts.deleted.size());
        for (size_t i = 0; i < fastPosts.deleted.size(); ++i)
            EXPECT_EQ(fastPosts.deleted[i].GetItemPosition(), plainPosts.deleted[i].GetItemPosition());
        EXPECT_EQ(fastPosts.refilled.size(), plainPosts.refilled.size());
        // The subclass children were asked about the same points, in the same order.
        const std::vector<CItem*>& fastList = *ListsOf(c.area.get()).AnyList(kind);
        const std::vector<CItem*>& plainList = *ListsOf(plain).AnyList(kind);
        ASSERT_EQ(fastList.size(), plainList.size());
        for (size_t i = 0; i < fastList.size(); ++i) {
            auto* fastSpy = dynamic_cast<CSpyPath*>(fastList[i]);
            auto* plainSpy = dynamic_cast<CSpyPath*>(plainList[i]);
            ASSERT_EQ(fastSpy == nullptr, plainSpy == nullptr);
            if (fastSpy == nullptr)
                continue;
            ++spies;
            ASSERT_EQ(fastSpy->asked.size(), plainSpy->asked.size());
            for (size_t k = 0; k < fastSpy->asked.size(); ++k)
                EXPECT_TRUE(fastSpy->asked[k].Equals(plainSpy->asked[k]));
        }

        empty += before == 0;
        kept += slow != nullptr;
        joined += slow == nullptr;
        absorbed += !plainPosts.deleted.empty();
    }
    // The seeds reach every outcome.
    EXPECT_GT(kept, 20);
    EXPECT_GT(joined, 20);
    EXPECT_GT(absorbed, 3);
    EXPECT_GT(empty, 3);
    EXPECT_GT(spies, 5);
}

namespace {

// One edit of the kind users make between two adds, through one of the places that change a
// child's shape or the fields its bounds are measured from, in place: the arrow move, a node
// dragged (the item path changed through its pointer), a turn or stretch, a whole-area undo to
// an earlier snapshot, a paste of a copy, a record applied (size, outline, soft edge, stroke),
// the record's fields or the widths written directly, the selection changed.
enum class Edit { Move, Node, Turn, Undo, Paste, Record, Fields, Widths, Select, Count };

void EditRecord(CItem* child, std::mt19937& rng, bool direct)
{
    std::uniform_int_distribution<int> size(1, 30);
    auto edit = [&](auto& record) {
        record.m_size = size(rng);
        record.m_outline.SetShow(size(rng) % 2 == 0);
        record.m_outline.SetSize(size(rng) / 3);
    };
    if (auto* path = dynamic_cast<CPathItem*>(child)) {
        CPathProperties copy = path->properties;
        CPathProperties& record = direct ? path->properties : copy;
        edit(record);
        record.m_softEdge.SetShow(size(rng) % 2 == 0);
        record.m_softEdge.SetSpread(size(rng));
        if (!direct)
            path->SetProperties(&record);
    } else if (auto* stream = dynamic_cast<CStreamItem*>(child)) {
        CStreamProperties copy = stream->properties;
        CStreamProperties& record = direct ? stream->properties : copy;
        edit(record);
        record.m_endSize = size(rng);
        record.m_softEdge.SetShow(size(rng) % 2 == 0);
        record.m_softEdge.SetSpread(size(rng));
        if (!direct)
            stream->SetProperties(&record);
    } else if (auto* wall = dynamic_cast<CWallItem*>(child)) {
        CWallProperties copy = wall->properties;
        CWallProperties& record = direct ? wall->properties : copy;
        edit(record);
        record.m_stroke.SetShow(size(rng) % 2 == 0);
        record.m_stroke.SetSize(size(rng));
        if (!direct)
            wall->SetProperties(&record);
    }
}

// Applies the edit to a seeded child of the kind (undo: the area back to the bytes given).
void ApplyEdit(CParentItem& area, ItemType kind, Edit edit, std::mt19937& rng, const std::vector<std::uint8_t>& undo)
{
    std::vector<CItem*>& list = *ListsOf(&area).AnyList(kind);
    if (edit == Edit::Undo) {
        area.selectedChildren.clear();
        ASSERT_TRUE(areastore::LoadSnapshot(area, undo));
        return;
    }
    if (list.empty())
        return;
    std::uniform_real_distribution<float> shift(-60.0f, 60.0f);
    CItem* child = list[rng() % list.size()];
    switch (edit) {
    case Edit::Move: {
        Matrix move;
        move.Translate(shift(rng), shift(rng));
        child->Transform(&move, false);
        break;
    }
    case Edit::Node: {
        GraphicsPath* path = child->GetItemPath();
        const INT count = path->GetPointCount();
        if (count < 2)
            break;
        std::vector<PointF> points(static_cast<size_t>(count));
        std::vector<BYTE> types(static_cast<size_t>(count));
        path->GetPathPoints(points.data(), count);
        path->GetPathTypes(types.data(), count);
        PointF& node = points[rng() % points.size()];
        node = PointF(node.X + shift(rng), node.Y + shift(rng));
        GraphicsPath moved(points.data(), types.data(), count);
        path->Reset();
        path->AddPath(&moved, FALSE);
        break;
    }
    case Edit::Turn: {
        const RectF box = child->GetBounds(false);
        Matrix turn;
        turn.RotateAt(shift(rng), PointF(box.X + box.Width / 2, box.Y + box.Height / 2));
        turn.Scale(1.0f + shift(rng) / 100.0f, 1.0f, MatrixOrderAppend);
        child->Transform(&turn, false);
        break;
    }
    case Edit::Paste: {
        CItem* copy = dungeonarea::NewChildCopy(child);
        Matrix move;
        move.Translate(shift(rng), shift(rng));
        copy->Transform(&move, false);
        list.push_back(copy);
        break;
    }
    case Edit::Record: EditRecord(child, rng, false); break;
    case Edit::Fields: EditRecord(child, rng, true); break;
    case Edit::Widths: child->SetPathStartWidths({1 + static_cast<int>(rng() % 40)}); break;
    case Edit::Select:
        if (child->selected) {
            child->selected = false;
            area.selectedChildren.remove(child);
        } else {
            child->selected = true;
            area.selectedChildren.push_back(child);
        }
        break;
    default: break;
    }
}

// Each child's undo snapshot, in list order.
std::vector<std::vector<std::uint8_t>> ChildSnapshots(const std::vector<CItem*>& list)
{
    std::vector<std::vector<std::uint8_t>> bytes;
    for (CItem* child : list)
        bytes.push_back(areastore::Snapshot(*child));
    return bytes;
}

// The positions of the area's selected children of the kind, in the order of its selection.
std::vector<size_t> SelectedAt(CParentItem& area, ItemType kind)
{
    std::vector<size_t> at;
    const std::vector<CItem*>& list = *ListsOf(&area).AnyList(kind);
    for (CItem* child : area.selectedChildren)
        at.push_back(static_cast<size_t>(std::find(list.begin(), list.end(), child) - list.begin()));
    return at;
}

} // namespace

// Children edited in place between adds: the bounds-first scan over the edited area joins what
// the plain scan joins over fresh copies of its children (new paths: no box remembered from
// before the edit). The new line is drawn onto the edited child, where a box
// remembered from before the edit would pass it over.
TEST(AreaJoins, TheBoundsFirstScanSeesEveryEditBetweenAdds)
{
    std::mt19937 rng(7604);
    int joined = 0, kept = 0;
    std::vector<int> edits(static_cast<size_t>(Edit::Count), 0);
    for (int trial = 0; trial < 120; ++trial) {
        const ItemType areaKind = AreaKinds()[static_cast<size_t>(trial) % AreaKinds().size()];
        const ItemType kind = kJoinable[(trial / 3) % 3];
        SCOPED_TRACE("trial " + std::to_string(trial));
        ScanCase c = SeededScanCase(rng, areaKind, kind);
        SelectAt(*c.area, kind, c.selected);
        const std::vector<std::uint8_t> start = areastore::Snapshot(*c.area);
        // The remembered boxes made before the first edit.
        for (CItem* child : *ListsOf(c.area.get()).AnyList(kind))
            child->GetBounds(false);
        for (int round = 0; round < 6; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            const Edit edit = static_cast<Edit>(rng() % static_cast<unsigned>(Edit::Count));
            ++edits[static_cast<size_t>(edit)];
            ApplyEdit(*c.area, kind, edit, rng, start);
            std::vector<CItem*>& list = *ListsOf(c.area.get()).AnyList(kind);

            // The same children copied afresh, selected alike.
            std::unique_ptr<CParentItem> fresh = Area(areaKind);
            std::vector<CItem*>& freshList = *ListsOf(fresh.get()).AnyList(kind);
            // A copy rebuilds its perimeters on first use; the child may not (a widths edit
            // leaves them as they were): the copy is told the same. Its widths are handed to it
            // as whole lists, so that it measures their widest entry afresh.
            for (CItem* child : list) {
                freshList.push_back(child->Clone());
                freshList.back()->SetPathStartWidths(child->GetPathStartWidths());
                freshList.back()->SetPathEndWidths(child->GetPathEndWidths());
                freshList.back()->geometryDirty = child->geometryDirty;
            }
            SelectAt(*fresh, kind, SelectedAt(*c.area, kind));
            ASSERT_EQ(ChildSnapshots(freshList), ChildSnapshots(list));

            // From a corner or an end of a child as it is now, to anywhere or another end.
            std::uniform_real_distribution<float> at(0.0f, 500.0f);
            PointF a(at(rng), at(rng)), b(at(rng), at(rng));
            if (!freshList.empty()) {
                CItem* some = freshList[rng() % freshList.size()];
                const RectF box = some->GetBounds(false);
                switch (rng() % 3) {
                case 0: a = PointF(box.X, box.Y); break;
                case 1: a = some->GetStartingPoint(); break;
                default: a = some->GetLastPoint(); b = freshList[rng() % freshList.size()]->GetStartingPoint(); break;
                }
            }
            std::unique_ptr<CItem> drawn = Drawn(kind, a, b);
            std::unique_ptr<CItem> freshDrawn = Drawn(kind, a, b);
            freshDrawn->SetItemID(drawn->GetItemID());

            CRecordingServices fastPosts;
            RectF fastDirty(-7, -7, 0, 0), plainDirty(-7, -7, 0, 0);
            CItem* fast = dungeonarea::AddJoinableChild(*c.area, ListsOf(c.area.get()), kind, drawn.get(), c.data,
                                                        &fastDirty, 2, 5, dungeonarea::JoinScan::BoundsFirst);
            CRecordingServices plainPosts;
            CItem* slow = dungeonarea::AddJoinableChild(*fresh, ListsOf(fresh.get()), kind, freshDrawn.get(), c.data,
                                                        &plainDirty, 2, 5, dungeonarea::JoinScan::EveryChild);
            ASSERT_EQ(fast == nullptr, slow == nullptr);
            EXPECT_TRUE(fastDirty.Equals(plainDirty));
            ASSERT_EQ(ChildSnapshots(list), ChildSnapshots(freshList));
            EXPECT_EQ(c.area->selectedChildren.size(), fresh->selectedChildren.size());
            EXPECT_EQ(fastPosts.deleted.size(), plainPosts.deleted.size());
            joined += slow == nullptr;
            kept += slow != nullptr;
        }
    }
    EXPECT_GT(joined, 100);
    EXPECT_GT(kept, 100);
    for (int count : edits)
        EXPECT_GT(count, 40);
}

// The new line's first point on the edges of a child's box, a hair either side of them, at huge
// coordinates and not a number: the bounds-first scan joins what the plain scan joins, for each
// kind, with the child thick enough that its hit test reaches its box's edges.
TEST(AreaJoins, TheBoundsFirstScanTakesTheBoxEdgesAsTheHitTestDoes)
{
    const float nan = std::nanf("");
    for (ItemType kind : kJoinable) {
        std::unique_ptr<CItem> model(Line(kind, PointF(100, 100), PointF(300, 180)));
        model->SetPathStartWidths({16});
        model->geometryDirty = true;
        const RectF box = model->GetBounds(false);
        const float right = box.X + box.Width, bottom = box.Y + box.Height;
        const float midX = box.X + box.Width / 2, midY = box.Y + box.Height / 2;
        const PointF firsts[] = {
            PointF(box.X, box.Y),
            PointF(box.X, midY),
            PointF(midX, box.Y),
            PointF(std::nextafter(box.X, -1e9f), midY),
            PointF(midX, std::nextafter(box.Y, -1e9f)),
            PointF(std::nextafter(right, -1e9f), midY),
            PointF(right, midY),
            PointF(midX, std::nextafter(bottom, -1e9f)),
            PointF(midX, bottom),
            PointF(std::nextafter(right, -1e9f), std::nextafter(bottom, -1e9f)),
            PointF(nan, midY),
            PointF(midX, nan),
            PointF(3.0e38f, -3.0e38f),
            PointF(100, 100),
            PointF(300, 180),
        };
        for (const PointF& first : firsts) {
            SCOPED_TRACE(std::to_string(kind) + " at " + std::to_string(first.X) + ", " + std::to_string(first.Y));
            std::unique_ptr<CParentItem> fast = Area(ITEM_CLOSED_AREA), plain = Area(ITEM_CLOSED_AREA);
            plain->SetItemID(fast->GetItemID());
            for (CParentItem* area : {fast.get(), plain.get()}) {
                ListsOf(area).AnyList(kind)->push_back(model->Clone());
                ListsOf(area).AnyList(kind)->back()->SetItemID(model->GetItemID());
                // The remembered box and perimeter as a scan finds them.
                ListsOf(area).AnyList(kind)->back()->ContainsPoint(PointF(0, 0), CAppData());
            }
            std::unique_ptr<CItem> drawn = Drawn(kind, first, PointF(450, 20));
            std::unique_ptr<CItem> twin = Drawn(kind, first, PointF(450, 20));
            twin->SetItemID(drawn->GetItemID());
            CRecordingServices services;
            RectF fastDirty, plainDirty;
            CItem* kept = dungeonarea::AddJoinableChild(*fast, ListsOf(fast.get()), kind, drawn.get(), CAppData(),
                                                        &fastDirty, 2, 5, dungeonarea::JoinScan::BoundsFirst);
            CItem* plainKept = dungeonarea::AddJoinableChild(*plain, ListsOf(plain.get()), kind, twin.get(),
                                                             CAppData(), &plainDirty, 2, 5,
                                                             dungeonarea::JoinScan::EveryChild);
            EXPECT_EQ(kept == nullptr, plainKept == nullptr);
            EXPECT_EQ(areastore::Snapshot(*fast), areastore::Snapshot(*plain));
        }
    }
}
