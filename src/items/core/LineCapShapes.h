#pragma once
// The cap shapes of lines and sea routes, in pen widths, with the tip at (0, 0) and the cap
// along negative y.
namespace Gdiplus {
class GraphicsPath;
}

// Adds the cap's shape to shape. fill tells a filled shape (false for the open arrow, which is
// stroked); inset is how far into the cap the line ends, in pen widths. Returns false for "None"
// and anything past the known caps, leaving fill and inset as they were.
bool BuildLineCapShape(int cap, Gdiplus::GraphicsPath& shape, bool& fill, float& inset);
