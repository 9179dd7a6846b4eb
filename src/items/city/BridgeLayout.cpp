/*
 * Turns a scaled centre line into the lines, polygons and posts a bridge is painted from.
 * LayOutSegments comes first: it splits the path into figures, widens each into a band, orders
 * them, lays out their legs and fills the deck outline. RailingLines then cuts that outline at the
 * bridge's ends, and SetAsidePostsOffRailings tests the posts against the result. Points are in
 * drawing units while widths stay in map units and are multiplied by the scale where used. Posts
 * are not erased once added; unwanted ones are listed by place in setAside, so the even and odd
 * places keep their sides.
 */
#include "items/city/BridgeLayout.h"

#include <algorithm>
#include <cmath>

#include "geometry/Utilities.h"
#include "items/core/ItemPathFigures.h"
#include "properties/city/BridgeProperties.h"

using namespace Gdiplus;

namespace bridgelayout {

namespace {

// The direction of A - B, X difference first.
double Dir(const PointF& a, const PointF& b) { return std::atan2(double(a.X) - b.X, double(a.Y) - b.Y); }

double Distance(const PointF& a, const PointF& b) { return std::hypot(double(a.X) - b.X, double(a.Y) - b.Y); }

// Exact comparison without tolerance: points a hundredth apart count as different.
bool Same(const PointF& a, const PointF& b) { return a.X == b.X && a.Y == b.Y; }

// The line across the deck at x for a leg running along the unit vector (ux, uy).
CrossLine Across(const PointF& x, double ux, double uy, double h)
{
    // For a leg running right, (1, 0), through (100, 50) with h = 10, the first end is (100, 40)
    // and the second (100, 60). A zero vector puts both ends on x.
    return {PointF(REAL(x.X + uy * h), REAL(x.Y - ux * h)), PointF(REAL(x.X - uy * h), REAL(x.Y + ux * h))};
}

// The unit vector from a to b; zero for a zero-length leg.
void Unit(const PointF& a, const PointF& b, double& ux, double& uy)
{
    const double dx = double(b.X) - a.X, dy = double(b.Y) - a.Y, l = std::hypot(dx, dy);
    ux = l > 0 ? dx / l : 0.0;
    uy = l > 0 ? dy / l : 0.0;
}

void AddPostPair(Segment& s, const CrossLine& line)
{
    s.posts.push_back(line.first);
    s.posts.push_back(line.second);
}

// Interior points where the line runs straight on or folds straight back, from the last.
void DropStraightPoints(Segment& s)
{
    if (s.points.size() < 3)
        return;
    // Going backwards keeps the lower places valid after an erase. For (0,0), (10,0), (20,0) the
    // directions at the middle point are pi/2 and -pi/2, so d is pi and the point goes. Points and
    // types are erased together to stay parallel.
    for (size_t j = s.points.size() - 2; j >= 1; --j) {
        const double a = Dir(s.points[j], s.points[j - 1]), b = Dir(s.points[j], s.points[j + 1]);
        const double d = std::fabs(b - a);
        if (d <= 0.01 || std::fabs(d - M_PI) <= 0.01) {
            s.points.erase(s.points.begin() + long(j));
            s.types.erase(s.types.begin() + long(j));
        }
    }
}

// Whether p is the first or the last point of segment s.
bool IsEndOf(const Segment& s, const PointF& p)
{
    return !s.points.empty() && (Same(p, s.points.front()) || Same(p, s.points.back()));
}

// A narrower segment, or one that meets another away from that one's ends, comes first.
void OrderForDrawing(std::vector<Segment>& segments)
{
    // After a swap the scan restarts, because the segment now at a has not been compared with the
    // later ones. Two equally wide segments that each start inside the other's band, away from its
    // ends, would swap for ever; the limit of four swaps per place ends that.
    for (size_t a = 0; a < segments.size(); ++a) {
        int swaps = 0;
        for (size_t b = a + 1; b < segments.size() && swaps < 4;) {
            const Segment& sa = segments[a];
            const Segment& sb = segments[b];
            bool swap = false;
            if (!sb.points.empty() && sa.band) {
                const PointF& start = sb.points.front();
                const PointF& end = sb.points.back();
                if (sa.band->IsVisible(start) && (sa.width > sb.width || !IsEndOf(sa, start)))
                    swap = true;
                else if (sa.band->IsVisible(end) && (sa.width > sb.width || !IsEndOf(sa, end)))
                    swap = true;
            }
            if (swap) {
                std::swap(segments[a], segments[b]);
                ++swaps;
                b = a + 1;
            } else {
                ++b;
            }
        }
    }
}

// The trim at the vertex v between the legs from `from` and to `to`, and its corner line.
struct Vertex {
    // How far from the vertex, along either leg, plank lines have to keep clear of the corner.
    double trim = 0.0;
    PointF c1, c2;
};

// For legs (0,0) to (100,0) to (100,100) with hp = 11 and scale 1, theta is pi/2 and half is pi/4,
// so the trim is 11. c is 15.56 - 1 = 14.56, which puts c1 near (89.7, 10.3) inside the bend and
// c2 near (110.3, -10.3) outside it.
Vertex CornerAt(const PointF& from, const PointF& v, const PointF& to, double hp, double scale)
{
    Vertex out;
    const double theta = Dir(v, to) - Dir(v, from);
    const double half = std::atan2(std::sin(theta) * hp, std::cos(theta) * hp + hp);
    // A sharp bend makes this long: theta = 0.1 gives about 20 times hp, which can leave a leg
    // without plank lines.
    out.trim = std::fabs(hp / std::tan(half));
    // The sign of c follows the turn, so c1 stays on the side of the second ends whether the bend
    // goes right or left; both branches shorten the distance by one scaled unit.
    const double c = (theta < -M_PI || (theta > 0 && theta <= M_PI)) ? hp / std::sin(half) - scale
                                                                      : hp / std::sin(half) + scale;
    const double phi = double(float(std::atan2(double(v.Y) - from.Y, double(v.X) - from.X)));
    const double psi = (theta - half) - phi;
    out.c1 = PointF(REAL(v.X - std::cos(psi) * c), REAL(v.Y + std::sin(psi) * c));
    out.c2 = PointF(REAL(v.X + std::cos(psi) * c), REAL(v.Y - std::sin(psi) * c));
    return out;
}

// Planks, texture lines, corners and posts of one segment (plank spacing p in map units).
void LayOutLegs(Segment& s, const CBridgeProperties& record, double scale)
{
    const size_t n = s.points.size();
    const double w = s.width;
    // With automatic or hidden planks the spacing is a quarter of the deck: 10 for a deck of 40.
    const double p = (!record.m_planksAutoWidth && record.m_planksShow) ? record.m_planksWidth : 0.25 * w;
    const double h = w * scale * 0.5;
    if (n >= 2) {
        double ux, uy;
        Unit(s.points[0], s.points[1], ux, uy);
        // The starting pair is added before the early return below, so a segment has it even when
        // planks, railings and posts are all off.
        AddPostPair(s, Across(s.points[0], ux, uy, h));
    }
    if (!(record.m_planksShow || record.m_railingShow || record.m_postsShow) || n < 2)
        return;
    const double ps = p * scale;
    const double hp = (w * 0.5 + 1.0) * scale;
    double startTrim = 0.0;
    for (size_t i = 0; i + 1 < n; ++i) {
        const PointF& a = s.points[i];
        const PointF& b = s.points[i + 1];
        double ux, uy;
        Unit(a, b, ux, uy);
        const double length = Distance(a, b);
        // A spacing of zero or less (a plank or deck width of 0) gives no cells.
        const long m = ps > 0 ? long(length / ps) : 0;
        const bool lastLeg = i + 2 >= n;
        Vertex after;
        if (!lastLeg)
            after = CornerAt(a, b, s.points[i + 2], hp, scale);
        // Measured in whole cells, not in leg length: 9 cells of 10 and a trim of 11 give 79.
        const double endLimit = double(m) * ps - (lastLeg ? 0.0 : after.trim);
        std::vector<CrossLine> lines;
        std::vector<bool> postLine;
        std::vector<CrossLine> texture;
        int stroke = 0;
        if (m > 0) {
            // The m cells are stretched over the whole leg, so the stroke is rounded up to leave
            // no gap: 95 / 9 = 10.56 gives 11.
            stroke = int(std::ceil(length / double(m)));
            // Places by half cells: an even k is a plank line between cells, an odd k the middle
            // of a cell.
            auto q = [&](long k) {
                const double t = double(k) / double(2 * m);
                return PointF(REAL(a.X + (double(b.X) - a.X) * t), REAL(a.Y + (double(b.Y) - a.Y) * t));
            };
            // With m = 9, spacing 10 and no trims, k = 2 to 16 pass and give eight lines; k = 18
            // fails because 90 is not below 90, so the far end gets no line here. Every fourth
            // line, k = 8 and 16, also carries posts.
            for (long k = 2; k <= 2 * m; k += 2) {
                const double e = ps * double(k) / 2.0;
                if (startTrim < e && e < endLimit) {
                    lines.push_back(Across(q(k), ux, uy, h));
                    postLine.push_back(k % 8 == 0);
                }
            }
            for (long k = 1; k <= 2 * m - 1; k += 2) {
                const double e = ps * double(k + 1) / 2.0;
                // Tests the far edge of the cell. The last leg has no end limit, so its final cell
                // is textured too.
                if (e > startTrim + ps / 2.0 && (lastLeg || e < endLimit))
                    texture.push_back(Across(q(k), ux, uy, h));
            }
        }
        // A first leg too short for planks still gets a line at its start, which the corner below
        // can attach to. It carries no posts, since the starting pair already stands there.
        if (i == 0 && lines.empty()) {
            lines.push_back(Across(a, ux, uy, h));
            postLine.push_back(false);
        }
        // The first plank line closes the corner polygon of the vertex before the leg.
        if (i > 0 && !lines.empty()) {
            s.corners.push_back(lines.front().first);
            s.corners.push_back(lines.front().second);
            AddPostPair(s, lines.front());
        }
        for (size_t k = 0; k < lines.size(); ++k)
            if (postLine[k])
                AddPostPair(s, lines[k]);
        if (!lastLeg && !lines.empty()) {
            const CrossLine& last = lines.back();
            // Four points of a corner polygon; the first plank line of the next leg adds the other
            // two, giving c1, last second, last first, c2, next first, next second. This order
            // runs round the polygon without crossing.
            s.corners.push_back(after.c1);
            s.corners.push_back(last.second);
            s.corners.push_back(last.first);
            s.corners.push_back(after.c2);
            const size_t k = s.posts.size();
            // The last line may already have posts from the loop above; a second pair on the same
            // spot would upset the spacing test in ThinPosts.
            if (!(k >= 2 && Same(s.posts[k - 2], last.first) && Same(s.posts[k - 1], last.second)))
                AddPostPair(s, last);
            // c2 goes first because it lies on the side of the first ends, which keeps even places
            // on one side.
            s.posts.push_back(after.c2);
            s.posts.push_back(after.c1);
        }
        s.plankLines.insert(s.plankLines.end(), lines.begin(), lines.end());
        // Pushed even when empty, so that groups and strokes share the leg's index.
        s.textureGroups.push_back(std::move(texture));
        s.textureStrokes.push_back(stroke);
        startTrim = lastLeg ? 0.0 : after.trim;
    }
}

bool IsAside(const Segment& s, int place) { return std::find(s.setAside.begin(), s.setAside.end(), place) != s.setAside.end(); }

// Posts on one side closer than T to their neighbour are set aside (never the first pair).
void ThinPosts(Segment& s, double threshold)
{
    const std::vector<PointF>& q = s.posts;
    if (q.size() < 8)
        return;
    // With places 2, 4 and 6 on one side, each 10 apart, and a threshold of 20, posts 2 and 6 go
    // and 4 stays. The next check has 6 in the middle and stops, because a post already set aside
    // must not remove its neighbours. When just the outer gap is too small, the next check handles
    // it.
    auto check = [&](int outer, int middle, int inner) {
        if (IsAside(s, middle))
            return;
        const bool near1 = Distance(q[size_t(outer)], q[size_t(middle)]) < threshold;
        const bool near2 = Distance(q[size_t(inner)], q[size_t(middle)]) < threshold;
        if (near1 && near2) {
            s.setAside.push_back(outer);
            s.setAside.push_back(inner);
        } else if (near2) {
            s.setAside.push_back(inner);
        }
    };
    for (int k = 7; k < int(q.size()); k += 2) {
        check(k - 1, k - 3, k - 5);
        check(k, k - 2, k - 4);
    }
}

// Squared distance from p to the edge a-b (to its nearer end beyond the edge).
double SquaredToEdge(const PointF& p, const PointF& a, const PointF& b)
{
    const double dx = double(b.X) - a.X, dy = double(b.Y) - a.Y;
    const double l2 = dx * dx + dy * dy;
    // An edge of no length gives t = 0, so the distance is taken to a.
    double t = l2 > 0 ? ((double(p.X) - a.X) * dx + (double(p.Y) - a.Y) * dy) / l2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double x = a.X + t * dx - p.X, y = a.Y + t * dy - p.Y;
    return x * x + y * y;
}

} // namespace

std::vector<Segment> LayOutSegments(GraphicsPath* work, const std::vector<int>& widths,
                                    const CBridgeProperties& record, double scale, GraphicsPath* deck)
{
    std::vector<Segment> segments;
    if (work == nullptr || work->GetPointCount() == 0)
        return segments;
    CUtilities tools;
    std::vector<std::vector<PointF>> points;
    std::vector<std::vector<BYTE>> types;
    tools.GetPathDataFromMultiPath(work, points, types);
    auto figures = itemfigures::FigurePaths(work);
    const size_t count = std::min(points.size(), figures.size());
    for (size_t k = 0; k < count; ++k) {
        Segment s;
        s.points = points[k];
        s.types = types[k];
        // A segment without a width takes the last one.
        s.width = k < widths.size() ? widths[k] : (widths.empty() ? record.m_size : widths.back());
        // Straightens just the point list; the band below is widened from the figure as it came.
        DropStraightPoints(s);
        Pen pen(Color(0xFFFF0000), REAL(s.width * scale));
        pen.SetLineJoin(LineJoinMiter);
        pen.SetStartCap(LineCapFlat);
        pen.SetEndCap(LineCapFlat);
        pen.SetDashCap(DashCapRound);
        std::shared_ptr<GraphicsPath> band(figures[k]->Clone());
        tools.Widen(band.get(), &pen, false, 0.25);
        // The raw bands are collected here and united once after the loop, while each segment's
        // own band is united on its own for the hit tests in OrderForDrawing.
        if (deck != nullptr)
            deck->AddPath(band.get(), FALSE);
        tools.UnionAll(band.get(), 0.25, ClipperLib::pftPositive, false);
        s.band = band;
        segments.push_back(std::move(s));
    }
    // From here on a segment's place no longer matches its place in widths, which is why the width
    // was stored in the segment above.
    OrderForDrawing(segments);
    if (deck != nullptr)
        tools.UnionAll(deck, 0.25, ClipperLib::pftPositive, false);
    for (Segment& s : segments) {
        LayOutLegs(s, record, scale);
        // Thinning runs before the end pair is added, so the closing posts cannot be set aside by
        // it.
        ThinPosts(s, record.m_postsWidth * scale * 2.5);
        const size_t n = s.points.size();
        if (n >= 2) {
            double ux, uy;
            Unit(s.points[n - 2], s.points[n - 1], ux, uy);
            AddPostPair(s, Across(s.points[n - 1], ux, uy, s.width * scale * 0.5));
        }
    }
    return segments;
}

std::vector<std::vector<PointF>> RailingLines(GraphicsPath* deck, const std::vector<Segment>& segments)
{
    std::vector<std::vector<PointF>> lines;
    if (deck == nullptr || deck->GetPointCount() == 0)
        return lines;
    std::vector<PointF> ends;
    for (const Segment& s : segments)
        if (!s.points.empty()) {
            ends.push_back(s.points.front());
            ends.push_back(s.points.back());
        }
    CUtilities tools;
    std::vector<std::vector<PointF>> figures;
    tools.GetPointsFromMultiPath(deck, figures);
    for (const std::vector<PointF>& o : figures) {
        if (o.empty())
            continue;
        const size_t m = o.size() - 1;
        const size_t firstOfFigure = lines.size();
        std::vector<PointF> run;
        // For a 100 by 20 deck listed as a ring that repeats its first corner, with ends at (0,10)
        // and (100,10), the two short edges pass the ends and are left out, giving one line per
        // long side.
        for (size_t t = 0; t <= m; ++t) {
            run.push_back(o[t]);
            if (t < m) {
                bool endEdge = false;
                for (const PointF& e : ends)
                    if (SquaredToEdge(e, o[t], o[t + 1]) < 2.0) {
                        endEdge = true;
                        break;
                    }
                if (endEdge) {
                    if (run.size() >= 2)
                        lines.push_back(run);
                    run.clear();
                }
            } else if (run.size() >= 2) {
                // A run that reaches the last point is put in front of the run that began at the
                // figure's first point, so a railing is not cut where the outline happens to
                // start.
                if (lines.size() > firstOfFigure && Same(lines[firstOfFigure].front(), o[0]))
                    lines[firstOfFigure].insert(lines[firstOfFigure].begin(), run.begin(), run.end());
                else
                    lines.push_back(run);
            }
        }
    }
    return lines;
}

void SetAsidePostsOffRailings(const std::vector<std::vector<PointF>>& railings, std::vector<Segment>& segments)
{
    GraphicsPath path;
    for (const std::vector<PointF>& line : railings) {
        path.AddLines(line.data(), INT(line.size()));
        // Starts a new figure so that the end of one railing is not connected to the start of the
        // next.
        path.StartFigure();
    }
    std::vector<std::vector<PointF>> lists;
    for (const Segment& s : segments)
        lists.push_back(s.posts);
    std::vector<std::vector<int>> off;
    CUtilities().GetOverlappingIndexesOnOpenPath(&path, lists, off, false);
    for (size_t k = 0; k < segments.size() && k < off.size(); ++k)
        segments[k].setAside.insert(segments[k].setAside.begin(), off[k].begin(), off[k].end());
}

// Neighbours on the same side are two places away. Where posts run right and then down through
// (0,0), (10,0), (10,10), the middle one averages pi/2 and 0 to pi/4 and turns 135 degrees, along
// the bisector. Without a neighbour the angle is 0 and the result 180, which looks the same on a
// square.
double PostTurn(const std::vector<PointF>& q, size_t i)
{
    const size_t n = q.size();
    double a = 0.0;
    if (i == 0) {
        a = n >= 3 ? Dir(q[0], q[2]) : 0.0;
    } else if (i == 1 || i + 2 >= n) {
        if (i + 2 < n)
            a = Dir(q[i + 2], q[i]);
        else if (i >= 2)
            a = Dir(q[i], q[i - 2]);
    } else {
        // a1 and a2 both look away from the post, so a difference near pi means a straight run and
        // a1 alone will do.
        const double a1 = Dir(q[i], q[i - 2]), a2 = Dir(q[i], q[i + 2]);
        const double d = std::fabs(a2 - a1);
        a = (d <= 0.1 || std::fabs(d - M_PI) <= 0.1) ? a1 : (a1 + Dir(q[i + 2], q[i])) / 2.0;
    }
    return 180.0 - a * 57.29577951308232;
}

} // namespace bridgelayout
