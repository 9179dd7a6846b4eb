// The View menu's zoom commands: zoom in and out by the zoom table, zoom to a chosen percentage,
// actual pixels and fit to screen. All but fit to screen keep the map point that was in the
// middle of the window there.
#include <algorithm>
#include "dialogs/edit/ZoomToDlg.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

using namespace Gdiplus;

PointF CVLTView::GetVisibleCentre()
{
    if (m_pMapWindow == nullptr)
        return PointF(0.0f, 0.0f);
    const double z = m_zoomToolSettings.ZoomFactor;
    const wxPoint origin = m_pMapWindow->GetClientAreaOrigin();
    const wxSize client = m_pMapWindow->GetClientSize();
    const wxPoint scroll = GetScrollPosition();
    const float cx = float(int((origin.x + client.GetWidth() - 1) / z) / 2) + float(scroll.x / z);
    const float cy = float(int((origin.y + client.GetHeight() - 1) / z) / 2) + float(scroll.y / z);
    return PointF(cx, cy);
}

void CVLTView::ScrollToZoomedPoint(PointF point)
{
    if (m_pMapWindow == nullptr)
        return;
    const double z = m_zoomToolSettings.ZoomFactor;
    const wxSize map = GetMapSize();
    const wxSize client = m_pMapWindow->GetClientSize();
    const int w = client.GetWidth(), h = client.GetHeight();
    const double x = (point.X >= 0 && map.GetWidth() * z >= w) ? point.X : 0.0;
    const double y = (point.Y >= 0 && map.GetHeight() * z >= h) ? point.Y : 0.0;
    m_pMapWindow->DoScroll(int(x * z - w / 2), int(y * z - h / 2));
}

void CVLTView::OnMenuZoominClick(wxCommandEvent&)
{
    ProcessZoom(GetVisibleCentre(), true);
    PostToFrame(UWM_UPDATE_ZOOM);
}

void CVLTView::OnMenuZoomoutClick(wxCommandEvent&)
{
    ProcessZoom(GetVisibleCentre(), false);
    PostToFrame(UWM_UPDATE_ZOOM);
}

void CVLTView::OnMenuZoomtoClick(wxCommandEvent&)
{
    const PointF centre = GetVisibleCentre();
    CZoomToDlg dialog(GetViewHost().appSettings.appTheme, nullptr, 8999, _("Zoom To"), wxDefaultPosition,
                      wxSize(400, 300), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    dialog.SetZoomStatus(float(m_zoomToolSettings.ZoomFactor * 100.0));
    if (dialog.ShowModal() != wxID_OK)
        return;
    // the quotient stays single precision
    m_zoomToolSettings.ZoomFactor = dialog.GetZoomTo() / 100.0f;
    SetMapWindowVirtualSize();
    ScrollToZoomedPoint(centre);
    m_dirtyRegion.MakeInfinite();
    TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, PointF(-1.0f, -1.0f));
    PostToFrame(UWM_UPDATE_ZOOM);
}

void CVLTView::OnMenuActualpixelsClick(wxCommandEvent&)
{
    m_bZooming = true;
    const PointF centre = GetVisibleCentre();
    m_zoomToolSettings.ZoomFactor = 1.0;
    SetMapWindowVirtualSize();
    ScrollToZoomedPoint(centre);
    m_dirtyRegion.MakeInfinite();
    TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, PointF(-1.0f, -1.0f));
    PostToFrame(UWM_UPDATE_ZOOM);
    m_bZooming = false;
}

void CVLTView::OnMenuFittoscreenClick(wxCommandEvent&)
{
    if (m_pMapWindow == nullptr)
        return;
    m_bZooming = true;
    const wxSize client = m_pMapWindow->GetClientSize();
    const wxSize map = GetMapSize();
    // A client area of 2 pixels or less (or an empty map) would give a zoom of 0 or below and
    // divisions by zero in every margin: the zoom stays.
    if (client.GetWidth() <= 2 || client.GetHeight() <= 2 || map.GetWidth() <= 0 || map.GetHeight() <= 0) {
        m_bZooming = false;
        return;
    }
    // The map fits the window as it is without scroll bars: the room a scroll bar takes from the
    // client area comes back (none for scroll bars drawn over it), and the rulers keep their strips,
    // which the scrollable size adds to the map.
    const wxSize room = m_pMapWindow->GetSize() - m_pMapWindow->GetWindowBorderSize() - client;
    const int ruler = int(GetRulerOffset().X);
    int aw = client.GetWidth() - 2 - ruler, ah = client.GetHeight() - 2 - ruler;
    if (m_pMapWindow->HasScrollbar(wxVERTICAL))
        aw += std::max(0, room.GetWidth());
    if (m_pMapWindow->HasScrollbar(wxHORIZONTAL))
        ah += std::max(0, room.GetHeight());
    if (aw <= 0 || ah <= 0) {
        m_bZooming = false;
        return;
    }
    m_zoomToolSettings.ZoomFactor = std::min(float(aw) / float(map.GetWidth()), float(ah) / float(map.GetHeight()));
    SetMapWindowVirtualSize();
    m_dirtyRegion.MakeInfinite();
    TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, PointF(-1.0f, -1.0f));
    PostToFrame(UWM_UPDATE_ZOOM);
    m_bZooming = false;
}

void CVLTView::OnMenuZoominUpdate(wxUpdateUIEvent& event)
{
    event.Skip();
}

void CVLTView::OnMenuZoomoutUpdate(wxUpdateUIEvent& event)
{
    event.Skip();
}

void CVLTView::OnMenuZoomtoUpdate(wxUpdateUIEvent& event)
{
    event.Skip();
}

void CVLTView::OnMenuActualpixelsUpdate(wxUpdateUIEvent& event)
{
    event.Skip();
}

void CVLTView::OnMenuFittoscreenUpdate(wxUpdateUIEvent& event)
{
    event.Skip();
}
