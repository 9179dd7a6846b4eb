#pragma once
// The drawing that paths and streams share: a band around the centre line, one band per
// segment, filled, textured, outlined and optionally feathered. The two kinds differ in how a
// segment's band is built and in a few outline rules, given here by the stream flag.
#include <vector>

#include "gdiplus/Gdiplus.h"

class CItem;
class CToolSettings;
class CPropertySolidFill;
class CPropertyOutline;
class CPropertyTexture;
class CPropertySoftEdge;

struct BandItemDrawing {
    bool stream = false;
    Gdiplus::GraphicsPath* itemPath = nullptr;  // the centre line, one figure per segment
    std::vector<int> startWidths;               // one per segment (the path's only list)
    std::vector<int> endWidths;                 // streams only
    int size = 0;                               // the record's Size (and EndSize): the live piece
    int endSize = 0;
    CToolSettings* tool = nullptr;
    const CPropertySolidFill* fill = nullptr;
    const CPropertyOutline* outline = nullptr;
    const CPropertyTexture* texture = nullptr;
    const CPropertySoftEdge* softEdge = nullptr;
    Gdiplus::RectF bounds;                      // the item's padded bounds, unrotated
    Gdiplus::GraphicsPath* bandCache = nullptr;   // streams: receive the band and the grown band
    Gdiplus::GraphicsPath* grownCache = nullptr;
};

void DrawBandItem(CItem& item, BandItemDrawing& d, Gdiplus::Graphics* graphics, bool live, bool cache, double scale);
