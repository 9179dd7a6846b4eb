// A new user's first steps on a new map, driven with real input: a feature whose artwork does not
// ship shows the stand-in and can be picked, the zoom tool keeps the clicked map point under the
// pointer, the tool bar's zoom box follows every zoom, and a new map takes the keys at once.
#include <cmath>
#include <functional>
#include <wx/aui/aui.h>
#include <wx/combobox.h>
#include <wx/image.h>
#include <wx/uiaction.h>
#include "FrameDriving.h"
#include "items/annotation/FeatureItem.h"
#include "items/landmass/LandmassItem.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "toolbars/ZoomToolbar.h"
#include "windows/ToolWnd.h"

namespace viewtest {
wxImage ReadScreen(const wxRect& rect);
bool IsCoveredByOthers(const wxRect& rect);
} // namespace viewtest

namespace {

using Gdiplus::PointF;

wxComboBox* FindCombo(wxWindow* parent)
{
    for (wxWindow* child : parent->GetChildren()) {
        if (auto* combo = dynamic_cast<wxComboBox*>(child))
            return combo;
        if (wxComboBox* inner = FindCombo(child))
            return inner;
    }
    return nullptr;
}

// The zoom the tool bar's zoom box shows, in percent (-1 without a box).
double ZoomBoxPercent(CMainFrameWx* frame)
{
    const int bar = CToolOptionsWndWx::BarIndexFor(TOOL_TYPE_EDIT, TOOL_ZOOM);
    wxComboBox* box = bar >= 0 ? FindCombo(frame->m_toolOptionsWnd->GetBar(bar)) : nullptr;
    return box != nullptr ? CZoomToolbar::ReadPercent(box->GetValue()) : -1.0;
}

// Where the window shows the map point, in client pixels.
PointF ShownAt(CVLTView* view, PointF point)
{
    const PointF origin = view->ViewToMapCoordinates(PointF(0.0f, 0.0f));
    const double z = view->GetZoom();
    return PointF(float((point.X - origin.X) * z), float((point.Y - origin.Y) * z));
}

void MovePointer(const wxPoint& screen)
{
    MovePointerAndSettle(screen);
}

void ClickAt(const wxPoint& screen)
{
    MovePointer(screen);
    LeftClickAndSettle();
}

// The frame large enough for the map to show, the floating tool window off the map.
void GiveRoom(CMainFrameWx* frame)
{
    frame->SetSize(wxRect(0, 0, 1600, 1000));
    wxAuiPaneInfo& tools = frame->GetAuiManager().GetPane(frame->m_toolWnd);
    if (tools.IsOk()) {
        tools.Hide();
        frame->GetAuiManager().Update();
    }
    PumpFor(300);
}

std::vector<CFeatureItem*> Features(CVizOdirazaDoc* doc)
{
    std::vector<CFeatureItem*> found;
    for (CLandmassItem* landmass : doc->DocVarsGetPointer()->m_landmasses) {
        std::vector<CItem*> children;
        landmass->GetAllChildrenVector(&children);
        for (CItem* item : children)
            if (auto* feature = dynamic_cast<CFeatureItem*>(item))
                found.push_back(feature);
    }
    return found;
}

TEST_F(MapFrameFixture, AFeatureWithMissingArtShowsTheStandInAndCanBePicked)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 1200, 800);
    ASSERT_NE(doc, nullptr);
    GiveRoom(frame);
    CVLTView* view = frame->GetCurrentView();
    ASSERT_NE(view, nullptr);
    CMapWindow* window = view->GetScrolledWindow();
    // the default record names artwork that does not ship
    ASSERT_EQ(doc->m_defaultFeature.m_image.fileName, "Fire.png");
    ASSERT_EQ(doc->m_defaultFeature.m_image.category, "Other Symbols");

    frame->ToolSelection(TOOL_FEATURE, TOOL_TYPE_CREATE, true, false);
    PumpFor(100);
    const wxPoint at(260, 220);
    const wxRect area(window->ClientToScreen(at - wxPoint(40, 40)), wxSize(80, 80));
    const wxImage before = viewtest::ReadScreen(area);
    ClickAt(window->ClientToScreen(at));
    PumpUntil([&] { return !Features(doc).empty(); }, 3000);
    const std::vector<CFeatureItem*> placed = Features(doc);
    ASSERT_EQ(placed.size(), 1u);
    CFeatureItem* feature = placed.front();
    EXPECT_EQ(feature->GetSize().X, float(CFeatureItem::MissingArtSide));
    EXPECT_EQ(feature->GetSize().Y, float(CFeatureItem::MissingArtSide));
    const PointF mapAt = view->ViewToMapCoordinates(PointF(float(at.x), float(at.y)));
    const PointF centre = feature->FindCentroid(nullptr);
    EXPECT_NEAR(centre.X, mapAt.X, 1.0);
    EXPECT_NEAR(centre.Y, mapAt.Y, 1.0);

    // the pointer leaves the map; the window shows the red box of the missing-art hint where the
    // feature lies, and nothing around it
    MovePointer(frame->GetScreenRect().GetBottomRight() - wxPoint(5, 5));
    view->TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, PointF(-1.0f, -1.0f));
    PumpFor(200);
    ASSERT_FALSE(viewtest::IsCoveredByOthers(area));
    const wxImage after = viewtest::ReadScreen(area);
    auto reddish = [](const wxImage& image, int x, int y) {
        return int(image.GetRed(x, y)) - std::max(int(image.GetGreen(x, y)), int(image.GetBlue(x, y))) > 80;
    };
    MaybeScreenshot("feature-missing-art");
    int red = 0;
    for (const wxPoint p : {wxPoint(12, 12), wxPoint(67, 12), wxPoint(12, 67), wxPoint(67, 67), wxPoint(40, 14)}) {
        EXPECT_TRUE(reddish(after, p.x, p.y)) << p.x << "," << p.y;
        EXPECT_FALSE(reddish(before, p.x, p.y)) << p.x << "," << p.y;
        red += reddish(after, p.x, p.y) ? 1 : 0;
    }
    EXPECT_EQ(red, 5);
    for (const wxPoint p : {wxPoint(3, 3), wxPoint(76, 40), wxPoint(40, 76)})
        EXPECT_FALSE(reddish(after, p.x, p.y)) << p.x << "," << p.y;
    // the broken-link image in its middle is not the plain red of the box
    bool icon = false;
    for (int y = 30; y < 50 && !icon; ++y)
        for (int x = 30; x < 50 && !icon; ++x)
            icon = !reddish(after, x, y) || after.GetRed(x, y) != after.GetRed(12, 12);
    EXPECT_TRUE(icon);

    // the select tool picks it with a click on it
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
    PumpFor(100);
    ClickAt(window->ClientToScreen(at + wxPoint(20, 20)));
    PumpUntil([&] { return feature->IsSelected(); }, 2000);
    EXPECT_TRUE(feature->IsSelected());
}

TEST_F(MapFrameFixture, ZoomToolClicksKeepTheMapPointUnderThePointer)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 3000, 2000);
    ASSERT_NE(doc, nullptr);
    GiveRoom(frame);
    CVLTView* view = frame->GetCurrentView();
    ASSERT_NE(view, nullptr);
    CMapWindow* window = view->GetScrolledWindow();
    frame->ToolSelection(TOOL_ZOOM, TOOL_TYPE_EDIT, true, false);
    view->ZoomTo(PointF(1500, 1000), 1.0);
    PumpFor(100);

    const wxSize client = window->GetClientSize();
    const wxPoint pointer(client.x / 3, client.y / 3);
    const PointF target = view->ViewToMapCoordinates(PointF(float(pointer.x), float(pointer.y)));
    MovePointer(window->ClientToScreen(pointer));
    for (int i = 0; i < 10; ++i) {
        const double before = view->GetZoom();
        wxUIActionSimulator().MouseClick();
        PumpUntil([&] { return view->GetZoom() != before; }, 2000);
        PumpFor(30);
        ASSERT_GT(view->GetZoom(), before) << "click " << i;
        const PointF shown = ShownAt(view, target);
        EXPECT_NEAR(shown.X, pointer.x, 1.0) << "click " << i << " at zoom " << view->GetZoom();
        EXPECT_NEAR(shown.Y, pointer.y, 1.0) << "click " << i << " at zoom " << view->GetZoom();
        PumpUntil([&] { return std::fabs(ZoomBoxPercent(frame) - view->GetZoom() * 100.0) < 0.01; }, 1000);
        EXPECT_NEAR(ZoomBoxPercent(frame), view->GetZoom() * 100.0, 0.01) << "click " << i;
    }
    EXPECT_DOUBLE_EQ(view->GetZoom(), 4.5);
    MaybeScreenshot("zoom-ten-clicks");

    // out again with Ctrl held: the point stays while the scroll range allows it, and the window
    // sits at the range's end where it does not
    wxUIActionSimulator sim;
    sim.KeyDown(WXK_CONTROL);
    PumpFor(50);
    for (int i = 0; i < 14; ++i) {
        const double before = view->GetZoom();
        sim.MouseClick();
        PumpUntil([&] { return view->GetZoom() != before; }, 2000);
        PumpFor(30);
        ASSERT_LT(view->GetZoom(), before) << "click " << i;
        const PointF shown = ShownAt(view, target);
        const wxPoint start = view->GetScrollPosition();
        const bool atEdge = start.x == 0 || start.y == 0;
        if (!atEdge) {
            EXPECT_NEAR(shown.X, pointer.x, 1.0) << "out " << i << " at zoom " << view->GetZoom();
            EXPECT_NEAR(shown.Y, pointer.y, 1.0) << "out " << i << " at zoom " << view->GetZoom();
        }
        EXPECT_NEAR(ZoomBoxPercent(frame), view->GetZoom() * 100.0, 0.01) << "out " << i;
    }
    sim.KeyUp(WXK_CONTROL);
    PumpFor(50);
}

TEST_F(MapFrameFixture, TheZoomBoxFollowsEveryRoadAndANewMapTakesTheKeys)
{
    CMainFrameWx* frame = MakeMapFrame();
    // room for the map window beside the docked panes
    frame->SetSize(wxRect(0, 0, 1400, 900));
    PumpFor(100);
    CVizOdirazaDoc* doc = NewBlankMap(frame, 2400, 1600);
    ASSERT_NE(doc, nullptr);
    CVLTView* view = frame->GetCurrentView();
    ASSERT_NE(view, nullptr);
    CMapWindow* window = view->GetScrolledWindow();
    // the new map has the keys without a click: Ctrl+0 right away fits it
    EXPECT_EQ(wxWindow::FindFocus(), window);
    MovePointer(window->ClientToScreen(wxPoint(120, 90)));
    wxUIActionSimulator sim;
    sim.Char('0', wxMOD_CONTROL);
    PumpUntil([&] { return view->GetZoom() < 1.0; }, 2000);
    const double fitted = view->GetZoom();
    EXPECT_LT(fitted, 1.0);

    frame->ToolSelection(TOOL_ZOOM, TOOL_TYPE_EDIT, true, false);
    PumpFor(100);
    auto boxFollows = [&](const char* road) {
        PumpUntil([&] { return std::fabs(ZoomBoxPercent(frame) - view->GetZoom() * 100.0) < 0.01; }, 1500);
        EXPECT_NEAR(ZoomBoxPercent(frame), view->GetZoom() * 100.0, 0.01) << road;
    };
    boxFollows("tool selected");
    auto road = [&](const char* name, const std::function<void()>& act, bool zoomTool = true) {
        const double before = view->GetZoom();
        act();
        PumpUntil([&] { return view->GetZoom() != before; }, 2000);
        EXPECT_NE(view->GetZoom(), before) << name;
        if (zoomTool)
            boxFollows(name);
    };
    road("Ctrl+1", [&] { sim.Char('1', wxMOD_CONTROL); });
    road("Ctrl+-", [&] { sim.Char('-', wxMOD_CONTROL); });
    road("Ctrl+0", [&] { sim.Char('0', wxMOD_CONTROL); });
    auto menu = [&](int id) {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(command);
    };
    road("menu Zoom In", [&] { menu(8097); });
    road("menu Actual Pixels", [&] { menu(8100); });
    road("menu Zoom Out", [&] { menu(8098); });
    road("menu Fit To Screen", [&] { menu(8101); });
    road("tool click", [&] { wxUIActionSimulator().MouseClick(); });
    road("wheel", [&] {
        wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
        wheel.m_wheelRotation = 120;
        wheel.m_wheelDelta = 120;
        wheel.m_linesPerAction = 3;
        wheel.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
        wheel.SetControlDown(true);
        wheel.SetPosition(wxPoint(120, 90));
        wheel.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(wheel);
    });
    // a zoom made while another tool is current shows when the zoom tool comes back
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
    PumpFor(50);
    road("Ctrl+0 under another tool", [&] { sim.Char('0', wxMOD_CONTROL); }, false);
    frame->ToolSelection(TOOL_ZOOM, TOOL_TYPE_EDIT, true, false);
    boxFollows("zoom tool again");
}

TEST_F(MapFrameFixture, WhatAClosedFileDialogUncoversIsRepaintedInStepWithTheMap)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 1600, 1100);
    ASSERT_NE(doc, nullptr);
    GiveRoom(frame);
    CVLTView* view = frame->GetCurrentView();
    ASSERT_NE(view, nullptr);
    CMapWindow* window = view->GetScrolledWindow();
    // stand-in features over the whole window give the map edges to be out of step
    frame->ToolSelection(TOOL_FEATURE, TOOL_TYPE_CREATE, true, false);
    PumpFor(100);
    const wxSize client = window->GetClientSize();
    for (int y = 60; y < client.y - 40; y += 110)
        for (int x = 50; x < client.x - 40; x += 97)
            ClickAt(window->ClientToScreen(wxPoint(x, y)));
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
    MovePointer(frame->GetScreenRect().GetBottomRight() - wxPoint(5, 5));

    const wxRect shown(window->GetScreenPosition(), client);
    for (const double zoom : {0.6, 1.75, 3.5}) {
        view->ZoomTo(PointF(700, 450), zoom);
        PumpFor(200);
        {
            DialogScript script([&](wxDialog* dialog) {
                if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                    AcceptFile(files, m_folder + wxString::Format("/step-%d.vlt", int(zoom * 100)));
                    return int(wxID_NONE);
                }
                return int(wxID_OK);
            });
            wxCommandEvent command(wxEVT_MENU, wxID_SAVEAS);
            command.SetEventObject(frame);
            frame->GetEventHandler()->ProcessEvent(command);
        }
        PumpFor(400);
        ASSERT_FALSE(viewtest::IsCoveredByOthers(shown));
        const wxImage uncovered = viewtest::ReadScreen(shown);
        MaybeScreenshot(wxString::Format("after-save-as-%d", int(zoom * 100)));
        window->Refresh(false);
        window->Update();
        PumpFor(200);
        const wxImage repainted = viewtest::ReadScreen(shown);
        // the toolkit's overlay scroll bars fade along the right and bottom edges in their own time
        const int edge = 12;
        int differing = 0;
        for (int y = 0; y < shown.height - edge; ++y)
            for (int x = 0; x < shown.width - edge; ++x)
                if (uncovered.GetRed(x, y) != repainted.GetRed(x, y) ||
                    uncovered.GetGreen(x, y) != repainted.GetGreen(x, y) ||
                    uncovered.GetBlue(x, y) != repainted.GetBlue(x, y))
                    ++differing;
        EXPECT_EQ(differing, 0) << "at zoom " << zoom;
    }
}

} // namespace
