/*
 * Shows the projection settings being edited by handing a scaled copy of them to a temporary
 * CProjectionOverlay on each paint. SetPreviewParameters stores the settings and requests the
 * paint, while SetMapSize only stores, so the map size should be set first.
 */
#include "controls/previews/ProjectionPreviewStatic.h"
#include <wx/dcclient.h>
#include "controls/previews/PreviewPaint.h"
#include "gdiplus/Gdiplus.h"
#include "view/overlays/ProjectionOverlay.h"

using namespace Gdiplus;

wxBEGIN_EVENT_TABLE(CProjectionPreviewStatic, wxWindow)
    EVT_PAINT(CProjectionPreviewStatic::OnPaint)
    EVT_ERASE_BACKGROUND(CProjectionPreviewStatic::OnEraseBkgnd)
wxEND_EVENT_TABLE()

CProjectionPreviewStatic::CProjectionPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                   const wxSize& size, long style)
    : wxWindow(parent, id, pos, size, style)
{
}

void CProjectionPreviewStatic::SetPreviewParameters(CProjectionOptions options)
{
    // the font's own assignment takes only the values whose flag bits the source has set
    m_settings = options;
    Refresh(false);
}

bool CProjectionPreviewStatic::ScaledSettings(int windowWidth, CProjectionOptions& out) const
{
    // Guards the division below; on false, out is left untouched.
    if (m_mapSize.GetWidth() <= 0 || windowWidth <= 0)
        return false;
    // A 1600 pixel map in a 400 pixel window gives s = 0.25: a projWidth of 601 becomes 150, the
    // fraction cut off, and a label size of 24 becomes 6.
    const float s = static_cast<float>(windowWidth) / static_cast<float>(m_mapSize.GetWidth());
    out = m_settings;
    // The results go into out and m_settings keeps its map-sized values, so repeated paints do not
    // shrink them further.
    out.projWidth = static_cast<int>(m_settings.projWidth * s);
    out.labelFont.SetSize(m_settings.labelFont.GetSize() * s);
    return true;
}

void CProjectionPreviewStatic::DrawPreview(Graphics* graphics, wxSize size) const
{
    SetUpPreviewGraphics(graphics, size);
    // Filled before the scale is tested, so the background appears even while no map size is
    // known.
    FillContrastingBackground(graphics, size, m_settings.lineColor);
    CProjectionOptions scaled;
    if (!ScaledSettings(size.GetWidth(), scaled))
        return;
    CProjectionOverlay overlay;
    overlay.SetProjectionOverlayOptions(scaled);
    overlay.DrawProjectionOverlay(graphics, size, 1.0f, 1.0, false);
}

void CProjectionPreviewStatic::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    PaintPreviewImage(dc, GetClientSize(), [this](Graphics* g, wxSize s) { DrawPreview(g, s); });
}

void CProjectionPreviewStatic::OnEraseBkgnd(wxEraseEvent&)
{
    // never erased: the paint covers the whole client area in one copy
}
