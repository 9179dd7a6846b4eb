/*
 * Paints the map and tile grid afresh at each paint, keeping no rendered copy. SetSettings stores
 * the values and requests a repaint, and the paint handler passes DrawPreview to the shared
 * painting helper. One fitted rectangle places both the map and the tile lines, so the two stay
 * aligned.
 */
#include "controls/previews/ExportPreviewStatic.h"
#include <wx/dcclient.h>
#include "controls/previews/PreviewGeometry.h"
#include "controls/previews/PreviewPaint.h"
#include "gdiplus/Gdiplus.h"

using namespace Gdiplus;

wxBEGIN_EVENT_TABLE(CExportPreviewStatic, wxWindow)
    EVT_PAINT(CExportPreviewStatic::OnPaint)
    EVT_ERASE_BACKGROUND(CExportPreviewStatic::OnEraseBkgnd)
wxEND_EVENT_TABLE()

CExportPreviewStatic::CExportPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                           long style)
    : wxWindow(parent, id, pos, size, style)
{
}

void CExportPreviewStatic::SetSettings(CExportSettings settings, wxSize mapSize)
{
    m_settings = settings;
    m_mapSize = mapSize;
    // SetMapBitmap does not repaint, so a bitmap given just before this call appears through this
    // refresh.
    Refresh(false);
}

void CExportPreviewStatic::DrawPreview(Graphics* graphics, wxSize client) const
{
    if (client.GetWidth() <= 0 || client.GetHeight() <= 0 || m_mapBitmap == nullptr)
        return;
    SetUpPreviewGraphics(graphics, client);
    graphics->Clear(Color(0xFFFFFFFFU));
    const PreviewFit fit = FitMapInClient(client, m_mapSize);
    // Without a valid fit the white background is all that shows.
    if (!fit.valid)
        return;
    // The source rectangle spans m_mapSize in pixels, so a size smaller than the bitmap would show
    // only its top left part.
    graphics->DrawImage(m_mapBitmap,
                        RectF(static_cast<REAL>(fit.x), static_cast<REAL>(fit.y), static_cast<REAL>(fit.width),
                              static_cast<REAL>(fit.height)),
                        0.0f, 0.0f, static_cast<REAL>(m_mapSize.GetWidth()), static_cast<REAL>(m_mapSize.GetHeight()),
                        UnitPixel);
    if (!m_settings.GetShowTiling())
        return;
    const TileLines lines =
        ExportTileLines(fit, m_settings.GetTilingWidth(), m_settings.GetTilingHeight(), m_settings.GetScaleWidth());
    Pen pen(Color(0xFF000000U), 2.0f);
    const REAL left = static_cast<REAL>(fit.x), top = static_cast<REAL>(fit.y);
    const REAL right = static_cast<REAL>(fit.x + fit.width), bottom = static_cast<REAL>(fit.y + fit.height);
    // Lines run one unit past both edges: a map from x = 10 to 110 gets them from 9 to 111.
    for (double y : lines.ys)
        graphics->DrawLine(&pen, left - 1.0f, static_cast<REAL>(y), right + 1.0f, static_cast<REAL>(y));
    for (double x : lines.xs)
        graphics->DrawLine(&pen, static_cast<REAL>(x), top - 1.0f, static_cast<REAL>(x), bottom + 1.0f);
}

void CExportPreviewStatic::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    PaintPreviewOnWindowGraphics(dc, GetClientSize(), [this](Graphics* g, wxSize s) { DrawPreview(g, s); });
}

void CExportPreviewStatic::OnEraseBkgnd(wxEraseEvent&)
{
    // never erased: the paint covers the whole client area in one copy
}
