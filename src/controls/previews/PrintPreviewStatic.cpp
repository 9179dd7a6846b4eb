/*
 * Stores print settings and turns them into a picture of one page at paint time. Layout packs the
 * stored values and the client size into a PrintPageInput, LayoutPrintPage works out the
 * rectangles, and DrawPreview paints ground, sheet and map in that order. The map bitmap is
 * borrowed and has to stay alive as long as paints can happen.
 */
#include "controls/previews/PrintPreviewStatic.h"
#include <wx/dcclient.h>
#include "controls/previews/PreviewPaint.h"
#include "gdiplus/Gdiplus.h"

using namespace Gdiplus;

wxBEGIN_EVENT_TABLE(CPrintPreviewStatic, wxWindow)
    EVT_PAINT(CPrintPreviewStatic::OnPaint)
    EVT_ERASE_BACKGROUND(CPrintPreviewStatic::OnEraseBkgnd)
wxEND_EVENT_TABLE()

CPrintPreviewStatic::CPrintPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                         long style)
    : wxWindow(parent, id, pos, size, style)
{
}

// The offsets come as oy before ox, and all but the scale are plain ints, so swapped arguments
// compile without complaint.
void CPrintPreviewStatic::SetPrinterSettings(int ppx, int ppy, int pw, int ph, int mx, int my, int oy, int ox,
                                             double scale, int page)
{
    m_ppx = ppx;
    m_ppy = ppy;
    m_pw = pw;
    m_ph = ph;
    m_mx = mx;
    m_my = my;
    m_oy = oy;
    m_ox = ox;
    m_scale = scale;
    m_page = page;
    // This only marks the window as needing a paint, so settings stored before the paint event
    // arrives are drawn together.
    Refresh(false);
}

void CPrintPreviewStatic::SetPrinterTiling(bool show, int tileWidth, int tileHeight)
{
    m_showTiling = show;
    m_tileWidth = tileWidth;
    m_tileHeight = tileHeight;
    Refresh(false);
}

PrintPageLayout CPrintPreviewStatic::Layout(wxSize client) const
{
    PrintPageInput in;
    in.client = client;
    in.origin = GetClientAreaOrigin();
    in.ppx = m_ppx;
    in.ppy = m_ppy;
    in.pw = m_pw;
    in.ph = m_ph;
    in.mx = m_mx;
    in.my = m_my;
    in.ox = m_ox;
    in.oy = m_oy;
    in.scale = m_scale;
    in.page = m_page;
    in.mapWidth = m_mapProperties.m_size.GetWidth();
    in.resolution = m_mapProperties.m_resolution;
    in.tiling = m_showTiling;
    in.tileWidth = m_tileWidth;
    in.tileHeight = m_tileHeight;
    in.insetX = m_insetX;
    in.insetY = m_insetY;
    return LayoutPrintPage(in);
}

void CPrintPreviewStatic::DrawPreview(Graphics* graphics, wxSize client) const
{
    if (client.GetWidth() <= 0 || client.GetHeight() <= 0 || m_mapBitmap == nullptr)
        return;
    SetUpPreviewGraphics(graphics, client);
    graphics->Clear(Color(255, 128, 128, 128));
    const PrintPageLayout page = Layout(client);
    // The grey ground is already down here, so a page that cannot be measured shows as plain grey.
    if (!page.paper)
        return;
    SolidBrush white(Color(0xFFFFFFFFU));
    graphics->FillRectangle(&white, page.paperRect);
    // The source rectangle is in bitmap pixels and is stretched to dest. Without a map part the
    // sheet stays blank.
    if (page.map)
        graphics->DrawImage(m_mapBitmap, page.dest, page.source.X, page.source.Y, page.source.Width,
                            page.source.Height, UnitPixel);
}

void CPrintPreviewStatic::OnPaint(wxPaintEvent&)
{
    // A paint handler has to create a wxPaintDC even if nothing gets drawn; on Windows the area
    // otherwise stays invalid and paint events keep coming.
    wxPaintDC dc(this);
    PaintPreviewOnWindowGraphics(dc, GetClientSize(), [this](Graphics* g, wxSize s) { DrawPreview(g, s); });
}

void CPrintPreviewStatic::OnEraseBkgnd(wxEraseEvent&)
{
    // never erased: the paint covers the whole client area in one copy
}
