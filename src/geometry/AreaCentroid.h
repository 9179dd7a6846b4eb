#pragma once
// The centre of mass of the area a path fills.
#include "gdiplus/Gdiplus.h"

// The centre of mass of the area the path fills under its fill mode (figures closed, curves
// flattened to the tolerance, overlaps counted once, at a scale of 100 through Clipper's union);
// false when it fills no area. The path is left as it is. Linear in the points but for the
// union's crossings: when the union's sweep would walk more than about 64 million edge-beams
// (long edges crossing all over, as in a random scribble), the centre comes from the fill rule's
// exact spans along equal scan rows instead, in work linear in the edges.
bool FilledAreaCentroid(Gdiplus::GraphicsPath* path, double tolerance, Gdiplus::PointF& centre);
