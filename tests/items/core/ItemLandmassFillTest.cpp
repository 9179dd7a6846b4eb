// The random landmass fill: grid size, island labelling (also on grids far larger than a call
// stack could follow), the coastlines with either pen, resampling, overlap and repeatability.
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "items/ItemTestSupport.h"

using namespace Gdiplus;
using itemtest::AddRect;
using itemtest::CFakeItem;
using itemtest::Points;
using itemtest::Types;

namespace {

using Grid = std::vector<std::vector<CItem::FillCellEntry>>;

CToolSettings FillSettings(int minSize, int density, MapPenType pen)
{
    CToolSettings s;
    s.DrawMode = 3;
    s.FillMinSize = minSize;
    s.FillDensity = density;
    s.PenType = pen;
    s.ShapeKind = 3;
    return s;
}

// The islands of a fill over the area's rectangles; the caller gets owned paths.
struct Fill {
    std::vector<std::unique_ptr<GraphicsPath>> outlines, clicks;
};

Fill RunFill(const std::vector<RectF>& area, CToolSettings settings, unsigned seed)
{
    CFakeItem landmass(ITEM_LANDMASS, PATH_KIND_CLOSED);
    for (const RectF& r : area)
        AddRect(*landmass.itemPath, r.X, r.Y, r.Width, r.Height);
    std::srand(seed);
    std::vector<GraphicsPath*> outlines, clicks;
    landmass.FinishFill(&outlines, &clicks, settings);
    Fill fill;
    EXPECT_EQ(outlines.size(), clicks.size());
    for (GraphicsPath* p : outlines)
        fill.outlines.emplace_back(p);
    for (GraphicsPath* p : clicks)
        fill.clicks.emplace_back(p);
    return fill;
}

Grid MakeGrid(int columns, int rows, const std::vector<std::pair<int, int>>& land)
{
    Grid grid(static_cast<size_t>(columns), std::vector<CItem::FillCellEntry>(static_cast<size_t>(rows)));
    for (const auto& [i, j] : land)
        grid[static_cast<size_t>(i)][static_cast<size_t>(j)].land = 1;
    return grid;
}

double Distance(PointF a, PointF b)
{
    return std::hypot(double(a.X) - b.X, double(a.Y) - b.Y);
}

bool Overlap(GraphicsPath* a, GraphicsPath* b)
{
    Region ra(a), rb(b);
    ra.Intersect(&rb);
    Bitmap probe(1, 1, PixelFormat32bppARGB);
    Graphics g(&probe);
    return !ra.IsEmpty(&g);
}

} // namespace

TEST(ItemLandmassFill, LabellingSpreadsFourWayAndStopsAtLabelledCells)
{
    // (0,0)-(0,1)-(1,1) connected four-way; (2,2) only touches (1,1) at a corner; (2,0) already
    // belongs to another island.
    Grid grid = MakeGrid(3, 3, {{0, 0}, {0, 1}, {1, 1}, {2, 2}, {2, 0}, {1, 0}});
    grid[2][0].label = 7;
    CItem item;
    item.CheckAndAddFillNeighbor(&grid, 0, 0, 3);
    EXPECT_EQ(grid[0][0].label, 3);
    EXPECT_EQ(grid[0][1].label, 3);
    EXPECT_EQ(grid[1][1].label, 3);
    EXPECT_EQ(grid[1][0].label, 3);
    EXPECT_EQ(grid[2][2].label, -1);   // corner only
    EXPECT_EQ(grid[2][0].label, 7);    // labelled before
    EXPECT_EQ(grid[0][2].label, -1);   // sea

    // Outside the grid (either side) nothing happens.
    item.CheckAndAddFillNeighbor(&grid, -1, 2, 4);
    item.CheckAndAddFillNeighbor(&grid, 3, 0, 4);
    item.CheckAndAddFillNeighbor(&grid, 1, 3, 4);
    item.CheckAndAddFillNeighbor(nullptr, 0, 0, 4);
    EXPECT_EQ(grid[2][2].label, -1);
}

TEST(ItemLandmassFill, OneIslandOfAMillionCellsIsLabelledWithoutDeepCalls)
{
    // An island this size would need a million nested calls.
    const int n = 1000;
    Grid grid(static_cast<size_t>(n), std::vector<CItem::FillCellEntry>(static_cast<size_t>(n)));
    for (auto& column : grid)
        for (auto& cell : column)
            cell.land = 1;
    // A snake of sea makes the walk long and winding.
    for (int i = 1; i < n; i += 2)
        for (int j = (i % 4 == 1 ? 0 : 1); j < (i % 4 == 1 ? n - 1 : n); ++j)
            grid[static_cast<size_t>(i)][static_cast<size_t>(j)].land = 0;
    CItem item;
    item.CheckAndAddFillNeighbor(&grid, 0, 0, 0);
    for (const auto& column : grid)
        for (const auto& cell : column)
            ASSERT_EQ(cell.label, cell.land ? 0 : -1);
}

TEST(ItemLandmassFill, AreaSmallerThanOneCellGivesNothing)
{
    EXPECT_TRUE(RunFill({RectF(0, 0, 19, 500)}, FillSettings(20, 100, PEN_FRACTAL), 1).outlines.empty());
    EXPECT_TRUE(RunFill({RectF(0, 0, 500, 19)}, FillSettings(20, 100, PEN_FRACTAL), 1).outlines.empty());
    // No cell is land.
    EXPECT_TRUE(RunFill({RectF(0, 0, 500, 500)}, FillSettings(20, 0, PEN_FRACTAL), 1).outlines.empty());
    // A cell size of 0 divides nothing.
    EXPECT_TRUE(RunFill({RectF(0, 0, 500, 500)}, FillSettings(0, 100, PEN_FRACTAL), 1).outlines.empty());
}

TEST(ItemLandmassFill, FractalCoastPassesThroughItsResampledNodes)
{
    // Every cell is land (density 100): one island over the whole area.
    const Fill fill = RunFill({RectF(0, 0, 100, 60)}, FillSettings(20, 100, PEN_FRACTAL), 5);
    ASSERT_EQ(fill.outlines.size(), 1u);
    GraphicsPath* outline = fill.outlines[0].get();
    const std::vector<BYTE> types = Types(outline);
    ASSERT_FALSE(types.empty());
    EXPECT_NE(types.back() & PathPointTypeCloseSubpath, 0);
    EXPECT_TRUE(outline->IsVisible(PointF(50, 30)));

    // The click points are the coast's nodes: each lies on the outline, and the first is where
    // the coast starts.
    const std::vector<PointF> nodes = Points(fill.clicks[0].get());
    ASSERT_GE(nodes.size(), 4u);
    const std::vector<PointF> coast = Points(outline);
    EXPECT_TRUE(Distance(coast.front(), nodes.front()) < 1e-3);
    for (const PointF& node : nodes) {
        double best = 1e9;
        for (const PointF& p : coast)
            best = std::min(best, Distance(p, node));
        EXPECT_LT(best, 1e-3);
    }
}

TEST(ItemLandmassFill, OtherPensGiveASmoothSplineWithItsKnotsAsClickPoints)
{
    const Fill fill = RunFill({RectF(0, 0, 100, 60)}, FillSettings(20, 100, PEN_LINE), 5);
    ASSERT_EQ(fill.outlines.size(), 1u);
    const std::vector<PointF> spline = Points(fill.outlines[0].get());
    const std::vector<BYTE> types = Types(fill.outlines[0].get());
    ASSERT_GE(spline.size(), 7u);
    EXPECT_EQ(types[1] & PathPointTypePathTypeMask, PathPointTypeBezier);
    EXPECT_NE(types.back() & PathPointTypeCloseSubpath, 0);
    const std::vector<PointF> knots = Points(fill.clicks[0].get());
    ASSERT_EQ(knots.size(), (spline.size() - 1) / 3);
    for (size_t k = 0; k < knots.size(); ++k)
        EXPECT_EQ(knots[k], spline[3 * k]);
}

TEST(ItemLandmassFill, ResamplingSpacing)
{
    // A small island: about eight points (an eighth of its length apart).
    const Fill small = RunFill({RectF(0, 0, 20, 20)}, FillSettings(20, 100, PEN_FRACTAL), 3);
    ASSERT_EQ(small.clicks.size(), 1u);
    const size_t count = Points(small.clicks[0].get()).size();
    EXPECT_GE(count, 6u);
    EXPECT_LE(count, 8u);

    // A long one (a coast of about 4,100 units): every 200 units, the even number of parts
    // stretching each a little.
    const Fill large = RunFill({RectF(0, 0, 2000, 40)}, FillSettings(20, 100, PEN_FRACTAL), 3);
    ASSERT_EQ(large.clicks.size(), 1u);
    const std::vector<PointF> nodes = Points(large.clicks[0].get());
    EXPECT_GE(nodes.size(), 18u);
    EXPECT_LE(nodes.size(), 22u);
    for (size_t k = 0; k + 1 < nodes.size(); ++k)
        EXPECT_LE(Distance(nodes[k], nodes[k + 1]), 220.0);
}

TEST(ItemLandmassFill, CornerNeighbourOfASeedJoinsItsIsland)
{
    // Cells (0, 0) and (1, 1) of a 2 x 2 grid are land (their centres lie in the area); the
    // first found takes its diagonal neighbour in.
    const Fill fill = RunFill({RectF(0, 0, 20, 20), RectF(20, 20, 20, 20)}, FillSettings(20, 100, PEN_FRACTAL), 9);
    ASSERT_EQ(fill.outlines.size(), 1u);
    EXPECT_TRUE(fill.outlines[0]->IsVisible(PointF(10, 10)));
    EXPECT_TRUE(fill.outlines[0]->IsVisible(PointF(30, 30)));
}

TEST(ItemLandmassFill, IslandsAreRepeatableAndOverlappingPairsAreDropped)
{
    // A 6 x 6 checkerboard of land cells: each seed takes in its diagonal neighbour, so nine
    // islands of two cells each, touching others at corners. Jitter and fractal make some
    // touching pairs overlap; both of such a pair go.
    std::vector<RectF> board;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            if ((i + j) % 2 == 0)
                board.emplace_back(float(i * 20), float(j * 20), 20.0f, 20.0f);
    const CToolSettings settings = FillSettings(20, 100, PEN_FRACTAL);
    bool somePairDropped = false;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        const Fill fill = RunFill(board, settings, seed);
        ASSERT_LE(fill.outlines.size(), 9u);
        EXPECT_EQ((9 - fill.outlines.size()) % 2, 0u) << seed;
        somePairDropped = somePairDropped || fill.outlines.size() < 9;
        for (size_t a = 0; a < fill.outlines.size(); ++a)
            for (size_t b = a + 1; b < fill.outlines.size(); ++b)
                EXPECT_FALSE(Overlap(fill.outlines[a].get(), fill.outlines[b].get())) << seed;

        const Fill again = RunFill(board, settings, seed);
        ASSERT_EQ(fill.outlines.size(), again.outlines.size());
        for (size_t k = 0; k < fill.outlines.size(); ++k) {
            EXPECT_EQ(Points(fill.outlines[k].get()), Points(again.outlines[k].get()));
            EXPECT_EQ(Points(fill.clicks[k].get()), Points(again.clicks[k].get()));
        }
    }
    EXPECT_TRUE(somePairDropped);

    // Scattered islands over a plain area do not overlap either.
    const Fill scattered = RunFill({RectF(0, 0, 300, 200)}, FillSettings(20, 30, PEN_FRACTAL), 11);
    ASSERT_GE(scattered.outlines.size(), 2u);
    for (size_t a = 0; a < scattered.outlines.size(); ++a)
        for (size_t b = a + 1; b < scattered.outlines.size(); ++b)
            EXPECT_FALSE(Overlap(scattered.outlines[a].get(), scattered.outlines[b].get()));
}

TEST(ItemLandmassFill, EllipseAreaAndLargeArea)
{
    // The ellipse kind adds the ellipse between the start and preview points: islands only
    // inside it.
    CFakeItem landmass(ITEM_LANDMASS, PATH_KIND_CLOSED);
    landmass.startingPoint = PointF(0, 0);
    landmass.previewPoint = PointF(400, 400);
    CToolSettings settings = FillSettings(20, 100, PEN_FRACTAL);
    settings.ShapeKind = 1;
    std::srand(2);
    std::vector<GraphicsPath*> outlines, clicks;
    landmass.FinishFill(&outlines, &clicks, settings);
    ASSERT_EQ(outlines.size(), 1u);
    RectF b;
    outlines[0]->GetBounds(&b);
    EXPECT_GT(b.Width, 300.0f);
    EXPECT_FALSE(outlines[0]->IsVisible(PointF(15, 15)));   // a corner of the square around it
    EXPECT_TRUE(outlines[0]->IsVisible(PointF(200, 200)));
    for (GraphicsPath* p : outlines)
        delete p;
    for (GraphicsPath* p : clicks)
        delete p;

    // A large area filled whole is one island.
    const Fill large = RunFill({RectF(0, 0, 3000, 3000)}, FillSettings(10, 100, PEN_LINE), 4);
    ASSERT_EQ(large.outlines.size(), 1u);
    EXPECT_TRUE(large.outlines[0]->IsVisible(PointF(1500, 1500)));
}
