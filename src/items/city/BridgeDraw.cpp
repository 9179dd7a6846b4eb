// CBridgeItem::Draw: the deck band of each segment in drawing order, its planks and texture,
// the shading toward the segment ends, the railings along the deck outline and the posts on
// them; the centre line or the deck outline on top while the bridge is edited.
#include <algorithm>
#include <cmath>
#include <memory>

#include "geometry/Utilities.h"
#include "items/city/BridgeItem.h"
#include "items/city/BridgeLayout.h"
#include "items/core/ItemPathFigures.h"
#include "properties/PropertySolidFill.h"

using namespace Gdiplus;
using bridgelayout::CrossLine;
using bridgelayout::Segment;

namespace {

const RectF kEmpty(0.0f, 0.0f, 0.0f, 0.0f);

// The solid fill under a texture laid along a path: shown, fully opaque, in the given colour.
CPropertySolidFill SolidFill(const Color& colour)
{
    CPropertySolidFill fill;
    fill.Set(true, 100, colour, OUTLINE_STYLE_SOLID);
    return fill;
}

// Flat caps end a stroke exactly at its end points, so it does not reach past the line it was
// given.
void SetFlatPen(Pen& pen)
{
    pen.SetStartCap(LineCapFlat);
    pen.SetEndCap(LineCapFlat);
    pen.SetDashCap(DashCapRound);
}

// Scales the position as well as the size, so the result is in the same scaled space as the
// working path.
RectF Scaled(const RectF& r, double s)
{
    return RectF(REAL(r.X * s), REAL(r.Y * s), REAL(r.Width * s), REAL(r.Height * s));
}

// The point lying `by` units from `from` on the line to `to`; a negative distance goes the other
// way. Coincident points give no direction, so `from` comes back instead of a division by zero.
PointF Toward(const PointF& from, const PointF& to, double by)
{
    const double dx = double(to.X) - from.X, dy = double(to.Y) - from.Y, l = std::hypot(dx, dy);
    if (l <= 0)
        return from;
    return PointF(REAL(from.X + dx / l * by), REAL(from.Y + dy / l * by));
}

// One shaded stretch: the line a-b stroked with a gradient from dark to clear.
void Shade(Graphics* graphics, const PointF& a, const PointF& b, const PointF& dark, const PointF& clear, double width)
{
    // Without two distinct points the gradient has no direction. This happens when neighbouring
    // path points coincide, because Toward then returns its starting point.
    if (dark.X == clear.X && dark.Y == clear.Y)
        return;
    // Black at alpha 100 of 255 fading to fully transparent.
    LinearGradientBrush brush(dark, clear, Color(0x64000000), Color(0x00000000));
    // Mirrored past its ends, the gradient has the same colour on both sides of an end: where a
    // stroke's end pixels fall right on the gradient's end, the rounding of the place (which moves
    // with a tile's origin) no longer jumps between darkest and clear.
    brush.SetWrapMode(WrapModeTileFlipX);
    Pen pen(&brush, REAL(width));
    graphics->DrawLine(&pen, a, b);
}

} // namespace

// Works on a copy of itemPath, first moved, then extended by the preview piece, then scaled, so
// the stored path stays unscaled. Deck, planks and shading are painted segment by segment;
// railings and posts follow in a later pass, so that no later segment's deck covers them.
void CBridgeItem::Draw(Graphics* graphics, bool live, bool cache, double scale)
{
    if (graphics == nullptr)
        return;
    const CBridgeProperties& r = properties;
    const bool pointsEdited = selected && appData.GetTool() == TOOL_POINTS_EDIT;
    // While this is true the deck texture and the posts are left out and railings are filled with
    // plain colour, whatever the properties ask for.
    const bool editing = (renderBitmap == nullptr && live) || appData.m_bDragging || pointsEdited;
    const RectF bounds = GetBounds(false);

    // The working centre line, moved into the cached bitmap's frame.
    std::unique_ptr<GraphicsPath> work(itemPath->Clone());
    // The move uses unscaled bounds and so has to come before the scaling. With bounds at (100,
    // 50) and scale 2, the point (130, 70) becomes (30, 20) and then (60, 40).
    if (cache) {
        Matrix move;
        move.Translate(-bounds.X, -bounds.Y);
        work->Transform(&move);
    }
    // The piece still being dragged out while the bridge is drawn.
    if (renderBitmap == nullptr) {
        GraphicsPath* preview = GetPreviewSegment();
        if (preview != nullptr && preview->GetPointCount() > 0) {
            // TRUE connects the preview to the last open figure, so the line continues instead of
            // starting a separate piece.
            work->AddPath(preview, TRUE);
        } else if (!itemfigures::IsUnsetEither(previewPoint)) {
            // v is where the new piece starts; before is the point ahead of v, needed only for the
            // turn test.
            PointF v = startingPoint, before(-1.0f, -1.0f);
            if (GetNumberPoints() != 1) {
                v = itemfigures::LastPointOr(work.get(), startingPoint);
                const int n = work->GetPointCount();
                if (n >= 2) {
                    std::vector<PointF> points(static_cast<size_t>(n));
                    work->GetPathPoints(points.data(), n);
                    // On a Bézier end this is the last control point, which gives the direction in
                    // which the curve arrives.
                    before = points[size_t(n - 2)];
                }
            }
            if (!itemfigures::WithinHalfPixel(v, previewPoint)) {
                if (toolSettings.PenType == PEN_BEZIER) {
                    AddBezierSegment(work.get(), v, 1.0);
                    DrawBezierGuides(v, graphics, scale);
                } else if (toolSettings.PenType == PEN_LINE) {
                    if (!previewPoints.empty()) {
                        AddLineSegments(work.get(), &previewPoints, 1.0);
                    } else {
                        // The turn rule of AddPoint: no piece that turns back by over 120 degrees.
                        bool turnsBack = false;
                        if (!itemfigures::IsUnsetEither(before)) {
                            // The angle at v between the previous point and the preview point;
                            // swapping x and y in both atan2 calls leaves its size unchanged.
                            // Going straight on gives 180 degrees and folding back gives 0. The
                            // difference may also come out as the reflex angle, so the accepted
                            // range is 60 to 300 degrees: from (0, 0) through (10, 0) to (10, 10)
                            // gives 90 and passes.
                            double theta = std::atan2(double(v.X) - previewPoint.X, double(v.Y) - previewPoint.Y) -
                                           std::atan2(double(v.X) - before.X, double(v.Y) - before.Y);
                            theta = std::fabs(theta);
                            turnsBack = !(theta >= 1.0471975511965976 && theta <= 5.235987755982989);
                        }
                        if (!turnsBack)
                            work->AddLine(v, previewPoint);
                    }
                }
            }
        }
        // Measured with the preview piece included and before the scaling below, so previewBounds
        // does not depend on scale.
        if (!itemfigures::IsUnsetEither(startingPoint))
            work->GetBounds(&previewBounds);
        else
            previewBounds = kEmpty;
    }
    // Comes after the preview bounds are updated, so they are current even when there is nothing
    // to draw.
    if (work->GetPointCount() == 0)
        return;
    Matrix scaling;
    scaling.Scale(REAL(scale), REAL(scale));
    work->Transform(&scaling);

    // The segments in drawing order and the united deck outline.
    std::vector<int> widths = segmentWidths;
    GraphicsPath deck;
    std::vector<Segment> segments = bridgelayout::LayOutSegments(work.get(), widths, r, scale, &deck);

    const RectF scaledBounds = Scaled(bounds, scale);
    const bool textured = r.m_texture.GetShow() && textureImageList != nullptr;
    const PreviewQuality quality = appData.m_previewQuality;
    // The texture's own scale is a percentage: 50 drawn at scale 2 gives 1.0.
    const double textureScale = r.m_texture.GetScale() / 100.0 * scale;
    for (Segment& s : segments) {
        const size_t n = s.points.size();
        // The width is unscaled, unlike the points, which come from the scaled path; strokes below
        // therefore multiply it by scale.
        const double w = s.width;
        // A textured deck skips this fill even while editing, when its texture is skipped as well.
        if (!textured && s.band) {
            SolidBrush brush(r.m_color);
            graphics->FillPath(&brush, s.band.get());
        }
        // The deck texture, plank by plank with the corners filled, or along the centre line.
        if (!editing && textured) {
            if (r.m_planksShow) {
                for (size_t g = 0; g < s.textureGroups.size(); ++g) {
                    if (s.textureGroups[g].empty())
                        continue;
                    GraphicsPath strips;
                    for (const CrossLine& line : s.textureGroups[g]) {
                        // Each line needs its own figure, or AddLine would join it to the previous
                        // one with an extra stroke.
                        strips.StartFigure();
                        strips.AddLine(line.first, line.second);
                    }
                    CUtilities::DrawTextureAlongPath(graphics, textureImageList, &strips, nullptr, r.m_texture,
                                                     SolidFill(r.m_color), quality, s.textureStrokes[g], textureScale,
                                                     true, 0, scaledBounds, false, cache, false);
                }
                // Corners are stored flat, six points to a polygon, and an incomplete last group
                // is not read.
                for (size_t c = 0; c + 6 <= s.corners.size(); c += 6) {
                    GraphicsPath polygon;
                    polygon.AddPolygon(&s.corners[c], 6);
                    SolidBrush brush(r.m_color);
                    graphics->FillPath(&brush, &polygon);
                    const PointF& c1 = s.corners[c];
                    // Points 0 and 3 are opposite corners of the six, and the line through them
                    // sets the texture's direction.
                    const PointF& c2 = s.corners[c + 3];
                    CPropertyTexture turned = r.m_texture;
                    // Changes only the copy, so the bridge's own texture angle is kept. With c1 at
                    // (0, 0), c2 at (0, 10) gives 180 - 180 = 0 degrees, and c2 at (10, 0) gives
                    // 180 + 90 = 270.
                    turned.SetAngle(180.0 - std::atan2(double(c1.X) - c2.X, double(c1.Y) - c2.Y) * 180.0 / M_PI);
                    RectF pb;
                    polygon.GetBounds(&pb);
                    const PointF offset = cache ? PointF(pb.X - bounds.X, pb.Y - bounds.Y) : PointF(pb.X, pb.Y);
                    DrawBackgroundImage(true, textureImageList, offset, scale, turned, graphics, &polygon,
                                        scaledBounds, false);
                }
            } else if (n >= 2) {
                // Rebuilt with the point types, so any curves in the segment stay curves.
                GraphicsPath centre(s.points.data(), s.types.data(), INT(n));
                CUtilities::DrawTextureAlongPath(graphics, textureImageList, &centre, nullptr, r.m_texture,
                                                 SolidFill(r.m_color), quality, w * scale, textureScale, false, 0,
                                                 scaledBounds, false, cache, false);
            }
        }
        if (r.m_planksShow && !s.plankLines.empty()) {
            Pen pen(r.m_planksColor, REAL(2.0 * scale));
            pen.SetLineJoin(LineJoinRound);
            SetFlatPen(pen);
            for (const CrossLine& line : s.plankLines)
                graphics->DrawLine(&pen, line.first, line.second);
        }
        // Both ends need a neighbouring point to fade toward.
        if (r.m_shadowing && n >= 2) {
            const double stroke = w * scale;
            const PointF& p0 = s.points[0];
            const PointF& pn = s.points[n - 1];
            if (n == 2) {
                const PointF mid(REAL((double(p0.X) + pn.X) / 2.0), REAL((double(p0.Y) + pn.Y) / 2.0));
                // Each gradient runs half a unit past the inner end of its stroke. From (0, 0) to
                // (100, 0), mid is at 50 and beyond at 50.5: the first stroke covers 0 to 50 and
                // the second 50.5 to 100, both nearly clear where they meet.
                const PointF beyond = Toward(mid, pn, 0.5);
                Shade(graphics, p0, mid, p0, beyond, stroke);
                Shade(graphics, beyond, pn, pn, mid, stroke);
            } else {
                const PointF& p1 = s.points[1];
                const PointF& pm = s.points[n - 2];
                // Only the first and last pieces are shaded. The negative distance puts the clear
                // end half a unit beyond p1: with p0 at 0 and p1 at 20 it lies at 20.5.
                Shade(graphics, p0, p1, p0, Toward(p1, p0, -0.5), stroke);
                Shade(graphics, pm, pn, pn, Toward(pm, pn, -0.5), stroke);
            }
        }
    }

    // Railings along the deck outline, broken at the segment ends, and the posts on them.
    if ((r.m_railingShow || r.m_postsShow) && deck.GetPointCount() > 0) {
        // Computed when either railings or posts show, because the posts are checked against these
        // lines too.
        const std::vector<std::vector<PointF>> railings = bridgelayout::RailingLines(&deck, segments);
        GraphicsPath lines;
        for (const std::vector<PointF>& line : railings) {
            lines.AddLines(line.data(), INT(line.size()));
            // Keeps the next railing from being connected to this one across the gap at a segment
            // end.
            lines.StartFigure();
        }
        if (r.m_railingShow && lines.GetPointCount() > 0) {
            if (editing || !r.m_railingTexture.GetShow() || textureImageList == nullptr) {
                // Widening replaces the path's geometry, so it is done on a copy. The pen gives
                // only the band's shape; its colour is not painted.
                std::unique_ptr<GraphicsPath> band(lines.Clone());
                Pen pen(Color(0xFFFF0000), REAL(r.m_railingWidth * scale));
                pen.SetLineJoin(LineJoinMiter);
                SetFlatPen(pen);
                Widen(band.get(), &pen, false, 0.25);
                // A path in the default alternate fill mode leaves holes where its parts overlap,
                // so the bands are united before filling.
                UnionAll(band.get(), 0.25, ClipperLib::pftPositive, false);
                SolidBrush brush(r.m_railingColor);
                graphics->FillPath(&brush, band.get());
            } else {
                CUtilities::DrawTextureAlongPath(graphics, textureImageList, &lines, nullptr, r.m_railingTexture,
                                                 SolidFill(r.m_railingColor), quality, r.m_railingWidth * scale,
                                                 r.m_railingTexture.GetScale() / 100.0 * scale, false, 0,
                                                 scaledBounds, false, cache, false);
            }
        }
        if (r.m_postsShow && !editing) {
            // Has to run before the loop below, which skips the posts whose indexes are listed in
            // setAside.
            bridgelayout::SetAsidePostsOffRailings(railings, segments);
            const double pw = r.m_postsWidth * scale;
            SolidBrush brush(r.m_postsColor);
            Pen outline(r.m_postsOutlineColor, REAL(pw * 0.25));
            outline.SetLineJoin(LineJoinRound);
            SetFlatPen(outline);
            for (const Segment& s : segments) {
                for (size_t i = 0; i < s.posts.size(); ++i) {
                    // Skipped posts stay in the vector, because PostTurn receives the whole list
                    // and an index into it.
                    if (std::find(s.setAside.begin(), s.setAside.end(), int(i)) != s.setAside.end())
                        continue;
                    const PointF& p = s.posts[i];
                    GraphicsPath post;
                    // Centred on the post's point: with pw 8 and p at (100, 50), the square starts
                    // at (96, 46).
                    const RectF square(REAL(p.X - pw / 2), REAL(p.Y - pw / 2), REAL(pw), REAL(pw));
                    if (r.m_postsShape == BRIDGE_POST_SHAPE_CIRCLE) {
                        post.AddEllipse(square);
                    } else {
                        post.AddRectangle(square);
                        Matrix turn;
                        // Turning about the centre keeps the post in place; a circle looks the
                        // same at any angle and needs no turn.
                        turn.RotateAt(REAL(bridgelayout::PostTurn(s.posts, i)), p);
                        post.Transform(&turn);
                    }
                    graphics->FillPath(&brush, &post);
                    // The pen is centred on the edge, so half its width lies outside the post:
                    // with pw 8 the pen is 2 wide and adds 1 on each side.
                    if (r.m_postsShowOutline)
                        graphics->DrawPath(&outline, &post);
                }
            }
        }
    }

    // The centre line of a bridge under the points-edit tool, or the bare deck outline.
    Pen black(Color(0xFF000000), REAL(2.0 * scale));
    black.SetStartCap(LineCapRound);
    black.SetEndCap(LineCapRound);
    black.SetDashCap(DashCapRound);
    black.SetLineJoin(LineJoinRound);
    // Drawn last, to lie on top. The second case covers a textured deck while editing, whose fill
    // and texture were both skipped: with no railings or planks either, the outline shows where
    // the deck is.
    if (pointsEdited)
        graphics->DrawPath(&black, work.get());
    else if (editing && !r.m_railingShow && !r.m_planksShow && r.m_texture.GetShow())
        graphics->DrawPath(&black, &deck);
}
