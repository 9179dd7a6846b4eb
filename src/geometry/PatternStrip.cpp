// Bands along polylines with AGG's image-pattern outline renderer, the alpha fix-up that turns the
// blended result into plain colours, and the anti-aliased cut-out mask.
#include "geometry/PatternStrip.h"

#include <agg_basics.h>
#include <agg_color_gray.h>
#include <agg_color_rgba.h>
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
bool FitsFixedPoint(std::uint32_t width, std::uint32_t height)
{
    const std::uint64_t widthHr = std::uint64_t(width) * agg::line_subpixel_scale;
    const std::uint64_t extent = std::uint64_t(height) / 2 + 8;
    return widthHr * extent <= (std::uint64_t(1) << 30);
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

    RowAccessor stripRows, targetRows;
    Attach(stripRows, strip);
    Attach(targetRows, target);
    BandFormat stripFormat(stripRows);
    BandFormat targetFormat(targetRows);

    PatternFilter filter;
    Pattern pattern(filter);
    try {
        pattern.create(stripFormat);
    } catch (const std::bad_alloc&) {
        return false;
    }

    for (std::uint32_t y = 0; y < target.height; ++y)
        std::memset(Row(target, y), 0, std::size_t(target.width) * 4);

    BaseRenderer base(targetFormat);
    WrappingImageRenderer renderer(base, pattern);
    renderer.scale_x(1.0);
    renderer.start_x(0.0);
    OutlineRasterizer rasterizer(renderer);
    rasterizer.line_join(agg::outline_miter_accurate_join);
    rasterizer.round_cap(false);

    for (std::size_t i = 0; i < m_polylines->paths.size(); ++i) {
        // the pattern repeats every strip width: a start is taken modulo it, which keeps a large
        // start within the renderer's fixed-point range
        if (i < starts.size())
            renderer.start_x(std::isfinite(starts[i]) ? std::fmod(starts[i], double(strip.width)) : 0.0);
        // add_path rewinds the polyline, adds its vertices and renders without forcing a close
        rasterizer.add_path(m_polylines->paths[i]);
    }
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
