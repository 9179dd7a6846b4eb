// Bands along polylines with AGG's image-pattern outline renderer (in slices along parallels of the
// path where the strip is taller than it reaches), the alpha fix-up that turns the blended result
// into plain colours, and the anti-aliased cut-out mask.
#include "geometry/PatternStrip.h"

#include <agg_basics.h>
#include <agg_color_gray.h>
#include <agg_color_rgba.h>
#include <agg_path_storage.h>
#include <agg_pixfmt_gray.h>
#include <agg_pixfmt_rgba.h>
#include <agg_rasterizer_outline_aa.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_outline_image.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_p.h>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

using RowAccessor = agg::row_accessor<agg::int8u>;
// Plain colours blended into a premultiplied buffer, bytes blue, green, red, alpha.
using BandFormat = agg::pixfmt_alpha_blend_rgba<agg::blender_rgba<agg::rgba8, agg::order_bgra>, RowAccessor>;
using BaseRenderer = agg::renderer_base<BandFormat>;

using MaskFormat = agg::pixfmt_alpha_blend_gray<agg::blender_gray8, RowAccessor>;

using MaskRasterizer = agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_int_sat>;

using Point = CPatternStrip::Point;

bool IsUsable(const CPatternStrip::Pixels& pixels)
{
    return pixels.scan0 && pixels.width > 0 && pixels.height > 0 &&
           std::uint64_t(std::abs(std::int64_t(pixels.stride))) >= std::uint64_t(pixels.width) * 4;
}

std::uint8_t* Row(const CPatternStrip::Pixels& pixels, std::uint32_t y)
{
    return pixels.scan0 + std::ptrdiff_t(y) * pixels.stride;
}

// A row accessor over locked memory; AGG takes negative strides as bottom-up images, whose first
// row it looks for at the end of the buffer, so the buffer is handed over from its lowest row.
void Attach(RowAccessor& rows, const CPatternStrip::Pixels& pixels)
{
    std::uint8_t* first = pixels.stride < 0 ? Row(pixels, pixels.height - 1) : pixels.scan0;
    rows.attach(first, pixels.width, pixels.height, pixels.stride);
}

bool AllFinite(const Point* points, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y))
            return false;
    return true;
}

void AddToPath(agg::path_storage& path, const Point* points, std::size_t count, bool closed)
{
    if (count == 0 || !AllFinite(points, count))
        return;
    path.move_to(points[0].x, points[0].y);
    for (std::size_t i = 1; i < count; ++i)
        path.line_to(points[i].x, points[i].y);
    if (closed)
        path.close_polygon();
}

// Rows the image-pattern renderer lays in full to both sides of a line in every direction (it
// keeps its steps across a line in arrays of 64, which reach about 90 rows on a diagonal). A
// taller strip is laid in slices of at most kSliceRows rows.
constexpr std::uint32_t kMaxRendererRows = 84;
constexpr std::uint32_t kSliceRows = 64;

// Where neighbouring slices meet: a quarter row before the first row of the later slice (within
// what the lines of either slice reach across), so that the pixels of a path at whole or half
// pixels never fall on it (their centres lie on whole or half rows of the strip). Both slices
// take the pixels within kSeamOverlap (1/256 pixel) of it: each measures its distance to a pixel
// from its own parallel, to about 1/256 pixel, and a pixel left out by both would be a hole in
// the band; one laid by both is a little darker where the strip is translucent.
constexpr int kSeamShift = -agg::line_subpixel_scale / 4;
constexpr int kSeamOverlap = 2;

// Longest side handed to the renderer whole: its int distances to the joins overflow on sides of
// a few thousand pixels. A longer side is cut into pieces of kPieceLength where it can reach the
// target (with a piece more on either side); its stretches far from the target stay whole, and
// the renderer passes over them.
constexpr double kMaxSide = 4096.0;
constexpr double kPieceLength = 1024.0;
constexpr double kMaxPieces = 1 << 20;

// A joint turning back so sharply (1 + cos of the turn below this) has its miter too far out to
// be followed by a slice's parallel: the parallel is broken there.
constexpr double kMinMiter = 0.02;

// Points closer than this (in pixels) are merged, as the outline rasterizer merges them.
constexpr double kMergeDistance = 1.5;

using Coord = agg::line_coord_sat;
constexpr int kScale = agg::line_subpixel_scale;

// Rows of the strip as the pattern of a band, read straight from its locked memory. It samples
// like AGG's line_image_pattern with the bilinear filter: pattern x along the line, repeating
// every strip width; pattern y across it, 0 on the line the rows are centred on; rows beyond the
// strip are transparent. A slice (rows [first, first + rows)) leaves the pixels beyond its edge
// on the side of a neighbouring slice to that one, and reads the strip's own rows past its edges,
// so the band of all slices is the band of the whole strip.
class StripPattern
{
public:
    using color_type = agg::rgba8;

    StripPattern(const CPatternStrip::Pixels& strip, std::uint32_t first, std::uint32_t rows)
        : m_strip(strip),
          m_widthHr(int(strip.width) * kScale),
          m_halfHeightHr(int(rows) * kScale / 2 + kScale / 2),
          m_offsetYHr(int(rows) * kScale / 2 - kScale / 2),
          m_firstHr(int(first) * kScale),
          m_ownFrom(first > 0 ? kSeamShift - kSeamOverlap : INT_MIN),
          m_ownTo(first + rows < strip.height ? int(rows) * kScale + kSeamShift + kSeamOverlap : INT_MAX)
    {
    }
    int pattern_width() const { return m_widthHr; }
    int line_width() const { return m_halfHeightHr; }

    void pixel(color_type* p, int x, int y) const
    {
        const int local = y + m_offsetYHr;
        if (local < m_ownFrom || local >= m_ownTo) {
            p->clear();
            return;
        }
        int along = x % m_widthHr;
        if (along < 0)
            along += m_widthHr;
        const int across = local + m_firstHr;
        const unsigned fx = unsigned(along) & agg::line_subpixel_mask;
        const unsigned fy = unsigned(across) & agg::line_subpixel_mask;
        const std::uint32_t x0 = std::uint32_t(along >> agg::line_subpixel_shift);
        const std::uint32_t x1 = x0 + 1 == m_strip.width ? 0 : x0 + 1;
        const int y0 = across >> agg::line_subpixel_shift;
        const unsigned scale = kScale;
        unsigned sum[4] = {0, 0, 0, 0};
        AddRow(sum, y0, x0, x1, (scale - fx) * (scale - fy), fx * (scale - fy));
        AddRow(sum, y0 + 1, x0, x1, (scale - fx) * fy, fx * fy);
        // memory is blue, green, red, alpha
        p->b = agg::int8u(color_type::downshift(sum[0], agg::line_subpixel_shift * 2));
        p->g = agg::int8u(color_type::downshift(sum[1], agg::line_subpixel_shift * 2));
        p->r = agg::int8u(color_type::downshift(sum[2], agg::line_subpixel_shift * 2));
        p->a = agg::int8u(color_type::downshift(sum[3], agg::line_subpixel_shift * 2));
    }

private:
    void AddRow(unsigned* sum, int row, std::uint32_t x0, std::uint32_t x1, unsigned w0, unsigned w1) const
    {
        if (row < 0 || std::uint32_t(row) >= m_strip.height)
            return;
        const std::uint8_t* line = Row(m_strip, std::uint32_t(row));
        const std::uint8_t* a = line + std::size_t(x0) * 4;
        const std::uint8_t* b = line + std::size_t(x1) * 4;
        for (int c = 0; c < 4; ++c)
            sum[c] += w0 * a[c] + w1 * b[c];
    }

    CPatternStrip::Pixels m_strip;
    int m_widthHr;
    int m_halfHeightHr;
    int m_offsetYHr;
    int m_firstHr;
    int m_ownFrom;
    int m_ownTo;
};

using ImageRenderer = agg::renderer_outline_image<BaseRenderer, StripPattern>;

// Where the picture starts on the line from a point (subpixel coordinates as the rasterizer
// makes them).
struct LineStart
{
    int x = 0;
    int y = 0;
    double start = 0.0;
};

// AGG's image renderer with three things done before each line it is handed: the start is set
// from a table of line starts when one is given (the parallels of a sliced band start where the
// band's centre line does); the start is kept within one repeat (the renderer adds every line's
// length to an int of pixels x 256, which overflows along long paths; the pattern repeats, so the
// picture is the same); and a line whose pixels all fall outside the target only moves the start
// on, by the length the renderer would have added.
class BandRenderer : public ImageRenderer
{
public:
    BandRenderer(BaseRenderer& base, StripPattern& pattern)
        : ImageRenderer(base, pattern),
          m_left((long long)(base.xmin()) * kScale),
          m_top((long long)(base.ymin()) * kScale),
          m_right((long long)(base.xmax() + 1) * kScale),
          m_bottom((long long)(base.ymax() + 1) * kScale),
          // lines lay pixels up to the pattern's half height and a few pixels beyond, along and
          // across (about 1.42 x that on a diagonal)
          m_reach(3LL * pattern.line_width() + 8LL * kScale)
    {
        scale_x(1.0);
        start_x(0.0);
    }

    // Starts of the lines from the points of the polyline about to be laid, in its order; null:
    // the picture runs on from line to line.
    void SetLineStarts(const std::vector<LineStart>* starts)
    {
        m_lineStarts = starts;
        m_nextStart = 0;
    }

    void line3(const agg::line_parameters& lp, int sx, int sy, int ex, int ey)
    {
        if (m_lineStarts)
            for (std::size_t i = m_nextStart; i < m_lineStarts->size(); ++i) {
                const LineStart& s = (*m_lineStarts)[i];
                if (s.x == lp.x1 && s.y == lp.y1) {
                    start_x(std::fmod(s.start, double(pattern_width()) / kScale));
                    m_nextStart = i + 1;
                    break;
                }
            }
        const long long width = pattern_width();
        long long start = std::llround(start_x() * kScale) % width;
        if (start < 0)
            start += width;
        if (OutsideTarget(lp)) {
            start_x(double(start + Advance(lp.len)) / kScale);
            return;
        }
        start_x(double(start) / kScale);
        ImageRenderer::line3(lp, sx, sy, ex, ey);
    }

private:
    // What the renderer adds to the start for a line: one longer than it takes whole is halved,
    // each half as long as half the line's length rounded down, until the parts are short enough.
    static long long Advance(int length)
    {
        return length > agg::line_max_length ? 2 * Advance(length >> 1) : length;
    }

    bool OutsideTarget(const agg::line_parameters& lp) const
    {
        return std::max(lp.x1, lp.x2) + m_reach < m_left || std::min(lp.x1, lp.x2) - m_reach > m_right ||
               std::max(lp.y1, lp.y2) + m_reach < m_top || std::min(lp.y1, lp.y2) - m_reach > m_bottom;
    }

    long long m_left, m_top, m_right, m_bottom, m_reach;
    const std::vector<LineStart>* m_lineStarts = nullptr;
    std::size_t m_nextStart = 0;
};

// Coordinates are saturated where they are made fixed-point, so far-away points cannot overflow.
using OutlineRasterizer = agg::rasterizer_outline_aa<BandRenderer, Coord>;

void SetUp(OutlineRasterizer& rasterizer)
{
    rasterizer.line_join(agg::outline_miter_accurate_join);
    rasterizer.round_cap(false);
}

// The pattern x (the start, within one repeat, and some repeats more that the renderer adds to
// keep it positive across the band, plus a side's length) is an int of pixels x 256.
bool FitsFixedPoint(std::uint32_t width, std::uint32_t rows)
{
    return double(width) * kScale * (rows / 2.0 + 5.0) <= double(1 << 30);
}

// The area a side can reach pixels of the target from.
struct Box
{
    double left, top, right, bottom;
};

// Appends the side from a (already added) to b: whole when it is short, else cut into pieces of
// at most kPieceLength where it comes within the box, and a piece more at either end of that
// stretch and of the side, so that no piece the renderer lays has a long neighbour.
void AddSide(std::vector<Point>& out, const Point& a, const Point& b, const Box& near)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    if (!(length > kMaxSide) || !std::isfinite(length)) {
        out.push_back(b);
        return;
    }
    // the stretch within the box, as parameters 0 to 1 (Liang-Barsky)
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - near.left, near.right - a.x, a.y - near.top, near.bottom - a.y};
    for (int i = 0; i < 4 && t0 <= t1; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                t1 = -1.0;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    std::vector<double> cuts = {kPieceLength, length - kPieceLength};
    if (t0 <= t1) {
        const double from = std::max(0.0, t0 * length - kPieceLength);
        const double to = std::min(length, t1 * length + kPieceLength);
        // the stretch lies within the box: its pieces are as many as the box holds
        const double pieces = std::ceil((to - from) / kPieceLength);
        for (double i = 0.0; i < pieces && i < kMaxPieces; ++i)
            cuts.push_back(from + i * kPieceLength);
        cuts.push_back(to);
    }
    std::sort(cuts.begin(), cuts.end());
    double last = 0.0;
    for (double t : cuts)
        if (t > last + 1.0 && t < length - 1.0) {
            out.push_back({a.x + dx * (t / length), a.y + dy * (t / length)});
            last = t;
        }
    out.push_back(b);
}

// The polyline with its long sides cut (AddSide); a closed one's closing side too, its last
// point then the closing side's last cut.
std::vector<Point> CutLongSides(const std::vector<Point>& points, bool closed, const Box& near)
{
    std::vector<Point> out;
    if (points.empty())
        return out;
    out.push_back(points[0]);
    for (std::size_t i = 1; i < points.size(); ++i)
        AddSide(out, points[i - 1], points[i], near);
    if (closed && points.size() > 2) {
        AddSide(out, points.back(), points[0], near);
        out.pop_back();
    }
    return out;
}

double Distance(const Point& a, const Point& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

// The polyline with points that close to their neighbours merged, as the outline rasterizer
// merges them (a later point takes the place of one too close to the point before it).
std::vector<Point> MergeClosePoints(const std::vector<Point>& points, bool closed)
{
    std::vector<Point> kept;
    for (const Point& p : points) {
        if (kept.size() > 1 && Distance(kept[kept.size() - 2], kept.back()) <= kMergeDistance)
            kept.pop_back();
        kept.push_back(p);
    }
    while (kept.size() > 1 && Distance(kept[kept.size() - 2], kept.back()) <= kMergeDistance) {
        const Point last = kept.back();
        kept.pop_back();
        kept.back() = last;
    }
    if (closed)
        while (kept.size() > 1 && Distance(kept.back(), kept[0]) <= kMergeDistance)
            kept.pop_back();
    return kept;
}

// One run of a slice's parallel: its points and the start of the line from each.
struct Run
{
    std::vector<Point> points;
    std::vector<double> starts;
    bool closed = false;
};

// The centre line of a band: its points, the direction and normal of each side (the normal
// points to where the strip's last rows go: right of the direction of travel, y growing
// downwards), its length, and where the picture starts on each side.
struct CentreLine
{
    std::vector<Point> points;
    bool closed = false;
    std::vector<Point> direction;
    std::vector<Point> normal;
    std::vector<double> starts;
    double length = 0.0;

    CentreLine(std::vector<Point> vertices, bool isClosed, double start) : points(std::move(vertices)), closed(isClosed)
    {
        const std::size_t n = points.size();
        const std::size_t sides = n < 2 || (closed && n < 3) ? 0 : (closed ? n : n - 1);
        for (std::size_t k = 0; k < sides; ++k) {
            const Point& a = points[k];
            const Point& b = points[(k + 1) % n];
            const double l = Distance(a, b);
            direction.push_back({(b.x - a.x) / l, (b.y - a.y) / l});
            normal.push_back({-direction.back().y, direction.back().x});
            starts.push_back(start + length);
            length += l;
        }
    }
    std::size_t Sides() const { return direction.size(); }
};

// The parallel of the centre line at the offset (pixels along the normals), in runs. Each point
// lies on the bisector of the centre line's joint (its accurate miter), so the parallel's joints
// cut the band where the centre line's do, and each line starts the picture where the centre
// line has it at that bisector. Where a side of the parallel turns back (inside a turn, closer
// than the offset) it is left out, and at a joint turning back almost on itself the parallel is
// broken: the runs end there.
std::vector<Run> Parallel(const CentreLine& line, double offset)
{
    std::vector<Run> runs;
    const std::size_t sides = line.Sides(), n = line.points.size();
    if (sides == 0)
        return runs;
    auto add = [](const Point& p, const Point& v, double f) { return Point{p.x + v.x * f, p.y + v.y * f}; };
    // the joint at point k: -1 none (an open end), 0 broken, 1 mitred
    std::vector<int> joint(n, 1);
    std::vector<Point> miter(n);
    for (std::size_t k = 0; k < n; ++k) {
        if (!line.closed && (k == 0 || k == n - 1)) {
            joint[k] = -1;
            continue;
        }
        const Point& before = line.normal[(k + sides - 1) % sides];
        const Point& after = line.normal[k % sides];
        const double denominator = 1.0 + before.x * after.x + before.y * after.y;
        if (denominator < kMinMiter) {
            joint[k] = 0;
            continue;
        }
        miter[k] = add(line.points[k], {before.x + after.x, before.y + after.y}, offset / denominator);
    }
    auto first = [&](std::size_t k) {
        return joint[k] == 1 ? miter[k] : add(line.points[k], line.normal[k], offset);
    };
    auto last = [&](std::size_t k) {
        const std::size_t end = (k + 1) % n;
        return joint[end] == 1 ? miter[end] : add(line.points[end], line.normal[k], offset);
    };
    auto left = [&](std::size_t k) {
        const Point a = first(k), b = last(k);
        return (b.x - a.x) * line.direction[k].x + (b.y - a.y) * line.direction[k].y <= 0.0;
    };
    auto startOf = [&](std::size_t k, const Point& p) {
        const Point& v = line.points[k];
        return line.starts[k] + (p.x - v.x) * line.direction[k].x + (p.y - v.y) * line.direction[k].y;
    };

    // where to begin: a closed line that is broken somewhere begins after a break
    std::size_t begin = 0;
    bool whole = line.closed;
    if (line.closed)
        for (std::size_t k = 0; k < sides && whole; ++k)
            if (left(k) || joint[(k + 1) % n] != 1) {
                whole = false;
                begin = (k + 1) % sides;
            }
    Run run;
    auto flush = [&]() {
        if (run.points.size() > 1)
            runs.push_back(std::move(run));
        run = Run();
    };
    for (std::size_t i = 0; i < sides; ++i) {
        const std::size_t k = (begin + i) % sides;
        if (left(k)) {
            flush();
            continue;
        }
        const Point a = first(k);
        if (run.points.empty()) {
            run.points.push_back(a);
            run.starts.push_back(0.0);
        }
        run.starts.back() = startOf(k, a);
        run.points.push_back(last(k));
        run.starts.push_back(0.0);
        if (joint[(k + 1) % n] != 1)
            flush();
    }
    if (whole && run.points.size() == sides + 1) {
        // the closing side is drawn by the closed run itself
        run.points.pop_back();
        run.starts.pop_back();
        run.closed = true;
    }
    flush();
    return runs;
}

} // namespace

struct CPatternStrip::Polylines
{
    struct Polyline
    {
        std::vector<Point> points;
        bool closed = false;
    };
    std::vector<Polyline> lines;
};

CPatternStrip::CPatternStrip() : m_polylines(std::make_unique<Polylines>())
{
}

CPatternStrip::~CPatternStrip() = default;
CPatternStrip::CPatternStrip(CPatternStrip&&) noexcept = default;
CPatternStrip& CPatternStrip::operator=(CPatternStrip&&) noexcept = default;

void CPatternStrip::AddPolyline(const Point* points, std::size_t count, bool closed)
{
    m_polylines->lines.emplace_back();
    if (count == 0 || !AllFinite(points, count))
        return;
    m_polylines->lines.back().points.assign(points, points + count);
    m_polylines->lines.back().closed = closed;
}

std::size_t CPatternStrip::GetPolylineCount() const
{
    return m_polylines->lines.size();
}

bool CPatternStrip::Render(const Pixels& strip, const Pixels& target, const std::vector<double>& starts) const
{
    if (!IsUsable(strip) || !IsUsable(target) || strip.height > kMaxStripHeight)
        return false;
    const bool sliced = strip.height > kMaxRendererRows;
    if (!FitsFixedPoint(strip.width, sliced ? kSliceRows : strip.height))
        return false;

    for (std::uint32_t y = 0; y < target.height; ++y)
        std::memset(Row(target, y), 0, std::size_t(target.width) * 4);
    RowAccessor targetRows;
    Attach(targetRows, target);
    BandFormat format(targetRows);
    BaseRenderer base(format);
    const double period = strip.width;
    const double reach = GetReach(strip.height);
    const Box near{-reach, -reach, target.width + reach, target.height + reach};

    if (!sliced) {
        StripPattern pattern(strip, 0, strip.height);
        BandRenderer renderer(base, pattern);
        OutlineRasterizer rasterizer(renderer);
        SetUp(rasterizer);
        for (std::size_t i = 0; i < m_polylines->lines.size(); ++i) {
            const Polylines::Polyline& line = m_polylines->lines[i];
            // the pattern repeats every strip width: a start is taken modulo it
            if (i < starts.size())
                renderer.start_x(std::isfinite(starts[i]) ? std::fmod(starts[i], period) : 0.0);
            agg::path_storage path;
            const std::vector<Point> points = CutLongSides(line.points, line.closed, near);
            AddToPath(path, points.data(), points.size(), line.closed);
            // add_path rewinds the polyline, adds its vertices and renders without forcing a close
            rasterizer.add_path(path);
        }
        return true;
    }

    // slices of at most kSliceRows rows, each along the parallel of the centre line through the
    // slice's middle
    const std::uint32_t slices = (strip.height + kSliceRows - 1) / kSliceRows;
    double start = 0.0;
    std::vector<LineStart> lineStarts;
    for (std::size_t i = 0; i < m_polylines->lines.size(); ++i) {
        const Polylines::Polyline& line = m_polylines->lines[i];
        if (i < starts.size())
            start = std::isfinite(starts[i]) ? std::fmod(starts[i], period) : 0.0;
        const CentreLine centre(CutLongSides(MergeClosePoints(line.points, line.closed), line.closed, near),
                                line.closed, start);
        start = std::fmod(start + centre.length, period);
        for (std::uint32_t s = 0; s < slices; ++s) {
            const std::uint32_t first = std::uint32_t(std::uint64_t(s) * strip.height / slices);
            const std::uint32_t end = std::uint32_t(std::uint64_t(s + 1) * strip.height / slices);
            StripPattern pattern(strip, first, end - first);
            BandRenderer renderer(base, pattern);
            OutlineRasterizer rasterizer(renderer);
            SetUp(rasterizer);
            for (const Run& run : Parallel(centre, (first + end) / 2.0 - strip.height / 2.0)) {
                lineStarts.clear();
                for (std::size_t k = 0; k < run.points.size(); ++k)
                    lineStarts.push_back({Coord::conv(run.points[k].x), Coord::conv(run.points[k].y), run.starts[k]});
                renderer.SetLineStarts(&lineStarts);
                agg::path_storage path;
                AddToPath(path, run.points.data(), run.points.size(), run.closed);
                rasterizer.add_path(path);
            }
        }
    }
    return true;
}

double CPatternStrip::GetReach(std::uint32_t stripHeight)
{
    // a line lays pixels up to its half height and a few pixels beyond, along and across (about
    // 1.42 x that on a diagonal); a slice's parallel is up to half the band's height from the
    // centre line, times the longest miter (sqrt(2 / kMinMiter) = 10) at a sharp joint
    if (stripHeight <= kMaxRendererRows)
        return 1.5 * stripHeight + 12.0;
    return std::sqrt(2.0 / kMinMiter) * stripHeight / 2.0 + 1.5 * kSliceRows + 12.0;
}

void CPatternStrip::FixAlpha(const Pixels& target)
{
    if (!IsUsable(target))
        return;
    for (std::uint32_t y = 0; y < target.height; ++y) {
        std::uint8_t* p = Row(target, y);
        for (std::uint32_t x = 0; x < target.width; ++x, p += 4) {
            const unsigned a = p[3];
            if (a == 255)
                continue;
            if (a == 0) {
                p[0] = p[1] = p[2] = 0;
                continue;
            }
            for (int c = 0; c < 3; ++c)
                p[c] = std::uint8_t(std::min(255u, unsigned(p[c]) * 255u / a));
        }
    }
}

bool CPatternStrip::CutOut(const Pixels& target, const std::vector<std::vector<Point>>& polygons)
{
    if (!IsUsable(target))
        return false;
    const std::size_t maskBytes = std::size_t(target.width) * target.height;
    std::unique_ptr<std::uint8_t[]> mask(new (std::nothrow) std::uint8_t[maskBytes]);
    if (!mask)
        return false;
    std::memset(mask.get(), 0, maskBytes);

    RowAccessor maskRows(mask.get(), target.width, target.height, int(target.width));
    MaskFormat maskFormat(maskRows);
    agg::renderer_base<MaskFormat> base(maskFormat);
    agg::renderer_scanline_aa_solid<agg::renderer_base<MaskFormat>> solid(base);
    solid.color(agg::gray8(255));

    MaskRasterizer rasterizer;
    rasterizer.filling_rule(agg::fill_non_zero);
    for (const auto& polygon : polygons) {
        agg::path_storage path;
        AddToPath(path, polygon.data(), polygon.size(), true);
        rasterizer.add_path(path);
    }
    // the scanline of 32-bit spans: the 16-bit one wraps columns beyond 32,767
    agg::scanline32_p8 scanline;
    agg::render_scanlines(rasterizer, scanline, solid);

    for (std::uint32_t y = 0; y < target.height; ++y) {
        std::uint8_t* p = Row(target, y);
        const std::uint8_t* m = mask.get() + std::size_t(y) * target.width;
        for (std::uint32_t x = 0; x < target.width; ++x, p += 4)
            p[3] = std::uint8_t((255u - m[x]) * p[3] / 255u);
    }
    return true;
}
