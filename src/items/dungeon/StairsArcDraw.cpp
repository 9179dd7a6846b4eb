// CStairsItem: the drawings of spiral and platform stairs, with the live preview they share while
// the centre, size, start and sweep are being chosen.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "items/dungeon/StairsDrawing.h"
#include "properties/PropertySolidFill.h"
#include "items/dungeon/StairsItem.h"
#include "properties/PropertyShadow.h"

using namespace Gdiplus;
using namespace stairsdraw;

// Paints curved stairs from a centre, a corner, a start angle and a sweep. Both draw methods first
// call PrepareArcDrawing, which fills this frame and, in a live preview, also writes the item's
// endPoint, startAngle or sweepAngle from the pointer. They then build arcs in map units with
// AddStairsArc and pass them through toOutput, so that the painting works in output pixels. Spiral
// stairs cut the band between an outer and an inner arc with radial edges, platform stairs with
// concentric rings. While the item is being placed or edited, outlineOnly drops the fills,
// textures and step shadows.
struct CStairsItem::ArcFrame {
    bool outlineOnly = false;
    bool noSlot = false;
    RectF B;          // unrotated padded bounds
    RectF scaled;     // B x s
    Matrix toOutput;  // minus B's corner with the cache flag, then the scale
};

namespace {

// One coordinate of exactly -1 is enough, so a point such as (-1, 40) also reads as no point.
bool IsUnset(PointF p) { return p.X == -1.0f || p.Y == -1.0f; }

// A sweep within one degree of a whole turn counts as closed, so 359.5 degrees gets no side edges.
// The sign of the sweep does not matter.
bool IsFullTurn(double sweep) { return std::fabs(sweep * 180.0 / kPi) >= 359.0; }

CPropertyShadow StepShadow(int treadWidth)
{
    // Half the tread is cut to a whole number: a tread of 5 gives 2, a tread of 1 gives 0.
    // GetBounds pads shadowed platform stairs by the same half tread.
    CPropertyShadow shadow;
    shadow.Set(true, static_cast<int>(treadWidth * 0.5), 80, Color(0xFF000000));
    return shadow;
}

// The rectangle of a step's shadow: the casting path's bounds grown by size, divided by s.
RectF ShadowRect(GraphicsPath* cast, double size, double s)
{
    RectF b;
    cast->GetBounds(&b);
    return RectF(REAL((b.X - size) / s), REAL((b.Y - size) / s), REAL((b.Width + 2 * size) / s),
                 REAL((b.Height + 2 * size) / s));
}

// The open arrow head both arc forms and segment stairs draw as geometry.
void DrawArrowAlong(CUtilities& utilities, Graphics* g, GraphicsPath* line, Color colour, double s)
{
    // In cap coordinates the origin is the end of the line, so the tip sits on the end and both
    // barbs lie 10 behind it. Cap units grow with the pen width, which keeps the head in
    // proportion at any s.
    GraphicsPath head;
    const PointF tip[3] = {PointF(-3.0f, -10.0f), PointF(0.0f, 0.0f), PointF(2.5f, -10.0f)};
    head.AddLines(tip, 3);
    CustomLineCap cap(nullptr, &head, LineCapFlat, 0.0f);
    Pen pen(colour, REAL(2.0 * s));
    pen.SetCustomEndCap(&cap);
    utilities.DrawCustomCapPath(g, &pen, line, nullptr, &head, 255, 2);
}

} // namespace

bool CStairsItem::IsArcOutlineOnly(bool live) const
{
    // Three cases skip the costly layers: a live drawing before CreateStairs has supplied a bitmap
    // slot, a drag in progress, and a selected item under point editing.
    return (renderBitmap == nullptr && live) || appData.m_bDragging ||
           (appData.m_nToolSubType == TOOL_POINTS_EDIT && selected);
}

// Has side effects on the item: in a preview it overwrites the geometry fields with what a click
// at previewPoint would give, and the drawing that follows reads those fields. It must therefore
// run before the caller builds an arc. The result is true in each case.
bool CStairsItem::PrepareArcDrawing(Graphics* g, bool live, bool ownBitmap, double s, ArcFrame& frame)
{
    frame.noSlot = renderBitmap == nullptr;
    frame.outlineOnly = IsArcOutlineOnly(live);
    // Once a slot is set the stored geometry is final, and a drawing into the item's own bitmap
    // must not depend on the pointer, so neither may run the preview rules.
    const bool preview = frame.noSlot && live && !ownBitmap;
    const PointF c = startPoint;
    if (preview && !IsUnset(previewPoint)) {
        const PointF p = previewPoint;
        // The size click's rule, in map units as AddPoint keeps the end point.
        const int size = properties.m_size;
        if (spiralState == 1) {
            // With the centre at (100, 100), a size of 50 and the pointer at (130, 180), dx is 30
            // and too small, so the corner becomes (151, 151).
            const double dx = std::fabs(double(p.X) - c.X), dy = std::fabs(double(p.Y) - c.Y);
            if (size > dy || size > dx) {
                endPoint.Y = REAL(c.Y + size + 1);
                endPoint.X = REAL(c.X + std::max(dx, double(size) + 1.0));
            } else {
                endPoint = PointF(p.X, REAL(c.Y + dy));
            }
        } else if (spiralState == 2) {
            // Taking the sine and cosine back through atan2 brings the angle into -pi .. pi.
            // AddPoint stores the same direction without this step, which can differ by one whole
            // turn but gives the same arc.
            const double a = -(std::atan2(double(c.X) - p.X, double(c.Y) - p.Y) + kPi / 2.0);
            startAngle = std::atan2(std::sin(a), std::cos(a));
        } else if (spiralState == 3) {
            // The sweep runs in the direction of growing angle from the start. A start at 0 with
            // the pointer straight above gives -pi / 2, which becomes 3 pi / 2.
            const double v = -(std::atan2(double(c.X) - p.X, double(c.Y) - p.Y) + kPi / 2.0) - startAngle;
            sweepAngle = v < 0.0 ? v + kTwoPi : v;
        }
    }
    if (preview) {
        double w = 0.0, h = 0.0;
        GraphicsPath outer;
        AddStairsArc(&outer, endPoint, startAngle, sweepAngle, w, h);
        // Cleared first, so that an arc without points leaves an empty rectangle and not the
        // bounds of the previous pointer position.
        previewBounds = RectF(0.0f, 0.0f, 0.0f, 0.0f);
        if (outer.GetPointCount() > 0) {
            outer.GetBounds(&previewBounds);
        }
        if ((spiralState == 2 || spiralState == 3) && !IsUnset(previewPoint)) {
            const PointF u = GetUnitVector(c, previewPoint);
            const PointF from(REAL(c.X * s), REAL(c.Y * s));
            // Half the width times u.X and half the height times u.Y is a point on the ellipse
            // itself, so the guide ends on the rim even when the two axes differ.
            const PointF to(REAL(from.X + w * s * u.X / 2.0), REAL(from.Y + h * s * u.Y / 2.0));
            Pen guide(Color(0xFFFF0000), 2.0f);
            g->DrawLine(&guide, from, to);
            const PointF reach(REAL(c.X + w * u.X / 2.0), REAL(c.Y + h * u.Y / 2.0));
            // The guide starts at the centre, which a short arc's bounds may not hold. The
            // rectangle is widened to take in both ends of the line, in map units and without s.
            const REAL x0 = std::min({previewBounds.X, c.X, reach.X}), y0 = std::min({previewBounds.Y, c.Y, reach.Y});
            const REAL x1 = std::max({previewBounds.X + previewBounds.Width, c.X, reach.X});
            const REAL y1 = std::max({previewBounds.Y + previewBounds.Height, c.Y, reach.Y});
            previewBounds = RectF(x0, y0, x1 - x0, y1 - y0);
        }
    }
    // GetBounds works on stairsPath, which stays empty until CreateStairs fills it, so B is empty
    // during the placing clicks.
    frame.B = GetBounds(false);
    frame.scaled = RectF(REAL(frame.B.X * s), REAL(frame.B.Y * s), REAL(frame.B.Width * s), REAL(frame.B.Height * s));
    if (ownBitmap)
        frame.toOutput.Translate(-frame.B.X, -frame.B.Y);
    // Appending makes a point go through (p - corner) * s. With a corner at 100, s = 2 and p = 150
    // the result is 100; scaling first would leave the corner unscaled and give 200.
    frame.toOutput.Scale(REAL(s), REAL(s), MatrixOrderAppend);
    return true;
}

// ---------------------------------------------------------------- spiral stairs

void CStairsItem::DrawSpiralStairs(Graphics* g, bool live, bool ownBitmap, double s)
{
    if (g == nullptr)
        return;
    // Must precede the arcs, since AddStairsArc hands this flag on with each call. The setting
    // stays on the item after the drawing.
    toolSettings.FixedProportions = true;
    ArcFrame frame;
    PrepareArcDrawing(g, live, ownBitmap, s, frame);
    const CStairsProperties& r = properties;
    const double size = r.m_size;

    // the arcs, walked backwards with InvertDirection
    const double start = r.m_invertDirection ? startAngle + sweepAngle : startAngle;
    // The inverted arc covers the same ground from its other end: start 0 and sweep 90 degrees
    // become start 90 and sweep -90. The edge numbering, the texture order and the arrow all
    // follow from this pair.
    const double sweep = r.m_invertDirection ? -sweepAngle : sweepAngle;
    double W = 0.0, H = 0.0, w2 = 0.0, h2 = 0.0;
    GraphicsPath outer, inner, middle;
    AddStairsArc(&outer, endPoint, start, sweep, W, H);
    const double hw = W / 2.0, hh = H / 2.0;
    // When the band is wider than the half axis, one unit is left open at the centre: a half axis
    // of 40 and a size of 50 give a band of 39. Each axis is limited by itself.
    const double bw = hw < size ? hw - 1.0 : size;
    const double bh = hh < size ? hh - 1.0 : size;
    const PointF innerCorner(REAL(startPoint.X + hw - bw), REAL(endPoint.Y + hh - bh));
    AddStairsArc(&inner, innerCorner, start, sweep, w2, h2);
    AddStairsArc(&middle, PointF(REAL(startPoint.X + hw - bw / 2.0), REAL(endPoint.Y + hh - bh / 2.0)), start, sweep,
                 w2, h2);
    // The centre takes the same way into output units as the arcs, because the directions below
    // are measured from it to points already transformed.
    PointF centre = startPoint;
    outer.Transform(&frame.toOutput);
    inner.Transform(&frame.toOutput);
    middle.Transform(&frame.toOutput);
    frame.toOutput.TransformPoints(&centre, 1);

    // Points lie half a tread apart along the outer arc. Even indices become step edges and odd
    // ones mark the middle of a step. An arc with fewer than two points leaves the list empty,
    // which skips the steps but not the rest.
    std::vector<PointF> p;
    if (outer.GetPointCount() >= 2)
        GetEquidistantAlongPath(&outer, p, r.m_treadWidth * s / 2.0, 0.0, true, nullptr, false, false);
    const size_t n = p.size();
    std::vector<PointF> dir(n);
    for (size_t i = 0; i < n; ++i)
        dir[i] = GetUnitVector(centre, p[i]);

    GraphicsPath band;
    band.AddPath(&outer, FALSE);
    {
        // A clone is reversed because the railing still needs inner as it was built. Running back
        // along the inner arc makes the joined outline one ring sector that does not cross itself.
        std::unique_ptr<GraphicsPath> back(inner.Clone());
        back->Reverse();
        band.AddPath(back.get(), TRUE);
    }
    band.CloseFigure();

    const bool full = !frame.outlineOnly;
    if (full && r.m_stepFill.GetShow()) {
        SolidBrush brush(ColorWithOpacity(r.m_stepFill.GetColor(), r.m_stepFill.GetOpacity()));
        g->FillPath(&brush, &band);
    }
    if (full && r.m_stepTexture.GetShow() && textureImageList != nullptr && n >= 2) {
        // Each sector belongs to one odd point: 9 points give 4 sectors for the indices 1, 3, 5
        // and 7. The test for two points keeps this divisor above zero.
        const double dTheta = sweep / double(n / 2);
        int j = 0;
        for (size_t i = 1; i < n; i += 2, ++j) {
            GraphicsPath line;
            // The line runs inwards for one and a half band widths, past the inner arc, so that
            // the texture fills the sector to its edge. The clip cuts off what is too long.
            line.AddLine(p[i], PointF(REAL(p[i].X - dir[i].X * 1.5 * size * s),
                                      REAL(p[i].Y - dir[i].Y * 1.5 * size * s)));
            GraphicsPath sector, sectorInner;
            double a = 0.0, b = 0.0;
            AddStairsArc(&sector, endPoint, start + j * dTheta, dTheta, a, b);
            AddStairsArc(&sectorInner, innerCorner, start + j * dTheta, dTheta, a, b);
            sectorInner.Reverse();
            sector.AddPath(&sectorInner, TRUE);
            sector.CloseFigure();
            sector.Transform(&frame.toOutput);
            // The caller may have set a clip of its own. The sector is intersected with it, and
            // the saved region is put back before the next step, as sectors would otherwise cut
            // each other to nothing.
            Region saved;
            g->GetClip(&saved);
            g->SetClip(&sector, CombineModeIntersect);
            // The strip is 5 percent wider than a tread, so neighbouring steps leave no gap at the
            // clip edge. j tells the call which step it is on.
            DrawTextureAlongPath(g, textureImageList, &line, nullptr, r.m_stepTexture, r.m_stepFill,
                                 appData.m_previewQuality, 1.05 * r.m_treadWidth * s,
                                 r.m_stepTexture.GetScale() / 100.0 * s, r.m_staggerTexture, j, frame.scaled, false,
                                 ownBitmap, false);
            g->SetClip(&saved, CombineModeReplace);
        }
    }
    std::vector<LineF> edges;
    for (size_t i = 0; i < n; i += 2)
        edges.emplace_back(p[i], PointF(REAL(p[i].X - dir[i].X * bw * s), REAL(p[i].Y - dir[i].Y * bh * s)));
    // Each edge from the second on casts onto the step between it and the edge before it, so one
    // edge alone has nowhere to cast.
    if (full && r.m_shadowing && edges.size() >= 2) {
        const CPropertyShadow shadow = StepShadow(r.m_treadWidth);
        for (size_t m = 1; m < edges.size(); ++m) {
            GraphicsPath cast;
            cast.AddLine(edges[m].P1, edges[m].P2);
            // The corners go round the step: out and in along edge m, then in and out along edge m
            // - 1. Pairing both outer ends first would give a crossed shape.
            const PointF quad[4] = {edges[m].P1, edges[m].P2, edges[m - 1].P2, edges[m - 1].P1};
            GraphicsPath clip;
            clip.AddPolygon(quad, 4);
            const RectF rect = ShadowRect(&cast, size, s);
            DrawShadow(g, &cast, &clip, shadow, SHADOW_TYPE_INNER, rect, s, ownBitmap, PointF(rect.X, rect.Y), false,
                       false, false);
        }
    }
    {
        Pen pen(r.m_stepOutline.GetColor(), REAL(r.m_stepOutline.GetSize() * s));
        SetTreadCaps(pen);
        for (size_t m = 1; m < edges.size(); ++m)
            g->DrawLine(&pen, edges[m].P1, edges[m].P2);
    }
    if (r.m_depthShading) {
        // An own bitmap has its origin at the corner of the bounds, so the rectangle starts at 0
        // there and at the scaled corner otherwise.
        const RectF rect(ownBitmap ? 0.0f : frame.scaled.X, ownBitmap ? 0.0f : frame.scaled.Y, frame.scaled.Width,
                         frame.scaled.Height);
        DrawPathShadow(g, &middle, rect, Color(0x64000000), Color(0x00000000), s, bw, ownBitmap);
    }
    if (frame.outlineOnly)
        DrawItemOutline(g, &band, r.m_stepOutline, s, frame.noSlot && live);
    if (r.m_railingShow) {
        std::unique_ptr<GraphicsPath> rails[2] = {std::unique_ptr<GraphicsPath>(outer.Clone()),
                                                  std::unique_ptr<GraphicsPath>(inner.Clone())};
        for (auto& rail : rails)
            rail->Flatten(nullptr, 0.25f);
        // The textured railing needs the full drawing. In outline mode the rails are still drawn,
        // as plain lines by the other branch.
        if (full && r.m_railingTexture.GetShow() && textureImageList != nullptr) {
            for (auto& rail : rails)
                DrawTextureAlongPath(g, textureImageList, rail.get(), nullptr, r.m_railingTexture, r.m_railingFill,
                                     appData.m_previewQuality, r.m_railingWidth * s,
                                     r.m_railingTexture.GetScale() / 100.0 * s, false, 0, frame.scaled, false,
                                     ownBitmap, false);
        } else {
            Pen pen(r.m_railingFill.GetColor(), REAL(r.m_railingWidth * s));
            SetTreadCaps(pen);
            for (auto& rail : rails)
                g->DrawPath(&pen, rail.get());
        }
    }
    if (r.m_arrow.GetShow()) {
        GraphicsPath arrow;
        double a = 0.0, b = 0.0;
        // The arrow follows the middle of the band from 10 to 40 percent of the sweep: for a full
        // turn from 0 that is 36 to 144 degrees. An inverted stair has its sweep negated already,
        // which turns the arrow round.
        AddStairsArc(&arrow, PointF(REAL(startPoint.X + hw - bw / 2.0), REAL(endPoint.Y + hh - bh / 2.0)),
                     start + 0.1 * sweep, 0.3 * sweep, a, b);
        arrow.Transform(&frame.toOutput);
        DrawArrowAlong(*this, g, &arrow, r.m_arrow.GetColor(), s);
    }
    if (live && frame.noSlot)
        DrawStartingPoint(g, startingPoint, s);
}

// ---------------------------------------------------------------- platform stairs

int CStairsItem::GetPlatformRingCount(double s) const
{
    // at most 2^21 + 1 rings: far more than any band has pixels, and no overflow
    return 2 * std::min(StepCount(properties.m_size * s, properties.m_treadWidth * s), 1 << 20) + 1;
}

void CStairsItem::DrawPlatformStairs(Graphics* g, bool live, bool ownBitmap, double s)
{
    if (g == nullptr)
        return;
    ArcFrame frame;
    PrepareArcDrawing(g, live, ownBitmap, s, frame);
    const CStairsProperties& r = properties;
    const double size = r.m_size;
    const bool partial = !IsFullTurn(sweepAngle);

    double W = 0.0, H = 0.0, a = 0.0, b = 0.0;
    // No path is wanted here, just the full width and height that the ring spacing is worked out
    // from.
    AddStairsArc(nullptr, endPoint, startAngle, sweepAngle, W, H);
    const double hw = W / 2.0, hh = H / 2.0;
    const double bw = hw < size ? hw - 1.0 : size;
    // A size of 50 and a tread of 10 make 5 steps and 11 rings. Even rings are step edges and odd
    // rings run along the middle of a step. The count must stay odd, as the shadow loop indexes
    // rings on that footing.
    int n = GetPlatformRingCount(s);
    // Rings closer than half an output pixel cannot be told apart: a huge Size read from a file
    // draws no more rings than the band has half pixels (the count stays odd).
    const double halfPixels = std::ceil(std::max(bw * s, 0.0) * 2.0);
    // A band 10 pixels wide has 20 half pixels, so at most 21 rings are kept. A band without width
    // leaves a single ring, and the list is never empty.
    if (n > 1 && std::isfinite(halfPixels) && double(n) > halfPixels + 1.0)
        n = 2 * static_cast<int>(std::min(halfPixels, double(1 << 20)) / 2.0) + 1;
    const double q = bw / n;

    std::vector<std::unique_ptr<GraphicsPath>> rings, guides;
    for (int k = 0; k < n; ++k) {
        const PointF corner(REAL(startPoint.X + hw - k * q), REAL(endPoint.Y + hh - k * q));
        auto ring = std::make_unique<GraphicsPath>();
        AddStairsArc(ring.get(), corner, startAngle, sweepAngle, a, b);
        ring->Flatten(nullptr, 0.25f);
        ring->Transform(&frame.toOutput);
        rings.push_back(std::move(ring));
        if (k % 2 == 1) {
            auto guide = std::make_unique<GraphicsPath>();
            // The texture guide overshoots the ring by 0.01 radians at both ends, so that the
            // texture reaches the side edges; the clip to the band trims it.
            AddStairsArc(guide.get(), corner, startAngle - 0.01, sweepAngle + 0.02, a, b);
            guide->Flatten(nullptr, 0.25f);
            guide->Transform(&frame.toOutput);
            guides.push_back(std::move(guide));
        }
    }
    GraphicsPath outerShadow, core, topEdge;
    AddStairsArc(&outerShadow, PointF(REAL(startPoint.X + W), REAL(endPoint.Y + H)), startAngle, kTwoPi, a, b);
    AddStairsArc(&core, PointF(REAL(startPoint.X - q), REAL(endPoint.Y - q)), startAngle, kTwoPi, a, b);
    // For a partial sweep the top edge is shortened by half a tread measured along the rim. A half
    // width of 100 and a tread of 10 give t = 0.05 radians, 0.025 taken off each end.
    const double t = partial && hw > 0.0 ? (r.m_treadWidth * 0.5) / hw : 0.0;
    AddStairsArc(&topEdge, endPoint, startAngle + t / 2.0, sweepAngle - t, a, b);
    outerShadow.Transform(&frame.toOutput);
    core.Transform(&frame.toOutput);
    topEdge.Transform(&frame.toOutput);
    PointF centre = startPoint;
    frame.toOutput.TransformPoints(&centre, 1);

    GraphicsPath* innermost = rings.back().get();
    GraphicsPath* outermost = rings.front().get();
    const std::vector<PointF> innerPts = PathPoints(innermost), outerPts = PathPoints(outermost);
    // A_i reversed, then A_j, connected (closed for a partial sweep)
    auto ringBand = [&](GraphicsPath& out, GraphicsPath* inside, GraphicsPath* outside, bool close) {
        std::unique_ptr<GraphicsPath> back(inside->Clone());
        back->Reverse();
        out.AddPath(back.get(), FALSE);
        out.AddPath(outside, TRUE);
        if (close)
            out.CloseFigure();
    };
    GraphicsPath band;
    ringBand(band, innermost, outermost, partial);
    GraphicsPath platform;
    // For a partial sweep, closing the innermost ring adds the chord between its ends, so the
    // platform is the area between that arc and the chord.
    platform.AddPath(innermost, FALSE);
    platform.CloseFigure();

    const bool full = !frame.outlineOnly;
    if (full && r.m_stepFill.GetShow()) {
        SolidBrush brush(ColorWithOpacity(r.m_stepFill.GetColor(), r.m_stepFill.GetOpacity()));
        g->FillPath(&brush, &band);
        if (r.m_landing)
            g->FillPath(&brush, &platform);
    }
    if (full && r.m_stepTexture.GetShow() && textureImageList != nullptr) {
        GraphicsPath collected;
        for (auto& guide : guides) {
            // A new figure per guide keeps the rings apart; without it the end of one ring could
            // be joined to the start of the next.
            collected.StartFigure();
            collected.AddPath(guide.get(), FALSE);
        }
        Region saved;
        g->GetClip(&saved);
        // The strips below are two ring gaps plus two units wide, so neighbours overlap and the
        // outer ones leave the band. This clip holds them inside it.
        g->SetClip(&band, CombineModeIntersect);
        if (collected.GetPointCount() > 0)
            DrawTextureAlongPath(g, textureImageList, &collected, nullptr, r.m_stepTexture, r.m_stepFill,
                                 appData.m_previewQuality, 2.0 * (q + 1.0) * s, r.m_stepTexture.GetScale() / 100.0 * s,
                                 r.m_staggerTexture, 0, frame.scaled, false, ownBitmap, false);
        g->SetClip(&saved, CombineModeReplace);
        if (r.m_landing)
            DrawBackgroundImage(true, textureImageList, PointF(frame.B.X, frame.B.Y), s, r.m_stepTexture, g,
                                &platform, frame.scaled, false);
    }
    if (full && r.m_shadowing) {
        const CPropertyShadow shadow = StepShadow(r.m_treadWidth);
        // Step edges are handled from the rim inwards. With 11 rings m runs from 2 to 12 and the
        // casting ring m - 2 from 0 to 10. An even ring count would let the inverted case read one
        // ring past the end.
        for (int m = 2;; m += 2) {
            GraphicsPath* cast = m == 2 ? &topEdge : rings[size_t(m - 2)].get();
            GraphicsPath clip;
            bool drawn = true;
            if (!r.m_invertDirection) {
                if (m == 2) {
                    // a single ring has no band outside it to hold the top step's shadow
                    if (n > 2) {
                        ringBand(clip, rings[2].get(), rings[0].get(), true);
                        clip.AddPath(&outerShadow, FALSE);
                    } else {
                        drawn = false;
                    }
                } else {
                    // Here a ring's shadow falls on the step outside it, between rings m - 2 and m
                    // - 4.
                    ringBand(clip, rings[size_t(m - 2)].get(), rings[size_t(m - 4)].get(), true);
                }
            } else if (m - 2 < n - 1) {
                // Inverted stairs throw the shadow the other way, onto the step inside the ring.
                // The innermost ring has no step within it and uses the core instead.
                ringBand(clip, rings[size_t(m)].get(), rings[size_t(m - 2)].get(), true);
            } else {
                ringBand(clip, &core, rings[size_t(m - 2)].get(), true);
            }
            if (drawn) {
                const RectF rect = ShadowRect(cast, size, s);
                DrawShadow(g, cast, &clip, shadow, SHADOW_TYPE_INNER, rect, s, ownBitmap, PointF(rect.X, rect.Y),
                           false, false, false);
            }
            if (m >= n)
                break;
        }
    }
    if (r.m_depthShading) {
        const Color rim = r.m_invertDirection ? Color(0x00000000) : Color(0x64000000);
        const Color middle = r.m_invertDirection ? Color(0x64000000) : Color(0x00000000);
        std::unique_ptr<GraphicsPath> copy(band.Clone());
        PathGradientBrush brush(copy.get());
        brush.SetCenterPoint(centre);
        INT one = 1;
        if (brush.GetPointCount() > 0)
            brush.SetSurroundColors(&rim, &one);
        // positions from the boundary (0) to the centre (1), kept increasing
        const REAL reach = REAL(std::clamp(hw > 0.0 ? size * s / hw : 1.0, 0.02, 0.99));
        const Color colours[4] = {rim, rim, middle, middle};
        // Gradient positions have to begin at 0 and end at 1. The limits 0.02 and 0.99 keep reach
        // strictly between its neighbours 0.01 and 1.
        const REAL positions[4] = {0.0f, 0.01f, reach, 1.0f};
        brush.SetInterpolationColors(colours, positions, 4);
        g->FillPath(&brush, copy.get());
        // The gradient fills the band alone, so the dark middle has to be carried over the
        // platform by hand. In the other direction the middle colour is transparent and there is
        // nothing to add.
        if (r.m_landing && r.m_invertDirection) {
            SolidBrush dark(middle);
            g->FillPath(&dark, &platform);
        }
    }
    {
        Pen pen(r.m_stepOutline.GetColor(), REAL(r.m_stepOutline.GetSize() * s));
        SetTreadCaps(pen);
        // Odd rings lie in the middle of a step and serve as texture guides, so they get no line.
        for (int k = 0; k < n; k += 2)
            g->DrawPath(&pen, rings[size_t(k)].get());
        if (r.m_landing)
            g->DrawPath(&pen, &platform);
    }
    if (partial && !innerPts.empty() && !outerPts.empty()) {
        GraphicsPath sides[2];
        // All rings are built with the same start and sweep, so their first points lie on one side
        // of the opening and their last points on the other.
        sides[0].AddLine(innerPts.front(), outerPts.front());
        sides[1].AddLine(innerPts.back(), outerPts.back());
        // On platform stairs the railing setting affects just these two sides: without it they are
        // drawn in the outline's own style, otherwise as textured or plain rails.
        if (!r.m_railingShow) {
            Pen pen(ColorWithOpacity(r.m_stepOutline.GetColor(), r.m_stepOutline.GetOpacity()),
                    REAL(r.m_stepOutline.GetSize() * s));
            pen.SetDashStyle(static_cast<DashStyle>(r.m_stepOutline.GetStyle()));
            pen.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
            pen.SetLineJoin(LineJoinRound);
            for (GraphicsPath& side : sides)
                g->DrawPath(&pen, &side);
        } else if (full && r.m_railingTexture.GetShow() && textureImageList != nullptr) {
            for (GraphicsPath& side : sides)
                DrawTextureAlongPath(g, textureImageList, &side, nullptr, r.m_railingTexture, r.m_railingFill,
                                     appData.m_previewQuality, r.m_railingWidth * s,
                                     r.m_railingTexture.GetScale() / 100.0 * s, false, 0, frame.scaled, false,
                                     ownBitmap, false);
        } else {
            Pen pen(r.m_railingFill.GetColor(), REAL(r.m_railingWidth * s));
            SetTreadCaps(pen);
            for (GraphicsPath& side : sides)
                g->DrawPath(&pen, &side);
        }
    }
    if (frame.outlineOnly)
        DrawItemOutline(g, &band, r.m_stepOutline, s, frame.noSlot && live);
    if (live && frame.noSlot)
        DrawStartingPoint(g, startingPoint, s);
}
