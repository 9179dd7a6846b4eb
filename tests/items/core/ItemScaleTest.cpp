// Scaling by the eight handles with their fixed corners, flipping past the opposite side, the
// minimum size, applying matrices, the rotation angle and the selection queries.
#include <cmath>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "items/ItemTestSupport.h"
#include "archive/AppServices.h"
#include "items/overland/RiverItem.h"
#include "items/overland/RoadItem.h"

using namespace Gdiplus;
using itemtest::AddLine;
using itemtest::AddRect;
using itemtest::Bounds;
using itemtest::CFakeItem;

namespace {

// A closed 100 x 50 rectangle at (20, 30) with its box set.
std::unique_ptr<CFakeItem> Box(float x = 20, float y = 30, float w = 100, float h = 50)
{
    auto item = std::make_unique<CFakeItem>(ITEM_REGION, PATH_KIND_CLOSED);
    AddRect(*item->itemPath, x, y, w, h);
    AddRect(*item->clickPath, x, y, w, h);
    item->SetRotationAngle(0.0);
    return item;
}

// The handle's point on the box's corners (top-left, top-right, bottom-right, bottom-left).
PointF HandlePoint(const std::vector<PointF>& k, ScaleType handle)
{
    auto mid = [](PointF a, PointF b) { return PointF((a.X + b.X) / 2, (a.Y + b.Y) / 2); };
    switch (handle) {
    case SCALE_TOP_LEFT: return k[0];
    case SCALE_TOP: return mid(k[0], k[1]);
    case SCALE_TOP_RIGHT: return k[1];
    case SCALE_LEFT: return mid(k[0], k[3]);
    case SCALE_RIGHT: return mid(k[1], k[2]);
    case SCALE_BOTTOM_LEFT: return k[3];
    case SCALE_BOTTOM: return mid(k[3], k[2]);
    default: return k[2];
    }
}

void ExpectRectNear(const RectF& actual, const RectF& expected, float tolerance, const char* what)
{
    EXPECT_NEAR(actual.X, expected.X, tolerance) << what;
    EXPECT_NEAR(actual.Y, expected.Y, tolerance) << what;
    EXPECT_NEAR(actual.Width, expected.Width, tolerance) << what;
    EXPECT_NEAR(actual.Height, expected.Height, tolerance) << what;
}

double Distance(PointF a, PointF b)
{
    return std::hypot(double(a.X) - b.X, double(a.Y) - b.Y);
}

// Services that report a zoom for the current view.
class ZoomServices : public CAppServices
{
public:
    explicit ZoomServices(double zoom) : zoom(zoom) {}
    bool HasMainFrame() const override { return true; }
    double GetZoomLevel() const override { return zoom; }
    double zoom;
};

struct ServicesScope {
    explicit ServicesScope(CAppServices* s) { SetAppServices(s); }
    ~ServicesScope() { SetAppServices(nullptr); }
};

} // namespace

TEST(ItemScale, EachHandleScalesFromItsFixedCorner)
{
    // The 100 x 50 box at (20, 30): a drag of 10 across or 5 along makes a factor of 1.1. Edge
    // handles scale their own axis; with the aspect kept both axes, from the edge's given corner
    // (top: bottom-left; left: top-right; right and bottom: top-left). Corner handles keep the
    // opposite corner; with the aspect kept the larger factor (0.1 over 0.04) applies to both.
    struct Case {
        ScaleType handle;
        float dx, dy;
        bool keepAspect;
        RectF expected;
    };
    const Case cases[] = {
        {SCALE_TOP_LEFT, -10, -5, false, RectF(10, 25, 110, 55)},
        {SCALE_TOP, 7, -5, false, RectF(20, 25, 100, 55)},
        {SCALE_TOP_RIGHT, 10, -5, false, RectF(20, 25, 110, 55)},
        {SCALE_LEFT, -10, 3, false, RectF(10, 30, 110, 50)},
        {SCALE_RIGHT, 10, 3, false, RectF(20, 30, 110, 50)},
        {SCALE_BOTTOM_LEFT, -10, 5, false, RectF(10, 30, 110, 55)},
        {SCALE_BOTTOM, 3, 5, false, RectF(20, 30, 100, 55)},
        {SCALE_BOTTOM_RIGHT, 10, 5, false, RectF(20, 30, 110, 55)},
        {SCALE_TOP_LEFT, -10, -2, true, RectF(10, 25, 110, 55)},
        {SCALE_TOP, 0, -5, true, RectF(20, 25, 110, 55)},
        {SCALE_TOP_RIGHT, 10, -2, true, RectF(20, 25, 110, 55)},
        {SCALE_LEFT, -10, 0, true, RectF(10, 30, 110, 55)},
        {SCALE_RIGHT, 10, 0, true, RectF(20, 30, 110, 55)},
        {SCALE_BOTTOM_LEFT, -10, 2, true, RectF(10, 30, 110, 55)},
        {SCALE_BOTTOM, 0, 5, true, RectF(20, 30, 110, 55)},
        {SCALE_BOTTOM_RIGHT, 10, 2, true, RectF(20, 30, 110, 55)},
    };
    for (const Case& c : cases) {
        auto item = Box();
        item->scaleType = c.handle;
        const PointF from = HandlePoint(item->GetRotationCorners(), c.handle);
        const RectF dirty = item->Scale(from, PointF(from.X + c.dx, from.Y + c.dy), c.keepAspect, true, false);
        const std::string what = "handle " + std::to_string(c.handle) + (c.keepAspect ? " kept" : "");
        ExpectRectNear(Bounds(item->itemPath), c.expected, 0.01f, what.c_str());
        ExpectRectNear(Bounds(item->clickPath), c.expected, 0.01f, what.c_str());
        EXPECT_EQ(item->scaleType, c.handle) << what;
        EXPECT_TRUE(item->appData.m_bDragging) << what;
        // The dirty rectangle holds the box before and after.
        EXPECT_LE(dirty.X, std::min(20.0f, c.expected.X) + 0.01f) << what;
        EXPECT_GE(dirty.GetRight(), std::max(120.0f, c.expected.GetRight()) - 0.01f) << what;
        EXPECT_GE(dirty.GetBottom(), std::max(80.0f, c.expected.GetBottom()) - 0.01f) << what;
        // The box is reset to the scaled item.
        ExpectRectNear(item->boundingBox.GetBounds(0.0), c.expected, 0.01f, what.c_str());
    }
}

TEST(ItemScale, RotatedItemKeepsItsAnchorCornerInPlace)
{
    // A 100 x 50 rectangle turned by 30 degrees: each handle dragged outwards along the box's own
    // axes by 10 % of the side keeps the table's anchor corner where it was.
    const int anchors[8] = {2, 3, 3, 1, 0, 1, 0, 0};
    const double angle = 30.0;
    const double rad = angle * 3.14159265358979323846 / 180.0;
    const PointF ux(float(std::cos(rad)), float(std::sin(rad)));   // the box's x axis on the map
    const PointF uy(float(-std::sin(rad)), float(std::cos(rad)));  // its y axis
    for (int h = 0; h < 8; ++h) {
        auto item = Box();
        Matrix turn;
        turn.RotateAt(float(angle), item->FindCentroid(nullptr));
        item->itemPath->Transform(&turn);
        item->clickPath->Transform(&turn);
        item->SetRotationAngle(angle);
        const std::vector<PointF> before = item->GetRotationCorners();
        ASSERT_NEAR(Distance(before[0], before[1]), 100.0, 0.05);

        const ScaleType handle = static_cast<ScaleType>(h);
        const bool left = h == 0 || h == 3 || h == 5, right = h == 2 || h == 4 || h == 7;
        const bool top = h <= 2, bottom = h >= 5;
        const float ax = left ? -10.0f : right ? 10.0f : 0.0f;
        const float ay = top ? -5.0f : bottom ? 5.0f : 0.0f;
        const PointF from = HandlePoint(before, handle);
        const PointF to(from.X + ax * ux.X + ay * uy.X, from.Y + ax * ux.Y + ay * uy.Y);
        item->scaleType = handle;
        item->Scale(from, to, false, false, false);

        const std::vector<PointF> after = item->GetRotationCorners();
        EXPECT_NEAR(Distance(after[anchors[h]], before[anchors[h]]), 0.0, 0.1) << "handle " << h;
        EXPECT_NEAR(Distance(after[0], after[1]), ax != 0 ? 110.0 : 100.0, 0.1) << "handle " << h;
        EXPECT_NEAR(Distance(after[0], after[3]), ay != 0 ? 55.0 : 50.0, 0.1) << "handle " << h;
        EXPECT_NEAR(item->rotationAngle, angle, 1e-9);
    }
}

TEST(ItemScale, DragPastTheOppositeSideSwitchesHandleAndKeepsThatAxis)
{
    // Factors of -1 or less: the handle flips to its mirror and the flipped axis keeps its size.
    struct Case {
        ScaleType handle;
        float dx, dy;
        ScaleType after;
        RectF expected;
    };
    const Case cases[] = {
        {SCALE_TOP_LEFT, 150, 80, SCALE_BOTTOM_RIGHT, RectF(20, 30, 100, 50)},   // both: nothing scaled
        {SCALE_TOP_LEFT, 150, -5, SCALE_TOP_RIGHT, RectF(20, 25, 100, 55)},      // x flipped, y scaled
        {SCALE_TOP_LEFT, -10, 80, SCALE_BOTTOM_LEFT, RectF(10, 30, 110, 50)},    // y flipped, x scaled
        {SCALE_TOP_RIGHT, -150, 80, SCALE_BOTTOM_LEFT, RectF(20, 30, 100, 50)},
        {SCALE_BOTTOM_LEFT, 150, -80, SCALE_TOP_RIGHT, RectF(20, 30, 100, 50)},
        {SCALE_BOTTOM_RIGHT, -150, 5, SCALE_BOTTOM_LEFT, RectF(20, 30, 100, 55)},
        {SCALE_BOTTOM_RIGHT, 10, -80, SCALE_TOP_RIGHT, RectF(20, 30, 110, 50)},
        {SCALE_TOP, 0, 80, SCALE_BOTTOM, RectF(20, 30, 100, 50)},
        {SCALE_BOTTOM, 0, -80, SCALE_TOP, RectF(20, 30, 100, 50)},
        {SCALE_LEFT, 150, 0, SCALE_RIGHT, RectF(20, 30, 100, 50)},
        {SCALE_RIGHT, -150, 0, SCALE_LEFT, RectF(20, 30, 100, 50)},
    };
    for (const Case& c : cases) {
        auto item = Box();
        item->scaleType = c.handle;
        const PointF from = HandlePoint(item->GetRotationCorners(), c.handle);
        item->Scale(from, PointF(from.X + c.dx, from.Y + c.dy), false, true, false);
        EXPECT_EQ(item->scaleType, c.after) << "handle " << c.handle;
        ExpectRectNear(Bounds(item->itemPath), c.expected, 0.01f, "flip");
    }
}

TEST(ItemScale, NoAxisShrinksBelowTwoUnits)
{
    // The 100-wide box dragged to 1 unit keeps its width.
    auto wide = Box();
    wide->scaleType = SCALE_RIGHT;
    wide->Scale(PointF(120, 55), PointF(21, 55), false, true, false);
    ExpectRectNear(Bounds(wide->itemPath), RectF(20, 30, 100, 50), 0.01f, "wide");

    // A box 1.5 units wide: a step to 1.8 leaves it, a step to 2.1 takes it.
    auto thin = Box(20, 30, 1.5f, 50);
    thin->scaleType = SCALE_RIGHT;
    thin->Scale(PointF(21.5f, 55), PointF(21.8f, 55), false, true, false);
    EXPECT_NEAR(Bounds(thin->itemPath).Width, 1.5f, 1e-4);
    thin->Scale(PointF(21.5f, 55), PointF(22.1f, 55), false, true, false);
    EXPECT_NEAR(Bounds(thin->itemPath).Width, 2.1f, 1e-4);
    EXPECT_NEAR(Bounds(thin->itemPath).X, 20.0f, 1e-4);

    // A horizontal line has no height: its right handle scales the length only (no division by
    // the zero height leaves numbers that are not finite).
    auto line = std::make_unique<CFakeItem>(ITEM_LINE, PATH_KIND_OPEN);
    AddLine(*line->itemPath, {PointF(0, 10), PointF(100, 10)});
    AddLine(*line->clickPath, {PointF(0, 10), PointF(100, 10)});
    line->SetRotationAngle(0.0);
    line->scaleType = SCALE_BOTTOM_RIGHT;
    line->Scale(PointF(100, 10), PointF(110, 15), false, true, false);
    for (const PointF& p : itemtest::Points(line->itemPath)) {
        EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
        EXPECT_NEAR(p.Y, 10.0f, 1e-4);
    }
    ExpectRectNear(Bounds(line->itemPath), RectF(0, 10, 110, 0), 0.01f, "line");
}

TEST(ItemScale, TransformToolStepMovesRotatesOrScales)
{
    auto item = Box();
    item->scaleType = SCALE_NONE;
    item->ProcessTransformTool(PointF(50, 50), PointF(55, 57), false, true, false, nullptr);
    ExpectRectNear(Bounds(item->itemPath), RectF(25, 37, 100, 50), 0.01f, "move");

    item->scaleType = SCALE_BOTTOM_RIGHT;
    item->ProcessTransformTool(PointF(125, 87), PointF(135, 92), false, true, false, false, nullptr);
    ExpectRectNear(Bounds(item->itemPath), RectF(25, 37, 110, 55), 0.01f, "scale");

    item->scaleType = SCALE_NONE;
    item->rotateHandleHeld = true;
    const PointF c = item->FindCentroid(nullptr);
    item->ProcessTransformTool(PointF(c.X + 50, c.Y), PointF(c.X, c.Y + 50), false, true, false, nullptr);
    EXPECT_NEAR(item->rotationAngle, 90.0, 1e-3);

    // A selected branch ignores the drag.
    const std::vector<PointF> before = itemtest::Points(item->itemPath);
    item->selectedSegment = 0;
    item->rotateHandleHeld = false;
    const RectF dirty = item->ProcessTransformTool(PointF(0, 0), PointF(30, 30), false, true, false, nullptr);
    EXPECT_EQ(dirty.Width, 0.0f);
    EXPECT_EQ(itemtest::Points(item->itemPath), before);
}

TEST(ItemScale, TranslationKeepsTheCachedBitmapOtherMatricesRenderAgain)
{
    auto item = Box();
    item->cachedBounds = RectF(20, 30, 100, 50);
    item->geometryDirty = false;
    Matrix move(1, 0, 0, 1, 5, 7);
    const RectF dirty = item->Transform(&move, false);
    ExpectRectNear(item->cachedBounds, RectF(25, 37, 100, 50), 0.0f, "moved bitmap");
    EXPECT_FALSE(item->geometryDirty);
    EXPECT_EQ(item->preRenders, 0);
    ExpectRectNear(dirty, RectF(20, 30, 105, 57), 0.01f, "dirty");
    ExpectRectNear(item->boundingBox.GetBounds(0.0), RectF(25, 37, 100, 50), 0.01f, "box moved");

    Matrix scale(2, 0, 0, 1, 0, 0);
    item->Transform(&scale, true);
    ExpectRectNear(item->cachedBounds, RectF(-1, -1, 0, 0), 0.0f, "stale");
    EXPECT_TRUE(item->geometryDirty);
    EXPECT_EQ(item->preRenders, 1);

    // The four-argument form pre-renders by its third argument; the second is not used.
    Matrix none(1, 0, 0, 1, 0, 0);
    item->Transform(&none, true, false, false);
    EXPECT_EQ(item->preRenders, 1);
    item->Transform(&none, false, true, false);
    EXPECT_EQ(item->preRenders, 2);
    item->Transform(&none, false, true, true);
    EXPECT_EQ(item->preRenders, 3);
}

TEST(ItemScale, RotationAngleIsNormalisedAndResetsTheBox)
{
    const struct {
        double in, out;
    } cases[] = {{-30, 330}, {720, 0}, {360, 0}, {-720.5, 359.5}, {45, 45},
                 {std::numeric_limits<double>::quiet_NaN(), 0}, {std::numeric_limits<double>::infinity(), 0}};
    for (const auto& c : cases) {
        auto item = Box();
        item->boundingBox.SetValid(false);
        item->SetRotationAngle(c.in);
        EXPECT_NEAR(item->rotationAngle, c.out, 1e-9) << c.in;
        EXPECT_TRUE(item->boundingBox.IsValid());
    }
    auto huge = Box();
    huge->SetRotationAngle(1e300);
    EXPECT_GE(huge->rotationAngle, 0.0);
    EXPECT_LT(huge->rotationAngle, 360.0);
}

TEST(ItemScale, BoxSelectionMeetsTheDrawnArea)
{
    // A ring: the hole is not part of the closed item.
    auto ring = std::make_unique<CFakeItem>(ITEM_REGION, PATH_KIND_CLOSED);
    AddRect(*ring->itemPath, 0, 0, 100, 100);
    AddRect(*ring->itemPath, 20, 20, 60, 60);
    EXPECT_FALSE(ring->Intersects(RectF(40, 40, 10, 10)));
    EXPECT_TRUE(ring->Intersects(RectF(10, 40, 20, 10)));
    EXPECT_FALSE(ring->Intersects(RectF(150, 150, 10, 10)));

    // An open diagonal line: its stroked band counts, not its bounds.
    auto line = std::make_unique<CFakeItem>(ITEM_ROAD, PATH_KIND_OPEN);
    AddLine(*line->itemPath, {PointF(0, 0), PointF(100, 100)});
    line->penWidth = 4;
    line->SetRotationAngle(0.0);
    EXPECT_FALSE(line->Intersects(RectF(70, 10, 10, 10)));
    EXPECT_TRUE(line->Intersects(RectF(48, 48, 4, 4)));
    EXPECT_FALSE(line->Intersects(RectF(200, 200, 5, 5)));

    // A point or box item: its rotated box.
    auto box = Box();
    box->pathType = PATH_KIND_POINT;
    EXPECT_TRUE(box->Intersects(RectF(110, 70, 20, 20)));
    EXPECT_FALSE(box->Intersects(RectF(130, 90, 20, 20)));
}

// Closed outlines of every sort (curves, thin slivers, rings, points alone, far away) against
// rectangles near, on and far from them, degenerate ones among them: the box selection's answer
// is the filled region's, measured in full.
TEST(ItemScale, BoxSelectionOfClosedOutlinesIsTheRegionsAnswer)
{
    std::mt19937 random(41);
    const auto any = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
    int met = 0, clear = 0;
    for (int shape = 0; shape < 60; ++shape) {
        auto item = std::make_unique<CFakeItem>(ITEM_REGION, PATH_KIND_CLOSED);
        GraphicsPath& path = *item->itemPath;
        const float x = any(-50, 300), y = any(-50, 300);
        switch (shape % 5) {
        case 0:
            AddRect(path, x, y, any(0, 80), any(0, 80));
            break;
        case 1:   // a curve bulging past its end points
            path.AddBezier(PointF(x, y), PointF(x + any(-90, 90), y - any(0, 90)),
                           PointF(x + any(-90, 90), y + any(0, 90)), PointF(x + any(0, 40), y));
            path.CloseFigure();
            break;
        case 2:   // a sliver a fraction of a pixel thick
            AddRect(path, x, y, any(5, 120), any(0.0f, 0.4f));
            break;
        case 3:   // a ring
            AddRect(path, x, y, 60, 60);
            AddRect(path, x + 10, y + 10, 40, 40);
            break;
        default:  // an ellipse, or a single point
            if (shape % 10 == 4)
                path.AddEllipse(RectF(x, y, any(1, 70), any(1, 70)));
            else
                AddLine(path, {PointF(x, y)});
        }
        for (int r = 0; r < 40; ++r) {
            RectF rect(x + any(-120, 120), y + any(-120, 120), any(0, 60), any(0, 60));
            if (r % 13 == 0)
                rect.Width = 0;   // a click's rectangle
            if (r % 17 == 0)
                rect.Height = -any(1, 20);
            if (r % 4 == 1) {   // a rectangle round the whole outline, as a band over the map holds it
                RectF around;
                path.GetBounds(&around);
                const float margin = any(0.0f, 25.0f);
                rect = RectF(around.X - margin - any(0, 3), around.Y - margin - any(0, 3),
                             around.Width + 2 * margin + any(0, 6), around.Height + 2 * margin + any(0, 6));
            }
            Region region(&path);
            const bool whole = region.IsVisible(rect) != FALSE;
            EXPECT_EQ(item->Intersects(rect), whole) << "shape " << shape << " rect " << rect.X << "," << rect.Y << " "
                                                      << rect.Width << " x " << rect.Height;
            (whole ? met : clear) += 1;
        }
    }
    EXPECT_GT(met, 100);
    EXPECT_GT(clear, 100);
}

// Outlines that cover nothing or only part of what their corners enclose (a square traced twice,
// which the alternate rule leaves empty, a figure traced back over itself, a bow tie, corners on
// one line, a ring whose corners' mean lies in its hole, a square with a hole on its mean), by
// both fill rules, moved about and inside rectangles round them: the box selection's answer is
// the region's.
TEST(ItemScale, BoxSelectionOfOutlinesCoveringNothingOrPartIsTheRegionsAnswer)
{
    using Corners = std::vector<std::vector<PointF>>;
    const Corners shapes[] = {
        {{{0, 0}, {40, 0}, {40, 40}, {0, 40}, {0, 0}, {40, 0}, {40, 40}, {0, 40}}},
        {{{0, 0}, {40, 0}, {40, 40}, {0, 40}}, {{0, 0}, {40, 0}, {40, 40}, {0, 40}}},
        {{{0, 0}, {40, 0}, {40, 40}}, {{40, 40}, {40, 0}, {0, 0}}},
        {{{0, 0}, {40, 40}, {40, 0}, {0, 40}}},
        {{{0, 0}, {20, 10}, {40, 20}, {10, 5}}},
        {{{0, 0}, {60, 0}, {60, 60}, {0, 60}}, {{10, 10}, {50, 10}, {50, 50}, {10, 50}}},
        {{{0, 0}, {60, 0}, {60, 60}, {0, 60}}, {{25, 25}, {35, 25}, {35, 35}, {25, 35}}},
        {{{0, 0}, {30, 0}, {30, 30}, {0, 30}}},
    };
    std::mt19937 random(53);
    const auto any = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
    int met = 0, clear = 0;
    for (const Corners& shape : shapes)
        for (FillMode mode : {FillModeAlternate, FillModeWinding})
            for (int placed = 0; placed < 4; ++placed) {
                auto item = std::make_unique<CFakeItem>(ITEM_REGION, PATH_KIND_CLOSED);
                GraphicsPath& path = *item->itemPath;
                path.SetFillMode(mode);
                const float dx = any(-100, 300), dy = any(-100, 300);
                for (const std::vector<PointF>& figure : shape) {
                    std::vector<PointF> moved;
                    for (const PointF& p : figure)
                        moved.emplace_back(p.X + dx, p.Y + dy);
                    path.StartFigure();
                    path.AddLines(moved.data(), INT(moved.size()));
                    path.CloseFigure();
                }
                RectF around;
                path.GetBounds(&around);
                for (int r = 0; r < 6; ++r) {
                    const float margin = any(1.5f, 20.0f);
                    RectF rect(around.X - margin, around.Y - margin, around.Width + 2 * margin + any(0, 6),
                               around.Height + 2 * margin + any(0, 6));
                    if (r == 5)
                        rect = RectF(around.X + 12, around.Y + 12, 6, 6);
                    const bool whole = Region(&path).IsVisible(rect) != FALSE;
                    EXPECT_EQ(item->Intersects(rect), whole)
                        << "shape " << (&shape - shapes) << " fill " << int(mode) << " rect " << rect.X << ","
                        << rect.Y << " " << rect.Width << " x " << rect.Height;
                    (whole ? met : clear) += 1;
                }
            }
    EXPECT_GT(met, 40);
    EXPECT_GT(clear, 20);
}

// Point and box items, turned or not, thin or empty, against rectangles across them and round
// them: the box selection's answer is their rotated box's region's.
TEST(ItemScale, BoxSelectionOfPointItemsIsTheirBoxsAnswer)
{
    std::mt19937 random(7);
    const auto any = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
    int met = 0, clear = 0;
    for (int shape = 0; shape < 40; ++shape) {
        const float w = shape % 7 == 0 ? 0.0f : any(0.2f, 90), h = shape % 11 == 0 ? any(0.0f, 0.3f) : any(1, 60);
        auto item = Box(any(-40, 300), any(-40, 300), w, h);
        item->pathType = PATH_KIND_POINT;
        item->SetRotationAngle(shape % 3 == 0 ? 0.0 : any(0, 360));
        const RectF box = item->GetRotatedBounds();
        for (int r = 0; r < 30; ++r) {
            RectF rect(box.X + any(-80, 80), box.Y + any(-80, 80), any(0, 70), any(0, 70));
            if (r % 3 == 1) {
                const float margin = any(0.0f, 20.0f);
                rect = RectF(box.X - margin - any(0, 3), box.Y - margin - any(0, 3), box.Width + 2 * margin + any(0, 6),
                             box.Height + 2 * margin + any(0, 6));
            }
            const bool whole = Region(box).IsVisible(rect) != FALSE;
            EXPECT_EQ(item->Intersects(rect), whole) << "shape " << shape << " rect " << rect.X << "," << rect.Y << " "
                                                      << rect.Width << " x " << rect.Height;
            (whole ? met : clear) += 1;
        }
    }
    EXPECT_GT(met, 100);
    EXPECT_GT(clear, 100);
}

// Roads and rivers of a few bends, narrow and wide, some of no length, against rectangles across
// them, round them and clear of them: the box selection's answer is their drawn band's region's.
TEST(ItemScale, BoxSelectionOfLinesIsTheirBandsAnswer)
{
    std::mt19937 random(23);
    const auto any = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
    int met = 0, clear = 0;
    for (int shape = 0; shape < 30; ++shape) {
        std::vector<PointF> course{PointF(any(0, 300), any(0, 300))};
        const int bends = 1 + shape % 5;
        for (int i = 0; i < bends; ++i)   // every seventh line stays on its first point
            course.emplace_back(shape % 7 == 3 ? course.back()
                                               : PointF(course.back().X + any(-60, 60), course.back().Y + any(-60, 60)));
        std::unique_ptr<CItem> line;
        if (shape % 2 == 0) {
            auto road = std::make_unique<CRoadItem>();
            road->properties.m_size = int(any(1, 16));
            road->SetPolyline(course);
            line = std::move(road);
        } else {
            auto river = std::make_unique<CRiverItem>();
            river->properties.m_size = int(any(1, 6));
            river->properties.m_endSize = int(any(1, 14));
            river->SetPolyline(course);
            line = std::move(river);
        }
        GraphicsPath perimeter;
        line->GetPerimeterPath(&perimeter, PERIMETER_OUTER);
        RectF band;
        perimeter.GetBounds(&band);
        for (int r = 0; r < 30; ++r) {
            RectF rect(band.X + any(-60, band.Width + 20), band.Y + any(-60, band.Height + 20), any(0, 70), any(0, 70));
            if (r % 3 == 1) {   // round the whole band, as a band over the map holds it
                const float margin = any(0.0f, 20.0f);
                rect = RectF(band.X - margin - any(0, 3), band.Y - margin - any(0, 3), band.Width + 2 * margin + any(0, 6),
                             band.Height + 2 * margin + any(0, 6));
            }
            const bool whole = Region(&perimeter).IsVisible(rect) != FALSE;
            EXPECT_EQ(line->Intersects(rect), whole) << "shape " << shape << " rect " << rect.X << "," << rect.Y << " "
                                                      << rect.Width << " x " << rect.Height;
            (whole ? met : clear) += 1;
        }
    }
    EXPECT_GT(met, 100);
    EXPECT_GT(clear, 100);
}

TEST(ItemScale, SelectionAreaWidensOnlyShortOpenSubpaths)
{
    auto make = [](int points) {
        auto item = std::make_unique<CFakeItem>(ITEM_ROAD, PATH_KIND_OPEN);
        std::vector<PointF> line;
        for (int k = 0; k < points; ++k)
            line.emplace_back(float(k * 10), 50.0f);
        AddLine(*item->itemPath, line);
        return item;
    };
    auto longLine = make(30);
    GraphicsPath bare;
    longLine->GetSelectionPath(&bare);
    EXPECT_EQ(itemtest::Points(&bare), itemtest::Points(longLine->itemPath));

    auto shortLine = make(10);
    GraphicsPath band;
    shortLine->GetSelectionPath(&band);
    const RectF b = Bounds(&band);
    EXPECT_NEAR(b.Y, 40.0f, 0.5f);
    EXPECT_NEAR(b.Height, 20.0f, 1.0f);
    EXPECT_TRUE(band.IsVisible(PointF(45, 55)));
}

TEST(ItemScale, InnermostSubpathUnderThePoint)
{
    auto single = Box();
    EXPECT_EQ(single->GetSelectedPath(PointF(50, 50)), -1);

    auto nested = std::make_unique<CFakeItem>(ITEM_REGION, PATH_KIND_CLOSED);
    AddRect(*nested->itemPath, 0, 0, 100, 100);
    AddRect(*nested->itemPath, 10, 10, 30, 30);
    nested->itemPath->SetFillMode(FillModeWinding);
    EXPECT_EQ(nested->GetSelectedPath(PointF(20, 20)), 1);
    EXPECT_EQ(nested->GetSelectedPath(PointF(80, 80)), 0);
    EXPECT_EQ(nested->GetSelectedPath(PointF(200, 200)), -1);
}

TEST(ItemScale, OutlineHitAndSnapUseTheCurrentViewZoom)
{
    auto item = Box(0, 0, 100, 100);
    // On the outline, inside away from it, outside.
    EXPECT_TRUE(item->OutlineContainsPointComplex(PointF(50, 1), PointF(50, 0)));
    EXPECT_FALSE(item->OutlineContainsPointComplex(PointF(50, 50), PointF(50, 0)));
    EXPECT_FALSE(item->OutlineContainsPointComplex(PointF(50, 150), PointF(50, 0)));

    // 4 units off the top edge: outside the outline tolerance at zoom 1, inside it at zoom 0.5
    // (the tolerance doubles).
    const PointF off(50, -4);
    EXPECT_EQ(item->GetCorePoint(off).X, -1.0f);
    EXPECT_FALSE(item->OutlineContainsPointComplex(off, PointF(50, 0)));
    ZoomServices half(0.5);
    ServicesScope scope(&half);
    const PointF snapped = item->GetCorePoint(off);
    EXPECT_NEAR(snapped.X, 50.0f, 0.01f);
    EXPECT_NEAR(snapped.Y, 0.0f, 0.01f);
    EXPECT_EQ(item->GetPerimeterPoint(off).Y, snapped.Y);
    EXPECT_TRUE(item->OutlineContainsPointComplex(off, PointF(50, 0)));
}
