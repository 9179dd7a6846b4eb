/*
 * Computes the rectangles, lines and page positions for the export, print and map-area previews
 * from plain numbers, with no window or drawing involved. Input that cannot be measured gives an
 * empty or invalid result instead of a division by zero. The export preview feeds the result of
 * FitMapInClient into ExportTileLines, while LayoutPrintPage takes its page count from
 * PrintPagesAcross, so both must count in the same whole-pixel pages. DragMapArea turns one
 * pointer step into a move or a resize of the frame, and each of its paths ends in ClampMapArea.
 */
#include "controls/previews/PreviewGeometry.h"
#include <algorithm>
#include <cmath>
#include "io/PrintSettings.h"

namespace {

// More lines than the preview has pixels add nothing; a tiny step is cut off here.
constexpr size_t kMaxTileLines = 4096;

// Both ends count: start 10, span 100 and step 30 give 10, 40, 70 and 100, and a line exactly on
// the far end is kept.
std::vector<double> Steps(double start, double span, double step)
{
    std::vector<double> out;
    // Written as a negated comparison so that a NaN step is rejected as well.
    if (!(step > 0.0) || !std::isfinite(step) || !std::isfinite(start))
        return out;
    for (size_t k = 0; out.size() < kMaxTileLines; ++k) {
        // Multiplying from the start each time keeps rounding errors from adding up along the
        // lines.
        const double v = start + static_cast<double>(k) * step;
        if (v > start + span)
            break;
        out.push_back(v);
    }
    return out;
}

bool Positive(double v) { return std::isfinite(v) && v > 0.0; }

} // namespace

PreviewFit FitMapInClient(wxSize client, wxSize map)
{
    PreviewFit fit;
    const int cw = client.GetWidth(), ch = client.GetHeight();
    const int mw = map.GetWidth(), mh = map.GetHeight();
    if (cw <= 0 || ch <= 0 || mw <= 0 || mh <= 0)
        return fit;
    fit.valid = true;
    // The tighter direction wins: a 1000 by 500 map in a 300 by 200 client compares 30 with 40,
    // takes 30 percent, and becomes 300 by 150 with y = 25.
    fit.zoom = std::min(cw * 100.0 / mw, ch * 100.0 / mh);
    // Truncation can reach 0 for a very thin map: 1 by 10000 in 100 by 100 gets zoom 1 and width
    // 0, and the fit is still valid.
    fit.width = static_cast<int>(mw * fit.zoom / 100.0);
    fit.height = static_cast<int>(mh * fit.zoom / 100.0);
    fit.x = cw > fit.width ? (cw - fit.width) * 0.5 : 0.0;
    fit.y = ch > fit.height ? (ch - fit.height) * 0.5 : 0.0;
    return fit;
}

TileLines ExportTileLines(const PreviewFit& fit, int tileWidth, int tileHeight, int scaledWidth)
{
    TileLines lines;
    if (!fit.valid || scaledWidth <= 0)
        return lines;
    // Preview pixels per output pixel: a fitted width of 300 for 1200 output pixels gives 0.25, so
    // tiles 400 wide are 100 apart. A fitted width of 0 makes both steps 0 and leaves no lines.
    const float f = static_cast<float>(fit.width) / static_cast<float>(scaledWidth);
    lines.ys = Steps(fit.y, fit.height, static_cast<double>(tileHeight * f));
    lines.xs = Steps(fit.x, fit.width, static_cast<double>(tileWidth * f));
    return lines;
}

int PrintPagesAcross(const PrintPageInput& in)
{
    const double printed = in.mapWidth * in.scale;
    if (!Positive(printed))
        return 0;
    double across;
    if (in.tiling) {
        if (in.tileWidth <= 0)
            return 0;
        // The map offset is left out because every tile page starts its own tile at that offset.
        across = std::ceil(printed / in.tileWidth);
    } else {
        // Counted as the print counts: each page takes the whole map pixels that fit on it, the
        // scaled map whole pixels too.
        const int page = PrintPageMapPixels(wxSize(in.pw, std::max(in.ph, 1)), wxSize(in.ppx, std::max(in.ppy, 1)),
                                            in.resolution)
                             .GetWidth();
        if (in.ppx <= 0 || in.pw <= 0 || page <= 0)
            return 0;
        // With offset 50, a map of 1000 at scale 1.5 and pages of 700 pixels, 1550 / 700 rounds up
        // to 3 pages.
        across = std::ceil((in.ox + std::floor(printed)) / page);
    }
    if (!std::isfinite(across) || across < 1.0)
        return 0;
    // Capped before the cast, since converting a double beyond the range of int is undefined.
    return across > 1e9 ? 1000000000 : static_cast<int>(across);
}

PrintPageLayout LayoutPrintPage(const PrintPageInput& in)
{
    PrintPageLayout out;
    const int cw = in.client.GetWidth(), ch = in.client.GetHeight();
    if (cw <= 0 || ch <= 0 || in.ppx <= 0 || in.ppy <= 0 || !Positive(in.resolution))
        return out;
    const double res = in.resolution;
    // Printer dots become page map pixels: 2400 dots at 300 per inch and resolution 100 make 800.
    // The sizes and margins below use this unit, and S takes it to preview pixels.
    const double pageW = in.pw * res / in.ppx, pageH = in.ph * res / in.ppy;
    const double MX = in.mx * res / in.ppx, MY = in.my * res / in.ppy;
    const double paperW = 2 * MX + pageW, paperH = 2 * MY + pageH;
    // A printed page holds the whole map pixels that fit on it, and the next page goes on from
    // there: the pages are stepped through by those, not by the page's own fraction of a pixel
    // more, which added up page by page.
    const wxSize whole = PrintPageMapPixels(wxSize(in.pw, in.ph), wxSize(in.ppx, in.ppy), res);
    const double PW = whole.GetWidth(), PH = whole.GetHeight();
    if (!Positive(paperW) || !Positive(paperH))
        return out;
    const double S = std::min(cw / paperW, ch / paperH);
    // Set before the page itself is checked, so the white sheet can still be shown when no part of
    // the map can be placed.
    out.paper = true;
    out.S = S;
    const int PWd = static_cast<int>(paperW * S), PHd = static_cast<int>(paperH * S);
    const double Nx = (cw - PWd) * 0.5, Ny = (ch - PHd) * 0.5;
    out.paperRect = Gdiplus::Rect(static_cast<int>(Nx), static_cast<int>(Ny), PWd, PHd);

    out.across = PrintPagesAcross(in);
    if (out.across <= 0 || in.page < 0 || !Positive(in.scale) || in.pw <= 0 || in.ph <= 0)
        return out;
    // Pages run row by row: with 3 across, page 5 is column 2 of row 1.
    out.column = in.page % out.across;
    out.row = in.page / out.across;
    const double insetX = std::isfinite(in.insetX) ? in.insetX * res / in.ppx : 0.0;
    const double insetY = std::isfinite(in.insetY) ? in.insetY * res / in.ppy : 0.0;
    const double left = Nx + in.origin.x + (MX + insetX) * S, top = Ny + in.origin.y + (MY + insetY) * S;
    const double scale = in.scale;
    if (in.tiling) {
        if (in.tileHeight <= 0)
            return out;
        // The source is in bitmap pixels, hence the division by the scale: at scale 2 with tiles
        // of 500, column 1 starts at 250 and is 250 wide.
        out.source = Gdiplus::RectF(static_cast<float>(out.column * in.tileWidth / scale),
                                    static_cast<float>(out.row * in.tileHeight / scale),
                                    static_cast<float>(in.tileWidth / scale), static_cast<float>(in.tileHeight / scale));
        out.dest = Gdiplus::RectF(static_cast<float>(left + in.ox * S), static_cast<float>(top + in.oy * S),
                                  static_cast<float>(static_cast<int>(in.tileWidth * S)),
                                  static_cast<float>(static_cast<int>(in.tileHeight * S)));
    } else {
        // The map begins (ox, oy) into the first page and continues seamlessly on the others.
        const bool first = in.page == 0;
        // Page 0 gives up the offset from its size, and the others shift their source back by it.
        // With PW = 700, an offset of 50 and scale 1, page 0 shows map pixels 0 to 650 and column
        // 1 goes on at 650. A later page in the first row or column thus gets a negative source
        // start, which keeps its content in line with page 0.
        const double ax = first ? 0.0 : in.ox / scale, ay = first ? 0.0 : in.oy / scale;
        const double bx = first ? in.ox / scale : 0.0, by = first ? in.oy / scale : 0.0;
        const double bxp = first ? in.ox : 0.0, byp = first ? in.oy : 0.0;
        const double cx = first ? in.ox * S : 0.0, cy = first ? in.oy * S : 0.0;
        out.source = Gdiplus::RectF(static_cast<float>(out.column * PW / scale - ax),
                                    static_cast<float>(out.row * PH / scale - ay), static_cast<float>(PW / scale - bx),
                                    static_cast<float>(PH / scale - by));
        out.dest = Gdiplus::RectF(static_cast<float>(left + cx), static_cast<float>(top + cy),
                                  static_cast<float>(static_cast<int>((PW - bxp) * S)),
                                  static_cast<float>(static_cast<int>((PH - byp) * S)));
    }
    // False, for example, when the offset is as large as the first page, or when a size is
    // truncated to 0.
    out.map = out.dest.Width > 0.0f && out.dest.Height > 0.0f && out.source.Width > 0.0f && out.source.Height > 0.0f;
    return out;
}

namespace {

// Handles are numbered in reading order around the frame: 0, 1, 2 on top, 3 and 4 at the sides, 5,
// 6, 7 at the bottom. A corner belongs to two of these groups and so resizes both directions.
bool LeftHand(int h) { return h == 0 || h == 3 || h == 5; }
bool RightHand(int h) { return h == 2 || h == 4 || h == 7; }
bool TopHand(int h) { return h == 0 || h == 1 || h == 2; }
bool BottomHand(int h) { return h == 5 || h == 6 || h == 7; }

int MirrorLeftRight(int h)
{
    switch (h) {
    case 0: return 2;
    case 2: return 0;
    case 3: return 4;
    case 4: return 3;
    case 5: return 7;
    case 7: return 5;
    default: return h;
    }
}

int MirrorTopBottom(int h)
{
    switch (h) {
    case 0: return 5;
    case 5: return 0;
    case 1: return 6;
    case 6: return 1;
    case 2: return 7;
    case 7: return 2;
    default: return h;
    }
}

// One side of the frame: the near edge (left or top) moves the offset, the far edge does not.
// least is the smallest size a shrinking drag leaves: 500 pixels, or the map's size when smaller.
void ResizeSide(bool nearEdge, double f, int& offset, int& size, int sourceSize)
{
    // An unchanged side must stop here: the shrinking branch would raise a frame smaller than
    // least up to it.
    if (f == 0.0)
        return;
    const double w = size;
    const double R = (1.0 + f) * w;
    const int least = std::min(500, std::max(sourceSize, 0));
    if (nearEdge) {
        if (f > 0.0) {
            // The far edge stays put: offset 200 and size 400 with f = 0.25 give size 500 and
            // offset 100, both ending at 600. With f = 0.75 the offset would be -100, so the size
            // stops at 600 and the offset at 0.
            if (w - static_cast<int>(R) + offset >= 0) {
                size = static_cast<int>(R);
                offset = static_cast<int>(w - size + offset);
            } else {
                // the frame stops at the map's near edge
                size = static_cast<int>(offset + w);
                offset = 0;
            }
        } else {
            size = R > least ? static_cast<int>(R) : least;
            offset = static_cast<int>(w - size + offset);
        }
    } else {
        if (f > 0.0)
            size = offset + R <= sourceSize ? static_cast<int>(R) : sourceSize - offset;
        else
            size = R > least ? static_cast<int>(R) : least;
    }
}

} // namespace

MapArea ClampMapArea(MapArea area, wxSize source)
{
    // The limit at 0 is applied last, so it wins when the frame is wider than the map. Sizes are
    // not changed.
    area.x = std::max(0, std::min(area.x, source.GetWidth() - area.width));
    area.y = std::max(0, std::min(area.y, source.GetHeight() - area.height));
    return area;
}

MapArea DragMapArea(MapArea area, int& handle, bool moving, double F, Gdiplus::PointF last, Gdiplus::PointF p,
                    wxSize source)
{
    // Any value outside 0 to 7 counts as no handle. A step that neither moves nor resizes still
    // clamps the offsets it was given.
    if (handle == 8 || handle < 0 || handle > 8) {
        if (moving && Positive(F)) {
            // At F = 0.2, a pointer step of 10 preview pixels moves the frame 50 map pixels.
            area.x = static_cast<int>((p.X - last.X) / F + area.x);
            area.y = static_cast<int>((p.Y - last.Y) / F + area.y);
        }
        return ClampMapArea(area, source);
    }
    // A side of size 0 (a 1-pixel map's half) cannot be resized by a ratio: no change there.
    const double wp = area.width * F, hp = area.height * F;
    // Ratios of the frame's own size, positive when the drag goes outward: a 500-pixel frame at F
    // = 0.2 is 100 wide on screen, so pulling handle 4 right by 25 gives 0.25 and a width of 625.
    double fx = 0.0, fy = 0.0;
    if (Positive(wp)) {
        if (RightHand(handle))
            fx = (p.X - last.X) / wp;
        else if (LeftHand(handle))
            fx = (last.X - p.X) / wp;
    }
    if (Positive(hp)) {
        if (BottomHand(handle))
            fy = (p.Y - last.Y) / hp;
        else if (TopHand(handle))
            fy = (last.Y - p.Y) / hp;
    }
    // A step inward by the whole size or more turns the frame over. The opposite handle takes over
    // before the resize, and through the reference the caller's next step goes on with it.
    if (fx <= -1.0)
        handle = MirrorLeftRight(handle);
    if (fy <= -1.0)
        handle = MirrorTopBottom(handle);
    if (LeftHand(handle) || RightHand(handle))
        ResizeSide(LeftHand(handle), fx, area.x, area.width, source.GetWidth());
    if (TopHand(handle) || BottomHand(handle))
        ResizeSide(TopHand(handle), fy, area.y, area.height, source.GetHeight());
    return ClampMapArea(area, source);
}
