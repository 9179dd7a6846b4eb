#pragma once
// The geometry a bridge's drawing builds on every call, in drawing units (map units times the
// scale): per segment its points, band and width, its plank lines, texture lines and corner
// polygons, its posts and the posts set aside; then the railing lines along the deck outline.
// BridgeDraw.cpp paints from it; the tests read it directly.
#include <memory>
#include <vector>

#include "gdiplus/Gdiplus.h"

class CBridgeProperties;

namespace bridgelayout {

// A line across the deck: its first end and its second end (the first ends of all lines lie on
// one long side of the deck).
struct CrossLine {
    Gdiplus::PointF first;
    Gdiplus::PointF second;
};

struct Segment {
    std::vector<Gdiplus::PointF> points;
    std::vector<Gdiplus::BYTE> types;
    std::shared_ptr<Gdiplus::GraphicsPath> band;  // the segment's own deck band, united
    int width = 0;                                // map units
    std::vector<CrossLine> plankLines;
    std::vector<std::vector<CrossLine>> textureGroups;  // one group per leg
    std::vector<int> textureStrokes;                    // the stroke width of each group
    std::vector<Gdiplus::PointF> corners;               // read six at a time
    std::vector<Gdiplus::PointF> posts;                 // in pairs: first ends at even places
    std::vector<int> setAside;                          // places not drawn
};

// The segments of the scaled working centre line, in drawing order, with the deck outline (the
// united bands) appended to deck. widths holds one width per figure (map units).
std::vector<Segment> LayOutSegments(Gdiplus::GraphicsPath* work, const std::vector<int>& widths,
                                    const CBridgeProperties& record, double scale, Gdiplus::GraphicsPath* deck);

// The railing lines: the deck outline's figures broken wherever an edge passes a segment's end.
std::vector<std::vector<Gdiplus::PointF>> RailingLines(Gdiplus::GraphicsPath* deck, const std::vector<Segment>& segments);

// The places of each segment's posts that stand on no railing line go in front of its set-aside
// list.
void SetAsidePostsOffRailings(const std::vector<std::vector<Gdiplus::PointF>>& railings, std::vector<Segment>& segments);

// The turn (degrees) of a square post at place i of a segment's post list: along the posts of
// its own side.
double PostTurn(const std::vector<Gdiplus::PointF>& posts, size_t i);

} // namespace bridgelayout
