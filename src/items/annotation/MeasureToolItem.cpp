/*
 * Measures a clicked polyline or the outline of an existing item and draws it with labels.
 * AddPoint and SetFollowPath feed draw mode, SetPath feeds select mode, and the paths stay in map
 * pixels; DrawMeasureTool strokes scaled copies of them. Lengths are worked out in map pixels and
 * pass through ConvertLength just before they become text. Settings, map properties and paths must
 * be in place before drawing, because the labels are built anew from them each time.
 */
#include "items/annotation/MeasureToolItem.h"

#include <cmath>
#include <memory>

#include "gdiplus/GdiplusString.h"
#include "gdiplus/PathTypes.h"
#include "items/core/ItemPathFigures.h"

using namespace Gdiplus;
using itemfigures::IsUnsetEither;
using itemfigures::LastPointOf;

namespace {

const PointF kUnset(-1.0f, -1.0f);
constexpr float kLabelFontSize = 20.0f;
constexpr int kLabelFontStyle = 1;  // bold
constexpr ARGB kVertexFill = 0xFF14D0F8;
constexpr ARGB kStartFill = 0xFFFFCD4B;

// Transforms a clone, so the caller's path stays in map pixels. Pens are applied after this
// scaling and so keep their screen width at any zoom.
std::unique_ptr<GraphicsPath> ScaledCopy(GraphicsPath* path, double scale)
{
    std::unique_ptr<GraphicsPath> copy(path->Clone());
    Matrix zoom;
    zoom.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    copy->Transform(&zoom);
    return copy;
}

PointF Scaled(PointF p, double scale)
{
    return PointF(static_cast<REAL>(p.X * scale), static_cast<REAL>(p.Y * scale));
}

// The figures of a path, each as a path of its own.
std::vector<std::unique_ptr<GraphicsPath>> Strokes(GraphicsPath* path)
{
    std::vector<std::unique_ptr<GraphicsPath>> strokes;
    const int count = path->GetPointCount();
    if (count <= 0)
        return strokes;
    std::vector<PointF> points(static_cast<size_t>(count));
    std::vector<BYTE> types(static_cast<size_t>(count));
    path->GetPathPoints(points.data(), count);
    path->GetPathTypes(types.data(), count);
    int start = 0;
    // Starts at 1 because point 0 opens the first figure. Testing i == count first ends the last
    // figure and keeps types[count] from being read. The types start, line, line, start, line give
    // strokes of 3 and 2 points.
    for (int i = 1; i <= count; ++i) {
        if (i == count || (types[static_cast<size_t>(i)] & PathPointTypePathTypeMask) == PathPointTypeStart) {
            // The type bytes are copied with their close flags, which GetStrokeLength needs to
            // count the closing side.
            strokes.push_back(std::make_unique<GraphicsPath>(points.data() + start, types.data() + start, i - start,
                                                             path->GetFillMode()));
            start = i;
        }
    }
    return strokes;
}

wxString Format(const char* format, double a, double b, const wxString& unit)
{
    return wxString::Format(wxString::FromUTF8(format), a, b, unit);
}

}  // namespace

CMeasureToolItem::CMeasureToolItem()
    : measurePath(new GraphicsPath()), anchorPoint(0.0f, 0.0f), followPath(new GraphicsPath())
{
    itemType = ITEM_MEASURE_TOOL;
    pathType = PATH_KIND_OPEN;
    startingPoint = kUnset;
}

CMeasureToolItem::~CMeasureToolItem()
{
    delete measurePath;
    delete followPath;
}

void CMeasureToolItem::SetToolSettings(CToolSettings* settings)
{
    if (settings != nullptr)
        toolSettings = *static_cast<CMeasureToolSettings*>(settings);
}

void CMeasureToolItem::SetPath(GraphicsPath* path, PathKind kind, ItemType type, PointF anchor)
{
    measurePath->Reset();
    // Stored even when the path is null. In select mode a stroke's label sits at its point nearest
    // to this anchor.
    anchorPoint = anchor;
    if (path == nullptr)
        return;
    measurePath->AddPath(path, FALSE);
    pathType = kind;
    measuredType = type;
}

void CMeasureToolItem::SetFollowPath(GraphicsPath* path)
{
    followPath->Reset();
    if (path != nullptr)
        followPath->AddPath(path, FALSE);
}

void CMeasureToolItem::Reset()
{
    startingPoint = kUnset;
    measurePath->Reset();
    clickPath->Reset();
    followPath->Reset();
    freehandCount = 0;
}

void CMeasureToolItem::AddPoint(PointF p)
{
    // TakeDrawnPoint decides whether the click adds a leg and, if so, where it starts. The leg
    // goes into both paths, because DrawMeasureTool takes the vertices from clickPath and the
    // distances between them from measurePath.
    PointF last;
    if (!TakeDrawnPoint(p, measurePath, last))
        return;
    clickPath->AddLine(last, p);
    measurePath->AddLine(last, p);
}

double CMeasureToolItem::ConvertLength(double pixels, wxString* unitText) const
{
    // The divisor is the number of map pixels in one unit. At a resolution of 300, 600 pixels give
    // 2 in; with m_mapUnitValue 100 and m_worldUnitValue 5 it is 20, so 60 pixels give 3 world
    // units. An unlisted unit keeps 1 and an empty text.
    double divisor = 1.0;
    wxString text;
    switch (toolSettings.Unit) {
    case MEASURE_UNIT_PIXELS:
        text = wxT("px");
        break;
    case MEASURE_UNIT_INCHES:
        text = wxT("in");
        divisor = mapProperties.m_resolution;
        break;
    case MEASURE_UNIT_CENTIMETERS:
        text = wxT("cm");
        divisor = mapProperties.m_resolution * 0.3937007874015748;
        break;
    case MEASURE_UNIT_MILLIMETERS:
        text = wxT("mm");
        divisor = mapProperties.m_resolution * 0.03937007874015748;
        break;
    case MEASURE_UNIT_WORLD:
        text = mapProperties.m_worldUnit;
        divisor = mapProperties.m_mapUnitValue / mapProperties.m_worldUnitValue;
        break;
    default:
        break;
    }
    // A map loaded with a Resolution or MapUnit of 0 (or worse) would show "inf": pixels then.
    if (!(divisor > 0.0) || !std::isfinite(divisor) || !std::isfinite(pixels / divisor)) {
        // The negated comparison catches NaN as well, and the quotient is tested because a tiny
        // divisor can overflow it. Divisor and text change together, so the number and its unit
        // agree.
        divisor = 1.0;
        text = wxT("px");
    }
    if (unitText != nullptr)
        *unitText = text;
    return pixels / divisor;
}

double CMeasureToolItem::GetStrokeLength(GraphicsPath* stroke)
{
    double length = GetPathLength(stroke);
    const int count = stroke->GetPointCount();
    if (count < 2)
        return length;
    std::vector<PointF> points(static_cast<size_t>(count));
    std::vector<BYTE> types(static_cast<size_t>(count));
    stroke->GetPathPoints(points.data(), count);
    stroke->GetPathTypes(types.data(), count);
    // The close flag sits on a figure's last point and stands for a side without points of its
    // own. In a closed square of side 10 stored as four points, the drawn sides give 30 and this
    // adds the last 10.
    if ((types.back() & PathPointTypeCloseSubpath) != 0)
        length += GetLineLength(points.back(), points.front());
    return length;
}

void CMeasureToolItem::StrokeMeasured(Graphics* graphics, GraphicsPath* path)
{
    // The complement with its alpha forced to opaque: white gives black. The under pen is drawn
    // first and is 4 wider, which leaves a contrasting rim of 2 pixels on both sides of the line.
    const ARGB inverted = ~lineColor | 0xFF000000;
    Pen under(Color(inverted), static_cast<REAL>(lineWidth + 4));
    Pen line(Color(lineColor), static_cast<REAL>(lineWidth));
    for (Pen* pen : {&under, &line}) {
        pen->SetStartCap(LineCapRound);
        pen->SetEndCap(LineCapRound);
        pen->SetLineJoin(LineJoinRound);
        graphics->DrawPath(pen, path);
    }
}

void CMeasureToolItem::DrawDot(Graphics* graphics, PointF at, ARGB fill)
{
    SolidBrush brush{Color(fill)};
    Pen pen(Color(0xFFFFFFFF), 1.0f);
    graphics->FillEllipse(&brush, at.X - 6.0f, at.Y - 6.0f, 12.0f, 12.0f);
    graphics->DrawEllipse(&pen, at.X - 6.0f, at.Y - 6.0f, 12.0f, 12.0f);
}

RectF CMeasureToolItem::DrawLabel(Graphics* graphics, const wxString& text, PointF at)
{
    lastLabels.push_back(text);
    const std::u16string chars = ToGdiplusString(text);
    FontFamily family(u"Arial");
    StringFormat format;
    GraphicsPath textPath;
    textPath.AddString(reinterpret_cast<const WCHAR*>(chars.c_str()), static_cast<INT>(chars.size()), &family,
                       kLabelFontStyle, kLabelFontSize, PointF(at.X, at.Y + 7.0f), &format);
    RectF box;
    textPath.GetBounds(&box);
    box.Inflate(5.0f, 5.0f);
    SolidBrush boxBrush{Color(0x78FFFFFF)};
    Pen boxPen(Color(0xC8000000), 2.0f);
    DrawRoundedMarquee(graphics, &boxPen, &boxBrush, &box, nullptr, 6.0, true, true);
    Pen textPen(Color(0xFFFFFFFF), 3.0f);
    SolidBrush textBrush{Color(0xFF000000)};
    // The white outline goes first, so the black fill on top keeps the full shape of the letters.
    graphics->DrawPath(&textPen, &textPath);
    graphics->FillPath(&textBrush, &textPath);
    return box;
}

void CMeasureToolItem::Draw(Graphics* graphics, bool, bool, double scale)
{
    DrawMeasureTool(graphics, scale);
}

void CMeasureToolItem::DrawMeasureTool(Graphics* graphics, double s)
{
    if (graphics == nullptr)
        return;
    lastLabels.clear();
    // Both hints belong to the caller's graphics and are put back at the end, so no branch in
    // between may return early.
    const TextRenderingHint oldHint = graphics->GetTextRenderingHint();
    const SmoothingMode oldSmoothing = graphics->GetSmoothingMode();
    graphics->SetTextRenderingHint(TextRenderingHintAntiAliasGridFit);
    graphics->SetSmoothingMode(SmoothingModeAntiAlias);

    if (toolSettings.SelectMode) {
        const bool closed = pathType == PATH_KIND_CLOSED || measuredType == ITEM_BUILDING;
        if (closed) {
            DrawSelectMeasureToolPaths(graphics, s);
            std::vector<std::unique_ptr<GraphicsPath>> strokes = Strokes(measurePath);
            const size_t n = strokes.size();
            std::vector<int> depth(n, 0);
            std::vector<std::vector<size_t>> inside(n);
            for (size_t i = 0; i < n; ++i) {
                PointF last;
                // Nesting is judged by one point, the stroke's last: the number of other strokes
                // that contain it is the depth. This presumes figures that do not cross.
                if (!LastPointOf(strokes[i].get(), last))
                    continue;
                for (size_t j = 0; j < n; ++j)
                    if (i != j && strokes[j]->IsVisible(last)) {
                        ++depth[i];
                        inside[j].push_back(i);
                    }
            }
            for (size_t i = 0; i < n; ++i) {
                // Even depth is solid, odd depth is a hole. Take nested squares of side 100, 40
                // and 10, with depths 0, 1 and 2: in pixels the first shows 10000 - 1600 = 8400,
                // the second its length alone, the third 100. The third is not taken off the
                // first, as its depth is not 0 + 1.
                if (depth[i] % 2 == 0) {
                    double area = GetPathArea(strokes[i].get());
                    for (size_t k : inside[i])
                        if (depth[k] == depth[i] + 1)
                            area -= GetPathArea(strokes[k].get());
                    DrawSelectMeasureToolLabels(graphics, strokes[i].get(), s, true, area);
                } else {
                    DrawSelectMeasureToolLabels(graphics, strokes[i].get(), s, false, 0.0);
                }
            }
        } else if (pathType == PATH_KIND_OPEN) {
            DrawSelectMeasureToolPaths(graphics, s);
            for (const auto& stroke : Strokes(measurePath))
                DrawSelectMeasureToolLabels(graphics, stroke.get(), s, false, 0.0);
        }
    } else {
        std::unique_ptr<GraphicsPath> a = ScaledCopy(measurePath, s);
        std::unique_ptr<GraphicsPath> b = ScaledCopy(clickPath, s);
        // The clicked vertices: the start, then the end of every clicked leg.
        std::vector<PointF> vertices;
        const int clicked = b->GetPointCount();
        if (clicked > 0) {
            std::vector<PointF> points(static_cast<size_t>(clicked));
            b->GetPathPoints(points.data(), clicked);
            // Neighbouring legs share a point that may be stored twice; an equal neighbour is
            // skipped so that no leg of length 0 gets a label.
            for (const PointF& p : points)
                if (vertices.empty() || !(vertices.back().X == p.X && vertices.back().Y == p.Y))
                    vertices.push_back(p);
        } else if (!IsUnsetEither(startingPoint)) {
            vertices.push_back(Scaled(startingPoint, s));
        }
        const bool preview = !IsUnsetEither(previewPoint);
        const PointF mouse = Scaled(previewPoint, s);
        if (toolSettings.Following && followPath->GetPointCount() > 0) {
            std::unique_ptr<GraphicsPath> follow = ScaledCopy(followPath, s);
            // TRUE joins the followed stretch to the measured path, so both are stroked and
            // measured as one line.
            a->AddPath(follow.get(), TRUE);
        } else if (preview) {
            PointF last = Scaled(startingPoint, s);
            if (GetNumberPoints() != 1)
                LastPointOf(a.get(), last);
            if (!(last.X == mouse.X && last.Y == mouse.Y) && !IsUnsetEither(startingPoint))
                a->AddLine(last, mouse);
        }
        StrokeMeasured(graphics, a.get());
        // Flattened after the stroke, so the screen shows the true curves while the distances
        // below run along straight pieces.
        a->Flatten(nullptr, 0.25f);
        if (!IsUnsetEither(startingPoint))
            DrawDot(graphics, Scaled(startingPoint, s), kStartFill);

        double total = 0.0;
        wxString unit;
        RectF lastLabel(0, 0, 0, 0);
        for (size_t i = 1; i < vertices.size(); ++i) {
            DrawDot(graphics, vertices[i], kVertexFill);
            // The distance runs along the path, not straight between the clicks, so a leg that
            // follows a curve counts in full. The path is scaled, hence the division: 200 device
            // pixels at scale 2 are 100 map pixels.
            const double leg = GetFlattedPathLength(vertices[i - 1], vertices[i], a.get()) / s;
            total += leg;
            // The total is kept in map pixels and converted by itself, so the rounding of the
            // labels does not add up. At 100 pixels to the inch, legs of 100 and 50 show 1.00 /
            // 1.00 and 0.50 / 1.50.
            const double shownLeg = ConvertLength(leg, &unit);
            const double shownTotal = ConvertLength(total, &unit);
            lastLabel = DrawLabel(graphics, Format("%.2f / %.2f %s", shownLeg, shownTotal, unit), vertices[i]);
        }
        if (preview) {
            DrawDot(graphics, mouse, kVertexFill);
            const PointF lastVertex = vertices.empty() ? Scaled(startingPoint, s) : vertices.back();
            PointF end;
            // Extends the path to the mouse so that the pending leg can be measured up to it. The
            // stroke is already drawn, so this line does not appear.
            if (LastPointOf(a.get(), end))
                a->AddLine(end, mouse);
            const double leg = GetFlattedPathLength(lastVertex, mouse, a.get()) / s;
            const double shownLeg = ConvertLength(leg, &unit);
            const double shownTotal = ConvertLength(total + leg, &unit);
            lastLabel = DrawLabel(graphics, Format("%.2f / %.2f %s", shownLeg, shownTotal, unit), mouse);
        }
        if (!IsUnsetEither(startingPoint)) {
            RectF bounds;
            a->GetBounds(&bounds);
            RectF::Union(previewBounds, bounds, lastLabel);
        } else {
            previewBounds = RectF(0, 0, 0, 0);
        }
    }

    graphics->SetTextRenderingHint(oldHint);
    graphics->SetSmoothingMode(oldSmoothing);
}

void CMeasureToolItem::DrawSelectMeasureToolPaths(Graphics* graphics, double s)
{
    std::unique_ptr<GraphicsPath> scaled = ScaledCopy(measurePath, s);
    StrokeMeasured(graphics, scaled.get());
    if (!IsUnsetEither(startingPoint))
        scaled->GetBounds(&previewBounds);
    else
        previewBounds = RectF(0, 0, 0, 0);
}

void CMeasureToolItem::DrawSelectMeasureToolLabels(Graphics* graphics, GraphicsPath* stroke, double s, bool showArea,
                                                   double area)
{
    const PointF at = Scaled(GetClosestPointInPath(stroke, anchorPoint), s);
    DrawDot(graphics, at, kVertexFill);
    wxString unit;
    const double length = ConvertLength(GetStrokeLength(stroke), &unit);
    if (showArea) {
        // Units per pixel, applied twice for the area. At 100 pixels to the inch it is 0.01, so a
        // square of side 100 shows a length of 4.00 and an area of 10000 x 0.01 x 0.01 = 1.00.
        const double factor = ConvertLength(1.0, nullptr);
        const wxString text = wxString::Format(wxString::FromUTF8("%.2f %s\n%.2f %s\u00B2"), length, unit,
                                               area * factor * factor, unit);
        DrawLabel(graphics, text, at);
    } else {
        DrawLabel(graphics, wxString::Format(wxT("%.2f %s"), length, unit), at);
    }
}
