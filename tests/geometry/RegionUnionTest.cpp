// Leaving many paths out of a region at once covers the same pixels as leaving them out one after
// another (disjoint, overlapping, nested, curved and holed shapes), and rectangles joined at once
// the same as one union after another; at the world scale and made again under a device map (as a
// clip set on a zoomed graphics is).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "gdiplus/Gdiplus.h"
#include "geometry/RegionUnion.h"

using namespace Gdiplus;

namespace {

std::vector<Rect> Scans(const Region& region, const Matrix* matrix)
{
    INT count = static_cast<INT>(region.GetRegionScansCount(matrix));
    std::vector<Rect> scans(static_cast<size_t>(count));
    region.GetRegionScans(matrix, scans.data(), &count);
    scans.resize(static_cast<size_t>(count));
    return scans;
}

bool SameScans(const std::vector<Rect>& a, const std::vector<Rect>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!a[i].Equals(b[i]))
            return false;
    return true;
}

// Wavy rings (some curved, some with a hole, alternately wound) scattered so that some overlap.
std::vector<std::unique_ptr<GraphicsPath>> Shapes(unsigned seed, int count)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> pos(20, 480), size(8, 60);
    std::vector<std::unique_ptr<GraphicsPath>> shapes;
    for (int i = 0; i < count; ++i) {
        auto path = std::make_unique<GraphicsPath>(i % 3 == 0 ? FillModeWinding : FillModeAlternate);
        const double cx = pos(rng), cy = pos(rng), r = size(rng);
        std::vector<PointF> ring;
        for (int k = 0; k < 24; ++k) {
            const double a = (i % 2 ? -1 : 1) * 2 * M_PI * k / 24;
            const double rr = r * (1 + 0.2 * std::sin(5 * a + i));
            ring.emplace_back(static_cast<REAL>(cx + rr * std::cos(a)), static_cast<REAL>(cy + rr * std::sin(a)));
        }
        if (i % 4 == 1)
            path->AddClosedCurve(ring.data(), static_cast<INT>(ring.size()));
        else
            path->AddPolygon(ring.data(), static_cast<INT>(ring.size()));
        if (i % 5 == 2)  // an island in it
            path->AddEllipse(static_cast<REAL>(cx - r / 4), static_cast<REAL>(cy - r / 4), static_cast<REAL>(r / 2),
                             static_cast<REAL>(r / 2));
        shapes.push_back(std::move(path));
    }
    return shapes;
}

} // namespace

TEST(RegionUnion, ExcludingAllAtOnceCoversTheSamePixelsAsOneAfterAnother)
{
    Matrix zoomed(2.5f, 0.0f, 0.0f, 2.5f, -13.0f, 7.0f);
    Matrix shifted(1.0f, 0.0f, 0.0f, 1.0f, -10.0f, -10.0f);
    for (const int count : {1, 2, 3, 7, 40}) {
        SCOPED_TRACE(count);
        const auto shapes = Shapes(static_cast<unsigned>(count), count);
        Region oneByOne(RectF(0, 0, 500, 500)), atOnce(RectF(0, 0, 500, 500));
        CPathExclusions exclusions;
        for (const auto& shape : shapes) {
            oneByOne.Exclude(shape.get());
            exclusions.Add(shape.get());
        }
        exclusions.ExcludeFrom(atOnce);
        EXPECT_TRUE(exclusions.Empty());
        for (const Matrix* m : std::vector<const Matrix*>{nullptr, &shifted, &zoomed}) {
            const auto expected = Scans(oneByOne, m);
            ASSERT_FALSE(expected.empty());
            EXPECT_TRUE(SameScans(expected, Scans(atOnce, m)));
        }
    }
}

TEST(RegionUnion, RectanglesJoinedAtOnceCoverWhatOneUnionAfterAnotherCovers)
{
    Matrix zoomed(0.37f, 0.0f, 0.0f, 0.37f, 5.0f, -3.0f);
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> pos(-50, 900), size(0, 120);
    for (const int count : {1, 2, 5, 200}) {
        SCOPED_TRACE(count);
        std::vector<RectF> rects;
        for (int i = 0; i < count; ++i)  // some without area, fractional corners, overlaps
            rects.emplace_back(pos(rng), pos(rng), i % 7 == 3 ? 0.0f : size(rng), size(rng));
        Region oneByOne(RectF(100, 100, 10, 10)), atOnce(RectF(100, 100, 10, 10));
        for (const RectF& r : rects)
            oneByOne.Union(r);
        atOnce.Union(UnionOfRects(rects).get());
        for (const Matrix* m : std::vector<const Matrix*>{nullptr, &zoomed})
            EXPECT_TRUE(SameScans(Scans(oneByOne, m), Scans(atOnce, m)));
    }
}

TEST(RegionUnion, NothingCollectedLeavesTheRegionAsItWas)
{
    Region region(RectF(0, 0, 50, 40)), before(RectF(0, 0, 50, 40));
    CPathExclusions exclusions;
    exclusions.ExcludeFrom(region);
    GraphicsPath empty;
    exclusions.Add(&empty);
    exclusions.ExcludeFrom(region);
    EXPECT_TRUE(SameScans(Scans(before, nullptr), Scans(region, nullptr)));
    EXPECT_TRUE(UnionOfPaths({})->IsEmpty(nullptr));
    EXPECT_TRUE(UnionOfRects({})->IsEmpty(nullptr));
}
