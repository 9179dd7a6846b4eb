// The boundary: its own records only, hits near its line, and a line drawn in every state.
#include <gtest/gtest.h>

#include "items/overland/ClosedAreaTestSupport.h"
#include "properties/overland/LakeProperties.h"

using namespace Gdiplus;
using areatest::Alpha;
using areatest::Canvas;
using areatest::Near;
using areatest::Slot;

namespace {

// Checks a boundary item through one fixture: a 100 px square from (20, 20) to (120, 120) with a 2
// px opaque blue outline, fill, texture and shadow off, and a render slot attached last. The tests
// change the item's public properties directly, or pass records through SetProperties, then look
// at the slot, the cached box, hit results or sampled pixels. The slot is declared before the
// item, so it is destroyed after the item that was given its address.
struct Border {
    Border()
    {
        boundary.properties.m_fill.SetShow(false);
        boundary.properties.m_texture.SetShow(false);
        boundary.properties.m_shadow.SetShow(false);
        boundary.properties.m_outline.SetShow(true);
        boundary.properties.m_outline.SetSize(2);
        boundary.properties.m_outline.SetStyle(OUTLINE_STYLE_SOLID);
        boundary.properties.m_outline.SetOpacity(100);
        boundary.properties.m_outline.SetColor(Color(0xFF0000FF));
        boundary.SetRect(RectF(20, 20, 100, 100));
        boundary.AssignRenderBitmap(&slot.bitmap);
    }
    Slot slot;
    CBoundaryItem boundary;
};

} // namespace

TEST(BoundaryProperties, OnlyItsOwnRecordPasses)
{
    Border b;
    CRegionProperties region;
    CLakeProperties lake;
    EXPECT_FALSE(b.boundary.SetProperties(&region));
    EXPECT_FALSE(b.boundary.SetProperties(&lake));

    // An equal copy is refused as no change; the same copy is taken once its name differs.
    CBoundaryProperties same = b.boundary.properties;
    EXPECT_FALSE(b.boundary.SetProperties(&same));
    same.m_name.SetName("Border");
    EXPECT_TRUE(b.boundary.SetProperties(&same));
    EXPECT_EQ(b.slot.bitmap, nullptr);  // a name alone is not re-rendered

    // Copied after the rename was accepted, so the show flag is the one difference. The refusal
    // under the lock and the acceptance after it use this same record, which pins the refusal on
    // the lock.
    CBoundaryProperties hidden = b.boundary.properties;
    hidden.m_outline.SetShow(false);
    b.boundary.propertiesLocked = true;
    EXPECT_FALSE(b.boundary.SetProperties(&hidden));
    b.boundary.propertiesLocked = false;

    // The show flag alone re-renders without refreshing the box; the size refreshes it.
    b.boundary.cachedBounds = RectF(1, 2, 3, 4);
    EXPECT_TRUE(b.boundary.SetProperties(&hidden));
    EXPECT_NE(b.slot.bitmap, nullptr);
    EXPECT_EQ(b.boundary.cachedBounds.X, 1.0f);
    // Carries the hidden flag over, so just the size differs, 6 against 2. The box then reads -1,
    // the marker of a dropped cache, and not a newly worked out left edge.
    CBoundaryProperties thick = b.boundary.properties;
    thick.m_outline.SetSize(6);
    EXPECT_TRUE(b.boundary.SetProperties(&thick));
    EXPECT_EQ(b.boundary.cachedBounds.X, -1.0f);
}

TEST(BoundaryBounds, WidenedByTheLineWhetherShownOrNot)
{
    Border b;
    for (bool show : {true, false}) {
        b.boundary.properties.m_outline.SetShow(show);
        b.boundary.properties.m_outline.SetSize(6);
        // The box grows by the full line size on each side: 20 - 6 = 14 on the left, and 100 + 2 *
        // 6 = 112 across.
        EXPECT_EQ(b.boundary.GetBounds(false).X, 14.0f) << show;
        EXPECT_EQ(b.boundary.GetBounds(false).Width, 112.0f) << show;
    }
}

TEST(BoundaryHitTest, NearTheLineOnlyOutsideTheBoundaryAndPartitionTools)
{
    struct Case {
        const char* name;
        ToolSubType viewTool;  // the tool in the tested context
        ToolSubType ownTool;   // the item's own last context
        bool selected;
        PointF point;
        bool hit;
    };
    // The square's sides lie at 20 and 120, so (70, 16) is 4 px above the top side and (70, 12) is
    // 8 px above it; the reach ends somewhere between. The boundary tool row sets the tool in the
    // passed context alone, so its hit inside the square can't come from the item's own context.
    const Case cases[] = {
        {"4 px off the line", TOOL_SELECT, TOOL_SELECT, false, PointF(70, 16), true},
        {"4 px off the closing side", TOOL_SELECT, TOOL_SELECT, false, PointF(16, 70), true},
        {"8 px off the line", TOOL_SELECT, TOOL_SELECT, false, PointF(70, 12), false},
        {"inside, unselected", TOOL_SELECT, TOOL_SELECT, false, PointF(70, 70), false},
        {"inside, selected", TOOL_SELECT, TOOL_SELECT, true, PointF(70, 70), false},
        {"boundary tool", TOOL_BOUNDARY, TOOL_SELECT, false, PointF(70, 70), true},
        {"partition tool", TOOL_PARTITION, TOOL_PARTITION, false, PointF(70, 70), true},
    };
    for (const Case& c : cases) {
        // A new item per row keeps the selection and tool of one row out of the next.
        Border b;
        b.boundary.selected = c.selected;
        b.boundary.WriteAppData().m_nToolSubType = c.ownTool;
        CAppData context;
        context.m_nToolSubType = c.viewTool;
        context.m_ptDown = c.point;
        EXPECT_EQ(b.boundary.ContainsPoint(context), c.hit) << c.name;
    }
}

TEST(BoundaryDrawing, TheLineIsDrawnWhateverTheShowFlag)
{
    Border b;
    b.boundary.properties.m_outline.SetShow(false);
    Canvas canvas(200, 200);
    b.boundary.Draw(&canvas.graphics, false, false, 1.0);
    EXPECT_TRUE(Near(canvas.At(20, 70), 0xFF0000FF, 8));
    EXPECT_EQ(Alpha(canvas.At(70, 70)), 0);

    // The wireframe states: black (outline hidden), 2 px at zoom 1, nothing inside.
    b.boundary.properties.m_outline.SetSize(8);
    // With the fill switched on, a clear middle shows that the dragging state leaves it out, not
    // that there was nothing to fill.
    b.boundary.properties.m_fill.SetShow(true);
    b.boundary.WriteAppData().m_bDragging = true;
    Canvas wire(200, 200);
    b.boundary.Draw(&wire.graphics, false, false, 1.0);
    EXPECT_TRUE(Near(wire.At(20, 70), 0xFF000000, 8));
    // An 8 px line centred on x = 20 would reach to 24 and cover this pixel; the 2 px wireframe
    // line ends at 21.
    EXPECT_EQ(Alpha(wire.At(23, 70)), 0);
    EXPECT_EQ(Alpha(wire.At(70, 70)), 0);
}

TEST(BoundaryDrawing, TheInnerStrokeShowsOnlyInside)
{
    Border b;
    b.boundary.properties.m_shadow.Set(true, 16, 100, Color(0xFFFF0000));
    // Emptied first, so that a bitmap found afterwards must come from the PreRenderItem call.
    b.slot.bitmap = nullptr;
    b.boundary.PreRenderItem(false, wxString(), RectF());
    ASSERT_NE(b.slot.bitmap, nullptr);
    const RectF bounds = b.boundary.GetBounds(false);
    // Takes map coordinates. The bitmap's top-left pixel stands for the corner of the bounds, so
    // with bounds starting at 18, map x = 24 would be column 6.
    auto at = [&](float x, float y) {
        return areatest::PixelOf(b.slot.bitmap, static_cast<int>(x - bounds.X), static_cast<int>(y - bounds.Y));
    };
    // 4 px inside the left side: past the 2 px line, which ends at 21, but still within the red
    // band.
    const ARGB inside = at(24, 70);
    EXPECT_GT(Alpha(inside), 60);
    EXPECT_GT((inside >> 16) & 0xFF, (inside & 0xFF));  // red band, not the blue line
    EXPECT_EQ(Alpha(at(70, 70)), 0);                    // the middle stays clear
    EXPECT_EQ(Alpha(at(bounds.X, 70)), 0);              // and nothing outside the line
}
