// The marks drawn over a selected item: node, handle and control-point marks with their
// highlights, the selected segment and branch, nexus circles, the box and the starting point.
// Pixels are read from a transparent canvas the marks are drawn onto.
#include <gtest/gtest.h>

#include <memory>

#include "items/ItemTestSupport.h"
#include "items/ItemsTestSupport.h"
#include "archive/GlobalFunctions.h"

using namespace Gdiplus;
using items_test::Alpha;
using items_test::Canvas;
using items_test::Near;
using items_test::TempFolder;
using itemtest::AddLine;
using itemtest::CFakeItem;

namespace {

constexpr ARGB kRed = 0xFFFF0000;
constexpr ARGB kWhite = 0xFFFFFFFF;
constexpr ARGB kGreen = 0xC839FF14;
constexpr ARGB kPale = 0x78FFFFFF;

// A fake with end widths of its own and access to the box.
class CMarkedItem : public CFakeItem
{
public:
    CMarkedItem(ItemType type, PathKind kind) : itemtest::CFakeItem(type, kind)
    {
        WriteAppData().m_pointEditSettings.ShowAllPoints = false;
        WriteAppData().m_pointEditSettings.LinkControls = true;
    }
    std::vector<int> GetPathEndWidths() override { return endWidths; }
    void SetBox() { RecomputeBoundingBox(); }
    // The same figures in the item path and the click path.
    void SetBoth(const std::vector<std::vector<PointF>>& figures, const std::vector<std::vector<BYTE>>& types = {})
    {
        itemPath->Reset();
        clickPath->Reset();
        for (size_t f = 0; f < figures.size(); ++f) {
            if (types.empty()) {
                AddLine(*itemPath, figures[f]);
                AddLine(*clickPath, figures[f]);
            } else {
                GraphicsPath figure(figures[f].data(), types[f].data(), INT(figures[f].size()));
                itemPath->AddPath(&figure, FALSE);
                clickPath->AddPath(&figure, FALSE);
            }
            if (pathType == PATH_KIND_CLOSED) {
                itemPath->CloseFigure();
                clickPath->CloseFigure();
            }
        }
    }
    std::vector<int> endWidths;
};

// The straight colour of src drawn over dst.
ARGB Over(ARGB src, ARGB dst)
{
    const double sa = (src >> 24) / 255.0, da = (dst >> 24) / 255.0;
    const double a = sa + da * (1.0 - sa);
    ARGB out = ARGB(a * 255.0 + 0.5) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const double s = (src >> shift & 0xFF) * sa, d = (dst >> shift & 0xFF) * da * (1.0 - sa);
        out |= ARGB(a > 0.0 ? (s + d) / a + 0.5 : 0.0) << shift;
    }
    return out;
}

// Guide green, whatever it was drawn over.
bool Greenish(ARGB c)
{
    const int a = int(c >> 24), r = int(c >> 16 & 0xFF), g = int(c >> 8 & 0xFF), b = int(c & 0xFF);
    return a >= 190 && g >= 190 && r < 130 && b < 60;
}

bool Clear(Canvas& canvas, int x, int y)
{
    return Alpha(canvas.At(x, y)) == 0;
}

// Any pixel of the row between x0 and x1 that is not transparent.
bool RowHasInk(Canvas& canvas, int y, int x0, int x1)
{
    for (int x = x0; x <= x1; ++x)
        if (!Clear(canvas, x, y))
            return true;
    return false;
}

// A closed square (20, 20)-(60, 60) whose figure repeats its first point.
std::unique_ptr<CMarkedItem> Square()
{
    auto item = std::make_unique<CMarkedItem>(ITEM_REGION, PATH_KIND_CLOSED);
    item->SetBoth({{PointF(20, 20), PointF(60, 20), PointF(60, 60), PointF(20, 60), PointF(20, 20)}});
    return item;
}

// An open figure: start (20, 30), a Bezier with handles (40, 10) and (60, 10) ending at
// (80, 30), then a line to (100, 30).
std::unique_ptr<CMarkedItem> Curve()
{
    auto item = std::make_unique<CMarkedItem>(ITEM_ROAD, PATH_KIND_OPEN);
    item->SetBoth({{PointF(20, 30), PointF(40, 10), PointF(60, 10), PointF(80, 30), PointF(100, 30)}},
                  {{0, 3, 3, 3, 1}});
    return item;
}

} // namespace

TEST(ItemPointMarks, NodesAreDiamondsBigAtFigureEndsAndGrowWithTheContentScale)
{
    for (double csf : {1.0, 2.0}) {
        auto item = Square();
        item->WriteAppData().m_dScaleFactor = csf;
        Canvas canvas(200, 200);
        item->DrawItemPoints(&canvas.graphics, POINT_EDIT_ALL_POINTS, 2.0);
        // Fill red at each node (screen point = point x 2).
        EXPECT_TRUE(Near(canvas.At(40, 40), kRed));
        EXPECT_TRUE(Near(canvas.At(120, 40), kRed));
        EXPECT_TRUE(Near(canvas.At(120, 120), kRed));
        EXPECT_TRUE(Near(canvas.At(40, 120), kRed));
        // A small diamond reaches 4 x csf, the start's big one 5 x csf (each with its outline).
        EXPECT_EQ(Clear(canvas, 127, 40), csf == 1.0) << csf;
        EXPECT_EQ(Clear(canvas, 40 - 8, 40), csf == 1.0) << csf;
        EXPECT_TRUE(Near(canvas.At(40 - 7, 40), csf == 1.0 ? 0u : kRed, csf == 1.0 ? 0 : 3)) << csf;
        // Nothing between the nodes: no segment is selected.
        EXPECT_TRUE(Clear(canvas, 80, 40));
    }
}

TEST(ItemPointMarks, SelectedNodeIsWhiteAndTheSelectedSegmentRedUnlessAPointIsSelected)
{
    auto item = Square();
    item->selectedPoint = PointF(60, 20);
    Canvas selected(200, 200);
    item->DrawItemPoints(&selected.graphics, POINT_EDIT_ALL_POINTS, 2.0);
    EXPECT_TRUE(Near(selected.At(120, 40), kWhite));
    EXPECT_TRUE(Near(selected.At(40, 40), kRed));

    // The first side as the selected segment: a red line 3 wide, whatever the content scale.
    item->selectedPoint = PointF(-1, -1);
    item->subpathSegmentStart = 0;
    item->subpathSegmentEnd = 1;
    item->selectedPointSubpath = 0;
    item->WriteAppData().m_dScaleFactor = 2.0;
    Canvas segment(200, 200);
    item->DrawItemPoints(&segment.graphics, POINT_EDIT_ALL_POINTS, 2.0);
    EXPECT_TRUE(Near(segment.At(80, 40), kRed));
    EXPECT_TRUE(Clear(segment, 80, 43));
    EXPECT_TRUE(Clear(segment, 80, 120));  // the other sides stay bare

    // With control link on, the segment's end nodes are highlighted (below the red line).
    EXPECT_TRUE(Near(segment.At(40, 44), kWhite));
    EXPECT_TRUE(Near(segment.At(120, 44), kWhite));
    EXPECT_TRUE(Near(segment.At(120, 124), kRed));

    // A selected point suppresses the segment highlight.
    item->selectedPoint = PointF(20, 60);
    Canvas both(200, 200);
    item->DrawItemPoints(&both.graphics, POINT_EDIT_ALL_POINTS, 2.0);
    EXPECT_TRUE(Clear(both, 80, 40));
}

TEST(ItemPointMarks, CurveNodesAreSquaresAndHandlesShowNextToTheSelectedNodeOrWithShowAll)
{
    auto item = Curve();
    Canvas plain(240, 120);
    item->DrawItemPoints(&plain.graphics, POINT_EDIT_ALL_POINTS, 2.0);
    // The curve's end node (160, 60) is a square of side 6: its corner is inked, where a diamond
    // would leave it bare.
    EXPECT_TRUE(Near(plain.At(160, 60), kRed));
    EXPECT_FALSE(Clear(plain, 163, 63));
    // No handle is drawn without a selection or show all.
    EXPECT_TRUE(Clear(plain, 83, 20));
    EXPECT_TRUE(Clear(plain, 123, 20));
    EXPECT_TRUE(Clear(plain, 60, 40));

    // The start node selected: its handle (the curve's first control point) and the handle line
    // appear; the second handle, next to an unselected node, does not.
    item->selectedPoint = PointF(20, 30);
    Canvas selected(240, 120);
    item->DrawItemPoints(&selected.graphics, POINT_EDIT_ALL_POINTS, 2.0);
    EXPECT_TRUE(Near(selected.At(83, 20), kGreen, 40));
    EXPECT_TRUE(Near(selected.At(60, 40), kGreen, 60));
    EXPECT_TRUE(Clear(selected, 80, 19));  // an unfilled circle
    EXPECT_TRUE(Clear(selected, 123, 20));

    // Show all draws both handles, their circles stroked 2 wide whatever the content scale.
    item->selectedPoint = PointF(-1, -1);
    item->WriteAppData().m_pointEditSettings.ShowAllPoints = true;
    item->WriteAppData().m_dScaleFactor = 2.0;
    Canvas all(240, 120);
    item->DrawItemPoints(&all.graphics, POINT_EDIT_ALL_POINTS, 2.0);
    EXPECT_TRUE(Near(all.At(126, 20), kGreen, 40));  // radius 6 at csf 2
    EXPECT_TRUE(Near(all.At(86, 20), kGreen, 40));
    EXPECT_TRUE(Clear(all, 89, 20));
}

TEST(ItemPointMarks, NexusCirclesAfterTheNodeMarksKeepTheirScreenSize)
{
    for (double csf : {1.0, 2.0}) {
        auto item = std::make_unique<CMarkedItem>(ITEM_ROAD, PATH_KIND_OPEN);
        item->SetBoth({{PointF(20, 60), PointF(60, 60)}, {PointF(60, 60), PointF(60, 100)}});
        item->WriteAppData().m_dScaleFactor = csf;
        Canvas canvas(120, 120);
        item->DrawItemPoints(&canvas.graphics, POINT_EDIT_ALL_POINTS, 1.0);
        EXPECT_TRUE(Near(canvas.At(60, 60), Over(kGreen, kRed), 3)) << csf;
        // The end diamond under it (half-diagonal 5 x csf) shows beyond the 10-pixel circle
        // only at csf 2.
        EXPECT_EQ(Clear(canvas, 68, 60), csf == 1.0) << csf;
        // A closed item has no nexus circles.
    }
    auto closed = std::make_unique<CMarkedItem>(ITEM_REGION, PATH_KIND_CLOSED);
    closed->SetBoth({{PointF(20, 20), PointF(60, 20), PointF(60, 60), PointF(20, 20)},
                     {PointF(60, 60), PointF(100, 60), PointF(100, 100), PointF(60, 60)}});
    Canvas canvas(120, 120);
    closed->DrawItemPoints(&canvas.graphics, POINT_EDIT_BRANCHES, 1.0);
    EXPECT_TRUE(Clear(canvas, 60, 60));
}

TEST(ItemPointMarks, ControlPointsAreCirclesWithLegsOnTheSelectedOne)
{
    auto item = std::make_unique<CMarkedItem>(ITEM_ROAD, PATH_KIND_OPEN);
    item->SetBoth({{PointF(20, 60), PointF(60, 60), PointF(100, 60)}, {PointF(60, 60), PointF(60, 100)}});
    item->selectedPoint = PointF(100, 60);
    Canvas canvas(120, 120);
    const RectF area = item->DrawItemPoints(&canvas.graphics, POINT_EDIT_CONTROL_POINTS, 1.0);
    EXPECT_TRUE(Near(canvas.At(20, 60), kRed));
    EXPECT_TRUE(Near(canvas.At(100, 60), kWhite));
    EXPECT_TRUE(Greenish(canvas.At(60, 60)));          // the nexus
    EXPECT_FALSE(Clear(canvas, 60 + 4, 60));            // diameter 10 there
    EXPECT_TRUE(Clear(canvas, 20 + 6, 60 - 2));          // 8 elsewhere
    // The leg from the previous point to the selected one.
    EXPECT_TRUE(Near(canvas.At(80, 60), kGreen, 3));
    EXPECT_TRUE(Clear(canvas, 40, 61));  // the first span has no leg
    // The item's bounds grown by 5.
    EXPECT_FLOAT_EQ(area.X, 15.0f);
    EXPECT_FLOAT_EQ(area.Y, 55.0f);
    EXPECT_FLOAT_EQ(area.Width, 90.0f);
    EXPECT_FLOAT_EQ(area.Height, 50.0f);

    // Without a selected point the selected segment of the item path is drawn green, 3 x csf wide.
    item->selectedPoint = PointF(-1, -1);
    item->subpathSegmentStart = 0;
    item->subpathSegmentEnd = 1;
    item->selectedPointSubpath = 0;
    Canvas segment(120, 120);
    item->DrawItemPoints(&segment.graphics, POINT_EDIT_CONTROL_POINTS, 1.0);
    EXPECT_TRUE(Near(segment.At(40, 59), kGreen, 3));
    EXPECT_TRUE(Clear(segment, 80, 60));
}

TEST(ItemPointMarks, NexusTypeDrawsOnlyNexusesAndOtherTypesNothing)
{
    auto item = std::make_unique<CMarkedItem>(ITEM_ROAD, PATH_KIND_OPEN);
    item->SetBoth({{PointF(20, 60), PointF(60, 60)}, {PointF(60, 60), PointF(60, 100)}});
    item->WriteAppData().m_dScaleFactor = 2.0;
    Canvas nexus(120, 120);
    item->DrawItemPoints(&nexus.graphics, POINT_EDIT_BRANCHES, 1.0);
    EXPECT_TRUE(Greenish(nexus.At(60, 60)));
    EXPECT_FALSE(Clear(nexus, 60 + 8, 60));  // diameter 10 x csf
    EXPECT_TRUE(Clear(nexus, 20, 60));

    Canvas none(120, 120);
    const RectF area = item->DrawItemPoints(&none.graphics, static_cast<PointEditPointType>(3), 1.0);
    EXPECT_EQ(area.Width, 0.0f);
    EXPECT_EQ(area.Height, 0.0f);
    for (int x : {20, 60})
        EXPECT_TRUE(Clear(none, x, 60));
}

TEST(ItemPointMarks, HandlesLyingOnTheirNodesAndMissingPathsDrawSafely)
{
    // A curve whose handles lie on its nodes: the second handle is marked as a node (a big
    // diamond: the last point repeats it) and the repeated points get no marks of their own.
    auto item = std::make_unique<CMarkedItem>(ITEM_ROAD, PATH_KIND_OPEN);
    item->SetBoth({{PointF(20, 30), PointF(20, 30), PointF(80, 30), PointF(80, 30)}}, {{0, 3, 3, 3}});
    item->WriteAppData().m_pointEditSettings.ShowAllPoints = true;
    Canvas canvas(120, 120);
    const RectF area = item->DrawItemPoints(&canvas.graphics, POINT_EDIT_ALL_POINTS, 1.0);
    EXPECT_TRUE(Near(canvas.At(20, 30), kRed));
    EXPECT_TRUE(Near(canvas.At(80, 30), kRed));
    EXPECT_FALSE(Clear(canvas, 80 + 4, 30));  // half-diagonal 5
    EXPECT_TRUE(Clear(canvas, 50, 30));
    EXPECT_FLOAT_EQ(area.X, 15.0f);

    // No click path: nothing is drawn, the area is still given.
    item->clickPath->Reset();
    Canvas bare(120, 120);
    const RectF still = item->DrawItemPoints(&bare.graphics, POINT_EDIT_ALL_POINTS, 1.0);
    EXPECT_TRUE(Clear(bare, 20, 30));
    EXPECT_FLOAT_EQ(still.Width, 70.0f);
}

TEST(ItemSelectionBox, PointsEditDrawsMarksButALockedItemOnlyItsIcon)
{
    TempFolder noIcons;
    const wxString saved = GetApplicationPath();
    SetApplicationPath(noIcons.Wx());
    auto item = Square();
    item->selected = true;
    item->SetBox();
    item->WriteAppData().m_nToolSubType = TOOL_POINTS_EDIT;
    Canvas marks(200, 200);
    item->DrawSelectionBox(&marks.graphics, POINT_EDIT_ALL_POINTS, 2.0);
    EXPECT_TRUE(Near(marks.At(120, 40), kRed));
    EXPECT_FALSE(RowHasInk(marks, 120, 60, 100));  // no box along the bottom

    item->locked = true;
    Canvas locked(200, 200);
    item->DrawSelectionBox(&locked.graphics, POINT_EDIT_ALL_POINTS, 2.0);
    EXPECT_TRUE(Clear(locked, 120, 40));
    EXPECT_FALSE(RowHasInk(locked, 40, 50, 110));
    SetApplicationPath(saved);
}

TEST(ItemSelectionBox, TransformDrawsControlPointsAndTheBoxButALinkOnlyItsBox)
{
    for (ItemType kind : {ITEM_ROAD, ITEM_LINK}) {
        auto item = std::make_unique<CMarkedItem>(kind, PATH_KIND_OPEN);
        item->SetBoth({{PointF(20, 20), PointF(50, 30), PointF(80, 60)}});
        item->selected = true;
        item->SetBox();
        item->WriteAppData().m_nToolSubType = TOOL_TRANSFORM;
        item->WriteAppData().m_zoomToolSettings.ZoomFactor = 2.0;
        Canvas canvas(200, 160);
        // Scale 0 draws at the view's zoom.
        item->DrawSelectionBox(&canvas.graphics, POINT_EDIT_ALL_POINTS, 0.0);
        EXPECT_EQ(Near(canvas.At(100, 60), kRed), kind != ITEM_LINK) << kind;
        EXPECT_TRUE(RowHasInk(canvas, 120, 60, 140)) << kind;  // the box's bottom edge
    }
}

TEST(ItemSelectionBox, SelectedBranchOfACompoundClosedPathIsOutlinedGreen)
{
    auto item = std::make_unique<CMarkedItem>(ITEM_REGION, PATH_KIND_CLOSED);
    item->SetBoth({{PointF(10, 10), PointF(50, 10), PointF(50, 50), PointF(10, 50), PointF(10, 10)},
                   {PointF(70, 10), PointF(110, 10), PointF(110, 50), PointF(70, 50), PointF(70, 10)}});
    item->WriteAppData().m_nToolSubType = TOOL_SELECT;
    item->selectedSegment = 1;
    item->penWidth = 1.0;  // the width highlight stays a thin pale line
    Canvas canvas(120, 60);
    item->DrawSelectionBox(&canvas.graphics, POINT_EDIT_ALL_POINTS, 1.0);
    EXPECT_FALSE(Clear(canvas, 90, 10));
    EXPECT_GT(canvas.At(90, 10) >> 8 & 0xFF, 200u);                // green channel
    EXPECT_LT(canvas.At(90, 10) >> 16 & 0xFF, canvas.At(90, 10) >> 8 & 0xFF);
    EXPECT_TRUE(Clear(canvas, 30, 10));

    // One figure alone gets no green outline (only the thin pale width line).
    auto single = std::make_unique<CMarkedItem>(ITEM_REGION, PATH_KIND_CLOSED);
    single->SetBoth({{PointF(10, 10), PointF(50, 10), PointF(50, 50), PointF(10, 50), PointF(10, 10)}});
    single->WriteAppData().m_nToolSubType = TOOL_SELECT;
    single->selectedSegment = 0;
    single->penWidth = 1.0;
    Canvas one(120, 60);
    single->DrawSelectionBox(&one.graphics, POINT_EDIT_ALL_POINTS, 1.0);
    EXPECT_FALSE(Near(one.At(30, 10), kGreen, 40));
}

TEST(ItemSelectionBox, SelectedBranchOfAMultiWidthPathIsPaleAtHalfItsWidth)
{
    struct Case {
        std::vector<int> starts, ends;
        double penWidth;
        int branch;
        int halfCoverage;  // half the drawn pen width, in pixels
    };
    // One entry: the pen width; equal lists: the larger of start and end; lists shorter than
    // the subpaths: their last entry.
    const Case cases[] = {
        {{10}, {}, 16.0, 0, 4},
        {{4, 12}, {10, 6}, 1.0, 1, 3},
        {{4, 12}, {}, 1.0, 1, 3},
        {{4, 20}, {}, 1.0, 2, 5},
    };
    for (const Case& c : cases) {
        auto item = std::make_unique<CMarkedItem>(ITEM_ROAD, PATH_KIND_OPEN);
        item->SetBoth({{PointF(10, 20), PointF(110, 20)}, {PointF(10, 60), PointF(110, 60)},
                       {PointF(10, 100), PointF(110, 100)}});
        item->startWidths = c.starts;
        item->endWidths = c.ends;
        item->penWidth = c.penWidth;
        item->selectedSegment = c.branch;
        item->WriteAppData().m_nToolSubType = TOOL_TRANSFORM;
        Canvas canvas(120, 120);
        item->DrawSelectionBox(&canvas.graphics, POINT_EDIT_ALL_POINTS, 1.0);
        const int y = 20 + 40 * c.branch;
        EXPECT_TRUE(Near(canvas.At(60, y), kPale, 4)) << c.branch;
        EXPECT_TRUE(Near(canvas.At(60, y + c.halfCoverage - 1), kPale, 4)) << c.branch;
        EXPECT_TRUE(Clear(canvas, 60, y + c.halfCoverage + 1)) << c.branch;
        EXPECT_TRUE(Clear(canvas, 60, y == 20 ? 60 : 20));  // the other branches stay bare
    }
}

TEST(ItemSelectionBox, StartingPointIsARedDotInAWhiteRing)
{
    CMarkedItem item(ITEM_ROAD, PATH_KIND_OPEN);
    item.WriteAppData().m_dScaleFactor = 2.0;
    Canvas canvas(100, 100);
    item.DrawStartingPoint(&canvas.graphics, PointF(25, 25), 2.0);
    EXPECT_TRUE(Near(canvas.At(50, 50), kRed));
    EXPECT_TRUE(Near(canvas.At(50 + 7, 50), kRed));   // the dot: radius 2 x 2, stroked 5 x 2
    EXPECT_TRUE(Near(canvas.At(60, 50), kWhite));      // the ring: radius 5 x 2
    EXPECT_TRUE(Clear(canvas, 50 + 13, 50));
}
