// Dashes, battlements and capped lines checked by their geometry; the marquee by pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "geometry/Utilities.h"

using namespace Gdiplus;

namespace {

struct Box {
    double minX = 1e30, minY = 1e30, maxX = -1e30, maxY = -1e30;
};

std::vector<Box> FigureBoxes(GraphicsPath& path)
{
    CUtilities u;
    std::vector<std::vector<PointF>> figures;
    u.GetPointsFromMultiPath(&path, figures);
    std::vector<Box> boxes;
    for (const auto& f : figures) {
        Box b;
        for (const PointF& p : f) {
            b.minX = std::min(b.minX, double(p.X));
            b.maxX = std::max(b.maxX, double(p.X));
            b.minY = std::min(b.minY, double(p.Y));
            b.maxY = std::max(b.maxY, double(p.Y));
        }
        boxes.push_back(b);
    }
    return boxes;
}

std::unique_ptr<Pen> DashPen(std::vector<REAL> pattern, REAL width)
{
    auto pen = std::make_unique<Pen>(Color(255, 0, 0, 0), width);
    pen->SetDashPattern(pattern.data(), INT(pattern.size()));
    return pen;
}

void Polyline(GraphicsPath& path, std::vector<PointF> points)
{
    path.AddLines(points.data(), INT(points.size()));
}

void Square(GraphicsPath& path, REAL x, REAL y, REAL side)
{
    std::vector<PointF> p{{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
    path.AddPolygon(p.data(), INT(p.size()));
}

} // namespace

// Pattern 3, 1 at width 2: dashes of 12 samples (5.5 units from first to last), gaps of 8
// samples; each dash widened to the pen's width (on the clipping grid of 0.2 units).
TEST(DecorationDash, StraightRunGivesDashesOfTheNominalLength)
{
    CUtilities u;
    GraphicsPath line, out;
    Polyline(line, {{0, 0}, {40, 0}});
    auto pen = DashPen({3, 1}, 2);
    out.AddLine(0, 50, 10, 50);   // reset first
    u.CreateDashPath(&line, pen.get(), &out);
    const auto boxes = FigureBoxes(out);
    ASSERT_EQ(boxes.size(), 4u);
    for (size_t k = 0; k < boxes.size(); ++k) {
        EXPECT_NEAR(boxes[k].minX, 0.5 + 10.0 * k, 0.15) << k;
        EXPECT_NEAR(boxes[k].maxX, 6.0 + 10.0 * k, 0.15) << k;
        EXPECT_NEAR(boxes[k].minY, -1.0, 0.15);
        EXPECT_NEAR(boxes[k].maxY, 1.0, 0.15);
    }
}

TEST(DecorationDash, BentRunFollowsTheCorner)
{
    CUtilities u;
    GraphicsPath line, out;
    Polyline(line, {{0, 0}, {20, 0}, {20, 20}});
    auto pen = DashPen({3, 1}, 2);
    u.CreateDashPath(&line, pen.get(), &out);
    const auto boxes = FigureBoxes(out);
    ASSERT_EQ(boxes.size(), 4u);
    // The third dash runs down the second leg from 0.5 to 6.
    EXPECT_NEAR(boxes[2].minX, 19.0, 0.15);
    EXPECT_NEAR(boxes[2].maxX, 21.0, 0.15);
    EXPECT_NEAR(boxes[2].minY, 0.5, 0.15);
    EXPECT_NEAR(boxes[2].maxY, 6.0, 0.15);
    EXPECT_NEAR(boxes[3].minY, 10.5, 0.15);
}

TEST(DecorationDash, GapOfZeroAndStalledPatterns)
{
    CUtilities u;
    GraphicsPath line, out;
    Polyline(line, {{0, 0}, {40, 0}});
    auto zeroGap = DashPen({3, 0}, 2);
    u.CreateDashPath(&line, zeroGap.get(), &out);
    const auto boxes = FigureBoxes(out);
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_NEAR(boxes[1].minX, 6.5, 0.15);   // the next dash starts on the next sample

    // Each figure is dashed on its own, and a second figure starts the pattern afresh.
    GraphicsPath two;
    Polyline(two, {{0, 0}, {40, 0}});
    two.StartFigure();
    Polyline(two, {{0, 10}, {40, 10}});
    auto pen = DashPen({3, 1}, 2);
    u.CreateDashPath(&two, pen.get(), &out);
    const auto both = FigureBoxes(out);
    ASSERT_EQ(both.size(), 8u);
    EXPECT_NEAR(both[4].minX, 0.5, 0.15);
    EXPECT_NEAR(both[4].minY, 9.0, 0.15);
}

TEST(DecorationBattlement, StyleThreeBlocksAlongAStraightEdge)
{
    CUtilities u;
    GraphicsPath outline, out;
    Square(outline, 0, 0, 100);
    u.CreateBattlementPath(&outline, 4.0, 3, &out);
    const auto boxes = FigureBoxes(out);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.size() % 2, 0u);
    // Blocks on a straight edge are 1.5w long and span the band (w across).
    int straight = 0;
    for (const Box& b : boxes) {
        const double dx = b.maxX - b.minX, dy = b.maxY - b.minY;
        const double along = std::max(dx, dy), across = std::min(dx, dy);
        if (b.minX > 5 && b.maxX < 95) {   // top and bottom edges away from the corners
            EXPECT_NEAR(along, 6.0, 0.1);
            EXPECT_NEAR(across, 4.0, 0.1);
            EXPECT_TRUE(std::fabs(b.minY + 2.0) < 0.1 || std::fabs(b.maxY - 102.0) < 0.1);
            ++straight;
        }
    }
    EXPECT_GE(straight, 28);
    // Consecutive blocks of the left edge follow each other without gaps.
    EXPECT_NEAR(boxes[0].maxY, boxes[1].minY, 0.05);
    EXPECT_NEAR(boxes[1].maxY - boxes[1].minY, 6.0, 0.1);
    // Corners are sharpened: a corner block fills the band's corner square.
    bool corner = false;
    for (const Box& b : boxes)
        corner = corner || (std::fabs(b.maxX - 102.0) < 0.1 && std::fabs(b.maxY - 102.0) < 0.1 &&
                            b.maxX - b.minX > 4.5 && b.maxY - b.minY > 4.5);
    EXPECT_TRUE(corner);
}

TEST(DecorationBattlement, DefaultStyleAlternatesShortAndLongBlocks)
{
    CUtilities u;
    GraphicsPath outline, out;
    Square(outline, 0, 0, 200);
    u.CreateBattlementPath(&outline, 4.0, 0, &out);
    const auto boxes = FigureBoxes(out);
    ASSERT_GE(boxes.size(), 6u);
    // Along the left edge (x in -2..2) starting at the first block: 4, 10, 4, 10 ...
    for (size_t k = 1; k < 5; ++k) {
        ASSERT_NEAR(boxes[k].minX, -2.0, 0.1) << k;
        EXPECT_NEAR(boxes[k].maxY - boxes[k].minY, k % 2 ? 10.0 : 4.0, 0.1) << k;
    }
    EXPECT_NEAR(boxes[0].maxY - boxes[0].minY, 4.0, 0.1);
}

TEST(DecorationBattlement, BentRunKeepsBlocksOnTheInnerEdge)
{
    CUtilities u;
    GraphicsPath outline, out;
    // An L-shaped room: the concave corner at (60, 60).
    std::vector<PointF> p{{0, 0}, {120, 0}, {120, 60}, {60, 60}, {60, 120}, {0, 120}};
    outline.AddPolygon(p.data(), INT(p.size()));
    u.CreateBattlementPath(&outline, 4.0, 2, &out);
    const auto boxes = FigureBoxes(out);
    ASSERT_GE(boxes.size(), 20u);
    for (const Box& b : boxes) {
        // Every block lies in the band around the outline, none crosses the room.
        EXPECT_GE(b.minX, -2.1);
        EXPECT_LE(b.maxX, 122.1);
        const bool nearEdge = b.minX < 2.1 || b.maxX > 117.9 || b.minY < 2.1 || b.maxY > 117.9 ||
                              (b.maxX > 57.9 && b.maxY > 57.9);
        EXPECT_TRUE(nearEdge) << b.minX << " " << b.minY;
        EXPECT_LE(std::min(b.maxX - b.minX, b.maxY - b.minY), 8.6);
    }
}

TEST(DecorationBattlement, OpenOutlinesAndBadWidthsGiveNothing)
{
    CUtilities u;
    GraphicsPath open, out;
    Polyline(open, {{0, 0}, {100, 0}});
    u.CreateBattlementPath(&open, 4.0, 3, &out);
    EXPECT_EQ(out.GetPointCount(), 0);

    GraphicsPath square;
    Square(square, 0, 0, 50);
    u.CreateBattlementPath(&square, 0.0, 3, &out);
    u.CreateBattlementPath(&square, -3.0, 3, &out);
    u.CreateBattlementPath(&square, std::nan(""), 3, &out);
    EXPECT_EQ(out.GetPointCount(), 0);
}

// Narrow walls end: the smallest band the clipping grid keeps (width 1, blocks of 1 unit) is
// walked to its end, and a band below a unit wide gives nothing.
TEST(DecorationBattlement, NarrowBlocksEnd)
{
    CUtilities u;
    GraphicsPath square, out, none;
    Square(square, 0, 0, 30);
    u.CreateBattlementPath(&square, 1.0, 0, &out);
    EXPECT_GT(FigureBoxes(out).size(), 20u);
    u.CreateBattlementPath(&square, 0.3, 3, &none);
    EXPECT_EQ(none.GetPointCount(), 0);
}

namespace {

// A pen of width 4 with triangle caps (base inset 1, width scale 1).
struct CappedPen {
    CappedPen(REAL width = 4)
    {
        std::vector<PointF> tri{{-0.5f, 0}, {0.5f, 0}, {0, 1}};
        shape.AddPolygon(tri.data(), 3);
        GraphicsPath stroke;
        stroke.AddLines(tri.data(), 3);
        cap = std::make_unique<CustomLineCap>(nullptr, &stroke, LineCapFlat, 1.0f);
        pen = std::make_unique<Pen>(Color(255, 200, 0, 0), width);
        pen->SetCustomStartCap(cap.get());
        pen->SetCustomEndCap(cap.get());
    }
    GraphicsPath shape;
    std::unique_ptr<CustomLineCap> cap;
    std::unique_ptr<Pen> pen;
};

std::vector<PointF> Points(GraphicsPath& path)
{
    std::vector<PointF> p(static_cast<size_t>(path.GetPointCount()));
    if (!p.empty())
        path.GetPathPoints(p.data(), INT(p.size()));
    return p;
}

} // namespace

TEST(DecorationCaps, StraightLineIsCutAndCapsPointAway)
{
    CUtilities u;
    CappedPen c;
    ASSERT_EQ(c.pen->GetStartCap(), LineCapCustom);
    GraphicsPath line, cut, starts, ends;
    Polyline(line, {{0, 0}, {100, 0}});
    const INT shapeCount = c.shape.GetPointCount();
    Pen* linePen = nullptr;
    ASSERT_TRUE(u.GetCustomCapGeometry(c.pen.get(), &line, &c.shape, &c.shape, 1, 0, &cut, &starts, &ends,
                                       &linePen));
    std::unique_ptr<Pen> owned(linePen);
    // Cuts: start 1 x 1 + 4 + 2 = 7, end 1.3 x 4 + 1 = 6.2.
    const auto l = Points(cut);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_NEAR(l[0].X, 7.0, 1e-3);
    EXPECT_NEAR(l[1].X, 93.8, 1e-3);
    EXPECT_EQ(owned->GetStartCap(), LineCapFlat);
    EXPECT_EQ(owned->GetEndCap(), LineCapFlat);   // end kind 0: flat
    EXPECT_EQ(c.pen->GetStartCap(), LineCapCustom);   // the caller's pen is untouched

    // Triangles scaled by 4, turned 90 and 270 degrees: tips away from the line.
    const auto s = Points(starts);
    ASSERT_GE(s.size(), 3u);
    EXPECT_NEAR(s[0].X, 0.0, 1e-3);
    EXPECT_NEAR(s[0].Y, -2.0, 1e-3);
    EXPECT_NEAR(s[2].X, -4.0, 1e-3);
    EXPECT_NEAR(s[2].Y, 0.0, 1e-3);
    const auto e = Points(ends);
    ASSERT_GE(e.size(), 3u);
    EXPECT_NEAR(e[2].X, 104.0, 1e-3);
    EXPECT_NEAR(e[2].Y, 0.0, 1e-3);
    EXPECT_EQ(c.shape.GetPointCount(), shapeCount);   // the shape is unchanged
    std::vector<PointF> shapePoints = Points(c.shape);
    EXPECT_EQ(shapePoints[2].Y, 1.0f);
}

TEST(DecorationCaps, RoundEndAndCurvedLine)
{
    CUtilities u;
    CappedPen c;
    GraphicsPath line, cut, starts, ends;
    line.AddBezier(PointF(0, 0), PointF(10, 0), PointF(20, 0), PointF(30, 0));
    Pen* linePen = nullptr;
    ASSERT_TRUE(u.GetCustomCapGeometry(c.pen.get(), &line, &c.shape, &c.shape, 1, 2, &cut, &starts, &ends,
                                       &linePen));
    std::unique_ptr<Pen> owned(linePen);
    EXPECT_EQ(owned->GetEndCap(), LineCapRound);
    const auto l = Points(cut);
    ASSERT_EQ(l.size(), 4u);
    EXPECT_NEAR(l.front().X, 7.0, 0.15);
    EXPECT_NEAR(l.back().X, 23.8, 0.25);   // cut on the curve's 0.1-unit samples
    const auto s = Points(starts);
    const auto e = Points(ends);
    ASSERT_GE(s.size(), 3u);
    ASSERT_GE(e.size(), 3u);
    EXPECT_NEAR(s[2].X, -4.0, 0.05);
    EXPECT_NEAR(e[2].X, 34.0, 0.05);
}

TEST(DecorationCaps, ShortLinesZeroSegmentsAndNoCaps)
{
    CUtilities u;
    CappedPen c;
    // Shorter than both cuts together: only the caps.
    GraphicsPath shortLine, cut, starts, ends;
    Polyline(shortLine, {{0, 0}, {10, 0}});
    Pen* p1 = nullptr;
    EXPECT_TRUE(u.GetCustomCapGeometry(c.pen.get(), &shortLine, &c.shape, &c.shape, 1, 1, &cut, &starts, &ends, &p1));
    delete p1;
    EXPECT_EQ(cut.GetPointCount(), 0);
    EXPECT_GT(starts.GetPointCount(), 0);
    EXPECT_GT(ends.GetPointCount(), 0);

    // A zero-length first segment: the cap still takes the direction of the line.
    GraphicsPath repeated, cut2, starts2;
    Polyline(repeated, {{0, 0}, {0, 0}, {50, 0}});
    Pen* p2 = nullptr;
    EXPECT_TRUE(u.GetCustomCapGeometry(c.pen.get(), &repeated, &c.shape, &c.shape, 1, 255, &cut2, &starts2, nullptr, &p2));
    delete p2;
    const auto l = Points(cut2);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_NEAR(l[0].X, 7.0, 1e-3);
    EXPECT_NEAR(l[1].X, 50.0, 1e-3);   // end kind 255: no end cut
    const auto s = Points(starts2);
    ASSERT_GE(s.size(), 3u);
    EXPECT_NEAR(s[2].X, -4.0, 1e-3);

    // Kinds 255, or a pen without custom caps: the line unchanged.
    GraphicsPath line, same;
    Polyline(line, {{0, 0}, {50, 0}});
    EXPECT_FALSE(u.GetCustomCapGeometry(c.pen.get(), &line, &c.shape, &c.shape, 255, 255, &same, nullptr, nullptr));
    EXPECT_EQ(Points(same).back().X, 50.0f);
    Pen plain(Color(255, 0, 0, 0), 4);
    EXPECT_FALSE(u.GetCustomCapGeometry(&plain, &line, &c.shape, &c.shape, 1, 1, nullptr, nullptr, nullptr));
}

TEST(DecorationDraw, CapsAndMarqueeReachThePixels)
{
    CUtilities u;
    Bitmap bitmap(120, 60, PixelFormat32bppARGB);
    Graphics g(&bitmap);
    g.Clear(Color(0, 0, 0, 0));
    CappedPen c;
    GraphicsPath line;
    Polyline(line, {{20, 30}, {100, 30}});
    u.DrawCustomCapPath(&g, c.pen.get(), &line, &c.shape, &c.shape, 1, 1);
    Color px;
    bitmap.GetPixel(17, 30, &px);   // inside the start triangle, beyond the line's end
    EXPECT_EQ(px.GetR(), 200);
    bitmap.GetPixel(60, 30, &px);   // the line
    EXPECT_EQ(px.GetR(), 200);
    bitmap.GetPixel(60, 40, &px);
    EXPECT_EQ(px.GetA(), 0);

    Bitmap board(60, 40, PixelFormat32bppARGB);
    Graphics g2(&board);
    g2.Clear(Color(0, 0, 0, 0));
    SolidBrush brush(Color(255, 0, 0, 255));
    RectF rect(10, 10, 40, 20);
    CUtilities::DrawRoundedMarquee(&g2, nullptr, &brush, &rect, nullptr, 0, false, false);
    board.GetPixel(30, 20, &px);
    EXPECT_EQ(px.GetB(), 255);
    board.GetPixel(30, 11, &px);
    EXPECT_EQ(px.GetB(), 255);
    board.GetPixel(10, 10, &px);   // cut off by the radius-5 corner
    EXPECT_EQ(px.GetA(), 0);
}

// The blocks of an outline moved by whole pixels are its blocks moved, within a float's rounding:
// squares, an L and a wall's band of whole pixels at the places a map setup moves them to.
TEST(DecorationBattlement, AnOutlineMovedByWholePixelsGetsTheSameBlocksMoved)
{
    const std::vector<std::vector<PointF>> outlines = {
        {{47, 51}, {247, 51}, {247, 151}, {47, 151}},
        {{0, 0}, {120, 0}, {120, 60}, {60, 60}, {60, 120}, {0, 120}},
        {{40.5f, 37.5f}, {440.5f, 37.5f}, {440.5f, 337.5f}, {40.5f, 337.5f}},
        {{640, 60}, {650, 60}, {650, 470}, {640, 470}},
    };
    const PointF moves[] = {PointF(-61, -61), PointF(61, 61), PointF(-48, 0), PointF(0, -31), PointF(500, 7), PointF(-500, 7)};
    size_t compared = 0;
    for (int style : {0, 2, 3})
        for (double width : {4.0, 9.0}) {
            for (size_t o = 0; o < outlines.size(); ++o) {
                CUtilities u;
                GraphicsPath outline, at;
                outline.AddPolygon(outlines[o].data(), INT(outlines[o].size()));
                u.CreateBattlementPath(&outline, width, style, &at);
                const INT n = at.GetPointCount();
                std::vector<PointF> atPoints(static_cast<size_t>(n));
                if (n > 0)
                    at.GetPathPoints(atPoints.data(), n);
                for (const PointF& d : moves) {
                    SCOPED_TRACE(testing::Message() << "outline " << o << ", style " << style << ", width " << width
                                                    << ", moved by " << d.X << ", " << d.Y);
                    std::vector<PointF> moved(outlines[o]);
                    for (PointF& p : moved)
                        p = PointF(p.X + d.X, p.Y + d.Y);
                    GraphicsPath there, got;
                    there.AddPolygon(moved.data(), INT(moved.size()));
                    u.CreateBattlementPath(&there, width, style, &got);
                    if (got.GetPointCount() != n) {
                        ADD_FAILURE() << got.GetPointCount() << " points against " << n;
                        continue;
                    }
                    std::vector<PointF> gotPoints(static_cast<size_t>(n));
                    if (n > 0)
                        got.GetPathPoints(gotPoints.data(), n);
                    size_t off = 0;
                    for (INT i = 0; i < n; ++i)
                        if (!(std::fabs(gotPoints[i].X - (atPoints[i].X + d.X)) <= 1.0e-3f &&
                              std::fabs(gotPoints[i].Y - (atPoints[i].Y + d.Y)) <= 1.0e-3f))
                            ++off;
                    EXPECT_EQ(off, 0u) << "of " << n << " points";
                    compared += size_t(n);
                }
            }
        }
    EXPECT_GT(compared, 10000u);   // the cases made blocks
}
