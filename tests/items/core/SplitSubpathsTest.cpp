// The hole marks of SplitSubpaths, whose fill tests are screened by the figures' bounds, against
// the unscreened count over seeded random figures, nested, touching, sharing edges and with last
// points on other figures' edges and corners.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "items/core/Item.h"

using namespace Gdiplus;

namespace {

// Whether each figure's last point lies inside an odd number of the others, every pair tested.
std::vector<bool> HolesByEveryPair(const std::vector<GraphicsPath*>& figures)
{
    std::vector<bool> holes(figures.size(), false);
    for (size_t i = 0; i < figures.size(); ++i) {
        PointF last;
        figures[i]->GetLastPoint(&last);
        int inside = 0;
        for (size_t j = 0; j < figures.size(); ++j)
            if (j != i && figures[j]->IsVisible(last))
                ++inside;
        holes[i] = inside % 2 == 1;
    }
    return holes;
}

} // namespace

TEST(SplitSubpaths, BoundsScreenedHoleMarksMatchEveryPairTested)
{
    std::mt19937 random(47);
    std::uniform_int_distribution<int> coordinate(0, 40);
    std::uniform_int_distribution<int> size(1, 30);
    std::uniform_int_distribution<int> shape(0, 3);
    int holesSeen = 0;
    for (int round = 0; round < 60; ++round) {
        GraphicsPath path;
        const int count = 2 + round % 9;
        for (int k = 0; k < count; ++k) {
            // Whole coordinates on a small grid, so that figures share edges and corners and last
            // points fall on other figures' outlines.
            const float x = float(coordinate(random)), y = float(coordinate(random));
            const float w = float(size(random)), h = float(size(random));
            switch (shape(random)) {
            case 0:
                path.AddRectangle(RectF(x, y, w, h));
                break;
            case 1: {
                const PointF triangle[] = {{x, y}, {x + w, y}, {x, y + h}};
                path.AddPolygon(triangle, 3);
                break;
            }
            case 2:
                path.AddEllipse(RectF(x, y, w, h));
                break;
            default: {
                // A copy of the previous figure: identical figures.
                path.AddRectangle(RectF(x, y, w, h));
                path.AddRectangle(RectF(x, y, w, h));
                break;
            }
            }
        }
        std::vector<GraphicsPath*> figures;
        std::vector<bool> holes;
        CItem::SplitSubpaths(&path, figures, holes);
        EXPECT_EQ(holes, HolesByEveryPair(figures)) << "round " << round;
        for (bool hole : holes)
            holesSeen += hole ? 1 : 0;
        for (GraphicsPath* figure : figures)
            delete figure;
    }
    EXPECT_GT(holesSeen, 10);  // the inputs do hold holes
}
