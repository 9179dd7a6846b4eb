// Bands along polylines with AGG's image-pattern outline renderer, the alpha fix-up that turns the
// blended result into plain colours, and the anti-aliased cut-out mask.
#include "geometry/PatternStrip.h"

#include <agg_basics.h>
#include <agg_color_gray.h>
#include <agg_color_rgba.h>
#include <agg_conv_transform.h>
#include <agg_path_storage.h>
#include <agg_pattern_filters_rgba.h>
#include <agg_pixfmt_gray.h>
#include <agg_pixfmt_rgba.h>
#include <agg_rasterizer_outline_aa.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_outline_image.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_p.h>
#include <agg_trans_affine.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

using RowAccessor = agg::row_accessor<agg::int8u>;
// Plain colours blended into a premultiplied buffer, bytes blue, green, red, alpha.
using BandFormat = agg::pixfmt_alpha_blend_rgba<agg::blender_rgba<agg::rgba8, agg::order_bgra>, RowAccessor>;
using BaseRenderer = agg::renderer_base<BandFormat>;
using PatternFilter = agg::pattern_filter_bilinear_rgba8;
using Pattern = agg::line_image_pattern<PatternFilter>;
using ImageRenderer = agg::renderer_outline_image<BaseRenderer, Pattern>;

using MaskFormat = agg::pixfmt_alpha_blend_gray<agg::blender_gray8, RowAccessor>;

// The image renderer with its start offset kept within one pattern width before every segment.
// The renderer adds each segment's length to a fixed-point int (pixels x 256), which overflows
// along long paths; the pattern repeats with that width, so the picture is the same.
class WrappingImageRenderer : public ImageRenderer
{
public:
    using ImageRenderer::ImageRenderer;

    void line3(const agg::line_parameters& lp, int sx, int sy, int ex, int ey)
    {
        const long long width = pattern_width();
        if (width > 0) {
            long long start = std::llround(start_x() * double(agg::line_subpixel_scale)) % width;
            if (start < 0)
                start += width;
            start_x(double(start) / double(agg::line_subpixel_scale));
        }
        ImageRenderer::line3(lp, sx, sy, ex, ey);
    }
};

// Coordinates are saturated where they are made fixed-point, so far-away points cannot overflow.
using OutlineRasterizer = agg::rasterizer_outline_aa<WrappingImageRenderer, agg::line_coord_sat>;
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

// Largest strip the renderer's fixed-point offsets hold: the interpolator starts each line at
// (half the line width + 3) pattern widths, to which the start and up to 2^28 x 2.83 of segment
// length are added, all in an int of pixels x 256.
bool FitsFixedPoint(double width, double height)
{
    const double widthHr = width * double(agg::line_subpixel_scale);
    const double extent = height / 2.0 + 8.0;
    return widthHr * extent <= double(std::uint64_t(1) << 30);
}

// The image-pattern renderer reaches at most 64 pixel steps to either side of the line (its
// interpolator keeps fixed arrays): a strip taller than about 90 pixels would be cut off, on
// diagonal lines soonest. Taller strips are laid at a reduced resolution and scaled up.
constexpr std::uint32_t kMaxPatternHeight = 84;

// The strip seen at 1 / reduction of its size: each pixel the alpha-weighted average of the
// strip pixels its area covers (sampled on a grid), wrapping along the strip; rows past the
// strip's height are transparent. Its width may be fractional: the pattern repeats with it.
class ReducedStrip
{
public:
    using color_type = agg::rgba8;

    ReducedStrip(const BandFormat& strip, double reduction)
        : m_strip(strip), m_reduction(reduction), m_samples(int(std::ceil(reduction)))
    {
    }
    double width() const { return m_strip.width() / m_reduction; }
    double height() const { return m_strip.height() / m_reduction; }

    agg::rgba8 pixel(int x, int y) const
    {
        const long long w = m_strip.width(), h = m_strip.height();
        unsigned long long a = 0, r = 0, g = 0, b = 0;
        for (int j = 0; j < m_samples; ++j) {
            const long long sy = (long long)((y + (j + 0.5) / m_samples) * m_reduction);
            if (sy < 0 || sy >= h)
                continue;
            for (int i = 0; i < m_samples; ++i) {
                const long long sx = (long long)((x + (i + 0.5) / m_samples) * m_reduction) % w;
                const agg::rgba8 c = m_strip.pixel(int(sx), int(sy));
                a += c.a;
                r += unsigned(c.r) * c.a;
                g += unsigned(c.g) * c.a;
                b += unsigned(c.b) * c.a;
            }
        }
        const unsigned long long n = (unsigned long long)(m_samples) * m_samples;
        if (a == 0)
            return agg::rgba8(0, 0, 0, 0);
        return agg::rgba8(unsigned(r / a), unsigned(g / a), unsigned(b / a), unsigned(a / n));
    }

private:
    const BandFormat& m_strip;
    double m_reduction;
    int m_samples;
};

// Lays the pattern along the polylines into the rows, the polylines and starts scaled down by
// the reduction. period is the strip's width at full size.
void LayBand(Pattern& pattern, RowAccessor& rows, std::vector<agg::path_storage>& paths,
             const std::vector<double>& starts, std::uint32_t period, double reduction)
{
    BandFormat format(rows);
    BaseRenderer base(format);
    WrappingImageRenderer renderer(base, pattern);
    renderer.scale_x(1.0);
    renderer.start_x(0.0);
    OutlineRasterizer rasterizer(renderer);
    rasterizer.line_join(agg::outline_miter_accurate_join);
    rasterizer.round_cap(false);
    agg::trans_affine scaling = agg::trans_affine_scaling(1.0 / reduction);

    for (std::size_t i = 0; i < paths.size(); ++i) {
        // the pattern repeats every strip width: a start is taken modulo it, which keeps a large
        // start within the renderer's fixed-point range
        if (i < starts.size())
            renderer.start_x(std::isfinite(starts[i]) ? std::fmod(starts[i], double(period)) / reduction : 0.0);
        // add_path rewinds the polyline, adds its vertices and renders without forcing a close
        if (reduction == 1.0) {
            rasterizer.add_path(paths[i]);
        } else {
            agg::conv_transform<agg::path_storage> scaled(paths[i], scaling);
            rasterizer.add_path(scaled);
        }
    }
}

// Scales the reduced band (premultiplied, packed rows) up into the target, bilinearly.
void ScaleUp(const std::uint8_t* reduced, std::uint32_t width, std::uint32_t height,
             const CPatternStrip::Pixels& target, double reduction)
{
    auto at = [&](long long x, long long y, int c) -> double {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return 0.0;
        return reduced[(std::size_t(y) * width + std::size_t(x)) * 4 + c];
    };
    for (std::uint32_t y = 0; y < target.height; ++y) {
        std::uint8_t* p = Row(target, y);
        const double v = (y + 0.5) / reduction - 0.5;
        const long long y0 = (long long)std::floor(v);
        const double fy = v - y0;
        for (std::uint32_t x = 0; x < target.width; ++x, p += 4) {
            const double u = (x + 0.5) / reduction - 0.5;
            const long long x0 = (long long)std::floor(u);
            const double fx = u - x0;
            for (int c = 0; c < 4; ++c) {
                const double top = at(x0, y0, c) * (1.0 - fx) + at(x0 + 1, y0, c) * fx;
                const double bottom = at(x0, y0 + 1, c) * (1.0 - fx) + at(x0 + 1, y0 + 1, c) * fx;
                p[c] = std::uint8_t(std::lround(top * (1.0 - fy) + bottom * fy));
            }
        }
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
    if (!IsUsable(strip) || !IsUsable(target))
        return false;
    // a strip taller than the renderer reaches is laid at a reduced resolution, then scaled up
    const double reduction = strip.height > kMaxPatternHeight ? double(strip.height) / kMaxPatternHeight : 1.0;
    if (!FitsFixedPoint(double(strip.width) / reduction, double(strip.height) / reduction))
        return false;

    RowAccessor stripRows;
    Attach(stripRows, strip);
    BandFormat stripFormat(stripRows);
    PatternFilter filter;
    Pattern pattern(filter);
    try {
        if (reduction > 1.0)
            pattern.create(ReducedStrip(stripFormat, reduction));
        else
            pattern.create(stripFormat);
    } catch (const std::bad_alloc&) {
        return false;
    }

    if (reduction == 1.0) {
        for (std::uint32_t y = 0; y < target.height; ++y)
            std::memset(Row(target, y), 0, std::size_t(target.width) * 4);
        RowAccessor targetRows;
        Attach(targetRows, target);
        LayBand(pattern, targetRows, m_polylines->paths, starts, strip.width, 1.0);
        return true;
    }

    // the reduced band, one pixel of margin beyond the target's far edges
    const std::uint32_t width = std::uint32_t(std::ceil(target.width / reduction)) + 2;
    const std::uint32_t height = std::uint32_t(std::ceil(target.height / reduction)) + 2;
    std::unique_ptr<std::uint8_t[]> reduced(new (std::nothrow) std::uint8_t[std::size_t(width) * height * 4]);
    if (!reduced)
        return false;
    std::memset(reduced.get(), 0, std::size_t(width) * height * 4);
    RowAccessor reducedRows(reduced.get(), width, height, int(width * 4));
    LayBand(pattern, reducedRows, m_polylines->paths, starts, strip.width, reduction);
    ScaleUp(reduced.get(), width, height, target, reduction);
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
