#pragma once
// CPrintPreviewStatic: in the print layout dialog, one printed page as it comes out: the sheet
// in white on a grey ground and, inside its printable area, the part of the map on the current
// page (print scale, offset of the map on the first page, or the one tile of a tiled page).
#include <wx/window.h>
#include "controls/previews/PreviewGeometry.h"
#include "properties/map/MapProperties.h"

namespace Gdiplus { class Bitmap; class Graphics; }

class CPrintPreviewStatic : public wxWindow
{
public:
    CPrintPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = 0);

    // Printer dots per inch, printable page and margins in dots, the map offset in page map
    // pixels (down, then across), the print scale and the page index; repaints without erasing.
    void SetPrinterSettings(int ppx, int ppy, int pw, int ph, int mx, int my, int oy, int ox, double scale,
                            int page);
    void SetPrinterTiling(bool show, int tileWidth, int tileHeight);
    // Where each page's drawing begins on the sheet, printer dots from its corner (0 but on an
    // upside-down sheet). No repaint.
    void SetSheetInset(double x, double y)
    {
        m_insetX = x;
        m_insetY = y;
    }
    void SetMapProperties(CMapProperties properties) { m_mapProperties = properties; }
    // The whole map rendered at scale 1 (not owned). No repaint.
    void SetMapBitmap(Gdiplus::Bitmap* bitmap) { m_mapBitmap = bitmap; }

    // The page's placement for the client size with the stored values.
    PrintPageLayout Layout(wxSize client) const;
    // One paint's picture: nothing without a map bitmap; else the grey ground, the paper where
    // the page can be measured, and the page's part of the map.
    void DrawPreview(Gdiplus::Graphics* graphics, wxSize client) const;

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBkgnd(wxEraseEvent& event);

    Gdiplus::Bitmap* m_mapBitmap = nullptr;
    CMapProperties m_mapProperties;
    int m_ppx = 0, m_ppy = 0, m_pw = 0, m_ph = 0, m_mx = 0, m_my = 0, m_oy = 0, m_ox = 0;
    int m_page = 0;
    double m_scale = 1.0;
    bool m_showTiling = false;
    int m_tileWidth = 0, m_tileHeight = 0;
    double m_insetX = 0.0, m_insetY = 0.0;

    wxDECLARE_EVENT_TABLE();
};
