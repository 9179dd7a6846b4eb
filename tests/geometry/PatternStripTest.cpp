// The band renderer on raw pixel buffers: which side of the path the strip's rows go, the repeat
// and start offsets along the path, closed and open polylines, the alpha fix-up, the cut-out mask,
// bottom-up memory, images wider than 65,535 pixels, what it refuses, the same picture as AGG's
// own image-pattern renderer where that reaches, and for bands too wide for it the slices laid by
// that renderer: row for row on straight paths, at corners of paths along the axes (where it
// reaches further), seams without holes at every angle, and long sides far off the target.
#include <gtest/gtest.h>

#include <agg_path_storage.h>
#include <agg_pattern_filters_rgba.h>
#include <agg_pixfmt_rgba.h>
#include <agg_rasterizer_outline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_outline_image.h>
#include <agg_rendering_buffer.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>
#include "geometry/PatternStrip.h"

namespace {

using Point = CPatternStrip::Point;

// A packed 32-bit image (bytes blue, green, red, alpha), top-down unless bottomUp.
struct Image
{
    Image(std::uint32_t w, std::uint32_t h, std::uint8_t fill = 0, bool bottomUp = false)
        : width(w), height(h), bytes(size_t(w) * h * 4, fill), bottomUp(bottomUp)
    {
    }
    std::uint8_t* At(std::uint32_t x, std::uint32_t y)
    {
        const std::uint32_t row = bottomUp ? height - 1 - y : y;
        return bytes.data() + (size_t(row) * width + x) * 4;
    }
    CPatternStrip::Pixels Pixels()
    {
        CPatternStrip::Pixels p;
        p.width = width;
        p.height = height;
        p.stride = bottomUp ? -std::int32_t(width * 4) : std::int32_t(width * 4);
        p.scan0 = At(0, 0);
        return p;
    }
    std::uint8_t Alpha(std::uint32_t x, std::uint32_t y) { return At(x, y)[3]; }

    std::uint32_t width, height;
    std::vector<std::uint8_t> bytes;
    bool bottomUp;
};

const std::uint8_t kRed[4] = {0, 0, 255, 255};
const std::uint8_t kBlue[4] = {255, 0, 0, 255};
const std::uint8_t kGreen[4] = {0, 255, 0, 255};

// 16 x 8 strip: the first four rows red, the last four blue, and its first four columns green
// (a marker that shows where each repeat starts).
Image MarkedStrip()
{
    Image strip(16, 8);
    for (std::uint32_t y = 0; y < 8; ++y)
        for (std::uint32_t x = 0; x < 16; ++x) {
            const std::uint8_t* c = x < 4 ? kGreen : (y < 4 ? kRed : kBlue);
            std::copy(c, c + 4, strip.At(x, y));
        }
    return strip;
}

bool Is(Image& image, std::uint32_t x, std::uint32_t y, const std::uint8_t* colour, int tolerance = 8)
{
    const std::uint8_t* p = image.At(x, y);
    for (int c = 0; c < 4; ++c)
        if (std::abs(int(p[c]) - int(colour[c])) > tolerance)
            return false;
    return true;
}

bool IsGreen(Image& image, std::uint32_t x, std::uint32_t y)
{
    return Is(image, x, y, kGreen, 40);
}

Image RenderLines(const std::vector<std::vector<Point>>& lines, const std::vector<double>& starts,
                  bool closed = false, std::uint32_t w = 60, std::uint32_t h = 50)
{
    Image strip = MarkedStrip();
    Image target(w, h, 0x55);
    CPatternStrip band;
    for (const auto& line : lines)
        band.AddPolyline(line.data(), line.size(), closed);
    EXPECT_TRUE(band.Render(strip.Pixels(), target.Pixels(), starts));
    return target;
}

struct Polyline
{
    std::vector<Point> points;
    bool closed = false;
};

// The band as AGG's own image-pattern outline renderer lays it (the oracle): bilinear pattern,
// accurate miter joins, no caps, starts taken modulo the strip width.
void PlainRenderer(Image& strip, Image& target, const std::vector<Polyline>& lines, const std::vector<double>& starts)
{
    using Rows = agg::row_accessor<agg::int8u>;
    using Format = agg::pixfmt_alpha_blend_rgba<agg::blender_rgba<agg::rgba8, agg::order_bgra>, Rows>;
    using Base = agg::renderer_base<Format>;
    using Pattern = agg::line_image_pattern<agg::pattern_filter_bilinear_rgba8>;
    using Renderer = agg::renderer_outline_image<Base, Pattern>;
    Rows stripRows(strip.bytes.data(), strip.width, strip.height, int(strip.width * 4));
    Format stripFormat(stripRows);
    agg::pattern_filter_bilinear_rgba8 filter;
    Pattern pattern(filter);
    pattern.create(stripFormat);
    std::fill(target.bytes.begin(), target.bytes.end(), std::uint8_t(0));
    Rows targetRows(target.bytes.data(), target.width, target.height, int(target.width * 4));
    Format format(targetRows);
    Base base(format);
    Renderer renderer(base, pattern);
    renderer.scale_x(1.0);
    renderer.start_x(0.0);
    agg::rasterizer_outline_aa<Renderer, agg::line_coord_sat> rasterizer(renderer);
    rasterizer.line_join(agg::outline_miter_accurate_join);
    rasterizer.round_cap(false);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        agg::path_storage path;
        path.move_to(lines[i].points[0].x, lines[i].points[0].y);
        for (std::size_t k = 1; k < lines[i].points.size(); ++k)
            path.line_to(lines[i].points[k].x, lines[i].points[k].y);
        if (lines[i].closed)
            path.close_polygon();
        if (i < starts.size())
            renderer.start_x(std::fmod(starts[i], double(strip.width)));
        rasterizer.add_path(path);
    }
}

void Render(Image& strip, Image& target, const std::vector<Polyline>& lines, const std::vector<double>& starts)
{
    CPatternStrip band;
    for (const Polyline& line : lines)
        band.AddPolyline(line.points.data(), line.points.size(), line.closed);
    ASSERT_TRUE(band.Render(strip.Pixels(), target.Pixels(), starts));
}

// A strip of 4-pixel checks in random colours, some of them translucent.
Image CheckerStrip(std::uint32_t w, std::uint32_t h, std::mt19937& random)
{
    std::vector<std::uint8_t> palette(64 * 4);
    for (std::size_t i = 0; i < palette.size(); ++i)
        palette[i] = std::uint8_t(random());
    for (std::size_t i = 3; i < palette.size(); i += 8)
        palette[i] = 255;
    Image strip(w, h);
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x) {
            const std::size_t check = ((x / 4) * 7 + (y / 4) * 3) % 64;
            std::copy(&palette[check * 4], &palette[check * 4] + 4, strip.At(x, y));
        }
    return strip;
}

double MeanError(const Image& a, const Image& b)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < a.bytes.size(); ++i)
        sum += std::abs(int(a.bytes[i]) - int(b.bytes[i]));
    return sum / double(a.bytes.size());
}

} // namespace

TEST(PatternStrip, SameAsThePlainRendererWhereItReaches)
{
    // seeded random polylines (short and long segments, sharp turns, repeated and collinear
    // points, points off the target and whole sides far from it, closed and open) and start
    // offsets, strips up to 84 rows
    std::mt19937 random(1337);
    auto coordinate = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    for (int round = 0; round < 120; ++round) {
        const std::uint32_t heights[] = {2, 3, 8, 17, 32, 63, 84};
        const std::uint32_t h = heights[round % 7];
        const std::uint32_t w = 3 + random() % 60;
        Image strip = CheckerStrip(w, h, random);
        std::vector<Polyline> lines(1 + random() % 3);
        for (Polyline& line : lines) {
            line.closed = random() % 2 == 0;
            const int count = 2 + int(random() % 6);
            for (int k = 0; k < count; ++k) {
                const double far = round % 2 ? 400.0 : 40.0;
                Point p{coordinate(-far, 200.0 + far), coordinate(-far, 160.0 + far)};
                const unsigned kind = random() % 8;
                if (kind == 0 && k > 0)
                    p = line.points.back();  // repeated point
                else if (kind == 1 && k > 0)
                    p = {line.points.back().x + coordinate(-2.0, 2.0), line.points.back().y};  // tiny step
                else if (kind == 2 && k > 1)  // collinear with the last two
                    p = {2 * line.points.back().x - line.points[k - 2].x,
                         2 * line.points.back().y - line.points[k - 2].y};
                line.points.push_back(p);
            }
        }
        std::vector<double> starts;
        if (random() % 2)
            starts.assign(lines.size(), 0.0);
        for (std::size_t i = 0; i < lines.size() && random() % 2; ++i)
            starts.resize(i + 1, coordinate(-3.0 * w, 3.0 * w));
        Image mine(200, 160), plain(200, 160);
        Render(strip, mine, lines, starts);
        PlainRenderer(strip, plain, lines, starts);
        ASSERT_TRUE(mine.bytes == plain.bytes) << "round " << round << ", strip " << w << " x " << h;
    }
}

TEST(PatternStrip, WideBandOnAStraightPathMatchesThePlainRendererRowForRow)
{
    // Along a horizontal or vertical line at whole pixels, each row of the band samples one row of
    // the strip: the plain renderer gives a row of a band too wide for it by laying a 64-row (63
    // for odd heights) slice of the strip that holds the row well inside, along the line moved by
    // the slice's offset. The error against that at 200 rows is no worse than at 84.
    std::mt19937 random(7);
    double errorAt84 = -1.0;
    for (std::uint32_t h : {84u, 131u, 200u, 300u}) {
        Image strip = CheckerStrip(37, h, random);
        const std::uint32_t slice = h % 2 ? 63 : 64;
        for (bool vertical : {false, true}) {
            const std::uint32_t across = h + 40, along = 150;
            Image mine(vertical ? across : along, vertical ? along : across);
            Image oracle(mine.width, mine.height);
            const double centre = 20.0 + h / 2.0;
            auto line = [&](double offset) {
                // left to right puts the strip's first rows above; downwards puts them on the right
                Polyline l;
                if (vertical)
                    l.points = {{centre - offset, 5.0}, {centre - offset, along - 5.0}};
                else
                    l.points = {{5.0, centre + offset}, {along - 5.0, centre + offset}};
                return l;
            };
            Render(strip, mine, {line(0.0)}, {3.0});
            for (std::uint32_t i = 0; i < across; ++i) {
                // the strip row that row (column) i samples, and the slice holding it inside
                const long row = vertical ? long(20 + h - 1) - long(i) : long(i) - 20;
                const long first = std::clamp(row - long(slice / 2), 0L, long(h - slice));
                Image part(strip.width, slice);
                std::copy(strip.At(0, std::uint32_t(first)), strip.At(0, std::uint32_t(first)) + part.bytes.size(),
                          part.bytes.data());
                Image plain(mine.width, mine.height);
                const double offset = double(first) + slice / 2.0 - h / 2.0;
                PlainRenderer(part, plain, {line(offset)}, {3.0});
                for (std::uint32_t j = 0; j < along; ++j) {
                    const std::uint32_t x = vertical ? i : j, y = vertical ? j : i;
                    std::copy(plain.At(x, y), plain.At(x, y) + 4, oracle.At(x, y));
                }
            }
            const double error = MeanError(mine, oracle);
            if (h == 84 && !vertical)
                errorAt84 = error;
            EXPECT_LE(error, std::max(errorAt84, 0.0)) << h << " rows, vertical " << vertical;
            EXPECT_TRUE(mine.bytes == oracle.bytes) << h << " rows, vertical " << vertical;
        }
    }
}

TEST(PatternStrip, SlicedBandTurnsCornersAsThePlainRendererDoes)
{
    // On sides along the axes the plain renderer reaches about 123 rows, so there it is the oracle
    // for a sliced band's joints: the slices' parallels turn at the bisectors of the centre line's
    // corners and start the picture where the centre line has it there. Seeded random paths of
    // horizontal and vertical sides (left and right turns, sides of many lengths, open and closed)
    // with a band of 85 to 120 rows, the sides longer than the band is wide. Where a path crosses
    // itself the slices overlap the band's earlier sides in another order, and a few pixels on
    // the slices' seams are laid twice: the pictures differ in a few pixels at most.
    std::mt19937 random(2024);
    for (int round = 0; round < 24; ++round) {
        const std::uint32_t h = 85 + random() % 36;
        Image strip = CheckerStrip(5 + random() % 50, h, random);
        Polyline line;
        line.closed = round % 3 == 0;
        Point p{250.0 + random() % 100 + 0.25 * (random() % 4), 250.0 + random() % 100 + 0.25 * (random() % 4)};
        line.points.push_back(p);
        const int sides = line.closed ? 3 : 2 + int(random() % 4);
        const double width = (h + 10.0 + random() % 150) * (random() % 2 ? 1 : -1);
        const double height = (h + 10.0 + random() % 150) * (random() % 2 ? 1 : -1);
        for (int k = 0; k < sides; ++k) {
            const double length = (h + 10.0 + random() % 150) * (random() % 2 ? 1 : -1);
            if (line.closed)
                p = k == 0 ? Point{p.x + width, p.y} : k == 1 ? Point{p.x, p.y + height} : Point{p.x - width, p.y};
            else if (k % 2)
                p.y += length;
            else
                p.x += length;
            line.points.push_back(p);
        }
        const std::vector<double> starts{double(random() % 40)};
        Image mine(600, 600), plain(600, 600);
        Render(strip, mine, {line}, starts);
        PlainRenderer(strip, plain, {line}, starts);
        std::size_t off = 0;
        for (std::size_t i = 0; i < mine.bytes.size(); ++i)
            off += std::abs(int(mine.bytes[i]) - int(plain.bytes[i])) > 2;
        EXPECT_LT(MeanError(mine, plain), 0.25) << "round " << round;
        EXPECT_LT(double(off) / double(mine.bytes.size()), 0.005) << "round " << round;
    }
}

TEST(PatternStrip, SlicesMeetWithoutGapOrOverlapAtEveryAngle)
{
    // A translucent strip of one colour, 150 to 200 rows, along lines at many angles and sub-pixel
    // positions: every pixel well inside the band has the strip's alpha once (a pixel left out
    // between two slices would be clear, one laid by both darker).
    std::mt19937 random(99);
    for (int round = 0; round < 40; ++round) {
        const std::uint32_t h = 150 + random() % 51;
        Image strip(8, h);
        for (std::uint32_t y = 0; y < h; ++y)
            for (std::uint32_t x = 0; x < 8; ++x) {
                const std::uint8_t c[4] = {200, 100, 50, 128};
                std::copy(c, c + 4, strip.At(x, y));
            }
        const double angle = round * 0.157 + 0.01 * (random() % 10);
        const double cx = 200.0 + (random() % 256) / 256.0, cy = 200.0 + (random() % 256) / 256.0;
        const double dx = std::cos(angle), dy = std::sin(angle);
        Image target(400, 400);
        Render(strip, target, {{{{cx - 190.0 * dx, cy - 190.0 * dy}, {cx + 190.0 * dx, cy + 190.0 * dy}}, false}},
               {0.0});
        int inside = 0, holes = 0, doubled = 0;
        for (std::uint32_t y = 0; y < 400; ++y)
            for (std::uint32_t x = 0; x < 400; ++x) {
                const double px = x + 0.5 - cx, py = y + 0.5 - cy;
                const double along = px * dx + py * dy, across = -px * dy + py * dx;
                if (std::abs(along) < 150.0 && std::abs(across) < h / 2.0 - 2.0) {
                    ++inside;
                    holes += target.Alpha(x, y) < 127;
                    doubled += target.Alpha(x, y) > 129;
                }
            }
        EXPECT_EQ(holes, 0) << "round " << round << ", " << h << " rows, angle " << angle;
        EXPECT_LT(doubled, inside / 1000) << "round " << round << ", " << h << " rows, angle " << angle;
    }
}

TEST(PatternStrip, SlicedBandCoversItsPathThroughSharpTurnsAndShortSides)
{
    // A hairpin, a corner turning back on itself and a zigzag of sides shorter than the band is
    // wide, with an opaque strip of 150 rows: the pixels closer than 73 to a side (their foot on
    // it, 2 pixels or more from its ends) are covered, and nothing lies beyond the band's reach.
    // The renderer walks only about half the band's width past the end of a line, as it does for
    // a band it lays whole: between the zigzag's short sides a few such pixels stay clear.
    struct Case
    {
        std::vector<Point> path;
        double clear;  // largest share of those pixels left clear
    };
    const std::uint32_t h = 150;
    Image strip(16, h, 0xFF);
    const Case cases[] = {
        {{{60, 250}, {400, 250}, {60, 262}}, 0.0},
        {{{250, 60}, {250, 300}, {256, 60}}, 0.0},
        {{{40, 300}, {200, 300}, {215, 280}, {230, 300}, {245, 280}, {400, 280}}, 0.002},
    };
    for (const Case& c : cases) {
        Image target(500, 500);
        Render(strip, target, {{c.path, false}}, {0.0});
        const double reach = CPatternStrip::GetReach(h);
        int near = 0, uncovered = 0, stray = 0;
        for (std::uint32_t y = 0; y < 500; ++y)
            for (std::uint32_t x = 0; x < 500; ++x) {
                const Point p{x + 0.5, y + 0.5};
                double nearest = 1e9, nearestPoint = 1e9;
                for (std::size_t k = 0; k + 1 < c.path.size(); ++k) {
                    const Point& a = c.path[k];
                    const Point& b = c.path[k + 1];
                    const double l = std::hypot(b.x - a.x, b.y - a.y);
                    const double t = ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / l;
                    if (t >= 2.0 && t <= l - 2.0)
                        nearest = std::min(nearest, std::abs((p.x - a.x) * (b.y - a.y) - (p.y - a.y) * (b.x - a.x)) / l);
                }
                for (const Point& v : c.path)
                    nearestPoint = std::min(nearestPoint, std::hypot(p.x - v.x, p.y - v.y));
                if (nearest < h / 2.0 - 2.0) {
                    ++near;
                    uncovered += target.Alpha(x, y) != 255;
                }
                if (nearestPoint > reach && nearest > reach && target.Alpha(x, y) != 0)
                    ++stray;
            }
        EXPECT_LE(uncovered, c.clear * near) << c.path.size() << " points";
        EXPECT_EQ(stray, 0) << c.path.size() << " points";
    }
}

TEST(PatternStrip, JoinsHoldBesideLongSegmentsAndAcrossVeryWideBands)
{
    // A right-angle turn to the left at (c, c) from (begin, c), the second side running up far
    // beyond the target: the renderer's int distances to the join's bisector (a vector as long as
    // the second side) would overflow were the side handed over whole, the more so across a band
    // thousands of rows wide, and the first side may start far off the target too. The band of an
    // opaque strip h rows high covers x <= c + h/2 and y <= c + h/2 but not x, y < c - h/2 (the
    // inner corner), from x = begin (the open start).
    struct Case
    {
        std::uint32_t rows;
        double begin, corner, end;
    };
    for (const Case& c : {Case{40, 0.0, 300.0, -20000.0}, Case{3000, 0.0, 1700.0, -20000.0},
                          Case{40, -5.0e5, 300.0, -1.0e6}, Case{200, -5.0e5, 400.0, -1.0e6},
                          Case{84, -3.0e4, 300.0, -7000.0}}) {
        Image strip(16, c.rows, 0xFF);
        const std::uint32_t size = std::uint32_t(c.corner + c.rows / 2.0 + 200.0);
        Image target(size, size);
        Render(strip, target, {{{{c.begin, c.corner}, {c.corner, c.corner}, {c.corner, c.end}}, false}}, {0.0});
        const double outer = c.corner + c.rows / 2.0, inner = c.corner - c.rows / 2.0;
        auto inside = [&](double x, double y) { return x <= outer && y <= outer && (x >= inner || y >= inner); };
        const std::uint32_t step = c.rows > 100 ? 37 : 3;
        for (std::uint32_t y = 1; y < size; y += step)
            for (std::uint32_t x = 1; x < size; x += step) {
                const double cx = x + 0.5, cy = y + 0.5;
                bool near = false;
                for (double dx : {-1.5, 1.5})
                    for (double dy : {-1.5, 1.5})
                        near = near || inside(cx + dx, cy + dy) != inside(cx, cy);
                if (!near) {
                    ASSERT_EQ(target.Alpha(x, y), inside(cx, cy) ? 255 : 0) << c.rows << " rows: " << x << "," << y;
                }
            }
    }
}

TEST(PatternStrip, FirstRowsOfTheStripLieLeftOfTheDirectionOfTravel)
{
    // left to right: the strip's first rows above the line (y grows downwards), centred on it
    // (column 20 is 10.5 and 29.5 pixels from either end: clear of the green marker)
    Image right = RenderLines({{{10, 20}, {50, 20}}}, {0.0});
    EXPECT_TRUE(Is(right, 20, 17, kRed));
    EXPECT_TRUE(Is(right, 20, 22, kBlue));
    EXPECT_TRUE(Is(right, 20, 16, kRed));
    EXPECT_TRUE(Is(right, 20, 23, kBlue));
    EXPECT_EQ(right.Alpha(20, 15), 0);
    EXPECT_EQ(right.Alpha(20, 24), 0);
    // no caps: nothing before the first point or after the last
    EXPECT_EQ(right.Alpha(8, 20), 0);
    EXPECT_EQ(right.Alpha(52, 20), 0);

    // right to left: the same strip turns over
    Image left = RenderLines({{{50, 20}, {10, 20}}}, {0.0});
    EXPECT_TRUE(Is(left, 20, 17, kBlue));
    EXPECT_TRUE(Is(left, 20, 22, kRed));

    // downwards: the first rows on the right (+x)
    Image down = RenderLines({{{30, 5}, {30, 45}}}, {0.0});
    EXPECT_TRUE(Is(down, 33, 25, kRed));
    EXPECT_TRUE(Is(down, 27, 25, kBlue));
}

TEST(PatternStrip, PictureRepeatsAlongThePathFromItsStartOffset)
{
    // the green marker is the strip's first four columns: it starts every 16 pixels from the
    // polyline's first point, shifted back by the start offset
    Image plain = RenderLines({{{10, 20}, {58, 20}}}, {0.0});
    EXPECT_TRUE(IsGreen(plain, 11, 18));
    EXPECT_TRUE(IsGreen(plain, 27, 18));
    EXPECT_TRUE(IsGreen(plain, 43, 18));
    EXPECT_FALSE(IsGreen(plain, 19, 18));

    Image shifted = RenderLines({{{10, 20}, {58, 20}}}, {8.0});
    EXPECT_TRUE(IsGreen(shifted, 19, 18));
    EXPECT_TRUE(IsGreen(shifted, 35, 18));
    EXPECT_FALSE(IsGreen(shifted, 11, 18));

    // a negative start and starts whole repeats away give the same picture
    Image negative = RenderLines({{{10, 20}, {58, 20}}}, {-8.0});
    Image far = RenderLines({{{10, 20}, {58, 20}}}, {8.0 + 16.0 * 1e7});
    EXPECT_EQ(negative.bytes, shifted.bytes);
    EXPECT_EQ(far.bytes, shifted.bytes);
}

TEST(PatternStrip, StartIsSetPerPolylineOrContinues)
{
    const std::vector<std::vector<Point>> lines = {{{10, 10}, {30, 10}}, {{10, 30}, {50, 30}}};
    // each polyline starts afresh
    Image fresh = RenderLines(lines, {0.0, 0.0});
    EXPECT_TRUE(IsGreen(fresh, 11, 28));
    EXPECT_FALSE(IsGreen(fresh, 23, 28));
    // one start only: the second polyline runs on from the first one's length (20)
    Image continued = RenderLines(lines, {0.0});
    EXPECT_TRUE(IsGreen(continued, 23, 28));
    EXPECT_FALSE(IsGreen(continued, 11, 28));
}

TEST(PatternStrip, ClosedPolylinesDrawTheirClosingSide)
{
    const std::vector<std::vector<Point>> square = {{{10, 10}, {40, 10}, {40, 40}, {10, 40}}};
    Image open = RenderLines(square, {0.0}, false);
    Image closed = RenderLines(square, {0.0}, true);
    // the left side (10,40)-(10,10) is the closing one
    EXPECT_EQ(open.Alpha(9, 25), 0);
    EXPECT_EQ(open.Alpha(12, 25), 0);
    EXPECT_EQ(closed.Alpha(9, 25), 255);
    EXPECT_EQ(closed.Alpha(12, 25), 255);
    // the other sides are drawn either way, with the joint at the corner filled
    EXPECT_EQ(open.Alpha(25, 10), 255);
    EXPECT_EQ(open.Alpha(40, 25), 255);
    EXPECT_EQ(closed.Alpha(10, 10), 255);
    EXPECT_EQ(closed.Alpha(7, 7), 255);
    // a closed square turning clockwise on screen keeps the strip's first rows outside
    EXPECT_TRUE(Is(closed, 20, 7, kRed));
    EXPECT_TRUE(Is(closed, 20, 12, kBlue));
    EXPECT_TRUE(Is(closed, 43, 20, kRed));
    EXPECT_TRUE(Is(closed, 7, 25, kRed));
}

TEST(PatternStrip, DegenerateAndInvalidPolylinesDrawNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    Image strip = MarkedStrip();
    Image target(60, 50, 0x55);
    CPatternStrip band;
    const Point zeroLength[] = {{20, 20}, {20, 20}, {20, 20}};
    const Point single[] = {{30, 30}};
    const Point notANumber[] = {{10, 10}, {nan, 10}, {50, 10}};
    const Point infinite[] = {{10, 40}, {inf, 40}};
    band.AddPolyline(zeroLength, 3, false);
    band.AddPolyline(zeroLength, 3, true);
    band.AddPolyline(single, 1, true);
    band.AddPolyline(notANumber, 3, false);
    band.AddPolyline(infinite, 2, false);
    band.AddPolyline(nullptr, 0, false);
    EXPECT_EQ(band.GetPolylineCount(), 6u);
    ASSERT_TRUE(band.Render(strip.Pixels(), target.Pixels(), {0.0}));
    // the target is cleared to transparent black and nothing is drawn on it
    EXPECT_EQ(target.bytes, std::vector<std::uint8_t>(target.bytes.size(), 0));
}

TEST(PatternStrip, RefusesWhatItCannotRenderAndLeavesTheTarget)
{
    Image target(20, 20, 0x55);
    const std::vector<std::uint8_t> before = target.bytes;
    CPatternStrip band;
    const Point line[] = {{0, 10}, {20, 10}};
    band.AddPolyline(line, 2, false);

    Image empty(0, 8);
    EXPECT_FALSE(band.Render(empty.Pixels(), target.Pixels(), {0.0}));
    CPatternStrip::Pixels none;
    EXPECT_FALSE(band.Render(none, target.Pixels(), {0.0}));
    Image strip = MarkedStrip();
    EXPECT_FALSE(band.Render(strip.Pixels(), none, {0.0}));
    // rows closer together than a row of pixels
    CPatternStrip::Pixels overlapping = target.Pixels();
    overlapping.stride = 8;
    EXPECT_FALSE(band.Render(strip.Pixels(), overlapping, {0.0}));
    // a strip so long that the renderer's fixed-point offsets would overflow (memory not read)
    CPatternStrip::Pixels huge = strip.Pixels();
    huge.width = 1u << 24;
    huge.stride = std::int32_t(huge.width * 4 > 0x7FFFFFFFu ? 0x7FFFFFFF : huge.width * 4);
    EXPECT_FALSE(band.Render(huge, target.Pixels(), {0.0}));
    EXPECT_EQ(target.bytes, before);
}

TEST(PatternStrip, BottomUpMemoryGivesTheSameImage)
{
    Image strip = MarkedStrip();
    Image stripUp(16, 8, 0, true);
    for (std::uint32_t y = 0; y < 8; ++y)
        for (std::uint32_t x = 0; x < 16; ++x)
            std::copy(strip.At(x, y), strip.At(x, y) + 4, stripUp.At(x, y));
    Image down(60, 50), up(60, 50, 0x55, true);
    CPatternStrip band;
    const Point line[] = {{10, 20}, {50, 25}, {30, 40}};
    band.AddPolyline(line, 3, true);
    ASSERT_TRUE(band.Render(strip.Pixels(), down.Pixels(), {3.0}));
    ASSERT_TRUE(band.Render(stripUp.Pixels(), up.Pixels(), {3.0}));
    for (std::uint32_t y = 0; y < 50; ++y)
        for (std::uint32_t x = 0; x < 60; ++x)
            ASSERT_TRUE(std::equal(down.At(x, y), down.At(x, y) + 4, up.At(x, y))) << x << "," << y;
}

TEST(PatternStrip, AlphaFixUpTurnsBlendedColoursBackIntoPlainOnes)
{
    struct Case
    {
        std::uint8_t in[4];
        std::uint8_t out[4];
    };
    const Case cases[] = {
        {{10, 20, 30, 255}, {10, 20, 30, 255}},    // opaque: unchanged
        {{10, 20, 30, 0}, {0, 0, 0, 0}},           // transparent: black
        {{64, 32, 0, 128}, {127, 63, 0, 128}},     // c x 255 / a, truncated
        {{200, 100, 1, 100}, {255, 255, 2, 100}},  // held to 255
        {{1, 1, 1, 1}, {255, 255, 255, 1}},
    };
    Image image(5, 1);
    for (std::uint32_t i = 0; i < 5; ++i)
        std::copy(cases[i].in, cases[i].in + 4, image.At(i, 0));
    CPatternStrip::FixAlpha(image.Pixels());
    for (std::uint32_t i = 0; i < 5; ++i)
        EXPECT_TRUE(std::equal(cases[i].out, cases[i].out + 4, image.At(i, 0))) << "case " << i;
}

TEST(PatternStrip, FixedUpBandOfATranslucentStripKeepsItsColour)
{
    // the renderer blends the strip's plain colour into the premultiplied form (darker where
    // the strip is translucent); the fix-up gives the strip's own colour and alpha back
    Image strip(16, 8);
    for (std::uint32_t y = 0; y < 8; ++y)
        for (std::uint32_t x = 0; x < 16; ++x) {
            const std::uint8_t c[4] = {40, 120, 200, 128};
            std::copy(c, c + 4, strip.At(x, y));
        }
    Image target(40, 30);
    CPatternStrip band;
    const Point line[] = {{5, 15}, {35, 15}};
    band.AddPolyline(line, 2, false);
    ASSERT_TRUE(band.Render(strip.Pixels(), target.Pixels(), {0.0}));
    const std::uint8_t* p = target.At(20, 14);
    EXPECT_EQ(p[3], 128);
    EXPECT_NEAR(p[2], 200 * 128 / 255, 2);
    CPatternStrip::FixAlpha(target.Pixels());
    EXPECT_NEAR(p[0], 40, 2);
    EXPECT_NEAR(p[1], 120, 2);
    EXPECT_NEAR(p[2], 200, 2);
    EXPECT_EQ(p[3], 128);
    // outside the band: transparent black
    EXPECT_EQ(target.At(20, 5)[3], 0);
    EXPECT_EQ(target.At(20, 5)[2], 0);
}

TEST(PatternStrip, CutOutErasesUnderTheMaskWithAnAntiAliasedEdge)
{
    Image image(60, 20);
    for (std::uint32_t y = 0; y < 20; ++y)
        for (std::uint32_t x = 0; x < 60; ++x) {
            const std::uint8_t c[4] = {10, 20, 30, 200};
            std::copy(c, c + 4, image.At(x, y));
        }
    // the left part up to x = 30.5 (pixel 30 half covered), and a second polygon inside it in the
    // same winding: under the non-zero rule the overlap stays covered (even-odd would open it)
    const std::vector<std::vector<Point>> polygons = {{{-5, -5}, {30.5, -5}, {30.5, 25}, {-5, 25}},
                                                      {{0, 0}, {20, 0}, {20, 10}, {0, 10}}};
    ASSERT_TRUE(CPatternStrip::CutOut(image.Pixels(), polygons));
    EXPECT_EQ(image.Alpha(10, 10), 0);
    EXPECT_EQ(image.Alpha(5, 5), 0);
    EXPECT_EQ(image.Alpha(45, 10), 200);
    EXPECT_NEAR(image.Alpha(30, 10), 100, 2);
    // colours are left as they are
    EXPECT_EQ(image.At(10, 10)[0], 10);
    EXPECT_EQ(image.At(45, 10)[2], 30);

    // no polygons: nothing changes
    const std::vector<std::uint8_t> before = image.bytes;
    ASSERT_TRUE(CPatternStrip::CutOut(image.Pixels(), {}));
    EXPECT_EQ(image.bytes, before);
}

TEST(PatternStrip, ImagesWiderThan65535PixelsAreWalkedInFull)
{
    const std::uint32_t w = 65600;
    Image strip = MarkedStrip();
    Image target(w, 12, 0x55);
    CPatternStrip band;
    const Point line[] = {{65540, 6}, {65590, 6}};
    band.AddPolyline(line, 2, false);
    ASSERT_TRUE(band.Render(strip.Pixels(), target.Pixels(), {0.0}));
    // the band is where it belongs, nothing at the place a 16-bit column would wrap to
    EXPECT_EQ(target.Alpha(65560, 4), 255);
    EXPECT_EQ(target.Alpha(65560 - 65536, 4), 0);
    // the row was cleared to its end
    EXPECT_EQ(target.Alpha(w - 1, 11), 0);

    // fix-up and cut-out reach the last columns
    target.At(w - 1, 11)[0] = 9;
    CPatternStrip::FixAlpha(target.Pixels());
    EXPECT_EQ(target.At(w - 1, 11)[0], 0);
    ASSERT_TRUE(CPatternStrip::CutOut(target.Pixels(), {{{65550, -1}, {65600, -1}, {65600, 13}, {65550, 13}}}));
    EXPECT_EQ(target.Alpha(65545, 4), 255);
    EXPECT_EQ(target.Alpha(65560, 4), 0);
}

TEST(PatternStrip, StripTallerThanTheRendererReachesIsLaidInFull)
{
    // 64 x 200: rows 0-99 red, 100-199 blue, columns 0-15 green. The renderer alone would cut
    // the band to about 127 rows (90 on a diagonal).
    Image strip(64, 200);
    for (std::uint32_t y = 0; y < 200; ++y)
        for (std::uint32_t x = 0; x < 64; ++x) {
            const std::uint8_t* c = x < 16 ? kGreen : (y < 100 ? kRed : kBlue);
            std::copy(c, c + 4, strip.At(x, y));
        }
    Image flat(400, 300);
    CPatternStrip horizontal;
    const Point line[] = {{0, 150}, {400, 150}};
    horizontal.AddPolyline(line, 2, false);
    ASSERT_TRUE(horizontal.Render(strip.Pixels(), flat.Pixels(), {0.0}));
    CPatternStrip::FixAlpha(flat.Pixels());
    EXPECT_TRUE(Is(flat, 40, 52, kRed));
    EXPECT_TRUE(Is(flat, 40, 147, kRed));
    EXPECT_TRUE(Is(flat, 40, 153, kBlue));
    EXPECT_TRUE(Is(flat, 40, 247, kBlue));
    EXPECT_EQ(flat.Alpha(40, 46), 0);
    EXPECT_EQ(flat.Alpha(40, 254), 0);
    // the picture still repeats every 64 pixels along the path
    for (std::uint32_t start : {0u, 64u, 128u, 192u, 256u, 320u}) {
        EXPECT_TRUE(IsGreen(flat, start + 8, 100)) << start;
        EXPECT_FALSE(IsGreen(flat, start + 40, 100)) << start;
    }

    // on a diagonal the band reaches its full half width (100) to both sides
    Image diagonal(400, 400);
    CPatternStrip slanted;
    const Point across[] = {{0, 0}, {400, 400}};
    slanted.AddPolyline(across, 2, false);
    ASSERT_TRUE(slanted.Render(strip.Pixels(), diagonal.Pixels(), {0.0}));
    const double step = 95.0 / std::sqrt(2.0);
    EXPECT_EQ(diagonal.Alpha(std::uint32_t(200 + step), std::uint32_t(200 - step)), 255);
    EXPECT_EQ(diagonal.Alpha(std::uint32_t(200 - step), std::uint32_t(200 + step)), 255);
    const double beyond = 106.0 / std::sqrt(2.0);
    EXPECT_EQ(diagonal.Alpha(std::uint32_t(200 + beyond), std::uint32_t(200 - beyond)), 0);
}
