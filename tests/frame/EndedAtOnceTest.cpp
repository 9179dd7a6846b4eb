// An item drawn with a multi-click tool and ended with a click on the tool's button in the tools
// palette right after its last click, before the program has settled that click, and a click on
// the map right after the button: the item made holds every point clicked before the button, and
// the click after it starts the next item, whatever the program was still doing.
#include <cmath>
#include <sstream>
#include <wx/tglbtn.h>
#include "ClickedPoints.h"
#include "ScreenStaleSupport.h"
#include "UserTyping.h"
#include "windows/ToolWnd.h"

using namespace Gdiplus;

namespace {

constexpr int kUndo = 8023;

using clicked::PathPoints;

using clicked::Holds;
using clicked::Text;

class EndedAtOnce : public stale::Fixture
{
protected:
    std::vector<CItem*>& Items(ToolSubType tool, ItemType kind, CLandmassItem* on)
    {
        static std::vector<CItem*> none;
        if (tool == TOOL_LANDMASS) {
            landmasses.assign(doc->DocVarsGetPointer()->m_landmasses.begin(),
                              doc->DocVarsGetPointer()->m_landmasses.end());
            return landmasses;
        }
        return on != nullptr ? on->lists[kind] : none;
    }
    // Clicks all points but the last settled, then the last click, the tool's button and a click
    // at next sent together, handled as the program takes them. Checks what was made and started.
    void DrawAndEndAtOnce(ToolSubType tool, ItemType kind, CLandmassItem* on, const std::vector<PointF>& points,
                          PointF next)
    {
        const size_t before = Items(tool, kind, on).size();
        for (size_t i = 0; i + 1 < points.size(); ++i)
            Click(points[i]);
        MoveTo(points.back());
        wxBitmapToggleButton* button = frame->m_toolWnd->GetToolButton(int(tool));
        ASSERT_NE(button, nullptr);
        const wxRect shown = button->GetScreenRect().Intersect(frame->m_toolWnd->GetScreenRect());
        ASSERT_GT(shown.GetWidth() * shown.GetHeight(), 0) << "the button is in the palette's view";
        const wxPoint centre(shown.x + shown.width / 2, shown.y + shown.height / 2);
        ASSERT_TRUE(user::SendTogether({{false, {}}, {true, centre}, {false, {}}, {true, OnScreen(next)}, {false, {}}}));
        PumpUntil([&] { return Items(tool, kind, on).size() > before; }, 5000);
        PumpFor(300);
        Settle();
        ASSERT_EQ(Items(tool, kind, on).size(), before + 1) << "one item is made";
        const std::vector<PointF> clicks = PathPoints(Items(tool, kind, on).back()->GetItemClickPath());
        for (const PointF& p : points)
            EXPECT_TRUE(Holds(clicks, p)) << "(" << p.X << ", " << p.Y << ") is missing from" << Text(clicks);
        EXPECT_FALSE(Holds(clicks, next)) << "the click after the button joined the item:" << Text(clicks);
        CItem* started = view->GetToolItemOf(tool);
        ASSERT_NE(started, nullptr);
        EXPECT_TRUE(Holds({started->GetStartingPoint()}, next))
            << "the click after the button starts the next item, which starts at (" << started->GetStartingPoint().X
            << ", " << started->GetStartingPoint().Y << ")";
    }
    std::vector<CItem*> landmasses;
};

} // namespace

// The river drawn as a new user does: on a landmass, with the tool's own settings.
TEST_F(EndedAtOnce, ARiverOnALandmassKeepsItsLastClick)
{
    Open();
    ASSERT_NE(frame->m_toolWnd, nullptr);
    Draw(TOOL_LANDMASS, {PointF(60, 60), PointF(760, 60), PointF(760, 700), PointF(60, 700)});
    ASSERT_EQ(doc->DocVarsGetPointer()->m_landmasses.size(), 2u);
    CLandmassItem* land = doc->DocVarsGetPointer()->m_landmasses.back();
    Choose(TOOL_RIVER, kDefaults);
    DrawAndEndAtOnce(TOOL_RIVER, ITEM_RIVER, land,
                     {PointF(200, 160), PointF(300, 300), PointF(260, 420), PointF(380, 560)}, PointF(500, 200));
}

TEST_F(EndedAtOnce, TheOtherToolsEndedByTheirButtonKeepTheirLastClick)
{
    Open();
    ASSERT_NE(frame->m_toolWnd, nullptr);
    struct Row {
        ToolSubType tool;
        ItemType kind;
        const char* name;
    };
    const Row rows[] = {
        {TOOL_LINE, ITEM_LINE, "line"},       {TOOL_ROAD, ITEM_ROAD, "road"},
        {TOOL_WALL, ITEM_WALL, "wall"},       {TOOL_CORRIDOR, ITEM_CORRIDOR, "corridor"},
        {TOOL_LANDMASS, ITEM_LANDMASS, "landmass"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Choose(row.tool);
        DrawAndEndAtOnce(row.tool, row.kind, Base(), {PointF(120, 160), PointF(420, 200), PointF(360, 460)},
                         PointF(600, 120));
        view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, true, false, false);
        PumpFor(50);
        Menu(kUndo);
    }
}
