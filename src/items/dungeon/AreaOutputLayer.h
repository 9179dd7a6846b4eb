#pragma once
// Rooms, corridors and caves below full opacity drawn for printing and export as the screen shows
// them: the area and its children faded together, through a layer of their own on a graphics and
// in a group with that opacity in the SVG writer.
#include <functional>

#include "gdiplus/Gdiplus.h"

class CItem;
class SvgGraphics;

namespace dungeonarea {

// The opacity (percent) of a room's, corridor's or cave's record; 100 for every other item.
int RecordOpacity(CItem* item);

// Whether the item is a shown room, corridor or cave whose opacity fades it.
bool DrawsFaded(CItem* item);

// Draws draw's drawing of the area into a layer over the part of the target the area covers at
// the scale (with the target's transform, clip and quality), fades the layer by the area's
// opacity as its combined bitmap is faded on screen, and draws it over the target. False, with
// nothing drawn, when no layer could be made.
bool DrawFaded(Gdiplus::Graphics* target, CItem* area, double scale,
               const std::function<void(Gdiplus::Graphics*)>& draw);

// The area's drawing written into a group with the area's opacity.
void WriteFaded(SvgGraphics* svg, CItem* area, const std::function<void(SvgGraphics*)>& write);

} // namespace dungeonarea
