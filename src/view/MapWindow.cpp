// The map window: event forwarding and logical scrolling.
#include "view/MapWindow.h"

#include <algorithm>
#include <wx/dcclient.h>
#include "controls/ScrollBarsLeastSize.h"
#include "items/landmass/Shoreline.h"
#include "view/VLTView.h"
#include "view/ViewEvents.h"

// Connects the map's scrolled window to its view: the constructor binds toolkit events to small
// handlers that pass them on through m_pView. That pointer is cleared by SetClosing while events
// may still arrive, so handlers test it before use. Mouse and key events go through wrappers that
// let the view refresh its drawing mark afterwards. Line scrolls go through ScrollByPixels to
// DoScroll, which limits the position and hands it to the base class, and the view then repaints
// at the new position.
void CMapWindow::DoSetSize(int x, int y, int width, int height, int sizeFlags)
{
    FitScrollBarsToSize(this, this, width, height, m_scrollBarsFit);
    wxScrolledWindow::DoSetSize(x, y, width, height, sizeFlags);
}

// wxWANTS_CHARS lets keys such as Tab and Enter reach the view's key handlers. A speed of 0
// becomes 1, since a step of 0 would make ScrollByPixels pass -1 for both axes and nothing would
// move.
CMapWindow::CMapWindow(CVLTView* view, wxWindow* parent, unsigned int scrollSpeed)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL | wxWANTS_CHARS,
                       "panel"),
      m_pView(view), m_scrollSpeed(scrollSpeed < 1 ? 1 : scrollSpeed)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    EnableScrolling(false, false);
    // Otherwise the base class would take the arrow and page keys as scroll commands.
    DisableKeyboardScrolling();
    // ScrollByPixels adds pixels straight to GetViewStart's units, which holds only while a unit
    // is one pixel.
    SetScrollRate(1, 1);
    Bind(wxEVT_PAINT, &CMapWindow::OnPaint, this);
    Bind(wxEVT_ERASE_BACKGROUND, &CMapWindow::OnEraseBackground, this);
    Bind(wxEVT_MOUSEWHEEL, &CMapWindow::OnMouseWheel, this);
    Bind(wxEVT_MIDDLE_DOWN, &CMapWindow::OnMiddleDown, this);
    Bind(wxEVT_SIZE, &CMapWindow::OnSize, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CMapWindow::OnMouseCaptureLost, this);
    Bind(UWM_REDRAW_VIEW, &CMapWindow::OnRedrawView, this);
    Bind(wxEVT_SET_CURSOR, [this](wxSetCursorEvent& event) {
        if (m_pView != nullptr)
            m_pView->OnSetCursor(event);
    });
    for (const wxEventTypeTag<wxScrollWinEvent>& type :
         {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN,
          wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
        Bind(type, &CMapWindow::OnScroll, this);
    // After each press, release, move and key the tab's title follows whether an item is being
    // drawn (the map counts it as a change).
    auto forward = [this](void (CVLTView::*handler)(wxMouseEvent&)) {
        return [this, handler](wxMouseEvent& event) {
            if (m_pView == nullptr) {
                event.Skip();
                return;
            }
            (m_pView->*handler)(event);
            // Tested again because the window may have been detached while the handler ran.
            if (m_pView != nullptr)
                m_pView->UpdateDrawingMark();
        };
    };
    // A press first takes a tool chosen before it whose choice still waits in the frame's queue
    // (a busy program takes a click on the tools palette and the clicks after it together).
    auto forwardPress = [this, forward](void (CVLTView::*handler)(wxMouseEvent&)) {
        // The inner handler is built now and held by value, because forward is a local of the
        // constructor and is gone when events arrive.
        return [this, inner = forward(handler)](wxMouseEvent& event) {
            if (m_pView != nullptr)
                m_pView->TakeWaitingToolChoice();
            inner(event);
        };
    };
    Bind(wxEVT_LEFT_DOWN, forwardPress(&CVLTView::OnLButtonDown));
    Bind(wxEVT_LEFT_UP, forward(&CVLTView::OnLButtonUp));
    Bind(wxEVT_LEFT_DCLICK, forwardPress(&CVLTView::OnLButtonDblClk));
    Bind(wxEVT_RIGHT_DOWN, forwardPress(&CVLTView::OnRButtonDown));
    Bind(wxEVT_RIGHT_UP, forward(&CVLTView::OnRButtonUp));
    Bind(wxEVT_MOTION, forward(&CVLTView::OnMouseMove));
    Bind(wxEVT_LEAVE_WINDOW, forward(&CVLTView::OnMouseLeave));
    Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) {
        if (m_pView != nullptr)
            m_pView->OnContextMenu(event);
    });
    Bind(UWM_FINISH_RUP, &CMapWindow::OnFinishRUP, this);
    // Gesture events come only for the kinds enabled here, which match the two bindings below.
    EnableTouchEvents(wxTOUCH_ZOOM_GESTURE | wxTOUCH_ROTATE_GESTURE);
    Bind(wxEVT_GESTURE_ZOOM, [this](wxZoomGestureEvent& event) {
        if (m_pView != nullptr)
            m_pView->OnGestureZoom(event);
    });
    Bind(wxEVT_GESTURE_ROTATE, [this](wxRotateGestureEvent& event) {
        if (m_pView != nullptr)
            m_pView->OnGestureRotate(event);
    });
    auto forwardKey = [this](void (CVLTView::*handler)(wxKeyEvent&)) {
        return [this, handler](wxKeyEvent& event) {
            if (m_pView == nullptr) {
                event.Skip();
                return;
            }
            (m_pView->*handler)(event);
            if (m_pView != nullptr)
                m_pView->UpdateDrawingMark();
        };
    };
    // as a press does (a tool's key and the keys or clicks after it)
    Bind(wxEVT_KEY_DOWN, [this, inner = forwardKey(&CVLTView::OnKeyDown)](wxKeyEvent& event) {
        if (m_pView != nullptr)
            m_pView->TakeWaitingToolChoice();
        inner(event);
    });
    Bind(wxEVT_KEY_UP, forwardKey(&CVLTView::OnKeyUp));
    Bind(wxEVT_CHAR, forwardKey(&CVLTView::OnChar));
}

void CMapWindow::OnFinishRUP(wxCommandEvent& event)
{
    // The view takes the point record; without a view (a closing window) it is freed here.
    if (m_pView != nullptr) {
        // A view that keeps the record must clear the event's object, because whatever is still
        // attached is deleted below; deleting null does nothing.
        m_pView->OnFinishRUP(event);
        m_pView->UpdateDrawingMark();
    }
    delete event.GetEventObject();
    event.SetEventObject(nullptr);
}

void CMapWindow::OnDraw(wxDC& dc)
{
    if (m_pView != nullptr)
        m_pView->OnDraw(&dc);
}

void CMapWindow::OnPaint(wxPaintEvent&)
{
    // Created even without a view, since a paint handler must make a paint DC for the damaged area
    // to count as painted. The DC is not shifted by the scroll position, so the view has to apply
    // that itself.
    wxPaintDC dc(this);
    if (m_pView != nullptr)
        m_pView->OnDraw(&dc);
}

void CMapWindow::DoScroll(int x, int y)
{
    if (GetTargetWindow() == nullptr)
        return;
    int cx = 0, cy = 0;
    GetViewStart(&cx, &cy);
    if ((x == -1 && y == -1) || (x == cx && y == cy))
        return;
    int ux = 0, uy = 0;
    GetScrollPixelsPerUnit(&ux, &uy);
    const wxSize client = GetTargetWindow()->GetClientSize();
    const wxSize virt = GetVirtualSize();
    // The last position still fills the window: with a virtual width of 3000 and a client width of
    // 800, a request for 2500 becomes 2200. Where the map is narrower than the window the limit is
    // 0.
    if (x != -1 && ux != 0) {
        const int lines = virt.x / ux;
        const int page = std::max(1, client.x / ux);
        x = std::clamp(x, 0, std::max(0, lines - page));
    }
    if (y != -1 && uy != 0) {
        const int lines = virt.y / uy;
        const int page = std::max(1, client.y / uy);
        y = std::clamp(y, 0, std::max(0, lines - page));
    }
    // Compared after clamping, so a request beyond the end while already there (2500 at 2200)
    // stops here.
    const bool moveX = x != -1 && x != cx;
    const bool moveY = y != -1 && y != cy;
    if (!moveX && !moveY)
        return;
    // Pending paints are drawn now, while the old position is still in force.
    GetTargetWindow()->Update();
    // The base class stores the position and sets the scroll bars; with physical scrolling off
    // it moves no pixels.
    wxScrolledWindow::DoScroll(moveX ? x : -1, moveY ? y : -1);
}

void CMapWindow::ScrollByPixels(int dx, int dy)
{
    int cx = 0, cy = 0;
    GetViewStart(&cx, &cy);
    DoScroll(dx != 0 ? cx + dx : -1, dy != 0 ? cy + dy : -1);
}

void CMapWindow::OnMouseWheel(wxMouseEvent& event)
{
    if (m_pView != nullptr)
        m_pView->OnMouseWheel(event);
}

void CMapWindow::OnMiddleDown(wxMouseEvent& event)
{
    if (m_pView != nullptr)
        m_pView->OnMiddleDown(event);
}

void CMapWindow::OnSize(wxSizeEvent& event)
{
    if (m_pView != nullptr)
        m_pView->OnSize(event);
    // Skipped so that later handlers, the base class's included, still get the size event.
    event.Skip();
}

void CMapWindow::OnScroll(wxScrollWinEvent& event)
{
    if (m_pView == nullptr)
        return;
    const bool horizontal = event.GetOrientation() == wxHORIZONTAL;
    const wxEventType type = event.GetEventType();
    // Handled here because the toolkit's line step would be one unit, a single pixel. At a speed
    // of 20, line up gives -20 and line down 20; the cast to int comes first so that the negative
    // step does not wrap.
    if (type == wxEVT_SCROLLWIN_LINEUP || type == wxEVT_SCROLLWIN_LINEDOWN) {
        // A line is the scroll speed in pixels.
        const int step = int(m_scrollSpeed) * (type == wxEVT_SCROLLWIN_LINEUP ? -1 : 1);
        ScrollByPixels(horizontal ? step : 0, horizontal ? 0 : step);
        Refresh(false);
    } else {
        HandleOnScroll(event);
    }
    // Told last, so that the view finds the new position.
    m_pView->OnScroll(event);
}

void CMapWindow::OnRedrawView(wxCommandEvent& event)
{
    if (m_pView != nullptr)
        m_pView->OnRedrawView(event);
}
