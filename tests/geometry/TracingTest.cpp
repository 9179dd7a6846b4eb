// Outline tracing of small bitmaps drawn by hand, checked by the contour points, and the join of
// traced contours against a full scan over seeded random artwork.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "geometry/OutlineFinder.h"
#include "geometry/Utilities.h"

using namespace Gdiplus;

namespace {

// Draws rows of characters: '#' opaque (alpha 255), '9' alpha 9, 'A' alpha 10, '.' transparent.
void Paint(Bitmap& bitmap, const std::vector<std::string>& rows, int x0 = 0, int y0 = 0)
{
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x) {
            const char c = rows[y][x];
            const BYTE alpha = c == '#' ? 255 : c == '9' ? 9 : c == 'A' ? 10 : 0;
            bitmap.SetPixel(INT(x0 + x), INT(y0 + y), Color(alpha, 10, 20, 30));
        }
}

void Clear(Bitmap& b)
{
    const int w = int(b.GetWidth()), h = int(b.GetHeight());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y, Color(0, 0, 0, 0));
}

void FillRect(Bitmap& b, int x0, int y0, int x1, int y1, BYTE alpha = 255)
{
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            b.SetPixel(x, y, Color(alpha, 200, 0, 0));
}

std::vector<std::vector<PointF>> Trace(Bitmap& bitmap, bool coarse = false, int threshold = 10)
{
    GraphicsPath path;
    COutlineFinder finder(threshold);
    finder.Find(&bitmap, false, &path, coarse);
    CUtilities u;
    std::vector<std::vector<PointF>> figures;
    u.GetPointsFromMultiPath(&path, figures);
    return figures;
}

struct Bounds {
    float minX, minY, maxX, maxY;
};

Bounds BoundsOf(const std::vector<PointF>& f)
{
    Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const PointF& p : f) {
        b.minX = std::min(b.minX, p.X);
        b.minY = std::min(b.minY, p.Y);
        b.maxX = std::max(b.maxX, p.X);
        b.maxY = std::max(b.maxY, p.Y);
    }
    return b;
}

} // namespace

TEST(Tracing, TransparentImageAddsNothing)
{
    Bitmap b(8, 8, PixelFormat32bppARGB);
    Clear(b);
    EXPECT_TRUE(Trace(b).empty());
}

// An opaque square 4..11: the outline runs one pixel outside it, on the transparent ring at 3
// and 12 whose corners are cut (the corner pixels touch the square only diagonally).
TEST(Tracing, SquareRunsOnePixelOutside)
{
    Bitmap b(16, 16, PixelFormat32bppARGB);
    Clear(b);
    FillRect(b, 4, 4, 11, 11);
    const auto figures = Trace(b);
    ASSERT_EQ(figures.size(), 1u);
    const Bounds box = BoundsOf(figures[0]);
    EXPECT_EQ(box.minX, 3);
    EXPECT_EQ(box.minY, 3);
    EXPECT_EQ(box.maxX, 12);
    EXPECT_EQ(box.maxY, 12);
    EXPECT_GE(figures[0].size(), 4u);
    for (const PointF& p : figures[0]) {
        const bool onRing = p.X == 3 || p.X == 12 || p.Y == 3 || p.Y == 12;
        EXPECT_TRUE(onRing) << p.X << "," << p.Y;
        EXPECT_FALSE((p.X == 3 || p.X == 12) && (p.Y == 3 || p.Y == 12)) << "corner " << p.X << "," << p.Y;
    }
    // The trace starts at the first outline pixel in row order.
    EXPECT_EQ(figures[0][0].X, 4);
    EXPECT_EQ(figures[0][0].Y, 3);
}

TEST(Tracing, FullyOpaqueImageTracesItsBorderEastwards)
{
    Bitmap b(12, 10, PixelFormat32bppARGB);
    Clear(b);
    FillRect(b, 0, 0, 11, 9);
    const auto figures = Trace(b);
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0][0].X, 0);
    EXPECT_EQ(figures[0][0].Y, 0);
    EXPECT_EQ(figures[0][1].Y, 0);
    EXPECT_GT(figures[0][1].X, 0);
    const Bounds box = BoundsOf(figures[0]);
    EXPECT_EQ(box.maxX, 11);
    EXPECT_EQ(box.maxY, 9);
}

// A ring with a hole: the outer outline and the hole's outline are separate figures.
TEST(Tracing, RingWithAHole)
{
    Bitmap b(20, 20, PixelFormat32bppARGB);
    Clear(b);
    FillRect(b, 2, 2, 17, 17);
    FillRect(b, 7, 7, 12, 12, 0);
    const auto figures = Trace(b);
    ASSERT_EQ(figures.size(), 2u);
    const Bounds outer = BoundsOf(figures[0]);
    EXPECT_EQ(outer.minX, 1);
    EXPECT_EQ(outer.maxX, 18);
    EXPECT_EQ(outer.minY, 1);
    EXPECT_EQ(outer.maxY, 18);
    const Bounds hole = BoundsOf(figures[1]);
    EXPECT_EQ(hole.minX, 7);
    EXPECT_EQ(hole.maxX, 12);
    EXPECT_EQ(hole.minY, 7);
    EXPECT_EQ(hole.maxY, 12);
}

TEST(Tracing, TwoSeparateBlobs)
{
    Bitmap b(30, 14, PixelFormat32bppARGB);
    Clear(b);
    FillRect(b, 2, 2, 8, 10);
    FillRect(b, 16, 4, 26, 9);
    const auto figures = Trace(b);
    ASSERT_EQ(figures.size(), 2u);
    const Bounds first = BoundsOf(figures[0]);
    const Bounds second = BoundsOf(figures[1]);
    EXPECT_EQ(first.minX, 1);
    EXPECT_EQ(first.maxX, 9);
    EXPECT_EQ(first.maxY, 11);
    EXPECT_EQ(second.minX, 15);
    EXPECT_EQ(second.maxX, 27);
    EXPECT_EQ(second.minY, 3);
}

// A single pixel, a one-pixel line, and the threshold: alpha 9 is transparent, 10 opaque.
TEST(Tracing, SmallShapesAndThreshold)
{
    Bitmap dot(9, 9, PixelFormat32bppARGB);
    Clear(dot);
    Paint(dot, {".........", ".........", ".........", ".........", "....A....", "....9...."});
    const auto figures = Trace(dot);
    ASSERT_EQ(figures.size(), 1u);
    // The ring of the pixel's four neighbours (the alpha-9 pixel below is one of them), from the
    // top; simplification at 2 units may drop some of its points.
    ASSERT_GE(figures[0].size(), 3u);
    EXPECT_EQ(figures[0][0].X, 4);
    EXPECT_EQ(figures[0][0].Y, 3);
    for (const PointF& p : figures[0])
        EXPECT_EQ(std::fabs(p.X - 4) + std::fabs(p.Y - 4), 1.0f) << p.X << "," << p.Y;

    Bitmap nine(6, 6, PixelFormat32bppARGB);
    Clear(nine);
    Paint(nine, {"......", "..9...", "......"});
    EXPECT_TRUE(Trace(nine).empty());

    Bitmap line(16, 5, PixelFormat32bppARGB);
    Clear(line);
    FillRect(line, 3, 2, 12, 2);
    const auto l = Trace(line);
    ASSERT_EQ(l.size(), 1u);
    const Bounds lb = BoundsOf(l[0]);
    EXPECT_EQ(lb.minX, 2);
    EXPECT_LE(lb.maxX, 13);
    EXPECT_GE(lb.maxX, 12);
    EXPECT_EQ(lb.minY, 1);
    EXPECT_EQ(lb.maxY, 3);
    for (const PointF& p : l[0])
        EXPECT_TRUE(p.Y == 1 || p.Y == 3 || p.X == 2 || p.X == 13) << p.X << "," << p.Y;
}

// Speckle: thousands of separate pixels, each its own small ring.
TEST(Tracing, SpeckleGivesOneFigurePerSpeck)
{
    const int side = 256;
    Bitmap b(side, side, PixelFormat32bppARGB);
    Clear(b);
    for (int y = 2; y < side - 1; y += 4)
        for (int x = 2; x < side - 1; x += 4)
            b.SetPixel(x, y, Color(255, 0, 0, 0));
    const auto figures = Trace(b);
    ASSERT_EQ(figures.size(), 64u * 64u);
    for (size_t k = 0; k < figures.size(); ++k) {
        const int cx = 2 + 4 * int(k % 64), cy = 2 + 4 * int(k / 64);
        ASSERT_GE(figures[k].size(), 3u) << k;
        EXPECT_EQ(figures[k][0].X, cx) << k;
        EXPECT_EQ(figures[k][0].Y, cy - 1) << k;
        for (const PointF& p : figures[k])
            ASSERT_EQ(std::fabs(p.X - cx) + std::fabs(p.Y - cy), 1.0f) << k;
    }
}

TEST(Tracing, CoarseSimplifiesMore)
{
    Bitmap b(64, 64, PixelFormat32bppARGB);
    Clear(b);
    for (int y = 4; y < 60; ++y)
        for (int x = 4; x < 60; ++x)
            if ((x - 32) * (x - 32) + (y - 32) * (y - 32) < 26 * 26)
                b.SetPixel(x, y, Color(255, 0, 0, 0));
    const auto fine = Trace(b, false);
    const auto coarse = Trace(b, true);
    ASSERT_EQ(fine.size(), 1u);
    ASSERT_EQ(coarse.size(), 1u);
    EXPECT_LT(coarse[0].size(), fine[0].size());
}

TEST(Tracing, OverlongOutlineGivesTheImageRectangle)
{
    Bitmap b(1900, 1900, PixelFormat32bppARGB);
    Clear(b);
    FillRect(b, 0, 0, 1899, 1899);
    const auto figures = Trace(b);
    ASSERT_EQ(figures.size(), 1u);
    const Bounds box = BoundsOf(figures[0]);
    EXPECT_EQ(box.minX, 0);
    EXPECT_EQ(box.maxX, 1900);
    EXPECT_EQ(box.maxY, 1900);
}

TEST(Tracing, BitmapThatCannotBeLockedIsLeftAlone)
{
    Bitmap b(10, 10, PixelFormat32bppARGB);
    Clear(b);
    FillRect(b, 3, 3, 6, 6);
    BitmapData held;
    const Rect whole(0, 0, 10, 10);
    ASSERT_EQ(b.LockBits(&whole, ImageLockModeRead, PixelFormat32bppARGB, &held), Ok);
    GraphicsPath path;
    COutlineFinder finder(10);
    finder.Find(&b, true, &path, false);
    EXPECT_EQ(path.GetPointCount(), 0);
    b.UnlockBits(&held);
    Color c;
    b.GetPixel(4, 4, &c);
    EXPECT_EQ(c.GetA(), 255);
    EXPECT_EQ(Trace(b).size(), 1u);
}

namespace {

using Contour = std::vector<Point>;

// The finder's contours, stored one after another, as separate vectors.
std::vector<Contour> Split(const COutlineFinder::Contours& flat)
{
    std::vector<Contour> contours;
    for (size_t i = 0; i < flat.Count(); ++i)
        contours.emplace_back(flat.Begin(i), flat.End(i));
    return contours;
}

bool SamePoint(const Point& a, const Point& b) { return a.X == b.X && a.Y == b.Y; }

bool Touch(const Point& a, const Point& b)
{
    const int dx = std::abs(a.X - b.X), dy = std::abs(a.Y - b.Y);
    return dx <= 1 && dy <= 1 && (dx | dy) != 0;
}

struct JoinCounts {
    int joins = 0, reversals = 0;
};

// The join as first written, scanning every point of every joined contour for each contour:
// the oracle of the indexed join.
std::vector<Contour> SlowJoin(std::vector<Contour> contours, JoinCounts& counts)
{
    std::vector<Contour> joined;
    for (Contour& c : contours) {
        if (joined.empty()) {
            joined.push_back(c);
            continue;
        }
        const Point first = c.front(), last = c.back();
        Contour* target = nullptr;
        size_t at = 0;
        for (Contour& k : joined) {
            if (k.size() == c.size() && std::equal(k.begin(), k.end(), c.begin(), SamePoint))
                continue;
            for (size_t j = 0; j < k.size(); ++j) {
                if (Touch(k[j], last)) {
                    std::reverse(c.begin(), c.end());
                    ++counts.reversals;
                    target = &k;
                    at = j;
                } else if (Touch(k[j], first)) {
                    target = &k;
                    at = j;
                }
            }
        }
        if (target) {
            ++counts.joins;
            target->insert(target->begin() + std::ptrdiff_t(at), c.begin(), c.end());
        } else {
            joined.push_back(c);
        }
    }
    return joined;
}

// An image of the alphas, row by row.
void FillAlpha(Bitmap& b, const std::vector<BYTE>& alpha)
{
    const int w = int(b.GetWidth()), h = int(b.GetHeight());
    const Rect all(0, 0, w, h);
    BitmapData data;
    ASSERT_EQ(Ok, b.LockBits(&all, ImageLockModeWrite, PixelFormat32bppARGB, &data));
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<BYTE*>(data.Scan0) + std::ptrdiff_t(y) * data.Stride;
        for (int x = 0; x < w; ++x) {
            row[4 * x] = row[4 * x + 1] = row[4 * x + 2] = 40;
            row[4 * x + 3] = alpha[size_t(y) * size_t(w) + size_t(x)];
        }
    }
    b.UnlockBits(&data);
}

// Random artwork: filled and hollow rectangles and discs, holes, lone specks, diagonal pairs
// that touch only at corners, and noise, at alphas around the threshold.
std::vector<BYTE> RandomArtwork(std::mt19937& random, int w, int h)
{
    std::vector<BYTE> alpha(size_t(w) * size_t(h), 0);
    auto at = [&](int x, int y) -> BYTE& { return alpha[size_t(y) * size_t(w) + size_t(x)]; };
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const BYTE levels[] = {0, 9, 10, 255};
    const int shapes = uniform(0, 12);
    for (int s = 0; s < shapes; ++s) {
        const int kind = uniform(0, 5);
        const int x0 = uniform(-3, w - 1), y0 = uniform(-3, h - 1);
        const int x1 = std::min(w - 1, x0 + uniform(0, w / 2)), y1 = std::min(h - 1, y0 + uniform(0, h / 2));
        const BYTE value = levels[uniform(0, 3)];
        const int cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, r = std::max(1, (x1 - x0) / 2);
        for (int y = std::max(0, y0); y <= y1; ++y)
            for (int x = std::max(0, x0); x <= x1; ++x) {
                const int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                switch (kind) {
                case 0: at(x, y) = value; break;                                    // rectangle
                case 1: if (d <= r * r) at(x, y) = 255; break;                      // disc
                case 2: if (d <= r * r && d >= (r / 2) * (r / 2)) at(x, y) = 255; break;   // ring
                case 3: if (x == x0 || x == x1 || y == y0 || y == y1) at(x, y) = 255; break;
                case 4: if (uniform(0, 99) < 30) at(x, y) = 255; break;             // noise
                default: if (d <= r * r) at(x, y) = 0; break;                       // hole
                }
            }
    }
    const int specks = uniform(0, 40);
    for (int s = 0; s < specks; ++s) {
        const int x = uniform(0, w - 1), y = uniform(0, h - 1);
        at(x, y) = 255;
        if (uniform(0, 2) == 0 && x + 1 < w && y + 1 < h)
            at(x + 1, y + 1) = 255;   // touches the first only at a corner
    }
    return alpha;
}

} // namespace

// The indexed join against the scan of every joined point, over seeded random artwork; the
// contours come from the finder's own trace, so they are what the join meets in use. Find's whole
// output is checked too, against the oracle's contours reduced one figure at a time.
TEST(Tracing, JoinMatchesTheFullScanOverRandomArtwork)
{
    std::mt19937 random(20261217);
    JoinCounts counts;
    int images = 0;
    for (int round = 0; round < 400; ++round) {
        const int w = std::uniform_int_distribution<int>(1, 90)(random);
        const int h = std::uniform_int_distribution<int>(1, 90)(random);
        Bitmap b(w, h, PixelFormat32bppARGB);
        FillAlpha(b, RandomArtwork(random, w, h));
        COutlineFinder finder(10);
        COutlineFinder::Contours contours;
        ASSERT_TRUE(finder.TraceContours(&b, contours));
        const std::vector<Contour> expected = SlowJoin(Split(contours), counts);
        COutlineFinder::Contours flat;
        const bool fits = COutlineFinder::JoinContours(contours, w, h, flat);
        const std::vector<Contour> joined = Split(flat);
        bool expectedFits = true;
        for (const Contour& c : expected)
            expectedFits = expectedFits && c.size() < COutlineFinder::MaxContourPoints;
        ASSERT_EQ(expectedFits, fits) << "round " << round;

        // Find's output: each joined contour reduced on its own, as first written.
        GraphicsPath want, got;
        if (!expectedFits) {
            want.AddRectangle(Rect(0, 0, w, h));
            want.CloseAllFigures();
        }
        for (const Contour& c : expected) {
            if (!expectedFits || c.size() < 2)
                continue;
            GraphicsPath figure;
            figure.AddLines(c.data(), INT(c.size()));
            figure.CloseFigure();
            int before = 0, after = 0;
            CUtilities().SimplifyPath(&figure, nullptr, round % 2 ? 4.0 : 2.0, before, after);
            want.AddPath(&figure, FALSE);
        }
        COutlineFinder(10).Find(&b, false, &got, round % 2 == 1);
        ASSERT_EQ(want.GetPointCount(), got.GetPointCount()) << "round " << round;
        const INT n = want.GetPointCount();
        std::vector<PointF> wantPoints(size_t(n) + 1), gotPoints(size_t(n) + 1);
        std::vector<BYTE> wantTypes(size_t(n) + 1), gotTypes(size_t(n) + 1);
        want.GetPathPoints(wantPoints.data(), n);
        got.GetPathPoints(gotPoints.data(), n);
        want.GetPathTypes(wantTypes.data(), n);
        got.GetPathTypes(gotTypes.data(), n);
        for (INT i = 0; i < n; ++i) {
            ASSERT_TRUE(wantPoints[size_t(i)].Equals(gotPoints[size_t(i)])) << "round " << round << " point " << i;
            ASSERT_EQ(wantTypes[size_t(i)], gotTypes[size_t(i)]) << "round " << round << " point " << i;
        }
        if (!fits)
            continue;
        ++images;
        ASSERT_EQ(expected.size(), joined.size()) << "round " << round;
        for (size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(expected[i].size(), joined[i].size()) << "round " << round << " contour " << i;
            for (size_t j = 0; j < expected[i].size(); ++j)
                ASSERT_TRUE(SamePoint(expected[i][j], joined[i][j])) << "round " << round << " contour " << i;
        }
    }
    // the inputs exercised what the join does, not only contours that stand alone
    EXPECT_GT(images, 300);
    EXPECT_GT(counts.joins, 50);
    EXPECT_GT(counts.reversals, 20);
}

// A contour that grows past the cap by joining gives the image rectangle, as one that is traced
// that long does.
TEST(Tracing, JoinStopsAtTheCap)
{
    COutlineFinder::Contours contours;
    Contour row;
    for (int x = 0; x < 5000; ++x)
        row.push_back(Point(x, 0));
    contours.Add(row.data(), row.size());
    Contour below;
    for (int x = 4999; x >= 0; --x)
        below.push_back(Point(x, 1));
    contours.Add(below.data(), below.size());   // its first point touches the row's last
    COutlineFinder::Contours joined;
    EXPECT_FALSE(COutlineFinder::JoinContours(contours, 5000, 2, joined));
    contours.Clear();
    contours.Add(row.data(), row.size());
    EXPECT_TRUE(COutlineFinder::JoinContours(contours, 5000, 2, joined));
    ASSERT_EQ(1u, joined.Count());
    EXPECT_EQ(5000u, joined.Size(0));
}
