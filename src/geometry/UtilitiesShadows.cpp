// Soft shadows along outlines and shading bands along paths, drawn through temporary 32-bit
// premultiplied bitmaps.
#include "geometry/Utilities.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>
#include "properties/PropertyShadow.h"
#include "properties/PropertySolidFill.h"
#include "geometry/VisibleClip.h"

using namespace Gdiplus;

namespace {

// Whether a size computed in double makes a bitmap side: at least one pixel once truncated and
// within the integer range (not-a-number fails both tests).
bool IsBitmapSide(double side)
{
    return side >= 1.0 && side < double(INT_MAX);
}

// Largest side of the part of a shade drawn at once: a screen's worth in one piece, larger
// destinations (exports, prints) in several.
constexpr double kShadePiece = 4096.0;
constexpr int kMaxShadePieces = 1024;

// The shade as a whole: a bitmap of width x height, drawn on with the translation (shiftX,
// shiftY), blurred with radius, and drawn onto the target's destination rectangle from the
// source rectangle starting at (from, from), one to one.
struct ShadeLayout {
    INT width, height;
    REAL shiftX, shiftY;
    RectF destination;
    REAL from;
    int radius;
};

// A part of the shade: the window of the whole bitmap it is made in (whole-bitmap pixels), the
// rectangle of the target it is drawn to and the source rectangle within the window.
struct ShadePiece {
    Rect window;
    RectF destination;
    RectF source;
};

// Splits [lo, hi) at whole numbers into runs of at most step; the ends stay as given.
std::vector<std::pair<double, double>> Runs(double lo, double hi, double step)
{
    std::vector<std::pair<double, double>> runs;
    double start = lo;
    while (start < hi) {
        const double end = std::min(hi, std::floor(start) + step);
        if (!(end > start))
            break;   // beyond what a double tells apart
        runs.emplace_back(start, end);
        start = end;
    }
    return runs;
}

// The pieces of the shade the target can show: its destination cut to the target's visible
// clip (widened to whole pixels), in pieces of at most kShadePiece a side, each made in a window
// of the whole bitmap that adds the blur's reach and a pixel for the filtering on every side (or
// stops at the bitmap's own edge). Every pixel a piece draws is then the one the whole bitmap
// would have given, while no bitmap grows with the zoom beyond what the target shows.
std::vector<ShadePiece> PiecesToDraw(Graphics* graphics, const ShadeLayout& layout)
{
    const RectF& d = layout.destination;
    double x0 = d.X, y0 = d.Y, x1 = double(d.X) + d.Width, y1 = double(d.Y) + d.Height;
    CutToVisibleClip(graphics, x0, y0, x1, y1);
    std::vector<ShadePiece> pieces;
    if (!(x0 < x1) || !(y0 < y1))
        return pieces;
    // the blur's reach on both sides must fit in a window within the library's limit
    // (a window may take a pixel more on each side for rounding, and stays a pixel short of the
    // limit: an image of the full largest side is not drawn by every library path)
    const double reach = std::min(double(layout.radius) + 2.0, (kMaxBitmapSide - 264.0) / 2.0);
    const double step = std::max(256.0, std::min(kShadePiece, kMaxBitmapSide - 5.0 - 2.0 * reach));
    // a destination of more than this many pieces (billions of pixels) is not drawn
    if ((x1 - x0) / step * ((y1 - y0) / step) > double(kMaxShadePieces))
        return pieces;
    // destination to whole-bitmap source: a shift by (from - destination corner)
    const double toSourceX = double(layout.from) - d.X, toSourceY = double(layout.from) - d.Y;
    for (const auto& [top, bottom] : Runs(y0, y1, step)) {
        for (const auto& [left, right] : Runs(x0, x1, step)) {
            const double u0 = left + toSourceX, u1 = right + toSourceX;
            const double v0 = top + toSourceY, v1 = bottom + toSourceY;
            const double wx0 = std::max(0.0, std::floor(u0 - reach));
            const double wy0 = std::max(0.0, std::floor(v0 - reach));
            const double wx1 = std::min(double(layout.width), std::ceil(u1 + reach));
            const double wy1 = std::min(double(layout.height), std::ceil(v1 + reach));
            if (!(wx0 < wx1) || !(wy0 < wy1))
                continue;
            ShadePiece piece;
            piece.window = Rect(INT(wx0), INT(wy0), INT(wx1 - wx0), INT(wy1 - wy0));
            piece.destination = RectF(REAL(left), REAL(top), REAL(right - left), REAL(bottom - top));
            piece.source = RectF(REAL(u0 - wx0), REAL(v0 - wy0), REAL(right - left), REAL(bottom - top));
            pieces.push_back(piece);
        }
    }
    return pieces;
}

} // namespace

void CUtilities::DrawShadow(Graphics* graphics, GraphicsPath* path, GraphicsPath* clipPath, CPropertyShadow shadow,
                            ShadowType type, RectF rect, double zoom, bool origin, PointF originPoint,
                            bool doubleMargin, bool unite, bool secondPass)
{
    if (!graphics || !path)
        return;
    // A size read from a file may be negative: it would make a negative pen and blur radius.
    const double size = std::max(shadow.GetSize(), 0);
    const bool outer = type == SHADOW_TYPE_OUTER;

    if (outer) {
        const double margin = doubleMargin ? 2 * size : size;
        rect = RectF(REAL(rect.X - margin), REAL(rect.Y - margin), REAL(rect.Width + 2 * margin),
                     REAL(rect.Height + 2 * margin));
    }
    const RectF grown = rect;

    RectF clip;
    graphics->GetClipBounds(&clip);
    const PointF corner(REAL(rect.X * zoom), REAL(rect.Y * zoom));
    const SizeF extent(REAL(rect.Width * zoom), REAL(rect.Height * zoom));

    // With the origin flag a shadow wider than the visible clip is drawn only over the clip. The
    // offset is whole pixels, so that the band keeps within the bitmap the fraction of a pixel it
    // has when the shadow is drawn whole (the band is a region, filled in whole pixels) and the
    // bitmap lands where it would: a cached picture shows what is drawn directly. The bitmap then
    // starts up to a pixel before the clip and is a pixel larger to reach its far edges.
    PointF offset(0.0f, 0.0f);
    bool overClip = false;
    if (origin && !(outer && doubleMargin) && extent.Width > clip.Width) {
        offset = PointF(REAL(std::floor(double(clip.X) - corner.X)), REAL(std::floor(double(clip.Y) - corner.Y)));
        overClip = true;
    }
    SizeF area = origin && clip.Width <= extent.Width ? SizeF(clip.Width, clip.Height) : extent;
    if (overClip) {
        area.Width += 1.0f;
        area.Height += 1.0f;
    }

    GraphicsPath* outline = path->Clone();
    GraphicsPath* clipShape = clipPath ? clipPath->Clone() : nullptr;
    if (outline) {
        Matrix move;
        if (origin)
            move.Translate(-originPoint.X, -originPoint.Y);
        else
            move.Translate(-corner.X, -corner.Y);
        outline->Transform(&move);

        Pen pen(Color(0xFFFF0000), REAL(size * zoom));
        pen.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
        pen.SetLineJoin(LineJoinRound);
        CUtilities utilities;
        utilities.Widen(outline, &pen, unite, 0.25);
        Region band(outline);

        const double half = size * 0.5 * zoom;
        const double quarter = size * 0.25 * zoom;
        const double bitmapWidth = double(area.Width) + half;
        const double bitmapHeight = double(area.Height) + half;
        if (IsBitmapSide(bitmapWidth) && IsBitmapSide(bitmapHeight)) {
            const int alpha = AlphaOfOpacity(shadow.GetOpacity());
            SolidBrush brush(Color(BYTE(alpha), 0, 0, 0));
            const Color colour = shadow.GetColor();
            const int radius = ClampBlurRadius(half);
            const PointF place = origin && outer && doubleMargin ? PointF(0.0f, 0.0f)
                                                                 : PointF(corner.X + offset.X, corner.Y + offset.Y);
            const REAL from = REAL(size * 0.25 * zoom);
            const ShadeLayout layout{INT(bitmapWidth),
                                     INT(bitmapHeight),
                                     REAL(quarter - offset.X),
                                     REAL(quarter - offset.Y),
                                     RectF(place.X, place.Y, area.Width, area.Height),
                                     from,
                                     radius};
            // the parts of the shade the target can show, found before the clip path narrows it
            const std::vector<ShadePiece> pieces = PiecesToDraw(graphics, layout);

            Region saved;
            if (clipShape && !pieces.empty()) {
                graphics->GetClip(&saved);
                Region clipRegion(clipShape);
                graphics->SetClip(&clipRegion, outer ? CombineModeExclude : CombineModeIntersect);
            }
            for (const ShadePiece& piece : pieces) {
                Bitmap bitmap(piece.window.Width, piece.window.Height, PixelFormat32bppPARGB);
                if (bitmap.GetLastStatus() != Ok)
                    continue;
                {
                    Graphics shade(&bitmap);
                    shade.SetSmoothingMode(SmoothingModeAntiAlias);
                    shade.SetInterpolationMode(InterpolationModeHighQualityBicubic);
                    // the whole shade's translation, then the window's whole-pixel shift: composed
                    // by the library in double, so the band lands on exactly the same pixels
                    shade.TranslateTransform(layout.shiftX, layout.shiftY);
                    shade.TranslateTransform(REAL(-piece.window.X), REAL(-piece.window.Y), MatrixOrderAppend);
                    shade.FillRegion(&brush, &band);
                }
                ApplyBlur(&bitmap, radius, colour.GetR(), colour.GetG(), colour.GetB(), true);
                graphics->DrawImage(&bitmap, piece.destination, piece.source.X, piece.source.Y, piece.source.Width,
                                    piece.source.Height, UnitPixel);
            }
            if (clipShape && !pieces.empty())
                graphics->SetClip(&saved, CombineModeReplace);
        }
    }
    delete outline;
    delete clipShape;

    if (secondPass) {
        // A narrow shadow of the other kind along the same line.
        CPropertyShadow second(shadow);
        second.SetSize(5);
        const ShadowType other = type == SHADOW_TYPE_INNER ? SHADOW_TYPE_OUTER : SHADOW_TYPE_INNER;
        DrawShadow(graphics, path, clipPath, second, other, grown, zoom, origin, originPoint, doubleMargin, unite,
                   false);
    }
}

void CUtilities::DrawPathShadow(Graphics* graphics, GraphicsPath* path, const RectF& rect, const Color& start,
                                const Color& end, double scale, double width, bool relative)
{
    if (!graphics || !path)
        return;
    if (!IsBitmapSide(rect.Width) || !IsBitmapSide(rect.Height))
        return;
    const PointF place = relative ? PointF(0.0f, 0.0f) : PointF(rect.X, rect.Y);
    const ShadeLayout layout{INT(rect.Width),
                             INT(rect.Height),
                             relative ? 0.0f : -rect.X,
                             relative ? 0.0f : -rect.Y,
                             RectF(place.X, place.Y, rect.Width, rect.Height),
                             0.0f,
                             0};
    // the band is made only where the target shows it
    const std::vector<ShadePiece> pieces = PiecesToDraw(graphics, layout);
    if (pieces.empty())
        return;

    std::vector<PointF> points;
    std::vector<PointF> normals;
    GetEquidistantAlongPath(path, points, 1.0, 0.0, true, &normals);
    const REAL h = REAL(scale * width * 0.5);
    const size_t k = std::min(points.size(), normals.size());
    const double step = k > 0 ? 1.0 / double(k) : 0.0;

    for (const ShadePiece& piece : pieces) {
        Bitmap bitmap(piece.window.Width, piece.window.Height, PixelFormat32bppPARGB);
        if (bitmap.GetLastStatus() != Ok)
            continue;
        {
            Graphics band(&bitmap);
            band.SetSmoothingMode(SmoothingModeNone);
            band.SetInterpolationMode(InterpolationModeHighQualityBicubic);
            band.SetCompositingMode(CompositingModeSourceCopy);
            band.TranslateTransform(layout.shiftX, layout.shiftY);
            band.TranslateTransform(REAL(-piece.window.X), REAL(-piece.window.Y), MatrixOrderAppend);
            double t = 0.0;
            for (size_t i = 0; i < k; ++i, t += step) {
                const PointF& p = points[i];
                const PointF& n = normals[i];
                const LineF line(PointF(p.X - n.X * h, p.Y - n.Y * h), PointF(p.X + n.X * h, p.Y + n.Y * h));
                auto mix = [t](BYTE from, BYTE to) { return BYTE(int((1.0 - t) * from + t * to)); };
                const Color colour(mix(start.GetA(), end.GetA()), mix(start.GetR(), end.GetR()),
                                   mix(start.GetG(), end.GetG()), mix(start.GetB(), end.GetB()));
                Pen pen(colour, 2.0f);
                band.DrawLine(&pen, line.P1, line.P2);
            }
        }
        graphics->DrawImage(&bitmap, piece.destination, piece.source.X, piece.source.Y, piece.source.Width,
                            piece.source.Height, UnitPixel);
    }
}
