// CItem: dungeon walls. The walls along the outline of rooms, corridors and pools, free-standing
// walls made of segments of their own widths, their shadows, fills and outlines, and the columns
// at their corners with the angles that turn them along the wall.
//
// The paths passed in are at drawing scale; sizes from the wall record are map pixels multiplied
// by the scale.
#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "items/core/Item.h"
#include "items/core/ItemPathFigures.h"
#include "items/core/WallSegments.h"
#include "properties/PropertySolidFill.h"
#include "properties/dungeon/WallProperties.h"

using namespace Gdiplus;
using itemfigures::HasPoint;
using itemfigures::IsBezier;
using itemfigures::IsClosing;
using itemfigures::IsLine;
using itemfigures::Same;

namespace {

// Angles are kept in radians in the angle lists, while GDI+ rotation and the texture's angle take
// degrees: 180 / pi.
constexpr double kDegreesPerRadian = 57.29577951308232;
// The wall outline is 15 percent of the wall size (in single precision).
constexpr double kOutlineShare = 0.15000000596046448;
// The thickness of a column: the wall's width and its outline, kept to the int range for any sizes
// a file holds.
int ColumnThickness(int width, int outline)
{
    // Added in 64 bits, because two large ints would overflow before they could be clamped:
    // 2147483647 + 1 comes out as 2147483647.
    const long long sum = static_cast<long long>(width) + outline;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

// The wall outline pen: round join, flat ends, round dashes.
void SetWallOutlineStyle(Pen& pen)
{
    pen.SetLineJoin(LineJoinRound);
    pen.SetStartCap(LineCapFlat);
    pen.SetEndCap(LineCapFlat);
    pen.SetDashCap(DashCapRound);
}

double Distance(const PointF& a, const PointF& b)
{
    return std::hypot(double(a.X - b.X), double(a.Y - b.Y));
}

// Replaces path by path minus cut (curves kept); nothing without a cut.
void Subtract(GraphicsPath* path, GraphicsPath* cut)
{
    if (path == nullptr || cut == nullptr || cut->GetPointCount() == 0 || path->GetPointCount() == 0)
        return;
    GraphicsPath result(path->GetFillMode());
    {
        // The difference goes into a separate path because path is itself one of the operands;
        // path is rewritten only after the difference object has left its scope.
        CBooleanPath difference(path, cut, BooleanPathDifference);
        difference.GetMergedPath(&result, nullptr);
    }
    path->Reset();
    path->AddPath(&result, FALSE);
}

// Measured without a pen, so the width of an outline drawn along the path is not included.
RectF BoundsOf(GraphicsPath* path)
{
    RectF bounds;
    path->GetBounds(&bounds);
    return bounds;
}

// From drawing scale back to map pixels: at scale 2 a rectangle 200 wide becomes 100 wide. The
// scale must not be zero.
RectF Unscaled(const RectF& r, double scale)
{
    return RectF(static_cast<REAL>(r.X / scale), static_cast<REAL>(r.Y / scale), static_cast<REAL>(r.Width / scale),
                 static_cast<REAL>(r.Height / scale));
}

// The column at p turned by the angle (radians), as thick as the wall: a square or a circle of
// side (2 x column size + thickness) x scale.
std::unique_ptr<GraphicsPath> ColumnShape(const PointF& p, double angle, const CWallProperties& wall, int thickness,
                                          double scale)
{
    // With column size 3, thickness 10 and scale 2 the side is (6 + 10) x 2 = 32, so the shape
    // reaches 16 to each side of p.
    const double m = (2.0 * wall.m_notchSize + thickness) * scale;
    const double h = m / 2.0;
    const RectF rect(static_cast<REAL>(p.X - h), static_cast<REAL>(p.Y - h), static_cast<REAL>(m),
                     static_cast<REAL>(m));
    auto shape = std::make_unique<GraphicsPath>();
    // Any shape other than the square becomes a circle, which needs no turning since it looks the
    // same at every angle.
    if (wall.m_notchShape == NOTCH_SHAPE_SQUARE) {
        shape->AddRectangle(rect);
        Matrix turn;
        // With prepended steps the last call acts on the points first: p is moved to the origin,
        // the square is turned there, then moved back. In another order the column would swing
        // away from its corner.
        turn.Translate(p.X, p.Y, MatrixOrderPrepend);
        turn.Rotate(static_cast<REAL>(angle * kDegreesPerRadian), MatrixOrderPrepend);
        turn.Translate(-p.X, -p.Y, MatrixOrderPrepend);
        shape->Transform(&turn);
    } else {
        shape->AddEllipse(rect);
    }
    return shape;
}

// The angle lists may be missing or shorter than the point lists, since GetColumnAngles can stop
// early; such columns stand unturned.
double AngleAt(const std::vector<double>* angles, size_t i)
{
    return angles != nullptr && i < angles->size() ? (*angles)[i] : 0.0;
}

} // namespace

// ---------------------------------------------------------------- column angles

void CItem::GetColumnAngles(std::vector<std::vector<double>>* angles, GraphicsPath* itemPath, GraphicsPath* clickPath)
{
    // Walks the click points of each figure along the item path, which also holds the curve
    // handles between them, and takes the direction of the segment leaving each point, or of the
    // arriving one at the last point. Lists are appended to angles, so the caller passes it empty
    // if index 0 is to mean the first figure.
    if (angles == nullptr || itemPath == nullptr || clickPath == nullptr)
        return;
    std::vector<std::vector<PointF>> itemPoints, clickPoints;
    std::vector<std::vector<BYTE>> itemTypes, clickTypes;
    GetPathDataFromMultiPath(itemPath, itemPoints, itemTypes);
    GetPathDataFromMultiPath(clickPath, clickPoints, clickTypes);
    // Figures are paired by index, so with differing counts no list is added at all.
    if (clickPoints.empty() || itemPoints.size() != clickPoints.size())
        return;

    for (size_t s = 0; s < itemPoints.size(); ++s) {
        // The list is added before any point is matched, so that an index in angles stays the
        // figure's index even when the figure yields no angle.
        angles->emplace_back();
        std::vector<double>& list = angles->back();
        const std::vector<PointF>& P = itemPoints[s];
        const std::vector<BYTE>& T = itemTypes[s];
        const size_t h = P.size();
        size_t m = 0;
        for (const PointF& c : clickPoints[s]) {
            // The coordinates must be exactly equal, without tolerance. The search only moves
            // forward from the previous match, so the click points have to come in the item path's
            // order.
            while (m < h && !(P[m].X == c.X && P[m].Y == c.Y))
                ++m;
            if (m >= h)
                break;  // no later control point can be found either
            CBezierCurve curve;
            double t = 0.0;
            size_t next = h;
            const bool last = m + 1 == h;
            const bool nextIsLine = !last && IsLine(T[m + 1]);
            if (last) {
                if (IsBezier(T[m])) {
                    // A curve takes four points: its start, two handles and its end. The list
                    // simply ends here, and AngleAt gives 0 for the points left over.
                    if (h < 4)
                        break;  // a truncated curve: stop at the end of the points
                    curve = CBezierCurve(P[h - 4], P[h - 3], P[h - 2], P[h - 1]);
                    // The direction at the end of a curve comes from its last handle. When that
                    // handle lies on the end point the direction vanishes, so with the two no more
                    // than 5 apart it is taken a little earlier, at 0.98.
                    t = Distance(P[h - 2], P[h - 1]) > 5.0 ? 1.0 : 0.98;
                } else {
                    if (h < 2)
                        break;
                    // A straight segment is given as a curve whose handles lie on its ends, so
                    // that lines and curves are measured by the same call.
                    curve = CBezierCurve(P[h - 2], P[h - 2], P[m], P[m]);
                }
            } else if (nextIsLine) {
                curve = CBezierCurve(P[m], P[m], P[m + 1], P[m + 1]);
                next = m + 1;
            } else {
                if (m + 3 >= h)
                    break;
                curve = CBezierCurve(P[m], P[m + 1], P[m + 2], P[m + 3]);
                // Continues at the end of the curve and passes over its two handles, so a handle
                // that happens to share a click point's place is not matched. For a figure
                // starting with a curve, m goes from 0 to 3.
                next = m + 3;
                // The counterpart at the figure's start: with the first handle within 1 of the
                // starting point, the direction is read slightly into the curve.
                if (!IsBezier(T[m]) && m == 0 && Distance(P[0], P[1]) <= 1.0)
                    t = 0.02;
            }
            list.push_back(curve.Angle(t));
            // An item point serves one click point at most. After the last one m equals h, so
            // further click points, such as a repeated start, end the list.
            m = next;
        }
    }
}

// ---------------------------------------------------------------- columns as geometry

void CItem::GetWallNotchesSubPath(GraphicsPath* out, GraphicsPath* subpath, std::vector<double>* angles,
                                  std::vector<PointF>* used, CWallProperties wall, double scale, int thickness)
{
    // An empty angle list means no columns here, whereas a list that is merely too short leaves
    // the remaining columns unturned.
    if (out == nullptr || subpath == nullptr || angles == nullptr || angles->empty())
        return;
    const int count = subpath->GetPointCount();
    if (count <= 0)
        return;
    // Point types are not looked at: every point can get a column, so the subpath must hold the
    // wall's nodes alone and no curve handles.
    std::vector<PointF> points(static_cast<size_t>(count));
    subpath->GetPathPoints(points.data(), count);
    std::vector<PointF> ownUsed;
    std::vector<PointF>& taken = used != nullptr ? *used : ownUsed;
    for (size_t i = 0; i < points.size(); ++i) {
        const PointF& p = points[i];
        // In open items a node shared by several figures gets one column: A-B and B-C give three
        // columns, not four. In closed items only a point that repeats the one just before it is
        // skipped.
        const bool skip = (pathType != PATH_KIND_CLOSED && HasPoint(taken, p)) || (i > 0 && Same(p, points[i - 1]));
        if (!skip) {
            std::unique_ptr<GraphicsPath> shape = ColumnShape(p, AngleAt(angles, i), wall, thickness, scale);
            // Added unconnected, so that no line joins one column to the next.
            out->AddPath(shape.get(), FALSE);
        }
        taken.push_back(p);
    }
}

void CItem::GetWallNotches(GraphicsPath* out, GraphicsPath* nodes, std::vector<std::vector<double>>* angles,
                           CWallProperties wall, std::vector<int> widths, double scale, int firstSubpath)
{
    if (out == nullptr || nodes == nullptr || angles == nullptr || !wall.m_showNotches)
        return;
    std::vector<GraphicsPath*> subpaths;
    std::vector<bool> holes;
    SplitSubpaths(nodes, subpaths, holes);
    std::vector<PointF> used;
    for (size_t k = 0; k < subpaths.size(); ++k) {
        // firstSubpath shifts the index into the angles only; the widths are still counted from
        // this path's first figure. With firstSubpath 2, figure 1 takes angles[3] and width 1. The
        // 64-bit sum cannot overflow, and an index outside the list gives no columns.
        const long long index = static_cast<long long>(firstSubpath) + static_cast<long long>(k);
        if (index >= 0 && index < static_cast<long long>(angles->size())) {
            const int thickness =
                ColumnThickness(CWallSegments::WidthOf(widths, k, wall.m_size), wall.m_outline.GetSize());
            GetWallNotchesSubPath(out, subpaths[k], &(*angles)[static_cast<size_t>(index)], &used, wall, scale,
                                  thickness);
        }
        // The split figures belong to this method and are freed whether or not they got columns.
        delete subpaths[k];
    }
}

// ---------------------------------------------------------------- columns drawn

void CItem::DrawWallNotchesSubPath(Graphics* graphics, std::vector<PointF>* points, std::vector<double>* angles,
                                   std::vector<PointF>* used, CWallProperties wall, int thickness, bool outlineOnly,
                                   double scale)
{
    // Unlike the geometry version, this one accepts missing angles and draws the columns unturned.
    if (graphics == nullptr || points == nullptr)
        return;
    std::vector<PointF> ownUsed;
    std::vector<PointF>& taken = used != nullptr ? *used : ownUsed;
    for (size_t i = 0; i < points->size(); ++i) {
        const PointF& p = (*points)[i];
        // Points already taken are skipped for closed items too, so a figure that returns to its
        // start does not paint that column twice, which would show with a translucent fill.
        if (HasPoint(taken, p) || (i > 0 && Same(p, (*points)[i - 1])))
            continue;
        const double angle = AngleAt(angles, i);
        std::unique_ptr<GraphicsPath> shape = ColumnShape(p, angle, wall, thickness, scale);
        // Stays true when only outlines are wanted, so the columns are outlined even if the wall's
        // own outline is hidden.
        bool outline = true;
        if (!outlineOnly) {
            SolidBrush fill(ColorWithOpacity(wall.m_fill.GetColor(), wall.m_fill.GetOpacity()));
            graphics->FillPath(&fill, shape.get());
            if (wall.m_texture.GetShow() && textureImageList != nullptr) {
                // The column's angle replaces the texture's own, in a copy, so the wall's texture
                // keeps its setting for the next column.
                CPropertyTexture texture = wall.m_texture;
                texture.SetAngle(angle * kDegreesPerRadian);
                const RectF b = BoundsOf(shape.get());
                DrawBackgroundImage(true, textureImageList, PointF(b.X, b.Y), scale, texture, graphics, shape.get(),
                                    RectF(0.0f, 0.0f, static_cast<REAL>(b.Width * scale),
                                          static_cast<REAL>(b.Height * scale)),
                                    true);
            }
            outline = wall.m_outline.GetShow();
        }
        if (outline) {
            // Free-standing walls use the outline's own size, the other items a share of the wall
            // size: size 20 at scale 2 gives a pen of 20 x 2 x 0.15 = 6.
            const double width = itemType == ITEM_WALL
                                     ? wall.m_outline.GetSize() * scale
                                     : static_cast<REAL>(wall.m_size * scale * kOutlineShare);
            Pen pen(wall.m_outline.GetColor(), static_cast<REAL>(width));
            SetWallOutlineStyle(pen);
            graphics->DrawPath(&pen, shape.get());
        }
        taken.push_back(p);
    }
}

void CItem::DrawWallNotches(Graphics* graphics, std::vector<std::vector<PointF>>* points,
                            std::vector<std::vector<double>>* angles, CWallProperties wall, bool outlineOnly,
                            double scale)
{
    if (graphics == nullptr || points == nullptr || !wall.m_showNotches)
        return;
    // Shared by all figures, so a corner where two of them meet is drawn once, with the angle the
    // first one gives it.
    std::vector<PointF> used;
    const int thickness = ColumnThickness(wall.m_size, wall.m_outline.GetSize());
    for (size_t k = 0; k < points->size(); ++k) {
        // Lists without angles (the paths did not match) draw their columns unturned.
        std::vector<double>* list = angles != nullptr && k < angles->size() ? &(*angles)[k] : nullptr;
        DrawWallNotchesSubPath(graphics, &(*points)[k], list, &used, wall, thickness, outlineOnly, scale);
    }
}

void CItem::DrawWallNotches(Graphics* graphics, std::vector<std::vector<PointF>>* points,
                            std::vector<std::vector<double>>* angles, CWallProperties wall, std::vector<int> widths,
                            bool outlineOnly, double scale)
{
    if (graphics == nullptr || points == nullptr || !wall.m_showNotches)
        return;
    // With widths of their own, figures meeting at a corner get one column there, as thick as the
    // first figure asks: for widths 10 and 20 and an outline of 2 the thickness is 12.
    std::vector<PointF> used;
    for (size_t k = 0; k < points->size(); ++k) {
        std::vector<double>* list = angles != nullptr && k < angles->size() ? &(*angles)[k] : nullptr;
        const int thickness =
            ColumnThickness(CWallSegments::WidthOf(widths, k, wall.m_size), wall.m_outline.GetSize());
        DrawWallNotchesSubPath(graphics, &(*points)[k], list, &used, wall, thickness, outlineOnly, scale);
    }
}

// ---------------------------------------------------------------- walls

void CItem::DrawWallPath(Graphics* graphics, GraphicsPath* outline, GraphicsPath* band, GraphicsPath* columns,
                         std::vector<std::vector<double>>* angles, GraphicsPath* cut, GraphicsPath* firstShadowCut,
                         GraphicsPath* secondShadowCut, CWallProperties wall, CPropertyShadow firstShadow,
                         CPropertyShadow secondShadow, double scale, RectF area, bool textureFlag, bool outlineOnly,
                         bool preRender)
{
    if (graphics == nullptr || area.Width < 0.0001f || area.Height < 0.0001f)
        return;
    const bool closed = pathType == PATH_KIND_CLOSED;
    // A closed item's band is made here from its outline; the other items must pass a band that
    // already has its width.
    GraphicsPath* source = closed ? outline : band;
    if (source == nullptr)
        return;

    // The wall band.
    std::unique_ptr<GraphicsPath> W(source->Clone());
    // W is a clone, so widening and cutting leave the caller's path alone. The pen only shapes the
    // band and its colour is never drawn; the miter join keeps the corners sharp. Size 20 at scale
    // 2 makes a band 40 wide.
    if (closed) {
        Pen pen(Color(255, 0, 0, 0), static_cast<REAL>(wall.m_size * scale));
        pen.SetLineJoin(LineJoinMiter);
        pen.SetStartCap(LineCapFlat);
        pen.SetEndCap(LineCapFlat);
        pen.SetDashCap(DashCapRound);
        Widen(W.get(), &pen, true, 0.25);
        UnionAll(W.get(), 0.25, ClipperLib::pftPositive, false);
    }

    // Copied before W is cut, because each shadow has a cut of its own.
    std::unique_ptr<GraphicsPath> S1(W->Clone()), S2(W->Clone());
    GraphicsPath N;
    // The columns are gathered once for both shadows. They are not added to W, so the fill and
    // outline drawn below do not include them.
    if (wall.m_showNotches && (firstShadow.GetShow() || secondShadow.GetShow()))
        GetWallNotches(&N, columns, angles, wall, scale, 0);
    const bool corridor = itemType == ITEM_CORRIDOR;

    if (firstShadow.GetShow() && !outlineOnly) {
        if (wall.m_showNotches) {
            S1->AddPath(&N, FALSE);
            if (closed)
                UnionAll(S1.get(), 0.25, ClipperLib::pftPositive, false);
        }
        // Cut after the columns have joined, so that they are cut as well; the bounds are then
        // measured on what is left.
        Subtract(S1.get(), firstShadowCut);
        const RectF b = BoundsOf(S1.get());
        DrawShadow(graphics, S1.get(), outline, firstShadow, SHADOW_TYPE_INNER, Unscaled(b, scale), scale, preRender,
                   PointF(b.X, b.Y), corridor, true, false);
    }
    if (secondShadow.GetShow() && !outlineOnly) {
        if (wall.m_showNotches) {
            S2->AddPath(&N, FALSE);
            // Merges the columns and the band into one shape; under alternate filling the places
            // where they overlap would otherwise count as outside.
            UnionAll(S2.get(), 0.25, ClipperLib::pftPositive, false);
        }
        Subtract(S2.get(), secondShadowCut);
        const RectF b = BoundsOf(S2.get());
        // For a closed area the offset is the shape's corner moved out by the shadow size: a left
        // edge at 100 and a size of 8 give 92.
        const PointF offset = itemType == ITEM_CLOSED_AREA
                                  ? PointF(static_cast<REAL>(b.X - secondShadow.GetSize()),
                                           static_cast<REAL>(b.Y - secondShadow.GetSize()))
                                  : PointF(0.0f, 0.0f);
        DrawShadow(graphics, S2.get(), outline, secondShadow, SHADOW_TYPE_OUTER, Unscaled(b, scale), scale, preRender,
                   offset, corridor, true, false);
    }

    if (!outlineOnly) {
        // With outlineOnly this cut is not made, and the outline below follows the whole band.
        Subtract(W.get(), cut);
        if (wall.m_texture.GetShow() && textureImageList != nullptr) {
            // The texture is laid along the outline, not into W, so it is handed the cut and the
            // wall's width separately. Its scale is a percentage: 50 at drawing scale 2 gives 1.
            DrawTextureAlongPath(graphics, textureImageList, outline, cut, wall.m_texture, wall.m_fill,
                                 appData.m_previewQuality, wall.m_size * scale, wall.m_texture.GetScale() / 100.0 * scale,
                                 false, 0, area, textureFlag, preRender, false);
        } else {
            SolidBrush fill(ColorWithOpacity(wall.m_fill.GetColor(), wall.m_fill.GetOpacity()));
            graphics->FillPath(&fill, W.get());
        }
    }

    if (wall.m_outline.GetShow() || outlineOnly) {
        Pen pen(ColorWithOpacity(wall.m_outline.GetColor(), wall.m_outline.GetOpacity()),
                static_cast<REAL>(wall.m_size * scale * kOutlineShare));
        SetWallOutlineStyle(pen);
        graphics->DrawPath(&pen, W.get());
    }
}

void CItem::DrawWallPath(Graphics* graphics, GraphicsPath* wallPath, GraphicsPath* columns,
                         std::vector<std::vector<double>>* angles, GraphicsPath* cut, GraphicsPath*,
                         CWallProperties wall, std::vector<int> widths, CPropertyShadow shadow, double scale,
                         RectF area, bool textureFlag, bool outlineOnly, bool preRender)
{
    if (graphics == nullptr || wallPath == nullptr || area.Width < 0.0001f || area.Height < 0.0001f)
        return;
    CWallSegments segments;
    segments.Build(wallPath, widths, wall.m_size, scale);
    // A reference, not a copy: cutting W below changes the band held by segments.
    GraphicsPath& W = segments.band;

    if (!outlineOnly) {
        segments.OrderForTexture();

        // The shadow outline: the band with its columns, less the cut.
        std::unique_ptr<GraphicsPath> S0(W.Clone());
        if (wall.m_showNotches)
            GetWallNotches(S0.get(), columns, angles, wall, scale, 0);
        Subtract(S0.get(), cut);

        if (shadow.GetShow()) {
            // The area the shadow may cover: the outer pieces of the band (and, where pieces nest
            // deeper than one level, the innermost ones) with the columns.
            std::vector<GraphicsPath*> pieces;
            // The pieces are owned here and freed in the second loop, not the first, since each
            // nesting test looks at all the others.
            std::vector<bool> holes;
            SplitSubpaths(&W, pieces, holes);
            std::vector<int> counts(pieces.size(), 0);
            int deepest = 0;
            for (size_t p = 0; p < pieces.size(); ++p) {
                const int n = pieces[p]->GetPointCount();
                if (n <= 0)
                    continue;
                std::vector<PointF> points(static_cast<size_t>(n));
                pieces[p]->GetPathPoints(points.data(), n);
                // A piece's depth is the number of other pieces that contain its last point, which
                // stands for the whole piece. A ring has depths 0 and 1, a ring inside a ring 0,
                // 1, 2 and 3.
                for (size_t o = 0; o < pieces.size(); ++o)
                    if (o != p && pieces[o]->IsVisible(points.back()))
                        ++counts[p];
                deepest = std::max(deepest, counts[p]);
            }
            GraphicsPath reach(FillModeWinding);
            for (size_t p = 0; p < pieces.size(); ++p) {
                // For the single ring only the outer piece is taken, as the deepest level is 1;
                // for the nested rings those of depth 0 and 3. Pieces without points keep depth 0
                // and add nothing.
                if (counts[p] == 0 || (deepest > 1 && counts[p] == deepest))
                    reach.AddPath(pieces[p], FALSE);
                delete pieces[p];
            }
            if (wall.m_showNotches)
                GetWallNotches(&reach, columns, angles, wall, scale, 0);
            UnionAll(&reach, 0.25, ClipperLib::pftPositive, false);
            // The reach supplies only the bounds and the offset; the shape that casts the shadow
            // is S0.
            const RectF b = BoundsOf(&reach);
            DrawShadow(graphics, S0.get(), nullptr, shadow, SHADOW_TYPE_OUTER, Unscaled(b, scale), scale, preRender,
                       PointF(static_cast<REAL>(b.X - shadow.GetSize()), static_cast<REAL>(b.Y - shadow.GetSize())),
                       itemType == ITEM_CORRIDOR, true, false);
        }

        // Cut only now, because the shadow's copy and its reach were both taken from the uncut
        // band.
        Subtract(&W, cut);
        if (wall.m_texture.GetShow() && textureImageList != nullptr) {
            // Each segment is textured along its own centre line, since one call takes a single
            // width and the segments may differ.
            for (const CWallSegments::Segment& segment : segments.segments)
                DrawTextureAlongPath(graphics, textureImageList, segment.centre.get(), cut, wall.m_texture,
                                     wall.m_fill, appData.m_previewQuality, segment.width * scale,
                                     wall.m_texture.GetScale() / 100.0 * scale, false, 0, area, textureFlag,
                                     preRender, false);
        } else {
            SolidBrush fill(wall.m_fill.GetColor());
            graphics->FillPath(&fill, &W);
        }
    }

    if (wall.m_outline.GetShow() || outlineOnly) {
        const double width = itemType == ITEM_WALL ? wall.m_outline.GetSize() * scale
                                                   : static_cast<REAL>(wall.m_size * scale * kOutlineShare);
        Pen pen(wall.m_outline.GetColor(), static_cast<REAL>(width));
        SetWallOutlineStyle(pen);
        graphics->DrawPath(&pen, &W);
    }
}
