#pragma once
// What drawing with the tool pens does to an item, shared by the items drawn that way: a click
// of a pen (the new segment from the last point to the clicked one), the live preview, the shape
// pen's figure, a polyline handed in, and forgetting the drawn paths.
#include <vector>

#include "gdiplus/Gdiplus.h"
#include "items/core/ItemEnums.h"

class CItem;
class CToolSettings;

// The line pen adds the segment to path (or the previewed points when there are any); the
// Bezier pen starts a curve at from with its other three points at to. Other pens add nothing.
void AddLineOrBezierPenStep(CItem& item, Gdiplus::GraphicsPath* path, MapPenType pen, Gdiplus::PointF from,
                            Gdiplus::PointF to);

// As AddLineOrBezierPenStep for the line, Bezier and Bezier fractal pens; the fractal pen adds
// fractal segments (over the previewed points, over an automatic chord of from-to when
// "Auto Segment" is on, else over from-to) and rolls a new fractal array.
void AddRoutePenStep(CItem& item, Gdiplus::GraphicsPath* path, const CToolSettings& settings, Gdiplus::PointF from,
                     Gdiplus::PointF to);

// The live preview of an item drawn with the shape tool's pens, added to path (the item's path
// as drawn so far): with the drawn-path shape kind the Bezier segment to the pointer (its guides
// drawn on graphics) or the line pen's segment; with any other kind the shape spanned from the
// start point to the pointer at the height-to-width ratio. Nothing without a pointer or with the
// pointer within half a pixel of the last point.
void AddShapeToolPreview(CItem& item, Gdiplus::GraphicsPath* path, const CToolSettings& settings, double ratio,
                         Gdiplus::Graphics* graphics, double scale);

// Forgets what drawing the item left: the start point (unset), the drawn path and the click
// path emptied, the Bezier pen's points unset, no freehand points, no render bitmap slot and no
// branch start.
void ResetDrawnPaths(CItem& item, Gdiplus::GraphicsPath* path);

// The height-to-width ratio of the record's proportions; 1 for a zero width.
double ShapePenRatio(const CToolSettings& settings);

// Adds the shape spanned from the start point to the pointer at the ratio to path (closed) and
// to the item's click path (open), as the shape pen finishes an item.
void AddShapePenFigure(CItem& item, Gdiplus::GraphicsPath* path, const CToolSettings& settings, double ratio);

// Replaces path and the item's click path by the polyline and starts the item at its first
// point; fewer than two points leave both paths empty and the start point as it was.
void SetDrawnPolyline(CItem& item, Gdiplus::GraphicsPath* path, const std::vector<Gdiplus::PointF>& points);
