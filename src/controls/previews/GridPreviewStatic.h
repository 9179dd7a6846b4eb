#pragma once
// CGridPreviewStatic: the live preview of the grid options dialog, drawn with the map's grid
// overlay on a background chosen for contrast with the first grid's line colour.
#include <vector>
#include <wx/window.h>
#include "properties/map/GridOptions.h"

namespace Gdiplus { class Graphics; }

// The grid options dialog's whole list of grids, drawn one over another in list order.
class CGridPreviewStatic : public wxWindow
{
public:
    CGridPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = 0);

    // Replaces the list by copies in order and repaints.
    void SetPreviewParameters(std::vector<CGridOptions> grids);
    const std::vector<CGridOptions>& GetGrids() const { return m_grids; }

    // One paint's picture: the first grid's contrasting background (none with an empty list,
    // which draws white), then every grid with its variable size set to twice the window's.
    void DrawPreview(Gdiplus::Graphics* graphics, wxSize size);

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBkgnd(wxEraseEvent& event);

    std::vector<CGridOptions> m_grids;

    wxDECLARE_EVENT_TABLE();
};
