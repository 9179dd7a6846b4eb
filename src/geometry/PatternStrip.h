#pragma once
// CPatternStrip: lays a strip picture as a band along polylines. The strip's horizontal axis runs
// along each polyline and repeats; its vertical axis spans the band across the line, centred on
// it. The band is rendered by AGG's image-pattern outline renderer (bilinear pattern filter,
// accurate miter joins, no end caps), always anti-aliased, into 32-bit pixels (bytes blue, green,
// red, alpha), blending the strip's plain colours into the premultiplied form; a strip taller than
// that renderer reaches across a line is laid in horizontal slices, each along its own parallel
// of the path. FixAlpha turns the result back into plain colours and CutOut erases the band
// under an anti-aliased mask.
//
// Pixel counters and scanline spans are 32-bit and row offsets are computed in the width of a
// pointer, so images wider or taller than 65,535 pixels are walked in full.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CPatternStrip
{
public:
    // Locked pixel memory: rows stride bytes apart (negative for a bottom-up image).
    struct Pixels
    {
        std::uint8_t* scan0 = nullptr;
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        std::int32_t stride = 0;
    };

    struct Point
    {
        double x = 0.0;
        double y = 0.0;
    };

    CPatternStrip();
    ~CPatternStrip();
    CPatternStrip(const CPatternStrip&) = delete;
    CPatternStrip& operator=(const CPatternStrip&) = delete;
    CPatternStrip(CPatternStrip&&) noexcept;
    CPatternStrip& operator=(CPatternStrip&&) noexcept;

    // Adds one polyline: its first point a move-to, every further point a line-to; closed adds
    // the closing corner. A polyline holding a coordinate that is not a finite number keeps its
    // place in the count but draws nothing.
    void AddPolyline(const Point* points, std::size_t count, bool closed);
    std::size_t GetPolylineCount() const;

    // Tallest strip Render takes (a taller band is laid in many slices).
    static constexpr std::uint32_t kMaxStripHeight = 1u << 15;

    // Clears every row of the target, then renders the polylines in order with the strip as the
    // pattern, at full resolution whatever the strip's height. starts[i], when present, is the
    // start offset (pixels along the path) set before polyline i; a polyline beyond the list
    // continues the picture where the previous one ended. Returns false and leaves the target
    // untouched when either image is missing or empty, when the strip is taller than
    // kMaxStripHeight, or when it is so long that the renderer's fixed-point pattern positions
    // (an int of pixels x 256, up to about half the rows it lays at once in repeats) would
    // overflow: beyond some 89,000 pixels for 84 rows, more for fewer rows or for slices.
    bool Render(const Pixels& strip, const Pixels& target, const std::vector<double>& starts) const;

    // How far from the points of its polylines a band of a strip this many rows high lays pixels
    // (beyond a line's ends and, on a slice's parallel, out to the miter of a sharp joint).
    static double GetReach(std::uint32_t stripHeight);

    // Every pixel with alpha a: 255 stays; 0 gets blue, green and red 0; otherwise each of blue,
    // green and red becomes min(255, c x 255 / a).
    static void FixAlpha(const Pixels& target);

    // Renders the polygons (each closed, non-zero fill rule, anti-aliased) into an 8-bit mask m
    // of the target's size and then sets every alpha to (255 - m) x alpha / 255. Returns false
    // and leaves the target untouched when the mask cannot be allocated.
    static bool CutOut(const Pixels& target, const std::vector<std::vector<Point>>& polygons);

private:
    struct Polylines;
    std::unique_ptr<Polylines> m_polylines;
};
