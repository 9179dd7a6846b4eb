#pragma once
// The outline templates of buildings: the box spanned by the drag (or the fixed size) and the
// corner lists of every template in their fixed order, which the roof drawing reads by index;
// and the inner ring of a courtyard block. Plain functions of their inputs.
#include <vector>

#include "gdiplus/GdiplusTypes.h"
#include "properties/PropertyEnums.h"

class CToolSettings;
namespace Gdiplus { class GraphicsPath; }

namespace buildingoutline {

// What an outline is built from.
struct Input {
    BuildingType type = BUILDING_TYPE_RECTANGLE;
    Gdiplus::PointF start{-1.0f, -1.0f};    // where the drag began; -1 unset
    Gdiplus::PointF preview{-1.0f, -1.0f};  // under the mouse
    bool fixedSize = false;
    double fixedWidth = 100.0;
    double fixedHeight = 100.0;
    bool fixedRatio = false;
    double ratio = 1.0;  // height over width
    bool fromCenter = false;
    int sides = 5;        // polygon sides; fewer than 3 are taken as 3
    bool rotate = false;  // joined templates laid out vertically
    int size = 0;         // courtyard ring depth
};

// The tool-record part of the input.
Input FromSettings(BuildingType type, Gdiplus::PointF start, Gdiplus::PointF preview,
                   const CToolSettings& settings, bool rotate, double ratio, int size);

// One template's figure before it enters a path.
struct Shape {
    std::vector<Gdiplus::PointF> corners;  // listed order, without the closing repeat
    bool ellipse = false;                  // the path library's ellipse in box instead
    Gdiplus::RectF box;                    // the template's box
    bool reversed = false;                 // the figure's order is reversed after it is built
};

Shape Build(const Input& in);

// Appends the shape as lines: each line's start only when it differs from the path's last point,
// then (closed form) the line back to the first point and the figure closed; a reversed shape is
// reversed afterwards. The open form of an ellipse is the polyline through its on-curve nodes.
void Append(Gdiplus::GraphicsPath* target, const Shape& shape, bool open);

// The inner ring of a courtyard whose outer corners are p[0..3]: each side d inside the outer
// one, d = min(size, |p0p1| / 2, |p1p2| / 2).
std::vector<Gdiplus::PointF> CourtyardRing(const Gdiplus::PointF* p, double size);

} // namespace buildingoutline
