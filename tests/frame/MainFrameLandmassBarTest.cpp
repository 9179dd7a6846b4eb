// The landmass bar end to end on a new map: the user picks Fill, Ellipse Draw and a Min Size on
// the tool options window's bar, the frame's landmass record takes them, and an outline drawn
// with the tool is filled with land.
#include <cstdlib>
#include <wx/aui/aui.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>
#include "FrameDriving.h"
#include "controls/ComboSlider.h"
#include "frame/SettingsChangeEvent.h"
#include "items/landmass/LandmassItem.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "toolbars/overland/LandmassToolbar.h"
#include "windows/ToolWnd.h"

namespace {

using Gdiplus::PointF;
using Gdiplus::RectF;

// Moves the real pointer and waits, up to two seconds, until the system reports it at the target
// before pressing, so the click is not delivered where the pointer was before. The event loop then
// runs on so the click's handlers have finished when this returns.
void ClickScreen(const wxPoint& screen)
{
    wxUIActionSimulator sim;
    sim.MouseMove(screen);
    PumpUntil([&] { return wxGetMousePosition() == screen; }, 2000);
    PumpFor(40);
    sim.MouseClick();
    PumpFor(150);
}

// Aims at the centre of the client area. The click goes to whatever lies at that screen point, so
// the window has to be shown, laid out and uncovered first.
void ClickWindow(wxWindow* window)
{
    const wxSize size = window->GetClientSize();
    ClickScreen(window->ClientToScreen(wxPoint(size.x / 2, size.y / 2)));
}

}  // namespace

TEST_F(MapFrameFixture, TheLandmassBarsFillSettingsReachTheToolAndFillTheOutline)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 1200, 800);
    ASSERT_NE(doc, nullptr);
    frame->SetSize(wxRect(0, 0, 1700, 1000));
    wxAuiPaneInfo& tools = frame->GetAuiManager().GetPane(frame->m_toolWnd);
    // Hide only marks the pane; the layout changes when the manager's Update runs.
    if (tools.IsOk()) {
        tools.Hide();
        frame->GetAuiManager().Update();
    }
    PumpFor(300);
    CVLTView* view = frame->GetCurrentView();
    ASSERT_NE(view, nullptr);
    // the bars post to the application's main frame: this frame here
    const MainFrameTarget target(frame);

    frame->ToolSelection(TOOL_LANDMASS, TOOL_TYPE_CREATE, true, false);
    PumpFor(200);
    auto* bar = frame->m_toolOptionsWnd->GetBarAs<CLandmassToolbar>(CToolOptionsWndWx::BAR_LANDMASS);
    ASSERT_TRUE(bar->IsShownOnScreen());

    ClickWindow(bar->GetControl(CLandmassToolbar::FILL));
    PumpFor(100);
    // Checked after the click on Fill and before the next one, which would otherwise land on
    // whatever is at that place.
    ASSERT_TRUE(bar->GetControl(CLandmassToolbar::ELLIPSE_DRAW)->IsShownOnScreen());
    ClickWindow(bar->GetControl(CLandmassToolbar::ELLIPSE_DRAW));
    wxWindow* minSize = bar->GetControl(CLandmassToolbar::MIN_SIZE);
    ClickScreen(minSize->ClientToScreen(wxPoint(12, minSize->GetClientSize().y / 2)));
    wxUIActionSimulator sim;
    // Ctrl+A selects the text already in the field, so the typed 50 replaces it instead of being
    // added to it.
    sim.Char('a', wxMOD_CONTROL);
    PumpFor(30);
    sim.Text("50");
    PumpUntil([&] { return frame->m_landmassToolSettings.FillMinSize == 50; }, 3000);

    const CLandmassToolSettings& record = frame->m_landmassToolSettings;
    EXPECT_EQ(record.DrawMode, 3);
    EXPECT_EQ(record.ShapeKind, 1);
    EXPECT_EQ(record.FillMinSize, 50);
    EXPECT_EQ(record.PenType, PEN_FRACTAL);
    // The test never sets the density, so it is compared with the bar's own value and not with a
    // fixed number.
    EXPECT_EQ(record.FillDensity, bar->GetToolSettings().FillDensity);

    // an ellipse dragged with the tool is filled with land when the button is released
    CMapWindow* window = view->GetScrolledWindow();
    // Landmasses from this index on count as made by the drag, which relies on new ones being
    // added at the end of the list.
    const std::size_t before = doc->DocVarsGetPointer()->m_landmasses.size();
    // A fixed seed makes anything drawn from rand() repeat from run to run.
    std::srand(11);
    const wxPoint from(200, 150), to(700, 550);
    sim.MouseMove(window->ClientToScreen(from));
    PumpUntil([&] { return wxGetMousePosition() == window->ClientToScreen(from); }, 2000);
    PumpFor(60);
    sim.MouseDown();
    PumpFor(60);
    // Ten moves with the button held, each pumped so it arrives as a drag step: step 3 is at (350,
    // 270), step 10 at (700, 550).
    for (int step = 1; step <= 10; ++step) {
        sim.MouseMove(window->ClientToScreen(from + (to - from) * step / 10));
        PumpFor(30);
    }
    PumpFor(60);
    sim.MouseUp();
    PumpUntil([&] { return doc->DocVarsGetPointer()->m_landmasses.size() > before; }, 5000);
    const auto& landmasses = doc->DocVarsGetPointer()->m_landmasses;
    // Without a new landmass the loop below would run zero times and pass.
    ASSERT_GT(landmasses.size(), before) << "no land was made";
    // The corners of the drag in map coordinates, where the landmasses' bounds are. Each side may
    // overshoot by 60 units: with a left edge at 200, land may start at 140 but not at 139.
    const PointF topLeft = view->ViewToMapCoordinates(PointF(200, 150));
    const PointF bottomRight = view->ViewToMapCoordinates(PointF(700, 550));
    for (std::size_t i = before; i < landmasses.size(); ++i) {
        const RectF bounds = landmasses[i]->GetBounds(false);
        EXPECT_GE(bounds.X, topLeft.X - 60.0f) << i;
        EXPECT_LE(bounds.X + bounds.Width, bottomRight.X + 60.0f) << i;
        EXPECT_GE(bounds.Y, topLeft.Y - 60.0f) << i;
        EXPECT_LE(bounds.Y + bounds.Height, bottomRight.Y + 60.0f) << i;
    }
    MaybeScreenshot("landmass-fill");
    wxString shots;
    if (wxGetEnv("VLT_SHOT_DIR", &shots) && !shots.empty()) {
        // the bars at the three interface sizes, for looking at
        for (UISize size : {UI_SIZE_SMALL, UI_SIZE_MEDIUM, UI_SIZE_LARGE}) {
            frame->m_toolOptionsWnd->SetUISize(size);
            // Picked again on each pass, because the pass before ended on the region tool and the
            // clicks below need the landmass bar on screen.
            frame->ToolSelection(TOOL_LANDMASS, TOOL_TYPE_CREATE, true, false);
            PumpFor(200);
            MaybeScreenshot(wxString::Format("landmass-fill-%d", int(size)));
            ClickWindow(bar->GetControl(CLandmassToolbar::NEW));
            MaybeScreenshot(wxString::Format("landmass-new-%d", int(size)));
            ClickWindow(bar->GetControl(CLandmassToolbar::FILL));
            frame->ToolSelection(TOOL_REGION, TOOL_TYPE_CREATE, true, false);
            PumpFor(200);
            MaybeScreenshot(wxString::Format("region-%d", int(size)));
        }
    }
}
