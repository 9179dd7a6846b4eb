// Bounds and perimeter paths: tight and rotated bounds, preview margins, offset outlines with
// holes, open paths widened with one width per subpath, wall columns.
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "items/ItemTestSupport.h"

using namespace Gdiplus;
using itemtest::AddLine;
using itemtest::AddRect;
using itemtest::Bounds;
using itemtest::CFakeItem;

namespace {

std::vector<RectF> FigureBounds(GraphicsPath* path)
{
    std::vector<GraphicsPath*> figures;
    std::vector<bool> holes;
    CItem::SplitSubpaths(path, figures, holes);
    std::vector<RectF> out;
    for (GraphicsPath* f : figures) {
        out.push_back(Bounds(f));
        delete f;
    }
    return out;
}

void ExpectRectNear(const RectF& r, float x, float y, float w, float h, float tol)
{
    EXPECT_NEAR(r.X, x, tol);
    EXPECT_NEAR(r.Y, y, tol);
    EXPECT_NEAR(r.Width, w, tol);
    EXPECT_NEAR(r.Height, h, tol);
}

} // namespace

TEST(ItemBounds, TightBoundsByPathKind)
{
    // No item path at all: empty.
    class CNoPath : public CItem
    {
    public:
        CNoPath() { pathType = PATH_KIND_CLOSED; }
    } none;
    ExpectRectNear(none.GetTightBounds(false), 0, 0, 0, 0, 0);

    // A point item answers its plain bounds (which the fake takes from a different shape here:
    // the bounds are not the item path's).
    class CPointItem : public CFakeItem
    {
    public:
        CPointItem(ItemType type) : itemtest::CFakeItem(type, PATH_KIND_POINT) {}
        RectF GetBounds(bool) override { return RectF(1, 2, 3, 4); }
    };
    CPointItem feature(ITEM_FEATURE);
    AddRect(*feature.itemPath, 10, 10, 50, 50);
    ExpectRectNear(feature.GetTightBounds(false), 1, 2, 3, 4, 0);

    // A building is a point item whose tight bounds come from its item path.
    CPointItem building(ITEM_BUILDING);
    AddRect(*building.itemPath, 10, 10, 50, 50);
    ExpectRectNear(building.GetTightBounds(false), 10, 10, 50, 50, 0.01f);
}

TEST(ItemBounds, UnrotatedTightBoundsTurnBackAboutTheCentroid)
{
    CFakeItem item(ITEM_REGION, PATH_KIND_CLOSED);
    AddRect(*item.itemPath, 0, 0, 100, 40);
    Matrix turn;
    turn.RotateAt(30.0f, PointF(50, 20));
    item.itemPath->Transform(&turn);
    item.rotationAngle = 30;

    const RectF turned = item.GetTightBounds(false);
    EXPECT_GT(turned.Height, 60.0f);  // the rotated rectangle is taller than 40
    const RectF own = item.GetTightBounds(true);
    EXPECT_NEAR(own.Width, 100.0f, 0.5f);
    EXPECT_NEAR(own.Height, 40.0f, 0.5f);
}

TEST(ItemBounds, RotatedBoundsAndCornersFollowTheBox)
{
    CFakeItem item(ITEM_REGION, PATH_KIND_CLOSED);
    AddRect(*item.itemPath, 0, 0, 100, 40);
    item.boundingBox.Set(RectF(0, 0, 100, 40), RectF(0, 0, 100, 40), 0, PointF(50, 20), 0);
    const RectF flat = item.GetRotatedBounds();
    EXPECT_NEAR(flat.Width, 100.0f, 0.01f);
    EXPECT_NEAR(flat.Height, 40.0f, 0.01f);

    std::vector<PointF> corners = item.GetRotationCorners();
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_NEAR(corners[0].X, 0.0f, 0.01f);
    EXPECT_NEAR(corners[2].X, 100.0f, 0.01f);
    EXPECT_NEAR(corners[2].Y, 40.0f, 0.01f);
}

TEST(ItemBounds, PreviewBoundsGetMarginsOfScaleAndPen)
{
    CFakeItem item(ITEM_REGION, PATH_KIND_CLOSED);
    item.previewBounds = RectF(10, 10, 0, 0);
    ExpectRectNear(item.GetPreviewBounds(false), 10, 10, 0, 0, 0);

    item.previewBounds = RectF(10, 10, 20, 30);
    item.penWidth = 2;
    item.WriteAppData().m_dScaleFactor = 2.0;
    // e = 10 x 2 + 2 x 2 = 24
    ExpectRectNear(item.GetPreviewBounds(false), -14, -14, 68, 78, 0.001f);
}

TEST(ItemBounds, RingPerimetersGrowAndShrinkIntoTheRightSides)
{
    CFakeItem ring(ITEM_REGION, PATH_KIND_CLOSED);
    AddRect(*ring.itemPath, 0, 0, 100, 100);
    AddRect(*ring.itemPath, 30, 30, 40, 40);  // the hole

    GraphicsPath outer;
    ring.GetPerimeterPathFromPath(ring.itemPath, &outer, PERIMETER_OUTER, 10.0);
    std::vector<RectF> o = FigureBounds(&outer);
    ASSERT_EQ(o.size(), 2u);
    ExpectRectNear(o[0], -5, -5, 110, 110, 0.6f);  // outer boundary grown by 5
    ExpectRectNear(o[1], 35, 35, 30, 30, 0.6f);    // hole shrunk into the hole

    GraphicsPath inner;
    ring.GetPerimeterPathFromPath(ring.itemPath, &inner, PERIMETER_INNER, 10.0);
    std::vector<RectF> i = FigureBounds(&inner);
    ASSERT_EQ(i.size(), 2u);
    ExpectRectNear(i[0], 5, 5, 90, 90, 0.6f);
    ExpectRectNear(i[1], 25, 25, 50, 50, 0.6f);

    GraphicsPath both;
    ring.GetPerimeterPathFromPath(ring.itemPath, &both, PERIMETER_BOTH, 10.0);
    EXPECT_EQ(FigureBounds(&both).size(), 4u);

    // The hit area with the stroke: a point in the middle of the hole is outside, a point just
    // inside the hole's edge lies on the stroke.
    EXPECT_FALSE(outer.IsVisible(PointF(50, 50)));
    EXPECT_TRUE(outer.IsVisible(PointF(32, 50)));
    EXPECT_TRUE(outer.IsVisible(PointF(-3, 50)));
}

TEST(ItemBounds, TwoIslandsGiveTwoGrownOutlines)
{
    CFakeItem islands(ITEM_LANDMASS, PATH_KIND_CLOSED);
    AddRect(*islands.itemPath, 0, 0, 50, 50);
    AddRect(*islands.itemPath, 100, 0, 50, 50);
    GraphicsPath outer;
    islands.GetPerimeterPathFromPath(islands.itemPath, &outer, PERIMETER_OUTER, 4.0);
    std::vector<RectF> o = FigureBounds(&outer);
    ASSERT_EQ(o.size(), 2u);
    ExpectRectNear(o[0], -2, -2, 54, 54, 0.6f);
    ExpectRectNear(o[1], 98, -2, 54, 54, 0.6f);
}

TEST(ItemBounds, HolesAndOuterBoundariesWithoutAPen)
{
    CFakeItem item(ITEM_REGION, PATH_KIND_CLOSED);
    AddRect(*item.itemPath, 0, 0, 100, 100);
    AddRect(*item.itemPath, 10, 10, 80, 80);   // hole
    AddRect(*item.itemPath, 20, 20, 10, 10);   // island in the hole
    AddRect(*item.itemPath, 200, 0, 10, 10);   // separate island
    struct Case {
        PerimeterPath kind;
        size_t figures;
    };
    for (Case c : {Case{PERIMETER_INNER, 1}, Case{PERIMETER_OUTER, 3}, Case{PERIMETER_BOTH, 4},
                   Case{static_cast<PerimeterPath>(7), 0}}) {
        GraphicsPath out;
        out.AddLine(0.0f, 0.0f, 1.0f, 1.0f);  // emptied first
        item.GetPerimeterPathFromPath(item.itemPath, &out, c.kind);
        EXPECT_EQ(FigureBounds(&out).size(), c.figures) << "kind " << c.kind;
    }
    GraphicsPath holes;
    item.GetPerimeterPathFromPath(item.itemPath, &holes, PERIMETER_INNER);
    ExpectRectNear(FigureBounds(&holes)[0], 10, 10, 80, 80, 0.01f);
}

TEST(ItemBounds, OpenPathsWidenEachSubpathWithItsOwnWidth)
{
    CFakeItem river(ITEM_RIVER, PATH_KIND_OPEN);
    AddLine(*river.itemPath, {PointF(0, 0), PointF(100, 0)});
    AddLine(*river.itemPath, {PointF(0, 100), PointF(100, 100)});
    AddLine(*river.itemPath, {PointF(0, 200), PointF(100, 200)});
    Pen pen(Color(255, 0, 0, 0), 2.0f);

    struct Case {
        std::vector<int> widths;
        float heights[3];
    };
    // A list shorter than the subpaths continues with its last width; an empty list leaves
    // the pen's width.
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{10, 20}, {10, 20, 20}},
        {{8}, {8, 8, 8}},
        {{}, {2, 2, 2}},
    };
    for (const Case& c : cases) {
        GraphicsPath out;
        river.GetPerimeterPathOpenPathMultiWidth(&out, PERIMETER_OUTER, c.widths, &pen);
        std::vector<RectF> figures = FigureBounds(&out);
        // Each widened subpath is one band (two loops joined into one figure or two figures):
        // measure the band around each centre line.
        for (int k = 0; k < 3; ++k) {
            float top = 1e9f, bottom = -1e9f;
            for (const RectF& r : figures) {
                const float mid = r.Y + r.Height / 2;
                if (std::fabs(mid - 100.0f * k) < 40.0f) {
                    top = std::min(top, r.Y);
                    bottom = std::max(bottom, r.Y + r.Height);
                }
            }
            EXPECT_NEAR(bottom - top, c.heights[k], 0.6f) << "subpath " << k << " of case " << c.widths.size();
        }
        EXPECT_EQ(pen.GetWidth(), 2.0f);  // the caller's pen is left as it was
    }

    // The start and end widths form unites the figures (end widths unused).
    CFakeItem crossing(ITEM_RIVER, PATH_KIND_OPEN);
    AddLine(*crossing.itemPath, {PointF(0, 50), PointF(100, 50)});
    AddLine(*crossing.itemPath, {PointF(50, 0), PointF(50, 100)});
    GraphicsPath united;
    crossing.GetPerimeterPathOpenPathMultiWidth(&united, PERIMETER_OUTER, std::vector<int>{10},
                                                std::vector<int>{}, &pen);
    std::vector<RectF> u = FigureBounds(&united);
    ASSERT_EQ(u.size(), 1u);  // one cross-shaped outline
    ExpectRectNear(u[0], 0, 0, 100, 100, 0.6f);
    EXPECT_TRUE(united.IsVisible(PointF(50, 50)));
}

TEST(ItemBounds, WallColumnsOnlyWhenShownWithAnAngleListPerSubpath)
{
    CFakeItem wall(ITEM_WALL, PATH_KIND_OPEN);
    GraphicsPath nodes;
    AddLine(nodes, {PointF(0, 0), PointF(100, 0), PointF(100, 0), PointF(100, 100)});
    AddLine(nodes, {PointF(100, 100), PointF(200, 100)});
    AddLine(nodes, {PointF(300, 0), PointF(400, 0)});
    std::vector<std::vector<double>> angles = {{0.0, 0.0}, {0.0}};  // the third subpath has none

    CWallProperties record;
    record.m_showNotches = false;
    GraphicsPath out;
    wall.GetWallNotches(&out, &nodes, &angles, record, 1.0, 0);
    EXPECT_EQ(out.GetPointCount(), 0);

    record.m_showNotches = true;
    record.m_notchSize = 2;
    record.m_size = 6;
    record.m_notchShape = NOTCH_SHAPE_SQUARE;
    wall.GetWallNotches(&out, &nodes, &angles, record, 1.0, 0);
    std::vector<RectF> columns = FigureBounds(&out);
    // First subpath: 3 distinct nodes (the repeat skipped); second: (100, 100) already used by
    // the first, so only (200, 100); third: no angle list.
    ASSERT_EQ(columns.size(), 4u);
    const float side = static_cast<float>(2 * 2 + record.GetTotalSize());
    for (const RectF& r : columns)
        EXPECT_NEAR(r.Width, side, 0.01f);
    EXPECT_NEAR(columns[3].X + side / 2, 200.0f, 0.01f);

    // Starting one list further, the first subpath takes the one-angle list (angle 0 for the
    // nodes beyond it) and the second none.
    GraphicsPath shifted;
    wall.GetWallNotches(&shifted, &nodes, &angles, record, 1.0, 1);
    EXPECT_EQ(FigureBounds(&shifted).size(), 3u);

    // An empty angle list makes no columns for its subpath and marks none of its points used:
    // the second subpath then has both of its columns.
    std::vector<std::vector<double>> empty = {{}, {0.0}};
    GraphicsPath none;
    wall.GetWallNotches(&none, &nodes, &empty, record, 1.0, 0);
    EXPECT_EQ(FigureBounds(&none).size(), 2u);
}

TEST(ItemBounds, RememberedFlatBoundsFollowEveryEdit)
{
    // Flat bounds (and the tight bounds, which are the item path's) asked again for an unchanged
    // path come from memory; after any edit they must equal a fresh measurement. Seeded edits of curves and lines, with identical points, huge
    // coordinates, turned items and a second path measured in between.
    class CMeasured : public CFakeItem
    {
    public:
        CMeasured() : CFakeItem(ITEM_ROAD, PATH_KIND_OPEN) {}
        using CItem::FlatPathBounds;
        using CItem::MeasureFlatPathBounds;
        void Turn(double angle) { rotationAngle = angle; }
    } item;
    GraphicsPath other;
    AddRect(other, -5, -5, 10, 10);
    std::uint32_t seed = 12345;
    const auto next = [&seed](float range) {
        seed = seed * 1664525u + 1013904223u;
        return (static_cast<float>(seed >> 8) / 16777216.0f) * range;
    };
    const auto expectSame = [](const RectF& a, const RectF& b) {
        EXPECT_EQ(a.X, b.X);
        EXPECT_EQ(a.Y, b.Y);
        EXPECT_EQ(a.Width, b.Width);
        EXPECT_EQ(a.Height, b.Height);
    };
    GraphicsPath& path = *item.itemPath;
    path.AddLine(0.0f, 0.0f, 0.0f, 0.0f);  // one repeated point
    for (int step = 0; step < 300; ++step) {
        const float scale = step % 50 == 49 ? 1e7f : 4096.0f;
        switch (step % 5) {
        case 0:
            path.AddBezier(next(scale), next(scale), next(scale), next(scale), next(scale), next(scale),
                           next(scale), next(scale));
            break;
        case 1:
            path.AddLine(next(scale), next(scale), next(scale), next(scale));
            break;
        case 2: {
            Matrix move;
            move.Translate(next(8.0f) - 4.0f, next(8.0f) - 4.0f);
            path.Transform(&move);
            break;
        }
        case 3:
            item.Turn(step % 3 == 0 ? next(360.0f) : 0.0);
            break;
        default:
            (void)item.FlatPathBounds(&other, false);
            break;
        }
        for (bool unrotated : {false, true}) {
            const RectF fresh = item.MeasureFlatPathBounds(&path, unrotated);
            expectSame(item.FlatPathBounds(&path, unrotated), fresh);
            expectSame(item.FlatPathBounds(&path, unrotated), fresh);  // asked again: the same
            expectSame(item.GetTightBounds(unrotated), fresh);  // the tight bounds are these too
        }
        expectSame(item.FlatPathBounds(&other, false), item.MeasureFlatPathBounds(&other, false));
    }
}

TEST(ItemBounds, FlatBoundsOfLinesAndCurvesAreThoseOfTheFlattenedCopy)
{
    // The flat bounds of any path, turned or not, are those of a copy flattened (and turned back
    // about the centroid) before it is measured: seeded paths of lines only (open, closed, several
    // figures, repeated points, huge coordinates) and paths holding curves.
    class CMeasured : public CFakeItem
    {
    public:
        CMeasured() : CFakeItem(ITEM_REGION, PATH_KIND_CLOSED) {}
        using CItem::MeasureFlatPathBounds;
        void Turn(double angle) { rotationAngle = angle; }
    } item;
    std::mt19937 random(29);
    std::uniform_real_distribution<float> anywhere(-3000.0f, 3000.0f);
    int compared = 0, differ = 0;
    for (int shape = 0; shape < 60; ++shape) {
        GraphicsPath& path = *item.itemPath;
        path.Reset();
        const float scale = shape % 10 == 9 ? 1e6f : 1.0f;
        for (int figure = 0; figure <= shape % 3; ++figure) {
            std::vector<PointF> points;
            for (int i = 0; i < 2 + shape % 7; ++i)
                points.emplace_back(anywhere(random) * scale, anywhere(random) * scale);
            if (shape % 4 == 1)
                points.push_back(points.back());  // a repeated point
            if (shape % 5 == 3 && points.size() >= 4)
                path.AddBeziers(points.data(), 4);
            else
                path.AddLines(points.data(), INT(points.size()));
            if (shape % 2 == 0)
                path.CloseFigure();
        }
        for (double angle : {0.0, 37.5, 90.0, 271.25}) {
            item.Turn(angle);
            for (bool unrotated : {false, true}) {
                std::unique_ptr<GraphicsPath> copy(path.Clone());
                copy->Flatten(nullptr, 0.25f);
                if (unrotated && angle != 0.0) {
                    Matrix turn;
                    turn.RotateAt(static_cast<REAL>(-angle), item.FindCentroid(nullptr));
                    copy->Transform(&turn);
                }
                RectF expected;
                copy->GetBounds(&expected);
                const RectF got = item.MeasureFlatPathBounds(&path, unrotated);
                differ += std::memcmp(&expected, &got, sizeof got) != 0 ? 1 : 0;
                ++compared;
            }
        }
    }
    EXPECT_EQ(0, differ) << "of " << compared;
}
