/*
 * Previews a set of border options by running the borders overlay on a small window. Each paint
 * builds a new overlay from the stored options and image lists, so no overlay state has to be kept
 * in step with them.
 */
#include "controls/previews/BorderPreviewStatic.h"
#include <wx/dcclient.h>
#include "controls/previews/PreviewPaint.h"
#include "gdiplus/Gdiplus.h"
#include "view/overlays/BordersOverlay.h"

using namespace Gdiplus;

wxBEGIN_EVENT_TABLE(CBorderPreviewStatic, wxWindow)
    EVT_PAINT(CBorderPreviewStatic::OnPaint)
    EVT_ERASE_BACKGROUND(CBorderPreviewStatic::OnEraseBkgnd)
wxEND_EVENT_TABLE()

CBorderPreviewStatic::CBorderPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                           long style)
    : wxWindow(parent, id, pos, size, style)
{
}

void CBorderPreviewStatic::SetPreviewParameters(CBorderOptions options)
{
    m_options = options;
    Refresh(false);
}

void CBorderPreviewStatic::SetImageList(CTileImageList* first, CTileImageList* second)
{
    // Causes no repaint, unlike SetPreviewParameters, so lists set after the options show up at
    // the next paint.
    m_first = first;
    m_second = second;
}

void CBorderPreviewStatic::DrawPreview(Graphics* graphics, wxSize size) const
{
    SetUpPreviewGraphics(graphics, size);
    // Laid down before the overlay, which draws on top, and given the line colour to contrast
    // with.
    FillContrastingBackground(graphics, size, m_options.GetBorderLineColor());
    CBordersOverlay overlay;
    overlay.SetImageList(m_first, m_second);
    overlay.SetBorderOverlayOptions(m_options);
    // true: the border sits inside the margins of the window, as on a printed page
    overlay.DrawBordersOverlay(graphics, size, 1.0, 1.0, true);
}

void CBorderPreviewStatic::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    // The drawing is passed as a function of a graphics object and a size, so DrawPreview itself
    // does not depend on the window's paint context.
    PaintPreviewImage(dc, GetClientSize(), [this](Graphics* g, wxSize s) { DrawPreview(g, s); });
}

void CBorderPreviewStatic::OnEraseBkgnd(wxEraseEvent&)
{
    // never erased: the paint covers the whole client area in one copy
}
