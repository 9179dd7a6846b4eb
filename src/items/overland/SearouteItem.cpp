/*
 * Draws, measures and restyles a travel route: a stroked path whose open ends can carry cap
 * shapes. A record enters through SetProperties, which merges it into the route's own record,
 * measures again if the width or caps changed, and then pre-renders. DrawRoute and BoundsOf both
 * take their cap from CapShape and their width from the same record, so a change to the cap
 * geometry has to be made for both. DrawRoute sizes its layer with BoundsOf before stroking into
 * it, while the SVG Draw strokes a scaled copy directly.
 */
#include "items/overland/SearouteItem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "geometry/LayerPieces.h"
#include "io/SvgGraphics.h"
#include "items/core/ItemPathFigures.h"
#include "items/core/ItemPens.h"
#include "items/core/LineCapShapes.h"
#include "properties/annotation/LineProperties.h"
#include "properties/overland/RoadProperties.h"

using namespace Gdiplus;

namespace {

// Replaces the alpha of the colour instead of combining the two, so any opacity must already be
// worked into the alpha passed in.
Color StrokeColour(Color c, int alpha) { return Color(static_cast<BYTE>(alpha), c.GetR(), c.GetG(), c.GetB()); }

// Relies on the cap kinds being consecutive from arrow to square; a kind outside that range gets
// flat ends.
bool HasCap(int kind) { return kind >= LINE_TOOL_CAP_ARROW && kind <= LINE_TOOL_CAP_SQUARE; }

// How often p occurs among the points, counting stops at 2.
int Occurrences(const std::vector<PointF>& points, PointF p)
{
    int n = 0;
    // Two is enough to tell a joint from a free end, so the scan can stop early on long routes.
    for (const PointF& q : points)
        if (itemfigures::Same(p, q) && ++n >= 2)
            break;
    return n;
}

} // namespace

CSearouteItem::CSearouteItem() : CSingleRouteItem(ITEM_TRAVEL_ROUTE) {}

// Copies through the assignment, so a new field has to be added only there to reach copies and
// clones as well.
CSearouteItem::CSearouteItem(const CSearouteItem& source) : CSingleRouteItem(ITEM_TRAVEL_ROUTE)
{
    *this = source;
}

CSearouteItem& CSearouteItem::operator=(const CSearouteItem& source)
{
    if (this == &source)
        return *this;
    CopyRoute(source);
    toolSettings = source.toolSettings;
    properties = source.properties;
    return *this;
}

CItem* CSearouteItem::Clone()
{
    // The caller owns the returned item.
    auto* copy = new CSearouteItem();
    *copy = *this;
    return copy;
}

void CSearouteItem::SerializeRecord(CXMLArchive& ar) { properties.Serialize(ar); }

// ---------------------------------------------------------------- records

bool CSearouteItem::SetProperties(CItemProperties* record)
{
    // A properties-locked route refuses records of every kind.
    if (record == nullptr || propertiesLocked)
        return false;
    // Starts from the current record, so whatever a road or line record does not carry keeps its
    // value.
    CSearouteProperties look;
    look = properties;
    switch (record->GetItemType()) {
    case ITEM_TRAVEL_ROUTE: {
        auto* own = dynamic_cast<CSearouteProperties*>(record);
        if (own == nullptr || *own == properties)
            return false;
        // A record that differs only in its name is taken over without measuring or rendering
        // again.
        if (properties.IsOnlyNameDif(own)) {
            properties = *own;
            properties.ResetFlags();
            return true;
        }
        look = *own;
        break;
    }
    case ITEM_ROAD: {
        auto* road = dynamic_cast<CRoadProperties*>(record);
        if (road == nullptr)
            return false;
        // The look of a road comes from its fill; the route's cap kind and cap size stay as they
        // are.
        look.m_size = road->m_size;
        look.m_opacity = road->m_fill.GetOpacity();
        look.m_lineStyle = road->m_fill.GetStyle();
        look.m_color = road->m_fill.GetColor();
        break;
    }
    case ITEM_LINE: {
        auto* line = dynamic_cast<CLineProperties*>(record);
        if (line == nullptr)
            return false;
        look.m_size = line->m_size;
        look.m_opacity = line->m_opacity;
        look.m_lineStyle = line->m_style;
        look.m_color = line->m_color;
        look.m_capSize = line->m_capSize;
        look.m_endCap = line->m_endCap;
        break;
    }
    default:
        return false;
    }
    // Must be compared before the record is overwritten below, or no difference would be left to
    // find. A change of colour alone leaves this false and goes straight to the pre-render.
    const bool measure = look.m_size != properties.m_size || look.m_capSize != properties.m_capSize ||
                         look.m_endCap != properties.m_endCap;
    properties = look;
    properties.ResetFlags();
    if (measure) {
        cachedBounds = RectF(-1.0f, -1.0f, 0.0f, 0.0f);
        RecomputeBoundingBox();
    }
    PreRenderItem(false, wxString(), RectF());
    return true;
}

// ---------------------------------------------------------------- caps and bounds

bool CSearouteItem::CapShape(int kind, GraphicsPath& shape, bool& stroke, float& drawInset, float& measureInset)
{
    // On failure drawInset is left untouched, so callers set it beforehand. On success stroke
    // tells whether the shape is an outline or a filled area, and a measured inset of 1.5 gives a
    // drawn inset of 2.
    shape.Reset();
    stroke = false;
    bool fill = true;
    if (!BuildLineCapShape(kind, shape, fill, measureInset))
        return false;
    stroke = !fill;
    // drawn, the line reaches to the whole pen width the cap covers
    drawInset = std::ceil(measureInset);
    return true;
}

RectF CSearouteItem::BoundsOf(GraphicsPath* path, bool unrotated, double scale)
{
    if (path == nullptr)
        return RectF();
    // Flattening and turning work on a copy, because the path passed in may be the route itself.
    std::unique_ptr<GraphicsPath> copy(path->Clone());
    copy->Flatten(nullptr, 0.25f);
    const double w = properties.m_size * scale;
    Pen pen(Color(0xFFFF0000), static_cast<REAL>(w));
    pen.SetDashStyle(static_cast<DashStyle>(properties.m_lineStyle));
    pen.SetLineJoin(LineJoinRound);
    GraphicsPath shape;
    bool stroke = false;
    float drawInset = 0.0f, measureInset = 0.0f;
    const int kind = properties.m_endCap;
    const bool capped = HasCap(kind) && CapShape(kind, shape, stroke, drawInset, measureInset);
    std::unique_ptr<CustomLineCap> cap;
    double m = 0.0;
    if (capped) {
        // Exactly one of the two paths is given: the fill path for a solid cap, the stroke path
        // for an outlined one.
        cap = std::make_unique<CustomLineCap>(stroke ? nullptr : &shape, stroke ? &shape : nullptr, LineCapFlat,
                                              measureInset);
        cap->SetWidthScale(static_cast<REAL>(properties.m_capSize));
        pen.SetCustomStartCap(cap.get());
        pen.SetCustomEndCap(cap.get());
        pen.SetDashCap(DashCapFlat);
        m = static_cast<double>(properties.m_size) * properties.m_capSize * scale;
    } else {
        pen.SetStartCap(LineCapFlat);
        pen.SetEndCap(LineCapFlat);
        pen.SetDashCap(DashCapFlat);
    }
    // Turns the path back about its centroid, so the box is that of the route before its rotation.
    if (unrotated && rotationAngle != 0.0) {
        Matrix turn;
        turn.RotateAt(static_cast<REAL>(-rotationAngle), FindCentroid(nullptr));
        copy->Transform(&turn);
    }
    RectF b;
    copy->GetBounds(&b, nullptr, &pen);
    if (capped && copy->GetPointCount() > 0) {
        // The library grows the bounds by half the pen whatever the caps: the cap shapes are
        // measured themselves.
        GraphicsPath startCaps, endCaps;
        GetCustomCapGeometry(&pen, copy.get(), &shape, &shape, kind, kind, nullptr, &startCaps, &endCaps);
        // An outlined cap reaches half its line width beyond its path: cap size 3 on a pen 8 wide
        // grows the box by 12, and the growth is never less than 1.
        const double grow = stroke ? std::max(2.0, properties.m_capSize * w) / 2.0 : 0.0;
        for (GraphicsPath* caps : {&startCaps, &endCaps}) {
            // An empty path reports a box at the origin, which would stretch the union to (0, 0).
            if (caps->GetPointCount() == 0)
                continue;
            RectF c;
            caps->GetBounds(&c);
            c.Inflate(static_cast<REAL>(grow), static_cast<REAL>(grow));
            RectF::Union(b, b, c);
        }
    }
    // With caps, a margin of size times cap size times scale goes on every side. Size 4, cap size
    // 3 and scale 1 give 12, so a box from 30.6 with width 20.2 becomes 18 with width 45.
    return RectF(static_cast<REAL>(std::trunc(b.X - m)), static_cast<REAL>(std::trunc(b.Y - m)),
                 static_cast<REAL>(std::trunc(std::ceil(b.Width + 2 * m))),
                 static_cast<REAL>(std::trunc(std::ceil(b.Height + 2 * m))));
}

RectF CSearouteItem::GetBounds(bool unrotated) { return BoundsOf(routePath, unrotated, 1.0); }

// ---------------------------------------------------------------- drawing

void CSearouteItem::DrawRoute(Graphics* g, GraphicsPath* route, GraphicsPath* clicks, bool relative, double scale)
{
    // The route must arrive at the drawing scale already, since only the pen width is multiplied
    // here.
    const int a = itempens::WithOpacity(properties.m_color, properties.m_opacity).GetA();
    Pen pen(StrokeColour(properties.m_color, a), static_cast<REAL>(properties.m_size * scale));
    pen.SetDashStyle(static_cast<DashStyle>(properties.m_lineStyle));
    pen.SetLineJoin(LineJoinRound);
    if (route->GetPointCount() == 0)
        return;
    GraphicsPath shape;
    bool stroke = false;
    float drawInset = 0.0f, measureInset = 0.0f;
    const int kind = properties.m_endCap;
    pen.SetDashCap(DashCapFlat);
    // Without a cap shape the route is one translucent stroke, needing neither a layer nor the
    // click path.
    if (!HasCap(kind) || !CapShape(kind, shape, stroke, drawInset, measureInset)) {
        pen.SetStartCap(LineCapFlat);
        pen.SetEndCap(LineCapFlat);
        g->DrawPath(&pen, route);
        return;
    }
    CustomLineCap cap(stroke ? nullptr : &shape, stroke ? &shape : nullptr, LineCapFlat, drawInset);
    cap.SetWidthScale(static_cast<REAL>(properties.m_capSize));
    // Measured at the drawing scale, so that caps drawn larger than at scale 1 stay inside.
    const RectF b = BoundsOf(route, false, scale);
    if (b.Width < 1.0f || b.Height < 1.0f)
        return;
    // This moves the caller's own paths, not copies. With the box corner at (120, 80), a point at
    // (130, 95) becomes (10, 15). Both paths move together so that they stay in the same
    // coordinates.
    if (!relative) {
        Matrix move;
        move.Translate(-b.X, -b.Y);
        route->Transform(&move);
        clicks->Transform(&move);
    }
    // The alpha is applied once, to the finished layer. Left in the pen as well, an alpha of 128
    // would end near a quarter of full strength instead of half.
    pen.SetColor(StrokeColour(properties.m_color, 255));
    std::vector<PointF> clickPoints;
    std::vector<BYTE> clickTypes;
    itemfigures::ReadAll(clicks, clickPoints, clickTypes);
    const std::vector<itemfigures::Figure> clickFigures = itemfigures::ReadFigures(clicks);
    const std::vector<itemfigures::Figure> routeFigures = itemfigures::ReadFigures(route);
    // The opaque route is faded as one layer (so that its overlaps do not darken), made only where
    // the target shows it, piece by piece.
    DrawLayerPieces(g, b.X, b.Y, b.Width, b.Height, 0.0, [&](const LayerPiece&, Bitmap* layer, Graphics* lg) {
        SetGraphicsQuality(lg, appData.m_previewQuality);
        for (size_t i = 0; i < routeFigures.size(); ++i) {
            bool startCap = true, endCap = true;
            // Route and click figures are paired by index. An end whose click point occurs again
            // anywhere in the click path, as at a joint between figures or in a closed loop, stays
            // flat; without a usable click figure both ends keep their caps.
            if (i < clickFigures.size() && clickFigures[i].Count() >= 2 && !clickPoints.empty()) {
                startCap = Occurrences(clickPoints, clickFigures[i].points.front()) < 2;
                endCap = Occurrences(clickPoints, clickFigures[i].points.back()) < 2;
            }
            // One pen serves all figures and layer pieces, so both branches must set the cap, or
            // that of the previous figure would remain.
            if (startCap)
                pen.SetCustomStartCap(&cap);
            else
                pen.SetStartCap(LineCapFlat);
            if (endCap)
                pen.SetCustomEndCap(&cap);
            else
                pen.SetEndCap(LineCapFlat);
            const itemfigures::Figure& f = routeFigures[i];
            GraphicsPath figure(f.points.data(), f.types.data(), f.Count());
            DrawCustomCapPath(lg, &pen, &figure, &shape, &shape, kind, kind);
        }
        ApplyAlphaMask(layer, static_cast<BYTE>(a & 0xFF), Rect());
    });
}

void CSearouteItem::Draw(SvgGraphics* graphics, double scale)
{
    if (graphics == nullptr || routePath->GetPointCount() == 0)
        return;
    Pen pen(itempens::WithOpacity(properties.m_color, properties.m_opacity),
            static_cast<REAL>(properties.m_size * scale));
    pen.SetDashStyle(static_cast<DashStyle>(properties.m_lineStyle));
    itempens::SetRoundPen(pen);
    // Scales a copy so that the stored route keeps its coordinates. The pen width was scaled
    // separately above: size 3 at scale 2 strokes 6 wide.
    std::unique_ptr<GraphicsPath> copy(routePath->Clone());
    Matrix m;
    m.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    copy->Transform(&m);
    graphics->DrawPath(&pen, copy.get());
}
