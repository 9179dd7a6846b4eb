// The sample crypt's cave, cut and pasted (it lands at the map's corner) and dragged so that part
// of it lies off the map's left edge: its bounds start at a negative x that is not whole. The
// window then shows what a full re-render shows, the cave's edge in the same column.
#include <cmath>
#include <string>
#include "ScreenStaleSupport.h"
#include "archive/art/ShippedData.h"

using namespace Gdiplus;

namespace {

constexpr int kUndo = 8023;

class CaveOffTheLeftEdge : public stale::SampleNodes
{
protected:
    void SetUp() override
    {
        stale::SampleNodes::SetUp();
        ASSERT_GT(InstallShippedData(VLT_RESOURCES_DIR, GetDataPath()), 0);
        OpenSampleAsMain("Dungeon - The Drowned Crypt.vltx");
    }
};

TEST_F(CaveOffTheLeftEdge, DraggedCaveMatchesAFullRender)
{
    ASSERT_FALSE(HasFatalFailure());
    Tool(TOOL_SELECT);
    Tap(PointF(1050, 284));
    CItem* cave = view->GetFirstSelectedItem();
    ASSERT_NE(cave, nullptr);
    ASSERT_EQ(cave->GetItemType(), ITEM_CAVE);
    Step(wxID_CUT);
    Step(wxID_PASTE);
    view->ForcedDeselectAllItems(true);
    Settle();
    Check("pasted");

    // Each drag starts from the pasted place (the move undone after it).
    const PointF from(52, 141);
    const struct {
        float dx, dy;
    } drags[] = {{-10, -10}, {-3, -3}, {-20, -20}, {10, 10}, {-11, 0}};
    bool offLeft = false;
    for (const auto& d : drags) {
        const std::string name = "dragged by (" + std::to_string(int(d.dx)) + ", " + std::to_string(int(d.dy)) + ")";
        SCOPED_TRACE(name);
        Tool(TOOL_SELECT);
        Tap(from);
        cave = view->GetFirstSelectedItem();
        ASSERT_NE(cave, nullptr);
        ASSERT_EQ(cave->GetItemType(), ITEM_CAVE);
        Tool(TOOL_TRANSFORM);
        const PointF to(from.X + d.dx, from.Y + d.dy);
        DragThrough({from, PointF((from.X + to.X) / 2, (from.Y + to.Y) / 2), to});
        ASSERT_EQ(view->GetFirstSelectedItem(), cave);
        RectF outline;
        cave->GetItemPath()->GetBounds(&outline);
        if (outline.X < 0 && outline.X != std::floor(outline.X))
            offLeft = true;
        // What the release redraws (the moved box) holds the cave's picture.
        RectF picture = cave->GetBoundsWithDangle(), redrawn = cave->GetRotatedBounds();
        EXPECT_TRUE(redrawn.Contains(picture)) << "picture x " << picture.X << " width " << picture.Width
                                               << ", redrawn x " << redrawn.X << " width " << redrawn.Width;
        Check(name);
        Step(kUndo);
        Check(name + ", undone");
    }
    EXPECT_TRUE(offLeft) << "some drag takes the cave past the map's left edge";
}

} // namespace
