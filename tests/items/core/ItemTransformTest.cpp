// Rotation with 15-degree snapping, flips about the centroid and a pivot, reprojection and
// drawing the cached bitmap.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "items/ItemTestSupport.h"
#include "geometry/Angles.h"
#include "items/core/BaseProjection.h"

using namespace Gdiplus;
using itemtest::AddRect;
using itemtest::CFakeItem;
using itemtest::Context;

namespace {

constexpr double kPi = 3.14159265358979323846;

std::unique_ptr<CFakeItem> Square(float x = 0, float y = 0, float side = 100)
{
    auto item = std::make_unique<CFakeItem>(ITEM_REGION, PATH_KIND_CLOSED);
    AddRect(*item->itemPath, x, y, side, side);
    AddRect(*item->clickPath, x, y, side, side);
    // The click lies one unit inside the square's corner, so the item is selected at a point
    // within its own area.
    item->SetSelected(true, PointF(x + 1, y + 1), Context(TOOL_SELECT, PointF(x + 1, y + 1)));
    return item;
}

PointF OnCircle(PointF c, double radius, double degrees)
{
    // In GDI+ y grows downwards, so positive degrees run clockwise on the screen, the same sense
    // in which Rotate counts.
    return PointF(static_cast<float>(c.X + radius * std::cos(degrees * kPi / 180)),
                  static_cast<float>(c.Y + radius * std::sin(degrees * kPi / 180)));
}

// The angle of the first point of the item path seen from the centre, in degrees.
double FirstPointAngle(CFakeItem& item, PointF c)
{
    const PointF p = itemtest::Points(item.itemPath)[0];
    // atan2 answers from -180 to 180, so two results can be subtracted only while neither crosses
    // that jump. A corner at (0, 0) seen from (50, 50) starts at -135, and the largest turn back
    // in the test, -30, takes it to -165.
    return std::atan2(p.Y - c.Y, p.X - c.X) * 180 / kPi;
}

void ExpectPointsNear(const std::vector<PointF>& a, const std::vector<PointF>& b, float tol)
{
    // Stops before the loop, which would read past the end of b if it were shorter.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(a[i].X, b[i].X, tol) << i;
        EXPECT_NEAR(a[i].Y, b[i].Y, tol) << i;
    }
}

bool Covers(const RectF& outer, const RectF& inner)
{
    // The 0.01 allows for float rounding. A larger outer rectangle passes too, so the tests show
    // that a dirty area is big enough, not that it is minimal.
    return outer.X <= inner.X + 0.01f && outer.Y <= inner.Y + 0.01f
           && outer.GetRight() >= inner.GetRight() - 0.01f && outer.GetBottom() >= inner.GetBottom() - 0.01f;
}

} // namespace

TEST(ItemTransform, RotateByDragSnapsToFifteenDegreesWithShift)
{
    struct Case {
        double sweep;
        bool shift;
        double turned;  // 0 with an empty result: nothing happens
    };
    // Snapping goes towards zero, not to the nearest step: 44 / 15 is 2.9, which counts as two
    // steps and gives 30, while 46 reaches three and gives 45. So 14 and -14 turn nothing.
    const Case cases[] = {
        {14, true, 0}, {-14, true, 0}, {44, true, 30}, {-44, true, -30},
        {46, true, 45}, {44, false, 44}, {-10, false, -10},
    };
    for (const Case& c : cases) {
        auto item = Square();
        const PointF centre = item->FindCentroid(nullptr);
        const double before = FirstPointAngle(*item, centre);
        item->WriteAppData().m_bShiftDown = c.shift;
        // Both drag points lie 80 from the centre, at 0 and at c.sweep degrees, so the angle
        // between them seen from there is the sweep itself.
        const RectF dirty = item->Rotate(OnCircle(centre, 80, 0), OnCircle(centre, 80, c.sweep), true);
        // The drag counts as begun even when the snapped angle is 0 and nothing turns.
        EXPECT_TRUE(item->appData.m_bDragging);
        if (c.turned == 0) {
            EXPECT_EQ(dirty.Width, 0.0f) << c.sweep;
            EXPECT_EQ(item->rotationAngle, 0.0) << c.sweep;
            EXPECT_NEAR(FirstPointAngle(*item, centre), before, 1e-4) << c.sweep;
            continue;
        }
        // The stored angle stays within one turn, so -30 is kept as 330, while the path's own turn
        // on the next line is compared with -30.
        EXPECT_NEAR(item->rotationAngle, NormalizeAngle(c.turned), 1e-3) << c.sweep;
        EXPECT_NEAR(FirstPointAngle(*item, centre) - before, c.turned, 0.05) << c.sweep;
        const PointF after = item->FindCentroid(nullptr);
        EXPECT_NEAR(after.X, centre.X, 0.6f);  // the centroid goes back where it was
        EXPECT_NEAR(after.Y, centre.Y, 0.6f);
        // The dirty area covers the box before and after (grown by 1).
        EXPECT_TRUE(Covers(dirty, RectF(-1, -1, 102, 102))) << c.sweep;
        EXPECT_TRUE(Covers(dirty, item->GetRotatedBounds())) << c.sweep;
    }
}

TEST(ItemTransform, RotateByAnglesKeepsTheAngleInOneTurn)
{
    struct Case {
        double start, by, angle;
    };
    // 350 - 370 is -20 and becomes 340; 1080.5 is three turns and a half degree. A full 360 must
    // give 0, as the upper end is not part of the range.
    const Case cases[] = {
        {350, 20, 10}, {350, -370, 340}, {0, 360, 0}, {10, -720, 10}, {0, 1080.5, 0.5},
    };
    for (const Case& c : cases) {
        auto item = Square();
        item->rotationAngle = c.start;
        item->Rotate(c.by, PointF(0, 0), false, false);
        EXPECT_NEAR(item->rotationAngle, c.angle, 1e-9) << c.start << " + " << c.by;
    }

    // Around a pivot: a quarter turn about the origin moves the square to the left of it.
    auto item = Square(10, 0, 10);
    // The last argument makes the pivot count. A quarter turn takes (x, y) to (-y, x), so x from
    // 10 to 20 and y from 0 to 10 become x from -10 to 0 and y from 10 to 20.
    item->Rotate(90, PointF(0, 0), false, true);
    const RectF b = item->GetBounds(false);
    EXPECT_NEAR(b.X, -10.0f, 0.01f);
    EXPECT_NEAR(b.Y, 10.0f, 0.01f);
}

TEST(ItemTransform, AnglesFromFilesNeverHangOrCorruptThePath)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 1e300 is finite but so large that subtracting 360 leaves it unchanged, which would keep a
    // loop of such steps running forever. The infinities and NaN have no usable remainder at all.
    for (double by : {1e300, -1e300, inf, -inf, nan}) {
        auto item = Square();
        const std::vector<PointF> before = itemtest::Points(item->itemPath);
        item->rotationAngle = by;  // as loaded
        item->CapRotation();
        // Both comparisons are false for NaN, so this rules it out as well.
        EXPECT_TRUE(item->rotationAngle >= 0 && item->rotationAngle < 360) << by;
        item->Rotate(by, PointF(0, 0), false, false);
        EXPECT_TRUE(item->rotationAngle >= 0 && item->rotationAngle < 360) << by;
        for (const PointF& p : itemtest::Points(item->itemPath))
            EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y)) << by;
        // Only the infinities and NaN count as no turn. 1e300 may turn the path by its remainder,
        // so for it the points need only be finite.
        if (!std::isfinite(by))
            ExpectPointsNear(itemtest::Points(item->itemPath), before, 1e-4f);  // turned by 0
    }
}

TEST(ItemTransform, DirtyRectanglesCoverTheAutomaticLabel)
{
    auto item = Square();
    // Far away from the square, so the returned rectangle can cover both only if the label was
    // added to it.
    item->autoLabelBounds = RectF(300, 300, 20, 10);
    const RectF dirty = item->Rotate(45, PointF(0, 0), false, false);
    EXPECT_TRUE(Covers(dirty, RectF(299, 299, 22, 12)));
    EXPECT_TRUE(Covers(dirty, RectF(0, 0, 100, 100)));

    // With the transform tool the item's rectangle is its turned box grown by 1.
    auto boxed = Square();
    boxed->WriteAppData() = Context(TOOL_TRANSFORM);
    // The box is larger than the square on all sides, so covering it shows that the box was used
    // and not the bounds of the path.
    boxed->boundingBox.Set(RectF(-50, -50, 200, 200), RectF(-50, -50, 200, 200), 0, PointF(50, 50), 0);
    const RectF wide = boxed->Flip(true, false);
    EXPECT_TRUE(Covers(wide, RectF(-51, -51, 202, 202)));
}

TEST(ItemTransform, FlippingTwiceRestoresThePointsAndKeepsTheCentroid)
{
    auto item = std::make_unique<CFakeItem>(ITEM_REGION, PATH_KIND_CLOSED);
    // A triangle without symmetry: on a square, a mirrored path would look the same apart from the
    // order of its points.
    const PointF tri[3] = {PointF(10, 10), PointF(90, 20), PointF(30, 70)};
    item->itemPath->AddPolygon(tri, 3);
    item->clickPath->AddPolygon(tri, 3);
    const std::vector<PointF> before = itemtest::Points(item->itemPath);
    const PointF c0 = item->FindCentroid(nullptr);

    for (auto [h, v] : {std::pair{true, false}, std::pair{false, true}, std::pair{true, true}}) {
        item->Flip(h, v);
        const PointF c1 = item->FindCentroid(nullptr);
        EXPECT_NEAR(c1.X, c0.X, 0.6f);
        EXPECT_NEAR(c1.Y, c0.Y, 0.6f);
        // The second flip undoes the first, so each pair of directions starts again from the
        // original points, apart from rounding.
        item->Flip(h, v);
        ExpectPointsNear(itemtest::Points(item->itemPath), before, 0.6f);
        ExpectPointsNear(itemtest::Points(item->clickPath), before, 0.6f);
    }
    // A horizontal flip mirrors left and right: the right-most corner becomes the left-most.
    item->Flip(true, false);
    // Flipping keeps the order of the points, so index 1 is still the corner that began at x = 90.
    const std::vector<PointF> mirrored = itemtest::Points(item->itemPath);
    EXPECT_LT(mirrored[1].X, mirrored[0].X);
    EXPECT_LT(mirrored[1].X, mirrored[2].X);
    EXPECT_EQ(item->rotationAngle, 0.0);
}

TEST(ItemTransform, FlippingAboutAPivot)
{
    // The pivot on the centroid's vertical line: the centroid stays.
    auto item = Square(0, 0, 100);
    const PointF c = item->FindCentroid(nullptr);
    // A horizontal flip mirrors x alone, so the 500 must have no effect.
    item->Flip(true, false, PointF(c.X, 500));
    PointF after = item->FindCentroid(nullptr);
    EXPECT_NEAR(after.X, c.X, 0.6f);
    EXPECT_NEAR(after.Y, c.Y, 0.6f);

    // Else the centroid goes to its mirror image, and the dirty area covers both places.
    const RectF dirty = item->Flip(true, true, PointF(200, 0));
    after = item->FindCentroid(nullptr);
    EXPECT_NEAR(after.X, 350.0f, 0.6f);
    EXPECT_NEAR(after.Y, -50.0f, 0.6f);
    EXPECT_TRUE(Covers(dirty, RectF(0, 0, 100, 100)));
    EXPECT_TRUE(Covers(dirty, RectF(300, -100, 100, 100)));
}

namespace {

// Takes map points to "latitude" y and "longitude" x and back, one to one.
class CIdentity : public CBaseProjection
{
public:
    PointF Forward(double latitude, double longitude) override
    {
        return PointF(static_cast<float>(longitude), static_cast<float>(latitude));
    }
    // Forward puts longitude into X and latitude into Y, so the two must be crossed back in the
    // same way here, or a round trip would swap the axes.
    void Reverse(PointF point, double& latitude, double& longitude) override
    {
        latitude = point.Y;
        longitude = point.X;
    }
};

// Doubles every coordinate going forward.
class CDoubling : public CIdentity
{
public:
    // Reverse is inherited unchanged, so the factor 2 shows only when this projection is the
    // target.
    PointF Forward(double latitude, double longitude) override
    {
        return PointF(static_cast<float>(2 * longitude), static_cast<float>(2 * latitude));
    }
};

// Adds one point without a type while fixing (a projection splitting an edge).
class CSplitting : public CIdentity
{
public:
    void ReverseFixLatLong(std::vector<double>*, std::vector<double>*, std::vector<PointF>* points,
                           std::vector<unsigned char>*, bool) override
    {
        // back() needs at least one point in the list. The copy lies on the last point, so the
        // shape stays the same and only the count grows.
        points->push_back(points->back());
    }
};

} // namespace

TEST(ItemTransform, ReprojectionMapsEveryPointAndKeepsTheTypes)
{
    auto item = std::make_unique<CFakeItem>(ITEM_RIVER, PATH_KIND_OPEN);
    // A curve followed by a line gives the path points of different types, so a mix-up of types
    // would be noticed.
    item->itemPath->AddBezier(PointF(0, 0), PointF(10, 20), PointF(30, 20), PointF(40, 0));
    item->itemPath->AddLine(PointF(40, 0), PointF(60, 10));
    item->clickPath->AddLine(PointF(0, 0), PointF(60, 10));
    const std::vector<BYTE> types = itemtest::Types(item->itemPath);
    const std::vector<PointF> points = itemtest::Points(item->itemPath);
    // Set as if the geometry had been cached, so the test can see the reprojection drop it.
    item->geometryDirty = false;
    item->cachedBounds = RectF(0, 0, 60, 20);

    CIdentity same;
    // The first projection turns map points into latitude and longitude, the second turns those
    // into new map points. With the same one for both, nothing moves.
    item->TransformProjection(&same, &same);
    ExpectPointsNear(itemtest::Points(item->itemPath), points, 1e-4f);
    EXPECT_EQ(itemtest::Types(item->itemPath), types);
    EXPECT_TRUE(item->geometryDirty);
    EXPECT_EQ(item->cachedBounds.X, -1.0f);

    CDoubling doubling;
    item->TransformProjection(&same, &doubling);
    std::vector<PointF> doubled = points;
    for (PointF& p : doubled)
        p = PointF(2 * p.X, 2 * p.Y);
    ExpectPointsNear(itemtest::Points(item->itemPath), doubled, 1e-3f);
    EXPECT_EQ(itemtest::Types(item->itemPath), types);
    // The click path is converted along with the item path: its end at x = 60 goes to 120.
    EXPECT_EQ(itemtest::Points(item->clickPath)[1].X, 120.0f);

    // A fix that adds a point without a type: the extra point continues the figure.
    CSplitting splitting;
    // Here the splitting projection is the source, so its fix runs once for each path. The click
    // path had two points and gets a third.
    item->TransformProjection(&splitting, &same);
    EXPECT_EQ(item->itemPath->GetPointCount(), static_cast<int>(points.size()) + 1);
    EXPECT_EQ(item->clickPath->GetPointCount(), 3);
}

TEST(ItemTransform, RenderingDrawsTheCachedBitmapAtTheBounds)
{
    auto item = std::make_unique<CFakeItem>(ITEM_REGION, PATH_KIND_CLOSED);
    AddRect(*item->itemPath, 50, 50, 20, 20);
    Bitmap* slot = nullptr;
    // The item is given the slot's address, so the test can watch the local pointer to see when a
    // bitmap is made and when it is dropped.
    item->AssignRenderBitmap(&slot);

    Bitmap target(200, 200, PixelFormat32bppARGB);
    Graphics graphics(&target);
    item->visible = false;
    // A hidden item must not even make its bitmap, so the slot stays null.
    item->RenderItem(&graphics);
    EXPECT_EQ(item->preRenders, 0);
    EXPECT_EQ(slot, nullptr);

    item->visible = true;
    // Cleared so that the check below shows that making the bitmap marks the geometry dirty again.
    item->geometryDirty = false;
    item->RenderItem(&graphics);
    EXPECT_EQ(item->preRenders, 1);  // made on demand
    EXPECT_TRUE(item->geometryDirty);
    ASSERT_NE(slot, nullptr);
    Color inside, outside;
    // The square covers 50 to 70 both ways, so (60, 60) is its middle and (45, 45) lies 5 outside.
    // The alpha limits are loose to leave room for soft edges.
    target.GetPixel(60, 60, &inside);
    target.GetPixel(45, 45, &outside);
    EXPECT_EQ(inside.GetR(), 255);
    EXPECT_GT(inside.GetA(), 200);
    EXPECT_LT(outside.GetA(), 20);

    item->RenderItem(&graphics);
    EXPECT_EQ(item->preRenders, 1);  // the bitmap is kept
    item->ClearOffScreenBitmaps();
    EXPECT_EQ(slot, nullptr);
}
