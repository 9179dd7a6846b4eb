#include "controls/previews/GridPreviewStatic.h"
#include <utility>
#include <wx/dcclient.h>
#include "controls/previews/PreviewPaint.h"
#include "gdiplus/Gdiplus.h"
#include "view/overlays/GridOverlay.h"

using namespace Gdiplus;

wxBEGIN_EVENT_TABLE(CGridPreviewStatic, wxWindow)
    EVT_PAINT(CGridPreviewStatic::OnPaint)
    EVT_ERASE_BACKGROUND(CGridPreviewStatic::OnEraseBkgnd)
wxEND_EVENT_TABLE()

CGridPreviewStatic::CGridPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       long style)
    : wxWindow(parent, id, pos, size, style)
{
}

void CGridPreviewStatic::SetPreviewParameters(std::vector<CGridOptions> grids)
{
    // taken whole: the records' own assignment copies the label font flag-guarded
    m_grids = std::move(grids);
    Refresh(false);
}

void CGridPreviewStatic::DrawPreview(Graphics* graphics, wxSize size)
{
    SetUpPreviewGraphics(graphics, size);
    CGridOverlay overlay;
    overlay.SetAllGridOverlayOptions(m_grids);
    // An empty list has no colour to contrast with: white, as behind the default black grid.
    FillContrastingBackground(graphics, size, m_grids.empty() ? Color(0xFF000000U) : m_grids.front().color);
    const wxSize variable(2 * size.GetWidth(), 2 * size.GetHeight());
    for (size_t i = 0; i < m_grids.size(); ++i) {
        m_grids[i].SetVariableGridOptions(variable);
        CGridOptions copy = overlay.GetGridOverlayOptions(static_cast<int>(i));
        copy.SetVariableGridOptions(variable);
        overlay.SetGridOverlayOptions(copy, static_cast<int>(i));
        overlay.DrawGridOverlay(graphics, size, PointF(0.0f, 0.0f), 1.0, 1.0, static_cast<int>(i), false);
    }
}

void CGridPreviewStatic::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    PaintPreviewImage(dc, GetClientSize(), [this](Graphics* g, wxSize s) { DrawPreview(g, s); });
}

void CGridPreviewStatic::OnEraseBkgnd(wxEraseEvent&)
{
    // never erased: the paint covers the whole client area in one copy
}
