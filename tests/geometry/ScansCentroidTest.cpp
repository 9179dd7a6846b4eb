// The centre a selection turns about, measured from the scans of the path of its outlines. The
// scans are taken from the outlines as they are, filled by the even-odd rule; the oracle is the
// same measure of the outlines first united (the region's normalised polygons given back as a
// path), which is how the centre used to be measured. Over seeded selections of random outlines,
// overlapping, copied, touching at an edge and of no area, the two give the same centre within
// float rounding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "geometry/ScansCentroid.h"

using namespace Gdiplus;

namespace {

// The outlines united first: the region's polygons as a path.
PointF UnitedCentroid(const GraphicsPath& path)
{
    const Region region(&path);
    GraphicsPath united;
    region.GetPath(&united);
    if (united.GetPointCount() == 0)
        return scans::Centroid(path);   // no area: the points' fallback, same either way
    return scans::Centroid(united);
}

void AddOutline(GraphicsPath& path, std::mt19937& random, float side)
{
    std::uniform_real_distribution<float> at(0, side), size(0, side / 8);
    const float x = std::round(at(random) * 4) / 4, y = std::round(at(random) * 4) / 4;
    switch (random() % 6) {
    case 0:
        path.AddRectangle(RectF(x, y, size(random), size(random)));
        break;
    case 1:
        path.AddEllipse(RectF(x, y, size(random) + 1, size(random) + 1));
        break;
    case 2: {   // a star of crossing edges
        PointF p[7];
        for (int i = 0; i < 7; ++i) {
            const double a = i * 4 * 3.141592653589793 / 7;
            const float r = size(random) + 2;
            p[i] = PointF(x + r * float(std::cos(a)), y + r * float(std::sin(a)));
        }
        path.AddPolygon(p, 7);
        break;
    }
    case 3: {   // two rectangles touching at an edge
        const float w = size(random) + 1, h = size(random) + 1;
        path.AddRectangle(RectF(x, y, w, h));
        path.AddRectangle(RectF(x + w, y, w, h));
        break;
    }
    case 4: {   // no area: a flat polygon and a line
        const PointF flat[3] = { { x, y }, { x + 10, y }, { x + 20, y } };
        path.AddPolygon(flat, 3);
        path.AddLine(x, y, x + 5, y + 5);
        path.CloseFigure();
        break;
    }
    default:    // an identical copy of a rectangle, three times
        for (int i = 0; i < 3; ++i)
            path.AddRectangle(RectF(x, y, 12.5f, 7.25f));
        break;
    }
}

} // namespace

TEST(ScansCentroid, OutlinesAsTheyAreGiveTheCentreOfTheirUnion)
{
    std::mt19937 random(2027);
    float worst = 0;
    int differing = 0, cases = 0;
    const int counts[] = { 1, 2, 3, 10, 50, 200, 600 };
    for (int count : counts)
        for (int round = 0; round < (count < 100 ? 40 : 3); ++round) {
            GraphicsPath path(FillModeAlternate);
            const float side = count < 50 ? 200.0f : 2000.0f;
            for (int i = 0; i < count; ++i)
                AddOutline(path, random, side);
            const PointF got = scans::Centroid(path), want = UnitedCentroid(path);
            const float d = std::max(std::fabs(got.X - want.X), std::fabs(got.Y - want.Y));
            worst = std::max(worst, d);
            differing += d > 0;
            ++cases;
            EXPECT_LE(d, 1.0f) << count << " outlines, round " << round << ": (" << got.X << ", " << got.Y
                               << ") against (" << want.X << ", " << want.Y << ")";
        }
    // The centre is a whole pixel (the sums are truncated): a pixel centre lying within Clipper's
    // rounding of a crossing (1/2048 px) of an edge may move it by one.
    std::printf("largest difference from the united outlines' centre: %g px, in %d of %d selections\n",
                double(worst), differing, cases);
}

TEST(ScansCentroid, DegenerateSelections)
{
    GraphicsPath one(FillModeAlternate);
    one.AddRectangle(RectF(10, 20, 30, 40));
    EXPECT_EQ(scans::Centroid(one).X, 25);
    EXPECT_EQ(scans::Centroid(one).Y, 40);

    // Two copies cancel under the even-odd rule: no area, the midpoint of the first two points.
    GraphicsPath two(FillModeAlternate);
    two.AddRectangle(RectF(10, 20, 30, 40));
    two.AddRectangle(RectF(10, 20, 30, 40));
    EXPECT_EQ(scans::Centroid(two).X, 25);
    EXPECT_EQ(scans::Centroid(two).Y, 20);
    EXPECT_EQ(scans::Centroid(two).X, UnitedCentroid(two).X);

    GraphicsPath touching(FillModeAlternate);
    touching.AddRectangle(RectF(0, 0, 10, 10));
    touching.AddRectangle(RectF(10, 0, 10, 10));
    EXPECT_EQ(scans::Centroid(touching).X, 10);
    EXPECT_EQ(scans::Centroid(touching).Y, 5);

    const GraphicsPath empty(FillModeAlternate);
    EXPECT_EQ(scans::Centroid(empty).X, -1);
}
