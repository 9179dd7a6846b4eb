#pragma once
// CUtilities: the shared geometry and raster routines. It has no data members and no virtual
// operations; items derive from it so they can call the routines as their own. The members are
// defined in source files by topic (UtilitiesPaths.cpp, UtilitiesBezier.cpp, ...).

#include <vector>
#include "gdiplus/Gdiplus.h"

class CUtilities
{
public:
    // ---- points, lines and path measures

    // ---- cubic Bezier curves

    // ---- path point editing

    // ---- outlines, containment and simplification

    // ---- polygon clipping

    // ---- variable-width offsets

    // ---- visibility polygon

    // ---- path segment extraction

    // ---- texture and image fills

    // ---- textures and images along paths

    // ---- raster effects

    // ---- shadows

    // ---- outline tracing

    // ---- text along paths

    // ---- stroke decorations

    // ---- overlay strokes
};
