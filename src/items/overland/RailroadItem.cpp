/*
 * Keeps a railroad route and draws it in one of several track styles. Settings enter through
 * SetProperties, which redraws the item's picture unless only the name differs. DrawRoute hands
 * the route, its placed points and the current record to DrawRailRoadPath, where style decides
 * between station rings, street dashes and cross ties, with the rails or the line itself stroked
 * last. GetBounds reserves a margin taken from the record's size, so a change of size has to renew
 * the stored bounds before the redraw. SVG output goes its own way and strokes the plain route.
 */
#include "items/overland/RailroadItem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_set>

#include "io/SvgGraphics.h"
#include "items/core/DenseOutline.h"
#include "items/core/ItemPathFigures.h"
#include "items/core/ItemPens.h"
#include "items/core/ItemPenSteps.h"

using namespace Gdiplus;
using itempens::SetRoundPen;

namespace {

Color TrackColour(const CRailroadProperties& r) { return itempens::WithOpacity(r.m_color, r.m_opacity); }

// A circle of diameter o about p.
void AddRing(GraphicsPath& rings, PointF p, double o)
{
    rings.AddEllipse(static_cast<REAL>(p.X - o / 2), static_cast<REAL>(p.Y - o / 2), static_cast<REAL>(o),
                     static_cast<REAL>(o));
}

// The cell of the given size that p lies in, as one key (p's exact position without a size);
// false when p is out of the keys' reach.
bool CellKey(PointF p, double cell, std::uint64_t& key)
{
    if (!(cell > 0.0)) {
        if (std::isnan(p.X) || std::isnan(p.Y))
            return false;
        // Adding positive zero turns -0 into +0. Their bits differ, so without it two equal
        // positions would get different keys.
        const float x = p.X + 0.0f, y = p.Y + 0.0f;  // either zero alike
        std::uint32_t bx = 0, by = 0;
        std::memcpy(&bx, &x, sizeof bx);
        std::memcpy(&by, &y, sizeof by);
        key = (std::uint64_t(bx) << 32) | by;
        return true;
    }
    const double x = std::floor(double(p.X) / cell), y = std::floor(double(p.Y) / cell);
    constexpr double kReach = double(1 << 30);
    // Written as a negated comparison so that NaN is refused along with distant cells.
    if (!(std::fabs(x) < kReach) || !(std::fabs(y) < kReach))
        return false;
    // The offset makes negative cells non-negative and keeps each half below 2^31, so x and y
    // cannot run into each other. With a cell of 0.25, x = 1.3 lies in cell 5 and x = -0.1 in cell
    // -1, stored as 2^30 + 5 and 2^30 - 1.
    key = (std::uint64_t(std::int64_t(x) + kReach) << 32) | std::uint64_t(std::int64_t(y) + kReach);
    return true;
}

PointF Along(PointF p, PointF n, double d)
{
    return PointF(static_cast<REAL>(p.X + n.X * d), static_cast<REAL>(p.Y + n.Y * d));
}

} // namespace

CRailroadItem::CRailroadItem() : CSingleRouteItem(ITEM_RAILROAD) {}

// Builds an empty item first and leaves the copying to the assignment, so a field added there is
// copied here and in Clone as well.
CRailroadItem::CRailroadItem(const CRailroadItem& source) : CSingleRouteItem(ITEM_RAILROAD) { *this = source; }

CRailroadItem& CRailroadItem::operator=(const CRailroadItem& source)
{
    if (this == &source)
        return *this;
    CopyRoute(source);
    toolSettings = source.toolSettings;
    properties = source.properties;
    return *this;
}

// The copy is allocated with new and belongs to the caller.
CItem* CRailroadItem::Clone()
{
    auto* copy = new CRailroadItem();
    *copy = *this;
    return copy;
}

void CRailroadItem::SerializeRecord(CXMLArchive& ar) { properties.Serialize(ar); }

void CRailroadItem::Reset()
{
    CSingleRouteItem::Reset();
    previewPoint = PointF(-1.0f, -1.0f);
}

void CRailroadItem::CreateRailroad(Bitmap** slot)
{
    // The shape pen's figure has to be in routePath before FinishRoute works on the route.
    if (toolSettings.PenType == PEN_SHAPE)
        AddShapePenFigure(*this, routePath, toolSettings, ShapeRatio());
    FinishRoute(slot);
}

// Returns true only when the record was taken; a null, foreign or equal record, or a locked item,
// leaves everything as it was.
bool CRailroadItem::SetProperties(CItemProperties* record)
{
    if (record == nullptr || propertiesLocked || record->GetItemType() != ITEM_RAILROAD)
        return false;
    auto* own = dynamic_cast<CRailroadProperties*>(record);
    if (own == nullptr || *own == properties)
        return false;
    if (properties.IsOnlyNameDif(own)) {
        properties = *own;
        properties.ResetFlags();
        return true;
    }
    // Compared before the assignment below, after which both sizes would be the same.
    const bool measure = own->m_size != properties.m_size;
    properties = *own;
    properties.ResetFlags();
    if (measure) {
        cachedBounds = RectF(-1.0f, -1.0f, 0.0f, 0.0f);
        RecomputeBoundingBox();
    }
    PreRenderItem(false, wxString(), RectF());
    return true;
}

RectF CRailroadItem::GetBounds(bool unrotated)
{
    const RectF b = FlatPathBounds(routePath, unrotated);
    const double m = properties.m_size;
    return RectF(static_cast<REAL>(std::trunc(b.X - m)), static_cast<REAL>(std::trunc(b.Y - m)),
                 static_cast<REAL>(std::trunc(std::ceil(b.Width + 2 * m))),
                 static_cast<REAL>(std::trunc(std::ceil(b.Height + 2 * m))));
}

void CRailroadItem::Draw(SvgGraphics* graphics, double scale)
{
    if (graphics == nullptr || routePath->GetPointCount() == 0)
        return;
    Pen pen(TrackColour(properties), static_cast<REAL>(properties.m_size * scale));
    SetRoundPen(pen);
    // Scaled on a copy, since Transform changes the path in place and routePath must stay in map
    // units.
    std::unique_ptr<GraphicsPath> copy(routePath->Clone());
    Matrix m;
    m.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    copy->Transform(&m);
    graphics->DrawPath(&pen, copy.get());
}

void CRailroadItem::DrawRoute(Graphics* g, GraphicsPath* route, GraphicsPath* clicks, bool, double scale)
{
    DrawRailRoadPath(g, route, clicks, properties, scale);
}

// The track and points arrive already in drawing coordinates; s scales only the record's lengths
// and the item's own preview and starting points.
void CRailroadItem::DrawRailRoadPath(Graphics* g, GraphicsPath* track, GraphicsPath* points,
                                     CRailroadProperties record, double s)
{
    if (g == nullptr || track == nullptr)
        return;
    const int style = record.m_style;
    const double size = record.m_size * s;
    const Color colour = TrackColour(record);
    Pen main(colour, static_cast<REAL>((record.m_size * 0.1 + 1.0) * s));
    SetRoundPen(main);

    // The rails: the outline of a band round the route, mitred corners and flat ends.
    std::unique_ptr<GraphicsPath> rails;
    if (style == RAILROAD_STYLE_MULTI || style == RAILROAD_STYLE_LIGHT_STREET || style == RAILROAD_STYLE_DARK_STREET) {
        rails.reset(track->Clone());
        // The rails run half the band's width from the centre line: for size 12 at scale 1 that is
        // 3 for the multi style and 6 for the streets. Ties reach 6, so they stick out past the
        // multi rails and end at the street's.
        Pen band(Color(0xFFFF0000), static_cast<REAL>(style == RAILROAD_STYLE_MULTI ? size / 2.0 : size));
        band.SetLineJoin(LineJoinMiter);
        if (rails->GetPointCount() > 0) {
            Widen(rails.get(), &band, false, 0.25);
            UnionAll(rails.get(), 0.25, ClipperLib::pftPositive, false);
        }
    }

    if (style == RAILROAD_STYLE_SUBWAY) {
        Pen line(colour, static_cast<REAL>(size));
        SetRoundPen(line);
        Pen ring(colour, static_cast<REAL>(size / 3.0));
        SetRoundPen(ring);
        // Each placed position once, in the order first placed: positions within an eighth of the
        // ring's size of each other draw one ring, so that a line whose every point is placed (an
        // import) is not clipped by as many crowded rings (the clip costs by their crossings).
        std::vector<PointF> placed;
        {
            std::vector<PointF> all;
            std::vector<BYTE> types;
            itemfigures::ReadAll(points, all, types);
            placed.reserve(all.size());
            // For a scaled size of 8 the rings are 12 across and the cells 1.5. A cell of 0 makes
            // CellKey match exact positions only.
            const double cell = denseoutline::Allowed() ? std::max(0.25, size * 1.5 / 8.0) : 0.0;
            std::unordered_set<std::uint64_t> seen;
            seen.reserve(all.size());
            for (const PointF& p : all) {
                std::uint64_t key = 0;
                // A point without a key cannot be compared, so it is kept.
                if (!CellKey(p, cell, key) || seen.insert(key).second)
                    placed.push_back(p);
            }
        }
        const double o = size * 1.5;
        GraphicsPath rings;
        for (const PointF& p : placed)
            AddRing(rings, p, o);
        // With no point placed and no picture yet, the rings come from the preview and starting
        // points, which are in map units and need scaling.
        if (placed.empty() && renderBitmap == nullptr) {
            if (!itemfigures::IsUnsetEither(previewPoint))
                AddRing(rings, itemfigures::Scaled(previewPoint, s), o);
            if (!itemfigures::IsUnsetEither(startingPoint))
                AddRing(rings, itemfigures::Scaled(startingPoint, s), o);
        }
        if (track->GetPointCount() > 0) {
            Region saved;
            g->GetClip(&saved);
            if (rings.GetPointCount() > 0) {
                Region stations(&rings);
                // Keeps the line out of the ring interiors. The clip is restored before the rings
                // are stroked, or the inner half of their stroke would be cut away too.
                g->ExcludeClip(&stations);
            }
            g->DrawPath(&line, track);
            g->SetClip(&saved);
        }
        if (rings.GetPointCount() > 0)
            g->DrawPath(&ring, &rings);
        return;
    }

    if (style == RAILROAD_STYLE_DARK_STREET) {
        Pen street(colour, static_cast<REAL>(size));
        street.SetLineJoin(LineJoinRound);
        street.SetStartCap(LineCapFlat);
        street.SetEndCap(LineCapFlat);
        street.SetDashCap(DashCapFlat);
        // Dashes and gaps in pen widths: 3 sizes, or the tie spacing; solid when that is no length.
        const double q = record.m_autoSpacing ? 3.0 : double(record.m_crossTieSpacing) / record.m_size;
        // A size of zero makes the quotient infinite or NaN, which must not reach the dash
        // pattern. A spacing of 30 at size 10 gives 3, that is, dashes 30 long before scaling.
        if (std::isfinite(q) && q > 0.0) {
            const REAL dashes[4] = {static_cast<REAL>(q), static_cast<REAL>(q), static_cast<REAL>(q),
                                    static_cast<REAL>(q)};
            street.SetDashPattern(dashes, 4);
        }
        if (track->GetPointCount() > 0)
            g->DrawPath(&street, track);
    } else {
        // At size 10 and scale 2, automatic spacing sets ties 80 apart, each reaching 10 from the
        // centre line.
        const double d = record.m_autoSpacing ? 4.0 * size : record.m_crossTieSpacing * s;
        const double h = size * 0.5;
        // Each figure is spaced on its own, so no tie falls in the gap between two figures. Styles
        // outside the range tested here get no ties, just the line stroked at the end.
        for (const itemfigures::Figure& f : itemfigures::ReadFigures(track)) {
            if (f.Count() < 2 || style > RAILROAD_STYLE_LIGHT_STREET || style < 0)
                continue;
            GraphicsPath figure(f.points.data(), f.types.data(), f.Count());
            std::vector<PointF> at, normals;
            GetEquidistantAlongPath(&figure, at, d, 0.0, false, &normals, false, false);
            std::vector<PointF> at2, normals2;
            if (style == RAILROAD_STYLE_NARROW_MULTI)
                GetEquidistantAlongPath(&figure, at2, d, 0.1, false, &normals2, false, false);
            for (size_t i = 0; i < at.size() && i < normals.size(); ++i) {
                const PointF p = at[i], n = normals[i];
                if (style == RAILROAD_STYLE_NARROW_SINGLE) {
                    if (i % 2 == 0)
                        g->DrawLine(&main, p, Along(p, n, h));
                    else
                        g->DrawLine(&main, Along(p, n, -h), p);
                } else if (style == RAILROAD_STYLE_NARROW_MULTI) {
                    // The second list may be shorter than the first, so its tie is drawn only
                    // where both a point and a normal exist.
                    const bool second = i < at2.size() && i < normals2.size();
                    const double side = i % 2 == 0 ? 1.0 : -1.0;
                    g->DrawLine(&main, p, Along(p, n, side * h));
                    if (second)
                        g->DrawLine(&main, at2[i], Along(at2[i], normals2[i], side * h));
                } else {
                    g->DrawLine(&main, Along(p, n, -h), Along(p, n, h));
                }
            }
        }
    }
    // Stroked last, over the ties and dashes. Styles with rails get the band's outline and no
    // centre line.
    if (rails) {
        if (rails->GetPointCount() > 0)
            g->DrawPath(&main, rails.get());
    } else if (track->GetPointCount() > 0) {
        g->DrawPath(&main, track);
    }
}
