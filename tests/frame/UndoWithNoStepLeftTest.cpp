// An Undo or a Redo with no step left to take reloads the map as it stands and lets the selection
// go. An item picked with the points tool leaves the landmass under it picked for editing, drawn
// as it is edited: let go, it is drawn again as it stands. The window then shows what a full
// re-render shows.
#include <string>
#include "ScreenStaleSupport.h"

using Gdiplus::PointF;

namespace {

constexpr int kUndo = 8023, kRedo = 8024;

struct NoStepCase {
    const char* name;
    const char* sample;
    PointF item;   // a click there picks an item of the sample
    int command;
};
void PrintTo(const NoStepCase& c, std::ostream* out) { *out << c.name; }

class NoStepLeft : public stale::SampleNodes, public ::testing::WithParamInterface<NoStepCase>
{};

TEST_P(NoStepLeft, LetsThePointsToolsPickGoAsAFullReRenderShows)
{
    const NoStepCase& c = GetParam();
    OpenSampleAsMain(c.sample);
    if (HasFatalFailure())
        return;
    Tool(TOOL_SELECT);
    Tap(c.item);
    ASSERT_TRUE(view->IsItemSelected()) << "an item picked";
    Tool(TOOL_POINTS_EDIT);
    view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_SEL_NODE;
    Tap(c.item);
    ASSERT_TRUE(view->IsItemSelected()) << "picked with the points tool";
    Check("picked with the points tool");
    const wxString undoBefore = doc->GetUndoString(), redoBefore = doc->GetRedoString();
    Step(c.command);
    EXPECT_FALSE(view->IsItemSelected()) << "the pick let go";
    EXPECT_EQ(doc->GetUndoString(), undoBefore);
    EXPECT_EQ(doc->GetRedoString(), redoBefore);
    Check(std::string(c.command == kUndo ? "Undo" : "Redo") + " with no step left");
}

const NoStepCase kNoStepCases[] = {
    {"CityPlotUndo", "City - Harrowford.vltx", PointF(489.5f, 225), kUndo},
    {"CityPlotRedo", "City - Harrowford.vltx", PointF(489.5f, 225), kRedo},
    {"DungeonLightUndo", "Dungeon - The Drowned Crypt.vltx", PointF(270.5f, 260.5f), kUndo},
    {"DungeonLightRedo", "Dungeon - The Drowned Crypt.vltx", PointF(270.5f, 260.5f), kRedo},
};
INSTANTIATE_TEST_SUITE_P(Samples, NoStepLeft, ::testing::ValuesIn(kNoStepCases),
                         [](const ::testing::TestParamInfo<NoStepCase>& info) { return std::string(info.param.name); });

} // namespace
