// Boolean merges: closed outlines combined with their curves kept, failed operations leaving the
// item alone, open paths joined with nodes at their crossings, snapping to ends and width lists.
#include <cmath>

#include <gtest/gtest.h>

#include "items/ItemTestSupport.h"

using namespace Gdiplus;
using itemtest::AddLine;
using itemtest::CFakeItem;
using itemtest::Points;
using itemtest::Types;

namespace {

// A closed rectangle figure ending on its start point, as drawn outlines do.
void AddOutline(GraphicsPath& path, float x, float y, float w, float h)
{
    const PointF corners[] = {PointF(x, y), PointF(x + w, y), PointF(x + w, y + h), PointF(x, y + h), PointF(x, y)};
    path.StartFigure();
    path.AddLines(corners, 5);
    path.CloseFigure();
}

std::unique_ptr<CFakeItem> Area(float x, float y, float w, float h)
{
    auto item = std::make_unique<CFakeItem>(ITEM_REGION, PATH_KIND_CLOSED);
    AddOutline(*item->itemPath, x, y, w, h);
    AddOutline(*item->clickPath, x, y, w, h);
    return item;
}

// An open item whose start and end width lists can be set.
class CRoad : public CFakeItem
{
public:
    explicit CRoad(double pen = 4.0) : itemtest::CFakeItem(ITEM_ROAD, PATH_KIND_OPEN) { penWidth = pen; }
    std::vector<int> GetPathEndWidths() override { return endWidths; }
    void SetPathStartWidths(std::vector<int> widths) override { startWidths = widths; }
    void SetPathEndWidths(std::vector<int> widths) override { endWidths = widths; }
    void AddRoadLine(std::vector<PointF> points)
    {
        AddLine(*itemPath, points);
        AddLine(*clickPath, points);
    }
    std::vector<int> endWidths;
};

std::vector<std::vector<PointF>> FigurePoints(GraphicsPath* path)
{
    CUtilities tools;
    std::vector<std::vector<PointF>> figures;
    tools.GetPointsFromMultiPath(path, figures);
    return figures;
}

bool Near(PointF a, PointF b, float tolerance = 0.01f)
{
    return std::fabs(a.X - b.X) <= tolerance && std::fabs(a.Y - b.Y) <= tolerance;
}

} // namespace

TEST(ItemBoolean, UnionGivesOneOutlineOrTwoSubpaths)
{
    auto overlapping = Area(0, 0, 100, 100);
    auto other = Area(50, 50, 100, 100);
    ASSERT_TRUE(overlapping->Merge(other.get(), BooleanPathUnion, nullptr));
    EXPECT_EQ(FigurePoints(overlapping->itemPath).size(), 1u);
    const RectF b = itemtest::Bounds(overlapping->itemPath);
    EXPECT_NEAR(b.Width, 150.0f, 0.01f);
    EXPECT_NEAR(b.Height, 150.0f, 0.01f);
    EXPECT_FALSE(overlapping->itemPath->IsVisible(PointF(120, 20)));
    EXPECT_TRUE(overlapping->itemPath->IsVisible(PointF(120, 120)));
    EXPECT_GT(overlapping->clickPath->GetPointCount(), 0);
    // The other item is left as it was.
    EXPECT_EQ(Points(other->itemPath).size(), 5u);

    auto apart = Area(0, 0, 50, 50);
    auto far = Area(200, 0, 50, 50);
    ASSERT_TRUE(apart->Merge(far.get(), BooleanPathUnion, nullptr));
    EXPECT_EQ(FigurePoints(apart->itemPath).size(), 2u);
}

TEST(ItemBoolean, BezierEdgeSurvivesAUnion)
{
    // A shape whose top is a Bezier arch, united with a square over its lower right part.
    const PointF points[] = {PointF(0, 100), PointF(0, 40),   PointF(0, 0),   PointF(100, 0),
                             PointF(100, 40), PointF(100, 100), PointF(0, 100)};
    const BYTE types[] = {PathPointTypeStart,  PathPointTypeLine, PathPointTypeBezier, PathPointTypeBezier,
                          PathPointTypeBezier, PathPointTypeLine,
                          BYTE(PathPointTypeLine | PathPointTypeCloseSubpath)};
    auto arch = std::make_unique<CFakeItem>(ITEM_REGION, PATH_KIND_CLOSED);
    GraphicsPath shape(points, types, 7);
    arch->itemPath->AddPath(&shape, FALSE);
    arch->clickPath->AddPath(&shape, FALSE);
    auto square = Area(50, 60, 100, 80);

    ASSERT_TRUE(arch->Merge(square.get(), BooleanPathUnion, nullptr));
    const std::vector<PointF> merged = Points(arch->itemPath);
    const std::vector<BYTE> kinds = Types(arch->itemPath);
    // The arch's Bezier segment is in the union with its control points, in either direction.
    bool archKept = false;
    auto isBezier = [&](size_t i) { return (kinds[i] & PathPointTypePathTypeMask) == PathPointTypeBezier; };
    for (size_t i = 0; i + 3 < merged.size(); ++i) {
        if (!isBezier(i + 1) || !isBezier(i + 2) || !isBezier(i + 3))
            continue;
        const bool forwards = merged[i + 1] == PointF(0, 0) && merged[i + 2] == PointF(100, 0)
                              && Near(merged[i], PointF(0, 40)) && Near(merged[i + 3], PointF(100, 40));
        const bool backwards = merged[i + 1] == PointF(100, 0) && merged[i + 2] == PointF(0, 0)
                               && Near(merged[i], PointF(100, 40)) && Near(merged[i + 3], PointF(0, 40));
        archKept = archKept || forwards || backwards;
    }
    EXPECT_TRUE(archKept);
    EXPECT_EQ(FigurePoints(arch->itemPath).size(), 1u);
    EXPECT_TRUE(arch->itemPath->IsVisible(PointF(50, 20)));    // under the arch
    EXPECT_TRUE(arch->itemPath->IsVisible(PointF(140, 130)));  // the square's far corner
}

TEST(ItemBoolean, EmptyResultLeavesTheItemUntouched)
{
    const struct {
        RectF other;
        BooleanPathOperation op;
    } cases[] = {
        {RectF(0, 0, 100, 100), BooleanPathDifference},     // the other covers this one
        {RectF(200, 200, 20, 20), BooleanPathIntersection},  // disjoint
    };
    for (const auto& c : cases) {
        auto item = Area(10, 10, 20, 20);
        item->cachedBounds = RectF(10, 10, 20, 20);
        item->geometryDirty = false;
        auto other = Area(c.other.X, c.other.Y, c.other.Width, c.other.Height);
        const std::vector<PointF> before = Points(item->itemPath);
        const std::vector<PointF> clicksBefore = Points(item->clickPath);
        EXPECT_FALSE(item->Merge(other.get(), c.op, nullptr)) << c.op;
        EXPECT_EQ(Points(item->itemPath), before);
        EXPECT_EQ(Points(item->clickPath), clicksBefore);
        EXPECT_FALSE(item->geometryDirty);
        EXPECT_EQ(item->preRenders, 0);
    }
}

TEST(ItemBoolean, SuccessfulMergeRefreshesTheItem)
{
    auto item = Area(0, 0, 100, 100);
    item->cachedBounds = RectF(0, 0, 100, 100);
    item->geometryDirty = false;
    auto other = Area(60, 0, 100, 100);
    ASSERT_TRUE(item->Merge(other.get(), BooleanPathIntersection, nullptr));
    EXPECT_NEAR(itemtest::Bounds(item->itemPath).Width, 40.0f, 0.01f);
    EXPECT_EQ(item->cachedBounds.X, -1.0f);
    EXPECT_TRUE(item->geometryDirty);
    EXPECT_EQ(item->preRenders, 1);
    EXPECT_TRUE(item->boundingBox.IsValid());
    EXPECT_NEAR(item->boundingBox.GetBounds(0.0).X, 60.0f, 0.01f);
}

TEST(ItemBoolean, CrossingRoadsGetANodeOnEachLineAndInTheClickPath)
{
    const struct {
        std::vector<PointF> a, b;
    } cases[] = {
        {{PointF(0, 50), PointF(100, 50)}, {PointF(50, 0), PointF(50, 100)}},
        {{PointF(0, 0), PointF(100, 37)}, {PointF(0, 60), PointF(100, 3)}},   // a crossing off the grid
    };
    for (const auto& c : cases) {
        CRoad a, b;
        a.AddRoadLine(c.a);
        b.AddRoadLine(c.b);
        // Where the two lines cross.
        CUtilities tools;
        PointF x;
        ASSERT_TRUE(tools.FindIntersectionSegments(c.a[0], c.a[1], c.b[0], c.b[1], &x));

        EXPECT_TRUE(a.Merge(&b, BooleanPathUnion, nullptr));
        const auto figures = FigurePoints(a.itemPath);
        ASSERT_EQ(figures.size(), 2u);
        for (const auto& figure : figures) {
            ASSERT_EQ(figure.size(), 3u);
            EXPECT_TRUE(Near(figure[1], x)) << figure[1].X << "," << figure[1].Y;
        }
        EXPECT_EQ(figures[0].front(), c.a[0]);
        EXPECT_EQ(figures[1].back(), c.b[1]);
        // The crossing is a node of the click path, in the first line's subpath.
        const auto clicks = FigurePoints(a.clickPath);
        ASSERT_EQ(clicks.size(), 2u);
        ASSERT_EQ(clicks[0].size(), 3u);
        EXPECT_EQ(clicks[0][1], figures[0][1]);
        EXPECT_EQ(clicks[1].size(), 2u);
        EXPECT_TRUE(a.geometryDirty);
        EXPECT_EQ(a.preRenders, 1);
    }

    // A curved road stays curved, split at the crossing.
    CRoad curved, straight;
    const PointF arc[] = {PointF(0, 50), PointF(30, 0), PointF(70, 100), PointF(100, 50)};
    const BYTE arcTypes[] = {PathPointTypeStart, PathPointTypeBezier, PathPointTypeBezier, PathPointTypeBezier};
    GraphicsPath bezier(arc, arcTypes, 4);
    curved.itemPath->AddPath(&bezier, FALSE);
    AddLine(*curved.clickPath, {arc[0], arc[3]});
    straight.AddRoadLine({PointF(40, 0), PointF(40, 100)});
    curved.Merge(&straight, BooleanPathUnion, nullptr);
    const auto split = FigurePoints(curved.itemPath);
    ASSERT_EQ(split.size(), 2u);
    ASSERT_EQ(split[0].size(), 7u);
    EXPECT_EQ(Types(curved.itemPath)[6] & PathPointTypePathTypeMask, PathPointTypeBezier);
    ASSERT_EQ(split[1].size(), 3u);
    EXPECT_EQ(split[0][3], split[1][1]);
    EXPECT_NEAR(split[1][1].X, 40.0f, 0.01f);
    EXPECT_EQ(FigurePoints(curved.clickPath)[0].size(), 3u);

    // Lines that do not cross are simply combined.
    CRoad a, b;
    a.AddRoadLine({PointF(0, 0), PointF(100, 0)});
    b.AddRoadLine({PointF(0, 50), PointF(100, 50)});
    EXPECT_TRUE(a.Merge(&b, BooleanPathUnion, nullptr));
    const auto figures = FigurePoints(a.itemPath);
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(figures[0].size(), 2u);
    EXPECT_EQ(figures[1].size(), 2u);
}

TEST(ItemBoolean, CrossingNearAnEndSnapsOntoIt)
{
    // The crossing (99, 50) lies 1 unit from the end of a road of width 4.
    CRoad a, b;
    a.AddRoadLine({PointF(0, 50), PointF(100, 50)});
    a.startWidths = {4};
    b.AddRoadLine({PointF(99, 0), PointF(99, 100)});
    a.Merge(&b, BooleanPathUnion, nullptr);
    const auto figures = FigurePoints(a.itemPath);
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(figures[0].size(), 2u);   // the end itself is the node
    ASSERT_EQ(figures[1].size(), 3u);
    EXPECT_EQ(figures[1][1], PointF(100, 50));

    // A width list shorter than the subpaths: the second subpath snaps with the last width (10,
    // not the pen's 4) rather than reading past the list; the crossing 5 units from its end
    // lands on the end, so that line gets no inner node.
    CRoad two, cross;
    two.AddRoadLine({PointF(0, 0), PointF(100, 0)});
    two.AddRoadLine({PointF(0, 50), PointF(100, 50)});
    two.startWidths = {10};
    cross.AddRoadLine({PointF(95, 40), PointF(95, 60)});
    two.Merge(&cross, BooleanPathUnion, nullptr);
    const auto snapped = FigurePoints(two.itemPath);
    ASSERT_EQ(snapped.size(), 3u);
    EXPECT_EQ(snapped[1].size(), 2u);

    // A width of 0 snaps nothing.
    CRoad zero, near;
    zero.AddRoadLine({PointF(0, 50), PointF(100, 50)});
    zero.startWidths = {0};
    near.AddRoadLine({PointF(99.5f, 40), PointF(99.5f, 60)});
    zero.Merge(&near, BooleanPathUnion, nullptr);
    const auto kept = FigurePoints(zero.itemPath);
    ASSERT_EQ(kept[0].size(), 3u);
    EXPECT_TRUE(Near(kept[0][1], PointF(99.5f, 50)));
}

TEST(ItemBoolean, WidthListsFollowTheirSubpaths)
{
    struct Case {
        double ownPen;
        std::vector<int> ownStart, ownEnd;
        double otherPen;
        std::vector<int> otherStart, otherEnd;
        std::vector<int> start, end;
    };
    const Case cases[] = {
        {4, {10, 12}, {}, 4, {6}, {}, {10, 12, 6}, {}},
        {4, {10}, {}, 4, {6}, {}, {10, 10, 6}, {}},           // a short list continues with its last
        {8, {}, {}, 4, {6}, {}, {8, 8, 6}, {}},               // an empty list: the pen width
        {4, {10, 12}, {}, 5, {}, {}, {10, 12, 5}, {}},
        {4, {}, {}, 4, {}, {}, {}, {}},                        // both empty stay empty
        {4, {10, 12}, {3}, 4, {6}, {}, {10, 12, 6}, {3, 3, 6}},  // an empty end list: the start widths
    };
    for (const Case& c : cases) {
        CRoad a(c.ownPen), b(c.otherPen);
        a.AddRoadLine({PointF(0, 0), PointF(100, 0)});
        a.AddRoadLine({PointF(0, 20), PointF(100, 20)});
        a.startWidths = c.ownStart;
        a.endWidths = c.ownEnd;
        b.AddRoadLine({PointF(0, 200), PointF(100, 200)});
        b.startWidths = c.otherStart;
        b.endWidths = c.otherEnd;
        a.Merge(&b, BooleanPathUnion, nullptr);
        EXPECT_EQ(a.startWidths, c.start);
        EXPECT_EQ(a.endWidths, c.end);
    }
}

TEST(ItemBoolean, OpenPathMergedWithItselfDoublesItsLines)
{
    CRoad a;
    a.AddRoadLine({PointF(0, 0), PointF(100, 100)});
    a.Merge(&a, BooleanPathUnion, nullptr);
    EXPECT_EQ(FigurePoints(a.itemPath).size(), 2u);
    EXPECT_EQ(FigurePoints(a.clickPath).size(), 2u);
}
