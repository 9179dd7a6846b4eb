#pragma once
// A real main frame with a blank 1,000 x 800 map at zoom 1, scrolled to its origin, with the tools
// pane hidden to leave room for the map; the frame is the application's main frame, so that the
// tool bars' posts reach it. Pointer helpers move and click on the real screen.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>
#include <wx/aui/aui.h>
#include <wx/display.h>
#include <wx/uiaction.h>
#include "DocumentBytes.h"
#include "FrameDriving.h"
#include "app/DocVars.h"
#include "archive/files/XMLArchive.h"
#include "items/landmass/LandmassItem.h"
#include "view/ViewTestSupport.h"
#include "windows/ToolWnd.h"

namespace barsonamap {

inline void MoveTo(const wxPoint& screen)
{
    MovePointerAndSettle(screen);
}

inline void ClickScreen(const wxPoint& screen, int button = wxMOUSE_BTN_LEFT)
{
    MoveTo(screen);
    if (button == wxMOUSE_BTN_LEFT) {
        LeftClickAndSettle();
        return;
    }
    wxUIActionSimulator().MouseClick(button);
    PumpFor(150);
}

// A click in the middle of the window.
inline void ClickWindow(wxWindow* window)
{
    const wxSize size = window->GetClientSize();
    ClickScreen(window->ClientToScreen(wxPoint(size.x / 2, size.y / 2)));
}

// A click on a check box's box.
inline void ClickCheckBox(wxWindow* box)
{
    ClickScreen(box->ClientToScreen(wxPoint(8, box->GetClientSize().y / 2)));
}

} // namespace barsonamap

// Pixels of two pictures of the same size that differ in any channel.
inline long DifferingBitmapPixels(Gdiplus::Bitmap& a, Gdiplus::Bitmap& b)
{
    long differing = 0;
    for (UINT y = 0; y < a.GetHeight(); ++y)
        for (UINT x = 0; x < a.GetWidth(); ++x) {
            Gdiplus::Color p, q;
            a.GetPixel(INT(x), INT(y), &p);
            b.GetPixel(INT(x), INT(y), &q);
            differing += p.GetValue() != q.GetValue() ? 1 : 0;
        }
    return differing;
}

class BarsOnAMap : public MapFrameFixture
{
protected:
    void Open()
    {
        frame = MakeMapFrame();
        doc = NewBlankMap(frame, 1000, 800);
        ASSERT_NE(doc, nullptr);
        frame->SetSize(wxRect(0, 0, 1800, 1000));
        wxAuiPaneInfo& tools = frame->GetAuiManager().GetPane(frame->m_toolWnd);
        if (tools.IsOk()) {
            tools.Hide();
            frame->GetAuiManager().Update();
        }
        PumpFor(300);
        view = frame->GetCurrentView();
        ASSERT_NE(view, nullptr);
        window = view->GetScrolledWindow();
        view->ZoomTo(Gdiplus::PointF(0, 0), 1.0);
        view->SetScrollPosition(wxPoint(0, 0));
        PumpFor(100);
        SetMainFrameTargetForTesting(frame);
    }
    void TearDown() override
    {
        SetMainFrameTargetForTesting(nullptr);
        MapFrameFixture::TearDown();
    }
    // The screen point of a map point.
    wxPoint OnScreen(Gdiplus::PointF map)
    {
        const Gdiplus::PointF origin = view->ViewToMapCoordinates(Gdiplus::PointF(0, 0));
        const double z = view->GetZoom();
        return window->ClientToScreen(
            wxPoint(int(std::lround((map.X - origin.X) * z)), int(std::lround((map.Y - origin.Y) * z))));
    }
    void Tool(ToolSubType tool, ToolType type)
    {
        frame->ToolSelection(tool, type, true, false);
        Settle();
    }
    void ClickMap(Gdiplus::PointF at)
    {
        barsonamap::ClickScreen(OnScreen(at));
        PumpFor(400);   // presses a double-click time apart
    }
    void Menu(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(event);
        PumpFor(100);
        Settle();
    }
    // A press at one map point, a move in steps and a release at the other.
    void DragMap(Gdiplus::PointF from, Gdiplus::PointF to)
    {
        window->SetFocus();
        wxUIActionSimulator sim;
        barsonamap::MoveTo(OnScreen(from));
        sim.MouseDown();
        PumpFor(60);
        for (int step = 1; step <= 10; ++step) {
            const Gdiplus::PointF at(from.X + (to.X - from.X) * step / 10, from.Y + (to.Y - from.Y) * step / 10);
            sim.MouseMove(OnScreen(at));
            PumpFor(30);
        }
        PumpFor(60);
        sim.MouseUp();
        PumpFor(200);
        Settle();
    }
    // A drag with Shift held, as the points edit tool moves a corner.
    void ShiftDragMap(Gdiplus::PointF from, Gdiplus::PointF to)
    {
        wxUIActionSimulator sim;
        barsonamap::MoveTo(OnScreen(from));
        sim.KeyDown(WXK_SHIFT);
        PumpFor(50);
        sim.MouseDown();
        PumpFor(80);
        for (int step = 1; step <= 10; ++step) {
            const Gdiplus::PointF at(from.X + (to.X - from.X) * step / 10, from.Y + (to.Y - from.Y) * step / 10);
            sim.MouseMove(OnScreen(at));
            PumpFor(30);
        }
        PumpFor(80);
        sim.MouseUp();
        PumpFor(100);
        sim.KeyUp(WXK_SHIFT);
        PumpFor(200);
        Settle();
    }
    // The select tool, nothing selected, the pointer well off every item.
    void ClearSelection()
    {
        Tool(TOOL_SELECT, TOOL_TYPE_EDIT);
        window->SetFocus();
        wxUIActionSimulator().Char('d', wxMOD_CONTROL);
        PumpFor(80);
        barsonamap::MoveTo(OnScreen(Gdiplus::PointF(950, 60)));
        Settle();
    }
    // A point of the frame that the pointer can reach (on the screen) away from the map window:
    // near the corner of the frame's part on the screen, else near its top-left corner (the menus).
    wxPoint OffTheMap()
    {
        const wxRect reachable = frame->GetScreenRect().Intersect(wxDisplay(frame).GetGeometry());
        const wxPoint corner = reachable.GetBottomRight() - wxPoint(5, 5);
        return window->GetScreenRect().Contains(corner) ? reachable.GetTopLeft() + wxPoint(5, 5) : corner;
    }
    // What the map window shows with nothing selected and the pointer off the map (the overlay
    // scroll bars along the right and bottom edges left out). The view paints before its screen
    // update returns.
    wxImage Shown()
    {
        wxCommandEvent deselect(wxEVT_MENU, 8029);  // Edit > Deselect
        deselect.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(deselect);
        barsonamap::MoveTo(OffTheMap());
        view->TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, PointF(-1.0f, -1.0f));
        Settle();
        const wxSize client = window->GetClientSize();
        const wxRect area(window->ClientToScreen(wxPoint(0, 0)), wxSize(client.x - 14, client.y - 14));
        EXPECT_FALSE(viewtest::IsCoveredByOthers(area));
        return viewtest::ReadScreen(area);
    }

    // The whole map as File > Export > Map draws it into a PNG, at full size.
    std::unique_ptr<Gdiplus::Bitmap> Exported()
    {
        const wxSize size = doc->DocVarsGetPointer()->m_mapProperties.m_size;
        auto bitmap = std::make_unique<Gdiplus::Bitmap>(size.x, size.y, PixelFormat32bppARGB);
        Gdiplus::Graphics graphics(bitmap.get());
        EXPECT_TRUE(view->RenderMap(&graphics, 1.0, ~0ULL, true, "png", nullptr, false));
        return bitmap;
    }

    // The base landmass's items of a kind.
    std::vector<CItem*>& Items(ItemType kind) { return doc->DocVarsGetPointer()->m_landmasses.front()->lists[kind]; }

    RecordingFrame* frame = nullptr;
    CVizOdirazaDoc* doc = nullptr;
    CVLTView* view = nullptr;
    wxWindow* window = nullptr;
};
