// Adding children to a landmass: hand-over to nested parents, joins of open paths with the
// layers events they post, the dirty rectangles, and the point kinds.
#include <gtest/gtest.h>
#include <cmath>

#include "items/core/ItemPathFigures.h"
#include "items/annotation/LineItem.h"
#include "items/landmass/AllKindsMap.h"
#include "items/landmass/LandmassTestSupport.h"

using namespace Gdiplus;
using landtest::MakeChild;

namespace {

struct Island {
    Island() { landtest::SetRectCoast(land, RectF(0, 0, 400, 400)); }
    CParentItem* AddRoom(RectF rect, bool visible = true)
    {
        CItem* room = MakeChild(ITEM_CLOSED_AREA, rect);
        room->SetVisibility(visible);
        land.lists[ITEM_CLOSED_AREA].push_back(room);
        return static_cast<CParentItem*>(room);
    }
    CLandmassItem land;
};

std::unique_ptr<CItem> Item(ItemType kind, RectF rect)
{
    return std::unique_ptr<CItem>(MakeChild(kind, rect));
}

} // namespace

TEST(LandmassAdd, APoolGoesToTheLastVisibleRoomUnderItsStart)
{
    Island island;
    CParentItem* lower = island.AddRoom(RectF(10, 10, 100, 100));
    CParentItem* upper = island.AddRoom(RectF(50, 50, 100, 100));
    CParentItem* hidden = island.AddRoom(RectF(50, 50, 100, 100), false);
    auto pool = Item(ITEM_POOL, RectF(60, 60, 5, 5));
    RectF dirty(1, 2, 3, 4);
    CItem* stored = island.land.AddItem(pool.get(), CAppData(), &dirty, 1);
    ASSERT_NE(stored, nullptr);
    EXPECT_NE(stored, pool.get());
    EXPECT_EQ(upper->GetItemArrayForItem(ITEM_POOL)->size(), 1u);
    EXPECT_EQ(lower->GetItemArrayForItem(ITEM_POOL)->size(), 0u);
    EXPECT_EQ(hidden->GetItemArrayForItem(ITEM_POOL)->size(), 0u);
    EXPECT_TRUE(island.land.lists[ITEM_POOL].empty());

    // Outside every visible room the landmass keeps it; the caller's rectangle is not written.
    auto outside = Item(ITEM_POOL, RectF(300, 300, 5, 5));
    dirty = RectF(0, 0, 0, 0);
    stored = island.land.AddItem(outside.get(), CAppData(), &dirty, 1);
    ASSERT_EQ(island.land.lists[ITEM_POOL].size(), 1u);
    EXPECT_EQ(island.land.lists[ITEM_POOL][0], stored);
    EXPECT_EQ(dirty.Width, 0.0f);
}

TEST(LandmassAdd, DirtyRectanglesByKind)
{
    Island island;
    island.AddRoom(RectF(10, 10, 100, 100));
    struct Case {
        ItemType kind;
        RectF rect;
        bool handedOver;
        RectF expected;
    };
    const Case cases[] = {
        {ITEM_REGION, RectF(200, 200, 20, 10), false, RectF(200, 200, 20, 10)},
        {ITEM_ZONE, RectF(20, 20, 10, 10), true, RectF(20, 20, 10, 10)},   // the copy's, also when handed over
        {ITEM_PLOT, RectF(20, 20, 10, 10), false, RectF(18, 18, 14, 14)},  // rooms take no plots
        // what the room's hook wrote: the wall's bounds (its 4-wide band, whole, grown by 2)
        {ITEM_WALL, RectF(20, 20, 10, 10), true, RectF(16, 16, 17, 17)},
        {ITEM_ROAD, RectF(300, 300, 10, 10), false, RectF(298, 298, 14, 14)},
    };
    for (const Case& c : cases) {
        auto item = Item(c.kind, c.rect);
        RectF dirty(-9, -9, 1, 1);
        CItem* stored = island.land.AddItem(item.get(), CAppData(), &dirty, 0);
        ASSERT_NE(stored, nullptr) << c.kind;
        const bool inLandmass = std::find(island.land.lists[c.kind].begin(), island.land.lists[c.kind].end(),
                                          stored) != island.land.lists[c.kind].end();
        EXPECT_EQ(inLandmass, !c.handedOver) << c.kind;
        EXPECT_FLOAT_EQ(dirty.X, c.expected.X) << c.kind;
        EXPECT_FLOAT_EQ(dirty.Width, c.expected.Width) << c.kind;
    }
}

TEST(LandmassAdd, DoorsWithoutAParentAreDroppedAndUnhandledKindsRefused)
{
    Island island;
    CParentItem* room = island.AddRoom(RectF(10, 10, 50, 50));
    auto door = Item(ITEM_DOOR_WINDOW, RectF(300, 300, 4, 4));
    RectF dirty(7, 7, 7, 7);
    EXPECT_EQ(island.land.AddItem(door.get(), CAppData(), &dirty, 0), nullptr);
    EXPECT_FLOAT_EQ(dirty.X, 7.0f);
    for (ItemType kind : {ITEM_LANDMASS, ITEM_CANVAS, ITEM_MEASURE_TOOL, ITEM_PARTITION}) {
        CKindStandInItem odd(kind);
        EXPECT_EQ(island.land.AddItem(&odd, CAppData(), &dirty, 0), nullptr);
    }
    // A door inside the room goes to it; the dirty rectangle is the room's with its wall.
    auto inside = Item(ITEM_DOOR_WINDOW, RectF(20, 20, 4, 4));
    CItem* stored = island.land.AddItem(inside.get(), CAppData(), &dirty, 0);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(room->GetItemArrayForItem(ITEM_DOOR_WINDOW)->size(), 1u);
    const RectF walled = room->GetBounds(false);
    EXPECT_FLOAT_EQ(dirty.X, walled.X);
    EXPECT_FLOAT_EQ(dirty.Width, walled.Width);
    EXPECT_LT(walled.X, 10.0f);
}

TEST(LandmassAdd, ARiverBetweenTwoRiversJoinsThemAndTellsTheLayersTree)
{
    landtest::CRecordingServices services;
    Island island;
    auto* a = new CKindStandInItem(ITEM_RIVER);
    a->SetPolyline({{10, 10}, {100, 10}});
    auto* b = new CKindStandInItem(ITEM_RIVER);
    b->SetPolyline({{200, 10}, {300, 10}});
    auto* far = new CKindStandInItem(ITEM_RIVER);
    far->SetPolyline({{10, 300}, {50, 300}});
    island.land.lists[ITEM_RIVER] = {far, a, b};
    CKindStandInItem drawn(ITEM_RIVER);
    drawn.SetPolyline({{100, 10}, {150, 10}, {200, 10}});

    // Without Merge it is simply appended.
    RectF dirty;
    CItem* appended = island.land.AddItem(&drawn, CAppData(), &dirty, 2);
    ASSERT_NE(appended, nullptr);
    EXPECT_EQ(island.land.lists[ITEM_RIVER].size(), 4u);
    delete appended;
    island.land.lists[ITEM_RIVER].pop_back();

    drawn.GetToolSettings()->Merge = true;
    EXPECT_EQ(island.land.AddItem(&drawn, CAppData(), &dirty, 2), nullptr);
    ASSERT_EQ(island.land.lists[ITEM_RIVER].size(), 2u);
    EXPECT_EQ(island.land.lists[ITEM_RIVER][0], far);
    EXPECT_EQ(island.land.lists[ITEM_RIVER][1], b);
    // The rectangle is the first river's after the join: it reaches to the second's start.
    EXPECT_FLOAT_EQ(dirty.X, 8.0f);
    EXPECT_FLOAT_EQ(dirty.X + dirty.Width, 202.0f);
    ASSERT_EQ(services.deleted.size(), 1u);
    EXPECT_EQ(services.deleted[0].GetLandmassPosition(), 2);
    EXPECT_EQ(services.deleted[0].GetItemType(), ITEM_RIVER);
    EXPECT_EQ(services.deleted[0].GetItemPosition(), 1);
    EXPECT_TRUE(services.refilled.empty());
    // B now runs from A's start to its own end.
    const RectF joined = b->GetBounds(false);
    EXPECT_FLOAT_EQ(joined.X, 8.0f);
    EXPECT_FLOAT_EQ(joined.X + joined.Width, 302.0f);
}

TEST(LandmassAdd, FeaturesTakeTheirPlaceInTheDrawingOrder)
{
    Island island;
    auto& features = island.land.lists[ITEM_FEATURE];
    features.push_back(MakeChild(ITEM_FEATURE, RectF(100, 100, 40, 40)));  // E
    features.push_back(MakeChild(ITEM_FEATURE, RectF(300, 300, 10, 10)));
    CItem* e = features[0];

    auto top = Item(ITEM_FEATURE, RectF(10, 10, 5, 5));
    CItem* added = island.land.AddFeature(top.get(), CAppData(), nullptr, FEATURE_PLACEMENT_TOP, false);
    EXPECT_EQ(features.back(), added);
    auto bottom = Item(ITEM_FEATURE, RectF(10, 10, 5, 5));
    added = island.land.AddFeature(bottom.get(), CAppData(), nullptr, FEATURE_PLACEMENT_BOTTOM, false);
    EXPECT_EQ(features.front(), added);

    // Automatic order: left of E with its bottom above E's goes directly below E.
    auto below = Item(ITEM_FEATURE, RectF(90, 90, 20, 20));
    RectF dirty;
    added = island.land.AddFeature(below.get(), CAppData(), &dirty, FEATURE_PLACEMENT_AUTO, false);
    auto at = std::find(features.begin(), features.end(), added);
    ASSERT_NE(at, features.end());
    EXPECT_EQ(*(at + 1), e);
    EXPECT_FLOAT_EQ(dirty.X, 90.0f);
    // Its bottom lower than E's: it stays on top.
    auto lower = Item(ITEM_FEATURE, RectF(90, 130, 20, 20));
    added = island.land.AddFeature(lower.get(), CAppData(), nullptr, FEATURE_PLACEMENT_AUTO, false);
    EXPECT_EQ(features.back(), added);
    // No overlap: appended.
    auto alone = Item(ITEM_FEATURE, RectF(200, 10, 5, 5));
    added = island.land.AddFeature(alone.get(), CAppData(), nullptr, FEATURE_PLACEMENT_AUTO, false);
    EXPECT_EQ(features.back(), added);
}

TEST(LandmassAdd, PointKindsGoToRoomsOrTheLandmass)
{
    Island island;
    CParentItem* room = island.AddRoom(RectF(10, 10, 100, 100));
    auto label = Item(ITEM_LABEL, RectF(20, 20, 10, 5));
    RectF dirty(5, 5, 5, 5);
    island.land.AddItem(label.get(), CAppData(), &dirty, 0);
    EXPECT_EQ(room->GetItemArrayForItem(ITEM_LABEL)->size(), 1u);

    auto sea = Item(ITEM_LABEL, RectF(300, 300, 10, 5));
    CItem* added = island.land.AddItem(sea.get(), CAppData(), &dirty, 0);
    ASSERT_EQ(island.land.lists[ITEM_LABEL].size(), 1u);
    EXPECT_EQ(island.land.lists[ITEM_LABEL][0], added);
    EXPECT_FALSE(added->IsSelected());
    EXPECT_EQ(dirty.Width, 0.0f);

    // A wind rose drawn inside the room stays with the landmass.
    auto rose = Item(ITEM_WINDROSE, RectF(20, 20, 10, 10));
    added = island.land.AddItem(rose.get(), CAppData(), &dirty, 0);
    ASSERT_EQ(island.land.lists[ITEM_WINDROSE].size(), 1u);
    EXPECT_TRUE(dirty.Equals(added->GetBounds(false))) << "the rose's own bounds";
    EXPECT_NEAR(dirty.X, 20.0f, 3.0f);
}

TEST(LandmassAdd, NewLightBlockingChildrenWakeTheLightsTheyMeet)
{
    Island island;
    CItem* light = landtest::StandInLight( RectF(100, 100, 100, 100));
    island.land.lists[ITEM_LIGHT_SOURCE].push_back(light);
    auto room = Item(ITEM_CLOSED_AREA, RectF(150, 150, 10, 10));
    RectF dirty;
    ASSERT_NE(island.land.AddItem(room.get(), CAppData(), &dirty, 0), nullptr);
    // The rectangle grows to the light's bounds.
    EXPECT_FLOAT_EQ(dirty.X, 100.0f);
    EXPECT_FLOAT_EQ(dirty.Width, 100.0f);
    auto plot = Item(ITEM_PLOT, RectF(150, 150, 10, 10));
    island.land.AddItem(plot.get(), CAppData(), &dirty, 0);
    EXPECT_FLOAT_EQ(dirty.X, 148.0f);  // the plot's own bounds, grown by 2
}

TEST(LandmassAdd, DrawnRoadsRoutesAndRailroadsJoinTheOneOfTheirKindTheyTouch)
{
    landtest::CRecordingServices services;
    for (ItemType kind : {ITEM_ROAD, ITEM_TRAVEL_ROUTE, ITEM_RAILROAD}) {
        Island island;
        CItem* existing = MakeChild(kind, RectF(10, 10, 90, 0));
        island.land.lists[kind] = {existing};
        auto drawn = Item(kind, RectF(100, 10, 100, 0));
        drawn->GetToolSettings()->Merge = true;
        if (auto* road = dynamic_cast<CRoadItem*>(drawn.get()))
            road->widths = {9};
        RectF dirty;
        EXPECT_EQ(island.land.AddItem(drawn.get(), CAppData(), &dirty, 0), nullptr) << kind;
        ASSERT_EQ(island.land.lists[kind].size(), 1u) << kind;
        CItem* joined = island.land.lists[kind][0];
        EXPECT_EQ(joined->GetItemType(), kind);
        // A road keeps a figure per segment; a route's stroke is continued.
        EXPECT_EQ(itemfigures::CountFigures(joined->GetItemPath()), kind == ITEM_ROAD ? 2 : 1) << kind;
        const RectF b = joined->GetBounds(false);
        EXPECT_LE(b.X + b.Width, 220.0f) << kind;
        EXPECT_GE(b.X + b.Width, 200.0f) << kind;
        if (auto* road = dynamic_cast<CRoadItem*>(joined)) {
            EXPECT_EQ(road->GetPathStartWidths(), (std::vector<int>{2, 9}));
        }
    }
}

// Paths and bridges continue the figure they touch; streams and corridors keep the new stretch as
// a figure of its own with its own width. A start on the touched item a few pixels before its end node
// joins exactly at that node. Bridges and corridors drawn as a shape are joined all the same.
TEST(LandmassAdd, DrawnPathsStreamsBridgesAndCorridorsJoinByTheirKindsOwnJoin)
{
    struct Row {
        ItemType kind;
        bool oneFigure;
    };
    for (const Row& row : {Row{ITEM_PATH, true}, Row{ITEM_STREAM, false}, Row{ITEM_BRIDGE, true},
                           Row{ITEM_CORRIDOR, false}}) {
        SCOPED_TRACE(row.kind);
        Island island;
        CItem* existing = MakeChild(row.kind, RectF(10, 10, 90, 0));
        island.land.lists[row.kind] = {existing};
        auto drawn = Item(row.kind, RectF(97, 11, 103, 49));
        drawn->GetToolSettings()->Merge = true;
        if (row.kind == ITEM_BRIDGE || row.kind == ITEM_CORRIDOR)
            drawn->GetToolSettings()->PenType = PEN_SHAPE;
        RectF dirty;
        EXPECT_EQ(island.land.AddItem(drawn.get(), CAppData(), &dirty, 0), nullptr);
        ASSERT_EQ(island.land.lists[row.kind].size(), 1u);
        const std::vector<itemfigures::Figure> figures = itemfigures::ReadFigures(existing->GetItemPath());
        std::vector<std::vector<PointF>> distinct;
        for (const itemfigures::Figure& f : figures) {
            distinct.emplace_back();
            for (const PointF& p : f.points)
                if (distinct.back().empty() || !itemfigures::Same(distinct.back().back(), p))
                    distinct.back().push_back(p);
        }
        auto same = [](const std::vector<PointF>& got, const std::vector<PointF>& want) {
            if (got.size() != want.size())
                return false;
            for (size_t i = 0; i < got.size(); ++i)
                if (std::fabs(got[i].X - want[i].X) > 0.01f || std::fabs(got[i].Y - want[i].Y) > 0.01f)
                    return false;
            return true;
        };
        if (row.oneFigure) {
            ASSERT_EQ(distinct.size(), 1u);
            EXPECT_TRUE(same(distinct[0], {{10, 10}, {100, 10}, {200, 60}}));
        } else {
            ASSERT_EQ(distinct.size(), 2u);
            EXPECT_TRUE(same(distinct[0], {{10, 10}, {100, 10}}));
            EXPECT_TRUE(same(distinct[1], {{100, 10}, {200, 60}}));
        }
        const RectF b = existing->GetBounds(false);
        EXPECT_TRUE(dirty.Equals(b)) << "the joined item's bounds";
    }
}

namespace {

// The points of an item's path, in order.
std::vector<PointF> PathPoints(CItem* item)
{
    GraphicsPath* path = item->GetItemPath();
    std::vector<PointF> points(static_cast<size_t>(path->GetPointCount()));
    if (!points.empty())
        path->GetPathPoints(points.data(), static_cast<INT>(points.size()));
    return points;
}

bool HasPoint(CItem* item, PointF want)
{
    for (const PointF& p : PathPoints(item))
        if (std::fabs(p.X - want.X) < 0.01f && std::fabs(p.Y - want.Y) < 0.01f)
            return true;
    return false;
}

} // namespace

// A new item whose start lies on an existing one's band (its walls, its edge) past that item's
// end, drawn with Merge on: the landmass counts it as touching, but the kind's join may find no
// segment to meet. Whatever the join does, the new item never goes missing: it is joined (its far
// end now part of the existing item) or kept as an item of its own, the existing one unchanged.
// A corridor meets the case at some offset past the end.
TEST(LandmassAdd, ANewItemNoTouchedChildTakesIsKeptOnItsOwn)
{
    landtest::CRecordingServices services;
    const PointF farEnd(200, 60);
    for (ItemType kind : {ITEM_CORRIDOR, ITEM_PATH, ITEM_STREAM, ITEM_BRIDGE, ITEM_WALL, ITEM_CITY_WALL}) {
        SCOPED_TRACE(kind);
        int keptApart = 0;
        for (float past = 0.0f; past <= 40.0f; past += 0.5f) {
            SCOPED_TRACE(past);
            Island island;
            CItem* existing = MakeChild(kind, RectF(10, 10, 90, 0));
            island.land.lists[kind] = {existing};
            const std::vector<PointF> before = PathPoints(existing);
            const PointF start(100.0f + past, 10.0f);
            const bool touching = existing->ContainsPoint(start, CAppData());
            auto drawn = Item(kind, RectF(start.X, start.Y, farEnd.X - start.X, farEnd.Y - start.Y));
            drawn->GetToolSettings()->Merge = true;
            RectF dirty;
            CItem* result = island.land.AddItem(drawn.get(), CAppData(), &dirty, 0);
            const std::vector<CItem*>& list = island.land.lists[kind];
            ASSERT_FALSE(list.empty());
            ASSERT_EQ(list.front(), existing);
            if (list.size() == 1) {
                EXPECT_EQ(result, nullptr);
                EXPECT_TRUE(HasPoint(existing, farEnd)) << "joined, yet the new item's end is not in the result";
                continue;
            }
            ASSERT_EQ(list.size(), 2u);
            EXPECT_EQ(result, list.back());
            EXPECT_TRUE(HasPoint(list.back(), farEnd));
            EXPECT_FALSE(HasPoint(existing, farEnd)) << "kept apart, yet also joined";
            EXPECT_EQ(PathPoints(existing).size(), before.size());
            if (touching)
                ++keptApart;
        }
        if (kind == ITEM_CORRIDOR) {
            EXPECT_GT(keptApart, 0) << "no start on the band past the end was refused by the corridor's join";
        }
    }
}

// A line drawn with Merge on from another line's end continues that line through the line's own
// join: one stroke through the joint, not two crossing pieces.
TEST(LandmassAdd, ADrawnLineContinuesTheLineItStartsOn)
{
    landtest::CRecordingServices services;
    auto makeLine = [](PointF a, PointF b) {
        auto* line = static_cast<CLineItem*>(CreateChildOfKind(ITEM_LINE));
        GraphicsPath stroke;
        stroke.AddLine(a, b);
        line->SetBothItemPaths(&stroke, &stroke);
        line->SetStartingPoint(a);
        return line;
    };
    Island island;
    CLineItem* existing = makeLine(PointF(10, 10), PointF(100, 10));
    island.land.lists[ITEM_LINE] = {existing};
    std::unique_ptr<CLineItem> drawn(makeLine(PointF(100, 10), PointF(200, 60)));
    drawn->GetToolSettings()->Merge = true;
    RectF dirty;
    EXPECT_EQ(island.land.AddItem(drawn.get(), CAppData(), &dirty, 0), nullptr);
    ASSERT_EQ(island.land.lists[ITEM_LINE].size(), 1u);
    const std::vector<itemfigures::Figure> figures = itemfigures::ReadFigures(existing->GetItemPath());
    ASSERT_EQ(figures.size(), 1u);
    std::vector<PointF> distinct;
    for (const PointF& p : figures[0].points)
        if (distinct.empty() || !itemfigures::Same(distinct.back(), p))
            distinct.push_back(p);
    ASSERT_EQ(distinct.size(), 3u);
    EXPECT_TRUE(itemfigures::Same(distinct[0], PointF(10, 10)));
    EXPECT_TRUE(itemfigures::Same(distinct[1], PointF(100, 10)));
    EXPECT_TRUE(itemfigures::Same(distinct[2], PointF(200, 60)));
    EXPECT_TRUE(dirty.Equals(existing->GetBounds(false)));
}

TEST(LandmassAdd, TheStoredChildIsTheSameItemAsACopyOfTheWorkingCopyForEveryKind)
{
    // The landmass stores its working copy of the item, not a copy of that copy: for every kind,
    // plain and real (parents with their children), the stored child writes the same bytes, ids
    // and slots included, and has the same bounds as a copy of a copy of the item. (A river's
    // path is rebuilt when it is added: it is not compared.)
    const auto bytesOf = [](CItem* item) {
        std::vector<std::uint8_t> bytes;
        CXMLArchive ar(bytes, true);
        item->Serialize(ar, 0, 27, true);
        ar.Close();
        return bytes;
    };
    CLandmassItem source;
    allkinds::FillChildren(source);
    landtest::Slots slots;
    allkinds::AssignSlots(source, slots);
    int checked = 0;
    for (int k = 0; k < CLandmassItem::kKindCount; ++k) {
        for (CItem* item : source.lists[k]) {
            const ItemType kind = item->GetItemType();
            if (kind == ITEM_RIVER)
                continue;
            Island island;
            RectF dirty;
            CItem* stored = island.land.AddItem(item, CAppData(), &dirty, 0);
            if (stored == nullptr)
                continue;
            std::unique_ptr<CItem> once(item->Clone());
            std::unique_ptr<CItem> twice(once->Clone());
            EXPECT_TRUE(bytesOf(stored) == bytesOf(twice.get())) << "kind " << kind;
            const RectF a = stored->GetBounds(false), b = twice->GetBounds(false);
            EXPECT_TRUE(a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height) << "kind " << kind;
            EXPECT_EQ(stored->GetChildrenCount(), twice->GetChildrenCount()) << "kind " << kind;
            ++checked;
        }
    }
    EXPECT_GT(checked, 40);
}
