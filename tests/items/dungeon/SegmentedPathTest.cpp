// The editing shared by the segmented open-path kinds: drawing point by point, new segments,
// selecting and deleting a segment, the width lists, placing and merging; the kinds' differences
// through their table.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "items/core/ItemPathFigures.h"
#include "items/dungeon/SegmentedPathItem.h"
#include "items/dungeon/WallItem.h"

using namespace Gdiplus;

namespace {

// A segmented leaf of any kind, with a record Size and EndSize of its own.
class CTestSegmented : public CSegmentedPathItem<CItem>
{
public:
    explicit CTestSegmented(ItemType kind) : CSegmentedPathItem<CItem>(kind, 10, 4) {}
    CItem* Clone() override { return new CTestSegmented(*this); }
    CToolSettings* GetToolSettings() override { return &settings; }
    using CSegmentedPathItem<CItem>::AddSegmentedItem;
    int SegmentSize() override { return size; }
    int SegmentEndSize() override { return endSize; }
    void MarkSegmentSizesEdited() override { ++sizeMarks; }

    CToolSettings settings;
    int size = 10;
    int endSize = 4;
    int sizeMarks = 0;
};

std::vector<PointF> PointsOf(GraphicsPath* path)
{
    std::vector<PointF> points(static_cast<size_t>(path->GetPointCount()));
    if (!points.empty())
        path->GetPathPoints(points.data(), static_cast<INT>(points.size()));
    return points;
}

bool Near(PointF a, PointF b) { return std::fabs(a.X - b.X) < 1e-4 && std::fabs(a.Y - b.Y) < 1e-4; }

// A finished wall of the given segments (each a polyline) and widths.
void BuildWall(CWallItem& wall, const std::vector<std::vector<PointF>>& segments, const std::vector<int>& widths,
               Bitmap** slot, Bitmap** combined)
{
    for (const std::vector<PointF>& segment : segments) {
        wall.GetItemPath()->StartFigure();
        wall.GetItemPath()->AddLines(segment.data(), static_cast<INT>(segment.size()));
        wall.clickPath->StartFigure();
        wall.clickPath->AddLines(segment.data(), static_cast<INT>(segment.size()));
    }
    wall.SetPathStartWidths(widths);
    wall.SetStartingPoint(segments.front().front());
    wall.CreateWall(nullptr, slot, combined);
}

CAppData SelectClick(PointF p)
{
    CAppData data;
    data.m_nToolSubType = TOOL_SELECT;
    data.m_ptDown = p;
    data.m_ptMouse = p;
    return data;
}

} // namespace

// One row per kind: what AddPoint, NewPath and the width lists do.
TEST(SegmentedPath, DrawingPointByPointFollowsEachKindsRow)
{
    struct Row {
        ItemType kind;
        bool endWidths;
        bool freehand;
    };
    const Row rows[] = {
        {ITEM_WALL, false, true},   {ITEM_PATH, false, true},    {ITEM_STREAM, true, true},
        {ITEM_CITY_WALL, false, true}, {ITEM_BRIDGE, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.kind));
        CTestSegmented item(row.kind);
        EXPECT_EQ(item.GetPathStartWidths(), std::vector<int>{10});
        EXPECT_EQ(item.GetPathEndWidths().size(), row.endWidths ? 1u : 0u);

        // The first point adds no figure and no line; the second the first line from it.
        item.size = 12;  // a Size changed in the tool bar after the item was made
        item.endSize = 6;
        item.AddPoint(PointF(10, 10));
        EXPECT_EQ(item.GetItemPath()->GetPointCount(), 0);
        EXPECT_EQ(item.GetItemClickPath()->GetPointCount(), 0);
        EXPECT_TRUE(Near(item.GetStartingPoint(), PointF(10, 10)));
        item.AddPoint(PointF(10.4f, 9.6f));  // within half a pixel: dropped
        EXPECT_EQ(item.GetItemPath()->GetPointCount(), 0);
        item.AddPoint(PointF(50, 10));
        EXPECT_EQ(PointsOf(item.GetItemPath()).size(), 2u);
        EXPECT_EQ(item.GetPathStartWidths(), std::vector<int>{12});
        if (row.endWidths) {
            EXPECT_EQ(item.GetPathEndWidths(), std::vector<int>{6});
        }

        // A further segment takes the record's Size (and EndSize) and a figure of its own.
        item.size = 20;
        item.NewPath();
        item.AddPoint(PointF(100, 100));
        item.AddPoint(PointF(150, 100));
        EXPECT_EQ(itemfigures::CountFigures(item.GetItemPath()), 2);
        EXPECT_EQ(itemfigures::CountFigures(item.GetItemClickPath()), 2);
        EXPECT_EQ(item.GetPathStartWidths(), (std::vector<int>{12, 20}));
        EXPECT_EQ(item.GetPathEndWidths().size(), row.endWidths ? 2u : 0u);

        // Freehand: three collected points add nothing; the fourth one Bezier piece ending midway
        // between the second and the fourth.
        CTestSegmented hand(row.kind);
        hand.settings.PenType = PEN_FREEHAND;
        hand.AddPoint(PointF(0, 0));
        hand.AddPoint(PointF(10, 0));
        hand.AddPoint(PointF(20, 5));
        hand.AddPoint(PointF(30, 0));
        EXPECT_EQ(hand.GetItemPath()->GetPointCount(), 0);
        hand.AddPoint(PointF(40, 10));
        const std::vector<PointF> curve = PointsOf(hand.GetItemPath());
        if (row.freehand) {
            ASSERT_EQ(curve.size(), 4u);
            EXPECT_TRUE(Near(curve[0], PointF(0, 0)));
            EXPECT_TRUE(Near(curve[1], PointF(10, 0)));
            EXPECT_TRUE(Near(curve[2], PointF(20, 5)));
            EXPECT_TRUE(Near(curve[3], PointF(30, 7.5f))) << curve[3].X << "," << curve[3].Y;
        } else {
            EXPECT_TRUE(curve.empty());  // the bridge has no freehand pieces: only its click path grows
            EXPECT_GT(hand.GetItemClickPath()->GetPointCount(), 0);
        }
    }
}

TEST(SegmentedPath, TheBezierPenLeavesItsCurvePendingAndTheBridgeRefusesATurnBack)
{
    CTestSegmented curve(ITEM_PATH);
    curve.settings.PenType = PEN_BEZIER;
    curve.AddPoint(PointF(0, 0));
    curve.AddPoint(PointF(40, 0));
    EXPECT_EQ(curve.GetItemPath()->GetPointCount(), 0);
    EXPECT_EQ(curve.GetItemClickPath()->GetPointCount(), 2);
    EXPECT_TRUE(Near(curve.bezierPoints[0], PointF(0, 0)));
    EXPECT_TRUE(Near(curve.bezierPoints[3], PointF(40, 0)));

    // A bridge's line that turns back by more than 120 degrees at the last point stays out of
    // its item path (its click path still takes it); a path keeps it.
    for (ItemType kind : {ITEM_BRIDGE, ITEM_PATH}) {
        CTestSegmented item(kind);
        item.AddPoint(PointF(0, 0));
        item.AddPoint(PointF(100, 0));
        item.AddPoint(PointF(200, 0));
        const int before = item.GetItemPath()->GetPointCount();
        const int clicksBefore = item.GetItemClickPath()->GetPointCount();
        item.SetPreviewPoint(PointF(110, 10));  // back towards the previous point
        item.AddPoint(PointF(110, 10));
        EXPECT_EQ(item.GetItemPath()->GetPointCount() == before, kind == ITEM_BRIDGE) << kind;
        EXPECT_GT(item.GetItemClickPath()->GetPointCount(), clicksBefore) << kind;
    }
}

TEST(SegmentedPath, AClickWithinAWidthAndFiveSelectsASegmentAndASecondClearsIt)
{
    CItem::ResetPreviousSelection();
    CParentItem::ResetPreviousSelection();
    Bitmap* slot = nullptr;
    Bitmap* combined = nullptr;
    CWallItem wall;
    BuildWall(wall, {{PointF(0, 0), PointF(200, 0)}, {PointF(0, 100), PointF(200, 100)}}, {10, 30}, &slot,
              &combined);
    ASSERT_EQ(wall.GetPathStartWidths(), (std::vector<int>{10, 30}));

    // The tolerance is the segment's width + 5 (half of it on each side of the line).
    EXPECT_EQ(wall.GetSelectedPath(PointF(100, 7)), 0);
    EXPECT_EQ(wall.GetSelectedPath(PointF(100, 9)), -1);
    EXPECT_EQ(wall.GetSelectedPath(PointF(100, 117)), 1);
    EXPECT_EQ(wall.GetSelectedPath(PointF(100, 119)), -1);

    // The first clicks select the wall; a click on the wall selected before it picks the segment.
    wall.SetSelected(true, PointF(100, 117), SelectClick(PointF(100, 117)));
    wall.SetSelected(true, PointF(100, 117), SelectClick(PointF(100, 117)));
    EXPECT_TRUE(wall.IsSelected());
    EXPECT_EQ(wall.GetSelectedSegment(), -1);
    wall.SetSelected(true, PointF(100, 117), SelectClick(PointF(100, 117)));
    EXPECT_EQ(wall.GetSelectedSegment(), 1);
    // With a segment selected the panel's Size is that segment's width.
    EXPECT_EQ(static_cast<CWallProperties*>(wall.GetProperties())->m_size, 30);
    wall.SetSelected(true, PointF(100, 117), SelectClick(PointF(100, 117)));
    EXPECT_EQ(wall.GetSelectedSegment(), -1);

    // An item of one segment gets no selected segment.
    CItem::ResetPreviousSelection();
    CParentItem::ResetPreviousSelection();
    Bitmap* slot2 = nullptr;
    Bitmap* combined2 = nullptr;
    CWallItem single;
    BuildWall(single, {{PointF(0, 0), PointF(200, 0)}}, {10}, &slot2, &combined2);
    for (int click = 0; click < 3; ++click)
        single.SetSelected(true, PointF(100, 2), SelectClick(PointF(100, 2)));
    EXPECT_TRUE(single.IsSelected());
    EXPECT_EQ(single.GetSelectedSegment(), -1);

    // The bridge looks for segments only among two or more.
    CTestSegmented bridge(ITEM_BRIDGE);
    bridge.AddPoint(PointF(0, 0));
    bridge.AddPoint(PointF(100, 0));
    EXPECT_EQ(bridge.GetSelectedPath(PointF(50, 0)), -1);
    CTestSegmented path(ITEM_PATH);
    path.AddPoint(PointF(0, 0));
    path.AddPoint(PointF(100, 0));
    EXPECT_EQ(path.GetSelectedPath(PointF(50, 0)), 0);
    delete slot;
    delete combined;
    delete slot2;
    delete combined2;
}

TEST(SegmentedPath, DeletingSegmentsKeepsPathsAndWidthsInStep)
{
    CTestSegmented stream(ITEM_STREAM);
    stream.AddPoint(PointF(0, 0));
    stream.AddPoint(PointF(100, 0));
    stream.size = 20;
    stream.endSize = 8;
    stream.NewPath();
    stream.AddPoint(PointF(0, 50));
    stream.AddPoint(PointF(100, 50));
    ASSERT_EQ(stream.GetPathEndWidths(), (std::vector<int>{4, 8}));

    stream.selectedSegment = 5;  // not below the width count: nothing
    stream.DeleteSegmentSelected();
    EXPECT_EQ(itemfigures::CountFigures(stream.GetItemPath()), 2);

    stream.selectedSegment = 0;
    stream.DeleteSegmentSelected();
    EXPECT_EQ(stream.GetSelectedSegment(), -1);
    EXPECT_EQ(stream.GetPathStartWidths(), std::vector<int>{20});
    EXPECT_EQ(stream.GetPathEndWidths(), std::vector<int>{8});
    const std::vector<PointF> left = PointsOf(stream.GetItemPath());
    // A further segment starts where the one before it ended.
    ASSERT_EQ(left.size(), 3u);
    EXPECT_TRUE(Near(left[0], PointF(100, 0)));
    EXPECT_TRUE(Near(left[1], PointF(0, 50)));
    EXPECT_EQ(itemfigures::CountFigures(stream.GetItemClickPath()), 1);

    // Deleting the only segment empties both paths and the width lists.
    stream.selectedSegment = 0;
    stream.DeleteSegmentSelected();
    EXPECT_EQ(stream.GetItemPath()->GetPointCount(), 0);
    EXPECT_EQ(stream.GetItemClickPath()->GetPointCount(), 0);
    EXPECT_TRUE(stream.GetPathStartWidths().empty());
    EXPECT_TRUE(stream.GetPathEndWidths().empty());
}

TEST(SegmentedPath, MergingKeepsWallPiecesApartAndLetsPathsContinue)
{
    // A second item whose start touches the first one's end.
    for (ItemType kind : {ITEM_WALL, ITEM_STREAM, ITEM_PATH, ITEM_BRIDGE}) {
        CTestSegmented first(kind);
        first.AddPoint(PointF(0, 0));
        first.AddPoint(PointF(100, 0));
        CTestSegmented second(kind);
        second.size = 25;
        second.AddPoint(PointF(100, 0));
        second.AddPoint(PointF(100, 100));
        EXPECT_TRUE(first.AddSegmentedItem(second, false)) << kind;
        const bool connects = kind == ITEM_PATH || kind == ITEM_BRIDGE;
        EXPECT_EQ(itemfigures::CountFigures(first.GetItemPath()), connects ? 1 : 2) << kind;
        if (!connects) {
            EXPECT_EQ(first.GetPathStartWidths(), (std::vector<int>{10, 25})) << kind;
        }
        EXPECT_EQ(first.sizeMarks, 1) << kind;

        // An item that meets no subpath: refused and this one left as it was, or, kept, appended
        // as a segment of its own.
        for (const bool keep : {false, true}) {
            CTestSegmented lone(kind), apart(kind);
            lone.AddPoint(PointF(0, 0));
            lone.AddPoint(PointF(100, 0));
            apart.AddPoint(PointF(300, 300));
            apart.AddPoint(PointF(400, 300));
            EXPECT_EQ(lone.AddSegmentedItem(apart, keep), keep) << kind;
            EXPECT_EQ(itemfigures::CountFigures(lone.GetItemPath()), keep ? 2 : 1) << kind;
            EXPECT_EQ(lone.sizeMarks, keep ? 1 : 0) << kind;
        }
    }

    // Two walls: the new wall's piece stays a segment of its own with its width, and the Size
    // counts as edited.
    Bitmap* slots[4] = {};
    CWallItem wall, other;
    BuildWall(wall, {{PointF(0, 0), PointF(100, 0)}}, {10}, &slots[0], &slots[1]);
    BuildWall(other, {{PointF(100, 0), PointF(100, 100)}}, {24}, &slots[2], &slots[3]);
    wall.properties.m_flags = 0;
    wall.AddWall(other);
    EXPECT_EQ(itemfigures::CountFigures(wall.GetItemPath()), 2);
    EXPECT_EQ(wall.GetPathStartWidths(), (std::vector<int>{10, 24}));
    EXPECT_TRUE(wall.properties.IsEditingAllowed(CWallProperties::FLAG_SIZE));
    for (Bitmap* b : slots)
        delete b;
}

TEST(SegmentedPath, WidthsFitTheFiguresAndSetPositionMovesTheCentroid)
{
    CTestSegmented path(ITEM_PATH);
    path.AddPoint(PointF(0, 0));
    path.AddPoint(PointF(100, 0));
    path.NewPath();
    path.AddPoint(PointF(0, 100));
    path.AddPoint(PointF(100, 100));
    path.NewPath();
    path.AddPoint(PointF(0, 200));
    path.AddPoint(PointF(100, 200));
    // Missing widths take the last one; with none, the record's Size.
    path.SetPathStartWidths({7});
    path.FitSegmentWidths();
    EXPECT_EQ(path.GetPathStartWidths(), (std::vector<int>{7, 7, 7}));
    path.SetPathStartWidths({});
    path.FitSegmentWidths();
    EXPECT_EQ(path.GetPathStartWidths(), (std::vector<int>{10, 10, 10}));
    path.SetPathStartWidths({1, 2, 3, 4, 5});
    path.FitSegmentWidths();
    EXPECT_EQ(path.GetPathStartWidths(), (std::vector<int>{1, 2, 3}));

    path.SetFirstSegmentWidth(9);
    EXPECT_EQ(path.GetPathStartWidths().front(), 9);
    CTestSegmented bridge(ITEM_BRIDGE);  // offers no SetFirstSegmentWidth
    bridge.SetFirstSegmentWidth(9);
    EXPECT_EQ(bridge.GetPathStartWidths().front(), 10);

    const PointF before = path.FindCentroid(nullptr);
    path.SetPosition(PointF(before.X + 30, before.Y - 40), false);
    const PointF after = path.FindCentroid(nullptr);
    EXPECT_NEAR(after.X, before.X + 30, 1e-3);
    EXPECT_NEAR(after.Y, before.Y - 40, 1e-3);
}
