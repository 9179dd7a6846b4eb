// The shape bar's size row end to end on a new map of 300 pixels per inch: a fixed width of half
// an inch typed into the shape bar reaches the frame's shape settings, and the next rectangle the
// user stamps on the map is 150 pixels wide.
#include <set>
#include <wx/aui/aui.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/uiaction.h>
#include "FrameDriving.h"
#include "frame/SettingsChangeEvent.h"
#include "items/landmass/LandmassItem.h"
#include "toolbars/MapShapePanel.h"
#include "toolbars/ShapeToolbar.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "windows/ToolWnd.h"

namespace {

// Waits until the system reports the pointer at the target, because a simulated move may take
// effect later and a click sent too early would land at the old position. A timeout is not
// reported here, so it shows up only as a later expectation that fails.
void MoveScreen(const wxPoint& screen)
{
    wxUIActionSimulator sim;
    sim.MouseMove(screen);
    PumpUntil([&] { return wxGetMousePosition() == screen; }, 2000);
    PumpFor(40);
}

// Takes a point in the window's client coordinates. The click is a real one and goes to whatever
// lies on top at that place, so the window must be on screen and uncovered.
void ClickAt(wxWindow* window, const wxPoint& point)
{
    MoveScreen(window->ClientToScreen(point));
    wxUIActionSimulator().MouseClick();
    PumpFor(150);
}

void ClickWindow(wxWindow* window)
{
    const wxSize size = window->GetClientSize();
    ClickAt(window, wxPoint(size.x / 2, size.y / 2));
}

// Every item of the kind on the map, on any landmass and inside any parent.
std::vector<CItem*> AllOf(CVizOdirazaDoc* doc, ItemType kind)
{
    std::vector<CItem*> found;
    // A parent can come up more than once in these walks. The set lets its list be added only the
    // first time, so that the counts compared before and after a click stay exact.
    std::set<CParentItem*> seen;
    for (CLandmassItem* landmass : doc->DocVarsGetPointer()->m_landmasses) {
        // The landmass goes in first so that items lying directly on it are counted too.
        std::vector<CParentItem*> parents {landmass};
        landmass->GetAllParentsVector(&parents);
        for (CParentItem* parent : parents)
            if (seen.insert(parent).second)
                if (std::vector<CItem*>* list = parent->GetItemArrayForItem(kind))
                    found.insert(found.end(), list->begin(), list->end());
    }
    return found;
}

}  // namespace

class ShapePanelFrameTest : public MapFrameFixture
{
protected:
    // Runs also when an ASSERT ends the test early, so the target is cleared before the base
    // fixture's own teardown in every case.
    void TearDown() override
    {
        SetMainFrameTargetForTesting(nullptr);
        MapFrameFixture::TearDown();
    }
};

TEST_F(ShapePanelFrameTest, HalfAnInchTypedInTheShapeBarMakesTheNextRectangle150PixelsWide)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 1200, 800);
    ASSERT_NE(doc, nullptr);
    frame->SetSize(wxRect(0, 0, 1700, 1000));
    wxAuiPaneInfo& tools = frame->GetAuiManager().GetPane(frame->m_toolWnd);
    if (tools.IsOk()) {
        // Hide only marks the pane; Update does the layout. The pane is put away so that it cannot
        // cover the points clicked later.
        tools.Hide();
        frame->GetAuiManager().Update();
    }
    PumpFor(300);
    CVLTView* view = frame->GetCurrentView();
    ASSERT_NE(view, nullptr);
    SetMainFrameTargetForTesting(frame);

    frame->ToolSelection(TOOL_SHAPE, TOOL_TYPE_CREATE, true, false);
    PumpFor(200);
    auto* bar = frame->m_toolOptionsWnd->GetBarAs<CShapeToolbar>(CToolOptionsWndWx::BAR_SHAPE);
    ASSERT_TRUE(bar->IsShownOnScreen());
    ClickWindow(bar->GetControl(CShapeAreaToolbar::RECTANGLE));
    PumpUntil([&] { return frame->m_shapeToolSettings.ShapeKind == 0; }, 3000);
    ASSERT_EQ(frame->m_shapeToolSettings.PenType, PEN_SHAPE);

    CMapShapePanel* panel = bar->GetShapePanel();
    ASSERT_TRUE(panel->IsShownOnScreen());
    EXPECT_EQ(panel->GetResolution(), 300.0) << "the new map's resolution reaches the panel";
    wxWindow* check = panel->GetControl(CMapShapePanel::SIZE_CHECK);
    // Clicks near the left edge instead of the centre, so the hit does not depend on how wide the
    // control was laid out.
    ClickAt(check, wxPoint(8, check->GetClientSize().y / 2));
    PumpUntil([&] { return frame->m_shapeToolSettings.FixedSize; }, 3000);
    ASSERT_TRUE(frame->m_shapeToolSettings.FixedSize);

    // the unit as the choice reports it, then the width typed over the field's text
    auto* unit = static_cast<wxChoice*>(panel->GetControl(CMapShapePanel::WIDTH_UNIT));
    // SetSelection sends no event, so the choice event is built and processed by hand. UNIT_IN
    // serves both as the list index and as the stored unit, so the order of the list has to match
    // the enum.
    unit->SetSelection(MapShape::UNIT_IN);
    wxCommandEvent chosen(wxEVT_CHOICE, unit->GetId());
    chosen.SetEventObject(unit);
    chosen.SetInt(MapShape::UNIT_IN);
    unit->GetEventHandler()->ProcessEvent(chosen);
    PumpUntil([&] { return frame->m_shapeToolSettings.FixedWidthUnit == MapShape::UNIT_IN; }, 3000);
    wxWindow* width = panel->GetControl(CMapShapePanel::FIXED_WIDTH);
    ClickAt(width, wxPoint(12, width->GetClientSize().y / 2));
    wxUIActionSimulator sim;
    // Selects the old text so that the typing replaces it; the short pump lets the selection
    // happen before the digits arrive.
    sim.Char('a', wxMOD_CONTROL);
    PumpFor(30);
    sim.Text("0.5");
    // The text arrives key by key, so the wait is for the final value: 0.5 inch * 300 pixels per
    // inch = 150.
    PumpUntil([&] { return frame->m_shapeToolSettings.FixedWidth == 150; }, 3000);
    ASSERT_EQ(frame->m_shapeToolSettings.FixedWidth, 150);
    EXPECT_EQ(frame->m_shapeToolSettings.FixedWidthUnit, MapShape::UNIT_IN);
    // Only the width was typed, so the height is still 100, which the stamped shape must show as
    // well.
    EXPECT_EQ(frame->m_shapeToolSettings.FixedHeight, 100);
    EXPECT_EQ(frame->m_shapeToolSettings.ShapeKind, 0) << "the bar keeps its own fields";

    // one click on the map stamps the rectangle
    const std::size_t before = AllOf(doc, ITEM_SHAPE).size();
    wxWindow* window = view->GetScrolledWindow();
    ClickAt(window, wxPoint(300, 250));
    PumpUntil([&] { return AllOf(doc, ITEM_SHAPE).size() > before; }, 5000);
    const std::vector<CItem*> shapes = AllOf(doc, ITEM_SHAPE);
    ASSERT_EQ(shapes.size(), before + 1) << "no shape was made";
    // The last entry in walking order, not by time of creation; on a map that began without shapes
    // it is the new one.
    Gdiplus::GraphicsPath* path = shapes.back()->GetItemPath();
    ASSERT_NE(path, nullptr);
    Gdiplus::RectF bounds;
    // Without a pen argument the bounds are those of the bare outline, so the line width does not
    // add to the 150 x 100.
    path->GetBounds(&bounds);
    EXPECT_NEAR(bounds.Width, 150.0, 0.01);
    EXPECT_NEAR(bounds.Height, 100.0, 0.01);
    MaybeScreenshot("shape-panel-fixed-size");
    wxString shots;
    if (wxGetEnv("VLT_SHOT_DIR", &shots) && !shots.empty()) {
        // the row with a polygon, and in the building bar, for looking at
        ClickWindow(bar->GetControl(CShapeAreaToolbar::POLYGON));
        MaybeScreenshot("shape-panel-polygon");
        frame->ToolSelection(TOOL_BUILDING, TOOL_TYPE_CREATE, true, false);
        PumpFor(300);
        MaybeScreenshot("shape-panel-building");
    }
}
