// The cave and corridor bars end to end on a new map: "Line" chosen on the cave bar reaches the
// frame's cave record and the next cave clicked out has straight edges through the clicks; the
// cave bar's New and Add (stock ids) set the draw mode and open no map; "Merge" cleared on the
// corridor bar reaches the frame's corridor record.
#include <algorithm>
#include <cmath>
#include <vector>
#include <wx/aui/aui.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>
#include "BarsOnAMap.h"
#include "frame/SettingsChangeEvent.h"
#include "items/landmass/LandmassItem.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "toolbars/dungeon/CaveToolbar.h"
#include "toolbars/dungeon/CorridorToolbar.h"
#include "windows/ToolWnd.h"

namespace {

using Gdiplus::PointF;

}  // namespace

using namespace barsonamap;

class CaveAndCorridorBars : public BarsOnAMap
{
protected:
    std::vector<CItem*>& Caves() { return Items(ITEM_CAVE); }
};

TEST_F(CaveAndCorridorBars, LineOnTheCaveBarReachesTheFrameAndTheNextCaveHasStraightEdges)
{
    Open();
    frame->ToolSelection(TOOL_CAVE, TOOL_TYPE_CREATE, true, false);
    PumpFor(200);
    auto* bar = frame->m_toolOptionsWnd->GetBarAs<CCaveToolbar>(CToolOptionsWndWx::BAR_CAVE);
    ASSERT_TRUE(bar->IsShownOnScreen());
    ASSERT_EQ(frame->m_caveToolSettings.PenType, PEN_FRACTAL) << "the cave tool starts with the fractal pen";
    // "Line" (the choice's own drop-down list is not driven here)
    auto* pens = static_cast<wxChoice*>(bar->GetControl(CAreaToolbar::PEN_CHOICE));
    pens->SetSelection(PEN_LINE);
    wxCommandEvent choose(wxEVT_CHOICE, pens->GetId());
    choose.SetEventObject(pens);
    choose.SetInt(PEN_LINE);
    pens->GetEventHandler()->ProcessEvent(choose);
    ASSERT_TRUE(PumpUntil([&] { return frame->m_caveToolSettings.PenType == PEN_LINE; }, 3000));
    EXPECT_EQ(frame->m_caveToolSettings.FractalFactor, CCaveToolSettings().FractalFactor) << "the rest whole";
    MaybeScreenshot("cave-bar-line");

    // four clicks, then a right click finishes the cave
    window->SetFocus();
    const std::vector<PointF> clicks = {PointF(200, 150), PointF(600, 170), PointF(580, 500), PointF(220, 460)};
    for (const PointF& p : clicks)
        ClickScreen(OnScreen(p));
    ASSERT_TRUE(Caves().empty());
    ClickScreen(OnScreen(PointF(220, 460)), wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(PumpUntil([&] { return Caves().size() == 1; }, 5000)) << "no cave was made";

    // straight edges: the outline has no point but the clicks (a fractal edge adds many between)
    Gdiplus::GraphicsPath* outline = Caves().front()->GetItemPath();
    ASSERT_NE(outline, nullptr);
    const int count = outline->GetPointCount();
    ASSERT_GE(count, 4);
    std::vector<PointF> points(count);
    outline->GetPathPoints(points.data(), count);
    for (const PointF& p : points) {
        double nearest = 1e9;
        for (const PointF& c : clicks)
            nearest = std::min(nearest, std::hypot(double(p.X - c.X), double(p.Y - c.Y)));
        EXPECT_LT(nearest, 2.0) << p.X << ", " << p.Y;
    }
    for (const PointF& c : clicks) {
        double nearest = 1e9;
        for (const PointF& p : points)
            nearest = std::min(nearest, std::hypot(double(p.X - c.X), double(p.Y - c.Y)));
        EXPECT_LT(nearest, 2.0) << "the outline passes through each click";
    }
    MaybeScreenshot("cave-line-drawn");
}

TEST_F(CaveAndCorridorBars, NewAndAddOnTheCaveBarSetTheDrawModeAndOpenNoMap)
{
    Open();
    frame->ToolSelection(TOOL_CAVE, TOOL_TYPE_CREATE, true, false);
    PumpFor(200);
    auto* bar = frame->m_toolOptionsWnd->GetBarAs<CCaveToolbar>(CToolOptionsWndWx::BAR_CAVE);
    ASSERT_TRUE(bar->IsShownOnScreen());
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    const size_t documents = manager->GetDocumentsVector().size();
    DialogScript script([](wxDialog*) { return int(wxID_CANCEL); });

    ClickWindow(bar->GetControl(CAreaToolbar::ADD));
    ASSERT_TRUE(PumpUntil([&] { return frame->m_caveToolSettings.DrawMode == 1; }, 3000));
    ClickWindow(bar->GetControl(CAreaToolbar::NEW));
    ASSERT_TRUE(PumpUntil([&] { return frame->m_caveToolSettings.DrawMode == 0; }, 3000));
    // the pressed New clicked again stays pressed
    ClickWindow(bar->GetControl(CAreaToolbar::NEW));
    PumpFor(300);
    EXPECT_TRUE(static_cast<wxBitmapToggleButton*>(bar->GetControl(CAreaToolbar::NEW))->GetValue());
    EXPECT_EQ(frame->m_caveToolSettings.DrawMode, 0);
    EXPECT_EQ(manager->GetDocumentsVector().size(), documents) << "no new map";
    EXPECT_TRUE(script.seen.empty()) << "no new-map dialog";
    EXPECT_EQ(frame->GetCurrentView(), view);
}

TEST_F(CaveAndCorridorBars, MergeClearedOnTheCorridorBarReachesTheFrame)
{
    Open();
    frame->ToolSelection(TOOL_CORRIDOR, TOOL_TYPE_CREATE, true, false);
    PumpFor(200);
    auto* bar = frame->m_toolOptionsWnd->GetBarAs<CCorridorToolbar>(CToolOptionsWndWx::BAR_CORRIDOR);
    ASSERT_TRUE(bar->IsShownOnScreen());
    ASSERT_TRUE(frame->m_corridorToolSettings.Merge) << "corridors merge by default";
    auto* merge = static_cast<wxCheckBox*>(bar->GetControl(CPenRowToolbar::MERGE));
    EXPECT_TRUE(merge->GetValue());
    const MapPenType pen = frame->m_corridorToolSettings.PenType;
    ClickCheckBox(merge);
    ASSERT_TRUE(PumpUntil([&] { return !frame->m_corridorToolSettings.Merge; }, 3000));
    EXPECT_FALSE(merge->GetValue());
    EXPECT_EQ(frame->m_corridorToolSettings.PenType, pen);
    MaybeScreenshot("corridor-bar-merge-off");
}
