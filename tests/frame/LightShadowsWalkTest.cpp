// Light sources beside the walls and structures that cast their shadows, on a new map shown at
// 100, 37 and 300 %: the wall, the structure and the light each moved with the pointer, scaled,
// turned and flipped from the Edit menu, the wall shortened by its end point and deleted; each
// step undone and done again. After every step the window shows what drawing the whole document
// again shows, and the undo gives back the file the map had.
#include <cmath>
#include <functional>
#include <string>
#include <vector>
#include <wx/ffile.h>
#include "ScreenStaleSupport.h"
#include "geometry/BoundingMagic.h"

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr int kUndo = 8023, kRedo = 8024, kDelete = 8030;

class LightShadowsWalk : public stale::Synthesized, public ::testing::WithParamInterface<double>
{
protected:
    void SelectAt(PointF at, ToolSubType tool = TOOL_TRANSFORM)
    {
        frame->ToolSelection(tool, TOOL_TYPE_EDIT, true, false);
        Settle(200);
        window->SetFocus();
        view->ForcedDeselectAllItems(true);
        Settle();
        Tap(at);
    }
    std::vector<CItem*> OfKind(ItemType kind)
    {
        std::vector<CItem*> all = AllItems(), out;
        for (size_t i = 0; i < all.size(); ++i) {
            if (all[i]->GetItemType() == kind)
                out.push_back(all[i]);
            all[i]->GetAllChildrenVector(&all);
        }
        return out;
    }
    void StepUndoRedo(const std::string& name, const std::function<void()>& step)
    {
        const std::string before = Bytes();
        step();
        const std::string made = Bytes();
        EXPECT_TRUE(made != before) << name << " changed nothing";
        Check(name);
        Step(kUndo);
        EXPECT_TRUE(Bytes() == before) << name << ", undone: the map is not as before the step";
        Check(name + ", undone");
        Step(kRedo);
        EXPECT_TRUE(Bytes() == made) << name << ", redone: the map is not as the step left it";
        Check(name + ", redone");
        Step(kUndo);
    }
};

TEST_P(LightShadowsWalk, WallsAndStructuresMovedBesideALightShowAsAFullReRender)
{
    OpenBlankMap(GetParam());
    if (HasFatalFailure())
        return;
    const MainFrameTarget target(frame);
    Use(TOOL_WALL, PEN_LINE);
    ClickPath(PointF(150, 180), PointF(250, 200), PointF(350, 220));
    Use(TOOL_STRUCTURE, kDefaults);
    Pull(PointF(300, 320), PointF(360, 380));
    Use(TOOL_LIGHT, kDefaults);
    Pull(PointF(250, 280), PointF(260, 290));
    ASSERT_EQ(OfKind(ITEM_WALL).size(), 1u);
    ASSERT_EQ(OfKind(ITEM_STRUCTURE).size(), 1u);
    ASSERT_EQ(OfKind(ITEM_LIGHT_SOURCE).size(), 1u);
    Check("drawn");
    const struct {
        const char* what;
        PointF at;
    } picks[] = {{"the wall", PointF(200, 190)}, {"the structure", PointF(330, 322)}, {"the light", PointF(255, 285)}};
    for (const auto& pick : picks) {
        SCOPED_TRACE(pick.what);
        const auto select = [&] {
            SelectAt(pick.at);
            ASSERT_EQ(view->GetVectorSelectedIDs().size(), 1u) << "picked";
        };
        select();
        if (HasFatalFailure())
            return;
        StepUndoRedo("moved with the pointer", [&] { Pull(pick.at, PointF(pick.at.X + 37, pick.at.Y + 23)); });
        select();
        StepUndoRedo("scaled by the corner handle", [&] {
            CItem* item = view->GetFirstSelectedItem();
            const PointF corner =
                item->boundingBox.GetHandlePosition(CBoundingMagic::HANDLE_BOTTOM_RIGHT, item->GetRotationAngle());
            DragThrough({corner, PointF(corner.X + 10, corner.Y + 8), PointF(corner.X + 24, corner.Y + 16)});
        });
        for (int id : {8035, 8036, 8037}) {
            select();
            StepUndoRedo("Edit menu command " + std::to_string(id), [&] { Step(id); });
        }
        select();
        StepUndoRedo("deleted", [&] { Step(kDelete); });
    }
    // the wall shortened: its end point dragged towards its start with the points edit tool
    frame->ToolSelection(TOOL_POINTS_EDIT, TOOL_TYPE_EDIT, true, false);
    Settle(200);
    view->ForcedDeselectAllItems(true);
    view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_SEL_NODE;
    Tap(PointF(200, 190));
    ASSERT_TRUE(OfKind(ITEM_WALL).front()->IsSelected()) << "the wall picked for its points";
    view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_MOVE_NODE;
    StepUndoRedo("the wall shortened", [&] { DragThrough({PointF(350, 220), PointF(320, 214), PointF(260, 202)}); });
}

INSTANTIATE_TEST_SUITE_P(Zooms, LightShadowsWalk, ::testing::Values(1.0, 0.37, 3.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return "Percent" + std::to_string(int(std::lround(info.param * 100)));
                         });

} // namespace
