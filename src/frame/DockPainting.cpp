// The frame's docking manager paints only the parts of the frame that need it.
#include "frame/WindowPlacement.h"

#include <algorithm>
#include <utility>
#include <vector>
#include <wx/aui/dockart.h>
#include <wx/region.h>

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

// Whether any pixel the part draws lies in the region. Every part draws inside its rectangle; a
// pane's border draws only its outline, a ring as wide as the border, and leaves the pane's
// window inside it alone.
bool Touches(const wxAuiDockUIPart& part, const wxRegion& region, int border)
{
    const wxRect& rect = part.rect;
    if (rect.IsEmpty() || region.Contains(rect) == wxOutRegion)
        return false;
    if (part.type != wxAuiDockUIPart::typePaneBorder || rect.width <= 2 * border || rect.height <= 2 * border)
        return true;
    const wxRect sides[] = {wxRect(rect.x, rect.y, rect.width, border),
                            wxRect(rect.x, rect.GetBottom() + 1 - border, rect.width, border),
                            wxRect(rect.x, rect.y, border, rect.height),
                            wxRect(rect.GetRight() + 1 - border, rect.y, border, rect.height)};
    return std::any_of(std::begin(sides), std::end(sides),
                       [&region](const wxRect& side) { return region.Contains(side) != wxOutRegion; });
}

} // namespace

CFrameAuiManager::CFrameAuiManager()
{
    // ahead of the manager's own handler, which paints every part
    Bind(wxEVT_PAINT, &CFrameAuiManager::OnFramePaint, this);
}

void CFrameAuiManager::OnFramePaint(wxPaintEvent& event)
{
    // without an update region to go by, every part is painted as the manager does
    wxRegion update = m_frame != nullptr ? m_frame->GetUpdateRegion() : wxRegion();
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
    std::vector<std::pair<size_t, int>> passed;
    size_t drawn = 0;
    for (size_t i = 0; i < m_uiParts.GetCount(); ++i) {
        wxAuiDockUIPart& part = m_uiParts[i];
        if (!IsDrawn(part))
            continue;
        if (Touches(part, update, border)) {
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
