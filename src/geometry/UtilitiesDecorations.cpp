// Stroke decorations: dashes and battlements as outlines, lines with shaped caps drawn as
// geometry (libgdiplus keeps custom caps made of fill paths but never draws them), and the
// rounded marquee.

#include "geometry/Utilities.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "geometry/BezierCurve.h"

using namespace Gdiplus;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kSampleSpacing = 0.5;

// Turns of the sampled battlement edge (pi on a straight stretch).
constexpr double kConvexLow = 0.5235987755982988;
constexpr double kConvexHigh = 2.617993877991494;
constexpr double kConcaveLow = 3.665191429188092;
constexpr double kConcaveHigh = 5.759586531581287;

bool IsConvex(double t) { return t > kConvexLow && t < kConvexHigh; }
bool IsConcave(double t) { return t > kConcaveLow && t < kConcaveHigh; }

// Turn at k from the normal angle before it. The ring's last sample repeats its first, so the
// point before the first is the one before the last (never before the array).
double Turn(const std::vector<double>& a, int k)
{
    const int n = int(a.size());
    if (n < 2)
        return kPi;
    int previous = k - 1;
    if (previous < 0)
        previous = n >= 3 ? n - 2 : n - 1;
    double d = a[size_t(k)] - a[size_t(previous)];
    if (d < 0.0)
        d += kTwoPi;
    d -= kPi;
    if (d < 0.0)
        d += kTwoPi;
    return d;
}

// One figure of a path per entry, with its point types.
struct Figure {
    std::vector<PointF> points;
    std::vector<BYTE> types;
};

std::vector<Figure> SplitFigures(GraphicsPath* path)
{
    std::vector<Figure> figures;
    const INT count = path ? path->GetPointCount() : 0;
    if (count <= 0)
        return figures;
    std::vector<PointF> points(static_cast<size_t>(count));
    std::vector<BYTE> types(static_cast<size_t>(count));
    path->GetPathPoints(points.data(), count);
    path->GetPathTypes(types.data(), count);
    for (INT i = 0; i < count; ++i) {
        if ((types[size_t(i)] & PathPointTypePathTypeMask) == PathPointTypeStart || figures.empty())
            figures.emplace_back();
        figures.back().points.push_back(points[size_t(i)]);
        figures.back().types.push_back(types[size_t(i)]);
    }
    return figures;
}

// The length in map units a dash or gap entry stands for, as a whole number of units, bounded
// by limit (more than the samples left never matters).
int PatternUnits(double entry, bool dash, double width, int limit)
{
    const double e = dash ? std::max(0.0, entry - 2.0) * 2.0 * width + 2.0 : entry * 2.0 * width;
    if (!(e > 0.0))
        return 0;                 // also NaN
    if (e >= double(limit))
        return limit;
    return int(e);
}

// A segment of a line figure read as a cubic curve.
struct Segment {
    CBezierCurve curve;
    bool straight = true;
    double length = 0.0;     // not a number where it was not measured
    bool hasLength = false;  // whether the measured length is above 0
};

// The segments of the figure; measure false leaves their lengths unmeasured (only whether each
// has one is found).
std::vector<Segment> ReadSegments(const Figure& figure, bool measure = true)
{
    std::vector<Segment> segments;
    const size_t count = figure.points.size();
    size_t i = 0;
    while (i + 1 < count) {
        Segment s;
        if ((figure.types[i + 1] & PathPointTypePathTypeMask) == PathPointTypeBezier) {
            if (i + 3 >= count)
                break;
            s.curve = CBezierCurve(figure.points[i], figure.points[i + 1], figure.points[i + 2],
                                   figure.points[i + 3]);
            s.straight = false;
            i += 3;
        } else {
            s.curve = CBezierCurve(figure.points[i], figure.points[i], figure.points[i + 1],
                                   figure.points[i + 1]);
            i += 1;
        }
        if (measure) {
            s.length = s.curve.GetCurveLenght();
            s.hasLength = s.length > 0.0;
        } else {
            s.length = std::numeric_limits<double>::quiet_NaN();
            s.hasLength = s.curve.HasLength();
        }
        segments.push_back(s);
    }
    return segments;
}

// The part of the segment beyond distance from its start (fromStart) or before distance from
// its end. The distance lies strictly inside the segment, so its length is not zero.
Segment CutSegment(const Segment& s, double distance, bool fromStart)
{
    Segment out = s;
    if (s.straight) {
        if (fromStart) {
            const PointF p = CUtilities::GetPointAlongLine(s.curve.P0, s.curve.P3, distance);
            out.curve = CBezierCurve(p, p, s.curve.P3, s.curve.P3);
        } else {
            const PointF p = CUtilities::GetPointAlongLine(s.curve.P3, s.curve.P0, distance);
            out.curve = CBezierCurve(s.curve.P0, s.curve.P0, p, p);
        }
    } else {
        const double fraction = fromStart ? distance / s.length : (s.length - distance) / s.length;
        const PointF p = s.curve.BezierPointFromPercent(fraction);
        CBezierCurve left, right;
        s.curve.SplitBezier(p, left, right);
        out.curve = fromStart ? right : left;
    }
    out.length = out.curve.GetCurveLenght();
    out.hasLength = out.length > 0.0;
    return out;
}

// Scales, turns (degrees) and moves a copy of the shape onto the point and appends it.
void PlaceCap(GraphicsPath* shape, const PointF& at, double angle, GraphicsPath* out)
{
    if (!shape || !out)
        return;
    std::unique_ptr<GraphicsPath> copy(shape->Clone());
    if (!copy)
        return;
    Matrix m;
    m.Translate(at.X, at.Y);
    m.Rotate(REAL(angle));
    copy->Transform(&m);
    out->AddPath(copy.get(), FALSE);
}

// A cap's base inset and width scale, read through a wrapper of our own (the library's
// default-constructed cap is not public).
class CapReader : public CustomLineCap {
public:
    CapReader() = default;
};

} // namespace

void CUtilities::CreateDashPath(GraphicsPath* path, Pen* pen, GraphicsPath* out)
{
    if (!out)
        return;
    out->Reset();
    if (!path || !pen)
        return;

    std::vector<std::pair<size_t, size_t>> dashes;   // [first, end) of each dash's samples
    for (const Figure& figure : SplitFigures(path)) {
        const double w = pen->GetWidth();
        const INT patternCount = pen->GetDashPatternCount();
        if (patternCount < 1)
            continue;
        std::vector<REAL> pattern(static_cast<size_t>(patternCount));
        pen->GetDashPattern(pattern.data(), patternCount);

        // The figure is measured from the whole pixel at its start, and its dashes moved back
        // from there: its length summed at the map's coordinates rounds differently at each
        // place, and a length at a multiple of the spacing (a straight line of whole pixels)
        // would give two samples fewer at one place than at another, dashes up to a pixel
        // apart for the same figure moved by whole pixels.
        PointF origin(std::floor(figure.points.front().X), std::floor(figure.points.front().Y));
        if (!std::isfinite(origin.X) || !std::isfinite(origin.Y))
            origin = PointF(0.0f, 0.0f);
        std::vector<PointF> local(figure.points);
        for (PointF& p : local)
            p = PointF(p.X - origin.X, p.Y - origin.Y);
        GraphicsPath one(local.data(), figure.types.data(), INT(local.size()));
        std::vector<PointF> samples;
        GetEquidistantAlongPath(&one, samples, kSampleSpacing, 0.0, false, nullptr, false, false);
        const int n = int(samples.size());

        dashes.clear();
        int j = 0;
        int k = 0;
        int idle = 0;   // pattern entries in a row that took no sample
        while (j < n && idle < patternCount) {
            const bool dash = k % 2 == 0;
            const int f = PatternUnits(pattern[size_t(k)], dash, w, n);
            const int before = j;
            if (dash && f > 0) {
                double run = 0.0;
                ++j;
                while (j < n && run + kSampleSpacing < f) {
                    run += kSampleSpacing;
                    ++j;
                }
                if (j - before >= 2)
                    dashes.emplace_back(size_t(before), size_t(j));
            } else if (!dash && f > 0) {
                double sum = 0.0;
                while (j < n && sum < f) {
                    ++j;
                    sum += kSampleSpacing;
                }
            }
            idle = j == before ? idle + 1 : 0;
            k = (k + 1) % patternCount;
        }
        if (dashes.empty())
            continue;

        // The dashes of the figure widened in one pass: each is a figure of its own (closed, so
        // that no dash's first point merges into the one before it).
        GraphicsPath shapes;
        bool widened = false;
        if (ShortcutsAllowed()) {
            GraphicsPath all;
            for (const auto& [first, end] : dashes) {
                all.AddLines(samples.data() + first, INT(end - first));
                all.CloseFigure();
            }
            widened = WidenEachOpenFigure(&all, pen, 0.25, &shapes);
        }
        if (!widened) {
            for (const auto& [first, end] : dashes) {
                GraphicsPath piece;
                piece.AddLines(samples.data() + first, INT(end - first));
                Widen(&piece, pen, false, 0.25);
                piece.CloseFigure();
                shapes.AddPath(&piece, FALSE);
            }
        }
        if (origin.X != 0.0f || origin.Y != 0.0f) {
            Matrix back;
            back.Translate(origin.X, origin.Y);
            shapes.Transform(&back);
        }
        out->AddPath(&shapes, FALSE);
    }
}

void CUtilities::CreateBattlementPath(GraphicsPath* outline, double width, int style, GraphicsPath* out)
{
    if (!outline || !out || !std::isfinite(width) || width <= 0.0)
        return;
    const double w = width;

    // The band and its rings.
    std::unique_ptr<GraphicsPath> band(outline->Clone());
    if (!band)
        return;
    // Worked out from the whole pixel at the outline's start and the blocks moved back from
    // there, as the dashes are: measured at the map's coordinates, the same wall moved by whole
    // pixels would get another count of samples and blocks that creep along its edges.
    PointF origin(0.0f, 0.0f);
    if (const INT count = band->GetPointCount(); count > 0) {
        std::vector<PointF> points(static_cast<size_t>(count));
        band->GetPathPoints(points.data(), count);
        origin = PointF(std::floor(points.front().X), std::floor(points.front().Y));
        if (!std::isfinite(origin.X) || !std::isfinite(origin.Y))
            origin = PointF(0.0f, 0.0f);
    }
    const bool moved = origin.X != 0.0f || origin.Y != 0.0f;
    if (moved) {
        Matrix there;
        there.Translate(-origin.X, -origin.Y);
        band->Transform(&there);
    }
    Matrix back;
    back.Translate(origin.X, origin.Y);
    Pen pen(Color(255, 0, 0, 0), REAL(w));
    pen.SetLineCap(LineCapFlat, LineCapFlat, DashCapFlat);
    pen.SetLineJoin(LineJoinMiter);
    pen.SetMiterLimit(2.0f);
    Widen(band.get(), &pen, false, 0.25);
    UnionAll(band.get(), 0.25, ClipperLib::pftPositive, false);
    std::vector<std::vector<PointF>> rings;
    GetPointsFromMultiPath(band.get(), rings);

    double A = w, B = 2.5 * w;
    if (style == 2)
        A = B = 2.5 * w;
    else if (style == 3)
        A = B = 1.5 * w;
    const int look = int(4.0 * A);

    for (size_t r = 0; r < rings.size(); ++r) {
        if (rings[r].size() < 3)
            continue;
        // Only a ring lying inside another ring (the inner edge of the band) gets blocks.
        const PointF last = rings[r].back();
        bool inner = false;
        for (size_t o = 0; o < rings.size() && !inner; ++o) {
            if (o == r || rings[o].size() < 3)
                continue;
            GraphicsPath other;
            other.AddPolygon(rings[o].data(), INT(rings[o].size()));
            inner = other.IsVisible(last) || PathOutlineContainsPoint(&other, last, 0.1);
        }
        if (!inner)
            continue;

        GraphicsPath ring;
        ring.AddPolygon(rings[r].data(), INT(rings[r].size()));
        int before = 0, after = 0;
        SimplifyPath(&ring, nullptr, 1.0, before, after);
        std::vector<PointF> P, N;
        GetEquidistantAlongPath(&ring, P, kSampleSpacing, 0.0, false, &N, false, true);
        if (P.size() < 2 || N.size() != P.size())
            continue;
        P.push_back(P.front());
        N.push_back(N.front());
        const int n = int(P.size());
        std::vector<double> a(static_cast<size_t>(n));
        for (int k = 0; k < n; ++k)
            a[size_t(k)] = std::atan2(N[size_t(k)].Y, N[size_t(k)].X);

        // Sharpen corners that the sampling rounded off.
        for (int k = 0; k + 14 <= n; ++k) {
            if (std::fabs(std::fabs(a[size_t(k)]) - std::fabs(a[size_t(k + 1)])) > 0.1 &&
                std::fabs(a[size_t(k + 10)] - a[size_t(k + 11)]) < 0.00001 &&
                std::fabs(a[size_t(k + 11)] - a[size_t(k + 12)]) < 0.00001) {
                for (int m = k + 1; m <= k + 9; ++m)
                    a[size_t(m)] = a[size_t(k + 10)];
            }
        }

        struct Block {
            std::vector<PointF> ring, offsets;
        };
        std::vector<Block> blocks;
        double length = A;
        bool nextIsB = true;
        int E = 0;
        while (true) {
            Block block;
            int extension = 0;
            int i = E;
            while (true) {
                block.ring.push_back(P[size_t(i)]);
                bool nearConcave = false;
                // Look ahead for corners close to this point or before the block's end.
                if (i > 0 && i < n - 1) {
                    for (int j = 0;; ++j) {
                        const double t = Turn(a, i + j);
                        const double reach = 2.0 * std::fabs(w / std::tan(t / 2.0));
                        if (IsConcave(t) && j < reach) {
                            nearConcave = true;
                            break;
                        }
                        if (extension <= 0) {
                            const bool starts =
                                (IsConcave(t) && i + j - reach < E + 2.0 * length) ||
                                (IsConvex(t) && i + j - 1 < E + 2.0 * length);
                            if (starts) {
                                const double ext =
                                    j + 2.0 * (std::fabs(w / std::sin(t)) + std::fabs(w / std::tan(t)));
                                extension = std::isfinite(ext) ? int(std::min(ext, double(n))) : 0;
                            }
                        }
                        if (!(i + j + 1 < n && j + 1 < look))
                            break;
                    }
                }
                // A miter point at a convex corner.
                if (i > 0) {
                    const double t = Turn(a, i);
                    if (IsConvex(t)) {
                        PointF m(N[size_t(i - 1)].X + N[size_t(i)].X, N[size_t(i - 1)].Y + N[size_t(i)].Y);
                        const double len = std::hypot(m.X, m.Y);
                        if (len > 0.0) {
                            const double d = std::fabs(w / std::sin(t / 2.0)) / len;
                            const PointF miter(REAL(P[size_t(i)].X + m.X * d), REAL(P[size_t(i)].Y + m.Y * d));
                            block.offsets.push_back(miter);
                            block.offsets.push_back(miter);
                        }
                    }
                }
                // Look back for a concave corner just passed (wrapping round the ring).
                if (!nearConcave) {
                    for (int j = 0; j < look; ++j) {
                        const int index = ((i - j) % n + n) % n;
                        const double t = Turn(a, index);
                        if (IsConcave(t) && j < 2.0 * std::fabs(w / std::tan(t / 2.0))) {
                            nearConcave = true;
                            break;
                        }
                    }
                }
                if (!nearConcave)
                    block.offsets.emplace_back(REAL(P[size_t(i)].X + N[size_t(i)].X * w),
                                               REAL(P[size_t(i)].Y + N[size_t(i)].Y * w));

                bool goesOn = false;
                if (extension > 0) {
                    --extension;
                    goesOn = true;
                } else {
                    goesOn = i - E < 2.0 * length;
                }
                // Every block takes at least one step, however narrow the blocks are.
                if (i == E)
                    goesOn = true;
                if (!goesOn || i + 1 >= n)
                    break;
                ++i;
            }
            if (!block.ring.empty() && !block.offsets.empty())
                blocks.push_back(std::move(block));
            length = nextIsB ? B : A;
            nextIsB = !nextIsB;
            if (i <= E || i >= n - 1)
                break;
            E = i;
        }

        // An odd short last block joins the first.
        if (blocks.size() % 2 == 1 && blocks.size() >= 3 && double(blocks.back().ring.size()) < A) {
            Block& first = blocks.front();
            Block& lastBlock = blocks.back();
            first.ring.insert(first.ring.begin(), lastBlock.ring.begin(), lastBlock.ring.end());
            first.offsets.insert(first.offsets.begin(), lastBlock.offsets.begin(), lastBlock.offsets.end());
            blocks.pop_back();
        }

        for (const Block& block : blocks) {
            std::vector<PointF> outlinePoints(block.ring);
            outlinePoints.insert(outlinePoints.end(), block.offsets.rbegin(), block.offsets.rend());
            if (outlinePoints.size() < 3)
                continue;
            GraphicsPath figure;
            figure.AddLines(outlinePoints.data(), INT(outlinePoints.size()));
            figure.CloseFigure();
            UnionAll(&figure, 0.25, ClipperLib::pftPositive, false);
            SimplifyPath(&figure, nullptr, 1.0, before, after);
            if (moved)
                figure.Transform(&back);
            out->AddPath(&figure, FALSE);
        }
    }
}

bool CUtilities::GetCustomCapGeometry(Pen* pen, GraphicsPath* line, GraphicsPath* startShape,
                                      GraphicsPath* endShape, int startCap, int endCap,
                                      GraphicsPath* lineOut, GraphicsPath* startCaps,
                                      GraphicsPath* endCaps, Pen** penOut)
{
    if (penOut)
        *penOut = nullptr;
    if (!pen || !line)
        return false;
    std::unique_ptr<Pen> penCopy(pen->Clone());
    if (!penCopy)
        return false;
    const double w = pen->GetWidth();

    bool startApplies = false, endApplies = false;
    double startCut = 0.0, endCut = 0.0, startScale = 1.0, endScale = 1.0;
    if (startCap != 255 && pen->GetStartCap() == LineCapCustom) {
        CapReader cap;
        if (pen->GetCustomStartCap(&cap) == Ok) {
            startApplies = true;
            startScale = cap.GetWidthScale();
            const double base = double(cap.GetBaseInset()) * startScale;
            startCut = w >= 3.0 ? base + w + 2.0 : 0.5 * w + base;
            penCopy->SetStartCap(LineCapFlat);
        }
    }
    if (endCap != 255 && pen->GetEndCap() == LineCapCustom) {
        CapReader cap;
        if (pen->GetCustomEndCap(&cap) == Ok) {
            endApplies = true;
            endScale = cap.GetWidthScale();
            const double base = double(cap.GetBaseInset()) * endScale;
            endCut = w >= 3.0 ? 1.3 * w + base : 0.5 * w + base;
            penCopy->SetEndCap(endCap == 1 || endCap == 2 ? LineCapRound : LineCapFlat);
        }
    }
    if (!std::isfinite(startCut))
        startCut = 0.0;
    if (!std::isfinite(endCut))
        endCut = 0.0;

    if (!startApplies && !endApplies) {
        if (lineOut)
            lineOut->AddPath(line, FALSE);
        if (penOut)
            *penOut = penCopy.release();
        return false;
    }

    std::unique_ptr<GraphicsPath> startCopy(startShape ? startShape->Clone() : nullptr);
    std::unique_ptr<GraphicsPath> endCopy(endShape ? endShape->Clone() : nullptr);
    const double s1 = std::max(2.0, startScale * w);
    const double s2 = std::max(2.0, endScale * w);
    if (startCopy) {
        Matrix m;
        m.Scale(REAL(s1), REAL(s1));
        startCopy->Transform(&m);
    }
    if (endCopy) {
        Matrix m;
        m.Scale(REAL(s2), REAL(s2));
        endCopy->Transform(&m);
    }

    // Without the line beneath, the caps need only which segments have a length, not how long
    // they are (with the shortcuts off every segment is measured).
    const bool measure = lineOut != nullptr || !ShortcutsAllowed();
    for (const Figure& figure : SplitFigures(line)) {
        const std::vector<Segment> segments = ReadSegments(figure, measure);
        if (segments.empty())
            continue;
        double total = 0.0;
        if (measure)
            for (const Segment& s : segments)
                total += s.length;
        const double cutStart = startApplies ? startCut : 0.0;
        const double cutEnd = endApplies ? endCut : 0.0;

        // The line beneath, cut back at both ends; when the cuts meet or cross only the caps
        // are drawn.
        if (lineOut && cutStart + cutEnd < total) {
            const int count = int(segments.size());
            int first = 0;
            double firstRemaining = cutStart;
            for (double sum = 0.0; first < count; ++first) {
                if (sum + segments[size_t(first)].length > cutStart) {
                    firstRemaining = cutStart - sum;
                    break;
                }
                sum += segments[size_t(first)].length;
            }
            int lastIndex = count - 1;
            double lastRemaining = cutEnd;
            for (double sum = 0.0; lastIndex > first; --lastIndex) {
                if (sum + segments[size_t(lastIndex)].length > cutEnd) {
                    lastRemaining = cutEnd - sum;
                    break;
                }
                sum += segments[size_t(lastIndex)].length;
            }
            if (lastIndex == first) {
                // Both cuts fall in one segment: its distance from the end is what is left of
                // the end cut after the segments beyond it.
                double beyond = 0.0;
                for (int s = first + 1; s < count; ++s)
                    beyond += segments[size_t(s)].length;
                lastRemaining = cutEnd - beyond;
            }

            std::vector<Segment> kept;
            for (int s = first; s <= lastIndex && s < count; ++s)
                kept.push_back(segments[size_t(s)]);
            if (!kept.empty()) {
                const Segment original = kept.front();
                if (firstRemaining > 0.0)
                    kept.front() = CutSegment(kept.front(), firstRemaining, true);
                if (lastRemaining > 0.0) {
                    if (kept.size() == 1 && !original.straight) {
                        const PointF from = kept.front().curve.P0;
                        const PointF to = original.curve.BezierPointFromPercent(
                            (original.length - lastRemaining) / original.length);
                        kept.front().curve = original.curve.GetSubCurve(from, to);
                    } else {
                        kept.back() = CutSegment(kept.back(), lastRemaining, false);
                    }
                }
                GraphicsPath piece(FillModeAlternate);
                for (const Segment& s : kept) {
                    if (s.straight)
                        piece.AddLine(s.curve.P0, s.curve.P3);
                    else
                        piece.AddBezier(s.curve.P0, s.curve.P1, s.curve.P2, s.curve.P3);
                }
                lineOut->AddPath(&piece, FALSE);
            }
        }

        // Cap directions from the first and last segments that have a length.
        const Segment* head = nullptr;
        const Segment* tail = nullptr;
        for (const Segment& s : segments)
            if (s.hasLength) {
                head = &s;
                break;
            }
        for (auto it = segments.rbegin(); it != segments.rend(); ++it)
            if (it->hasLength) {
                tail = &*it;
                break;
            }
        const PointF p0 = figure.points.front();
        const PointF pn = figure.points.back();
        if (startApplies && startCaps && head) {
            double angle = 0.0;
            if (head->straight) {
                const PointF p1 = head->curve.P3;
                angle = -std::atan2(double(p0.X - p1.X), double(p0.Y - p1.Y)) * 180.0 / kPi;
            } else {
                const PointF q = head->curve.BezierPointFromPercent(0.05);
                const double t = head->curve.GetClosestTOnCurveFromPoint(q);
                angle = head->curve.Angle(t) * 180.0 / kPi + 90.0;
            }
            PlaceCap(startCopy.get(), p0, angle, startCaps);
        }
        if (endApplies && endCaps && tail) {
            double angle = 0.0;
            if (tail->straight) {
                const PointF pm = tail->curve.P0;
                angle = -std::atan2(double(pm.X - pn.X), double(pm.Y - pn.Y)) * 180.0 / kPi + 180.0;
            } else {
                const PointF q = tail->curve.BezierPointFromPercent(0.95);
                const double t = tail->curve.GetClosestTOnCurveFromPoint(q);
                angle = tail->curve.Angle(t) * 180.0 / kPi - 90.0;
            }
            PlaceCap(endCopy.get(), pn, angle, endCaps);
        }
    }
    if (penOut)
        *penOut = penCopy.release();
    return true;
}

void CUtilities::DrawCustomCapPath(Graphics* graphics, Pen* pen, GraphicsPath* line, GraphicsPath* startShape,
                                   GraphicsPath* endShape, int startCap, int endCap)
{
    if (!graphics || !pen || !line)
        return;
    GraphicsPath cutLine(FillModeAlternate), startCaps, endCaps;
    Pen* linePen = nullptr;
    const bool capped = GetCustomCapGeometry(pen, line, startShape, endShape, startCap, endCap, &cutLine,
                                             &startCaps, &endCaps, &linePen);
    std::unique_ptr<Pen> penCopy(linePen);
    if (!penCopy)
        return;
    if (!capped) {
        graphics->DrawPath(penCopy.get(), line);
        return;
    }
    if (cutLine.GetPointCount() > 0)
        graphics->DrawPath(penCopy.get(), &cutLine);

    const double w = pen->GetWidth();
    double startScale = 1.0, endScale = 1.0;
    if (pen->GetStartCap() == LineCapCustom) {
        CapReader cap;
        if (pen->GetCustomStartCap(&cap) == Ok)
            startScale = cap.GetWidthScale();
    }
    if (pen->GetEndCap() == LineCapCustom) {
        CapReader cap;
        if (pen->GetCustomEndCap(&cap) == Ok)
            endScale = cap.GetWidthScale();
    }
    const double s1 = std::max(2.0, startScale * w);
    const double s2 = std::max(2.0, endScale * w);
    Color colour(255, 0, 0, 0);
    if (pen->GetPenType() == PenTypeSolidColor)
        pen->GetColor(&colour);
    SolidBrush brush(colour);
    Pen startPen(colour, REAL(s1));
    Pen endPen(colour, REAL(s2));
    if (startCaps.GetPointCount() > 0) {
        if (startCap == 2)
            graphics->DrawPath(&startPen, &startCaps);
        else
            graphics->FillPath(&brush, &startCaps);
    }
    if (endCaps.GetPointCount() > 0) {
        if (endCap == 2)
            graphics->DrawPath(&endPen, &endCaps);
        else
            graphics->FillPath(&brush, &endCaps);
    }
}

void CUtilities::DrawRoundedMarquee(Graphics* graphics, Pen* pen, SolidBrush* brush, const RectF* rect,
                                    const Matrix* matrix, double radius, bool useRadius, bool outline)
{
    if (!graphics || !rect)
        return;
    const REAL x = rect->X, y = rect->Y, w = rect->Width, h = rect->Height;
    const REAL r = REAL(useRadius ? radius : std::min(w, h) * 0.25);
    const REAL d = 2.0f * r;
    GraphicsPath path;
    path.AddLine(x + r, y, x + w - r, y);
    path.AddArc(x + w - d, y, d, d, 270.0f, 90.0f);
    path.AddLine(x + w, y + r, x + w, y + h - r);
    path.AddArc(x + w - d, y + h - d, d, d, 0.0f, 90.0f);
    path.AddLine(x + w - r, y + h, x + r, y + h);
    path.AddArc(x, y + h - d, d, d, 90.0f, 90.0f);
    path.AddLine(x, y + h - r, x, y + r);
    path.AddArc(x, y, d, d, 180.0f, 90.0f);
    path.CloseFigure();
    if (matrix)
        path.Transform(matrix);
    if (brush)
        graphics->FillPath(brush, &path);
    if (outline && pen)
        graphics->DrawPath(pen, &path);
}
