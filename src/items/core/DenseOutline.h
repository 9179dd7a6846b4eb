#pragma once
// The outline an item draws with when its points crowd below a pixel. Clipping, widening and
// offsetting cost by the crossings of the edges: an outline of many thousand points a fraction
// of a pixel apart (an import of a dense zigzag) crosses itself millions of times and blocks the
// drawing for minutes, while the pixels it makes depend on its points only to a fraction of a
// pixel. Such a figure is drawn through a reduced copy: its points gathered into cells of a
// fraction of a pixel (each cell keeping the first point met in it, so a point alone in its
// cell keeps its place), the repeats dropped and the spurs folded (a walk out and back to the
// same cell encloses nothing). A figure whose points lie on the whole further apart than a
// pixel, or that holds curves, is left exactly as it is: everyday items draw as before. The
// stored outline is never changed; only the copy drawn is.
namespace Gdiplus {
class GraphicsPath;
}

namespace denseoutline {

// The cell, in pixels, that dense points are gathered into.
constexpr double kCell = 0.25;

// A reduced copy of the path for drawing, pixel being the length of one pixel in the path's
// units (the zoom drawn is 1 / pixel); null when no figure of it is dense (draw the path itself).
Gdiplus::GraphicsPath* Reduced(Gdiplus::GraphicsPath* path, double pixel);
// The same with cells of the given size (at least a quarter pixel), for a band built along the
// outline: a band of width w cares for its line to a fraction of w, and cells of w / 8 bound the
// crossings of the band's edges whatever the number of points. A figure is reduced so when it is
// dense below a pixel, or when it zigzags at the cell's scale (most of its points come back to
// the cell of the point before the last): the band of a fine zigzag crosses itself once for each
// pair of its teeth within the band's width.
Gdiplus::GraphicsPath* Reduced(Gdiplus::GraphicsPath* path, double pixel, double cell);
// The cell for a band of the width (in the path's units) along a line drawn at the pixel size.
double BandCell(double width, double pixel);

// Turns the reduction off, and every other gathering of crowded points for drawing (tests compare
// against the full drawing), or back on.
void SetAllowed(bool allowed);
bool Allowed();

} // namespace denseoutline
