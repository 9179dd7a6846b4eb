// The update bookkeeping the view's commands share: the update margin, the dirty and pending
// change rectangles, and the multi-selection box.
#include "ViewTestSupport.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

// Exercises the view's rectangle accounting directly, without painting: how far a changed area is
// widened, how successive changes add up, and when the box around a selection is rebuilt. Each
// test first puts the state it reads into a known condition, since zoom, dirty region, pending
// rectangle, selection box and angle all live on in the view between calls.
struct MapViewUpdateBookkeeping : MapViewFixture {
    void Select(CItem* child)
    {
        base->SelectChildren(child->GetBounds(false), PointF(-1, -1), true);
    }
};

TEST_F(MapViewUpdateBookkeeping, MarginIsFiftySevenWindowPixelsRoundedUp)
{
    Open();
    const double s = view->GetAppData()->m_dScaleFactor;
    // The margin is held in map units, so it shrinks as the zoom grows. With a scale factor of 1
    // it is 57, 29 (28.5 rounded up) and 114; at zoom 2 the rectangle becomes X 71 and width 68.
    struct Case { double zoom; float margin; } cases[] = {
        {1.0, float(std::ceil(s * 57.0))}, {2.0, float(std::ceil(s * 28.5))}, {0.5, float(std::ceil(s * 114.0))}};
    for (const Case& c : cases) {
        view->ZoomTo(PointF(0, 0), c.zoom);
        const RectF g = view->GrowByUpdateMargin(RectF(100, 200, 10, 20));
        EXPECT_EQ(100 - c.margin, g.X) << c.zoom;
        EXPECT_EQ(200 - c.margin, g.Y) << c.zoom;
        EXPECT_EQ(10 + 2 * c.margin, g.Width) << c.zoom;
        EXPECT_EQ(20 + 2 * c.margin, g.Height) << c.zoom;
    }
}

TEST_F(MapViewUpdateBookkeeping, PendingRectangleIsAPlainUnionFromTheOrigin)
{
    Open();
    view->EmptyDirtyRegion();
    view->ResetPendingChangeRect();
    view->AccumulateDirty(RectF(100, 50, 20, 10));
    // The empty pending rectangle still counts with its corner at the origin.
    const RectF first = view->GetPendingChangeRect();
    EXPECT_EQ(0.0f, first.X);
    EXPECT_EQ(0.0f, first.Y);
    EXPECT_EQ(120.0f, first.Width);
    EXPECT_EQ(60.0f, first.Height);
    // The dirty region takes in the rectangle alone.
    const RectF dirty = view->GetDirtyBounds();
    EXPECT_EQ(100.0f, dirty.X);
    EXPECT_EQ(50.0f, dirty.Y);

    // The left edge moves to -10 while the right stays at 120, giving width 130; the top stays at
    // 0 and the bottom becomes 305.
    view->AccumulateDirty(RectF(-10, 300, 5, 5));
    const RectF both = view->GetPendingChangeRect();
    EXPECT_EQ(-10.0f, both.X);
    EXPECT_EQ(0.0f, both.Y);
    EXPECT_EQ(130.0f, both.Width);
    EXPECT_EQ(305.0f, both.Height);
}

TEST_F(MapViewUpdateBookkeeping, SelectionBoxFollowsOnlyAMultiSelection)
{
    Open();
    CItem* a = AddChild(ITEM_REGION, RectF(40, 50, 30, 20));
    CItem* b = AddChild(ITEM_REGION, RectF(200, 150, 30, 20));
    Select(a);
    CBoundingMagic& box = view->GetSelectionBox();
    // An invalid box and an angle of 12 are planted so that a refresh touching either for a single
    // selection would show.
    box.SetValid(false);
    view->SetSelectionAngle(12.0);
    view->RefreshMultiSelectionBox();
    EXPECT_FALSE(box.IsValid());
    EXPECT_EQ(12.0, view->GetSelectionAngle());

    // The rectangle spans 30 to 250 across and 40 to 190 down, which encloses both children.
    base->SelectChildren(RectF(30, 40, 220, 150), PointF(-1, -1), true);
    ASSERT_TRUE(a->IsSelected() && b->IsSelected());
    ASSERT_TRUE(view->IsMultiSelection());
    view->RefreshMultiSelectionBox();
    EXPECT_TRUE(box.IsValid());
    EXPECT_EQ(0.0, view->GetSelectionAngle());
    EXPECT_EQ(0.0, box.GetPenWidth());
    const RectF expected = view->GetSelectionRect(false);
    const RectF bounds = box.GetBounds(0.0);
    EXPECT_NEAR(expected.X, bounds.X, 0.01);
    EXPECT_NEAR(expected.Y, bounds.Y, 0.01);
    EXPECT_NEAR(expected.GetRight(), bounds.GetRight(), 0.01);
    EXPECT_NEAR(expected.GetBottom(), bounds.GetBottom(), 0.01);
}

} // namespace
