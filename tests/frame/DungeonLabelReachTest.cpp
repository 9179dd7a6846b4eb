// Labels typed into rooms and corridors whose text runs out over the walls and past them: the
// window shows the whole label, as the export draws it, after typing it, after moving it with
// the arrow keys and after an undo.
#include "LayersRows.h"
#include "items/annotation/LabelItem.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/RoomItem.h"

using namespace Gdiplus;

namespace {

struct LabelCase {
    const char* name;
    bool corridor;
    PointF at;   // where the label is typed
    int arrow;   // the arrow key that then moves it further out
};

// (the walls' fixture for its clicks on the rows of the layers window)
class DungeonLabelReach : public layersrows::Walls, public ::testing::WithParamInterface<LabelCase>
{
protected:
    CRoomItem* Room(const RectF& box) { return static_cast<CRoomItem*>(DrawSquareRoom(box)); }
    CCorridorItem* Corridor(const std::vector<PointF>& points)
    {
        Draw(TOOL_CORRIDOR, points);
        PumpFor(200);
        return List(ITEM_CORRIDOR).empty() ? nullptr : static_cast<CCorridorItem*>(List(ITEM_CORRIDOR).back());
    }
    // A label typed with the label tool at the point, finished by a click on the empty map.
    void TypeLabel(PointF at, const char* text)
    {
        Choose(TOOL_LABEL);
        Click(at);
        wxUIActionSimulator().Text(text);
        PumpFor(100);
        Click(PointF(760, 560));
        Settle();
    }
    // Presses of the arrow key on the map window, with the transform tool.
    void Arrows(int key, int presses)
    {
        frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
        PumpFor(50);
        window->SetFocus();
        wxUIActionSimulator sim;
        for (int i = 0; i < presses; ++i) {
            sim.Char(key);
            PumpFor(40);
        }
        Settle(400);
    }
};

TEST_P(DungeonLabelReach, LabelsOverAndPastTheWallsShowWhole)
{
    const LabelCase& c = GetParam();
    Open(800, 600);
    ASSERT_FALSE(HasFatalFailure());
    BecomeMainFrame(frame);  // the frame the view's selection notices go to
    CParentItem* area = nullptr;
    if (c.corridor)
        area = Corridor({PointF(450, 80), PointF(450, 400)});
    else
        area = Room(RectF(100, 100, 160, 150));
    ASSERT_NE(area, nullptr);
    TypeLabel(c.at, "Guard Room");
    ASSERT_EQ(area->GetItemArrayForItem(ITEM_LABEL)->size(), 1u) << "the label went into the area";
    CItem* label = area->GetItemArrayForItem(ITEM_LABEL)->front();
    const RectF text = label->GetRotatedBounds();
    const RectF outline = area->GetBounds(false);
    EXPECT_FALSE(outline.Contains(text)) << "the label runs past the area";

    stale::Difference d = AgainstDirectRender();
    EXPECT_EQ(d.pixels, 0) << "typed: " << d.Text();

    // its row in the layers window clicked, as a user picks out one child of a room
    const char* group = c.corridor ? "Corridors" : "Closed Areas";
    const std::string owner = Name(area);
    ClickTreeAt(OnLabel({"Canvas", group, owner, "Labels", "Guard Room"}), false);
    ASSERT_TRUE(label->IsSelected()) << "the label's row selects it";
    const RectF before = label->GetRotatedBounds();
    Arrows(c.arrow, 12);
    const RectF after = label->GetRotatedBounds();
    EXPECT_GT(std::abs(after.X - before.X) + std::abs(after.Y - before.Y), 5.0f) << "the arrows moved it";
    d = AgainstDirectRender();
    EXPECT_EQ(d.pixels, 0) << "moved further out: " << d.Text();

    Menu(8023);
    d = AgainstDirectRender();
    EXPECT_EQ(d.pixels, 0) << "the move undone: " << d.Text();
}

const LabelCase kCases[] = {
    {"RoomRightWall", false, PointF(250, 175), WXK_RIGHT},
    {"RoomBottomWall", false, PointF(180, 262), WXK_DOWN},
    {"CorridorSide", true, PointF(470, 180), WXK_RIGHT},
};
INSTANTIATE_TEST_SUITE_P(Areas, DungeonLabelReach, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

} // namespace
