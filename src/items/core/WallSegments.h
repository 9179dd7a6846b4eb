#pragma once
// CWallSegments: the geometry of a free-standing wall, one segment per subpath of the wall path,
// each with its own width. Where a segment ends on a wider (or equally wide) segment, it reaches
// into it far enough to close the joint: the pen of the segment carries a rectangular custom cap
// there. The library draws no custom caps and its path widening only flattens, so the caps are
// built as geometry and joined to the widened segment.
//
// All coordinates are drawing coordinates (the wall path already at drawing scale); widths are map
// pixels, multiplied by the scale.
#include <memory>
#include <vector>

#include "gdiplus/Gdiplus.h"
#include "geometry/Utilities.h"

class CWallSegments : public CUtilities
{
public:
    struct Segment {
        int subpath = -1;                          // index in the wall path
        int width = 0;                             // map pixels
        std::unique_ptr<Gdiplus::GraphicsPath> centre;   // centre line, ends moved into the partners
        std::unique_ptr<Gdiplus::GraphicsPath> widened;  // the segment's band with its caps
        Gdiplus::PointF start, end;                // the centre line's own end points
        Gdiplus::PointF extendedStart, extendedEnd;
        double startReach = 0.0;                   // e of the start and end caps, in pen widths
        double endReach = 0.0;
    };

    // The width of subpath k: widths[k]; a shorter list continues with its last entry, an empty
    // one with the fallback.
    static int WidthOf(const std::vector<int>& widths, size_t k, int fallback);

    // Builds the segments of every subpath of the wall path with at least two points and a width
    // above 0, and their bands united (positive fill rule) into band.
    void Build(Gdiplus::GraphicsPath* wallPath, const std::vector<int>& widths, int fallbackWidth, double scale);

    // Moves segments forward so that one reaching into another's band from the side follows it:
    // the textures are then laid in an order that covers the joints.
    void OrderForTexture();

    std::vector<Segment> segments;
    Gdiplus::GraphicsPath band{Gdiplus::FillModeWinding};
    // Walls measure the crossing angle of both caps on a segment's first span; roads measure
    // the end cap on the last span.
    bool endAngleOnLastSpan = false;

private:
    // Whether segment j is to be textured right after segment i.
    bool Follows(const Segment& i, const Segment& j) const;
};
