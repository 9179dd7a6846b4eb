// CStairsItem: the drawing of segment stairs. The run (the stairs path, with the leg being drawn)
// is cut into legs; each leg is sampled every half tread, its treads stand on the odd samples,
// bends get a corner tread (or a landing), and the floor between treads is made of narrow strips
// of cross lines so that textures and shadows can be clipped to the step they belong to.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "items/dungeon/StairsDrawing.h"
#include "items/dungeon/StairsItem.h"
#include "properties/PropertyShadow.h"

using namespace Gdiplus;
using namespace stairsdraw;

namespace {

// Stands for a point that has not been set. IsUnset compares exactly and one matching coordinate
// is enough, so (-1, 40) counts as unset too.
const PointF kUnset(-1.0f, -1.0f);

bool IsUnset(PointF p) { return p.X == -1.0f || p.Y == -1.0f; }

// The polygon of a run of cross lines: their start points in order, then their end points back.
void AddStripPolygon(GraphicsPath& path, const std::vector<LineF>& lines)
{
    // With fewer than two lines there is no area and the path stays as it was. The shadow code in
    // DrawSegmentStairs relies on this when it checks the point count of its area.
    if (lines.size() < 2)
        return;
    std::vector<PointF> pts;
    pts.reserve(lines.size() * 2);
    for (const LineF& l : lines)
        pts.push_back(l.P1);
    // Going back in reverse order keeps the outline from crossing itself: lines a, b, c give a1 b1
    // c1 c2 b2 a2. Adding the end points forwards would fold the polygon into a bow tie.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        pts.push_back(it->P2);
    path.AddPolygon(pts.data(), static_cast<INT>(pts.size()));
}

double Length(PointF a, PointF b) { return std::hypot(double(b.X) - a.X, double(b.Y) - a.Y); }

// Cross lines p - n w -> p + n w at points sampled every `spacing` along the curve, both ends
// included.
std::vector<LineF> CrossLines(const CBezierCurve& curve, double spacing, double w)
{
    std::vector<PointF> pts, normals;
    // Fills pts and normals in step, which the loop below depends on. The width w is measured from
    // the curve to one side, so callers pass half the width of the stairs.
    CUtilities::GetEquidistantAlongPath(std::vector<CBezierCurve>{curve}, pts, spacing, 0.0, false, &normals, true);
    std::vector<LineF> lines;
    lines.reserve(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        const PointF n = normals[i];
        lines.emplace_back(PointF(REAL(pts[i].X - n.X * w), REAL(pts[i].Y - n.Y * w)),
                           PointF(REAL(pts[i].X + n.X * w), REAL(pts[i].Y + n.Y * w)));
    }
    return lines;
}

// The same shadow record for every tread.
CPropertyShadow TreadShadow(int treadWidth)
{
    CPropertyShadow shadow;
    // Half the tread width, cut to a whole number: a tread of 35 gives 17.
    shadow.Set(true, static_cast<int>(treadWidth * 0.5), 80, Color(0xFF000000));
    return shadow;
}

} // namespace

// Draws in layers from back to front: floor and landings, step shadows, tread lines, depth
// shading, railings, the path being edited, the arrow. The run is put together in item units
// (shift, preview leg), then zoomed, then reversed if asked, and LayOutRun turns it into treads
// and strips in zoomed units. Anything that extends the run has to be added before the zoom.
void CStairsItem::DrawSegmentStairs(Graphics* g, bool live, bool ownBitmap, double s)
{
    if (g == nullptr)
        return;
    const CStairsProperties& r = properties;
    const bool noSlot = renderBitmap == nullptr;
    // Outline-only drawing leaves out the floor, the landings and the step shadows, and draws
    // textured railings as plain lines. Treads, depth shading and the arrow stay.
    const bool outlineOnly = (live && noSlot) || appData.m_bDragging ||
                             (selected && appData.m_nToolSubType == TOOL_POINTS_EDIT);
    // ---- 1. the run
    std::unique_ptr<GraphicsPath> run(stairsPath->Clone());
    const RectF B = GetBounds(false);
    // The shift is in unscaled units, so it has to come before the zoom. It works on the clone;
    // stairsPath keeps its place.
    if (ownBitmap) {
        Matrix move;
        move.Translate(-B.X, -B.Y);
        run->Transform(&move);
    }
    if (noSlot && GetNumberPoints() > 0) {
        GraphicsPath* segment = GetPreviewSegment();
        if (segment != nullptr && segment->GetPointCount() > 0) {
            // Joined to the last figure. As a figure of its own the preview would begin with a
            // start point, which LayOutRun takes for a gap in the run.
            run->AddPath(segment, TRUE);
        } else if (!IsUnset(previewPoint)) {
            const int count = GetNumberPoints();
            // The preview leg starts at last; before is the point ahead of it, from which the fold
            // check gets the direction of arrival. With a single point set, startingPoint serves
            // as last and before stays unset.
            PointF last = startingPoint, before = kUnset;
            if (count != 1) {
                const std::vector<PointF> pts = PathPoints(stairsPath);
                last = before = PointF(0.0f, 0.0f);
                if (!pts.empty()) {
                    last = pts.back();
                    before = pts.size() > 1 ? pts[pts.size() - 2] : pts.back();
                }
            }
            const PointF R = previewPoint;
            // A preview point within half a unit of the last point on both axes adds no leg: from
            // (100, 50) the point (100.4, 50.5) is ignored, (100.6, 50) is not.
            const bool same = std::fabs(R.X - last.X) <= 0.5f && std::fabs(R.Y - last.Y) <= 0.5f;
            if (!same) {
                if (toolSettings.PenType == PEN_LINE && previewPoints.empty()) {
                    // The first leg has nothing to fold against. Later ones can be refused, and
                    // then the run is drawn without the preview.
                    if (count <= 1 || IsFoldAccepted(before, last, R))
                        run->AddLine(last, R);
                } else if (toolSettings.PenType == PEN_LINE) {
                    AddLineSegments(run.get(), &previewPoints, 1.0);
                } else {
                    AddBezierSegment(run.get(), last, 1.0);
                    DrawBezierGuides(last, g, s);
                }
            }
        }
        // Measured before the zoom, so previewBounds is in unscaled units.
        if (IsUnset(startingPoint)) {
            previewBounds = RectF(0.0f, 0.0f, 0.0f, 0.0f);
        } else {
            run->GetBounds(&previewBounds);
        }
    }
    {
        Matrix zoom;
        zoom.Scale(REAL(s), REAL(s));
        run->Transform(&zoom);
    }
    // Reversed after the preview leg has joined, so with an inverted direction the newest leg
    // becomes the first one, which carries the depth shading and the arrow.
    if (r.m_invertDirection)
        run->Reverse();
    if (run->GetPointCount() < 2)
        return;
    RunLayout layout;
    LayOutRun(run.get(), s, layout);
    std::vector<RunLeg>& legs = layout.legs;
    if (legs.empty())
        return;
    const std::vector<LineF>& treads = layout.treads;
    const std::vector<LineF>& chain = layout.chain;
    const LineF startLine = layout.startLine;

    // Keeps the item's own position even when the run was shifted to the origin for a bitmap of
    // its own.
    const RectF scaledBounds(REAL(B.X * s), REAL(B.Y * s), REAL(B.Width * s), REAL(B.Height * s));

    // ---- 3. drawing
    const bool textured = r.m_stepTexture.GetShow() && textureImageList != nullptr;
    if (!outlineOnly) {
        if (!textured) {
            GraphicsPath floor;
            // The chain passes through the legs and their corner lines in order, so a single
            // polygon fills the floor, bends included.
            AddStripPolygon(floor, chain);
            SolidBrush brush(r.m_stepFill.GetColor());
            g->FillPath(&brush, &floor);
        } else {
            for (RunLeg& leg : legs) {
                for (size_t u = 0; u < leg.textureLines.size(); ++u) {
                    // The clip is narrowed to one step and put back at the end of the pass.
                    // Without the restore the strips would be intersected with one another and
                    // later steps would have nothing left to draw in.
                    Region saved;
                    g->GetClip(&saved);
                    double band = leg.bandWidth;
                    // Line u and strip u belong to the same step: on a leg after a bend LayOutRun
                    // starts both lists with the step that follows the first tread.
                    if (u < leg.strips.size()) {
                        const std::vector<LineF>& strip = leg.strips[u];
                        // On a curve the outer edge of a step is longer than its middle. With a
                        // band of 40 and edges of 30 and 50 the band becomes 50, so the texture
                        // reaches across the outer edge; the clip cuts off what is too much on the
                        // inner one.
                        band = std::max({band, Length(strip.front().P1, strip.back().P1),
                                         Length(strip.front().P2, strip.back().P2)});
                        GraphicsPath clip;
                        AddStripPolygon(clip, strip);
                        g->SetClip(&clip, CombineModeIntersect);
                    }
                    GraphicsPath line;
                    line.AddLine(leg.textureLines[u].P1, leg.textureLines[u].P2);
                    DrawTextureAlongPath(g, textureImageList, &line, nullptr, r.m_stepTexture, r.m_stepFill,
                                         appData.m_previewQuality, band, r.m_stepTexture.GetScale() / 100.0 * s,
                                         r.m_staggerTexture, static_cast<int>(u), scaledBounds, false, ownBitmap,
                                         false);
                    g->SetClip(&saved, CombineModeReplace);
                }
            }
            SolidBrush brush(r.m_stepFill.GetColor());
            for (const auto& group : layout.landings) {
                GraphicsPath polygon;
                polygon.AddPolygon(group.data(), 6);
                g->FillPath(&brush, &polygon);
                RectF pb;
                polygon.GetBounds(&pb);
                CPropertyTexture texture = r.m_stepTexture;
                // Turns the texture with the corner line, whose ends are points 0 and 3 of the
                // polygon. If point 0 lies straight to the right of point 3, atan2 gives 90
                // degrees and the texture angle is -90 + 180 = 90.
                texture.SetAngle(std::atan2(double(group[0].X) - group[3].X, double(group[0].Y) - group[3].Y) * 180.0 /
                                     -kPi +
                                 180.0);
                DrawBackgroundImage(true, textureImageList, PointF(pb.X, pb.Y), s, texture, g, &polygon,
                                    scaledBounds, false);
            }
        }
        if (r.m_shadowing) {
            const CPropertyShadow shadow = TreadShadow(r.m_treadWidth);
            for (size_t li = 0; li < legs.size(); ++li) {
                const RunLeg& leg = legs[li];
                for (size_t u = 0; u < leg.treads.size(); ++u) {
                    if (leg.noShadow[u])
                        continue;
                    const LineF& tread = leg.treads[u];
                    GraphicsPath cast;
                    cast.AddLine(tread.P1, tread.P2);
                    RectF tb;
                    cast.GetBounds(&tb);
                    const double size = r.m_size;
                    const RectF rect(REAL((tb.X - size) / s), REAL((tb.Y - size) / s),
                                     REAL((tb.Width + 2 * size) / s), REAL((tb.Height + 2 * size) / s));
                    GraphicsPath area;
                    // On the first leg tread u closes strip u. On later legs the first tread has
                    // no strip, so the index moves by one: tread 1 goes with strip 0, and tread 0
                    // gives -1 and takes the branch below.
                    const long stripIndex = li == 0 ? long(u) : long(u) - 1;
                    if (stripIndex >= 0 && size_t(stripIndex) < leg.strips.size()) {
                        AddStripPolygon(area, leg.strips[size_t(stripIndex)]);
                    } else {
                        // Treads without a strip, such as corner lines, get a plain quad back to
                        // the line behind them: the previous tread of the leg, else the corner
                        // that ended the previous leg, else the start of the run.
                        LineF behind = startLine;
                        if (u > 0)
                            behind = leg.treads[u - 1];
                        else if (li > 0 && legs[li - 1].hasCorner)
                            behind = legs[li - 1].corner;
                        const PointF quad[4] = {tread.P1, tread.P2, behind.P2, behind.P1};
                        area.AddPolygon(quad, 4);
                    }
                    DrawShadow(g, &cast, area.GetPointCount() > 0 ? &area : nullptr, shadow, SHADOW_TYPE_INNER, rect,
                               s, ownBitmap, PointF(rect.X, rect.Y), false, false, false);
                }
            }
        }
    }
    {
        // The pen draws layout.treads, not the lists held by the legs, because those also contain
        // the corner line of a landing, which must stay invisible.
        Pen pen(r.m_stepOutline.GetColor(), REAL(r.m_stepOutline.GetSize() * s));
        SetTreadCaps(pen);
        for (const LineF& tread : treads)
            g->DrawLine(&pen, tread.P1, tread.P2);
    }
    // Shades along the first leg alone, so the effect sits where the run begins after a possible
    // reversal.
    if (r.m_depthShading) {
        GraphicsPath first;
        const CBezierCurve& c = legs.front().curve;
        first.AddBezier(c.P0, c.P1, c.P2, c.P3);
        const RectF rect(ownBitmap ? 0.0f : scaledBounds.X, ownBitmap ? 0.0f : scaledBounds.Y, scaledBounds.Width,
                         scaledBounds.Height);
        DrawPathShadow(g, &first, rect, Color(0x64000000), Color(0x00000000), s, r.m_size, ownBitmap);
    }
    // One railing follows the P1 ends of the chain, the other the P2 ends. This works because the
    // chain keeps P1 on the same side throughout; two lines are needed for the end direction taken
    // below.
    if (r.m_railingShow && chain.size() >= 2) {
        GraphicsPath rails[2];
        for (int side = 0; side < 2; ++side) {
            std::vector<PointF> line;
            line.reserve(chain.size() + 1);
            for (const LineF& l : chain)
                line.push_back(side == 0 ? l.P1 : l.P2);
            const PointF a = line[line.size() - 2], b = line.back();
            const PointF u = GetUnitVector(a, b);
            // Lengthens the railing by half the thickness of a tread line, so that it ends flush
            // with the outer edge of the last one: an outline of 4 at scale 2 adds 4.
            const double ext = r.m_stepOutline.GetSize() * s * 0.5;
            line.push_back(PointF(REAL(b.X + u.X * ext), REAL(b.Y + u.Y * ext)));
            rails[side].AddLines(line.data(), static_cast<INT>(line.size()));
        }
        const bool texturedRail = !outlineOnly && r.m_railingTexture.GetShow() && textureImageList != nullptr;
        if (!texturedRail) {
            Pen pen(r.m_railingFill.GetColor(), REAL(r.m_railingWidth * s));
            SetTreadCaps(pen);
            g->DrawPath(&pen, &rails[0]);
            g->DrawPath(&pen, &rails[1]);
        } else {
            for (GraphicsPath& rail : rails)
                DrawTextureAlongPath(g, textureImageList, &rail, nullptr, r.m_railingTexture, r.m_railingFill,
                                     appData.m_previewQuality, r.m_railingWidth * s,
                                     r.m_railingTexture.GetScale() / 100.0 * s, false, 0, scaledBounds, false,
                                     ownBitmap, false);
        }
    }
    if (selected && appData.m_nToolSubType == TOOL_POINTS_EDIT) {
        Pen pen(Color(0xFF000000), REAL(2.0 * s));
        pen.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
        pen.SetLineJoin(LineJoinRound);
        g->DrawPath(&pen, run.get());
    }
    if (r.m_arrow.GetShow()) {
        const CBezierCurve& c = legs.front().curve;
        // The arrow covers the middle 30 percent of the first leg. Both points are taken from the
        // whole curve before it is split, since 0.65 would mean another place on the piece left
        // after the first split.
        const PointF a = c.BezierPointFromPercent(0.35), b = c.BezierPointFromPercent(0.65);
        CBezierCurve front, back, piece, rest;
        c.SplitBezier(a, front, back);
        back.SplitBezier(b, piece, rest);
        GraphicsPath line;
        line.AddBezier(piece.P0, piece.P1, piece.P2, piece.P3);
        // The head is built as geometry: custom caps are not drawn on Beziers by every back end.
        GraphicsPath head;
        // An open arrowhead, 5 wide and 10 long, with its point on the cap's origin and so on the
        // end of the line.
        const PointF tip[3] = {PointF(-2.5f, -10.0f), PointF(0.0f, 0.0f), PointF(2.5f, -10.0f)};
        head.AddLines(tip, 3);
        CustomLineCap cap(nullptr, &head, LineCapFlat, 0.0f);
        Pen pen(r.m_arrow.GetColor(), REAL(2.0 * s));
        pen.SetCustomEndCap(&cap);
        DrawCustomCapPath(g, &pen, &line, nullptr, &head, 255, 2);
    }
}

// Expects a run already zoomed by s, because tread width, stairs width and outline are scaled here
// to match. It appends to the layout, so callers pass a fresh one. A run with fewer than two
// points or without a leg of positive length leaves the legs empty, which DrawSegmentStairs tests
// before drawing.
void CStairsItem::LayOutRun(GraphicsPath* run, double s, RunLayout& layout)
{
    const CStairsProperties& r = properties;
    // T is the scaled length of a step, W half the scaled width of the stairs.
    const double T = r.m_treadWidth * s;
    const double W = r.m_size * s * 0.5;
    const INT count = run->GetPointCount();
    if (count < 2)
        return;
    std::vector<PointF> pts(static_cast<size_t>(count));
    std::vector<BYTE> types(static_cast<size_t>(count));
    run->GetPathPoints(pts.data(), count);
    run->GetPathTypes(types.data(), count);

    // ---- 2. legs, samples and treads
    std::vector<RunLeg>& legs = layout.legs;
    // A point's type tells how it is reached, so the type of the next point decides the kind of
    // leg. The branches advance i themselves: by one for a line, by three for a Bezier.
    for (size_t i = 0; i + 1 < pts.size();) {
        const BYTE kind = static_cast<BYTE>(types[i + 1] & PathPointTypePathTypeMask);
        RunLeg leg;
        if (kind == PathPointTypeLine) {
            // A line is stored as a Bezier with its control points on the ends, so the sampling
            // and splitting below need no second case.
            leg.curve = CBezierCurve(pts[i], pts[i], pts[i + 1], pts[i + 1]);
            leg.length = Length(pts[i], pts[i + 1]);
            i += 1;
        } else if (kind == PathPointTypeBezier && i + 3 < pts.size()) {
            leg.curve = CBezierCurve(pts[i], pts[i + 1], pts[i + 2], pts[i + 3]);
            leg.length = leg.curve.GetCurveLenght();
            i += 3;
        } else {
            i += 1;   // a new figure starts: no leg across the gap
            continue;
        }
        // Drops legs without length, and through the negated test also a length that is not a
        // number.
        if (!(leg.length > 0.0))
            continue;
        std::vector<PointF> normals;
        GetEquidistantAlongPath(std::vector<CBezierCurve>{leg.curve}, leg.samples, T / 2.0, 0.0, false, &normals,
                                true);
        // Drops the sample at the leg's start, so that sample k lies k + 1 half treads along: with
        // T = 40, sample 0 is at 20, the middle of the first step, and sample 1 at 40, its tread.
        // The normals lose the same entry to stay matched. A leg with two samples or fewer keeps
        // them.
        if (leg.samples.size() > 2) {
            leg.samples.erase(leg.samples.begin());
            normals.erase(normals.begin());
        }
        for (size_t k = 0; k < leg.samples.size(); ++k) {
            const PointF p = leg.samples[k], n = normals[k];
            leg.crossLines.emplace_back(PointF(REAL(p.X - n.X * W), REAL(p.Y - n.Y * W)),
                                        PointF(REAL(p.X + n.X * W), REAL(p.Y + n.Y * W)));
        }
        // Two samples make a step. A leg of 200 with 10 samples has 5 steps and a band of 40;
        // rounding up keeps the band from being narrower than the step. Without a whole step the
        // leg's length is used.
        const int steps = static_cast<int>(leg.samples.size() / 2);
        leg.bandWidth = steps > 0 ? std::ceil(leg.length / steps) : leg.length;
        legs.push_back(std::move(leg));
    }
    if (legs.empty())
        return;

    // Distance from the middle of the run to the outer side of the outline; the bend is worked out
    // along this edge.
    const double d = (r.m_stepOutline.GetSize() * 0.5 + r.m_size * 0.5) * s;
    std::vector<LineF>& chain = layout.chain;
    std::vector<LineF>& treads = layout.treads;
    std::vector<std::array<PointF, 6>>& landings = layout.landings;
    std::array<PointF, 6> pending{};
    bool pendingOpen = false;
    bool haveTread = false;
    LineF lastTread;
    LineF& startLine = layout.startLine;
    {
        // The line across the start of the run, at right angles to the way to the first sample. It
        // stands in for a tread where none precedes.
        const PointF p0 = legs.front().curve.P0;
        const PointF u = GetUnitVector(p0, legs.front().samples.front());
        startLine = LineF(PointF(REAL(p0.X + u.Y * W), REAL(p0.Y - u.X * W)),
                          PointF(REAL(p0.X - u.Y * W), REAL(p0.Y + u.X * W)));
    }
    CBezierCurve remainder;
    double skip = 0.0;
    for (size_t li = 0; li < legs.size(); ++li) {
        RunLeg& leg = legs[li];
        const bool lastLeg = li + 1 == legs.size();
        // How far along the leg treads may stand: its steps, rounded up, times T, less what the
        // corner takes below.
        double used = std::ceil(leg.samples.size() * 0.5) * T;
        double t2 = 0.0;
        if (!lastLeg && !legs[li + 1].samples.empty() && leg.samples.size() > 2) {
            const PointF A = leg.samples.back();
            const PointF Ap = leg.samples[leg.samples.size() - 2];
            const PointF N = legs[li + 1].samples.front();
            // The signed angle at the bend between the way back and the way on: pi in size when
            // the run goes straight ahead, 0 when it folds back on itself.
            const double theta = std::atan2(double(A.X) - N.X, double(A.Y) - N.Y) -
                                 std::atan2(double(A.X) - Ap.X, double(A.Y) - Ap.Y);
            // phi comes to half the bend angle, and t1 and t2 are the stretches before and after
            // the bend that the corner takes up. With size 100, outline 2 and s = 1, d is 51; a
            // right angle gives phi = 45 degrees and t1 = t2 = 51.
            const double phi = std::atan2(d * std::sin(theta), d * std::cos(theta) + d);
            const double t1 = std::fabs(d / std::tan(phi));
            t2 = std::fabs(d / std::tan(theta - phi));
            // The difference of two atan2 values can fall below -pi, which is the same turn as a
            // positive angle. Either sign of s brings the corner line in by one unit: the right
            // angle above gives a half length of 51 / sin 45 - 1 = 71.1.
            const bool inner = theta < -kPi || (0.0 < theta && theta <= kPi);
            const double rr = d / std::sin(phi) + (inner ? -s : s);
            const double gamma = std::atan2(A.Y - Ap.Y, A.X - Ap.X);   // single precision
            const double k = theta - phi - gamma;
            const double sn = std::sin(k), cs = std::cos(k);
            leg.corner = LineF(PointF(REAL(A.X - cs * rr), REAL(A.Y + sn * rr)),
                               PointF(REAL(A.X + cs * rr), REAL(A.Y - sn * rr)));
            // A run that folds straight back makes phi 0 and the divisions infinite. Such a bend
            // gets no corner line, and nothing is taken off the two legs.
            leg.hasCorner = std::isfinite(rr) && std::isfinite(k) && std::isfinite(t1);
            if (leg.hasCorner)
                used -= t1;
            else
                t2 = 0.0;
        }
        if (!std::isfinite(t2))
            t2 = 0.0;

        // treads on the odd samples
        remainder = leg.curve;
        double D = 0.0;
        bool firstOfLeg = true;
        // Treads fall at T, 2T and so on, and D counts skipped ones too. Continuing the right
        // angle with T = 40 and a leg of 200: used is 149, so treads stand at 40, 80 and 120; on
        // the next leg skip is 51 and the first tread is the one at 80.
        for (size_t k = 1; k < leg.samples.size(); k += 2) {
            D += T;
            if (!(D <= used + 1e-9 && D > skip))
                continue;
            CBezierCurve front, back;
            // Cuts off the piece up to this tread and leaves the rest in back. Skipped treads do
            // not cut, so the first piece reaches from the start of the leg.
            remainder.SplitBezier(leg.samples[k], front, back);
            std::vector<LineF> strip = CrossLines(front, 5.0, W);
            if (strip.empty())
                continue;
            const LineF tread = strip.back();
            // After a bend that first piece starts at the bend point and would overlap the floor
            // of the leg before. The corner line in the chain and the bend polygon cover the area
            // instead.
            if (!(li > 0 && firstOfLeg)) {
                chain.insert(chain.end(), strip.begin(), strip.end());
                leg.strips.push_back(std::move(strip));
            }
            // The first tread past the bend fills the two places left open in the polygon.
            if (li > 0 && firstOfLeg && pendingOpen) {
                pending[4] = tread.P1;
                pending[5] = tread.P2;
                landings.push_back(pending);
                pendingOpen = false;
            }
            firstOfLeg = false;
            treads.push_back(tread);
            leg.treads.push_back(tread);
            leg.noShadow.push_back(false);
            lastTread = tread;
            haveTread = true;
            remainder = back;
        }
        // a leg without a tread after a bend: the bend's corner line stands in for it
        if (li > 0 && pendingOpen) {
            if (!r.m_landing && legs[li - 1].hasCorner) {
                pending[4] = legs[li - 1].corner.P1;
                pending[5] = legs[li - 1].corner.P2;
                landings.push_back(pending);
            }
            pendingOpen = false;
        }
        // the bend that follows
        if (!lastLeg && leg.hasCorner) {
            LineF before = lastTread;
            // The bend comes before the first tread, so the start line takes the tread's place, in
            // the chain as well; the floor then begins at the start of the run.
            if (!haveTread && li == 0) {
                before = startLine;
                chain.push_back(startLine);
            }
            if (haveTread || li == 0) {
                // Walks around the bend: corner, last tread before it, corner again, then the
                // first tread after it. The corner's P1 lies on the side of the treads' P2, and
                // this order keeps the polygon from crossing itself.
                pending = {leg.corner.P1, before.P2, before.P1, leg.corner.P2, PointF(), PointF()};
                pendingOpen = true;
            }
        }
        // texture lines at the step middles
        const double skipTexture = skip + T;
        double Dt = 0.0;
        for (size_t k = 0; k < leg.samples.size(); k += 2) {
            Dt += T;
            if (Dt >= skipTexture - 1e-9 && (lastLeg || Dt < used))
                leg.textureLines.push_back(leg.crossLines[k]);
        }
        if (!lastLeg && leg.hasCorner) {
            // Swapped, to bring the corner's ends onto the same sides as those of the treads.
            // Unswapped, the floor polygon and both railings would cross over at the bend.
            chain.emplace_back(leg.corner.P2, leg.corner.P1);
            leg.treads.push_back(leg.corner);
            // The corner enters the leg's lists with a landing too, flagged to cast no shadow, so
            // that the two lists keep equal length; a landing just keeps it out of the drawn
            // treads.
            leg.noShadow.push_back(r.m_landing);
            if (!r.m_landing)
                treads.push_back(leg.corner);
        }
        skip = t2;
    }
    // the closing strip behind the last tread
    if (!(remainder.P1.Equals(remainder.P2))) {
        std::vector<LineF> strip = CrossLines(remainder, 5.0, W);
        if (!strip.empty()) {
            chain.insert(chain.end(), strip.begin(), strip.end());
            // The strip and its end line go to the last leg together, so the strip index used for
            // the shadows still fits.
            RunLeg& last = legs.back();
            const LineF closing = strip.back();
            last.strips.push_back(std::move(strip));
            treads.push_back(closing);
            last.treads.push_back(closing);
            last.noShadow.push_back(false);
            layout.closingStrip = true;
        }
    }

}

// The layout of the stored path without preview leg or bitmap shift, in item position times s.
// Zoom and reversal come in the same order as in DrawSegmentStairs, so the treads match the drawn
// ones.
CStairsItem::RunLayout CStairsItem::GetRunLayout(double s)
{
    RunLayout layout;
    std::unique_ptr<GraphicsPath> run(stairsPath->Clone());
    Matrix zoom;
    zoom.Scale(REAL(s), REAL(s));
    run->Transform(&zoom);
    if (properties.m_invertDirection)
        run->Reverse();
    LayOutRun(run.get(), s, layout);
    return layout;
}
