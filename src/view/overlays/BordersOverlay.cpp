/*
 * Draws a map's border in up to three layers, each over the one before: lines, frame image band,
 * corner images. DrawBordersOverlay does this at a given scale; PreRenderBorders runs it at scale
 * 1 into four strips, which RenderBorders copies into the map. Both place the strips from
 * GetStripDepth, so their arithmetic has to stay the same. PrepareFrame makes the frame band ahead
 * of its use, and DrawBordersOverlay takes it only when everything it was made from matches. The
 * setters leave the strips as they are, so PreRenderBorders must follow a change of options,
 * libraries or map size.
 */
#include "view/overlays/BordersOverlay.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>
#include "archive/files/XMLArchive.h"
#include "gdiplus/Gdiplus.h"
#include "geometry/Utilities.h"
#include "items/art/TileImage.h"
#include "items/art/TileImageList.h"
#include "properties/PropertySolidFill.h"
#include "view/overlays/OverlayBitmap.h"

using namespace Gdiplus;

namespace {

// Whether the graphics maps world points to device pixels one to one, moved by whole pixels.
bool MapsPixelForPixel(Graphics* graphics)
{
    // The images of the origin and of the two unit points give the whole transform: the origin
    // shows the shift, the differences from it show scale, rotation and shear.
    PointF p[3] = {PointF(0.0f, 0.0f), PointF(1.0f, 0.0f), PointF(0.0f, 1.0f)};
    if (graphics->TransformPoints(CoordinateSpaceDevice, CoordinateSpaceWorld, p, 3) != Ok)
        return false;
    // A shift of (10, -3) passes; a shift of 0.5, a scale of 2, a mirror or a quarter turn fails.
    // The comparisons are exact, so a scale that is nearly 1 fails too.
    return p[0].X == std::trunc(p[0].X) && p[0].Y == std::trunc(p[0].Y) && p[1].X - p[0].X == 1.0f &&
           p[1].Y == p[0].Y && p[2].X == p[0].X && p[2].Y - p[0].Y == 1.0f;
}

// The substitute height of a frame image the library does not hold.
constexpr double kMissingFrameHeight = 32.0;

} // namespace

CBordersOverlay::~CBordersOverlay()
{
    // The strips are owned raw pointers, which is also why the class cannot be copied.
    DeleteStrips();
}

void CBordersOverlay::DeleteStrips()
{
    // Taken by reference so that the null reaches the array: RenderBorders reads null as "not made
    // yet", and a second call deletes nothing twice.
    for (Bitmap*& strip : strips) {
        delete strip;
        strip = nullptr;
    }
}

// Neither library is owned, so both must outlive their use here. Without the border library no
// frame or corner is drawn; without the texture library the lines are stroked in their plain
// colour.
void CBordersOverlay::SetImageList(CTileImageList* borders, CTileImageList* textures)
{
    borderLibrary = borders;
    textureLibrary = textures;
}

// Takes the greatest of the three depths, not their sum, because line, frame and corners all start
// at the same outer edge and lie over each other.
double CBordersOverlay::GetBorderThickness() const
{
    double t = 0.0;
    const double size = options.m_borderLineSize;
    if (options.m_showBorderLine) {
        switch (options.m_borderStyle) {
        case BORDER_LINE_STYLE_SINGLE:
        case BORDER_LINE_STYLE_DASH: t = size; break;
        // For the styles of several lines this is more than the lines cover: at size 10 the double
        // style reaches in 25 pixels and counts as 35.
        case BORDER_LINE_STYLE_DOUBLE: t = 3.5 * size; break;
        case BORDER_LINE_STYLE_DOUBLE_THIN: t = 3.0 * size; break;
        case BORDER_LINE_STYLE_TRIPLE_THIN: t = 4.0 * size; break;
        }
    }
    if (options.m_showFrameImage && borderLibrary) {
        CTileImage* image = nullptr;
        const double h = borderLibrary->LoadTileImage(options.m_frameImageName, wxEmptyString, wxEmptyString, &image) &&
                                 image
                             ? image->GetHeight()
                             : kMissingFrameHeight;
        // A frame image 64 high at 50 percent gives 32 pixels; a missing one at 50 percent gives
        // 16.
        t = std::max(t, h * options.m_frameImageScale / 100.0);
    }
    if (options.m_showCornerImage && borderLibrary) {
        CTileImage* image = nullptr;
        // A missing corner image adds no depth, as DrawCorners then draws nothing.
        if (borderLibrary->LoadTileImage(options.m_cornerImageName, wxEmptyString, wxEmptyString, &image) && image)
            t = std::max(t, image->GetWidth() * options.m_cornerImageScale / 100.0);
    }
    return t;
}

// Works at scale 1, the scale of the strips. A line of size 10 in the single style with its
// outline has a thickness of 10 but needs 12; the double style with outline needs max(35, 27) =
// 35.
double CBordersOverlay::GetStripDepth() const
{
    const double t = GetBorderThickness();
    if (!options.m_showBorderLine)
        return t;
    // the inner edge of the innermost line of the style
    const double s = options.m_borderLineSize;
    // These factors follow from the line table in DrawBordersOverlay: the inset of the innermost
    // line plus half its width, for the triple style 3.25 + 0.25 = 3.5. A change to the table has
    // to be made here as well.
    double inner = 0.0;
    switch (options.m_borderStyle) {
    case BORDER_LINE_STYLE_SINGLE:
    case BORDER_LINE_STYLE_DASH: inner = s; break;
    case BORDER_LINE_STYLE_DOUBLE: inner = 2.5 * s; break;
    case BORDER_LINE_STYLE_DOUBLE_THIN: inner = 2.0 * s; break;
    case BORDER_LINE_STYLE_TRIPLE_THIN: inner = 3.5 * s; break;
    default: return t;
    }
    // a rule 2 pixels wide inside that edge
    if (options.m_showBorderOutline || options.m_borderStyle == BORDER_LINE_STYLE_DASH)
        inner += 2.0;
    return std::max(t, inner);
}

void CBordersOverlay::PreRenderBorders(wxSize size, double, double k)
{
    DeleteStrips();
    const double t = GetStripDepth();
    const int MX = options.m_showMargin ? int(options.m_xMargin * k) : 0;
    const int MY = options.m_showMargin ? int(options.m_yMargin * k) : 0;
    const int W = size.GetWidth(), H = size.GetHeight();
    // The strips span the map less its margins, but at least two depths, so that the bands of two
    // opposite sides still fit side by side on a tiny map.
    const long long across = (long long)std::ceil(std::max(2 * t, double(W - 2 * MX)));
    const long long down = (long long)std::ceil(std::max(2 * t, double(H - 2 * MY)));
    const long long depth = (long long)std::ceil(t);
    strips[0] = NewOverlayBitmap(across, depth);
    strips[1] = NewOverlayBitmap(across, depth);
    strips[2] = NewOverlayBitmap(depth, down);
    strips[3] = NewOverlayBitmap(depth, down);
    // The bottom and right strips are copied to whole pixels (RenderBorders): the border is
    // moved so that it lies where it is drawn whole, a fractional depth included.
    const REAL shiftBottom = REAL(MY - int(H - t - MY)), shiftRight = REAL(MX - int(W - t - MX));
    for (int i = 0; i < 4; ++i) {
        if (!strips[i])
            continue;
        Graphics graphics(strips[i]);
        if (i == 1)
            graphics.TranslateTransform(0, shiftBottom);
        else if (i == 3)
            graphics.TranslateTransform(shiftRight, 0);
        // Each strip gets the whole border drawn and keeps the part that falls inside its bitmap.
        // With output false the margin offset is left out; RenderBorders adds it when it places
        // the strip.
        DrawBordersOverlay(&graphics, size, 1.0, 1.0, false);
        // The corners lie in the top and bottom strips as well: the side strips leave out the
        // rows those cover, so that a corner's translucent pixels are not laid twice.
        if (i >= 2) {
            // The rows below are counted in strip pixels, so the shift of the right strip must be
            // gone first.
            graphics.ResetTransform();
            // Source copy makes the fill replace pixels; blended in the usual way, a fully
            // transparent brush would change nothing.
            graphics.SetCompositingMode(CompositingModeSourceCopy);
            graphics.SetSmoothingMode(SmoothingModeNone);
            SolidBrush clear(Color(0u));
            // All four strips are allocated before this loop, so a null top or bottom strip is
            // already known here. The side strips then keep their corner rows, as nothing else
            // would show them.
            const long long top = strips[0] ? std::min(depth, down) : 0;
            // The first row of the bottom strip, counted from the top of the side strip. With H =
            // 100, MY = 10 and t = 4.5 it is 85 - 10 = 75, so rows 0 to 4 and 75 to 79 of 80 are
            // cleared.
            const long long bottom = strips[1] ? std::max(0LL, (long long)int(H - t - MY) - MY) : down;
            if (top > 0)
                graphics.FillRectangle(&clear, RectF(0, 0, REAL(depth), REAL(top)));
            if (bottom < down)
                graphics.FillRectangle(&clear, RectF(0, REAL(bottom), REAL(depth), REAL(down - bottom)));
        }
    }
}

void CBordersOverlay::RenderBorders(Graphics* graphics, wxSize size)
{
    // One missing strip has all four made again. This comes before the null test, so a call
    // without graphics still fills the strips.
    if (!strips[0] || !strips[1] || !strips[2] || !strips[3])
        PreRenderBorders(size, 1.0, 1.0);
    if (!graphics)
        return;
    const double t = GetStripDepth();
    const int MX = options.m_showMargin ? options.m_xMargin : 0, MY = options.m_showMargin ? options.m_yMargin : 0;
    const int W = size.GetWidth(), H = size.GetHeight();
    // The same truncations as in PreRenderBorders with a margin scale of 1; a different rounding
    // here would part the strips from the shift they were drawn with.
    const Point at[4] = {Point(MX, MY), Point(MX, int(H - t - MY)), Point(MX, MY), Point(int(W - t - MX), MY)};
    for (int i = 0; i < 4; ++i) {
        if (!strips[i])
            continue;
        const INT w = INT(strips[i]->GetWidth()), h = INT(strips[i]->GetHeight());
        // Source and destination have the same size in pixels, which keeps the library from
        // rescaling the strip by the bitmap's resolution.
        graphics->DrawImage(strips[i], Rect(at[i].X, at[i].Y, w, h), 0, 0, w, h, UnitPixel);
    }
}

// Defined here and not in the header because the layer's unique_ptr needs the full Bitmap type to
// delete it, and the header only declares that type.
PreparedBorderFrame::PreparedBorderFrame() = default;
PreparedBorderFrame::~PreparedBorderFrame() = default;

// Draws with a local overlay object, so no state of a live overlay is read or changed. The copies
// of options, library, size and scale in the result are the key that DrawBordersOverlay compares
// before it uses the layer.
std::unique_ptr<PreparedBorderFrame> CBordersOverlay::PrepareFrame(const CBorderOptions& options,
                                                                   CTileImageList* borders, wxSize size, double z)
{
    // Written as a negation so that a scale that is not a number is turned away along with zero
    // and negative ones.
    if (!options.m_showFrameImage || borders == nullptr || !(z > 0))
        return nullptr;
    auto prepared = std::make_unique<PreparedBorderFrame>();
    prepared->options = options;
    prepared->borders = borders;
    prepared->size = size;
    prepared->scale = z;
    const int Wz = int(size.GetWidth() * z), Hz = int(size.GetHeight() * z);
    const int m = PreparedBorderFrame::kMargin;
    prepared->layer.reset(NewOverlayBitmap((long long)Wz + 2 * m, (long long)Hz + 2 * m));
    if (!prepared->layer)
        return nullptr;
    CBordersOverlay overlay;
    overlay.options = options;
    overlay.borderLibrary = borders;
    const int MX = options.m_showMargin ? int(options.m_xMargin * z) : 0;
    const int MY = options.m_showMargin ? int(options.m_yMargin * z) : 0;
    Graphics graphics(prepared->layer.get());
    if (graphics.GetLastStatus() != Ok)
        return nullptr;
    CUtilities::SetGraphicsQuality(&graphics, 3);
    // Map point (0, 0) lies at (kMargin, kMargin) in the layer; DrawBordersOverlay takes the same
    // amount off again.
    graphics.TranslateTransform(REAL(m), REAL(m));
    // The margins are passed as the origin too, which is what DrawBordersOverlay does for output;
    // a layer made this way does not fit a draw with output false.
    overlay.DrawFrame(&graphics, Wz, Hz, MX, MY, MX, MY, z);
    return prepared;
}

void CBordersOverlay::DrawBordersOverlay(Graphics* graphics, wxSize size, double, double z, bool output,
                                         const PreparedBorderFrame* prepared)
{
    if (!graphics || !(z > 0))
        return;
    // Sizes and margins are cut to whole pixels one by one, exactly as in PrepareFrame, so that a
    // prepared frame falls on the same pixels.
    const int Wz = int(size.GetWidth() * z), Hz = int(size.GetHeight() * z);
    const int MX = options.m_showMargin ? int(options.m_xMargin * z) : 0;
    const int MY = options.m_showMargin ? int(options.m_yMargin * z) : 0;
    // MX and MY always shorten the border, while OX and OY only move it. A map 200 wide with a
    // margin of 20 has a border 160 wide, from 20 to 180 for output and from 0 to 160 otherwise.
    const int OX = output ? MX : 0, OY = output ? MY : 0;
    const double s = options.m_borderLineSize * z;

    if (options.m_showBorderLine) {
        // The lines are bands along the map's edges: drawn unsmoothed into the screen's strips and
        // into an export or a print alike, so that they fall on the same pixels (smoothing moves
        // a stroke half a pixel in the graphics library).
        const SmoothingMode smoothing = graphics->GetSmoothingMode();
        graphics->SetSmoothingMode(SmoothingModeNone);
        // centre-line inset, line width, clamp and minimum of every line of the style
        struct Line {
            // d is the distance from the border's outer edge to the middle of the stroke and w the
            // stroke's width. On a small map c holds the upper-left corner back from the middle,
            // and m keeps the rectangle wider than the stroke, so a hole remains inside.
            double d, w, c, m;
        };
        std::vector<Line> lines;
        switch (options.m_borderStyle) {
        case BORDER_LINE_STYLE_SINGLE: lines = {{s / 2, s, s / 2, 2 * s}}; break;
        // With s = 10 the first stroke covers 0 to 10 and the second, centred on 20, covers 15 to
        // 25, which leaves a gap of 5.
        case BORDER_LINE_STYLE_DOUBLE: lines = {{s / 2, s, 2 * s, 5 * s}, {2 * s, s, s / 2, 2 * s}}; break;
        case BORDER_LINE_STYLE_DOUBLE_THIN: lines = {{s / 2, s, 1.5 * s, 4 * s}, {1.75 * s, s / 2, s / 4, 1.5 * s}}; break;
        case BORDER_LINE_STYLE_TRIPLE_THIN:
            lines = {{s / 2, s, 3 * s, 7 * s}, {2 * s, s, 1.5 * s, 4 * s}, {3.25 * s, s / 2, s / 4, 1.5 * s}};
            break;
        // DrawDash does all the drawing for this style; the list stays empty and the loop below
        // has nothing to do.
        case BORDER_LINE_STYLE_DASH: DrawDash(graphics, s, Wz, Hz, MX, MY, OX, OY, z); break;
        }
        for (const Line& line : lines) {
            // Single style, s = 10, map 200 wide, margin 20, output: the rectangle starts at 25
            // and is 150 wide, so the strokes cover 20 to 30 and 170 to 180.
            const RectF rect(float(std::min(OX + line.d, Wz / 2 - line.c)), float(std::min(OY + line.d, Hz / 2 - line.c)),
                             float(std::max(Wz - 2 * MX - 2 * line.d, line.m)),
                             float(std::max(Hz - 2 * MY - 2 * line.d, line.m)));
            DrawGeneratedBorder(graphics, rect, line.w, z);
        }
        graphics->SetSmoothingMode(smoothing);
    }
    if (options.m_showFrameImage && borderLibrary) {
        // Any difference in scale, size, library or options falls back to DrawFrame, as does a
        // target that would resample the layer.
        if (prepared && output && prepared->layer && prepared->scale == z && prepared->size == size &&
            prepared->borders == borderLibrary && prepared->options == options && MapsPixelForPixel(graphics)) {
            const int m = PreparedBorderFrame::kMargin;
            const INT w = INT(prepared->layer->GetWidth()), h = INT(prepared->layer->GetHeight());
            graphics->DrawImage(prepared->layer.get(), Rect(-m, -m, w, h), 0, 0, w, h, UnitPixel);
        } else {
            DrawFrame(graphics, Wz, Hz, MX, MY, OX, OY, z);
        }
    }
    if (options.m_showCornerImage && borderLibrary)
        DrawCorners(graphics, Wz, Hz, MX, MY, OX, OY, z);
}

void CBordersOverlay::DrawBandEdges(Graphics* graphics, RectF r, double w, double z, const Color& color)
{
    // The graphics library ignores an inset pen alignment: each edge is stroked centred on the
    // rectangle moved z inside it, which is where an inset pen 2 z wide lies.
    Pen pen(color, REAL(2 * z));
    // With the band's middle at 5, w = 10 and z = 1, the outer pen is centred on 1 and covers 0 to
    // 2. The inner one is centred on 11 and covers 10 to 12, past the band: these are the 2 pixels
    // GetStripDepth adds.
    const RectF outer(float(r.X - w / 2 + z), float(r.Y - w / 2 + z), float(r.Width + w - 2 * z),
                      float(r.Height + w - 2 * z));
    const RectF inner(float(r.X + w / 2 + z), float(r.Y + w / 2 + z), float(r.Width - w - 2 * z),
                      float(r.Height - w - 2 * z));
    graphics->DrawRectangle(&pen, outer);
    // A band that nearly fills its rectangle leaves no room for an inner edge, so that edge is
    // dropped.
    if (inner.Width > 0 && inner.Height > 0)
        graphics->DrawRectangle(&pen, inner);
}

void CBordersOverlay::DrawGeneratedBorder(Graphics* graphics, RectF r, double w, double z)
{
    if (!graphics)
        return;
    const CPropertyTexture& texture = options.m_borderLineTexture;
    if (texture.GetShow() && textureLibrary) {
        GraphicsPath path;
        path.AddRectangle(r);
        CPropertySolidFill ground;
        ground.Set(true, 100, options.m_borderLineColor, OUTLINE_STYLE_SOLID);
        // The rectangle runs along the middle of the band, so its bounds grow by half a width on
        // each side.
        const RectF bounds(float(r.X - w / 2), float(r.Y - w / 2), float(r.Width + w), float(r.Height + w));
        CUtilities::DrawTextureAlongPath(graphics, textureLibrary, &path, nullptr, texture, ground, PREVIEW_QUALITY_3, w,
                                         texture.GetScale() / 100.0 * z, false, 0, bounds, false, false, false);
    } else {
        Pen pen(options.m_borderLineColor, REAL(w));
        graphics->DrawRectangle(&pen, r);
    }
    // Comes last so that the texture or the plain stroke does not cover the edges.
    if (options.m_showBorderOutline)
        DrawBandEdges(graphics, r, w, z, options.m_borderOutlineColor);
}

// Strokes the four sides as separate dashed lines, each with its own dash offset, so that the
// pattern meets all corners alike. One closed rectangle would carry the pattern round the corners
// at whatever phase the side lengths give.
void CBordersOverlay::DrawDash(Graphics* graphics, double s, int Wz, int Hz, int MX, int MY, int OX, int OY, double z)
{
    const int LW = Wz - 2 * MX, LH = Hz - 2 * MY;
    const int Lh = std::max(LW, int(2 * s)), Lv = std::max(LH, int(2 * s));
    Pen pen(options.m_borderLineColor, REAL(s));
    // Counted in pen widths: a dash of 3 s, then a gap of 3 s, repeating every 6 s.
    const REAL pattern[4] = {3, 3, 3, 3};
    pen.SetDashPattern(pattern, 4);
    pen.SetLineJoin(LineJoinMiter);
    pen.SetStartCap(LineCapFlat);
    pen.SetEndCap(LineCapFlat);
    pen.SetDashCap(DashCapFlat);
    // Gives the offset, in pen widths, that makes a side of length L look the same from both ends.
    // For L = 63 s, n = 11 and the offset is 0: the side starts and ends with a full dash. For L =
    // 60 s, n = 10.5 and the offset is 1.5: it starts and ends with half a dash.
    const auto offset = [s](double L) {
        // A line size of 0 would divide by zero below.
        if (!(s > 0))
            return 0.0;
        const double n = (L / s + 3) / 6;
        return -3 * (n - std::floor(n + 0.5));
    };
    const REAL horizontal = REAL(offset(Lh)), vertical = REAL(offset(Lv));
    const double x0 = std::min(double(OX), Wz / 2 - s), y0 = std::min(double(OY), Hz / 2 - s);
    // Keeps each side at least two line widths long, so opposite sides do not cross on a tiny map.
    const double x1 = std::max(x0 + 2 * s, double(LW + OX)), y1 = std::max(y0 + 2 * s, double(LH + OY));
    pen.SetDashOffset(horizontal);
    // The sides run clockwise, each s / 2 inside the outer edge so that the stroke covers 0 to s.
    // Opposite sides can share an offset although they run in opposite directions, because the
    // pattern is symmetric.
    graphics->DrawLine(&pen, REAL(x0), REAL(y0 + s / 2), REAL(x1), REAL(y0 + s / 2));
    pen.SetDashOffset(vertical);
    graphics->DrawLine(&pen, REAL(x1 - s / 2), REAL(y0), REAL(x1 - s / 2), REAL(y1));
    pen.SetDashOffset(horizontal);
    graphics->DrawLine(&pen, REAL(x1), REAL(y1 - s / 2), REAL(x0), REAL(y1 - s / 2));
    pen.SetDashOffset(vertical);
    graphics->DrawLine(&pen, REAL(x0 + s / 2), REAL(y1), REAL(x0 + s / 2), REAL(y0));

    // The middle of the dashed band, placed as in the single style, for the texture and the two
    // rules.
    const RectF band(float(std::min(OX + s / 2, Wz / 2 - s / 2)), float(std::min(OY + s / 2, Hz / 2 - s / 2)),
                     float(std::max(Wz - s - 2 * MX, 2 * s)), float(std::max(Hz - s - 2 * MY, 2 * s)));
    const CPropertyTexture& texture = options.m_borderLineTexture;
    if (texture.GetShow() && textureLibrary) {
        GraphicsPath path;
        path.AddRectangle(band);
        CPropertySolidFill ground;
        ground.Set(false, 100, Color(0xFFFFFFFFU), OUTLINE_STYLE_SOLID);
        const RectF bounds(float(band.X - s / 2), float(band.Y - s / 2), float(band.Width + s), float(band.Height + s));
        CUtilities::DrawTextureAlongPath(graphics, textureLibrary, &path, nullptr, texture, ground, PREVIEW_QUALITY_3, s,
                                         texture.GetScale() / 100.0 * z, false, 0, bounds, false, false, false);
    }
    // a band of dashes between two thin rules
    DrawBandEdges(graphics, band, s, z,
                  options.m_showBorderOutline ? options.m_borderOutlineColor : options.m_borderLineColor);
}

// Needs borderLibrary to be set; both callers test it first.
void CBordersOverlay::DrawFrame(Graphics* graphics, int Wz, int Hz, int MX, int MY, int OX, int OY, double z)
{
    CTileImage* image = nullptr;
    const double h = borderLibrary->LoadTileImage(options.m_frameImageName, wxEmptyString, wxEmptyString, &image) && image
                         ? image->GetHeight()
                         : kMissingFrameHeight;
    // The band's width in whole pixels: an image 64 high at scale 0.5 and 50 percent gives 16.
    const int F = int(h * z * options.m_frameImageScale / 100.0);
    // The path runs along the middle of the band. With Wz = 200, F = 20 and no margin it starts at
    // 10 and is 180 wide, so the band covers 0 to 20 and 180 to 200; on small maps the path stays
    // at least F wide.
    const RectF rect(float(std::min(OX + F / 2.0, Wz / 2 - 0.75 * F)), float(std::min(OY + F / 2.0, Hz / 2 - 0.75 * F)),
                     float(std::max(double(Wz - 2 * MX - F), double(F))),
                     float(std::max(double(Hz - 2 * MY - F), double(F))));
    GraphicsPath path;
    path.AddRectangle(rect);
    CUtilities::DrawImageAlongPath(graphics, borderLibrary, &path, options.m_frameImageName, PREVIEW_QUALITY_2,
                                   options.m_frameImageScale / 100.0 * z, 0.0, RectF(0, 0, float(Wz), float(Hz)), true,
                                   false);
}

// Renders the image once at its final size and places that picture four times, mirrored, so the
// artwork is the upper-left corner. A missing image draws nothing.
void CBordersOverlay::DrawCorners(Graphics* graphics, int Wz, int Hz, int MX, int MY, int OX, int OY, double z)
{
    CTileImage* image = nullptr;
    if (!borderLibrary->LoadTileImage(options.m_cornerImageName, wxEmptyString, wxEmptyString, &image) || !image)
        return;
    // Truncated after the scale but not after the percentage: 15 pixels at scale 1 and 50 percent
    // give 7.5. The bitmap is then 7 wide and is stretched to 7.5 when placed.
    const float cw = float(int(image->GetWidth() * z) * options.m_cornerImageScale / 100.0);
    const float ch = float(int(image->GetHeight() * z) * options.m_cornerImageScale / 100.0);
    std::unique_ptr<Bitmap> piece(NewOverlayBitmap((long long)cw, (long long)ch));
    if (!piece)
        return;
    {
        // The block ends this Graphics before the bitmap is read as a source below.
        Graphics pieceGraphics(piece.get());
        pieceGraphics.SetCompositingQuality(CompositingQualityHighSpeed);
        pieceGraphics.SetSmoothingMode(SmoothingModeHighQuality);
        pieceGraphics.SetInterpolationMode(InterpolationModeHighQuality);
        image->Draw(&pieceGraphics, cw, ch, Color(0xFF000000U), 1.0, BLEND_MODE_4, 0, 0);
    }
    const float xL = std::min(Wz * 0.5f, float(OX)), yT = std::min(Hz * 0.5f, float(OY));
    // With Hz = 200, MY = 10 and ch = 20 the lower corners start at 170 for output and at 160
    // otherwise. The maximum keeps them below the upper ones on a small map.
    const float yB = std::max(yT + ch, float(OY + Hz) - ch - 2 * MY);
    const float xR = std::max(xL + cw, float(OX + Wz) - cw - 2 * MX);
    const auto place = [&](float x, float y, bool flipX, bool flipY) {
        // upper-left, upper-right and lower-left corners of the destination
        const float left = flipX ? x + cw : x, right = flipX ? x : x + cw;
        const float top = flipY ? y + ch : y, bottom = flipY ? y : y + ch;
        const PointF corners[3] = {PointF(left, top), PointF(right, top), PointF(left, bottom)};
        graphics->DrawImage(piece.get(), corners, 3);
    };
    place(xL, yT, false, false);
    place(xL, yB, false, true);
    place(xR, yB, true, true);
    place(xR, yT, true, false);
}

// One routine reads and writes, so the order of the calls is the order in the file. Loading does
// not touch the strips.
void CBordersOverlay::Serialize(CXMLArchive& ar, int major, int minor)
{
    ar.StartBorderOverlayGroup();
    options.Serialize(ar, major, minor);
    if (ar.IsStoring())
        ar.AddAttribute(XMLAttributeVLT::Show, visible);
    else
        ar.LoadAttribute(XMLAttributeVLT::Show, visible);
    ar.EndPropertyGroup();
}
