/*
 * Turns the projection settings into polylines, circles and degree labels and strokes them with
 * GDI+. BuildGraticule picks a builder by projection type; the builders only fill a Graticule in
 * drawing pixels, and DrawGraticule paints it, so the geometry can be had without a drawing
 * surface. PreRenderProjectionOverlay keeps a bitmap that RenderProjectionOverlay copies, while
 * DrawProjectionOverlay computes everything afresh. The kept bitmap does not follow the settings:
 * after a change of options or map size, pre-render before rendering again.
 */
#include "view/overlays/ProjectionOverlay.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include "archive/files/XMLArchive.h"
#include "gdiplus/Gdiplus.h"
#include "view/overlays/AzimuthalEquidistantProjection.h"
#include "view/overlays/EquirectangularProjection.h"
#include "view/overlays/MercatorSphericalProjection.h"
#include "view/overlays/MercatorTransverseProjection.h"
#include "view/overlays/OverlayBitmap.h"
#include "view/overlays/ProjectionMath.h"
#include "view/overlays/RobisonProjection.h"
#include "view/overlays/WinkelTripelProjection.h"
#include "properties/PropertySolidFill.h"

using namespace Gdiplus;

namespace {

constexpr float kWinkelLambdaFactor = 0.88068926f;

wxString Degrees(int value)
{
    return wxString::Format(L"%d\u00B0", value);
}

// An upright label. With 2, 1 the text ends at the rectangle's right side and is centred on its
// height, as for the label left of a parallel.
GraticuleLabel Boxed(int value, RectF rect, int horizontal, int vertical)
{
    GraticuleLabel label;
    label.text = Degrees(value);
    label.rect = rect;
    label.horizontal = horizontal;
    label.vertical = vertical;
    return label;
}

GraticuleLabel Rotated(int value, PointF anchor, double angle, bool centred)
{
    GraticuleLabel label;
    label.text = Degrees(value);
    label.rotated = true;
    label.anchor = anchor;
    label.angle = angle;
    label.centred = centred;
    return label;
}

// The values from first towards last, `interval` apart (downwards with down); none when the
// range runs the other way or the interval is not positive.
template <class F>
void Visit(int first, int last, int interval, bool down, F f)
{
    if (interval <= 0)
        return;
    // The counter is a long long so that the step past last cannot overflow an int. From 90 down
    // to -90 by 40 this visits 90, 50, 10, -30 and -70; last itself is visited only when the
    // interval divides the range.
    if (down)
        for (long long v = first; v >= last; v -= interval)
            f(int(v));
    else
        for (long long v = first; v <= last; v += interval)
            f(int(v));
}

// Leaves out a point the projection could not place, so that the line joins its neighbours
// directly.
void AddPoint(std::vector<PointF>& line, PointF p)
{
    if (IsFinitePoint(p))
        line.push_back(p);
}

} // namespace

CProjectionOverlay::~CProjectionOverlay()
{
    // The overlay owns the bitmap, and since copying is deleted in the class it is freed only
    // once.
    delete bitmap;
}

void CProjectionOverlay::SetProjectionOverlayOptions(CProjectionOptions options)
{
    lineWidth = options.lineWidth;
    lineOpacity = options.lineOpacity;
    lineColor = options.lineColor;
    lineStyle = options.lineStyle;
    projectionType = options.projectionType;
    latTop = options.latTop;
    latBottom = options.latBottom;
    latInterval = options.latInterval;
    lonLeft = options.lonLeft;
    lonRight = options.lonRight;
    lonInterval = options.lonInterval;
    projWidth = options.projWidth;
    labelFont = options.labelFont;
    labelOpacity = options.labelOpacity;
    showLabels = options.showLabels;
}

CProjectionOptions CProjectionOverlay::GetProjectionOverlayOptions() const
{
    // Copies just the base part of the overlay; visibility and bitmap stay behind.
    return CProjectionOptions(*this);
}

void CProjectionOverlay::PreRenderProjectionOverlay(wxSize size, double, double)
{
    // The old bitmap goes first: when the new size is refused the pointer is null, and
    // RenderProjectionOverlay tries again on its next call.
    delete bitmap;
    bitmap = NewOverlayBitmap(size.GetWidth(), size.GetHeight());
    if (!bitmap)
        return;
    Graphics graphics(bitmap);
    DrawProjectionOverlay(&graphics, size, 0.0f, 1.0, false);
}

void CProjectionOverlay::RenderProjectionOverlay(Graphics* target, wxSize size)
{
    // The size counts only while there is no bitmap; an existing one is drawn at its own size,
    // even if another size is passed.
    if (!bitmap)
        PreRenderProjectionOverlay(size, 1.0, 1.0);
    if (!bitmap || !target)
        return;
    const REAL w = REAL(bitmap->GetWidth()), h = REAL(bitmap->GetHeight());
    target->DrawImage(bitmap, RectF(0, 0, w, h), 0, 0, w, h, UnitPixel);
}

void CProjectionOverlay::DrawProjectionOverlay(Graphics* target, wxSize size, float, double zoom, bool direct)
{
    if (!target)
        return;
    // Declared before its Graphics, so that it is destroyed after it: a Graphics must not outlive
    // the bitmap it draws on.
    std::unique_ptr<Bitmap> temporary;
    std::unique_ptr<Graphics> temporaryGraphics;
    Graphics* surface = target;
    if (!direct) {
        temporary.reset(NewOverlayBitmap(size.GetWidth(), size.GetHeight()));
        if (!temporary)
            return;
        temporaryGraphics = std::make_unique<Graphics>(temporary.get());
        temporaryGraphics->SetTextRenderingHint(TextRenderingHintAntiAliasGridFit);
        temporaryGraphics->SetSmoothingMode(SmoothingModeAntiAlias);
        surface = temporaryGraphics.get();
    }
    target->SetTextRenderingHint(TextRenderingHintAntiAliasGridFit);
    // The temporary surface takes over the target's clip, so drawing is limited to the part that
    // is copied back below.
    if (surface != target)
        surface->SetClip(target, CombineModeReplace);

    if (projectionType == PROJECTION_TYPE_AZIMUTHAL_NORTH || projectionType == PROJECTION_TYPE_AZIMUTHAL_SOUTH)
        DrawAzimuthalEquidistantProjection(surface, size, 0.0f, zoom, false, false);
    else
        DrawGraticule(surface, BuildGraticule(size, zoom), zoom);

    if (!direct) {
        Rect clip;
        target->GetClipBounds(&clip);
        // Source and destination are the same rectangle, so the copy neither shifts nor scales.
        target->DrawImage(temporary.get(), clip, clip.X, clip.Y, clip.Width, clip.Height, UnitPixel);
    }
}

void CProjectionOverlay::DrawAzimuthalEquidistantProjection(Graphics* target, wxSize size, float, double zoom, bool,
                                                            bool)
{
    // The size and margin are computed as in BuildGraticule, so both ways into BuildAzimuthal give
    // the same figures; change them together.
    const int W = int(size.GetWidth() * zoom), H = int(size.GetHeight() * zoom);
    const int mx = int((W - projWidth * zoom) * 0.5);
    Graticule graticule;
    BuildAzimuthal(graticule, W, H, mx, zoom);
    DrawGraticule(target, graticule, zoom);
}

Graticule CProjectionOverlay::BuildGraticule(wxSize size, double zoom) const
{
    Graticule out;
    const int W = int(size.GetWidth() * zoom), H = int(size.GetHeight() * zoom);
    // The margin left of the centred projection: a map 1000 wide at zoom 2 with a projection 800
    // wide gives W = 2000 and mx = (2000 - 1600) / 2 = 200. It is negative when the projection is
    // wider than the map.
    const int mx = int((W - projWidth * zoom) * 0.5);
    // A type without a case leaves the graticule empty, and DrawGraticule then draws nothing.
    switch (projectionType) {
    case PROJECTION_TYPE_EQUIRECTANGULAR:
    case PROJECTION_TYPE_SPHERICAL_MERCATOR: BuildStraight(out, W, H, mx, zoom); break;
    case PROJECTION_TYPE_TRANSVERSE_MERCATOR: BuildTransverse(out, W, H, mx, zoom); break;
    case PROJECTION_TYPE_ROBINSON:
    case PROJECTION_TYPE_WINKEL_TRIPEL: BuildCurved(out, W, H, mx, zoom); break;
    case PROJECTION_TYPE_AZIMUTHAL_NORTH:
    case PROJECTION_TYPE_AZIMUTHAL_SOUTH: BuildAzimuthal(out, W, H, mx, zoom); break;
    }
    return out;
}

// Equirectangular and spherical Mercator graticules consist of straight lines, so one projected
// coordinate per line is enough and each line gets two points.
void CProjectionOverlay::BuildStraight(Graticule& out, int W, int H, int mx, double zoom) const
{
    std::unique_ptr<CBaseProjection> projection;
    if (projectionType == PROJECTION_TYPE_EQUIRECTANGULAR)
        projection = std::make_unique<CEquirectangularProjection>(W, H, mx, 0);
    else
        projection = std::make_unique<CMercatorSphericalProjection>(W, H, mx, 0);
    projection->SetLatLongBounds(latBottom, latTop, lonLeft, lonRight);
    const bool mercator = projectionType == PROJECTION_TYPE_SPHERICAL_MERCATOR;
    // Latitude is negated because drawing y grows downwards; the other builders do the same to put
    // north at the top.
    const auto Y = [&](int lat) { return projection->Forward(-lat, 0.0).Y; };
    const auto X = [&](int lon) { return projection->Forward(0.0, lon).X; };

    const float xL = mercator ? X(lonLeft) : float(mx), xR = mercator ? X(lonRight) : float(W - mx);
    Visit(latTop, latBottom, latInterval, true, [&](int lat) {
        // Cut to a whole pixel; the line then runs from margin to margin, whatever the longitude
        // bounds are.
        const float y = float(int(Y(lat)));
        out.parallels.push_back({PointF(float(mx), y), PointF(float(W - mx), y)});
        // The parallels on the bounds themselves get a line but no label.
        if (showLabels && lat != latTop && lat != latBottom) {
            out.labels.push_back(Boxed(lat, RectF(xL - 100, y - 400, 100, 800), 2, 1));
            out.labels.push_back(Boxed(lat, RectF(xR, y - 400, 100, 800), 0, 1));
        }
    });

    // The meridians end at the latitude bounds, but for Mercator no nearer than 50 map pixels to
    // the upper and lower edge, since its y runs to infinity at the poles.
    float top = Y(latTop), bottom = Y(latBottom);
    const float inset = mercator ? float(50 * zoom) : 0.0f;
    // Written as a negated comparison so that NaN, for which each comparison is false, is replaced
    // by the inset as well.
    if (!(top >= inset))
        top = inset;
    if (!(bottom <= H - inset))
        bottom = float(H - inset);
    top = float(int(top));
    bottom = float(int(bottom));
    Visit(lonLeft, lonRight, lonInterval, false, [&](int lon) {
        const float x = float(int(X(lon)));
        out.meridians.push_back({PointF(x, top), PointF(x, bottom)});
        if (showLabels) {
            // A box 800 wide centred on the meridian; the text starts below the line's end, with
            // the pen's width as a gap. The box above the top end aligns its text to the bottom.
            out.labels.push_back(Boxed(lon, RectF(x - 400, float(bottom + lineWidth * zoom), 800, 100), 1, 0));
            out.labels.push_back(Boxed(lon, RectF(x - 400, top - 100, 800, 100), 1, 2));
        }
    });
}

// Robinson and Winkel tripel lines are curved, so each is sampled at every whole degree between
// the bounds. The pen's width is taken off the projection's size first.
void CProjectionOverlay::BuildCurved(Graticule& out, int W, int H, int mx, double zoom) const
{
    const int w = int(W - lineWidth * zoom), h = int(H - lineWidth * zoom);
    std::unique_ptr<CBaseProjection> projection;
    if (projectionType == PROJECTION_TYPE_ROBINSON)
        projection = std::make_unique<CRobisonProjection>(w, h, mx, 0);
    else
        projection = std::make_unique<CWinkelTripelProjection>(w, h, float(mx), 0.0f, 0.0f, kWinkelLambdaFactor);
    projection->SetLatLongBounds(latBottom, latTop, lonLeft, lonRight);
    const float fs = float(labelFont.GetSize() * zoom);

    Visit(latTop, latBottom, latInterval, true, [&](int lat) {
        std::vector<PointF> line;
        for (int lon = lonLeft; lon <= lonRight; ++lon)
            AddPoint(line, projection->Forward(-lat, lon));
        if (showLabels && lat != latTop && lat != latBottom) {
            const PointF left = projection->Forward(-lat, lonLeft), right = projection->Forward(-lat, lonRight);
            // The ends of a curved parallel differ from one latitude to the next, so its labels
            // follow the projected ends, one font size away, rather than the margins.
            out.labels.push_back(Boxed(lat, RectF(left.X - 100 - fs, left.Y - 400, 100, 800), 2, 1));
            out.labels.push_back(Boxed(lat, RectF(right.X + fs, right.Y - 400, 100, 800), 0, 1));
        }
        out.parallels.push_back(std::move(line));
    });
    Visit(lonLeft, lonRight, lonInterval, false, [&](int lon) {
        std::vector<PointF> line;
        for (int lat = latBottom; lat <= latTop; ++lat)
            AddPoint(line, projection->Forward(-lat, lon));
        if (showLabels) {
            const PointF b = projection->Forward(-latBottom, lon), t = projection->Forward(-latTop, lon);
            out.labels.push_back(Boxed(lon, RectF(b.X - 400, float(b.Y + lineWidth * zoom), 800, 100), 1, 0));
            out.labels.push_back(Boxed(lon, RectF(t.X - 400, t.Y - 100, 800, 100), 1, 2));
        }
        out.meridians.push_back(std::move(line));
    });
}

// Samples the whole globe in longitude, whatever the longitude bounds; the latitude bounds still
// limit how far each meridian runs.
void CProjectionOverlay::BuildTransverse(Graticule& out, int W, int H, int mx, double) const
{
    CMercatorTransverseProjection projection(W, H, mx, 0);
    projection.SetLatLongBounds(latBottom, latTop, lonLeft, lonRight);
    const float left = float(mx), right = float(W - mx);
    const auto sample = [&](double lat, double lon) {
        PointF p = projection.Forward(lat, lon);
        // Infinite or NaN points pass through for AddPoint to drop; clamping an infinite x would
        // turn it into a false point on the margin. The inner max keeps the upper limit from
        // falling below the lower one, which std::clamp requires.
        if (IsFinitePoint(p))
            p.X = std::clamp(p.X, left, std::max(left, right));
        return p;
    };

    Visit(latTop, latBottom, latInterval, true, [&](int lat) {
        std::vector<PointF> line;
        for (int lon = -180; lon <= 180; ++lon)
            AddPoint(line, sample(-lat, lon));
        out.parallels.push_back(std::move(line));
        if (showLabels && lat != -90 && lat != 90) {
            // Labels lie midway between two meridians when the interval divides 180: with 30 the
            // longitude is 135, between 120 and 150. The tilt grows with latitude: at 60 it is 30
            // * 60 * 2 / 90 = 40 degrees.
            const PointF anchor = projection.Forward(-lat, 180 - 1.5 * lonInterval);
            if (IsFinitePoint(anchor))
                out.labels.push_back(Rotated(lat, anchor, (lonInterval * lat * 2) / 90.0, false));
        }
    });
    Visit(-180, 180, lonInterval, false, [&](int lon) {
        // Each meridian is two polylines split at the equator. Beyond 90 degrees from the centre,
        // points just north and just south of the equator land at opposite ends of the map, and a
        // single polyline would draw a stroke right across it.
        std::vector<PointF> south;
        for (int lat = latBottom; lat <= -1; ++lat)
            AddPoint(south, sample(-lat, lon));
        // Closes the southern half just short of the equator. The argument stays positive like the
        // other negated southern latitudes, so the point lands on their side of the split. If
        // latBottom is above -1 this is the only point, and DrawGraticule skips the line.
        AddPoint(south, sample(0.01, lon));
        out.meridians.push_back(std::move(south));
        if (latTop >= 0) {
            std::vector<PointF> north;
            for (int lat = 0; lat <= latTop; ++lat)
                AddPoint(north, sample(-lat, lon));
            out.meridians.push_back(std::move(north));
        }
        // The meridians -180 and 180 coincide, so only 180 gets a label.
        if (showLabels && lon != -180) {
            // The meridian's label sits where it crosses the equator (a latitude of -180, beyond
            // the range, has no image on the sphere); meridians 90 degrees from the centre
            // cross it at infinity and take their crossing with 45 degrees north.
            PointF anchor = projection.Forward(0.0, lon);
            if (!IsFinitePoint(anchor))
                anchor = projection.Forward(-45.0, lon);
            // Upright on the central and the 180 degree meridian, a quarter turn clockwise to the
            // east and counterclockwise to the west.
            const double angle = lon == 0 || lon == 180 ? 0.0 : lon > 0 ? 90.0 : 270.0;
            if (IsFinitePoint(anchor))
                out.labels.push_back(Rotated(lon, anchor, angle, false));
        }
    });
    const float y180 = projection.Forward(0.0, 180.0).Y;
    // Three sides of a rectangle: from half height along the left edge to the mirror image of the
    // point where 180 degrees meets the equator, across, and back to half height on the right.
    const PointF a(left, H / 2.0f), b(left, H - y180), c(right, H - y180), d(right, H / 2.0f);
    out.seams.push_back({a, b, c, d});
}

// Draws a full disc of diameter D between the margins with evenly spaced circles; neither the
// latitude nor the longitude bounds are used.
void CProjectionOverlay::BuildAzimuthal(Graticule& out, int W, int H, int mx, double zoom) const
{
    const double D = W - 2.0 * mx;
    const PointF centre(W / 2.0f, H / 2.0f);
    const PointF hub(float(mx + D / 2.0), H / 2.0f);
    const double fs = labelFont.GetSize() * zoom;
    // The diameter falls evenly from D at 90 to nothing at -90, which is left out. With an
    // interval of 30, v = 60 gives 150 / 180 of D and the label -60. The interval is tested in the
    // condition because a step of 0 would never end.
    for (long long v = 90; latInterval > 0 && v > -90; v -= latInterval) {
        const double d = (v + 90) / 180.0 * D;
        out.circles.push_back(RectF(float(centre.X - d / 2), float(centre.Y - d / 2), float(d), float(d)));
        if (showLabels && v != 90) {
            const double r = d / 2 + fs;
            // Puts the label to the left of the centre, halfway between two meridians: with an
            // interval of 30, theta is 75 degrees and the text is turned by 285 degrees to follow
            // the circle.
            const double theta = (90.0 - lonInterval / 2.0) * kRadiansPerDegree;
            const PointF anchor(float(centre.X - std::sin(theta) * r), float(centre.Y - std::cos(theta) * r));
            out.labels.push_back(Rotated(int(-v), anchor, lonInterval / 2.0 + 270.0, true));
        }
    }
    Visit(-180, 180, lonInterval, false, [&](int m) {
        const double a = m * kRadiansPerDegree;
        // The line for 180 would repeat the one for -180, while the label is written for 180
        // instead. Angle 0 points down and 90 to the right.
        if (m != 180) {
            const PointF end(float(int(hub.X + std::sin(a) * D / 2)), float(int(hub.Y + std::cos(a) * D / 2)));
            out.meridians.push_back({PointF(float(int(hub.X)), float(int(hub.Y))), end});
        }
        if (m != -180 && showLabels) {
            const double r = D / 2 + 2 * fs;
            const float x = float(hub.X + std::sin(a) * r), y = float(hub.Y + std::cos(a) * r);
            out.labels.push_back(Boxed(m, RectF(x - 400, y - 100, 800, 200), 1, 1));
        }
    });
}

void CProjectionOverlay::DrawGraticule(Graphics* surface, const Graticule& graticule, double zoom) const
{
    // Pen width and font size are multiplied by the zoom here, so a graticule must be drawn with
    // the zoom it was built for.
    Pen pen(Color(AlphaOfOpacity(lineOpacity), lineColor.GetR(), lineColor.GetG(), lineColor.GetB()),
            REAL(lineWidth * zoom));
    pen.SetDashStyle(DashStyle(lineStyle));
    // A polyline needs two points; shorter ones arise when AddPoint drops points or a range is
    // nearly empty.
    for (const auto* figures : {&graticule.parallels, &graticule.meridians, &graticule.seams})
        for (const std::vector<PointF>& line : *figures)
            if (line.size() >= 2)
                surface->DrawLines(&pen, line.data(), INT(line.size()));
    for (const RectF& circle : graticule.circles)
        surface->DrawEllipse(&pen, circle);
    if (graticule.labels.empty())
        return;

    const Color fontColor = labelFont.GetColor();
    SolidBrush brush(Color(AlphaOfOpacity(labelOpacity), fontColor.GetR(), fontColor.GetG(), fontColor.GetB()));
    Font font(ToGdiplusString(labelFont.GetFace()).c_str(), REAL(labelFont.GetSize() * zoom), FontStyleRegular,
              UnitPoint);
    for (const GraticuleLabel& label : graticule.labels) {
        const std::u16string text = ToGdiplusString(label.text);
        const INT length = INT(text.size());
        if (!label.rotated) {
            StringFormat format;
            format.SetAlignment(StringAlignment(label.horizontal));
            format.SetLineAlignment(StringAlignment(label.vertical));
            surface->DrawString(text.c_str(), length, &font, label.rect, &format, &brush);
            continue;
        }
        RectF bounds;
        surface->MeasureString(text.c_str(), length, &font, PointF(0, 0), &bounds);
        Matrix saved;
        // The transform is saved and put back for each rotated label, or the shifts and turns
        // would add up from one label to the next.
        surface->GetTransform(&saved);
        // GDI+ puts each new transform in front of the earlier ones, so the text is first turned
        // about its own origin and then moved to the anchor. Swapping the two calls would swing
        // the anchor around the surface's origin.
        surface->TranslateTransform(label.anchor.X, label.anchor.Y);
        surface->RotateTransform(REAL(label.angle));
        const PointF origin(-bounds.Width / 2, label.centred ? -bounds.Height / 2 : -bounds.Height);
        surface->DrawString(text.c_str(), length, &font, origin, &brush);
        surface->SetTransform(&saved);
    }
}

void CProjectionOverlay::Serialize(CXMLArchive& ar, int major, int minor)
{
    ar.StartProjectionOverlayGroup();
    if (ar.IsStoring())
        ar.AddAttribute(XMLAttributeVLT::Show, visible);
    else
        ar.LoadAttribute(XMLAttributeVLT::Show, visible);
    // The qualified name calls the base's version; without it this function would call itself
    // without end.
    CProjectionOptions::Serialize(ar, major, minor);
    ar.EndPropertyGroup();
}
