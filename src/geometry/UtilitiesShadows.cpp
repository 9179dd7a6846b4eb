// Soft shadows along outlines and shading bands along paths, drawn through temporary 32-bit
// premultiplied bitmaps.
#include "geometry/Utilities.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>
#include "properties/PropertyShadow.h"

using namespace Gdiplus;

namespace {

// Whether a size computed in double makes a bitmap side: at least one pixel once truncated and
// within the integer range (not-a-number fails both tests).
bool IsBitmapSide(double side)
{
    return side >= 1.0 && side < double(INT_MAX);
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

    // With the origin flag a shadow wider than the visible clip is drawn only over the clip.
    PointF offset(0.0f, 0.0f);
    if (origin && !(outer && doubleMargin) && extent.Width > clip.Width)
        offset = PointF(clip.X - corner.X, clip.Y - corner.Y);
    const SizeF area = origin && clip.Width <= extent.Width ? SizeF(clip.Width, clip.Height) : extent;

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
            Bitmap bitmap(INT(bitmapWidth), INT(bitmapHeight), PixelFormat32bppPARGB);
            if (bitmap.GetLastStatus() == Ok) {
                Graphics shade(&bitmap);
                shade.SetSmoothingMode(SmoothingModeAntiAlias);
                shade.SetInterpolationMode(InterpolationModeHighQualityBicubic);
                shade.TranslateTransform(REAL(quarter - offset.X), REAL(quarter - offset.Y));

                const int alpha = std::clamp(shadow.GetOpacity() * 255 / 100, 0, 255);
                SolidBrush brush(Color(BYTE(alpha), 0, 0, 0));
                shade.FillRegion(&brush, &band);

                const Color colour = shadow.GetColor();
                ApplyBlur(&bitmap, ClampBlurRadius(half), colour.GetR(), colour.GetG(), colour.GetB(), true);

                const PointF place = origin && outer && doubleMargin
                                         ? PointF(0.0f, 0.0f)
                                         : PointF(corner.X + offset.X, corner.Y + offset.Y);
                Region saved;
                if (clipShape) {
                    graphics->GetClip(&saved);
                    Region clipRegion(clipShape);
                    graphics->SetClip(&clipRegion, outer ? CombineModeExclude : CombineModeIntersect);
                }
                const REAL from = REAL(size * 0.25 * zoom);
                graphics->DrawImage(&bitmap, RectF(place.X, place.Y, area.Width, area.Height), from, from, area.Width,
                                    area.Height, UnitPixel);
                if (clipShape)
                    graphics->SetClip(&saved, CombineModeReplace);
            }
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
    Bitmap bitmap(INT(rect.Width), INT(rect.Height), PixelFormat32bppPARGB);
    if (bitmap.GetLastStatus() != Ok)
        return;

    PointF place(0.0f, 0.0f);
    {
        Graphics band(&bitmap);
        band.SetSmoothingMode(SmoothingModeNone);
        band.SetInterpolationMode(InterpolationModeHighQualityBicubic);
        band.SetCompositingMode(CompositingModeSourceCopy);
        if (!relative) {
            band.TranslateTransform(-rect.X, -rect.Y);
            place = PointF(rect.X, rect.Y);
        }

        std::vector<PointF> points;
        std::vector<PointF> normals;
        GetEquidistantAlongPath(path, points, 1.0, 0.0, true, &normals);
        const REAL h = REAL(scale * width * 0.5);
        const size_t k = std::min(points.size(), normals.size());
        const double step = k > 0 ? 1.0 / double(k) : 0.0;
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
    graphics->DrawImage(&bitmap, RectF(place.X, place.Y, rect.Width, rect.Height), 0.0f, 0.0f, rect.Width,
                        rect.Height, UnitPixel);
}
