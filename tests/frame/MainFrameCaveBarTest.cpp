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
#include "FrameDriving.h"
#include "frame/SettingsChangeEvent.h"
#include "items/landmass/LandmassItem.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "toolbars/dungeon/CaveToolbar.h"
#include "toolbars/dungeon/CorridorToolbar.h"
#include "windows/ToolWnd.h"

namespace {

using Gdiplus::PointF;

void MoveTo(const wxPoint& screen)
{
    wxUIActionSimulator sim;
    sim.MouseMove(screen);
    PumpUntil([&] { return wxGetMousePosition() == screen; }, 2000);
    PumpFor(40);
}

void ClickScreen(const wxPoint& screen, int button = wxMOUSE_BTN_LEFT)
{
    MoveTo(screen);
    wxUIActionSimulator().MouseClick(button);
    PumpFor(150);
}

void ClickWindow(wxWindow* window)
{
    const wxSize size = window->GetClientSize();
    ClickScreen(window->ClientToScreen(wxPoint(size.x / 2, size.y / 2)));
}

void ClickCheckBox(wxWindow* box)
{
    ClickScreen(box->ClientToScreen(wxPoint(8, box->GetClientSize().y / 2)));
}

}  // namespace

class CaveAndCorridorBars : public MapFrameFixture
{
protected:
    void Open()
    {
        frame = MakeMapFrame();
        doc = NewBlankMap(frame, 1000, 800);
        ASSERT_NE(doc, nullptr);
        frame->SetSize(wxRect(0, 0, 1800, 1000));
        // room for the map: the tools pane goes
        wxAuiPaneInfo& tools = frame->GetAuiManager().GetPane(frame->m_toolWnd);
        if (tools.IsOk()) {
            tools.Hide();
            frame->GetAuiManager().Update();
        }
        PumpFor(300);
        view = frame->GetCurrentView();
        ASSERT_NE(view, nullptr);
        window = view->GetScrolledWindow();
        view->ZoomTo(PointF(0, 0), 1.0);
        view->SetScrollPosition(wxPoint(0, 0));
        PumpFor(100);
        // the bars post to the application's main frame: this frame here
        SetMainFrameTargetForTesting(frame);
    }
    void TearDown() override
    {
        SetMainFrameTargetForTesting(nullptr);
        MapFrameFixture::TearDown();
    }
    wxPoint OnScreen(PointF map)
    {
        const PointF origin = view->ViewToMapCoordinates(PointF(0, 0));
        const double z = view->GetZoom();
        return window->ClientToScreen(
            wxPoint(int(std::lround((map.X - origin.X) * z)), int(std::lround((map.Y - origin.Y) * z))));
    }
    std::vector<CItem*>& Caves() { return doc->DocVarsGetPointer()->m_landmasses.front()->lists[ITEM_CAVE]; }

    RecordingFrame* frame = nullptr;
    CVizOdirazaDoc* doc = nullptr;
    CVLTView* view = nullptr;
    wxWindow* window = nullptr;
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
