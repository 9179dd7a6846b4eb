#pragma once
// The arithmetic of the export, print and map-area previews, apart from any window: fitting a
// map into a client area, the tile lines of a tiled export, the page a print preview shows,
// and one pointer step of dragging the map-area frame.
#include <vector>
#include <wx/gdicmn.h>
#include "gdiplus/GdiplusTypes.h"

// A map of (mw, mh) pixels fitted into a client area with its proportions kept and centred
// where it is narrower than the area.
struct PreviewFit {
    bool valid = false;   // both sizes positive
    double zoom = 0.0;    // percent
    int width = 0;        // trunc(mw x zoom / 100)
    int height = 0;
    double x = 0.0;       // (cw - width) / 2 when the map is narrower, else 0
    double y = 0.0;
};
PreviewFit FitMapInClient(wxSize client, wxSize map);

// The positions of the horizontal (ys) and vertical (xs) tile lines over a fitted map, for tiles
// of (tileWidth, tileHeight) output pixels on an output scaled to scaledWidth pixels across.
// Both directions use the width's factor; a direction whose step is not positive has no lines.
struct TileLines {
    std::vector<double> ys;
    std::vector<double> xs;
};
TileLines ExportTileLines(const PreviewFit& fit, int tileWidth, int tileHeight, int scaledWidth);

// What the print preview needs to place one page.
struct PrintPageInput {
    wxSize client;
    wxPoint origin;                  // the client area's origin
    int ppx = 0, ppy = 0;            // printer dots per inch
    int pw = 0, ph = 0;              // printable page in printer dots
    int mx = 0, my = 0;              // paper margin on each side, printer dots
    int ox = 0, oy = 0;              // map offset on the first page, page map pixels
    double scale = 1.0;              // print scale
    int page = 0;                    // 0-based, row by row
    int mapWidth = 0;                // map pixels
    double resolution = 0.0;         // map pixels per inch
    bool tiling = false;
    int tileWidth = 0, tileHeight = 0;  // page map pixels
    // where the page's drawing begins, printer dots from the sheet's corner (an upside-down
    // sheet's page starts a few dots in); every page is drawn that much further in
    double insetX = 0.0, insetY = 0.0;
};

struct PrintPageLayout {
    bool paper = false;              // the page could be measured
    double S = 0.0;                  // preview pixels per page map pixel
    Gdiplus::Rect paperRect;         // white sheet
    bool map = false;                // a part of the map is drawn
    int across = 0;                  // pages across
    int column = 0, row = 0;
    Gdiplus::RectF source;           // map bitmap pixels
    Gdiplus::RectF dest;             // preview pixels (sizes truncated)
};

// Pages across: ceil((ox x ppx / res + map width x scale x ppx / res) / pw), or with tiling
// ceil(map width x scale / tile width); 0 when these cannot be measured.
int PrintPagesAcross(const PrintPageInput& in);
PrintPageLayout LayoutPrintPage(const PrintPageInput& in);

// The map-area frame in source map pixels.
struct MapArea {
    int x = 0, y = 0, width = 0, height = 0;
};

// One pointer step of a drag over the map-area preview with the left button down, from the
// last pointer position to p (preview pixels). handle is the current scale handle (0-7, or 8 for
// none), mirrored in place when the drag turns the frame over; moving: the press began inside
// the frame. F is preview pixels per source pixel. The result is clamped into the source map.
MapArea DragMapArea(MapArea area, int& handle, bool moving, double F, Gdiplus::PointF last, Gdiplus::PointF p,
                    wxSize source);
// Offsets kept within the map (never negative, even when the frame is wider than the map).
MapArea ClampMapArea(MapArea area, wxSize source);
