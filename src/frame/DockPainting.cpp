// The frame's docking manager paints only the parts of the frame that need it.
#include "frame/WindowPlacement.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>
#include <wx/aui/dockart.h>
#include <wx/region.h>
#include <wx/window.h>
#ifdef __WXGTK3__
#include <cairo.h>
#endif

namespace {

// Whether the part is one the manager draws (its art is asked only for these).
bool IsDrawn(const wxAuiDockUIPart& part)
{
    if (part.sizer_item != nullptr &&
        ((!part.sizer_item->IsWindow() && !part.sizer_item->IsSpacer() && !part.sizer_item->IsSizer()) ||
         !part.sizer_item->IsShown()))
        return false;
    switch (part.type) {
    case wxAuiDockUIPart::typeDockSizer:
    case wxAuiDockUIPart::typePaneSizer:
    case wxAuiDockUIPart::typeBackground:
    case wxAuiDockUIPart::typeCaption:
    case wxAuiDockUIPart::typeGripper:
    case wxAuiDockUIPart::typePaneBorder:
    case wxAuiDockUIPart::typePaneButton:
        return true;
    default:
        return false;
    }
}

// Whether the pane's window paints all of its area itself: a window without children (the mini
// map). The toolkit's panels, and windows holding them, are transparent and show the frame's
// paint of their pane beneath them, between and around their controls.
bool PaintsItsWholeArea(const wxAuiPaneInfo* pane)
{
    return pane != nullptr && pane->window != nullptr && pane->window->GetChildren().empty();
}

// Whether any pixel the part draws lies in the region. Every part draws inside its rectangle; a
// pane's border around a window that paints all of its area draws only its outline, a ring as
// wide as the border, and leaves the window inside it alone.
bool Touches(const wxAuiDockUIPart& part, const wxRegion& region, int border)
{
    const wxRect& rect = part.rect;
    if (rect.IsEmpty() || region.Contains(rect) == wxOutRegion)
        return false;
    if (part.type != wxAuiDockUIPart::typePaneBorder || rect.width <= 2 * border || rect.height <= 2 * border ||
        !PaintsItsWholeArea(part.pane))
        return true;
    const wxRect sides[] = {wxRect(rect.x, rect.y, rect.width, border),
                            wxRect(rect.x, rect.GetBottom() + 1 - border, rect.width, border),
                            wxRect(rect.x, rect.y, border, rect.height),
                            wxRect(rect.GetRight() + 1 - border, rect.y, border, rect.height)};
    return std::any_of(std::begin(sides), std::end(sides),
                       [&region](const wxRect& side) { return region.Contains(side) != wxOutRegion; });
}

// The area a paint of the window covers. The toolkit gives a window's paint the bounding box of
// what is to be painted, so two small repaints far apart (a tree's entry and a list's) cover
// much of the frame; the paint's own clip holds the exact rectangles.
wxRegion PaintedArea(wxWindow* window)
{
    wxRegion area = window->GetUpdateRegion();
#ifdef __WXGTK3__
    cairo_t* context = window->GTKPaintContext();
    if (context == nullptr || area.IsEmpty() || window->GetLayoutDirection() == wxLayout_RightToLeft)
        return area;
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(context);
    if (list->status == CAIRO_STATUS_SUCCESS && list->num_rectangles > 0) {
        wxRegion exact;
        for (int i = 0; i < list->num_rectangles; ++i) {
            const cairo_rectangle_t& r = list->rectangles[i];
            const int left = int(std::floor(r.x)), top = int(std::floor(r.y));
            const int right = int(std::ceil(r.x + r.width)), bottom = int(std::ceil(r.y + r.height));
            if (right > left && bottom > top)
                exact.Union(left, top, right - left, bottom - top);
        }
        if (!exact.IsEmpty()) {
            exact.Intersect(area);
            area = exact;
        }
    }
    cairo_rectangle_list_destroy(list);
#endif
    return area;
}

} // namespace

CFrameAuiManager::CFrameAuiManager()
{
    // ahead of the manager's own handler, which paints every part
    Bind(wxEVT_PAINT, &CFrameAuiManager::OnFramePaint, this);
    Bind(wxEVT_LEFT_UP, &CFrameAuiManager::OnFrameLeftUp, this);
}

void CFrameAuiManager::OnFramePaint(wxPaintEvent& event)
{
    // without an update region to go by, every part is painted as the manager does
    wxRegion update = m_frame != nullptr ? PaintedArea(m_frame) : wxRegion();
    if (!m_paintTouchedOnly || m_art == nullptr || update.IsEmpty()) {
        for (size_t i = 0; i < m_uiParts.GetCount(); ++i)
            m_partsPainted += IsDrawn(m_uiParts[i]) ? 1 : 0;
        event.Skip();
        return;
    }
    // the parts are laid out in client coordinates, drawn shifted by the client area's origin
    const wxPoint origin = m_frame->GetClientAreaOrigin();
    update.Offset(-origin.x, -origin.y);
    const int metric = m_art->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE);
    const int border = std::max({1, metric, m_frame->FromDIP(metric)});
    // The manager's paint draws every part in its list in order. A part that draws nothing in
    // the update region is passed over as a dock's part (which is never drawn) for the paint,
    // keeping its place in the list, which a drag in progress points into.
    // A pane's buttons sit on its caption, which paints over them: they are drawn whenever the
    // caption is (a button's picture may reach past its own rectangle into the caption).
    std::vector<const wxAuiPaneInfo*> captions;
    for (size_t i = 0; i < m_uiParts.GetCount(); ++i) {
        const wxAuiDockUIPart& part = m_uiParts[i];
        if (part.type == wxAuiDockUIPart::typeCaption && IsDrawn(part) && Touches(part, update, border))
            captions.push_back(part.pane);
    }
    std::vector<std::pair<size_t, int>> passed;
    size_t drawn = 0;
    for (size_t i = 0; i < m_uiParts.GetCount(); ++i) {
        wxAuiDockUIPart& part = m_uiParts[i];
        if (!IsDrawn(part))
            continue;
        const bool onCaption = part.type == wxAuiDockUIPart::typePaneButton &&
                               std::find(captions.begin(), captions.end(), part.pane) != captions.end();
        if (onCaption || Touches(part, update, border)) {
            ++drawn;
            continue;
        }
        passed.emplace_back(i, part.type);
        part.type = wxAuiDockUIPart::typeDock;
    }
    m_partsPainted += drawn;
    const auto restore = [this, &passed] {
        for (const auto& [index, type] : passed)
            m_uiParts[index].type = type;
    };
    if (drawn == 0) {
        restore();
        return;
    }
    try {
        OnPaint(event);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}
