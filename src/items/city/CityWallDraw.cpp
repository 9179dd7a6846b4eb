// Drawing of the city wall: the core outline (each segment widened by its own width, the joints
// found by exact end-point equality), the painting order of the segment bands, the body, roof
// line and edges, the outline-only look and the SVG strokes.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "io/SvgGraphics.h"
#include "items/city/CityWallItem.h"
#include "items/core/ItemPathFigures.h"
#include "items/core/ItemPenSteps.h"
#include "items/core/ItemPens.h"
#include "properties/PropertySolidFill.h"

using namespace Gdiplus;

namespace {

// Black at alpha 100 of 255, so the edge's colour or texture still shows through the shading.
constexpr ARGB kShadeColor = 0x64000000;

// Exact, without tolerance: two figures form a joint only when their end points hold identical
// coordinates.
bool Same(const PointF& a, const PointF& b) { return a.X == b.X && a.Y == b.Y; }

// Direction of the vector from -> to as atan2(dx, dy).
double Direction(const PointF& from, const PointF& to)
{
    // The swapped arguments measure the angle from the y axis. The angles are used only as
    // differences inside a sine, so both sides must come from this function.
    return std::atan2(static_cast<double>(to.X) - from.X, static_cast<double>(to.Y) - from.Y);
}

// The end point moved outwards by length along from -> to.
PointF Pushed(const PointF& from, const PointF& to, double length)
{
    const double dx = static_cast<double>(to.X) - from.X, dy = static_cast<double>(to.Y) - from.Y;
    const double d = std::sqrt(dx * dx + dy * dy);
    // Coinciding points have no direction and would divide by zero; written this way, the test
    // catches NaN as well. The end then stays where it is.
    if (!(d > 0.0) || !std::isfinite(length))
        return to;
    return PointF(static_cast<REAL>(to.X + dx / d * length), static_cast<REAL>(to.Y + dy / d * length));
}

// Another figure that meets one end of the current one: its index, which also selects its width,
// and its direction running out towards the shared point.
struct Joint {
    size_t figure;
    double direction;
};

// Wraps a bare colour as the fill record that DrawTextureAlongPath takes beside the texture.
CPropertySolidFill SolidFallback(Color colour)
{
    CPropertySolidFill fill;
    fill.SetShow(true);
    fill.SetStyle(static_cast<OutlineStyle>(0));
    fill.SetOpacity(100);
    fill.SetColor(colour);
    return fill;
}

} // namespace

// ---------------------------------------------------------------- core outline

void CCityWallItem::GetCityWallCorePath(GraphicsPath* centre, GraphicsPath* core, std::vector<GraphicsPath*>* pieces,
                                        std::vector<GraphicsPath*>* bands, std::vector<LineF>* lengthenedEnds,
                                        std::vector<LineF>* plainEnds, std::vector<int> widths, double scale)
{
    // Appends the band of each figure to core and merges them at the end. The four lists are
    // optional; each receives one entry per non-empty figure, in figure order, so one index
    // addresses the same segment in all of them. Paths put into pieces and bands belong to the
    // caller, who must delete them.
    if (centre == nullptr || core == nullptr)
        return;
    std::vector<std::vector<PointF>> pts;
    std::vector<std::vector<BYTE>> types;
    GetPathDataFromMultiPath(centre, pts, types);
    // A figure without a width of its own takes the last one, or the Size when there is none. A
    // negative width (a hand-edited file) is as wide as its magnitude, as a wall tower's Size is.
    const auto widthOf = [&](size_t k) {
        // With widths 40 and 20 and three figures, the third is 20 wide.
        if (k < widths.size())
            return std::abs(widths[k]);
        return std::abs(widths.empty() ? properties.m_size : widths.back());
    };
    for (size_t i = 0; i < pts.size(); ++i) {
        const std::vector<PointF>& p = pts[i];
        const size_t n = p.size();
        if (n == 0)
            continue;
        // w stays unscaled for comparison with other widths; the scale enters with the pen and the
        // lengthening.
        const int w = widthOf(i);
        Pen pen(Color(0xFFFF0000), static_cast<REAL>(w * scale));
        pen.SetLineJoin(LineJoinMiter);
        const PointF first = p.front(), last = p.back();
        std::vector<Joint> atStart, atEnd;
        for (size_t j = 0; j < pts.size(); ++j) {
            const std::vector<PointF>& q = pts[j];
            // A figure of one point has no direction, and the tests below read its second point.
            if (j == i || q.size() < 2)
                continue;
            const size_t e = q.size() - 1;
            // The first matching test wins, so a neighbour is recorded once at most: one that
            // touches both ends counts at the start only. The direction is taken from the
            // neighbour's next point towards the joint, whichever of its ends meets it.
            if (Same(q.front(), first))
                atStart.push_back({j, Direction(q[1], q[0])});
            else if (Same(q.back(), first))
                atStart.push_back({j, Direction(q[e - 1], q[e])});
            else if (Same(q.front(), last))
                atEnd.push_back({j, Direction(q[1], q[0])});
            else if (Same(q.back(), last))
                atEnd.push_back({j, Direction(q[e - 1], q[e])});
        }
        // The partner of an end: the last joining figure at least as wide.
        const auto lengthening = [&](const std::vector<Joint>& joints, double own) {
            // Narrower neighbours are passed over. The loop does not stop at a match, so the last
            // one in figure order is kept.
            const Joint* partner = nullptr;
            for (const Joint& joint : joints)
                if (widthOf(joint.figure) >= w)
                    partner = &joint;
            if (partner == nullptr || n < 2)
                return 0.0;
            // Reaches from the joint to the far side of the partner's band. A partner 40 wide at a
            // right angle gives 20 times the scale, one at 30 degrees gives 10, and one in a
            // straight line gives 0.
            return std::fabs(std::sin(own - partner->direction)) * widthOf(partner->figure) / 2.0 * scale;
        };
        // The check on n stands before the call because the arguments already read the second
        // point.
        const double startLength = n >= 2 ? lengthening(atStart, Direction(p[1], p[0])) : 0.0;
        const double endLength = n >= 2 ? lengthening(atEnd, Direction(p[n - 2], p[n - 1])) : 0.0;

        GraphicsPath figure(p.data(), types[i].data(), static_cast<INT>(n));
        // Turns the centre line into its band in place, with the ends not lengthened; only the
        // copy in moved is extended.
        Widen(&figure, &pen, false, 0.25);
        core->AddPath(&figure, FALSE);
        // The untouched end points are kept because OrderSegments recognises joints by exact
        // equality, which the lengthened ends no longer satisfy.
        if (plainEnds != nullptr)
            plainEnds->emplace_back(first, last);
        std::vector<PointF> moved = p;
        if (n >= 2) {
            // Both pushes measure from p and not from moved, so on a two-point figure the first
            // does not disturb the second.
            moved.front() = Pushed(p[1], p[0], startLength);
            moved.back() = Pushed(p[n - 2], p[n - 1], endLength);
        }
        if (pieces != nullptr)
            pieces->push_back(new GraphicsPath(moved.data(), types[i].data(), static_cast<INT>(n)));
        // A copy is handed out, since figure ends with this pass of the loop.
        if (bands != nullptr)
            bands->push_back(figure.Clone());
        if (lengthenedEnds != nullptr)
            lengthenedEnds->emplace_back(moved.front(), moved.back());
    }
    // One union over all bands removes the seams where segments overlap; an empty core is left
    // alone.
    if (core->GetPointCount() > 0)
        UnionAll(core, 0.25, ClipperLib::pftPositive, false);
}

void CCityWallItem::GetCityWallCorePath(GraphicsPath* centre, GraphicsPath* core, std::vector<int> widths,
                                        double scale)
{
    // For callers that need the merged outline alone; without lists there are no paths to delete.
    GetCityWallCorePath(centre, core, nullptr, nullptr, nullptr, nullptr, std::move(widths), scale);
}

// ---------------------------------------------------------------- painting order

namespace citywall {

// Sorts the segments for painting from index 0 upwards: one whose end runs into another's band
// moves in front of it in the lists, so the other is painted over that end. The five lists are
// parallel; if their lengths differ, nothing is reordered.
void OrderSegments(std::vector<GraphicsPath*>& pieces, std::vector<GraphicsPath*>& bands,
                   std::vector<LineF>& lengthened, std::vector<LineF>& plain, std::vector<int>& widths)
{
    const size_t count = bands.size();
    if (pieces.size() != count || lengthened.size() != count || plain.size() != count || widths.size() != count)
        return;
    // Whether j's end (its first or last point) lies inside i's band away from their joint, or i is wider.
    const auto endInside = [&](size_t j, size_t i, bool firstEnd) {
        // The lengthened end is tested for position, the plain end for being a joint.
        const PointF tip = firstEnd ? lengthened[j].P1 : lengthened[j].P2;
        if (!bands[i]->IsVisible(tip))
            return false;
        const PointF own = firstEnd ? plain[j].P1 : plain[j].P2;
        // At a shared joint of equal widths the order stays. If i is 40 wide and j is 20, j goes
        // underneath even there. An end that meets the middle of i's band shares no end point with
        // i and goes underneath at any width.
        return widths[i] > widths[j] || (!Same(own, plain[i].P2) && !Same(own, plain[i].P1));
    };
    const auto moveTo = [](auto& list, size_t from, size_t to) {
        // Callers pass from > to, so the target index still holds after the erase: A B C D from 3
        // to 1 becomes A D B C. Pointers are moved about, not duplicated, so ownership is
        // unchanged.
        auto value = list[from];
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(to), value);
    };
    for (size_t i = 0; i < count; ++i) {
        GraphicsPath* displaced = nullptr;  // the band the last move pushed off position i
        GraphicsPath* arrived = nullptr;    // the band the last move brought to position i
        // Segments can overlap in a circle, with no order that satisfies them all; the limit of
        // four moves per position guarantees an end.
        for (int moves = 0; moves < 4; ++moves) {
            size_t take = count;
            for (size_t j = i + 1; j < count; ++j) {
                if (!endInside(j, i, true) && !endInside(j, i, false))
                    continue;
                // Two segments that end in each other's bands would otherwise keep trading places.
                // Later candidates are still examined.
                if (bands[j] == displaced && bands[i] == arrived)
                    continue;  // no swapping back
                take = j;
                break;
            }
            if (take == count)
                break;
            // Noted before the lists change, since both indices refer to the order before the
            // move.
            displaced = bands[i];
            arrived = bands[take];
            // All five must move together, because endInside and the painting read them by one
            // index.
            moveTo(pieces, take, i);
            moveTo(bands, take, i);
            moveTo(lengthened, take, i);
            moveTo(plain, take, i);
            moveTo(widths, take, i);
        }
    }
}

} // namespace citywall

// ---------------------------------------------------------------- drawing

void CCityWallItem::Draw(Graphics* graphics, bool live, bool ownBitmap, double scale)
{
    if (graphics == nullptr)
        return;
    // A wall has no render slot until CreateCityWall gives it one, and Reset takes it away again;
    // that marks a wall still being drawn.
    const bool beingDrawn = renderBitmap == nullptr;
    std::vector<int> widths = segmentWidths;
    // Works on a clone, so the piece under the mouse, the shift and the scaling leave the stored
    // path alone.
    std::unique_ptr<GraphicsPath> path(itemPath->Clone());
    const RectF bounds = GetBounds(false);
    // A bitmap of its own starts at the corner of the bounds. The shift comes before the scaling
    // because the bounds are unscaled.
    if (ownBitmap) {
        Matrix m;
        m.Translate(-bounds.X, -bounds.Y);
        path->Transform(&m);
    }

    if (beingDrawn)
        AddDrawingPiece(path.get(), widths, properties.m_size, graphics, scale, true);

    Matrix scaling;
    scaling.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    // Only coordinates are scaled here; the widths stay as stored and get the same factor in
    // GetCityWallCorePath.
    path->Transform(&scaling);
    if (beingDrawn) {
        // Taken after the scaling, so previewBounds is in scaled units. Without a starting point
        // it is zero, except for a shape pen of fixed size.
        if (!itemfigures::IsUnsetEither(startingPoint) || (toolSettings.PenType == PEN_SHAPE && toolSettings.FixedSize))
            path->GetBounds(&previewBounds);
        else
            previewBounds = RectF(0.0f, 0.0f, 0.0f, 0.0f);
    }
    const bool pointsEdit = appData.GetTool() == TOOL_POINTS_EDIT && selected;
    // These cases show the merged outline alone and skip ordering, textures, roof and edges.
    const bool outlineOnly = (beingDrawn && live) || appData.m_bDragging || pointsEdit;
    // Must come before the core is built: joint directions and lengthening treat neighbouring
    // points as ends of straight lines, which curve control points are not.
    path->Flatten(nullptr, 0.25f);

    if (bounds.Width * scale >= 0.0001 && bounds.Height * scale >= 0.0001 && path->GetPointCount() > 0) {
        GraphicsPath core;
        std::vector<GraphicsPath*> pieces, bands;
        std::vector<LineF> lengthened, plain;
        GetCityWallCorePath(path.get(), &core, &pieces, &bands, &lengthened, &plain, widths, scale);
        // One width per drawn segment, in the order of the lists.
        std::vector<int> segment;
        {
            // Skips empty figures exactly as GetCityWallCorePath does. Otherwise the list lengths
            // would differ, OrderSegments would return early and segment[k] would belong to
            // another band.
            std::vector<std::vector<PointF>> pts;
            std::vector<std::vector<BYTE>> types;
            GetPathDataFromMultiPath(path.get(), pts, types);
            for (size_t k = 0; k < pts.size(); ++k)
                if (!pts[k].empty())
                    segment.push_back(std::abs(k < widths.size() ? widths[k]
                                                                 : (widths.empty() ? properties.m_size : widths.back())));
        }
        if (outlineOnly) {
            // The line is 15 percent of the Size: 6 units for a wall of 40 at scale 1.
            Pen pen(Color(0xFF000000), static_cast<REAL>(std::abs(properties.m_size) * scale * 0.15f));
            pen.SetLineJoin(LineJoinRound);
            pen.SetStartCap(LineCapFlat);
            pen.SetEndCap(LineCapFlat);
            pen.SetDashCap(DashCapRound);
            graphics->DrawPath(&pen, &core);
        } else {
            // Has to run before painting; from here on index k means the new order in every list.
            citywall::OrderSegments(pieces, bands, lengthened, plain, segment);
            const RectF area(static_cast<REAL>(bounds.X * scale), static_cast<REAL>(bounds.Y * scale),
                             static_cast<REAL>(bounds.Width * scale), static_cast<REAL>(bounds.Height * scale));
            const CPropertyRoof& roof = properties.m_roof;
            Pen roofPen(roof.GetColor(), static_cast<REAL>(roof.GetSize() * scale));
            roofPen.SetLineJoin(LineJoinMiter);
            roofPen.SetStartCap(LineCapFlat);
            roofPen.SetEndCap(LineCapFlat);
            roofPen.SetDashCap(DashCapRound);
            const bool textured = properties.m_texture.GetShow() && textureImageList != nullptr;
            SolidBrush body(properties.m_color);
            // Each segment is finished with body and roof before the next, so a later one also
            // covers the roof lines of those below it.
            for (size_t k = 0; k < bands.size(); ++k) {
                // The texture follows the lengthened centre line at the segment's width, while a
                // plain colour fills the ready band.
                if (textured)
                    DrawTextureAlongPath(graphics, textureImageList, pieces[k], nullptr, properties.m_texture,
                                         SolidFallback(properties.m_color), appData.m_previewQuality,
                                         segment[k] * scale, properties.m_texture.GetScale() / 100.0 * scale, false, 0,
                                         area, false, ownBitmap, roof.GetShow());
                else
                    graphics->FillPath(&body, bands[k]);
                if (roof.GetShow()) {
                    // Replaces the band by its cleaned outline after it has been filled; nothing
                    // but the roof line reads it afterwards.
                    UnionAll(bands[k], 0.25, ClipperLib::pftPositive, false);
                    graphics->DrawPath(&roofPen, bands[k]);
                    // The ridge runs along the lengthened piece, so it carries on into the
                    // neighbour at a joint.
                    graphics->DrawPath(&roofPen, pieces[k]);
                }
            }
            // Paints one edge along a perimeter path: colour first, texture above it, then merlons
            // or the outline. Shapes other than 1 to 4 end after the stroke and texture.
            const auto edgeSteps = [&](GraphicsPath* e, const CPropertyWallEdge& edge, bool outer) {
                if (e->GetPointCount() == 0)
                    return;
                const double width = edge.GetSize() * scale;
                Pen stroke(edge.GetColor(), static_cast<REAL>(width));
                stroke.SetLineJoin(LineJoinMiter);
                // Keeps sharp corners from growing long spikes.
                stroke.SetMiterLimit(2.0f);
                graphics->DrawPath(&stroke, e);
                if (edge.GetTexture().GetShow() && textureImageList != nullptr)
                    DrawTextureAlongPath(graphics, textureImageList, e, nullptr, edge.GetTexture(),
                                         SolidFallback(edge.GetColor()), appData.m_previewQuality, width,
                                         edge.GetTexture().GetScale() / 100.0 * scale, false, 0, area, false, ownBitmap,
                                         false);
                const int style = static_cast<int>(edge.GetShape());
                Pen outlinePen(edge.GetOutlineColor(), static_cast<REAL>(2.0 * scale));
                if (style >= 2 && style <= 4) {
                    GraphicsPath merlons;
                    CreateBattlementPath(e, width, style, &merlons);
                    SolidBrush shade{Color(kShadeColor)};
                    const auto figures = itemfigures::FigurePaths(&merlons);
                    // Takes every second figure, so shaded and unshaded ones alternate: of five,
                    // 0, 2 and 4 are filled. The outline below is drawn round all of them.
                    for (size_t k = 0; k < figures.size(); k += 2)
                        graphics->FillPath(&shade, figures[k].get());
                    if (edge.GetShowOutline() && merlons.GetPointCount() > 0)
                        graphics->DrawPath(&outlinePen, &merlons);
                } else if (style == 1 && edge.GetShowOutline()) {
                    // Widens a copy of the path to the width of the stroke, so that the outline
                    // runs along both sides of the edge; e itself is unchanged.
                    GraphicsPath band;
                    band.AddPath(e, FALSE);
                    Pen widen(Color(0xFFFF0000), static_cast<REAL>(width));
                    widen.SetStartCap(LineCapFlat);
                    widen.SetEndCap(LineCapFlat);
                    widen.SetLineJoin(LineJoinMiter);
                    if (outer)
                        widen.SetMiterLimit(2.0f);
                    Widen(&band, &widen, false, 0.25);
                    if (band.GetPointCount() > 0)
                        UnionAll(&band, 0.25, ClipperLib::pftPositive, false);
                    graphics->DrawPath(&outlinePen, &band);
                }
            };
            // Edges come after all segments and are taken from the merged core, so they follow the
            // wall as a whole and do not cross it at joints.
            if (properties.m_innerEdge.GetShow()) {
                GraphicsPath inner;
                GetPerimeterPathFromPath(&core, &inner, PERIMETER_INNER);
                edgeSteps(&inner, properties.m_innerEdge, false);
            }
            if (properties.m_outerEdge.GetShow()) {
                GraphicsPath outer;
                GetPerimeterPathFromPath(&core, &outer, PERIMETER_OUTER);
                edgeSteps(&outer, properties.m_outerEdge, true);
            }
        }
        // Ordering only rearranged the pointers, so each path is deleted once here.
        for (GraphicsPath* p : pieces)
            delete p;
        for (GraphicsPath* b : bands)
            delete b;
    }

    // Drawn last so that the centre line lies on top of the outline; the path is already scaled,
    // so only the pen width needs the factor.
    if (pointsEdit) {
        Pen pen(Color(0xFF000000), static_cast<REAL>(2.0 * scale));
        itempens::SetRoundPen(pen);
        graphics->DrawPath(&pen, path.get());
    }
}

void CCityWallItem::Draw(SvgGraphics* graphics, double scale)
{
    if (graphics == nullptr)
        return;
    // Strokes the segments in the body colour; no roof, texture or edge settings are passed on.
    StrokeSegments(graphics, scale, properties.m_color, DashStyleSolid, true);
}
