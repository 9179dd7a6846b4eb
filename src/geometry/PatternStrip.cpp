// Bands along polylines with AGG's image-pattern outline renderer, the alpha fix-up that turns the
// blended result into plain colours, and the anti-aliased cut-out mask.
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

bool AllFinite(const CPatternStrip::Point* points, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y))
            return false;
    return true;
}

void AddToPath(agg::path_storage& path, const CPatternStrip::Point* points, std::size_t count, bool closed)
{
    if (count == 0 || !AllFinite(points, count))
        return;
    path.move_to(points[0].x, points[0].y);
    for (std::size_t i = 1; i < count; ++i)
        path.line_to(points[i].x, points[i].y);
    if (closed)
        path.close_polygon();
}

// The strip as the pattern of a band, read straight from its locked memory. It samples like AGG's
// line_image_pattern with the bilinear filter: pattern x along the line, repeating every strip
// width; pattern y across it, 0 on the centre line; rows beyond the strip are transparent.
class StripPattern
{
public:
    using color_type = agg::rgba8;

    explicit StripPattern(const CPatternStrip::Pixels& strip)
        : m_strip(strip),
          m_widthHr(int(strip.width) * agg::line_subpixel_scale),
          m_halfHeightHr(int(strip.height) * agg::line_subpixel_scale / 2 + agg::line_subpixel_scale / 2),
          m_offsetYHr(int(strip.height) * agg::line_subpixel_scale / 2 - agg::line_subpixel_scale / 2)
    {
    }
    int pattern_width() const { return m_widthHr; }
    int line_width() const { return m_halfHeightHr; }

    void pixel(color_type* p, int x, int y) const
    {
        int along = x % m_widthHr;
        if (along < 0)
            along += m_widthHr;
        const int across = y + m_offsetYHr;
        const unsigned fx = unsigned(along) & agg::line_subpixel_mask;
        const unsigned fy = unsigned(across) & agg::line_subpixel_mask;
        const std::uint32_t x0 = std::uint32_t(along >> agg::line_subpixel_shift);
        const std::uint32_t x1 = x0 + 1 == m_strip.width ? 0 : x0 + 1;
        const int y0 = across >> agg::line_subpixel_shift;
        const unsigned scale = agg::line_subpixel_scale;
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
};

// ---------------------------------------------------------------------------------------------
// The image line interpolator and renderer below follow AGG's line_interpolator_image and
// renderer_outline_image step for step, so a band within AGG's reach is the same to the pixel.
// AGG keeps the perpendicular distances and colours of one step across the line in fixed arrays
// of 64 steps to either side, which cuts a band off at about 90 rows on diagonal lines; here they
// are sized for the pattern's height, so a band of any width is laid at full resolution. The
// pattern reads its x modulo the strip width, so the start needs no extra whole repeats to stay
// positive, and the start is kept within one repeat before every line (it would otherwise
// overflow its fixed-point int along long paths).
//
// Derived from Anti-Grain Geometry - Version 2.4
// Copyright (C) 2002-2005 Maxim Shemanarev (http://www.antigrain.com)
// Permission to copy, use, modify, sell and distribute this software is granted provided this
// copyright notice appears in all copies. This software is provided "as is" without express or
// implied warranty, and with no claim as to its suitability for any purpose.

// Steps across the line that a half band of the pattern's half height needs: each step moves at
// least 1 / sqrt(2) pixel away from the line; never fewer than AGG's 64.
int HalfWidthSteps(int subpixelWidth)
{
    const int stop = subpixelWidth + agg::line_subpixel_scale * 2;
    return std::max(64, stop / 181 + 4);
}

template <class Renderer>
class WideLineInterpolator
{
public:
    using color_type = typename Renderer::color_type;

    WideLineInterpolator(Renderer& ren, const agg::line_parameters& lp, int sx, int sy, int ex, int ey,
                         int pattern_start, int* distPos, color_type* colors, int maxHalfWidth)
        : m_lp(lp),
          m_li(lp.vertical ? agg::line_dbl_hr(lp.x2 - lp.x1) : agg::line_dbl_hr(lp.y2 - lp.y1),
               lp.vertical ? std::abs(lp.y2 - lp.y1) : std::abs(lp.x2 - lp.x1) + 1),
          m_di(lp.x1, lp.y1, lp.x2, lp.y2, sx, sy, ex, ey, lp.len, 1.0, lp.x1 & ~agg::line_subpixel_mask,
               lp.y1 & ~agg::line_subpixel_mask),
          m_ren(ren),
          m_x(lp.x1 >> agg::line_subpixel_shift),
          m_y(lp.y1 >> agg::line_subpixel_shift),
          m_old_x(m_x),
          m_old_y(m_y),
          m_count((lp.vertical ? std::abs((lp.y2 >> agg::line_subpixel_shift) - m_y)
                               : std::abs((lp.x2 >> agg::line_subpixel_shift) - m_x))),
          m_width(ren.subpixel_width()),
          m_max_extent((m_width + agg::line_subpixel_scale) >> agg::line_subpixel_shift),
          m_start(pattern_start),
          m_step(0),
          m_dist_pos(distPos),
          m_colors(colors),
          m_max_half_width(maxHalfWidth)
    {
        agg::dda2_line_interpolator li(
            0, lp.vertical ? (lp.dy * agg::line_subpixel_scale) : (lp.dx * agg::line_subpixel_scale), lp.len);

        int i;
        const int stop = m_width + agg::line_subpixel_scale * 2;
        for (i = 0; i < m_max_half_width; ++i) {
            m_dist_pos[i] = li.y();
            if (m_dist_pos[i] >= stop)
                break;
            ++li;
        }
        m_dist_pos[i] = 0x7FFF0000;

        int dist1_start;
        int dist2_start;
        int npix = 1;

        if (lp.vertical) {
            do {
                --m_li;
                m_y -= lp.inc;
                m_x = (m_lp.x1 + m_li.y()) >> agg::line_subpixel_shift;

                if (lp.inc > 0)
                    m_di.dec_y(m_x - m_old_x);
                else
                    m_di.inc_y(m_x - m_old_x);

                m_old_x = m_x;

                dist1_start = dist2_start = m_di.dist_start();

                int dx = 0;
                if (dist1_start < 0)
                    ++npix;
                do {
                    dist1_start += m_di.dy_start();
                    dist2_start -= m_di.dy_start();
                    if (dist1_start < 0)
                        ++npix;
                    if (dist2_start < 0)
                        ++npix;
                    ++dx;
                } while (m_dist_pos[dx] <= m_width);
                if (npix == 0)
                    break;

                npix = 0;
            } while (--m_step >= -m_max_extent);
        } else {
            do {
                --m_li;

                m_x -= lp.inc;
                m_y = (m_lp.y1 + m_li.y()) >> agg::line_subpixel_shift;

                if (lp.inc > 0)
                    m_di.dec_x(m_y - m_old_y);
                else
                    m_di.inc_x(m_y - m_old_y);

                m_old_y = m_y;

                dist1_start = dist2_start = m_di.dist_start();

                int dy = 0;
                if (dist1_start < 0)
                    ++npix;
                do {
                    dist1_start -= m_di.dx_start();
                    dist2_start += m_di.dx_start();
                    if (dist1_start < 0)
                        ++npix;
                    if (dist2_start < 0)
                        ++npix;
                    ++dy;
                } while (m_dist_pos[dy] <= m_width);
                if (npix == 0)
                    break;

                npix = 0;
            } while (--m_step >= -m_max_extent);
        }
        m_li.adjust_forward();
        m_step -= m_max_extent;
    }
    WideLineInterpolator(const WideLineInterpolator&) = delete;
    WideLineInterpolator& operator=(const WideLineInterpolator&) = delete;

    bool step_hor()
    {
        ++m_li;
        m_x += m_lp.inc;
        m_y = (m_lp.y1 + m_li.y()) >> agg::line_subpixel_shift;

        if (m_lp.inc > 0)
            m_di.inc_x(m_y - m_old_y);
        else
            m_di.dec_x(m_y - m_old_y);

        m_old_y = m_y;

        int s1 = m_di.dist() / m_lp.len;
        int s2 = -s1;

        if (m_lp.inc < 0)
            s1 = -s1;

        int dist_start;
        int dist_pict;
        int dist_end;
        int dy;
        int dist;

        dist_start = m_di.dist_start();
        dist_pict = m_di.dist_pict() + m_start;
        dist_end = m_di.dist_end();
        color_type* p0 = m_colors + m_max_half_width + 2;
        color_type* p1 = p0;

        int npix = 0;
        p1->clear();
        if (dist_end > 0) {
            if (dist_start <= 0)
                m_ren.pixel(p1, dist_pict, s2);
            ++npix;
        }
        ++p1;

        dy = 1;
        while ((dist = m_dist_pos[dy]) - s1 <= m_width) {
            dist_start -= m_di.dx_start();
            dist_pict -= m_di.dx_pict();
            dist_end -= m_di.dx_end();
            p1->clear();
            if (dist_end > 0 && dist_start <= 0) {
                if (m_lp.inc > 0)
                    dist = -dist;
                m_ren.pixel(p1, dist_pict, s2 - dist);
                ++npix;
            }
            ++p1;
            ++dy;
        }

        dy = 1;
        dist_start = m_di.dist_start();
        dist_pict = m_di.dist_pict() + m_start;
        dist_end = m_di.dist_end();
        while ((dist = m_dist_pos[dy]) + s1 <= m_width) {
            dist_start += m_di.dx_start();
            dist_pict += m_di.dx_pict();
            dist_end += m_di.dx_end();
            --p0;
            p0->clear();
            if (dist_end > 0 && dist_start <= 0) {
                if (m_lp.inc > 0)
                    dist = -dist;
                m_ren.pixel(p0, dist_pict, s2 + dist);
                ++npix;
            }
            ++dy;
        }
        m_ren.blend_color_vspan(m_x, m_y - dy + 1, unsigned(p1 - p0), p0);
        return npix && ++m_step < m_count;
    }

    bool step_ver()
    {
        ++m_li;
        m_y += m_lp.inc;
        m_x = (m_lp.x1 + m_li.y()) >> agg::line_subpixel_shift;

        if (m_lp.inc > 0)
            m_di.inc_y(m_x - m_old_x);
        else
            m_di.dec_y(m_x - m_old_x);

        m_old_x = m_x;

        int s1 = m_di.dist() / m_lp.len;
        int s2 = -s1;

        if (m_lp.inc > 0)
            s1 = -s1;

        int dist_start;
        int dist_pict;
        int dist_end;
        int dist;
        int dx;

        dist_start = m_di.dist_start();
        dist_pict = m_di.dist_pict() + m_start;
        dist_end = m_di.dist_end();
        color_type* p0 = m_colors + m_max_half_width + 2;
        color_type* p1 = p0;

        int npix = 0;
        p1->clear();
        if (dist_end > 0) {
            if (dist_start <= 0)
                m_ren.pixel(p1, dist_pict, s2);
            ++npix;
        }
        ++p1;

        dx = 1;
        while ((dist = m_dist_pos[dx]) - s1 <= m_width) {
            dist_start += m_di.dy_start();
            dist_pict += m_di.dy_pict();
            dist_end += m_di.dy_end();
            p1->clear();
            if (dist_end > 0 && dist_start <= 0) {
                if (m_lp.inc > 0)
                    dist = -dist;
                m_ren.pixel(p1, dist_pict, s2 + dist);
                ++npix;
            }
            ++p1;
            ++dx;
        }

        dx = 1;
        dist_start = m_di.dist_start();
        dist_pict = m_di.dist_pict() + m_start;
        dist_end = m_di.dist_end();
        while ((dist = m_dist_pos[dx]) + s1 <= m_width) {
            dist_start -= m_di.dy_start();
            dist_pict -= m_di.dy_pict();
            dist_end -= m_di.dy_end();
            --p0;
            p0->clear();
            if (dist_end > 0 && dist_start <= 0) {
                if (m_lp.inc > 0)
                    dist = -dist;
                m_ren.pixel(p0, dist_pict, s2 - dist);
                ++npix;
            }
            ++dx;
        }
        m_ren.blend_color_hspan(m_x - dx + 1, m_y, unsigned(p1 - p0), p0);
        return npix && ++m_step < m_count;
    }

    bool vertical() const { return m_lp.vertical; }

private:
    const agg::line_parameters& m_lp;
    agg::dda2_line_interpolator m_li;
    agg::distance_interpolator4 m_di;
    Renderer& m_ren;
    int m_x;
    int m_y;
    int m_old_x;
    int m_old_y;
    int m_count;
    int m_width;
    int m_max_extent;
    int m_start;
    int m_step;
    int* m_dist_pos;
    color_type* m_colors;
    int m_max_half_width;
};

// Lays the pattern along the lines the outline rasterizer hands over (accurate joins only, no
// caps, horizontal scale 1). A line is not clipped (that would move its pixels): one wholly
// outside the target is passed over, and the base renderer clips the spans of the others.
class WideImageRenderer
{
public:
    using color_type = agg::rgba8;

    WideImageRenderer(BaseRenderer& ren, const StripPattern& pattern)
        : m_ren(&ren), m_pattern(&pattern), m_maxHalfWidth(HalfWidthSteps(pattern.line_width())),
          m_maxBisector(std::min(1.48e6, double(1 << 30) / (2.5 * pattern.line_width() /
                                                                double(agg::line_subpixel_scale) + 8.0))),
          m_distPos(std::size_t(m_maxHalfWidth) + 1), m_colors(std::size_t(m_maxHalfWidth) * 2 + 4)
    {
    }

    void start_x(double s) { m_start = agg::iround(s * double(agg::line_subpixel_scale)); }
    int subpixel_width() const { return m_pattern->line_width(); }
    int pattern_width() const { return m_pattern->pattern_width(); }
    void pixel(color_type* p, int x, int y) const { m_pattern->pixel(p, x, y); }
    void blend_color_hspan(int x, int y, unsigned len, const color_type* colors)
    {
        m_ren->blend_color_hspan(x, y, len, colors, nullptr);
    }
    void blend_color_vspan(int x, int y, unsigned len, const color_type* colors)
    {
        m_ren->blend_color_vspan(x, y, len, colors, nullptr);
    }

    static bool accurate_join_only() { return true; }
    template <class Cmp>
    void semidot(Cmp, int, int, int, int)
    {
    }
    void pie(int, int, int, int, int, int) {}
    void line0(const agg::line_parameters&) {}
    void line1(const agg::line_parameters&, int, int) {}
    void line2(const agg::line_parameters&, int, int) {}

    void line3(const agg::line_parameters& lp, int sx, int sy, int ex, int ey)
    {
        if (lp.len > agg::line_max_length) {
            agg::line_parameters lp1, lp2;
            lp.divide(lp1, lp2);
            const int mx = lp1.x2 + (lp1.y2 - lp1.y1);
            const int my = lp1.y2 - (lp1.x2 - lp1.x1);
            line3(lp1, (lp.x1 + sx) >> 1, (lp.y1 + sy) >> 1, mx, my);
            line3(lp2, mx, my, (lp.x2 + ex) >> 1, (lp.y2 + ey) >> 1);
            return;
        }
        // the pattern repeats every strip width: the start is kept within one repeat
        m_start %= pattern_width();
        if (m_start < 0)
            m_start += pattern_width();
        // a line whose pixels all fall outside the target only moves the start on
        if (OutsideTarget(lp)) {
            m_start += lp.len;
            return;
        }

        agg::fix_degenerate_bisectrix_start(lp, &sx, &sy);
        agg::fix_degenerate_bisectrix_end(lp, &ex, &ey);
        Shorten(lp.x1, lp.y1, sx, sy);
        Shorten(lp.x2, lp.y2, ex, ey);
        WideLineInterpolator<WideImageRenderer> li(*this, lp, sx, sy, ex, ey, m_start, m_distPos.data(),
                                                   m_colors.data(), m_maxHalfWidth);
        if (li.vertical()) {
            while (li.step_ver()) {
            }
        } else {
            while (li.step_hor()) {
            }
        }
        m_start += agg::uround(lp.len);
    }

private:
    // The distances to a join's bisector are ints: they start at the pixel's distance from the
    // line's end times the bisector vector (whose length is up to twice the next segment's) and
    // grow by the vector for every pixel across and back along the band. A vector long enough to
    // overflow them is shortened, keeping its direction: past about 5,800 pixels (where the plain
    // renderer's own arithmetic overflows), or less for a band that wide.
    void Shorten(int x, int y, int& bx, int& by) const
    {
        const double dx = double(bx) - x, dy = double(by) - y;
        const double length = std::hypot(dx, dy);
        if (length <= m_maxBisector)
            return;
        bx = x + agg::iround(dx * m_maxBisector / length);
        by = y + agg::iround(dy * m_maxBisector / length);
    }

    // The renderer lays pixels up to half the pattern's height back along the line from its start
    // and up to about 0.71 x the height across it: never more than 1.25 x the height (and a few
    // pixels) beyond the line's bounds.
    bool OutsideTarget(const agg::line_parameters& lp) const
    {
        const long long reach = 5LL * m_pattern->line_width() / 2 + 4LL * agg::line_subpixel_scale;
        const long long scale = agg::line_subpixel_scale;
        return std::max(lp.x1, lp.x2) + reach < m_ren->xmin() * scale ||
               std::min(lp.x1, lp.x2) - reach > (m_ren->xmax() + 1LL) * scale ||
               std::max(lp.y1, lp.y2) + reach < m_ren->ymin() * scale ||
               std::min(lp.y1, lp.y2) - reach > (m_ren->ymax() + 1LL) * scale;
    }

    BaseRenderer* m_ren;
    const StripPattern* m_pattern;
    int m_start = 0;
    int m_maxHalfWidth;
    double m_maxBisector;
    std::vector<int> m_distPos;
    std::vector<color_type> m_colors;
};

// Coordinates are saturated where they are made fixed-point, so far-away points cannot overflow.
using OutlineRasterizer = agg::rasterizer_outline_aa<WideImageRenderer, agg::line_coord_sat>;

// The pattern x (the start, within one repeat, plus up to 1,024 pixels of line and the band's
// extent) is an int of pixels x 256; the distances to the joins hold bisectors shortened for the
// band's height (WideImageRenderer::Shorten) down to about 50 pixels at the tallest strip.
bool FitsFixedPoint(std::uint32_t width, std::uint32_t height)
{
    return width <= CPatternStrip::kMaxStripWidth && height <= CPatternStrip::kMaxStripHeight;
}

// Lays the pattern along the polylines into the rows. period is the strip's width.
void LayBand(const StripPattern& pattern, RowAccessor& rows, std::vector<agg::path_storage>& paths,
             const std::vector<double>& starts, std::uint32_t period)
{
    BandFormat format(rows);
    BaseRenderer base(format);
    WideImageRenderer renderer(base, pattern);
    renderer.start_x(0.0);
    OutlineRasterizer rasterizer(renderer);
    rasterizer.line_join(agg::outline_miter_accurate_join);
    rasterizer.round_cap(false);

    for (std::size_t i = 0; i < paths.size(); ++i) {
        // the pattern repeats every strip width: a start is taken modulo it, which keeps a large
        // start within the renderer's fixed-point range
        if (i < starts.size())
            renderer.start_x(std::isfinite(starts[i]) ? std::fmod(starts[i], double(period)) : 0.0);
        // add_path rewinds the polyline, adds its vertices and renders without forcing a close
        rasterizer.add_path(paths[i]);
    }
}

} // namespace

struct CPatternStrip::Polylines
{
    std::vector<agg::path_storage> paths;
};

CPatternStrip::CPatternStrip() : m_polylines(std::make_unique<Polylines>())
{
}

CPatternStrip::~CPatternStrip() = default;
CPatternStrip::CPatternStrip(CPatternStrip&&) noexcept = default;
CPatternStrip& CPatternStrip::operator=(CPatternStrip&&) noexcept = default;

void CPatternStrip::AddPolyline(const Point* points, std::size_t count, bool closed)
{
    m_polylines->paths.emplace_back();
    AddToPath(m_polylines->paths.back(), points, count, closed);
}

std::size_t CPatternStrip::GetPolylineCount() const
{
    return m_polylines->paths.size();
}

bool CPatternStrip::Render(const Pixels& strip, const Pixels& target, const std::vector<double>& starts) const
{
    if (!IsUsable(strip) || !IsUsable(target) || !FitsFixedPoint(strip.width, strip.height))
        return false;
    const StripPattern pattern(strip);
    for (std::uint32_t y = 0; y < target.height; ++y)
        std::memset(Row(target, y), 0, std::size_t(target.width) * 4);
    RowAccessor targetRows;
    Attach(targetRows, target);
    LayBand(pattern, targetRows, m_polylines->paths, starts, strip.width);
    return true;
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
