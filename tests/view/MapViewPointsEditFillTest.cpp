// An island drawn with the landmass tool and then edited with the points edit tool, in a shown
// frame under Xvfb: its fill is on the screen again once the tool is left, and a drag in the
// outline preview shows the outline while it runs and the fill once it is released.
#include "ViewTestSupport.h"
#include <cmath>
#include "items/toolsettings/ToolSettings.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

struct PointsEditFill : MapViewFixture {
    void SetUp() override
    {
        Open();  // the fixture's small map: the frame stays on the screen wherever it is placed
        GetViewHost().advancedSettings.centerZoomedOut = false;
        GetViewHost().appSettings.previewMode = 1;  // "While editing item only show outline"
        CLandmassToolSettings& settings = GetViewHost().tools.landmass;
        settings.PenType = PEN_LINE;
        settings.DrawMode = 0;
        settings.Following = false;
        settings.SnapToEdge = false;
    }
    void TearDown() override
    {
        if (window != nullptr && window->HasCapture())
            window->ReleaseMouse();
        MapViewFixture::TearDown();
    }

    void Send(wxEventType type, wxPoint at, bool left, bool shift = false)
    {
        wxMouseEvent event(type);
        event.SetEventObject(window);
        event.SetPosition(at);
        event.SetLeftDown(left);
        event.SetShiftDown(shift);
        window->GetEventHandler()->ProcessEvent(event);
    }
    void Press(wxPoint at, bool shift = false) { Send(wxEVT_LEFT_DOWN, at, true, shift); }
    void Move(wxPoint at, bool shift = false) { Send(wxEVT_MOTION, at, true, shift); }
    void Release(wxPoint at, bool shift = false) { Send(wxEVT_LEFT_UP, at, false, shift); }
    void Click(wxPoint at)
    {
        Send(wxEVT_MOTION, at, false);
        Press(at);
        Release(at);
    }
    // The island as a user draws it: the landmass tool, five corners, the start clicked again.
    CLandmassItem* DrawIsland()
    {
        view->SetTool(TOOL_LANDMASS, TOOL_TYPE_CREATE, true, true, false);
        for (wxPoint p : kCorners)
            Click(p);
        Click(kCorners[0]);
        Pump();
        auto& landmasses = doc->DocVarsGetPointer()->m_landmasses;
        EXPECT_EQ(landmasses.size(), 2u);
        view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, false, true, false);
        view->DeselectAllItems(false, true, nullptr);
        Pump(30);
        return landmasses.size() == 2 ? landmasses.back() : nullptr;
    }

    static unsigned Rgb(const wxImage& image, wxPoint at)
    {
        return (unsigned(image.GetRed(at.x, at.y)) << 16) | (unsigned(image.GetGreen(at.x, at.y)) << 8) |
               image.GetBlue(at.x, at.y);
    }
    // How many pixels of b differ from a by more than the screen's rounding.
    static int Differing(const wxImage& a, const wxImage& b)
    {
        if (a.GetSize() != b.GetSize())
            return -1;
        int count = 0;
        for (int y = 0; y < a.GetHeight(); ++y)
            for (int x = 0; x < a.GetWidth(); ++x)
                if (!Near(b, x, y, Rgb(a, wxPoint(x, y))))
                    ++count;
        return count;
    }

    const std::vector<wxPoint> kCorners = {{100, 75}, {225, 60}, {260, 165}, {215, 240}, {85, 200}};
    const wxPoint inside{170, 150};
    const wxPoint water{370, 280};
};

} // namespace

// The island clicked with the points edit tool (which draws a selected landmass without its fill,
// its outline and nodes only), the select tool taken and the water clicked: the fill is back as
// soon as the tool is left, and the map ends as it was before.
void ClickEditAndLeave(PointsEditFill& t, CLandmassItem* island)
{
    const wxImage never = t.WindowPixels();
    const unsigned land = t.Rgb(never, t.inside), sea = t.Rgb(never, t.water);
    ASSERT_NE(land, sea) << "the island is filled";

    t.view->SetTool(TOOL_POINTS_EDIT, TOOL_TYPE_EDIT, false, true, false);
    t.Click(t.inside);
    ASSERT_TRUE(island->IsSelected());
    const wxImage editing = t.WindowPixels();
    EXPECT_TRUE(Near(editing, t.inside.x, t.inside.y, sea)) << "while selected: " << Describe(editing, t.inside.x, t.inside.y);

    t.view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, false, true, false);
    ASSERT_TRUE(island->IsSelected());
    const wxImage selected = t.WindowPixels();
    EXPECT_TRUE(Near(selected, t.inside.x, t.inside.y, land)) << "tool left: " << Describe(selected, t.inside.x, t.inside.y);

    t.Click(t.water);
    ASSERT_FALSE(t.view->IsItemSelected());
    const wxImage after = t.WindowPixels();
    EXPECT_TRUE(Near(after, t.inside.x, t.inside.y, land)) << "deselected: " << Describe(after, t.inside.x, t.inside.y);
    EXPECT_EQ(0, t.Differing(never, after)) << "the map shows as it did before the edit";
}

TEST_F(PointsEditFill, AClickWithThePointsEditToolLeavesTheFillOnceTheToolIsLeft)
{
    CLandmassItem* island = DrawIsland();
    ASSERT_NE(island, nullptr);
    ClickEditAndLeave(*this, island);
}

// The points edit tool draws an island's hidden coastline; leaving the tool takes it away again.
TEST_F(PointsEditFill, AnIslandWithoutCoastlineLeavesTheToolAsItWas)
{
    CLandmassItem* island = DrawIsland();
    ASSERT_NE(island, nullptr);
    CLandmassProperties record = island->GetLandmassProperties();
    record.m_outline.SetShow(false);
    island->SetProperties(&record);
    island->PreRenderItem(false, wxString(), RectF());
    island->PreRenderCombined(false, wxString(), RectF(), true);
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    ClickEditAndLeave(*this, island);
}

// While the points edit tool holds the island, a drag in the outline preview and its release show
// the outline alone; the fill is back once the tool is left.
TEST_F(PointsEditFill, AnOutlinePreviewDragShowsTheFillOnceTheToolIsLeft)
{
    CLandmassItem* island = DrawIsland();
    ASSERT_NE(island, nullptr);
    const wxImage never = WindowPixels();
    const unsigned land = Rgb(never, inside), sea = Rgb(never, water);
    ASSERT_NE(land, sea);

    view->SetTool(TOOL_POINTS_EDIT, TOOL_TYPE_EDIT, false, true, false);
    Click(inside);
    ASSERT_TRUE(island->IsSelected());
    // Shift on a corner grabs it; the drag pulls it up and right
    const wxPoint corner = kCorners[1];
    const RectF before = island->GetBounds(false);
    Send(wxEVT_MOTION, corner, false, true);
    Press(corner, true);
    Move(corner + wxPoint(10, -10), true);
    Move(corner + wxPoint(20, -20), true);
    const wxImage dragging = WindowPixels();
    EXPECT_TRUE(Near(dragging, inside.x, inside.y, sea)) << "while dragging: " << Describe(dragging, inside.x, inside.y);
    Release(corner + wxPoint(20, -20), true);
    EXPECT_NEAR(before.Y - 20, island->GetBounds(false).Y, 1.5) << "the corner moved";
    EXPECT_TRUE(doc->GetUndoString().StartsWith("Undo Move Points")) << doc->GetUndoString();
    const wxImage released = WindowPixels();
    EXPECT_TRUE(Near(released, inside.x, inside.y, sea)) << "released: " << Describe(released, inside.x, inside.y);

    view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, false, true, false);
    const wxImage left = WindowPixels();
    EXPECT_TRUE(Near(left, inside.x, inside.y, land)) << "tool left: " << Describe(left, inside.x, inside.y);
    Click(water);
    const wxImage after = WindowPixels();
    EXPECT_TRUE(Near(after, inside.x, inside.y, land)) << "deselected: " << Describe(after, inside.x, inside.y);
}
