// Outline tracing of small bitmaps drawn by hand, checked by the contour points, and the join of
// traced contours against a full scan over seeded random artwork.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <thread>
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

// Find's output as first written: each joined contour reduced on its own, or the image's
// rectangle alone when a contour is too long to keep.
void FindAsFirstWritten(const std::vector<Contour>& joined, int w, int h, bool coarse, GraphicsPath& want)
{
    bool fits = true;
    for (const Contour& c : joined)
        fits = fits && c.size() < COutlineFinder::MaxContourPoints;
    if (!fits) {
        want.AddRectangle(Rect(0, 0, w, h));
        want.CloseAllFigures();
        return;
    }
    for (const Contour& c : joined) {
        if (c.size() < 2)
            continue;
        GraphicsPath figure;
        figure.AddLines(c.data(), INT(c.size()));
        figure.CloseFigure();
        int before = 0, after = 0;
        CUtilities().SimplifyPath(&figure, nullptr, coarse ? 4.0 : 2.0, before, after);
        want.AddPath(&figure, FALSE);
    }
}

// Two paths point for point, with their point types.
::testing::AssertionResult SamePathPoints(GraphicsPath& want, GraphicsPath& got)
{
    const INT n = want.GetPointCount();
    if (n != got.GetPointCount())
        return ::testing::AssertionFailure() << got.GetPointCount() << " points, not " << n;
    std::vector<PointF> wantPoints(size_t(n) + 1), gotPoints(size_t(n) + 1);
    std::vector<BYTE> wantTypes(size_t(n) + 1), gotTypes(size_t(n) + 1);
    want.GetPathPoints(wantPoints.data(), n);
    got.GetPathPoints(gotPoints.data(), n);
    want.GetPathTypes(wantTypes.data(), n);
    got.GetPathTypes(gotTypes.data(), n);
    for (INT i = 0; i < n; ++i)
        if (!wantPoints[size_t(i)].Equals(gotPoints[size_t(i)]) || wantTypes[size_t(i)] != gotTypes[size_t(i)])
            return ::testing::AssertionFailure() << "point " << i;
    return ::testing::AssertionSuccess();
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
        FindAsFirstWritten(expected, w, h, round % 2 == 1, want);
        COutlineFinder(10).Find(&b, false, &got, round % 2 == 1);
        ASSERT_TRUE(SamePathPoints(want, got)) << "round " << round;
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

namespace {

// The walk as first written, on plain arrays of the image: the oracle of the finder's trace.
class SlowTracer
{
public:
    SlowTracer(const std::vector<BYTE>& alpha, int w, int h, int threshold)
        : m_w(w), m_h(h), m_mask(size_t(w) * size_t(h), false), m_visits(size_t(w) * size_t(h), 0)
    {
        auto opaque = [&](int x, int y) { return alpha[size_t(y) * size_t(w) + size_t(x)] >= threshold; };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (opaque(x, y)) {
                    if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
                        Set(x, y);
                    continue;
                }
                const int around[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
                for (const auto& d : around)
                    if (Inside(x + d[0], y + d[1]) && opaque(x + d[0], y + d[1]))
                        Set(x, y);
            }
    }

    std::vector<Contour> Trace()
    {
        std::vector<Contour> contours;
        for (size_t start = 0; m_count > 0; ++start) {
            if (!m_mask[start])
                continue;
            const Point s(int(start % size_t(m_w)), int(start / size_t(m_w)));
            Contour c{s};
            std::vector<Point> touched{s};
            bool dropped = false;
            const Point n = Next(s);
            if (!Valid(n)) {
                dropped = true;
            } else {
                touched.push_back(n);
                ++Visits(n);
                c.push_back(n);
                const size_t maxSteps = 8 * size_t(m_count) + 64;
                size_t steps = 0;
                Point at = n;
                while (!SamePoint(at, s)) {
                    if (++steps > maxSteps) {
                        dropped = true;
                        break;
                    }
                    Point m;
                    if (Visits(at) < 2) {
                        m = Next(at);
                        ++Visits(at);
                        if (!Valid(m))
                            m = Backwards(at, 0);
                    } else {
                        m = Backwards(at, 0);
                    }
                    if (!Valid(m)) {
                        dropped = true;
                        break;
                    }
                    if (Visits(m) == 0)
                        touched.push_back(m);
                    if (++Visits(m) < 2)
                        c.push_back(m);
                    at = m;
                }
            }
            for (const Point& p : touched)
                if (m_mask[Index(p)]) {
                    m_mask[Index(p)] = false;
                    --m_count;
                }
            std::fill(m_visits.begin(), m_visits.end(), 0);
            if (dropped)
                continue;
            // a trace that went out and came back the same way is folded
            const size_t j = c.size() - 1;
            if (j >= 1 && j - 1 == (c.size() - 1) / 2 && SamePoint(c[0], c[j])) {
                bool mirrors = true;
                for (size_t t = 0; t + 2 <= j && mirrors; ++t)
                    mirrors = SamePoint(c[j - 2 - t], c[j + t]);
                if (mirrors)
                    c.resize(j);
            }
            contours.push_back(c);
        }
        return contours;
    }

private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_w && y < m_h; }
    size_t Index(const Point& p) const { return size_t(p.Y) * size_t(m_w) + size_t(p.X); }
    void Set(int x, int y)
    {
        if (!m_mask[size_t(y) * size_t(m_w) + size_t(x)])
            ++m_count;
        m_mask[size_t(y) * size_t(m_w) + size_t(x)] = true;
    }
    static bool Valid(const Point& p) { return p.X >= 0; }
    bool InMask(const Point& p) const { return Inside(p.X, p.Y) && m_mask[Index(p)]; }
    int& Visits(const Point& p) { return m_visits[Index(p)]; }
    // a mask pixel with a 4-neighbour that is not one (outside the image counts as not one)
    bool OnEdge(const Point& p) const
    {
        return InMask(p) && (!InMask(Point(p.X, p.Y - 1)) || !InMask(Point(p.X + 1, p.Y)) ||
                             !InMask(Point(p.X, p.Y + 1)) || !InMask(Point(p.X - 1, p.Y)));
    }
    // the first unvisited edge pixel round p, clockwise from north
    Point Next(const Point& p)
    {
        const int dirs[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
        for (const auto& d : dirs) {
            const Point q(p.X + d[0], p.Y + d[1]);
            if (OnEdge(q) && Visits(q) == 0)
                return q;
        }
        return Point(-1, -1);
    }
    // the least-visited edge pixel round p, anticlockwise from north-west; north last, a tie with
    // it decided one step further
    Point Backwards(const Point& p, int lookAhead)
    {
        const int dirs[7][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}};
        Point best(-1, -1);
        int bestCount = 0;
        for (const auto& d : dirs) {
            const Point q(p.X + d[0], p.Y + d[1]);
            if (!OnEdge(q))
                continue;
            if (Visits(q) == 0)
                return q;
            if (!Valid(best) || Visits(q) < bestCount) {
                best = q;
                bestCount = Visits(q);
            }
        }
        const Point north(p.X, p.Y - 1);
        if (!OnEdge(north))
            return best;
        const int northCount = Visits(north);
        if (northCount == 0 || !Valid(best) || northCount < bestCount)
            return north;
        if (northCount == bestCount && lookAhead == 0) {
            const Point bestNext = Backwards(best, 1), northNext = Backwards(north, 1);
            if (!Valid(bestNext))
                return north;
            if (!Valid(northNext))
                return best;
            return Visits(northNext) < Visits(bestNext) ? north : best;
        }
        return best;
    }

    int m_w, m_h;
    std::vector<bool> m_mask;
    std::vector<int> m_visits;
    int m_count = 0;
};

// Fields of specks at random spacing, some touching diagonally, with one-pixel lines and holes.
std::vector<BYTE> SpeckField(std::mt19937& random, int w, int h)
{
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    std::vector<BYTE> alpha(size_t(w) * size_t(h), 0);
    auto set = [&](int x, int y, BYTE a) {
        if (x >= 0 && y >= 0 && x < w && y < h)
            alpha[size_t(y) * size_t(w) + size_t(x)] = a;
    };
    const int step = uniform(2, 6);
    const int phase = uniform(0, 3);
    for (int y = phase; y < h; y += step)
        for (int x = phase; x < w; x += step) {
            set(x, y, 255);
            if (uniform(0, 9) == 0)
                set(x + 1, y + 1, 255);   // a corner touch
            if (uniform(0, 19) == 0)
                set(x + 1, y, 255);        // a pair
        }
    const int lines = uniform(0, 4);
    for (int l = 0; l < lines; ++l) {
        const bool across = uniform(0, 1) == 0;
        const int at = uniform(0, across ? h - 1 : w - 1);
        for (int t = 0; t < (across ? w : h); ++t)
            across ? set(t, at, 255) : set(at, t, 255);
    }
    const int holes = uniform(0, 3);
    for (int k = 0; k < holes; ++k) {
        const int x0 = uniform(0, w - 1), y0 = uniform(0, h - 1), s = uniform(3, 12);
        for (int y = y0; y < y0 + s; ++y)
            for (int x = x0; x < x0 + s; ++x)
                set(x, y, (x == x0 + s / 2 && y == y0 + s / 2) ? 0 : 255);
    }
    return alpha;
}

} // namespace

namespace {

// The finder's trace, and Find's whole output, for one image against the walk as first written
// followed by the join and the reduction figure by figure, point for point. Adds the contours the
// walk traced to contoursSeen.
::testing::AssertionResult TraceMatchesThePlainWalk(const std::vector<BYTE>& alpha, int w, int h, bool coarse,
                                                    size_t& contoursSeen)
{
    Bitmap b(w, h, PixelFormat32bppARGB);
    FillAlpha(b, alpha);

    const std::vector<Contour> expected = SlowTracer(alpha, w, h, 10).Trace();
    COutlineFinder::Contours flat;
    if (!COutlineFinder(10).TraceContours(&b, flat))
        return ::testing::AssertionFailure() << "not traced";
    const std::vector<Contour> traced = Split(flat);
    if (expected.size() != traced.size())
        return ::testing::AssertionFailure() << traced.size() << " contours, not " << expected.size();
    for (size_t i = 0; i < expected.size(); ++i) {
        if (expected[i].size() != traced[i].size())
            return ::testing::AssertionFailure() << "contour " << i << " of " << traced[i].size() << " points, not "
                                                 << expected[i].size();
        for (size_t j = 0; j < expected[i].size(); ++j)
            if (!SamePoint(expected[i][j], traced[i][j]))
                return ::testing::AssertionFailure() << "contour " << i << " point " << j;
    }
    contoursSeen += expected.size();

    JoinCounts counts;
    const std::vector<Contour> joined = SlowJoin(expected, counts);
    GraphicsPath want, got;
    FindAsFirstWritten(joined, w, h, coarse, want);
    COutlineFinder(10).Find(&b, false, &got, coarse);
    if (::testing::AssertionResult same = SamePathPoints(want, got); !same)
        return ::testing::AssertionFailure() << "Find's output, " << same.message();
    return ::testing::AssertionSuccess();
}

// Artwork crowding the image's edges, where opaque pixels are outline pixels themselves and a
// transparent pixel beside them can have outline pixels all round: runs of opaque edge pixels,
// small shapes repeated along the edges a pixel or two in, and a few specks.
std::vector<BYTE> EdgeField(std::mt19937& random, int w, int h)
{
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    std::vector<BYTE> alpha(size_t(w) * size_t(h), 0);
    auto set = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < w && y < h)
            alpha[size_t(y) * size_t(w) + size_t(x)] = 255;
    };
    const int density = uniform(20, 70);
    for (int x = 0; x < w; ++x) {
        if (uniform(0, 99) < density)
            set(x, 0);
        if (uniform(0, 99) < density)
            set(x, h - 1);
    }
    for (int y = 0; y < h; ++y) {
        if (uniform(0, 99) < density)
            set(0, y);
        if (uniform(0, 99) < density)
            set(w - 1, y);
    }
    // one small shape, stamped again and again along the edges
    bool shape[3][3];
    for (auto& row : shape)
        for (bool& b : row)
            b = uniform(0, 2) == 0;
    const int stamps = uniform(0, (w + h) / 2);
    for (int k = 0; k < stamps; ++k) {
        const int inset = uniform(0, 3), along = uniform(0, std::max(w, h));
        const int side = uniform(0, 3);
        const int x0 = side == 0 ? inset : side == 1 ? w - 3 - inset : along;
        const int y0 = side == 2 ? inset : side == 3 ? h - 3 - inset : along;
        for (int dy = 0; dy < 3; ++dy)
            for (int dx = 0; dx < 3; ++dx)
                if (shape[dy][dx])
                    set(x0 + dx, y0 + dy);
    }
    const int specks = uniform(0, w * h / 30);
    for (int k = 0; k < specks; ++k)
        set(uniform(0, w - 1), uniform(0, h - 1));
    return alpha;
}

} // namespace

// The finder's trace, and Find's whole output, against the walk as first written followed by the
// join and the reduction figure by figure, point for point, over seeded random artwork and speck
// fields.
TEST(Tracing, TraceMatchesThePlainWalkOverSeededArtwork)
{
    std::mt19937 random(20261230);
    size_t contoursSeen = 0;
    for (int round = 0; round < 240; ++round) {
        const bool specks = round % 2 == 0;
        const int big = round % 16 == 0 ? 240 : 90;
        const int w = std::uniform_int_distribution<int>(1, big)(random);
        const int h = std::uniform_int_distribution<int>(1, big)(random);
        const std::vector<BYTE> alpha = specks ? SpeckField(random, w, h) : RandomArtwork(random, w, h);
        ASSERT_TRUE(TraceMatchesThePlainWalk(alpha, w, h, round % 3 == 1, contoursSeen)) << "round " << round;
    }
    EXPECT_GT(contoursSeen, 5000u);   // speck fields give thousands of small contours
}

// The same along the image's edges, on small images where shapes recur: walks met again are laid
// down from the first, so two windows that one pixel tells apart must not pass for one.
TEST(Tracing, TraceMatchesThePlainWalkAlongTheEdges)
{
    std::mt19937 random(20261231);
    size_t contoursSeen = 0;
    for (int round = 0; round < 600; ++round) {
        const int w = std::uniform_int_distribution<int>(1, 40)(random);
        const int h = std::uniform_int_distribution<int>(1, 40)(random);
        const std::vector<BYTE> alpha = EdgeField(random, w, h);
        ASSERT_TRUE(TraceMatchesThePlainWalk(alpha, w, h, round % 3 == 1, contoursSeen)) << "round " << round;
    }
    EXPECT_GT(contoursSeen, 5000u);
}

// A thread keeps its trace's buffers for its next one: traces one after another, of images of
// every size in turn, and on two threads at once, give what each image gives when traced first
// on a thread of its own.
TEST(Tracing, TracesOneAfterAnotherMatchFirstTraces)
{
    struct Image {
        int w, h;
        std::vector<BYTE> alpha;
        bool coarse;
    };
    std::mt19937 random(20261232);
    std::vector<Image> images;
    const int sizes[][2] = {{240, 230}, {161, 240}, {200, 190}, {17, 9}, {240, 240}, {1, 1}, {90, 3}, {5, 60}};
    for (size_t k = 0; k < 2 * std::size(sizes); ++k) {
        const int w = sizes[k % std::size(sizes)][0], h = sizes[k % std::size(sizes)][1];
        std::vector<BYTE> alpha;
        if (k % 5 == 2) {
            alpha = RandomArtwork(random, w, h);
        } else if (k % 2 == 0) {
            alpha = SpeckField(random, w, h);
        } else {
            // specks every 4 px, as in another image of another width: shapes met before
            alpha.assign(size_t(w) * size_t(h), 0);
            for (int y = 1; y < h; y += 4)
                for (int x = 1; x < w; x += 4)
                    alpha[size_t(y) * size_t(w) + size_t(x)] = 255;
        }
        images.push_back({w, h, std::move(alpha), k % 4 == 1});
    }
    // one too long to keep, which gives the image rectangle, with a mask larger than a thread keeps
    images.insert(images.begin() + 5, Image{2100, 2100, std::vector<BYTE>(2100u * 2100u, 255), false});

    auto trace = [](const Image& image, GraphicsPath& path) {
        Bitmap b(image.w, image.h, PixelFormat32bppARGB);
        FillAlpha(b, image.alpha);
        COutlineFinder(10).Find(&b, true, &path, image.coarse);
    };
    std::vector<std::unique_ptr<GraphicsPath>> first;
    for (const Image& image : images) {
        first.push_back(std::make_unique<GraphicsPath>());
        std::thread([&] { trace(image, *first.back()); }).join();
    }
    auto inTurn = [&](bool backwards, std::vector<std::unique_ptr<GraphicsPath>>& paths) {
        for (int round = 0; round < 2; ++round)
            for (size_t k = 0; k < images.size(); ++k) {
                const size_t i = backwards ? images.size() - 1 - k : k;
                auto path = std::make_unique<GraphicsPath>();
                trace(images[i], *path);
                paths[round * images.size() + i] = std::move(path);
            }
    };
    std::vector<std::unique_ptr<GraphicsPath>> forwards(2 * images.size()), backwards(2 * images.size());
    std::thread one(inTurn, false, std::ref(forwards)), other(inTurn, true, std::ref(backwards));
    one.join();
    other.join();
    inTurn(false, forwards);   // and on this thread
    for (size_t i = 0; i < 2 * images.size(); ++i) {
        ASSERT_TRUE(SamePathPoints(*first[i % images.size()], *forwards[i])) << "image " << i;
        ASSERT_TRUE(SamePathPoints(*first[i % images.size()], *backwards[i])) << "image " << i;
    }
    EXPECT_EQ(4, first[5]->GetPointCount());   // the rectangle
}

// The opacity read sixteen pixels at a time and the rest one by one, at every kind of threshold:
// artwork of every alpha, on widths either side of the register's and the word's, against the
// walk as first written.
TEST(Tracing, TraceMatchesThePlainWalkAtEveryThreshold)
{
    std::mt19937 random(20261233);
    const int thresholds[] = {-5, 0, 1, 10, 127, 128, 254, 255, 256, 300};
    const int widths[] = {15, 16, 17, 63, 64, 65, 83, 130};
    for (const int w : widths) {
        const int h = 23;
        std::vector<BYTE> alpha(size_t(w) * size_t(h), 0);
        for (BYTE& a : alpha) {
            const int kind = std::uniform_int_distribution<int>(0, 3)(random);
            a = kind == 0 ? BYTE(std::uniform_int_distribution<int>(0, 255)(random)) : kind == 1 ? 255 : 0;
        }
        Bitmap b(w, h, PixelFormat32bppARGB);
        FillAlpha(b, alpha);
        for (const int threshold : thresholds) {
            const std::vector<Contour> expected = SlowTracer(alpha, w, h, threshold).Trace();
            COutlineFinder::Contours flat;
            ASSERT_TRUE(COutlineFinder(threshold).TraceContours(&b, flat));
            const std::vector<Contour> traced = Split(flat);
            ASSERT_EQ(expected.size(), traced.size()) << "width " << w << ", threshold " << threshold;
            for (size_t i = 0; i < expected.size(); ++i) {
                ASSERT_EQ(expected[i].size(), traced[i].size()) << "width " << w << ", threshold " << threshold;
                for (size_t j = 0; j < expected[i].size(); ++j)
                    ASSERT_TRUE(SamePoint(expected[i][j], traced[i][j]))
                        << "width " << w << ", threshold " << threshold << ", contour " << i;
            }
        }
    }
}

// Artwork of more figures than the path is handed at once: Find's output against the finder's own
// trace and join reduced figure by figure, and the image's specks one by one.
TEST(Tracing, ManyFiguresGoIntoThePathWhole)
{
    std::mt19937 random(20261234);
    const int w = 1000, h = 900;
    std::vector<BYTE> alpha(size_t(w) * size_t(h), 0);
    for (int y = 2; y < h - 1; y += 4)
        for (int x = 2; x < w - 1; x += 4)
            alpha[size_t(y) * size_t(w) + size_t(x)] = 255;
    // some pairs touching at a corner, whose contours the join puts together with their
    // neighbours'
    for (int k = 0; k < 400; ++k) {
        const int x = 2 + 4 * std::uniform_int_distribution<int>(0, (w - 6) / 4)(random);
        const int y = 2 + 4 * std::uniform_int_distribution<int>(0, (h - 6) / 4)(random);
        alpha[size_t(y + 1) * size_t(w) + size_t(x + 1)] = 255;
    }
    Bitmap b(w, h, PixelFormat32bppARGB);
    FillAlpha(b, alpha);
    COutlineFinder::Contours traced, joined;
    ASSERT_TRUE(COutlineFinder(10).TraceContours(&b, traced));
    ASSERT_TRUE(COutlineFinder::JoinContours(traced, w, h, joined));
    for (const bool coarse : {false, true}) {
        GraphicsPath want, got;
        FindAsFirstWritten(Split(joined), w, h, coarse, want);
        COutlineFinder(10).Find(&b, true, &got, coarse);
        EXPECT_GT(got.GetPointCount(), 2 * 65536);   // handed over in three runs or more
        ASSERT_TRUE(SamePathPoints(want, got)) << (coarse ? "coarse" : "fine");
    }
}

// Find adds to the path as it stands: its fill mode kept, figures already there kept before the
// traced ones, and the path taking further lines as one that was added to figure by figure.
TEST(Tracing, FindAddsToThePathAsItStands)
{
    const int w = 300, h = 200;
    std::vector<BYTE> alpha(size_t(w) * size_t(h), 0);
    for (int y = 2; y < h - 1; y += 4)
        for (int x = 2; x < w - 1; x += 4)
            alpha[size_t(y) * size_t(w) + size_t(x)] = 255;
    for (int y = 50; y < 90; ++y)
        for (int x = 100; x < 170; ++x)
            alpha[size_t(y) * size_t(w) + size_t(x)] = 255;
    Bitmap b(w, h, PixelFormat32bppARGB);
    FillAlpha(b, alpha);
    COutlineFinder::Contours traced, joined;
    ASSERT_TRUE(COutlineFinder(10).TraceContours(&b, traced));
    ASSERT_TRUE(COutlineFinder::JoinContours(traced, w, h, joined));
    const std::vector<Contour> figures = Split(joined);
    for (const FillMode mode : {FillModeAlternate, FillModeWinding})
        for (const bool holding : {false, true}) {
            GraphicsPath want(mode), got(mode);
            if (holding) {
                want.AddLine(-5.0f, -5.0f, -1.0f, -5.0f);
                got.AddLine(-5.0f, -5.0f, -1.0f, -5.0f);
            }
            FindAsFirstWritten(figures, w, h, false, want);
            COutlineFinder(10).Find(&b, true, &got, false);
            want.AddLine(400.0f, 1.0f, 410.0f, 2.0f);
            got.AddLine(400.0f, 1.0f, 410.0f, 2.0f);
            EXPECT_EQ(mode, got.GetFillMode());
            ASSERT_TRUE(SamePathPoints(want, got)) << "fill mode " << int(mode) << (holding ? ", holding a line" : "");
        }
}

namespace {

// Lattices of one small shape (stamped from a random 3 x 3 pattern, some pixels of it at random
// alphas about the threshold) at a random spacing and phase, reaching every edge of the image,
// with what the kind adds: a disc somewhere down the image, one-pixel lines, squares with holes,
// or noise of a density.
enum class Lattice { Plain, Disc, Lines, Holes, SparseNoise, Noise, DenseNoise };

std::vector<BYTE> LatticeField(std::mt19937& random, int w, int h, Lattice kind)
{
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    std::vector<BYTE> alpha(size_t(w) * size_t(h), 0);
    auto set = [&](int x, int y, BYTE a) {
        if (x >= 0 && y >= 0 && x < w && y < h)
            alpha[size_t(y) * size_t(w) + size_t(x)] = a;
    };
    BYTE shape[3][3] = {};
    for (auto& row : shape)
        for (BYTE& a : row)
            a = uniform(0, 2) == 0 ? 255 : uniform(0, 5) == 0 ? BYTE(uniform(8, 11)) : 0;
    shape[1][1] = 255;
    const int step = uniform(3, 7), size = uniform(1, 3);
    for (int y = uniform(-2, step); y < h; y += step)
        for (int x = uniform(-2, step); x < w; x += step)
            for (int dy = 0; dy < size; ++dy)
                for (int dx = 0; dx < size; ++dx)
                    if (shape[dy][dx])
                        set(x + dx, y + dy, shape[dy][dx]);
    switch (kind) {
    case Lattice::Plain:
        break;
    case Lattice::Disc: {
        const int cx = uniform(0, w - 1), cy = uniform(h / 3, h - 1), r = uniform(2, 12);
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
                    set(x, y, 255);
        break;
    }
    case Lattice::Lines:
        for (int l = uniform(1, 3); l > 0; --l) {
            const bool across = uniform(0, 1) == 0;
            const int at = uniform(0, across ? h - 1 : w - 1);
            for (int t = 0; t < (across ? w : h); ++t)
                across ? set(t, at, 255) : set(at, t, 255);
        }
        break;
    case Lattice::Holes:
        for (int k = uniform(1, 4); k > 0; --k) {
            const int x0 = uniform(-2, w - 1), y0 = uniform(-2, h - 1), s = uniform(3, 9);
            for (int y = y0; y < y0 + s; ++y)
                for (int x = x0; x < x0 + s; ++x)
                    set(x, y, (x == x0 + s / 2 && y == y0 + s / 2) ? 0 : 255);
        }
        break;
    default: {
        const int in = kind == Lattice::SparseNoise ? 60 : kind == Lattice::Noise ? 12 : 4;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (uniform(0, in - 1) == 0)
                    set(x, y, 255);
        break;
    }
    }
    return alpha;
}

} // namespace

// Lattices of small shapes, which the trace lays down from their windows' mask bits while every
// contour so far lies apart, against the walk as first written: on widths either side of a
// word's 64 bits and reaching every edge, with the contours that meet others (at the edges, on
// lines, in noise) and the larger ones (a disc down the image, holes) where the mask's bytes take
// over.
TEST(Tracing, LatticesOfSmallShapesMatchThePlainWalk)
{
    std::mt19937 random(20261235);
    const Lattice kinds[] = {Lattice::Plain, Lattice::Disc,        Lattice::Lines,     Lattice::Holes,
                             Lattice::SparseNoise, Lattice::Noise, Lattice::DenseNoise};
    const int widths[] = {9, 61, 64, 67, 127, 131, 200};
    size_t contoursSeen = 0;
    for (const Lattice kind : kinds)
        for (const int w : widths)
            for (int round = 0; round < 6; ++round) {
                const int h = std::uniform_int_distribution<int>(5, 70)(random);
                const std::vector<BYTE> alpha = LatticeField(random, w, h, kind);
                ASSERT_TRUE(TraceMatchesThePlainWalk(alpha, w, h, round % 2 == 1, contoursSeen))
                    << "kind " << int(kind) << ", width " << w << ", round " << round;
            }
    EXPECT_GT(contoursSeen, 10000u);
}

namespace {

// Specks one pixel across at gaps that vary from speck to speck and row to row, a few with a
// companion whose outline is one, two or three pixels from the speck's (alone, or not) or meets it;
// with
// more, pixels on the image's edges, and below the image's first third one-pixel lines, squares
// with holes, a disc and some noise (the trace runs on the mask's bits until it meets a contour
// that is not a small one alone).
std::vector<BYTE> ScatteredSpecks(std::mt19937& random, int w, int h, bool more)
{
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    std::vector<BYTE> alpha(size_t(w) * size_t(h), 0);
    auto set = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < w && y < h)
            alpha[size_t(y) * size_t(w) + size_t(x)] = 255;
    };
    // now and then a companion a few pixels off
    const int widest = uniform(4, 8), companions = uniform(0, 60);
    for (int y = uniform(-1, 3); y < h; y += uniform(4, widest))
        for (int x = uniform(-1, 3); x < w; x += uniform(4, widest)) {
            set(x, y);
            if (uniform(0, 999) < companions)
                set(x + uniform(-3, 3), y + uniform(1, 4));
        }
    if (!more)
        return alpha;
    for (int k = uniform(0, 2 * (w + h) / 5); k > 0; --k) {
        const int along = uniform(0, std::max(w, h) - 1), side = uniform(0, 3);
        set(side == 0 ? 0 : side == 1 ? w - 1 : along, side == 2 ? 0 : side == 3 ? h - 1 : along);
    }
    const int below = h / 3;
    for (int l = uniform(0, 2); l > 0; --l) {
        const bool across = uniform(0, 1) == 0;
        const int at = across ? uniform(below, h - 1) : uniform(0, w - 1);
        for (int t = across ? 0 : below; t < (across ? w : h); ++t)
            across ? set(t, at) : set(at, t);
    }
    for (int k = uniform(0, 2); k > 0; --k) {
        const int x0 = uniform(-2, w - 1), y0 = uniform(below, h - 1), s = uniform(3, 9);
        for (int y = y0; y < y0 + s; ++y)
            for (int x = x0; x < x0 + s; ++x)
                if (x != x0 + s / 2 || y != y0 + s / 2)
                    set(x, y);
    }
    if (uniform(0, 1) == 0) {
        const int cx = uniform(0, w - 1), cy = uniform(below, h - 1), r = uniform(2, 10);
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
                    set(x, y);
    }
    for (int k = uniform(0, w * h / 200); k > 0; --k)
        set(uniform(0, w - 1), uniform(below, h - 1));
    return alpha;
}

} // namespace

// Specks whose outlines stand alone are laid down a word of the mask's bits at a time: against
// the walk as first written, with companions at every small distance (some close enough to
// count), on widths either side of a word's 64 bits.
TEST(Tracing, ScatteredSpecksMatchThePlainWalk)
{
    std::mt19937 random(20261236);
    const int widths[] = {5, 63, 64, 65, 128, 130, 190};
    size_t contoursSeen = 0;
    for (const int w : widths)
        for (int round = 0; round < 24; ++round) {
            const int h = std::uniform_int_distribution<int>(3, 80)(random);
            const std::vector<BYTE> alpha = ScatteredSpecks(random, w, h, round % 3 != 0);
            EXPECT_TRUE(TraceMatchesThePlainWalk(alpha, w, h, round % 2 == 1, contoursSeen))
                << "width " << w << ", round " << round;
        }
    EXPECT_GT(contoursSeen, 10000u);
}

// Every two-level image of 4 x 4 and 5 x 3 pixels, where opaque pixels on the border are outline
// pixels and small contours meet the image's edges in every way, against the walk as first written.
TEST(Tracing, EverySmallImageMatchesThePlainWalk)
{
    size_t contoursSeen = 0;
    const int sizes[][2] = {{4, 4}, {5, 3}, {3, 5}};
    for (const auto& size : sizes) {
        const int w = size[0], h = size[1];
        for (unsigned bits = 0; bits < (1u << (w * h)); ++bits) {
            std::vector<BYTE> alpha(size_t(w) * size_t(h));
            for (size_t i = 0; i < alpha.size(); ++i)
                alpha[i] = (bits >> i & 1) ? 255 : 0;
            ASSERT_TRUE(TraceMatchesThePlainWalk(alpha, w, h, bits % 2 == 1, contoursSeen))
                << w << " x " << h << ", image " << bits;
        }
    }
    EXPECT_GT(contoursSeen, 100000u);
}

// Rows of one small shape at even gaps, whose outlines the trace lays down a word of the mask's
// bits at a time: every shape of a 3 x 3 box, along the top and bottom edges (where opaque pixels
// are outline pixels themselves, which gives outlines of every size the trace knows) and inside
// the image, from the left edge or so that a shape's box starts in each of the last three columns
// of the first word, against the walk as first written.
TEST(Tracing, RowsOfOneShapeMatchThePlainWalk)
{
    const int w = 70, h = 9;
    size_t contoursSeen = 0;
    for (unsigned shape = 1; shape < 512; ++shape)
        for (const int y0 : {0, 3, h - 3, h - 2})
            for (const int gap : {4, 5})
                for (const int first : {0, (63 - gap) % gap, (62 - gap) % gap, (61 - gap) % gap}) {
                    std::vector<BYTE> alpha(size_t(w) * size_t(h), 0);
                    for (int x0 = first; x0 < w; x0 += gap)
                        for (int i = 0; i < 9; ++i)
                            if (shape >> i & 1 && y0 + i / 3 < h && x0 + i % 3 < w)
                                alpha[size_t(y0 + i / 3) * size_t(w) + size_t(x0 + i % 3)] = 255;
                    ASSERT_TRUE(TraceMatchesThePlainWalk(alpha, w, h, (shape + unsigned(gap)) % 2 == 1, contoursSeen))
                        << "shape " << shape << " from row " << y0 << " and column " << first << " every " << gap;
                }
    EXPECT_GT(contoursSeen, 50000u);
}

// Wide lattices of one small shape at even gaps, where the words along a row read alike and each
// is laid down as the one before it was, with defects that make a word read otherwise (a shape
// left out, a pixel of it cleared, a pixel between shapes, a shape of another kind) in any of the
// rows a word's laying reads, against the walk as first written.
TEST(Tracing, WideLatticesWithDefectsMatchThePlainWalk)
{
    std::mt19937 random(20261237);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    // a speck one pixel across (whose outline stands alone in its 3 x 3 pixels) as often as not
    auto randomShape = [&](unsigned (&shape)[3]) {
        const bool speck = uniform(0, 1) == 0;
        for (unsigned& row : shape)
            row = speck ? 0u : unsigned(uniform(0, 7));
        shape[0] |= 2;   // the top middle pixel: none is empty
    };
    size_t contoursSeen = 0;
    for (const int gap : {3, 4, 5, 6, 8, 9, 16, 21, 32, 64})
        for (int round = 0; round < 16; ++round) {
            const int w = uniform(5 * 64 - 3, 7 * 64 + 3), h = uniform(6, 40);
            std::vector<BYTE> alpha(size_t(w) * size_t(h), 0);
            auto set = [&](int x, int y, BYTE a) {
                if (x >= 0 && y >= 0 && x < w && y < h)
                    alpha[size_t(y) * size_t(w) + size_t(x)] = a;
            };
            auto stamp = [&](const unsigned (&shape)[3], int x0, int y0, BYTE a) {
                for (int dy = 0; dy < 3; ++dy)
                    for (int dx = 0; dx < 3; ++dx)
                        if (shape[dy] >> dx & 1)
                            set(x0 + dx, y0 + dy, a);
            };
            unsigned shape[3], other[3];
            randomShape(shape);
            randomShape(other);
            const int rowGap = uniform(3, 9), x0 = uniform(-1, gap - 1), y0 = uniform(-1, 3);
            for (int y = y0; y < h; y += rowGap)
                for (int x = x0; x < w; x += gap)
                    stamp(shape, x, y, 255);
            for (int d = uniform(0, 12); d > 0; --d) {
                const int x = x0 + gap * uniform(0, w / gap), y = y0 + rowGap * uniform(0, h / rowGap);
                switch (uniform(0, 4)) {
                case 0: stamp(shape, x, y, 0); break;
                case 1: set(x + uniform(0, 2), y + uniform(0, 2), 0); break;
                case 2: set(x + uniform(-3, 5), y + uniform(-3, 5), 255); break;
                case 3: set(x + uniform(-2, 4), y + uniform(2, 3), 255); break;   // in a speck's ring
                default: stamp(shape, x, y, 0), stamp(other, x, y, 255); break;
                }
            }
            ASSERT_TRUE(TraceMatchesThePlainWalk(alpha, w, h, round % 2 == 1, contoursSeen))
                << "gap " << gap << ", round " << round << ", " << w << " x " << h;
        }
    EXPECT_GT(contoursSeen, 10000u);
}

// Two rows of specks one pixel across at an even gap, whose words are laid down one like another,
// with one speck taken away or a pixel added in any place about it that the laying of its word
// reads (from two rows above it to three below, three pixels either side), the speck at either
// end of a word or inside one: against the walk as first written.
TEST(Tracing, SpeckLatticeChangedAnywhereMatchesThePlainWalk)
{
    const int w = 6 * 64 + 5, h = 15, rows[] = {4, 10};
    size_t contoursSeen = 0;
    for (const int gap : {4, 5, 7, 8})
        for (const int at : {128, 129, 130, 189, 190, 191})
            for (int dy = -2; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx) {
                    std::vector<BYTE> alpha(size_t(w) * size_t(h), 0);
                    for (const int y : rows)
                        for (int x = at % gap; x < w; x += gap)
                            alpha[size_t(y) * size_t(w) + size_t(x)] = 255;
                    BYTE& changed = alpha[size_t(rows[0] + dy) * size_t(w) + size_t(at + dx)];
                    changed = BYTE(255 - changed);
                    ASSERT_TRUE(TraceMatchesThePlainWalk(alpha, w, h, dx % 2 != 0, contoursSeen))
                        << "gap " << gap << ", speck at " << at << ", changed at " << dx << ", " << dy;
                }
    EXPECT_GT(contoursSeen, 100000u);
}

// Rows of specks where every word also holds a small bar, whose outline does not stand alone, at
// the same place: each word's specks before the bar are laid down one like another, and the bar
// and what follows it in the word are walked, against the walk as first written.
TEST(Tracing, SpecksAndABarInEveryWordMatchThePlainWalk)
{
    const int w = 5 * 64 + 7, h = 9;
    size_t contoursSeen = 0;
    for (const int gap : {4, 6, 8})
        for (const int bar : {9, 40, 58, 61, 63})
            for (const int length : {2, 3}) {
                std::vector<BYTE> alpha(size_t(w) * size_t(h), 0);
                auto set = [&](int x, int y) {
                    if (x < w)
                        alpha[size_t(y) * size_t(w) + size_t(x)] = 255;
                };
                for (int x = 1; x < w; x += gap)
                    if ((x % 64 < bar - 2 || x % 64 > bar + length + 1))
                        set(x, 3);
                for (int x0 = bar; x0 < w; x0 += 64)
                    for (int i = 0; i < length; ++i)
                        set(x0 + i, 3);
                ASSERT_TRUE(TraceMatchesThePlainWalk(alpha, w, h, length == 3, contoursSeen))
                    << "gap " << gap << ", bar at " << bar << " of " << length;
            }
    EXPECT_GT(contoursSeen, 1000u);
}
