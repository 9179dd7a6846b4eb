// The pen panel end to end on a new map: a factor typed into the partition bar's pen panel travels
// to the bar, from the bar to the main frame and from there into the view's partition record.
#include <wx/aui/aui.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>
#include "FrameDriving.h"
#include "controls/ComboSlider.h"
#include "frame/SettingsChangeEvent.h"
#include "toolbars/LabelToolbar.h"
#include "toolbars/MapPenPanel.h"
#include "toolbars/PartitionToolbar.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "view/ViewHost.h"

namespace {

void ClickScreen(const wxPoint& screen)
{
    wxUIActionSimulator sim;
    sim.MouseMove(screen);
    PumpUntil([&] { return wxGetMousePosition() == screen; }, 2000);
    PumpFor(40);
    sim.MouseClick();
    PumpFor(150);
}

}  // namespace

TEST_F(MapFrameFixture, AFactorTypedInThePartitionBarsPenPanelReachesTheViewsPartitionRecord)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 1200, 800);
    ASSERT_NE(doc, nullptr);
    frame->SetSize(wxRect(0, 0, 1700, 1000));
    PumpFor(300);
    ASSERT_NE(frame->GetCurrentView(), nullptr);
    // the bars post to the application's main frame: this frame here
    const MainFrameTarget target(frame);

    frame->ToolSelection(TOOL_PARTITION, TOOL_TYPE_EDIT, true, false);
    PumpFor(200);
    auto* bar = frame->m_toolOptionsWnd->GetBarAs<CPartitionToolbar>(CToolOptionsWndWx::BAR_PARTITION);
    ASSERT_TRUE(bar->IsShownOnScreen());
    CMapPenPanel* pen = bar->GetPenPanel();
    auto* factor = static_cast<wxComboSlider*>(pen->GetControl(CMapPenPanel::FACTOR));
    ASSERT_TRUE(factor->IsShownOnScreen());
    const CPartitionToolSettings before = GetViewHost().tools.partition;
    ASSERT_NE(before.FractalFactor, 3);
    MaybeScreenshot("pen-panel-partition");

    ClickScreen(factor->ClientToScreen(wxPoint(12, factor->GetClientSize().y / 2)));
    wxUIActionSimulator sim;
    sim.Char('a', wxMOD_CONTROL);
    PumpFor(30);
    sim.Text("3");
    PumpUntil([] { return GetViewHost().tools.partition.FractalFactor == 3; }, 3000);

    const CPartitionToolSettings& view = GetViewHost().tools.partition;
    EXPECT_EQ(view.FractalFactor, 3);
    EXPECT_EQ(pen->GetToolSettings().FractalFactor, 3);
    EXPECT_EQ(bar->GetToolSettings().FractalFactor, 3);
    // only the factor changed on the way
    EXPECT_EQ(view.PenType, before.PenType);
    EXPECT_EQ(view.FractalAmplitude, before.FractalAmplitude);
    EXPECT_EQ(view.AutoAmplitude, before.AutoAmplitude);
    EXPECT_EQ(view.Following, before.Following);
    EXPECT_EQ(view.GetPartitionDefaults().partitionToolAmplitude,
              before.GetPartitionDefaults().partitionToolAmplitude);

    wxString shots;
    if (wxGetEnv("VLT_SHOT_DIR", &shots) && !shots.empty()) {
        // the label bar's path label, whose pen panel shows with the fractal pen, for looking at
        frame->ToolSelection(TOOL_LABEL, TOOL_TYPE_CREATE, true, false);
        PumpFor(200);
        auto* label = frame->m_toolOptionsWnd->GetBarAs<CLabelToolbar>(CToolOptionsWndWx::BAR_LABEL);
        CLabelToolSettings path = label->GetToolSettings();
        path.LabelKind = LABEL_TYPE_PATH;
        path.PenType = PEN_FRACTAL;
        label->SetToolBar(path);
        frame->m_toolOptionsWnd->Layout();
        MaybeScreenshot("pen-panel-label");
    }
}
