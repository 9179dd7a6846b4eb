// The stream and stairs bars end to end on a new map: a stream being clicked is finished when the
// user picks Rectangle on the stream bar, and the next drag makes a rectangular stream; spiral
// stairs with fixed proportions 2 : 1 chosen on the stairs bar, then platform stairs, reach the
// frame's stairs record whole.
#include <cmath>
#include <vector>
#include <wx/aui/aui.h>
#include <wx/choice.h>
#include <wx/uiaction.h>
#include "BarsOnAMap.h"
#include "controls/ComboSlider.h"
#include "frame/SettingsChangeEvent.h"
#include "items/landmass/LandmassItem.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "toolbars/dungeon/StairsToolbar.h"
#include "toolbars/dungeon/StreamToolbar.h"
#include "windows/ToolWnd.h"

namespace {

using Gdiplus::PointF;
using Gdiplus::RectF;

}  // namespace

using namespace barsonamap;

class DungeonBars : public BarsOnAMap
{
protected:
    // The bounds of an item's centre line (its drawn bounds add the stream's width).
    static RectF LineBounds(CItem* item)
    {
        RectF bounds;
        item->GetItemPath()->GetBounds(&bounds);
        return bounds;
    }
    std::vector<CItem*>& Streams() { return Items(ITEM_STREAM); }
};

TEST_F(DungeonBars, RectangleOnTheStreamBarFinishesTheStreamBeingDrawnAndTheDragDrawsARectangle)
{
    Open();
    frame->ToolSelection(TOOL_STREAM, TOOL_TYPE_CREATE, true, false);
    PumpFor(200);
    auto* bar = frame->m_toolOptionsWnd->GetBarAs<CStreamToolbar>(CToolOptionsWndWx::BAR_STREAM);
    ASSERT_TRUE(bar->IsShownOnScreen());
    // the line pen, chosen on the bar
    auto* pens = static_cast<wxChoice*>(bar->GetControl(CPenShapeToolbar::PEN_CHOICE));
    pens->SetSelection(1);
    wxCommandEvent choose(wxEVT_CHOICE, pens->GetId());
    choose.SetEventObject(pens);
    choose.SetInt(1);
    pens->GetEventHandler()->ProcessEvent(choose);
    ASSERT_TRUE(PumpUntil([&] { return frame->m_streamToolSettings.PenType == PEN_LINE; }, 3000));

    // three points of a stream, not yet finished
    window->SetFocus();
    const PointF a(150, 150), b(400, 180), c(450, 350);
    for (const PointF& p : {a, b, c})
        ClickScreen(OnScreen(p));
    CItem* drawn = view->GetToolItemOf(TOOL_STREAM);
    ASSERT_NE(drawn, nullptr);
    ASSERT_GE(drawn->GetNumberPoints(), 3);
    ASSERT_TRUE(Streams().empty());

    // Rectangle: the stream in progress is finished with its points before the shape changes
    ClickWindow(bar->GetControl(CPenShapeToolbar::RECTANGLE));
    ASSERT_TRUE(PumpUntil([&] { return Streams().size() == 1 && frame->m_streamToolSettings.ShapeKind == 0; }, 3000));
    EXPECT_EQ(frame->m_streamToolSettings.PenType, PEN_SHAPE);
    EXPECT_EQ(view->GetToolItemOf(TOOL_STREAM)->GetNumberPoints(), 0);
    const RectF first = LineBounds(Streams().front());
    EXPECT_NEAR(first.X, a.X, 3.0f);
    EXPECT_NEAR(first.GetRight(), c.X, 3.0f);
    EXPECT_NEAR(first.Y, a.Y, 3.0f);
    EXPECT_NEAR(first.GetBottom(), c.Y, 3.0f);

    // a drag makes a rectangular stream
    const PointF from(550, 200), to(850, 450);
    wxUIActionSimulator sim;
    MoveTo(OnScreen(from));
    sim.MouseDown();
    PumpFor(60);
    for (int step = 1; step <= 10; ++step) {
        const PointF at(from.X + (to.X - from.X) * step / 10, from.Y + (to.Y - from.Y) * step / 10);
        sim.MouseMove(OnScreen(at));
        PumpFor(30);
    }
    PumpFor(60);
    sim.MouseUp();
    ASSERT_TRUE(PumpUntil([&] { return Streams().size() == 2; }, 5000)) << "no stream was drawn";
    CItem* rectangle = Streams().back();
    const RectF bounds = LineBounds(rectangle);
    EXPECT_NEAR(bounds.X, from.X, 3.0f);
    EXPECT_NEAR(bounds.Y, from.Y, 3.0f);
    EXPECT_NEAR(bounds.GetRight(), to.X, 3.0f);
    EXPECT_NEAR(bounds.GetBottom(), to.Y, 3.0f);
    EXPECT_GE(rectangle->GetItemPath()->GetPointCount(), 4);
    MaybeScreenshot("stream-rectangle");
}

TEST_F(DungeonBars, SpiralStairsWithFixedProportionsReachTheFramesStairsRecord)
{
    Open();
    frame->ToolSelection(TOOL_STAIRS, TOOL_TYPE_CREATE, true, false);
    PumpFor(200);
    auto* bar = frame->m_toolOptionsWnd->GetBarAs<CStairsToolbar>(CToolOptionsWndWx::BAR_STAIRS);
    ASSERT_TRUE(bar->IsShownOnScreen());
    ClickWindow(bar->GetControl(CStairsToolbar::SPIRAL));
    PumpFor(100);
    ASSERT_TRUE(bar->GetControl(CStairsToolbar::PROPORTIONS)->IsShownOnScreen());
    wxWindow* check = bar->GetControl(CStairsToolbar::PROPORTIONS);
    // the box stands right of the text
    ClickScreen(check->ClientToScreen(wxPoint(check->GetClientSize().x - 8, check->GetClientSize().y / 2)));
    ASSERT_TRUE(PumpUntil([&] { return frame->m_stairsToolSettings.FixedProportions; }, 3000));

    wxWindow* width = bar->GetField(CStairsToolbar::WIDTH)->GetTextCtrl();
    ClickScreen(width->ClientToScreen(wxPoint(12, width->GetClientSize().y / 2)));
    wxUIActionSimulator sim;
    sim.Char('a', wxMOD_CONTROL);
    PumpFor(30);
    sim.Text("2");
    ASSERT_TRUE(PumpUntil([&] { return frame->m_stairsToolSettings.ProportionWidth == 2; }, 3000));

    const CStairsToolSettings& record = frame->m_stairsToolSettings;
    EXPECT_EQ(record.StairKind, STAIR_TYPE_SPIRAL);
    EXPECT_TRUE(record.FixedProportions);
    EXPECT_EQ(record.ProportionWidth, 2);
    EXPECT_EQ(record.ProportionHeight, 1);
    EXPECT_EQ(record.PenType, PEN_LINE);
    MaybeScreenshot("stairs-spiral");

    // platform stairs: the record arrives whole, its proportions kept
    ClickWindow(bar->GetControl(CStairsToolbar::PLATFORM));
    ASSERT_TRUE(PumpUntil([&] { return record.StairKind == STAIR_TYPE_PLATFORM; }, 3000));
    EXPECT_TRUE(record.FixedProportions);
    EXPECT_EQ(record.ProportionWidth, 2);
    EXPECT_EQ(record.ProportionHeight, 1);
    wxString shots;
    if (wxGetEnv("VLT_SHOT_DIR", &shots) && !shots.empty()) {
        // the four bars at the three interface sizes, for looking at
        for (UISize size : {UI_SIZE_SMALL, UI_SIZE_MEDIUM, UI_SIZE_LARGE}) {
            frame->m_toolOptionsWnd->SetUISize(size);
            for (ToolSubType tool : {TOOL_STREAM, TOOL_PATH, TOOL_WALL, TOOL_STAIRS}) {
                frame->ToolSelection(tool, TOOL_TYPE_CREATE, true, false);
                PumpFor(200);
                MaybeScreenshot(wxString::Format("dungeon-bar-%d-%d", int(tool), int(size)));
            }
        }
    }
}
