// The rotated box: handle positions, bounds, transforms, hit tests, cursors and the rotate handle.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>
#include "archive/settings/AppTheme.h"
#include "gdiplus/Gdiplus.h"
#include "geometry/BoundingMagic.h"

using namespace Gdiplus;

namespace {

::testing::AssertionResult PointNear(const PointF& p, double x, double y, double tolerance)
{
    if (std::fabs(p.X - x) <= tolerance && std::fabs(p.Y - y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << p.X << ", " << p.Y << ") is not within " << tolerance << " of ("
                                         << x << ", " << y << ")";
}
#define EXPECT_POINT_NEAR(p, x, y, tol) EXPECT_TRUE(PointNear((p), (x), (y), (tol)))

::testing::AssertionResult RectNear(const RectF& r, double x, double y, double w, double h, double tolerance)
{
    if (std::fabs(r.X - x) <= tolerance && std::fabs(r.Y - y) <= tolerance && std::fabs(r.Width - w) <= tolerance &&
        std::fabs(r.Height - h) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << r.X << ", " << r.Y << ", " << r.Width << ", " << r.Height
                                         << ") is not within " << tolerance << " of (" << x << ", " << y << ", " << w
                                         << ", " << h << ")";
}
#define EXPECT_RECT_NEAR(r, x, y, w, h, tol) EXPECT_TRUE(RectNear((r), (x), (y), (w), (h), (tol)))

// The eight handle points of a rectangle in handle order (clockwise from the top-left corner).
std::vector<PointF> HandlesOf(const RectF& r)
{
    const REAL x = r.X, y = r.Y, w = r.Width, h = r.Height;
    return {PointF(x, y),         PointF(x + w / 2, y),     PointF(x + w, y), PointF(x + w, y + h / 2),
            PointF(x + w, y + h), PointF(x + w / 2, y + h), PointF(x, y + h), PointF(x, y + h / 2)};
}

// p turned clockwise on the screen by degrees about c.
PointF Turned(const PointF& p, const PointF& c, double degrees)
{
    const double a = degrees * std::numbers::pi / 180.0;
    const double dx = p.X - c.X, dy = p.Y - c.Y;
    return PointF(REAL(c.X + dx * std::cos(a) - dy * std::sin(a)), REAL(c.Y + dx * std::sin(a) + dy * std::cos(a)));
}

const RectF kInner(0, 0, 100, 50);
const RectF kOuter(-5, -5, 110, 60);
const PointF kCentre(50, 25);

CBoundingMagic MakeBox(double angle, const RectF& outer = kOuter, const RectF& inner = kInner,
                       const PointF& centre = kCentre)
{
    CBoundingMagic box;
    box.Set(outer, inner, angle, centre, 2.5);
    return box;
}

// Handle index -> the ScaleType of the same handle.
const ScaleType kScaleOfHandle[8] = {SCALE_TOP_LEFT,     SCALE_TOP,    SCALE_TOP_RIGHT,   SCALE_RIGHT,
                                     SCALE_BOTTOM_RIGHT, SCALE_BOTTOM, SCALE_BOTTOM_LEFT, SCALE_LEFT};

const double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

// ---------------------------------------------------------------- state and geometry

TEST(BoundingMagic, ConstructedEmptyWithAllHandlesShown)
{
    const CBoundingMagic box;
    EXPECT_FALSE(box.IsValid());
    EXPECT_FALSE(box.IsCornerHandlesOnly());
    EXPECT_TRUE(box.GetShowScaleHandles());
    EXPECT_TRUE(box.GetShowRotateHandle());
    EXPECT_EQ(1.0, box.GetPenWidth());
    for (int i = 0; i < 8; ++i) {
        EXPECT_POINT_NEAR(box.GetHandlePoint(i), 0, 0, 0);
        EXPECT_POINT_NEAR(box.GetHandleOffset(i), 0, 0, 0);
    }
}

TEST(BoundingMagic, SetStoresInnerPointsOuterOffsetsAndPenWidth)
{
    const CBoundingMagic box = MakeBox(0);
    EXPECT_TRUE(box.IsValid());
    EXPECT_EQ(2.5, box.GetPenWidth());
    const std::vector<PointF> inner = HandlesOf(kInner), outer = HandlesOf(kOuter);
    for (int i = 0; i < 8; ++i) {
        EXPECT_POINT_NEAR(box.GetHandlePoint(i), inner[i].X, inner[i].Y, 0) << i;
        EXPECT_POINT_NEAR(box.GetHandleOffset(i), outer[i].X - inner[i].X, outer[i].Y - inner[i].Y, 0) << i;
        EXPECT_POINT_NEAR(box.GetHandlePosition(i, 0), outer[i].X, outer[i].Y, 0) << i;
    }
    EXPECT_RECT_NEAR(box.GetBounds(0), -5, -5, 110, 60, 0);
    EXPECT_RECT_NEAR(box.GetInflatedBounds(3, 0), -8, -8, 116, 66, 0);
}

TEST(BoundingMagic, HandlesAreTheOuterRectangleTurnedAboutTheCentre)
{
    // Queried at the angle given to Set, every handle is the outer rectangle's handle turned.
    const std::vector<PointF> outer = HandlesOf(kOuter);
    for (double angle : {0.0, 30.0, 45.0, 90.0, 135.0, 180.0, 270.0, 333.3}) {
        const CBoundingMagic box = MakeBox(angle);
        for (int i = 0; i < 8; ++i) {
            const PointF expected = Turned(outer[i], kCentre, angle);
            EXPECT_POINT_NEAR(box.GetHandlePosition(i, angle), expected.X, expected.Y, 1e-3)
                << "angle " << angle << " handle " << i;
        }
    }
    // A quarter turn about (50, 25): the outer rectangle stood on end.
    EXPECT_RECT_NEAR(MakeBox(90).GetBounds(90), 20, -30, 60, 110, 1e-3);
}

TEST(BoundingMagic, TransformMovesPointsAndMirrorsOffsetsOnlyForPureMirrors)
{
    const CBoundingMagic start = MakeBox(0);
    {
        CBoundingMagic box = start;
        Matrix shift(1, 0, 0, 1, 10, 0);
        box.Transform(&shift);
        for (int i = 0; i < 8; ++i) {
            EXPECT_POINT_NEAR(box.GetHandlePoint(i), start.GetHandlePoint(i).X + 10, start.GetHandlePoint(i).Y, 0);
            EXPECT_POINT_NEAR(box.GetHandleOffset(i), start.GetHandleOffset(i).X, start.GetHandleOffset(i).Y, 0);
        }
    }
    const struct {
        REAL m[6];
        double sx, sy;      // point = (sx x, sy y) + (dx, dy)
        bool offsetsMirror; // offsets become (sx x, sy y)
    } cases[] = {
        {{-1, 0, 0, 1, 0, 0}, -1, 1, true},
        {{1, 0, 0, -1, 0, 0}, 1, -1, true},
        {{-1, 0, 0, 1, 5, 0}, -1, 1, false}, // a mirror carrying a translation
        {{-1, 0, 0, -1, 0, 0}, -1, -1, false},
        {{2, 0, 0, 2, 0, 0}, 2, 2, false},
    };
    for (const auto& c : cases) {
        CBoundingMagic box = start;
        Matrix m(c.m[0], c.m[1], c.m[2], c.m[3], c.m[4], c.m[5]);
        box.Transform(&m);
        for (int i = 0; i < 8; ++i) {
            const PointF p = start.GetHandlePoint(i), o = start.GetHandleOffset(i);
            EXPECT_POINT_NEAR(box.GetHandlePoint(i), c.sx * p.X + c.m[4], c.sy * p.Y + c.m[5], 1e-4);
            if (c.offsetsMirror)
                EXPECT_POINT_NEAR(box.GetHandleOffset(i), c.sx * o.X, c.sy * o.Y, 0);
            else
                EXPECT_POINT_NEAR(box.GetHandleOffset(i), o.X, o.Y, 0);
        }
    }
    CBoundingMagic box = start;
    box.Transform(nullptr);
    EXPECT_RECT_NEAR(box.GetBounds(0), -5, -5, 110, 60, 0);
}

TEST(BoundingMagic, CornersAppendTopLeftTopRightBottomRightBottomLeft)
{
    std::vector<PointF> corners = {PointF(-1, -1)};
    MakeBox(0).GetCorners(&corners, 0);
    ASSERT_EQ(5u, corners.size());
    EXPECT_POINT_NEAR(corners[0], -1, -1, 0);
    EXPECT_POINT_NEAR(corners[1], -5, -5, 0);
    EXPECT_POINT_NEAR(corners[2], 105, -5, 0);
    EXPECT_POINT_NEAR(corners[3], 105, 55, 0);
    EXPECT_POINT_NEAR(corners[4], -5, 55, 0);

    corners.clear();
    MakeBox(90).GetCorners(&corners, 90);
    ASSERT_EQ(4u, corners.size());
    // Turned a quarter clockwise about (50, 25): top-left goes to the top right of the screen.
    EXPECT_POINT_NEAR(corners[0], 80, -30, 1e-3);
    EXPECT_POINT_NEAR(corners[1], 80, 80, 1e-3);
    EXPECT_POINT_NEAR(corners[2], 20, 80, 1e-3);
    EXPECT_POINT_NEAR(corners[3], 20, -30, 1e-3);
}

TEST(BoundingMagic, ContainsFollowsTheTurnedBox)
{
    const CBoundingMagic flat = MakeBox(0);
    EXPECT_TRUE(flat.Contains(PointF(50, 25), 0));
    EXPECT_TRUE(flat.Contains(PointF(-4, 54), 0));
    EXPECT_FALSE(flat.Contains(PointF(-6, 25), 0));
    // Finer than a map unit: a box in map units is hit-tested at high zoom.
    EXPECT_FALSE(flat.Contains(PointF(-5.2f, 25), 0));
    EXPECT_TRUE(flat.Contains(PointF(-4.9f, 25), 0));
    EXPECT_TRUE(flat.Contains(PointF(104.9f, 25), 0));
    EXPECT_FALSE(flat.Contains(PointF(105.2f, 25), 0));
    EXPECT_FALSE(flat.Contains(PointF(50, 56), 0));

    const CBoundingMagic turned = MakeBox(45);
    EXPECT_TRUE(turned.Contains(PointF(50, 25), 45));
    // Inside the axis-aligned bounds but in a corner the turned box leaves free.
    const RectF bounds = turned.GetBounds(45);
    EXPECT_FALSE(turned.Contains(PointF(bounds.X + 2, bounds.Y + 2), 45));
    // Along the turned long axis, beyond the unturned box's height.
    EXPECT_TRUE(turned.Contains(Turned(PointF(100, 25), kCentre, 45), 45));
}

// ---------------------------------------------------------------- scale handles

TEST(BoundingMagicScale, EveryHandleIsFoundAtItsPlaceAtEveryAngle)
{
    for (double angle : {0.0, 22.5, 45.0, 90.0, 180.0, 225.0, 270.0, 330.0}) {
        const CBoundingMagic box = MakeBox(angle);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(kScaleOfHandle[i], box.GetScaleType(box.GetHandlePosition(i, angle), angle, 1, 1))
                << "angle " << angle << " handle " << i;
        EXPECT_EQ(SCALE_NONE, box.GetScaleType(Turned(PointF(30, 20), kCentre, angle), angle, 1, 1)) << angle;
    }
}

TEST(BoundingMagicScale, ToleranceIsSevenScreenPixels)
{
    // Box (0, 0, 100, 50) unturned; zoom 2 and UI scale 1 give 3.5 map units.
    const CBoundingMagic box = MakeBox(0, RectF(0, 0, 100, 50), RectF(0, 0, 100, 50));
    const struct {
        REAL x, y;
        ScaleType expected;
    } cases[] = {
        {3.5f, 3.5f, SCALE_TOP_LEFT},   // corners are squares with inclusive bounds
        {-3.5f, -3.5f, SCALE_TOP_LEFT},
        {3.6f, 0.0f, SCALE_TOP},        // past the corner square, on the top edge
        {2.0f, 2.0f, SCALE_TOP_LEFT},   // near a corner and two edges: the corner wins
        {50.0f, -3.4f, SCALE_TOP},      // an edge handle is hit anywhere along its edge
        {20.0f, 3.4f, SCALE_TOP},
        {50.0f, -3.5f, SCALE_NONE},     // edges need a distance below the tolerance
        {100.0f, 0.0f, SCALE_TOP_RIGHT},
        {100.0f, 50.0f, SCALE_BOTTOM_RIGHT},
        {0.0f, 50.0f, SCALE_BOTTOM_LEFT},
        {103.0f, 25.0f, SCALE_RIGHT},
        {50.0f, 52.0f, SCALE_BOTTOM},
        {-1.0f, 30.0f, SCALE_LEFT},
        {50.0f, 25.0f, SCALE_NONE},
        {110.0f, 25.0f, SCALE_NONE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, box.GetScaleType(PointF(c.x, c.y), 0, 2, 1)) << c.x << ", " << c.y;
    // UI scale 2 at zoom 1: 14 map units.
    EXPECT_EQ(SCALE_TOP_LEFT, box.GetScaleType(PointF(14, 14), 0, 1, 2));
    EXPECT_EQ(SCALE_TOP, box.GetScaleType(PointF(50, 13.9f), 0, 1, 2));
    EXPECT_EQ(SCALE_NONE, box.GetScaleType(PointF(50, 14), 0, 1, 2));
}

TEST(BoundingMagicScale, CornersAreTestedTopLeftBottomRightTopRightBottomLeft)
{
    // A flat box (0, 0, 10, 3) whose corner squares overlap at tolerance 3.5.
    const RectF flat(0, 0, 10, 3);
    const CBoundingMagic box = MakeBox(0, flat, flat, PointF(5, 1.5f));
    EXPECT_EQ(SCALE_TOP_LEFT, box.GetScaleType(PointF(0, 3), 0, 2, 1));     // before bottom-left
    EXPECT_EQ(SCALE_BOTTOM_RIGHT, box.GetScaleType(PointF(10, 0), 0, 2, 1)); // before top-right
}

TEST(BoundingMagicScale, CornerOnlyBoxesHaveNoEdgeHandles)
{
    CBoundingMagic box = MakeBox(0, RectF(0, 0, 100, 50), RectF(0, 0, 100, 50));
    box.SetCornerHandlesOnly(true);
    EXPECT_EQ(SCALE_NONE, box.GetScaleType(PointF(50, 0), 0, 2, 1));
    EXPECT_EQ(SCALE_NONE, box.GetScaleType(PointF(100, 25), 0, 2, 1));
    EXPECT_EQ(SCALE_TOP_LEFT, box.GetScaleType(PointF(1, 1), 0, 2, 1));
    EXPECT_EQ(SCALE_BOTTOM_RIGHT, box.GetScaleType(PointF(99, 49), 0, 2, 1));
}

TEST(BoundingMagicScale, UnusableZoomCountsAsOne)
{
    // A zoom of 0 would make every point a top-left hit; NaN would hit nothing.
    const CBoundingMagic box = MakeBox(0, RectF(0, 0, 100, 50), RectF(0, 0, 100, 50));
    for (double zoom : {0.0, -2.0, kNaN, std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(SCALE_NONE, box.GetScaleType(PointF(50, 25), 0, zoom, 1)) << zoom;
        EXPECT_EQ(SCALE_TOP, box.GetScaleType(PointF(50, 6.9f), 0, zoom, 1)) << zoom;
        EXPECT_EQ(SCALE_TOP_LEFT, box.GetScaleType(PointF(7, 7), 0, zoom, kNaN)) << zoom;
    }
}

TEST(BoundingMagicScale, ZeroSizeBoxGivesTheTopLeftCorner)
{
    const RectF dot(10, 10, 0, 0);
    const CBoundingMagic box = MakeBox(30, dot, dot, PointF(10, 10));
    EXPECT_EQ(SCALE_TOP_LEFT, box.GetScaleType(PointF(12, 12), 30, 1, 1));
    EXPECT_EQ(SCALE_NONE, box.GetScaleType(PointF(30, 10), 30, 1, 1));
}

// ---------------------------------------------------------------- cursors

TEST(BoundingMagicCursor, ResizeCursorOfEachHandleStepsBackPerEighthTurn)
{
    // Rows: ScaleType 0 to 7; columns: the box turned 0, 45, ..., 315 degrees.
    const int expected[8][8] = {
        {6, 5, 4, 3, 2, 9, 8, 7}, // top-left
        {5, 4, 3, 2, 9, 8, 7, 6}, // top
        {4, 3, 2, 9, 8, 7, 6, 5}, // top-right
        {7, 6, 5, 4, 3, 2, 9, 8}, // left
        {3, 2, 9, 8, 7, 6, 5, 4}, // right
        {8, 7, 6, 5, 4, 3, 2, 9}, // bottom-left
        {9, 8, 7, 6, 5, 4, 3, 2}, // bottom
        {2, 9, 8, 7, 6, 5, 4, 3}, // bottom-right
    };
    for (int type = 0; type < 8; ++type)
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(expected[type][k], int(CBoundingMagic::GetCursorTypeFromScale(ScaleType(type), 45.0 * k)))
                << "type " << type << " angle " << 45 * k;
    // The unturned box names the directions: top-left is north-west, right is east.
    EXPECT_EQ(CURSOR_SIZE_NW, CBoundingMagic::GetCursorTypeFromScale(SCALE_TOP_LEFT, 0));
    EXPECT_EQ(CURSOR_SIZE_E, CBoundingMagic::GetCursorTypeFromScale(SCALE_RIGHT, 0));
    EXPECT_EQ(CURSOR_SIZE_S, CBoundingMagic::GetCursorTypeFromScale(SCALE_BOTTOM, 0));
}

TEST(BoundingMagicCursor, AnglesRoundToTheNearestEighthTurn)
{
    const struct {
        ScaleType type;
        double angle;
        int expected;
    } cases[] = {
        {SCALE_TOP_LEFT, 22.4, 6},  {SCALE_TOP_LEFT, 22.5, 6},      {SCALE_TOP_LEFT, 22.6, 5},
        {SCALE_TOP_LEFT, 337.4, 7}, {SCALE_TOP_LEFT, 337.6, 6},     {SCALE_TOP_LEFT, 359.9, 6},
        {SCALE_BOTTOM_RIGHT, 0, 2}, {SCALE_BOTTOM_RIGHT, 45, 9},    {SCALE_TOP, 67.4, 4},
        // Outside 0 to 360 the angle is brought into range; a non-finite one counts as 0.
        {SCALE_TOP_LEFT, -45, 7},   {SCALE_TOP_LEFT, 405, 5},       {SCALE_TOP_LEFT, 360, 6},
        {SCALE_TOP_LEFT, kNaN, 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, int(CBoundingMagic::GetCursorTypeFromScale(c.type, c.angle)))
            << c.type << " at " << c.angle;
}

// ---------------------------------------------------------------- rotate handle

TEST(BoundingMagicRotate, HandleSitsThirtyPixelsBeyondTheOuterRightEdge)
{
    const CBoundingMagic flat = MakeBox(0);
    EXPECT_POINT_NEAR(flat.GetRotateHandleCenter(1, 1), 135, 25, 1e-4);
    EXPECT_POINT_NEAR(flat.GetRotateHandleCenter(2, 1.5), 255, 50, 1e-4); // view: (105, 25) x 2 + 45
    EXPECT_POINT_NEAR(flat.GetRotateHandleCenter(1, 0.5), 120, 25, 1e-4); // map at zoom 2

    // Turned: along the turned horizontal axis from the turned outer right-edge handle.
    for (double angle : {90.0, 135.0, 200.0, 300.0}) {
        const CBoundingMagic box = MakeBox(angle);
        const PointF expected = Turned(PointF(135, 25), kCentre, angle);
        EXPECT_POINT_NEAR(box.GetRotateHandleCenter(1, 1), expected.X, expected.Y, 1e-3) << angle;
    }
}

TEST(BoundingMagicRotate, CoincidingSideHandlesTakeTheDirectionFromTopAndBottom)
{
    // No width: left and right edge handles coincide. The direction comes from the top and bottom
    // handles and the base is the right-edge point without its offset.
    const CBoundingMagic flat = MakeBox(0, RectF(5, -5, 10, 60), RectF(10, 0, 0, 50), PointF(10, 25));
    EXPECT_POINT_NEAR(flat.GetRotateHandleCenter(1, 1), 40, 25, 1e-4);
    const CBoundingMagic turned = MakeBox(90, RectF(5, -5, 10, 60), RectF(10, 0, 0, 50), PointF(10, 25));
    EXPECT_POINT_NEAR(turned.GetRotateHandleCenter(1, 1), 10, 55, 1e-3);
    // No size at all: the unturned axis from the outer right-edge handle.
    const CBoundingMagic dot = MakeBox(0, RectF(8, 18, 4, 4), RectF(10, 20, 0, 0), PointF(10, 20));
    const PointF c = dot.GetRotateHandleCenter(1, 1);
    EXPECT_POINT_NEAR(c, 42, 20, 1e-4);
}

TEST(BoundingMagicRotate, HitWithinThirteenScreenPixels)
{
    const CBoundingMagic flat = MakeBox(0);
    const struct {
        REAL x, y;
        double zoom, uiScale;
        bool expected;
    } cases[] = {
        {135, 25, 1, 1, true},   {147, 25, 1, 1, true},  {149, 25, 1, 1, false}, {135, 37, 1, 1, true},
        {145, 35, 1, 1, false},  // beyond the circle, inside its square
        {120, 25, 2, 1, true},   {126, 25, 2, 1, true},  {127, 25, 2, 1, false}, // centre (120, 25), r 6.5
        {165, 25, 1, 2, true},   {190, 25, 1, 2, true},  {192, 25, 1, 2, false}, // centre (165, 25), r 26
        {50, 25, 1, 1, false},
        // Zoom 8: centre (108.75, 25), radius 1.625 map units; the test is finer than a map unit.
        {110.2f, 25, 8, 1, true}, {110.5f, 25, 8, 1, false}, {107.3f, 25, 8, 1, true}, {107.0f, 25, 8, 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, flat.IsInRotateHandle(kCentre, 0, c.zoom, PointF(c.x, c.y), c.uiScale))
            << c.x << ", " << c.y << " zoom " << c.zoom << " ui " << c.uiScale;
    // The centre and angle arguments do not enter: the stored points are already turned.
    EXPECT_TRUE(flat.IsInRotateHandle(PointF(0, 0), 45, 1, PointF(135, 25), 1));
    const CBoundingMagic turned = MakeBox(90);
    EXPECT_TRUE(turned.IsInRotateHandle(kCentre, 90, 1, PointF(50, 110), 1));
    EXPECT_FALSE(turned.IsInRotateHandle(kCentre, 90, 1, PointF(135, 25), 1));
    // An unusable zoom counts as 1.
    EXPECT_TRUE(flat.IsInRotateHandle(kCentre, 0, 0, PointF(147, 25), 1));
    EXPECT_FALSE(flat.IsInRotateHandle(kCentre, 0, kNaN, PointF(50, 25), 1));
}

// Seeded points near and far from the rotate handle, at turns, zooms and interface scales: the
// answer is the handle circle's region's, whether the point is close or far off.
TEST(BoundingMagic, RotateHandleAnswersAsItsRegionNearAndFar)
{
    std::mt19937 random(17);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    const struct {
        double angle, zoom, ui;
    } views[] = {{0, 1, 1}, {30, 4, 1}, {90, 0.25, 2}, {200, 16, 1.5}};
    for (const auto& v : views) {
        const CBoundingMagic box = MakeBox(v.angle);
        const double perPixel = v.ui / v.zoom;
        const PointF c = box.GetRotateHandleCenter(1.0, perPixel);
        const double r = 13.0 * perPixel;
        GraphicsPath circle(FillModeAlternate);
        circle.AddEllipse(REAL(c.X - r), REAL(c.Y - r), REAL(2 * r), REAL(2 * r));
        const Region region(&circle);
        int inside = 0;
        for (int i = 0; i < 400; ++i) {
            // up to 1.2 radii off the centre, or up to 40 radii and a few units
            const double reach = i % 2 == 0 ? 1.2 * r : 40 * r + 5;
            const PointF p(REAL(c.X + unit(random) * reach), REAL(c.Y + unit(random) * reach));
            const bool expected = region.IsVisible(p) != 0;
            inside += expected ? 1 : 0;
            EXPECT_EQ(box.IsInRotateHandle(kCentre, v.angle, v.zoom, p, v.ui), expected)
                << p.X << ", " << p.Y << " at zoom " << v.zoom;
        }
        EXPECT_GT(inside, 50);
    }
}

// Set with its shortcuts (one matrix per thread, none for an unturned box) leaves every handle,
// offset and bound bit for bit as with a matrix made for each call: boxes at and around zero
// (either sign), far out, turned by nothing, by a negative zero and by some degrees, about
// finite and unusable centres, one after another so that a matrix kept from a call shows.
TEST(BoundingMagic, SetWithItsShortcutsGivesWhatAFreshMatrixGives)
{
    struct Restore {
        ~Restore() { CBoundingMagic::ShareMatrix(true); }
    } restore;
    const double kInf = std::numeric_limits<double>::infinity();
    std::mt19937 random(17);
    std::uniform_real_distribution<float> coordinate(-3000.0f, 3000.0f);
    struct Case {
        RectF outer, inner;
        double angle;
        PointF centre;
    };
    std::vector<Case> cases = {
        {RectF(-0.0f, -0.0f, 10, 10), RectF(0, 0, 0, 0), 0.0, PointF(0, 0)},
        {RectF(-2, -2, 4, 4), RectF(-0.0f, 0, 0, -0.0f), -0.0, PointF(-0.0f, -0.0f)},
        {kOuter, kInner, 0.0, PointF(float(kNaN), 1)},
        {kOuter, RectF(float(kInf), 0, 1, 1), 0.0, kCentre},
        {kOuter, kInner, kNaN, kCentre},
        {RectF(1e30f, -1e30f, 5, 5), RectF(1e30f, -1e30f, 1, 1), 0.0, PointF(1e30f, -1e30f)},
    };
    for (int i = 0; i < 400; ++i) {
        const RectF inner(coordinate(random), coordinate(random), std::fabs(coordinate(random)), std::fabs(coordinate(random)));
        RectF outer = inner;
        outer.Inflate(float(i % 9), float(i % 5));
        const double angles[] = {0.0, -0.0, 90.0, 37.25, 359.5};
        cases.push_back({outer, inner, angles[i % 5], i % 3 == 0 ? PointF(0, 0) : PointF(coordinate(random), coordinate(random))});
    }
    const auto handles = [](const CBoundingMagic& box) {
        std::vector<uint32_t> out;
        for (int i = 0; i < CBoundingMagic::HANDLE_COUNT; ++i)
            for (const PointF& p : {box.GetHandlePoint(i), box.GetHandleOffset(i)}) {
                uint32_t bits[2];
                std::memcpy(bits, &p, sizeof bits);
                out.insert(out.end(), bits, bits + 2);
            }
        return out;
    };
    std::vector<uint32_t> fresh, quick;
    for (bool shortcuts : {false, true}) {
        CBoundingMagic::ShareMatrix(shortcuts);
        std::vector<uint32_t>& out = shortcuts ? quick : fresh;
        for (const Case& c : cases) {
            CBoundingMagic box;
            box.Set(c.outer, c.inner, c.angle, c.centre, 1.5);
            const std::vector<uint32_t> h = handles(box);
            out.insert(out.end(), h.begin(), h.end());
        }
    }
    ASSERT_EQ(fresh.size(), quick.size());
    size_t differ = 0;
    for (size_t i = 0; i < fresh.size(); ++i)
        differ += fresh[i] != quick[i] ? 1 : 0;
    EXPECT_EQ(0u, differ) << "of " << fresh.size() << " words";
}

// Two boxes of the same serial hold the same handle points and offsets, bit for bit: over seeded
// runs of sets (turned and not), transforms (moves, turns, mirrors, the identity), copies from
// box to box and flag changes on a few boxes, every pair compared after every step.
TEST(BoundingMagic, BoxesOfOneSerialHoldTheSameHandles)
{
    const auto handles = [](const CBoundingMagic& box) {
        std::vector<uint32_t> out;
        for (int i = 0; i < CBoundingMagic::HANDLE_COUNT; ++i)
            for (const PointF& p : {box.GetHandlePoint(i), box.GetHandleOffset(i)}) {
                uint32_t bits[2];
                std::memcpy(bits, &p, sizeof bits);
                out.insert(out.end(), bits, bits + 2);
            }
        return out;
    };
    for (unsigned seed : {3u, 11u, 29u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> coordinate(-500.0f, 500.0f);
        std::vector<CBoundingMagic> boxes(4);
        for (int step = 0; step < 300; ++step) {
            CBoundingMagic& box = boxes[random() % boxes.size()];
            switch (random() % 5) {
            case 0: {
                const RectF inner(coordinate(random), coordinate(random), std::fabs(coordinate(random)),
                                  std::fabs(coordinate(random)));
                RectF outer = inner;
                outer.Inflate(3, 3);
                box.Set(outer, inner, random() % 2 == 0 ? 0.0 : double(coordinate(random)), PointF(0, 0), 1.0);
                break;
            }
            case 1: {
                Matrix matrix;
                switch (random() % 4) {
                case 0: matrix.Translate(coordinate(random), coordinate(random)); break;
                case 1: matrix.Rotate(coordinate(random)); break;
                case 2: matrix.Scale(random() % 2 == 0 ? -1.0f : 1.0f, random() % 2 == 0 ? -1.0f : 1.0f); break;
                default: break;   // the identity
                }
                box.Transform(&matrix);
                break;
            }
            case 2:
                box = boxes[random() % boxes.size()];
                break;
            case 3:
                box.SetValid(random() % 2 == 0);
                box.SetCornerHandlesOnly(random() % 2 == 0);
                break;
            default: {
                CBoundingMagic copy = box;
                Matrix shift;
                shift.Translate(1, 0);
                copy.Transform(&shift);
                box = copy;
                break;
            }
            }
            for (std::size_t a = 0; a < boxes.size(); ++a)
                for (std::size_t b = a + 1; b < boxes.size(); ++b)
                    if (boxes[a].GetSerial() == boxes[b].GetSerial()) {
                        ASSERT_EQ(handles(boxes[a]), handles(boxes[b])) << "step " << step << ", boxes " << a << " and " << b;
                    }
        }
    }
}
